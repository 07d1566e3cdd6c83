#include "shell/Programa.h"

#include "data/uTabelas.h"
#include "platform/report/Clock.h"
#include "platform/report/Preview.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Style.h"
#include "shell/uMenu.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace {
bool encerrando = false;
} // namespace

void PrepararAplicacao(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Trilhamar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Trilhamar"));
    ui::style::applyStyle(&app);
    // Previews open through the dialog seam, so that they are modal like every screen.
    rpt::setShowPreview([](const rpt::PreviewRequest& pedido) {
        rpt::PreviewWindow janela(pedido.report, ui::dialogs(), QApplication::activeWindow());
        ui::dialogs().showPreview(&janela);
    });
    rpt::setClock([] { return ui::now(); });
}

bool IniciarPrograma(const std::function<void(TfrmMenu&)>& ligarTelas, const QString& pasta)
{
    encerrando = false;
    frmMenu = new TfrmMenu;
    if (ligarTelas)
        ligarTelas(*frmMenu);
    if (!CriarDM(pasta) || encerrando)
        return false;
    frmMenu->show();
    return true;
}

void EncerrarPrograma()
{
    encerrando = true;
    QCoreApplication::exit(0);
}

bool ProgramaEncerrando()
{
    return encerrando;
}

void FinalizarPrograma()
{
    // The screens still allocated go first; each is a dialog without an owner window.
    QList<QPointer<QDialog>> telas;
    for (QWidget* janela : QApplication::topLevelWidgets())
        if (auto* tela = qobject_cast<QDialog*>(janela); tela && janela != frmMenu)
            telas.append(tela);
    for (const QPointer<QDialog>& tela : telas)
        delete tela.data();
    LiberarDM();
    delete frmMenu;
    frmMenu = nullptr;
    encerrando = false;
}
