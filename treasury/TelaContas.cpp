/*
 * Builds the accounts payable screen when tipo is "S" and the receivable screen for any other
 * tipo, and lists DM->Lancamento rows of that type, filtered by due date and sorted by it.
 * Totaliza walks the listed rows and writes the settled and open sums into the labels, into
 * consulta_, and through the pointers in valores_. A consult adds member and history filters to
 * the period, stores its parameters in consulta_, and uncovers the print button. Printing hands
 * those stored parameters to the AbrirListaContas hook. The flags listando_ and consultando_
 * decide whether a row re-read totals again, and closing clears the listing flag, the filter and
 * the sort order.
 */
#include "treasury/TelaContas.h"

#include "data/TipoLancamento.h"
#include "data/uTabelas.h"
#include "platform/db/Clock.h"
#include "platform/ui/Dialogs.h"
#include "treasury/uLancamento.h"

#include <QCloseEvent>
#include <QScopedValueRollback>

// Global hook for printing. Printing calls nothing while it is empty.
std::function<void(const DadosListaContas&)> AbrirListaContas;

TelaContas::TelaContas(const QString& tipo, const ValoresDaTela& valores, QWidget* parent)
    : ui::Screen(parent), tipo_(tipo), valores_(valores)
{
    // Only "S" selects the payable texts. Any other tipo gets the receivable ones.
    const bool pagar = tipo == QLatin1String("S");
    imgFundo = setBackground(QStringLiteral("imgFundo"),
                             pagar ? QStringLiteral("Contas a Pagar") : QStringLiteral("Contas a Receber"));
    imgSair = setCloseSpot(QStringLiteral("imgSair"), QStringLiteral("Sair do Sistema"));
    ds = new ds::DataSource(DM->Lancamento, this);
    ds->setObjectName(QStringLiteral("ds"));
    dsDesbravador = new ds::DataSource(DM->Desbravador, this);
    dsDesbravador->setObjectName(QStringLiteral("dsDesbravador"));

    GroupBox1 = ui::make<ui::GroupBox>(this, QStringLiteral("GroupBox1"), QRect(20, 80, 420, 200));
    GroupBox1->setTitle(QStringLiteral("    Selecione os parâmetros para a pesquisa   "));
    GroupBox1->setFocusPolicy(Qt::StrongFocus);
    ui::label(GroupBox1, QString(), QRect(14, 24, 120, 18), QStringLiteral("Data Inicial"));
    datainicio = ui::make<ui::DatePicker>(GroupBox1, QStringLiteral("datainicio"), QRect(14, 42, 130, 24));
    ui::label(GroupBox1, QString(), QRect(160, 24, 120, 18), QStringLiteral("Data Final"));
    datafim = ui::make<ui::DatePicker>(GroupBox1, QStringLiteral("datafim"), QRect(160, 42, 130, 24));
    // Neither date picker accepts a date before 1 January 2008.
    for (ui::DatePicker* p : {datainicio, datafim})
        p->setMinimumDate(QDate(2008, 1, 1));

    cbDesbravador =
        ui::make<ui::CheckBox>(GroupBox1, QStringLiteral("cbDesbravador"), QRect(14, 78, 250, 20));
    cbDesbravador->setText(pagar ? QStringLiteral("Consultar Desbravador") : QStringLiteral("Desbravador"));
    // Connected to clicked, so only a user click shows or hides the member combo.
    connect(cbDesbravador, &QCheckBox::clicked, this, [this] { cbDesbravadorClick(); });
    DBLookupComboBox1 = ui::make<tesouraria::ComboLista>(GroupBox1, QStringLiteral("DBLookupComboBox1"),
                                                         QRect(14, 100, 390, 24));
    DBLookupComboBox1->setListSource(dsDesbravador, QStringLiteral("idDesbravador"), QStringLiteral("Nome"));
    DBLookupComboBox1->hide();

    btConsultar = ui::createPictureButton(this, QStringLiteral("btConsultar"), QStringLiteral("Consultar"),
                                          ui::ButtonLook::Normal, QRect(460, 94, 105, 22));
    btImprimir = ui::createPictureButton(this, QStringLiteral("btImprimir"), QStringLiteral("Imprimir"),
                                         ui::ButtonLook::Normal, QRect(460, 124, 105, 22));
    // The disabled-look print picture sits on the same rectangle as btImprimir and is raised over
    // it, covering it until a consult hides it. Until then, printing cannot be reached.
    btImprimirOff = ui::createPictureButton(this, QStringLiteral("btImprimirOff"), QStringLiteral("Imprimir"),
                                            ui::ButtonLook::Off, QRect(460, 124, 105, 22));
    btImprimirOff->raise();
    connect(btConsultar, &ui::Picture::clicked, this, &TelaContas::btConsultarClick);
    connect(btImprimir, &ui::Picture::clicked, this, &TelaContas::btImprimirClick);

    GroupBox2 = ui::make<ui::GroupBox>(this, QStringLiteral("GroupBox2"), QRect(600, 80, 258, 96));
    GroupBox2->setTitle(QStringLiteral("   Resumo   "));
    // Both totals start out showing a default, zero currency value.
    const QString zero = tesouraria::dinheiro(db::Currency());
    ui::label(GroupBox2, QString(), QRect(12, 30, 110, 20),
              pagar ? QStringLiteral("Saldo a Pagar") : QStringLiteral("Saldo a Receber"));
    lbSaldoAberto = ui::label(GroupBox2, QStringLiteral("lbSaldoAberto"), QRect(120, 30, 125, 20), zero,
                              Qt::AlignRight | Qt::AlignVCenter);
    ui::label(GroupBox2, QString(), QRect(12, 60, 110, 20),
              pagar ? QStringLiteral("Saldo Pago") : QStringLiteral("Saldo Recebido"));
    lbSaldoLiquidado = ui::label(GroupBox2, QStringLiteral("lbSaldoLiquidado"), QRect(120, 60, 125, 20), zero,
                                 Qt::AlignRight | Qt::AlignVCenter);

    montaLegenda(pagar ? QStringLiteral("Contas Pagas") : QStringLiteral("Contas Recebidas"),
                 pagar ? QStringLiteral("Contas a Pagar Vencidas")
                       : QStringLiteral("Contas a Receber Vencidas"));

    auto* resultado = ui::label(this, QStringLiteral("Label5"), QRect(20, 290, 300, 18),
                                QStringLiteral("Resultado da Consulta"));
    QFont negrito = resultado->font();
    negrito.setBold(true);
    resultado->setFont(negrito);
    DBGrid1 = criaGrade(QStringLiteral("DBGrid1"), true);
    // This label reports rows of the other type that are listed but not counted.
    lbOutrosTipos = tesouraria::avisoOutrosTipos(this, QRect(330, 290, 528, 18));

    // Once the screen lists its rows, rows read again (the screen activated, an action) are
    // totalled again: the totals always belong to the rows listed. A consult totals once, after
    // its own read.
    connect(DM->Lancamento, &ds::DataSet::rowsRead, this, [this] {
        if (listando_ && !consultando_)
            Totaliza();
    });
}

// Stacks four color swatches with their captions, 18 pixels apart starting at 24 (tops 24, 42, 60,
// 78). Each square is set 2 pixels lower than its caption.
void TelaContas::montaLegenda(const QString& pagas, const QString& vencidas)
{
    GroupBox3 = ui::make<ui::GroupBox>(this, QStringLiteral("GroupBox3"), QRect(600, 182, 258, 100));
    GroupBox3->setTitle(QStringLiteral("   Legenda   "));
    const struct {
        QColor cor;
        QString texto;
    } itens[] = {{tesouraria::Amarelo, QStringLiteral("Conta Selecionada")},
                 {tesouraria::Lima, pagas},
                 {tesouraria::Vermelho, vencidas},
                 {Qt::white, QStringLiteral("Contas no Prazo Normal")}};
    int topo = 24;
    for (const auto& item : itens) {
        auto* quadro = ui::make<ui::Shape>(GroupBox3, QString(), QRect(12, topo + 2, 14, 14));
        quadro->setBrushColor(item.cor);
        ui::label(GroupBox3, QString(), QRect(32, topo, 210, 18), item.texto);
        topo += 18;
    }
}

// The grid is read-only and row-selected over the shared ds source. comDesbravador decides whether
// the member column is shown. The zero-width columns after Pagamento carry fields that are listed
// but not shown.
ui::DBGrid* TelaContas::criaGrade(const QString& nome, bool comDesbravador)
{
    auto* grade = ui::make<ui::DBGrid>(this, nome, QRect(20, 310, 838, 338));
    grade->setReadOnly(true);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows are chosen with the mouse; the keyboard stays with the parameters.
    grade->setFocusPolicy(Qt::NoFocus);
    const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    grade->setColumns({
        {QStringLiteral("idLancamento"), QStringLiteral("Cód."), 64, Qt::AlignCenter, true},
        {QStringLiteral("lkDesbravador"), QStringLiteral("Desbravador"), 230, esquerda, comDesbravador},
        {QStringLiteral("lkLancamentoHistorico"), QStringLiteral("Histórico"), 200},
        {QStringLiteral("Valor"), QStringLiteral("Valor R$"), tesouraria::larguraDinheiro(grade)},
        {QStringLiteral("dtVencimento"), QStringLiteral("Vencimento"), 90},
        {QStringLiteral("dtPagamento"), QStringLiteral("Pagamento"), 90},
        {QStringLiteral("Tipo"), QString(), 0, esquerda, false},
        {QStringLiteral("dtLancamento"), QString(), 0, esquerda, false},
        {QStringLiteral("idLancamentoHistorico"), QString(), 0, esquerda, false},
        {QStringLiteral("Descricao"), QString(), 0, esquerda, false},
        {QStringLiteral("idDesbravador"), QString(), 0, esquerda, false},
    });
    grade->setDataSource(ds);
    grade->onDrawColumnCell = [this](ui::CellDraw& cell) { DBGrid1DrawColumnCell(cell); };
    connect(grade, &ui::DBGrid::dblClick, this, &TelaContas::DBGrid1DblClick);
    return grade;
}

// For the current year, e.g. 2024, writes "01/01/2024" and "31/12/2024" into the shared strings
// and sets the pickers to the same first and last days.
void TelaContas::FormCreate()
{
    const int ano = db::today().year();
    *valores_.dataInicial = QStringLiteral("01/01/") + QString::number(ano);
    *valores_.dataFinal = QStringLiteral("31/12/") + QString::number(ano);
    datainicio->setDate(QDate(ano, 1, 1));
    datafim->setDate(QDate(ano, 12, 31));
}

// Both bounds are inclusive, and each date is enclosed in #. For tipo_ "S" with bounds A and B the
// text is "tipo = 'S' AND dtVencimento >= #A# AND dtVencimento <= #B#".
QString TelaContas::filtroPeriodo(const QString& inicio, const QString& fim) const
{
    return QStringLiteral("tipo = '") + tipo_ + QStringLiteral("' AND dtVencimento >= #") + inicio +
           QStringLiteral("# AND dtVencimento <= #") + fim + QStringLiteral("#");
}

// Lists the rows first, then puts focus on the parameter box, which takes strong focus, so the
// keyboard starts at the search fields.
void TelaContas::firstShow()
{
    FormShow();
    GroupBox1->setFocus();
}

// The filter is switched off before its text and index change and switched on again after, all
// while the scoped ControlsDisabled object is alive. The totals come before the cursor moves to
// the last row. listando_ is set only after this first listing and totaling.
void TelaContas::FormShow(const QString& inicio, const QString& fim)
{
    ds::DataSet* lancamento = DM->Lancamento;
    const ds::ControlsDisabled quietos(lancamento);
    lancamento->setFiltered(false);
    lancamento->setFilter(filtroPeriodo(inicio, fim));
    lancamento->setIndexFieldNames(QStringLiteral("dtVencimento"));
    lancamento->setFiltered(true);
    Totaliza();
    lancamento->last(); // where a walk over the rows would have left the cursor
    listando_ = true;
}

void TelaContas::cbDesbravadorClick()
{
    DBLookupComboBox1->setVisible(cbDesbravador->isChecked());
}

void TelaContas::btConsultarClick()
{
    // The rollback resets consultando_ on every return path, including the early ones.
    const QScopedValueRollback<bool> consulta(consultando_, true);
    // The member chosen, the rows and the totals as the file holds them now.
    DM->LeTabelasAlteradas();
    // The period, member and history are read before anything changes: when one is missing, the list
    // and the totals of the last consult stay as they were.
    QDate inicio, fim;
    if (!datainicio->readDate(&inicio) || !datafim->readDate(&fim))
        return;
    const bool comDesbravador = cbDesbravador->isChecked();
    QString parteDesbravador;
    if (comDesbravador) {
        // Consulting by member needs a current member row. With none, a warning is shown and
        // nothing is changed.
        if (DM->Desbravador->isEmpty()) {
            ui::inform(QStringLiteral("Não há desbravador para consultar."), QStringLiteral("Consulta"),
                       ui::Icon::Exclamation);
            return;
        }
        parteDesbravador = QStringLiteral(" AND idDesbravador = ") +
                           QString::number(DM->DesbravadoridDesbravador->asInteger());
    }
    QString parteHistorico;
    if (!this->parteHistorico(&parteHistorico))
        return;

    // The shared totals and consulta_ sums start from zero before the new listing and are set
    // again by Totaliza.
    guardaTotais(db::Currency(), db::Currency());
    consulta_.liquidado = db::Currency();
    consulta_.aberto = db::Currency();
    aposParteDesbravador(comDesbravador);

    ds::DataSet* lancamento = DM->Lancamento;
    const ds::ControlsDisabled quietos(lancamento);
    lancamento->setFiltered(false);
    lancamento->setFilter(filtroPeriodo(tesouraria::dataFiltro(inicio), tesouraria::dataFiltro(fim)) +
                          parteDesbravador + parteHistorico);
    lancamento->setIndexFieldNames(QStringLiteral("dtVencimento"));
    lancamento->setFiltered(true);

    Totaliza();
    lancamento->last(); // where a walk over the rows would have left the cursor
    // Hiding the cover uncovers the real print button, so printing works only after a successful
    // consult.
    btImprimirOff->hide();

    // Records what was consulted, so a later print uses these values even if the pickers have
    // changed since.
    consulta_.feita = true;
    consulta_.inicio = inicio;
    consulta_.fim = fim;
    consulta_.comDesbravador = comDesbravador;
    // The member key and name come from the current DM->Desbravador row, the same row whose key
    // went into the filter.
    consulta_.idDesbravador = comDesbravador ? DM->DesbravadoridDesbravador->asInteger() : 0;
    consulta_.desbravador = comDesbravador ? DM->DesbravadorNome->asString() : QString();
}

// The totals always belong to the rows listed: rows of the screen's kind add to what is settled
// or to what is open; rows of another kind are listed but counted in neither, and the screen
// says so.
void TelaContas::Totaliza()
{
    db::Currency liquidado, aberto;
    int outros = 0;
    ds::DataSet* lancamento = DM->Lancamento;
    // Rows are sorted into the screen's class, Saida for "S" and Entrada otherwise, by
    // lancamento::classe of their Tipo.
    const lancamento::Classe doTipo =
        tipo_ == QLatin1String("S") ? lancamento::Classe::Saida : lancamento::Classe::Entrada;
    const ds::ControlsDisabled quietos(lancamento);
    // For a payable screen with rows S paid 5, S open 3 and E 8, the walk gives settled 5, open 3
    // and one row of another type, so the warning label is shown.
    lancamento->forEachRow([&] {
        if (lancamento::classe(DM->LancamentoTipo->asString()) != doTipo)
            ++outros;
        else if (tesouraria::pagoValor(DM->LancamentodtPagamento->value()))
            liquidado += DM->LancamentoValor->asCurrency();
        else
            aberto += DM->LancamentoValor->asCurrency();
    });
    guardaTotais(liquidado, aberto);
    lbSaldoAberto->setText(tesouraria::dinheiro(aberto));
    lbSaldoLiquidado->setText(tesouraria::dinheiro(liquidado));
    lbOutrosTipos->setText(lancamento::avisoOutrosTipos(outros));
    lbOutrosTipos->setVisible(outros > 0);
    consulta_.liquidado = liquidado;
    consulta_.aberto = aberto;
    consulta_.outrosTipos = outros;
}

// Writes through the pointers held in valores_, so whoever supplied that storage sees the new
// sums.
void TelaContas::guardaTotais(db::Currency liquidado, db::Currency aberto)
{
    *valores_.liquidado = liquidado;
    *valores_.aberto = aberto;
}

// Built only from consulta_, so the list reflects the last consult, not the current state of the
// parameter widgets. Tipo "S" maps to ContasPagar and any other tipo to ContasReceber.
DadosListaContas TelaContas::dadosDaLista() const
{
    DadosListaContas d;
    d.tipo = tipo_ == QLatin1String("S") ? DadosListaContas::ContasPagar : DadosListaContas::ContasReceber;
    d.inicio = consulta_.inicio;
    d.fim = consulta_.fim;
    d.comDesbravador = consulta_.comDesbravador;
    d.desbravador = consulta_.desbravador;
    d.comHistorico = consulta_.comHistorico;
    d.historico = consulta_.historico;
    return d;
}

// Fixed cells keep their default look. An unselected row is painted paid first, then overdue when
// its due date is valid and already past the current time, and otherwise keeps the default white
// of the "normal term" legend. Selected or focused cells are painted by pintaSelecionada.
void TelaContas::DBGrid1DrawColumnCell(ui::CellDraw& cell)
{
    if (cell.fixed)
        return;
    if (!cell.selected && !cell.focused) {
        if (tesouraria::pagoValor(cell.value(QStringLiteral("dtPagamento")))) {
            cell.background = tesouraria::Lima;
            return;
        }
        const QDateTime vencimento = tesouraria::dataValor(cell.value(QStringLiteral("dtVencimento")));
        if (vencimento.isValid() && db::now() > vencimento)
            cell.background = tesouraria::Vermelho;
        return;
    }
    tesouraria::pintaSelecionada(cell);
}

// After the ledger opened by AbreLancamento returns, the totals are computed again over the rows
// the list holds now.
void TelaContas::DBGrid1DblClick()
{
    AbreLancamento();
    // Whatever was changed there, the totals follow the rows now listed.
    Totaliza();
}

void TelaContas::btImprimirClick()
{
    // The list prints the file as it is now; the totals follow the rows read again.
    DM->LeTabelasAlteradas();
    // The list is only opened when a hook has been set.
    if (AbrirListaContas)
        AbrirListaContas(dadosDaLista());
}

void TelaContas::imgSairClick()
{
    closeScreen();
}

void TelaContas::closeEvent(QCloseEvent* event)
{
    // listando_ is cleared first, so no later row read totals for a screen that is closing. The
    // filter and the index are then cleared for whoever uses DM->Lancamento next.
    listando_ = false;
    ds::DataSet* lancamento = DM->Lancamento;
    lancamento->setFiltered(false);
    lancamento->setIndexFieldNames(QString());
    ui::Screen::closeEvent(event);
}
