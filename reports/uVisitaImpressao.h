#pragma once
// The visit report: one counsellor's visit printed as a one-page form for the family to sign.
// It reads the current row of DM.Visita as the visit screen positioned it.
#include "platform/report/Report.h"

class TfrmVisitaImpressao {
  public:
    TfrmVisitaImpressao();
    TfrmVisitaImpressao(const TfrmVisitaImpressao&) = delete;
    TfrmVisitaImpressao& operator=(const TfrmVisitaImpressao&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    rpt::Report QrVisita;

    // Where the bracket stands for each number of the indiscipline scale (1 to 5).
    static double PosicaoSelecao(int n);

  private:
    void MontaTitulo();
    void MontaCorpo();
    void MontaRodape();

    void QRBand1BeforePrint();
    void QRBand2BeforePrint();
};
