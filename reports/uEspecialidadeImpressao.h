#pragma once
// The specialty list of one member: the club header, the member's identification and photo, and
// one line per specialty with its start and conclusion dates.
//
// It reads what the specialties screen left: the member is DM.Desbravador's current row and the
// rows are DM.DesbravadorEspecialidade in its present filter and order. It moves neither.
#include "platform/report/Report.h"

#include <memory>

class LinhasSemMoverCursor;

class TfrmEspecialidadeImpressao {
  public:
    TfrmEspecialidadeImpressao();
    ~TfrmEspecialidadeImpressao();
    TfrmEspecialidadeImpressao(const TfrmEspecialidadeImpressao&) = delete;
    TfrmEspecialidadeImpressao& operator=(const TfrmEspecialidadeImpressao&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    rpt::Report QR;

  private:
    void MontaCabecalho();
    void MontaDetalhe();
    void MontaResumo();
    void MontaRodape();

    // Before the page header prints: the member's photo, then the club's crest.
    void PageHeaderBand1BeforePrint();

    std::shared_ptr<LinhasSemMoverCursor> linhas_;
};
