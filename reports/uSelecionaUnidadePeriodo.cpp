#include "reports/uSelecionaUnidadePeriodo.h"

#include "data/Desempenho.h"
#include "data/uTabelas.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/RecordActions.h"
#include "reports/uDesempenhoImpressao.h"
#include "reports/uUnidadePontuacaoImpressao.h"

#include <QPointer>
#include <QScopeGuard>

int TipoRelatorio = 0;
QString DataInicioSQL;
QString DataFimSQL;

TfrmSelecionaUnidadePeriodo::TfrmSelecionaUnidadePeriodo(QWidget* parent)
    : TelaSelecao(QStringLiteral("Selecione a Unidade e o Período"), QSize(400, 232), parent)
{
    setObjectName(QStringLiteral("frmSelecionaUnidadePeriodo"));
    auto* lbUnidade = ui::make<ui::Label>(this, QStringLiteral("lbUnidade"), QRect(20, 44, 200, 16));
    lbUnidade->setText(QStringLiteral("Unidade"));
    dsUnidade = new ds::DataSource(DM->Unidade, this);
    DBLookupComboBox1 =
        ui::make<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"), QRect(20, 62, 360, 22));
    DBLookupComboBox1->setMaxVisibleItems(10);
    DBLookupComboBox1->setListSource(dsUnidade, QStringLiteral("idUnidade"), QStringLiteral("Nome"));
    MontaPeriodo(100);
    MontaBotoes();
    setTabOrder(DBLookupComboBox1, datainicio);
    setTabOrder(datainicio, datafim);
}

void TfrmSelecionaUnidadePeriodo::showEvent(QShowEvent* event)
{
    TelaSelecao::showEvent(event);
    DBLookupComboBox1->setFocus();
}

void TfrmSelecionaUnidadePeriodo::btVisualizarClick()
{
    // A period the pickers do not show is never printed: the dialog stays open to correct it.
    QDate inicio, fim;
    if (!LePeriodo(&inicio, &fim))
        return;
    DataInicioSQL = DataSQL(inicio);
    DataFimSQL = DataSQL(fim);

    // The report's unit is DM.Unidade's current row; without one there is nothing to list.
    if (DM->Unidade->isEmpty() || DM->UnidadeidUnidade->isNull()) {
        ui::inform(QStringLiteral("Nenhuma unidade foi selecionada."), QStringLiteral("Erro"),
                   ui::Icon::Stop);
        return;
    }
    // The unit as the file holds it now; one deleted elsewhere is said, never swapped for the
    // unit the cursor moves to.
    if (!ui::rowStillThere(DM->Unidade, windowTitle()))
        return;
    const qint64 idUnidade = DM->UnidadeidUnidade->asInteger();
    const PeriodoRelatorio periodo{inicio, fim};

    // The dialog closes once the preview has closed, also when the report fails.
    const auto fechar = qScopeGuard([tela = QPointer<TfrmSelecionaUnidadePeriodo>(this)] {
        if (tela)
            tela->closeScreen();
    });
    if (TipoRelatorio == 1) {
        TfrmUnidadePontuacao relatorio(periodo);
        relatorio.Query->close();
        desempenho::preparaPontosDaUnidade(relatorio.Query->query(), inicio, fim, idUnidade);
        relatorio.Query->open();
        relatorio.Visualizar();
    } else if (TipoRelatorio == 2) {
        TfrmDesempenhoImpressao relatorio(periodo);
        relatorio.Query->close();
        desempenho::preparaPontosDaUnidade(relatorio.Query->query(), inicio, fim, idUnidade);
        relatorio.Query->open();
        relatorio.Visualizar();
    }
}

void AbreSelecionaUnidadePeriodo(int tipo)
{
    QPointer<TfrmSelecionaUnidadePeriodo> frmSelecionaUnidadePeriodo;
    frmSelecionaUnidadePeriodo = new TfrmSelecionaUnidadePeriodo();
    TipoRelatorio = tipo;
    frmSelecionaUnidadePeriodo->setAttribute(Qt::WA_DeleteOnClose);
    ui::dialogs().runModal(frmSelecionaUnidadePeriodo);
}
