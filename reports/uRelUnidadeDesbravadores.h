#pragma once
// The unit member list: the members of DM.Desbravador as the member search narrowed them, under
// a header describing the unit on which DM.Unidade stands, closed by the number listed.
#include "platform/report/Report.h"

// "Femenino" for the sex letter exactly "F", "Masculino" for anything else (empty included).
QString SexoDaUnidade(const QString& sexo);

class TfrmRelUnidadeDesbravadores {
  public:
    TfrmRelUnidadeDesbravadores();
    TfrmRelUnidadeDesbravadores(const TfrmRelUnidadeDesbravadores&) = delete;
    TfrmRelUnidadeDesbravadores& operator=(const TfrmRelUnidadeDesbravadores&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    rpt::Report QR;

  private:
    void MontaUnidadeContinuacao();
    void MontaTitulo();
    void MontaColunas();
    void MontaDetalhe();
    void MontaResumo();
    void MontaRodapePagina();

    void QRBand1BeforePrint();
    void QRBand3BeforePrint();
};
