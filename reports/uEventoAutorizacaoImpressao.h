#pragma once
// The parents' authorization: one page per participant row of DM.DesbravadorEvento (as the
// events screen's participant filter leaves it) with the current event of DM.Evento, the
// participant's contact and blood type, room for medical notes, the declaration and the
// signature lines.
#include "platform/report/Report.h"

class TfrmEventoAutorizacaoImpressao {
  public:
    TfrmEventoAutorizacaoImpressao();
    TfrmEventoAutorizacaoImpressao(const TfrmEventoAutorizacaoImpressao&) = delete;
    TfrmEventoAutorizacaoImpressao& operator=(const TfrmEventoAutorizacaoImpressao&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    rpt::Report QR;

  private:
    void MontaTitulo();
    void MontaDetalhe();
    void MontaAssinaturas();
    void MontaRodapePagina();

    void QRBand1BeforePrint();
    void QRBand2BeforePrint(rpt::Band& band);
};
