// The emblems screen driven by keys and mouse, checked on the database file: what only this
// screen does (what it shares with the classes and specialties screens is in
// progress_screens_test.cpp).
#include "ProgressoTelas.h"

using testkit::ScriptedDialogs;

namespace {

// Fixture for the emblem screen: it takes every helper from the shared progress-screen fixture,
// specialized on TfrmEmblema, and adds nothing of its own.
class Emblemas : public progressotest::TelaDeProgresso<TfrmEmblema> {};

TEST_F(Emblemas, OpensWithItsBackgroundAndExitPicturesAndNoEditPicture)
{
    abre();
    EXPECT_NE(testkit::child(tela, "imgFundo"), nullptr);
    EXPECT_EQ(testkit::child(tela, "imgSair")->toolTip(), "Sair do Sistema");
    // The emblem screen has no edit button, and that absence is checked here.
    EXPECT_EQ(testkit::child(tela, "btEditar"), nullptr);
}

TEST_F(Emblemas, ChoosingAMemberWhileARowIsEnteredSetsItsMemberWithoutFilteringTheList)
{
    semeia();
    abre();
    escolheMembro("Bruno Lima");
    // Bruno Lima is member 7, and the seeded rows 3 and 4 both belong to member 7, so the grid
    // shows two emblems for him.
    ASSERT_EQ(tela->DBGrid1->model()->rowCount(), 2);
    clica("btnovo");
    EXPECT_EQ(DM->DesbravadorEmblema->state(), ds::State::Insert);
    // The filter stays at member 0 while a row is inserted, so the chosen member is written into
    // the new row rather than narrowing the list.
    EXPECT_EQ(DM->DesbravadorEmblema->filter(), "idDesbravador = 0");
    EXPECT_TRUE(visivel("DBLookupComboBox3"));
    EXPECT_TRUE(visivel("DBEdit2"));
    EXPECT_EQ(QApplication::focusWidget(), tela->DBLookupComboBox1);
    // The new row starts as the chosen member's.
    EXPECT_EQ(tela->DBLookupComboBox1->currentText(), "Bruno Lima");
    EXPECT_EQ(DM->DesbravadorEmblemaidDesbravador->asInteger(), 7);
    // While a row is inserted, the toolbar leaves only save and cancel enabled.
    EXPECT_EQ(vivos(P::barra), (QStringList{"btSalvar", "btCancelar"}));

    // Choosing another member mid-insert moves the row to Ana Souza (member 3) and leaves the
    // filter as it was.
    escolheMembro("Ana Souza");
    EXPECT_EQ(DM->DesbravadorEmblema->filter(), "idDesbravador = 0");
    EXPECT_EQ(DM->DesbravadorEmblemaidDesbravador->asInteger(), 3);
    EXPECT_EQ(DM->DesbravadorNome->asString(), "Ana Souza");
}

TEST_F(Emblemas, AfterASaveTheMemberStaysShownWithItsEmblemsAndDeleteNamesIt)
{
    semeia();
    abre();
    escolheMembro("Bruno Lima");
    // Carla chosen before Novo: the row is hers.
    escolheMembro("Carla Dias");
    clica("btnovo");
    escolhePorTeclado(tela->DBLookupComboBox3, "Distintivo de Camporee");
    tela->DBEdit2->setFocus();
    testkit::typeText(tela->DBEdit2, "12052024");
    respondeAoClicar("btSalvar", ui::Answer::Yes);
    // The saved row reads as key|member|emblem|date: it takes key 6, one past the largest seeded
    // key 5, with Carla as member 12 and emblem 6, and the typed 12052024 is stored as 2024-05-12.
    EXPECT_EQ(linhas().last(), "6|12|6|2024-05-12");
    EXPECT_EQ(DM->DesbravadorEmblema->state(), ds::State::Browse);
    // After the save the member combo has no data source, so it keeps showing the chosen member
    // rather than following the dataset.
    EXPECT_EQ(tela->DBLookupComboBox1->dataSource(), nullptr);
    EXPECT_EQ(tela->DBLookupComboBox1->currentText(), "Carla Dias");
    EXPECT_EQ(celulas(tela->DBGrid1), QStringList{"Distintivo de Camporee|12/05/2024"});
    EXPECT_FALSE(visivel("DBLookupComboBox3"));
    EXPECT_FALSE(visivel("DBEdit2"));
    // The save ends with focus on the control panel.
    EXPECT_EQ(QApplication::focusWidget(), tela->pnControle);

    // The delete question names the shown member; answering Yes removes row 6 and leaves the three
    // seeded rows.
    EXPECT_EQ(respondeAoClicar("btApagar", ui::Answer::Yes).text,
              "Deseja apagar as informações de Emblema do Desbravador Carla Dias ?");
    EXPECT_EQ(linhas(), (QStringList{"3|7|1|2023-10-01", "4|7|2|2024-03-15", "5|3|5|2024-04-20"}));
}

TEST_F(Emblemas, DeleteOnAnEmptyListAsksNothing)
{
    semeia();
    abre();
    ScriptedDialogs dialogos; // any question fails the test
    clica("btApagar");
    // With no member chosen, the list is empty, no question is asked, and the three seeded rows
    // stay.
    EXPECT_EQ(linhas().size(), 3);
}

TEST_F(Emblemas, AReceiptDateEditedInTheListIsSavedByTheToolbarKeepingItsKey)
{
    semeia();
    abre();
    escolheMembro("Bruno Lima");
    // To the date cell of the first row with the arrow key, then typed over.
    tela->DBGrid1->setFocus();
    // Right arrow moves from the emblem column (0) to the date column (1) of the first row.
    QTest::keyClick(tela->DBGrid1, Qt::Key_Right);
    testkit::waitEvents();
    ASSERT_EQ(tela->DBGrid1->currentIndex().column(), 1);
    digitaNoFoco("02102023");
    // Tab leaves the cell, which puts the dataset in Edit and switches the toolbar to save and
    // cancel.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    testkit::waitEvents();
    ASSERT_EQ(DM->DesbravadorEmblema->state(), ds::State::Edit);
    EXPECT_EQ(vivos(P::barra), (QStringList{"btSalvar", "btCancelar"}));
    respondeAoClicar("btSalvar", ui::Answer::Yes);
    // Only row 3's date changes, from 2023-10-01 to the typed 02/10/2023; its key 3, member 7 and
    // emblem 1 stay.
    EXPECT_EQ(linhas(), (QStringList{"3|7|1|2023-10-02", "4|7|2|2024-03-15", "5|3|5|2024-04-20"}));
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
    // The caption over the member combo is found by its text and serves as the reference font.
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
        // Both the text width and the line height must fit inside the label, so the caption is not
        // clipped.
        EXPECT_LE(metrics.horizontalAdvance(c.label->text()), c.label->width());
        EXPECT_LE(metrics.height(), c.label->height());
        // Between the member combo and the entry control, touching neither.
        EXPECT_GE(c.label->geometry().top(), tela->DBLookupComboBox1->geometry().bottom());
        EXPECT_LE(c.label->geometry().bottom(), c.over->geometry().top());
    }
}

} // namespace
