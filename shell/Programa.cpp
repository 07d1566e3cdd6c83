#include "shell/Programa.h"

#include "data/uTabelas.h"
#include "platform/report/Preview.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Style.h"
#include "shell/AberturaBD.h"
#include "shell/AtualizaBDCore.h"
#include "shell/TravaPasta.h"
#include "shell/uMenu.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStorageInfo>
#include <csignal>
#include <memory>

namespace {

bool encerrando = false;
// Held from the start to the end of the run.
std::unique_ptr<TravaPasta> trava;

const char* const kTituloSomenteLeitura = "Dados Somente para Leitura";
// Less free space than this, and a write that failed, is a full disk.
constexpr qint64 kMinimoParaGravar = 64 * 1024;

// A file that cannot be written is said so once; the run goes on for reading, and every
// save is refused by the engine as a write to a read-only database. A run without the
// folder's lock is kept to reading too: another copy could be writing the same file.
void avisarSeSomenteLeitura(const QString& pasta, const QString& semTrava)
{
    const db::Connection::WriteAccess acesso = DM->Conexao->writeAccess();
    if (acesso == db::Connection::WriteAccess::Writable && semTrava.isEmpty())
        return;
    DM->Conexao->execute(QStringLiteral("PRAGMA query_only = 1"));
    // The engine cannot make its journal on a full disk either; free space is the cure there,
    // not permissions.
    const QStorageInfo disco(pasta);
    const bool discoCheio = acesso != db::Connection::WriteAccess::Writable && disco.isValid() &&
                            disco.bytesAvailable() < kMinimoParaGravar;
    QString porque;
    if (acesso == db::Connection::WriteAccess::ReadOnlyFile)
        porque = QStringLiteral("O arquivo de dados %1 está protegido contra gravação.")
                     .arg(QDir::toNativeSeparators(QDir(pasta).filePath(QStringLiteral("dados.mdb"))));
    else if (discoCheio)
        porque =
            QStringLiteral("O disco onde está a pasta do programa %1 está cheio: o banco de dados não "
                           "consegue gravar nele.\nLibere espaço no disco e abra o QVT novamente para poder "
                           "salvar alterações.")
                .arg(QDir::toNativeSeparators(pasta));
    else if (acesso == db::Connection::WriteAccess::NoJournal)
        porque = QStringLiteral("A pasta do programa %1 está protegida contra gravação: o banco de dados "
                                "não consegue criar nela o arquivo de que precisa para gravar.")
                     .arg(QDir::toNativeSeparators(pasta));
    else
        porque = QStringLiteral("Não foi possível reservar a pasta do programa %1 para esta cópia do QVT: "
                                "%2.\nSem isso, outra cópia do QVT aberta na mesma pasta poderia gravar nos "
                                "mesmos dados.")
                     .arg(QDir::toNativeSeparators(pasta), semTrava);
    ui::inform(porque + QStringLiteral("\nO QVT será aberto apenas para consulta: nenhuma alteração poderá "
                                       "ser salva."),
               QString::fromUtf8(kTituloSomenteLeitura), ui::Icon::Exclamation);
}

} // namespace

void PrepararProcesso()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void PrepararAplicacao(QApplication& app)
{
    PrepararProcesso();
    // No display name: Qt would add it to the title of every window, message boxes and screens
    // included; the main window alone carries the program's name.
    QApplication::setApplicationName(QStringLiteral("Trilhamar"));
    ui::style::applyStyle(&app);
    // Previews open through the dialog seam, so that they are modal like every screen.
    rpt::setShowPreview([](const rpt::PreviewRequest& pedido) {
        rpt::PreviewWindow janela(pedido.report, ui::dialogs(), QApplication::activeWindow());
        ui::dialogs().showPreview(&janela);
    });
}

bool IniciarPrograma(const std::function<void(TfrmMenu&)>& ligarTelas, const QString& pasta)
{
    encerrando = false;
    const QString pastaPrograma = pasta.isEmpty() ? QCoreApplication::applicationDirPath() : pasta;
    if (!trava || trava->pasta() != QDir::cleanPath(pastaPrograma))
        trava = std::make_unique<TravaPasta>(pastaPrograma);
    if (trava->emUso()) {
        // Nothing of the folder is touched: the other copy owns it.
        ui::inform(trava->mensagem(), QStringLiteral("Sistema já Aberto"), ui::Icon::Exclamation);
        trava.reset();
        return false;
    }
    // Without the lock another copy may be at work in the folder: its files are left alone.
    const bool travada = trava->travada();
    if (travada)
        atualizabd::removerRestos(pastaPrograma);
    frmMenu = new TfrmMenu;
    if (ligarTelas)
        ligarTelas(*frmMenu);
    if (travada) {
        // Before the engine opens the file and plays into it what was written for another.
        if (!AfastarJournalAlheio(pastaPrograma))
            return false;
        OferecerRestauracao(pastaPrograma, false);
    }
    if (!AbrirDM(pasta) || encerrando)
        return false;
    avisarSeSomenteLeitura(pastaPrograma, trava->motivoSemTrava());
    frmMenu->show();
    return true;
}

bool PastaAindaTravada()
{
    return !trava || trava->aindaTravada();
}

QString MotivoPastaNaoTravada()
{
    return QStringLiteral("Esta cópia do QVT não tem mais a pasta do programa %1 reservada para si (a pasta "
                          "foi movida ou substituída, ou não pôde ser reservada ao abrir o sistema): outra "
                          "cópia pode estar usando os mesmos arquivos.\nFeche o QVT e abra-o novamente.")
        .arg(QDir::toNativeSeparators(trava ? trava->pasta() : QString()));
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
    trava.reset();
    encerrando = false;
}
