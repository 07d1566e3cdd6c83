/*
 * Builds the payables screen on the shared accounts screen. It hands the base the kind "S", this
 * file's two period strings and the paid and still-to-pay totals to fill. Of its two grids it
 * shows one at a time, switched by the member choice.
 */
#include "treasury/uFinanceiroContasPagar.h"

#include "data/uTabelas.h"

namespace uFinanceiroContasPagar {
QString DataInicial;
QString DataFinal;
} // namespace uFinanceiroContasPagar

QPointer<TfrmContasPagar> frmContasPagar;

TfrmContasPagar::TfrmContasPagar(QWidget* parent)
    : TelaContas(QStringLiteral("S"),
                 {&uFinanceiroContasPagar::DataInicial, &uFinanceiroContasPagar::DataFinal, &TotalPago,
                  &TotalAPagar},
                 parent)
{
    setObjectName(QStringLiteral("frmContasPagar"));
    DBGrid1->hide();
    DBGrid2 = criaGrade(QStringLiteral("DBGrid2"), false);
    DBGrid2->onDrawColumnCell = [this](ui::CellDraw& cell) { DBGrid2DrawColumnCell(cell); };
    FormCreate();
}

void TfrmContasPagar::FormShow()
{
    // Unlike receivables, the period comes from the two date pickers as they stand, each turned
    // into filter text, rather than from the stored strings.
    TelaContas::FormShow(tesouraria::dataFiltro(datainicio->date()), tesouraria::dataFiltro(datafim->date()));
}

void TfrmContasPagar::aposParteDesbravador(bool marcado)
{
    DBGrid1->setVisible(marcado);
    DBGrid2->setVisible(!marcado);
}

void TfrmContasPagar::restauraFiltros()
{
    ds::DataSet* desbravador = DM->Desbravador;
    desbravador->setFiltered(false);
    desbravador->setFilter(QStringLiteral("ativo = true"));
    desbravador->setFiltered(true);
    DM->LancamentoHistorico->setFiltered(false);
}

void AbreContasPagar()
{
    ui::AbreTela(frmContasPagar);
}
