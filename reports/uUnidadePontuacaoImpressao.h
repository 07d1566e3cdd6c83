#pragma once
// The unit points report: for one unit and period, each active member with the unit-corner
// points of the period, and the unit's total.
#include "platform/dataset/DataSet.h"
#include "platform/report/Report.h"
#include "reports/PeriodoRelatorio.h"

#include <memory>

class TfrmUnidadePontuacao {
  public:
    // The period printed is the dialog's; the rows come from Query, whose text the dialog writes.
    explicit TfrmUnidadePontuacao(const PeriodoRelatorio& periodo);
    ~TfrmUnidadePontuacao();
    TfrmUnidadePontuacao(const TfrmUnidadePontuacao&) = delete;
    TfrmUnidadePontuacao& operator=(const TfrmUnidadePontuacao&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    rpt::Report QR;
    std::unique_ptr<ds::QueryDataSet> Query; // idDesbravador, Nome, pontos
    ds::Field* QueryNome = nullptr;
    ds::Field* Querypontos = nullptr;

  private:
    void MontaTitulo();
    void MontaDetalhe();
    void MontaTotal();
    void MontaRodapePagina();
    void QRBand1BeforePrint();

    PeriodoRelatorio periodo_;
};
