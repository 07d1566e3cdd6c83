/*
 * Records club asset loans and their return, keeping each tb_emprestimo row and the asset's
 * disponivel flag in step. empresta inserts the loan and marks the asset lent in one transaction.
 * aberto finds an asset's open loan, the one with no return date. recebe and encerra both close
 * that loan through fechaAberto; recebe also marks the asset available again, and keeps its work
 * only when that asset row exists.
 */
#include "data/Emprestimos.h"

#include "data/uTabelas.h"
#include "platform/db/Query.h"

namespace emprestimos {

int empresta(TDM& dm, qint64 idDesbravador, qint64 idPatrimonio, const QDate& emprestimo,
             const QDate& previsaoDevolucao)
{
    db::Connection& conexao = *dm.Conexao;
    db::Transaction transacao(conexao);
    // The key is drawn inside the transaction, just before the insert. For idEmprestimo, which no
    // other table is listed as holding, the key is the table's highest plus one.
    const int chave = dm.GerarCodigo(QStringLiteral("tb_emprestimo"), QStringLiteral("idEmprestimo"));
    db::Query q(conexao);
    q.setSql(QStringLiteral(
        "INSERT INTO main.tb_emprestimo (idEmprestimo, idDesbravador, idPatrimonio, dataEmprestimo, "
        "dataPrevDevolucao) VALUES (:idEmprestimo, :idDesbravador, :idPatrimonio, "
        ":dataEmprestimo, :dataPrevDevolucao)"));
    q.bindInt(QStringLiteral("idEmprestimo"), chave);
    q.bindInt(QStringLiteral("idDesbravador"), idDesbravador);
    q.bindInt(QStringLiteral("idPatrimonio"), idPatrimonio);
    q.bindDate(QStringLiteral("dataEmprestimo"), emprestimo);
    q.bindDate(QStringLiteral("dataPrevDevolucao"), previsaoDevolucao);
    const int inseridos = q.execute();
    // Any count but one returns before commit(), so nothing of this call is kept.
    if (inseridos != 1)
        return inseridos;
    q.clear();
    q.setSql(QStringLiteral(
        "UPDATE main.tb_patrimonio SET disponivel = false WHERE idPatrimonio = :idPatrimonio"));
    q.bindInt(QStringLiteral("idPatrimonio"), idPatrimonio);
    // No asset row to mark: the loan row goes back with the transaction.
    if (q.execute() != 1)
        return 0;
    // The commit comes only once both the loan row and the asset's flag are written.
    transacao.commit();
    return inseridos;
}

Aberto aberto(db::Connection& conexao, qint64 idPatrimonio)
{
    db::Query q(conexao);
    q.setSql(QStringLiteral("SELECT idEmprestimo, idDesbravador, dataEmprestimo FROM main.tb_emprestimo WHERE "
                            "idPatrimonio = :idPatrimonio AND dataDevolucao IS NULL ORDER BY idEmprestimo"));
    q.bindInt(QStringLiteral("idPatrimonio"), idPatrimonio);
    q.open();
    // A default Aberto, with every key 0, stands for no open loan. When several loans are open,
    // the ORDER BY makes the lowest-keyed one win.
    Aberto a;
    if (!q.isEmpty()) {
        a.idEmprestimo = q.asInt(QStringLiteral("idEmprestimo"));
        a.idDesbravador = q.asInt(QStringLiteral("idDesbravador"));
        a.dataEmprestimo = q.asDateTime(QStringLiteral("dataEmprestimo")).date();
    }
    return a;
}

namespace {

// Writes the return date and state into the asset's open loan; the loan closed (0: none).
qint64 fechaAberto(db::Connection& conexao, qint64 idPatrimonio, const QDate& devolucao,
                   const QString& estado)
{
    // With no open loan nothing is updated and 0 comes back, which encerra turns into false.
    const Aberto emAberto = aberto(conexao, idPatrimonio);
    if (emAberto.idEmprestimo == 0)
        return 0;
    db::Query q(conexao);
    q.setSql(
        QStringLiteral("UPDATE main.tb_emprestimo SET dataDevolucao = :dataDevolucao, estado = :estado WHERE "
                       "idEmprestimo = :idEmprestimo"));
    q.bindDate(QStringLiteral("dataDevolucao"), devolucao);
    // An empty state is stored as NULL rather than as an empty text.
    if (estado.isEmpty())
        q.bindNull(QStringLiteral("estado"));
    else
        q.bindText(QStringLiteral("estado"), estado);
    q.bindInt(QStringLiteral("idEmprestimo"), emAberto.idEmprestimo);
    q.execute();
    return emAberto.idEmprestimo;
}

} // namespace

bool recebe(db::Connection& conexao, qint64 idPatrimonio, const QDate& devolucao, const QString& estado)
{
    db::Transaction transacao(conexao);
    // This runs whether or not a loan is open, and its result is not read. Only the asset update
    // below decides whether anything is kept.
    fechaAberto(conexao, idPatrimonio, devolucao, estado);
    db::Query q(conexao);
    q.setSql(
        QStringLiteral("UPDATE main.tb_patrimonio SET disponivel = true WHERE idPatrimonio = :idPatrimonio"));
    q.bindInt(QStringLiteral("idPatrimonio"), idPatrimonio);
    // Exactly one asset row must change. Otherwise the loan closing above stays uncommitted as
    // well.
    const bool marcado = q.execute() == 1;
    if (marcado)
        transacao.commit();
    return marcado;
}

bool encerra(db::Connection& conexao, qint64 idPatrimonio, const QDate& devolucao, const QString& estado)
{
    db::Transaction transacao(conexao);
    // The commit happens even when no loan was open, since nothing was written then.
    const bool fechado = fechaAberto(conexao, idPatrimonio, devolucao, estado) != 0;
    transacao.commit();
    return fechado;
}

} // namespace emprestimos
