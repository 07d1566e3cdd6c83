/*
 * Builds and runs the asset register screen. It is a record screen over DM->Patrimonio: bound
 * edits, check boxes and a memo edit the current asset, while a read-only grid and navigator move
 * through the list. The asset's photo is read from a JPEG named after its displayed key, and a
 * hidden print panel prints all assets or one type. A photo chosen during an edit is held only as
 * dlgfoto.FileName: btSalvarClick resizes it into the key's file after the row posts, and
 * dsStateChange drops it when the edit ends any other way. Deleting is refused while the asset has
 * an open loan, and the photo file goes after the row.
 */
#include "activities/uPatrimonio.h"

#include "activities/ApagaFotos.h"
#include "activities/uPatrimonioTipo.h"
#include "data/Emprestimos.h"
#include "data/uTabelas.h"
#include "platform/image/ImageError.h"
#include "platform/image/Jpeg.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/SharedViews.h"
#include "platform/ui/Style.h"
#include "reports/uPatrimonioImpressao.h"

// Guarded pointer to the open screen, handed to ui::AbreTela by AbrePatrimonio; being a QPointer
// it turns null once the form is destroyed.
QPointer<TfrmPatrimonio> frmPatrimonio;

namespace {

// Side in pixels of the square photo area: the "SEM FOTO" label and the picture both use it, and
// btSalvarClick passes it to Redimensionar along with the chosen file.
constexpr int kLarguraFoto = 169;

// Only the Base role of the widget's palette changes, to silver (192, 192, 192), marking a field
// the user reads but does not type into.
void prateado(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor(192, 192, 192));
    w->setPalette(p);
}

} // namespace

TfrmPatrimonio::TfrmPatrimonio(QWidget* parent) : ui::RecordScreen(parent)
{
    setObjectName(QStringLiteral("frmPatrimonio"));
    area = setBackground(QStringLiteral("area"), QStringLiteral("Patrimônio do Clube"));
    imgFechar = setCloseSpot(QStringLiteral("imgFechar"), QStringLiteral("Fechar o formulário"));
    setFocusColours(true);

    // ds feeds every bound control, the grid and the navigator. dsPatrimonioTipo only supplies the
    // list of both type boxes.
    ds = new ds::DataSource(DM->Patrimonio, this);
    ds->setObjectName(QStringLiteral("ds"));
    dsPatrimonioTipo = new ds::DataSource(DM->PatrimonioTipo, this);
    dsPatrimonioTipo->setObjectName(QStringLiteral("dsPatrimonioTipo"));
    DHResizeImage1 = new TDHResizeImage(this);
    DHResizeImage1->setObjectName(QStringLiteral("DHResizeImage1"));
    dlgfoto.Title = QStringLiteral("Foto do Patrimônio");
    dlgfoto.Filter = ui::pictureFilter();

    // The build order matters. montaLista hands btFoto, made in montaCampos, to the toolbar.
    // ligaEventos connects widgets that all three earlier steps create, so it must run last.
    montaCampos();
    montaLista();
    montaPainelImpressao();
    ligaEventos();
    // Called by hand once, because the signals connected just above fire only on a later change.
    // This sets the toolbar buttons and the first photo.
    dsStateChange();
    MostraFoto();
}

// The asset's fields in tab order, its key and its photo.
void TfrmPatrimonio::montaCampos()
{
    // The asset, in tab order.
    ui::Label* descricao =
        ui::label(this, QStringLiteral("Label1"), QRect(40, 92, 200, 16), QStringLiteral("Descrição"));
    DBEdit2 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit2"), QRect(40, 110, 380, 24));
    descricao->setBuddy(DBEdit2); // names the field in the questions about it
    DBEdit2->bind(ds, QStringLiteral("Descricao"));
    DBEdit2->setCharCase(ui::CharCase::Upper);
    ui::Label* tipo = ui::label(this, QStringLiteral("Label2"), QRect(440, 92, 200, 16),
                                QStringLiteral("Tipo de Patrimônio"));
    DBLookupComboBox1 =
        ui::make<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"), QRect(440, 110, 200, 24));
    tipo->setBuddy(DBLookupComboBox1);
    // The type box writes the chosen type's idPatrimonioTipo into the asset's field and shows that
    // type's Descricao from dsPatrimonioTipo.
    DBLookupComboBox1->setDataSource(ds);
    DBLookupComboBox1->setDataField(QStringLiteral("idPatrimonioTipo"));
    DBLookupComboBox1->setListSource(dsPatrimonioTipo, QStringLiteral("idPatrimonioTipo"),
                                     QStringLiteral("Descricao"));
    SpeedButton1 = ui::make<QToolButton>(this, QStringLiteral("SpeedButton1"), QRect(644, 110, 24, 24));
    SpeedButton1->setText(QStringLiteral("+"));
    SpeedButton1->setToolTip(QStringLiteral("Tipos de patrimônio"));
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    // NoFocus keeps the button out of the tab chain and leaves the focus in the field being typed
    // when it is clicked.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);

    ui::Label* aquisicao = ui::label(this, QStringLiteral("Label3"), QRect(40, 142, 120, 16),
                                     QStringLiteral("Data de Aquisição"));
    DBEdit3 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit3"), QRect(40, 160, 110, 24));
    aquisicao->setBuddy(DBEdit3);
    DBEdit3->bind(ds, QStringLiteral("DataAquisicao"));
    ui::Label* conservacao = ui::label(this, QStringLiteral("Label4"), QRect(170, 142, 200, 16),
                                       QStringLiteral("Estado de Conservação"));
    DBEdit4 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit4"), QRect(170, 160, 40, 24));
    conservacao->setBuddy(DBEdit4);
    DBEdit4->bind(ds, QStringLiteral("EstadoConservacao"));
    DBEdit4->setCharCase(ui::CharCase::Upper);

    GroupBox1 = ui::make<ui::GroupBox>(this, QStringLiteral("GroupBox1"), QRect(40, 194, 628, 52));
    GroupBox1->setTitle(QStringLiteral("Informações Adicionais"));
    DBCheckBox1 = ui::make<ui::DBCheckBox>(GroupBox1, QStringLiteral("DBCheckBox1"), QRect(12, 22, 180, 22));
    DBCheckBox1->setText(QStringLiteral("Pode ser emprestado"));
    DBCheckBox1->bind(ds, QStringLiteral("PodeSerEmprestado"));
    DBCheckBox2 = ui::make<ui::DBCheckBox>(GroupBox1, QStringLiteral("DBCheckBox2"), QRect(212, 22, 150, 22));
    DBCheckBox2->setText(QStringLiteral("Disponível"));
    DBCheckBox2->bind(ds, QStringLiteral("Disponivel"));
    DBCheckBox3 = ui::make<ui::DBCheckBox>(GroupBox1, QStringLiteral("DBCheckBox3"), QRect(382, 22, 150, 22));
    DBCheckBox3->setText(QStringLiteral("Doação"));
    DBCheckBox3->bind(ds, QStringLiteral("Doacao"));

    ui::Label* observacao =
        ui::label(this, QStringLiteral("Label5"), QRect(40, 252, 200, 16), QStringLiteral("Observação"));
    DBMemo2 = ui::make<ui::DBMemo>(this, QStringLiteral("DBMemo2"), QRect(40, 270, 628, 70));
    observacao->setBuddy(DBMemo2);
    DBMemo2->bind(ds, QStringLiteral("Observacao"));

    // The key, drawn on save: not typed.
    ui::Label* patrimonio =
        ui::label(this, QStringLiteral("Label6"), QRect(696, 92, 120, 16), QStringLiteral("Patrimônio"));
    DBEdit1 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit1"), QRect(696, 110, 80, 24));
    patrimonio->setBuddy(DBEdit1);
    DBEdit1->bind(ds, QStringLiteral("idPatrimonio"));
    // With ClickFocus and read-only, the key can be selected with the mouse, but Tab passes it by
    // and typing never reaches it.
    DBEdit1->setFocusPolicy(Qt::ClickFocus);
    DBEdit1->setReadOnly(true);
    prateado(DBEdit1);

    ui::label(this, QStringLiteral("Label7"), QRect(696, 142, 100, 16), QStringLiteral("Foto"));
    btFoto = ui::make<QToolButton>(this, QStringLiteral("btFoto"), QRect(836, 140, 37, 20));
    btFoto->setText(QStringLiteral("..."));
    btFoto->setToolTip(QStringLiteral("Escolher a foto"));
    btFoto->setCursor(Qt::PointingHandCursor);
    btFoto->setFocusPolicy(Qt::NoFocus);
    // The frame is 177 pixels square at 696,162, leaving four pixels around the 169-pixel picture
    // at 700,166. lbSemFoto is created before the picture in the same rectangle, so the picture is
    // stacked above it.
    auto* moldura = ui::make<QFrame>(this, QStringLiteral("Shape1"), QRect(696, 162, 177, 177));
    moldura->setFrameShape(QFrame::Box);
    lbSemFoto = ui::label(this, QStringLiteral("lbSemFoto"), QRect(700, 166, kLarguraFoto, kLarguraFoto),
                          QStringLiteral("SEM FOTO"));
    lbSemFoto->setAlignment(Qt::AlignCenter);
    lbSemFoto->setStyleSheet(QStringLiteral("color: #c0c0c0; font-weight: bold"));
    foto = ui::make<ui::Picture>(this, QStringLiteral("foto"), QRect(700, 166, kLarguraFoto, kLarguraFoto));
    // Stretch scales any pixmap set, preview or stored file, to the 169-pixel square.
    foto->setStretch(true);

    // The tab chain runs through the editable fields only; the key edit, the photo button and the
    // type button stay out of it.
    setTabOrder(DBEdit2, DBLookupComboBox1);
    setTabOrder(DBLookupComboBox1, DBEdit3);
    setTabOrder(DBEdit3, DBEdit4);
    setTabOrder(DBEdit4, DBCheckBox1);
    setTabOrder(DBCheckBox1, DBCheckBox2);
    setTabOrder(DBCheckBox2, DBCheckBox3);
    setTabOrder(DBCheckBox3, DBMemo2);
}

// The list of assets, the navigator and the record toolbar.
void TfrmPatrimonio::montaLista()
{
    ui::label(this, QStringLiteral("Label8"), QRect(40, 350, 300, 16),
              QStringLiteral("Lista de Patrimônio do Clube"));
    DBGrid1 = ui::make<ui::DBGrid>(this, QStringLiteral("DBGrid1"), QRect(40, 368, 833, 248));
    // The grid is read-only, so it only picks the current row; all typing goes through the bound
    // fields above.
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(ds);
    DBGrid1->addColumn(QStringLiteral("idPatrimonio"), QStringLiteral("Patrimônio"), 80);
    DBGrid1->addColumn(QStringLiteral("Descricao"), QStringLiteral("   Descrição"), 300);
    DBGrid1->addColumn(QStringLiteral("lkPatrimonioTipo"), QStringLiteral("Tipo"), 170);
    DBGrid1->addColumn(QStringLiteral("EstadoConservacao"), QStringLiteral("Estado de Conservação"), 165);
    DBGrid1->addColumn(QStringLiteral("Status"), QStringLiteral("Disponível"), 90);
    DBGrid1->onDrawColumnCell = ui::PintaGradeZebrada;

    DBNavigator1 = ui::make<ui::DBNavigator>(this, QStringLiteral("DBNavigator1"), QRect(753, 626, 120, 22));
    DBNavigator1->setDataSource(ds);
    // Only movement buttons are shown; insert, edit, save and delete come from the record toolbar.
    DBNavigator1->setVisibleButtons(
        {ui::NavButton::First, ui::NavButton::Prior, ui::NavButton::Next, ui::NavButton::Last});
    DBNavigator1->setHints({QStringLiteral("Primeiro registro"), QStringLiteral("Registro anterior"),
                            QStringLiteral("Próximo registro"), QStringLiteral("Último registro")});

    // The generator is kept in gerarCodigo and passed to ui::saveRecord in btSalvarClick, which is
    // where a new asset gets its key.
    gerarCodigo = GeradorDeCodigo();
    // Table tb_patrimonio and key idPatrimonio here are the same names btSalvarClick passes to
    // ui::saveRecord.
    setRecord(ds, QStringLiteral("tb_patrimonio"), QStringLiteral("idPatrimonio"));
    setFirstField(DBEdit2);
    pnControle = createToolbar(QRect(20, 626, 640, 22));
    // Only the live button of the pair is kept in btVisualizar; its clicks open the print panel.
    btVisualizar = pnControle
                       ->addPair(QStringLiteral("btVisualizar"), QStringLiteral("btVisualizarOff"),
                                 QStringLiteral("Imprimir"), 530, ui::RecordToolbar::Live::WhileBrowsing)
                       .live;
    // btFoto joins the toolbar's editing controls; AlternaBotoes receives ds on every state change
    // in dsStateChange.
    pnControle->setEditingControls({btFoto});
}

// The print panel, over the middle of the screen.
void TfrmPatrimonio::montaPainelImpressao()
{
    // The panel at 282,222, 320 by 200, covers the middle of the fields. It starts hidden, and
    // btVisualizarClick shows and raises it.
    Panel1 = ui::make<ui::Panel>(this, QStringLiteral("Panel1"), QRect(282, 222, 320, 200));
    Panel1->setColor(ui::style::surfaceAlt);
    Panel1->setFrameShape(QFrame::Box);
    auto* titulo = ui::label(Panel1, QStringLiteral("Label9"), QRect(0, 10, 320, 20),
                             QStringLiteral("Parâmetros de Consulta"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold"));
    rbCompleta = ui::make<ui::RadioButton>(Panel1, QStringLiteral("rbCompleta"), QRect(20, 44, 280, 22));
    rbCompleta->setText(QStringLiteral("Lista completa"));
    // Auto-exclusion is off on both buttons. rbCompletaClick and rbTipoClick uncheck the other by
    // hand. Both start unchecked, and Image1Click then changes no filter.
    rbCompleta->setAutoExclusive(false);
    rbTipo = ui::make<ui::RadioButton>(Panel1, QStringLiteral("rbTipo"), QRect(20, 72, 280, 22));
    rbTipo->setText(QStringLiteral("Emitir relatório por tipo "));
    rbTipo->setAutoExclusive(false);
    DBLookupComboBox2 =
        ui::make<ui::DBLookupComboBox>(Panel1, QStringLiteral("DBLookupComboBox2"), QRect(40, 100, 260, 24));
    // This box has a list but no data field. Image1Click takes the type from DM->PatrimonioTipo's
    // current row, not from the box.
    DBLookupComboBox2->setListSource(dsPatrimonioTipo, QStringLiteral("idPatrimonioTipo"),
                                     QStringLiteral("Descricao"));
    // Shown only while rbTipo is the checked choice.
    DBLookupComboBox2->hide();
    Image1 = ui::createPictureButton(Panel1, QStringLiteral("Image1"), QStringLiteral("Imprimir"),
                                     ui::ButtonLook::Normal, QRect(50, 150, 105, 22));
    btFechar = ui::createPictureButton(Panel1, QStringLiteral("btFechar"), QStringLiteral("Fechar"),
                                       ui::ButtonLook::Normal, QRect(165, 150, 105, 22));
    Panel1->hide();
}

// The buttons, the print choices and the data source, each to its handler.
void TfrmPatrimonio::ligaEventos()
{
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmPatrimonio::SpeedButton1Click);
    connect(btFoto, &QToolButton::clicked, this, &TfrmPatrimonio::btFotoClick);
    connect(btVisualizar, &ui::Picture::clicked, this, &TfrmPatrimonio::btVisualizarClick);
    // toggled fires on uncheck as well as check. Each handler unchecks the other button, which
    // fires toggled(false), so the lambdas act on the check alone.
    connect(rbCompleta, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            rbCompletaClick();
    });
    connect(rbTipo, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            rbTipoClick();
    });
    connect(Image1, &ui::Picture::clicked, this, &TfrmPatrimonio::Image1Click);
    connect(btFechar, &ui::Picture::clicked, this, &TfrmPatrimonio::btFecharClick);
    // These two signals drive the toolbar, the print panel's hiding and the photo shown.
    connect(ds, &ds::DataSource::stateChanged, this, &TfrmPatrimonio::dsStateChange);
    connect(ds, &ds::DataSource::dataChanged, this, &TfrmPatrimonio::dsDataChange);
}

QString TfrmPatrimonio::ChaveExibida() const
{
    // The key as the key edit shows it while browsing ("0007"): with the focus in it, the edit shows
    // the bare key instead.
    ds::Field* chave = DM->PatrimonioidPatrimonio;
    // An inactive or empty dataset gives an empty key, which MostraFoto takes as no asset at all.
    return DM->Patrimonio->isActive() && !DM->Patrimonio->isEmpty() ? chave->displayText() : QString();
}

QString TfrmPatrimonio::ArquivoFoto() const
{
    // The name follows the field's displayed text: key 7 shown as "0007" gives CaminhoSistema +
    // "img/pat/0007.jpg". Save, view and delete agree only because all three read it through this
    // method.
    return CaminhoSistema + QStringLiteral("img/pat/") + ChaveExibida() + QStringLiteral(".jpg");
}

void TfrmPatrimonio::MostraFoto()
{
    // A row being inserted has no key yet: the picture stays as it is.
    if (ChaveExibida().isEmpty()) {
        if (!DM->Patrimonio->isEditing())
            foto->clear(); // no asset at all
        return;
    }
    // Each row with a key reloads its picture from disk on every call.
    foto->setPixmap(ui::readPicture(ArquivoFoto()));
}

void TfrmPatrimonio::dsStateChange()
{
    // The record toolbar's buttons are switched from ds's current state.
    pnControle->AlternaBotoes(ds);
    // The print panel goes with the print button: a print would post the row being typed.
    if (DM->Patrimonio->isEditing())
        Panel1->hide();
    // A photo chosen during an edit that ended without this screen's save is dropped, so that a
    // later save of another asset cannot store it.
    if (!DM->Patrimonio->isEditing() && !dlgfoto.FileName.isEmpty()) {
        // FileName is cleared before MostraFoto, because dsDataChange and rowTyped both read it.
        // The picture is then reloaded from the row's own file, or cleared.
        dlgfoto.FileName.clear();
        MostraFoto();
    }
}

void TfrmPatrimonio::dsDataChange()
{
    // The photo just chosen stays in view while the asset is typed.
    if (DM->Patrimonio->isEditing() && !dlgfoto.FileName.isEmpty())
        return;
    // Otherwise every row move, and every field change while no photo is chosen, reloads the
    // photo.
    MostraFoto();
}

void TfrmPatrimonio::btFotoClick()
{
    QPixmap figura;
    // The dialog keeps the chosen path in dlgfoto.FileName. Only the preview is shown now; the
    // file is written on save.
    if (ui::choosePicture(dlgfoto, &figura))
        foto->setPixmap(figura);
}

void TfrmPatrimonio::btSalvarClick()
{
    ds::DataSet* patrimonio = DM->Patrimonio;
    // Save acts only on an insert or edit in progress; while browsing it does nothing.
    if (!patrimonio->isEditing())
        return;
    // Posting ends the edit, which drops the choice: take it first.
    const QString escolhido = dlgfoto.FileName;
    // On a refused or failed save this returns with FileName untouched, so the chosen photo waits
    // for the next try while the row stays in edit.
    if (!ui::saveRecord(patrimonio, this, QStringLiteral("tb_patrimonio"), QStringLiteral("idPatrimonio"),
                        gerarCodigo))
        return;
    dlgfoto.FileName.clear();
    if (!escolhido.isEmpty()) {
        try {
            // ArquivoFoto is read after the post, so it names the key the save gave the row.
            // Before the post an inserted row has no key and the name would have none.
            DHResizeImage1->Redimensionar(escolhido, ArquivoFoto(), kLarguraFoto);
        } catch (const image::ImageError& e) {
            // A photo failure does not undo the saved row; the message tells the user both
            // outcomes.
            ui::showError(QStringLiteral("O patrimônio foi gravado, mas a foto não foi gravada.\n") +
                          e.message());
        }
    }
    // The view reloads from the stored file rather than keeping the preview, so it shows what was
    // actually written.
    MostraFoto();
    pnControle->setFocus();
}

void TfrmPatrimonio::btCancelarClick()
{
    // Focus moves to the toolbar only when the cancel happened. The resulting state change drops
    // any chosen photo.
    if (ui::cancelRecord(DM->Patrimonio))
        pnControle->setFocus();
}

void TfrmPatrimonio::btApagarClick()
{
    ds::DataSet* patrimonio = DM->Patrimonio;
    if (patrimonio->isEmpty())
        return;
    // The asset as the file holds it now, named so in what follows.
    if (!ui::rowStillThere(patrimonio, QStringLiteral("Excluir Patrimônio")))
        return;
    // An asset out on loan stays until it comes back: without its row the loan could never be
    // closed on the loan screen.
    if (emprestimos::aberto(*DM->Conexao, DM->PatrimonioidPatrimonio->asInteger()).idEmprestimo != 0) {
        ui::inform(
            QStringLiteral("O patrimônio ") + DBEdit2->text() +
                QStringLiteral(" está emprestado e não pode ser apagado.\rReceba-o antes de apagá-lo."),
            QStringLiteral("Excluir Patrimônio"), ui::Icon::Exclamation);
        return;
    }
    // The name is taken while the row still holds its key; after the delete the current row is
    // another asset.
    const QString arquivo = ArquivoFoto();
    // The photo goes only once the row is gone, so a failed delete keeps both. The asset's
    // returned loans stay in tb_emprestimo.
    ui::deleteRecord(
        patrimonio, QStringLiteral("Deseja apagar as informações da atividade "),
        [this] { return DBEdit2->text(); }, QStringLiteral("Excluir Atividade"), {},
        [arquivo] {
            // Left behind, the photo would show on the next asset drawn with this key.
            ApagaFotos({arquivo}, QStringLiteral("O patrimônio foi apagado"));
        });
}

void TfrmPatrimonio::SpeedButton1Click()
{
    // The type dialog edits DM->PatrimonioTipo, the source of both type boxes and of the grid's
    // type column.
    AbrePatrimonioTipo();
    // The type names the list shows may have changed or gone.
    DBGrid1->reread();
}

void TfrmPatrimonio::btVisualizarClick()
{
    Panel1->show();
    // raise keeps the panel above every sibling, whatever order they were created in.
    Panel1->raise();
}

void TfrmPatrimonio::rbCompletaClick()
{
    // The manual uncheck stands in for auto-exclusion; it also hides the type box, which only a
    // type print uses.
    rbTipo->setChecked(false);
    DBLookupComboBox2->hide();
}

void TfrmPatrimonio::rbTipoClick()
{
    rbCompleta->setChecked(false);
    DBLookupComboBox2->show();
}

void TfrmPatrimonio::Image1Click()
{
    // The panel is hidden before printing, whichever choice was made.
    Panel1->hide();
    // The report form lives on the stack only for the Visualizar call below.
    TfrmPatrimonioImpressao impressao;
    ds::DataSet* patrimonio = DM->Patrimonio;
    // The type chosen narrows the printout only: the screen's grid lists every asset again after it.
    const ui::ViewsKept lista({patrimonio}, ui::RowsKept::Always);
    if (rbCompleta->isChecked())
        patrimonio->setFiltered(false);
    if (rbTipo->isChecked()) {
        // The old filter is switched off before the new text is set, and setFiltered(true) then
        // applies it.
        patrimonio->setFiltered(false);
        // The key of the type chosen in the box, which moved DM.PatrimonioTipo to it; with no type
        // at all the filter has no value and is refused.
        ds::DataSet* tipos = DM->PatrimonioTipo;
        const QString chave = tipos->isEmpty() ? QString() : DM->PatrimonioTipoidPatrimonioTipo->asString();
        // A type with key 3 gives "idPatrimonioTipo = 3". With no types, chave is empty and the
        // text ends at "= ".
        patrimonio->setFilter(QStringLiteral("idPatrimonioTipo = ") + chave);
        patrimonio->setFiltered(true);
    }
    // The printout reads DM->Patrimonio in the filter state set just above.
    impressao.Visualizar();
    pnControle->setFocus();
}

void TfrmPatrimonio::btFecharClick()
{
    // Closing without printing changes no filter and leaves the radio choice as it was.
    Panel1->hide();
    pnControle->setFocus();
}

void AbrePatrimonio()
{
    ui::AbreTela(frmPatrimonio);
}
