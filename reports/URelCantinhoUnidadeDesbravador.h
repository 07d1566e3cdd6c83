#pragma once
// The member's evaluation sheet ("FICHA DE AVALIAÇÃO", "Cantinho da Unidade"): every unit-corner
// sheet of the member in a period with its grades item by item, a total per sheet and a total
// for the period. The member is DM.Desbravador's current row, the unit DM.Unidade's.
#include "platform/dataset/DataSet.h"
#include "platform/report/Report.h"

#include <memory>

// Sets on consulta the member's sheets dated from inicio to fim, by date, name and sheet key.
void ConsultaFichasDesbravador(ds::QueryDataSet& consulta, qint64 idDesbravador, const QDate& inicio,
                               const QDate& fim);

class TfrmRelCantinhoUnidadeDesbravador {
  public:
    TfrmRelCantinhoUnidadeDesbravador();
    ~TfrmRelCantinhoUnidadeDesbravador();
    TfrmRelCantinhoUnidadeDesbravador(const TfrmRelCantinhoUnidadeDesbravador&) = delete;
    TfrmRelCantinhoUnidadeDesbravador& operator=(const TfrmRelCantinhoUnidadeDesbravador&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    rpt::Report QuickRep1;
    // One row per sheet: nome, idfichaavaliacao, iddesbravador, dtavaliacao; its statement and
    // values are set by the period dialog and it is opened when the report renders.
    std::unique_ptr<ds::QueryDataSet> MasterQry;
    // The grades of the master row's sheet, run again for each sheet.
    std::unique_ptr<ds::QueryDataSet> DetailQry;
    ds::DataSource* DataSource1 = nullptr; // on MasterQry

  private:
    void MontaCabecalho();
    void MontaTitulosColunas();
    void MontaFichas();

    void QuickRep1BeforePrint();
    void QRBand3BeforePrint();
    void AbreDetalhe();

    std::unique_ptr<ds::DataSource> dataSource1_;
};
