/*
 * Tests ui::LookupDialog over a fresh tb_igreja table. openDialog creates the table and opens a
 * TableDataSet on it, then builds the dialog with a key edit, a name edit, two grid columns and a
 * key generator that returns the table's largest key plus one. Tests drive the dialog by clicking
 * navigator buttons and typing. They check the table through readBack, the dataset's state and
 * where the focus lands, with ScriptedDialogs answering the delete and save questions. Each test
 * must call openDialog first, since TearDown deletes the dialog it creates.
 */
#include "TestScreen.h"
#include "platform/ui/LookupDialog.h"
#include "support/ScriptedDialogs.h"
#include "support/widgets.h"

#include <QApplication>
#include <QLabel>

using testkit::ScriptedDialogs;
using ui::Answer;
using ui::NavButton;

namespace {

// The dialog is kept as a raw pointer and deleted in TearDown, because openDialog turns
// WA_DeleteOnClose off.
class LookupDialogTest : public uitest::ScreenTest {
  protected:
    // The dataset is owned by the fixture and outlives the dialog, which holds only its raw
    // pointer.
    std::unique_ptr<ds::TableDataSet> igreja;
    ui::LookupDialog* dialog = nullptr;
    ui::DBEdit* nome = nullptr;

    void openDialog()
    {
        // The table is created per test on the fixture's connection, so every test starts with no
        // rows.
        conn->execute("CREATE TABLE tb_igreja (idIgreja INTEGER PRIMARY KEY, Nome TEXT COLLATE PTBR)");
        igreja = std::make_unique<ds::TableDataSet>(conn.get(), "tb_igreja");
        igreja->open();
        dialog = new ui::LookupDialog(igreja.get(), "tb_igreja", "idIgreja", "Igreja");
        // Keeps the dialog alive when Esc hides it, so a test can show it again and TearDown
        // deletes it exactly once.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->addKeyEdit("DBEdit1", "Código", "idIgreja", {8, 80, 60, 22});
        nome = dialog->addEdit("DBEdit2", "Nome", "Nome", {80, 80, 340, 22});
        dialog->grid()->addColumn("idIgreja", "Código", 60);
        dialog->grid()->addColumn("Nome", "Nome", 300);
        // The key is computed at post time from the table itself, so rows added outside the dialog
        // count: after key 7 is inserted by SQL, the next post gets 8.
        dialog->gerarCodigo = [this](const QString& t, const QString& k) {
            return uitest::largestPlusOne(*conn, t, k);
        };
        dialog->show();
        dialog->activateWindow();
        // A failed wait ends only this helper, not the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    }

    void TearDown() override
    {
        // The dialog goes before the base class tears down the rest of the fixture.
        delete dialog;
        uitest::ScreenTest::TearDown();
    }

    // Clicks the navigator's actual button, so the same path as a user's click runs.
    void press(NavButton b) { QTest::mouseClick(dialog->navigator()->button(b), Qt::LeftButton); }

    // Insert must put the focus in the name edit and Post must move it to the title panel. A
    // failed focus check stops the helper before anything is typed.
    void addChurch(const QString& name)
    {
        press(NavButton::Insert);
        ASSERT_EQ(QApplication::focusWidget(), nome);
        testkit::typeText(nome, name);
        press(NavButton::Post);
        EXPECT_EQ(QApplication::focusWidget(), dialog->titlePanel());
    }
};

} // namespace

TEST_F(LookupDialogTest, IsASmallWhiteDialogWithItsParts)
{
    openDialog();
    EXPECT_EQ(dialog->size(), QSize(436, 384));
    EXPECT_EQ(dialog->findChild<ui::Panel*>("Panel1")->caption(), "Igreja");
    EXPECT_NE(dialog->findChild<ui::DBNavigator*>("DBNavigator1"), nullptr);
    EXPECT_TRUE(dialog->grid()->isReadOnly());
    EXPECT_EQ(dialog->grid()->selectionBehavior(), QAbstractItemView::SelectRows);
    const QList<NavButton> buttons = {NavButton::Insert, NavButton::Delete, NavButton::Edit, NavButton::Post,
                                      NavButton::Cancel};
    EXPECT_EQ(dialog->navigator()->visibleButtons(), buttons);
}

TEST_F(LookupDialogTest, PostDrawsKeyOneThenTheLargestPlusOne)
{
    openDialog();
    addChurch("Central");
    // The first post on an empty table gets key 1.
    EXPECT_EQ(readBack("SELECT idIgreja, Nome FROM tb_igreja"), QStringList({"1|Central"}));
    conn->execute("INSERT INTO tb_igreja VALUES (7, 'Vila Nova')");
    // refresh makes the dataset see the row inserted behind its back, so the grid counts three
    // rows.
    igreja->refresh();
    addChurch("Bairro Alto");
    EXPECT_EQ(readBack("SELECT idIgreja, Nome FROM tb_igreja ORDER BY idIgreja"),
              QStringList({"1|Central", "7|Vila Nova", "8|Bairro Alto"}));
    // Lets pending events run before the grid's rows are counted.
    testkit::waitEvents();
    EXPECT_EQ(dialog->grid()->model()->rowCount(), 3);
}

TEST_F(LookupDialogTest, CancelledInsertLeavesNoRowAndEditKeepsTheKey)
{
    openDialog();
    addChurch("Central");
    press(NavButton::Insert);
    testkit::typeText(nome, "Esquecida");
    // Cancel drops the unposted row, and the focus returns to the title panel.
    press(NavButton::Cancel);
    EXPECT_EQ(QApplication::focusWidget(), dialog->titlePanel());
    EXPECT_EQ(readBack("SELECT idIgreja, Nome FROM tb_igreja"), QStringList({"1|Central"}));
    press(NavButton::Edit);
    EXPECT_EQ(QApplication::focusWidget(), nome);
    // typeText appends to the current name, so the row becomes "Central II" and its key stays 1.
    testkit::typeText(nome, " II");
    press(NavButton::Post);
    EXPECT_EQ(readBack("SELECT idIgreja, Nome FROM tb_igreja"), QStringList({"1|Central II"}));
}

TEST_F(LookupDialogTest, DeleteAsksTheNavigatorsQuestion)
{
    openDialog();
    addChurch("Central");
    ScriptedDialogs script;
    // The first delete, answered No, keeps the row. The second, answered Yes, removes it.
    script.answer(Answer::No).answer(Answer::Yes);
    press(NavButton::Delete);
    EXPECT_EQ(readBack("SELECT count(*) FROM tb_igreja"), QStringList({"1"}));
    press(NavButton::Delete);
    ASSERT_EQ(script.questionCount(), 2);
    EXPECT_EQ(script.lastQuestion().text, "Excluir registro?");
    EXPECT_EQ(script.lastQuestion().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(readBack("SELECT count(*) FROM tb_igreja"), QStringList({"0"}));
}

// Another hand deleted the row shown: the navigator's delete says so and takes no other row.
TEST_F(LookupDialogTest, DeleteOfARowDeletedElsewhereSaysSoAndDeletesNothing)
{
    openDialog();
    addChurch("Central");
    addChurch("Catedral");
    // The first row depends on the dataset's order, so the shown name is read back rather than
    // assumed.
    igreja->first();
    const QString shown = igreja->fieldByName("Nome")->asString();
    const QString other = shown == "Central" ? "Catedral" : "Central";
    // The row is removed directly through SQL, so the dataset still shows it.
    conn->execute(QStringLiteral("DELETE FROM tb_igreja WHERE Nome = '%1'").arg(shown));
    ScriptedDialogs script;
    script.answer(Answer::Ok);
    press(NavButton::Delete);
    ASSERT_EQ(script.questionCount(), 1);
    EXPECT_EQ(script.lastQuestion().text, "Este registro não existe mais: foi excluído fora desta tela.");
    // Only the other church remains: the failed delete did not move on to a neighbouring row.
    EXPECT_EQ(readBack("SELECT Nome FROM tb_igreja"), QStringList({other}));
}

TEST_F(LookupDialogTest, CaptionsStayInsideTheDialog)
{
    openDialog();
    // Placed against the dialog's right edge to check that its caption is still kept inside the
    // dialog.
    auto* key = dialog->addEdit("DBEdit3", "Estado", "Nome", {384, 130, 44, 22});
    for (const char* name : {"DBEdit1Label", "DBEdit2Label", "DBEdit3Label"}) {
        auto* label = testkit::child<QLabel>(dialog, name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(dialog->rect().contains(label->geometry())) << name;
        // Each caption is at least as wide as its text, so no caption is cut off.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << name;
    }
    // A narrow edit's caption may still run a little past the edit.
    EXPECT_GT(testkit::child<QLabel>(dialog, "DBEdit1Label")->width(), 60);
    EXPECT_NE(key, nullptr);
}

TEST_F(LookupDialogTest, EscWhileTypingAsksToSaveTheRow)
{
    openDialog();
    ScriptedDialogs dialogs;
    press(NavButton::Insert);
    testkit::typeText(nome, "Central");
    dialogs.answer(Answer::No);
    // Esc in an edit during an insert asks the save question. No discards the row and hides the
    // dialog.
    testkit::pressKey(nome, Qt::Key_Escape);
    EXPECT_EQ(dialogs.lastQuestion().text, QStringLiteral("Deseja salvar os dados digitados?"));
    EXPECT_EQ(dialogs.lastQuestion().caption, QStringLiteral("Salvar Informações"));
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Question);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(igreja->state(), ds::State::Browse);
    EXPECT_TRUE(igreja->isEmpty());

    // Shown again after Esc hid it; the object still exists because WA_DeleteOnClose is off.
    dialog->show();
    press(NavButton::Insert);
    testkit::typeText(nome, "Central");
    // Yes posts the row before the dialog hides, with key 1 drawn.
    dialogs.answer(Answer::Yes);
    testkit::pressKey(nome, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(igreja->state(), ds::State::Browse);
    EXPECT_EQ(readBack("SELECT idIgreja, Nome FROM tb_igreja"), QStringList{"1|Central"});
}

TEST_F(LookupDialogTest, TypingIntoTheEmptyTableStartsARowThatSavesWithKeyOne)
{
    openDialog();
    // No answers are queued, so any question would fail the test under the strict script.
    ScriptedDialogs dialogs; // no message expected
    ASSERT_TRUE(igreja->isEmpty());
    // Clicking and typing into the empty table starts an insert without the Insert button being
    // pressed.
    QTest::mouseClick(nome, Qt::LeftButton);
    testkit::typeText(nome, "Central");
    EXPECT_EQ(igreja->state(), ds::State::Insert);
    EXPECT_EQ(nome->text(), "Central");
    press(NavButton::Post);
    EXPECT_EQ(readBack("SELECT idIgreja, Nome FROM tb_igreja"), QStringList{"1|Central"});
}

TEST_F(LookupDialogTest, TheKeyEditIsReadOnly)
{
    openDialog();
    // The key edit made by addKeyEdit in openDialog.
    auto* key = dialog->findChild<ui::DBEdit*>("DBEdit1");
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->isReadOnly());
}
