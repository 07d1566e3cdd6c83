#pragma once
// The payment slips of one member: one slip per monthly-fee row of the ledger due in the year
// chosen, a counterfoil and a receipt with the treasurer's signature line, grouped by the month
// they are due.
#include "platform/dataset/DataSet.h"
#include "platform/report/Report.h"

#include <memory>

// What the slips take from their member dialog.
struct DadosBoletos {
    qint64 idDesbravador = 0;
    QString nome;           // the member's Nome, printed on every slip
    int ano = 0;            // the year whose fees get slips
    qint64 idHistorico = 0; // the history that marks monthly fees (the parameters' CodigoMensalidade)
};

class TfrmMensalidadeBoletoImpressao {
  public:
    // Selects the member's fee rows of the year.
    explicit TfrmMensalidadeBoletoImpressao(const DadosBoletos& dados);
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

    DadosBoletos dados_;
};
