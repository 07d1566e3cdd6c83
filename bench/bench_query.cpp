// Reading a 100,000-row table in full through Query, against a bare sqlite3_step loop over the
// same file. Prints both times and their ratio (goal: at most 1.5).
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Every row of tb_lancamento is read once per round, and the extra nanoseconds per row printed at
// the end are divided by this count.
constexpr int Rows = 100000;
// Each side runs this many times and only the fastest run counts, so a slow first read or a busy
// moment weighs less.
constexpr int Rounds = 5;

void fill(const QString& path)
{
    // The file is created empty and then opened, so the table is made fresh in the temporary
    // directory.
    db::Connection::createEmpty(path);
    db::Connection c(path);
    c.execute(
        QStringLiteral("CREATE TABLE tb_lancamento (idLancamento INTEGER PRIMARY KEY, dtVencimento TEXT, "
                       "Valor REAL, Descricao TEXT COLLATE NOCASE, Tipo TEXT COLLATE NOCASE, "
                       "idDesbravador INTEGER)"));
    // One transaction holds all the inserts and is committed only after the last row.
    db::Transaction t(c);
    db::Query q(c);
    // The same query serves every row, with new values bound on each pass.
    q.setSql(
        QStringLiteral("INSERT INTO tb_lancamento VALUES (:id, :dt, :valor, :descricao, :tipo, :membro)"));
    for (int i = 1; i <= Rows; ++i) {
        q.bindInt(QStringLiteral("id"), i);
        // Dates repeat every 365 rows from the first day of 2024, so row 366 gets the same date as
        // row 1.
        q.bindDate(QStringLiteral("dt"), QDate(2024, 1, 1).addDays(i % 365));
        q.bindCurrency(QStringLiteral("valor"), db::Currency::fromCents(1500 + i % 1000));
        // The text holds non-ASCII characters, so each value is multibyte UTF-8.
        q.bindText(QStringLiteral("descricao"), QStringLiteral("Mensalidade de março nº %1").arg(i));
        // Two rows of every three get 'E' and every third row gets 'S'.
        q.bindText(QStringLiteral("tipo"), (i % 3) ? QStringLiteral("E") : QStringLiteral("S"));
        // Every seventh row leaves the member NULL, 14,285 of the 100,000, so both readers meet
        // the NULL type too. The other rows cycle through 0 to 119.
        if (i % 7)
            q.bindInt(QStringLiteral("membro"), i % 120);
        else
            q.bindNull(QStringLiteral("membro"));
        q.execute();
    }
    t.commit();
}

// The bare loop reads every value as the engine gives it, as any reader must.
double bareLoop(const QString& path, qint64* checksum)
{
    sqlite3* handle = nullptr;
    // The same open flags as the engine's connection, so only the reading differs.
    sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The timer starts after the open, as throughQuery starts its timer after the connection is
    // built, so neither time includes opening the file.
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, "SELECT * FROM tb_lancamento", -1, &stmt, nullptr);
    // The column count is read once, because it is the same for every row.
    const int n = sqlite3_column_count(stmt);
    qint64 sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                sum += sqlite3_column_int64(stmt, i);
                break;
            case SQLITE_FLOAT:
                sum += qint64(sqlite3_column_double(stmt, i));
                break;
            case SQLITE_TEXT:
                // Text counts 1 when its first byte is not zero, which matches the non-empty test
                // on the query side, so the checksums can agree.
                sum += sqlite3_column_text(stmt, i)[0] != 0;
                break;
            default:
                break;
            }
        }
    }
    sqlite3_finalize(stmt);
    // The time is taken before the handle is closed, so closing is not measured.
    const double ms = timer.nsecsElapsed() / 1e6;
    sqlite3_close(handle);
    *checksum = sum;
    return ms;
}

double throughQuery(const QString& path, qint64* checksum)
{
    db::Connection c(path);
    QElapsedTimer timer;
    timer.start();
    db::Query q(c);
    q.setSql(QStringLiteral("SELECT * FROM tb_lancamento"));
    q.open();
    // Every value read as the query hands it over, as the bare loop reads it from the engine.
    qint64 sum = 0;
    // The rows are walked from the query's result by row and column index after open.
    const db::Result& result = q.result();
    const int n = result.columnCount();
    for (int r = 0; r < result.rowCount(); ++r) {
        for (int i = 0; i < n; ++i) {
            const db::ValueRef& v = result.at(r, i);
            switch (v.type()) {
            case db::ValueType::Integer:
                sum += v.toInt();
                break;
            case db::ValueType::Real:
                sum += qint64(v.toDouble());
                break;
            case db::ValueType::Text:
                sum += !v.bytes().isEmpty();
                break;
            default:
                break;
            }
        }
    }
    *checksum = sum;
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    std::printf("filling %d rows...\n", Rows);
    fill(path);

    // Starting at 1e300 lets the first round's time win the first std::min.
    double bare = 1e300, query = 1e300;
    qint64 a = 0, b = 0;
    for (int r = 0; r < Rounds; ++r) {
        bare = std::min(bare, bareLoop(path, &a));
        query = std::min(query, throughQuery(path, &b));
    }
    std::printf("bare sqlite3_step loop: %8.2f ms\n", bare);
    std::printf("Query::open, full read: %8.2f ms\n", query);
    // The per-row extra is milliseconds times 1e6 over Rows: a 20 ms gap over 100,000 rows prints
    // 200 ns. a and b hold the last round's checksums, and a mismatch is only flagged.
    std::printf("ratio: %.2f (goal <= 1.5); %.0f ns more per row%s\n", query / bare,
                (query - bare) * 1e6 / Rows, a == b ? "" : "  CHECKSUMS DIFFER");
    return 0;
}
