// The key generator and the monthly-fee check.
#include "Fixture.h"
#include "platform/db/DatabaseError.h"

#include <QDate>

using datatest::ProgramFolder;

namespace {

// Each case below rebuilds the database file on an instance of this fixture before opening the
// data module, so no case sees another's rows.
class KeyGenerator : public ProgramFolder {};

// A case of the key generator: the SQL rows put into a fresh copy of the empty database, the table
// and key names handed to GerarCodigo exactly as written here (case included), and the key it must
// return.
struct KeyCase {
    const char* what;
    QStringList rows;
    const char* table;
    const char* key;
    int expected;
};

TEST_F(KeyGenerator, GivesOneMoreThanTheLargestKeyStillInUse)
{
    // The key is one above the largest value among the table's own keys and the columns of other
    // tables that hold that key. For example, tb_desbravador holding only 1 while a ledger row
    // points to 7 gives 8, not 2. A column of the same table under another name does not count:
    // idDesbravador 90 in tb_lancamento leaves idLancamento at 2 + 1 = 3. The last case expects 18
    // on the untouched empty file, so rows that file already carries for tb_classe count too.
    const KeyCase cases[] = {
        {"empty table", {}, "tb_desbravador", "idDesbravador", 1},
        {"gaps below the largest",
         {"INSERT INTO tb_unidade (idUnidade) VALUES (3)", "INSERT INTO tb_unidade (idUnidade) VALUES (41)"},
         "tb_unidade",
         "idUnidade",
         42},
        {"names ignore case",
         {"INSERT INTO tb_unidade (idUnidade) VALUES (41)"},
         "TB_UNIDADE",
         "IDUNIDADE",
         42},
        {"a freed largest key nobody points to is reused",
         {"INSERT INTO tb_desbravador (idDesbravador) VALUES (1)",
          "INSERT INTO tb_desbravador (idDesbravador) VALUES (2)",
          "INSERT INTO tb_lancamento (idLancamento, idDesbravador) VALUES (1, 1)"},
         "tb_desbravador",
         "idDesbravador",
         3},
        {"a deleted member's ledger rows keep the key",
         {"INSERT INTO tb_desbravador (idDesbravador) VALUES (1)",
          "INSERT INTO tb_lancamento (idLancamento, idDesbravador) VALUES (1, 7)"},
         "tb_desbravador",
         "idDesbravador",
         8},
        {"a deleted counsellor's visits keep the key",
         {"INSERT INTO tb_desbravador (idDesbravador) VALUES (4)",
          "INSERT INTO tb_visita (idVisita, idConselheiro, idDesbravador) VALUES (1, 9, 4)"},
         "tb_desbravador",
         "idDesbravador",
         10},
        {"a deleted member's classes keep the key",
         {"INSERT INTO tb_desbravador_classe (idDesbravadorClasse, idDesbravador) VALUES (1, 5)"},
         "tb_desbravador",
         "idDesbravador",
         6},
        {"a deleted unit's members keep the key",
         {"INSERT INTO tb_unidade (idUnidade) VALUES (2)",
          "INSERT INTO tb_desbravador (idDesbravador, idUnidade) VALUES (1, 3)"},
         "tb_unidade",
         "idUnidade",
         4},
        {"a deleted school's members keep the key",
         {"INSERT INTO tb_desbravador (idDesbravador, idEscola) VALUES (1, 2)"},
         "tb_escola",
         "idEscola",
         3},
        {"a deleted asset's loans keep the key",
         {"INSERT INTO tb_patrimonio (idPatrimonio) VALUES (1)",
          "INSERT INTO tb_emprestimo (idEmprestimo, idPatrimonio) VALUES (1, 2)"},
         "tb_patrimonio",
         "idPatrimonio",
         3},
        {"a deleted minute's participants keep the key",
         {"INSERT INTO tb_ata_participante (idAtaParticipante, idAta) VALUES (1, 5)"},
         "tb_ata",
         "idAta",
         6},
        {"a deleted event's participants keep the key",
         {"INSERT INTO tb_desbravador_evento (idDesbravadorEvento, idEvento) VALUES (1, 3)"},
         "tb_evento",
         "idEvento",
         4},
        {"a deleted sheet's grades keep the key",
         {"INSERT INTO tb_ficha_avaliacao_item (idFichaAvaliacaoItem, idFichaAvaliacao, idItemAvaliacao) "
          "VALUES (1, 6, 2)"},
         "tb_ficha_avaliacao",
         "idFichaAvaliacao",
         7},
        {"the parameters keep the fee history's key",
         {"INSERT INTO tb_parametros (CodigoMensalidade) VALUES (3)"},
         "tb_lancamento_historico",
         "idLancamentoHistorico",
         4},
        {"a city of the correspondence address keeps its key",
         {"INSERT INTO tb_clube (idClube, idCidade, CoridCidade) VALUES (1, 2, 5)"},
         "tb_cidade",
         "idCidade",
         6},
        {"references from the same table do not count for another key",
         {"INSERT INTO tb_lancamento (idLancamento, idDesbravador) VALUES (2, 90)"},
         "tb_lancamento",
         "idLancamento",
         3},
        {"catalogue", {}, "tb_classe", "idClasse", 18},
    };
    // Every case starts again from the empty database, so rows of an earlier case never raise a
    // later key.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The data module is freed before its file is removed and replaced, and is opened again
        // only after the case's rows are in.
        LiberarDM();
        QFile::remove(databasePath());
        ASSERT_TRUE(QFile::copy(datatest::emptyDatabase(), databasePath()));
        // QFile::copy keeps the source's permissions, so the copy is made writable for the inserts
        // and for the module.
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        // The rows go straight into the file before the module opens, so GerarCodigo has to find
        // them in the file itself.
        sql(c.rows);
        openModule();
        // The names here may be in upper case, as in the "names ignore case" row.
        EXPECT_EQ(DM->GerarCodigo(c.table, c.key), c.expected);
        // The query is left open on its result.
        EXPECT_TRUE(DM->QryCodigo->isOpen());
    }
}

// The key is worked out from the rows present each time it is asked for. Three cities posted
// through the dataset take 1, 2 and 3; removing 3 brings the next key back to 3.
TEST_F(KeyGenerator, AKeyFreedByDeletingTheLastRowThroughTheDatasetIsReused)
{
    openModule();
    for (int i = 0; i < 3; ++i) {
        DM->Cidade->insert();
        // The key is drawn before the row is posted, so each iteration sees the rows the earlier
        // ones posted.
        DM->CidadeidCidade->setAsInteger(DM->GerarCodigo("tb_cidade", "idCidade"));
        DM->CidadeNome->setAsString(QString("Cidade %1").arg(i));
        DM->Cidade->post();
    }
    EXPECT_EQ(DM->GerarCodigo("tb_cidade", "idCidade"), 4);
    ASSERT_TRUE(DM->Cidade->locate("idCidade", 3));
    DM->Cidade->remove();
    EXPECT_EQ(DM->GerarCodigo("tb_cidade", "idCidade"), 3);
}

// Names that are no table or column of the file, or that carry extra SQL text, raise a
// DatabaseError instead of running.
TEST_F(KeyGenerator, UnknownOrUnsafeNamesFailWithoutTouchingTheFile)
{
    openModule();
    const char* const tables[] = {"tb_nada", "tb_desbravador; DROP TABLE tb_unidade", "tb_unidade --"};
    for (const char* table : tables)
        EXPECT_THROW(DM->GerarCodigo(table, "idUnidade"), db::DatabaseError) << table;
    EXPECT_THROW(DM->GerarCodigo("tb_unidade", "idNada"), db::DatabaseError);
    EXPECT_THROW(DM->GerarCodigo("tb_unidade", "max(idUnidade)) FROM tb_unidade; --"), db::DatabaseError);
    // tb_unidade still has columns afterwards, so the DROP text in the table name never ran.
    EXPECT_FALSE(DM->Conexao->columnNames("tb_unidade").isEmpty());
}

class MonthlyFees : public ProgramFolder {};

// member is passed as text, so a case can add SQL after the number.
struct FeeCase {
    const char* what;
    QStringList rows;
    const char* member;
    bool expected;
};

// Only fees of the history named by CodigoMensalidade in tb_parametros count, for the given
// member, due on or after 1 January of the given year. A parameters row without CodigoMensalidade
// gives false.
TEST_F(MonthlyFees, TellWhetherAMembersFeesAreDueOnOrAfterTheFirstOfTheYear)
{
    // The years come from today's date, so the cases hold in any year the test is run.
    const QString year = QString::number(QDate::currentDate().year());
    const QString next = QString::number(QDate::currentDate().year() + 1);
    const QString previous = QString::number(QDate::currentDate().year() - 1);
    const QString params =
        "INSERT INTO tb_parametros (CodigoMensalidade, DiaVencimentoMensalidade) VALUES (1, 10)";
    // Builds one ledger row of type 'E' with the due date written as text, optionally with a time.
    auto fee = [](int id, int history, int member, const QString& due) {
        return QString("INSERT INTO tb_lancamento (idLancamento, idLancamentoHistorico, idDesbravador, "
                       "dtVencimento, Tipo) VALUES (%1, %2, %3, '%4', 'E')")
            .arg(id)
            .arg(history)
            .arg(member)
            .arg(due);
    };
    // The boundaries: 1 January of this year counts and so does a date in the next year, while 31
    // December of last year at 23:59 does not. A member key followed by " OR 1=1" matches nothing.
    const FeeCase cases[] = {
        {"no parameters row", {fee(1, 1, 5, year + "-03-10")}, "5", false},
        {"no fee history chosen",
         {"INSERT INTO tb_parametros (DiaVencimentoMensalidade) VALUES (10)", fee(1, 1, 5, year + "-03-10")},
         "5",
         false},
        {"a fee of this year", {params, fee(1, 1, 5, year + "-03-10")}, "5", true},
        {"due on the first of January", {params, fee(1, 1, 5, year + "-01-01")}, "5", true},
        {"due on 15 March of the next year", {params, fee(1, 1, 5, next + "-03-15")}, "5", true},
        {"only fees of last year", {params, fee(1, 1, 5, previous + "-12-31 23:59:00")}, "5", false},
        {"a fee of another history", {params, fee(1, 2, 5, year + "-03-10")}, "5", false},
        {"a fee of another member", {params, fee(1, 1, 6, year + "-03-10")}, "5", false},
        {"no fee at all", {params}, "5", false},
        {"a member key with text after it", {params, fee(1, 1, 5, year + "-03-10")}, "5 OR 1=1", false},
    };
    // Same rebuild as for the keys: a fresh empty file, the case's rows, then the module.
    for (const FeeCase& c : cases) {
        SCOPED_TRACE(c.what);
        LiberarDM();
        QFile::remove(databasePath());
        ASSERT_TRUE(QFile::copy(datatest::emptyDatabase(), databasePath()));
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        sql(c.rows);
        openModule();
        // The year is passed as text.
        EXPECT_EQ(DM->ExisteMensalidadeNoAno(c.member, year), c.expected);
    }
}

// A year that is not a number raises a DatabaseError; it is not compared as written.
TEST_F(MonthlyFees, ANonNumericYearFailsInsteadOfMatchingEverything)
{
    // A parameters row is present, so the error comes from the year and not from a missing fee
    // history.
    sql("INSERT INTO tb_parametros (CodigoMensalidade) VALUES (1)");
    openModule();
    EXPECT_THROW(DM->ExisteMensalidadeNoAno("5", "2024# OR 1=1 OR #"), db::DatabaseError);
}

} // namespace
