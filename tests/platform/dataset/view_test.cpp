// What the cursor shows: order, filter, record numbers, refresh, locate, deletes.
#include "Fixture.h"
#include "platform/db/DatabaseError.h"

#include <functional>
#include <sqlite3.h>

using namespace dstest;

namespace {

class ViewTest : public DatabaseTest {};

TEST_F(ViewTest, UnorderedIsTheTablesInsertionOrder)
{
    makeMembers();
    auto t = members();
    t->open();
    EXPECT_EQ(names(*t), (QStringList{"Carlos", "amanda", "Álvaro", "Alberto", "Bruna"}));
    EXPECT_TRUE(t->bof());
    t->last();
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->fieldByName("Nome")->asString(), "Bruna");
}

TEST_F(ViewTest, NamesSortAsABrazilianReaderExpects)
{
    exec("CREATE TABLE t (id INTEGER PRIMARY KEY, Nome TEXT)");
    const QStringList typed = {"Amanda",  "álvaro", "Alberto", "Zé",  "Érica",
                               "eduardo", "Édson",  "Ana",     "ana", "Ângela"};
    int id = 0;
    for (const QString& n : typed)
        exec(QStringLiteral("INSERT INTO t VALUES (%1, '%2')").arg(++id).arg(n));
    exec("INSERT INTO t VALUES (99, NULL)");
    ds::TableDataSet t(conn.get(), "t");
    t.setIndexFieldNames("Nome");
    t.open();
    EXPECT_EQ(names(t), (QStringList{"", "Alberto", "álvaro", "Amanda", "Ana", "ana", "Ângela", "Édson",
                                     "eduardo", "Érica", "Zé"}));
    // Cleared: back to the order of insertion.
    t.setIndexFieldNames(QString());
    EXPECT_EQ(names(t).first(), "Amanda");
}

TEST_F(ViewTest, OrderByNumbersAndDatesIsByValue)
{
    exec("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER, dt TEXT, v REAL)");
    exec("INSERT INTO t VALUES (1, 10, '2011-02-03', 2.5), (2, 9, NULL, 10), (3, 100, '2010-12-31 08:00:00', "
         "-1)");
    ds::TableDataSet t(conn.get(), "t");
    t.addField("tid", "id", ds::FieldType::Integer);
    t.addField("tn", "n", ds::FieldType::Integer);
    t.addField("tdt", "dt", ds::FieldType::DateTime);
    t.addField("tv", "v", ds::FieldType::Float);
    t.open();
    const struct {
        const char* column;
        QStringList ids;
    } cases[] = {{"n", {"2", "1", "3"}}, {"dt", {"2", "3", "1"}}, {"v", {"3", "1", "2"}}};
    for (const auto& c : cases) {
        t.setIndexFieldNames(c.column);
        EXPECT_EQ(names(t, "id"), c.ids) << c.column;
    }
    EXPECT_THROW(t.setIndexFieldNames("nada"), ds::DataSetError);
    EXPECT_EQ(t.indexFieldNames(), "v");
}

TEST_F(ViewTest, DatesOfEveryStoredShapeOrderAsTheirText)
{
    // Usual shapes, a midnight written out, text in other shapes and nulls: the order is the
    // stored text's, nulls first, whatever the shapes that meet.
    exec("CREATE TABLE t (id INTEGER PRIMARY KEY, dt TEXT)");
    exec("INSERT INTO t VALUES (1, '2020-03-01 00:00:00'), (2, '2020-03-01'), (3, NULL), "
         "(4, '2020-02-29 23:59:59'), (5, '2020/01/15'), (6, '2020-03-01 00:00:01'), (7, '2019-12-31'), "
         "(8, '2020-3-1'), (9, '2020-03-01'), (10, '')");
    ds::TableDataSet t(conn.get(), "t");
    t.addField("tid", "id", ds::FieldType::Integer);
    t.addField("tdt", "dt", ds::FieldType::DateTime);
    t.open();
    t.setIndexFieldNames("dt");
    EXPECT_EQ(names(t, "id"), QStringList({"3", "10", "7", "4", "2", "9", "1", "6", "8", "5"}));

    // Only the shapes this program writes, and nulls: the same order; equal dates keep the
    // order they had.
    exec("DELETE FROM t WHERE id IN (5, 7, 8, 10)");
    t.refresh();
    t.setIndexFieldNames("");
    t.setIndexFieldNames("dt");
    EXPECT_EQ(names(t, "id"), QStringList({"3", "4", "2", "9", "1", "6"}));
}

TEST_F(ViewTest, FilterAndOrderTogetherDriveRecordNumbersAndCount)
{
    makeMembers();
    auto t = members();
    t->setIndexFieldNames("Nome");
    t->setFilter("ativo=true");
    t->setFiltered(true);
    t->open();
    EXPECT_EQ(names(*t), (QStringList{"Alberto", "Álvaro", "Carlos"}));
    EXPECT_EQ(t->recordCount(), 3);
    const struct {
        int recNo;
        const char* name;
    } rows[] = {{1, "Alberto"}, {2, "Álvaro"}, {3, "Carlos"}};
    for (const auto& r : rows) {
        t->setRecNo(r.recNo);
        EXPECT_EQ(t->recNo(), r.recNo);
        EXPECT_EQ(t->fieldByName("Nome")->asString(), r.name);
    }

    // Switching the filter off keeps its text; on again applies it again.
    t->setFiltered(false);
    EXPECT_EQ(t->filter(), "ativo=true");
    EXPECT_EQ(t->recordCount(), 5);
    EXPECT_EQ(names(*t), (QStringList{"Alberto", "Álvaro", "amanda", "Bruna", "Carlos"}));
    t->setFilter("ativo = false");
    EXPECT_EQ(t->recordCount(), 5); // text alone changes nothing while off
    t->setFiltered(true);
    EXPECT_EQ(names(*t), (QStringList{"amanda", "Bruna"}));

    // A bad filter raises and leaves the one in force.
    EXPECT_THROW(t->setFilter("nada = 1"), db::DatabaseError);
    EXPECT_EQ(t->filter(), "ativo = false");
    EXPECT_EQ(t->recordCount(), 2);
}

TEST_F(ViewTest, AFilterTakesDatesDayFirstAndNulls)
{
    makeMembers();
    auto t = members();
    t->open();
    t->setFilter("dtNascimento >= #01/01/2000#");
    t->setFiltered(true);
    EXPECT_EQ(names(*t), QStringList{"Carlos"});
    t->setFilter("dtNascimento = null");
    EXPECT_EQ(names(*t), (QStringList{"amanda", "Alberto", "Bruna"}));
    t->setFilter("Nome LIKE 'a%'");
    EXPECT_EQ(names(*t), (QStringList{"amanda", "Alberto"}));
}

TEST_F(ViewTest, RefreshReadsTheFileAndKeepsTheCursorOnItsRow)
{
    makeMembers();
    auto t = members();
    t->setIndexFieldNames("Nome");
    t->open();
    ASSERT_TRUE(t->locate("Nome", "Bruna"));
    EXPECT_EQ(t->recNo(), 4);
    {
        db::Connection other(path);
        other.execute("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (6, 'Aaron', 1)");
        other.execute("UPDATE tb_desbravador SET Nome = 'Bruna Maria' WHERE idDesbravador = 5");
    }
    EventLog log(*t);
    log.take();
    t->refresh();
    EXPECT_EQ(log.take(), QStringList{"data:row"});
    EXPECT_EQ(t->recordCount(), 6);
    EXPECT_EQ(t->fieldByName("Nome")->asString(), "Bruna Maria");
    EXPECT_EQ(t->recNo(), 5);

    // The row gone: the nearest position.
    {
        db::Connection other(path);
        other.execute("DELETE FROM tb_desbravador WHERE idDesbravador = 5");
    }
    t->refresh();
    EXPECT_EQ(t->recNo(), 5);
    EXPECT_EQ(t->fieldByName("Nome")->asString(), "Carlos");
}

namespace {

// The statements that read the members' rows while a piece of code runs.
int rowReadsDuring(db::Connection& connection, const std::function<void()>& run)
{
    static int reads = 0;
    reads = 0;
    sqlite3_trace_v2(
        connection.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void*, void*, void* text) {
            const QString sql = QString::fromUtf8(static_cast<const char*>(text));
            if (sql.startsWith("SELECT", Qt::CaseInsensitive) && sql.contains("tb_desbravador"))
                ++reads;
            return 0;
        },
        nullptr);
    run();
    sqlite3_trace_v2(connection.handle(), 0, nullptr, nullptr);
    return reads;
}

} // namespace

TEST_F(ViewTest, RefreshReadsTheRowsAgainOnlyWhenTheFileMayHoldOthers)
{
    makeMembers();
    exec("CREATE TABLE tb_unidade (idUnidade INTEGER PRIMARY KEY, Nome TEXT)");
    auto t = members();
    t->open();
    auto other = members(); // another dataset on the same connection
    other->open();
    const struct {
        const char* change;
        std::function<void()> make;
        bool reads;
        int count;
    } cases[] = {
        {"nothing written", [] {}, false, 5},
        {"another dataset read the file", [&] { other->refresh(); }, false, 5},
        {"another connection inserted",
         [&] {
             db::Connection(path).execute(
                 "INSERT INTO tb_desbravador (idDesbravador, Nome) VALUES (6, 'Zé')");
         },
         true, 6},
        {"this connection deleted", [&] { exec("DELETE FROM tb_desbravador WHERE idDesbravador = 6"); }, true,
         5},
        {"another dataset posted",
         [&] {
             other->append();
             other->fieldByName("Nome")->setAsString("Yara");
             other->post();
         },
         true, 6},
        {"a write that changed no row", [&] { exec("UPDATE tb_desbravador SET Nome = 'x' WHERE 0"); }, false,
         6},
        {"rows read inside a transaction that was rolled back",
         [&] {
             exec("BEGIN");
             exec("INSERT INTO tb_desbravador (idDesbravador, Nome) VALUES (8, 'Xavier')");
             t->refresh();
             EXPECT_EQ(t->recordCount(), 7);
             exec("ROLLBACK");
         },
         true, 6},
        {"another connection added a column",
         [&] { db::Connection(path).execute("ALTER TABLE tb_desbravador ADD COLUMN Apelido TEXT"); }, true,
         6},
        {"this connection wrote another table", [&] { exec("INSERT INTO tb_unidade VALUES (1, 'Águia')"); },
         false, 6},
        {"this connection emptied another table, which the engine names no table for",
         [&] { exec("DELETE FROM tb_unidade"); }, true, 6},
        {"this dataset posted its own row, the rows it holds being the file's",
         [&] {
             t->edit();
             t->fieldByName("Nome")->setAsString("Carla");
             t->post();
         },
         false, 6},
        {"this dataset posted while another connection had changed the table",
         [&] {
             db::Connection(path).execute("UPDATE tb_desbravador SET Telefone = '1' WHERE idDesbravador = 1");
             t->edit();
             t->fieldByName("Nome")->setAsString("Carlota");
             t->post();
         },
         true, 6},
    };
    for (const auto& c : cases) {
        c.make();
        EXPECT_EQ(rowReadsDuring(*conn, [&] { t->refresh(); }) > 0, c.reads) << c.change;
        EXPECT_EQ(t->recordCount(), c.count) << c.change;
    }
}

TEST_F(ViewTest, RefreshIfChangedReadsAndTellsOnlyWhenTheFileChangedAndNeverPostsATypedRow)
{
    makeMembers();
    auto t = members();
    t->open();
    t->setRecNo(3);
    EventLog log(*t);
    log.take();

    // Unchanged: nothing is read and nothing is heard.
    EXPECT_EQ(rowReadsDuring(*conn, [&] { EXPECT_FALSE(t->refreshIfChanged()); }), 0);
    EXPECT_TRUE(log.take().isEmpty());

    // Changed by another connection: read again, the cursor kept on its row.
    db::Connection(path).execute("UPDATE tb_desbravador SET Nome = 'Álvaro Luís' WHERE idDesbravador = 3");
    EXPECT_EQ(rowReadsDuring(*conn, [&] { EXPECT_TRUE(t->refreshIfChanged()); }), 1);
    EXPECT_EQ(log.take(), QStringList{"data:row"});
    EXPECT_EQ(t->fieldByName("Nome")->asString(), "Álvaro Luís");

    // A row being typed stays typed and unsaved, whatever changed in the file.
    t->edit();
    t->fieldByName("Nome")->setAsString("Digitado");
    exec("UPDATE tb_desbravador SET Nome = 'Bruna Maria' WHERE idDesbravador = 5");
    EXPECT_FALSE(t->refreshIfChanged());
    EXPECT_EQ(t->state(), ds::State::Edit);
    EXPECT_EQ(t->fieldByName("Nome")->asString(), "Digitado");
    EXPECT_EQ(readBack("SELECT Nome FROM tb_desbravador WHERE idDesbravador = 3"),
              QStringList{"Álvaro Luís"});
}

// Rows read again never show an old name: the tables that lookup fields read names from are read
// again before the rows, so that whoever hears that the rows were read (a sum, a control showing
// a name) sees the names as the file holds them. Unchanged, nothing is read and nothing heard.
TEST_F(ViewTest, ChangedTablesAreReadAgainNamesFirstAndTheRowsTellTheyWereRead)
{
    makeMembers();
    exec("CREATE TABLE tb_unidade (idUnidade INTEGER PRIMARY KEY, Nome TEXT)");
    exec("INSERT INTO tb_unidade VALUES (1, 'Águia'), (2, 'Leão')");
    ds::TableDataSet units(conn.get(), QStringLiteral("tb_unidade"));
    auto t = members();
    t->addLookupField("lkUnidade", 50, "idUnidade", &units, "idUnidade", "Nome");
    units.open();
    t->open();
    ASSERT_TRUE(t->locate("idDesbravador", 1));
    QStringList heard;
    QObject::connect(t.get(), &ds::DataSet::rowsRead, [&] {
        heard << t->fieldByName("DesbravadorNome")->asString() + " " +
                     t->fieldByName("lkUnidade")->asString();
    });
    QObject::connect(t.get(), &ds::DataSet::dataChanged, [&](ds::Field* f) {
        if (!f)
            heard << "shown: " + t->fieldByName("lkUnidade")->asString();
    });

    // The rows come first in the list: the names are read before them all the same.
    EXPECT_FALSE(ds::refreshChanged({t.get(), &units}));
    EXPECT_TRUE(heard.isEmpty());
    {
        db::Connection other(path);
        other.execute("UPDATE tb_unidade SET Nome = 'Leão Dourado' WHERE idUnidade = 2");
        other.execute("UPDATE tb_desbravador SET Nome = 'Carlos Lima' WHERE idDesbravador = 1");
    }
    EXPECT_TRUE(ds::refreshChanged({t.get(), &units}));
    EXPECT_EQ(heard, (QStringList{"shown: Leão Dourado", "Carlos Lima Leão Dourado"}));

    // Only the names changed: the rows are not read again, and nothing is heard of them.
    heard.clear();
    exec("UPDATE tb_unidade SET Nome = 'Leão' WHERE idUnidade = 2");
    EXPECT_TRUE(ds::refreshChanged({t.get(), &units}));
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_EQ(t->fieldByName("lkUnidade")->asString(), "Leão");
}

// A TEMP table of the same name (one the SQL console can make) hides the file's table from any
// statement that names it bare; the dataset reads and writes the file's own table all the same.
TEST_F(ViewTest, ATempTableOfTheSameNameHidesNothingFromTheDataset)
{
    makeMembers();
    auto t = members();
    t->open();
    exec("CREATE TEMP TABLE tb_desbravador (idDesbravador INTEGER PRIMARY KEY, Nome TEXT)");
    exec("INSERT INTO tb_desbravador VALUES (1, 'Temporário'), (9, 'Só na TEMP')");
    db::Connection(path).execute("UPDATE tb_desbravador SET Nome = 'Carlos Lima' WHERE idDesbravador = 1");

    // Read again: the file's rows, its change included.
    t->refresh();
    EXPECT_EQ(names(*t), (QStringList{"Carlos Lima", "amanda", "Álvaro", "Alberto", "Bruna"}));
    // Opened anew: the file's columns and rows.
    t->close();
    t->open();
    EXPECT_EQ(t->recordCount(), 5);
    EXPECT_EQ(t->fieldByName("Ativo")->asString(), "True");

    // Written: an edit, an insert and a delete reach the file and leave the TEMP table alone.
    ASSERT_TRUE(t->locate("idDesbravador", 1));
    t->edit();
    t->fieldByName("Nome")->setAsString("Carlos Editado");
    t->post();
    t->append();
    t->fieldByName("idDesbravador")->setAsInteger(6);
    t->fieldByName("Nome")->setAsString("Nova");
    t->post();
    ASSERT_TRUE(t->locate("idDesbravador", 5));
    t->remove();
    EXPECT_EQ(readBack("SELECT idDesbravador || '=' || Nome FROM tb_desbravador ORDER BY 1"),
              (QStringList{"1=Carlos Editado", "2=amanda", "3=Álvaro", "4=Alberto", "6=Nova"}));
    EXPECT_EQ(
        testkit::rowsAsText(*conn, "SELECT idDesbravador || '=' || Nome FROM temp.tb_desbravador ORDER BY 1"),
        (QStringList{"1=Temporário", "9=Só na TEMP"}));
    t->refresh();
    EXPECT_EQ(t->recordCount(), 5);
}

TEST_F(ViewTest, LocateFindsByValueInThePresentView)
{
    makeMembers();
    auto t = members();
    t->setFilter("ativo=true");
    t->setFiltered(true);
    t->open();
    EXPECT_TRUE(t->locate("idDesbravador", 4));
    EXPECT_EQ(t->fieldByName("Nome")->asString(), "Alberto");
    EXPECT_TRUE(t->locate("DesbravadorNome", "ÁLVARO"));
    EXPECT_EQ(t->recNo(), 2);
    EXPECT_FALSE(t->locate("Nome", "amanda")); // filtered out
    EXPECT_EQ(t->recNo(), 2);
    EXPECT_FALSE(t->locate("Nome", "ÁLVARO", false));
    EXPECT_TRUE(t->locate("idDesbravador", "1"));
    EXPECT_EQ(t->recNo(), 1);
}

TEST_F(ViewTest, DeletingMovesToTheNextRowOrTheNewLast)
{
    makeMembers();
    auto t = members();
    t->open();
    t->setRecNo(2);
    t->remove();
    EXPECT_EQ(t->fieldByName("Nome")->asString(), "Álvaro");
    EXPECT_EQ(t->recNo(), 2);
    t->last();
    t->remove();
    EXPECT_EQ(t->fieldByName("Nome")->asString(), "Alberto");
    EXPECT_EQ(t->recordCount(), 3);
    EXPECT_EQ(readBack("SELECT idDesbravador FROM tb_desbravador ORDER BY 1"), (QStringList{"1", "3", "4"}));
}

TEST_F(ViewTest, MovingPastTheEndsSetsBofAndEof)
{
    makeMembers();
    auto t = members();
    t->open();
    t->prior();
    EXPECT_TRUE(t->bof());
    EXPECT_EQ(t->recNo(), 1);
    t->moveBy(3);
    EXPECT_FALSE(t->bof());
    EXPECT_FALSE(t->eof());
    EXPECT_EQ(t->recNo(), 4);
    t->moveBy(10);
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->recNo(), 5);
    t->moveBy(-2);
    EXPECT_EQ(t->recNo(), 3);
}

TEST_F(ViewTest, APostedRowFollowsTheFilterAndOrder)
{
    makeMembers();
    auto t = members();
    t->setIndexFieldNames("Nome");
    t->setFilter("ativo=true");
    t->setFiltered(true);
    t->open();
    t->insert();
    t->fieldByName("idDesbravador")->setAsInteger(10);
    t->fieldByName("Nome")->setAsString("Beatriz");
    t->fieldByName("Ativo")->setAsBoolean(true);
    t->post();
    EXPECT_EQ(t->fieldByName("Nome")->asString(), "Beatriz");
    EXPECT_EQ(t->recNo(), 3);

    // Saved as inactive: it leaves the active view.
    t->insert();
    t->fieldByName("idDesbravador")->setAsInteger(11);
    t->fieldByName("Nome")->setAsString("Inativo");
    t->fieldByName("Ativo")->setAsBoolean(false);
    t->post();
    EXPECT_EQ(t->recordCount(), 4);
    EXPECT_FALSE(t->locate("Nome", "Inativo"));
}

TEST_F(ViewTest, AViewPutBackRestoresFilterAndOrderAndKeepsTheCursorOnItsRow)
{
    makeMembers();
    auto t = members();
    t->setIndexFieldNames("Nome");
    t->setFilter("Ativo = true");
    t->setFiltered(true);
    t->open();
    const ds::DataSet::View kept = t->view();
    ASSERT_TRUE(t->locate("Nome", "Carlos"));

    // Another user of the dataset lists every member in the table's order.
    t->setFiltered(false);
    t->setIndexFieldNames(QString());
    ASSERT_TRUE(t->locate("Nome", "Carlos"));
    EXPECT_TRUE(t->setView(kept));
    EXPECT_EQ(t->view(), kept);
    EXPECT_EQ(t->fieldByName("Nome")->asString(), "Carlos");
    EXPECT_EQ(names(*t), (QStringList{"Alberto", "Álvaro", "Carlos"}));

    // A row that the view put back does not show leaves the cursor on the first row.
    t->setFiltered(false);
    ASSERT_TRUE(t->locate("Nome", "Bruna"));
    EXPECT_TRUE(t->setView(kept));
    EXPECT_EQ(t->fieldByName("Nome")->asString(), "Alberto");

    // A row being typed stays as it is, view and all.
    t->setFiltered(false);
    t->edit();
    t->fieldByName("Nome")->setAsString("Carla");
    EXPECT_FALSE(t->setView(kept));
    EXPECT_TRUE(t->isEditing());
    EXPECT_FALSE(t->filtered());
    t->cancel();
}

// The cursor goes back to its row by what names it, wherever the row now stands; a row gone gives
// its place to the row now there.
TEST_F(ViewTest, ThePlaceKeptIsTheRowTheCursorWasOn)
{
    makeMembers();
    auto t = members();
    t->setIndexFieldNames("Nome");
    t->open();
    ASSERT_TRUE(t->locate("Nome", "Bruna")); // Alberto, Álvaro, amanda, Bruna, Carlos
    const ds::DataSet::Place kept = t->place();
    EXPECT_EQ(kept.position, 3);

    t->setIndexFieldNames(QString()); // Carlos, amanda, Álvaro, Alberto, Bruna
    t->first();
    int heard = 0;
    ds::DataSource source(t.get());
    QObject::connect(&source, &ds::DataSource::dataChanged, [&](ds::Field*) { ++heard; });
    EXPECT_TRUE(t->returnTo(kept));
    EXPECT_EQ(t->fieldByName("Nome")->asString(), "Bruna");
    EXPECT_EQ(t->recNo(), 5);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(t->returnTo(kept)); // already there: nothing to hear
    EXPECT_EQ(heard, 1);

    // Gone: the row now in its place, or the last row of a shorter list.
    t->setIndexFieldNames("Nome");
    exec("DELETE FROM tb_desbravador WHERE idDesbravador = 5");
    t->refresh();
    t->first();
    EXPECT_TRUE(t->returnTo(kept));
    EXPECT_EQ(t->fieldByName("Nome")->asString(), "Carlos");
    t->setFilter("Ativo = true");
    t->setFiltered(true);
    t->first();
    EXPECT_TRUE(t->returnTo(kept));
    EXPECT_EQ(t->fieldByName("Nome")->asString(), "Carlos");
    EXPECT_EQ(t->recNo(), 3);

    // A query's row, which has no key, is named by its values.
    ds::QueryDataSet q(conn.get());
    q.setSql("SELECT Nome, Ativo FROM tb_desbravador ORDER BY Nome");
    q.open();
    ASSERT_TRUE(q.locate("Nome", "Álvaro"));
    const ds::DataSet::Place row = q.place();
    q.close();
    exec("INSERT INTO tb_desbravador VALUES (6, 'Aaron', 1, NULL, NULL, 1)");
    q.open();
    EXPECT_TRUE(q.returnTo(row));
    EXPECT_EQ(q.fieldByName("Nome")->asString(), "Álvaro");

    // A row being typed stays where it is.
    t->edit();
    EXPECT_FALSE(t->returnTo(ds::DataSet::Place{QString(), 0}));
    EXPECT_EQ(t->recNo(), 3);
    t->cancel();
}

} // namespace
