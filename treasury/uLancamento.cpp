/*
 * Builds the ledger screen over DM.Lancamento: bound edits for dates, amount and kind, lookups for
 * history and member, a memo, a payment box with its date, the record toolbar and a read-only
 * list. The payment box mirrors the stored payment date. Whenever the table is not editing,
 * dsDataChange sets the box from the row; while editing, pgtoClick turns a tick into today's date
 * and an untick into no date. Saving validates kind and due date, then draws a key and posts.
 * Entering the history lookup filters histories by the typed kind, a filter lifted on close.
 */
#include "treasury/uLancamento.h"

#include "data/uTabelas.h"
#include "platform/db/Clock.h"
#include "platform/db/Dates.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Dialogs.h"
#include "treasury/Tesouraria.h"
#include "treasury/uLancamentoHistorico.h"

#include <QCloseEvent>

QPointer<TfrmLancamento> frmLancamento;

namespace {

// Every bound edit made here is set to upper case, so a kind typed as a small letter still matches
// the "E" or "S" that lancamentoValido accepts.
ui::DBEdit* edicao(QWidget* tela, const QString& nome, ds::DataSource* fonte, const QString& campo,
                   const QRect& lugar)
{
    auto* e = ui::make<ui::DBEdit>(tela, nome, lugar);
    e->bind(fonte, campo);
    e->setCharCase(ui::CharCase::Upper);
    return e;
}

} // namespace

TfrmLancamento::TfrmLancamento(QWidget* parent) : ui::RecordScreen(parent)
{
    setObjectName(QStringLiteral("frmLancamento"));
    imgFundo = setBackground(QStringLiteral("imgFundo"), QStringLiteral("Lançamentos Financeiros"));
    imgSair = setCloseSpot(QStringLiteral("imgSair"), QStringLiteral("Sair do Sistema"));
    setFocusColours(true);

    ds = new ds::DataSource(DM->Lancamento, this);
    ds->setObjectName(QStringLiteral("ds"));
    dsLancamentoHistorico = new ds::DataSource(DM->LancamentoHistorico, this);
    dsLancamentoHistorico->setObjectName(QStringLiteral("dsLancamentoHistorico"));
    dsDesbravador = new ds::DataSource(DM->Desbravador, this);
    dsDesbravador->setObjectName(QStringLiteral("dsDesbravador"));

    ui::Label* lancamento =
        ui::label(this, QString(), QRect(30, 86, 130, 16), QStringLiteral("Data de Lançamento"));
    dtlancamento = edicao(this, QStringLiteral("dtlancamento"), ds, QStringLiteral("dtLancamento"),
                          QRect(30, 104, 110, 24));
    lancamento->setBuddy(dtlancamento); // names the field in the questions about it
    ui::Label* vencimento =
        ui::label(this, QString(), QRect(160, 86, 130, 16), QStringLiteral("Data de Vencimento"));
    dtvencimento = edicao(this, QStringLiteral("dtvencimento"), ds, QStringLiteral("dtVencimento"),
                          QRect(160, 104, 110, 24));
    vencimento->setBuddy(dtvencimento);
    ui::Label* valorRotulo = ui::label(this, QString(), QRect(290, 86, 120, 16), QStringLiteral("Valor R$"));
    DBEdit3 = edicao(this, QStringLiteral("DBEdit3"), ds, QStringLiteral("Valor"), QRect(290, 104, 120, 24));
    valorRotulo->setBuddy(DBEdit3);
    ui::Label* tipo = ui::label(this, QString(), QRect(430, 86, 40, 16), QStringLiteral("Tipo"));
    DBEdit5 = edicao(this, QStringLiteral("DBEdit5"), ds, QStringLiteral("Tipo"), QRect(430, 104, 32, 24));
    tipo->setBuddy(DBEdit5);
    DBEdit5->setMaxLength(1);
    auto* legendaTipo = ui::label(this, QString(), QRect(470, 108, 260, 16),
                                  QStringLiteral("E - Entrada/A Receber S - Saída/A Pagar"));
    legendaTipo->setObjectName(QStringLiteral("lbTipo"));
    legendaTipo->setStyleSheet(QStringLiteral("color: gray;"));

    ui::Label* historico =
        ui::label(this, QString(), QRect(30, 138, 200, 16), QStringLiteral("Histórico de Lançamento"));
    DBLookupComboBox1 =
        ui::make<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"), QRect(30, 156, 300, 24));
    historico->setBuddy(DBLookupComboBox1);
    DBLookupComboBox1->setDataSource(ds);
    DBLookupComboBox1->setDataField(QStringLiteral("idLancamentoHistorico"));
    DBLookupComboBox1->setListSource(dsLancamentoHistorico, QStringLiteral("idLancamentoHistorico"),
                                     QStringLiteral("Descricao"));
    tesouraria::aoEntrar(DBLookupComboBox1, [this] { DBLookupComboBox1Enter(); });
    SpeedButton5 = ui::make<QToolButton>(this, QStringLiteral("SpeedButton5"), QRect(334, 156, 24, 24));
    SpeedButton5->setText(QStringLiteral("+"));
    SpeedButton5->setToolTip(QStringLiteral("Cadastrar novo Histórico"));
    SpeedButton5->setAutoRaise(true);
    SpeedButton5->setCursor(Qt::PointingHandCursor);
    // Without focus the button stays out of the tab chain between the two lookups.
    SpeedButton5->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton5, &QToolButton::clicked, this, &TfrmLancamento::SpeedButton5Click);

    ui::Label* desbravador =
        ui::label(this, QString(), QRect(380, 138, 200, 16), QStringLiteral("Desbravador"));
    DBLookupComboBox4 =
        ui::make<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox4"), QRect(380, 156, 350, 24));
    desbravador->setBuddy(DBLookupComboBox4);
    DBLookupComboBox4->setDataSource(ds);
    DBLookupComboBox4->setDataField(QStringLiteral("idDesbravador"));
    DBLookupComboBox4->setListSource(dsDesbravador, QStringLiteral("idDesbravador"), QStringLiteral("Nome"));

    ui::Label* descricao = ui::label(this, QString(), QRect(30, 190, 200, 16), QStringLiteral("Descrição"));
    DBMemo1 = ui::make<ui::DBMemo>(this, QStringLiteral("DBMemo1"), QRect(30, 208, 540, 60));
    descricao->setBuddy(DBMemo1);
    DBMemo1->bind(ds, QStringLiteral("Descricao"));

    pgto = ui::make<ui::CheckBox>(this, QStringLiteral("pgto"), QRect(600, 190, 260, 20));
    pgto->setText(QStringLiteral("Lançar pagamento/recebimento"));
    connect(pgto, &QCheckBox::clicked, this, &TfrmLancamento::pgtoClick);
    dtpagamento = edicao(this, QStringLiteral("dtpagamento"), ds, QStringLiteral("dtPagamento"),
                         QRect(600, 214, 110, 24));
    dtpagamento->hide();

    setTabOrder(dtlancamento, dtvencimento);
    setTabOrder(dtvencimento, DBEdit3);
    setTabOrder(DBEdit3, DBEdit5);
    // The kind comes right before the history lookup, whose entry handler filters the list by the
    // kind just typed.
    setTabOrder(DBEdit5, DBLookupComboBox1);
    setTabOrder(DBLookupComboBox1, DBLookupComboBox4);
    setTabOrder(DBLookupComboBox4, DBMemo1);
    setTabOrder(DBMemo1, pgto);
    setTabOrder(pgto, dtpagamento);

    // Ties the toolbar's record actions to DM.Lancamento keyed by idLancamento; the generator made
    // next is what btSalvarClick hands to drawKey.
    setRecord(ds, QStringLiteral("tb_lancamento"), QStringLiteral("idLancamento"));
    gerarCodigo = GeradorDeCodigo();
    setFirstField(dtlancamento);
    pnControle = createToolbar(QRect(30, 282, 530, 22));

    auto* titulo = ui::label(this, QString(), QRect(30, 316, 400, 18),
                             QStringLiteral("Lista de Lançamentos Financeiros"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    DBGrid1 = ui::make<ui::DBGrid>(this, QStringLiteral("DBGrid1"), QRect(30, 336, 824, 310));
    DBGrid1->setReadOnly(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The money column shows the largest amount whole; the description gives up what it takes.
    const int valor = tesouraria::larguraDinheiro(DBGrid1);
    // The description loses what the money column takes over 90: a money width of 110 leaves the
    // description 180, so the list keeps the same total width. The two id columns are zero wide
    // and hidden.
    DBGrid1->setColumns({
        {QStringLiteral("idLancamento"), QStringLiteral("Código"), 64, Qt::AlignCenter, true},
        {QStringLiteral("lkDesbravador"), QStringLiteral("Desbravador"), 170},
        {QStringLiteral("lkLancamentoHistorico"), QStringLiteral("Histórico"), 140},
        {QStringLiteral("Tipo"), QStringLiteral("Tipo"), 36},
        {QStringLiteral("Valor"), QStringLiteral("Valor R$"), valor},
        {QStringLiteral("dtLancamento"), QStringLiteral("Lançamento"), 80},
        {QStringLiteral("dtVencimento"), QStringLiteral("Vencimento"), 80},
        {QStringLiteral("dtPagamento"), QStringLiteral("Pagamento"), 80},
        {QStringLiteral("Descricao"), QStringLiteral("Descrição"), 200 - (valor - 90)},
        {QStringLiteral("idDesbravador"), QString(), 0, Qt::AlignLeft | Qt::AlignVCenter, false},
        {QStringLiteral("idLancamentoHistorico"), QString(), 0, Qt::AlignLeft | Qt::AlignVCenter, false},
    });
    DBGrid1->setDataSource(ds);
    DBGrid1->onDrawColumnCell = ui::PintaGradeZebrada;

    // Moving to another row or changing its data brings the payment box back in line with the
    // stored date.
    connect(ds, &ds::DataSource::dataChanged, this, [this] { dsDataChange(); });
    // Leaving editing (a post, a cancel) shows the row again as it is stored.
    connect(ds, &ds::DataSource::stateChanged, this, [this] { dsDataChange(); });
    // Sets the box for the row the screen opens on.
    dsDataChange();
    pnControle->setFocus();
}

void TfrmLancamento::btnovoClick()
{
    DM->Lancamento->insert();
    // A new entry starts with today as its launch date; the due date and amount are left for the
    // user.
    DM->LancamentodtLancamento->setAsDateTime(db::dates::make(db::today()));
    dtlancamento->setFocus();
    // Unticking and rerunning pgtoClick hides the payment date for the new entry.
    pgto->setChecked(false);
    pgtoClick();
}

bool TfrmLancamento::lancamentoValido()
{
    // A kind other than "E" or "S" leaves the entry out of payables, receivables and the cash,
    // and an entry without a due date out of every period: both would be lost from sight.
    const QString tipo = DM->LancamentoTipo->asString();
    if (tipo != QLatin1String("E") && tipo != QLatin1String("S")) {
        ui::inform(
            QStringLiteral("Informe o tipo do lançamento: E (Entrada/A Receber) ou S (Saída/A Pagar)."),
            QStringLiteral("Lançamento Incompleto"), ui::Icon::Exclamation);
        DBEdit5->setFocus();
        return false;
    }
    if (DM->LancamentodtVencimento->isNull()) {
        ui::inform(QStringLiteral("Informe a data de vencimento do lançamento."),
                   QStringLiteral("Lançamento Incompleto"), ui::Icon::Exclamation);
        dtvencimento->setFocus();
        return false;
    }
    return true;
}

void TfrmLancamento::btSalvarClick()
{
    ds::DataSet* lancamento = DM->Lancamento;
    // Outside editing, or when the user declines, nothing is saved.
    if (!lancamento->isEditing() || !ui::confirmSave())
        return;
    // Pending typing is pushed into the fields first, so validation checks what is on screen
    // rather than the values before the last edit.
    ui::commitEdits(this);
    if (!lancamentoValido())
        return;
    // The key is set only after validation has passed, right before the post.
    ui::drawKey(lancamento, QStringLiteral("tb_lancamento"), QStringLiteral("idLancamento"), gerarCodigo);
    lancamento->post();
    focusToolbar();
}

void TfrmLancamento::btApagarClick()
{
    ds::DataSet* lancamento = DM->Lancamento;
    // An empty list has nothing to delete: nothing to ask.
    if (!lancamento->isActive() || lancamento->isEmpty())
        return;
    // If this check fails, nothing is asked or deleted.
    if (!ui::rowStillThere(lancamento, QStringLiteral("Apagar Lançamento")))
        return;
    // The number as a plain integer, right before the question mark.
    const QString numero = QString::number(DM->LancamentoidLancamento->asInteger());
    if (!ui::ask(QStringLiteral("Deseja apagar o lancamento nº ") + numero + QStringLiteral("?"),
                 QStringLiteral("Apagar Lançamento"), ui::Icon::Exclamation))
        return;
    lancamento->remove();
    focusToolbar();
}

void TfrmLancamento::pgtoClick()
{
    const bool editando = DM->Lancamento->isEditing();
    if (pgto->isChecked()) {
        dtpagamento->show();
        // Only while editing does a tick write today's date; a tick set by dsDataChange outside
        // editing merely shows the stored date.
        if (editando) {
            DM->LancamentodtPagamento->setAsDateTime(db::dates::make(db::today()));
            dtpagamento->setFocus();
        }
    } else {
        dtpagamento->hide();
        // An unticked box means the item is still open: no payment date is stored behind it.
        if (editando && !DM->LancamentodtPagamento->isNull())
            DM->LancamentodtPagamento->clear();
    }
}

void TfrmLancamento::dsDataChange()
{
    // Without this, every field change during editing would rerun pgtoClick, and with the box
    // ticked it would overwrite the typed payment date with today.
    if (DM->Lancamento->isEditing())
        return;
    // An empty payment date means an open item, so the box is ticked exactly when the row has one.
    pgto->setChecked(!DM->LancamentodtPagamento->asString().isEmpty());
    pgtoClick();
}

void TfrmLancamento::DBLookupComboBox1Enter()
{
    QString tipo = DBEdit5->text();
    // Each quote in the typed kind is doubled, so the text stays one literal inside the filter.
    tipo.replace(QLatin1Char('\''), QStringLiteral("''"));
    ds::DataSet* historico = DM->LancamentoHistorico;
    historico->setFiltered(false);
    // A kind of E, for example, gives the filter Tipo = 'E', which lists only income histories.
    historico->setFilter(QStringLiteral("Tipo = '") + tipo + QStringLiteral("'"));
    historico->setFiltered(true);
}

void TfrmLancamento::SpeedButton5Click()
{
    AbreLancamentoHistorico();
}

void TfrmLancamento::closeEvent(QCloseEvent* event)
{
    // The history table is shared, so the kind filter set by the lookup is lifted before the
    // screen closes.
    DM->LancamentoHistorico->setFiltered(false);
    ui::RecordScreen::closeEvent(event);
}

void AbreLancamento()
{
    ui::AbreTela(frmLancamento);
}
