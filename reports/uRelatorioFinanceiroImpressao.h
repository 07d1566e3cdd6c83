#pragma once
// The financial report: the rows the cash screen shows (DM.Lancamento in its filter and due-date
// order) as a cash book, each entry under income or expense with the running balance, then the
// totals.
#include "platform/db/Currency.h"
#include "platform/report/Report.h"
#include "reports/ValoresTesouraria.h"

class TfrmRelatorioFinanceiroImpressao {
  public:
    explicit TfrmRelatorioFinanceiroImpressao(const DadosRelatorioFinanceiro& dados);
    TfrmRelatorioFinanceiroImpressao(const TfrmRelatorioFinanceiroImpressao&) = delete;
    TfrmRelatorioFinanceiroImpressao& operator=(const TfrmRelatorioFinanceiroImpressao&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    rpt::Report QuickRep1;

  private:
    void MontaCabecalho();
    void MontaDetalhe();
    void MontaResumo();
    void MontaRodape();

    void QuickRep1BeforePrint();
    void QRBand1BeforePrint();
    void QRBand2BeforePrint();
    void QRBand3BeforePrint();

    DadosRelatorioFinanceiro dados_;
    // Kept while the report is generated; every generation starts them again.
    db::Currency Saldo;
    db::Currency TotalEntrada;
    db::Currency TotalSaida;
    db::Currency SaldoTransportado; // the balance that the next page's opening line carries
    int OutrosTipos = 0;            // rows of another kind than "E" and "S", counted in neither total
};

// The cash screen's print picture: a new report over DM.Lancamento as that screen left it.
void VisualizarRelatorioFinanceiro(const DadosRelatorioFinanceiro& dados);
