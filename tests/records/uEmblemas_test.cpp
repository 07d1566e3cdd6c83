// The emblems screen driven by keys and mouse, checked on the database file.
#include "ProgressoFixture.h"
#include "data/uTabelas.h"
#include "records/uEmblemas.h"

using testkit::ScriptedDialogs;

namespace {

const QStringList kToolbar = {"btnovo", "btSalvar", "btCancelar", "btApagar"};

class Emblemas : public progressotest::ProgressoFolder<TfrmEmblema> {
  public:
    // Bruno (7): Lenço (1) and Medalha de Ouro (2); Ana (3): Insígnia de Excelência (5).
    void emblemasDoBruno()
    {
        sql({"INSERT INTO tb_desbravador_emblema (idDesbravadorEmblema, idDesbravador, idEmblema, "
             "dtInvestidura) VALUES (3, 7, 1, '2023-10-01')",
             "INSERT INTO tb_desbravador_emblema (idDesbravadorEmblema, idDesbravador, idEmblema, "
             "dtInvestidura) VALUES (4, 7, 2, '2024-03-15')",
             "INSERT INTO tb_desbravador_emblema (idDesbravadorEmblema, idDesbravador, idEmblema, "
             "dtInvestidura) VALUES (5, 3, 5, '2024-04-20')"});
    }
    void escolheMembro(const QString& nome) { escolhePorTeclado(tela->DBLookupComboBox1, nome); }
    QStringList linhas()
    {
        return gravado("SELECT idDesbravadorEmblema, idDesbravador, idEmblema, dtInvestidura FROM "
                       "tb_desbravador_emblema ORDER BY idDesbravadorEmblema");
    }
    // Starts a row for the member (chosen first) and emblem, typing the date, up to the save question.
    void preenche(const QString& membro, const QString& emblema, const QString& data)
    {
        escolheMembro(membro);
        clica("btnovo");
        escolhePorTeclado(tela->DBLookupComboBox3, emblema);
        tela->DBEdit2->setFocus();
        testkit::typeText(tela->DBEdit2, data);
    }
};

TEST_F(Emblemas, OpensBrowsingOnAnEmptyListWithTheEntryControlsHidden)
{
    emblemasDoBruno();
    abre();
    EXPECT_NE(testkit::child(tela, "imgFundo"), nullptr);
    EXPECT_EQ(testkit::child(tela, "imgSair")->toolTip(), "Sair do Sistema");
    EXPECT_EQ(DM->DesbravadorEmblema->filter(), "idDesbravador = 0");
    EXPECT_EQ(tela->DBGrid1->model()->rowCount(), 0);
    EXPECT_FALSE(visivel("DBLookupComboBox3"));
    EXPECT_FALSE(visivel("DBEdit2"));
    EXPECT_EQ(tela->DBLookupComboBox1->dataSource(), nullptr);
    EXPECT_EQ(vivos(kToolbar), (QStringList{"btnovo", "btApagar"}));
    EXPECT_EQ(testkit::child(tela, "btEditar"), nullptr);
}

TEST_F(Emblemas, ChoosingAMemberListsItsEmblemsAndShowsItsPhoto)
{
    emblemasDoBruno();
    arquivo("img/dbv/semfoto.jpg", progressotest::jpegOf(QSize(50, 50), Qt::gray));
    arquivo("img/dbv/007.jpg", progressotest::jpegOf(QSize(30, 40), Qt::blue));
    abre();
    const struct {
        const char* membro;
        QStringList lista;
        QSize foto;
    } casos[] = {
        {"Bruno Lima", {"Lenço|01/10/2023", "Medalha de Ouro|15/03/2024"}, QSize(30, 40)},
        {"Carla Dias", {}, QSize(50, 50)},
        {"Ana Souza", {"Insígnia de Excelência|20/04/2024"}, QSize(50, 50)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.membro);
        escolheMembro(QString::fromUtf8(c.membro));
        EXPECT_EQ(celulas(tela->DBGrid1), c.lista);
        EXPECT_EQ(tamanho("foto"), c.foto);
    }
}

TEST_F(Emblemas, ChoosingAMemberWhileARowIsEnteredSetsItsMemberWithoutFilteringTheList)
{
    emblemasDoBruno();
    abre();
    escolheMembro("Bruno Lima");
    ASSERT_EQ(tela->DBGrid1->model()->rowCount(), 2);
    clica("btnovo");
    EXPECT_EQ(DM->DesbravadorEmblema->state(), ds::State::Insert);
    EXPECT_EQ(DM->DesbravadorEmblema->filter(), "idDesbravador = 0");
    EXPECT_TRUE(visivel("DBLookupComboBox3"));
    EXPECT_TRUE(visivel("DBEdit2"));
    EXPECT_EQ(QApplication::focusWidget(), tela->DBLookupComboBox1);
    // The new row starts as the chosen member's.
    EXPECT_EQ(tela->DBLookupComboBox1->currentText(), "Bruno Lima");
    EXPECT_EQ(DM->DesbravadorEmblemaidDesbravador->asInteger(), 7);
    EXPECT_EQ(vivos(kToolbar), (QStringList{"btSalvar", "btCancelar"}));

    escolheMembro("Ana Souza");
    EXPECT_EQ(DM->DesbravadorEmblema->filter(), "idDesbravador = 0");
    EXPECT_EQ(DM->DesbravadorEmblemaidDesbravador->asInteger(), 3);
    EXPECT_EQ(DM->DesbravadorNome->asString(), "Ana Souza");
}

TEST_F(Emblemas, AfterASaveTheMemberStaysShownWithItsEmblemsAndDeleteNamesIt)
{
    emblemasDoBruno();
    abre();
    escolheMembro("Bruno Lima");
    preenche("Carla Dias", "Distintivo de Camporee", "12052024");
    ScriptedDialogs dialogos;
    dialogos.answer(ui::Answer::Yes);
    clica("btSalvar");
    ASSERT_EQ(dialogos.questionCount(), 1);
    EXPECT_EQ(dialogos.lastQuestion().text, "Deseja salvar os dados digitados?");
    EXPECT_EQ(dialogos.lastQuestion().caption, "Salvar Informações");
    EXPECT_EQ(linhas().last(), "6|12|6|2024-05-12");
    EXPECT_EQ(DM->DesbravadorEmblema->state(), ds::State::Browse);
    EXPECT_EQ(tela->DBLookupComboBox1->dataSource(), nullptr);
    EXPECT_EQ(tela->DBLookupComboBox1->currentText(), "Carla Dias");
    EXPECT_EQ(celulas(tela->DBGrid1), QStringList{"Distintivo de Camporee|12/05/2024"});
    EXPECT_FALSE(visivel("DBLookupComboBox3"));
    EXPECT_FALSE(visivel("DBEdit2"));
    EXPECT_EQ(QApplication::focusWidget(), tela->pnControle);

    dialogos.answer(ui::Answer::Yes);
    clica("btApagar");
    EXPECT_EQ(dialogos.lastQuestion().text,
              "Deseja apagar as informações de Emblema do Desbravador Carla Dias ?");
    EXPECT_EQ(linhas(), (QStringList{"3|7|1|2023-10-01", "4|7|2|2024-03-15", "5|3|5|2024-04-20"}));
}

TEST_F(Emblemas, AnsweringNoToTheSaveKeepsTheRowInEntry)
{
    abre();
    preenche("Ana Souza", "Lenço", "01052024");
    ScriptedDialogs dialogos;
    dialogos.answer(ui::Answer::No);
    clica("btSalvar");
    EXPECT_EQ(DM->DesbravadorEmblema->state(), ds::State::Insert);
    EXPECT_TRUE(visivel("DBLookupComboBox3"));
    EXPECT_TRUE(visivel("DBEdit2"));
    EXPECT_EQ(tela->DBLookupComboBox1->dataSource(), tela->ds);
    EXPECT_TRUE(linhas().isEmpty());

    dialogos.answer(ui::Answer::Yes);
    clica("btCancelar");
    EXPECT_EQ(dialogos.lastQuestion().text, "Deseja cancelar os dados digitados?");
    EXPECT_EQ(dialogos.lastQuestion().caption, "Cancelar Edição");
    EXPECT_EQ(DM->DesbravadorEmblema->state(), ds::State::Browse);
    EXPECT_FALSE(visivel("DBLookupComboBox3"));
    EXPECT_FALSE(visivel("DBEdit2"));
    EXPECT_EQ(tela->DBLookupComboBox1->dataSource(), nullptr);
    EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(Emblemas, DeleteNamesTheMemberInTheComboAndDeletesTheSelectedRow)
{
    emblemasDoBruno();
    abre();
    escolheMembro("Bruno Lima");
    clicaLinha(tela->DBGrid1, 1);
    ScriptedDialogs dialogos;
    dialogos.answer(ui::Answer::Yes);
    clica("btApagar");
    ASSERT_EQ(dialogos.questionCount(), 1);
    EXPECT_EQ(dialogos.lastQuestion().text,
              "Deseja apagar as informações de Emblema do Desbravador Bruno Lima ?");
    EXPECT_EQ(dialogos.lastQuestion().caption, "Excluir Emblema");
    EXPECT_EQ(dialogos.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_EQ(linhas(), (QStringList{"3|7|1|2023-10-01", "5|3|5|2024-04-20"}));
    EXPECT_EQ(QApplication::focusWidget(), tela->pnControle);
}

TEST_F(Emblemas, DeleteOnAnEmptyListAsksNothing)
{
    emblemasDoBruno();
    abre();
    ScriptedDialogs dialogos; // any question fails the test
    clica("btApagar");
    EXPECT_EQ(linhas().size(), 3);
}

TEST_F(Emblemas, AReceiptDateEditedInTheListIsSavedByTheToolbarKeepingItsKey)
{
    emblemasDoBruno();
    abre();
    escolheMembro("Bruno Lima");
    // To the date cell of the first row with the arrow key, then typed over.
    tela->DBGrid1->setFocus();
    QTest::keyClick(tela->DBGrid1, Qt::Key_Right);
    testkit::waitEvents();
    ASSERT_EQ(tela->DBGrid1->currentIndex().column(), 1);
    digitaNoFoco("02102023");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    testkit::waitEvents();
    ASSERT_EQ(DM->DesbravadorEmblema->state(), ds::State::Edit);
    EXPECT_EQ(vivos(kToolbar), (QStringList{"btSalvar", "btCancelar"}));
    ScriptedDialogs dialogos;
    dialogos.answer(ui::Answer::Yes);
    clica("btSalvar");
    EXPECT_EQ(linhas(), (QStringList{"3|7|1|2023-10-02", "4|7|2|2024-03-15", "5|3|5|2024-04-20"}));
}

TEST_F(Emblemas, ClosingSwitchesTheFilterOffAndDropsARowNotSaved)
{
    emblemasDoBruno();
    abre();
    escolheMembro("Bruno Lima");
    preenche("Ana Souza", "Lenço", "01052024");
    ScriptedDialogs dialogos;
    dialogos.answer(ui::Answer::No);
    clica("imgSair");
    ASSERT_EQ(dialogos.questionCount(), 1);
    EXPECT_EQ(dialogos.lastQuestion().text, "Deseja salvar os dados digitados?");
    EXPECT_FALSE(tela->isVisible());
    EXPECT_FALSE(DM->DesbravadorEmblema->filtered());
    EXPECT_EQ(DM->DesbravadorEmblema->filter(), "idDesbravador = 0");
    EXPECT_EQ(DM->DesbravadorEmblema->state(), ds::State::Browse);
    EXPECT_EQ(DM->DesbravadorNome->asString(), "Ana Souza");
    EXPECT_EQ(linhas().size(), 3);
}

} // namespace

namespace {

TEST_F(Emblemas, TheEntryCaptionsUseTheScreensCaptionFontAndShowWhole)
{
    abre();
    escolheMembro("Bruno Lima");
    clica("btnovo");
    QLabel* caption = nullptr; // the screen's caption over the member combo
    for (QLabel* l : tela->findChildren<QLabel*>())
        if (l->text() == "Desbravador")
            caption = l;
    ASSERT_NE(caption, nullptr);
    const struct {
        QLabel* label;
        QWidget* over;
    } cases[] = {{tela->lbEmblema, tela->DBLookupComboBox3}, {tela->lbDataInvestidura, tela->DBEdit2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label->text().toStdString());
        EXPECT_TRUE(c.label->isVisible());
        EXPECT_EQ(c.label->font(), caption->font());
        const QFontMetrics metrics(c.label->font());
        EXPECT_LE(metrics.horizontalAdvance(c.label->text()), c.label->width());
        EXPECT_LE(metrics.height(), c.label->height());
        // Between the member combo and the entry control, touching neither.
        EXPECT_GE(c.label->geometry().top(), tela->DBLookupComboBox1->geometry().bottom());
        EXPECT_LE(c.label->geometry().bottom(), c.over->geometry().top());
    }
}

} // namespace
