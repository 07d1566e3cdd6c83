// Opening files, reading results, parameters, transactions.
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredText.h"
#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <limits>
#include <unistd.h>

using namespace db;

namespace {

// Fixture for the connection tests: each test gets its own temporary folder, removed with the
// fixture. makeDatabase gives a file with one table t whose columns cover a collated text, a date
// text, a real and an integer flag.
class ConnectionTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }

    // Returns the path of a fresh database in the fixture's folder. The setup connection c is gone
    // when this returns, so every test opens its own.
    QString makeDatabase()
    {
        const QString path = file(QStringLiteral("dados.mdb"));
        Connection::createEmpty(path);
        Connection c(path);
        c.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, nome TEXT COLLATE PTBR, "
                                 "dt TEXT, valor REAL, ativo INTEGER)"));
        return path;
    }
};

TEST_F(ConnectionTest, BadFilesRaiseWithoutCreatingAFile)
{
    const QString missing = file(QStringLiteral("missing.mdb"));
    EXPECT_THROW(Connection{missing}, DatabaseError);
    EXPECT_FALSE(QFile::exists(missing));

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Three files that are not databases: plain words, zero bytes, and a 19-byte header repeated a
    // hundred times (1900 bytes). The explicit length 19 is needed because the literal starts with
    // a zero byte.
    const Case cases[] = {
        {"text.mdb", "this is plainly not a database file, just some words\n"},
        {"empty.mdb", ""},
        {"jet.mdb", QByteArray("\x00\x01\x00\x00Standard Jet DB", 19).repeated(100)},
    };
    for (const Case& c : cases) {
        QFile f(file(QString::fromLatin1(c.name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        try {
            Connection conn(f.fileName());
            ADD_FAILURE() << c.name << " opened";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.path(), f.fileName()) << c.name;
            EXPECT_FALSE(e.message().isEmpty()) << c.name;
        }
        // A failed open must not rewrite the file: its size stays exactly what was written, 0 for
        // the empty one included.
        EXPECT_EQ(QFile(f.fileName()).size(), c.bytes.size()) << c.name;
    }
}

TEST_F(ConnectionTest, FoldersAndMissingFoldersRaise)
{
    // A folder is not a database file either. A path inside a folder that does not exist must not
    // create anything.
    EXPECT_THROW(Connection{dir.path()}, DatabaseError);
    const QString nested = file(QStringLiteral("nada/dados.mdb"));
    EXPECT_THROW(Connection{nested}, DatabaseError);
    EXPECT_FALSE(QFile::exists(nested));
}

TEST_F(ConnectionTest, OpensWithRollbackJournalAndSynchronousWrites)
{
    Connection c(makeDatabase());
    Query q(c);
    q.setSql(QStringLiteral("PRAGMA journal_mode"));
    q.open();
    // journal_mode reports in lower case, and 'delete' is the rollback journal rather than WAL.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("delete"));
    q.setSql(QStringLiteral("PRAGMA synchronous"));
    q.open();
    EXPECT_EQ(q.value(0).toLongLong(), 2); // FULL
}

// Every connection runs with the engine's safety switches: a view or trigger of the file may not
// call what reaches outside the data, nor write the schema by hand; the program's own date parts,
// LIKE and text order still work in the file's views.
TEST_F(ConnectionTest, OpensWithTheEnginesSafetySwitchesAndTheProgramsFunctionsWorkInViews)
{
    const QString path = makeDatabase();
    Connection c(path);
    // Each entry of safetySwitches() names an option and the value it must have. safetySwitch
    // reads the current value back from the open handle.
    for (const SafetySwitch& s : safetySwitches())
        EXPECT_EQ(safetySwitch(c.handle(), s.option), s.value) << s.option;
    c.execute("INSERT INTO t (id, nome, dt) VALUES (1, 'Álvaro', '2024-03-15'), (2, 'amanda', '2023-12-01')");
    // YEAR, MONTH and DAY are the program's own functions. LIKE '%A%' matches both 'Álvaro' and
    // 'amanda', so case is ignored. ORDER BY nome puts 'Álvaro' first, as 'al' comes before 'am'.
    c.execute("CREATE VIEW v AS SELECT nome, YEAR(dt) AS ano, MONTH(dt) AS mes, DAY(dt) AS dia FROM t "
              "WHERE nome LIKE '%A%' ORDER BY nome");
    Query q(c);
    q.setSql("SELECT nome, ano, mes, dia FROM v");
    q.open();
    ASSERT_EQ(q.rowCount(), 2);
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Álvaro"));
    EXPECT_EQ(q.value(1).toLongLong(), 2024);
    // Creating the view is allowed. The refusal comes only when the view is read, because the
    // function may not run inside a view.
    c.execute("CREATE VIEW p AS SELECT fts3_tokenizer('simple') AS ponteiro");
    q.setSql("SELECT * FROM p");
    EXPECT_THROW(q.open(), DatabaseError);
    // Turning writable_schema on succeeds, yet a hand edit of sqlite_master is still refused.
    c.execute("PRAGMA writable_schema = ON");
    EXPECT_THROW(c.execute("UPDATE sqlite_master SET sql = 'CREATE TABLE t (x)' WHERE name = 't'"),
                 DatabaseError);
    c.execute("PRAGMA writable_schema = OFF");
    // Called directly, not through a view, the two-argument form is refused as well.
    EXPECT_THROW(c.execute("SELECT fts3_tokenizer('simple', x'4141414141414141')"), DatabaseError);
}

// Every value comes out of a result as the engine gave it: integers at and beyond the cell's
// inline range, reals of every kind, texts and blobs of every length, in several byte blocks.
TEST_F(ConnectionTest, ResultsKeepEveryValueAsTheEngineGaveIt)
{
    Connection c(makeDatabase());
    // 2^47 - 1 = 140737488355327. This value, one above it, -2^47 and one below that probe both
    // edges of that range, next to 0, -1 and the qint64 limits.
    const qint64 inlineMax = (qint64(1) << 47) - 1;
    // The length 4 is given because the literal starts with a zero byte, and 4 × 30000 = 120000
    // bytes.
    const QByteArray blob = QByteArray("\0\x01\xff\x80", 4).repeated(30000); // beyond a quarter block
    // 'ação ' is 7 bytes in UTF-8, since ç and ã take two each, so 40 copies make 280 bytes, past
    // the 127 a one-byte length holds.
    const QString longText = QString::fromUtf8("ação ").repeated(40);  // a two-byte length
    const QVariant values[] = {
        QVariant(),
        QVariant(qint64(0)),
        QVariant(qint64(-1)),
        QVariant(inlineMax),
        QVariant(inlineMax + 1),
        QVariant(-inlineMax - 1),
        QVariant(-inlineMax - 2),
        QVariant(std::numeric_limits<qint64>::max()),
        QVariant(std::numeric_limits<qint64>::min()),
        QVariant(0.5),
        QVariant(-1234.5678),
        QVariant(-std::numeric_limits<double>::infinity()),
        QVariant(std::numeric_limits<double>::infinity()),
        QVariant(-0.0),
        QVariant(std::numeric_limits<double>::denorm_min()),
        QVariant(QString()),
        QVariant(QStringLiteral("x")),
        QVariant(longText),
        QVariant(QByteArray()),
        QVariant(blob),
    };
    Query q(c);
    QStringList selects;
    // One select per value, tagged with its index, as in SELECT 0, :v0 UNION ALL SELECT 1, :v1, so
    // each row says which value it should carry.
    for (size_t i = 0; i < std::size(values); ++i)
        selects << QStringLiteral("SELECT %1, :v%1").arg(i);
    // Many rows, so texts and cells span several blocks.
    q.setSql(QStringLiteral("WITH v(i, x) AS (%1), n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 300) "
                            "SELECT k, i, x FROM n, v ORDER BY k, i")
                 .arg(selects.join(QStringLiteral(" UNION ALL "))));
    for (size_t i = 0; i < std::size(values); ++i)
        q.bindValue(QStringLiteral("v%1").arg(i), values[i]);
    q.open();
    // 20 values times k from 1 to 300 gives 6000 rows.
    ASSERT_EQ(q.rowCount(), 300 * int(std::size(values)));
    const Result& r = q.result();
    for (int row = 0; row < r.rowCount(); ++row) {
        // Column 1 holds the index, so the expected value follows the engine's row rather than the
        // loop counter.
        const QVariant& expected = values[r.at(row, 1).toInt()];
        const ValueRef& cell = r.at(row, 2);
        SCOPED_TRACE(expected.toString().left(40).toStdString());
        switch (expected.typeId()) {
        case QMetaType::UnknownType:
            ASSERT_TRUE(cell.isNull());
            ASSERT_FALSE(r.value(row, 2).isValid());
            break;
        case QMetaType::LongLong:
            ASSERT_EQ(cell.type(), ValueType::Integer);
            ASSERT_EQ(cell.toInt(), expected.toLongLong());
            ASSERT_EQ(cell.toDouble(), double(expected.toLongLong()));
            ASSERT_EQ(cell.toString(), QString::number(expected.toLongLong()));
            break;
        case QMetaType::Double:
            ASSERT_EQ(cell.type(), ValueType::Real);
            ASSERT_EQ(cell.toDouble(), expected.toDouble());
            // == holds for 0.0 and -0.0 alike, so the sign is checked on its own to prove that
            // -0.0 keeps it.
            ASSERT_EQ(std::signbit(cell.toDouble()), std::signbit(expected.toDouble()));
            break;
        case QMetaType::QString:
            ASSERT_EQ(cell.type(), ValueType::Text);
            ASSERT_EQ(cell.toString(), expected.toString());
            ASSERT_EQ(r.value(row, 2), QVariant(expected.toString()));
            break;
        default:
            ASSERT_EQ(cell.type(), ValueType::Blob);
            ASSERT_EQ(cell.bytes().toByteArray(), expected.toByteArray());
            ASSERT_EQ(r.value(row, 2), QVariant(expected.toByteArray()));
            break;
        }
        // QVariant(QString()) and QVariant(QByteArray()) are valid, so the null string and the
        // empty array must come back as empty text and an empty blob, not as NULL.
        ASSERT_FALSE(cell.isNull() && expected.isValid());
        // Rows are ordered by k, then i: with 20 values, row 45 has k = 3 and i = 5.
        ASSERT_EQ(r.at(row, 0).toInt(), row / int(std::size(values)) + 1);
    }
}

// Every length from 0 to 300 bytes (a one-byte length up to 127, two bytes from 128), read by a
// real query, comes back byte for byte: texts well formed or not, and blobs, with their
// neighbouring cells intact.
TEST_F(ConnectionTest, TextsAndBlobsOfEveryLengthComeBackByteForByte)
{
    Connection c(makeDatabase());
    c.execute(QStringLiteral("CREATE TABLE v (n INTEGER, t TEXT, u TEXT, b BLOB, m INTEGER)"));
    // n bytes that are no UTF-8 (none of them 0); and n bytes of Portuguese text.
    const auto raw = [](int n) {
        QByteArray b(n, Qt::Uninitialized);
        for (int i = 0; i < n; ++i)
            b[i] = char(1 + (n * 7 + i * 13) % 255);
        return b;
    };
    const auto text = [](int n) {
        QByteArray b;
        // Whole 'aç' units of 3 bytes come first, then 'o' padding, so the text is exactly n bytes
        // and never cuts the two-byte ç. For n = 7 that gives 'açaç' plus one 'o'.
        while (b.size() + 3 <= n)
            b += "a\xc3\xa7"; // "aç"
        b += QByteArray(n - int(b.size()), 'o');
        return b;
    };
    // One transaction holds all 301 rows. Without the commit, its destructor would roll them back,
    // as the transaction test shows.
    Transaction all(c);
    Query insert(c);
    // :b appears twice and is bound once, so the same bytes go in as TEXT in t and as BLOB in b. m
    // = n * 3 is a neighbouring cell that must survive untouched.
    insert.setSql(QStringLiteral("INSERT INTO v VALUES (:n, CAST(:b AS TEXT), :u, :b, :n * 3)"));
    for (int n = 0; n <= 300; ++n) {
        insert.bindValue(QStringLiteral("n"), qint64(n));
        insert.bindValue(QStringLiteral("b"), raw(n));
        insert.bindValue(QStringLiteral("u"), QString::fromUtf8(text(n)));
        insert.execute();
    }
    all.commit();
    Query q(c);
    // length(CAST(t AS BLOB)) is the byte count the engine stored, which shows the TEXT cast left
    // the bytes alone.
    q.setSql(QStringLiteral("SELECT n, t, u, b, m, length(CAST(t AS BLOB)) FROM v ORDER BY n"));
    q.open();
    ASSERT_EQ(q.rowCount(), 301);
    const Result& r = q.result();
    for (int row = 0; row < r.rowCount(); ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(r.at(row, 0).toInt(), row);
        ASSERT_EQ(r.at(row, 5).toInt(), row); // stored as meant
        ASSERT_EQ(r.at(row, 1).type(), ValueType::Text);
        ASSERT_EQ(r.at(row, 1).bytes().toByteArray(), raw(row));
        // Read as a text and written back, not a byte lost.
        ASSERT_EQ(textToStored(r.value(row, 1).toString()), raw(row));
        ASSERT_EQ(textToStored(r.at(row, 1).toString()), raw(row));
        ASSERT_EQ(r.at(row, 2).bytes().toByteArray(), text(row));
        ASSERT_EQ(r.value(row, 2), QVariant(QString::fromUtf8(text(row))));
        ASSERT_EQ(r.at(row, 3).type(), ValueType::Blob);
        ASSERT_EQ(r.at(row, 3).bytes().toByteArray(), raw(row));
        ASSERT_EQ(r.value(row, 3), QVariant(raw(row)));
        ASSERT_EQ(r.at(row, 4).toInt(), row * 3);
    }
}

TEST_F(ConnectionTest, StatementMistakesRaiseDatabaseErrors)
{
    Connection c(makeDatabase());
    Query q(c);
    // Opening a statement that returns no rows is refused before it runs.
    q.setSql(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
    EXPECT_THROW(q.open(), DatabaseError);
    q.setSql(QStringLiteral("SELECT count(*) FROM t"));
    q.open();
    // The count of 0 shows that the refused INSERT never ran.
    EXPECT_EQ(q.value(0).toLongLong(), 0);

    struct Case {
        const char* sql;
        const char* inMessage;
    };
    const Case cases[] = {
        {"SELECT * FROM nada", "nada"},
        {"SELECT * FROM t WHERE id = :id", "id"},
        {"SELEC 1", "syntax"},
        {"SELECT 1; SELECT 2", "depois do fim"},
    };
    // Each mistake must throw with the SQL text as given and the connection's path. The message
    // must contain the listed word: the missing table, the parameter never bound, the engine's
    // 'syntax', or the program's wording for a second statement.
    for (const Case& tc : cases) {
        q.setSql(QString::fromLatin1(tc.sql));
        try {
            q.open();
            ADD_FAILURE() << tc.sql;
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(tc.inMessage))) << e.message().toStdString();
            EXPECT_EQ(e.sql(), QString::fromLatin1(tc.sql));
            EXPECT_EQ(e.path(), c.path());
        }
    }
}

TEST_F(ConnectionTest, UnreadableFileRaises)
{
    const QString path = makeDatabase();
    // A path that runs through a regular file cannot be opened by anyone, root included.
    EXPECT_THROW(Connection{path + QStringLiteral("/dados.mdb")}, DatabaseError);
    // A file without read permission; root reads it all the same, so that case needs a user.
    if (geteuid() == 0) {
        std::cout << "[   NOTE   ] running as root: the permission case is left out" << std::endl;
        return;
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    EXPECT_THROW(Connection{path}, DatabaseError);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Parameter and column names match whatever their case: :Nome is bound as nome and :dt as DT, and
// NOME reads column nome.
TEST_F(ConnectionTest, QueryReadsTypedValuesAndBindsByName)
{
    Connection c(makeDatabase());
    Query q(c);
    q.setSql(QStringLiteral(
        "INSERT INTO t (id, nome, dt, valor, ativo) VALUES (:id, :Nome, :dt, :valor, :ativo)"));
    q.bindInt(QStringLiteral("id"), 1);
    q.bindText(QStringLiteral("nome"), QStringLiteral("João"));
    q.bindDate(QStringLiteral("DT"), QDate(2010, 4, 5));
    // 1550 cents go in and come back as the same Currency through the REAL column valor.
    q.bindCurrency(QStringLiteral("valor"), Currency::fromCents(1550));
    q.bindBool(QStringLiteral("ativo"), true);
    EXPECT_EQ(q.execute(), 1);
    // Only id, nome and dt are bound again for the second row, and it still affects exactly one
    // row.
    q.bindInt(QStringLiteral("id"), 2);
    q.bindNull(QStringLiteral("nome"));
    q.bindNull(QStringLiteral("dt"));
    EXPECT_EQ(q.execute(), 1);

    q.setSql(QStringLiteral("SELECT * FROM t ORDER BY 1;"));
    q.open();
    ASSERT_EQ(q.rowCount(), 2);
    EXPECT_EQ(q.asString(QStringLiteral("NOME")), QStringLiteral("João"));
    EXPECT_EQ(q.asDateTime(QStringLiteral("dt")), QDateTime(QDate(2010, 4, 5), QTime(0, 0)));
    EXPECT_EQ(q.asCurrency(QStringLiteral("valor")), Currency::fromCents(1550));
    EXPECT_TRUE(q.asBool(QStringLiteral("ativo")));
    q.next();
    // On NULL cells, asString gives an empty string and asDateTime an invalid value, without
    // throwing.
    EXPECT_EQ(q.asString(QStringLiteral("nome")), QString());
    EXPECT_FALSE(q.asDateTime(QStringLiteral("dt")).isValid());
    q.next();
    EXPECT_TRUE(q.eof());
    EXPECT_THROW(q.value(QStringLiteral("nada")), DatabaseError);
}

TEST_F(ConnectionTest, DuplicateColumnNamesStayReachable)
{
    Connection c(makeDatabase());
    c.execute(QStringLiteral("INSERT INTO t (id, nome) VALUES (7, 'x')"));
    Query q(c);
    q.setSql(QStringLiteral("SELECT a.*, b.* FROM t a INNER JOIN t b ON a.id = b.id"));
    q.open();
    // a.* and b.* both hold id. columnIndexes lists every match and columnIndex gives the first,
    // so the second id can be reached only by its index.
    const QVector<int> both = q.columnIndexes(QStringLiteral("ID"));
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(q.columnIndex(QStringLiteral("id")), both[0]);
    EXPECT_EQ(q.value(both[1]).toLongLong(), 7);
}

TEST_F(ConnectionTest, OpenReleasesTheFileForAnotherConnection)
{
    const QString path = makeDatabase();
    Connection a(path);
    Connection b(path);
    a.execute(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
    Query q(a);
    q.setSql(QStringLiteral("SELECT id FROM t"));
    q.open();
    // The result is in memory, so the other connection can write while it stays open.
    EXPECT_EQ(b.execute(QStringLiteral("INSERT INTO t (id) VALUES (2)")), 1);
    EXPECT_EQ(q.rowCount(), 1);
}

TEST_F(ConnectionTest, TransactionRollsBackUnlessCommitted)
{
    Connection c(makeDatabase());
    {
        // inner leaves scope without a commit: its row 2 is undone, while the outer commit keeps
        // row 1.
        Transaction t(c);
        c.execute(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
        {
            Transaction inner(c);
            c.execute(QStringLiteral("INSERT INTO t (id) VALUES (2)"));
        }
        t.commit();
    }
    try {
        Transaction t(c);
        c.execute(QStringLiteral("INSERT INTO t (id) VALUES (3)"));
        // The duplicate throws before commit, and the Transaction destructor then rolls back row 3
        // as well.
        c.execute(QStringLiteral("INSERT INTO t (id) VALUES (1)")); // key taken: fails
        t.commit();
    } catch (const DatabaseError&) {
    }
    // Unwinding through the exception leaves no transaction open on the connection.
    EXPECT_FALSE(c.inTransaction());
    Query q(c);
    q.setSql(QStringLiteral("SELECT id FROM t ORDER BY id"));
    q.open();
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.asInt(QStringLiteral("id")), 1);
}

TEST_F(ConnectionTest, TableAndColumnNames)
{
    Connection c(makeDatabase());
    c.execute(QStringLiteral("CREATE TABLE b_tabela (x INTEGER); CREATE TABLE A (y TEXT, z TEXT); "
                             "CREATE INDEX ix ON A (y)"));
    // Names come back sorted, the index ix is not among them, and A keeps the case it was created
    // with.
    EXPECT_EQ(c.tableNames(), (QStringList{"A", "b_tabela", "t"}));
    // The table lookup ignores case, so 'a' finds A. A table that does not exist gives an empty
    // list rather than an exception.
    EXPECT_EQ(c.columnNames(QStringLiteral("a")), (QStringList{"y", "z"}));
    EXPECT_TRUE(c.columnNames(QStringLiteral("nada")).isEmpty());
}

} // namespace

namespace {

int pragmasDuring(Connection& c, const std::function<void()>& run)
{
    static int seen;
    seen = 0;
    sqlite3_trace_v2(
        c.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void*, void*, void* text) {
            if (QString::fromUtf8(static_cast<const char*>(text)).startsWith(QLatin1String("PRAGMA")))
                ++seen;
            return 0;
        },
        nullptr);
    run();
    // Mask 0 removes the callback, so later statements on c are not counted.
    sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
    return seen;
}

} // namespace

// A look at many tables asks the file's counters once; a commit by another connection during the
// look shows in the marks taken after it, never in a mark earlier than the file.
TEST_F(ConnectionTest, AMarkPassAsksTheFileOnceAndSeesLaterCommitsAfterwards)
{
    const QString path = makeDatabase();
    Connection c(path);
    c.execute(QStringLiteral("CREATE TABLE u (id INTEGER PRIMARY KEY)"));
    const Connection::ChangeMark before = c.changeMark(QStringLiteral("t"));
    EXPECT_EQ(pragmasDuring(c,
                            [&] {
                                const Connection::MarkPass pass(c);
                                for (int i = 0; i < 10; ++i) {
                                    EXPECT_TRUE(c.changeMark(QStringLiteral("t")).unchangedSince(before));
                                    EXPECT_TRUE(c.changeMark(QStringLiteral("u"))
                                                    .unchangedSince(c.changeMark(QStringLiteral("u"))));
                                }
                            }),
              2);
    // Default-built, so the pass below can fill it and the check after the pass can compare with
    // it.
    Connection::ChangeMark during;
    {
        const Connection::MarkPass pass(c);
        // A second connection commits a row to t while the pass is open, yet the mark taken within
        // the pass still matches before.
        Connection(path).execute(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
        during = c.changeMark(QStringLiteral("t"));
        EXPECT_TRUE(during.unchangedSince(before));
        // Own writes count at once.
        const Connection::ChangeMark u = c.changeMark(QStringLiteral("u"));
        c.execute(QStringLiteral("INSERT INTO u (id) VALUES (1)"));
        EXPECT_FALSE(c.changeMark(QStringLiteral("u")).unchangedSince(u));
    }
    // Once the pass is over, a fresh mark on t shows the other connection's commit.
    EXPECT_FALSE(c.changeMark(QStringLiteral("t")).unchangedSince(during));
}
