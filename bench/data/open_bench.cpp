// Times the creation of the data module on a large club against reading the same rows with
// a bare sqlite3 loop, and prints the ratio.
//   bench_data_open <club.mdb> [runs]
#include "data/uTabelas.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// The tables in the order the data module reads them, one entry per dataset.
const char* const kTables[] = {"tb_desbravador",
                               "tb_escola",
                               "tb_escolaridade",
                               "tb_periodo",
                               "tb_unidade",
                               "tb_igreja",
                               "tb_funcao",
                               "tb_classe",
                               "tb_graduacao",
                               "tb_funcao",
                               "tb_clube",
                               "tb_especialidade",
                               "tb_especialidade_area",
                               "tb_desbravador_classe",
                               "tb_desbravador_especialidade",
                               "tb_emprestimo",
                               "tb_emprestimo",
                               "tb_lancamento",
                               "tb_lancamento_historico",
                               "tb_atividade_tipo",
                               "tb_atividade",
                               "tb_emblema",
                               "tb_emblema_tipo",
                               "tb_desbravador_emblema",
                               "tb_classe_tipo",
                               "tb_item_ficha_avaliacao",
                               "tb_ficha_avaliacao",
                               "tb_ficha_avaliacao_item",
                               "tb_ata",
                               "tb_ata_participante",
                               "tb_cidade",
                               "tb_parametros",
                               "tb_patrimonio",
                               "tb_patrimonio_tipo",
                               "tb_visita",
                               "tb_desbravador",
                               "tb_evento",
                               "tb_desbravador_evento",
                               "tb_cronograma"};

// Every row of every table, each value copied out as the engine gives it.
qint64 bareLoop(const QString& path)
{
    sqlite3* db = nullptr;
    // Opened read-only, since this side only reads.
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    qint64 values = 0;
    // A table listed twice is read twice, once for each dataset that uses it.
    for (const char* table : kTables) {
        sqlite3_stmt* st = nullptr;
        const std::string sql = std::string("SELECT * FROM ") + table;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        const int columns = sqlite3_column_count(st);
        // One row buffer per table is reused for every row, so rows are converted but never kept.
        std::vector<QVariant> row(columns);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    row[c] = QVariant(qint64(sqlite3_column_int64(st, c)));
                    break;
                case SQLITE_FLOAT:
                    row[c] = QVariant(sqlite3_column_double(st, c));
                    break;
                case SQLITE_TEXT:
                    // Text is converted from UTF-8 with its byte length, so a value is not cut at
                    // an embedded zero.
                    row[c] =
                        QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                   sqlite3_column_bytes(st, c)));
                    break;
                case SQLITE_BLOB:
                    row[c] = QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                                 sqlite3_column_bytes(st, c)));
                    break;
                default:
                    // NULL and any other type become an empty QVariant and are still counted.
                    row[c] = QVariant();
                }
                ++values;
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    // The count of values read; main prints it after the runs.
    return values;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // Returns the middle element after sorting. With 5 runs that is the third fastest, and with an
    // even count it is the upper of the two middle ones. runs is at least 1, so the vector is
    // never empty.
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets QApplication start without a display. It has to be set before
    // the application is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s <clube.mdb> [execuções]\n", argv[0]);
        return 2;
    }
    // Defaults to 5 runs. A count that is not a number, or is below 1, becomes 1.
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("dados.mdb");
    // The club is copied as dados.mdb into the temporary directory, and CriarDM is given that
    // directory. The directory is removed when dir goes out of scope.
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), path))
        return 1;

    std::vector<double> module, bare;
    qint64 values = 0;
    // The module and the bare loop alternate within each run.
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        // Only the creation is timed. LiberarDM runs after the time is taken, so each run starts
        // without a module.
        if (!CriarDM(dir.path())) {
            std::fprintf(stderr, "o banco de dados não abriu\n");
            return 1;
        }
        module.push_back(t.nsecsElapsed() / 1e6);
        LiberarDM();

        t.restart();
        // values keeps the last run's count.
        values = bareLoop(path);
        bare.push_back(t.nsecsElapsed() / 1e6);
    }
    const double m = median(module), b = median(bare);
    std::printf("valores lidos: %lld\n", static_cast<long long>(values));
    // This uses medians, not minimums, and the printed goal is at most three times the bare loop's
    // time.
    std::printf("DM: %.1f ms  sqlite3: %.1f ms  razão: %.2f (meta: até 3)\n", m, b, m / b);
    return 0;
}
