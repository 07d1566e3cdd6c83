// The club's business statements of the data folder, each checked on the file: what it reads,
// what it writes, and that a write of more than one row is all or nothing.
#include "Fixture.h"
#include "data/Desempenho.h"
#include "data/Emprestimos.h"
#include "data/Exclusoes.h"
#include "data/Mensalidades.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "support/StoredRows.h"

#include <QDate>

using datatest::ProgramFolder;

namespace {

// Adds to the program folder a reader of rows from the database file and a builder for a trigger
// that breaks a statement.
class BusinessRules : public ProgramFolder {
  protected:
    // Rows are read from the file by its path, not through the module's connection; columns come
    // joined by '|' and null values as "null", as the expectations show.
    QStringList stored(const QString& select) const { return testkit::storedRows(databasePath(), select); }
    // A statement the engine refuses on that table's deletes or updates, to break an operation
    // halfway through.
    static QString refuse(const char* when, const char* table)
    {
        // The trigger is always named recusa, so only one can exist at a time, and tests drop it
        // before making the next. Example: refuse("BEFORE DELETE", "tb_evento") makes each delete
        // on tb_evento abort with 'recusado'.
        return QStringLiteral("CREATE TRIGGER recusa %1 ON %2 BEGIN SELECT RAISE(ABORT, 'recusado'); END")
            .arg(QLatin1String(when), QLatin1String(table));
    }
};

TEST_F(BusinessRules, PerformanceReadsSheetsAndPointsByYearAndPeriod)
{
    // Items 1 and 2 are active with maxima 10 and 5, and item 3 is inactive. Sheets 1 to 3 belong
    // to member 1 (10, 9 and 10 points), sheet 4 to member 2 (4 points) and sheet 5 to member 5 (8
    // points).
    sql({"INSERT INTO tb_item_ficha_avaliacao (idItemAvaliacao, ptMaximo, ativo) VALUES (1, 10, 1), (2, 5, "
         "1), "
         "(3, 100, 0)",
         "INSERT INTO tb_unidade (idUnidade, Nome) VALUES (1, 'Águias')",
         "INSERT INTO tb_desbravador (idDesbravador, Nome, idUnidade, idFuncaoUnidade, Ativo) VALUES "
         "(1, 'Zilda', 1, 1, 1), (2, 'Bruno', 1, 1, 1), (3, 'Ana', 1, 1, 0), (4, 'Caio', 1, 2, 1), "
         "(5, 'Abel', 2, 1, 1)",
         "INSERT INTO tb_ficha_avaliacao VALUES (1, '2024-03-01', 1), (2, '2024-12-31', 1), (3, "
         "'2023-12-31', 1), "
         "(4, '2024-03-01', 2), (5, '2024-03-01', 5)",
         "INSERT INTO tb_ficha_avaliacao_item VALUES (1, 1, 1, 7), (2, 1, 2, 3), (3, 2, 1, 9), (4, 3, 1, "
         "10), "
         "(5, 4, 1, 4), (6, 5, 1, 8)"});
    openModule();
    db::Connection& c = *DM->Conexao;
    // 15 is 10 plus 5: the inactive item's 100 is left out.
    EXPECT_EQ(desempenho::maximoPorFicha(c), 15);
    // Member 1's 2024 sheets are 1 and 2, giving 2 sheets and 10 + 9 = 19 points; sheet 3 falls in
    // 2023.
    const desempenho::DoAno ano = desempenho::doAno(c, 1, 2024);
    EXPECT_EQ(ano.fichas, 2);
    EXPECT_EQ(ano.pontos, 19);
    const desempenho::DoAno vazio = desempenho::doAno(c, 1, 2022);
    EXPECT_EQ(vazio.fichas, 0);
    EXPECT_EQ(vazio.pontos, 0);

    const QDate inicio(2024, 1, 1), fim(2024, 12, 31);
    // For unit 1 over 2024, member 1 has sheets 1 and 2 and member 2 has sheet 4, worth 4 points;
    // members 3 and 4 have no sheet and are absent rather than zero.
    EXPECT_EQ(desempenho::fichasPorDesbravador(c, 1, inicio, fim), (QHash<qint64, qint64>{{1, 2}, {2, 1}}));
    EXPECT_EQ(desempenho::pontosPorDesbravador(c, 1, inicio, fim), (QHash<qint64, qint64>{{1, 19}, {2, 4}}));
    // A one-day period still counts sheet 3, dated that day, so both ends of the period count.
    EXPECT_EQ(desempenho::fichasPorDesbravador(c, 1, QDate(2023, 12, 31), QDate(2023, 12, 31)),
              (QHash<qint64, qint64>{{1, 1}}));
    // Only the unit's members count; no unit, no member.
    EXPECT_EQ(desempenho::fichasPorDesbravador(c, 2, inicio, fim), (QHash<qint64, qint64>{{5, 1}}));
    EXPECT_EQ(desempenho::pontosPorDesbravador(c, 2, inicio, fim), (QHash<qint64, qint64>{{5, 8}}));
    EXPECT_TRUE(desempenho::fichasPorDesbravador(c, std::nullopt, inicio, fim).isEmpty());

    // The first active counsellor of the unit by name.
    // The unit printouts' rows: active members of the unit with a sheet in the period, by name,
    // both ends of the period included.
    struct Caso {
        qint64 unidade;
        QDate inicio, fim;
        QStringList linhas;
    };
    // An inactive member's sheet counts for nobody.
    sql({"INSERT INTO tb_ficha_avaliacao VALUES (6, '2024-03-01', 3)",
         "INSERT INTO tb_ficha_avaliacao_item VALUES (7, 6, 1, 5)"});
    // Each row reads id, name and points, sorted by name. Member 1 scores 20 from 2023-12-31 to
    // 2024-03-01 (sheets 3 and 1), member 3's sheet 6 never appears, and unit 9 or the year 2025
    // give no rows.
    const Caso casos[] = {
        {1, inicio, fim, {"2 Bruno 4", "1 Zilda 19"}},
        {1, QDate(2024, 12, 31), QDate(2024, 12, 31), {"1 Zilda 9"}},
        {1, QDate(2023, 12, 31), QDate(2024, 3, 1), {"2 Bruno 4", "1 Zilda 20"}},
        {1, QDate(2025, 1, 1), QDate(2025, 12, 31), {}},
        {2, inicio, fim, {"5 Abel 8"}},
        {9, inicio, fim, {}},
    };
    for (const Caso& k : casos) {
        db::Query q(c);
        // The function only prepares the query; the caller opens it and reads columns 0 to 2.
        desempenho::preparaPontosDaUnidade(q, k.inicio, k.fim, k.unidade);
        q.open();
        QStringList linhas;
        for (const db::Row& r : q.rows())
            linhas << QStringLiteral("%1 %2 %3")
                          .arg(db::valueToInt(r.value(0)))
                          .arg(r.value(1).toString())
                          .arg(db::valueToInt(r.value(2)));
        EXPECT_EQ(linhas, k.linhas) << k.unidade << " " << k.inicio.toString(Qt::ISODate).toStdString();
    }

    // In unit 1, Bruno and Zilda are active with function 1, Ana is inactive and Caio has function
    // 2, so Bruno comes first by name; an unknown unit gives an empty string.
    EXPECT_EQ(desempenho::conselheiro(c, 1), QStringLiteral("Bruno"));
    EXPECT_EQ(desempenho::conselheiro(c, 9), QString());
}

TEST_F(BusinessRules, PerformanceBandsAndColours)
{
    struct Case {
        int percentual;
        QColor fundo;
        QColor letra;
    };
    // Bounds on each side of 50 and 75: below 50 is red with white text, 50 to 74 is yellow, and
    // 75 and up is green, both with black text.
    const Case cases[] = {
        {0, QColor(255, 0, 0), Qt::white},    {49, QColor(255, 0, 0), Qt::white},
        {50, QColor(255, 255, 0), Qt::black}, {74, QColor(255, 255, 0), Qt::black},
        {75, QColor(0, 255, 0), Qt::black},   {100, QColor(0, 255, 0), Qt::black},
    };
    for (const Case& k : cases) {
        const desempenho::Cores cores = desempenho::coresDoPercentual(k.percentual);
        EXPECT_EQ(cores.fundo, k.fundo) << k.percentual;
        EXPECT_EQ(cores.letra, k.letra) << k.percentual;
    }
}

TEST_F(BusinessRules, ASheetGoesWithItsGradesOrNotAtAll)
{
    sql({"INSERT INTO tb_ficha_avaliacao VALUES (1, '2024-03-01', 1), (2, '2024-03-08', 1)",
         "INSERT INTO tb_ficha_avaliacao_item VALUES (1, 1, 1, 7), (2, 1, 2, 3), (3, 2, 1, 9)"});
    openModule();
    // Deleting sheet 1 also takes its grades 1 and 2, leaving grade 3 of sheet 2.
    exclusao::apagaFichaAvaliacao(*DM->Conexao, 1);
    EXPECT_EQ(stored("SELECT idFichaAvaliacao FROM tb_ficha_avaliacao"), QStringList({"2"}));
    EXPECT_EQ(stored("SELECT idFichaAvaliacaoItem FROM tb_ficha_avaliacao_item"), QStringList({"3"}));

    DM->Conexao->execute(refuse("BEFORE DELETE", "tb_ficha_avaliacao"));
    // The refusal raises DatabaseError and grade 3 remains, so no part of the delete is kept.
    EXPECT_THROW(exclusao::apagaFichaAvaliacao(*DM->Conexao, 2), db::DatabaseError);
    EXPECT_EQ(stored("SELECT idFichaAvaliacaoItem FROM tb_ficha_avaliacao_item"), QStringList({"3"}));

    // A rule that skips the sheet's delete without an error keeps the grades as well, and says so.
    DM->Conexao->execute("DROP TRIGGER recusa");
    // RAISE(IGNORE) makes the delete touch no row without an error; the test expects the function
    // to notice this and throw ds::DataSetError, and both the sheet and its grade stay.
    DM->Conexao->execute("CREATE TRIGGER ignora BEFORE DELETE ON tb_ficha_avaliacao BEGIN SELECT "
                         "RAISE(IGNORE); END");
    try {
        exclusao::apagaFichaAvaliacao(*DM->Conexao, 2);
        ADD_FAILURE() << "a delete the file skipped was taken as done";
    } catch (const ds::DataSetError& e) {
        EXPECT_TRUE(e.message().contains("recusou a exclusão")) << e.message().toStdString();
    }
    EXPECT_EQ(stored("SELECT idFichaAvaliacao FROM tb_ficha_avaliacao"), QStringList({"2"}));
    EXPECT_EQ(stored("SELECT idFichaAvaliacaoItem FROM tb_ficha_avaliacao_item"), QStringList({"3"}));
}

TEST_F(BusinessRules, AMinuteAndAnEventGoWithTheirParticipantsOrNotAtAll)
{
    sql({"INSERT INTO tb_ata (idAta, pauta) VALUES (1, 'Primeira'), (2, 'Segunda')",
         "INSERT INTO tb_ata_participante VALUES (1, 1, 10), (2, 1, 11), (3, 2, 10)",
         "INSERT INTO tb_evento (idEvento, Descricao) VALUES (1, 'Campori'), (2, 'Acampamento')",
         "INSERT INTO tb_desbravador_evento VALUES (1, 1, 10), (2, 2, 10), (3, 2, 11)"});
    openModule();
    ASSERT_TRUE(DM->LivroAtas->locate(QStringLiteral("idAta"), 1));
    // The minute's dataset is on row 1 when it is deleted; afterwards the file and the dataset
    // both lose it, along with participants 1 and 2.
    exclusao::apagaAta(*DM->Conexao, *DM->LivroAtas, 1);
    EXPECT_EQ(stored("SELECT idAta FROM tb_ata"), QStringList({"2"}));
    EXPECT_EQ(stored("SELECT idAtaParticipante FROM tb_ata_participante"), QStringList({"3"}));
    EXPECT_EQ(DM->LivroAtas->recordCount(), 1);

    ASSERT_TRUE(DM->Evento->locate(QStringLiteral("idEvento"), 2));
    DM->Conexao->execute(refuse("BEFORE DELETE", "tb_evento"));
    // A refused event delete leaves all three participant rows and the dataset's two records; once
    // the trigger is dropped, the same call removes event 2 and its participants 2 and 3.
    EXPECT_THROW(exclusao::apagaEvento(*DM->Conexao, *DM->Evento, 2), db::DatabaseError);
    EXPECT_EQ(stored("SELECT idDesbravadorEvento FROM tb_desbravador_evento"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(DM->Evento->recordCount(), 2);
    DM->Conexao->execute(QStringLiteral("DROP TRIGGER recusa"));
    exclusao::apagaEvento(*DM->Conexao, *DM->Evento, 2);
    EXPECT_EQ(stored("SELECT idEvento FROM tb_evento"), QStringList({"1"}));
    EXPECT_EQ(stored("SELECT idDesbravadorEvento FROM tb_desbravador_evento"), QStringList({"1"}));
}

TEST_F(BusinessRules, OneParticipantIsRemovedByItsKey)
{
    sql({"INSERT INTO tb_ata_participante VALUES (1, 1, 10), (2, 1, 11)",
         "INSERT INTO tb_desbravador_evento VALUES (1, 1, 10), (2, 1, 11)"});
    openModule();
    // Each call removes a row by the participant row's own key, so key 2 goes from the minutes,
    // key 1 from the events, and the other rows stay.
    exclusao::apagaParticipanteAta(*DM->Conexao, 2);
    exclusao::apagaParticipanteEvento(*DM->Conexao, 1);
    EXPECT_EQ(stored("SELECT idAtaParticipante FROM tb_ata_participante"), QStringList({"1"}));
    EXPECT_EQ(stored("SELECT idDesbravadorEvento FROM tb_desbravador_evento"), QStringList({"2"}));
}

TEST_F(BusinessRules, ALoanAndItsReturnMarkTheAssetTogether)
{
    sql({"INSERT INTO tb_patrimonio (idPatrimonio, Descricao, Disponivel) VALUES (1, 'Barraca', 1), "
         "(2, 'Lampião', 1)",
         "INSERT INTO tb_emprestimo (idEmprestimo, idPatrimonio, dataEmprestimo, dataDevolucao) VALUES "
         "(4, 1, '2023-01-01', '2023-01-05')"});
    openModule();
    // The new loan takes key 5, one above the existing 4, and the call returns 1; asset 1 is
    // marked unavailable in the same operation.
    EXPECT_EQ(emprestimos::empresta(*DM, 10, 1, QDate(2024, 5, 1), QDate(2024, 5, 15)), 1);
    EXPECT_EQ(stored("SELECT idEmprestimo, idDesbravador, idPatrimonio, dataEmprestimo, dataPrevDevolucao, "
                     "dataDevolucao FROM tb_emprestimo WHERE idEmprestimo = 5"),
              QStringList({"5|10|1|2024-05-01|2024-05-15|null"}));
    EXPECT_EQ(stored("SELECT Disponivel FROM tb_patrimonio WHERE idPatrimonio = 1"), QStringList({"0"}));
    const emprestimos::Aberto aberto = emprestimos::aberto(*DM->Conexao, 1);
    EXPECT_EQ(aberto.idEmprestimo, 5);
    EXPECT_EQ(aberto.idDesbravador, 10);
    // An asset with no open loan gives key 0.
    EXPECT_EQ(emprestimos::aberto(*DM->Conexao, 2).idEmprestimo, 0);

    // The return writes the date and state and marks the asset available again.
    EXPECT_TRUE(emprestimos::recebe(*DM->Conexao, 1, QDate(2024, 5, 10), QStringLiteral("B")));
    EXPECT_EQ(stored("SELECT dataDevolucao, estado FROM tb_emprestimo WHERE idEmprestimo = 5"),
              QStringList({"2024-05-10|B"}));
    EXPECT_EQ(stored("SELECT Disponivel FROM tb_patrimonio WHERE idPatrimonio = 1"), QStringList({"1"}));

    // A loan whose asset cannot be marked is not kept; a return of an asset that is not there
    // keeps nothing either.
    DM->Conexao->execute(refuse("BEFORE UPDATE", "tb_patrimonio"));
    // With asset updates refused, the loan throws and the loan count stays at 2, so the inserted
    // loan row is not kept.
    EXPECT_THROW(emprestimos::empresta(*DM, 11, 2, QDate(2024, 6, 1), QDate(2024, 6, 2)), db::DatabaseError);
    EXPECT_EQ(stored("SELECT count(*) FROM tb_emprestimo"), QStringList({"2"}));
    DM->Conexao->execute(QStringLiteral("DROP TRIGGER recusa"));
    sql("INSERT INTO tb_emprestimo (idEmprestimo, idPatrimonio, dataEmprestimo) VALUES (9, 7, '2024-01-01')");
    // Asset 7 has no row in tb_patrimonio, so the return gives false and loan 9 keeps a null
    // return date.
    EXPECT_FALSE(emprestimos::recebe(*DM->Conexao, 7, QDate(2024, 6, 3), QString()));
    EXPECT_EQ(stored("SELECT dataDevolucao FROM tb_emprestimo WHERE idEmprestimo = 9"),
              QStringList({"null"}));
}

// A loan of a code that no asset has (gone while the loan was asked for) keeps nothing.
TEST_F(BusinessRules, ALoanOfAnAssetThatIsNotThereKeepsNothing)
{
    sql("INSERT INTO tb_patrimonio (idPatrimonio, Descricao, Disponivel) VALUES (1, 'Barraca', 1)");
    openModule();
    // Asset 2 is missing: the call returns 0, writes no loan and leaves asset 1 available.
    EXPECT_EQ(emprestimos::empresta(*DM, 10, 2, QDate(2024, 5, 1), QDate(2024, 5, 15)), 0);
    EXPECT_EQ(stored("SELECT count(*) FROM tb_emprestimo"), QStringList({"0"}));
    EXPECT_EQ(stored("SELECT idPatrimonio, Disponivel FROM tb_patrimonio"), QStringList({"1|1"}));
    // The key it drew is drawn again by the next loan.
    EXPECT_EQ(emprestimos::empresta(*DM, 10, 1, QDate(2024, 5, 1), QDate(2024, 5, 15)), 1);
    EXPECT_EQ(stored("SELECT idEmprestimo, idPatrimonio FROM tb_emprestimo"), QStringList({"1|1"}));
}

// Temporary tables under the file's table names, made on the program's own connection by another
// hand, never take the file tables' place: a loan, its return, a fee launch, the keys they draw and
// a delete with its dependent rows all read and write the file, and the temporary tables stay as
// they were.
TEST_F(BusinessRules, TemporaryTablesUnderTheFileTablesNamesNeverTakeTheirPlace)
{
    sql({"INSERT INTO tb_patrimonio (idPatrimonio, Descricao, Disponivel) VALUES (1, 'Barraca', 1)",
         "INSERT INTO tb_emprestimo (idEmprestimo, idPatrimonio, dataEmprestimo, dataDevolucao) VALUES "
         "(4, 1, '2023-01-01', '2023-01-05')",
         "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (10, 'Ana', 1)",
         "INSERT INTO tb_lancamento_historico (idLancamentoHistorico, Descricao, Tipo) VALUES (1, "
         "'Mensalidade', 'E')",
         "INSERT INTO tb_parametros (CodigoMensalidade, DiaVencimentoMensalidade, ValorMensalidade) VALUES "
         "(1, 10, 15)",
         "INSERT INTO tb_lancamento (idLancamento, Tipo, Valor) VALUES (7, 'S', 3)",
         "INSERT INTO tb_evento (idEvento, Descricao) VALUES (1, 'Campori')",
         "INSERT INTO tb_desbravador_evento VALUES (1, 1, 10)"});
    openModule();
    const QStringList tabelas = {"tb_emprestimo",  "tb_patrimonio", "tb_lancamento",
                                 "tb_desbravador", "tb_evento",     "tb_desbravador_evento"};
    // SQLite looks up an unqualified table name in the temp schema before main, so these copies
    // catch any business statement that does not reach the file's table.
    for (const QString& tabela : tabelas)
        DM->Conexao->execute(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT * FROM main.%1").arg(tabela));
    // Keys far above the file's: a key drawn from them would show.
    DM->Conexao->execute("INSERT INTO temp.tb_emprestimo (idEmprestimo, idPatrimonio) VALUES (90, 1)");
    DM->Conexao->execute("INSERT INTO temp.tb_lancamento (idLancamento, Tipo) VALUES (90, 'E')");
    // Counts the rows of each temporary copy as "table=count" joined by spaces, to compare before
    // and after.
    auto temporarias = [&] {
        QStringList contagens;
        for (const QString& tabela : tabelas) {
            db::Query q(*DM->Conexao);
            q.setSql(QStringLiteral("SELECT count(*) FROM temp.%1").arg(tabela));
            q.open();
            contagens << tabela + u'=' + db::valueToString(q.value(0));
        }
        return contagens.join(u' ');
    };
    const QString antes = temporarias();

    EXPECT_EQ(emprestimos::empresta(*DM, 10, 1, QDate(2024, 5, 1), QDate(2024, 5, 15)), 1);
    EXPECT_EQ(stored("SELECT idEmprestimo, idDesbravador, dataDevolucao FROM tb_emprestimo ORDER BY 1"),
              QStringList({"4|null|2023-01-05", "5|10|null"}));
    EXPECT_EQ(stored("SELECT Disponivel FROM tb_patrimonio"), QStringList({"0"}));
    EXPECT_EQ(emprestimos::aberto(*DM->Conexao, 1).idEmprestimo, 5);
    EXPECT_TRUE(emprestimos::recebe(*DM->Conexao, 1, QDate(2024, 5, 10), QStringLiteral("B")));
    EXPECT_EQ(stored("SELECT dataDevolucao, estado FROM tb_emprestimo WHERE idEmprestimo = 5"),
              QStringList({"2024-05-10|B"}));
    EXPECT_EQ(stored("SELECT Disponivel FROM tb_patrimonio"), QStringList({"1"}));

    // With due day 10 from tb_parametros, the launch writes the twelve months of 2024, each on the
    // 10th; keys 8 to 19 follow the file's existing 7, not the temporary 90.
    const QList<QDate> lancadas = mensalidade::lancar(*DM, 10, QDate(2020, 1, 1), QDate(2024, 11, 5));
    EXPECT_EQ(lancadas, (QList<QDate>{QDate(2024, 1, 10), QDate(2024, 2, 10), QDate(2024, 3, 10),
                                      QDate(2024, 4, 10), QDate(2024, 5, 10), QDate(2024, 6, 10),
                                      QDate(2024, 7, 10), QDate(2024, 8, 10), QDate(2024, 9, 10),
                                      QDate(2024, 10, 10), QDate(2024, 11, 10), QDate(2024, 12, 10)}));
    EXPECT_EQ(stored("SELECT min(idLancamento), max(idLancamento), count(*) FROM tb_lancamento "
                     "WHERE idDesbravador = 10"),
              QStringList({"8|19|12"}));
    // The member is flagged as launched in the file.
    EXPECT_EQ(stored("SELECT MensalidadeLancada FROM tb_desbravador"), QStringList({"1"}));
    // A second launch finds the months in the file and writes nothing.
    EXPECT_TRUE(mensalidade::lancar(*DM, 10, QDate(2020, 1, 1), QDate(2024, 11, 5)).isEmpty());

    ASSERT_TRUE(DM->Evento->locate(QStringLiteral("idEvento"), 1));
    // The event and its participant are removed from the file's tables.
    exclusao::apagaEvento(*DM->Conexao, *DM->Evento, 1);
    EXPECT_EQ(stored("SELECT count(*) FROM tb_evento"), QStringList({"0"}));
    EXPECT_EQ(stored("SELECT count(*) FROM tb_desbravador_evento"), QStringList({"0"}));

    // The temporary copies end with the same counts they started with.
    EXPECT_EQ(temporarias(), antes);
}

TEST_F(BusinessRules, TheFeeReportListsTheActiveMembersOfAUnitOrOfAll)
{
    sql("INSERT INTO tb_desbravador (idDesbravador, Nome, idUnidade, Ativo) VALUES (1, 'Zilda', 1, 1), "
        "(2, 'Bruno', 1, 1), (3, 'Ana', 1, 0), (4, 'Caio', 2, 1)");
    openModule();
    ds::QueryDataSet q(DM->Conexao.get());
    const auto nomes = [&] {
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QStringLiteral("nome"))->asString();
        return out;
    };
    // With false and unit 1, the list holds unit 1's active members by name, Ana being inactive;
    // with true, the unit is not applied and Caio of unit 2 joins.
    mensalidade::abreDesbravadoresDoRelatorio(q, false, 1);
    EXPECT_EQ(nomes(), QStringList({"Bruno", "Zilda"}));
    mensalidade::abreDesbravadoresDoRelatorio(q, true, 1);
    EXPECT_EQ(nomes(), QStringList({"Bruno", "Caio", "Zilda"}));
}

} // namespace
