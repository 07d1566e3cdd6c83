#pragma once
// The payables and receivables list: the rows of the last consult of either treasury screen
// (DM.Lancamento in that screen's filter and due-date order), with the consult's period, member
// and history, and the totals of the lines printed.
#include "platform/report/Report.h"
#include "reports/ValoresTesouraria.h"

class TfrmContasPagarImpressao {
  public:
    explicit TfrmContasPagarImpressao(const DadosListaContas& dados);
    TfrmContasPagarImpressao(const TfrmContasPagarImpressao&) = delete;
    TfrmContasPagarImpressao& operator=(const TfrmContasPagarImpressao&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    rpt::Report QR;

  private:
    void MontaCabecalho();
    void MontaDetalhe();
    void MontaResumo();
    void MontaRodape();

    void QRBeforePrint();
    void QRBand1BeforePrint();
    void QRBand2BeforePrint();
    void QRBand3BeforePrint();

    bool receber() const { return dados_.tipo == DadosListaContas::ContasReceber; }

    DadosListaContas dados_;
    // Sums of the lines printed: settled, open, and lines of another kind (in neither).
    db::Currency Liquidado;
    db::Currency EmAberto;
    int OutrosTipos = 0;
};

// The print picture of the payables (tipo 1) or receivables (2) screen.
void VisualizarListaContas(const DadosListaContas& dados);
