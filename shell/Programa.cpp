#include "shell/Programa.h"

#include "data/uTabelas.h"
#include "platform/report/Preview.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Style.h"
#include "shell/AtualizaBDCore.h"
#include "shell/TravaPasta.h"
#include "shell/uMenu.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <memory>

namespace {

bool encerrando = false;
// Held from the start to the end of the run.
std::unique_ptr<TravaPasta> trava;

const char* const kTituloRestaurar = "Restaurar Banco de Dados";
const char* const kTituloSomenteLeitura = "Dados Somente para Leitura";

// dados.mdb is missing but the folder holds what can take its place: the user is asked once.
void oferecerRestauracao(const QString& pasta)
{
    const atualizabd::Restauracao restauracao = atualizabd::restauracaoPossivel(pasta);
    if (restauracao == atualizabd::Restauracao::Nenhuma)
        return;
    const QDir dir(pasta);
    QString encontrado;
    if (restauracao == atualizabd::Restauracao::CopiaConcluida) {
        encontrado = QStringLiteral("Foi encontrada a cópia já atualizada dos dados (%1), deixada por uma "
                                    "atualização que não chegou ao fim.")
                         .arg(atualizabd::nomeCopiaConcluida());
    } else {
        const QFileInfo backup(dir.filePath(QStringLiteral("dados.bck")));
        encontrado = QStringLiteral("Foi encontrada a cópia de segurança dados.bck, gravada em %1. "
                                    "Ela continuará guardada.")
                         .arg(backup.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    }
    // The lost file's journal would be played into whatever takes its name.
    const QString journalComo = atualizabd::destinoJournalOrfao(pasta);
    if (!journalComo.isEmpty())
        encontrado +=
            QStringLiteral("\nO arquivo dados.mdb-journal, deixado pelo dados.mdb que não está mais "
                           "na pasta, não pertence a essa cópia: ele será guardado como %1.")
                .arg(QFileInfo(journalComo).fileName());
    if (!ui::ask(QStringLiteral("O arquivo dados.mdb não foi encontrado na pasta do programa.\n%1\n"
                                "Deseja restaurá-la como dados.mdb?")
                     .arg(encontrado),
                 QString::fromUtf8(kTituloRestaurar)))
        return;
    if (!atualizabd::restaurar(pasta, restauracao, journalComo))
        ui::inform(QStringLiteral("Não foi possível restaurar os dados como dados.mdb na pasta %1.")
                       .arg(QDir::toNativeSeparators(pasta)),
                   QString::fromUtf8(kTituloRestaurar), ui::Icon::Stop);
}

// A file that cannot be written is said so once; the run goes on for reading, and every
// save is refused by the engine as a write to a read-only database. A run without the
// folder's lock is kept to reading too: another copy could be writing the same file.
void avisarSeSomenteLeitura(const QString& pasta, const QString& semTrava)
{
    const db::Connection::WriteAccess acesso = DM->Conexao->writeAccess();
    if (acesso == db::Connection::WriteAccess::Writable && semTrava.isEmpty())
        return;
    DM->Conexao->execute(QStringLiteral("PRAGMA query_only = 1"));
    QString porque;
    if (acesso == db::Connection::WriteAccess::ReadOnlyFile)
        porque = QStringLiteral("O arquivo de dados %1 está protegido contra gravação.")
                     .arg(QDir::toNativeSeparators(QDir(pasta).filePath(QStringLiteral("dados.mdb"))));
    else if (acesso == db::Connection::WriteAccess::NoJournal)
        porque = QStringLiteral("A pasta do programa %1 está protegida contra gravação: o banco de dados "
                                "não consegue criar nela o arquivo de que precisa para gravar.")
                     .arg(QDir::toNativeSeparators(pasta));
    else
        porque = QStringLiteral("Não foi possível criar o arquivo %1 na pasta do programa: %2.\nSem ele, "
                                "outra cópia do QVT aberta na mesma pasta poderia gravar nos mesmos dados.")
                     .arg(TravaPasta::nomeArquivo(), semTrava);
    ui::inform(porque + QStringLiteral("\nO QVT será aberto apenas para consulta: nenhuma alteração poderá "
                                       "ser salva."),
               QString::fromUtf8(kTituloSomenteLeitura), ui::Icon::Exclamation);
}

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
    if (travada)
        oferecerRestauracao(pastaPrograma);
    if (!CriarDM(pasta) || encerrando)
        return false;
    avisarSeSomenteLeitura(pastaPrograma, trava->motivoSemTrava());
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
    trava.reset();
    encerrando = false;
}
