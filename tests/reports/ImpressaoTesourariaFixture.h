/*
 * Queues INSERT statements for units, members, histories, parameters and ledger rows, writes them
 * in one batch, and then opens the data module. It also previews a printout and looks up placed
 * items by name. SetUp writes the single club row (idClube 1) at once. The other builders only
 * append to pending_, so every one of them must be called before open(). open() runs the batch,
 * clears it and opens the module. Tests then set up a consult and call preview(), and they read
 * the captured pages through item() and text().
 */
#pragma once
// A program folder for the treasury and fee printouts: the club, members, units, histories,
// parameters and ledger rows put in by the test, today fixed at 15/05/2024 14:30:05 for the
// screens and the printouts alike, and the previewed pages captured.
#include "ReportsFixture.h"
#include "platform/db/Clock.h"

#include <QStringList>
#include <optional>

namespace tesourariatest {

class TreasuryFolder : public reportstest::ReportFolder {
  public:
    void SetUp() override
    {
        ReportFolder::SetUp();
        // Installs the same fixed instant that the base SetUp installs; TearDown clears it before
        // the base teardown.
        db::setClock(&reportstest::instanteFixo);
        // Written directly rather than queued, so the club exists even when open() finds nothing
        // pending.
        sql("INSERT INTO tb_clube (idClube, Nome, Uniao, Associacao, Distrito, Igreja, Regiao) VALUES "
            "(1, 'Águias do Vale', 'União Sul', 'Associação Norte', 'Distrito Cinco', 'Igreja Central', "
            "'Região Três')");
    }
    void TearDown() override
    {
        db::setClock({});
        ReportFolder::TearDown();
    }

    // Rows are gathered and written in one go before the data module opens.
    void unit(int id, const QString& nome)
    {
        // Only queued: nothing reaches the database until open().
        pending_
            << QStringLiteral("INSERT INTO tb_unidade (idUnidade, Nome) VALUES (%1, '%2')").arg(id).arg(nome);
    }
    void member(int id, const QString& nome, bool ativo = true, int idUnidade = 0, int funcaoClube = 0,
                const QString& pai = {}, const QString& mae = {})
    {
        // A zero idUnidade or funcaoClube is written as SQL NULL, while an empty pai or mae is
        // stored as the empty string ''. Ativo is stored as 1 or 0.
        pending_ << QStringLiteral("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, idUnidade, "
                                   "idFuncaoClube, Pai, Mae) VALUES (%1, '%2', %3, %4, %5, '%6', '%7')")
                        .arg(id)
                        .arg(nome)
                        .arg(ativo ? 1 : 0)
                        .arg(idUnidade ? QString::number(idUnidade) : QStringLiteral("NULL"))
                        .arg(funcaoClube ? QString::number(funcaoClube) : QStringLiteral("NULL"))
                        .arg(pai, mae);
    }
    void history(int id, const QString& descricao, const QString& tipo)
    {
        pending_ << QStringLiteral(
                        "INSERT INTO tb_lancamento_historico (idLancamentoHistorico, Descricao, Tipo) "
                        "VALUES (%1, '%2', '%3')")
                        .arg(id)
                        .arg(descricao, tipo);
    }
    // codigo, valor and dia go in unquoted, so each must already be SQL (a number, a quoted string
    // or NULL). The arg order puts codigo, dia and valor into %1 to %3, which follows the column
    // order, not the parameter order.
    void parameters(const QString& codigo, const QString& valor, const QString& dia = QStringLiteral("NULL"))
    {
        pending_ << QStringLiteral("INSERT INTO tb_parametros (CodigoMensalidade, DiaVencimentoMensalidade, "
                                   "ValorMensalidade) VALUES (%1, %2, %3)")
                        .arg(codigo, dia, valor);
    }
    // Dates as stored ("2024-05-15"); an empty payment date is none.
    void entry(int id, const QString& tipo, const QString& vencimento, const QString& valor,
               const QString& pagamento = {}, int historico = 0, int desbravador = 0,
               const QString& descricao = {})
    {
        // Empty text becomes NULL and anything else is quoted: "2024-02-05" gives '2024-02-05', {}
        // gives NULL.
        auto ouNulo = [](const QString& s) { return s.isEmpty() ? QStringLiteral("NULL") : "'" + s + "'"; };
        // Key 0 means no link and is written as NULL.
        auto chave = [](int k) { return k ? QString::number(k) : QStringLiteral("NULL"); };
        // dtLancamento is always 2024-01-02. The template quotes vencimento itself, and valor goes
        // in unquoted, so "9.9995" stays a numeric literal. The second arg() fills %2 to %8 in
        // order.
        pending_ << QStringLiteral(
                        "INSERT INTO tb_lancamento (idLancamento, dtLancamento, dtVencimento, "
                        "dtPagamento, Valor, idLancamentoHistorico, Descricao, Tipo, idDesbravador) "
                        "VALUES (%1, '2024-01-02', '%2', %3, %4, %5, %6, %7, %8)")
                        .arg(id)
                        .arg(vencimento, ouNulo(pagamento), valor, chave(historico), ouNulo(descricao),
                             ouNulo(tipo), chave(desbravador));
    }
    void open()
    {
        // The queued rows are written before openModule, so the module finds them when it opens.
        sql(pending_);
        pending_.clear();
        openModule();
    }

    // Previews the printout as its opener does and returns the pages shown.
    template <typename F> rpt::Document preview(F&& abrir)
    {
        std::optional<rpt::Document> doc;
        // The scripted dialogs must stay alive across abrir() so that its preview is intercepted
        // and stored into doc.
        testkit::ScriptedDialogs dialogs;
        dialogs.onPreview(testkit::capture(&doc));
        abrir();
        // A printout that never reaches its preview fails the test, but an empty Document is still
        // returned so the caller can go on.
        EXPECT_TRUE(doc.has_value());
        return doc.value_or(rpt::Document());
    }

    // Pages are searched in order, and the first item with that name is returned; nullptr means no
    // page has it.
    static const rpt::PlacedItem* item(const rpt::Document& doc, const QString& name)
    {
        for (int p = 0; p < doc.pageCount(); ++p) {
            if (const rpt::PlacedItem* i = doc.find(p, name))
                return i;
        }
        return nullptr;
    }
    static QString text(const rpt::Document& doc, const QString& name)
    {
        const rpt::PlacedItem* i = item(doc, name);
        // "<absent>" keeps a missing item apart from one printed with empty text.
        return i ? i->text : QStringLiteral("<absent>");
    }

    // Statements waiting for open(); emptied after each batch.
    QStringList pending_;
};

} // namespace tesourariatest
