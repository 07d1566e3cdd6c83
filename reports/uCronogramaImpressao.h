#pragma once
// The activity calendar of one year: the calendar items of that year, grouped by the month of
// their planned start, one line per item with its day, its end and its description.
#include "platform/dataset/DataSet.h"
#include "platform/report/Report.h"

#include <QList>
#include <memory>

class TfrmCronogramaImpressao {
  public:
    // Opens Qry (FormCreate) on the items of the year `ano`: the calendar is read when the
    // printout is created.
    explicit TfrmCronogramaImpressao(int ano);
    ~TfrmCronogramaImpressao();
    TfrmCronogramaImpressao(const TfrmCronogramaImpressao&) = delete;
    TfrmCronogramaImpressao& operator=(const TfrmCronogramaImpressao&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    rpt::Report QR;
    std::unique_ptr<ds::QueryDataSet> Qry;

    // The years whose calendar holds an item, in order: the years of the planned starts, and the
    // stored year of items without a start.
    static QList<int> AnosComItens();

    // The month heading of a planned start: the month's name in capitals ("MARÇO").
    static QString NomeMes(const QDateTime& inicio);

  private:
    void FormCreate();
    void QRBand1BeforePrint();
    void QRGroup1BeforePrint();
    void QRBand4BeforePrint();
};
