#include "reports/uSelecaoPeriodo.h"

#include "data/uTabelas.h"
#include "platform/ui/RecordActions.h"
#include "reports/URelCantinhoUnidadeDesbravador.h"

#include <QPointer>
#include <QScopeGuard>

TfrmSelecaoPeriodo::TfrmSelecaoPeriodo(QWidget* parent)
    : TelaSelecao(QStringLiteral("Selecione o Período"), QSize(386, 203), parent)
{
    setObjectName(QStringLiteral("frmSelecaoPeriodo"));
    MontaPeriodo(60);
    MontaBotoes();
}

void TfrmSelecaoPeriodo::btVisualizarClick()
{
    // A period the pickers do not show is never printed: the dialog stays open to correct it.
    QDate inicio, fim;
    if (!LePeriodo(&inicio, &fim))
        return;
    // The dialog closes once the preview has closed, also when the report fails.
    const auto fechar = qScopeGuard([tela = QPointer<TfrmSelecaoPeriodo>(this)] {
        if (tela)
            tela->closeScreen();
    });

    // A member not yet saved has no key: nothing to print.
    if (DM->Desbravador->isEmpty() || DM->DesbravadoridDesbravador->isNull()) {
        ui::inform(QStringLiteral("Nenhum desbravador foi selecionado."), QStringLiteral("Erro"),
                   ui::Icon::Stop);
        return;
    }
    // The member as the file holds it now; one deleted elsewhere is said, never swapped for the
    // member the cursor moves to.
    if (!ui::rowStillThere(DM->Desbravador, windowTitle()))
        return;
    const qint64 chave = DM->DesbravadoridDesbravador->asInteger();

    TfrmRelCantinhoUnidadeDesbravador relatorio;
    ConsultaFichasDesbravador(*relatorio.MasterQry, chave, inicio, fim);
    relatorio.QuickRep1.find<rpt::Label>(QStringLiteral("qrPeriodoInicio"))->caption =
        inicio.toString(QStringLiteral("dd/MM/yyyy"));
    relatorio.QuickRep1.find<rpt::Label>(QStringLiteral("qrPeriodoFim"))->caption =
        fim.toString(QStringLiteral("dd/MM/yyyy"));
    relatorio.Visualizar();
}

void AbreSelecaoPeriodo()
{
    QPointer<TfrmSelecaoPeriodo> frmSelecaoPeriodo;
    ui::AbreTela(frmSelecaoPeriodo);
}
