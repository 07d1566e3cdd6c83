// Fills a copy of dados_vazio.mdb with a large club: 10,000 members (8,000 active) in 40
// units, 100,000 ledger entries, 30,000 evaluation sheets with their grades, 5,000 classes
// and 5,000 specialties of members, 2,000 assets with 2,000 loans; --escala N makes the members,
// entries, sheets, classes and specialties N times as many (same units, same assets).
//   bench_data_generate <out.mdb> [dados_vazio.mdb] [--escala N]
#include "platform/db/Connection.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

// The open handle shared by run and insertRows. main takes it from the program's connection before
// the first statement.
sqlite3* base = nullptr;

// Runs one statement, or prints it with the engine's message and ends the process with status 1.
void run(const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(base, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, err);
        std::exit(1);
    }
}

// A prepared INSERT filled by a callback for each row.
template <typename Fill> void insertRows(const char* sql, int count, Fill fill)
{
    sqlite3_stmt* st = nullptr;
    // A statement that fails to prepare ends the process, and so does any row that does not step
    // to SQLITE_DONE.
    if (sqlite3_prepare_v2(base, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(base));
        std::exit(1);
    }
    // Row numbers run from 1 to count, and the callbacks use them as the row keys.
    for (int i = 1; i <= count; ++i) {
        fill(st, i);
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(base));
            std::exit(1);
        }
        // The reset lets the statement run again. Clearing the bindings makes any parameter a
        // callback skips on a row NULL instead of the previous row's value, and the optional dates
        // depend on this.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    sqlite3_finalize(st);
}

void bindText(sqlite3_stmt* st, int i, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes the engine take its own copy, because utf8 is destroyed when this
    // function returns.
    sqlite3_bind_text(st, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QString date(QRandomGenerator& rng, int fromYear, int toYear)
{
    const QDate start(fromYear, 1, 1);
    // Counts the days from January 1 of fromYear to December 31 of toYear. bounded(days + 1)
    // yields 0 to days, so both ends can come out. For 2023 to 2023, days is 364 and any day of
    // 2023 is possible.
    const int days = int(start.daysTo(QDate(toYear, 12, 31)));
    return start.addDays(rng.bounded(days + 1)).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

int main(int argc, char** argv)
{
    // Everything except --escala and its value is kept in order: the output file first, then the
    // optional template.
    QStringList args;
    int scale = 1;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // --escala with nothing after it is kept as a plain argument. A value that is not a
        // number, or is zero or negative, gives scale 1 through std::max.
        if (a == QLatin1String("--escala") && i + 1 < argc)
            scale = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else
            args << a;
    }
    // Without an output path, the usage line is printed and the exit status is 2.
    if (args.isEmpty()) {
        std::fprintf(stderr, "uso: %s <saida.mdb> [dados_vazio.mdb] [--escala N]\n", argv[0]);
        return 2;
    }
    const QString out = args.at(0);
    // The template defaults to dados_vazio.mdb in PROGRAM_DIR.
    const QString empty = args.size() > 1 ? args.at(1) : QStringLiteral(PROGRAM_DIR "/dados_vazio.mdb");
    // An existing output file is removed first, because QFile::copy does not overwrite.
    QFile::remove(out);
    if (!QFile::copy(empty, out)) {
        std::fprintf(stderr, "não foi possível copiar %s\n", qPrintable(empty));
        return 1;
    }
    // Gives the owner read and write on the copy, so it can be filled whatever the template's
    // permissions are.
    QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner);
    // Through the program's connection, so that the indexes on text columns are built in the
    // program's own text order.
    db::Connection connection(out);
    // All inserts go through this connection's raw handle, and the connection stays open until
    // main returns.
    base = connection.handle();

    // The seed is fixed, so a given scale yields the same data on every run as long as the draws
    // keep their order.
    QRandomGenerator rng(20240501);
    // There are 16 first names and 14 last names, matching bounded(16) and bounded(14) below.
    const char* const first[] = {"Ana",      "Bruno",  "Carla",   "Daniel", "Élida",   "Felipe",
                                 "Gabriela", "Heitor", "Isabela", "João",   "Larissa", "Mateus",
                                 "Natália",  "Otávio", "Paula",   "Rafael"};
    const char* const last[] = {"Silva", "Souza",    "Oliveira", "Santos",    "Pereira",
                                "Lima",  "Carvalho", "Ferreira", "Rodrigues", "Almeida",
                                "Costa", "Gomes",    "Martins",  "Araújo"};
    // At scale 1 there are 10,000 members. The 40 units do not grow with the scale.
    const int members = 10000 * scale, units = 40;

    // A single transaction covers everything and is committed at the end. Any failure exits before
    // COMMIT.
    run("BEGIN");
    insertRows("INSERT INTO tb_unidade (idUnidade, Nome, Sexo, IdadeInicial, IdadeFinal, Mista) VALUES "
               "(?1, ?2, ?3, 10, 15, 0)",
               units, [&](sqlite3_stmt* st, int i) {
                   sqlite3_bind_int(st, 1, i);
                   bindText(st, 2, QStringLiteral("Unidade %1").arg(i));
                   // Odd units get 'M' and even units get 'F'.
                   bindText(st, 3, i % 2 ? QStringLiteral("M") : QStringLiteral("F"));
               });
    insertRows("INSERT INTO tb_igreja (idIgreja, Nome) VALUES (?1, ?2)", 20, [&](sqlite3_stmt* st, int i) {
        sqlite3_bind_int(st, 1, i);
        bindText(st, 2, QStringLiteral("Igreja %1").arg(i));
    });
    insertRows("INSERT INTO tb_escola (idEscola, Nome, Nivel) VALUES (?1, ?2, 'Fundamental')", 50,
               [&](sqlite3_stmt* st, int i) {
                   sqlite3_bind_int(st, 1, i);
                   bindText(st, 2, QStringLiteral("Escola %1").arg(i));
               });
    insertRows(
        "INSERT INTO tb_desbravador (idDesbravador, Nome, Endereco, Telefone, idEscolaridade, idEscola, "
        "idPeriodo, dtNascimento, FoiDesbravador, PossuiUniformeGala, PossuiUniformeAtividade, dtMatricula, "
        "dtIngressoClube, idIgreja, Batizado, Sexo, TipoSanguineo, Pai, Mae, Observacao, idUnidade, "
        "idFuncaoUnidade, idFuncaoClube, Ativo, vacinatetano, idgraduacao, email, telresidencial, "
        "mensalidadelancada) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
        "?16, 'O+', ?17, ?18, ?19, ?20, ?21, ?22, ?23, 1, ?24, ?25, ?26, 1)",
        members, [&](sqlite3_stmt* st, int i) {
            // Each name takes three draws: a first name and two last names, which may be the same.
            const QString name =
                QStringLiteral("%1 %2 %3")
                    .arg(QString::fromUtf8(first[rng.bounded(16)]), QString::fromUtf8(last[rng.bounded(14)]),
                         QString::fromUtf8(last[rng.bounded(14)]));
            sqlite3_bind_int(st, 1, i);
            bindText(st, 2, name);
            bindText(st, 3, QStringLiteral("Rua das Flores, %1").arg(i));
            // Each phone is 4199 followed by 100000 + i, so every member has a different one.
            bindText(st, 4, QStringLiteral("4199%1").arg(100000 + i));
            sqlite3_bind_int(st, 5, 1 + rng.bounded(7));
            // School and church ids stay within the 50 schools and 20 churches inserted above.
            sqlite3_bind_int(st, 6, 1 + rng.bounded(50));
            sqlite3_bind_int(st, 7, 1 + rng.bounded(24));
            bindText(st, 8, date(rng, 1990, 2014));
            sqlite3_bind_int(st, 9, rng.bounded(2));
            sqlite3_bind_int(st, 10, rng.bounded(2));
            sqlite3_bind_int(st, 11, rng.bounded(2));
            bindText(st, 12, date(rng, 2015, 2024));
            bindText(st, 13, date(rng, 2015, 2024));
            sqlite3_bind_int(st, 14, 1 + rng.bounded(20));
            sqlite3_bind_int(st, 15, rng.bounded(2));
            bindText(st, 16, i % 2 ? QStringLiteral("M") : QStringLiteral("F"));
            bindText(st, 17, QStringLiteral("Pai de %1").arg(name));
            bindText(st, 18, QStringLiteral("Mãe de %1").arg(name));
            bindText(st, 19, QStringLiteral("Observações do desbravador %1").arg(i));
            // Units are dealt in turn: member 1 goes to unit 2 and member 40 to unit 1, so at
            // scale 1 each unit gets 250 members.
            sqlite3_bind_int(st, 20, 1 + (i % units));
            sqlite3_bind_int(st, 21, 1 + rng.bounded(12));
            sqlite3_bind_int(st, 22, 1 + rng.bounded(12));
            // The first 80% of members are active, which at scale 1 means members 1 to 8,000.
            sqlite3_bind_int(st, 23, i <= members * 8 / 10 ? 1 : 0);
            sqlite3_bind_int(st, 24, 1 + rng.bounded(5));
            bindText(st, 25, QStringLiteral("dbv%1@exemplo.org").arg(i));
            bindText(st, 26, QStringLiteral("4133%1").arg(100000 + i));
        });
    // Histories 1 and 2 are 'E' and histories 3 and 4 are 'S'. The ledger rows below take their
    // Tipo from this split.
    run("INSERT INTO tb_lancamento_historico (idLancamentoHistorico, Descricao, Tipo) VALUES "
        "(1, 'MENSALIDADE', 'E'), (2, 'DOAÇÃO', 'E'), (3, 'MATERIAL', 'S'), (4, 'ACAMPAMENTO', 'S')");
    // CodigoMensalidade 1 is the 'MENSALIDADE' history inserted just above.
    run("INSERT INTO tb_parametros (CodigoMensalidade, DiaVencimentoMensalidade, ValorMensalidade) "
        "VALUES (1, 10, 15)");
    insertRows(
        "INSERT INTO tb_lancamento (idLancamento, dtLancamento, dtVencimento, dtPagamento, Valor, "
        "idLancamentoHistorico, Descricao, Tipo, idDesbravador) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
        100000 * scale, [&](sqlite3_stmt* st, int i) {
            // The history is drawn first, and Tipo follows it: 'E' for 1 or 2, 'S' otherwise.
            const int history = 1 + rng.bounded(4);
            bindText(st, 2, date(rng, 2020, 2024));
            bindText(st, 3, date(rng, 2020, 2025));
            // About two entries in three get a payment date. The rest keep it NULL because the
            // bindings are cleared after each row.
            if (rng.bounded(3))
                bindText(st, 4, date(rng, 2020, 2024));
            sqlite3_bind_int(st, 1, i);
            // Amounts run from 0.00 to 999.99 in steps of one cent.
            sqlite3_bind_double(st, 5, rng.bounded(100000) / 100.0);
            sqlite3_bind_int(st, 6, history);
            bindText(st, 7, QStringLiteral("Lançamento %1").arg(i));
            bindText(st, 8, history <= 2 ? QStringLiteral("E") : QStringLiteral("S"));
            // Ledger entries draw from all members, the inactive ones included.
            sqlite3_bind_int(st, 9, 1 + rng.bounded(members));
        });
    // Each evaluation sheet gets one grade per item, so there are sheets times items grade rows.
    const int items = 5;
    insertRows(
        "INSERT INTO tb_item_ficha_avaliacao (Descricao, ptMaximo, ptMedio, ptMinimo, idItemAvaliacao, "
        "descPtMaximo, descPtMedio, descPtMinimo, ativo) VALUES (?1, 10, 5, 0, ?2, 'Ótimo', 'Regular', "
        "'Ruim', 1)",
        items, [&](sqlite3_stmt* st, int i) {
            bindText(st, 1, QStringLiteral("Item %1").arg(i));
            sqlite3_bind_int(st, 2, i);
        });
    insertRows(
        "INSERT INTO tb_ficha_avaliacao (idFichaAvaliacao, dtAvaliacao, idDesbravador) VALUES (?1, ?2, ?3)",
        30000 * scale, [&](sqlite3_stmt* st, int i) {
            sqlite3_bind_int(st, 1, i);
            bindText(st, 2, date(rng, 2022, 2024));
            // Sheets draw only from the first members * 8 / 10 members, who are exactly the active
            // ones.
            sqlite3_bind_int(st, 3, 1 + rng.bounded(members * 8 / 10));
        });
    insertRows(
        "INSERT INTO tb_ficha_avaliacao_item (idFichaAvaliacaoItem, idFichaAvaliacao, idItemAvaliacao, "
        "pontuacao) VALUES (?1, ?2, ?3, ?4)",
        30000 * scale * items, [&](sqlite3_stmt* st, int i) {
            sqlite3_bind_int(st, 1, i);
            // Row i grades sheet 1 + (i - 1) / items and item 1 + (i - 1) % items. With five
            // items, row 7 is sheet 2, item 2, so every sheet holds items 1 to 5 exactly once.
            sqlite3_bind_int(st, 2, 1 + (i - 1) / items);
            sqlite3_bind_int(st, 3, 1 + (i - 1) % items);
            // Scores are 0, 5 or 10, the minimum, middle and maximum points given to every item.
            sqlite3_bind_int(st, 4, 5 * rng.bounded(3));
        });
    insertRows(
        "INSERT INTO tb_desbravador_classe (idDesbravadorClasse, idDesbravador, idClasse, dtInvestidura, "
        "dtInicio) VALUES (?1, ?2, ?3, ?4, ?5)",
        5000 * scale, [&](sqlite3_stmt* st, int i) {
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_int(st, 2, 1 + rng.bounded(members));
            sqlite3_bind_int(st, 3, 1 + rng.bounded(17));
            // Half the classes get an investiture date from 2021 to 2024. That always falls after
            // the start date, which is drawn from 2018 to 2020.
            if (rng.bounded(2))
                bindText(st, 4, date(rng, 2021, 2024));
            bindText(st, 5, date(rng, 2018, 2020));
        });
    insertRows("INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
               "idEspecialidade, dtInvestidura, dtInicio) VALUES (?1, ?2, ?3, ?4, ?5)",
               5000 * scale, [&](sqlite3_stmt* st, int i) {
                   sqlite3_bind_int(st, 1, i);
                   sqlite3_bind_int(st, 2, 1 + rng.bounded(members));
                   sqlite3_bind_int(st, 3, 1 + rng.bounded(124));
                   // Specialties follow the same date pattern as the classes.
                   if (rng.bounded(2))
                       bindText(st, 4, date(rng, 2021, 2024));
                   bindText(st, 5, date(rng, 2018, 2020));
               });
    run("INSERT INTO tb_patrimonio_tipo (idPatrimonioTipo, Descricao) VALUES (1, 'Barracas'), (2, "
        "'Cozinha'), "
        "(3, 'Ferramentas'), (4, 'Instrumentos')");
    insertRows(
        "INSERT INTO tb_patrimonio (idPatrimonio, Descricao, idPatrimonioTipo, EstadoConservacao, "
        "DataAquisicao, PodeSerEmprestado, Observacao, Disponivel, Doacao) VALUES (?1, ?2, ?3, 'B', ?4, 1, "
        "?5, ?6, 0)",
        2000, [&](sqlite3_stmt* st, int i) {
            sqlite3_bind_int(st, 1, i);
            bindText(st, 2, QStringLiteral("Bem %1").arg(i));
            // Asset types 1 to 4 are the ones inserted just above.
            sqlite3_bind_int(st, 3, 1 + rng.bounded(4));
            bindText(st, 4, date(rng, 2010, 2024));
            bindText(st, 5, QStringLiteral("Guardado no almoxarifado"));
            sqlite3_bind_int(st, 6, rng.bounded(2));
        });
    insertRows(
        "INSERT INTO tb_emprestimo (idEmprestimo, idDesbravador, dataEmprestimo, dataDevolucao, "
        "dataPrevDevolucao, estado, observacao, idPatrimonio) VALUES (?1, ?2, ?3, ?4, ?5, 'B', 'ok', ?6)",
        2000, [&](sqlite3_stmt* st, int i) {
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_int(st, 2, 1 + rng.bounded(members));
            // Every loan starts in 2023 and is due in 2024. About half have a return date, and the
            // others leave dataDevolucao NULL.
            bindText(st, 3, date(rng, 2023, 2023));
            if (rng.bounded(2))
                bindText(st, 4, date(rng, 2024, 2024));
            bindText(st, 5, date(rng, 2024, 2024));
            // With 2,000 loans and 2,000 assets, loan i takes asset i, so each asset is lent
            // exactly once.
            sqlite3_bind_int(st, 6, 1 + (i - 1) % 2000);
        });
    run("COMMIT");
    // On success, the output path is the only thing printed.
    std::printf("%s\n", qPrintable(out));
    return 0;
}
