// Stored dates read, written and filtered unchanged whatever the machine's time zone, also on the
// days Brazilian clocks jumped an hour (midnight did not exist on the first day of summer time,
// and the last hour of its last Saturday happened twice).
#include "Fixture.h"
#include "platform/db/Dates.h"
#include "support/Printers.h"

#include <ctime>

using namespace dstest;

namespace {

// The machine's zone set to São Paulo for the test, then put back.
class SaoPauloTime {
  public:
    SaoPauloTime() : had_(qEnvironmentVariableIsSet("TZ")), previous_(qgetenv("TZ"))
    {
        qputenv("TZ", "America/Sao_Paulo");
        tzset();
    }
    ~SaoPauloTime()
    {
        if (had_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
    }

  private:
    bool had_;
    QByteArray previous_;
};

struct Stored {
    const char* text;    // as the file holds it
    const char* shown;   // as a field shows it
    const char* literal; // the same instant in a filter
};

// Summer-time starts (no midnight) and ends (23:00 to 23:59 twice), 2013 to 2019.
const Stored kDates[] = {
    {"2013-10-20", "20/10/2013", "#20/10/2013#"},
    {"2014-10-19", "19/10/2014", "#19/10/2014#"},
    {"2015-10-18", "18/10/2015", "#18/10/2015#"},
    {"2016-10-16", "16/10/2016", "#16/10/2016#"},
    {"2017-10-15", "15/10/2017", "#15/10/2017#"},
    {"2018-11-04", "04/11/2018", "#04/11/2018#"},
    {"2018-11-04 00:30:00", "04/11/2018 0:30:00", "#04/11/2018 0:30:00#"},
    {"2019-02-16 23:30:00", "16/02/2019 23:30:00", "#16/02/2019 23:30:00#"},
    {"2019-02-17", "17/02/2019", "#17/02/2019#"},
    {"2018-02-18", "18/02/2018", "#18/02/2018#"},
};

class DatesTest : public DatabaseTest {
  protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec("CREATE TABLE tb_lancamento (idLancamento INTEGER PRIMARY KEY, dtVencimento TEXT)");
        int id = 0;
        for (const Stored& s : kDates)
            exec(QStringLiteral("INSERT INTO tb_lancamento VALUES (%1, '%2')").arg(++id).arg(s.text));
    }
    std::unique_ptr<ds::TableDataSet> ledger()
    {
        auto t = std::make_unique<ds::TableDataSet>(conn.get(), QStringLiteral("tb_lancamento"));
        t->addField("LancamentoidLancamento", "idLancamento", ds::FieldType::Integer);
        t->addField("LancamentodtVencimento", "dtVencimento", ds::FieldType::DateTime);
        return t;
    }
    SaoPauloTime zone;
};

} // namespace

TEST_F(DatesTest, DatesOfSummerTimeChangesReadBackUnchanged)
{
    auto t = ledger();
    t->open();
    ds::Field* due = t->fieldByName("dtVencimento");
    int row = 0;
    for (const Stored& s : kDates) {
        SCOPED_TRACE(s.text);
        t->setRecNo(++row);
        EXPECT_EQ(due->asString(), QString::fromLatin1(s.shown));
        EXPECT_EQ(db::dates::toStored(due->asDateTime()), QString::fromLatin1(s.text));
        // Written back as read: the file keeps the same text.
        due->setAsDateTime(due->asDateTime());
        t->post();
        // And typed as shown: the same again.
        due->setAsString(QString::fromLatin1(s.shown));
        t->post();
    }
    QStringList expected;
    for (const Stored& s : kDates)
        expected << QString::fromLatin1(s.text);
    EXPECT_EQ(readBack("SELECT dtVencimento FROM tb_lancamento ORDER BY idLancamento"), expected);
}

TEST_F(DatesTest, AFilterOnADateOfASummerTimeChangeFindsItsRow)
{
    auto t = ledger();
    t->open();
    t->setFiltered(true);
    int id = 0;
    for (const Stored& s : kDates) {
        SCOPED_TRACE(s.text);
        ++id;
        t->setFilter(QStringLiteral("dtVencimento = ") + QString::fromLatin1(s.literal));
        ASSERT_EQ(t->recordCount(), 1);
        EXPECT_EQ(t->fieldByName("idLancamento")->asInteger(), id);
    }
}

TEST_F(DatesTest, DateFiltersReadStoredTextInEveryShape)
{
    exec("DELETE FROM tb_lancamento");
    exec("INSERT INTO tb_lancamento VALUES (1, '2024-05-09'), (2, '2024-05-10'), (3, '2024-05-10 00:00:00'), "
         "(4, '2024-05-10 08:00:00'), (5, NULL), (6, ''), (7, '2024-05-11')");
    auto t = ledger();
    t->open();
    t->setFiltered(true);
    auto ids = [&](const QString& filter) {
        t->setFilter(filter);
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out << t->fieldByName("idLancamento")->asString();
        return out.join(u',');
    };
    EXPECT_EQ(ids("dtVencimento = #10/05/2024#"), "2,3");
    EXPECT_EQ(ids("dtVencimento >= #10/05/2024#"), "2,3,4,7");
    EXPECT_EQ(ids("dtVencimento < #10/05/2024#"), "1");
    EXPECT_EQ(ids("dtVencimento <= #10/05/2024 8:00:00#"), "1,2,3,4");
    EXPECT_EQ(ids("dtVencimento <> #10/05/2024#"), "1,4,7");
    EXPECT_EQ(ids("dtVencimento = null"), "5,6");
    EXPECT_EQ(ids("dtVencimento <> null"), "1,2,3,4,7");
    // A row written by the program reads the same as one read from the file.
    t->setFiltered(false);
    t->setRecNo(1);
    t->fieldByName("dtVencimento")->setAsString("10/05/2024");
    t->post();
    t->setFiltered(true);
    EXPECT_EQ(ids("dtVencimento = #10/05/2024#"), "1,2,3");
}
