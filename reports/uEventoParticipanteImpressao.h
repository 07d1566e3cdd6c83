#pragma once
// The participant list of an event: a numbered list of the participants with document, telephone
// and blood type under the event's data, from the events screen's participant query.
#include "platform/report/Report.h"

#include <QStringList>

namespace ds {
class DataSet;
}

// The events screen's query of the participants of one event (parameter idEvento) with the
// event's columns: the rows this printout runs over.
QStringList LinhasQryDesbravadores();

// What the printout takes from the events screen.
struct DadosEventoParticipantes {
    // QryDesbravadores, read for the current event; it outlives the preview.
    ds::DataSet* QryDesbravadores = nullptr;
};

class TfrmEventoParticipanteImpressao {
  public:
    explicit TfrmEventoParticipanteImpressao(const DadosEventoParticipantes& dados);
    TfrmEventoParticipanteImpressao(const TfrmEventoParticipanteImpressao&) = delete;
    TfrmEventoParticipanteImpressao& operator=(const TfrmEventoParticipanteImpressao&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    rpt::Report QR;

  private:
    void MontaCabecalho();
    void MontaDetalhe();
    void MontaResumo();
    void MontaRodapePagina();

    void QRBand3BeforePrint();

    DadosEventoParticipantes dados_;
};
