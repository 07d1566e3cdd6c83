// Typing into the kit's controls as a person does: clicks into masked edits,
// the first key on an empty table, keys a number cannot hold, cell edits and closing a screen
// with a row still typed.
#include "TestScreen.h"
#include "support/ScriptedDialogs.h"
#include "support/widgets.h"

#include <QApplication>

using testkit::ScriptedDialogs;
using ui::Answer;
using uitest::browsing;
using uitest::editing;
using uitest::ScreenTest;

namespace {

// Where in an edit a click lands.
enum class Spot { LeftEdge, Middle, RightHalf, End };

QPoint spot(QWidget* edit, Spot where)
{
    const int y = edit->height() / 2;
    switch (where) {
    case Spot::LeftEdge:
        return {3, y};
    case Spot::Middle:
        return {edit->width() / 2, y};
    case Spot::RightHalf:
        return {edit->width() * 3 / 4, y};
    case Spot::End:
        break;
    }
    return {edit->width() - 3, y};
}

} // namespace

TEST_F(ScreenTest, AClickAnywhereIntoAMaskedDateLetsTheTypedDigitsLand)
{
    open();
    ScriptedDialogs script;
    screen->DBEdit3->setEditMask("!99/99/0000;1; ");
    struct Case {
        const char* before; // typed before the click, from the start
        Spot where;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"", Spot::LeftEdge, "12122026", "2026-12-12"},  {"", Spot::Middle, "12122026", "2026-12-12"},
        {"", Spot::RightHalf, "12122026", "2026-12-12"}, {"", Spot::End, "01022023", "2023-02-01"},
        {"12", Spot::RightHalf, "122026", "2026-12-12"}, {"1512", Spot::End, "2024", "2024-12-15"},
    };
    int key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " / " + c.typed);
        click("btnovo");
        testkit::typeText(screen->DBEdit2, "ana");
        QTest::mouseClick(screen->DBEdit3, Qt::LeftButton, Qt::NoModifier,
                          spot(screen->DBEdit3, Spot::LeftEdge));
        testkit::typeText(screen->DBEdit3, c.before);
        QTest::mouseClick(screen->DBEdit3, Qt::LeftButton, Qt::NoModifier, spot(screen->DBEdit3, c.where));
        testkit::typeText(screen->DBEdit3, c.typed);
        script.answer(Answer::Yes);
        click("btSalvar");
        ++key;
        EXPECT_EQ(readBack(QString("SELECT dtCadastro FROM tb_teste WHERE idTeste = %1").arg(key)),
                  QStringList{c.stored});
    }
}

TEST_F(ScreenTest, AClickPastTheTypedPartOfAPlainMaskedEditGoesBackToItsFirstEmptyPlace)
{
    open();
    auto* edit = ui::make<ui::MaskEdit>(screen, "MaskEdit1", {600, 114, 110, 24});
    edit->setEditMask("!99/99/0000;1; ");
    edit->show();
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, spot(edit, Spot::RightHalf));
    testkit::typeText(edit, "0703");
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, spot(edit, Spot::End));
    testkit::typeText(edit, "2011");
    EXPECT_EQ(edit->text(), "07/03/2011");
    // A click into the typed part stays where it landed, to mend a digit.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, spot(edit, Spot::LeftEdge));
    EXPECT_EQ(edit->cursorPosition(), 0);
    testkit::typeText(edit, "1");
    EXPECT_EQ(edit->text(), "17/03/2011");
}

// Into a filled masked date, a click anywhere and a whole date typed give that date; fewer digits
// mend or fill on from where the click landed, never into a part they were not typed into.
TEST_F(ScreenTest, AClickIntoAFilledMaskedDateThenDigitsGiveTheDateTypedOrNoDate)
{
    open();
    auto* edit = ui::make<ui::MaskEdit>(screen, "MaskEdit1", {600, 114, 110, 24});
    edit->setEditMask("!99/99/0000;1; ");
    edit->show();
    const struct {
        int at; // the cursor place clicked at
        const char* typed;
        const char* shown;
    } cases[] = {
        {0, "14022026", "14/02/2026"},  {1, "14022026", "14/02/2026"}, {3, "14022026", "14/02/2026"},
        {4, "14022026", "14/02/2026"},  {6, "14022026", "14/02/2026"}, {8, "14022026", "14/02/2026"},
        {10, "14022026", "14/02/2026"}, {4, "1402", "14/02/"},         {0, "1", "17/03/2011"},
        {4, "9", "07/09/2011"},         {3, "122026", "07/12/2026"},   {3, "1220", "07/12/20"},
        {8, "26", "07/03/2026"},        {6, "2026", "07/03/2026"},     {10, "2", "2//"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at) + " " + c.typed);
        edit->setText("07/03/2011");
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, testkit::cursorSpot(edit, c.at));
        testkit::typeText(edit, c.typed);
        EXPECT_EQ(edit->text().toStdString(), c.shown);
    }
    // A data-aware edit under a date mask types alike.
    ScriptedDialogs script;
    screen->DBEdit3->setEditMask("!99/99/0000;1; ");
    click("btnovo");
    testkit::typeText(screen->DBEdit2, "ana");
    QTest::mouseClick(screen->DBEdit3, Qt::LeftButton, Qt::NoModifier, spot(screen->DBEdit3, Spot::LeftEdge));
    testkit::typeText(screen->DBEdit3, "12122026");
    QTest::mouseClick(screen->DBEdit3, Qt::LeftButton, Qt::NoModifier, spot(screen->DBEdit3, Spot::Middle));
    testkit::typeText(screen->DBEdit3, "01022023");
    script.answer(Answer::Yes);
    click("btSalvar");
    EXPECT_EQ(readBack("SELECT dtCadastro FROM tb_teste WHERE idTeste = 1"), QStringList{"2023-02-01"});
}

TEST_F(ScreenTest, TypingIntoAnEmptyTableStartsItsFirstRow)
{
    open();
    ScriptedDialogs script;
    ASSERT_TRUE(teste->isEmpty());
    QTest::mouseClick(screen->DBEdit2, Qt::LeftButton);
    testkit::typeText(screen->DBEdit2, "ana");
    EXPECT_EQ(teste->state(), ds::State::Insert);
    EXPECT_EQ(screen->DBEdit2->text(), "ANA");
    EXPECT_EQ(visiblePictures(), editing);
    script.answer(Answer::Yes);
    click("btSalvar");
    EXPECT_EQ(readBack("SELECT idTeste, Nome FROM tb_teste"), QStringList{"1|ANA"});
}

TEST_F(ScreenTest, ANumberEditRefusesKeysItsValueCannotHold)
{
    conn->execute("ALTER TABLE tb_teste ADD COLUMN Valor REAL");
    conn->execute("ALTER TABLE tb_teste ADD COLUMN Peso REAL");
    seed({"1, 'ANA', 1, 1"});
    open();
    ds::TableDataSet numeros(conn.get(), "tb_teste");
    numeros.addField("NumerosidTeste", "idTeste", ds::FieldType::Integer);
    numeros.addField("NumerosidUnidade", "idUnidade", ds::FieldType::Integer);
    numeros.addField("NumerosValor", "Valor", ds::FieldType::Currency);
    numeros.addField("NumerosPeso", "Peso", ds::FieldType::Float);
    numeros.open();
    ds::DataSource source(&numeros);
    struct Case {
        const char* field;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"idUnidade", "2a0", "20"},        {"idUnidade", "-1x2", "-12"}, {"Valor", "R$ 12,5a0", "12,50"},
        {"Valor", "1.234,56", "1.234,56"}, {"Peso", "1,5e3", "1,5e3"},   {"Peso", "7 kg", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        auto* edit = ui::make<ui::DBEdit>(screen, "DBEditNumero", {600, 150, 110, 24});
        edit->bind(&source, c.field);
        edit->show();
        edit->setFocus();
        edit->selectAll();
        testkit::typeText(edit, c.typed);
        EXPECT_EQ(edit->text().toStdString(), c.shown);
        numeros.cancel();
        delete edit;
    }
}

TEST_F(ScreenTest, ACellEditIsEditingAndOneClickOnSaveStoresIt)
{
    seed({"1, 'ANA', 1, 1", "5, 'BETO', 0, 2"});
    open();
    ScriptedDialogs script;
    testkit::WarningCatcher warnings;
    ui::DBGrid* grid = screen->DBGrid1;
    grid->setReadOnly(false);
    testkit::waitEvents();
    const QRect cell = grid->visualRect(grid->model()->index(1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    testkit::waitEvents();
    // The first key typed on the list opens the cell's editor, which takes the rest.
    testkit::typeText(grid, "R");
    testkit::waitEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(teste->state(), ds::State::Edit);
    EXPECT_EQ(visiblePictures(), editing);
    testkit::typeText(editor, "oberto");
    testkit::waitEvents();
    EXPECT_TRUE(editor->isVisible()); // the editor is still open, not closed by the edit state
    EXPECT_EQ(editor->text(), "Roberto");

    script.answer(Answer::Yes);
    click("btSalvar");
    testkit::waitEvents();
    EXPECT_EQ(script.questionCount(), 1);
    EXPECT_EQ(teste->state(), ds::State::Browse);
    EXPECT_EQ(visiblePictures(), browsing);
    EXPECT_EQ(readBack("SELECT Nome FROM tb_teste ORDER BY idTeste"), QStringList({"ANA", "Roberto"}));

    // Esc on a cell left untouched ends the edit it began.
    grid->setFocus();
    testkit::pressKey(grid, Qt::Key_F2);
    testkit::waitEvents();
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    EXPECT_EQ(teste->state(), ds::State::Edit);
    testkit::pressKey(QApplication::focusWidget(), Qt::Key_Escape);
    testkit::waitEvents();
    EXPECT_EQ(teste->state(), ds::State::Browse);
    EXPECT_EQ(visiblePictures(), browsing);
    EXPECT_EQ(warnings.caught(), QStringList());
}

TEST_F(ScreenTest, ClosingWithATypedRowAsksToSaveIt)
{
    seed({"1, 'ANA', 1, 1"});
    struct Case {
        const char* name;
        Answer answer;
        bool refused;     // the post fails: the key drawn is taken
        QStringList file; // afterwards
        bool open;        // the screen after the close
    };
    const Case cases[] = {
        {"no", Answer::No, false, {"1|ANA"}, false},
        {"refused", Answer::Yes, true, {"1|ANA"}, true},
        {"yes", Answer::Yes, false, {"1|ANA", "2|BIA"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        ScriptedDialogs script;
        if (c.refused)
            screen->gerarCodigo = [](const QString&, const QString&) { return 1; };
        click("btnovo");
        testkit::typeText(screen->DBEdit2, "bia");
        script.answer(c.answer);
        if (c.refused)
            script.answer(Answer::Ok); // the engine's message
        click("imgFechar");
        testkit::waitEvents();
        ASSERT_GE(script.questionCount(), 1);
        EXPECT_EQ(script.questions()[0].text, "Deseja salvar os dados digitados?");
        EXPECT_EQ(script.questions()[0].caption, "Salvar Informações");
        EXPECT_EQ(script.questions()[0].icon, ui::Icon::Question);
        EXPECT_EQ(script.questions()[0].buttons, ui::Buttons::YesNo);
        EXPECT_EQ(screen->isVisible(), c.open);
        EXPECT_EQ(readBack("SELECT idTeste, Nome FROM tb_teste ORDER BY idTeste"), c.file);
        if (c.open) {
            EXPECT_EQ(teste->state(), ds::State::Insert);
            EXPECT_EQ(screen->DBEdit2->text(), "BIA");
            teste->cancel();
        } else {
            EXPECT_EQ(teste->state(), ds::State::Browse);
        }
        delete screen;
        screen = nullptr;
    }
}

// Text typed and erased again before the close is nothing typed, also where the file held an
// empty text rather than no value: a new row goes, an edited one stays as stored, and nothing is
// asked.
TEST_F(ScreenTest, ClosingAfterErasingWhatWasTypedAsksNothing)
{
    struct Case {
        const char* start; // the toolbar picture that starts the row
        bool memo;         // typed into the notes, else into the name
        const char* notes; // the stored row's notes, as SQL
        const char* stored;
    };
    const Case cases[] = {
        {"btnovo", false, "NULL", "1|ANA|NULL"},
        {"btnovo", true, "NULL", "1|ANA|NULL"},
        {"btEditar", true, "NULL", "1|ANA|NULL"},
        {"btEditar", true, "''", "1|ANA|''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + (c.memo ? " notes " : " name ") + c.notes);
        conn->execute("DELETE FROM tb_teste");
        seed({"1, 'ANA', 1, 1"});
        conn->execute(QString("UPDATE tb_teste SET Obs = %1").arg(c.notes));
        open();
        ScriptedDialogs script;
        click(c.start);
        QWidget* field = c.memo ? static_cast<QWidget*>(screen->DBMemo1) : screen->DBEdit2;
        field->setFocus();
        testkit::typeText(field, "bia");
        for (int i = 0; i < 3; ++i)
            testkit::pressKey(field, Qt::Key_Backspace);
        testkit::pressKey(field, Qt::Key_Tab);
        click("imgFechar");
        testkit::waitEvents();
        EXPECT_EQ(script.questionCount(), 0);
        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(teste->state(), ds::State::Browse);
        EXPECT_EQ(readBack("SELECT idTeste, Nome, quote(Obs) FROM tb_teste"), QStringList{c.stored});
        delete screen;
        screen = nullptr;
    }
}

TEST_F(ScreenTest, ClosingWhileBrowsingAsksNothing)
{
    seed({"1, 'ANA', 1, 1"});
    open();
    ScriptedDialogs script;
    click("imgFechar");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(script.questionCount(), 0);
}
