// The classes screen driven by keys and mouse, checked on the database file.
#include "ProgressoFixture.h"
#include "data/uTabelas.h"
#include "records/uClasse.h"

using testkit::ScriptedDialogs;

namespace {

class Classes : public progressotest::ProgressoFolder<TfrmClasse> {
  public:
    // Bruno (7): Amigo (1, regular, invested) and Líder (13, leadership, in progress).
    void classesDoBruno()
    {
        sql({"INSERT INTO tb_desbravador_classe (idDesbravadorClasse, idDesbravador, idClasse, dtInicio, "
             "dtInvestidura) VALUES (2, 7, 1, '2023-03-01', '2023-11-20')",
             "INSERT INTO tb_desbravador_classe (idDesbravadorClasse, idDesbravador, idClasse, dtInicio, "
             "dtInvestidura) VALUES (8, 7, 13, '2024-02-10', NULL)"});
    }
    void escolheMembro(const QString& nome) { escolhePorTeclado(tela->DBLookupComboBox1, nome); }
    QStringList linhas()
    {
        return gravado("SELECT idDesbravadorClasse, idDesbravador, idClasse, dtInicio, dtInvestidura FROM "
                       "tb_desbravador_classe ORDER BY idDesbravadorClasse");
    }
    // Fills the new row as the user does: type, class (reached by Tab) and start date.
    void preencheClasse(const QString& tipo, const QString& classe, const QString& inicio)
    {
        escolhePorTeclado(tela->DBLookupComboBox2, tipo);
        entraNaClasse();
        escolhePorTeclado(tela->DBLookupComboBox3, classe);
        tela->DBEdit7->setFocus();
        testkit::typeText(tela->DBEdit7, inicio);
    }
    // Enters the class combo as the user does, by tabbing from the class-type combo.
    void entraNaClasse()
    {
        tela->DBLookupComboBox2->setFocus();
        QTest::keyClick(tela->DBLookupComboBox2, Qt::Key_Tab);
        testkit::waitEvents();
        ASSERT_EQ(QApplication::focusWidget(), tela->DBLookupComboBox3);
    }
};

TEST_F(Classes, OpensOnAnEmptyListWithDeleteGreyed)
{
    classesDoBruno();
    abre();
    EXPECT_EQ(tela->width(), 885);
    EXPECT_TRUE(visivel("pnConsulta"));
    EXPECT_FALSE(visivel("pnCadastro"));
    EXPECT_EQ(DM->DesbravadorClasse->filter(), "idDesbravador = 0");
    EXPECT_EQ(tela->DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(vivos({"btnovo", "btApagar"}), QStringList{"btnovo"});
    EXPECT_TRUE(visivel("btApagarOff"));
    EXPECT_TRUE(tela->foto->isEmpty());
}

TEST_F(Classes, PickingAMemberListsItsClassesOfEveryType)
{
    classesDoBruno();
    arquivo("img/dbv/semfoto.jpg", progressotest::jpegOf(QSize(50, 50), Qt::gray));
    arquivo("img/dbv/007.jpg", progressotest::jpegOf(QSize(30, 40), Qt::blue));
    abre();
    const struct {
        const char* membro;
        QStringList lista;
        bool apagarVivo;
        QSize foto;
    } casos[] = {
        {"Bruno Lima", {"Amigo|01/03/2023|20/11/2023", "Líder|10/02/2024|"}, true, QSize(30, 40)},
        {"Ana Souza", {}, false, QSize(50, 50)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.membro);
        escolheMembro(QString::fromUtf8(c.membro));
        EXPECT_EQ(celulas(tela->DBGrid1), c.lista);
        EXPECT_EQ(visivel("btApagar"), c.apagarVivo);
        EXPECT_EQ(tamanho("foto"), c.foto);
    }
}

TEST_F(Classes, TheClassComboListsOnlyTheClassesOfTheTypeChosenLast)
{
    abre();
    escolheMembro("Ana Souza");
    clica("btnovo");
    EXPECT_EQ(QApplication::focusWidget(), tela->DBLookupComboBox2);
    const struct {
        const char* tipo;
        QStringList classes;
    } casos[] = {
        {"Classes Regulares", {"Amigo", "Companheiro", "Excursionista", "Guia", "Pesquisador", "Pioneiro"}},
        {"Classes de Liderança", {"Líder", "Líder Master", "Líder Master Avançado"}},
        {"Treinamento", {"Treinamento Básico para Diretoria"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        escolhePorTeclado(tela->DBLookupComboBox2, QString::fromUtf8(c.tipo));
        entraNaClasse();
        testkit::waitEvents();
        EXPECT_EQ(entradas(tela->DBLookupComboBox3), c.classes);
    }
    EXPECT_TRUE(DM->Classe->filtered());
    EXPECT_EQ(DM->Classe->filter(), "idClasseTipo = 5");
}

TEST_F(Classes, AClassSavedWithoutInvestitureIsInProgressAndItsDateTypedInTheListIsStoredOnEnter)
{
    classesDoBruno();
    abre();
    escolheMembro("Bruno Lima");
    clica("btnovo");
    preencheClasse("Classes Regulares", "Companheiro", "01022024");
    ScriptedDialogs dialogos;
    dialogos.answer(ui::Answer::Yes);
    clica("btSalvar");
    ASSERT_EQ(dialogos.questionCount(), 1);
    EXPECT_EQ(dialogos.lastQuestion().text, "Deseja salvar os dados digitados?");
    EXPECT_EQ(dialogos.lastQuestion().caption, "Salvar Informações");
    EXPECT_EQ(dialogos.lastQuestion().icon, ui::Icon::Question);
    EXPECT_EQ(linhas().last(), "9|7|2|2024-02-01|null");
    EXPECT_TRUE(visivel("pnConsulta"));
    // Rows of other types keep their names while the class list is narrowed.
    EXPECT_EQ(celulas(tela->DBGrid1),
              (QStringList{"Amigo|01/03/2023|20/11/2023", "Líder|10/02/2024|", "Companheiro|01/02/2024|"}));

    digitaNaCelula(tela->DBGrid1, 2, 2, "15052024");
    EXPECT_EQ(linhas().last(), "9|7|2|2024-02-01|2024-05-15");
    EXPECT_EQ(DM->DesbravadorClasse->state(), ds::State::Browse);
    EXPECT_EQ(vivos({"btnovo", "btApagar"}), (QStringList{"btnovo", "btApagar"}));
}

TEST_F(Classes, NewWaitsForAMemberChosenOnTheScreen)
{
    abre();
    novoSemMembroERecusado(DM->DesbravadorClasse);
    escolheMembro("Carla Dias");
    clica("btnovo");
    EXPECT_EQ(DM->DesbravadorClasse->state(), ds::State::Insert);
    preencheClasse("Classes Regulares", "Companheiro", "01022024");
    ScriptedDialogs dialogos;
    dialogos.answer(ui::Answer::Yes);
    clica("btSalvar");
    EXPECT_EQ(linhas(), QStringList{"1|12|2|2024-02-01|null"});
}

TEST_F(Classes, CancelQuestionDecidesWhetherTheNewRowGoes)
{
    abre();
    escolheMembro("Ana Souza");
    for (const ui::Answer resposta : {ui::Answer::No, ui::Answer::Yes}) {
        if (DM->DesbravadorClasse->state() != ds::State::Insert)
            clica("btnovo");
        escolhePorTeclado(tela->DBLookupComboBox2, "Classes Regulares");
        ScriptedDialogs dialogos;
        dialogos.answer(resposta);
        clica("btCancelar");
        ASSERT_EQ(dialogos.questionCount(), 1);
        EXPECT_EQ(dialogos.lastQuestion().text, "Deseja cancelar os dados digitados?");
        EXPECT_EQ(dialogos.lastQuestion().caption, "Cancelar Edição");
        EXPECT_EQ(dialogos.lastQuestion().icon, ui::Icon::Exclamation);
        const bool cancelou = resposta == ui::Answer::Yes;
        EXPECT_EQ(DM->DesbravadorClasse->state(), cancelou ? ds::State::Browse : ds::State::Insert);
        EXPECT_EQ(visivel("pnCadastro"), !cancelou);
        EXPECT_EQ(visivel("btnovo"), cancelou);
    }
    EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(Classes, DeleteNamesTheMemberShownInThePickerAndDeletesTheSelectedRow)
{
    classesDoBruno();
    abre();
    escolheMembro("Bruno Lima");
    clicaLinha(tela->DBGrid1, 1);
    ScriptedDialogs dialogos;
    dialogos.answer(ui::Answer::Yes);
    clica("btApagar");
    ASSERT_EQ(dialogos.questionCount(), 1);
    EXPECT_EQ(dialogos.lastQuestion().text,
              "Deseja apagar as informações de Classe do Desbravador Bruno Lima ?");
    EXPECT_EQ(dialogos.lastQuestion().caption, "Excluir Classe");
    EXPECT_EQ(dialogos.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_EQ(linhas(), QStringList{"2|7|1|2023-03-01|2023-11-20"});
    EXPECT_EQ(QApplication::focusWidget(), tela->pnBotoes);

    dialogos.answer(ui::Answer::Yes);
    clica("btApagar");
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(vivos({"btnovo", "btApagar"}), QStringList{"btnovo"});
}

TEST_F(Classes, ClosingSwitchesBothFiltersOffAndKeepsTheirTexts)
{
    classesDoBruno();
    abre();
    escolheMembro("Bruno Lima");
    clica("btnovo");
    escolhePorTeclado(tela->DBLookupComboBox2, "Classes Avançadas");
    entraNaClasse();
    escolhePorTeclado(tela->DBLookupComboBox3, "Guia de Exploração");
    ScriptedDialogs dialogos;
    dialogos.answer(ui::Answer::No);
    clica("imgFechar");
    ASSERT_EQ(dialogos.questionCount(), 1);
    EXPECT_EQ(dialogos.lastQuestion().text, "Deseja salvar os dados digitados?");
    EXPECT_FALSE(tela->isVisible());
    EXPECT_FALSE(DM->Classe->filtered());
    EXPECT_EQ(DM->Classe->filter(), "idClasseTipo = 2");
    EXPECT_FALSE(DM->DesbravadorClasse->filtered());
    EXPECT_EQ(DM->DesbravadorClasse->filter(), "idDesbravador = 7");
    EXPECT_EQ(DM->DesbravadorNome->asString(), "Bruno Lima");
    // The row never saved is not stored by the filter switch.
    EXPECT_EQ(DM->DesbravadorClasse->state(), ds::State::Browse);
    EXPECT_EQ(linhas().size(), 2);
}

} // namespace
