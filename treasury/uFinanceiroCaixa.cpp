/*
 * The cash screen totals the entries and exits of DM.Lancamento, either as the current balance
 * (rows paid up to today) or as a forecast (rows due up to a chosen date). Building the screen
 * ends in FormCreate, which runs the current-balance consult, and the first show consults again
 * through btConsultarClick. Each consult reads the changed tables again, filters DM.Lancamento and
 * puts it in due-date order. It then stores the view in ultimaConsulta_, and Totaliza sums the
 * rows through Soma into the current box or the forecast box. consultando_ keeps the rowsRead
 * handler from totalling while a consult does its own sum, so each consult sums once.
 */
#include "treasury/uFinanceiroCaixa.h"

#include "data/TipoLancamento.h"
#include "data/uTabelas.h"
#include "platform/db/Clock.h"
#include "treasury/Tesouraria.h"
#include "treasury/uLancamento.h"

#include <QScopedValueRollback>

// The QPointer becomes null once the screen is destroyed; AbreFinanceiroCaixa hands it to
// ui::AbreTela.
QPointer<TfrmFinanceiroCaixa> frmFinanceiroCaixa;
// Empty until it is set; while it is empty, btImprimirClick reads the tables again but prints
// nothing.
std::function<void(const DadosRelatorioFinanceiro&)> AbrirRelatorioFinanceiro;

namespace {

ui::GroupBox* grupo(QWidget* pai, const QString& nome, const QString& titulo, const QRect& lugar)
{
    auto* g = ui::make<ui::GroupBox>(pai, nome, lugar);
    g->setTitle(titulo);
    return g;
}

// One line of a figures box: its caption at the left, the value right-aligned.
ui::Label* linha(ui::GroupBox* caixa, const QString& nome, const QString& legenda, const QString& valor,
                 int topo)
{
    // The caption has no object name; only the value label is named and returned, so the screen
    // can write it later.
    ui::label(caixa, QString(), QRect(12, topo, 110, 20), legenda);
    return ui::label(caixa, nome, QRect(120, topo, 135, 20), valor, Qt::AlignRight | Qt::AlignVCenter);
}

void legenda(ui::GroupBox* caixa, const QColor& cor, const QString& texto, int esquerda, int topo)
{
    // The 14-pixel square sits 2 pixels lower so that it lines up with its 18-pixel caption.
    auto* quadro = ui::make<ui::Shape>(caixa, QString(), QRect(esquerda, topo + 2, 14, 14));
    quadro->setBrushColor(cor);
    ui::label(caixa, QString(), QRect(esquerda + 20, topo, 230, 18), texto);
}

void pinta(ui::Label* rotuloValor, const QColor& cor)
{
    QPalette p = rotuloValor->palette();
    p.setColor(QPalette::WindowText, cor);
    rotuloValor->setPalette(p);
}

} // namespace

TfrmFinanceiroCaixa::TfrmFinanceiroCaixa(QWidget* parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmFinanceiroCaixa"));
    imgFundo = setBackground(QStringLiteral("imgFundo"), QStringLiteral("Caixa do Clube"));
    imgSair = setCloseSpot(QStringLiteral("imgSair"), QStringLiteral("Sair do Sistema"));
    ds = new ds::DataSource(DM->Lancamento, this);
    ds->setObjectName(QStringLiteral("ds"));

    GroupBox1 = grupo(this, QStringLiteral("GroupBox1"), QStringLiteral("    PARÂMETROS DA PESQUISA   "),
                      QRect(20, 80, 270, 196));
    rbSaldoReal = ui::make<ui::RadioButton>(GroupBox1, QStringLiteral("rbSaldoReal"), QRect(14, 28, 240, 22));
    rbSaldoReal->setText(QStringLiteral("SALDO ATUAL"));
    // The current balance is checked at the start, which is why the date controls and the forecast
    // box below begin hidden.
    rbSaldoReal->setChecked(true);
    rbPrevisao = ui::make<ui::RadioButton>(GroupBox1, QStringLiteral("rbPrevisao"), QRect(14, 54, 240, 22));
    rbPrevisao->setText(QStringLiteral("PREVISÃO DE CAIXA"));
    connect(rbSaldoReal, &QRadioButton::clicked, this, &TfrmFinanceiroCaixa::rbSaldoRealClick);
    connect(rbPrevisao, &QRadioButton::clicked, this, &TfrmFinanceiroCaixa::rbPrevisaoClick);
    lbDataCaixa = ui::label(GroupBox1, QStringLiteral("lbDataCaixa"), QRect(14, 86, 120, 18),
                            QStringLiteral("Data do Caixa"));
    dataCaixa = ui::make<ui::DatePicker>(GroupBox1, QStringLiteral("dataCaixa"), QRect(14, 106, 130, 24));
    btConsultar =
        ui::createPictureButton(GroupBox1, QStringLiteral("btConsultar"), QStringLiteral("Consultar"),
                                ui::ButtonLook::Normal, QRect(14, 150, 105, 22));
    btImprimir = ui::createPictureButton(GroupBox1, QStringLiteral("btImprimir"), QStringLiteral("Imprimir"),
                                         ui::ButtonLook::Normal, QRect(128, 150, 105, 22));
    connect(btConsultar, &ui::Picture::clicked, this, &TfrmFinanceiroCaixa::btConsultarClick);
    connect(btImprimir, &ui::Picture::clicked, this, &TfrmFinanceiroCaixa::btImprimirClick);
    lbDataCaixa->hide();
    dataCaixa->hide();

    GroupBox2 = grupo(this, QStringLiteral("GroupBox2"), QStringLiteral("    CAIXA ATUAL   "),
                      QRect(304, 80, 270, 140));
    lbDtCaixaA =
        linha(GroupBox2, QStringLiteral("lbDtCaixaA"), QStringLiteral("Data do Caixa"), QString(), 28);
    lbEntradaA = linha(GroupBox2, QStringLiteral("lbEntradaA"), QStringLiteral("Entradas"), QString(), 54);
    lbSaidaA = linha(GroupBox2, QStringLiteral("lbSaidaA"), QStringLiteral("Saídas"), QString(), 80);
    lbSaldoA = linha(GroupBox2, QStringLiteral("lbSaldoA"), QStringLiteral("Saldo do Dia"), QString(), 106);

    GroupBox3 = grupo(this, QStringLiteral("GroupBox3"), QStringLiteral("   PREVISÃO DE CAIXA   "),
                      QRect(588, 80, 270, 140));
    // The forecast box shows zero amounts and the no-date value until a forecast consult fills it.
    const QString zero = tesouraria::dinheiroCaixa(db::Currency());
    lbDtCaixaP = linha(GroupBox3, QStringLiteral("lbDtCaixaP"), QStringLiteral("Data do Caixa"),
                       tesouraria::DataNula, 28);
    lbEntradaP = linha(GroupBox3, QStringLiteral("lbEntradaP"), QStringLiteral("Entradas"), zero, 54);
    lbSaidaP = linha(GroupBox3, QStringLiteral("lbSaidaP"), QStringLiteral("Saídas"), zero, 80);
    lbSaldoP = linha(GroupBox3, QStringLiteral("lbSaldoP"), QStringLiteral("Saldo Previsto"), zero, 106);
    GroupBox3->hide();

    GroupBox4 =
        grupo(this, QStringLiteral("GroupBox4"), QStringLiteral("   Legenda   "), QRect(304, 224, 554, 68));
    legenda(GroupBox4, tesouraria::Lima, QStringLiteral("Previsão de Entradas"), 12, 22);
    legenda(GroupBox4, tesouraria::Vermelho, QStringLiteral("Previsão de Saídas"), 12, 42);
    legenda(GroupBox4, Qt::white, QStringLiteral("Contas no Prazo Normal"), 280, 22);
    legenda(GroupBox4, tesouraria::Amarelo, QStringLiteral("Contas Selecionada"), 280, 42);

    auto* resultado = ui::label(this, QStringLiteral("Label5"), QRect(20, 300, 300, 18),
                                QStringLiteral("Resultado da Consulta"));
    QFont negrito = resultado->font();
    negrito.setBold(true);
    resultado->setFont(negrito);
    lbOutrosTipos = tesouraria::avisoOutrosTipos(this, QRect(330, 300, 528, 18));
    DBGrid2 = ui::make<ui::DBGrid>(this, QStringLiteral("DBGrid2"), QRect(20, 320, 838, 328));
    DBGrid2->setReadOnly(true);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setColumns({
        {QStringLiteral("idLancamento"), QStringLiteral("Cód."), 64},
        {QStringLiteral("lkDesbravador"), QStringLiteral("Desbravador"), 200},
        {QStringLiteral("lkLancamentoHistorico"), QStringLiteral("Histórico"), 180},
        {QStringLiteral("Tipo"), QStringLiteral("Tipo"), 40},
        {QStringLiteral("Valor"), QStringLiteral("Valor R$"), tesouraria::larguraDinheiro(DBGrid2)},
        {QStringLiteral("dtVencimento"), QStringLiteral("Vencimento"), 90},
        {QStringLiteral("dtPagamento"), QStringLiteral("Pagamento"), 90},
        {QStringLiteral("dtLancamento"), QStringLiteral("Lançamento"), 0, Qt::AlignLeft | Qt::AlignVCenter,
         false},
        {QStringLiteral("idLancamentoHistorico"), QString(), 0, Qt::AlignLeft | Qt::AlignVCenter, false},
        {QStringLiteral("Descricao"), QString(), 0, Qt::AlignLeft | Qt::AlignVCenter, false},
        {QStringLiteral("idDesbravador"), QString(), 0, Qt::AlignLeft | Qt::AlignVCenter, false},
    });
    DBGrid2->setDataSource(ds);
    // Colours come from each row's dtPagamento and Tipo through DBGrid2DrawColumnCell.
    DBGrid2->onDrawColumnCell = [this](ui::CellDraw& cell) { DBGrid2DrawColumnCell(cell); };
    connect(DBGrid2, &ui::DBGrid::dblClick, this, &TfrmFinanceiroCaixa::DBGrid1DblClick);

    // Runs only after the picker, the labels and lbOutrosTipos exist, since CaixaAtual writes
    // dataCaixa and lbDtCaixaA and its Totaliza writes the current box and the note.
    FormCreate();
    // Rows read again (the screen activated, an action) are summed again: the figures always
    // belong to the rows listed. A consult sums once, after its own read.
    connect(DM->Lancamento, &ds::DataSet::rowsRead, this, [this] {
        // consultando_ is true while CaixaAtual and the forecast consult read the tables, so the
        // read inside a consult does not total rows under the old filter.
        if (!consultando_)
            Totaliza();
    });
}

void TfrmFinanceiroCaixa::FormCreate()
{
    CaixaAtual();
}

void TfrmFinanceiroCaixa::firstShow()
{
    FormShow();
}

void TfrmFinanceiroCaixa::FormShow()
{
    btConsultarClick();
}

void TfrmFinanceiroCaixa::Soma(db::Currency* entradas, db::Currency* saidas)
{
    *entradas = db::Currency();
    *saidas = db::Currency();
    // outros counts the rows whose kind is neither entry nor exit, for the note only.
    int outros = 0;
    ds::DataSet* lancamento = DM->Lancamento;
    const ds::ControlsDisabled quietos(lancamento);
    lancamento->forEachRow([&] {
        // Each row is sorted by the class of its Tipo: entries and exits add their Valor, and
        // other kinds are only counted. For example, rows E 100, S 30 and one of another kind give
        // entradas 100, saidas 30 and outros 1, and the note is shown.
        switch (lancamento::classe(DM->LancamentoTipo->asString())) {
        case lancamento::Classe::Entrada:
            *entradas += DM->LancamentoValor->asCurrency();
            break;
        case lancamento::Classe::Saida:
            *saidas += DM->LancamentoValor->asCurrency();
            break;
        case lancamento::Classe::Outra:
            ++outros;
            break;
        }
    });
    lbOutrosTipos->setText(lancamento::avisoOutrosTipos(outros));
    lbOutrosTipos->setVisible(outros > 0);
}

void TfrmFinanceiroCaixa::MostraValores(db::Currency entradas, db::Currency saidas, ui::Label* entrada,
                                        ui::Label* saida, ui::Label* saldo)
{
    // The balance is entries minus exits: entries 100 and exits 130 give -30, painted red; zero or
    // more stays black.
    const db::Currency balanco = entradas - saidas;
    saldo->setText(tesouraria::dinheiroCaixa(balanco));
    pinta(saldo, balanco.isNegative() ? QColor(Qt::red) : QColor(Qt::black));
    entrada->setText(tesouraria::dinheiroCaixa(entradas));
    saida->setText(tesouraria::dinheiroCaixa(saidas));
}

void TfrmFinanceiroCaixa::Totaliza()
{
    db::Currency entradas, saidas;
    Soma(&entradas, &saidas);
    // The box is picked by the last consult's view, not by the radio button now checked, so
    // switching buttons without consulting leaves the figures in the box their rows belong to.
    if (ultimaConsulta_.previsao)
        MostraValores(entradas, saidas, lbEntradaP, lbSaidaP, lbSaldoP);
    else
        MostraValores(entradas, saidas, lbEntradaA, lbSaidaA, lbSaldoA);
}

void TfrmFinanceiroCaixa::CaixaAtual()
{
    // The rollback puts consultando_ back on every way out of the method.
    const QScopedValueRollback<bool> consulta(consultando_, true);
    // The figures are sums over the file as it is now, whoever changed it since the last read.
    DM->LeTabelasAlteradas();
    const QDate hoje = db::today();
    // The picker is set to today, so a later forecast starts from today's date.
    dataCaixa->setDate(hoje);
    lbDtCaixaA->setText(tesouraria::dataFiltro(hoje));

    // Only paid rows count: dtPagamento on or before today, leaving out both the no-date value and
    // empty dates.
    Consulta(QStringLiteral("dtPagamento <= #") + tesouraria::dataFiltro(hoje) +
                 QStringLiteral("# AND dtPagamento <> #01/01/1900# AND dtPagamento <> null"),
             {false, hoje});
}

void TfrmFinanceiroCaixa::Consulta(const QString& filtro, const DadosRelatorioFinanceiro& vista)
{
    ds::DataSet* lancamento = DM->Lancamento;
    const ds::ControlsDisabled quietos(lancamento);
    // The filter is switched off while the expression and the due-date order are replaced, and
    // then switched on with both in place.
    lancamento->setFiltered(false);
    lancamento->setFilter(filtro);
    lancamento->setIndexFieldNames(QStringLiteral("dtVencimento"));
    lancamento->setFiltered(true);
    // Stored before Totaliza, which reads previsao to choose the box it writes.
    ultimaConsulta_ = vista;
    Totaliza();
    lancamento->last(); // where a walk over the rows would have left the cursor
}

void TfrmFinanceiroCaixa::btConsultarClick()
{
    if (rbSaldoReal->isChecked()) {
        CaixaAtual();
        return;
    }
    QDate data;
    // If the date cannot be read, the method returns without a consult and the figures stay as
    // they were.
    if (!dataCaixa->readDate(&data))
        return;
    lbDtCaixaP->setText(tesouraria::dataFiltro(data));
    const QScopedValueRollback<bool> consulta(consultando_, true);
    DM->LeTabelasAlteradas();
    // The forecast takes every row due up to the date, paid or not, because the filter has no
    // payment condition.
    Consulta(QStringLiteral("dtVencimento <= #") + tesouraria::dataFiltro(data) + QStringLiteral("#"),
             {true, data});
}

void TfrmFinanceiroCaixa::rbSaldoRealClick()
{
    // Hiding the controls changes no figures; the next consult decides what is shown.
    lbDataCaixa->hide();
    dataCaixa->hide();
    GroupBox3->hide();
}

void TfrmFinanceiroCaixa::rbPrevisaoClick()
{
    lbDataCaixa->show();
    dataCaixa->show();
    GroupBox3->show();
}

void TfrmFinanceiroCaixa::btImprimirClick()
{
    // The report prints the file as it is now; the figures follow the rows read again.
    DM->LeTabelasAlteradas();
    // consultando_ is false here, so the rows read again are totalled by the rowsRead handler
    // before the report opens.
    if (AbrirRelatorioFinanceiro)
        AbrirRelatorioFinanceiro(DadosDoRelatorio());
}

void TfrmFinanceiroCaixa::DBGrid1DblClick()
{
    AbreLancamento();
    // Whatever was changed there, the figures follow the rows now listed.
    Totaliza();
}

void TfrmFinanceiroCaixa::DBGrid2DrawColumnCell(ui::CellDraw& cell)
{
    if (cell.fixed)
        return;
    // Unselected, unfocused rows are coloured by state, and the other cells go to
    // pintaSelecionada, which recolours only selected rows without focus.
    if (!cell.selected && !cell.focused) {
        // Paid rows are settled cash: white; open ones show what is still to come in or go out.
        if (tesouraria::pagoValor(cell.value(QStringLiteral("dtPagamento")))) {
            cell.background = Qt::white;
            return;
        }
        const lancamento::Classe classe = lancamento::classe(cell.value(QStringLiteral("Tipo")).toString());
        // An unpaid row of another kind keeps the grid's default background.
        if (classe == lancamento::Classe::Entrada)
            cell.background = tesouraria::Lima;
        else if (classe == lancamento::Classe::Saida)
            cell.background = tesouraria::Vermelho;
        return;
    }
    tesouraria::pintaSelecionada(cell);
}

void AbreFinanceiroCaixa()
{
    ui::AbreTela(frmFinanceiroCaixa);
}
