// Opening a table of 100,000 rows into a dataset, ordered by name and filtered, against a bare
// sqlite3_step loop that reads the same values. Prints both times and their ratio (goal: at most 2).
#include "platform/dataset/DataSet.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// The row count behind the inserts and the printed row total.
const int kRows = 100000;

void makeTable(db::Connection& c)
{
    // Nome uses COLLATE NOCASE, and the names below mix lowercase and capital initials.
    c.execute("CREATE TABLE tb_desbravador (idDesbravador INTEGER PRIMARY KEY, Nome TEXT COLLATE NOCASE, "
              "Ativo INTEGER, dtNascimento TEXT, Valor REAL, Endereco TEXT)");
    // Eight first names, some lowercase and some with accented initials, for the order by Nome to
    // sort.
    static const char* first[] = {"Álvaro", "amanda", "Bruna", "Carlos", "Érica", "Zé", "Ângela", "joão"};
    sqlite3_exec(c.handle(), "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(c.handle(), "INSERT INTO tb_desbravador VALUES (?, ?, ?, ?, ?, ?)", -1, &st, nullptr);
    for (int i = 1; i <= kRows; ++i) {
        // Each name is first[(i * 7) % 8] plus the number (i * 7919) % kRows, so row 1 is "joão da
        // Silva 7919".
        const QByteArray name = QStringLiteral("%1 da Silva %2")
                                    .arg(QString::fromUtf8(first[(i * 7) % 8]))
                                    .arg((i * 7919) % kRows)
                                    .toUtf8();
        // Dates cycle through 30 years, 12 months and days 1 to 28, so every date exists. Row 1 is
        // 1991-02-02.
        const QByteArray date = QStringLiteral("%1-%2-%3")
                                    .arg(1990 + i % 30)
                                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                    .toUtf8();
        sqlite3_bind_int64(st, 1, i);
        sqlite3_bind_text(st, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        // Rows whose id is a multiple of 3 are inactive, which leaves 66,667 active of 100,000.
        sqlite3_bind_int(st, 3, i % 3 != 0);
        sqlite3_bind_text(st, 4, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        // Values run from 0 to 249.75 in quarter steps.
        sqlite3_bind_double(st, 5, (i % 1000) / 4.0);
        // SQLITE_STATIC suits a literal. All six parameters are bound on every row, so the reset
        // alone prepares the next row.
        sqlite3_bind_text(st, 6, "Rua das Flores, 100", -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(c.handle(), "COMMIT", nullptr, nullptr, nullptr);
}

// The bare loop: step over every row and touch every value.
double bareLoop(db::Connection& c, long* checksum)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* st = nullptr;
    // Plain rowid order, with no ordering by name and no filtering on this side.
    sqlite3_prepare_v2(c.handle(), "SELECT * FROM tb_desbravador ORDER BY rowid", -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    long sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                sum += long(sqlite3_column_int64(st, i));
                break;
            case SQLITE_FLOAT:
                sum += long(sqlite3_column_double(st, i));
                break;
            case SQLITE_TEXT:
                // Fetching the text first makes the engine produce the UTF-8 value, and its byte
                // count then goes into the sum.
                sqlite3_column_text(st, i);
                sum += sqlite3_column_bytes(st, i);
                break;
            default:
                break;
            }
        }
    }
    sqlite3_finalize(st);
    *checksum = sum;
    return double(timer.nsecsElapsed()) / 1e6;
}

double openDataset(db::Connection& c, int* shown, bool ordered = true, bool filtered = true)
{
    QElapsedTimer timer;
    timer.start();
    // The time covers building the dataset, declaring its fields, opening and counting. The
    // dataset is destroyed only after the time is taken.
    ds::TableDataSet t(&c, "tb_desbravador");
    // Each field gets a dataset name made of Desbravador and the column name, mapped to that
    // column with a type.
    t.addField("DesbravadoridDesbravador", "idDesbravador", ds::FieldType::Integer);
    t.addField("DesbravadorNome", "Nome", ds::FieldType::String, 255);
    t.addField("DesbravadorAtivo", "Ativo", ds::FieldType::Boolean);
    t.addField("DesbravadordtNascimento", "dtNascimento", ds::FieldType::DateTime);
    t.addField("DesbravadorValor", "Valor", ds::FieldType::Currency);
    t.addField("DesbravadorEndereco", "Endereco", ds::FieldType::String, 255);
    // The order by Nome is set only when ordered is true.
    if (ordered)
        t.setIndexFieldNames("Nome");
    // The filter text is always set, and setFiltered decides whether it applies.
    t.setFilter("ativo=true");
    t.setFiltered(filtered);
    t.open();
    *shown = t.recordCount();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.mdb");
    // A fresh empty database in the temporary directory, filled by makeTable.
    db::Connection::createEmpty(path);
    db::Connection c(path);
    makeTable(c);

    // Best of a few runs each, after one warm-up, so the page cache is equal for both.
    long checksum = 0;
    int shown = 0;
    // One warm-up of each kind runs before timing, and those times are dropped.
    bareLoop(c, &checksum);
    openDataset(c, &shown);
    std::vector<double> bare, dataset, plain, filteredOnly;
    int ignored = 0;
    // Five rounds of four measurements each. The fastest time of each kind is printed.
    for (int i = 0; i < 5; ++i) {
        bare.push_back(bareLoop(c, &checksum));
        dataset.push_back(openDataset(c, &shown));
        // plain and filteredOnly split the full time into parts: no order and no filter, then the
        // filter alone. Their counts go to ignored.
        plain.push_back(openDataset(c, &ignored, false, false));
        filteredOnly.push_back(openDataset(c, &ignored, false, true));
    }
    const double b = *std::min_element(bare.begin(), bare.end());
    const double d = *std::min_element(dataset.begin(), dataset.end());
    std::printf("dataset open, no order, no filter: %.1f ms\n",
                *std::min_element(plain.begin(), plain.end()));
    std::printf("dataset open, filter only: %.1f ms\n",
                *std::min_element(filteredOnly.begin(), filteredOnly.end()));
    // shown comes from the last ordered and filtered run.
    std::printf("rows: %d, shown after filter: %d\n", kRows, shown);
    std::printf("bare sqlite3_step loop: %.1f ms\n", b);
    std::printf("dataset open (order by Nome, filter ativo=true): %.1f ms\n", d);
    std::printf("ratio: %.2f (goal: at most 2)\n", d / b);
    return 0;
}
