/*
 * Records visits to members over DM->Visita: the counsellor (from DM->DesbravadorVisita), the
 * unit, the visited member, a regular or special reason, the report and seven yes/no answers. The
 * constructor builds the widgets in four parts and then wires the buttons and the data source. A
 * whole-record change runs dsDataChange, which sets the radio pair and layout from motivovisita,
 * moves the unit table and refilters the member list. Leaving the unit box stores that unit in
 * unidadeMembros_ and narrows DM->Desbravador to it, always keeping the visit's own member.
 * FormShow filters the counsellor list; FormClose runs once (closed_) from close or destruction
 * and restores the shared data sets.
 */
#include "activities/uVisita.h"

#include "data/uTabelas.h"
#include "platform/ui/DataLink.h"
#include "reports/uVisitaImpressao.h"

#include <QCloseEvent>
#include <QFocusEvent>

QPointer<TfrmVisita> frmVisita;

namespace {

// Runs a handler when the control is left for another control of the window (not when its own
// drop-down opens or the window loses the focus).
class AoSair : public QObject {
  public:
    // Parented to the control, so the filter object is deleted together with it.
    AoSair(QWidget* controle, std::function<void()> handler) : QObject(controle), handler_(std::move(handler))
    {
        controle->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
            if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
                handler_();
        }
        // The event is never swallowed, so the control still handles its own focus loss.
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> handler_;
};

// Codes stored in motivovisita. Save writes them, and dsDataChange reads them back; any value
// other than 2 shows as regular.
constexpr int kMotivoRegular = 1;
constexpr int kMotivoEspecial = 2;

} // namespace

TfrmVisita::TfrmVisita(QWidget* parent) : ui::RecordScreen(parent)
{
    setObjectName(QStringLiteral("frmVisita"));
    area = setBackground(QStringLiteral("area"), QStringLiteral("Relatório de Visitas"));
    imgFechar = setCloseSpot(QStringLiteral("imgFechar"), QStringLiteral("Fechar o formulário"));
    setKeyNavigation(true);
    setFocusColours(true);

    ds = new ds::DataSource(DM->Visita, this);
    ds->setObjectName(QStringLiteral("ds"));
    dsDesbravadorVisita = new ds::DataSource(DM->DesbravadorVisita, this);
    dsDesbravadorVisita->setObjectName(QStringLiteral("dsDesbravadorVisita"));
    dsUnidade = new ds::DataSource(DM->Unidade, this);
    dsUnidade->setObjectName(QStringLiteral("dsUnidade"));
    dsDesbravador = new ds::DataSource(DM->Desbravador, this);
    dsDesbravador->setObjectName(QStringLiteral("dsDesbravador"));

    montaQuemQuando();
    montaVisita();
    montaQuestionario();
    montaNavegacao();

    connect(btVisualizar, &ui::Picture::clicked, this, &TfrmVisita::btVisualizarClick);
    connect(rbRegular, &QRadioButton::clicked, this, &TfrmVisita::rbRegularClick);
    connect(rbEspecial, &QRadioButton::clicked, this, &TfrmVisita::rbEspecialClick);
    connect(ds, &ds::DataSource::dataChanged, this, [this](ds::Field* campo) {
        // Only a change of the current visit, not of one of its fields while it is edited.
        if (!campo)
            dsDataChange();
    });
}

// Who visited whom and when.
void TfrmVisita::montaQuemQuando()
{
    ui::Label* codigo =
        ui::label(this, QStringLiteral("Label1"), QRect(30, 80, 80, 16), QStringLiteral("Código"));
    DBEdit1 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit1"), QRect(30, 98, 70, 24));
    codigo->setBuddy(DBEdit1); // names the field in the questions about it
    DBEdit1->bind(ds, QStringLiteral("idVisita"));
    // The key is drawn on save: shown, never typed.
    DBEdit1->setReadOnly(true);
    // Tab skips the key, which is also left out of the tab order set in montaNavegacao; a click
    // can still focus it.
    DBEdit1->setFocusPolicy(Qt::ClickFocus);
    {
        QPalette p = DBEdit1->palette();
        // A grey background marks the key as not editable.
        p.setColor(QPalette::Base, QColor(0xD4, 0xD0, 0xC8));
        DBEdit1->setPalette(p);
    }
    ui::Label* data =
        ui::label(this, QStringLiteral("Label2"), QRect(120, 80, 120, 16), QStringLiteral("Data da Visita"));
    DBEdit7 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit7"), QRect(120, 98, 110, 24));
    data->setBuddy(DBEdit7);
    DBEdit7->bind(ds, QStringLiteral("dataVisita"));

    ui::Label* conselheiro =
        ui::label(this, QStringLiteral("Label3"), QRect(30, 132, 200, 16), QStringLiteral("Conselheiro"));
    DBLookupComboBox1 =
        ui::make<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"), QRect(30, 150, 390, 24));
    conselheiro->setBuddy(DBLookupComboBox1);
    DBLookupComboBox1->setDataSource(ds);
    DBLookupComboBox1->setDataField(QStringLiteral("idConselheiro"));
    // The counsellor list comes from DM->DesbravadorVisita, which FormShow filters.
    DBLookupComboBox1->setListSource(dsDesbravadorVisita, QStringLiteral("idDesbravador"),
                                     QStringLiteral("Nome"));

    ui::Label* unidade =
        ui::label(this, QStringLiteral("Label4"), QRect(30, 184, 200, 16), QStringLiteral("Unidade"));
    DBLookupComboBox5 =
        ui::make<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox5"), QRect(30, 202, 390, 24));
    unidade->setBuddy(DBLookupComboBox5);
    DBLookupComboBox5->setDataSource(ds);
    DBLookupComboBox5->setDataField(QStringLiteral("idUnidade"));
    DBLookupComboBox5->setListSource(dsUnidade, QStringLiteral("idUnidade"), QStringLiteral("Nome"));
    // Leaving the unit box narrows the visited-member list. Opening the box's own drop-down does
    // not count as leaving it.
    new AoSair(DBLookupComboBox5, [this] { DBLookupComboBox5Exit(); });

    ui::Label* visitado = ui::label(this, QStringLiteral("Label5"), QRect(30, 236, 200, 16),
                                    QStringLiteral("Desbravador Visitado"));
    DBLookupComboBox2 =
        ui::make<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox2"), QRect(30, 254, 390, 24));
    visitado->setBuddy(DBLookupComboBox2);
    DBLookupComboBox2->setDataSource(ds);
    DBLookupComboBox2->setDataField(QStringLiteral("idDesbravador"));
    // This list is DM->Desbravador, which FiltraMembros refilters for each visit and unit.
    DBLookupComboBox2->setListSource(dsDesbravador, QStringLiteral("idDesbravador"), QStringLiteral("Nome"));
}

// The visit: its reason and the report.
void TfrmVisita::montaVisita()
{
    GroupBox2 = ui::make<ui::GroupBox>(this, QStringLiteral("GroupBox2"), QRect(450, 80, 404, 395));
    GroupBox2->setTitle(QStringLiteral("   Visita   "));
    GroupBox3 = ui::make<ui::GroupBox>(GroupBox2, QStringLiteral("GroupBox3"), QRect(10, 20, 384, 147));
    GroupBox3->setTitle(QStringLiteral("   Motivo da Visita   "));
    rbRegular = ui::make<ui::RadioButton>(GroupBox3, QStringLiteral("rbRegular"), QRect(14, 20, 100, 20));
    rbRegular->setText(QStringLiteral("Regular"));
    // Regular is the default; dsDataChange corrects the pair for each visit shown.
    rbRegular->setChecked(true);
    rbEspecial = ui::make<ui::RadioButton>(GroupBox3, QStringLiteral("rbEspecial"), QRect(130, 20, 100, 20));
    rbEspecial->setText(QStringLiteral("Especial"));
    Label8 = ui::label(GroupBox3, QStringLiteral("Label8"), QRect(14, 44, 300, 16),
                       QStringLiteral("Motivo da Visita Especial"));
    DBMemo2 = ui::make<ui::DBMemo>(GroupBox3, QStringLiteral("DBMemo2"), QRect(14, 62, 356, 50));
    Label8->setBuddy(DBMemo2);
    DBMemo2->bind(ds, QStringLiteral("motivovisitaespecial"));
    {
        QPalette p = DBMemo2->palette();
        p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1)); // the tool-tip background
        DBMemo2->setPalette(p);
    }
    Label9 = ui::label(GroupBox3, QStringLiteral("Label9"), QRect(14, 118, 270, 18),
                       QStringLiteral("Número de Visitas em Caso de Indisciplina"));
    DBEdit2 = ui::make<ui::DBEdit>(GroupBox3, QStringLiteral("DBEdit2"), QRect(290, 118, 60, 18));
    Label9->setBuddy(DBEdit2);
    DBEdit2->bind(ds, QStringLiteral("visitasporindisciplina"));
    // The special-reason memo starts hidden. The box height and the report's position are set
    // later by LayoutRegular or LayoutEspecial once dsDataChange runs.
    Label8->hide();
    DBMemo2->hide();

    Label10 = ui::label(GroupBox2, QStringLiteral("Label10"), QRect(10, 184, 200, 16),
                        QStringLiteral("Relatório da Visita"));
    DBMemo1 = ui::make<ui::DBMemo>(GroupBox2, QStringLiteral("DBMemo1"), QRect(10, 203, 384, 175));
    Label10->setBuddy(DBMemo1);
    DBMemo1->bind(ds, QStringLiteral("relatorio"));
}

// The questionnaire.
void TfrmVisita::montaQuestionario()
{
    GroupBox1 = ui::make<ui::GroupBox>(this, QStringLiteral("GroupBox1"), QRect(30, 296, 400, 225));
    GroupBox1->setTitle(QStringLiteral("   Informações Diversas   "));
    // Each row gives the widget name, the bound column, the caption and the member pointer to
    // fill, so the seven boxes are built in one loop.
    const struct {
        const char* nome;
        const char* coluna;
        const char* texto;
        ui::DBCheckBox** caixa;
    } perguntas[] = {
        {"DBCheckBox1", "licaoES", "Tem a lição da Escola Sabatina?", &DBCheckBox1},
        {"DBCheckBox2", "temBiblia", "Tem Bíblia?", &DBCheckBox2},
        {"DBCheckBox3", "temirmaos", "Possui irmãos?", &DBCheckBox3},
        {"DBCheckBox4", "paismoramjuntos", "Pais moram juntos?", &DBCheckBox4},
        {"DBCheckBox5", "interesseClassebiblica", "Se não é batizado, tem interesse na Classe Bíblica?",
         &DBCheckBox5},
        {"DBCheckBox6", "irmaosnoclube", "Se tem irmãos, eles fazem parte do Clube?", &DBCheckBox6},
        {"DBCheckBox7", "problemafamiliar", "Está passando por algum problema familiar", &DBCheckBox7},
    };
    // Seven boxes, 27 apart from y 26, put the last one at y 188, ending at 210 inside the
    // 225-high group.
    int y = 26;
    for (const auto& p : perguntas) {
        auto* caixa = ui::make<ui::DBCheckBox>(GroupBox1, QString::fromUtf8(p.nome), QRect(14, y, 376, 22));
        caixa->setText(QString::fromUtf8(p.texto));
        caixa->bind(ds, QString::fromUtf8(p.coluna));
        *p.caixa = caixa;
        y += 27;
    }
}

// Tab order, navigator and record toolbar.
void TfrmVisita::montaNavegacao()
{
    // Tab order: the fields as listed, the key skipped.
    QList<QWidget*> ordem = {DBEdit7,           DBLookupComboBox1, DBLookupComboBox5,
                             DBLookupComboBox2, rbRegular,         rbEspecial,
                             DBMemo2,           DBEdit2,           DBMemo1};
    for (ui::DBCheckBox* c :
         {DBCheckBox1, DBCheckBox2, DBCheckBox3, DBCheckBox4, DBCheckBox5, DBCheckBox6, DBCheckBox7})
        ordem << c;
    // Each widget is chained after the previous one, so Tab runs through the list in order.
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    DBNavigator1 = ui::make<ui::DBNavigator>(this, QStringLiteral("DBNavigator1"), QRect(734, 626, 120, 22));
    DBNavigator1->setDataSource(ds);
    DBNavigator1->setVisibleButtons(
        {ui::NavButton::First, ui::NavButton::Prior, ui::NavButton::Next, ui::NavButton::Last});
    DBNavigator1->setHints({QStringLiteral("Primeiro registro"), QStringLiteral("Registro anterior"),
                            QStringLiteral("Próximo registro"), QStringLiteral("Último registro")});

    // A generator for this screen; btSalvarClick draws the new visit's key with it.
    gerarCodigo = GeradorDeCodigo();
    setRecord(ds, QStringLiteral("tb_visita"), QStringLiteral("idVisita"));
    // The question ends with the key shown in DBEdit1, read when the question is asked rather than
    // when it is built.
    setDeleteQuestion(
        QStringLiteral("Deseja apagar as informações da visita "), [this] { return DBEdit1->text(); },
        QStringLiteral("Excluir Visita"));
    pnControle = createToolbar(QRect(20, 626, 640, 22));
    // Only the live picture of the print pair is kept; it is connected to btVisualizarClick in the
    // constructor.
    btVisualizar = pnControle
                       ->addPair(QStringLiteral("btVisualizar"), QStringLiteral("btVisualizarOff"),
                                 QStringLiteral("Imprimir"), 530, ui::RecordToolbar::Live::WhileBrowsing)
                       .live;
    pnControle->AlternaBotoes(ds);
    setFirstField(DBEdit7);
}

TfrmVisita::~TfrmVisita()
{
    // The destructor also restores the shared filters in case no close event came; closed_ makes a
    // second call do nothing.
    FormClose();
}

void TfrmVisita::firstShow()
{
    FormShow();
}

void TfrmVisita::closeEvent(QCloseEvent* event)
{
    FormClose();
    // The filters are restored before the base class handles the close.
    ui::RecordScreen::closeEvent(event);
}

void TfrmVisita::FormShow()
{
    // Members registered since the start are read again, so that they can be chosen as visitors.
    ds::DataSet* candidatos = DM->DesbravadorVisita;
    // Reading the set again brings in members added since it was opened, before the filter is
    // applied.
    candidatos->refresh();
    // Filtering is switched off before the expression changes and back on after it; FormClose and
    // FiltraMembros follow the same pattern.
    candidatos->setFiltered(false);
    candidatos->setFilter(QStringLiteral("idFuncaoClube <> 6 AND ativo=true"));
    candidatos->setFiltered(true);
    // The reason box shows the visit on display from the start.
    dsDataChange();
}

void TfrmVisita::FormClose()
{
    // Does nothing after the first call, or when the data module or the counsellor set is already
    // gone, as can happen during destruction.
    if (closed_ || !DM || !DM->DesbravadorVisita)
        return;
    // From here on FiltraMembros leaves DM->Desbravador alone.
    closed_ = true;
    DM->DesbravadorVisita->setFiltered(false);
    // The unit filter served the member box only: later screens see the active members again.
    ds::DataSet* membros = DM->Desbravador;
    membros->setFiltered(false);
    membros->setFilter(QStringLiteral("ativo=true"));
    membros->setFiltered(true);
}

void TfrmVisita::LayoutRegular()
{
    // At 47 high the box still shows the radio buttons (y 20 to 40), but cuts off the count at y
    // 118 and the memo.
    GroupBox3->resize(GroupBox3->width(), 47);
    Label8->hide();
    DBMemo2->hide();
    // The count is cut off by the box: the keys must not reach it unseen.
    DBEdit2->setFocusPolicy(Qt::NoFocus);
    // The report label and memo move up by 96 (184 to 88, 203 to 107). The memo grows from 175 to
    // 270, so it still ends near y 377 inside the 395-high group.
    Label10->move(Label10->x(), 88);
    DBMemo1->setGeometry(DBMemo1->x(), 107, DBMemo1->width(), 270);
}

void TfrmVisita::LayoutEspecial()
{
    GroupBox3->resize(GroupBox3->width(), 147);
    Label8->show();
    DBMemo2->show();
    // With the count visible again, Tab can reach it.
    DBEdit2->setFocusPolicy(Qt::StrongFocus);
    Label10->move(Label10->x(), 184);
    DBMemo1->setGeometry(DBMemo1->x(), 203, DBMemo1->width(), 175);
}

void TfrmVisita::dsDataChange()
{
    ds::Field* motivo = DM->Visitamotivovisita;
    // A row exists while one is being edited, such as a new visit, or when the set is not empty.
    // Without a row the visit counts as regular.
    const bool temLinha = DM->Visita->isEditing() || !DM->Visita->isEmpty();
    // A reason of 2 gives the special layout; a null reason, 1 or any other value gives regular.
    const bool especial = temLinha && !motivo->isNull() && motivo->asInteger() == kMotivoEspecial;
    // One button of the pair is always checked: checking one unchecks the other.
    (especial ? rbEspecial : rbRegular)->setChecked(true);
    if (especial)
        LayoutEspecial();
    else
        LayoutRegular();
    // The unit table and the member filter then follow the visit now on display.
    PosicionaUnidade();
    FiltraMembros();
}

void TfrmVisita::rbRegularClick()
{
    // The layout follows whichever button is checked after the click.
    if (rbRegular->isChecked())
        LayoutRegular();
    else
        LayoutEspecial();
}

void TfrmVisita::rbEspecialClick()
{
    if (rbEspecial->isChecked())
        LayoutEspecial();
    else
        LayoutRegular();
}

// The unit table follows the unit the box shows.
void TfrmVisita::PosicionaUnidade()
{
    const QVariant unidade = DBLookupComboBox5->keyValue();
    // The unit table is moved only when the box holds a unit and the table is open.
    if (!unidade.isNull() && DM->Unidade->isActive())
        DM->Unidade->locate(QStringLiteral("idUnidade"), unidade);
}

void TfrmVisita::DBLookupComboBox5Exit()
{
    PosicionaUnidade();
    // Without any unit there is nothing to narrow the members by: they stay as they are.
    if (!DM->Unidade->isActive() || DM->Unidade->isEmpty())
        return;
    // The unit is read from the unit table's current row and stays in force for later visits until
    // the box is left again.
    unidadeMembros_ = DM->UnidadeidUnidade->asInteger();
    FiltraMembros();
}

void TfrmVisita::FiltraMembros()
{
    if (closed_)
        return;
    // The box offers the active members of the unit last left in the unit box (all active
    // members before that), and always holds the member the visit on display stores, so that
    // each visit shows its own member whichever unit was chosen last.
    QString filtro = unidadeMembros_
                         ? QStringLiteral("ativo=true AND idUnidade = ") + QString::number(*unidadeMembros_)
                         : QStringLiteral("ativo=true");
    ds::Field* visitado = DM->VisitaidDesbravador;
    const bool temLinha = DM->Visita->isEditing() || !DM->Visita->isEmpty();
    if (temLinha && !visitado->isNull())
        filtro = QStringLiteral("(") + filtro + QStringLiteral(") OR idDesbravador = ") +
                 QString::number(visitado->asInteger());
    ds::DataSet* membros = DM->Desbravador;
    // An unchanged filter is not reapplied, so moving between visits of the same unit and member
    // does not refilter the set.
    if (membros->filtered() && membros->filter() == filtro)
        return;
    membros->setFiltered(false);
    membros->setFilter(filtro);
    membros->setFiltered(true);
}

void TfrmVisita::btSalvarClick()
{
    ds::DataSet* visitas = DM->Visita;
    // Nothing is saved unless a visit is being edited and the user confirms.
    if (!visitas->isEditing() || !ui::confirmSave())
        return;
    ui::commitEdits(this);
    // The key is given only now, on save, which is why DBEdit1 is read-only.
    ui::drawKey(visitas, QStringLiteral("tb_visita"), QStringLiteral("idVisita"), gerarCodigo);
    // An unticked answer is stored as no, not left empty.
    for (ds::Field* resposta :
         {DM->VisitalicaoES, DM->VisitatemBiblia, DM->VisitainteresseClassebiblica, DM->Visitapaismoramjuntos,
          DM->Visitatemirmaos, DM->Visitairmaosnoclube, DM->Visitaproblemafamiliar})
        if (resposta->isNull())
            resposta->setAsBoolean(false);
    // Only one button of the pair can be checked, so exactly one reason code is written.
    if (rbRegular->isChecked())
        DM->Visitamotivovisita->setAsInteger(kMotivoRegular);
    if (rbEspecial->isChecked())
        DM->Visitamotivovisita->setAsInteger(kMotivoEspecial);
    // No message follows and the focus stays where it was.
    visitas->post();
}

void TfrmVisita::btVisualizarClick()
{
    // The print screen is built for this call only and destroyed when it returns.
    TfrmVisitaImpressao impressao;
    impressao.Visualizar();
}

void AbreVisita()
{
    // Opens the screen through ui::AbreTela and the frmVisita pointer.
    ui::AbreTela(frmVisita);
}
