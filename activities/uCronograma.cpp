/*
 * Builds the activity calendar over DM->Cronograma as two panels in one place: the planning form
 * with its list, and the report form with three photos. Toolbar buttons swap the panels. The data
 * source's signals drive the rest: dsStateChange sets which toolbar pictures are live and drops
 * pending photo choices once editing ends, and dsDataChange shows or hides the end dates, sets the
 * multi-day tick and reloads the photos. A chosen photo is only previewed until the report's save
 * resizes it into a file named from the hidden key edit. The year list from PreencheAnos decides
 * which calendar prints.
 */
#include "activities/uCronograma.h"

#include "activities/ApagaFotos.h"
#include "data/uTabelas.h"
#include "platform/db/Clock.h"
#include "platform/image/DHResizeImage.h"
#include "platform/image/ImageError.h"
#include "platform/image/Jpeg.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/RecordActions.h"
#include "platform/ui/Style.h"
#include "reports/uCronogramaImpressao.h"
#include "reports/uCronogramaRelatorioImpressao.h"

#include <QSignalBlocker>
#include <algorithm>

// The single screen, opened by AbreCronograma through ui::AbreTela; as a QPointer it reads null
// once the screen is destroyed.
QPointer<TfrmCronograma> frmCronograma;

namespace {

// Width passed to the resize that writes each chosen photo into its file.
constexpr int kLarguraFoto = 169;

// Both panels get this same rectangle, so one covers the other; the title label is named after the
// panel with "Titulo" appended.
ui::Panel* painel(QWidget* tela, const QString& nome, const QString& titulo)
{
    // Below the header and its accent line, so the painted title stays whole.
    auto* p = ui::make<ui::Panel>(tela, nome, QRect(10, 78, 864, 578));
    p->setFrameShape(QFrame::NoFrame);
    auto* t = ui::label(p, nome + QStringLiteral("Titulo"), QRect(14, 6, 260, 22), titulo);
    t->setFont(ui::style::resized(p->font(), 3, true));
    return p;
}

// A date column's value for the multi-day rule: a missing date counts as zero.
QDateTime dataOuZero(ds::Field* campo)
{
    // A null date becomes an invalid QDateTime, so two missing dates compare equal (one day),
    // while a missing end beside a present start compares unequal (several days).
    return campo->isNull() ? QDateTime() : campo->asDateTime();
}

} // namespace

TfrmCronograma::TfrmCronograma(QWidget* parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmCronograma"));
    area = setBackground(QStringLiteral("area"), QStringLiteral("Calendário do Clube"));
    imgFechar = setCloseSpot(QStringLiteral("imgFechar"), QStringLiteral("Fechar o formulário"));

    ds = new ds::DataSource(DM->Cronograma, this);
    ds->setObjectName(QStringLiteral("ds"));
    dsAtividadeTipo = new ds::DataSource(DM->AtividadeTipo, this);
    dsAtividadeTipo->setObjectName(QStringLiteral("dsAtividadeTipo"));
    DHResizeImage1 = new TDHResizeImage(this);
    DHResizeImage1->setObjectName(QStringLiteral("DHResizeImage1"));
    for (DialogoFoto* d : {&dlgFoto1, &dlgFoto2, &dlgFoto3})
        d->Filter = ui::pictureFilter();

    // Kept hidden but bound to idCronograma: its text is the key that ArquivoFoto and the report
    // print read.
    DBEdit1 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit1"), QRect(10, 40, 60, 20));
    DBEdit1->bind(ds, QStringLiteral("idCronograma"));
    DBEdit1->hide();

    // The order matters: the report panel must exist before the photos are placed in it, the photo
    // buttons before the report toolbar lists them as editing controls, and both toolbars before
    // ligaEventos looks their pictures up by name.
    montaCadastro();
    montaRelatorio();
    montaFotos();
    montaBarraRelatorio();
    ligaEventos();

    // The end-date controls start hidden; the current row then sets them as a row change does.
    MostraFim(false);
    dsStateChange();
    dsDataChange();
}

// The planning panel: the activity's fields, its toolbar and the list.
void TfrmCronograma::montaCadastro()
{
    pnCadastro = painel(this, QStringLiteral("pnCadastro"), QStringLiteral("CADASTRO"));
    ui::label(pnCadastro, QStringLiteral("Label1"), QRect(20, 40, 80, 16), QStringLiteral("ANO"));
    lbAno = ui::make<ui::ComboBox>(pnCadastro, QStringLiteral("lbAno"), QRect(20, 58, 90, 24));
    // Not editable: the year is picked from the list PreencheAnos fills, starting on the current
    // year.
    lbAno->setEditable(false);
    {
        QFont negrito = lbAno->font();
        negrito.setBold(true);
        lbAno->setFont(negrito);
        QPalette p = lbAno->palette();
        p.setColor(QPalette::Text, Qt::red);
        p.setColor(QPalette::ButtonText, Qt::red);
        lbAno->setPalette(p);
    }
    PreencheAnos(QString::number(db::today().year()));
    diasevento = ui::make<ui::CheckBox>(pnCadastro, QStringLiteral("diasevento"), QRect(140, 60, 300, 20));
    diasevento->setText(QStringLiteral("Evento com duração de mais de 1 dia"));

    ui::Label* tipo =
        ui::label(pnCadastro, QStringLiteral("Label2"), QRect(20, 92, 200, 16), QStringLiteral("Tipo"));
    DBLookupComboBox1 = ui::make<ui::DBLookupComboBox>(pnCadastro, QStringLiteral("DBLookupComboBox1"),
                                                       QRect(20, 110, 260, 24));
    tipo->setBuddy(DBLookupComboBox1); // names the field in the questions about it
    DBLookupComboBox1->setDataSource(ds);
    DBLookupComboBox1->setDataField(QStringLiteral("idTipoAtividade"));
    DBLookupComboBox1->setListSource(dsAtividadeTipo, QStringLiteral("idTipoAtividade"),
                                     QStringLiteral("descricao"));
    ui::Label* atividade =
        ui::label(pnCadastro, QStringLiteral("Label3"), QRect(300, 92, 200, 16), QStringLiteral("Atividade"));
    DBEdit2 = ui::make<ui::DBEdit>(pnCadastro, QStringLiteral("DBEdit2"), QRect(300, 110, 540, 24));
    atividade->setBuddy(DBEdit2);
    DBEdit2->bind(ds, QStringLiteral("descricao"));
    ui::Label* previstaInicio = ui::label(pnCadastro, QStringLiteral("Label4"), QRect(20, 144, 200, 16),
                                          QStringLiteral("Data Prevista de Início"));
    DBEdit3 = ui::make<ui::DBEdit>(pnCadastro, QStringLiteral("DBEdit3"), QRect(20, 162, 110, 24));
    previstaInicio->setBuddy(DBEdit3);
    DBEdit3->bind(ds, QStringLiteral("dataprevistainicio"));
    Label7 = ui::label(pnCadastro, QStringLiteral("Label7"), QRect(240, 144, 220, 16),
                       QStringLiteral("Data Prevista de Finalização"));
    DBEdit5 = ui::make<ui::DBEdit>(pnCadastro, QStringLiteral("DBEdit5"), QRect(240, 162, 110, 24));
    Label7->setBuddy(DBEdit5);
    DBEdit5->bind(ds, QStringLiteral("dataprevistafim"));
    // Tab runs year, multi-day box, type, description, start, end.
    setTabOrder(lbAno, diasevento);
    setTabOrder(diasevento, DBLookupComboBox1);
    setTabOrder(DBLookupComboBox1, DBEdit2);
    setTabOrder(DBEdit2, DBEdit3);
    setTabOrder(DBEdit3, DBEdit5);

    using Live = ui::RecordToolbar::Live;
    pnControle = new ui::RecordToolbar(pnCadastro, QRect(20, 204, 741, 22));
    pnControle->addStandard(true);
    // Imprimir and Relatório are set live only while browsing, not during an edit.
    pnControle->addPair(QStringLiteral("btVisualizar"), QStringLiteral("btVisualizarOff"),
                        QStringLiteral("Imprimir"), 530, Live::WhileBrowsing);
    pnControle->addPair(QStringLiteral("btRelatorio"), QStringLiteral("btRelatorioOff"),
                        QStringLiteral("Relatório"), 636, Live::WhileBrowsing);

    ui::label(pnCadastro, QStringLiteral("Label5"), QRect(20, 240, 200, 16),
              QStringLiteral("Lista de Atividades"));
    DBGrid1 = ui::make<ui::DBGrid>(pnCadastro, QStringLiteral("DBGrid1"), QRect(20, 258, 820, 320));
    // Read-only: rows change only through the edits above.
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumn(QStringLiteral("dataprevistainicio"), QStringLiteral("Previsão de Início"), 130);
    DBGrid1->addColumn(QStringLiteral("dataprevistafim"), QStringLiteral("Previsão de Finalização"), 150);
    DBGrid1->addColumn(QStringLiteral("descricao"), QStringLiteral("Atividade"), 330);
    DBGrid1->addColumn(QStringLiteral("lkTipoAtividade"), QStringLiteral("Tipo de Atividade"), 180,
                       Qt::AlignCenter);
    DBGrid1->setDataSource(ds);
}

// The report panel: what was planned, when it happened and the report.
void TfrmCronograma::montaRelatorio()
{
    // Same rectangle as the planning panel; DBText1 sits right of the title and shows the
    // description in the title's larger bold font, in blue.
    pnRelatorio = painel(this, QStringLiteral("pnRelatorio"), QStringLiteral("RELATÓRIO DA ATIVIDADE:"));
    DBText1 = ui::make<ui::DBText>(pnRelatorio, QStringLiteral("DBText1"), QRect(280, 6, 560, 22));
    DBText1->setDataSource(ds);
    DBText1->setDataField(QStringLiteral("descricao"));
    {
        DBText1->setFont(ui::style::resized(DBText1->font(), 3, true));
        QPalette p = DBText1->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        DBText1->setPalette(p);
    }
    ui::label(pnRelatorio, QStringLiteral("Label15"), QRect(20, 40, 200, 16),
              QStringLiteral("Data Prevista (início)"));
    DBText2 = ui::make<ui::DBText>(pnRelatorio, QStringLiteral("DBText2"), QRect(20, 58, 110, 20));
    DBText2->setDataSource(ds);
    DBText2->setDataField(QStringLiteral("dataprevistainicio"));
    Label17 = ui::label(pnRelatorio, QStringLiteral("Label17"), QRect(240, 40, 200, 16),
                        QStringLiteral("Data Prevista (fim)"));
    DBText3 = ui::make<ui::DBText>(pnRelatorio, QStringLiteral("DBText3"), QRect(240, 58, 110, 20));
    DBText3->setDataSource(ds);
    DBText3->setDataField(QStringLiteral("dataprevistafim"));
    ui::Label* realizadaInicio = ui::label(pnRelatorio, QStringLiteral("Label10"), QRect(20, 88, 200, 16),
                                           QStringLiteral("Data de Realização (Início)"));
    DBEdit4 = ui::make<ui::DBEdit>(pnRelatorio, QStringLiteral("DBEdit4"), QRect(20, 106, 110, 24));
    realizadaInicio->setBuddy(DBEdit4);
    DBEdit4->bind(ds, QStringLiteral("datarealizadainicio"));
    Label11 = ui::label(pnRelatorio, QStringLiteral("Label11"), QRect(240, 88, 200, 16),
                        QStringLiteral("Data de Realização (Final)"));
    DBEdit6 = ui::make<ui::DBEdit>(pnRelatorio, QStringLiteral("DBEdit6"), QRect(240, 106, 110, 24));
    Label11->setBuddy(DBEdit6);
    DBEdit6->bind(ds, QStringLiteral("datarealizadafim"));
    ui::Label* relatorio = ui::label(pnRelatorio, QStringLiteral("Label12"), QRect(20, 140, 200, 16),
                                     QStringLiteral("Relatório"));
    DBMemo1 = ui::make<ui::DBMemo>(pnRelatorio, QStringLiteral("DBMemo1"), QRect(20, 158, 470, 390));
    relatorio->setBuddy(DBMemo1);
    DBMemo1->bind(ds, QStringLiteral("relatorio"));
    setTabOrder(DBEdit4, DBEdit6);
    setTabOrder(DBEdit6, DBMemo1);
    // The report is written on an existing item: with none, these take no typing.
    for (ui::FieldLink* link : {DBEdit4->link(), DBEdit6->link(), DBMemo1->link()})
        link->setStartsRow(false);
}

// The three photos, each over a grey "SEM FOTO" that shows while the picture is empty.
void TfrmCronograma::montaFotos()
{
    // Pointers to the members let one loop create the three sets of label, button and frame and
    // store each in its member.
    ui::Picture** fotos[] = {&foto1, &foto2, &foto3};
    QToolButton** botoes[] = {&btFoto1, &btFoto2, &btFoto3};
    for (int n = 1; n <= 3; ++n) {
        // Below the activity title, which reads larger than the captions.
        const int topo = 32 + (n - 1) * 186;
        // Rows 186 pixels apart: tops 32, 218 and 404. Each 173-pixel frame starts 2 above its
        // top, so the third ends at 575, inside the 578-high panel.
        ui::label(pnRelatorio, QStringLiteral("lbFoto%1").arg(n), QRect(530, topo, 60, 16),
                  QStringLiteral("Foto %1").arg(n));
        QToolButton* botao = ui::make<QToolButton>(pnRelatorio, QStringLiteral("btFoto%1").arg(n),
                                                   QRect(530, topo + 20, 60, 22));
        botao->setText(QStringLiteral("..."));
        botao->setToolTip(QStringLiteral("Escolher a foto %1").arg(n));
        botao->setCursor(Qt::PointingHandCursor);
        // No focus, so the photo buttons stay out of the tab chain between the report fields.
        botao->setFocusPolicy(Qt::NoFocus);
        *botoes[n - 1] = botao;

        auto* moldura =
            ui::make<QFrame>(pnRelatorio, QStringLiteral("Moldura%1").arg(n), QRect(597, topo - 2, 237, 173));
        moldura->setFrameShape(QFrame::Box);
        auto* semFoto = ui::label(moldura, QStringLiteral("lbSemFoto%1").arg(n), QRect(2, 2, 233, 169),
                                  QStringLiteral("SEM FOTO"));
        semFoto->setAlignment(Qt::AlignCenter);
        semFoto->setStyleSheet(QStringLiteral("color: gray;"));
        // Made after the label on the same rectangle, so it lies above it; stretch fits any
        // picture to the 233 by 169 area.
        ui::Picture* figura =
            ui::make<ui::Picture>(moldura, QStringLiteral("foto%1").arg(n), QRect(2, 2, 233, 169));
        figura->setStretch(true);
        *fotos[n - 1] = figura;
    }
    connect(btFoto1, &QToolButton::clicked, this, &TfrmCronograma::btFoto1Click);
    connect(btFoto2, &QToolButton::clicked, this, &TfrmCronograma::btFoto2Click);
    connect(btFoto3, &QToolButton::clicked, this, &TfrmCronograma::btFoto3Click);
}

// The report panel's toolbar; the panel starts hidden.
void TfrmCronograma::montaBarraRelatorio()
{
    using Live = ui::RecordToolbar::Live;
    pnControleRelatorio = new ui::RecordToolbar(pnRelatorio, QRect(20, 554, 529, 22));
    pnControleRelatorio->setObjectName(QStringLiteral("pnControleRelatorio"));
    pnControleRelatorio->addPair(QStringLiteral("btEditarRelatorio"), QStringLiteral("btEditarRelatorioOff"),
                                 QStringLiteral("Editar"), 0, Live::WhileBrowsing);
    pnControleRelatorio->addPair(QStringLiteral("btSalvarRelatorio"), QStringLiteral("btSalvarRelatorioOff"),
                                 QStringLiteral("Salvar"), 106, Live::WhileEditing);
    pnControleRelatorio->addPair(QStringLiteral("btCancelarRelatorio"),
                                 QStringLiteral("btCancelarRelatorioOff"), QStringLiteral("Cancelar"), 212,
                                 Live::WhileEditing);
    pnControleRelatorio->addPair(QStringLiteral("btVisualizarRelatorio"),
                                 QStringLiteral("btVisualizarRelatorioOff"), QStringLiteral("Imprimir"), 318,
                                 Live::WhileBrowsing);
    pnControleRelatorio->addPair(QStringLiteral("btCadastro"), QStringLiteral("btCadastroOff"),
                                 QStringLiteral("Cadastro"), 424, Live::WhileBrowsing);
    pnControleRelatorio->setEditingControls({btFoto1, btFoto2, btFoto3});
    // Hidden from the start, so the planning panel is the one that opens; dsStateChange reads this
    // hidden flag.
    pnRelatorio->hide();
}

// The toolbars' pictures, the multi-day box and the data source, each to its handler.
void TfrmCronograma::ligaEventos()
{
    // The toolbars' pictures.
    const struct {
        // Each entry ties a picture name on one toolbar to the handler its click runs.
        ui::RecordToolbar* barra;
        const char* nome;
        void (TfrmCronograma::*handler)();
    } cliques[] = {
        {pnControle, "btnovo", &TfrmCronograma::btnovoClick},
        {pnControle, "btSalvar", &TfrmCronograma::btSalvarClick},
        {pnControle, "btCancelar", &TfrmCronograma::btCancelarClick},
        {pnControle, "btEditar", &TfrmCronograma::btEditarClick},
        {pnControle, "btApagar", &TfrmCronograma::btApagarClick},
        {pnControle, "btVisualizar", &TfrmCronograma::btVisualizarClick},
        {pnControle, "btRelatorio", &TfrmCronograma::btRelatorioClick},
        {pnControleRelatorio, "btEditarRelatorio", &TfrmCronograma::btEditarRelatorioClick},
        {pnControleRelatorio, "btSalvarRelatorio", &TfrmCronograma::btSalvarRelatorioClick},
        {pnControleRelatorio, "btCancelarRelatorio", &TfrmCronograma::btCancelarRelatorioClick},
        {pnControleRelatorio, "btVisualizarRelatorio", &TfrmCronograma::btVisualizarRelatorioClick},
        {pnControleRelatorio, "btCadastro", &TfrmCronograma::btCadastroClick},
    };
    // The member-function pointer is captured by value, so each lambda calls its own handler on
    // this screen.
    for (const auto& c : cliques)
        connect(c.barra->live(QString::fromLatin1(c.nome)), &ui::Picture::clicked, this,
                [this, h = c.handler] { (this->*h)(); });

    // toggled fires on any change of the tick, also one made by setChecked in code, so
    // dsDataChange and btnovoClick reach diaseventoClick too.
    connect(diasevento, &QCheckBox::toggled, this, [this] { diaseventoClick(); });
    connect(ds, &ds::DataSource::stateChanged, this, &TfrmCronograma::dsStateChange);
    connect(ds, &ds::DataSource::dataChanged, this, [this] { dsDataChange(); });
}

// Asks the dataset itself, so it holds whichever panel is shown.
bool TfrmCronograma::editando() const
{
    return DM->Cronograma->isEditing();
}

QString TfrmCronograma::ArquivoFoto(int n) const
{
    // Built from the system path and the key edit's text: for key 12 and n = 2 it ends in
    // img/atv/ATV12_2.jpg.
    return CaminhoSistema + QStringLiteral("img/atv/ATV") + DBEdit1->text() +
           QStringLiteral("_%1.jpg").arg(n);
}

ui::Picture* TfrmCronograma::foto(int n) const
{
    // Any n other than 1 or 2 gives the third photo; dialogo maps the same way.
    return n == 1 ? foto1 : n == 2 ? foto2 : foto3;
}

TfrmCronograma::DialogoFoto& TfrmCronograma::dialogo(int n)
{
    return n == 1 ? dlgFoto1 : n == 2 ? dlgFoto2 : dlgFoto3;
}

void TfrmCronograma::MostraFim(bool visivel)
{
    // Covers the planned and the realised end dates on both panels, unlike dsDataChange, which
    // sets only the planned ones.
    for (QWidget* w :
         {static_cast<QWidget*>(Label7), static_cast<QWidget*>(DBEdit5), static_cast<QWidget*>(Label17),
          static_cast<QWidget*>(DBText3), static_cast<QWidget*>(Label11), static_cast<QWidget*>(DBEdit6)})
        w->setVisible(visivel);
}

void TfrmCronograma::dsStateChange()
{
    const ds::State estado = DM->Cronograma->state();
    // isHidden reads the panel's own flag, unlike isVisible, so this holds in the constructor
    // before the screen is shown.
    const bool editandoCadastro =
        (estado == ds::State::Insert || estado == ds::State::Edit) && !pnCadastro->isHidden();
    pnControle->AlternaBotoes(editandoCadastro);
    // The report panel takes Edit only: a report belongs to a stored item, never to one being
    // inserted.
    const bool editandoRelatorio = estado == ds::State::Edit && !pnRelatorio->isHidden();
    pnControleRelatorio->AlternaBotoes(editandoRelatorio);
    // A choice is stored by the report's save only: an edit ended any other way drops it.
    if (!editando())
        for (int n = 1; n <= 3; ++n)
            dialogo(n).FileName.clear();
}

void TfrmCronograma::dsDataChange()
{
    // The item spans several days when the planned dates differ: start 10/03 and end 12/03 ticks
    // the box, while both empty or both equal leaves it clear.
    const bool variosDias =
        dataOuZero(DM->Cronogramadataprevistafim) != dataOuZero(DM->Cronogramadataprevistainicio);
    // Only the planned end controls are set here. The realised end ones follow through
    // diaseventoClick, and only when the tick actually changes state.
    for (QWidget* w : {static_cast<QWidget*>(Label7), static_cast<QWidget*>(DBEdit5),
                       static_cast<QWidget*>(Label17), static_cast<QWidget*>(DBText3)})
        w->setVisible(variosDias);
    // A change of the tick runs diaseventoClick (toggled).
    diasevento->setChecked(variosDias);
    // Each row change reloads the photos of the key now shown.
    CarregaFotos();
}

void TfrmCronograma::CarregaFotos()
{
    for (int n = 1; n <= 3; ++n) {
        // A photo chosen for the item being edited stays in view until the save stores it.
        if (editando() && !dialogo(n).FileName.isEmpty())
            continue;
        foto(n)->setPixmap(ui::readPicture(ArquivoFoto(n)));
    }
}

void TfrmCronograma::diaseventoClick()
{
    // A tick shows every end control and leaves the dates as they are.
    if (diasevento->isChecked()) {
        MostraFim(true);
        return;
    }
    MostraFim(false);
    // A one-day item ends on its start.
    if (editando()) {
        // In an edit the fields are written, for the planned and the realised pair alike: a start
        // of 05/04 becomes the end, and an empty start empties the end.
        for (auto [fim, inicio] :
             {std::pair{DM->Cronogramadataprevistafim, DM->Cronogramadataprevistainicio},
              std::pair{DM->Cronogramadatarealizadafim, DM->Cronogramadatarealizadainicio}}) {
            if (inicio->isNull())
                fim->clear();
            else
                fim->setAsDateTime(inicio->asDateTime());
        }
    } else {
        // While browsing, only the edits' text is copied.
        DBEdit5->setText(DBEdit3->text());
        DBEdit6->setText(DBEdit4->text());
    }
}

void TfrmCronograma::btnovoClick()
{
    DM->Cronograma->insert();
    // If the box was still ticked, this untick runs diaseventoClick during the insert, copying the
    // new row's starts, empty or not, into its ends.
    diasevento->setChecked(false);
    lbAno->setFocus();
}

void TfrmCronograma::btEditarClick()
{
    DM->Cronograma->edit();
    lbAno->setFocus();
}

void TfrmCronograma::btSalvarClick()
{
    ds::DataSet* cronograma = DM->Cronograma;
    // Nothing happens unless the dataset is in an edit and the user confirms.
    if (!cronograma->isEditing() || !ui::confirmSave())
        return;
    ui::commitEdits(this);
    // Key, year and single-day end are set only for a new item; an edit keeps the year it had.
    if (cronograma->state() == ds::State::Insert) {
        DM->CronogramaidCronograma->setAsInteger(
            DM->GerarCodigo(QStringLiteral("tb_cronograma"), QStringLiteral("idCronograma")));
        // The year is the one chosen in the list, not one read from the dates.
        DM->Cronogramaano->setAsInteger(lbAno->currentText().toInt());
        if (!diasevento->isChecked()) {
            if (DM->Cronogramadataprevistainicio->isNull())
                DM->Cronogramadataprevistafim->clear();
            else
                DM->Cronogramadataprevistafim->setAsDateTime(DM->Cronogramadataprevistainicio->asDateTime());
        }
    }
    cronograma->post();
    // A year typed into a planned start becomes a calendar that can be printed.
    PreencheAnos(lbAno->currentText());
    pnControle->setFocus();
}

// Every year whose calendar holds an item, and last year (a calendar entered late), this year and
// the next, in order; `escolhido` stays selected, else this year.
void TfrmCronograma::PreencheAnos(const QString& escolhido)
{
    QList<int> anos = TfrmCronogramaImpressao::AnosComItens();
    const int atual = db::today().year();
    // lower_bound keeps the list ascending, provided AnosComItens returns its years ascending.
    // Items in 2019 and 2024 with today in 2024 give 2019, 2023, 2024, 2025.
    for (int ano : {atual - 1, atual, atual + 1}) {
        if (!anos.contains(ano))
            anos.insert(std::lower_bound(anos.begin(), anos.end(), ano), ano);
    }
    QStringList textos;
    for (int ano : anos)
        textos.append(QString::number(ano));
    // Blocks the combo's signals while it is emptied and refilled, so no index change is announced
    // in between.
    const QSignalBlocker quieto(lbAno);
    lbAno->clear();
    lbAno->addItems(textos);
    const int i = textos.indexOf(escolhido);
    // An unknown choice falls back to this year, which the loop above always added.
    lbAno->setCurrentIndex(i >= 0 ? i : int(textos.indexOf(QString::number(atual))));
}

// Both panels type into this same row.
ds::DataSet* TfrmCronograma::typedRow() const
{
    return DM->Cronograma;
}

void TfrmCronograma::saveTypedRow()
{
    // Saves through the panel on show, so that its own checks run, and the report's photo storing
    // with them.
    if (pnRelatorio->isVisible())
        btSalvarRelatorioClick();
    else
        btSalvarClick();
}

bool TfrmCronograma::rowTyped() const
{
    return ui::Screen::rowTyped() || !dlgFoto1.FileName.isEmpty() || !dlgFoto2.FileName.isEmpty() ||
           !dlgFoto3.FileName.isEmpty();
}

void TfrmCronograma::btCancelarClick()
{
    // Focus moves only when the cancel went through.
    if (ui::cancelRecord(DM->Cronograma))
        pnControle->setFocus();
}

void TfrmCronograma::btApagarClick()
{
    // The photos are named by the key of the row on screen: taken before the delete, and
    // deleted only once the row is gone, so that the next item drawn with that key shows none
    // of them.
    const QStringList fotos = {ArquivoFoto(1), ArquivoFoto(2), ArquivoFoto(3)};
    // The question is completed with the description as read when it is asked.
    ui::deleteRecord(
        DM->Cronograma, QStringLiteral("Deseja apagar as informações da atividade "),
        [this] { return DBEdit2->text(); }, QStringLiteral("Excluir Atividade"), {},
        [fotos] { ApagaFotos(fotos, QStringLiteral("A atividade foi apagada")); });
}

void TfrmCronograma::btVisualizarClick()
{
    // Prints the calendar of the year chosen in the list, not of the current item.
    TfrmCronogramaImpressao impressao(lbAno->currentText().toInt());
    impressao.Visualizar();
}

void TfrmCronograma::btRelatorioClick()
{
    // Both swap buttons live only while browsing, so the editing flags dsStateChange derives from
    // panel visibility are false before and after, and nothing needs recomputing.
    pnCadastro->hide();
    pnRelatorio->show();
}

void TfrmCronograma::btCadastroClick()
{
    pnCadastro->show();
    pnRelatorio->hide();
}

void TfrmCronograma::btEditarRelatorioClick()
{
    // Starts the edit from the report panel; dsStateChange then makes its Salvar and Cancelar
    // live.
    DM->Cronograma->edit();
    DBEdit4->setFocus();
}

void TfrmCronograma::EscolheFoto(int n)
{
    QPixmap figura;
    // The picture is only previewed. The choice stays in the dialog's FileName and is written by
    // btSalvarRelatorioClick, or dropped when the edit ends any other way.
    if (ui::choosePicture(dialogo(n), &figura))
        foto(n)->setPixmap(figura);
}

void TfrmCronograma::btFoto1Click()
{
    EscolheFoto(1);
}

void TfrmCronograma::btFoto2Click()
{
    EscolheFoto(2);
}

void TfrmCronograma::btFoto3Click()
{
    EscolheFoto(3);
}

void TfrmCronograma::btSalvarRelatorioClick()
{
    ds::DataSet* cronograma = DM->Cronograma;
    if (!cronograma->isEditing() || !ui::confirmSave())
        return;
    // Posting ends the edit, which drops the choices: take them first.
    const QString escolhidos[] = {dlgFoto1.FileName, dlgFoto2.FileName, dlgFoto3.FileName};
    ui::commitEdits(this);
    cronograma->post();
    // Cleared here too, so rowTyped sees no pending photo after the save.
    for (int n = 1; n <= 3; ++n)
        dialogo(n).FileName.clear();

    QStringList falhas;
    for (int n = 1; n <= 3; ++n) {
        if (escolhidos[n - 1].isEmpty())
            continue;
        try {
            // Each chosen file is resized into the item's own name. A failure is collected and the
            // other photos still run.
            DHResizeImage1->Redimensionar(escolhidos[n - 1], ArquivoFoto(n), kLarguraFoto);
        } catch (const image::ImageError& e) {
            // One line per failed photo, such as "Foto 2: " followed by the error's message.
            falhas << QStringLiteral("Foto %1: %2").arg(n).arg(e.message());
        }
    }
    // Reloads from the files, so the photos show what was stored rather than the preview.
    CarregaFotos();
    pnControleRelatorio->setFocus();
    // The report stays saved even when photos fail; the message says so.
    if (!falhas.isEmpty())
        ui::showError(QStringLiteral("O relatório foi gravado, mas estas fotos não foram gravadas:\n") +
                      falhas.join(QLatin1Char('\n')));
}

void TfrmCronograma::btCancelarRelatorioClick()
{
    if (ui::cancelRecord(DM->Cronograma))
        pnControleRelatorio->setFocus();
}

void TfrmCronograma::btVisualizarRelatorioClick()
{
    // Prints the report of the item whose key the hidden edit shows.
    TfrmCronogramaRelatorioImpressao impressao(DBEdit1->text());
    impressao.Visualizar();
}

void AbreCronograma()
{
    ui::AbreTela(frmCronograma);
}
