#include "treasury/uFinanceiroContasPagar.h"

#include "data/uTabelas.h"
#include "platform/db/Clock.h"

namespace uFinanceiroContasPagar {
QString DataInicial;
QString DataFinal;
} // namespace uFinanceiroContasPagar

QPointer<TfrmContasPagar> frmContasPagar;

TfrmContasPagar::TfrmContasPagar(QWidget* parent) : TelaContas(QStringLiteral("S"), parent)
{
    setObjectName(QStringLiteral("frmContasPagar"));
    DBGrid1->hide();
    DBGrid2 = criaGrade(QStringLiteral("DBGrid2"), false);
    DBGrid2->onDrawColumnCell = [this](ui::CellDraw& cell) { DBGrid2DrawColumnCell(cell); };
    FormCreate();
}

void TfrmContasPagar::FormCreate()
{
    const QString ano = QString::number(db::today().year());
    uFinanceiroContasPagar::DataInicial = QStringLiteral("01/01/") + ano;
    uFinanceiroContasPagar::DataFinal = QStringLiteral("31/12/") + ano;
    TelaContas::FormCreate();
}

void TfrmContasPagar::FormShow()
{
    TelaContas::FormShow(tesouraria::dataFiltro(datainicio->date()), tesouraria::dataFiltro(datafim->date()));
}

void TfrmContasPagar::aposParteDesbravador(bool marcado)
{
    DBGrid1->setVisible(marcado);
    DBGrid2->setVisible(!marcado);
}

void TfrmContasPagar::guardaTotais(db::Currency liquidado, db::Currency aberto)
{
    TotalPago = liquidado;
    TotalAPagar = aberto;
}

DadosListaContas TfrmContasPagar::dadosDaLista() const
{
    DadosListaContas d;
    d.tipo = DadosListaContas::ContasPagar;
    d.inicio = consulta_.inicio;
    d.fim = consulta_.fim;
    d.comDesbravador = consulta_.comDesbravador;
    d.desbravador = consulta_.desbravador;
    d.outrosTipos = consulta_.outrosTipos;
    d.liquidado = TotalPago;
    d.emAberto = TotalAPagar;
    return d;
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
