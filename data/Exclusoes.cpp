/*
 * Deletes a record together with the rows that depend on it, each delete inside one
 * db::Transaction. The dependants' DELETE runs first, the master row goes next, and the commit
 * comes last. Sheets are deleted by key through SQL, while minutes and events are removed through
 * the dataset whose cursor is on them. Single participant rows are deleted directly, outside any
 * transaction. apagaPor is the shared step that binds one key and runs one DELETE.
 */
#include "data/Exclusoes.h"

#include "platform/dataset/DataSet.h"
#include "platform/db/Query.h"

namespace exclusao {

namespace {

// The rows it removed.
int apagaPor(db::Connection& conexao, const QString& sql, const QString& parametro, qint64 chave)
{
    // Returns execute()'s count of affected rows, which the callers compare with 0.
    db::Query q(conexao);
    q.setSql(sql);
    q.bindInt(parametro, chave);
    return q.execute();
}

// This is read only after a sheet delete that touched no row. It tells a sheet that was already
// gone apart from one the file kept.
bool existe(db::Connection& conexao, qint64 idFichaAvaliacao)
{
    db::Query q(conexao);
    q.setSql(
        QStringLiteral("SELECT 1 FROM main.tb_ficha_avaliacao WHERE idFichaAvaliacao = :idFichaAvaliacao"));
    q.bindInt(QStringLiteral("idFichaAvaliacao"), idFichaAvaliacao);
    q.open();
    return !q.isEmpty();
}

// The dependent rows first, then the master's row through its dataset, which leaves its
// cursor as a delete does.
void apagaComDependentes(db::Connection& conexao, ds::DataSet& mestre, const QString& sqlDependentes,
                         const QString& parametro, qint64 chave)
{
    db::Transaction transacao(conexao);
    // The count is ignored, so a master with no dependants is removed all the same.
    apagaPor(conexao, sqlDependentes, parametro, chave);
    mestre.remove();
    transacao.commit();
}

} // namespace

void apagaFichaAvaliacao(db::Connection& conexao, qint64 idFichaAvaliacao)
{
    // The grades go first, so a sheet is never deleted while its grades remain.
    db::Transaction transacao(conexao);
    apagaPor(
        conexao,
        QStringLiteral("DELETE FROM main.tb_ficha_avaliacao_item WHERE idFichaAvaliacao = :idFichaAvaliacao"),
        QStringLiteral("idFichaAvaliacao"), idFichaAvaliacao);
    // When zero rows were deleted and the sheet no longer exists, it was already gone. That case
    // is not an error and falls through to the commit.
    if (apagaPor(
            conexao,
            QStringLiteral("DELETE FROM main.tb_ficha_avaliacao WHERE idFichaAvaliacao = :idFichaAvaliacao"),
            QStringLiteral("idFichaAvaliacao"), idFichaAvaliacao) == 0 &&
        existe(conexao, idFichaAvaliacao)) {
        // The sheet is still there: a rule of the file itself (a trigger) kept it, so its grades
        // stay too; the transaction is given up.
        throw ds::DataSetError(QStringLiteral(
            "A ficha não foi excluída: o arquivo recusou a exclusão (uma regra gravada no próprio arquivo "
            "da tabela tb_ficha_avaliacao, como um gatilho, a impediu). A ficha e suas pontuações "
            "continuam no arquivo como estavam."));
    }
    transacao.commit();
}

void apagaAta(db::Connection& conexao, ds::DataSet& atas, qint64 idAta)
{
    apagaComDependentes(conexao, atas,
                        QStringLiteral("DELETE FROM main.tb_ata_participante WHERE idAta = :idAta"),
                        QStringLiteral("idAta"), idAta);
}

void apagaEvento(db::Connection& conexao, ds::DataSet& eventos, qint64 idEvento)
{
    apagaComDependentes(conexao, eventos,
                        QStringLiteral("DELETE FROM main.tb_desbravador_evento WHERE idEvento = :idEvento"),
                        QStringLiteral("idEvento"), idEvento);
}

bool apagaParticipanteAta(db::Connection& conexao, qint64 idAtaParticipante)
{
    // True when at least one row went. A key that is already gone gives false, not an exception.
    return apagaPor(conexao,
                    QStringLiteral(
                        "DELETE FROM main.tb_ata_participante WHERE idAtaParticipante = :idAtaParticipante"),
                    QStringLiteral("idAtaParticipante"), idAtaParticipante) > 0;
}

bool apagaParticipanteEvento(db::Connection& conexao, qint64 idDesbravadorEvento)
{
    return apagaPor(
               conexao,
               QStringLiteral(
                   "DELETE FROM main.tb_desbravador_evento WHERE idDesbravadorEvento = :idDesbravadorEvento"),
               QStringLiteral("idDesbravadorEvento"), idDesbravadorEvento) > 0;
}

} // namespace exclusao
