#pragma once
// The payment slips of one member: one slip per monthly-fee row of the ledger, a counterfoil and
// a receipt with the treasurer's signature line, grouped by the month they are due.
#include "platform/dataset/DataSet.h"
#include "platform/report/Report.h"

#include <memory>

class TfrmMensalidadeBoletoImpressao {
  public:
    // Selects the fee rows of the member on which DM.Desbravador stands.
    TfrmMensalidadeBoletoImpressao();
    ~TfrmMensalidadeBoletoImpressao();
    TfrmMensalidadeBoletoImpressao(const TfrmMensalidadeBoletoImpressao&) = delete;
    TfrmMensalidadeBoletoImpressao& operator=(const TfrmMensalidadeBoletoImpressao&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    // The scissors at the left end of every cut line.
    static QImage Tesoura();

    rpt::Report qr;
    std::unique_ptr<ds::QueryDataSet> Qry; // the member's fee rows

  private:
    void FormCreate();
    void MontaTitulo();
    void MontaGrupo();
    void MontaDetalhe();
    void LinhaDeCorte(rpt::Band& band, const QString& sufixo, double y);

    void qrBeforePrint();

    QString nome_; // the member's Nome, fixed when the slips were selected
};
