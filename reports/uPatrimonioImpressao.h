#pragma once
// The asset list: every row of DM.Patrimonio that passes its filter, one line per asset, on A4
// landscape. The asset screen sets the filter (all assets or one type) before creating it; the
// printout sets none and leaves the filter as it found it.
#include "platform/report/Report.h"

class TfrmPatrimonioImpressao {
  public:
    TfrmPatrimonioImpressao();
    TfrmPatrimonioImpressao(const TfrmPatrimonioImpressao&) = delete;
    TfrmPatrimonioImpressao& operator=(const TfrmPatrimonioImpressao&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    rpt::Report QR;

  private:
    void MontaTitulo();
    void MontaDetalhe();
    void MontaRodapePagina();

    void QRBand1BeforePrint();
    void QRBand2BeforePrint();
};
