#pragma once
// The report of one calendar activity: its description, realised dates, type, report text and
// three photos, read from the current row of DM.Cronograma.
#include "platform/report/Report.h"

#include <QString>

class TfrmCronogramaRelatorioImpressao {
  public:
    // chave: the item's key as the calendar screen displays it ("007"), which names its photos.
    explicit TfrmCronogramaRelatorioImpressao(const QString& chave);
    TfrmCronogramaRelatorioImpressao(const TfrmCronogramaRelatorioImpressao&) = delete;
    TfrmCronogramaRelatorioImpressao& operator=(const TfrmCronogramaRelatorioImpressao&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    rpt::Report QR;

  private:
    void QRBand1BeforePrint();
    void QRBand2BeforePrint();

    QString chave_;
};
