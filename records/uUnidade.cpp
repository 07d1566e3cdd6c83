/*
 * Builds the units screen over DM->Unidade and keeps each unit's crest as a JPEG file named after
 * its key. A crest picked with the button is only previewed, and its path waits in the dialog's
 * FileName. The save posts the row first and then shrinks the chosen file to kLarguraBrasao pixels
 * wide under the saved key's name. The state and data hooks keep or drop that pending choice, and
 * the delete removes the crest file only once the row is gone.
 */
#include "records/uUnidade.h"

#include "data/uTabelas.h"
#include "platform/image/ImageError.h"
#include "platform/image/Jpeg.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QDir>
#include <QFile>

QPointer<TfrmUnidade> frmUnidade;

namespace {

// A unit's crest is stored shrunk to at most this width in pixels.
constexpr int kLarguraBrasao = 169;

// The same note is used twice: the check box tooltip adds a final period, and the grey caption
// adds " de clube.".
const char* const kNotaMista = "* Não existe unidade mista de acordo com o Manual do Clube de Desbravadores. "
                               "Implementado a pedido de alguns diretores";

// Sets both the base and window roles to light grey (192, 192, 192), marking a field that is shown
// but not typed into.
void silver(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor(192, 192, 192));
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    w->setPalette(p);
}

} // namespace

TfrmUnidade::TfrmUnidade(QWidget* parent) : ui::RecordScreen(parent)
{
    setObjectName(QStringLiteral("frmUnidade"));
    area = setBackground(QStringLiteral("area"), QStringLiteral("Unidades"));
    imgFechar = setCloseSpot(QStringLiteral("imgFechar"), QStringLiteral("Fechar o formulário"));
    setFocusColours(true);
    setKeyNavigation(true);

    ds = new ds::DataSource(DM->Unidade, this);
    ds->setObjectName(QStringLiteral("ds"));
    // The resizer is owned by the screen and is used only by the save, to write the crest file.
    DHResizeImage1 = new TDHResizeImage(this);
    DHResizeImage1->setObjectName(QStringLiteral("DHResizeImage1"));
    dialogo.Title = QStringLiteral("Brasão da Unidade");
    dialogo.Filter = ui::pictureFilter();

    ui::Label* codigo = ui::label(this, QString(), QRect(40, 96, 80, 16), QStringLiteral("Código"));
    DBEdit1 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit1"), QRect(40, 114, 70, 24));
    codigo->setBuddy(DBEdit1); // names the field in the questions about it
    DBEdit1->bind(ds, QStringLiteral("idUnidade"));
    // Click focus only keeps the read-only key out of the tab order.
    DBEdit1->setFocusPolicy(Qt::ClickFocus);
    // The key is drawn on save; typing over it would detach the unit's members.
    DBEdit1->setReadOnly(true);
    silver(DBEdit1);

    ui::Label* nome = ui::label(this, QString(), QRect(130, 96, 200, 16), QStringLiteral("Nome"));
    DBEdit2 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit2"), QRect(130, 114, 470, 24));
    nome->setBuddy(DBEdit2);
    DBEdit2->bind(ds, QStringLiteral("Nome"));

    ui::Label* idadeInicial =
        ui::label(this, QString(), QRect(40, 150, 100, 16), QStringLiteral("Idade Inicial"));
    DBEdit7 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit7"), QRect(40, 168, 90, 24));
    idadeInicial->setBuddy(DBEdit7);
    DBEdit7->bind(ds, QStringLiteral("IdadeInicial"));
    DBEdit7->setMaxLength(10);

    ui::Label* idadeFinal =
        ui::label(this, QString(), QRect(150, 150, 100, 16), QStringLiteral("Idade Final"));
    DBEdit8 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit8"), QRect(150, 168, 90, 24));
    idadeFinal->setBuddy(DBEdit8);
    DBEdit8->bind(ds, QStringLiteral("IdadeFinal"));
    DBEdit8->setMaxLength(10);

    ui::Label* sexo = ui::label(this, QString(), QRect(260, 150, 60, 16), QStringLiteral("Sexo"));
    DBEdit4 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit4"), QRect(260, 168, 40, 24));
    sexo->setBuddy(DBEdit4);
    DBEdit4->bind(ds, QStringLiteral("Sexo"));
    // Upper case makes a typed m or f go in as M or F, matching the legend beside the field.
    DBEdit4->setCharCase(ui::CharCase::Upper);
    ui::label(this, QString(), QRect(310, 172, 290, 16), QStringLiteral("M - Masculino F - Femenino"));

    DBCheckBox1 = ui::make<ui::DBCheckBox>(this, QStringLiteral("DBCheckBox1"), QRect(40, 204, 200, 22));
    DBCheckBox1->setText(QStringLiteral("Unidade Mista*"));
    DBCheckBox1->bind(ds, QStringLiteral("Mista"));
    DBCheckBox1->setToolTip(QString::fromUtf8(kNotaMista) + QStringLiteral("."));
    auto* nota = ui::label(this, QString(), QRect(40, 228, 560, 32),
                           QString::fromUtf8(kNotaMista) + QStringLiteral(" de clube."));
    nota->setWordWrap(true);
    nota->setStyleSheet(QStringLiteral("color: #808080"));

    ui::Label* historico = ui::label(this, QString(), QRect(40, 268, 200, 16), QStringLiteral("Histórico"));
    DBMemo1 = ui::make<ui::DBMemo>(this, QStringLiteral("DBMemo1"), QRect(40, 286, 560, 90));
    historico->setBuddy(DBMemo1);
    DBMemo1->bind(ds, QStringLiteral("historico"));
    ui::Label* grito = ui::label(this, QString(), QRect(40, 384, 200, 16), QStringLiteral("Grito de Guerra"));
    DBMemo2 = ui::make<ui::DBMemo>(this, QStringLiteral("DBMemo2"), QRect(40, 402, 560, 70));
    grito->setBuddy(DBMemo2);
    DBMemo2->bind(ds, QStringLiteral("gritodeguerra"));
    ui::Label* estatuto = ui::label(this, QString(), QRect(40, 480, 200, 16), QStringLiteral("Estatuto"));
    DBMemo3 = ui::make<ui::DBMemo>(this, QStringLiteral("DBMemo3"), QRect(40, 498, 560, 110));
    estatuto->setBuddy(DBMemo3);
    DBMemo3->bind(ds, QStringLiteral("estatuto"));

    ui::label(this, QString(), QRect(640, 96, 150, 16), QStringLiteral("Brasão da Unidade"));
    btFoto = ui::make<QToolButton>(this, QStringLiteral("btFoto"), QRect(780, 92, 37, 22));
    btFoto->setText(QStringLiteral("..."));
    btFoto->setToolTip(QStringLiteral("Escolher o brasão"));
    btFoto->setCursor(Qt::PointingHandCursor);
    // With no focus the button is never a tab stop, so tabbing through the fields skips the crest.
    btFoto->setFocusPolicy(Qt::NoFocus);
    connect(btFoto, &QToolButton::clicked, this, &TfrmUnidade::btFotoClick);
    auto* moldura = ui::make<QFrame>(this, QStringLiteral("Shape1"), QRect(640, 114, 177, 177));
    moldura->setFrameShape(QFrame::Box);
    // The placeholder is created before the picture at the same spot. The picture is a later
    // sibling and is drawn above it. Both are 169 square inside the 177 frame, leaving a 4-pixel
    // margin that equals kLarguraBrasao.
    lbSemBrasao = ui::make<QLabel>(this, QStringLiteral("lbSemBrasao"), QRect(644, 118, 169, 169));
    lbSemBrasao->setText(QStringLiteral("SEM BRASÃO"));
    lbSemBrasao->setAlignment(Qt::AlignCenter);
    lbSemBrasao->setStyleSheet(QStringLiteral("color: #c0c0c0; font-weight: bold"));
    foto = ui::make<ui::Picture>(this, QStringLiteral("foto"), QRect(644, 118, 169, 169));
    foto->setStretch(true);

    DBNavigator1 = ui::make<ui::DBNavigator>(this, QStringLiteral("DBNavigator1"), QRect(744, 626, 100, 22));
    DBNavigator1->setVisibleButtons(
        {ui::NavButton::First, ui::NavButton::Prior, ui::NavButton::Next, ui::NavButton::Last});
    DBNavigator1->setHints({QStringLiteral("Primeiro registro"), QStringLiteral("Registro anterior"),
                            QStringLiteral("Próximo registro"), QStringLiteral("Último registro")});
    DBNavigator1->setDataSource(ds);

    gerarCodigo = GeradorDeCodigo();
    setRecord(ds, QStringLiteral("tb_unidade"), QStringLiteral("idUnidade"));
    setFirstField(DBEdit2);
    pnControle = createToolbar(QRect(20, 626, 530, 22));
    pnControle->setEditingControls({btFoto});

    setTabOrder(DBEdit2, DBEdit7);
    setTabOrder(DBEdit7, DBEdit8);
    setTabOrder(DBEdit8, DBEdit4);
    setTabOrder(DBEdit4, DBCheckBox1);
    setTabOrder(DBCheckBox1, DBMemo1);
    setTabOrder(DBMemo1, DBMemo2);
    setTabOrder(DBMemo2, DBMemo3);

    connect(ds, &ds::DataSource::stateChanged, this, &TfrmUnidade::dsStateChange);
    connect(ds, &ds::DataSource::dataChanged, this, &TfrmUnidade::dsDataChange);
    // Called once by hand so the toolbar matches the dataset's state before any signal arrives.
    // Then the current unit's crest is shown.
    dsStateChange();
    MostraBrasao();
}

QString TfrmUnidade::ArquivoBrasao() const
{
    // The key comes from the code edit's text, so the name follows whichever row that edit
    // displays at the moment of the call.
    return ArquivoBrasao(DBEdit1->text());
}

QString TfrmUnidade::ArquivoBrasao(const QString& chave)
{
    // For key 007 this gives CaminhoSistema followed by img/UN007.jpg. The key is used exactly as
    // displayed, with no padding or trimming.
    return CaminhoSistema + QStringLiteral("img/UN") + chave + QStringLiteral(".jpg");
}

void TfrmUnidade::MostraBrasao()
{
    foto->setPixmap(ui::readPicture(ArquivoBrasao()));
}

void TfrmUnidade::dsStateChange()
{
    // The toolbar buttons follow every state change before the pending crest is looked at.
    pnControle->AlternaBotoes(ds);
    // A crest chosen during an edit that ended without this screen's save is dropped, so that a
    // later save of another unit cannot store it.
    ds::DataSet* unidade = ds->dataSet();
    // A pending choice is dropped only once editing is over; state changes while the row is still
    // being edited keep it.
    if (!(unidade && unidade->isEditing()) && !dialogo.FileName.isEmpty()) {
        dialogo.FileName.clear();
        MostraBrasao();
    }
}

void TfrmUnidade::dsDataChange()
{
    // The crest just chosen stays in view while the unit is edited.
    ds::DataSet* unidade = ds->dataSet();
    // Without this return, a field change during the edit would reload the stored crest over the
    // preview of the new one.
    if (unidade && unidade->isEditing() && !dialogo.FileName.isEmpty())
        return;
    MostraBrasao();
}

void TfrmUnidade::btFotoClick()
{
    QPixmap figura;
    // Only the preview changes here. The dialog keeps the chosen file name for the save to read
    // later, and a false result leaves the preview as it was.
    if (ui::choosePicture(dialogo, &figura))
        foto->setPixmap(figura);
}

void TfrmUnidade::btSalvarClick()
{
    ds::DataSet* unidade = ds->dataSet();
    // Nothing happens outside an edit or when the user declines the confirmation.
    if (!unidade || !unidade->isEditing() || !ui::confirmSave())
        return;
    // Pending typing is written into the fields first. The key is drawn next, because the crest
    // file name below is built from it.
    ui::commitEdits(this);
    ui::drawKey(unidade, QStringLiteral("tb_unidade"), QStringLiteral("idUnidade"), gerarCodigo);
    // The crest is named by the unit being saved: once posted, a unit that the list's filter
    // hides (the member screen's units of one sex) leaves the cursor on another unit.
    const QString arquivo = ArquivoBrasao(unidade->fieldByName(QStringLiteral("idUnidade"))->displayText());
    // Posting ends the edit, which drops the choice: take it first.
    const QString escolhido = dialogo.FileName;
    unidade->post();
    // Cleared here as well, so no choice outlives the save whichever way the state hook ran during
    // the post.
    dialogo.FileName.clear();
    if (!escolhido.isEmpty()) {
        try {
            // A resize failure is reported and nothing is undone: the unit row stays posted.
            DHResizeImage1->Redimensionar(escolhido, arquivo, kLarguraBrasao);
        } catch (const image::ImageError& e) {
            ui::showError(QStringLiteral("A unidade foi gravada, mas o brasão não foi gravado.\n") +
                          e.message());
        }
    }
    // Shows the file just written, or the unit's existing crest when none was chosen.
    MostraBrasao();
    pnControle->setFocus();
}

void TfrmUnidade::btCancelarClick()
{
    // This screen leaves the focus where it was.
    ui::cancelRecord(ds->dataSet());
}

void TfrmUnidade::btApagarClick()
{
    ds::DataSet* unidade = ds->dataSet();
    if (!unidade || unidade->isEmpty())
        return;
    // The file name is taken before the delete, while the code edit still shows the unit being
    // removed; afterwards it would show another row.
    const QString arquivo = ArquivoBrasao();
    // The crest goes only once the row is gone, so a failed delete keeps both.
    ui::deleteRecord(
        unidade, QStringLiteral("Deseja apagar as informações da Unidade "),
        [this] { return DBEdit2->text(); }, QStringLiteral("Excluir Unidade"), {},
        [arquivo] {
            // Left behind, the crest would show on the next unit drawn with this key.
            if (QFile::exists(arquivo) && !QFile::remove(arquivo))
                ui::showError(QStringLiteral("A unidade foi apagada, mas o arquivo do brasão \"%1\" não pôde "
                                             "ser apagado.")
                                  .arg(QDir::toNativeSeparators(arquivo)));
        });
}

void AbreUnidade()
{
    ui::AbreTela(frmUnidade);
}
