// The monthly-fee launch of the member screen, checked on the ledger rows of the file.
#include "data/Mensalidades.h"
#include "shell/uParametros.h"
#include "uDesbravadorFixture.h"

using membertest::MemberFolder;
using membertest::WatchingDialogs;
using testkit::ScriptedDialogs;
using ui::Answer;

namespace {

// Checks mensalidade::vencimentos(year, first month, due day) against a table. It must give one
// due date per month from the first month through December, each on the due day or on the month's
// last day when the month is shorter. A due day of 0 or 32 gives an empty list. In the 2011
// January case with day 31, February falls on the 28th because 2011 is not a leap year, while
// every other month keeps its 30 or 31.
TEST(FeeDueDates, FromTheFirstMonthThroughDecemberOnTheDueDayOrTheMonthsLastDay)
{
    // Shorthand so the long expected lists stay readable.
    auto d = [](int y, int m, int day) { return QDate(y, m, day); };
    // Builds an expected list month by month from `de` through 12, clamping the day to each
    // month's length. For 2024 from February with day 30, February gives qMin(30, 29) = 29 and
    // March gives 30, so the list opens 2024-02-29, 2024-03-30.
    auto mensais = [](int ano, int de, int dia) {
        QList<QDate> datas;
        for (int m = de; m <= 12; ++m)
            datas << QDate(ano, m, qMin(dia, QDate(ano, m, 1).daysInMonth()));
        return datas;
    };
    // One row per case; the case name is streamed into each failure message so a broken row names
    // itself.
    const struct {
        const char* caso;
        int ano, mes, dia;
        QList<QDate> esperado;
    } cases[] = {
        {"december", 2011, 12, 10, {d(2011, 12, 10)}},
        {"day 31 from january",
         2011,
         1,
         31,
         {d(2011, 1, 31), d(2011, 2, 28), d(2011, 3, 31), d(2011, 4, 30), d(2011, 5, 31), d(2011, 6, 30),
          d(2011, 7, 31), d(2011, 8, 31), d(2011, 9, 30), d(2011, 10, 31), d(2011, 11, 30), d(2011, 12, 31)}},
        {"day 31 from april: the first month too falls on its last day", 2011, 4, 31, mensais(2011, 4, 31)},
        {"day 30 from a leap february", 2024, 2, 30, mensais(2024, 2, 30)},
        {"day 29 from a common february", 2011, 2, 29, mensais(2011, 2, 29)},
        {"day 0", 2011, 11, 0, {}},
        {"day 32", 2011, 11, 32, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mensalidade::vencimentos(c.ano, c.mes, c.dia), c.esperado) << c.caso;
    // These two write the clamped first date as a literal, so the April and leap-February cases do
    // not rest only on mensais repeating the rule under test. Day 31 in April gives the 30th, and
    // day 30 in February 2024 gives the 29th.
    EXPECT_EQ(mensalidade::vencimentos(2011, 4, 31).first(), d(2011, 4, 30));
    EXPECT_EQ(mensalidade::vencimentos(2024, 2, 30).first(), d(2024, 2, 29));
}

// mesInicial(enrolment, today) picks the first month to launch in today's year. It gives the
// enrolment month when enrolment was this year, 1 when it was an earlier year, and 13, past
// December, when it falls in a later year.
TEST(FeeLaunchYear, ThisYearFromTheEnrolmentMonthOrFromJanuary)
{
    // Today is passed in rather than read from the clock, so the cases give the same result
    // whenever they run.
    const QDate hoje(2024, 5, 15);
    EXPECT_EQ(mensalidade::mesInicial(QDate(2024, 3, 15), hoje), 3);
    // The last day of the year still gives month 12.
    EXPECT_EQ(mensalidade::mesInicial(QDate(2024, 12, 31), hoje), 12);
    EXPECT_EQ(mensalidade::mesInicial(QDate(2011, 3, 15), hoje), 1);
    // A January date of the next year gives 13, not 1: the year is decided before the month.
    EXPECT_EQ(mensalidade::mesInicial(QDate(2025, 1, 2), hoje), 13);
}

// Fixture for the fee launch of member 7. Each test calls member() and open() itself, and the
// helpers below write straight into the file and refresh the screen's datasets when these exist.
class FeeLaunch : public MemberFolder {
  public:
    void SetUp() override
    {
        // The base SetUp runs first, since the inserts below need the tables it provides.
        MemberFolder::SetUp();
        // History 4, type 'E', is the one every test names as CodigoMensalidade. Its description
        // starts each written row's Descricao, as in "MENSALIDADE DO MÊS 3/2024".
        sql("INSERT INTO tb_lancamento_historico (idLancamentoHistorico, Descricao, Tipo) VALUES "
            "(4, 'MENSALIDADE', 'E')");
        // A ledger row of someone else: the new keys follow it.
        sql("INSERT INTO tb_lancamento (idLancamento, idDesbravador, Tipo, Valor, Descricao) "
            "VALUES (41, 99, 'S', 5, 'OUTRO')");
    }
    // Replaces the parameters with exactly one row. The three values go into the SQL as they are,
    // so callers pass SQL literals such as "NULL", "10" or "15.5".
    void parameters(const QString& historico, const QString& dia, const QString& valor)
    {
        run("DELETE FROM tb_parametros");
        run(QStringLiteral("INSERT INTO tb_parametros (CodigoMensalidade, DiaVencimentoMensalidade, "
                           "ValorMensalidade) VALUES (%1, %2, %3)")
                .arg(historico, dia, valor));
        // The refresh runs only when DM is set, so the helper also works ahead of open(), where
        // most tests call it.
        if (DM)
            DM->Parametros->refresh();
    }
    // Sets member 7's enrolment date. The argument is an SQL literal with its own quotes, such as
    // "'2024-03-15'", or NULL.
    void enrolment(const QString& date)
    {
        run(QStringLiteral("UPDATE tb_desbravador SET dtMatricula = %1 WHERE idDesbravador = 7").arg(date));
        if (DM)
            DM->Desbravador->refresh();
    }
    // Every column of member 7's ledger rows in key order, one pipe-joined string per row. For the
    // March enrolment the first row reads "42|2024-05-15|2024-03-10|4|E|7|MENSALIDADE DO MÊS
    // 3/2024|20|null", where the empty payment date prints as "null".
    QStringList fees()
    {
        return rows("SELECT idLancamento, dtLancamento, dtVencimento, idLancamentoHistorico, Tipo, "
                    "idDesbravador, Descricao, Valor, dtPagamento FROM tb_lancamento WHERE idDesbravador = 7 "
                    "ORDER BY idLancamento");
    }
    // Only the due dates, for cases that vary nothing else.
    QStringList dueDates()
    {
        return rows("SELECT dtVencimento FROM tb_lancamento WHERE idDesbravador = 7 ORDER BY idLancamento");
    }
    QString flag()
    {
        // value(0) gives an empty string rather than failing when member 7 has no row.
        return rows("SELECT mensalidadelancada FROM tb_desbravador WHERE idDesbravador = 7").value(0);
    }
};

// Launch for a March 2024 enrolment with no due day in the parameters. The expected rows fall on
// the 10th, so a NULL due day is taken as 10, and one launch writes March through December.
TEST_F(FeeLaunch, MarchEnrolmentLaunchesTenFeesInOneGoWithTheBarAtFullOnSuccess)
{
    member(7, "BRUNO", "Ativo = 1, dtMatricula = '2024-03-15'");
    parameters("4", "NULL", "20");
    open();
    // Before the launch the greyed twin is hidden, so the live fee button is offered.
    EXPECT_FALSE(picture("btMensalidadeOff")->isVisible());
    WatchingDialogs script;
    int barAtSuccess = -1;
    bool panelAtSuccess = false, toolbarAtSuccess = true;
    // Runs just before each message box. At the success message it records the bar and whether the
    // progress panel and the toolbar are showing, the one moment the launch's working state can be
    // seen from outside.
    script.beforeMessage = [&](const ui::Question& q) {
        if (q.text == "Mensalidades lançadas com sucesso!") {
            barAtSuccess = screen->barra->value();
            panelAtSuccess = screen->Panel1->isVisible();
            toolbarAtSuccess = screen->pnControle->isVisible();
        }
    };
    // Answers are used in order: Yes to the confirmation, Ok to the success message.
    script.answer(Answer::Yes).answer(Answer::Ok);
    click("btMensalidade");

    ASSERT_EQ(script.questionCount(), 2);
    EXPECT_EQ(script.questions()[0].text.toStdString(),
              "Deseja lançar as mensalidades para este Desbravador?");
    EXPECT_EQ(script.questions()[0].caption, "Mensalidades");
    EXPECT_EQ(script.questions()[1].text.toStdString(), "Mensalidades lançadas com sucesso!");
    EXPECT_EQ(script.questions()[1].caption, "Mensalidades");
    EXPECT_EQ(script.questions()[1].icon, ui::Icon::Information);
    EXPECT_EQ(script.questions()[1].buttons, ui::Buttons::Ok);
    // The bar reaches 100 and the panel replaces the toolbar before the success message; the
    // checks below show both switched back after it.
    EXPECT_EQ(barAtSuccess, 100);
    EXPECT_TRUE(panelAtSuccess);
    EXPECT_FALSE(toolbarAtSuccess);

    // Keys follow the other member's row 41: month m gets 39 + m, so March is 42 and December 51.
    // Each row is dated today, 2024-05-15, and falls due on the 10th of its month.
    QStringList expected;
    for (int m = 3; m <= 12; ++m)
        expected << QStringLiteral("%1|2024-05-15|2024-%2-10|4|E|7|MENSALIDADE DO MÊS %3/2024|20|null")
                        .arg(39 + m)
                        .arg(m, 2, 10, QLatin1Char('0'))
                        .arg(m);
    EXPECT_EQ(fees(), expected);
    EXPECT_EQ(flag(), "1");
    // After the message the panel is gone, and the toolbar is back with the focus.
    EXPECT_FALSE(screen->Panel1->isVisible());
    EXPECT_TRUE(screen->pnControle->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), screen->pnControle);
    EXPECT_EQ(DM->Lancamento->state(), ds::State::Browse);
    // The ledger dataset ends in Browse on the last row written, key 51.
    EXPECT_EQ(DM->LancamentoidLancamento->asInteger(), 51);
    EXPECT_EQ(screen->DBEdit2->text(), "BRUNO");
    // This year's fees are launched: the button is no longer offered.
    EXPECT_TRUE(picture("btMensalidadeOff")->isVisible());
}

// The progress panel may not partly overlap any visible control. A control either lies clear of it
// or wholly holds it, as a frame behind it does. The member's note field stays visible throughout.
TEST_F(FeeLaunch, TheProgressPanelHidesNothingTheUserReads)
{
    member(7, "BRUNO", "Ativo = 1, dtMatricula = '2011-03-15', Observacao = 'Alergia a camarão'");
    parameters("4", "NULL", "20");
    open();
    WatchingDialogs script;
    QStringList covered;
    bool panelShown = false;
    script.beforeMessage = [&](const ui::Question& q) {
        if (q.text != "Mensalidades lançadas com sucesso!")
            return;
        // Every control on screen while the launch runs, bar the panel itself and the background.
        ui::Panel* panel = screen->Panel1;
        panelShown = panel->isVisible();
        // The panel's rectangle in screen coordinates, so every widget is compared in the same
        // frame.
        const QRect area(panel->mapTo(screen, QPoint(0, 0)), panel->size());
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            // Hidden widgets, the panel with its children, and the widget named "area" are left
            // out.
            if (!w->isVisible() || w == panel || panel->isAncestorOf(w) || w->objectName() == "area")
                continue;
            const QRect r(w->mapTo(screen, QPoint(0, 0)), w->size());
            // A widget that wholly contains the panel lies behind it, so only partial overlap
            // counts as covering.
            if (r.intersects(area) && !r.contains(area))
                covered << w->objectName() + " " + w->metaObject()->className();
        }
    };
    script.answer(Answer::Yes).answer(Answer::Ok);
    click("btMensalidade");
    ASSERT_TRUE(panelShown);
    EXPECT_EQ(covered, QStringList());
    EXPECT_TRUE(screen->DBMemo2->isVisible());
    EXPECT_EQ(fees().size(), 12); // enrolled in an earlier year: the whole current year
}

// Each case clears member 7's fees, sets the due day and the enrolment, and launches once, always
// at 15.5. In the October case with day 5, the enrolment month is launched whole even though its
// due day falls before the enrolment day.
TEST_F(FeeLaunch, DueDayAndEnrolmentMonthDecideTheRows)
{
    member(7, "BRUNO");
    open();
    const struct {
        const char* caso;
        const char* matricula;
        const char* dia;
        QStringList vencimentos;
    } cases[] = {
        {"december", "'2024-12-03'", "NULL", {"2024-12-10"}},
        {"due before the enrolment day", "'2024-10-20'", "5", {"2024-10-05", "2024-11-05", "2024-12-05"}},
        {"day 31 in short months",
         "'2024-08-01'",
         "31",
         {"2024-08-31", "2024-09-30", "2024-10-31", "2024-11-30", "2024-12-31"}},
        {"day 31 from an april enrolment",
         "'2024-04-15'",
         "31",
         {"2024-04-30", "2024-05-31", "2024-06-30", "2024-07-31", "2024-08-31", "2024-09-30", "2024-10-31",
          "2024-11-30", "2024-12-31"}},
        {"day 30 from a february enrolment",
         "'2024-02-01'",
         "30",
         {"2024-02-29", "2024-03-30", "2024-04-30", "2024-05-30", "2024-06-30", "2024-07-30", "2024-08-30",
          "2024-09-30", "2024-10-30", "2024-11-30", "2024-12-30"}},
        {"this year's enrolment", "'2024-11-30'", "30", {"2024-11-30", "2024-12-30"}},
    };
    for (const auto& c : cases) {
        // Cleared in the file and in the dataset, so each case starts with no fee of member 7 this
        // year.
        run("DELETE FROM tb_lancamento WHERE idDesbravador = 7");
        DM->Lancamento->refresh();
        parameters("4", c.dia, "15.5");
        enrolment(c.matricula);
        ScriptedDialogs script;
        script.answer(Answer::Yes).answer(Answer::Ok);
        click("btMensalidade");
        EXPECT_EQ(script.lastQuestion().text.toStdString(), "Mensalidades lançadas com sucesso!") << c.caso;
        EXPECT_EQ(dueDates(), c.vencimentos) << c.caso;
        EXPECT_EQ(screen->barra->value(), 100) << c.caso;
        // An unused queued answer means the dialogs went another way. The loop stops rather than
        // run the next cases on a script out of step.
        if (!script.allUsed())
            return;
    }
    // Fees of this year now block the button.
    EXPECT_TRUE(picture("btMensalidadeOff")->isVisible());
    // feeButtonUnderMouse names which twin takes a click at the button's place.
    EXPECT_EQ(feeButtonUnderMouse(), "btMensalidadeOff");
}

// Each refused launch shows one message with only Ok, writes no row, leaves the flag at 0, and
// restores the toolbar without the panel. The causes are no enrolment date, a due day outside 1 to
// 31, and an enrolment only in a later year. For the last one the message gives the date as
// day/month/year.
TEST_F(FeeLaunch, ALaunchThatCannotRunSaysWhyAndStoresNothing)
{
    member(7, "BRUNO");
    open();
    const struct {
        const char* caso;
        const char* matricula;
        const char* dia;
        const char* texto;
    } cases[] = {
        {"no enrolment date", "NULL", "10",
         "O desbravador não tem data de matrícula. Informe-a para lançar as mensalidades."},
        {"a due day outside the month", "'2011-04-15'", "32",
         "O dia de vencimento 32 dos parâmetros não é um dia do mês (1 a 31). Nenhuma mensalidade foi "
         "lançada."},
        {"enrolled only next year", "'2025-02-01'", "10",
         "O desbravador se matricula em 01/02/2025: não há mensalidade de 2024 a lançar."},
    };
    // Nothing is written in any case, so parameters and enrolment are simply reset each time
    // without clearing the ledger.
    for (const auto& c : cases) {
        parameters("4", c.dia, "20");
        enrolment(c.matricula);
        ScriptedDialogs script;
        script.answer(Answer::Yes).answer(Answer::Ok);
        click("btMensalidade");
        EXPECT_EQ(script.lastQuestion().text.toStdString(), c.texto) << c.caso;
        EXPECT_EQ(script.lastQuestion().buttons, ui::Buttons::Ok) << c.caso;
        EXPECT_TRUE(fees().isEmpty()) << c.caso;
        EXPECT_EQ(flag(), "0") << c.caso;
        EXPECT_FALSE(screen->Panel1->isVisible()) << c.caso;
        EXPECT_TRUE(screen->pnControle->isVisible()) << c.caso;
    }
}

// With the fee value missing, the launch warns and opens the parameters screen modally, then
// writes with what was typed there. The enrolment of 2 November 2024 gives two rows, November and
// December.
TEST_F(FeeLaunch, AMissingParameterOpensTheParametersScreenAndTheRowsCarryWhatIsTypedThere)
{
    member(7, "BRUNO", "Ativo = 1, dtMatricula = '2024-11-02'");
    parameters("4", "NULL", "NULL");
    open();
    ScriptedDialogs script;
    script.answer(Answer::Yes).answer(Answer::Ok);
    // Runs when the modal dialog opens, which must be the parameters screen. It clicks edit,
    // replaces the value field's text and saves.
    script.onModal([](QDialog& d) {
        auto* parametros = qobject_cast<TfrmParametros*>(&d);
        ASSERT_NE(parametros, nullptr);
        QTest::mouseClick(d.findChild<ui::Picture*>("btEditar"), Qt::LeftButton, Qt::NoModifier,
                          QPoint(5, 5));
        parametros->DBEdit1->setFocus();
        // Selecting all first makes the typed text replace the field's content instead of adding
        // to it.
        parametros->DBEdit1->selectAll();
        // Typed with a decimal comma; the rows below hold 32.5.
        testkit::typeText(parametros->DBEdit1, "32,50");
        QTest::mouseClick(d.findChild<ui::Picture*>("btSalvar"), Qt::LeftButton, Qt::NoModifier,
                          QPoint(5, 5));
    });
    // The third answer is for the success message that follows the modal.
    script.answer(Answer::Ok);
    click("btMensalidade");
    // Three messages: the confirmation, the missing-parameter warning and the success message.
    ASSERT_EQ(script.questionCount(), 3);
    EXPECT_EQ(script.questions()[1].text.toStdString(),
              "Algum parâmetro necessário para o lançamento das mensalidades não foi encontrado.\n"
              "Será necessário informá-lo agora para que você consiga executar a operação.");
    EXPECT_EQ(script.questions()[1].caption.toStdString(), "Parâmetro não encontrado");
    EXPECT_EQ(script.questions()[1].icon, ui::Icon::Exclamation);
    EXPECT_EQ(script.modalCount(), 1);
    // Both rows carry the typed value and the history already in the parameters.
    EXPECT_EQ(rows("SELECT Valor, idLancamentoHistorico FROM tb_lancamento WHERE idDesbravador = 7"),
              (QStringList{"32.5|4", "32.5|4"}));
    EXPECT_EQ(flag(), "1");
}

// With no parameters row, and the parameters screen closed untouched, the launch stops with a
// message and writes nothing.
TEST_F(FeeLaunch, ParametersLeftMissingStopTheLaunch)
{
    member(7, "BRUNO", "Ativo = 1, dtMatricula = '2011-11-02'");
    open(); // no parameters row at all
    ScriptedDialogs script;
    // Yes to the confirmation and Ok to the warning, then an empty handler that leaves the modal
    // as it is, and Ok to the final message.
    script.answer(Answer::Yes).answer(Answer::Ok).onModal([](QDialog&) {}).answer(Answer::Ok);
    click("btMensalidade");
    EXPECT_EQ(script.lastQuestion().text.toStdString(),
              "As mensalidades não foram lançadas: o histórico e o valor da mensalidade precisam estar "
              "informados nos parâmetros.");
    EXPECT_TRUE(fees().isEmpty());
    EXPECT_TRUE(screen->pnControle->isVisible());
}

// A trigger refuses the June row, which comes after March, April and May. None of them stays, so
// the launch's rows go in as one unit. The message shows the file's error text under a stop icon.
TEST_F(FeeLaunch, AFailingRowUndoesTheWholeLaunch)
{
    member(7, "BRUNO", "Ativo = 1, dtMatricula = '2024-03-15'");
    // Due day 10, so the June row the trigger matches is 2024-06-10.
    parameters("4", "10", "20");
    // The file refuses the June fee.
    sql("CREATE TRIGGER recusa BEFORE INSERT ON tb_lancamento WHEN NEW.dtVencimento = '2024-06-10' "
        "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    open();
    ScriptedDialogs script;
    script.answer(Answer::Yes).answer(Answer::Ok);
    click("btMensalidade");
    EXPECT_EQ(script.lastQuestion().caption, "Trilhamar");
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Stop);
    EXPECT_TRUE(script.lastQuestion().text.contains("recusado")) << script.lastQuestion().text.toStdString();
    EXPECT_TRUE(fees().isEmpty());
    // The flag stays at 0 along with the rows.
    EXPECT_EQ(flag(), "0");
    EXPECT_FALSE(screen->Panel1->isVisible());
    EXPECT_TRUE(screen->pnControle->isVisible());
    EXPECT_EQ(DM->Lancamento->state(), ds::State::Browse);
    EXPECT_EQ(DM->Lancamento->recordCount(), 1); // only the other member's row

    // Once the file accepts it, the same launch goes through whole.
    DM->Conexao->execute("DROP TRIGGER recusa");
    script.answer(Answer::Yes).answer(Answer::Ok);
    click("btMensalidade");
    // March through December: ten rows.
    EXPECT_EQ(fees().size(), 10);
}

// Saving a new member asks about the fees after the save, and Yes launches them for the new key.
// An enrolment of 1 December 2024 with no due day gives a single fee on 2024-12-10.
TEST_F(FeeLaunch, SavingANewMemberOffersTheLaunchAndYesRunsIt)
{
    parameters("4", "NULL", "20");
    open();
    ScriptedDialogs script;
    click("btnovo");
    testkit::typeText(screen->DBEdit2, "BRUNO");
    // Ticks Ativo by clicking inside its box.
    QTest::mouseClick(screen->checks.value("Ativo"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 9));
    // Focus and Home put the cursor at the start of the date edit before typing.
    screen->DBEdit8->setFocus(Qt::TabFocusReason);
    testkit::pressKey(screen->DBEdit8, Qt::Key_Home);
    testkit::typeText(screen->DBEdit8, "01/12/2024");
    // Yes to saving, Yes to launching, Ok to the success message.
    script.answer(Answer::Yes).answer(Answer::Yes).answer(Answer::Ok);
    click("btSalvar");
    // The other member's ledger row still points to 99, so the new key is 100.
    EXPECT_EQ(
        rows("SELECT idDesbravador, dtVencimento, Descricao FROM tb_lancamento WHERE idLancamento > 41"),
        QStringList{"100|2024-12-10|MENSALIDADE DO MÊS 12/2024"});
    EXPECT_TRUE(picture("btMensalidadeOff")->isVisible());
}

// Today is 15/05/2024. The launch covers this year only, never writes a month that already holds a
// fee of the fee history, and leaves the button in step with what it wrote.
TEST_F(FeeLaunch, TheLaunchWritesThisYearsMissingMonthsOnlyAndTheButtonFollows)
{
    // Launch cases for member 7 with the due day left to its default of 10.
    member(7, "BRUNO");
    parameters("4", "NULL", "20");
    open();
    // Expected due dates: the 10th of each month from `de` through December, less the dates in
    // `menos`. mensais(4, {"2024-05-10"}) gives April and June through December.
    auto mensais = [](int de, QStringList menos = {}) {
        QStringList datas;
        for (int m = de; m <= 12; ++m)
            datas << QStringLiteral("2024-%1-10").arg(m, 2, 10, QLatin1Char('0'));
        for (const QString& d : menos)
            datas.removeAll(d);
        return datas;
    };
    const struct {
        const char* caso;
        const char* matricula;
        QStringList antes; // fee rows already in the file: "history|due date"
        bool botaoAntes;   // the fee button offered before the launch
        int lancamentos;   // launches in a row
        QStringList escritas;
    } cases[] = {
        {"enrolled this year in March", "'2024-03-15'", {}, true, 1, mensais(3)},
        {"enrolled in an earlier year", "'2011-03-15'", {}, true, 1, mensais(1)},
        {"some months already launched",
         "'2024-03-15'",
         {"4|2024-03-10", "4|2024-05-31", "4|2023-04-10", "9|2024-04-10"},
         false,
         1,
         mensais(4, {"2024-05-10"})},
        {"launched twice", "'2011-03-15'", {}, true, 2, mensais(1)},
    };
    // In "some months already launched", March and May already hold history-4 fees, and May's
    // falls on the 31st, so a month counts as filled whatever the day. The launch therefore writes
    // April and June to December. The April row of history 9 and the April fee of 2023 do not fill
    // a month. That history-4 fee this year also keeps the button blocked before the launch.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        run("DELETE FROM tb_lancamento WHERE idDesbravador = 7");
        // Rows put in beforehand take keys 101 to 104, which the query below leaves out, so only
        // the rows the launch wrote are compared.
        int id = 100;
        for (const QString& linha : c.antes)
            run(QStringLiteral("INSERT INTO tb_lancamento (idLancamento, idDesbravador, Tipo, Valor, "
                               "idLancamentoHistorico, dtVencimento) VALUES (%1, 7, 'E', 20, %2, '%3')")
                    .arg(++id)
                    .arg(linha.section('|', 0, 0), linha.section('|', 1, 1)));
        DM->Lancamento->refresh();
        enrolment(c.matricula);
        // The button is offered exactly when the greyed twin is hidden.
        EXPECT_EQ(!picture("btMensalidadeOff")->isVisible(), c.botaoAntes);

        ScriptedDialogs script;
        for (int i = 0; i < c.lancamentos; ++i) {
            // When the button is offered, a click asks for confirmation. Otherwise
            // LancarMensalidades is called directly and, with only Ok queued, asks none.
            if (!picture("btMensalidadeOff")->isVisible()) {
                script.answer(Answer::Yes).answer(Answer::Ok);
                click("btMensalidade");
            } else {
                // As after saving a new member, the launch runs whatever the button shows.
                script.answer(Answer::Ok);
                screen->LancarMensalidades();
            }
        }
        EXPECT_EQ(
            rows("SELECT dtVencimento FROM tb_lancamento WHERE idDesbravador = 7 AND (idLancamento < 100 "
                 "OR idLancamento > 104) ORDER BY dtVencimento"),
            c.escritas);
        // A second launch in the same year writes nothing more and says the year's fees are
        // already launched. So "launched twice" still shows January to December once.
        EXPECT_EQ(script.questions().last().text.toStdString(),
                  c.lancamentos == 1 ? "Mensalidades lançadas com sucesso!"
                                     : "As mensalidades de 2024 deste desbravador já estão lançadas.");
        // Fees of this year now: the button is no longer offered.
        EXPECT_TRUE(picture("btMensalidadeOff")->isVisible());
    }
}

// The fee the club charges now: the parameters changed by the SQL console (the program's own
// connection) or by another program after they were read are the ones the launch checks and
// writes.
TEST_F(FeeLaunch, TheLaunchChecksAndWritesTheParametersAsTheFileHoldsThemNow)
{
    // Parameters changed after the screen read them are the ones the launch checks and writes. The
    // change may come through the program's own connection or from outside it. An emptied value
    // sends the launch down the missing-parameter path and writes nothing.
    member(7, "BRUNO", "Ativo = 1, dtMatricula = '2024-11-02'");
    parameters("4", "NULL", "27.5");
    openModule();
    const struct {
        const char* caso;
        bool console; // the program's connection; otherwise another program's
        const char* mudanca;
        QStringList escritas; // the member's fee amounts written
        QStringList mensagens;
    } cases[] = {
        {"the console raises the fee",
         true,
         "UPDATE tb_parametros SET ValorMensalidade = 30",
         {"30", "30"},
         {"Deseja lançar as mensalidades para este Desbravador?", "Mensalidades lançadas com sucesso!"}},
        {"another program raises it",
         false,
         "UPDATE tb_parametros SET ValorMensalidade = 31.5",
         {"31.5", "31.5"},
         {"Deseja lançar as mensalidades para este Desbravador?", "Mensalidades lançadas com sucesso!"}},
        {"another program empties it",
         false,
         "UPDATE tb_parametros SET ValorMensalidade = NULL",
         {},
         {"Deseja lançar as mensalidades para este Desbravador?",
          "Algum parâmetro necessário para o lançamento das mensalidades não foi encontrado.\nSerá "
          "necessário informá-lo agora para que você consiga executar a operação.",
          "As mensalidades não foram lançadas: o histórico e o valor da mensalidade precisam estar "
          "informados nos parâmetros."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        sql("DELETE FROM tb_lancamento WHERE idDesbravador = 7");
        // Each case restores 27.5 and refreshes before opening, so the change below is the only
        // difference from what the screen read.
        sql("UPDATE tb_parametros SET ValorMensalidade = 27.5");
        DM->Parametros->refresh();
        open();
        if (c.console)
            EXPECT_EQ(DM->Conexao->execute(QString::fromUtf8(c.mudanca)), 1);
        else
            sql(QString::fromUtf8(c.mudanca));
        ScriptedDialogs script;
        script.answer(Answer::Yes).answer(Answer::Ok);
        if (c.escritas.isEmpty()) // the parameters screen comes and is closed as it is
            script.onModal([](QDialog&) {}).answer(Answer::Ok);
        click("btMensalidade");
        QStringList said;
        for (const ui::Question& q : script.questions())
            said << q.text;
        EXPECT_EQ(said, c.mensagens);
        if (c.escritas.isEmpty()) {
            // value(1) yields a default question when fewer than two were asked, so the check
            // fails instead of reading past the end.
            EXPECT_EQ(script.questions().value(1).caption, "Parâmetro não encontrado");
        }
        EXPECT_EQ(rows("SELECT Valor FROM tb_lancamento WHERE idDesbravador = 7"), c.escritas);
        // The screen is deleted so that open() in the next case builds a new one, and the pointer
        // is cleared so the deleted screen is never reached.
        delete screen;
        screen = nullptr;
    }
}

} // namespace
