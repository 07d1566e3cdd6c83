/*
 * A fixed-size modal dialog that chooses either all units or one unit of DM.Unidade, plus a year,
 * and then previews the monthly-fee report. The radio buttons only show or hide the unit combo.
 * btImprimirClick validates the choice, then rereads the tables or rechecks the unit. It then
 * builds DadosMensalidade through DadosDoRelatorio, opens the member list and previews. The dialog
 * closes once the preview returns.
 */
#include "reports/uMensalidadeUnidadeSelecao.h"

#include "data/uTabelas.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RecordActions.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Style.h"

// QPointer turns null when the dialog is destroyed, which AbreTela relies on to open a fresh one.
QPointer<TfrmMensalidadeSelecionaUnidade> frmMensalidadeSelecionaUnidade;

TfrmMensalidadeSelecionaUnidade::TfrmMensalidadeSelecionaUnidade(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMensalidadeSelecionaUnidade"));
    setWindowTitle(QStringLiteral("Selecione uma Unidade"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(426, 207);
    setModal(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, ui::style::surfaceAlt);
    setPalette(fundo);
    setAutoFillBackground(true);
    ui::centreOnScreen(this);

    dsUnidade = new ds::DataSource(DM->Unidade, this);
    dsUnidade->setObjectName(QStringLiteral("dsUnidade"));

    GroupBox1 = ui::make<ui::GroupBox>(this, QStringLiteral("GroupBox1"), QRect(16, 12, 394, 140));
    GroupBox1->setTitle(QStringLiteral("   Gerar Relatório por   "));
    rbTodas = ui::make<ui::RadioButton>(GroupBox1, QStringLiteral("rbTodas"), QRect(16, 28, 250, 20));
    rbTodas->setText(QStringLiteral("Todas as Unidades"));
    // Starting on all units matches the combo starting hidden.
    rbTodas->setChecked(true);
    rbUnidade = ui::make<ui::RadioButton>(GroupBox1, QStringLiteral("rbUnidade"), QRect(16, 56, 250, 20));
    rbUnidade->setText(QStringLiteral("Selecionar uma Unidade"));
    DBLookupComboBox1 = ui::make<relatorios::ComboEscolha>(GroupBox1, QStringLiteral("DBLookupComboBox1"),
                                                           QRect(34, 84, 340, 24));
    DBLookupComboBox1->setListSource(dsUnidade, QStringLiteral("idUnidade"), QStringLiteral("Nome"));
    DBLookupComboBox1->hide();
    btImprimir = ui::createPictureButton(this, QStringLiteral("btImprimir"), QStringLiteral("Imprimir"),
                                         ui::ButtonLook::Normal, QRect(305, 166, 105, 22));
    const relatorios::CampoAno ano = relatorios::criaCampoAno(this, QPoint(16, 166));
    lbAno = ano.rotulo;
    edAno = ano.ano;

    // clicked fires on user activation but not on setChecked, so only the user's clicks show or
    // hide the combo.
    connect(rbUnidade, &QRadioButton::clicked, this, &TfrmMensalidadeSelecionaUnidade::rbUnidadeClick);
    connect(rbTodas, &QRadioButton::clicked, this, &TfrmMensalidadeSelecionaUnidade::rbTodasClick);
    connect(btImprimir, &ui::Picture::clicked, this, &TfrmMensalidadeSelecionaUnidade::btImprimirClick);
}

void TfrmMensalidadeSelecionaUnidade::rbUnidadeClick()
{
    DBLookupComboBox1->show();
}

void TfrmMensalidadeSelecionaUnidade::rbTodasClick()
{
    DBLookupComboBox1->hide();
}

// The unit comes from the current row of DM->Unidade, the table the combo lists, and not from the
// combo's key.
DadosMensalidade TfrmMensalidadeSelecionaUnidade::DadosDoRelatorio() const
{
    DadosMensalidade d;
    d.todas = rbTodas->isChecked();
    // For all units, or an empty unit table, idUnidade stays 0 and unidade stays empty.
    if (!d.todas && !DM->Unidade->isEmpty()) {
        d.idUnidade = DM->UnidadeidUnidade->asInteger();
        d.unidade = DM->UnidadeNome->asString();
    }
    d.ano = edAno->value();
    if (!DM->Parametros->isEmpty())
        d.idHistorico = DM->ParametrosCodigoMensalidade->asInteger();
    return d;
}

void TfrmMensalidadeSelecionaUnidade::btImprimirClick()
{
    // One unit is printed only once the user has chosen it.
    if (rbUnidade->isChecked() && (DBLookupComboBox1->chosenKey().isNull() || DM->Unidade->isEmpty())) {
        ui::inform(QStringLiteral("Nenhuma unidade foi selecionada."), QStringLiteral("Erro"),
                   ui::Icon::Stop);
        return;
    }
    // The unit and the fee's history code handed to the printout, as the file holds them now; a
    // unit deleted elsewhere is said, never swapped for the unit the cursor moves to.
    if (!rbUnidade->isChecked())
        DM->LeTabelasAlteradas();
    else if (!ui::rowStillThere(DM->Unidade, windowTitle()))
        return;
    {
        // The inner scope destroys the report and its member query before the dialog closes.
        TfrmMensalidadeImpressao relatorio(DadosDoRelatorio());
        relatorio.AbreDesbravadores();
        relatorio.Visualizar();
    }
    // The dialog closes only after a preview, never after a rejected click.
    close();
}

void AbreMensalidadeSelecionaUnidade()
{
    ui::AbreTela(frmMensalidadeSelecionaUnidade);
}
