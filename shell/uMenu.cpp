/*
 * The main menu window: a frameless window of fixed size with a painted background, three corner
 * spots, four main buttons and three overlapping panels of items built from the itens() table.
 * Each button and item is a pair of pictures, a plain one and a highlighted twin raised above it.
 * Pointer moves show twins, twins show their panel, and moves over the background or a panel's
 * empty part hide twins again. Only twins take clicks: an item's twin looks up its own object name
 * in aberturas_, which ligarItem fills (two items here, the rest from LigarTelas), and an unwired
 * item does nothing. Leaving goes through EncerrarPrograma, with a question from the exit spot and
 * Sair, and without one from the window's close.
 */
#include "shell/uMenu.h"

#include "data/uTabelas.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Style.h"
#include "shell/MenuArtwork.h"
#include "shell/Programa.h"
#include "shell/uAtualizaBD.h"
#include "shell/uParametros.h"
#include "shell/uSobre.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QWindow>

// The destructor clears it only while it still points at that window.
TfrmMenu* frmMenu = nullptr;

namespace {

constexpr QSize kTamanhoMenu{884, 664};
constexpr QPoint kLugarDoPainel{250, 182};
// Items are 35 high and lugarDoItem puts rows 38 apart, which leaves a 3-pixel gap between them.
constexpr QSize kTamanhoItem{190, 35};

void formatosDaExecucao()
{
    // Once per run, however many main windows the run makes.
    static const bool feito = [] {
        ui::setupRunFormats(QCoreApplication::instance());
        return true;
    }();
    Q_UNUSED(feito);
}

} // namespace

const QVector<TfrmMenu::Item>& TfrmMenu::itens()
{
    using P = Padrao;
    // Each row gives panel name, column, row counted from 1, plain picture name, twin name, label,
    // screen class and pattern. The twin name is the key that ligarItem and abrirItem use.
    // Panel1's column 0 runs to row 11, at y 8 + 10 × 38 = 388, so its bottom at 423 fits Panel1's
    // height of 425.
    static const QVector<Item> tabela = {
        {"Panel1", 0, 1, "imgDesbravador", "imgDesbravadorUp", "Desbravadores", "TfrmDesbravador", P::A},
        {"Panel1", 0, 2, "imgUnidades", "imgUnidadesUp", "Unidades", "TfrmUnidade", P::A},
        {"Panel1", 0, 3, "imgClasses", "imgClassesUp", "Classes", "TfrmClasse", P::B},
        {"Panel1", 0, 4, "imgEspecialidades", "imgEspecialidadesUp", "Especialidades", "TfrmEspecialidade",
         P::B},
        {"Panel1", 0, 5, "imgCantinhoUnidade", "imgCantinhoUnidadeUp", "Cantinho da Unidade",
         "TfrmCantinhoUnidade", P::A},
        {"Panel1", 0, 6, "imgCronograma", "imgCronogramaUp", "Calendário do Clube", "TfrmCronograma", P::A},
        {"Panel1", 0, 7, "imgAtas", "imgAtasUp", "Livro Ata", "TfrmLivroAta", P::A},
        {"Panel1", 0, 8, "imgEmblema", "imgEmblemaUp", "Registro de Emblemas", "TfrmEmblema", P::A},
        {"Panel1", 0, 9, "imgClube", "imgClubeUp", "Nosso Clube", "TfrmClube", P::B},
        {"Panel1", 0, 10, "imgEvento", "imgEventoUp", "Campori e Eventos", "TfrmEvento", P::A},
        {"Panel1", 0, 11, "Image2", "imgRelatorioVisitacaoUp", "Relatório de Visitas", "TfrmVisita", P::A},
        {"Panel1", 1, 1, "imgRelatorioGeral", "imgRelatorioGeralUp", "Relatório Geral", "TfrmRelatorioGeral",
         P::A},
        {"Panel1", 1, 2, "imgConsulta", "imgConsultaUp", "Pesquisas", "TfrmConsultaDesbravador", P::A},
        {"Panel1", 1, 3, "imgPatrimonio", "imgPatrimonioUp", "Patrimônio do Clube", "TfrmPatrimonio", P::A},
        {"Panel1", 1, 4, "imgPatrimonioEmprestimo", "imgPatrimonioEmprestimoUp", "Emprestar Patrimônio",
         "TfrmPatrimonioEmprestimo", P::A},
        {"Panel1", 1, 5, "imgRelatoriosDiversos", "imgRelatoriosDiversosUp", "Relatórios Diversos",
         "TfrmRelatoriosDiversos", P::A},
        {"Panel1", 1, 6, "imgItemFichaAvaliacao", "imgItemFichaAvaliacaoUp", "Itens Ficha de Avaliação",
         "TfrmItemFichaAvaliacao", P::A},
        {"Panel2", 0, 1, "imgLancamento", "imgLancamentoUp", "Lançamentos", "TfrmLancamento", P::A},
        {"Panel2", 0, 2, "imgCaixaClube", "imgCaixaClubeUp", "Caixa do Clube", "TfrmFinanceiroCaixa", P::A},
        {"Panel2", 0, 3, "imgMensalidades", "imgMensalidadesUp", "Mensalidades",
         "TfrmMensalidadeSelecionaUnidade", P::A},
        {"Panel2", 0, 4, "imgContaReceber", "imgContaReceberUp", "Contas a Receber", "TfrmContasReceber",
         P::A},
        {"Panel2", 0, 5, "imgContaPagar", "imgContaPagarUp", "Contas a Pagar", "TfrmContasPagar", P::A},
        {"Panel2", 0, 6, "imgHistorico", "imgHistoricoUp", "Históricos", "TfrmLancamentoHistorico", P::A},
        {"Panel2", 0, 7, "imgBoletos", "imgBoletosUp", "Boletos Mensalidade", "TfrmMensalidadeSelecionaDBV",
         P::A},
        {"Panel3", 0, 1, "imgAtualizaBD", "imgAtualizaBDUp", "Atualizar o Sistema", "TfrmAtualizaBD", P::C},
        {"Panel3", 0, 2, "imgParametros", "imgParametrosUp", "Parâmetros do Sistema", "TfrmParametros", P::A},
    };
    return tabela;
}

QRect TfrmMenu::lugarDoItem(const Item& item)
{
    // Column 0 goes to x 8 and any other column to x 208. For example, {"Panel1", 1, 3} gives
    // (208, 84), because 8 + 2 × 38 = 84.
    return QRect(QPoint(item.coluna == 0 ? 8 : 208, 8 + (item.linha - 1) * 38), kTamanhoItem);
}

// Frameless: minimising and leaving come from the drawn corner spots.
TfrmMenu::TfrmMenu(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(QStringLiteral("[QVT] Trilhamar - versão %1").arg(QLatin1String(kVersaoPrograma)));
    setFixedSize(kTamanhoMenu);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);
    setAutoFillBackground(true);
    // With mouse tracking, moves reach the window with no button held, which the hover rules need.
    setMouseTracking(true);
    FormCreate();
}

TfrmMenu::~TfrmMenu()
{
    // Lets go of the console's last result before the window goes.
    soltarConsulta();
    if (frmMenu == this)
        frmMenu = nullptr;
}

void TfrmMenu::FormCreate()
{
    // The order matters. The background is made first so that later siblings stack above it, and
    // criarPaineis needs principais_ already filled by criarBotoesPrincipais.
    formatosDaExecucao();
    criarFundo();
    criarBotoesPrincipais();
    criarPaineis();
    criarConsole();
    ligarTelasDoSistema();
}

void TfrmMenu::criarFundo()
{
    imgFundo = ui::make<ui::Picture>(this, QStringLiteral("imgFundo"), rect());
    imgFundo->setPixmap(menuart::fundoMenu(size(), QLatin1String(kVersaoPrograma)));
    // Rule 4: moving over the background hides the highlighted main buttons.
    connect(imgFundo, &ui::Picture::mouseMoved, this, &TfrmMenu::esconderDestaquesPrincipais);

    // Each corner spot is stored into its member through the pointer in the table and wired to its
    // click method.
    const struct {
        ui::Picture** spot;
        const char* nome;
        QRect lugar;
        const char* dica;
        void (TfrmMenu::*clique)();
    } pontos[] = {
        {&imgSobre,
         "imgSobre",
         {787, 7, 21, 21},
         "Informações sobre a versão do QVT",
         &TfrmMenu::imgSobreClick},
        {&imgMinimizar, "imgMinimizar", {819, 7, 23, 21}, "Minimizar", &TfrmMenu::imgMinimizarClick},
        {&imgSairTopo, "imgSairTopo", {851, 6, 23, 23}, "Sair do Sistema", &TfrmMenu::imgSairTopoClick},
    };
    for (const auto& ponto : pontos) {
        auto* spot = ui::make<ui::Picture>(this, QString::fromLatin1(ponto.nome), ponto.lugar);
        spot->makeHotSpot(QString::fromUtf8(ponto.dica));
        connect(spot, &ui::Picture::clicked, this, ponto.clique);
        *ponto.spot = spot;
    }
}

void TfrmMenu::criarBotoesPrincipais()
{
    const struct {
        const char* nome;
        int topo;
    } botoes[] = {{"Secretaria", 180}, {"Tesouraria", 249}, {"Sistema", 318}, {"Sair", 387}};
    for (const auto& botao : botoes) {
        const QString rotulo = QString::fromLatin1(botao.nome);
        const QRect lugar(16, botao.topo, 220, 60);
        auto* imagem = ui::make<ui::Picture>(this, QStringLiteral("img") + rotulo, lugar);
        imagem->setPixmap(menuart::botaoPrincipal(lugar.size(), rotulo, false));
        auto* destaque = ui::make<ui::Picture>(this, QStringLiteral("img%1Up").arg(rotulo), lugar);
        destaque->setPixmap(menuart::botaoPrincipal(lugar.size(), rotulo, true));
        destaque->setCursor(Qt::PointingHandCursor);
        destaque->raise();
        destaque->setVisible(principais_.isEmpty()); // Secretaria's twin shows at start
        // Captured by value, so each lambda keeps its own button's index; painel stays null until
        // criarPaineis fills it.
        const int indice = int(principais_.size());
        connect(imagem, &ui::Picture::mouseMoved, this, [this, indice] { apontarPrincipal(indice); });
        connect(destaque, &ui::Picture::mouseMoved, this,
                [this, indice] { apontarDestaquePrincipal(indice); });
        principais_.append({imagem, destaque, nullptr});
    }
    // Sair's twin asks the same exit question as the top-right spot.
    connect(principais_.last().destaque, &ui::Picture::clicked, this, &TfrmMenu::imgSairTopoClick);
}

void TfrmMenu::criarPaineis()
{
    const struct {
        ui::Panel** painel;
        const char* nome;
        QSize tamanho;
    } paineis[] = {
        {&Panel1, "Panel1", {457, 425}}, {&Panel2, "Panel2", {265, 307}}, {&Panel3, "Panel3", {217, 225}}};
    QHash<QString, ui::Panel*> porNome;
    int indice = 0;
    for (const auto& def : paineis) {
        auto* painel =
            ui::make<ui::Panel>(this, QString::fromLatin1(def.nome), QRect(kLugarDoPainel, def.tamanho));
        painel->setColor(Qt::white);
        painel->setFrameStyle(QFrame::NoFrame);
        painel->setMouseTracking(true);
        // The filter gives rule 6 its mouse moves over the panel itself.
        painel->installEventFilter(this);
        painel->hide();
        *def.painel = painel;
        porNome.insert(painel->objectName(), painel);
        // Panels go to main buttons 0 to 2 in table order. Sair's painel stays null, and
        // apontarDestaquePrincipal reads that as hiding every panel.
        principais_[indice++].painel = painel;
    }

    QStringList rotulos;
    for (const Item& item : itens())
        rotulos << QString::fromUtf8(item.rotulo);
    // One font serves every item. It is worked out from all the labels at the first item's size,
    // which every item shares through kTamanhoItem.
    const QFont fonte = menuart::fonteDosItens(lugarDoItem(itens().first()).size(), rotulos);
    for (const Item& item : itens()) {
        ui::Panel* painel = porNome.value(QString::fromLatin1(item.painel));
        const QString rotulo = QString::fromUtf8(item.rotulo);
        const QRect lugar = lugarDoItem(item);
        auto* imagem = ui::make<ui::Picture>(painel, QString::fromLatin1(item.imagem), lugar);
        imagem->setPixmap(menuart::itemMenu(lugar.size(), rotulo, false, fonte));
        auto* destaque = ui::make<ui::Picture>(painel, QString::fromLatin1(item.destaque), lugar);
        destaque->setPixmap(menuart::itemMenu(lugar.size(), rotulo, true, fonte));
        destaque->setCursor(Qt::PointingHandCursor);
        destaque->raise();
        destaque->hide();
        // Rule 5: a move over a plain item shows its twin.
        connect(imagem, &ui::Picture::mouseMoved, destaque, &QWidget::show);
        const QString nome = destaque->objectName();
        connect(destaque, &ui::Picture::clicked, this, [this, nome] { abrirItem(nome); });
        // Twins are grouped by panel so that rule 6 can hide one panel's twins.
        destaquesDoPainel_[painel].append(destaque);
    }
}

// The items of the system's own screens; the other subsystems' items are wired by the program
// (LigarTelas), one line per screen.
void TfrmMenu::ligarTelasDoSistema()
{
    ligarItem(QStringLiteral("imgAtualizaBDUp"), [this] { imgAtualizaBDUpClick(); });
    ligarItem(QStringLiteral("imgParametrosUp"), [] { AbrirParametros(); });
}

void TfrmMenu::ligarItem(const QString& destaque, std::function<void()> abrir)
{
    // QHash::insert replaces any callback already stored for the same twin, so the last wiring
    // wins.
    aberturas_.insert(destaque, std::move(abrir));
}

bool TfrmMenu::itemLigado(const QString& destaque) const
{
    // True only when a non-empty function is stored; an unknown name yields an empty one.
    return bool(aberturas_.value(destaque));
}

void TfrmMenu::abrirItem(const QString& destaque)
{
    // value() returns a copy, so the call does not run on the hash's own entry even if the
    // callback changes aberturas_.
    const auto abrir = aberturas_.value(destaque);
    if (abrir)
        abrir();
}

// Rule 1: the pointer over a main button shows its highlighted twin.
void TfrmMenu::apontarPrincipal(int indice)
{
    principais_[indice].destaque->show();
}

// Rules 2 and 3: the twin of Secretaria, Tesouraria or Sistema shows its own panel alone; Sair's
// twin hides every panel.
void TfrmMenu::apontarDestaquePrincipal(int indice)
{
    // For Sair, proprio is null, so every panel is hidden and none is shown.
    ui::Panel* proprio = principais_[indice].painel;
    for (const BotaoPrincipal& botao : principais_)
        if (botao.painel && botao.painel != proprio)
            botao.painel->hide();
    if (proprio) {
        // The shown panel is put back at the shared spot each time.
        proprio->move(kLugarDoPainel);
        proprio->show();
    }
}

// Rule 4: the background hides the highlighted main buttons; the panels stay.
void TfrmMenu::esconderDestaquesPrincipais()
{
    for (const BotaoPrincipal& botao : principais_)
        botao.destaque->hide();
}

// Rule 6: an empty part of a panel hides its highlighted items.
void TfrmMenu::esconderDestaquesDoPainel(ui::Panel* painel)
{
    // A panel with no twins gives an empty list and nothing is hidden.
    for (ui::Picture* destaque : destaquesDoPainel_.value(painel))
        destaque->hide();
}

bool TfrmMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Only moves the panel itself receives count; the event is never consumed and goes on to the
    // base filter.
    if (event->type() == QEvent::MouseMove)
        if (auto* painel = qobject_cast<ui::Panel*>(watched); painel && destaquesDoPainel_.contains(painel))
            esconderDestaquesDoPainel(painel);
    return QWidget::eventFilter(watched, event);
}

void TfrmMenu::imgSairTopoClick()
{
    // The run ends only when the answer is yes.
    if (ui::ask(QStringLiteral("Deseja realmente sair do sistema?"), QStringLiteral("Sair do Sistema")))
        EncerrarPrograma();
}

void TfrmMenu::imgMinimizarClick()
{
    showMinimized();
}

void TfrmMenu::imgSobreClick()
{
    ui::AbreTela(frmSobre);
}

// Pattern C: the upgrade works on the database file itself, so the data module lets go of it
// first (and the console of its last result). Left without upgrading, the menu carries on with
// a data module made again as at start-up; when that fails, the forced upgrade follows and the
// run ends.
void TfrmMenu::imgAtualizaBDUpClick()
{
    // The console's result is released before the data module is, since the upgrade works on the
    // database file. A false return means the application is ending, or the data module could not
    // be opened again.
    soltarConsulta();
    if (!AbrirAtualizacaoBD())
        EncerrarPrograma();
}

// Alt+F4 and the system's close end the run without the exit question.
void TfrmMenu::closeEvent(QCloseEvent* event)
{
    // Accepted first; EncerrarPrograma then ends the run with no question.
    event->accept();
    EncerrarPrograma();
}

void TfrmMenu::showEvent(QShowEvent* event)
{
    // Centred only when shown by the program, not when restored from the task bar.
    if (!event->spontaneous()) // not when coming back from the task bar
        ui::centreOnScreen(this);
    QWidget::showEvent(event);
    // The task bar names the program by the main window's title.
    if (QWindow* janela = windowHandle())
        janela->setTitle(windowTitle() + QStringLiteral(" — Trilhamar"));
}
