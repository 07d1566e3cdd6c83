// The specialties screen driven by keys and mouse, checked on the database file.
#include "ProgressoFixture.h"
#include "data/uTabelas.h"
#include "records/uEspecialidade.h"

using testkit::ScriptedDialogs;

namespace {

const QStringList kBotoesConsulta = {"btnovo", "btVisualizar", "btApagar"};

class Especialidades : public progressotest::ProgressoFolder<TfrmEspecialidade> {
  public:
    // Bruno (7) has two specialties of different areas: Caligrafia (9, area 2, concluded) and
    // Alfabetização (1, area 1, in progress).
    void especialidadesDoBruno()
    {
        sql({"INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
             "idEspecialidade, dtInicio, dtInvestidura) VALUES (4, 7, 9, '2024-02-01', '2024-03-10')",
             "INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
             "idEspecialidade, dtInicio, dtInvestidura) VALUES (5, 7, 1, '2024-04-02', NULL)",
             "INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
             "idEspecialidade, dtInicio, dtInvestidura) VALUES (6, 3, 2, '2024-01-05', NULL)"});
    }
    void escolheMembro(const QString& nome) { escolhePorTeclado(tela->DBLookupComboBox4, nome); }
    QStringList linhas()
    {
        return gravado("SELECT idDesbravadorEspecialidade, idDesbravador, idEspecialidade, dtInicio, "
                       "dtInvestidura FROM tb_desbravador_especialidade ORDER BY idDesbravadorEspecialidade");
    }
};

TEST_F(Especialidades, BeforeAnyMemberIsPickedTheListIsEmptyAndDeleteAndPrintAreGreyed)
{
    especialidadesDoBruno();
    abre();
    EXPECT_TRUE(visivel("pnConsulta"));
    EXPECT_FALSE(visivel("pnCadastro"));
    EXPECT_EQ(DM->DesbravadorEspecialidade->filter(), "idDesbravador = 0");
    EXPECT_TRUE(DM->DesbravadorEspecialidade->filtered());
    EXPECT_EQ(tela->DBGrid2->model()->rowCount(), 0);
    EXPECT_EQ(vivos(kBotoesConsulta), QStringList{"btnovo"});
    EXPECT_TRUE(visivel("btApagarOff"));
    EXPECT_TRUE(visivel("btVisualizarOff"));
    EXPECT_TRUE(tela->foto->isEmpty());
    EXPECT_EQ(tela->DBLookupComboBox4->currentText(), "");
    EXPECT_EQ(entradas(tela->DBLookupComboBox4), (QStringList{"Ana Souza", "Bruno Lima", "Carla Dias"}));
}

TEST_F(Especialidades, PickingAMemberShowsItsSpecialtiesPhotoAndButtons)
{
    especialidadesDoBruno();
    arquivo("img/dbv/007.jpg", progressotest::jpegOf(QSize(30, 40), Qt::blue));
    arquivo("img/dbv/semfoto.jpg", progressotest::jpegOf(QSize(50, 50), Qt::gray));
    abre();
    const struct {
        const char* membro;
        QStringList lista;
        QStringList vivos;
        QSize foto;
    } casos[] = {
        // Names of every area, whatever area the catalogue stands on.
        {"Bruno Lima",
         {"Caligrafia|01/02/2024|10/03/2024", "Alfabetização|02/04/2024|"},
         {"btnovo", "btVisualizar", "btApagar"},
         QSize(30, 40)},
        {"Carla Dias", {}, {"btnovo"}, QSize(50, 50)},
        {"Ana Souza", {"Alívio da Fome|05/01/2024|"}, {"btnovo", "btVisualizar", "btApagar"}, QSize(50, 50)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.membro);
        escolheMembro(QString::fromUtf8(c.membro));
        EXPECT_EQ(DM->DesbravadorNome->asString(), QString::fromUtf8(c.membro));
        EXPECT_EQ(celulas(tela->DBGrid2), c.lista);
        EXPECT_EQ(vivos(kBotoesConsulta), c.vivos);
        EXPECT_EQ(tamanho("foto"), c.foto);
        EXPECT_EQ(tamanho("foto1"), c.foto);
    }
    EXPECT_EQ(DM->DesbravadorEspecialidade->filter(), "idDesbravador = 3");
}

TEST_F(Especialidades, PickingFromTheOpenListRunsOnItsCloseUp)
{
    especialidadesDoBruno();
    abre();
    tela->DBLookupComboBox4->showPopup();
    testkit::waitEvents();
    tela->DBLookupComboBox4->choose(qint64(7));
    tela->DBLookupComboBox4->hidePopup();
    testkit::waitEvents();
    EXPECT_EQ(DM->DesbravadorEspecialidade->filter(), "idDesbravador = 7");
    EXPECT_EQ(tela->DBGrid2->model()->rowCount(), 2);
    EXPECT_EQ(vivos(kBotoesConsulta), kBotoesConsulta);
}

TEST_F(Especialidades, TheFirstSpecialtySavedMakesDeleteAndPrintLive)
{
    especialidadesDoBruno();
    arquivo("img/esp/AM-003.jpg", progressotest::jpegOf(QSize(16, 16), Qt::red));
    arquivo("img/esp/especialidade.jpg", progressotest::jpegOf(QSize(24, 24), Qt::green));
    abre();
    escolheMembro("Carla Dias");
    ASSERT_EQ(vivos(kBotoesConsulta), QStringList{"btnovo"});

    clica("btnovo");
    EXPECT_TRUE(visivel("pnCadastro"));
    EXPECT_FALSE(visivel("pnConsulta"));
    EXPECT_EQ(DM->DesbravadorEspecialidade->state(), ds::State::Insert);
    EXPECT_EQ(QApplication::focusWidget(), tela->DBLookupComboBox2);
    EXPECT_TRUE(visivel("btSalvar"));
    EXPECT_TRUE(visivel("btCancelar"));
    EXPECT_EQ(tela->DBEdit3->text(), "Carla Dias");
    EXPECT_FALSE(tela->DBEdit3->isEnabled());

    escolhePorTeclado(tela->DBLookupComboBox2, "Artes e Habilidades Manuais");
    escolhePorTeclado(tela->DBLookupComboBox3, "Caligrafia");
    EXPECT_EQ(tamanho("foto2"), QSize(16, 16));
    tela->DBEdit7->setFocus();
    testkit::typeText(tela->DBEdit7, "03032024");

    ScriptedDialogs dialogos;
    dialogos.answer(ui::Answer::Yes);
    clica("btSalvar");
    ASSERT_EQ(dialogos.questionCount(), 1);
    EXPECT_EQ(dialogos.lastQuestion().text, "Deseja salvar os dados digitados?");
    EXPECT_EQ(dialogos.lastQuestion().caption, "Salvar Informações");
    EXPECT_EQ(dialogos.lastQuestion().icon, ui::Icon::Question);
    EXPECT_EQ(dialogos.lastQuestion().buttons, ui::Buttons::YesNo);

    // In progress: no conclusion date.
    EXPECT_EQ(linhas().last(), "7|12|9|2024-03-03|null");
    EXPECT_TRUE(visivel("pnConsulta"));
    EXPECT_FALSE(visivel("pnCadastro"));
    EXPECT_EQ(celulas(tela->DBGrid2), QStringList{"Caligrafia|03/03/2024|"});
    EXPECT_EQ(vivos(kBotoesConsulta), kBotoesConsulta);
}

TEST_F(Especialidades, NewWaitsForAMemberChosenOnTheScreen)
{
    abre();
    novoSemMembroERecusado(DM->DesbravadorEspecialidade);
    escolheMembro("Carla Dias");
    clica("btnovo");
    EXPECT_EQ(DM->DesbravadorEspecialidade->state(), ds::State::Insert);
    escolhePorTeclado(tela->DBLookupComboBox2, "ADRA");
    escolhePorTeclado(tela->DBLookupComboBox3, "Alívio da Fome");
    tela->DBEdit7->setFocus();
    testkit::typeText(tela->DBEdit7, "03032024");
    ScriptedDialogs dialogos;
    dialogos.answer(ui::Answer::Yes);
    clica("btSalvar");
    EXPECT_EQ(linhas(), QStringList{"1|12|2|2024-03-03|null"});
}

TEST_F(Especialidades, ASpecialtyWithoutItsOwnPictureShowsThePlaceholder)
{
    arquivo("img/esp/especialidade.jpg", progressotest::jpegOf(QSize(24, 24), Qt::green));
    abre();
    escolheMembro("Ana Souza");
    clica("btnovo");
    escolhePorTeclado(tela->DBLookupComboBox2, "ADRA");
    escolhePorTeclado(tela->DBLookupComboBox3, "Alívio da Fome");
    EXPECT_EQ(tamanho("foto2"), QSize(24, 24));
    EXPECT_EQ(DM->Especialidade->fieldByName("Codigo")->asString(), "AD-002");
}

TEST_F(Especialidades, SaveAndCancelQuestionsAnsweredNoKeepTheRowBeingEntered)
{
    abre();
    escolheMembro("Ana Souza");
    clica("btnovo");
    escolhePorTeclado(tela->DBLookupComboBox2, "ADRA");
    escolhePorTeclado(tela->DBLookupComboBox3, "Alfabetização");
    {
        ScriptedDialogs dialogos;
        dialogos.answer(ui::Answer::No);
        clica("btSalvar");
        dialogos.answer(ui::Answer::No);
        clica("btCancelar");
        ASSERT_EQ(dialogos.questionCount(), 2);
        EXPECT_EQ(dialogos.questions()[1].text, "Deseja cancelar os dados digitados?");
        EXPECT_EQ(dialogos.questions()[1].caption, "Cancelar Edição");
        EXPECT_EQ(dialogos.questions()[1].icon, ui::Icon::Exclamation);
    }
    EXPECT_EQ(DM->DesbravadorEspecialidade->state(), ds::State::Insert);
    EXPECT_TRUE(visivel("pnCadastro"));
    EXPECT_TRUE(linhas().isEmpty());

    ScriptedDialogs dialogos;
    dialogos.answer(ui::Answer::Yes);
    clica("btCancelar");
    EXPECT_EQ(DM->DesbravadorEspecialidade->state(), ds::State::Browse);
    EXPECT_TRUE(visivel("pnConsulta"));
    EXPECT_FALSE(visivel("pnCadastro"));
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(vivos(kBotoesConsulta), QStringList{"btnovo"});
}

TEST_F(Especialidades, AConclusionDateTypedInTheListIsStoredOnEnter)
{
    especialidadesDoBruno();
    abre();
    escolheMembro("Bruno Lima");
    digitaNaCelula(tela->DBGrid2, 1, 2, "20052024");
    // Stored at once, and the list read again from the file.
    EXPECT_EQ(linhas()[1], "5|7|1|2024-04-02|2024-05-20");
    EXPECT_EQ(DM->DesbravadorEspecialidade->state(), ds::State::Browse);
    EXPECT_EQ(celulas(tela->DBGrid2)[1], "Alfabetização|02/04/2024|20/05/2024");
    EXPECT_EQ(vivos(kBotoesConsulta), kBotoesConsulta);
}

TEST_F(Especialidades, EditingACellGreysNewAndDeleteUntilTheRowIsPosted)
{
    especialidadesDoBruno();
    abre();
    escolheMembro("Bruno Lima");
    const QRect r = tela->DBGrid2->visualRect(tela->DBGrid2->model()->index(1, 2));
    tela->DBGrid2->setFocus();
    QTest::mouseClick(tela->DBGrid2->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    testkit::waitEvents();
    digitaNoFoco("20052024");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    testkit::waitEvents();
    EXPECT_EQ(DM->DesbravadorEspecialidade->state(), ds::State::Edit);
    EXPECT_EQ(vivos(kBotoesConsulta), QStringList{"btVisualizar"});
    // Enter on the list posts the cell typed.
    tela->DBGrid2->setFocus();
    QTest::keyClick(tela->DBGrid2, Qt::Key_Return);
    testkit::waitEvents();
    EXPECT_EQ(linhas()[1], "5|7|1|2024-04-02|2024-05-20");
    EXPECT_EQ(vivos(kBotoesConsulta), kBotoesConsulta);
}

TEST_F(Especialidades, DeleteNamesTheMemberAndDeletesTheRowSelectedInTheList)
{
    especialidadesDoBruno();
    abre();
    escolheMembro("Bruno Lima");
    clicaLinha(tela->DBGrid2, 1);
    {
        ScriptedDialogs dialogos;
        dialogos.answer(ui::Answer::No);
        clica("btApagar");
        ASSERT_EQ(dialogos.questionCount(), 1);
        EXPECT_EQ(dialogos.lastQuestion().text,
                  "Deseja apagar as informações da Especialidade do Desbravador Bruno Lima ?");
        EXPECT_EQ(dialogos.lastQuestion().caption, "Excluir Especialidade");
        EXPECT_EQ(dialogos.lastQuestion().icon, ui::Icon::Exclamation);
        EXPECT_EQ(dialogos.lastQuestion().buttons, ui::Buttons::YesNo);
    }
    EXPECT_EQ(linhas().size(), 3);

    ScriptedDialogs dialogos;
    dialogos.answer(ui::Answer::Yes);
    clica("btApagar");
    EXPECT_EQ(linhas(), (QStringList{"4|7|9|2024-02-01|2024-03-10", "6|3|2|2024-01-05|null"}));
    EXPECT_EQ(vivos(kBotoesConsulta), kBotoesConsulta);

    // The last row gone, delete and print grey at once.
    dialogos.answer(ui::Answer::Yes);
    clica("btApagar");
    EXPECT_EQ(linhas(), QStringList{"6|3|2|2024-01-05|null"});
    EXPECT_EQ(vivos(kBotoesConsulta), QStringList{"btnovo"});
}

TEST_F(Especialidades, PrintPreviewsTheMembersListAndLeavesTheListAsItWas)
{
    especialidadesDoBruno();
    abre();
    escolheMembro("Bruno Lima");
    clicaLinha(tela->DBGrid2, 1);
    const int linha = DM->DesbravadorEspecialidade->recNo();
    std::optional<rpt::Document> documento;
    ScriptedDialogs dialogos;
    dialogos.onPreview(progressotest::captura(&documento));
    clica("btVisualizar");
    ASSERT_TRUE(documento.has_value());
    EXPECT_EQ(documento->title, "Ficha Desbravador");
    EXPECT_EQ(documento->texts("txtEspecialidade"), (QStringList{"Caligrafia", "Alfabetização"}));
    EXPECT_EQ(documento->texts("txtNome"), QStringList{"Bruno Lima"});
    EXPECT_EQ(DM->DesbravadorEspecialidade->recNo(), linha);
    EXPECT_EQ(DM->DesbravadorEspecialidade->filter(), "idDesbravador = 7");
    EXPECT_TRUE(DM->DesbravadorEspecialidade->filtered());
}

TEST_F(Especialidades, ADateTypedButNotYetPostedIsStoredBeforeItIsPrinted)
{
    especialidadesDoBruno();
    abre();
    escolheMembro("Bruno Lima");
    const QRect r = tela->DBGrid2->visualRect(tela->DBGrid2->model()->index(1, 2));
    tela->DBGrid2->setFocus();
    QTest::mouseClick(tela->DBGrid2->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    testkit::waitEvents();
    digitaNoFoco("20052024");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    testkit::waitEvents();
    ASSERT_EQ(DM->DesbravadorEspecialidade->state(), ds::State::Edit);
    std::optional<rpt::Document> documento;
    ScriptedDialogs dialogos;
    dialogos.onPreview(progressotest::captura(&documento));
    clica("btVisualizar");
    ASSERT_TRUE(documento.has_value());
    EXPECT_EQ(documento->texts("txtInvestidura"), (QStringList{"10/03/2024", "20/05/2024"}));
    EXPECT_EQ(linhas()[1], "5|7|1|2024-04-02|2024-05-20");
}

TEST_F(Especialidades, ClosingSwitchesTheFilterOffAndDropsARowNotSaved)
{
    especialidadesDoBruno();
    abre();
    escolheMembro("Bruno Lima");
    clica("btnovo");
    escolhePorTeclado(tela->DBLookupComboBox2, "ADRA");
    escolhePorTeclado(tela->DBLookupComboBox3, "Alfabetização");
    ScriptedDialogs dialogos;
    dialogos.answer(ui::Answer::No);
    clica("imgFechar");
    ASSERT_EQ(dialogos.questionCount(), 1);
    EXPECT_EQ(dialogos.lastQuestion().text, "Deseja salvar os dados digitados?");
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(DM->DesbravadorEspecialidade->state(), ds::State::Browse);
    EXPECT_FALSE(DM->DesbravadorEspecialidade->filtered());
    EXPECT_EQ(DM->DesbravadorEspecialidade->filter(), "idDesbravador = 7");
    EXPECT_EQ(DM->DesbravadorNome->asString(), "Bruno Lima");
    EXPECT_EQ(DM->EspecialidadeAreaNome->asString(), "ADRA");
    EXPECT_EQ(linhas().size(), 3);
}

} // namespace
