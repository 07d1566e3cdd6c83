/*
 * Drives the ScreenTest record screen over tb_teste and tb_unidade as a user would: toolbar
 * pictures are clicked by name, keys go to the focused widget and grid cells are clicked. Each
 * test seeds rows and opens the screen. It then checks the dataset's state, the rows read back
 * from the database, which toolbar set is visible (browsing or editing), the focus and the
 * colours. ScriptedDialogs queues one answer per expected question, so a script with no answers
 * asserts that no question is asked. The tests cover insert, edit, cancel and delete, focus moves
 * by Return and arrows, grid drawing and widths, look-up combos and lists, check boxes, failed
 * saves and masked entry.
 */
#include "TestScreen.h"
#include "support/ScriptedDialogs.h"
#include "support/widgets.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QToolButton>

using testkit::ScriptedDialogs;
using ui::Answer;
using uitest::browsing;
using uitest::editing;
using uitest::ScreenTest;

namespace {
// The base colour a focused edit takes; unfocused edits keep the palette's Base colour.
const QColor yellow(255, 255, 0);
} // namespace

TEST_F(ScreenTest, NewRowSavedOnlyOnYesWithItsKeyDrawn)
{
    // The seeded keys are 1 and 5, so the largest-plus-one generator gives the new row key 6.
    seed({"1, 'ANA', 1, 1", "5, 'BETO', 0, 2"});
    open();
    ScriptedDialogs script;
    // btFoto is enabled only while a row is being inserted or edited.
    EXPECT_EQ(visiblePictures(), browsing);
    EXPECT_FALSE(screen->btFoto->isEnabled());

    click("btnovo");
    EXPECT_EQ(teste->state(), ds::State::Insert);
    EXPECT_EQ(visiblePictures(), editing);
    EXPECT_TRUE(screen->btFoto->isEnabled());
    // Insert puts the focus on the name edit.
    EXPECT_EQ(QApplication::focusWidget(), screen->DBEdit2);
    testkit::typeText(screen->DBEdit2, "joão");
    // The name edit upper-cases what is typed: "joão" shows as "JOÃO".
    EXPECT_EQ(screen->DBEdit2->text(), "JOÃO");
    // Return moves the focus on to the next field, here the date edit.
    testkit::pressKey(screen->DBEdit2, Qt::Key_Return);
    testkit::typeText(screen->DBEdit3, "07/03/2011");
    testkit::pressKey(screen->DBEdit3, Qt::Key_Return);
    testkit::typeText(screen->DBMemo1, "gosta de acampar");
    QTest::mouseClick(screen->cbAtivo, Qt::LeftButton);

    // No keeps the insert open and writes nothing: the count stays at 2.
    script.answer(Answer::No);
    click("btSalvar");
    ASSERT_EQ(script.questionCount(), 1);
    EXPECT_EQ(script.lastQuestion().text, "Deseja salvar os dados digitados?");
    EXPECT_EQ(script.lastQuestion().caption, "Salvar Informações");
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Question);
    EXPECT_EQ(script.lastQuestion().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(teste->state(), ds::State::Insert);
    EXPECT_EQ(readBack("SELECT count(*) FROM tb_teste"), QStringList({"2"}));

    script.answer(Answer::Yes);
    click("btSalvar");
    EXPECT_EQ(teste->state(), ds::State::Browse);
    // The key edit shows the drawn key zero-padded to three digits: 6 gives "006".
    EXPECT_EQ(screen->DBEdit1->text(), "006");
    // The date typed as dd/mm/yyyy is stored as "2011-03-07", the name is stored upper-cased, and
    // the clicked check box stores Ativo as 1.
    EXPECT_EQ(readBack("SELECT idTeste, Nome, dtCadastro, Obs, Ativo FROM tb_teste WHERE idTeste = 6"),
              QStringList({"6|JOÃO|2011-03-07|gosta de acampar|1"}));
    EXPECT_EQ(visiblePictures(), browsing);
    EXPECT_FALSE(screen->btFoto->isEnabled());
    // After a save, the focus returns to the toolbar.
    EXPECT_EQ(QApplication::focusWidget(), screen->toolbar());
}

TEST_F(ScreenTest, EditKeepsTheKey)
{
    seed({"1, 'ANA', 1, 1", "5, 'BETO', 0, 2"});
    open();
    ScriptedDialogs script;
    // last() moves to key 5, and the edit keeps that key while the name changes.
    teste->last();
    click("btEditar");
    EXPECT_EQ(teste->state(), ds::State::Edit);
    EXPECT_EQ(QApplication::focusWidget(), screen->DBEdit2);
    // With the old name selected, the typed name replaces it instead of being appended.
    screen->DBEdit2->selectAll();
    testkit::typeText(screen->DBEdit2, "roberto");
    script.answer(Answer::Yes);
    click("btSalvar");
    EXPECT_EQ(readBack("SELECT idTeste, Nome FROM tb_teste ORDER BY idTeste"),
              QStringList({"1|ANA", "5|ROBERTO"}));
}

TEST_F(ScreenTest, CancelAsksAndDiscardsTheNewRow)
{
    seed({"1, 'ANA', 1, 1"});
    open();
    ScriptedDialogs script;
    click("btnovo");
    testkit::typeText(screen->DBEdit2, "Zé");
    script.answer(Answer::No);
    // No leaves the insert open; only the second answer, Yes, discards it.
    click("btCancelar");
    EXPECT_EQ(teste->state(), ds::State::Insert);
    script.answer(Answer::Yes);
    click("btCancelar");
    ASSERT_EQ(script.questionCount(), 2);
    EXPECT_EQ(script.lastQuestion().text, "Deseja cancelar os dados digitados?");
    EXPECT_EQ(script.lastQuestion().caption, "Cancelar Edição");
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_EQ(teste->state(), ds::State::Browse);
    // The discarded row leaves one record, and the edits show the row that was current before
    // Insert.
    EXPECT_EQ(teste->recordCount(), 1);
    EXPECT_EQ(screen->DBEdit2->text(), "ANA");
    EXPECT_EQ(visiblePictures(), browsing);
    EXPECT_EQ(readBack("SELECT count(*) FROM tb_teste"), QStringList({"1"}));
}

TEST_F(ScreenTest, DeleteAsksTheExactQuestion)
{
    seed({"1, 'ANA', 1, 1", "5, 'BETO', 0, 2"});
    open();
    ScriptedDialogs script;
    script.answer(Answer::No).answer(Answer::Yes);
    // The question names the current row, the first one. No keeps both rows.
    click("btApagar");
    EXPECT_EQ(teste->recordCount(), 2);
    click("btApagar");
    ASSERT_EQ(script.questionCount(), 2);
    EXPECT_EQ(script.lastQuestion().text, "Deseja apagar as informações do teste ANA ?");
    EXPECT_EQ(script.lastQuestion().caption, "Excluir Teste");
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_EQ(readBack("SELECT idTeste, Nome FROM tb_teste"), QStringList({"5|BETO"}));
    // After the delete, the screen shows the remaining row.
    EXPECT_EQ(screen->DBEdit2->text(), "BETO");
}

TEST_F(ScreenTest, TypingIntoABrowsedRowStartsEditingAndSwapsTheToolbar)
{
    seed({"1, 'ANA', 1, 1"});
    open();
    screen->DBEdit2->setFocus();
    // A single key typed into a browsed row switches the dataset to Edit and the toolbar to its
    // editing pictures.
    testkit::typeText(screen->DBEdit2, "S");
    EXPECT_EQ(teste->state(), ds::State::Edit);
    EXPECT_EQ(visiblePictures(), editing);
    ScriptedDialogs script;
    script.answer(Answer::Yes);
    // Cancel answered Yes restores the value read from the database.
    click("btCancelar");
    EXPECT_EQ(screen->DBEdit2->text(), "ANA");
}

TEST_F(ScreenTest, FocusColoursAndKeyMoves)
{
    seed({"1, 'ANA', 1, 1", "5, 'BETO', 0, 2", "7, 'CAIO', 1, 3"});
    open();
    ScriptedDialogs script;
    // The Base colour that an edit returns to once it loses the focus.
    const QColor window = QApplication::palette().color(QPalette::Base);
    auto focus = [] { return QApplication::focusWidget(); };
    // Each key goes to whichever widget has the focus at that moment, so every press starts from
    // where the previous one left the focus.
    auto press = [](Qt::Key key) { testkit::pressKey(QApplication::focusWidget(), key); };

    click("btEditar");
    EXPECT_EQ(focus(), screen->DBEdit2);
    EXPECT_EQ(screen->DBEdit2->palette().color(QPalette::Base), yellow);
    press(Qt::Key_Return);
    EXPECT_EQ(focus(), screen->DBEdit3);
    EXPECT_EQ(screen->DBEdit2->palette().color(QPalette::Base), window);
    EXPECT_EQ(screen->DBEdit3->palette().color(QPalette::Base), yellow);
    press(Qt::Key_Down);
    EXPECT_EQ(focus(), screen->DBMemo1);
    EXPECT_EQ(screen->DBMemo1->palette().color(QPalette::Base), yellow);
    press(Qt::Key_Return); // leaves the memo without a line break
    EXPECT_EQ(screen->DBMemo1->toPlainText(), "");
    EXPECT_EQ(focus(), screen->cbAtivo);
    // Up goes back one field, just as Down goes forward one.
    press(Qt::Key_Up);
    EXPECT_EQ(focus(), screen->DBMemo1);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(focus(), screen->DBLookupComboBox1);
    // Down leaves the look-up combo with its entry unchanged.
    const QVariant unit = teste->fieldByName("idUnidade")->value();
    press(Qt::Key_Down);
    EXPECT_EQ(teste->fieldByName("idUnidade")->value(), unit);
    EXPECT_NE(focus(), screen->DBLookupComboBox1);
    // The grid keeps its own Up and Down.
    script.answer(Answer::Yes);
    // Cancelling leaves Edit. In the grid, Up and Down then move between rows instead of moving
    // the focus.
    click("btCancelar");
    screen->DBGrid1->setFocus();
    teste->first();
    press(Qt::Key_Down);
    EXPECT_EQ(focus(), screen->DBGrid1);
    // recNo counts from 1, so Down from the first row gives 2.
    EXPECT_EQ(teste->recNo(), 2);
    press(Qt::Key_Up);
    EXPECT_EQ(teste->recNo(), 1);
}

TEST_F(ScreenTest, GridStripesFirstRowsAndKeepsTheSelection)
{
    seed({"1, 'ANA', 1, 1", "5, 'BETO', 0, 2", "7, 'CAIO', 1, 3"});
    open();
    // last() makes the third row current, so it is drawn as selected.
    teste->last();
    testkit::waitEvents();
    const QColor info = QApplication::palette().color(QPalette::ToolTipBase);
    // Row 0 is drawn on white and row 1 on the palette's ToolTipBase colour.
    EXPECT_EQ(screen->DBGrid1->cellDraw(0, 1).background, QColor(Qt::white));
    EXPECT_EQ(screen->DBGrid1->cellDraw(1, 1).background, info);
    const ui::CellDraw selected = screen->DBGrid1->cellDraw(2, 1);
    EXPECT_TRUE(selected.selected);
    // An invalid background leaves the selected cell to the view's own selection colours.
    EXPECT_FALSE(selected.background.isValid()); // the selection colours stay
    // The key column is shown zero-padded, like the key edit: 1 gives "001".
    EXPECT_EQ(screen->DBGrid1->cellText(0, 0), "001");
    EXPECT_EQ(screen->DBGrid1->cellText(2, 1), "CAIO");
}

TEST_F(ScreenTest, GridFollowsTheDatasetAndMovesItByMouse)
{
    seed({"1, 'ANA', 1, 1", "5, 'BETO', 0, 2", "7, 'CAIO', 1, 3"});
    open();
    testkit::waitEvents();
    int clicks = 0;
    int doubleClicks = 0;
    QObject::connect(screen->DBGrid1, &ui::DBGrid::cellClick, [&](int) { ++clicks; });
    QObject::connect(screen->DBGrid1, &ui::DBGrid::dblClick, [&] { ++doubleClicks; });
    // visualRect is in viewport coordinates, so the clicks go to the viewport.
    const QRect cell = screen->DBGrid1->visualRect(screen->DBGrid1->model()->index(2, 1));
    QTest::mouseClick(screen->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    // Row index 2 is record 3, since recNo counts from 1. The edits follow the new row.
    EXPECT_EQ(teste->recNo(), 3);
    EXPECT_EQ(screen->DBEdit2->text(), "CAIO");
    EXPECT_EQ(clicks, 1);
    QTest::mouseDClick(screen->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(doubleClicks, 1);
    // Moving the dataset also moves the grid's current row.
    teste->first();
    EXPECT_EQ(screen->DBGrid1->currentIndex().row(), 0);
    // A saved new row shows in the grid.
    saveNewRow("Davi");
    ASSERT_EQ(screen->DBGrid1->model()->rowCount(), 4);
    // Davi gets key 8, one more than the largest seeded key 7, shown padded.
    EXPECT_EQ(screen->DBGrid1->cellText(3, 0), "008");
}

// A column the user widened by dragging its title's edge keeps its width while the rows move
// and when they are read again after a save.
TEST_F(ScreenTest, GridKeepsAColumnTheUserWidened)
{
    seed({"1, 'ANA', 1, 1", "5, 'BETO', 0, 2", "7, 'CAIO', 1, 3"});
    open();
    testkit::waitEvents();
    ui::DBGrid* grid = screen->DBGrid1;
    QHeaderView* header = grid->horizontalHeader();
    const int before = grid->columnWidth(1);
    // The resize handle is at the section's right edge: its viewport position plus its width, less
    // one pixel to stay inside the section.
    const int edge = header->sectionViewportPosition(1) + before - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    // The drag moves 40 pixels in two steps. The later check lets up to 10 of them be lost.
    QTest::mouseMove(header->viewport(), QPoint(edge + 20, y));
    QTest::mouseMove(header->viewport(), QPoint(edge + 40, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 40, y));
    const int widened = grid->columnWidth(1);
    ASSERT_GT(widened, before + 30);

    grid->setFocus();
    testkit::pressKey(grid, Qt::Key_Down);
    testkit::pressKey(grid, Qt::Key_Down);
    testkit::waitEvents();
    EXPECT_GT(teste->recNo(), 1);
    // The widened width survives rows moving by key. After the save, the check below shows it also
    // survives the rows being read again.
    EXPECT_EQ(grid->columnWidth(1), widened);

    saveNewRow("Davi");
    ASSERT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->columnWidth(1), widened);
}

TEST_F(ScreenTest, LookupComboChoosesMovesTheListAndEscClears)
{
    seed({"1, 'ANA', 1, 1"});
    open();
    testkit::waitEvents();
    ui::DBLookupComboBox* combo = screen->DBLookupComboBox1;
    // Three units are listed, and the combo shows the seeded row's unit, key 1.
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), "Águias");
    // choose takes a key value, not a row index. Choosing 3 puts the row in Edit, writes 3 to
    // idUnidade and moves the list dataset to that unit.
    combo->choose(3);
    EXPECT_EQ(teste->state(), ds::State::Edit);
    EXPECT_EQ(teste->fieldByName("idUnidade")->asInteger(), 3);
    EXPECT_EQ(combo->currentText(), "Leões");
    EXPECT_EQ(unidade->fieldByName("Nome")->asString(), "Leões");
    combo->setFocus();
    // Esc clears the field to null and leaves the combo with no entry selected.
    testkit::pressKey(combo, Qt::Key_Escape);
    EXPECT_TRUE(teste->fieldByName("idUnidade")->isNull());
    EXPECT_EQ(combo->currentIndex(), -1);
}

TEST_F(ScreenTest, UnboundLookupComboShowingItsOwnChoice)
{
    seed({"1, 'ANA', 1, 1"});
    open();
    // This combo is not bound to any tb_teste field. setShowsOwnChoice makes it show its own
    // choice instead of the list dataset's current row.
    auto* combo = ui::make<ui::DBLookupComboBox>(screen, "cbPicker", {500, 300, 200, 22});
    combo->setListSource(screen->dsUnidade, "idUnidade", "Nome");
    combo->setShowsOwnChoice(true);
    testkit::waitEvents();
    EXPECT_EQ(combo->currentText(), ""); // nothing chosen yet
    QSignalSpy closedUp(combo, &ui::DBLookupComboBox::closeUp);
    QSignalSpy keysUp(combo, &ui::DBLookupComboBox::keyUp);
    combo->setFocus();
    // Down with nothing chosen picks the first entry and emits keyUp once.
    QTest::keyClick(combo, Qt::Key_Down); // the first entry, picked by key
    testkit::waitEvents();
    EXPECT_EQ(combo->currentText(), "Águias");
    EXPECT_EQ(keysUp.count(), 1);
    combo->choose(2);
    testkit::waitEvents();
    EXPECT_EQ(unidade->fieldByName("Nome")->asString(), "Falcões"); // the list moves
    // Moving the list dataset to its last row no longer changes the shown choice.
    unidade->last();
    testkit::waitEvents();
    EXPECT_EQ(combo->currentText(), "Falcões"); // and the choice stays
    EXPECT_EQ(combo->keyValue().toInt(), 2);
    // Hiding a combo whose list was never opened emits no closeUp.
    combo->hide(); // hiding closes no list that was not open
    testkit::waitEvents();
    EXPECT_EQ(closedUp.count(), 0);
    // The unbound combo wrote nothing, so tb_teste is still browsing.
    EXPECT_EQ(teste->state(), ds::State::Browse);
}

TEST_F(ScreenTest, CheckBoxReadsEmptyAsUnticked)
{
    // This row has no Ativo value, and the check box reads that empty value as unticked.
    conn->execute("INSERT INTO tb_teste (idTeste, Nome) VALUES (1, 'SEM')");
    seed({"2, 'COM', 1, 1"});
    open();
    EXPECT_FALSE(screen->cbAtivo->isChecked());
    teste->next();
    EXPECT_TRUE(screen->cbAtivo->isChecked());
}

TEST_F(ScreenTest, ExceptionFromSaveShowsErrorBoxAndEditingGoesOn)
{
    seed({"1, 'ANA', 1, 1"});
    open();
    ScriptedDialogs script;
    // Returning 1, a key the seeded row already uses, makes the post fail.
    screen->gerarCodigo = [](const QString&, const QString&) { return 1; }; // a key already taken
    click("btnovo");
    testkit::typeText(screen->DBEdit2, "Bia");
    // Yes answers the save question; Ok answers the error box raised by the failed post.
    script.answer(Answer::Yes).answer(Answer::Ok);
    click("btSalvar");
    ASSERT_EQ(script.questionCount(), 2);
    EXPECT_EQ(script.lastQuestion().caption, "Trilhamar");
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Stop);
    // After the failure the insert stays open with what was typed, so the user can save again.
    EXPECT_EQ(teste->state(), ds::State::Insert);
    EXPECT_EQ(visiblePictures(), editing);
    // With the generator restored, the second save gets key 2 (largest 1 plus one), and the name
    // is stored upper-cased.
    screen->gerarCodigo = [this](const QString& t, const QString& k) {
        return uitest::largestPlusOne(*conn, t, k);
    };
    script.answer(Answer::Yes);
    click("btSalvar");
    EXPECT_EQ(readBack("SELECT idTeste, Nome FROM tb_teste ORDER BY idTeste"),
              QStringList({"1|ANA", "2|BIA"}));
}

TEST_F(ScreenTest, GridEditsInPlaceWhenNotReadOnly)
{
    seed({"1, 'ANA', 1, 1", "5, 'BETO', 0, 2"});
    open();
    testkit::waitEvents();
    ui::DBGrid* grid = screen->DBGrid1;
    // Making the grid editable adds ItemIsEditable to its model's flags.
    grid->setReadOnly(false);
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(1, 1)) & Qt::ItemIsEditable);
    // setData on row index 1 moves the dataset to record 2, puts it in Edit and swaps the toolbar.
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(1, 1), "Roberto", Qt::EditRole));
    EXPECT_EQ(teste->recNo(), 2);
    EXPECT_EQ(teste->state(), ds::State::Edit);
    EXPECT_EQ(visiblePictures(), editing);
    // A value set through the grid is stored as given, "Roberto", not upper-cased the way the name
    // edit does.
    teste->post();
    EXPECT_EQ(readBack("SELECT Nome FROM tb_teste WHERE idTeste = 5"), QStringList({"Roberto"}));
    grid->setReadOnly(true);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(1, 1)) & Qt::ItemIsEditable);
}

TEST_F(ScreenTest, BrowsingNavigatorMovesWithItsHints)
{
    seed({"1, 'ANA', 1, 1", "5, 'BETO', 0, 2", "7, 'CAIO', 1, 3"});
    open();
    // Built at run time with only the four move buttons shown.
    auto* nav = ui::make<ui::DBNavigator>(screen, "DBNavigator1", {700, 620, 120, 22});
    nav->setVisibleButtons(
        {ui::NavButton::First, ui::NavButton::Prior, ui::NavButton::Next, ui::NavButton::Last});
    nav->setDataSource(screen->ds);
    QStringList clicks;
    // onClick reports each button pressed; the button object names are lower-case.
    nav->onClick = [&](ui::NavButton b) { clicks << nav->button(b)->objectName(); };
    nav->show();
    EXPECT_EQ(nav->button(ui::NavButton::Next)->toolTip(), "Próximo registro");
    EXPECT_EQ(nav->button(ui::NavButton::Last)->toolTip(), "Último registro");
    // Prior is disabled on the first record and Next on the last.
    EXPECT_FALSE(nav->button(ui::NavButton::Prior)->isEnabled());
    QTest::mouseClick(nav->button(ui::NavButton::Last), Qt::LeftButton);
    EXPECT_EQ(screen->DBEdit2->text(), "CAIO");
    EXPECT_FALSE(nav->button(ui::NavButton::Next)->isEnabled());
    QTest::mouseClick(nav->button(ui::NavButton::Prior), Qt::LeftButton);
    EXPECT_EQ(screen->DBEdit2->text(), "BETO");
    EXPECT_EQ(clicks, QStringList({"last", "prior"}));
}

TEST_F(ScreenTest, TypingOverTheSelectedValueOfABrowsedRowReplacesIt)
{
    seed({"1, 'ANA', 1, 1"});
    open();
    screen->DBEdit2->setFocus();
    // With the whole value selected, typing replaces it and starts Edit.
    screen->DBEdit2->selectAll();
    testkit::typeText(screen->DBEdit2, "BIA");
    EXPECT_EQ(teste->state(), ds::State::Edit);
    EXPECT_EQ(screen->DBEdit2->text(), "BIA");
}

TEST_F(ScreenTest, AMaskedEditEnteredByKeysOrCodeTakesTypingFromItsStart)
{
    seed({"1, 'ANA', 1, 1"});
    open();
    // The mask keeps the slashes, so eight typed digits fill the day, month and year.
    screen->DBEdit3->setEditMask("!99/99/0000;1; ");
    struct Case {
        const char* how;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {{"tab", "15052024", "15/05/2024"}, {"code", "01022023", "01/02/2023"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        click("btEditar");
        // Tab from the name edit and setFocus from code must both leave typing to start at the
        // mask's first position.
        if (QString(c.how) == "tab")
            testkit::pressKey(screen->DBEdit2, Qt::Key_Tab);
        else
            screen->DBEdit3->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), screen->DBEdit3);
        testkit::typeText(screen->DBEdit3, c.typed);
        // Moving the focus away writes the edit's text into the field.
        screen->DBEdit2->setFocus();
        EXPECT_EQ(teste->fieldByName("dtCadastro")->asString().toStdString(), c.stored);
        ScriptedDialogs script;
        script.answer(Answer::Yes);
        click("btSalvar");
    }
    // Each pass saves the same single row, so the second date, entered from code, is the one left
    // in the table.
    EXPECT_EQ(readBack("SELECT dtCadastro FROM tb_teste"), QStringList{"2023-02-01"});
}

TEST_F(ScreenTest, LookupsBoundToNoColumnMoveTheirListAndShowItsCurrentRow)
{
    // Two units share a name, with keys 1 and 4, so the widgets must follow row positions rather
    // than names.
    conn->execute("INSERT INTO tb_unidade VALUES (4, 'Águias')"); // a name twice: places, not keys, count
    open();
    // A second DataSource on the unidade dataset. Neither widget below is bound to a tb_teste
    // column.
    auto* source = new ds::DataSource(unidade.get(), screen);
    auto* combo = ui::make<ui::DBLookupComboBox>(screen, "cbSolta", {470, 260, 200, 24});
    combo->setListSource(source, "idUnidade", "Nome");
    auto* list = ui::make<ui::DBLookupListBox>(screen, "lbSolta", {680, 260, 160, 120});
    list->setListSource(source, "idUnidade", "Nome");
    combo->show();
    list->show();
    testkit::waitEvents();
    // Nothing is written anywhere; both show the list dataset's current row.
    EXPECT_EQ(combo->currentText(), "Águias");
    EXPECT_EQ(list->currentRow(), 0);

    // choose(3) moves the dataset to key 3, which is row index 2, and the list follows.
    combo->choose(3);
    testkit::waitEvents();
    EXPECT_EQ(unidade->fieldByName("idUnidade")->asInteger(), 3);
    EXPECT_EQ(combo->currentText(), "Leões");
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(teste->state(), ds::State::Browse);

    // Clicking the fourth item, the second "Águias", moves the dataset to key 4. The combo's index
    // 3 shows the match is made by place, not by name.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(3)).center());
    testkit::waitEvents();
    EXPECT_EQ(unidade->fieldByName("idUnidade")->asInteger(), 4);
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_EQ(combo->currentIndex(), 3);

    // Read again, the list shows the row its dataset is on.
    unidade->close();
    unidade->open();
    testkit::waitEvents();
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(list->currentRow(), 0);
}

TEST_F(ScreenTest, AReadOnlyKeyEditShowsTheDisplayedKeyAlsoWhenClickedInto)
{
    seed({"7, 'ANA', 1, 1"});
    open();
    // A read-only key edit keeps its zero-padded display form, "007", even with the focus.
    screen->DBEdit1->setReadOnly(true);
    QTest::mouseClick(screen->DBEdit1, Qt::LeftButton);
    ASSERT_TRUE(screen->DBEdit1->hasFocus());
    EXPECT_EQ(screen->DBEdit1->text(), "007");

    // An editable edit still shows the bare value to type over.
    screen->DBEdit1->setReadOnly(false);
    screen->DBEdit2->setFocus();
    QTest::mouseClick(screen->DBEdit1, Qt::LeftButton);
    // An editable key edit that gets the focus shows the bare value, "7".
    EXPECT_EQ(screen->DBEdit1->text(), "7");
}
