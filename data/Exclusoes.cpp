#include "data/Exclusoes.h"

#include "platform/dataset/DataSet.h"
#include "platform/db/Query.h"

namespace exclusao {

namespace {

void apagaPor(db::Connection& conexao, const QString& sql, const QString& parametro, qint64 chave)
{
    db::Query q(conexao);
    q.setSql(sql);
    q.bindInt(parametro, chave);
    q.execute();
}

// The dependent rows first, then the master's row through its dataset, which leaves its
// cursor as a delete does.
void apagaComDependentes(db::Connection& conexao, ds::DataSet& mestre, const QString& sqlDependentes,
                         const QString& parametro, qint64 chave)
{
    db::Transaction transacao(conexao);
    apagaPor(conexao, sqlDependentes, parametro, chave);
    mestre.remove();
    transacao.commit();
}

} // namespace

void apagaFichaAvaliacao(db::Connection& conexao, qint64 idFichaAvaliacao)
{
    db::Transaction transacao(conexao);
    apagaPor(
        conexao,
        QStringLiteral("DELETE FROM main.tb_ficha_avaliacao_item WHERE idFichaAvaliacao = :idFichaAvaliacao"),
        QStringLiteral("idFichaAvaliacao"), idFichaAvaliacao);
    apagaPor(conexao,
             QStringLiteral("DELETE FROM main.tb_ficha_avaliacao WHERE idFichaAvaliacao = :idFichaAvaliacao"),
             QStringLiteral("idFichaAvaliacao"), idFichaAvaliacao);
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

void apagaParticipanteAta(db::Connection& conexao, qint64 idAtaParticipante)
{
    apagaPor(
        conexao,
        QStringLiteral("DELETE FROM main.tb_ata_participante WHERE idAtaParticipante = :idAtaParticipante"),
        QStringLiteral("idAtaParticipante"), idAtaParticipante);
}

void apagaParticipanteEvento(db::Connection& conexao, qint64 idDesbravadorEvento)
{
    apagaPor(conexao,
             QStringLiteral(
                 "DELETE FROM main.tb_desbravador_evento WHERE idDesbravadorEvento = :idDesbravadorEvento"),
             QStringLiteral("idDesbravadorEvento"), idDesbravadorEvento);
}

} // namespace exclusao
