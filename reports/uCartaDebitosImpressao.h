#pragma once
// The debit letter: a collection letter to a member's parents listing the member's open income
// items due up to today, with their total, a reminder of the monthly fee and the signatures of
// the club's director and treasurer.
#include "platform/dataset/DataSet.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "reports/ValoresTesouraria.h"

#include <QDate>
#include <memory>

class TfrmCartaDebitosImpressao {
  public:
    explicit TfrmCartaDebitosImpressao(const DadosCartaDebitos& dados);
    ~TfrmCartaDebitosImpressao();
    TfrmCartaDebitosImpressao(const TfrmCartaDebitosImpressao&) = delete;
    TfrmCartaDebitosImpressao& operator=(const TfrmCartaDebitosImpressao&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    // The member's (:idDesbravador) open income items due on or before the day (:hoje). An item
    // whose payment date holds the old no-date value is open too.
    static QString SqlDebitos();

    rpt::Report QR;
    std::unique_ptr<ds::QueryDataSet> QryDebitos; // the debts, rows of the letter
    db::Query QryConselheiro;                     // the counsellor of the member's unit
    db::Query ADOQuery1;                          // the director
    db::Query ADOQuery2;                          // the treasurer

    // The heading as it prints.
    QString Nome() const { return nome_; }
    QString Unidade() const { return unidade_; }

  private:
    void LeCabecalho(const DadosCartaDebitos& dados);

    void MontaCabecalho();
    void MontaDetalhe();
    void MontaResumo();
    void MontaRodape();

    void QRBeforePrint();
    void QRBand3BeforePrint();
    void QRBand4BeforePrint();
    void ComporLinhaDoValor(const QString& valor);

    static QString PrimeiroNome(db::Query& query);

    QString nome_;
    QString unidade_;
    QString pai_;
    QString mae_;
    QVariant idUnidade_;
    db::Currency total_;
};

// The receivables screen's letter picture: the letter of the member of its last consult.
void VisualizarCartaDebitos(const DadosCartaDebitos& dados);
