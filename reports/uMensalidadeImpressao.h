#pragma once
// The monthly-fee collection report: for each active member of the club or of one unit, which
// months' fees of the year are paid ("OK") and which are not ("-").
#include "platform/dataset/DataSet.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <QHash>
#include <QSet>
#include <memory>

// What the report takes from its unit dialog.
struct DadosMensalidade {
    bool todas = true; // "Todas as Unidades"; otherwise one unit
    qint64 idUnidade = 0;
    QString unidade;        // the unit's Nome, printed after "UNIDADE:"
    int ano = 0;            // the year whose fees are shown
    qint64 idHistorico = 0; // the history that marks monthly fees (the parameters' CodigoMensalidade)
};

class TfrmMensalidadeImpressao {
  public:
    explicit TfrmMensalidadeImpressao(const DadosMensalidade& dados);
    ~TfrmMensalidadeImpressao();
    TfrmMensalidadeImpressao(const TfrmMensalidadeImpressao&) = delete;
    TfrmMensalidadeImpressao& operator=(const TfrmMensalidadeImpressao&) = delete;

    // The member list of the dialog's choice, opened.
    void AbreDesbravadores();
    // Shows the preview and returns when it has closed.
    void Visualizar();

    // The label of month n (1 to 12).
    static QString RotuloDoMes(int mes);

    rpt::Report QR;
    std::unique_ptr<ds::QueryDataSet> QryDesbravador; // the members listed
    db::Query Query;                                  // the paid months of every member

  private:
    void MontaCabecalho();
    void MontaDetalhe();
    void MontaResumo();
    void MontaRodape();

    void QRBeforePrint();
    void QRBand4BeforePrint();
    void QRBand2BeforePrint();

    DadosMensalidade dados_;
    QHash<qint64, QSet<int>> pagos_; // member -> months paid, read once per render
};
