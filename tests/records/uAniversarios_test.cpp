// The birthdays screen: the month list read on its close, the grid written back to the member
// table, and the printout it opens.
#include "records/uAniversarios.h"
#include "uClubeFixture.h"

#include <QAbstractItemView>
#include <QApplication>

using testkit::ScriptedDialogs;

namespace {

class Birthdays : public clubetest::ClubFolder {
  public:
    // The seeds cover the month-list cases. DORA has no birth date. BRUNO is seeded with false yet
    // must still be listed in March. Members 7 and 8 share both name and birth date.
    void SetUp() override
    {
        ClubFolder::SetUp();
        member(1, "ANA", true, {}, "dtnascimento = '1998-03-02'");
        member(2, "BRUNO", false, {}, "dtnascimento = '2001-03-15'");
        member(3, "CARLOS", true, {}, "dtnascimento = '2000-07-20'");
        member(4, "DORA", true);
        member(5, "EDU", true, {}, "dtnascimento = '1999-03-15'");
        member(6, "FÁBIO", true, {}, "dtnascimento = '2000-02-29'");
        member(7, "ANA", true, {}, "dtnascimento = '2003-07-20'");
        member(8, "ANA", true, {}, "dtnascimento = '2003-07-20'");
        openModule();
        ASSERT_FALSE(HasFatalFailure());
        screen = show(new TfrmAniversarios());
    }

    // Opens the month list and leaves it on that entry with Enter, or with Esc when month is empty.
    void closeListOn(const QString& month)
    {
        ui::DropDownList* list = screen->listames;
        list->showPopup();
        testkit::waitEvents();
        if (month.isEmpty()) {
            QTest::keyClick(list->view(), Qt::Key_Escape);
        } else {
            // findText gives -1 for a name not in the list, which makes an invalid index, so
            // callers pass only month names the list holds.
            list->view()->setCurrentIndex(list->model()->index(list->findText(month), 0));
            QTest::keyClick(list->view(), Qt::Key_Return);
        }
        testkit::waitEvents();
    }
    // Rereads the grid and joins its first two cells with a space, for example "ANA 02/03/1998".
    QStringList rows()
    {
        screen->DBGrid1->reread();
        QStringList out;
        for (int row = 0; row < screen->DBGrid1->model()->rowCount(); ++row)
            out << screen->DBGrid1->cellText(row, 0) + " " + screen->DBGrid1->cellText(row, 1);
        return out;
    }
    // Print counts as live only when its image shows and its "off" twin is hidden.
    bool printLive() const
    {
        return screen->imgImprimir->isVisible() && !screen->imgImprimirOff->isVisible();
    }

    TfrmAniversarios* screen = nullptr;
};

TEST_F(Birthdays, OpensWithNoMonthChosenAndThePrintGreyed)
{
    QStringList months;
    for (int i = 0; i < screen->listames->count(); ++i)
        months << screen->listames->itemText(i);
    EXPECT_EQ(months, (QStringList{"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
                                   "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"}));
    EXPECT_EQ(screen->listames->currentIndex(), -1);
    EXPECT_FALSE(printLive());
    EXPECT_TRUE(screen->imgImprimirOff->isVisible());
    // The query filters by month and sorts only by day, so rows on the same day come in the
    // table's own order.
    EXPECT_EQ(screen->Query->query().sql(), "SELECT nome, dtnascimento FROM main.tb_desbravador\n"
                                            "WHERE MONTH([dtnascimento]) = :Mes\n"
                                            "ORDER BY DAY([dtnascimento])");
    EXPECT_EQ(screen->imgSair->toolTip(), "Sair do Sistema");
}

TEST_F(Birthdays, AMonthListsEveryoneBornInItByDayActiveOrNot)
{
    const struct {
        QString month;
        QStringList rows;
    } cases[] = {
        {"Março", {"ANA 02/03/1998", "BRUNO 15/03/2001", "EDU 15/03/1999"}},
        {"Janeiro", {}},
        {"Fevereiro", {"FÁBIO 29/02/2000"}},
        {"Julho", {"ANA 20/07/2003", "ANA 20/07/2003", "CARLOS 20/07/2000"}},
    };
    for (const auto& c : cases) {
        closeListOn(c.month);
        QStringList shown = rows();
        // Three July rows fall on the 20th. Sorting the text puts the two ANAs before CARLOS
        // whatever order the table gives.
        if (c.month == "Julho")
            shown.sort(); // equal days come in the file's order
        EXPECT_EQ(shown, c.rows) << c.month.toStdString();
        // Print is live exactly when the month lists someone; January lists no one.
        EXPECT_EQ(printLive(), !c.rows.isEmpty()) << c.month.toStdString();
    }
    QStringList titles;
    for (const ui::GridColumn& col : screen->DBGrid1->columns())
        titles << screen->Query->fieldByName(col.field)->displayLabel();
    EXPECT_EQ(titles, (QStringList{"Desbravador", "Data de Nascimento"}));
}

TEST_F(Birthdays, ArrowKeysOnTheClosedListDoNotReadAgainUntilItClosesOnceMore)
{
    closeListOn("Março");
    ASSERT_EQ(rows().size(), 3);
    screen->listames->setFocus();
    // The arrow moves the closed list from Março to Abril without a new read, so March's three
    // rows stay and print stays live.
    QTest::keyClick(screen->listames, Qt::Key_Down);
    testkit::waitEvents();
    EXPECT_EQ(screen->listames->currentText(), "Abril");
    EXPECT_EQ(rows().size(), 3);
    EXPECT_TRUE(printLive());

    screen->listames->showPopup();
    testkit::waitEvents();
    // Closing the popup with Esc now reads the entry the arrow left, April, which has no one born
    // in it.
    QTest::keyClick(screen->listames->view(), Qt::Key_Escape);
    testkit::waitEvents();
    EXPECT_EQ(rows(), QStringList());
    EXPECT_FALSE(printLive());
}

TEST_F(Birthdays, ClosingTheListWithNothingEverChosenReadsMonthZero)
{
    // With no entry ever chosen, the close still runs the query, for month zero, which matches no
    // member.
    closeListOn(QString());
    EXPECT_TRUE(screen->Query->isActive());
    EXPECT_EQ(rows(), QStringList());
    EXPECT_FALSE(printLive());
}

TEST_F(Birthdays, ANameChangedInTheGridIsWrittenToThatMember)
{
    closeListOn("Março");
    QAbstractItemView* grid = screen->DBGrid1;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // F2 opens the cell's editor. The next two checks make sure a line editor, not the grid, took
    // the focus.
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    auto* line = qobject_cast<QLineEdit*>(editor);
    ASSERT_NE(line, nullptr);
    line->selectAll();
    testkit::typeText(line, "ANA LÚCIA");
    QTest::keyClick(line, Qt::Key_Return);
    testkit::waitEvents();
    QTest::keyClick(grid, Qt::Key_Down); // leaving the row posts it
    testkit::waitEvents();
    EXPECT_EQ(screen->Query->state(), ds::State::Browse);
    EXPECT_EQ(column("SELECT Nome FROM tb_desbravador WHERE idDesbravador = 1"), QStringList{"ANA LÚCIA"});
    // The two other ANAs, 7 and 8, keep their name, so the write reached member 1 only.
    EXPECT_EQ(column("SELECT count(*) FROM tb_desbravador WHERE Nome = 'ANA'"), QStringList{"2"});
}

TEST_F(Birthdays, ABirthDateChangedInTheListIsWrittenToThatMember)
{
    closeListOn("Março");
    ds::DataSet* query = screen->Query;
    ASSERT_TRUE(query->locate("nome", "EDU"));
    query->edit();
    query->fieldByName("dtnascimento")->setAsString("16/03/1999");
    query->post();
    EXPECT_EQ(column("SELECT dtnascimento FROM tb_desbravador WHERE idDesbravador = 5"),
              QStringList{"1999-03-16"});
    // BRUNO shares the 15th of March with EDU and is left unchanged, so the write picks out one
    // member even when the dates match.
    EXPECT_EQ(column("SELECT dtnascimento FROM tb_desbravador WHERE idDesbravador = 2"),
              QStringList{"2001-03-15"});
}

TEST_F(Birthdays, AChangeWrittenFromTheListShowsAtOnceWhereverTheMembersAreRead)
{
    const struct {
        const char* member;
        const char* field;
        const char* typed;
        int id;
        const char* column;
        const char* stored;
    } cases[] = {
        {"ANA", "nome", "ANA LÚCIA", 1, "Nome", "ANA LÚCIA"},
        {"EDU", "dtnascimento", "16/03/1999", 5, "dtnascimento", "16/03/1999"},
    };
    closeListOn("Março");
    ds::DataSet* query = screen->Query;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        ASSERT_TRUE(query->locate("nome", QString::fromUtf8(c.member)));
        query->edit();
        query->fieldByName(QString::fromUtf8(c.field))->setAsString(QString::fromUtf8(c.typed));
        query->post();
        // Both member datasets must show the posted change at once, found by id, without being
        // reread by the test.
        for (ds::DataSet* members :
             {static_cast<ds::DataSet*>(DM->Desbravador), static_cast<ds::DataSet*>(DM->DesbravadorVisita)}) {
            ASSERT_TRUE(members->locate("idDesbravador", c.id));
            EXPECT_EQ(members->fieldByName(QString::fromUtf8(c.column))->displayText().toStdString(),
                      c.stored);
        }
    }
}

TEST_F(Birthdays, NamesakesBornTheSameDayAreNeverChangedTogether)
{
    closeListOn("Julho");
    ds::DataSet* query = screen->Query;
    ASSERT_TRUE(query->locate("nome", "ANA"));
    query->edit();
    query->fieldByName("nome")->setAsString("ANA MARIA");
    // Members 7 and 8 match on both listed fields, so the post throws and leaves the row in Edit.
    // cancel() discards it before the table is checked.
    EXPECT_THROW(query->post(), ds::DataSetError);
    EXPECT_EQ(query->state(), ds::State::Edit);
    query->cancel();
    EXPECT_EQ(column("SELECT Nome FROM tb_desbravador WHERE idDesbravador IN (7, 8)"),
              (QStringList{"ANA", "ANA"}));
}

TEST_F(Birthdays, AChangeLeftInTheGridIsWrittenBeforeAnotherMonthIsRead)
{
    closeListOn("Março");
    // What the grid leaves after a cell was typed over: the row edited, not yet written.
    ds::DataSet* query = screen->Query;
    ASSERT_TRUE(query->locate("nome", "EDU"));
    query->edit();
    query->fieldByName("nome")->setAsString("EDUARDO");

    // Closing the list on another month writes the pending edit before February is read.
    closeListOn("Fevereiro");
    EXPECT_EQ(column("SELECT Nome FROM tb_desbravador WHERE idDesbravador = 5"), QStringList{"EDUARDO"});
    EXPECT_EQ(rows(), QStringList{"FÁBIO 29/02/2000"});
}

TEST_F(Birthdays, ClosingWithAChangeInTheGridWritesItOrSaysItWasNotWritten)
{
    closeListOn("Março");
    ds::DataSet* query = screen->Query;
    ASSERT_TRUE(query->locate("nome", "BRUNO"));
    query->edit();
    query->fieldByName("nome")->setAsString("BRUNO LUIZ");
    // Closing the screen with a row still in Edit writes it.
    screen->closeScreen();
    testkit::waitEvents();
    EXPECT_EQ(column("SELECT Nome FROM tb_desbravador WHERE idDesbravador = 2"), QStringList{"BRUNO LUIZ"});

    // Namesakes born the same day cannot be told apart: the change is reported, not kept.
    delete screen;
    screen = show(new TfrmAniversarios());
    closeListOn("Julho");
    query = screen->Query;
    ASSERT_TRUE(query->locate("nome", "ANA"));
    query->edit();
    query->fieldByName("nome")->setAsString("ANA MARIA");
    // Closing may delete the screen, so it is tracked by a QPointer; the check below accepts
    // either deleted or hidden.
    QPointer<TfrmAniversarios> aberta(screen);
    {
        ScriptedDialogs script;
        script.answer(ui::Answer::Ok);
        screen->closeScreen();
        testkit::waitEvents();
        ASSERT_EQ(script.questionCount(), 1);
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Trilhamar");
        // Only the end of the message is checked; its full text is printed if the check fails.
        EXPECT_TRUE(script.lastQuestion().text.endsWith("A alteração não foi gravada."))
            << script.lastQuestion().text.toStdString();
    }
    EXPECT_TRUE(!aberta || !aberta->isVisible());
    EXPECT_EQ(column("SELECT Nome FROM tb_desbravador WHERE idDesbravador IN (7, 8)"),
              (QStringList{"ANA", "ANA"}));
}

TEST_F(Birthdays, PrintShowsTheListedMonthWithTheAgesOnThePrintingDay)
{
    closeListOn("Março");
    std::optional<rpt::Document> doc;
    ScriptedDialogs script;
    script.onPreview(testkit::capture(&doc));
    click(screen->imgImprimir);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->title, "Relatório de Aniversariantes");
    // doc->texts gives the texts printed by the named report element, one entry per printed copy.
    EXPECT_EQ(doc->texts("QRLabel7"), QStringList{"Março"});
    EXPECT_EQ(doc->texts("QRDBText1"), (QStringList{"ANA", "BRUNO", "EDU"}));
    EXPECT_EQ(doc->texts("QRDBText2"), (QStringList{"02/03/1998", "15/03/2001", "15/03/1999"}));
    // Printed on 10/03/2011.
    EXPECT_EQ(doc->texts("QRLabel1"), (QStringList{"13", "9", "11"}));
    EXPECT_EQ(doc->texts("sdRodapeGeradoEm"), QStringList{"Relatório gerado em 10/03/2011 09:15:00"});
}

} // namespace
