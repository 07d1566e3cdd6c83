/*
 * The database upgrade screen and its two ways in. The screen shows two path boxes (current
 * database and the new empty one), the log and two hidden lists. Atualizar resolves both files
 * once, passes them with callbacks to atualizabd::atualizar, then tells the user to restart and
 * ends the application through EncerrarAplicacao. ModoAtualizacao decides what leaving does; Esc
 * and the window's close both go through imgSairClick, and trabalhando_ refuses every way out
 * while an upgrade runs. AbrirAtualizacaoBD releases the data module around the screen and opens
 * it again afterwards, while AtualizacaoForcada shows the screen in mode 2 and always ends the
 * run.
 */
#include "shell/uAtualizaBD.h"

#include "data/uTabelas.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Style.h"
#include "shell/AberturaBD.h"
#include "shell/AtualizaBDCore.h"
#include "shell/Espera.h"
#include "shell/Programa.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QScrollBar>

// FormCreate sets this back to 0 on every new screen, so mode 2 has to be set after the screen is
// built, as AtualizacaoForcada does.
int ModoAtualizacao = 0;

// The default only leaves the event loop with code 0; main replaces it with EncerrarPrograma
// before anything else runs.
std::function<void()> EncerrarAplicacao = [] { QCoreApplication::exit(0); };

// Set only while one of the two entry points is showing the screen, and cleared by them
// afterwards; QPointer also turns null if the screen is destroyed.
QPointer<TfrmAtualizaBD> frmAtualizaBD;

namespace {

// Both messages hold accented letters as UTF-8 bytes, so they are read with QString::fromUtf8.
const char* const kReiniciar = "Após a atualização é necessário reiniciar o QVT.\n"
                               "O QVT será fechado agora.\n"
                               "Por favor, abra novamente o sistema.";

const char* const kNaoEfetuada = "Você não realizou a atualização.\n"
                                 "Para que ele funcione corretamente é necessário realizar a atualização.\n"
                                 "O QVT será fechado agora.\n"
                                 "Por favor, abra novamente o sistema.";

QLabel* texto(QWidget* pai, const QString& conteudo, const QRect& lugar, bool titulo)
{
    // The label is made with empty text and filled afterwards; title labels take their font from
    // ui::style::resized.
    auto* l = ui::make<QLabel>(pai, QString(), lugar);
    l->setText(conteudo);
    l->setWordWrap(true);
    if (titulo)
        l->setFont(ui::style::resized(l->font(), 3, true));
    return l;
}

// Shared by a finished upgrade and by leaving the screen in mode 1.
void mostrarReiniciar()
{
    ui::inform(QString::fromUtf8(kReiniciar), QStringLiteral("Reiniciar o Sistema"), ui::Icon::Information);
}

} // namespace

TfrmAtualizaBD::TfrmAtualizaBD(QWidget* parent) : ui::Screen(parent, QSize(884, 663))
{
    setObjectName(QStringLiteral("frmAtualizaBD"));
    // Widgets are laid out at fixed spots on the fixed 884 by 663 screen.
    imgFundo = setBackground(QStringLiteral("imgFundo"), QStringLiteral("Atualização do Banco de Dados"));
    // The close spot is the screen's own: leaving depends on the mode.
    imgSair = ui::make<ui::Picture>(this, QStringLiteral("imgSair"), QRect(851, 6, 22, 22));
    imgSair->makeHotSpot(QStringLiteral("Sair do Sistema"));
    connect(imgSair, &ui::Picture::clicked, this, &TfrmAtualizaBD::imgSairClick);

    texto(this, QStringLiteral("Selecione o Arquivo de Banco de Dados Atual"), QRect(40, 96, 800, 22), true);
    texto(this,
          QStringLiteral(
              "Este é o banco de dados que contém informações dos desbravadores do seu clube, que será "
              "atualizado pela nova versão disponibilizada pelo desenvolvedor."),
          QRect(40, 120, 800, 36), false);
    Edit2 = ui::make<ui::Edit>(this, QStringLiteral("Edit2"), QRect(40, 162, 660, 26));
    btSelecionarVelho =
        ui::createPictureButton(this, QStringLiteral("btSelecionarVelho"), QStringLiteral("Selecionar"),
                                ui::ButtonLook::Normal, QRect(712, 164, 105, 22));
    connect(btSelecionarVelho, &ui::Picture::clicked, this, &TfrmAtualizaBD::btSelecionarVelhoClick);

    texto(this, QStringLiteral("Selecione o Novo Arquivo de Banco de Dados"), QRect(40, 212, 800, 22), true);
    texto(this,
          QStringLiteral(
              "Banco de dados vazio fornecido pelo desenvolvedor, que contém a nova estrutura de dados "
              "que irá atualizar o seu banco de dados atual."),
          QRect(40, 236, 800, 36), false);
    Edit1 = ui::make<ui::Edit>(this, QStringLiteral("Edit1"), QRect(40, 278, 660, 26));
    btSelecionarNovo =
        ui::createPictureButton(this, QStringLiteral("btSelecionarNovo"), QStringLiteral("Selecionar"),
                                ui::ButtonLook::Normal, QRect(712, 280, 105, 22));
    connect(btSelecionarNovo, &ui::Picture::clicked, this, &TfrmAtualizaBD::btSelecionarNovoClick);

    texto(this, QStringLiteral("Log de Atualização"), QRect(40, 330, 600, 22), true);
    btAtualizar = ui::createPictureButton(this, QStringLiteral("btAtualizar"), QStringLiteral("Atualizar"),
                                          ui::ButtonLook::Normal, QRect(712, 330, 105, 22));
    connect(btAtualizar, &ui::Picture::clicked, this, &TfrmAtualizaBD::btAtualizarClick);
    // Read-only, because only registrar writes to it; a fixed-width font keeps the upgrade's
    // columns aligned.
    log = ui::make<ui::Memo>(this, QStringLiteral("log"), QRect(40, 358, 777, 270));
    log->setReadOnly(true);
    QFont fixa(QStringLiteral("Monospace"));
    fixa.setStyleHint(QFont::TypeWriter);
    log->setFont(fixa);

    // The two lists are never shown; the upgrade's listas callback fills them with what it reads
    // from each database.
    listaBDVelho = ui::make<ui::ListBox>(this, QStringLiteral("listaBDVelho"));
    listaBDVelho->hide();
    listaBDNovo = ui::make<ui::ListBox>(this, QStringLiteral("listaBDNovo"));
    listaBDNovo->hide();

    // FormCreate runs last because it writes into Edit2 and Edit1.
    FormCreate();
}

void TfrmAtualizaBD::FormCreate()
{
    // With no CaminhoSistema, a program in /opt/qvt gives /opt/qvt/, so the boxes read
    // /opt/qvt/dados.mdb and /opt/qvt/dados_vazio.mdb (with backslashes on Windows).
    pasta_ = CaminhoSistema.isEmpty() ? QCoreApplication::applicationDirPath() + u'/' : CaminhoSistema;
    Edit2->setText(QDir::toNativeSeparators(pasta_ + QStringLiteral("dados.mdb")));
    Edit1->setText(QDir::toNativeSeparators(pasta_ + QStringLiteral("dados_vazio.mdb")));
    ModoAtualizacao = 0;
}

QString TfrmAtualizaBD::bdVelho()
{
    // The dialog starts in the current directory. An empty result means it was cancelled: the box
    // is left as it was and the empty string is returned.
    QString arquivo =
        ui::dialogs().openFile(QStringLiteral("Localizar Banco de Dados"),
                               QStringLiteral("Banco de Dados|*.mdb;*.bck"), QDir::currentPath());
    // Default extension: a name typed without one means the .mdb file.
    if (!arquivo.isEmpty() && QFileInfo(arquivo).suffix().isEmpty() && !QFileInfo::exists(arquivo))
        arquivo += QStringLiteral(".mdb");
    if (!arquivo.isEmpty())
        Edit2->setText(QDir::toNativeSeparators(arquivo)); // bdVelhoCanClose
    return arquivo;
}

QString TfrmAtualizaBD::bdNovo()
{
    // Unlike bdVelho, the dialog has no title and a name without a suffix is kept as typed.
    const QString arquivo =
        ui::dialogs().openFile(QString(), QStringLiteral("Banco de Dados|*.mdb;*.bck"), QDir::currentPath());
    if (!arquivo.isEmpty())
        Edit1->setText(QDir::toNativeSeparators(arquivo)); // bdNovoCanClose
    return arquivo;
}

void TfrmAtualizaBD::btSelecionarVelhoClick()
{
    bdVelho();
}

void TfrmAtualizaBD::btSelecionarNovoClick()
{
    bdNovo();
}

QString TfrmAtualizaBD::arquivoDe(ui::Edit* caixa, QString (TfrmAtualizaBD::*dialogo)())
{
    // Trimmed text naming an existing regular file is used without a dialog; an empty box, a
    // folder or a missing path opens the dialog. A relative name is made absolute against the
    // current directory.
    const QString escrito = QDir::fromNativeSeparators(caixa->text().trimmed());
    if (!escrito.isEmpty() && QFileInfo(escrito).isFile())
        return QFileInfo(escrito).absoluteFilePath();
    // Held only while the dialog is up, opposite the Espera that btAtualizarClick holds.
    const SemEspera perguntando;
    const QString escolhido = (this->*dialogo)();
    // Empty when the dialog is cancelled; the caller passes that on as it is.
    return escolhido.isEmpty() ? QString() : QFileInfo(escolhido).absoluteFilePath();
}

void TfrmAtualizaBD::registrar(const QString& linha)
{
    log->appendPlainText(linha);
    // The view is scrolled to the bottom so the newest line is always in sight.
    log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
    // The line shows as its step starts, not once the whole upgrade is over.
    log->viewport()->repaint();
    respirar();
}

void TfrmAtualizaBD::respirar()
{
    // The screen repaints when uncovered and the wait cursor shows; what the user types or
    // clicks meanwhile is not taken.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmAtualizaBD::btAtualizarClick()
{
    // Returns at once when an upgrade is already running on this screen.
    if (trabalhando_)
        return;
    // Set before anything can fail. A later ErroAtualizacao therefore leaves the screen in mode 1,
    // so leaving afterwards shows the restart message and ends the run.
    ModoAtualizacao = 1;
    Espera espera;
    atualizabd::Resultado resultado;
    {
        // Restored to false when the block ends, whether by the return in the catch or by an
        // exception going through. That must happen before encerrar, whose close() closeEvent
        // would otherwise refuse.
        const QScopedValueRollback<bool> trabalhando(trabalhando_, true);
        const auto linha = [this](const QString& l) { registrar(l); };
        atualizabd::registrarInicio(linha);

        // One pair of files, resolved once, serves the copy and the renames.
        atualizabd::Arquivos arquivos;
        // The current file is resolved before the new one, so at most two dialogs come up, in that
        // order.
        arquivos.velho = arquivoDe(Edit2, &TfrmAtualizaBD::bdVelho);
        arquivos.novo = arquivoDe(Edit1, &TfrmAtualizaBD::bdNovo);
        arquivos.pasta = pasta_;
        atualizabd::Opcoes opcoes;
        opcoes.registrar = linha;
        opcoes.respirar = [this] { respirar(); };
        // Gives an empty string while this run still holds the program folder, and otherwise the
        // reason it does not.
        opcoes.conferirTrava = [] { return PastaAindaTravada() ? QString() : MotivoPastaNaoTravada(); };
        opcoes.listas = [this](const QStringList& velho, const QStringList& novo) {
            listaBDVelho->clear();
            listaBDVelho->addItems(velho);
            listaBDNovo->clear();
            listaBDNovo->addItems(novo);
        };
        // Only ErroAtualizacao is handled here; any other exception leaves the method with the
        // rollback already undone.
        try {
            resultado = atualizabd::atualizar(arquivos, opcoes);
        } catch (const atualizabd::ErroAtualizacao& erro) {
            // The wait ends before each message box so the dialog is not shown under the wait
            // state.
            espera.termina();
            ui::showError(erro.mensagem() +
                          QStringLiteral("\n\nA atualização não foi efetuada. Nenhum arquivo foi "
                                         "alterado."));
            return;
        }
    }
    espera.termina();
    // Names of queries left behind are joined with ", ", for example "qA, qB".
    if (!resultado.consultasDeixadas.isEmpty())
        ui::inform(QStringLiteral("A atualização foi feita, mas estas consultas do banco de dados atual não "
                                  "puderam ser levadas para o novo: %1.\nElas continuam apenas no banco de "
                                  "dados anterior; o motivo está no log de atualização.")
                       .arg(resultado.consultasDeixadas.join(QStringLiteral(", "))),
                   QStringLiteral("Consultas não Levadas"), ui::Icon::Exclamation);
    mostrarReiniciar();
    encerrar();
}

void TfrmAtualizaBD::imgSairClick()
{
    // Mode 0 closes only the screen, and the caller carries on; mode 2 warns that nothing was
    // upgraded; mode 1 and any other value show the restart message. Every mode except 0 then ends
    // the application.
    switch (ModoAtualizacao) {
    case 0:
        saindo_ = true;
        close();
        return;
    case 2:
        ui::inform(QString::fromUtf8(kNaoEfetuada), QStringLiteral("Atualização não Efetuada"),
                   ui::Icon::Exclamation);
        break;
    default:
        mostrarReiniciar();
        break;
    }
    encerrar();
}

void TfrmAtualizaBD::encerrar()
{
    // Set before EncerrarAplicacao so that the entry points can read it after the modal loop.
    // saindo_ stops close() from coming back into imgSairClick.
    encerrou_ = true;
    saindo_ = true;
    EncerrarAplicacao();
    close();
}

// Esc and the window's own close go the way of the close spot, so that a forced upgrade cannot
// be left without ending the program.
void TfrmAtualizaBD::reject()
{
    if (trabalhando_)
        return; // the upgrade runs to its end first
    // Once leaving has been decided the base reject runs; before that the close spot's rules
    // decide.
    if (saindo_)
        ui::Screen::reject();
    else
        imgSairClick();
}

void TfrmAtualizaBD::closeEvent(QCloseEvent* event)
{
    if (trabalhando_) {
        event->ignore();
        return;
    }
    // Every branch of imgSairClick sets saindo_, so after it the event is accepted by the base
    // class.
    if (!saindo_)
        imgSairClick();
    if (saindo_)
        ui::Screen::closeEvent(event);
    else
        event->ignore();
}

bool AbrirAtualizacaoBD()
{
    bool encerrou = false;
    {
        // Created before the data module is released, released whatever happens.
        std::unique_ptr<TfrmAtualizaBD> tela(new TfrmAtualizaBD());
        // The unique_ptr owns the screen. Delete-on-close is off so that encerrou() can still be
        // read after runModal.
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
        frmAtualizaBD = tela.get();
        // The screen is built before the data module is released, so a failure while building it
        // leaves the module open.
        LiberarDM();
        try {
            ui::dialogs().runModal(tela.get());
        } catch (...) {
            // On an exception the screen is destroyed and the data module opened again before the
            // exception goes on.
            frmAtualizaBD = nullptr;
            tela.reset();
            AbrirDM(CaminhoSistema);
            throw;
        }
        encerrou = tela->encerrou();
        frmAtualizaBD = nullptr;
    }
    // False when the screen ended the application; otherwise the result of opening the data module
    // again.
    if (encerrou)
        return false;
    // Left without an upgrade: the run goes on with the data module opened again.
    return AbrirDM(CaminhoSistema);
}

void AtualizacaoForcada()
{
    std::unique_ptr<TfrmAtualizaBD> tela(new TfrmAtualizaBD());
    // The data module is not released here: this path runs when it could not open dados.mdb in the
    // first place.
    tela->setAttribute(Qt::WA_DeleteOnClose, false);
    frmAtualizaBD = tela.get();
    // Set after construction, because the constructor's FormCreate sets the mode back to 0.
    ModoAtualizacao = 2;
    bool encerrou = false;
    try {
        ui::dialogs().runModal(tela.get());
        encerrou = tela->encerrou();
    } catch (...) {
        frmAtualizaBD = nullptr;
        // The application is told to end even when the modal run throws, and the exception goes
        // on.
        EncerrarAplicacao();
        throw;
    }
    frmAtualizaBD = nullptr;
    // Leaving without encerrar still ends the run, so a forced upgrade never returns to a normal
    // start.
    if (!encerrou)
        EncerrarAplicacao();
}

void InstalarAtualizacaoForcada()
{
    IniciarAtualizacaoForcada = AtualizacaoForcada;
}
