/*
 * Works out and writes a member's monthly fee receivables for the current year. The parameters'
 * due day and the enrolment-based first month feed vencimentos, which lists the year's due dates.
 * aLancar drops the months that already hold an entry of the fee history, and lancar writes what
 * is left in one transaction, flags the member and moves DM.Lancamento to the new rows.
 * abreDesbravadoresDoRelatorio sets up the member list the fee report reads.
 */
#include "data/Mensalidades.h"

#include "data/uTabelas.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QSet>

namespace mensalidade {

int diaVencimento(const TDM& dm)
{
    ds::Field* dia = dm.ParametrosDiaVencimentoMensalidade;
    // Only an empty text falls back to 10. Any other value is taken as stored, and one outside 1
    // to 31 makes vencimentos return nothing.
    return dia->asString().isEmpty() ? 10 : int(dia->asInteger());
}

QList<QDate> vencimentos(int ano, int mesInicial, int dia)
{
    QList<QDate> datas;
    if (dia < 1 || dia > 31)
        return datas;
    // A first month below 1 starts at January, and 13 or more leaves the list empty.
    for (int mes = qMax(mesInicial, 1); mes <= 12; ++mes) {
        const QDate primeiro(ano, mes, 1);
        // The day is clamped per month. Day 31 in 2024 gives 31/01, 29/02, 31/03 and 30/04; day 15
        // gives the 15th of every month.
        datas << QDate(ano, mes, qMin(dia, primeiro.daysInMonth()));
    }
    return datas;
}

int mesInicial(const QDate& matricula, const QDate& hoje)
{
    // Example with enrolment 10/03/2025: hoje 02/11/2024 gives 13, so nothing is due; hoje
    // 01/06/2025 gives 3; hoje 05/01/2026 gives 1.
    if (matricula.year() > hoje.year())
        return 13;
    return matricula.year() == hoje.year() ? matricula.month() : 1;
}

QList<QDate> aLancar(TDM& dm, qint64 idDesbravador, const QDate& matricula, const QDate& hoje)
{
    const int ano = hoje.year();
    // The year comes from hoje, so a launch always covers only the year it is run in.
    const QList<QDate> todas = vencimentos(ano, mesInicial(matricula, hoje), diaVencimento(dm));
    if (todas.isEmpty())
        return todas;

    db::Query lancadas(*dm.Conexao);
    // Only the year's window, from 1 January up to but excluding the next 1 January, is searched.
    // Entries of other years never mark a month as held.
    lancadas.setSql(QStringLiteral(
        "SELECT dtVencimento FROM main.tb_lancamento WHERE idLancamentoHistorico = :Historico AND "
        "idDesbravador = :IdDesbravador AND dtVencimento >= :Inicio AND dtVencimento < :Fim"));
    lancadas.bindInt(QStringLiteral("Historico"), dm.ParametrosCodigoMensalidade->asInteger());
    lancadas.bindInt(QStringLiteral("IdDesbravador"), idDesbravador);
    lancadas.bindDate(QStringLiteral("Inicio"), QDate(ano, 1, 1));
    lancadas.bindDate(QStringLiteral("Fim"), QDate(ano + 1, 1, 1));
    lancadas.open();
    QSet<int> meses;
    // Only the month is kept, so any fee entry in a month counts whatever its day. A changed due
    // day therefore does not write a second fee for that month.
    for (lancadas.first(); !lancadas.eof(); lancadas.next())
        meses.insert(lancadas.asDateTime(QStringLiteral("dtVencimento")).date().month());

    QList<QDate> faltam;
    for (const QDate& d : todas)
        if (!meses.contains(d.month()))
            faltam << d;
    return faltam;
}

QList<QDate> lancar(TDM& dm, qint64 idDesbravador, const QDate& matricula, const QDate& hoje,
                    const std::function<void(int, int)>& progresso)
{
    const QList<QDate> datas = aLancar(dm, idDesbravador, matricula, hoje);
    if (datas.isEmpty())
        return datas;

    // Both values are read once before the loop, so every row of this launch carries the same
    // history and amount.
    const qint64 historico = dm.ParametrosCodigoMensalidade->asInteger();
    const db::Currency valor = dm.ParametrosValorMensalidade->asCurrency();
    qint64 ultima = 0;
    {
        db::Transaction transacao(*dm.Conexao);
        db::Query insere(*dm.Conexao);
        insere.setSql(QStringLiteral(
            "INSERT INTO main.tb_lancamento (idLancamento, dtLancamento, dtVencimento, "
            "idLancamentoHistorico, "
            "Tipo, idDesbravador, Descricao, Valor) VALUES (:idLancamento, :dtLancamento, :dtVencimento, "
            ":idLancamentoHistorico, :Tipo, :idDesbravador, :Descricao, :Valor)"));
        const int n = int(datas.size());
        for (int i = 0; i < n; ++i) {
            const QDate& vencimento = datas[i];
            // Each key is drawn just before its insert, on the same connection, so the row
            // inserted before it is already counted. ultima ends as the key of the last row
            // written.
            ultima = dm.GerarCodigo(QStringLiteral("tb_lancamento"), QStringLiteral("idLancamento"));
            insere.bindInt(QStringLiteral("idLancamento"), ultima);
            insere.bindDate(QStringLiteral("dtLancamento"), hoje);
            insere.bindDate(QStringLiteral("dtVencimento"), vencimento);
            insere.bindInt(QStringLiteral("idLancamentoHistorico"), historico);
            insere.bindText(QStringLiteral("Tipo"), QStringLiteral("E"));
            insere.bindInt(QStringLiteral("idDesbravador"), idDesbravador);
            insere.bindText(
                QStringLiteral("Descricao"),
                QStringLiteral("MENSALIDADE DO MÊS %1/%2").arg(vencimento.month()).arg(vencimento.year()));
            insere.bindCurrency(QStringLiteral("Valor"), valor);
            insere.execute();
            // The callback is called after each row as (rows done, total); a launch from April
            // goes from (1, 9) to (9, 9).
            if (progresso)
                progresso(i + 1, n);
        }
        // The member's flag is set in the same transaction, so it is kept only when the fee rows
        // are.
        db::Query marca(*dm.Conexao);
        marca.setSql(QStringLiteral(
            "UPDATE main.tb_desbravador SET mensalidadelancada = true WHERE idDesbravador = :idDesbravador"));
        marca.bindInt(QStringLiteral("idDesbravador"), idDesbravador);
        marca.execute();
        transacao.commit();
    }
    // The refresh comes after the commit so the dataset shows the new rows, and then the cursor is
    // placed on the last one written.
    dm.Lancamento->refresh();
    dm.Lancamento->locate(QStringLiteral("idLancamento"), ultima);
    return datas;
}

void abreDesbravadoresDoRelatorio(ds::QueryDataSet& q, bool todas, qint64 idUnidade)
{
    // The dataset is closed and its query cleared first, so neither branch inherits the other's
    // statement.
    q.close();
    q.query().clear();
    if (todas) {
        // The whole club is read in the table's own order and then sorted ("+Nome" keeps the
        // name's collation but not its index): walking the name index would fetch each member's
        // row from a page of its own, and those reads grow faster than the club once the table
        // outgrows the page cache. The key keeps members of the same name in the index's order.
        q.setSql(QStringLiteral("SELECT idDesbravador, nome FROM main.tb_desbravador WHERE ativo=true ORDER "
                                "by +Nome, idDesbravador"));
    } else {
        // For a single unit the order is plain Nome, so members sharing a name follow no fixed
        // order.
        q.setSql(
            QStringLiteral("SELECT idDesbravador, nome FROM main.tb_desbravador WHERE idUnidade = :idUnidade "
                           "AND ativo=true ORDER by Nome"));
        q.query().bindInt(QStringLiteral("idUnidade"), idUnidade);
    }
    q.open();
}

} // namespace mensalidade
