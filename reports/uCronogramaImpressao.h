#pragma once
// The activity calendar: every calendar item of every year, grouped by the month of its planned
// start, one line per item with its day, its end and its description.
#include "platform/dataset/DataSet.h"
#include "platform/report/Report.h"

#include <memory>

class TfrmCronogramaImpressao {
  public:
    // Opens Qry (FormCreate): the calendar is read when the printout is created.
    TfrmCronogramaImpressao();
    ~TfrmCronogramaImpressao();
    TfrmCronogramaImpressao(const TfrmCronogramaImpressao&) = delete;
    TfrmCronogramaImpressao& operator=(const TfrmCronogramaImpressao&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    rpt::Report QR;
    std::unique_ptr<ds::QueryDataSet> Qry;

    // The month heading of a planned start: the month's name in capitals ("MARÇO").
    static QString NomeMes(const QDateTime& inicio);

  private:
    void FormCreate();
    void QRBand1BeforePrint();
    void QRGroup1BeforePrint();
    void QRBand4BeforePrint();
};
