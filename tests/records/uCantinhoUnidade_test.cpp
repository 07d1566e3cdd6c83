// The unit-corner scoring screen driven by keys and mouse, checked on the database file.
#include "data/uTabelas.h"
#include "records/uCantinhoUnidade.h"
#include "records/uItemFichaAvaliacao.h"
#include "uUnidadeFixture.h"

using testkit::ScriptedDialogs;

namespace unidadetest {

// Toolbar pictures shown while a sheet is only browsed: delete and new are live, while cancel and
// save show their "Off" twins. The names are in code-point order, capitals before lower case.
const QStringList kSheetBrowsing = {"btApagar", "btCancelarOff", "btSalvarOff", "btnovo"};
// The same four pictures while a sheet is being edited: delete and new switch to their "Off"
// twins, and cancel and save become live.
const QStringList kSheetEditing = {"btApagarOff", "btCancelar", "btSalvar", "btnovooff"};
// Every grade row in key order, read back as "row|sheet|item|points". For example, "2|1|3|25" is
// row 2, on sheet 1, grading item 3 with 25 points.
const char* const kNotas = "SELECT idFichaAvaliacaoItem, idFichaAvaliacao, idItemAvaliacao, pontuacao "
                           "FROM tb_ficha_avaliacao_item ORDER BY idFichaAvaliacaoItem";

// Seeds two units and four members: CAIO is inactive and ANA alone belongs to ÓRION. It also seeds
// three rubric items: Lição is inactive, and Uniforme has an empty medium text and null medium
// points. The helpers below then drive the screen kept in screen_.
class Corner : public ScreenFolder {
  protected:
    void SetUp() override
    {
        // The base set-up runs first, so the rows below go into the folder it prepares.
        ScreenFolder::SetUp();
        // With this seed, unit 1 has exactly two active members, BRUNO and DANI. The grading,
        // filtered to active items, walks Pontualidade and then Uniforme.
        sql(QStringList{
            "INSERT INTO tb_unidade (idUnidade, Nome) VALUES (1, 'LOBOS'), (2, 'ÓRION')",
            "INSERT INTO tb_desbravador (idDesbravador, Nome, idUnidade, ativo) VALUES "
            "(1, 'ANA', 2, 1), (2, 'BRUNO', 1, 1), (3, 'CAIO', 1, 0), (4, 'DANI', 1, 1)",
            "INSERT INTO tb_item_ficha_avaliacao (idItemAvaliacao, Descricao, descPtMaximo, ptMaximo, "
            "descPtMedio, ptMedio, descPtMinimo, ptMinimo, ativo) VALUES "
            "(1, 'Pontualidade', 'Chegou cedo', 10, 'No horário', 5, 'Atrasado', 0, 1), "
            "(2, 'Lição', 'Estudou', 10, NULL, NULL, 'Não estudou', 0, 0), "
            "(3, 'Uniforme', 'Completo', 20, '', NULL, 'Incompleto', 2, 1)"});
    }
    // Every helper below reaches the screen through screen_, so this must be called before any of
    // them.
    TfrmCantinhoUnidade* openCorner()
    {
        screen_ = open<TfrmCantinhoUnidade>();
        return screen_;
    }
    void save()
    {
        // The save picture raises a question; the wrapper answers it Yes around the click.
        testkit::answerSaveQuestion(ui::Answer::Yes, [this] { click("btSalvar"); });
    }
    // A new sheet for BRUNO of unit LOBOS on 15/05/2024, saved: the grading begins.
    void newSheet()
    {
        auto* s = screen_;
        click("btnovo");
        // Clicking new must leave the sheet dataset inserting, with focus in the unit combo,
        // before anything is picked.
        ASSERT_EQ(DM->FichaAvaliacao->state(), ds::State::Insert);
        ASSERT_EQ(QApplication::focusWidget(), s->DBLookupComboBox1);
        // Index 0 is LOBOS; picking it narrows the member combo to that unit's active members,
        // which is why CAIO is missing next.
        pick(s->DBLookupComboBox1, 0);
        ASSERT_EQ(comboItems(s->DBLookupComboBox2), (QStringList{"BRUNO", "DANI"}));
        pick(s->DBLookupComboBox2, 0);
        // Choosing a member moves focus straight on to the date field.
        ASSERT_EQ(QApplication::focusWidget(), s->DBEdit2);
        // The date is typed as bare digits; the field shows it as 15/05/2024, and the file stores
        // 2024-05-15.
        testkit::typeText(s->DBEdit2, "15052024");
        save();
    }
    // The grades the screen read, "item|points", and those the file holds for the sheet.
    QStringList gradesRead() const
    {
        QStringList read;
        // Column 0 of the screen's grade query is the item and column 1 its points. The list is
        // sorted so the comparison does not depend on the order of either query.
        for (const db::Row& r : screen_->Query->query().rows())
            read << r.at(0).toString() + '|' + r.at(1).toString();
        read.sort();
        return read;
    }
    QStringList gradesStored(qint64 sheet) const
    {
        // Joins the grade rows to their items to build the same "item|points" form straight from
        // the file for one sheet.
        return rows(QString("SELECT i.Descricao || '|' || f.pontuacao FROM tb_ficha_avaliacao_item f, "
                            "tb_item_ficha_avaliacao i WHERE f.idItemAvaliacao = i.idItemAvaliacao AND "
                            "f.idFichaAvaliacao = %1 ORDER BY 1")
                        .arg(sheet));
    }
    void grade(const QString& typed)
    {
        // Typing fills the grade box; Return stores the grade for the current item and moves to
        // the next one. Waiting lets the resulting screen updates settle before the caller checks
        // them.
        testkit::typeText(screen_->Memo1, typed);
        testkit::pressKey(screen_->Memo1, Qt::Key_Return);
        testkit::waitEvents();
    }

    // Stays null until openCorner runs.
    TfrmCantinhoUnidade* screen_ = nullptr;
};

TEST_F(Corner, OpensBrowsingWithTheGradingAndTheListHidden)
{
    // One sheet for member 2, BRUNO, dated 04/05/2024, carrying a single grade of 10 on
    // Pontualidade.
    sql(QStringList{"INSERT INTO tb_ficha_avaliacao VALUES (1, '2024-05-04', 2)",
                    "INSERT INTO tb_ficha_avaliacao_item VALUES (1, 1, 1, 10)"});
    auto* s = openCorner();
    EXPECT_EQ(visibleToolbar(), kSheetBrowsing);
    // This screen has no edit picture at all: a saved sheet goes into editing when a field is
    // retyped.
    EXPECT_EQ(testkit::child(s, "btEditar"), nullptr);
    EXPECT_FALSE(s->GroupBox2->isVisible());
    EXPECT_FALSE(s->DBGrid1->isVisible());
    EXPECT_EQ(s->GroupBox2->title().toStdString(), "   Avaliação do Dia   ");
    EXPECT_EQ(s->imgSair->toolTip().toStdString(), "Sair do Sistema");
    EXPECT_EQ(s->DBEdit2->text(), "04/05/2024");
    EXPECT_EQ(s->DBLookupComboBox2->currentText(), "BRUNO");
    EXPECT_EQ(s->DBLookupComboBox1->currentText(), "LOBOS"); // BRUNO's unit
    // The grade query of the current sheet is loaded on show.
    EXPECT_EQ(gradesRead(), QStringList{"Pontualidade|10"});
    EXPECT_EQ(s->Query->recordCount(), 1);
    // On opening, the member dataset is filtered to active members only, with no unit condition
    // yet.
    EXPECT_EQ(DM->Desbravador->filter().toStdString(), "ativo=true");
}

// Another program changes the items while the screen is open: the new sheet is graded on the
// items the file holds when it is saved.
TEST_F(Corner, ANewSheetIsGradedOnTheItemsAsTheFileHoldsThem)
{
    auto* s = openCorner();
    // Both changes land after the screen opened: item 1 is renamed and item 2 becomes active, so
    // three items are graded in order 1, 2, 3.
    sql(QStringList{"UPDATE tb_item_ficha_avaliacao SET Descricao = 'Pontualidade e presença' WHERE "
                    "idItemAvaliacao = 1",
                    "UPDATE tb_item_ficha_avaliacao SET ativo = 1 WHERE idItemAvaliacao = 2"});
    newSheet();
    EXPECT_EQ(s->Label6->text(), "Pontualidade e presença");
    grade("9");
    EXPECT_EQ(s->Label6->text(), "Lição");
    grade("8");
    grade("20");
    // All three active items got one row each, including Lição, which was inactive when the screen
    // opened.
    EXPECT_EQ(rows(kNotas), (QStringList{"1|1|1|9", "2|1|2|8", "3|1|3|20"}));
}

TEST_F(Corner, ChoosingAUnitListsItsActiveMembersOnly)
{
    auto* s = openCorner();
    // Before a unit is chosen, the active members of both units are listed together and CAIO is
    // left out.
    EXPECT_EQ(comboItems(s->DBLookupComboBox2), (QStringList{"ANA", "BRUNO", "DANI"}));
    // Index 1 is ÓRION, id 2; the unit condition is placed ahead of the active condition in the
    // member filter.
    pick(s->DBLookupComboBox1, 1);
    EXPECT_EQ(DM->UnidadeidUnidade->asInteger(), 2);
    EXPECT_EQ(DM->Desbravador->filter().toStdString(), "idUnidade = 2 AND ativo=true");
    EXPECT_TRUE(DM->Desbravador->filtered());
    EXPECT_EQ(comboItems(s->DBLookupComboBox2), QStringList{"ANA"});
    // Going back to LOBOS replaces the unit condition instead of adding to it, so the combo again
    // lists only that unit's two members.
    pick(s->DBLookupComboBox1, 0);
    EXPECT_EQ(comboItems(s->DBLookupComboBox2), (QStringList{"BRUNO", "DANI"}));
    EXPECT_EQ(s->DBLookupComboBox1->currentText(), "LOBOS");
}

TEST_F(Corner, SavingASheetGradesEveryActiveItemInTurn)
{
    auto* s = openCorner();
    newSheet();
    // The sheet row holds key 1, the ISO date and member 2, BRUNO.
    EXPECT_EQ(rows("SELECT idFichaAvaliacao, dtAvaliacao, idDesbravador FROM tb_ficha_avaliacao"),
              QStringList{"1|2024-05-15|2"});
    // Once saved, the toolbar panel hides and the grading group takes over, with the grid still
    // hidden until a grade exists.
    EXPECT_FALSE(s->pnControle->isVisible());
    EXPECT_TRUE(s->GroupBox2->isVisible());
    EXPECT_FALSE(s->DBGrid1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), s->Memo1);
    // The item catalogue is now filtered to active items, so the inactive Lição is skipped between
    // Pontualidade and Uniforme.
    EXPECT_EQ(DM->ItemFichaAvaliacao->filter().toStdString(), "ativo = true");
    EXPECT_EQ(s->Label6->text(), "Pontualidade");
    // The rubric label reads maximum, medium and minimum, each as "text: points".
    EXPECT_EQ(s->Label8->text().toStdString(), "Chegou cedo: 10\nNo horário: 5\nAtrasado: 0");
    // The rubric itself separates its lines with carriage returns; the label shows them as lines.
    EXPECT_EQ(TfrmCantinhoUnidade::TextoRubrica().toStdString(),
              "Chegou cedo: 10\rNo horário: 5\rAtrasado: 0");

    grade("9");
    EXPECT_EQ(rows(kNotas), QStringList{"1|1|1|9"});
    // The grid appears as soon as the first grade of the sheet is stored.
    EXPECT_TRUE(s->DBGrid1->isVisible());
    EXPECT_EQ(s->Label6->text(), "Uniforme");
    EXPECT_EQ(s->Label8->text().toStdString(), "Completo: 20\nIncompleto: 2"); // no medium text
    // The box is emptied and keeps focus, ready for the next item's grade.
    EXPECT_EQ(s->Memo1->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), s->Memo1);
    EXPECT_TRUE(s->GroupBox2->isVisible());

    grade("25"); // above the item's maximum: stored as typed
    EXPECT_EQ(rows(kNotas), (QStringList{"1|1|1|9", "2|1|3|25"}));
    // After the last active item, the grading group closes and the toolbar returns with focus on
    // its panel.
    EXPECT_FALSE(s->GroupBox2->isVisible());
    EXPECT_TRUE(s->pnControle->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), s->pnControle);
    EXPECT_EQ(s->Label6->text(), "Uniforme"); // the last item's texts stay
    EXPECT_EQ(visibleToolbar(), kSheetBrowsing);

    // The grade dataset is filtered to this sheet's id, so the grid holds its two rows.
    EXPECT_EQ(DM->FichaAvaliacaoItem->filter().toStdString(), "idFichaAvaliacao = 1");
    EXPECT_EQ(s->DBGrid1->dataModel()->rowCount(), 2);
    EXPECT_EQ(s->DBGrid1->cellText(0, 0), "Pontualidade");
    EXPECT_EQ(s->DBGrid1->cellText(1, 1), "25");
    // Striped: white on odd rows, the info background on even ones; the selected row keeps its own.
    s->Query->last();
    testkit::waitEvents();
    // Row 0, the first and so an odd row, is white. Row 1 is selected, so no stripe colour is set
    // on it.
    EXPECT_EQ(s->DBGrid1->cellDraw(0, 0).background, QColor(Qt::white));
    EXPECT_FALSE(s->DBGrid1->cellDraw(1, 0).background.isValid());
    s->Query->first();
    testkit::waitEvents();
    // With the first row selected, row 1 now shows the even-row background.
    EXPECT_EQ(s->DBGrid1->cellDraw(1, 0).background, QApplication::palette().color(QPalette::ToolTipBase));
}

TEST_F(Corner, OnlyDigitsGoIntoTheGradeBox)
{
    auto* s = openCorner();
    newSheet();
    struct Case {
        QString typed;
        bool refused;
    };
    // Each refused character brings one Ok message and leaves the box empty; only the digit passes
    // untouched.
    const Case cases[] = {{"a", true}, {"-", true}, {" ", true}, {",", true}, {"é", true}, {"7", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        s->Memo1->clear();
        // A fresh script for each case keeps the question count at zero, and an answer is queued
        // only where a message is expected.
        ScriptedDialogs script;
        if (c.refused)
            script.answer(ui::Answer::Ok);
        testkit::typeText(s->Memo1, c.typed);
        if (c.refused) {
            ASSERT_EQ(script.questionCount(), 1);
            EXPECT_EQ(script.lastQuestion().text.toStdString(), "Digite apenas números.\rTente novamente.");
            EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Valor Inválido");
            EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
            EXPECT_EQ(script.lastQuestion().buttons, ui::Buttons::Ok);
            EXPECT_EQ(s->Memo1->text(), "");
        } else {
            EXPECT_EQ(script.questionCount(), 0);
            EXPECT_EQ(s->Memo1->text(), c.typed);
        }
    }
    s->Memo1->clear();
    testkit::typeText(s->Memo1, "1234"); // at most three digits
    EXPECT_EQ(s->Memo1->text(), "123");
    testkit::pressKey(s->Memo1, Qt::Key_Backspace);
    EXPECT_EQ(s->Memo1->text(), "12");
    // Nothing is stored, because Return was never pressed.
    EXPECT_EQ(rows(kNotas), QStringList{});
}

TEST_F(Corner, EnterOnAnEmptyGradeBoxStoresNothingAndWaitsForTheGrade)
{
    auto* s = openCorner();
    newSheet();
    {
        // Return on an empty box brings the invalid-value message.
        ScriptedDialogs script;
        script.answer(ui::Answer::Ok);
        testkit::pressKey(s->Memo1, Qt::Key_Return);
        ASSERT_EQ(script.questionCount(), 1);
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Valor Inválido");
    }
    EXPECT_EQ(rows(kNotas), QStringList{});
    // No grade row is opened, and the same item stays waiting.
    EXPECT_EQ(DM->FichaAvaliacaoItem->state(), ds::State::Browse);
    EXPECT_EQ(s->Label6->text(), "Pontualidade");
    EXPECT_TRUE(s->GroupBox2->isVisible());
    // Zero is a valid grade, so an empty box and a typed 0 are handled differently.
    grade("0");
    EXPECT_EQ(rows(kNotas), QStringList{"1|1|1|0"});
}

TEST_F(Corner, SavingAnEditedSheetChangesItsDateAndKeepsItsOneSetOfGrades)
{
    auto* s = openCorner();
    newSheet();
    grade("10");
    grade("20");
    ASSERT_TRUE(s->pnControle->isVisible());
    // Retyping the date of a saved sheet puts it into editing, hides the grid and switches the
    // toolbar to its editing set.
    retype(s->DBEdit2, "16052024");
    EXPECT_EQ(DM->FichaAvaliacao->state(), ds::State::Edit);
    EXPECT_FALSE(s->DBGrid1->isVisible());
    EXPECT_EQ(visibleToolbar(), kSheetEditing);
    save();
    // No grading again: the toolbar stays, the sheet's grades show as they were.
    EXPECT_FALSE(s->GroupBox2->isVisible());
    EXPECT_TRUE(s->pnControle->isVisible());
    EXPECT_EQ(visibleToolbar(), kSheetBrowsing);
    EXPECT_EQ(rows("SELECT idFichaAvaliacao, dtAvaliacao, idDesbravador FROM tb_ficha_avaliacao"),
              QStringList{"1|2024-05-16|2"});
    // The two grades are neither redone nor doubled by the second save.
    EXPECT_EQ(rows(kNotas), (QStringList{"1|1|1|10", "2|1|3|20"}));
    // The sum 10 + 20 = 30 confirms that only those two rows exist for the sheet.
    EXPECT_EQ(rows("SELECT SUM(pontuacao) FROM tb_ficha_avaliacao_item WHERE idFichaAvaliacao = 1"),
              QStringList{"30"});
    EXPECT_TRUE(s->DBGrid1->isVisible());
    EXPECT_EQ(s->DBGrid1->dataModel()->rowCount(), 2);
}

TEST_F(Corner, TheUnitBoxShowsTheUnitOfTheSheetsMember)
{
    // Sheet 1 belongs to BRUNO, of LOBOS, and sheet 2 to ANA, of ÓRION.
    sql(QStringList{"INSERT INTO tb_ficha_avaliacao VALUES (1, '2024-05-04', 2)",
                    "INSERT INTO tb_ficha_avaliacao VALUES (2, '2024-05-11', 1)"});
    // The module opens before the screen, so the unit dataset can be moved by hand first.
    openModule();
    // Another screen left the units on ÓRION.
    ASSERT_TRUE(DM->Unidade->locate("idUnidade", 2));
    auto* s = openCorner();
    // Each step acts, then checks the unit combo text. A new sheet has no member yet, so the combo
    // reads blank.
    const struct {
        const char* step;
        std::function<void()> action;
        const char* unit;
    } steps[] = {
        {"opened on BRUNO's sheet", [] {}, "LOBOS"},
        {"the sheet of ANA", [] { DM->FichaAvaliacao->next(); }, "ÓRION"},
        {"a new sheet", [this] { click("btnovo"); }, ""},
        {"a unit chosen", [this, s] { pick(s->DBLookupComboBox1, 0); }, "LOBOS"},
    };
    // The steps run in order on the same screen, each starting from the state the previous one
    // left.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.action();
        testkit::waitEvents();
        EXPECT_EQ(s->DBLookupComboBox1->currentText().toStdString(), step.unit);
    }
}

TEST_F(Corner, WithNoActiveItemTheGradingClosesOnTheFirstEnterAndANewSheetIsRefused)
{
    // With every item inactive, the catalogue has nothing left to grade once it is filtered.
    sql(QStringList{"UPDATE tb_item_ficha_avaliacao SET ativo = 0"});
    auto* s = openCorner();
    newSheet(); // the catalogue is not filtered yet: the sheet starts
    EXPECT_TRUE(s->GroupBox2->isVisible());
    EXPECT_EQ(s->Label6->text(), "");
    // With no current item, every text and point is empty. The empty medium text is dropped as for
    // Uniforme, leaving two ": " lines.
    EXPECT_EQ(s->Label8->text().toStdString(), ": \n: ");
    // The first Enter finds no item to store against, so it writes nothing and closes the grading.
    grade("5");
    EXPECT_FALSE(s->GroupBox2->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), s->pnControle);
    EXPECT_EQ(rows(kNotas), QStringList{});

    struct Case {
        ui::Answer answer;
        int modals;
    };
    // Answering No opens nothing; answering Yes opens one modal. In both cases the sheet dataset
    // stays browsing, so no new sheet starts.
    for (const Case c : {Case{ui::Answer::No, 0}, Case{ui::Answer::Yes, 1}}) {
        SCOPED_TRACE(c.modals);
        ScriptedDialogs script;
        script.answer(c.answer);
        QString opened;
        if (c.modals)
            script.onModal([&](QDialog& d) { opened = QString::fromLatin1(d.metaObject()->className()); });
        click("btnovo");
        ASSERT_EQ(script.questionCount(), 1);
        EXPECT_EQ(script.lastQuestion().text.toStdString(),
                  "A tabela de itens para avaliação do Cantinho da Unidade está vazia.\r"
                  "Deseja cadastrar os itens agora?");
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Itens para Avaliação");
        EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Stop);
        EXPECT_EQ(script.modalCount(), c.modals);
        if (c.modals) {
            EXPECT_EQ(opened, "TfrmItemFichaAvaliacao");
        }
        EXPECT_EQ(DM->FichaAvaliacao->state(), ds::State::Browse);
    }
}

TEST_F(Corner, AnItemAddedFromTheEmptyCatalogueQuestionIsStoredActiveAndGraded)
{
    // An empty catalogue makes the new picture ask first whether to register items.
    sql(QStringList{"DELETE FROM tb_item_ficha_avaliacao"});
    auto* s = openCorner();
    ScriptedDialogs script;
    script.answer(ui::Answer::Yes);
    bool ticked = false;
    // Inside the item screen: start a new item, read its active tick, fill its texts and points,
    // then save with a Yes.
    script.onModal([&](QDialog& d) {
        auto* items = qobject_cast<TfrmItemFichaAvaliacao*>(&d);
        ASSERT_NE(items, nullptr);
        testkit::clickPicture(items, "btnovo");
        // Read right after new, so it shows the default the new item starts with.
        ticked = items->DBCheckBox1->isChecked();
        testkit::typeText(items->DBEdit2, "Bíblia");
        retype(items->DBEdit3, "Trouxe");
        retype(items->DBEdit4, "20");
        retype(items->DBEdit7, "Não trouxe");
        retype(items->DBEdit8, "0");
        testkit::answerSaveQuestion(ui::Answer::Yes, [&] { testkit::clickPicture(items, "btSalvar"); });
    });
    click("btnovo");
    ASSERT_EQ(script.modalCount(), 1);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(rows("SELECT idItemAvaliacao, Descricao, ativo FROM tb_item_ficha_avaliacao"),
              QStringList{"1|Bíblia|1"});

    // The new item is graded on the first sheet.
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    newSheet();
    EXPECT_EQ(s->Label6->text(), "Bíblia");
    grade("15");
    EXPECT_EQ(rows("SELECT idItemAvaliacao, pontuacao FROM tb_ficha_avaliacao_item"), QStringList{"1|15"});
}

TEST_F(Corner, DeletingASheetRemovesItAndItsGradesTogether)
{
    // Sheets 1 and 2 belong to BRUNO and sheet 3 to DANI. Grades 1 and 2 are on sheet 1, grade 3
    // on sheet 2 and grade 4 on sheet 3.
    sql(QStringList{"INSERT INTO tb_ficha_avaliacao VALUES (1, '2024-05-04', 2), (2, '2024-05-11', 2), (3, "
                    "'2024-05-18', 4)",
                    "INSERT INTO tb_ficha_avaliacao_item VALUES (1, 1, 1, 10), (2, 1, 3, 20), (3, 2, 1, 5), "
                    "(4, 3, 1, 7)"});
    struct Case {
        ui::Answer answer;
        QStringList sheets;
        QStringList grades;
        QString shown;
    };
    // The cases build on each other. No deletes nothing; the first Yes removes sheet 1 with grades
    // 1 and 2; the second removes the sheet then shown, 3, with grade 4.
    const Case cases[] = {
        {ui::Answer::No, {"1", "2", "3"}, {"1", "2", "3", "4"}, "04/05/2024"},
        {ui::Answer::Yes, {"2", "3"}, {"3", "4"}, "18/05/2024"}, // the second sheet of those left
        {ui::Answer::Yes, {"2"}, {"3"}, "11/05/2024"},           // the only one left
    };
    auto* s = openCorner();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        ScriptedDialogs script;
        script.answer(c.answer);
        click("btApagar");
        ASSERT_EQ(script.questionCount(), 1);
        EXPECT_EQ(script.lastQuestion().text.toStdString(),
                  "Deseja apagar as pontuações desta reunião do cantinho da unidade?");
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Excluir Dados");
        EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Stop);
        EXPECT_EQ(rows("SELECT idFichaAvaliacao FROM tb_ficha_avaliacao ORDER BY 1"), c.sheets);
        EXPECT_EQ(rows("SELECT idFichaAvaliacaoItem FROM tb_ficha_avaliacao_item ORDER BY 1"), c.grades);
        EXPECT_EQ(s->DBEdit2->text(), c.shown);
        // Whatever sheet ends up current, the screen's grade query matches what the file holds for
        // it.
        EXPECT_EQ(gradesRead(), gradesStored(DM->FichaAvaliacaoidFichaAvaliacao->asInteger()));
    }
    EXPECT_EQ(QApplication::focusWidget(), s->pnControle);

    // Deleting the last sheet empties the sheet table, the screen's grade query and the grade
    // dataset.
    ScriptedDialogs script;
    script.answer(ui::Answer::Yes);
    click("btApagar");
    EXPECT_EQ(rows("SELECT count(*) FROM tb_ficha_avaliacao"), QStringList{"0"});
    EXPECT_EQ(gradesRead(), QStringList());
    EXPECT_EQ(DM->FichaAvaliacaoItem->recordCount(), 0);
}

TEST_F(Corner, AFailingDeleteLeavesTheSheetWithAllItsGrades)
{
    sql(QStringList{"INSERT INTO tb_ficha_avaliacao VALUES (1, '2024-05-04', 2)",
                    "INSERT INTO tb_ficha_avaliacao_item VALUES (1, 1, 1, 10), (2, 1, 3, 20)",
                    "CREATE TRIGGER nao_apaga BEFORE DELETE ON tb_ficha_avaliacao BEGIN SELECT RAISE(ABORT, "
                    "'bloqueado'); END"});
    auto* s = openCorner();
    ScriptedDialogs script;
    script.answer(ui::Answer::Yes);
    // Called directly, so the error that escapes can be caught by the test.
    EXPECT_ANY_THROW(s->btApagarClick());
    EXPECT_EQ(rows("SELECT count(*) FROM tb_ficha_avaliacao"), QStringList{"1"});
    // The grades survive too: the sheet and its grades are removed together or not at all.
    EXPECT_EQ(rows("SELECT idFichaAvaliacaoItem FROM tb_ficha_avaliacao_item ORDER BY 1"),
              (QStringList{"1", "2"}));
    EXPECT_EQ(gradesRead(), (QStringList{"Pontualidade|10", "Uniforme|20"}));
}

TEST_F(Corner, DeleteWithoutASheetAsksAndDeletesNothing)
{
    // A grade row tied to no sheet, while the sheet table is empty, so the screen has no current
    // sheet.
    sql(QStringList{"INSERT INTO tb_ficha_avaliacao_item VALUES (1, NULL, 1, 10)"});
    openCorner();
    ScriptedDialogs script; // any question fails the test
    click("btApagar");
    // The loose grade row is left untouched.
    EXPECT_EQ(rows("SELECT count(*) FROM tb_ficha_avaliacao_item"), QStringList{"1"});
}

TEST_F(Corner, CancelAsksAndDropsTheNewSheet)
{
    auto* s = openCorner();
    click("btnovo");
    ScriptedDialogs script;
    script.answer(ui::Answer::Yes);
    click("btCancelar");
    ASSERT_EQ(script.questionCount(), 1);
    EXPECT_EQ(script.lastQuestion().text.toStdString(), "Deseja cancelar os dados digitados?");
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_EQ(DM->FichaAvaliacao->state(), ds::State::Browse);
    EXPECT_EQ(QApplication::focusWidget(), s->pnControle);
    // The cancelled sheet never reached the file.
    EXPECT_EQ(rows("SELECT count(*) FROM tb_ficha_avaliacao"), QStringList{"0"});
}

TEST_F(Corner, ClosingSwitchesOffTheMemberAndItemFiltersButKeepsTheirTexts)
{
    auto* s = openCorner();
    // Picking LOBOS sets the unit condition, which must still be in the member filter text after
    // closing.
    pick(s->DBLookupComboBox1, 0);
    newSheet();
    grade("1");
    // Closing switches off filtering on members and items but keeps their filter texts; the grade
    // dataset stays filtered.
    click("imgSair");
    EXPECT_FALSE(s->isVisible());
    EXPECT_FALSE(DM->Desbravador->filtered());
    EXPECT_EQ(DM->Desbravador->filter().toStdString(), "idUnidade = 1 AND ativo=true");
    EXPECT_FALSE(DM->ItemFichaAvaliacao->filtered());
    EXPECT_EQ(DM->ItemFichaAvaliacao->filter().toStdString(), "ativo = true");
    EXPECT_TRUE(DM->FichaAvaliacaoItem->filtered());
    EXPECT_EQ(rows(kNotas), QStringList{"1|1|1|1"}); // the grade given before closing stays
}

} // namespace unidadetest
