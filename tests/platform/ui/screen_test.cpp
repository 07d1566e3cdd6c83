/*
 * Tests the kit's screen base: its frameless fixed frame and close spot, opening screens through
 * AbreTela, yellow focus colours, key navigation between fields, zebra striping of grid cells, and
 * re-reading data when a screen is activated again. Form builds one shown, active screen with
 * seven controls in tab order, with key navigation and focus colours switched on, for the focus
 * and key tests to share. CleaningScreen counts cleanUp calls, so a test can check that the close
 * spot runs it exactly once.
 */
#include "platform/dataset/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/GridDraw.h"
#include "platform/ui/Screen.h"
#include "support/ScriptedDialogs.h"
#include "support/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The Base colour that focus colours give an entered control; the tests compare palette colours
// against it.
const QColor yellow(255, 255, 0);

class CleaningScreen : public ui::Screen {
  public:
    using ui::Screen::Screen;
    int cleanUps = 0;

  protected:
    void cleanUp() override { ++cleanUps; }
};

// A small form: edits, a memo, a combo, a masked edit and a grid, in this tab order.
struct Form {
    ui::Screen screen;
    ui::Edit* edit1;
    ui::Edit* edit2;
    ui::Memo* memo;
    QComboBox* combo;
    ui::MaskEdit* mask;
    QTableWidget* grid;
    ui::Edit* last;

    Form()
    {
        // Closing a screen frees it, as the frame test shows, and a member object must never be
        // deleted that way, so this is switched off.
        screen.setAttribute(Qt::WA_DeleteOnClose, false);
        screen.setBackground("area", "Formulário");
        edit1 = ui::make<ui::Edit>(&screen, "Edit1", {20, 100, 200, 24});
        edit2 = ui::make<ui::Edit>(&screen, "Edit2", {20, 130, 200, 24});
        memo = ui::make<ui::Memo>(&screen, "Memo1", {20, 160, 200, 60});
        combo = ui::make<QComboBox>(&screen, "ComboBox1", {20, 230, 200, 24});
        combo->addItems({"A", "B", "C"});
        mask = ui::make<ui::MaskEdit>(&screen, "MaskEdit1", {20, 260, 200, 24});
        grid = ui::make<QTableWidget>(&screen, "DBGrid1", {20, 290, 300, 120});
        grid->setRowCount(3);
        grid->setColumnCount(1);
        last = ui::make<ui::Edit>(&screen, "Edit3", {20, 420, 200, 24});
        // Both settings are made before show, so the shown screen already navigates by keys and
        // colours focus.
        screen.setKeyNavigation(true);
        screen.setFocusColours(true);
        screen.show();
        screen.activateWindow();
        // Until the window is active, focus changes have no effect and QApplication::focusWidget
        // stays null.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
    }

    QWidget* focus() const { return QApplication::focusWidget(); }
    // Keys go to whichever widget holds focus at the moment, so a run of presses follows the focus
    // as it moves.
    void press(Qt::Key key) { testkit::pressKey(QApplication::focusWidget(), key); }
};

QColor base(QWidget* w)
{
    return w->palette().color(QPalette::Base);
}

} // namespace

TEST(ScreenFrame, IsFramelessFixedAndPaintedWithCloseSpot)
{
    // Allocated with new and watched by a QPointer, because closing deletes the screen and the
    // guard turns null once it is gone.
    CleaningScreen* screen = new CleaningScreen;
    QPointer<CleaningScreen> guard(screen);
    auto* area = screen->setBackground("area", "Unidades");
    auto* spot = screen->setCloseSpot("imgFechar", "Fechar o formulário");
    EXPECT_EQ(screen->size(), QSize(884, 664));
    // Equal minimum and maximum sizes keep the screen at 884 by 664.
    EXPECT_EQ(screen->minimumSize(), screen->maximumSize());
    EXPECT_TRUE(screen->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(area->geometry(), QRect(0, 0, 884, 664));
    EXPECT_FALSE(area->isEmpty());
    EXPECT_EQ(spot->geometry(), QRect(851, 6, 22, 22));
    EXPECT_EQ(spot->toolTip(), "Fechar o formulário");
    EXPECT_EQ(spot->cursor().shape(), Qt::PointingHandCursor);
    // The spot is a clickable, pointing-hand area with a tooltip and holds nothing of its own,
    // while the background area fills the whole screen.
    EXPECT_TRUE(spot->isEmpty());
    screen->show();
    testkit::pressKey(screen, Qt::Key_Escape); // Esc does not close a screen
    EXPECT_TRUE(screen->isVisible());
    QTest::mouseClick(spot, Qt::LeftButton);
    EXPECT_EQ(screen->cleanUps, 1);
    // Delete-on-close goes through deleteLater, so events must run before the guard can read null.
    testkit::waitEvents();
    EXPECT_TRUE(guard.isNull()); // closing frees the screen
}

TEST(ScreenFrame, AbreTelaShowsAFreshScreenEachTime)
{
    testkit::ScriptedDialogs script;
    QVector<ui::Screen*> seen;
    auto drive = [&](QDialog& d) {
        seen << static_cast<ui::Screen*>(&d);
        EXPECT_TRUE(d.isVisible());
    };
    // One handler is queued for each of the two AbreTela calls, and each one records the dialog it
    // was handed.
    script.onModal(drive).onModal(drive);
    QPointer<ui::Screen> frmTeste;
    ui::AbreTela(frmTeste);
    testkit::waitEvents();
    // The pointer handed in is null again after the modal run, so the next call has to build a new
    // screen.
    EXPECT_TRUE(frmTeste.isNull());
    ui::AbreTela<ui::Screen>();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(script.modalCount(), 2);
}

TEST(FocusColours, EditsAndMemosTurnYellowOnEnteringOthersAreLeftAlone)
{
    Form form;
    // The application's default Base colour, which a control goes back to once it loses focus.
    const QColor window = QApplication::palette().color(QPalette::Base);
    struct Case {
        QWidget* control;
        bool coloured;
    };
    // The masked edit keeps its colour, while the plain edit placed after the grid is coloured
    // like the first one.
    const Case cases[] = {{form.edit1, true}, {form.memo, true}, {form.mask, false}, {form.last, true}};
    for (const Case& c : cases) {
        c.control->setFocus();
        EXPECT_EQ(base(c.control) == yellow, c.coloured) << c.control->objectName().toStdString();
        // Edit2 never appears among the cases, so moving focus there always makes the tested
        // control lose focus.
        form.edit2->setFocus();
        EXPECT_EQ(base(c.control), window) << c.control->objectName().toStdString();
    }
}

TEST(FocusColours, ReplaceTheHandlersDesignedOnTheControl)
{
    ui::Screen screen;
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    auto* edit = ui::make<ui::Edit>(&screen, "DBEdit4", {10, 10, 100, 20});
    int designedExit = 0;
    edit->onExit = [&](QWidget*) { ++designedExit; };
    // MudaFoco and ExitEx take over the control's exit handler, so calling onExit afterwards never
    // reaches the designed lambda.
    ui::MudaFoco(&screen);
    ui::ExitEx(edit);
    edit->onExit(edit);
    EXPECT_EQ(designedExit, 0);
}

TEST(NavegaCampos, EnterAndDownMoveForwardUpMovesBack)
{
    Form form;
    form.edit1->setFocus();
    form.press(Qt::Key_Return);
    EXPECT_EQ(form.focus(), form.edit2);
    form.press(Qt::Key_Down);
    EXPECT_EQ(form.focus(), form.memo);
    form.press(Qt::Key_Up);
    EXPECT_EQ(form.focus(), form.edit2);
    // The keypad Enter moves forward just like Return does.
    form.press(Qt::Key_Enter);
    EXPECT_EQ(form.focus(), form.memo);
    // The memo is left without a line break; the combo keeps its entry.
    form.press(Qt::Key_Return);
    EXPECT_EQ(form.memo->toPlainText(), "");
    EXPECT_EQ(form.focus(), form.combo);
    form.press(Qt::Key_Down);
    // Down would normally step the combo to its next item; here it only moves focus, so the index
    // stays 0.
    EXPECT_EQ(form.combo->currentIndex(), 0);
    EXPECT_EQ(form.focus(), form.mask);
    form.press(Qt::Key_Up);
    EXPECT_EQ(form.focus(), form.combo);
    EXPECT_EQ(form.combo->currentIndex(), 0);
}

TEST(NavegaCampos, GridKeepsItsOwnArrowKeys)
{
    Form form;
    form.grid->setFocus();
    form.grid->setCurrentCell(0, 0);
    // Inside the grid, Down moves from row 0 to row 1 and focus stays on the grid.
    form.press(Qt::Key_Down);
    EXPECT_EQ(form.focus(), form.grid);
    EXPECT_EQ(form.grid->currentRow(), 1);
    form.press(Qt::Key_Up);
    EXPECT_EQ(form.grid->currentRow(), 0);
}

TEST(NavegaCampos, OtherKeysReachTheControl)
{
    Form form;
    form.memo->setFocus();
    // Keys that do not navigate, accented letters included, reach the memo unchanged.
    testkit::typeText(form.memo, "ação");
    EXPECT_EQ(form.memo->toPlainText(), "ação");
    EXPECT_EQ(form.focus(), form.memo);
}

TEST(PintaGradeZebrada, StripesOnlyCellsInNoSpecialState)
{
    // The tooltip base colour that even-numbered rows take.
    const QColor info = QApplication::palette().color(QPalette::ToolTipBase);
    struct Case {
        int recNo;
        bool selected, focused, fixed;
        QColor expected;
    };
    // Odd recNo gives white and even gives info; a selected, focused or fixed cell keeps an
    // invalid QColor, so recNo 2 when selected stays unpainted rather than info.
    const Case cases[] = {{1, false, false, false, Qt::white}, {2, false, false, false, info},
                          {3, false, false, false, Qt::white}, {2, true, false, false, QColor()},
                          {1, false, true, false, QColor()},   {2, false, false, true, QColor()}};
    for (const Case& c : cases) {
        ui::CellDraw cell;
        cell.recNo = c.recNo;
        cell.selected = c.selected;
        cell.focused = c.focused;
        cell.fixed = c.fixed;
        ui::PintaGradeZebrada(cell);
        EXPECT_EQ(cell.background, c.expected) << c.recNo;
    }
    // Without this check, a palette where info equals white would let the stripe cases pass
    // without showing any stripes.
    EXPECT_NE(info, QColor(Qt::white));
}

// A screen activated again after another program renamed a unit and changed a member: the name
// its field shows is the new one, because the unit table is read before the members whose
// unit names it shows (read after them, the field would have taken the old name).
TEST(ScreenFollowsTheFile, TheNamesARowShowsAreReadBeforeTheRow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("dados.mdb");
    db::Connection::createEmpty(path);
    db::Connection conn(path);
    conn.execute("CREATE TABLE tb_unidade (idUnidade INTEGER PRIMARY KEY, Nome TEXT)");
    conn.execute("INSERT INTO tb_unidade VALUES (1, 'Águias'), (2, 'Leões')");
    conn.execute(
        "CREATE TABLE tb_desbravador (idDesbravador INTEGER PRIMARY KEY, Nome TEXT, idUnidade INTEGER)");
    conn.execute("INSERT INTO tb_desbravador VALUES (1, 'Ana', 2)");
    ds::TableDataSet unidade(&conn, "tb_unidade");
    ds::TableDataSet desbravador(&conn, "tb_desbravador");
    desbravador.addField("DesbravadoridDesbravador", "idDesbravador", ds::FieldType::Integer);
    desbravador.addField("DesbravadorNome", "Nome", ds::FieldType::String, 40);
    desbravador.addField("DesbravadoridUnidade", "idUnidade", ds::FieldType::Integer);
    // lkUnidade maps the row's idUnidade to Nome in unidade, so Ana, with unit 2, shows Leões.
    desbravador.addLookupField("lkUnidade", 40, "idUnidade", &unidade, "idUnidade", "Nome");
    unidade.open();
    desbravador.open();

    ui::Screen screen;
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    auto* source = new ds::DataSource(&desbravador, &screen);
    auto* nome = ui::make<ui::DBEdit>(&screen, "DBEdit1", {20, 100, 200, 24});
    nome->bind(source, "Nome");
    auto* nomeUnidade = ui::make<ui::DBEdit>(&screen, "DBEdit2", {20, 130, 200, 24});
    nomeUnidade->bind(source, "lkUnidade");
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    EXPECT_EQ(nomeUnidade->text(), "Leões");

    // Another window takes activation so that activating the screen again is a fresh activation.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    {
        // A second connection in its own scope changes both tables from outside and is closed
        // before the screen comes back.
        db::Connection other(path);
        other.execute("UPDATE tb_unidade SET Nome = 'Leões Dourados' WHERE idUnidade = 2");
        other.execute("UPDATE tb_desbravador SET Nome = 'Ana Maria' WHERE idDesbravador = 1");
    }
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    // Lets the handling of the activation refresh the data sets before the fields are read.
    testkit::waitEvents();
    EXPECT_EQ(nome->text(), "Ana Maria");
    EXPECT_EQ(nomeUnidade->text(), "Leões Dourados");
}
