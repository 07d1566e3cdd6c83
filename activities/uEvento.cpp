/*
 * Runs the events screen over DM->Evento beside a participant area fed by three queries bound to
 * an event key. Qry lists active members not yet in the event for the combo, QryEvento lists its
 * participants for the list box, and QryDesbravadores feeds the participant print. EventoAtual
 * gives the key, or 0 while no event is stored. Le rereads one query for that key, remembering it
 * for Qry and QryEvento, so that AcompanhaEvento rereads only stale ones after a row change. The +
 * picture stores a participant, Delete on the list removes one, and deleting the event takes its
 * participants along.
 */
#include "activities/uEvento.h"

#include "activities/ParticipantesComum.h"
#include "data/Exclusoes.h"
#include "data/uTabelas.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataLink.h"
#include "reports/uEventoAutorizacaoImpressao.h"
#include "reports/uEventoParticipanteImpressao.h"

// The single screen, opened by AbreEvento through ui::AbreTela; as a QPointer it reads null once
// destroyed.
QPointer<TfrmEvento> frmEvento;

namespace {

// A data edit bound to one column of the event source.
ui::DBEdit* campo(QWidget* pai, const QString& nome, const QRect& r, ds::DataSource* ds,
                  const QString& coluna)
{
    auto* e = ui::make<ui::DBEdit>(pai, nome, r);
    e->bind(ds, coluna);
    return e;
}

// Active members not already participants of :idEvento, by name: the choices the combo offers.
const QStringList kQry = {
    QStringLiteral("SELECT idDesbravador, Nome "), QStringLiteral("FROM main.tb_desbravador "),
    QStringLiteral(
        "WHERE ativo=true AND idDesbravador NOT IN (SELECT idDesbravador FROM main.tb_desbravador_evento "
        "WHERE idEvento = :idEvento ) ORDER BY nome ASC")};

// Each participant of :idEvento joined to its member's name, ordered by name. The row carries the
// participant key idDesbravadorEvento, which Delete removes by.
const QStringList kQryEvento = {
    QStringLiteral(
        "SELECT tb_desbravador.idDesbravador, tb_desbravador.Nome, tb_desbravador_evento.idDesbravador, "
        "tb_desbravador_evento.idEvento, tb_desbravador_evento.idDesbravadorEvento"),
    QStringLiteral("FROM main.tb_desbravador_evento INNER JOIN main.tb_desbravador ON "
                   "tb_desbravador_evento.idDesbravador = "
                   "tb_desbravador.idDesbravador"),
    QStringLiteral("WHERE (((tb_desbravador_evento.idEvento)= :idEvento))"),
    QStringLiteral("ORDER BY tb_desbravador.Nome;")};

// The query is owned by the returned pointer and holds the lines joined by newlines; it is not
// opened here.
std::unique_ptr<ds::QueryDataSet> consulta(const QString& nome, const QStringList& linhas)
{
    auto q = std::make_unique<ds::QueryDataSet>(DM->Conexao.get());
    q->setObjectName(nome);
    q->setSql(linhas.join(QLatin1Char('\n')));
    return q;
}

} // namespace

TfrmEvento::TfrmEvento(QWidget* parent) : ui::RecordScreen(parent)
{
    setObjectName(QStringLiteral("frmEvento"));
    imgFundo = setBackground(QStringLiteral("imgFundo"), QStringLiteral("Campori e Eventos"));
    imgSair = setCloseSpot(QStringLiteral("imgSair"), QStringLiteral("Sair do Sistema"));
    setFocusColours(true);
    setKeyNavigation(true);

    ds = new ds::DataSource(DM->Evento, this);
    ds->setObjectName(QStringLiteral("ds"));
    Qry = consulta(QStringLiteral("Qry"), kQry);
    QryEvento = consulta(QStringLiteral("QryEvento"), kQryEvento);
    // Both joined tables give an idDesbravador; the join makes them equal.
    QryEvento->addField(QStringLiteral("tb_desbravador.idDesbravador"), QStringLiteral("idDesbravador"),
                        ds::FieldType::Integer);
    QryEvento->addField(QStringLiteral("Nome"), QStringLiteral("Nome"), ds::FieldType::String);
    QryEvento->addField(QStringLiteral("tb_desbravador_evento.idDesbravador"),
                        QStringLiteral("idDesbravador"), ds::FieldType::Integer);
    QryEvento->addField(QStringLiteral("idEvento"), QStringLiteral("idEvento"), ds::FieldType::Integer);
    QryEvento->addField(QStringLiteral("idDesbravadorEvento"), QStringLiteral("idDesbravadorEvento"),
                        ds::FieldType::Integer);
    QryDesbravadores = consulta(QStringLiteral("QryDesbravadores"), LinhasQryDesbravadores());
    // Sources for the combo (Qry) and the list box (QryEvento).
    dsQry = new ds::DataSource(Qry.get(), this);
    dsQry->setObjectName(QStringLiteral("dsQry"));
    dsQryEvento = new ds::DataSource(QryEvento.get(), this);
    dsQryEvento->setObjectName(QStringLiteral("dsQryEvento"));

    // The event, in tab order.
    ui::Label* descricao = ui::label(this, QStringLiteral("Label1"), QRect(40, 88, 300, 16),
                                     QStringLiteral("Descrição do Evento"));
    DBEdit2 =
        campo(this, QStringLiteral("DBEdit2"), QRect(40, 106, 440, 24), ds, QStringLiteral("Descricao"));
    descricao->setBuddy(DBEdit2); // names the field in the questions about it
    // Description and place are turned to upper case.
    DBEdit2->setCharCase(ui::CharCase::Upper);
    ui::Label* inicio =
        ui::label(this, QStringLiteral("Label2"), QRect(40, 138, 120, 16), QStringLiteral("Data de Início"));
    DBEdit3 =
        campo(this, QStringLiteral("DBEdit3"), QRect(40, 156, 110, 24), ds, QStringLiteral("dtInicioEvento"));
    inicio->setBuddy(DBEdit3);
    ui::Label* encerramento = ui::label(this, QStringLiteral("Label3"), QRect(170, 138, 145, 16),
                                        QStringLiteral("Data de Encerramento"));
    DBEdit7 =
        campo(this, QStringLiteral("DBEdit7"), QRect(170, 156, 110, 24), ds, QStringLiteral("dtFinalEvento"));
    encerramento->setBuddy(DBEdit7);
    ui::Label* local =
        ui::label(this, QStringLiteral("Label4"), QRect(320, 138, 120, 16), QStringLiteral("Local"));
    DBEdit1 =
        campo(this, QStringLiteral("DBEdit1"), QRect(320, 156, 250, 24), ds, QStringLiteral("LocalEvento"));
    local->setBuddy(DBEdit1);
    DBEdit1->setCharCase(ui::CharCase::Upper);

    auto* saida = ui::make<ui::GroupBox>(this, QStringLiteral("GroupBox1"), QRect(40, 190, 260, 70));
    saida->setTitle(QStringLiteral("    Saída para o Evento   "));
    ui::Label* dataSaida =
        ui::label(saida, QStringLiteral("Label5"), QRect(12, 20, 100, 14), QStringLiteral("Data"));
    DBEdit4 = campo(saida, QStringLiteral("DBEdit4"), QRect(12, 36, 110, 24), ds, QStringLiteral("dtSaida"));
    dataSaida->setBuddy(DBEdit4);
    ui::Label* horaSaida =
        ui::label(saida, QStringLiteral("Label6"), QRect(140, 20, 80, 14), QStringLiteral("Hora"));
    DBEdit5 =
        campo(saida, QStringLiteral("DBEdit5"), QRect(140, 36, 70, 24), ds, QStringLiteral("HoraSaida"));
    horaSaida->setBuddy(DBEdit5);
    auto* retorno = ui::make<ui::GroupBox>(this, QStringLiteral("GroupBox2"), QRect(310, 190, 260, 70));
    retorno->setTitle(QStringLiteral("    Retorno do Evento   "));
    ui::Label* dataRetorno =
        ui::label(retorno, QStringLiteral("Label7"), QRect(12, 20, 100, 14), QStringLiteral("Data"));
    DBEdit6 =
        campo(retorno, QStringLiteral("DBEdit6"), QRect(12, 36, 110, 24), ds, QStringLiteral("dtRetorno"));
    dataRetorno->setBuddy(DBEdit6);
    ui::Label* horaRetorno =
        ui::label(retorno, QStringLiteral("Label8"), QRect(140, 20, 80, 14), QStringLiteral("Hora"));
    DBEdit8 =
        campo(retorno, QStringLiteral("DBEdit8"), QRect(140, 36, 70, 24), ds, QStringLiteral("HoraRetorno"));
    horaRetorno->setBuddy(DBEdit8);

    ui::Label* codigo =
        ui::label(this, QStringLiteral("Label9"), QRect(500, 88, 70, 16), QStringLiteral("Código"));
    DBEdit9 = campo(this, QStringLiteral("DBEdit9"), QRect(500, 106, 70, 24), ds, QStringLiteral("idEvento"));
    codigo->setBuddy(DBEdit9);
    // The key is drawn on saving: shown, never typed.
    DBEdit9->setReadOnly(true);
    DBEdit9->setFocusPolicy(Qt::NoFocus);
    QPalette cinza = DBEdit9->palette();
    cinza.setColor(QPalette::Base, QColor(192, 192, 192));
    DBEdit9->setPalette(cinza);

    // DBEdit9 is left out of the chain; tab runs description, dates, place, departure, return.
    setTabOrder(DBEdit2, DBEdit3);
    setTabOrder(DBEdit3, DBEdit7);
    setTabOrder(DBEdit7, DBEdit1);
    setTabOrder(DBEdit1, DBEdit4);
    setTabOrder(DBEdit4, DBEdit5);
    setTabOrder(DBEdit5, DBEdit6);
    setTabOrder(DBEdit6, DBEdit8);

    // The list of events: the only way to move between them.
    ui::label(this, QStringLiteral("Label10"), QRect(40, 272, 200, 16), QStringLiteral("Lista de Eventos"));
    DBGrid1 = ui::make<ui::DBGrid>(this, QStringLiteral("DBGrid1"), QRect(40, 290, 530, 326));
    DBGrid1->setDataSource(ds);
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumn(QStringLiteral("idEvento"), QStringLiteral("Evento"), 48);
    DBGrid1->addColumn(QStringLiteral("Descricao"), QStringLiteral("   Descrição"), 200);
    DBGrid1->addColumn(QStringLiteral("dtInicioEvento"), QStringLiteral("Dt. Início"), 80);
    DBGrid1->addColumn(QStringLiteral("dtFinalEvento"), QStringLiteral("Dt. Encerramento"), 110);
    DBGrid1->addColumn(QStringLiteral("dtSaida"), QStringLiteral("Dt. Saída"), 80);
    DBGrid1->addColumn(QStringLiteral("dtRetorno"), QStringLiteral("Dt. Retorno"), 80);
    DBGrid1->onDrawColumnCell = [](ui::CellDraw& cell) { ui::PintaGradeZebrada(cell); };
    // A click rereads both queries, whatever event they remember.
    connect(DBGrid1, &ui::DBGrid::cellClick, this, [this](int) { DBGrid1CellClick(); });

    // The participants, shown with the stored event on screen.
    Label11 =
        ui::label(this, QStringLiteral("Label11"), QRect(590, 88, 230, 16), QStringLiteral("Desbravador"));
    DBLookupComboBox1 =
        ui::make<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"), QRect(590, 106, 230, 24));
    // The combo has no data field: it only offers Qry's rows, and the + picture reads Qry's
    // current row.
    DBLookupComboBox1->setListSource(dsQry, QStringLiteral("idDesbravador"), QStringLiteral("Nome"));
    imgSelecionar = ui::createPictureButton(this, QStringLiteral("imgSelecionar"), QStringLiteral("+"),
                                            ui::ButtonLook::Normal, QRect(826, 106, 24, 24));
    imgSelecionar->setHint(QStringLiteral("Incluir o desbravador no evento"));
    Label12 =
        ui::label(this, QStringLiteral("Label12"), QRect(590, 138, 260, 16), QStringLiteral("Participantes"));
    DBLookupListBox1 =
        ui::make<ui::DBLookupListBox>(this, QStringLiteral("DBLookupListBox1"), QRect(590, 156, 260, 420));
    // Keyed on the member's id. The participant key for Delete is read from QryEvento's current
    // row instead.
    DBLookupListBox1->setListSource(dsQryEvento, QStringLiteral("tb_desbravador.idDesbravador"),
                                    QStringLiteral("Nome"));
    // Reached by click only, not by tab.
    DBLookupListBox1->setFocusPolicy(Qt::ClickFocus);
    Label13 = ui::label(this, QStringLiteral("Label13"), QRect(590, 582, 260, 34),
                        QStringLiteral("* Para apagar um participante, selecione o participante na lista e "
                                       "pressione DELETE."));
    Label13->setWordWrap(true);
    // The participant controls start hidden and appear on the first data change outside an edit.
    MostraParticipantes(false);

    gerarCodigo = GeradorDeCodigo();
    setRecord(ds, QStringLiteral("tb_evento"), QStringLiteral("idEvento"));
    pnControle = createToolbar(QRect(20, 626, 745, 22));
    using Live = ui::RecordToolbar::Live;
    btParticipantes = pnControle
                          ->addPair(QStringLiteral("btParticipantes"), QStringLiteral("btParticipantesOff"),
                                    QStringLiteral("Participantes"), 530, Live::WhileBrowsing)
                          .live;
    btAutorizacao = pnControle
                        ->addPair(QStringLiteral("btAutorizacao"), QStringLiteral("btAutorizacaoOff"),
                                  QStringLiteral("Autorização"), 636, Live::WhileBrowsing)
                        .live;
    pnControle->AlternaBotoes(ds);
    setFirstField(DBEdit2);

    connect(btParticipantes, &ui::Picture::clicked, this, &TfrmEvento::btParticipantesClick);
    connect(btAutorizacao, &ui::Picture::clicked, this, &TfrmEvento::btAutorizacaoClick);
    connect(imgSelecionar, &ui::Picture::clicked, this, &TfrmEvento::imgSelecionarClick);
    connect(ds, &ds::DataSource::stateChanged, this, &TfrmEvento::dsStateChange);
    connect(ds, &ds::DataSource::dataChanged, this, &TfrmEvento::dsDataChange);
    // The filter is parented to the list box, so it goes with it, and it sends each key press
    // there to DBLookupListBox1KeyDown.
    new FiltroTeclas(DBLookupListBox1, [this](QKeyEvent* e) { DBLookupListBox1KeyDown(e); });
}

void TfrmEvento::firstShow()
{
    FormShow();
    // A stored event shown from the opening on has its participants at hand, as after a click in
    // the list.
    if (!DM->Evento->isEditing() && EventoAtual() != 0)
        dsDataChange();
}

void TfrmEvento::FormShow()
{
    // Only the participant list is read here; firstShow's call to dsDataChange brings Qry up to
    // date.
    Le(QryEvento.get());
}

qint64 TfrmEvento::EventoAtual() const
{
    // 0 stands for no stored event: an inactive or empty dataset, or a new row whose key is only
    // drawn on saving.
    ds::DataSet* eventos = DM->Evento;
    if (!eventos->isActive() || eventos->isEmpty() || eventos->state() == ds::State::Insert)
        return 0;
    return DM->EventoidEvento->asInteger();
}

// Qry and QryEvento record the key just read, which AcompanhaEvento compares; QryDesbravadores is
// read fresh for each print.
void TfrmEvento::Le(ds::QueryDataSet* query)
{
    const qint64 evento = EventoAtual();
    query->close();
    query->query().bindInt(QStringLiteral("idEvento"), evento);
    query->open();
    if (query == Qry.get())
        eventoQry_ = evento;
    else if (query == QryEvento.get())
        eventoQryEvento_ = evento;
}

void TfrmEvento::AcompanhaEvento()
{
    // However the current event changed (a click, a key, a refresh), both lists show its members:
    // a removal must never reach a participant of the event left behind.
    const qint64 evento = EventoAtual();
    // Moving from event 4 to 7 rereads both; a refresh that keeps 7 current rereads neither.
    if (eventoQry_ != evento)
        Le(Qry.get());
    if (eventoQryEvento_ != evento)
        Le(QryEvento.get());
}

void TfrmEvento::FiltraParticipantes()
{
    // Sets the participant dataset's filter to "idEvento = N" for the current event.
    FiltraPorChave(DM->DesbravadorEvento, QStringLiteral("idEvento"), EventoAtual());
}

void TfrmEvento::MostraParticipantes(bool visivel)
{
    // The whole participant area: combo, + picture, labels and list.
    for (QWidget* w : {static_cast<QWidget*>(Label11), static_cast<QWidget*>(DBLookupComboBox1),
                       static_cast<QWidget*>(imgSelecionar), static_cast<QWidget*>(Label12),
                       static_cast<QWidget*>(DBLookupListBox1), static_cast<QWidget*>(Label13)})
        w->setVisible(visivel);
}

void TfrmEvento::HabilitaInclusao()
{
    // The + picture works only for a stored event.
    imgSelecionar->setEnabled(EventoAtual() != 0);
}

// An insert makes EventoAtual 0, so the + picture greys out until the save.
void TfrmEvento::dsStateChange()
{
    // The toolbar follows the state by itself; the participant area is left as it is.
    HabilitaInclusao();
}

void TfrmEvento::dsDataChange()
{
    // While the event is being typed the participant area is left alone. Outside an edit it is
    // shown, filtered, and its queries brought up to date.
    HabilitaInclusao();
    if (DM->Evento->isEditing())
        return;
    MostraParticipantes(true);
    // An empty dataset has no event to filter by.
    if (!DM->Evento->isEmpty())
        FiltraParticipantes();
    AcompanhaEvento();
}

void TfrmEvento::DBGrid1CellClick()
{
    Le(Qry.get());
    Le(QryEvento.get());
}

void TfrmEvento::btnovoClick()
{
    // Hidden while the new event has no key, since EventoAtual is 0 in Insert.
    MostraParticipantes(false);
    DM->Evento->insert();
    DBEdit2->setFocus();
}

void TfrmEvento::btSalvarClick()
{
    // On a true result the user is asked for participants, and the area opens for the saved event.
    if (ui::saveRecord(DM->Evento, this, QStringLiteral("tb_evento"), QStringLiteral("idEvento"),
                       gerarCodigo)) {
        ui::inform(QStringLiteral("Informe ao lado os participantes do Evento."),
                   QStringLiteral("Informar Participantes"));
        MostraParticipantes(true);
        // The event just saved stays current (a new one is the last of the list), so the
        // participants the message asks for go to it.
        const qint64 salvo = EventoAtual();
        // A refresh may move the cursor: the key read just before finds the row again, else the
        // cursor goes to the last row.
        DM->Evento->refresh();
        if (!DM->Evento->locate(QStringLiteral("idEvento"), salvo))
            DM->Evento->last();
        // Both queries are reread for the saved event, so the combo offers its non-participants at
        // once.
        Le(Qry.get());
        Le(QryEvento.get());
        HabilitaInclusao();
        // The participants are chosen now, also when the event was saved on closing.
        stayOpenForNextStep();
    }
    // Focus returns to the toolbar whether or not the save went through.
    focusToolbar();
}

void TfrmEvento::btCancelarClick()
{
    if (ui::cancelRecord(DM->Evento))
        focusToolbar();
}

// Three checks in order: rows exist, the row is still in the file, and the user agrees. Any no
// skips the delete.
void TfrmEvento::btApagarClick()
{
    ds::DataSet* eventos = DM->Evento;
    const QString titulo = QStringLiteral("Excluir Evento");
    // The event asked about and deleted as the file holds it now.
    if (!eventos->isEmpty() && ui::rowStillThere(eventos, titulo) &&
        ui::confirmDelete(QStringLiteral("Deseja apagar as informações do Evento: "), DBEdit2->text(),
                          titulo)) {
        // The key is taken before the delete, since the refreshes below move the current row.
        const qint64 evento = EventoAtual();
        FiltraParticipantes();
        // The event goes with its participants, all or nothing.
        exclusao::apagaEvento(*DM->Conexao, *eventos, evento);
        // Both datasets are refreshed so neither still shows the deleted rows.
        DM->DesbravadorEvento->refresh();
        eventos->refresh();
    }
    // Runs even when nothing was deleted, rereading the list for whatever event is current.
    Le(QryEvento.get());
}

void TfrmEvento::imgSelecionarClick()
{
    ds::DataSet* participantes = DM->DesbravadorEvento;
    // A participant belongs to a saved event: there is none to add to yet.
    if (EventoAtual() == 0) {
        ui::inform(QStringLiteral("Salve o evento antes de informar os participantes."),
                   QStringLiteral("Informar Participantes"), ui::Icon::Exclamation);
        return;
    }
    try {
        // A participant needs a member from the list: no row with key 0.
        if (!Qry->isActive() || Qry->isEmpty())
            throw ds::DataSetError(MensagemParticipanteNaoInserido());
        const qint64 membro = Qry->fieldByName(QStringLiteral("idDesbravador"))->asInteger();
        participantes->insert();
        // The new participant row takes a key from DM->GerarCodigo for tb_desbravador_evento, the
        // current event and the chosen member.
        DM->DesbravadorEventoidDesbravadorEvento->setAsInteger(
            DM->GerarCodigo(QStringLiteral("tb_desbravador_evento"), QStringLiteral("idDesbravadorEvento")));
        DM->DesbravadorEventoidEvento->setAsInteger(EventoAtual());
        DM->DesbravadorEventoidDesbravador->setAsInteger(membro);
        participantes->post();
    } catch (...) {
        ui::inform(MensagemParticipanteNaoInserido(), QStringLiteral("Erro"), ui::Icon::Stop);
        if (participantes->isEditing())
            participantes->cancel();
    }
    // Reread whether or not the insert went through, so an added member leaves the combo and joins
    // the list.
    Le(Qry.get());
    Le(QryEvento.get());
    FiltraParticipantes();
}

void TfrmEvento::DBLookupListBox1KeyDown(QKeyEvent* event)
{
    // Only the Delete key acts. Every key still reaches the list box, since the filter returns
    // false.
    if (event->key() != Qt::Key_Delete)
        return;
    // An empty list has nothing to remove, and says nothing.
    if (!QryEvento->isActive() || QryEvento->isEmpty())
        return;
    // The participant the list shows selected, by its key; one removed meanwhile is said.
    const qint64 participante = QryEvento->fieldByName(QStringLiteral("idDesbravadorEvento"))->asInteger();
    DM->LeTabelasAlteradas();
    // On a false result the user is told the row is gone; the lists are refreshed either way.
    if (!exclusao::apagaParticipanteEvento(*DM->Conexao, participante))
        ui::inform(QStringLiteral("Este registro não existe mais: foi excluído fora desta tela."),
                   QStringLiteral("Excluir Participante"), ui::Icon::Exclamation);
    pnControle->setFocus();
    // The list is refreshed in place rather than reread through Le, so its remembered event stays
    // as it was.
    QryEvento->refresh();
    // The authorizations print from the participant dataset: the removed row must not stay in it.
    DM->DesbravadorEvento->refresh();
}

void TfrmEvento::btParticipantesClick()
{
    // Reread for the current event just before printing, so the print follows the event on screen.
    Le(QryDesbravadores.get());
    TfrmEventoParticipanteImpressao impressao({QryDesbravadores.get()});
    impressao.Visualizar();
}

void TfrmEvento::btAutorizacaoClick()
{
    // One page per participant of the current event, also before the current event first changed.
    if (!DM->Evento->isEmpty() && !DM->Evento->isEditing())
        FiltraParticipantes();
    TfrmEventoAutorizacaoImpressao impressao;
    impressao.Visualizar();
}

void AbreEvento()
{
    ui::AbreTela(frmEvento);
}
