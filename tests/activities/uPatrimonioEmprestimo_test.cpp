// Asset loans and returns, driven with keys and clicks, checked on the database file.
#include "activities/uPatrimonioEmprestimo.h"
#include "platform/db/Dates.h"
#include "platform/ui/ErrorGuard.h"
#include "uPatrimonioFixture.h"

#include <QFontMetrics>

using testkit::ScriptedDialogs;

namespace {

// Loans in key order, with null cells read as "null", so an open loan ends in "|null|null".
const char* const kLoans =
    "SELECT idEmprestimo, idDesbravador, idPatrimonio, dataEmprestimo, dataPrevDevolucao, "
    "dataDevolucao, estado FROM tb_emprestimo ORDER BY idEmprestimo";
// One row per asset: 1 while it is in, 0 while it is out.
const char* const kAvailable = "SELECT idPatrimonio, Disponivel FROM tb_patrimonio ORDER BY idPatrimonio";

// Members are Bruno (1), Ana (2) and inactive Carla (3). By name the box lists Ana then Bruno, so
// no Downs picks member 2 and one Down picks member 1. Three assets: Barraca, Panela and Lona.
class Loans : public patrimoniotest::AssetFolder {
  public:
    void SetUp() override
    {
        AssetFolder::SetUp();
        member(1, "Bruno");
        member(2, "Ana");
        member(3, "Carla", false);
        type(1, "BARRACAS");
        asset(1, "Barraca", 1);
        asset(2, "Panela");
        asset(3, "Lona", 1);
    }
    TfrmPatrimonioEmprestimo* open() { return s = show<TfrmPatrimonioEmprestimo>(); }

    void tick(QRadioButton* button)
    {
        // Clicks 8 pixels in from the left, at mid-height, so the click lands at the radio's left
        // edge rather than further along its text.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
        testkit::waitEvents();
    }
    // Types into the focused control and presses a key there, as the keyboard would.
    void typeHere(const QString& text) { testkit::typeText(QApplication::focusWidget(), text); }
    void press(Qt::Key key)
    {
        // Sends the key to whatever has focus. This shows where the screen's own Enter handling
        // moved focus, instead of choosing the target.
        testkit::pressKey(QApplication::focusWidget(), key);
        testkit::waitEvents();
    }
    // The lend side: the code typed and looked up with Enter.
    void lookUpLend(const QString& code)
    {
        tick(s->RadioButton1);
        retype(s->Edit2, code);
        press(Qt::Key_Return);
    }
    void lookUpReturn(const QString& code)
    {
        tick(s->RadioButton2);
        retype(s->Edit1, code);
        press(Qt::Key_Return);
    }
    void pick(ui::DBLookupComboBox* box, int downs)
    {
        // The box is driven through its popup, as a user would do it.
        box->showPopup();
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(box->view(), Qt::Key_Down);
        QTest::keyClick(box->view(), Qt::Key_Return);
        testkit::waitEvents();
        // The window is activated again after the popup closes, so the focus-based typing and keys
        // that follow reach the screen.
        s->activateWindow();
        QApplication::setActiveWindow(s);
        testkit::waitEvents();
    }
    // The whole lend as the user gives it: code, Enter, both dates, a member chosen (by its place
    // in the box), Yes to the question.
    void lend(const QString& code, const QString& lent, const QString& due, int memberDowns)
    {
        lookUpLend(code);
        typeHere(lent);
        press(Qt::Key_Return);
        typeHere(due);
        pick(s->lkDesbravador, memberDowns);
        ScriptedDialogs script;
        script.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
        click("btEmprestar");
        // A lend asks twice: the confirmation answered Yes, then the success message answered Ok.
        ASSERT_EQ(script.questionCount(), 2);
        const ui::Question asked = script.questions()[0];
        EXPECT_EQ(asked.text.toStdString(), "Deseja confirmar o empréstimo deste livro?");
        EXPECT_EQ(asked.caption.toStdString(), "Confirmar Empréstimo");
        EXPECT_EQ(asked.icon, ui::Icon::Question);
        EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
        const ui::Question done = script.lastQuestion();
        EXPECT_EQ(done.text.toStdString(), "Empréstimo realizado com sucesso.");
        EXPECT_EQ(done.caption.toStdString(), "Empréstimo Efetuado");
        EXPECT_EQ(done.icon, ui::Icon::Information);
        EXPECT_EQ(done.buttons, ui::Buttons::Ok);
    }
    // The return of an armed side, with its success message.
    void giveBack(const QString& state)
    {
        retype(s->edtsituacao, state);
        ScriptedDialogs script;
        script.answer(ui::Answer::Ok);
        click("btReceber");
        // A return that goes through says one thing only: the success message.
        ASSERT_EQ(script.questionCount(), 1);
        EXPECT_EQ(script.lastQuestion().text.toStdString(), "Recebimento executado com sucesso.");
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Recebimento Efetuado");
        EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Information);
    }
    // The one message said since the script was installed: its text, caption and icon.
    static void saidOnce(const ScriptedDialogs& script, const std::string& text, const std::string& caption,
                         ui::Icon icon)
    {
        // Exactly one message, so a second, unexpected one fails the check too.
        ASSERT_EQ(script.questionCount(), 1);
        EXPECT_EQ(script.lastQuestion().text.toStdString(), text);
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), caption);
        EXPECT_EQ(script.lastQuestion().icon, icon);
    }
    // Shown in its group, whether or not the group is on screen now.
    bool shown(const char* name) { return !s->findChild<QWidget*>(name)->isHidden(); }
    bool lendArmed()
    {
        // The flag the screen exposes and the three controls must agree. A screen armed in one
        // place only fails both lendArmed and lendIdle.
        return s->emprestimoArmado() && shown("btEmprestar") && !shown("btEmprestarOff") && shown("Label28");
    }
    bool lendIdle()
    {
        return !s->emprestimoArmado() && !shown("btEmprestar") && shown("btEmprestarOff") &&
               !shown("Label28");
    }
    bool returnArmed()
    {
        return s->recebimentoArmado() && shown("btReceber") && !shown("btReceberOff") && shown("Label19");
    }
    bool returnIdle()
    {
        return !s->recebimentoArmado() && !shown("btReceber") && shown("btReceberOff") && !shown("Label19");
    }
    QStringList statusColumn()
    {
        testkit::waitEvents();
        QStringList out;
        // Column 3 is the Situação column. Events run first so the grid has caught up with any
        // refresh.
        for (int r = 0; r < s->DBGrid1->model()->rowCount(); ++r)
            out << s->DBGrid1->cellText(r, 3);
        return out;
    }

    TfrmPatrimonioEmprestimo* s = nullptr;
};

TEST_F(Loans, OpensWithNeitherSideShownAndTheRadiosSwitchTheGroups)
{
    open();
    EXPECT_EQ(s->size(), QSize(884, 664));
    EXPECT_EQ(s->imgFechar->toolTip(), "Fechar o formulário");
    EXPECT_FALSE(s->RadioButton1->isChecked());
    EXPECT_FALSE(s->RadioButton2->isChecked());
    EXPECT_FALSE(visible("GroupBox2"));
    EXPECT_FALSE(visible("GroupBox3"));
    EXPECT_EQ(s->GroupBox1->title(), "    SELECIONE A OPERAÇÃO DESEJADA:   ");
    EXPECT_EQ(s->GroupBox4->title(), "   LISTA DE PATRIMÔNIO   ");
    QStringList titles;
    for (const ui::GridColumn& c : s->DBGrid1->columns())
        titles << c.title;
    EXPECT_EQ(titles, (QStringList{"Código", "Descrição", "Tipo", "Situação"}));
    EXPECT_EQ(statusColumn(), (QStringList{"Disponível", "Disponível", "Disponível"}));

    tick(s->RadioButton1);
    EXPECT_TRUE(visible("GroupBox2"));
    EXPECT_FALSE(visible("GroupBox3"));
    EXPECT_TRUE(lendIdle());
    tick(s->RadioButton2);
    EXPECT_FALSE(visible("GroupBox2"));
    EXPECT_TRUE(visible("GroupBox3"));
    EXPECT_TRUE(returnIdle());
    // The return date edit takes a day and month always, and a year that may be left out.
    EXPECT_TRUE(s->edtdtdevolucao->inputMask().startsWith("00/00/9999"));
    EXPECT_EQ(s->MaskEdit1->editMask(), "!99/99/0000;1; ");
}

TEST_F(Loans, LendingWritesTheLoanMarksTheAssetAndResetsTheLendSide)
{
    open();
    lookUpLend("3");
    // Code 3 names asset Lona, shown in capitals.
    EXPECT_EQ(s->Edit3->text(), "LONA");
    EXPECT_TRUE(lendArmed());
    EXPECT_EQ(QApplication::focusWidget(), s->MaskEdit1); // Enter moved on as well
    typeHere("05032011");
    EXPECT_EQ(s->MaskEdit1->text(), "05/03/2011");
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->MaskEdit2);
    typeHere("20032011");
    pick(s->lkDesbravador, 1); // Ana, Bruno by name: Bruno
    EXPECT_EQ(s->lkDesbravador->currentText(), "Bruno");
    ScriptedDialogs script;
    script.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    click("btEmprestar");
    EXPECT_EQ(script.lastQuestion().text.toStdString(), "Empréstimo realizado com sucesso.");

    // Key 1, member 1 (Bruno), asset 3, both dates as ISO text. The return date and state stay
    // null until the return.
    EXPECT_EQ(stored(kLoans), QStringList{"1|1|3|2011-03-05|2011-03-20|null|null"});
    EXPECT_EQ(stored(kAvailable), (QStringList{"1|1", "2|1", "3|0"}));
    EXPECT_EQ(statusColumn(), (QStringList{"Disponível", "Disponível", "Emprestado"}));
    EXPECT_TRUE(lendIdle());
    // The masked edits keep their slashes when empty, so the slashes are removed before the check
    // for nothing left.
    for (QLineEdit* e : {static_cast<QLineEdit*>(s->Edit2), static_cast<QLineEdit*>(s->Edit3),
                         static_cast<QLineEdit*>(s->MaskEdit1), static_cast<QLineEdit*>(s->MaskEdit2)})
        EXPECT_TRUE(e->text().remove('/').trimmed().isEmpty()) << e->objectName().toStdString();
    // No member is chosen any more, so the next lend has to pick one again.
    EXPECT_EQ(s->lkDesbravador->currentIndex(), -1);
    EXPECT_EQ(s->focusWidget(), s->Edit2);
}

// A lend that must not go on: the confirmation, then the refusal; nothing written, still armed.
struct Refusal {
    const char* label;
    const char* before;  // a statement on the file before the screen opens, or ""
    const char* lentOut; // a statement on the file after the look-up (another copy lent it), or ""
    int memberDowns;     // the member chosen by its place in the box; -1: none
    const char* code;
    const char* text;
    const char* caption;
};

// Gives each parameter its label in the test output instead of a dump of its bytes.
void PrintTo(const Refusal& r, std::ostream* os)
{
    *os << r.label;
}

class LoanRefusals : public Loans, public ::testing::WithParamInterface<Refusal> {};

// Each refusal comes before the loan's question: nothing is asked that is then refused.
TEST_P(LoanRefusals, NothingIsAskedOrWrittenAndTheLendStaysArmed)
{
    const Refusal& c = GetParam();
    // The empty string means "no statement", so only the first character is tested.
    if (*c.before)
        run(QString::fromUtf8(c.before), {});
    const QStringList available = stored(kAvailable);
    open();
    // Another screen left the members on Bruno: the box here still shows nothing.
    DM->Desbravador->locate("idDesbravador", 1);
    lookUpLend(c.code);
    typeHere("05032011");
    press(Qt::Key_Return);
    typeHere("20032011");
    if (c.memberDowns >= 0)
        pick(s->lkDesbravador, c.memberDowns);
    else
        EXPECT_EQ(s->lkDesbravador->currentText(), "");
    if (*c.lentOut)
        run(QString::fromUtf8(c.lentOut), {});
    ScriptedDialogs script;
    script.answer(ui::Answer::Ok);
    click("btEmprestar");
    ASSERT_EQ(script.questionCount(), 1);
    EXPECT_EQ(script.lastQuestion().text.toStdString(), c.text);
    EXPECT_EQ(script.lastQuestion().caption.toStdString(), c.caption);
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_TRUE(stored(kLoans).isEmpty());
    // A lentOut statement changes the availability itself, so the marks are compared only when
    // none ran.
    if (!*c.lentOut) {
        EXPECT_EQ(stored(kAvailable), available);
    }
    EXPECT_TRUE(lendArmed());
}

INSTANTIATE_TEST_SUITE_P(
    Loans, LoanRefusals,
    ::testing::Values(Refusal{"no member chosen", "", "", -1, "1",
                              "Selecione o desbravador que receberá o patrimônio.",
                              "Desbravador não Informado"},
                      Refusal{"no active member", "UPDATE tb_desbravador SET Ativo = 0", "", -1, "1",
                              "Selecione o desbravador que receberá o patrimônio.",
                              "Desbravador não Informado"},
                      Refusal{"asset lent after its look-up", "",
                              "UPDATE tb_patrimonio SET Disponivel = 0 WHERE idPatrimonio = 3", 0, "3",
                              "O patrimônio Lona já está emprestado.", "Erro Empréstimo"}));

// The look-up of an asset that is out says so at once and leaves Emprestar greyed; the next
// look-up of an available one arms it again.
TEST_F(Loans, AnAssetOnLoanIsRefusedAtItsLookUp)
{
    // Asset 3 is marked out before the screen opens.
    run("UPDATE tb_patrimonio SET Disponivel = 0 WHERE idPatrimonio = 3", {});
    open();
    lookUpLend("1");
    ASSERT_TRUE(lendArmed());
    {
        ScriptedDialogs script;
        script.answer(ui::Answer::Ok);
        // The look-up of 3 refuses at once and disarms the lend that the look-up of 1 had armed,
        // clearing the code and the name.
        lookUpLend("3");
        ASSERT_EQ(script.questionCount(), 1);
        EXPECT_EQ(script.lastQuestion().text.toStdString(), "O patrimônio Lona já está emprestado.");
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Erro Empréstimo");
        EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
    }
    EXPECT_TRUE(lendIdle());
    EXPECT_EQ(s->Edit2->text(), "");
    EXPECT_EQ(s->Edit3->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), s->Edit2);
    EXPECT_TRUE(stored(kLoans).isEmpty());

    lookUpLend("1");
    EXPECT_TRUE(lendArmed());
    EXPECT_EQ(s->Edit3->text(), "BARRACA");
}

TEST_F(Loans, TheNextLoanWaitsForItsOwnMemberToBeChosen)
{
    open();
    lend("1", "01022011", "15022011", 1); // Bruno
    ASSERT_EQ(stored(kLoans), QStringList{"1|1|1|2011-02-01|2011-02-15|null|null"});
    EXPECT_EQ(s->lkDesbravador->currentText(), "");
    // The box is empty again: the next loan is not Bruno's unless he is chosen again.
    lookUpLend("2");
    retype(s->MaskEdit1, "03022011");
    retype(s->MaskEdit2, "20022011");
    ScriptedDialogs script;
    script.answer(ui::Answer::Ok);
    click("btEmprestar");
    // Only the refusal was asked, so the confirmation never came up and the stored loans are still
    // just Bruno's.
    ASSERT_EQ(script.questionCount(), 1); // refused before the loan's question
    EXPECT_EQ(script.lastQuestion().text.toStdString(), "Selecione o desbravador que receberá o patrimônio.");
    EXPECT_EQ(stored(kLoans).size(), 1);
    pick(s->lkDesbravador, 0); // Ana
    script.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    click("btEmprestar");
    EXPECT_EQ(script.lastQuestion().text.toStdString(), "Empréstimo realizado com sucesso.");
    EXPECT_EQ(stored(kLoans), (QStringList{"1|1|1|2011-02-01|2011-02-15|null|null",
                                           "2|2|2|2011-02-03|2011-02-20|null|null"}));
}

TEST_F(Loans, AnAssetMarkedNotToBeLentIsLentOnlyAfterAYes)
{
    // Asset 4 is the only one built with these two further arguments. The question below shows
    // that it is marked not to be lent.
    asset(4, "Machado", 1, 1, 0);
    open();
    lookUpLend("4");
    typeHere("05032011");
    press(Qt::Key_Return);
    typeHere("20032011");
    pick(s->lkDesbravador, 1); // Bruno
    ScriptedDialogs script;
    // Yes to the confirmation, then No to the not-to-be-lent question: nothing is written.
    script.answer(ui::Answer::Yes).answer(ui::Answer::No);
    click("btEmprestar");
    ASSERT_EQ(script.questionCount(), 2);
    EXPECT_EQ(script.lastQuestion().text.toStdString(),
              "O patrimônio Machado está marcado para não ser emprestado.\rDeseja emprestá-lo assim mesmo?");
    EXPECT_EQ(script.lastQuestion().buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(stored(kLoans).isEmpty());
    EXPECT_TRUE(lendArmed());

    // Three answers now: the confirmation, the not-to-be-lent question, and Ok to the success
    // message.
    script.answer(ui::Answer::Yes).answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    click("btEmprestar");
    EXPECT_EQ(script.lastQuestion().text.toStdString(), "Empréstimo realizado com sucesso.");
    EXPECT_EQ(stored(kLoans), QStringList{"1|1|4|2011-03-05|2011-03-20|null|null"});
    // Asset 4 is marked out like any lent asset.
    EXPECT_EQ(stored(kAvailable).last(), "4|0");
}

TEST_F(Loans, DecliningTheLoanWritesNothingAndStaysArmed)
{
    open();
    lookUpLend("1");
    typeHere("05032011");
    press(Qt::Key_Return);
    typeHere("20032011");
    pick(s->lkDesbravador, 1); // Bruno
    ScriptedDialogs script;
    script.answer(ui::Answer::No);
    click("btEmprestar");
    ASSERT_EQ(script.questionCount(), 1);
    EXPECT_EQ(script.lastQuestion().text.toStdString(), "Deseja confirmar o empréstimo deste livro?");
    EXPECT_TRUE(stored(kLoans).isEmpty());
    EXPECT_TRUE(lendArmed());
    // The typed code stays, so the user can confirm again without a new look-up.
    EXPECT_EQ(s->Edit2->text(), "1");
}

TEST_F(Loans, ACodeOrDateThatCannotBeReadStopsTheLendWithNothingWritten)
{
    const struct {
        const char* code;
        const char* lent;
        const char* due;
    } cases[] = {
        {"", "05032011", "20032011"}, {"abc", "05032011", "20032011"}, {"1 OR 1=1", "05032011", "20032011"},
        {"1", "", "20032011"},        {"1", "0503", "20032011"},       {"1", "05032011", "31022011"},
    };
    open();
    tick(s->RadioButton1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.lent + " " + c.due);
        // FormCreate puts the screen back to its start before each case, and a good look-up of 1
        // arms the lend. Only then are the bad values typed over it.
        s->FormCreate();
        retype(s->Edit2, "1");
        press(Qt::Key_Return); // armed on a good code
        retype(s->Edit2, c.code);
        retype(s->MaskEdit1, c.lent);
        retype(s->MaskEdit2, c.due);
        ScriptedDialogs script; // what cannot be read stops the lend before its question
        // Called directly, so the DataSetError reaches the test instead of the program's error
        // guard, and no question is asked first.
        EXPECT_THROW(s->btEmprestarClick(), ds::DataSetError);
        EXPECT_EQ(script.questionCount(), 0);
        EXPECT_TRUE(stored(kLoans).isEmpty());
        EXPECT_EQ(stored(kAvailable), (QStringList{"1|1", "2|1", "3|1"}));
        EXPECT_TRUE(lendArmed());
    }
}

TEST_F(Loans, ALookUpOfACodeThatIsNotANumberSendsNothing)
{
    open();
    tick(s->RadioButton1);
    for (const char* code : {"", "x", "3;DELETE FROM tb_patrimonio"}) {
        SCOPED_TRACE(code);
        s->Edit2->setText(QString::fromUtf8(code));
        // The key handlers throw before arming either side, and the third code's statement never
        // reaches the file: three assets are still there.
        EXPECT_THROW(s->Edit2KeyPress(), ds::DataSetError);
        EXPECT_TRUE(lendIdle());
        s->Edit1->setText(QString::fromUtf8(code));
        EXPECT_THROW(s->Edit1KeyPress(), ds::DataSetError);
        EXPECT_TRUE(returnIdle());
    }
    EXPECT_EQ(stored(kAvailable).size(), 3);
}

// Another program deletes the asset while "Deseja confirmar o empréstimo" is open: Yes then
// writes nothing, says that no asset has the code, and leaves the lend armed.
TEST_F(Loans, AnAssetDeletedWhileTheQuestionIsOpenIsNotLentAndTheUserIsTold)
{
    class DeletedMeanwhile : public ScriptedDialogs {
      public:
        // Keeps the test so the statement can be run from inside the dialog.
        explicit DeletedMeanwhile(Loans& test) : test_(test) {}
        ui::Answer message(const ui::Question& question) override
        {
            // Deletes asset 3 only while the confirmation is open, after the look-up has already
            // armed the lend on it. The base class then gives the scripted answer.
            if (question.text == QStringLiteral("Deseja confirmar o empréstimo deste livro?"))
                test_.run("DELETE FROM tb_patrimonio WHERE idPatrimonio = 3", {});
            return ScriptedDialogs::message(question);
        }

      private:
        Loans& test_;
    };
    open();
    lookUpLend("3");
    typeHere("05032011");
    press(Qt::Key_Return);
    typeHere("20032011");
    pick(s->lkDesbravador, 0);
    DeletedMeanwhile script(*this);
    script.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    click("btEmprestar");
    ASSERT_EQ(script.questionCount(), 2);
    EXPECT_EQ(script.questions()[0].text.toStdString(), "Deseja confirmar o empréstimo deste livro?");
    EXPECT_EQ(script.lastQuestion().text.toStdString(), "Nenhum patrimônio cadastrado tem o código 3.");
    EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Erro Empréstimo");
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_TRUE(stored(kLoans).isEmpty());
    // Asset 3 is gone and the grid shows the two that are left.
    EXPECT_EQ(stored(kAvailable), (QStringList{"1|1", "2|1"}));
    EXPECT_EQ(statusColumn().size(), 2);
    EXPECT_TRUE(lendArmed());
}

TEST_F(Loans, AFailingAssetUpdateUndoesTheLoan)
{
    // Any update of an asset row aborts, so the lend fails after its confirmation was answered
    // Yes.
    sql("CREATE TRIGGER bloqueia BEFORE UPDATE ON tb_patrimonio BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    open();
    lookUpLend("3");
    retype(s->MaskEdit1, "05032011");
    retype(s->MaskEdit2, "20032011");
    pick(s->lkDesbravador, 0);
    ScriptedDialogs script;
    script.answer(ui::Answer::Yes);
    EXPECT_ANY_THROW(s->btEmprestarClick());
    EXPECT_EQ(script.questionCount(), 1); // no success message
    // No loan row is left from the failed lend: the loan and the asset mark go in together or not
    // at all.
    EXPECT_TRUE(stored(kLoans).isEmpty());
    EXPECT_TRUE(lendArmed());
}

TEST_F(Loans, TheReturnClosesTheOpenLoanFoundFirst)
{
    // loan(id, member, asset) makes an open loan dated 2011-01-10. Loan 1 is Ana's (member 2),
    // loan 2 is Bruno's, both of asset 1.
    loan(1, 2, 1);
    loan(2, 1, 1); // two open loans of one asset, as older files may hold
    run("UPDATE tb_patrimonio SET Disponivel = 0 WHERE idPatrimonio = 1", {});
    open();
    lookUpReturn("1");
    EXPECT_EQ(s->Edit4->text(), "BARRACA");
    EXPECT_EQ(s->Edit5->text(), "ANA");
    EXPECT_TRUE(returnArmed());
    // The return date comes filled with the fixture clock's day and fully selected, so typing
    // replaces it.
    EXPECT_EQ(s->edtdtdevolucao->text(), "15/05/2024");
    EXPECT_EQ(QApplication::focusWidget(), s->edtdtdevolucao);
    EXPECT_EQ(s->edtdtdevolucao->selectedText(), s->edtdtdevolucao->text());
    retype(s->edtdtdevolucao, "14052024");
    // "b" is stored as "B", and only loan 1, the one found first, is closed. Loan 2 stays open.
    giveBack("b");
    EXPECT_EQ(stored("SELECT idEmprestimo, idDesbravador, dataDevolucao, estado FROM tb_emprestimo ORDER BY "
                     "idEmprestimo"),
              (QStringList{"1|2|2024-05-14|B", "2|1|null|null"}));
    // Asset 1 is back in although loan 2 is still open: the return marks the asset, not the count
    // of loans.
    EXPECT_EQ(stored(kAvailable).first(), "1|1");
    EXPECT_EQ(statusColumn().first(), "Disponível");
    EXPECT_TRUE(returnIdle());
    EXPECT_TRUE(s->Edit1->text().isEmpty());
    EXPECT_EQ(s->focusWidget(), s->Edit1);
}

// A loan needs an asset. Per code: what the lend look-up says (nothing: armed), what the return
// look-up says (nothing: armed, with the borrower shown), what the return says, and the loans
// and asset marks left in the file.
struct LoanCode {
    const char* name;
    bool onLoan;           // asset 3 lent to Ana before the screen opens
    const char* statement; // then run on the file, or ""
    const char* code;
    const char* lendSays;
    const char* returnLookUpSays;
    const char* borrower;
    const char* returnSays;
    QStringList loans;
    QStringList available;
};

void PrintTo(const LoanCode& c, std::ostream* os)
{
    *os << c.name;
}

class LoanCodes : public Loans, public ::testing::WithParamInterface<LoanCode> {};

TEST_P(LoanCodes, ALoanNeedsAnAsset)
{
    const LoanCode& c = GetParam();
    if (c.onLoan)
        loan(1, 2, 3);
    if (*c.statement)
        run(QString::fromUtf8(c.statement), {});
    open();
    {
        ScriptedDialogs script;
        script.answer(ui::Answer::Ok);
        lookUpLend(c.code);
        // Refused at the look-up with the case's text.
        saidOnce(script, c.lendSays, "Erro Empréstimo", ui::Icon::Exclamation);
    }
    EXPECT_TRUE(lendIdle());
    EXPECT_EQ(s->Edit2->text(), "");
    EXPECT_EQ(s->Edit3->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), s->Edit2);
    // Emprestar reached all the same writes nothing.
    {
        retype(s->Edit2, c.code);
        retype(s->MaskEdit1, "05032011");
        retype(s->MaskEdit2, "20032011");
        pick(s->lkDesbravador, 0);
        ScriptedDialogs script;
        script.answer(ui::Answer::Ok);
        // Even with the edits filled and a member picked by hand, a direct click gives the same
        // refusal and writes no loan.
        s->btEmprestarClick();
        saidOnce(script, c.lendSays, "Erro Empréstimo", ui::Icon::Exclamation);
        EXPECT_TRUE(lendIdle());
    }

    ScriptedDialogs script;
    // An Ok is scripted only for a case whose return look-up refuses, so any other message fails
    // the test.
    if (*c.returnLookUpSays)
        script.answer(ui::Answer::Ok);
    lookUpReturn(c.code);
    if (*c.returnLookUpSays) {
        saidOnce(script, c.returnLookUpSays, "Erro Recebimento", ui::Icon::Exclamation);
        EXPECT_TRUE(returnIdle());
        EXPECT_EQ(s->Edit1->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), s->Edit1);
    } else {
        ASSERT_EQ(script.questionCount(), 0);
        ASSERT_TRUE(returnArmed());
        // The borrower is shown in capitals: "ANA" for member 2.
        EXPECT_EQ(s->Edit5->text().toStdString(), c.borrower);
        retype(s->edtsituacao, "B");
        script.answer(ui::Answer::Ok);
        click("btReceber");
        saidOnce(script, c.returnSays, "Recebimento Efetuado", ui::Icon::Information);
        EXPECT_TRUE(returnIdle());
    }
    // The Lent case closes loan 1 with today 2024-05-15 and state B, and Lona comes back in.
    // DeletedWhileLent closes it the same way, but only two assets are left.
    EXPECT_EQ(stored(kLoans), c.loans);
    EXPECT_EQ(stored(kAvailable), c.available);
}

INSTANTIATE_TEST_SUITE_P(
    Loans, LoanCodes,
    ::testing::Values(
        LoanCode{"NoSuchAsset",
                 false,
                 "",
                 "99",
                 "Nenhum patrimônio cadastrado tem o código 99.",
                 "Nenhum patrimônio cadastrado tem o código 99.",
                 "",
                 "",
                 {},
                 {"1|1", "2|1", "3|1"}},
        LoanCode{"Lent",
                 true,
                 "UPDATE tb_patrimonio SET Disponivel = 0 WHERE idPatrimonio = 3",
                 "3",
                 "O patrimônio Lona já está emprestado.",
                 "",
                 "ANA",
                 "Recebimento executado com sucesso.",
                 {"1|2|3|2011-01-10|null|2024-05-15|B"},
                 {"1|1", "2|1", "3|1"}},
        // Gone from the register while out, by another hand (the asset screen refuses it).
        LoanCode{"DeletedWhileLent",
                 true,
                 "DELETE FROM tb_patrimonio WHERE idPatrimonio = 3",
                 "3",
                 "Nenhum patrimônio cadastrado tem o código 3.",
                 "",
                 "ANA",
                 "Recebimento executado com sucesso.\rO patrimônio de código 3 não está mais cadastrado.",
                 {"1|2|3|2011-01-10|null|2024-05-15|B"},
                 {"1|1", "2|1"}}),
    [](const ::testing::TestParamInfo<LoanCode>& info) { return std::string(info.param.name); });

TEST_F(Loans, AnAvailableAssetIsRefusedOnTheReturnSide)
{
    open();
    tick(s->RadioButton2);
    retype(s->Edit1, "2");
    ScriptedDialogs script;
    script.answer(ui::Answer::Ok);
    press(Qt::Key_Return);
    ASSERT_EQ(script.questionCount(), 1);
    // Panela, asset 2, is not out, so the return refuses it by name and stays idle.
    EXPECT_EQ(script.lastQuestion().text.toStdString(), "O patrimônio Panela não está emprestado.");
    EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Erro Recebimento");
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_TRUE(s->Edit1->text().isEmpty());
    EXPECT_TRUE(s->Edit4->text().isEmpty());
    EXPECT_EQ(s->focusWidget(), s->Edit1);
    EXPECT_TRUE(returnIdle());
}

TEST_F(Loans, AnAssetMarkedUnavailableByHandIsTakenBackWithoutALoan)
{
    run("UPDATE tb_patrimonio SET Disponivel = 0 WHERE idPatrimonio = 3", {});
    // A loan of Lona already closed on 2011-01-20, while Lona is marked out by hand.
    loan(1, 2, 3, "2011-01-20"); // closed long ago
    open();
    EXPECT_EQ(statusColumn().last(), "Emprestado");
    lookUpReturn("3");
    EXPECT_EQ(s->Edit4->text(), "LONA");
    // No open loan, so no borrower is shown, yet the return arms.
    EXPECT_TRUE(s->Edit5->text().isEmpty());
    giveBack("O");
    // The closed loan is untouched and only the asset mark goes back to 1.
    EXPECT_EQ(stored("SELECT idEmprestimo, dataDevolucao, estado FROM tb_emprestimo"),
              QStringList{"1|2011-01-20|null"});
    EXPECT_EQ(stored(kAvailable).last(), "3|1");
    EXPECT_EQ(statusColumn().last(), "Disponível");
}

TEST_F(Loans, AReturnThatCannotBeReadOrStoredWritesNothingAndStaysArmed)
{
    loan(1, 1, 3);
    run("UPDATE tb_patrimonio SET Disponivel = 0 WHERE idPatrimonio = 3", {});
    const struct {
        const char* date;
        const char* state;
        bool failingAsset;
    } cases[] = {{"", "B", false}, {"3105", "B", false}, {"14052024", "BOM", false}, {"14052024", "B", true}};
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.state);
        // The trigger goes in through the module's own connection once the screen is open. As the
        // last case, it blocks nothing before it.
        if (c.failingAsset)
            DM->Conexao->execute("CREATE TRIGGER bloqueia BEFORE UPDATE ON tb_patrimonio BEGIN SELECT "
                                 "RAISE(ABORT, 'bloqueado'); END");
        lookUpReturn("3");
        ASSERT_TRUE(returnArmed());
        retype(s->edtdtdevolucao, c.date);
        retype(s->edtsituacao, c.state);
        ScriptedDialogs script;
        // Called directly so the error reaches the test, with no message asked first.
        EXPECT_ANY_THROW(s->btReceberClick());
        EXPECT_EQ(script.questionCount(), 0);
        EXPECT_EQ(stored("SELECT idEmprestimo, dataDevolucao, estado FROM tb_emprestimo"),
                  QStringList{"1|null|null"});
        EXPECT_EQ(stored(kAvailable).last(), "3|0");
        EXPECT_TRUE(returnArmed());
    }
}

// The return date lies between the loan's date and today, both included: any other is refused
// with the reason, nothing stored and the return still armed, the date left to be mended.
TEST_F(Loans, AReturnDateBeforeTheLoanOrAfterTodayIsRefused)
{
    // Dates around both limits. 09/01/2011 is a day before the loan and 16/05/2024 a day after
    // today, so both are refused, while 10/01/2011 and 15/05/2024 themselves are taken.
    loan(1, 1, 3); // lent on 10/01/2011; today is 15/05/2024
    run("UPDATE tb_patrimonio SET Disponivel = 0 WHERE idPatrimonio = 3", {});
    const struct {
        const char* typed;
        const char* refusal; // "" when taken
        const char* stored;
    } cases[] = {
        {"09012011",
         "A data de devolução (09/01/2011) não pode ser anterior à data do empréstimo (10/01/2011).",
         "1|null|null|0"},
        {"16052024", "A data de devolução (16/05/2024) não pode ser posterior à data de hoje (15/05/2024).",
         "1|null|null|0"},
        {"31122099", "A data de devolução (31/12/2099) não pode ser posterior à data de hoje (15/05/2024).",
         "1|null|null|0"},
        {"10012011", "", "1|2011-01-10|B|1"},
        {"15052024", "", "1|2024-05-15|B|1"},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case opens loan 1 and marks Lona out again, so a case that was taken doesn't change
        // the next.
        run("UPDATE tb_emprestimo SET dataDevolucao = NULL, estado = NULL", {});
        run("UPDATE tb_patrimonio SET Disponivel = 0 WHERE idPatrimonio = 3", {});
        lookUpReturn("3");
        ASSERT_TRUE(returnArmed());
        typeHere(c.typed); // over today's date, selected by the look-up
        retype(s->edtsituacao, "B");
        ScriptedDialogs script;
        script.answer(ui::Answer::Ok);
        click("btReceber");
        ASSERT_EQ(script.questionCount(), 1);
        // Loan and asset mark in one text: "1|null|null|0" means still open and still out.
        const std::string stored =
            this->stored(
                    "SELECT e.idEmprestimo, e.dataDevolucao, e.estado, p.Disponivel FROM tb_emprestimo e "
                    "JOIN tb_patrimonio p ON p.idPatrimonio = e.idPatrimonio")
                .join(',')
                .toStdString();
        EXPECT_EQ(stored, c.stored);
        if (!*c.refusal) {
            EXPECT_EQ(script.lastQuestion().text.toStdString(), "Recebimento executado com sucesso.");
            EXPECT_TRUE(returnIdle());
            continue;
        }
        EXPECT_EQ(script.lastQuestion().text.toStdString(), c.refusal);
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Erro Recebimento");
        EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
        EXPECT_TRUE(returnArmed());
        // The refused date stays in the edit in day/month/year form, for the user to correct.
        EXPECT_EQ(s->edtdtdevolucao->text().toStdString(),
                  QDate::fromString(c.typed, "ddMMyyyy").toString("dd/MM/yyyy").toStdString());
        EXPECT_EQ(QApplication::focusWidget(), s->edtdtdevolucao);
        // Esc disarms the return so the next case's look-up starts from idle.
        press(Qt::Key_Escape);
    }
}

// The return date comes filled with today's; a click into it and a date typed give that date, or
// a text the return refuses with a message: never the digits pushed into another part of the
// date (a year 8122 stored as a success).
TEST_F(Loans, ADateTypedAfterAClickIntoTheFilledReturnDateIsTheDateTyped)
{
    loan(1, 1, 3); // lent on 10/01/2011; today is 15/05/2024
    const struct {
        // The expected text of each case. With eight digits, every click spot gives the typed
        // date. With fewer digits, only the digits typed replace what is under the cursor: at 4,
        // "0" turns the month to 00, and at 6 or 7 the year becomes 2023.
        int spot; // the cursor place clicked at; -1: the middle of the edit
        const char* typed;
        const char* shown; // "" when any text that the return refuses with a message
    } cases[] = {
        {-1, "14052024", "14/05/2024"},
        {-1, "01022012", "01/02/2012"},
        {0, "14052024", "14/05/2024"},
        {1, "14052024", "14/05/2024"},
        {3, "14052024", "14/05/2024"},
        {4, "14052024", "14/05/2024"},
        {5, "14052024", "14/05/2024"},
        {7, "14052024", "14/05/2024"},
        {9, "14052024", "14/05/2024"},
        {10, "14052024", "14/05/2024"},
        {-1, "1405", ""},
        {-1, "140520", ""},
        {4, "0", "15/00/2024"},
        {6, "2023", "15/05/2023"},
        {7, "023", "15/05/2023"},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.spot) + " " + c.typed);
        run("UPDATE tb_emprestimo SET dataDevolucao = NULL, estado = NULL", {});
        run("UPDATE tb_patrimonio SET Disponivel = 0 WHERE idPatrimonio = 3", {});
        lookUpReturn("3");
        ASSERT_TRUE(returnArmed());
        ASSERT_EQ(s->edtdtdevolucao->text(), "15/05/2024");
        if (c.spot < 0)
            QTest::mouseClick(s->edtdtdevolucao, Qt::LeftButton);
        else
            QTest::mouseClick(s->edtdtdevolucao, Qt::LeftButton, Qt::NoModifier,
                              testkit::cursorSpot(s->edtdtdevolucao, c.spot));
        testkit::waitEvents();
        typeHere(c.typed);
        const QString shown = s->edtdtdevolucao->text();
        if (*c.shown) {
            EXPECT_EQ(shown.toStdString(), c.shown);
        }
        ScriptedDialogs script;
        script.answer(ui::Answer::Ok);
        // An exception is turned into a message as the program's guard does, so each case ends
        // with exactly one message, whether success, refusal or error.
        try {
            click("btReceber");
        } catch (const std::exception& e) { // as the program's error guard
            ui::showError(ui::errorText(e));
        }
        ASSERT_EQ(script.questionCount(), 1) << shown.toStdString();
        QDate date;
        // "Taken" means a readable date between the loan's 10/01/2011 and today's 15/05/2024, both
        // included. For example 14/05/2024 is taken and 15/00/2024 is not.
        const bool taken = db::dates::parseBrazilian(shown, &date) && date >= QDate(2011, 1, 10) &&
                           date <= QDate(2024, 5, 15);
        if (taken) {
            EXPECT_EQ(script.lastQuestion().text.toStdString(), "Recebimento executado com sucesso.");
            EXPECT_EQ(stored("SELECT dataDevolucao FROM tb_emprestimo"),
                      QStringList{db::dates::toStored(date)});
        } else {
            // A refused case must be one expected to be unreadable or the 15/00/2024 one. A date
            // that reads but is refused fails here.
            EXPECT_TRUE(QString(c.shown).isEmpty() || QString(c.shown) == "15/00/2024")
                << shown.toStdString();
            EXPECT_NE(script.lastQuestion().text.toStdString(), "Recebimento executado com sucesso.");
            EXPECT_EQ(stored("SELECT dataDevolucao FROM tb_emprestimo"), QStringList{"null"});
            press(Qt::Key_Escape);
        }
    }
}

TEST_F(Loans, EscResetsTheArmedSidesOnly)
{
    // Loan 1 is Bruno's open loan of Lona, so the return side can arm.
    loan(1, 1, 3);
    run("UPDATE tb_patrimonio SET Disponivel = 0 WHERE idPatrimonio = 3", {});
    open();
    // The lend side typed but not armed; the return side armed.
    tick(s->RadioButton1);
    retype(s->Edit2, "2");
    retype(s->MaskEdit1, "05032011");
    lookUpReturn("3");
    retype(s->edtsituacao, "R");
    ASSERT_TRUE(returnArmed());
    // With only the return armed, Esc clears the return's edits but not its state letter, and
    // leaves the lend side's typing as it was.
    press(Qt::Key_Escape);
    EXPECT_TRUE(returnIdle());
    for (QLineEdit* e : {static_cast<QLineEdit*>(s->Edit1), static_cast<QLineEdit*>(s->Edit4),
                         static_cast<QLineEdit*>(s->Edit5), static_cast<QLineEdit*>(s->edtdtdevolucao)})
        EXPECT_TRUE(e->text().remove('/').trimmed().isEmpty()) << e->objectName().toStdString();
    EXPECT_EQ(s->edtsituacao->text(), "R");
    EXPECT_EQ(s->Edit2->text(), "2");
    EXPECT_EQ(s->MaskEdit1->text(), "05/03/2011");
    EXPECT_EQ(s->focusWidget(), s->Edit1);
    EXPECT_TRUE(s->isVisible()); // Esc does not close the screen

    // With the lend armed, Esc clears the whole screen and disarms it.
    lookUpLend("2");
    ASSERT_TRUE(lendArmed());
    // With the lend armed, Esc clears the lend edits and the return's state too, and moves focus
    // back to the code.
    press(Qt::Key_Escape);
    EXPECT_TRUE(lendIdle());
    EXPECT_TRUE(s->Edit2->text().isEmpty());
    EXPECT_TRUE(s->Edit3->text().isEmpty());
    EXPECT_TRUE(s->edtsituacao->text().isEmpty());
    EXPECT_EQ(s->focusWidget(), s->Edit2);
    // Esc never removes a stored loan: Bruno's open loan is still there.
    EXPECT_TRUE(stored(kLoans).size() == 1);
}

TEST_F(Loans, TheBoxAndTheListIgnoreTheFiltersOtherScreensLeft)
{
    // Asset 3 gets no type, so the type filter set below would hide it.
    run("UPDATE tb_patrimonio SET idPatrimonioTipo = NULL WHERE idPatrimonio = 3", {});
    openModule();
    // As the visit screen and the asset printout by type leave them.
    DM->Desbravador->setFilter("ativo=true AND idDesbravador = 1");
    DM->Desbravador->setFiltered(true);
    DM->Patrimonio->setFilter("idPatrimonioTipo = 1");
    DM->Patrimonio->setFiltered(true);
    s = new TfrmPatrimonioEmprestimo();
    s->setAttribute(Qt::WA_DeleteOnClose, false);
    screen_ = s;
    s->show();
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    testkit::waitEvents();
    EXPECT_EQ(entries(s->lkDesbravador), (QStringList{"Ana", "Bruno"}));
    EXPECT_EQ(statusColumn().size(), 3);
    // No Downs picks Ana, member 2, whom the members filter would have hidden.
    lend("3", "05032011", "20032011", 0);
    EXPECT_EQ(stored(kLoans), QStringList{"1|2|3|2011-03-05|2011-03-20|null|null"});
    EXPECT_EQ(statusColumn(), (QStringList{"Disponível", "Disponível", "Emprestado"}));
}

TEST_F(Loans, TypedTextSitsInTheMiddleOfItsEdit)
{
    open();
    tick(s->RadioButton1);
    // The expected left margin is half the space the text leaves, measured with the edit's font
    // family at the default size.
    auto margin = [](QLineEdit* e) {
        QFont face;
        face.setFamily(e->font().family());
        return (e->width() - QFontMetrics(face).horizontalAdvance(e->text())) / 2;
    };
    retype(s->Edit2, "12");
    EXPECT_EQ(s->Edit2->textMargins().left(), margin(s->Edit2));
    EXPECT_GT(s->Edit2->textMargins().left(), 0);
    retype(s->MaskEdit1, "05032011");
    EXPECT_EQ(s->MaskEdit1->textMargins().left(), margin(s->MaskEdit1));
    // A text wider than the edit starts at the left edge.
    retype(s->Edit2, QString(60, QChar('9')));
    EXPECT_EQ(s->Edit2->textMargins().left(), 0);
}

} // namespace
