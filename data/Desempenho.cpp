/*
 * Reads member evaluation figures from the database: form counts and points per member, per year
 * or per unit and period. It also reads the top score a form can reach, the name of a unit's
 * counsellor, and the colours for a percentage band. Each public function builds a db::Query on
 * the caller's connection, sets its SQL and binds its parameters. It then hands the query to one
 * of the local readers. One reader turns two-column rows into a map, and the other takes one
 * scalar. preparaPontosDaUnidade does not open its query; the caller does that.
 */
#include "data/Desempenho.h"

#include "platform/db/Query.h"

namespace desempenho {

namespace {

// The unit function of a unit's counsellor.
constexpr qint64 FuncaoConselheiro = 1;

// Column 0 is the key and column 1 the value. A repeated key keeps the last row's value. The
// callers group by idDesbravador, so each key comes once.
QHash<qint64, qint64> porDesbravador(db::Query& q)
{
    q.open();
    QHash<qint64, qint64> valores;
    for (const db::Row& linha : q.rows())
        valores.insert(db::valueToInt(linha.value(0)), db::valueToInt(linha.value(1)));
    return valores;
}

// With no unit given, the parameter is bound to null rather than left unbound.
void bindUnidade(db::Query& q, std::optional<qint64> idUnidade)
{
    if (idUnidade)
        q.bindInt(QStringLiteral("idUnidade"), *idUnidade);
    else
        q.bindNull(QStringLiteral("idUnidade"));
}

// Opens the query and returns column 0 of its first row. An empty result gives 0.
qint64 primeiroValor(db::Query& q)
{
    q.open();
    return q.isEmpty() ? 0 : db::valueToInt(q.value(0));
}

} // namespace

// The bands are checked in order, so a percentage equal to FaixaFraca is in the weak band. Only
// the weak band gets white text.
Cores coresDoPercentual(int percentual)
{
    if (percentual <= FaixaFraca)
        return {CorFraca, Qt::white};
    if (percentual <= FaixaRegular)
        return {CorRegular, Qt::black};
    return {CorBoa, Qt::black};
}

qint64 maximoPorFicha(db::Connection& conexao)
{
    db::Query q(conexao);
    // Sums the top points of the active items only: the most one form can score.
    q.setSql(QStringLiteral("SELECT sum(ptMaximo) FROM main.tb_item_ficha_avaliacao WHERE ativo=true"));
    return primeiroValor(q);
}

DoAno doAno(db::Connection& conexao, qint64 idDesbravador, int ano)
{
    DoAno d;
    db::Query q(conexao);
    q.setSql(QStringLiteral("SELECT count(idFichaAvaliacao) FROM main.tb_ficha_avaliacao WHERE "
                            "idDesbravador = :idDesbravador AND YEAR(dtAvaliacao) = :ano"));
    q.bindInt(QStringLiteral("idDesbravador"), idDesbravador);
    q.bindInt(QStringLiteral("ano"), ano);
    d.fichas = primeiroValor(q);
    // The same query object is reused, so it is cleared before the second statement. Both
    // parameters are bound again after the new SQL is set.
    q.clear();
    q.setSql(QStringLiteral(
        "SELECT Sum(tb_ficha_avaliacao_item.pontuacao) AS PontosObtidos FROM main.tb_ficha_avaliacao INNER "
        "JOIN "
        "main.tb_ficha_avaliacao_item ON tb_ficha_avaliacao.idFichaAvaliacao = "
        "tb_ficha_avaliacao_item.idFichaAvaliacao "
        "WHERE tb_ficha_avaliacao.idDesbravador = :idDesbravador AND YEAR(dtAvaliacao) = :ano"));
    q.bindInt(QStringLiteral("idDesbravador"), idDesbravador);
    q.bindInt(QStringLiteral("ano"), ano);
    d.pontos = primeiroValor(q);
    return d;
}

QHash<qint64, qint64> fichasPorDesbravador(db::Connection& conexao, std::optional<qint64> idUnidade,
                                           const QDate& inicio, const QDate& fim)
{
    db::Query q(conexao);
    // BETWEEN includes both the start and the end date. Members with no form in the period get no
    // entry in the map.
    q.setSql(QStringLiteral(
        "SELECT tb_ficha_avaliacao.idDesbravador, count(tb_ficha_avaliacao.idFichaAvaliacao) FROM "
        "main.tb_ficha_avaliacao INNER JOIN main.tb_desbravador ON tb_ficha_avaliacao.idDesbravador = "
        "tb_desbravador.idDesbravador WHERE tb_desbravador.idUnidade = :idUnidade AND "
        "tb_ficha_avaliacao.dtAvaliacao BETWEEN :inicio AND :fim GROUP BY tb_ficha_avaliacao.idDesbravador"));
    bindUnidade(q, idUnidade);
    q.bindDate(QStringLiteral("inicio"), inicio);
    q.bindDate(QStringLiteral("fim"), fim);
    return porDesbravador(q);
}

QHash<qint64, qint64> pontosPorDesbravador(db::Connection& conexao, std::optional<qint64> idUnidade,
                                           const QDate& inicio, const QDate& fim)
{
    db::Query q(conexao);
    q.setSql(QStringLiteral(
        "SELECT tb_ficha_avaliacao.idDesbravador, Sum(tb_ficha_avaliacao_item.pontuacao) AS PontosObtidos "
        "FROM (main.tb_ficha_avaliacao INNER JOIN main.tb_desbravador ON tb_ficha_avaliacao.idDesbravador = "
        "tb_desbravador.idDesbravador) INNER JOIN main.tb_ficha_avaliacao_item ON "
        "tb_ficha_avaliacao.idFichaAvaliacao = tb_ficha_avaliacao_item.idFichaAvaliacao WHERE "
        "tb_desbravador.idUnidade = :idUnidade AND tb_ficha_avaliacao.dtAvaliacao BETWEEN :inicio AND :fim "
        "GROUP BY tb_ficha_avaliacao.idDesbravador"));
    bindUnidade(q, idUnidade);
    q.bindDate(QStringLiteral("inicio"), inicio);
    q.bindDate(QStringLiteral("fim"), fim);
    return porDesbravador(q);
}

void preparaPontosDaUnidade(db::Query& q, const QDate& inicio, const QDate& fim, qint64 idUnidade)
{
    // Only sets the SQL and binds it; the caller opens q. Rows are active members of the unit,
    // sorted by name. The join with tb_item_ficha_avaliacao leaves out scored items that have no
    // row there.
    q.setSql(QStringLiteral(
        "SELECT tb_desbravador.idDesbravador, tb_desbravador.Nome, sum(tb_ficha_avaliacao_item.pontuacao) "
        "as pontos FROM ((main.tb_ficha_avaliacao INNER JOIN main.tb_ficha_avaliacao_item ON "
        "tb_ficha_avaliacao.idFichaAvaliacao = tb_ficha_avaliacao_item.idFichaAvaliacao) INNER JOIN "
        "main.tb_item_ficha_avaliacao ON tb_ficha_avaliacao_item.idItemAvaliacao = "
        "tb_item_ficha_avaliacao.idItemAvaliacao) INNER JOIN main.tb_desbravador ON "
        "tb_ficha_avaliacao.idDesbravador = tb_desbravador.idDesbravador WHERE "
        "tb_ficha_avaliacao.dtavaliacao between :inicio and :fim AND tb_desbravador.idUnidade = :idUnidade "
        "AND tb_desbravador.ativo = true GROUP BY tb_desbravador.idDesbravador, tb_desbravador.Nome "
        "ORDER BY tb_desbravador.Nome"));
    q.bindDate(QStringLiteral("inicio"), inicio);
    q.bindDate(QStringLiteral("fim"), fim);
    q.bindInt(QStringLiteral("idUnidade"), idUnidade);
}

QString conselheiro(db::Connection& conexao, qint64 idUnidade)
{
    db::Query q(conexao);
    q.setSql(QStringLiteral(
        "SELECT nome FROM main.tb_desbravador WHERE idfuncaounidade = :funcao AND ativo=true AND "
        "idunidade = :idUnidade ORDER BY nome"));
    q.bindInt(QStringLiteral("funcao"), FuncaoConselheiro);
    q.bindInt(QStringLiteral("idUnidade"), idUnidade);
    q.open();
    // The rows are sorted by name, so the first active counsellor in alphabetical order is
    // returned. With none, the result is an empty QString.
    return q.isEmpty() ? QString() : q.asString(QStringLiteral("nome"));
}

} // namespace desempenho
