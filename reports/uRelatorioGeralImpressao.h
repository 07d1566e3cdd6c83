#pragma once
// The general report's printout: the club and its director, counts and yes/no answers for a
// period, the specialties in progress and the three notes typed on its screen.
//
// How a printout is built (the other printouts follow this shape):
// - what it reads from its calling screen comes in a struct when it is created;
// - the constructor builds the layout, one function per band;
// - the handlers of the report and of its bands fill labels, shapes and queries each time the
//   report renders, from the data of that moment;
// - Visualizar() opens the preview through AbreRelatorio.
#include "platform/dataset/DataSet.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>

// What the printout takes from the general report screen.
struct DadosRelatorioGeral {
    QDate inicio;            // datainicial
    QDate fim;               // datafinal
    QStringList duvidas;     // lines of Memo2
    QStringList sugestoes;   // lines of Memo3
    QStringList observacoes; // lines of Memo4
};

class TfrmRelatorioGeralImpressao {
  public:
    explicit TfrmRelatorioGeralImpressao(const DadosRelatorioGeral& dados);
    ~TfrmRelatorioGeralImpressao();
    TfrmRelatorioGeralImpressao(const TfrmRelatorioGeralImpressao&) = delete;
    TfrmRelatorioGeralImpressao& operator=(const TfrmRelatorioGeralImpressao&) = delete;

    // Shows the preview and returns when it has closed. The member dataset goes back to its
    // active members afterwards, also when the report could not be rendered (the error then
    // reaches the caller).
    void Visualizar();

    // Whether a note prints whole in its box of two lines.
    static bool NotaCabe(const QString& nota);

    // Runs when the preview has closed, before the member filter is put back (the calling
    // screen closes itself here).
    std::function<void()> aoFecharPreview;

    rpt::Report QR;
    db::Query Query;                          // single values and the director
    std::unique_ptr<ds::QueryDataSet> Query2; // specialties in progress, rows of the sub-detail

  private:
    // Layout.
    void MontaTitulo();
    void MontaDetalhe();
    void MontaSubDetalhe();
    void MontaResumo();
    void MontaPergunta(rpt::Band& band, int linha, double y);
    void MontaAtividade(rpt::Band& band, int linha, double x, double y);
    void MontaCaixaContagem(rpt::Band& band, int linha, double x, double y);

    // Handlers, in the order a render runs them.
    void QRBeforePrint();
    void QRBand1BeforePrint();
    void QRBand2BeforePrint();
    void QRAfterPreview();

    // Queries.
    static QString Periodo(const QString& fecho);
    void ValoresPeriodo(db::Query& consulta) const;
    QVariant ValorUnico(const QString& sql, bool comPeriodo = false);
    void RestauraFiltroDesbravador();

    DadosRelatorioGeral dados_;
};
