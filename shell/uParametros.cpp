/*
 * Builds the parameters screen over DM->Parametros: a due-day edit, a lookup that stores a history
 * key from DM->LancamentoHistorico, and an amount edit, each with the same italic note below it. A
 * record toolbar carries Save, Cancel and Edit pictures that follow the data source's state. Edit
 * starts the table's single row or edits it. Save pushes the typed text into the fields, checks
 * the day and the amount, and only then posts; Cancel drops the edit. The '+' button calls
 * AbrirCadastroHistorico once something has assigned it, and AbrirParametros opens the screen
 * through ui::AbreTela with the frmParametros guard.
 */
#include "shell/uParametros.h"

#include "data/uTabelas.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Style.h"

// A QPointer, so it reads null again once the screen object is destroyed.
QPointer<TfrmParametros> frmParametros;

// Left empty here; SpeedButton2Click checks it, so until it is assigned the '+' button does
// nothing.
std::function<void()> AbrirCadastroHistorico;

namespace {

// Held as UTF-8 and turned into a QString with fromUtf8 before use; the same note goes under all
// three fields.
const char* const kNota =
    "* Usado para geração automática dos lancamentos de Mensalidade/Taxa do Desbravador.";

// The grey note under a field, a pixel smaller and in italics.
void comoNota(QLabel* l)
{
    QFont f = ui::style::resized(l->font(), -1);
    f.setItalic(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #555555"));
}

} // namespace

TfrmParametros::TfrmParametros(QWidget* parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmParametros"));
    area = setBackground(QStringLiteral("area"), QStringLiteral("Parâmetros do Sistema"));
    imgFechar = setCloseSpot(QStringLiteral("imgFechar"), QStringLiteral("Fechar o formulário"));

    // Both data sources are children of the screen and go with it; DM must already exist, since
    // DM->Parametros is read here.
    ds = new ds::DataSource(DM->Parametros, this);
    ds->setObjectName(QStringLiteral("ds"));
    dsHistorico = new ds::DataSource(DM->LancamentoHistorico, this);
    dsHistorico->setObjectName(QStringLiteral("dsHistorico"));

    const QString nota = QString::fromUtf8(kNota);
    ui::Label* dia = ui::label(this, QString(), QRect(60, 130, 300, 24),
                               QStringLiteral("Dia de Vencimento da Mensalidade/Taxa"));
    DBEdit2 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit2"), QRect(370, 128, 60, 26));
    dia->setBuddy(DBEdit2); // names the field in the questions about it
    DBEdit2->bind(ds, QStringLiteral("DiaVencimentoMensalidade"));
    DBEdit2->setCharCase(ui::CharCase::Upper);
    comoNota(ui::label(this, QString(), QRect(60, 158, 760, 20), nota));

    ui::Label* historico =
        ui::label(this, QString(), QRect(60, 210, 300, 24), QStringLiteral("Histórico da Mensalidade"));
    DBLookupComboBox1 =
        ui::make<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"), QRect(370, 208, 320, 26));
    historico->setBuddy(DBLookupComboBox1);
    DBLookupComboBox1->setDataSource(ds);
    DBLookupComboBox1->setDataField(QStringLiteral("CodigoMensalidade"));
    // The combo writes the idLancamentoHistorico of the chosen history row into CodigoMensalidade
    // and shows its Descricao.
    DBLookupComboBox1->setListSource(dsHistorico, QStringLiteral("idLancamentoHistorico"),
                                     QStringLiteral("Descricao"));
    SpeedButton2 = ui::make<QToolButton>(this, QStringLiteral("SpeedButton2"), QRect(696, 208, 26, 26));
    SpeedButton2->setText(QStringLiteral("+"));
    SpeedButton2->setToolTip(QStringLiteral("Cadastrar Histórico"));
    SpeedButton2->setAutoRaise(true);
    SpeedButton2->setCursor(Qt::PointingHandCursor);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmParametros::SpeedButton2Click);
    comoNota(ui::label(this, QString(), QRect(60, 238, 760, 20), nota));

    ui::Label* valor =
        ui::label(this, QString(), QRect(60, 290, 300, 24), QStringLiteral("Valor da Mensalidade/Taxa (R$)"));
    DBEdit1 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit1"), QRect(370, 288, 140, 26));
    valor->setBuddy(DBEdit1);
    DBEdit1->bind(ds, QStringLiteral("ValorMensalidade"));
    DBEdit1->setCharCase(ui::CharCase::Upper);
    comoNota(ui::label(this, QString(), QRect(60, 318, 760, 20), nota));

    pnControle = new ui::RecordToolbar(this, QRect(20, 626, 430, 22));
    using Live = ui::RecordToolbar::Live;
    const auto salvar = pnControle->addPair(QStringLiteral("btSalvar"), QStringLiteral("btSalvarOff"),
                                            QStringLiteral("Salvar"), 106, Live::WhileEditing);
    const auto cancelar = pnControle->addPair(QStringLiteral("btCancelar"), QStringLiteral("btCancelarOff"),
                                              QStringLiteral("Cancelar"), 212, Live::WhileEditing);
    const auto editar = pnControle->addPair(QStringLiteral("btEditar"), QStringLiteral("btEditarOff"),
                                            QStringLiteral("Editar"), 318, Live::WhileBrowsing);
    connect(salvar.live, &ui::Picture::clicked, this, &TfrmParametros::btSalvarClick);
    connect(cancelar.live, &ui::Picture::clicked, this, &TfrmParametros::btCancelarClick);
    connect(editar.live, &ui::Picture::clicked, this, &TfrmParametros::btEditarClick);
    // The state signal keeps the toolbar in step; the direct call sets it once for the state the
    // data set already has, since no signal comes for that.
    connect(ds, &ds::DataSource::stateChanged, this, &TfrmParametros::dsStateChange);
    dsStateChange();

    setTabOrder(DBEdit2, DBLookupComboBox1);
    setTabOrder(DBLookupComboBox1, DBEdit1);
    pnControle->setFocus();
}

void TfrmParametros::dsStateChange()
{
    pnControle->AlternaBotoes(ds);
}

void TfrmParametros::btEditarClick()
{
    ds::DataSet* parametros = ds->dataSet();
    // The table has no key: an empty table gets its one row here.
    if (parametros->isEmpty())
        parametros->append();
    else
        parametros->edit();
    DBEdit2->setFocus();
}

void TfrmParametros::btSalvarClick()
{
    ds::DataSet* parametros = ds->dataSet();
    // A save while browsing, e.g. through saveTypedRow on a row never edited, returns without
    // posting.
    if (!parametros->isEditing())
        return;
    // Text still in the editors reaches the fields here, so the checks below read what the user
    // typed.
    ui::commitEdits(this);
    // A fee due on a day no month has, or a negative fee, would be launched wrong for every member.
    ds::Field* dia = parametros->fieldByName(QStringLiteral("DiaVencimentoMensalidade"));
    // Worked cases: blank passes and 31 passes, while 0 or 32 stops here with the row still in
    // edit and the focus back on the day.
    if (!dia->isNull() && (dia->asInteger() < 1 || dia->asInteger() > 31)) {
        ui::inform(QStringLiteral("O dia de vencimento da mensalidade deve ser um dia entre 1 e 31 "
                                  "(ou ficar em branco)."),
                   QStringLiteral("Valor Inválido"), ui::Icon::Exclamation);
        DBEdit2->setFocus();
        return;
    }
    ds::Field* valor = parametros->fieldByName(QStringLiteral("ValorMensalidade"));
    // Only a negative amount is refused; zero and blank pass.
    if (!valor->isNull() && valor->asCurrency().isNegative()) {
        ui::inform(QStringLiteral("O valor da mensalidade não pode ser negativo."),
                   QStringLiteral("Valor Inválido"), ui::Icon::Exclamation);
        DBEdit1->setFocus();
        return;
    }
    // Posting comes only after both checks pass; the focus then returns to the toolbar.
    parametros->post();
    pnControle->setFocus();
}

void TfrmParametros::btCancelarClick()
{
    ds::DataSet* parametros = ds->dataSet();
    // Cancel outside editing only moves the focus.
    if (parametros->isEditing())
        parametros->cancel();
    pnControle->setFocus();
}

void TfrmParametros::SpeedButton2Click()
{
    if (AbrirCadastroHistorico)
        AbrirCadastroHistorico();
}

void AbrirParametros()
{
    ui::AbreTela(frmParametros);
}
