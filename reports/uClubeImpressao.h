#pragma once
// The club registration sheet: the club row kept by the club screen, its director and associate
// directors found among the members, and the counts of members, invested leaders and units, on
// one page that ends with two signature lines.
#include "platform/db/Query.h"
#include "platform/report/Report.h"

class TfrmClubeImpressao {
  public:
    TfrmClubeImpressao();
    TfrmClubeImpressao(const TfrmClubeImpressao&) = delete;
    TfrmClubeImpressao& operator=(const TfrmClubeImpressao&) = delete;

    // Shows the preview and returns when it has closed; the member dataset is then left
    // unfiltered (also when the sheet could not be rendered, the error then reaching the caller).
    void Visualizar();

    rpt::Report QR;
    db::Query Query; // the single values, one statement after the other

  private:
    void MontaCabecalho();
    void MontaCaixas();
    void MontaFechamento();

    void QRBand1BeforePrint();          // the crest
    void QRChildDiretoriaBeforePrint(); // director and associate directors
    void QRChildNumerosBeforePrint();   // the counts and the own-seat answer
    void QRAfterPreview();

    // The first column of the first row as text; empty when the statement gives no row.
    QString ValorUnico(const QString& sql);
};
