/*
 * A fixed-size modal dialog where the user picks a member from DM.Desbravador and a year, then
 * prints that member's payment slips through TfrmMensalidadeBoletoImpressao. btImprimirClick
 * checks that a member was chosen, rereads the tables, and checks the member is still listed. Only
 * then does it build DadosBoletos through DadosDoRelatorio. Printing leaves the dialog open, and
 * only Fechar or the close button ends it.
 */
#include "reports/uMensalidadeSelecionaDbv.h"

#include "data/uTabelas.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Style.h"

// A QPointer becomes null once the dialog it points to is destroyed, so AbreTela can tell an open
// dialog from a gone one.
QPointer<TfrmMensalidadeSelecionaDBV> frmMensalidadeSelecionaDBV;

TfrmMensalidadeSelecionaDBV::TfrmMensalidadeSelecionaDBV(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMensalidadeSelecionaDBV"));
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // A fixed size, because every control below is placed at absolute coordinates.
    setFixedSize(420, 180);
    setModal(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, Qt::white);
    setPalette(fundo);
    setAutoFillBackground(true);
    ui::centreOnScreen(this);

    // Parented to the dialog so it is deleted with it; the combo lists DM->Desbravador rows
    // through it.
    DataSource1 = new ds::DataSource(DM->Desbravador, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));

    lbTitulo = ui::make<ui::Label>(this, QStringLiteral("Label1"), QRect(16, 12, 388, 32));
    lbTitulo->setText(QStringLiteral("IMPRESSÃO DE BOLETOS"));
    lbTitulo->setFont(ui::style::resized(lbTitulo->font(), 9, true));
    QPalette marinho = lbTitulo->palette();
    marinho.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lbTitulo->setPalette(marinho);

    // Two lines where the bold text is wider than the dialog.
    lbInstrucao = ui::make<ui::Label>(this, QStringLiteral("Label2"), QRect(16, 44, 388, 36));
    lbInstrucao->setWordWrap(true);
    lbInstrucao->setText(QStringLiteral("Selecione o Desbravador que você deseja imprimir os boletos:"));
    QFont negrito = lbInstrucao->font();
    negrito.setBold(true);
    lbInstrucao->setFont(negrito);

    DBLookupComboBox1 =
        ui::make<relatorios::ComboEscolha>(this, QStringLiteral("DBLookupComboBox1"), QRect(16, 82, 388, 24));
    // Entries show Nome, and the chosen key is idDesbravador.
    DBLookupComboBox1->setListSource(DataSource1, QStringLiteral("idDesbravador"), QStringLiteral("Nome"));

    btImprimir = ui::createPictureButton(this, QStringLiteral("btImprimir"), QStringLiteral("Imprimir"),
                                         ui::ButtonLook::Normal, QRect(188, 140, 105, 22));
    btFechar = ui::createPictureButton(this, QStringLiteral("btFechar"), QStringLiteral("Fechar"),
                                       ui::ButtonLook::Normal, QRect(299, 140, 105, 22));
    // The year field shares the buttons' row, at their left.
    const relatorios::CampoAno ano = relatorios::criaCampoAno(this, QPoint(16, 140));
    lbAno = ano.rotulo;
    edAno = ano.ano;
    connect(btImprimir, &ui::Picture::clicked, this, &TfrmMensalidadeSelecionaDBV::btImprimirClick);
    connect(btFechar, &ui::Picture::clicked, this, &TfrmMensalidadeSelecionaDBV::btFecharClick);
}

// With no member chosen, idDesbravador and nome keep DadosBoletos' defaults; with an empty
// parameters table, so does idHistorico.
DadosBoletos TfrmMensalidadeSelecionaDBV::DadosDoRelatorio() const
{
    DadosBoletos d;
    // chosenKey is called twice, so the combo must not change between the test and the read.
    if (!DBLookupComboBox1->chosenKey().isNull()) {
        d.idDesbravador = DBLookupComboBox1->chosenKey().toLongLong();
        d.nome = DBLookupComboBox1->currentEntryText();
    }
    d.ano = edAno->value();
    // The guard keeps the code field from being read on an empty parameters table.
    if (!DM->Parametros->isEmpty())
        d.idHistorico = DM->ParametrosCodigoMensalidade->asInteger();
    return d;
}

void TfrmMensalidadeSelecionaDBV::btImprimirClick()
{
    // The slips are printed only for the member the user chose, never for whichever member the
    // member list happens to stand on.
    if (DBLookupComboBox1->chosenKey().isNull()) {
        ui::inform(QStringLiteral("Nenhum desbravador foi selecionado."), QStringLiteral("Erro"),
                   ui::Icon::Stop);
        return;
    }
    // The member's name and the fee's history code handed to the slips, as the file holds them now.
    DM->LeTabelasAlteradas();
    // After the reread, a chosen key whose entry text is empty no longer matches any listed
    // member.
    if (DBLookupComboBox1->currentEntryText().isEmpty()) {
        // Deleted or made inactive elsewhere: no slips under an empty name.
        ui::inform(QStringLiteral("O desbravador escolhido não está mais na lista: foi excluído ou "
                                  "alterado fora desta tela."),
                   QStringLiteral("Erro"), ui::Icon::Stop);
        return;
    }
    // The slips object lives only for this call, and Visualizar returns when its preview closes.
    // The dialog stays as it was, ready for the next member.
    TfrmMensalidadeBoletoImpressao boletos(DadosDoRelatorio());
    boletos.Visualizar();
}

void TfrmMensalidadeSelecionaDBV::btFecharClick()
{
    // This only closes the window; AbreMensalidadeSelecionaDBV returns once it has closed.
    close();
}

void AbreMensalidadeSelecionaDBV()
{
    ui::AbreTela(frmMensalidadeSelecionaDBV);
}
