// Every statement and filter text the program writes, run against a database shaped like the club's.
#include "ClubFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Filter.h"
#include "platform/db/Query.h"
#include "support/Printers.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <initializer_list>

using namespace db;

namespace {

// A value bound to a statement by name. The name has no colon: {"idAta", 1} fills :idAta.
struct Param {
    const char* name;
    QVariant value;
};

// One statement with its bound values and the single result it must give.
struct StatementCase {
    const char* does; // what the statement does
    QString sql;
    std::vector<Param> params;
    const char* expected; // first column of the first row as text; for a statement without
                          // rows, the count of rows changed; nullptr: no row
};

// The period of the general and performance reports, written month first as the screens write it.
const QString From = QStringLiteral("04/01/2024");
// From and To are month first: "04/01/2024" is 1 April. Period lacks the leading '#', because
// callers write "BETWEEN #" before it. Together they give "BETWEEN #04/01/2024# AND #06/30/2024#".
const QString To = QStringLiteral("06/30/2024");
const QString Period = From + QStringLiteral("# AND #") + To + QStringLiteral("#");

// Joins the lines with CR LF, so multi-line statements reach the engine with those breaks between
// their clauses.
QString nl(std::initializer_list<const char*> lines)
{
    QStringList out;
    for (const char* l : lines)
        out << QString::fromUtf8(l);
    return out.join(QStringLiteral("\r\n"));
}

// Reads UTF-8, so accented literals such as 'Nós e Amarras' and 'João' arrive as the letters
// written.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Ends right after "=" inside three open parentheses. Callers append the member key and the rest,
// e.g. "2) AND ( YEAR([dtAvaliacao]) = 2024)) )". The outer query names
// tb_ficha_avaliacao_item.pontuacao through a subquery that has no alias.
const QString PointsOfTheMember =
    s("SELECT Sum(tb_ficha_avaliacao_item.pontuacao) AS PontosObtidos FROM (SELECT "
      "tb_ficha_avaliacao_item.pontuacao FROM tb_ficha_avaliacao INNER JOIN tb_ficha_avaliacao_item ON "
      "tb_ficha_avaliacao.idFichaAvaliacao = tb_ficha_avaliacao_item.idFichaAvaliacao WHERE "
      "(((tb_ficha_avaliacao.idDesbravador)=");

// Ends with "WHERE ", and each caller appends its own condition. The joined columns include Nome
// twice and idDesbravador twice, which the JoinedColumns test reads by table.
const QString DebtHeading = s(
    "SELECT tb_desbravador.idDesbravador, tb_desbravador.Nome, tb_desbravador.idUnidade, tb_desbravador.Pai, "
    "tb_desbravador.Mae, tb_unidade.Nome, tb_lancamento.dtVencimento, tb_lancamento.Valor, "
    "tb_lancamento_historico.Descricao, tb_lancamento.Tipo, tb_lancamento.dtPagamento, "
    "tb_lancamento.idDesbravador FROM ((tb_desbravador INNER JOIN tb_lancamento ON "
    "tb_desbravador.idDesbravador = "
    "tb_lancamento.idDesbravador) INNER JOIN tb_lancamento_historico ON tb_lancamento.idLancamentoHistorico "
    "= "
    "tb_lancamento_historico.idLancamentoHistorico) INNER JOIN tb_unidade ON tb_desbravador.idUnidade = "
    "tb_unidade.idUnidade WHERE ");

// For example, activitiesOfType(13) gives "... WHERE idtipoatividade=13 AND datarealizacao BETWEEN
// #04/01/2024# AND #06/30/2024#".
QString activitiesOfType(int type)
{
    return s("SELECT count(idAtividade) FROM tb_atividade WHERE idtipoatividade=") + QString::number(type) +
           s(" AND datarealizacao BETWEEN #") + Period;
}

// The class condition is pasted in as written, e.g. "idClasse IN (1,7)" or "idClasse = 13".
QString classesInProgress(const char* classes)
{
    return s("SELECT count(idDesbravadorClasse) FROM tb_desbravador_classe WHERE ") + s(classes) +
           s(" AND dtInvestidura IS NULL");
}

// Expected values come from the rows of the club database at club.path. Each case runs in a
// transaction that is undone. So "deletes the grades of a sheet" expects 2 and "deletes a sheet"
// still finds its sheet and expects 1.
std::vector<StatementCase> statements()
{
    return {
        // Key generator and fee check
        {"draws the next key of a table", s("SELECT max(idLancamento) FROM tb_lancamento"), {}, "5"},
        {"finds the member's fees due from a year on",
         s("SELECT idLancamento FROM tb_lancamento WHERE idLancamentoHistorico = 1 AND idDesbravador=2 AND "
           "dtVencimento >= #1/1/2025#"),
         {},
         "4"},
        // Member screen
        {"sums the points of one full sheet",
         s("SELECT sum(ptMaximo) FROM tb_item_ficha_avaliacao WHERE ativo=true"),
         {},
         "20"},
        {"sums the member's points of the year through an unnamed subquery",
         PointsOfTheMember + s("2) AND ( YEAR([dtAvaliacao]) = 2024)) )"),
         {},
         "32"},
        {"marks the member's fees as launched",
         s("UPDATE tb_desbravador SET mensalidadelancada = true WHERE idDesbravador = 2"),
         {},
         "1"},
        // Birthdays
        {"lists the birthdays of a month by day",
         nl({"SELECT nome, dtnascimento FROM tb_desbravador", "WHERE MONTH([dtnascimento]) = :Mes",
             "ORDER BY DAY([dtnascimento])"}),
         {{"Mes", 4}},
         "João"},
        // Unit-corner sheets
        {"lists the grades of a sheet",
         s("SELECT tb_item_ficha_avaliacao.descricao, tb_ficha_avaliacao_item.pontuacao FROM "
           "tb_ficha_avaliacao_item , "
           "tb_item_ficha_avaliacao WHERE tb_ficha_avaliacao_item.iditemavaliacao = "
           "tb_item_ficha_avaliacao.iditemavaliacao AND idfichaavaliacao = 1"),
         {},
         "Uniforme"},
        {"deletes the grades of a sheet",
         s("DELETE FROM tb_ficha_avaliacao_item WHERE idFichaAvaliacao =1"),
         {},
         "2"},
        {"deletes a sheet", s("DELETE FROM tb_ficha_avaliacao WHERE idFichaAvaliacao =1"), {}, "1"},
        // Minutes
        {"lists the members not yet in a minute (with a parameter)",
         nl({"SELECT idDesbravador, Nome ", "FROM tb_desbravador ",
             "WHERE ativo=true AND idDesbravador NOT IN (SELECT idDesbravador FROM tb_ata_participante WHERE "
             "idAta = "
             ":idAta ) ORDER BY nome ASC"}),
         {{"idAta", 1}},
         "5"},
        {"lists the members not yet in a minute (key in the text)",
         s("SELECT idDesbravador, Nome FROM tb_desbravador WHERE ativo=true AND idDesbravador NOT IN (SELECT "
           "idDesbravador FROM tb_ata_participante WHERE idAta = 1) ORDER BY nome ASC "),
         {},
         "5"},
        {"removes a participant of a minute",
         s("DELETE FROM tb_ata_participante WHERE idAtaParticipante =1"),
         {},
         "1"},
        // Events
        {"lists the members not yet in an event",
         nl({"SELECT idDesbravador, Nome ", "FROM tb_desbravador ",
             "WHERE ativo=true AND idDesbravador NOT IN (SELECT idDesbravador FROM tb_desbravador_evento "
             "WHERE idEvento "
             "= :idEvento ) ORDER BY nome ASC"}),
         {{"idEvento", 1}},
         "5"},
        {"lists the participants of an event",
         nl({"SELECT tb_desbravador.idDesbravador, tb_desbravador.Nome, tb_desbravador_evento.idDesbravador, "
             "tb_desbravador_evento.idEvento, tb_desbravador_evento.idDesbravadorEvento",
             "FROM tb_desbravador_evento INNER JOIN tb_desbravador ON tb_desbravador_evento.idDesbravador = "
             "tb_desbravador.idDesbravador",
             "WHERE (((tb_desbravador_evento.idEvento)= :idEvento))", "ORDER BY tb_desbravador.Nome;"}),
         {{"idEvento", 1}},
         "4"},
        {"lists the participants of an event for the printout",
         nl({"SELECT tb_desbravador.idDesbravador, tb_desbravador.Nome, tb_desbravador.telefone, "
             "tb_desbravador.tiposanguineo, tb_evento.idEvento, tb_evento.Descricao, "
             "tb_evento.dtInicioEvento, "
             "tb_evento.dtFinalEvento, tb_evento.LocalEvento, tb_evento.HoraSaida, tb_evento.dtSaida, "
             "tb_evento.dtRetorno, tb_evento.HoraRetorno, tb_desbravador.documento",
             "FROM (tb_desbravador INNER JOIN tb_desbravador_evento ON tb_desbravador.idDesbravador = "
             "tb_desbravador_evento.idDesbravador) INNER JOIN tb_evento ON tb_desbravador_evento.idEvento = "
             "tb_evento.idEvento",
             "WHERE (((tb_evento.idEvento)= :idEvento))", "ORDER BY tb_desbravador.nome;"}),
         {{"idEvento", 1}},
         "4"},
        {"removes a participant of an event",
         s("DELETE FROM tb_desbravador_evento WHERE idDesbravadorEvento =2"),
         {},
         "1"},
        // Asset loans: every typed value as a value of the statement
        {"looks up an asset to lend",
         s("SELECT idPatrimonio, descricao FROM tb_patrimonio WHERE idPatrimonio = :codigo"),
         {{"codigo", 1}},
         "1"},
        {"records a loan",
         s("INSERT INTO tb_emprestimo (idEmprestimo, idDesbravador, idPatrimonio, dataEmprestimo, "
           "dataPrevDevolucao) "
           "VALUES (:idEmprestimo, :idDesbravador, :idPatrimonio, :dataEmprestimo, :dataPrevDevolucao)"),
         {{"idEmprestimo", 2},
          {"idDesbravador", 4},
          {"idPatrimonio", 1},
          {"dataEmprestimo", QDate(2024, 4, 1)},
          {"dataPrevDevolucao", QDate(2024, 4, 8)}},
         "1"},
        {"marks an asset as lent",
         s("UPDATE tb_patrimonio SET Disponivel = false WHERE idPatrimonio = :codigo"),
         {{"codigo", 1}},
         "1"},
        {"looks up an asset to take back",
         s("SELECT idPatrimonio, descricao, disponivel FROM tb_patrimonio WHERE idPatrimonio = :codigo"),
         {{"codigo", 2}},
         "2"},
        {"finds the open loan of an asset",
         s("SELECT idEmprestimo, idDesbravador FROM tb_emprestimo WHERE idPatrimonio = :codigo AND "
           "dataDevolucao IS NULL"),
         {{"codigo", 2}},
         "1"},
        {"reads the borrower's name",
         s("SELECT nome FROM tb_desbravador WHERE idDesbravador = :id"),
         {{"id", 2}},
         "João"},
        {"records a return",
         s("UPDATE tb_emprestimo SET dataDevolucao = :dataDevolucao, estado = :estado WHERE idEmprestimo = "
           ":idEmprestimo"),
         {{"dataDevolucao", QDate(2024, 3, 9)}, {"estado", s("B")}, {"idEmprestimo", 1}},
         "1"},
        {"marks an asset as available",
         s("UPDATE tb_patrimonio SET Disponivel = true WHERE idPatrimonio = :codigo"),
         {{"codigo", 2}},
         "1"},
        // General report
        {"lists the specialties in progress of the period",
         s("SELECT nome FROM tb_especialidade WHERE idEspecialidade IN (SELECT idEspecialidade FROM "
           "tb_desbravador_especialidade WHERE dtInicio BETWEEN #") +
             Period + s(" AND dtInvestidura IS NULL)"),
         {},
         "Nós e Amarras"},
        {"finds the director",
         s("SELECT idDesbravador FROM tb_desbravador WHERE idFuncaoClube = 8"),
         {},
         "1"},
        {"counts the active members",
         s("SELECT count(idDesbravador) FROM tb_desbravador WHERE ativo=true"),
         {},
         "5"},
        {"counts parents' meetings of the period", activitiesOfType(13), {}, "1"},
        {"counts board meetings of the period",
         s("SELECT count(idAta) FROM tb_ata WHERE dtata BETWEEN #") + Period,
         {},
         "1"},
        {"counts the active members not baptized",
         s("SELECT count(idDesbravador) FROM tb_desbravador WHERE batizado=false AND ativo=true"),
         {},
         "2"},
        {"counts the active members in uniform",
         s("SELECT count(idDesbravador) FROM tb_desbravador WHERE ativo=true AND possuiuniformegala=true"),
         {},
         "4"},
        {"counts the active members without uniform",
         s("SELECT count(idDesbravador) FROM tb_desbravador WHERE ativo=true AND possuiuniformegala=false"),
         {},
         "1"},
        {"counts visits of the regional leader", activitiesOfType(14), {}, "0"},
        {"counts visits of the district pastor", activitiesOfType(15), {}, "0"},
        {"counts book club meetings", activitiesOfType(23), {}, "0"},
        {"counts the active members in missionary action",
         s("SELECT count(idDesbravador) FROM tb_desbravador WHERE ativo=true AND acaomissionaria=true"),
         {},
         "2"},
        {"counts Bible class meetings", activitiesOfType(24), {}, "0"},
        {"counts the units without an active counsellor",
         s("SELECT DISTINCT count(idUnidade) FROM tb_unidade WHERE idUnidade NOT IN ( SELECT idUnidade FROM "
           "tb_desbravador WHERE idfuncaounidade = 1 AND ativo=true)"),
         {},
         "1"},
        {"counts health walks", activitiesOfType(1), {}, "0"},
        {"counts community services", activitiesOfType(2), {}, "0"},
        {"counts youth voice meetings", activitiesOfType(3), {}, "0"},
        {"counts parades", activitiesOfType(4), {}, "0"},
        {"counts excursions", activitiesOfType(5), {}, "0"},
        {"counts camps", activitiesOfType(6), {}, "0"},
        {"counts church programmes", activitiesOfType(7), {}, "0"},
        {"sums the baptisms of the period",
         s("SELECT sum(quantidade) FROM tb_atividade WHERE idtipoatividade=8 AND datarealizacao BETWEEN #") +
             Period,
         {},
         "3"},
        {"counts fund raisings", activitiesOfType(9), {}, "0"},
        {"counts campaigns", activitiesOfType(10), {}, "0"},
        {"counts other activities", activitiesOfType(11), {}, "0"},
        {"counts leadership investitures",
         s("SELECT count(idDesbravadorClasse) FROM tb_desbravador_classe WHERE idClasse IN (13,14,15) AND "
           "dtInvestidura BETWEEN #") +
             Period,
         {},
         "1"},
        {"counts regular class investitures",
         s("SELECT count(idDesbravadorClasse) FROM tb_desbravador_classe WHERE idClasse IN (1,2,3,4,5,6) AND "
           "dtInvestidura BETWEEN #") +
             Period,
         {},
         "0"},
        {"counts advanced class investitures",
         s("SELECT count(idDesbravadorClasse) FROM tb_desbravador_classe WHERE idClasse IN (7,8,9,10,11,12) "
           "AND "
           "dtInvestidura BETWEEN #") +
             Period,
         {},
         "0"},
        {"counts scarves received",
         s("SELECT count(idDesbravadorEmblema) FROM tb_desbravador_emblema WHERE idEmblema=1 AND "
           "dtInvestidura "
           "BETWEEN #") +
             Period,
         {},
         "1"},
        {"counts specialties concluded",
         s("SELECT count(idDesbravadorEspecialidade) FROM tb_desbravador_especialidade WHERE dtInvestidura "
           "BETWEEN #") +
             Period,
         {},
         "1"},
        {"counts insignias of excellence",
         s("SELECT count(idDesbravadorEmblema) FROM tb_desbravador_emblema WHERE idEmblema=5 AND "
           "dtInvestidura "
           "BETWEEN #") +
             Period,
         {},
         "0"},
        {"counts medals",
         s("SELECT count(idDesbravadorEmblema) FROM tb_desbravador_emblema WHERE idEmblema IN (2,3,4) AND "
           "dtInvestidura BETWEEN #") +
             Period,
         {},
         "1"},
        {"counts friend classes in progress", classesInProgress("idClasse IN (1,7)"), {}, "1"},
        {"counts companion classes in progress", classesInProgress("idClasse IN (2,8)"), {}, "0"},
        {"counts explorer classes in progress", classesInProgress("idClasse IN (3,9)"), {}, "0"},
        {"counts pioneer classes in progress", classesInProgress("idClasse IN (4,10)"), {}, "0"},
        {"counts ranger classes in progress", classesInProgress("idClasse IN (5,11)"), {}, "0"},
        {"counts guide classes in progress", classesInProgress("idClasse IN (6,12)"), {}, "0"},
        {"counts leader classes in progress", classesInProgress("idClasse = 13"), {}, "0"},
        {"counts grouped classes in progress", classesInProgress("idClasse = 16"), {}, "0"},
        {"counts master leader classes in progress", classesInProgress("idClasse = 14"), {}, "0"},
        {"counts advanced master leader classes in progress", classesInProgress("idClasse = 15"), {}, "0"},
        {"counts board trainings started in the period",
         s("SELECT count(idDesbravadorClasse) FROM tb_desbravador_classe WHERE idClasse = 17 AND dtInicio "
           "BETWEEN #") +
             From + s("# AND #") + To + s("# AND dtInvestidura IS NULL"),
         {},
         "1"},
        // Fee collection report
        {"lists the active members of a unit",
         s("SELECT idDesbravador, nome FROM tb_desbravador WHERE idUnidade = 1 AND ativo=true ORDER by Nome"),
         {},
         "4"},
        {"lists the active members",
         s("SELECT idDesbravador, nome FROM tb_desbravador WHERE ativo=true ORDER by Nome"),
         {},
         "5"},
        {"lists the months of the member's paid fees",
         s("SELECT MONTH([dtVencimento]) as Mes FROM tb_lancamento WHERE idLancamentoHistorico = 1 AND "
           "dtpagamento <> "
           "#01/01/1900# AND tb_lancamento.idDesbravador = 2"),
         {},
         "3"},
        // Payment slips
        {"lists the member's fees for the slips",
         nl({"SELECT MONTH(dtVencimento) as mes, descricao, dtVencimento, valor, YEAR(dtVencimento)  as ano",
             "FROM tb_lancamento",
             "WHERE idLancamentoHistorico=:idHistMensalidade AND idDesbravador=:idDesbravador",
             "ORDER BY 1 ASC"}),
         {{"idHistMensalidade", 1}, {"idDesbravador", 2}},
         "3"},
        // Club registration sheet
        {"finds the male associate director",
         s("SELECT Nome FROM tb_desbravador WHERE idFuncaoClube = 9 AND sexo = 'M'"),
         {},
         "João"},
        {"finds the female associate director",
         s("SELECT Nome FROM tb_desbravador WHERE idFuncaoClube = 9 AND sexo = 'F'"),
         {},
         "Amanda"},
        {"counts the active leaders",
         s("SELECT count(idDesbravador) FROM tb_desbravador WHERE ativo=true AND idGraduacao = 3"),
         {},
         "2"},
        {"counts the active master leaders",
         s("SELECT count(idDesbravador) FROM tb_desbravador WHERE ativo=true AND idGraduacao = 4"),
         {},
         "1"},
        {"counts the active advanced master leaders",
         s("SELECT count(idDesbravador) FROM tb_desbravador WHERE ativo=true AND idGraduacao = 5"),
         {},
         "1"},
        {"counts the male units", s("SELECT count(idUnidade) FROM tb_unidade WHERE Sexo = 'M'"), {}, "2"},
        {"counts the female units", s("SELECT count(idUnidade) FROM tb_unidade WHERE Sexo = 'F'"), {}, "1"},
        // Unit points and performance reports
        {"sums the points of each member of a unit in the period",
         s("SELECT tb_desbravador.idDesbravador, tb_desbravador.Nome, sum(tb_ficha_avaliacao_item.pontuacao) "
           "as pontos "
           "FROM ((tb_ficha_avaliacao INNER JOIN tb_ficha_avaliacao_item ON "
           "tb_ficha_avaliacao.idFichaAvaliacao = "
           "tb_ficha_avaliacao_item.idFichaAvaliacao) INNER JOIN tb_item_ficha_avaliacao ON "
           "tb_ficha_avaliacao_item.idItemAvaliacao = tb_item_ficha_avaliacao.idItemAvaliacao) INNER JOIN "
           "tb_desbravador ON tb_ficha_avaliacao.idDesbravador = tb_desbravador.idDesbravador WHERE "
           "tb_ficha_avaliacao.dtavaliacao between #") +
             From + s("# and #") + To + s("# ") + s("AND tb_desbravador.idUnidade = ") + s("1") + s(" ") +
             s("AND tb_desbravador.ativo = true ") +
             s(" GROUP BY tb_desbravador.idDesbravador, tb_desbravador.Nome ") +
             s("ORDER BY tb_desbravador.Nome"),
         {},
         "4"},
        {"finds the counsellor of a unit",
         s("SELECT nome FROM tb_desbravador WHERE idfuncaounidade = 1 AND idunidade = 2"),
         {},
         "Ana"},
        {"counts the member's sheets of the period",
         s("SELECT count(idFichaAvaliacao) FROM tb_ficha_avaliacao WHERE idDesbravador = 2 AND dtAvaliacao "
           "BETWEEN #") +
             From + s("# AND #") + To + s("#"),
         {},
         "2"},
        {"sums the member's points of the period through an unnamed subquery",
         PointsOfTheMember + s("2) AND ( dtAvaliacao BETWEEN #") + From + s("# AND #") + To + s("#)) )"),
         {},
         "30"},
        // Evaluation-sheet report
        {"lists the grades of a sheet with its items",
         nl({"SELECT f.idfichaavaliacao, f.pontuacao, f.idfichaavaliacaoitem, i.descricao, a.dtavaliacao",
             "FROM tb_ficha_avaliacao_item f, tb_item_ficha_avaliacao i, tb_ficha_avaliacao a",
             "WHERE (f.idfichaavaliacao = :idfichaavaliacao)", "AND f.iditemavaliacao = i.iditemavaliacao",
             "AND f.idfichaavaliacao = a.idfichaavaliacao",
             "ORDER BY f.idfichaavaliacao, f.idfichaavaliacaoitem"}),
         {{"idfichaavaliacao", 2}},
         "2"},
        {"lists the member's sheets of the period",
         s("SELECT d.nome, f.idfichaavaliacao, f.iddesbravador, f.dtavaliacao FROM tb_ficha_avaliacao f "
           "INNER JOIN "
           "tb_desbravador d ON f.iddesbravador=d.iddesbravador  WHERE d.iddesbravador = 2") +
             s(" AND f.dtavaliacao BETWEEN #") + From + s("# AND #") + To + s("#") +
             s(" ORDER BY f.dtavaliacao, d.nome, f.idfichaavaliacao"),
         {},
         "João"},
        // Activity calendar
        {"lists the calendar by month and day",
         nl({"SELECT MONTH(dataprevistainicio) as mes, DAY(dataprevistainicio) as dia, DAY(dataprevistafim) "
             "as diafim, "
             "MONTH(dataprevistafim) as mesfim, descricao, dataprevistainicio, dataprevistafim",
             "FROM tb_cronograma", "ORDER BY 1, DAY(dataprevistainicio) ASC"}),
         {},
         "1"},
        // Debit letter
        {"reads the heading of the debit letter",
         DebtHeading + s("(((tb_lancamento.dtVencimento) Between #01/01/2024# And #12/31/2024#) AND "
                         "((tb_lancamento.Tipo)='E') AND ((tb_lancamento.dtPagamento) Is Null) AND "
                         "((tb_lancamento.idDesbravador)=2))"),
         {},
         "2"},
        {"lists the open debts of the member",
         DebtHeading +
             s("( (tb_lancamento.Tipo='E') AND (tb_lancamento.dtPagamento Is Null) AND "
               "(tb_lancamento.idDesbravador = 2) AND (tb_lancamento.dtVencimento <= #12/31/2024#))"),
         {},
         "2"},
        {"finds the counsellor of the debtor's unit",
         nl({"SELECT tb_desbravador.idDesbravador, tb_desbravador.Nome, tb_desbravador.idFuncaoClube, "
             "tb_desbravador.idUnidade",
             "FROM tb_desbravador INNER JOIN tb_unidade ON tb_desbravador.idUnidade = tb_unidade.idUnidade",
             "WHERE (((tb_desbravador.idFuncaoClube)=1) AND ((tb_desbravador.idUnidade)= :idUnidade));"}),
         {{"idUnidade", 3}},
         "5"},
        {"finds the director for the letter",
         s("SELECT idDesbravador, Nome FROM tb_desbravador WHERE idFuncaoClube = 8;"),
         {},
         "1"},
        {"finds the treasurer",
         s("SELECT idDesbravador, Nome FROM tb_desbravador WHERE idFuncaoClube = 5;"),
         {},
         "3"},
    };
}

// Binds each parameter by its name, read as Latin-1, with its QVariant value. QDate values reach
// the engine as typed dates.
void bind(Query& q, const StatementCase& c)
{
    for (const Param& p : c.params)
        q.bindValue(QString::fromLatin1(p.name), p.value);
}

// Each test gets its own copy of the club database, at club.path.
class Statements : public ::testing::Test {
  protected:
    ClubFixture club;
};

} // namespace

TEST_F(Statements, EveryStatementRunsWithItsResult)
{
    // One connection serves every case in turn.
    Connection c(club.path);
    for (const StatementCase& sc : statements()) {
        SCOPED_TRACE(sc.does);
        // Never committed, so whatever the case changed is undone when the loop body ends, before
        // the next case runs.
        Transaction undo(c); // each statement sees the same rows
        Query q(c);
        q.setSql(sc.sql);
        bind(q, sc);
        // Only a text that starts with SELECT after trimming counts as returning rows. Everything
        // else goes to execute, whose return value is the number of rows changed.
        const bool returnsRows = sc.sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive);
        try {
            if (returnsRows) {
                q.open();
                if (sc.expected) {
                    // ASSERT here ends the whole test at the first empty result, not just this
                    // case.
                    ASSERT_FALSE(q.isEmpty());
                    // Only the first column of the first row is compared, through valueToString.
                    EXPECT_EQ(valueToString(q.value(0)), QString::fromUtf8(sc.expected));
                } else {
                    EXPECT_TRUE(q.isEmpty());
                }
            } else {
                // The count is compared as text, so a delete of two grades must give "2".
                EXPECT_EQ(QString::number(q.execute()), QString::fromUtf8(sc.expected));
            }
        } catch (const DatabaseError& e) {
            // A database error fails just this case, printing its SQL, and the loop goes on.
            ADD_FAILURE() << e.what() << "\n" << sc.sql.toStdString();
        }
    }
}

TEST_F(Statements, SemanticsTheStatementsRelyOn)
{
    Connection c(club.path);
    // Reads the first column of every row into a list, so each case checks both the values and
    // their order.
    auto column = [&c](const QString& sql) {
        Query q(c);
        q.setSql(sql);
        q.open();
        QStringList values;
        for (; !q.eof(); q.next())
            values << valueToString(q.value(0));
        return values;
    };
    struct Case {
        const char* does;
        const char* sql;
        QStringList expected;
    };
    // BETWEEN keeps both ends, so 2024-06-30 is in, and "#6/30/2024#" with a one-digit month reads
    // the same. Member 4 has no birth date, so the concatenation is null and shows as "". Álvaro
    // sorts between Alberto and Amanda because its accent is ignored first.
    const Case cases[] = {
        {"BETWEEN takes month-first literals and keeps both ends",
         "SELECT dtAvaliacao FROM tb_ficha_avaliacao WHERE dtAvaliacao BETWEEN #04/01/2024# AND #6/30/2024# "
         "ORDER BY 1",
         {"2024-04-05", "2024-05-10", "2024-06-30"}},
        {"MONTH, DAY and YEAR read stored dates; null stays null",
         "SELECT MONTH(dtNascimento) || '/' || DAY(dtNascimento) || '/' || YEAR(dtNascimento), "
         "MONTH(NULL) IS NULL FROM tb_desbravador WHERE idDesbravador IN (1, 4) ORDER BY idDesbravador",
         {"4/15/2000", ""}},
        {"text equality ignores case", "SELECT count(*) FROM tb_lancamento WHERE tipo = 'e'", {"4"}},
        {"text order ignores case and accents first",
         "SELECT Nome FROM tb_desbravador ORDER BY Nome",
         {"Alberto", "Álvaro", "Amanda", "Ana", "João", "José"}},
        {"LIKE ignores case, also of accented letters",
         "SELECT Nome FROM tb_desbravador WHERE Nome LIKE 'jo%' OR Nome LIKE 'ÁLV%' ORDER BY Nome",
         {"Álvaro", "João", "José"}},
        {"LIKE keeps accents", "SELECT count(*) FROM tb_desbravador WHERE Nome LIKE 'JOSE'", {"0"}},
        {"LIKE matches the capital of an accented letter",
         "SELECT Nome FROM tb_desbravador WHERE Nome LIKE 'JOSÉ'",
         {"José"}},
        {"NOT IN with a subquery leaves out the listed members",
         "SELECT Nome FROM tb_desbravador WHERE ativo=true AND idDesbravador NOT IN (SELECT idDesbravador "
         "FROM "
         "tb_desbravador_evento) ORDER BY Nome",
         {"Alberto", "Amanda", "Ana"}},
        {"a date literal with a time of day",
         "SELECT count(*) FROM tb_ata WHERE horainicio = #12/30/1899 19:30:00#",
         {"1"}},
        {"true and false inside quotes stay text",
         "SELECT 'true', \"Nome\" FROM tb_desbravador WHERE Nome = 'Ana'",
         {"true"}},
        {"a hash and a semicolon inside text stay", "SELECT '#1/1/2024#;' ;  ", {"#1/1/2024#;"}},
    };
    // The rows are read freshly for each case. Nothing here changes data, so no transaction is
    // needed.
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.does);
        try {
            EXPECT_EQ(column(QString::fromUtf8(tc.sql)), tc.expected);
        } catch (const DatabaseError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// Members 2 and 4 have sheets in the period. Member 1 has none, so Sum over no rows is null and
// reads back as "".
TEST_F(Statements, PerformanceSubqueryGivesEachMembersSums)
{
    Connection c(club.path);
    Query q(c);
    const struct {
        int member;
        const char* expected;
    } cases[] = {{2, "30"}, {4, "7"}, {1, ""}};
    for (const auto& tc : cases) {
        // The same query is reused for each member, with only the key spliced in after "=".
        q.setSql(PointsOfTheMember + QString::number(tc.member) + s(") AND ( dtAvaliacao BETWEEN #") + From +
                 s("# AND #") + To + s("#)) )"));
        q.open();
        // PontosObtidos is the alias the outer Sum is given, and asString finds the column by it.
        EXPECT_EQ(q.asString(QStringLiteral("PontosObtidos")), QString::fromLatin1(tc.expected)) << tc.member;
    }
}

TEST_F(Statements, JoinedColumnsOfTheSameNameAreReachedByTable)
{
    Connection c(club.path);
    Query q(c);
    q.setSql(DebtHeading +
             s("( (tb_lancamento.Tipo='E') AND (tb_lancamento.dtPagamento Is Null) AND "
               "(tb_lancamento.idDesbravador = 2) AND (tb_lancamento.dtVencimento <= #12/31/2024#))"));
    q.open();
    // A table-qualified name picks that table's column. The bare "Nome" gives the first one,
    // tb_desbravador's, while columnIndexes finds both.
    EXPECT_EQ(q.asString(QStringLiteral("tb_desbravador.Nome")), QStringLiteral("João"));
    EXPECT_EQ(q.asString(QStringLiteral("tb_unidade.Nome")), QStringLiteral("Águias"));
    EXPECT_EQ(q.asString(QStringLiteral("Nome")), QStringLiteral("João"));
    EXPECT_EQ(q.columnIndexes(QStringLiteral("Nome")).size(), 2);
    // Valor is read as currency and must be exactly 1500 cents.
    EXPECT_EQ(q.asCurrency(QStringLiteral("Valor")), Currency::fromCents(1500));
}

namespace {

// Column kinds of the fixture's tables as the datasets declare them.
ColumnKind kindOf(const QString& column)
{
    // The checks run in order: named booleans, then "dt" or "data" prefixes, then Valor, then the
    // "id" prefix. So dtPagamento is a date, dataDevolucao a date, and idUnidade an integer. A
    // name matching none of these, such as Nome or Sexo, is text.
    static const QStringList yesNo{"ativo", "Mista", "Batizado", "Disponivel", "PossuiUniformeGala"};
    if (yesNo.contains(column, Qt::CaseInsensitive))
        return ColumnKind::Boolean;
    if (column.startsWith(QStringLiteral("dt"), Qt::CaseInsensitive) ||
        column.startsWith(QStringLiteral("data"), Qt::CaseInsensitive))
        return ColumnKind::DateTime;
    if (column.compare(QStringLiteral("Valor"), Qt::CaseInsensitive) == 0)
        return ColumnKind::Currency;
    if (column.startsWith(QStringLiteral("id"), Qt::CaseInsensitive))
        return ColumnKind::Integer;
    return ColumnKind::Text;
}

// Counts the rows of a table that a filter keeps, evaluating values only and without stored cells.
int countMatching(Connection& c, const QString& table, const QString& filter)
{
    Query q(c);
    q.setSql(QStringLiteral("SELECT * FROM ") + table);
    q.open();
    // Column names resolve against the open query. An unknown name gives index -1, the lookup
    // returns false, and parse then throws. The kind comes from the name exactly as the query
    // reports it.
    const Filter f = Filter::parse(filter, [&q](const QString& name, int* index, ColumnKind* kind) {
        *index = q.columnIndex(name);
        if (*index < 0)
            return false;
        *kind = kindOf(q.columnNames()[*index]);
        return true;
    });
    int count = 0;
    // Each matching row adds one, so an empty table or a filter that rejects all rows gives 0.
    for (const Row& r : q.rows())
        count += f.matches([&r](int i) { return r[i]; }) ? 1 : 0;
    return count;
}

} // namespace

TEST_F(Statements, EveryFilterRunsOnItsTable)
{
    Connection c(club.path);
    struct Case {
        const char* does;
        const char* table;
        const char* filter;
        int expected;
    };
    // Filter dates are day first (#31/12/2024#), unlike the month-first literals in the SQL above.
    // 'd''á%' doubles the quote to hold one, and it expects no row. "idDesbravador = 0" must parse
    // and keep nothing.
    const Case cases[] = {
        {"active members", "tb_desbravador", "ativo=true", 5},
        {"active members, capitalized", "tb_desbravador", "Ativo=True", 5},
        {"active members, spaced", "tb_desbravador", "ativo = true", 5},
        {"inactive members", "tb_desbravador", "ativo = false", 1},
        {"an active member by code", "tb_desbravador", "ativo=true AND idDesbravador = 2", 1},
        {"a member by code", "tb_desbravador", "idDesbravador = 3", 1},
        {"active members by the start of the name", "tb_desbravador", "ativo=true AND Nome LIKE 'jo%'", 1},
        {"members by the start of the name", "tb_desbravador", "Nome LIKE 'jo%'", 2},
        {"a typed name with a quote", "tb_desbravador", "Nome LIKE 'd''á%'", 0},
        {"active members of a unit", "tb_desbravador", "idUnidade = 1 AND ativo=true", 2},
        {"counsellor candidates", "tb_desbravador", "idFuncaoClube <> 6 AND ativo=true", 4},
        {"active members of the visit's unit", "tb_desbravador", "ativo=true AND idUnidade = 2", 2},
        {"no member picked yet", "tb_desbravador_especialidade", "idDesbravador = 0", 0},
        {"specialties of a member", "tb_desbravador_especialidade", "idDesbravador = 2", 1},
        {"classes of a member", "tb_desbravador_classe", "idDesbravador = 2", 1},
        {"emblems of a member", "tb_desbravador_emblema", "idDesbravador = 2", 1},
        {"classes of a type", "tb_classe", "idClasseTipo = 1", 1},
        {"units of the member's sex or mixed", "tb_unidade", "Sexo = 'F' OR Mista = true", 2},
        {"items graded", "tb_item_ficha_avaliacao", "ativo = true", 2},
        {"grades of a sheet", "tb_ficha_avaliacao_item", "idFichaAvaliacao = 1", 2},
        {"participants of a minute", "tb_ata_participante", "idAta = 1", 1},
        {"participants of an event", "tb_desbravador_evento", "idEvento = 1", 2},
        {"assets of a type", "tb_patrimonio", "idPatrimonioTipo = 1", 1},
        {"entries paid up to today", "tb_lancamento",
         "dtPagamento <= #31/12/2024# AND dtPagamento <> #01/01/1900# AND dtPagamento <> null", 2},
        {"entries due up to a day", "tb_lancamento", "dtVencimento <= #31/12/2024#", 4},
        {"payables of a period", "tb_lancamento",
         "tipo = 'S' AND dtVencimento >= #01/01/2024# AND dtVencimento <= #31/12/2024#", 1},
        {"receivables of a period, member and history", "tb_lancamento",
         "tipo = 'E' AND dtVencimento >= #01/01/2024# AND dtVencimento <= #31/12/2024# AND idDesbravador = 2 "
         "AND "
         "idLancamentoHistorico = 1",
         3},
        {"income histories", "tb_lancamento_historico", "tipo = 'E'", 1},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.does);
        try {
            // Each case opens its own query and parses its own filter. A database error fails only
            // that case.
            EXPECT_EQ(countMatching(c, QString::fromLatin1(tc.table), QString::fromUtf8(tc.filter)),
                      tc.expected);
        } catch (const DatabaseError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}
