/*
 * Edits the minutes of the board's meetings in DM.LivroAtas through bound fields and, once a
 * minute is stored, records which members took part in DM.LivroAtasParticipante. Query lists the
 * active members not yet in the current minute; LeMembros rereads it for AtaAtual and remembers
 * that key in ataMembros_, so dsDataChange rereads it only when the current minute has changed.
 * FiltraParticipantes narrows the shared participant table to the current minute, and cleanUp
 * removes that filter. While a minute is inserted or edited, the participant controls are hidden,
 * and imgSelecionarClick also refuses to add anyone then.
 */
#include "activities/uLivroAta.h"

#include "activities/ParticipantesComum.h"
#include "data/Exclusoes.h"
#include "data/uTabelas.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataLink.h"
#include "reports/uLivroAtaImpressao.h"

// Guarded pointer to the open screen: QPointer turns null once the screen is destroyed, and
// AbreLivroAta hands it to ui::AbreTela.
QPointer<TfrmLivroAta> frmLivroAta;

namespace {

// The :idAta parameter is bound by LeMembros. The NOT IN subquery drops members already listed for
// that minute, so a member added through imgSelecionarClick leaves the box at the next reread.
QString textoQuery()
{
    return QStringList{QStringLiteral("SELECT idDesbravador, Nome "),
                       QStringLiteral("FROM main.tb_desbravador "),
                       QStringLiteral("WHERE ativo=true AND idDesbravador NOT IN (SELECT idDesbravador FROM "
                                      "main.tb_ata_participante WHERE idAta = :idAta ) ORDER BY nome ASC")}
        .join(QLatin1Char('\n'));
}

} // namespace

TfrmLivroAta::TfrmLivroAta(QWidget* parent) : ui::RecordScreen(parent)
{
    setObjectName(QStringLiteral("frmLivroAta"));
    imgFundo = setBackground(QStringLiteral("imgFundo"), QStringLiteral("Livro Ata"));
    imgSair = setCloseSpot(QStringLiteral("imgSair"), QStringLiteral("Sair do Sistema"));
    setFocusColours(true);

    // The data sources are parented to the screen, while Query is owned through its unique_ptr and
    // runs on the shared connection.
    ds = new ds::DataSource(DM->LivroAtas, this);
    ds->setObjectName(QStringLiteral("ds"));
    dsLivroAtasParticipante = new ds::DataSource(DM->LivroAtasParticipante, this);
    dsLivroAtasParticipante->setObjectName(QStringLiteral("dsLivroAtasParticipante"));
    Query = std::make_unique<ds::QueryDataSet>(DM->Conexao.get());
    Query->setObjectName(QStringLiteral("Query"));
    Query->setSql(textoQuery());
    dsQuery = new ds::DataSource(Query.get(), this);
    dsQuery->setObjectName(QStringLiteral("dsQuery"));

    // The minute, in tab order.
    ui::Label* data =
        ui::label(this, QStringLiteral("Label1"), QRect(40, 92, 120, 16), QStringLiteral("Data da Reunião"));
    DBEdit4 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit4"), QRect(40, 110, 110, 24));
    data->setBuddy(DBEdit4); // names the field in the questions about it
    DBEdit4->bind(ds, QStringLiteral("dtata"));
    ui::Label* inicio =
        ui::label(this, QStringLiteral("Label2"), QRect(170, 92, 80, 16), QStringLiteral("Hora Início"));
    DBEdit1 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit1"), QRect(170, 110, 70, 24));
    inicio->setBuddy(DBEdit1);
    DBEdit1->bind(ds, QStringLiteral("horainicio"));
    ui::Label* fim =
        ui::label(this, QStringLiteral("Label3"), QRect(260, 92, 80, 16), QStringLiteral("Hora Fim"));
    DBEdit2 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit2"), QRect(260, 110, 70, 24));
    fim->setBuddy(DBEdit2);
    DBEdit2->bind(ds, QStringLiteral("horafim"));
    ui::Label* local =
        ui::label(this, QStringLiteral("Label4"), QRect(40, 142, 120, 16), QStringLiteral("Local"));
    DBEdit3 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit3"), QRect(40, 160, 480, 24));
    local->setBuddy(DBEdit3);
    DBEdit3->bind(ds, QStringLiteral("local"));
    ui::Label* pauta =
        ui::label(this, QStringLiteral("Label5"), QRect(40, 192, 120, 16), QStringLiteral("Pauta"));
    DBMemo1 = ui::make<ui::DBMemo>(this, QStringLiteral("DBMemo1"), QRect(40, 210, 480, 110));
    pauta->setBuddy(DBMemo1);
    DBMemo1->bind(ds, QStringLiteral("pauta"));
    ui::Label* descricao =
        ui::label(this, QStringLiteral("Label6"), QRect(40, 328, 120, 16), QStringLiteral("Descrição"));
    DBMemo2 = ui::make<ui::DBMemo>(this, QStringLiteral("DBMemo2"), QRect(40, 346, 480, 262));
    descricao->setBuddy(DBMemo2);
    DBMemo2->bind(ds, QStringLiteral("texto"));
    // Tab order follows the layout from date to description, matching setFirstField(DBEdit4)
    // below.
    setTabOrder(DBEdit4, DBEdit1);
    setTabOrder(DBEdit1, DBEdit2);
    setTabOrder(DBEdit2, DBEdit3);
    setTabOrder(DBEdit3, DBMemo1);
    setTabOrder(DBMemo1, DBMemo2);

    // The participants, shown with the stored minute on screen.
    Label7 =
        ui::label(this, QStringLiteral("Label7"), QRect(560, 92, 260, 16), QStringLiteral("Desbravador"));
    DBLookupComboBox1 =
        ui::make<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"), QRect(560, 110, 260, 24));
    DBLookupComboBox1->setListSource(dsQuery, QStringLiteral("idDesbravador"), QStringLiteral("Nome"));
    imgSelecionar = ui::createPictureButton(this, QStringLiteral("imgSelecionar"), QStringLiteral("+"),
                                            ui::ButtonLook::Normal, QRect(826, 110, 24, 24));
    imgSelecionar->setHint(QStringLiteral("Incluir o desbravador na reunião"));
    Label8 = ui::label(this, QStringLiteral("Label8"), QRect(560, 142, 290, 16),
                       QStringLiteral("Participantes da Reunião"));
    DBLookupListBox1 =
        ui::make<ui::DBLookupListBox>(this, QStringLiteral("DBLookupListBox1"), QRect(560, 160, 290, 400));
    DBLookupListBox1->setListSource(dsLivroAtasParticipante, QStringLiteral("idDesbravador"),
                                    QStringLiteral("lkDesbravador"));
    // The list is left out of the tab chain but still takes focus on a click, which is how the
    // Delete key reaches DBLookupListBox1KeyDown.
    DBLookupListBox1->setFocusPolicy(Qt::ClickFocus);
    Label9 = ui::label(this, QStringLiteral("Label9"), QRect(560, 566, 290, 34),
                       QStringLiteral("* Para apagar um participante, selecione o participante na lista e "
                                      "pressione DELETE."));
    Label9->setWordWrap(true);
    // Hidden from the start; they appear only through dsDataChange, a successful save or a cancel,
    // when a minute is being browsed.
    MostraControles(false);
    MostraDica(false);

    DBNavigator1 = ui::make<ui::DBNavigator>(this, QStringLiteral("DBNavigator1"), QRect(740, 626, 120, 22));
    DBNavigator1->setDataSource(ds);
    DBNavigator1->setVisibleButtons(
        {ui::NavButton::First, ui::NavButton::Prior, ui::NavButton::Next, ui::NavButton::Last});
    DBNavigator1->setHints({QStringLiteral("Primeiro registro"), QStringLiteral("Registro anterior"),
                            QStringLiteral("Próximo registro"), QStringLiteral("Último registro")});

    // The generator is kept so that btSalvarClick can pass the same one to ui::saveRecord for
    // tb_ata.idAta.
    gerarCodigo = GeradorDeCodigo();
    setRecord(ds, QStringLiteral("tb_ata"), QStringLiteral("idAta"));
    pnControle = createToolbar(QRect(20, 626, 640, 22));
    // The Imprimir pair is registered as live only while browsing, so an unsaved minute cannot be
    // printed from the toolbar.
    btVisualizar = pnControle
                       ->addPair(QStringLiteral("btVisualizar"), QStringLiteral("btVisualizarOff"),
                                 QStringLiteral("Imprimir"), 530, ui::RecordToolbar::Live::WhileBrowsing)
                       .live;
    pnControle->AlternaBotoes(ds);
    setFirstField(DBEdit4);

    connect(btVisualizar, &ui::Picture::clicked, this, &TfrmLivroAta::btVisualizarClick);
    connect(imgSelecionar, &ui::Picture::clicked, this, &TfrmLivroAta::imgSelecionarClick);
    connect(ds, &ds::DataSource::stateChanged, this, &TfrmLivroAta::dsStateChange);
    connect(ds, &ds::DataSource::dataChanged, this, &TfrmLivroAta::dsDataChange);
    connect(dsLivroAtasParticipante, &ds::DataSource::stateChanged, this,
            &TfrmLivroAta::dsLivroAtasParticipanteStateChange);
    // Routes the list's key presses to DBLookupListBox1KeyDown.
    new FiltroTeclas(DBLookupListBox1, [this](QKeyEvent* e) { DBLookupListBox1KeyDown(e); });
    // Brings the participant controls in line with whatever state DM.LivroAtas is already in when
    // the screen is built.
    dsStateChange();
}

void TfrmLivroAta::firstShow()
{
    FormShow();
    // A stored minute shown from the opening on has its participants at hand, as after any move.
    if (!DM->LivroAtas->isEditing() && AtaAtual() != 0)
        dsDataChange();
}

void TfrmLivroAta::FormShow()
{
    LeMembros();
}

// Returns 0 whenever there is no stored minute to attach participants to: the table is closed or
// empty, or the row is still being inserted and has no saved key. For example, after "novo" this
// returns 0 until the save succeeds.
qint64 TfrmLivroAta::AtaAtual() const
{
    ds::DataSet* atas = DM->LivroAtas;
    if (!atas->isActive() || atas->isEmpty() || atas->state() == ds::State::Insert)
        return 0;
    return DM->LivroAtasidAta->asInteger();
}

void TfrmLivroAta::LeMembros()
{
    // The key is recorded before reopening, so that dsDataChange can compare it against the
    // current minute.
    ataMembros_ = AtaAtual();
    Query->close();
    // The query is closed before the new key is bound, and reopening it reruns the select for that
    // minute.
    Query->query().bindInt(QStringLiteral("idAta"), ataMembros_);
    Query->open();
}

void TfrmLivroAta::FiltraParticipantes()
{
    FiltraPorChave(DM->LivroAtasParticipante, QStringLiteral("idAta"), AtaAtual());
}

void TfrmLivroAta::MostraControles(bool visivel)
{
    for (QWidget* w : {static_cast<QWidget*>(Label7), static_cast<QWidget*>(DBLookupComboBox1),
                       static_cast<QWidget*>(imgSelecionar), static_cast<QWidget*>(Label8),
                       static_cast<QWidget*>(DBLookupListBox1)})
        w->setVisible(visivel);
}

void TfrmLivroAta::MostraDica(bool visivel)
{
    Label9->setVisible(visivel);
}

void TfrmLivroAta::dsStateChange()
{
    // Only hides the controls. Showing them again is left to dsDataChange, btSalvarClick or
    // btCancelarClick once editing ends.
    if (DM->LivroAtas->isEditing())
        MostraControles(false);
}

// For example, moving from minute 5 to minute 7 finds ataMembros_ at 5, so the member box is
// reread for 7. A later data change on minute 7 filters the participants again but skips the
// query.
void TfrmLivroAta::dsDataChange()
{
    if (DM->LivroAtas->isEditing())
        return;
    MostraControles(true);
    MostraDica(true);
    if (!DM->LivroAtas->isEmpty())
        FiltraParticipantes();
    // The member box offers those not yet taking part in the minute on screen, whichever way it
    // became current.
    if (ataMembros_ != AtaAtual())
        LeMembros();
}

void TfrmLivroAta::btnovoClick()
{
    MostraControles(false);
    MostraDica(false);
    DM->LivroAtas->insert();
    DBEdit4->setFocus();
}

void TfrmLivroAta::btEditarClick()
{
    MostraControles(false);
    DM->LivroAtas->edit();
    DBEdit4->setFocus();
}

void TfrmLivroAta::btSalvarClick()
{
    // On a failed save the method returns with the participant controls still hidden and the row
    // still in edit.
    if (!ui::saveRecord(DM->LivroAtas, this, QStringLiteral("tb_ata"), QStringLiteral("idAta"), gerarCodigo))
        return;
    ui::inform(QStringLiteral("Informe ao lado os participantes da reunião."),
               QStringLiteral("Informar Participantes"));
    MostraControles(true);
    MostraDica(true);
    // AtaAtual now returns the saved key, since the row has left Insert, so the list shows this
    // minute's participants, which is none for a new minute.
    FiltraParticipantes();
    // The participants are chosen now, also when the minute was saved on closing.
    stayOpenForNextStep();
}

void TfrmLivroAta::btCancelarClick()
{
    // If the cancel is refused, the controls stay hidden.
    if (!ui::cancelRecord(DM->LivroAtas))
        return;
    focusToolbar();
    MostraControles(true);
    MostraDica(true);
}

void TfrmLivroAta::btApagarClick()
{
    ds::DataSet* atas = DM->LivroAtas;
    // An empty table has nothing to delete, and the method neither asks nor moves focus.
    if (atas->isEmpty())
        return;
    const QString titulo = QStringLiteral("Excluir Atividade");
    // The minute asked about and deleted as the file holds it now.
    if (!ui::rowStillThere(atas, titulo)) {
        // The row has vanished from the file, so the participant table is reloaded to drop any
        // rows that went with it.
        DM->LivroAtasParticipante->refresh();
        focusToolbar();
        return;
    }
    if (ui::confirmDelete(QStringLiteral("Deseja apagar as informações da reunião do dia "), DBEdit4->text(),
                          titulo)) {
        // The minute goes with its participants, all or nothing: rows left behind would print as
        // participants of no minute.
        const qint64 ata = AtaAtual();
        // The key is read before the delete, while the minute is still the current row.
        exclusao::apagaAta(*DM->Conexao, *atas, ata);
        DM->LivroAtasParticipante->refresh();
    }
    focusToolbar();
}

// Any row inserted into the participant table through this data source receives a fresh
// tb_ata_participante key as soon as it enters Insert.
void TfrmLivroAta::dsLivroAtasParticipanteStateChange()
{
    if (DM->LivroAtasParticipante->state() == ds::State::Insert)
        DM->LivroAtasParticipanteidAtaParticipante->setAsInteger(
            DM->GerarCodigo(QStringLiteral("tb_ata_participante"), QStringLiteral("idAtaParticipante")));
}

// Refusals and failed inserts both end in the catch, so either one shows the same message. Either
// way, the member box and the participant list are reread afterwards.
void TfrmLivroAta::imgSelecionarClick()
{
    ds::DataSet* participantes = DM->LivroAtasParticipante;
    try {
        // A participant needs a saved minute and a member from the list: no row with key 0.
        if (AtaAtual() == 0 || DM->LivroAtas->isEditing() || !Query->isActive() || Query->isEmpty())
            throw ds::DataSetError(MensagemParticipanteNaoInserido());
        const qint64 membro = Query->fieldByName(QStringLiteral("idDesbravador"))->asInteger();
        participantes->insert();
        DM->LivroAtasParticipanteidAtaParticipante->setAsInteger(
            DM->GerarCodigo(QStringLiteral("tb_ata_participante"), QStringLiteral("idAtaParticipante")));
        DM->LivroAtasParticipanteidAta->setAsInteger(AtaAtual());
        DM->LivroAtasParticipanteidDesbravador->setAsInteger(membro);
        participantes->post();
    } catch (...) {
        ui::inform(MensagemParticipanteNaoInserido(), QStringLiteral("Erro"), ui::Icon::Stop);
        // A half-made participant row is dropped, so the shared table is not left in Insert.
        if (participantes->isEditing())
            participantes->cancel();
    }
    // The added member drops out of the box, because the NOT IN subquery now finds them listed for
    // this minute.
    LeMembros();
    FiltraParticipantes();
}

void TfrmLivroAta::DBLookupListBox1KeyDown(QKeyEvent* event)
{
    // Other keys are left to the list's usual handling.
    if (event->key() != Qt::Key_Delete)
        return;
    // An empty list has nothing to remove, and says nothing.
    ds::DataSet* participantes = DM->LivroAtasParticipante;
    if (!participantes->isActive() || participantes->isEmpty() || participantes->isEditing())
        return;
    // The participant the list shows selected, as the file holds it now.
    if (ui::rowStillThere(participantes, QStringLiteral("Excluir Participante")))
        exclusao::apagaParticipanteAta(*DM->Conexao, DM->LivroAtasParticipanteidAtaParticipante->asInteger());
    // Focus moves to the toolbar and the table is reloaded even when the row was already gone, so
    // the list matches the file.
    pnControle->setFocus();
    participantes->refresh();
}

void TfrmLivroAta::btVisualizarClick()
{
    // The printout lists the participants of the minute it prints, also before the current
    // minute first changed.
    if (!DM->LivroAtas->isEmpty() && !DM->LivroAtas->isEditing())
        FiltraParticipantes();
    // The report screen lives only for this call and is destroyed once Visualizar returns.
    TfrmRelAta impressao;
    impressao.Visualizar();
}

void TfrmLivroAta::cleanUp()
{
    // Clears the filter left by FiltraParticipantes, so the shared table is no longer narrowed to
    // one minute after this screen.
    DM->LivroAtasParticipante->setFiltered(false);
}

void AbreLivroAta()
{
    ui::AbreTela(frmLivroAta);
}
