#pragma once
// The performance report: for one unit and period, each active member's unit-corner
// performance as a percentage of what the member's sheets could have earned, on a coloured
// cell, and the same for the whole unit. The percentage rule is shared with the member screen.
#include "platform/dataset/DataSet.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "reports/PeriodoRelatorio.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <memory>

// ---- The performance rule ----

struct Desempenho {
    bool medido = false; // a percentage was computed (sheets and a maximum)
    int percentual = 0;  // rounded, half to even
    QString texto;       // "75%", "0%", or "-" when no sheet can score anything
    QColor fundo;        // the cell
    QColor letra;        // its text
};

// Sheets S, points P, maximum of one sheet M: P x 100 over S x M, rounded half to even;
// at most 49 red on white text, 50 to 74 yellow, 75 and above lime, both on black text. No sheet
// prints "0%" on white. With sheets but a maximum of 0 there is nothing to measure: "-" on white.
Desempenho RegraDesempenho(qint64 fichas, qint64 pontos, qint64 maximo);

// Rounds to the nearest integer, a half going to the even neighbour (62.5 -> 62, 63.5 -> 64).
qint64 ArredondaParaPar(double valor);

// ---- Module values, started afresh by each run of the report ----

extern int TotalFichas;
extern int TotalPontos;
extern int PontosMaximos;
extern double PercentualUnidade;

class TfrmDesempenhoImpressao {
  public:
    // The period printed and counted is the dialog's; the rows come from Query, whose text the
    // dialog writes.
    explicit TfrmDesempenhoImpressao(const PeriodoRelatorio& periodo);
    ~TfrmDesempenhoImpressao();
    TfrmDesempenhoImpressao(const TfrmDesempenhoImpressao&) = delete;
    TfrmDesempenhoImpressao& operator=(const TfrmDesempenhoImpressao&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    rpt::Report QR;
    std::unique_ptr<ds::QueryDataSet> Query; // idDesbravador, Nome, pontos

  private:
    void MontaTitulo();
    void MontaDetalhe();
    void MontaResumo();

    void QRBeforePrint();
    void QRBand1BeforePrint();
    void QRBand2BeforePrint();
    void QRBand3BeforePrint();

    void Pinta(const Desempenho& d, const QString& quadro, const QString& rotulo);

    PeriodoRelatorio periodo_;
    // Read once per render, whatever the number of members listed.
    qint64 maximo_ = 0;
    QHash<qint64, qint64> fichas_;
    QHash<qint64, qint64> pontos_;
};
