// The school, church and city look-up dialogs over the data module, checked on the file.
#include "records/uCidade.h"
#include "records/uEscola.h"
#include "records/uIgreja.h"
#include "uDesbravadorFixture.h"

using testkit::ScriptedDialogs;
using ui::Answer;
using ui::NavButton;

namespace {

// One entry per look-up dialog: a name used in failure messages, a factory, the table with its key
// column, the title panel caption, the window title (empty for school and church) and the expected
// grid column titles.
struct Dialogo {
    const char* nome;
    std::function<ui::LookupDialog*()> cria;
    const char* tabela;
    const char* chave;
    const char* painel;
    const char* titulo;
    QStringList colunas; // grid titles
};

// The list is built once on first use; tests index it by position, so 0 is school, 1 church and 2
// city.
const QList<Dialogo>& dialogos()
{
    static const QList<Dialogo> todos = {
        {"school",
         [] { return new TfrmEscola(); },
         "tb_escola",
         "idEscola",
         "Escola",
         "",
         {"Código", "Nome", "Nivel"}},
        {"church",
         [] { return new TfrmIgreja(); },
         "tb_igreja",
         "idIgreja",
         "Igreja",
         "",
         {"Código", "Nome"}},
        {"city",
         [] { return new TfrmCidade(); },
         "tb_cidade",
         "idCidade",
         "Cidade",
         "Gerenciamento de Cidades",
         {"Código", "  Cidade", "UF"}},
    };
    return todos;
}

// Fixture owning at most one look-up dialog at a time, with helpers that drive it through its
// navigator and edits as a user would.
class LookupDialogs : public membertest::MemberFolder {
  public:
    void TearDown() override
    {
        delete dialog;
        membertest::MemberFolder::TearDown();
    }
    void show(const Dialogo& d)
    {
        // Any earlier dialog is deleted first; on the first call the pointer is null and the
        // delete does nothing.
        delete dialog;
        dialog = d.cria();
        // With delete-on-close off, closing by Esc or close() only hides the dialog, so tests can
        // still read isVisible afterwards and TearDown deletes it later.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->show();
        dialog->activateWindow();
        // The dialog must be the active window before keys and focus checks are aimed at it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    }
    void press(NavButton b) { QTest::mouseClick(dialog->navigator()->button(b), Qt::LeftButton); }
    // Edits are found by object name, so a name the dialog lacks yields null.
    ui::DBEdit* edit(const char* name) { return dialog->findChild<ui::DBEdit*>(QString::fromLatin1(name)); }
    // A new row with that name, as the user enters it.
    void add(const QString& name)
    {
        press(NavButton::Insert);
        // Insert must move focus straight to the name edit before typing starts.
        ASSERT_EQ(QApplication::focusWidget(), edit("DBEdit2"));
        testkit::typeText(edit("DBEdit2"), name);
        press(NavButton::Post);
        // A successful post hands focus to the title panel.
        EXPECT_EQ(QApplication::focusWidget(), dialog->titlePanel());
    }

    // Null until show is called; the member-screen test also points it at a modal dialog for a
    // while.
    ui::LookupDialog* dialog = nullptr;
};

TEST_F(LookupDialogs, EachDialogHasItsTitleEditsAndListColumns)
{
    openModule();
    for (const Dialogo& d : dialogos()) {
        show(d);
        // All three dialogs share the same 436x384 size.
        EXPECT_EQ(dialog->size(), QSize(436, 384)) << d.nome;
        EXPECT_EQ(dialog->titlePanel()->caption(), d.painel) << d.nome;
        EXPECT_EQ(dialog->windowTitle(), d.titulo) << d.nome;
        QStringList titles;
        for (const ui::GridColumn& c : dialog->grid()->columns())
            titles << (c.title.isEmpty() ? c.field : c.title);
        EXPECT_EQ(titles, d.colunas) << d.nome;
        // The key edit DBEdit1 takes focus only by mouse and has a grey background of 192,192,192.
        EXPECT_EQ(edit("DBEdit1")->focusPolicy(), Qt::ClickFocus) << d.nome;
        EXPECT_EQ(edit("DBEdit1")->palette().color(QPalette::Base), QColor(192, 192, 192)) << d.nome;
    }
}

TEST_F(LookupDialogs, FocusStartsWhereEachDialogWantsAndTabFollowsItsOrder)
{
    openModule();
    const struct {
        int dialogo;
        const char* inicio;
        QStringList ordem;
    } cases[] = {
        {0, "DBNavigator1", {"DBEdit2", "DBNavigator1", "DBEdit3", "DBGrid1"}},
        {1, "DBNavigator1", {"DBEdit2", "DBNavigator1", "DBGrid1"}},
        {2, "DBEdit2", {"DBEdit2", "DBEdit3", "DBNavigator1", "DBGrid1"}},
    };
    for (const auto& c : cases) {
        show(dialogos()[c.dialogo]);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.inicio) << c.dialogo;
        // The Tab walk always starts from the name edit, whatever held focus first, so every order
        // begins with DBEdit2.
        edit("DBEdit2")->setFocus();
        QStringList walked = {QApplication::focusWidget()->objectName()};
        // Tab is pressed size minus one times; for the school that is three presses over four
        // entries.
        for (int i = 1; i < c.ordem.size(); ++i) {
            testkit::pressKey(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(walked, c.ordem) << c.dialogo;
    }
}

TEST_F(LookupDialogs, KeysStartAtOneAndReuseAFreedLargestKey)
{
    openModule();
    ScriptedDialogs script;
    for (const Dialogo& d : dialogos()) {
        show(d);
        const QString table = QString::fromLatin1(d.tabela), key = QString::fromLatin1(d.chave);
        // Rows come back as key|Nome sorted by key.
        const QString list = QStringLiteral("SELECT %1, Nome FROM %2 ORDER BY %1").arg(key, table);
        add(QStringLiteral("Primeira"));
        add(QStringLiteral("Segunda"));
        EXPECT_EQ(rows(list), (QStringList{"1|Primeira", "2|Segunda"})) << d.nome;

        // Deleting the largest key through the navigator's own question, then adding again.
        dialog->dataSource()->dataSet()->locate(key, 2);
        script.answer(Answer::Yes);
        press(NavButton::Delete);
        EXPECT_EQ(script.lastQuestion().text.toStdString(), "Excluir registro?") << d.nome;
        add(QStringLiteral("Terceira"));
        EXPECT_EQ(rows(list), (QStringList{"1|Primeira", "2|Terceira"})) << d.nome;

        // Editing keeps the key.
        dialog->dataSource()->dataSet()->locate(key, 1);
        press(NavButton::Edit);
        EXPECT_EQ(QApplication::focusWidget(), edit("DBEdit2")) << d.nome;
        testkit::typeText(edit("DBEdit2"), " Editada");
        press(NavButton::Post);
        EXPECT_EQ(rows(list), (QStringList{"1|Primeira Editada", "2|Terceira"})) << d.nome;

        // Cancelling an insert leaves no row.
        press(NavButton::Insert);
        testkit::typeText(edit("DBEdit2"), "Desistida");
        press(NavButton::Cancel);
        EXPECT_EQ(QApplication::focusWidget(), dialog->titlePanel()) << d.nome;
        EXPECT_EQ(rows(list).size(), 2) << d.nome;
    }
}

TEST_F(LookupDialogs, TheKeyEditShowsTheKeyButNothingTypedThereChangesIt)
{
    openModule();
    for (const Dialogo& d : dialogos()) {
        show(d);
        const QString table = QString::fromLatin1(d.tabela), key = QString::fromLatin1(d.chave);
        add(QStringLiteral("Primeira"));
        // Clicked into while a row is edited, the key edit takes no typing: members and the club
        // point to the key.
        press(NavButton::Edit);
        // A click is the only way into the key edit, because its focus policy is click-only.
        QTest::mouseClick(edit("DBEdit1"), Qt::LeftButton);
        testkit::typeText(edit("DBEdit1"), "9");
        press(NavButton::Post);
        // The edit is read-only, so the typed 9 is dropped and the key stays 1.
        EXPECT_TRUE(edit("DBEdit1")->isReadOnly()) << d.nome;
        EXPECT_EQ(rows(QStringLiteral("SELECT %1, Nome FROM %2").arg(key, table)), QStringList{"1|Primeira"})
            << d.nome;
    }
}

TEST_F(LookupDialogs, TypingIntoTheEmptyDialogStartsARowThatSavesWithKeyOne)
{
    openModule();
    ScriptedDialogs script; // no message expected
    for (const Dialogo& d : dialogos()) {
        show(d);
        ds::DataSet* set = dialog->dataSource()->dataSet();
        // Precondition: each dialog's table starts empty.
        ASSERT_TRUE(set->isEmpty()) << d.nome;
        // The first control a person reaches: a click into the name, then typing.
        QTest::mouseClick(edit("DBEdit2"), Qt::LeftButton);
        testkit::typeText(edit("DBEdit2"), "Primeira");
        EXPECT_EQ(set->state(), ds::State::Insert) << d.nome;
        // Text is compared upper-cased, so the check holds whether the edit or the table changes
        // the case.
        EXPECT_EQ(edit("DBEdit2")->text().toUpper(), "PRIMEIRA") << d.nome;
        press(NavButton::Post);
        EXPECT_EQ(rows(QStringLiteral("SELECT %1, upper(Nome) FROM %2").arg(d.chave, d.tabela)),
                  QStringList{"1|PRIMEIRA"})
            << d.nome;
    }
}

TEST_F(LookupDialogs, ClosingWhileARowIsTypedAsksToSaveItAndLeavesNothingPending)
{
    openModule();
    ScriptedDialogs script;
    for (const Dialogo& d : dialogos()) {
        show(d);
        const QString table = QString::fromLatin1(d.tabela), key = QString::fromLatin1(d.chave);
        const QString list = QStringLiteral("SELECT %1, Nome FROM %2").arg(key, table);
        ds::DataSet* set = dialog->dataSource()->dataSet();
        // Question counts are taken relative to this dialog's start, because one ScriptedDialogs
        // spans all three dialogs and add asks nothing.
        const int asked = script.questionCount();
        add(QStringLiteral("Primeira"));

        // Esc on a new row: No drops it and closes; the shared dataset is back to browsing.
        press(NavButton::Insert);
        testkit::typeText(edit("DBEdit2"), "Pendente");
        // The answer is queued before Esc so the save question gets No.
        script.answer(Answer::No);
        QTest::keyClick(edit("DBEdit2"), Qt::Key_Escape);
        testkit::waitEvents();
        ASSERT_EQ(script.questionCount(), asked + 1) << d.nome;
        EXPECT_EQ(script.lastQuestion().text.toStdString(), "Deseja salvar os dados digitados?") << d.nome;
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Salvar Informações") << d.nome;
        EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Question) << d.nome;
        EXPECT_FALSE(dialog->isVisible()) << d.nome;
        EXPECT_EQ(set->state(), ds::State::Browse) << d.nome;
        // The pending row is dropped, so only Primeira remains.
        EXPECT_EQ(set->recordCount(), 1) << d.nome;
        EXPECT_EQ(rows(list), QStringList{"1|Primeira"}) << d.nome;

        // The window's close on an edited row asks the same: Yes stores the row with its key kept.
        show(d);
        press(NavButton::Edit);
        // The cursor is moved to the end so the typed text is appended to the name.
        edit("DBEdit2")->end(false);
        testkit::typeText(edit("DBEdit2"), " Mudada");
        script.answer(Answer::Yes);
        dialog->close();
        testkit::waitEvents();
        EXPECT_EQ(script.questionCount(), asked + 2) << d.nome;
        EXPECT_FALSE(dialog->isVisible()) << d.nome;
        EXPECT_EQ(set->state(), ds::State::Browse) << d.nome;
        EXPECT_EQ(rows(list).join(',').toUpper(), "1|PRIMEIRA MUDADA") << d.nome;

        // A new row saved on Esc draws the next key; browsing, the dialog closes at once.
        show(d);
        press(NavButton::Insert);
        testkit::typeText(edit("DBEdit2"), "Segunda");
        script.answer(Answer::Yes);
        QTest::keyClick(edit("DBEdit2"), Qt::Key_Escape);
        testkit::waitEvents();
        EXPECT_FALSE(dialog->isVisible()) << d.nome;
        EXPECT_EQ(rows(list).size(), 2) << d.nome;
        show(d);
        // A browsing dialog closes without a question, so the total stays at three: one No, then
        // two Yes.
        dialog->close();
        EXPECT_FALSE(dialog->isVisible()) << d.nome;
        EXPECT_EQ(script.questionCount(), asked + 3) << d.nome;
    }
}

// The school level is stored upper-cased as M, while the city state keeps the typed lower-case sp.
TEST_F(LookupDialogs, SchoolLevelTurnsUpperCaseAndCityStateStaysAsTyped)
{
    openModule();
    show(dialogos()[0]);
    press(NavButton::Insert);
    testkit::typeText(edit("DBEdit2"), "Escola Estadual");
    edit("DBEdit3")->setFocus();
    testkit::typeText(edit("DBEdit3"), "m");
    press(NavButton::Post);
    EXPECT_EQ(rows("SELECT idEscola, Nome, Nivel FROM tb_escola"), QStringList{"1|Escola Estadual|M"});

    show(dialogos()[2]);
    press(NavButton::Insert);
    testkit::typeText(edit("DBEdit2"), "Campinas");
    // Tab from the city name reaches the state edit, as the order test shows.
    testkit::pressKey(edit("DBEdit2"), Qt::Key_Tab);
    testkit::typeText(QApplication::focusWidget(), "sp");
    press(NavButton::Post);
    EXPECT_EQ(rows("SELECT idCidade, Nome, UF FROM tb_cidade"), QStringList{"1|Campinas|sp"});
}

TEST_F(LookupDialogs, ASchoolAddedFromTheMemberScreenIsChosenThereAtOnce)
{
    member(7, "BRUNO");
    open();
    ScriptedDialogs script;
    // The hook runs while the school dialog is modal: it points the fixture at that dialog, adds a
    // school, then resets the pointer so TearDown does not delete it.
    script.onModal([this](QDialog& d) {
        dialog = qobject_cast<ui::LookupDialog*>(&d);
        ASSERT_NE(dialog, nullptr);
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        add(QStringLiteral("COLÉGIO NOVO"));
        dialog = nullptr;
    });
    // SpeedButton1 opens the school dialog, which triggers the modal hook above.
    QTest::mouseClick(screen->SpeedButton1, Qt::LeftButton);
    click("btEditar");
    testkit::waitEvents();
    screen->DBLookupComboBox1->choose(1);
    script.answer(Answer::Yes);
    click("btSalvar");
    EXPECT_EQ(screen->DBLookupComboBox1->currentText().toStdString(), "COLÉGIO NOVO");
    // Member 7 is saved with school 1, the key the new school took in an empty table.
    EXPECT_EQ(rows("SELECT idEscola FROM tb_desbravador WHERE idDesbravador = 7"), QStringList{"1"});
}

} // namespace

namespace {

TEST_F(LookupDialogs, TheSchoolsLevelShowsWholeInItsEditAndItsColumn)
{
    sql("INSERT INTO tb_escola (idEscola, Nome, Nivel) VALUES (1, 'Escola do Vale', 'FUNDAMENTAL')");
    openModule();
    show(dialogos()[0]);
    ui::DBEdit* nivel = edit("DBEdit3");
    ASSERT_EQ(nivel->text(), "FUNDAMENTAL");
    // Measured with the edit's own font, inside its frame and text margins.
    EXPECT_LE(QFontMetrics(nivel->font()).horizontalAdvance(nivel->text()) + 10, nivel->width());
    // Label4 holds the level legend, which must sit right of the edit and fit within the dialog's
    // width.
    QWidget* niveis = dialog->findChild<QWidget*>("Label4");
    ASSERT_NE(niveis, nullptr);
    EXPECT_GT(niveis->geometry().left(), nivel->geometry().right());
    EXPECT_LE(niveis->geometry().left() +
                  QFontMetrics(niveis->font()).horizontalAdvance("B - Básico M - Médio   S - Superior"),
              dialog->width());

    ui::DBGrid* grid = dialog->grid();
    const QVector<ui::GridColumn> columns = grid->columns();
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(grid->cellText(0, 2), "FUNDAMENTAL");
    // The level column leaves at least 12 pixels beyond the width of FUNDAMENTAL.
    EXPECT_GE(columns[2].width, QFontMetrics(grid->font()).horizontalAdvance("FUNDAMENTAL") + 12);
    // Forcing the vertical scroll bar narrows the viewport, so the last column must fit even in
    // the narrowest case.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QApplication::processEvents();
    EXPECT_LE(grid->columnViewportPosition(2) + grid->columnWidth(2), grid->viewport()->width());
}

} // namespace
