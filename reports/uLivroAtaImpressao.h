#pragma once
// The minutes printout: the current minute of DM.LivroAtas as a numbered page of the book, with
// its participants (DM.LivroAtasParticipante as its filter stands), each with a line to sign on,
// and the director's and secretary's signature lines.
#include "platform/report/Report.h"

class TfrmRelAta {
  public:
    TfrmRelAta();
    TfrmRelAta(const TfrmRelAta&) = delete;
    TfrmRelAta& operator=(const TfrmRelAta&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    rpt::Report QR;

  private:
    void MontaTitulo();
    void MontaReuniao();
    void MontaParticipantes();
    void MontaRodapePagina();

    void QRBand1BeforePrint();
};
