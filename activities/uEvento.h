#pragma once
// Club events (camporis and the like) in DM.Evento and their participants in
// DM.DesbravadorEvento, with the participant list and the parents' authorizations to print.
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/RecordScreen.h"

#include <QPointer>
#include <memory>

class TfrmEvento;
extern QPointer<TfrmEvento> frmEvento;

class TfrmEvento : public ui::RecordScreen {
    Q_OBJECT
  public:
    explicit TfrmEvento(QWidget* parent = nullptr);

    ui::Picture* imgFundo = nullptr;
    ui::Picture* imgSair = nullptr;
    ds::DataSource* ds = nullptr;                       // on DM.Evento
    std::unique_ptr<ds::QueryDataSet> Qry;              // active members not yet taking part
    std::unique_ptr<ds::QueryDataSet> QryEvento;        // the participants
    std::unique_ptr<ds::QueryDataSet> QryDesbravadores; // the participant list printout's rows
    ds::DataSource* dsQry = nullptr;
    ds::DataSource* dsQryEvento = nullptr;
    ui::DBEdit* DBEdit2 = nullptr; // Descricao
    ui::DBEdit* DBEdit3 = nullptr; // dtInicioEvento
    ui::DBEdit* DBEdit7 = nullptr; // dtFinalEvento
    ui::DBEdit* DBEdit1 = nullptr; // LocalEvento
    ui::DBEdit* DBEdit4 = nullptr; // dtSaida
    ui::DBEdit* DBEdit5 = nullptr; // HoraSaida
    ui::DBEdit* DBEdit6 = nullptr; // dtRetorno
    ui::DBEdit* DBEdit8 = nullptr; // HoraRetorno
    ui::DBEdit* DBEdit9 = nullptr; // idEvento
    ui::DBGrid* DBGrid1 = nullptr; // "Lista de Eventos"
    ui::RecordToolbar* pnControle = nullptr;
    ui::Picture* btParticipantes = nullptr;
    ui::Picture* btAutorizacao = nullptr;
    ui::Label* Label11 = nullptr;                      // "Desbravador"
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr; // members of Qry
    ui::Picture* imgSelecionar = nullptr;
    ui::Label* Label12 = nullptr;                    // "Participantes"
    ui::DBLookupListBox* DBLookupListBox1 = nullptr; // participants of QryEvento
    ui::Label* Label13 = nullptr;                    // the hint on removing

    void FormShow();
    void dsStateChange();
    void dsDataChange();
    void DBGrid1CellClick();
    void btnovoClick() override;
    void btSalvarClick() override;
    void btCancelarClick() override;
    void btApagarClick() override;
    void imgSelecionarClick();
    void DBLookupListBox1KeyDown(QKeyEvent* event);
    void btParticipantesClick();
    void btAutorizacaoClick();

    // The participant controls (box, add picture, list and their labels) with the hint.
    void MostraParticipantes(bool visivel);

  protected:
    void firstShow() override;

  private:
    qint64 EventoAtual() const;
    // "+" is live only while an event is current: a new one must be saved first.
    void HabilitaInclusao();
    void FiltraParticipantes();
    // Close, set the parameter to the current event, open.
    void Le(ds::QueryDataSet* query);
    // Re-reads the member box and the participant list when they were read for another event.
    void AcompanhaEvento();
    // The event each list was last read for (-1: never read).
    qint64 eventoQry_ = -1;
    qint64 eventoQryEvento_ = -1;
};

// The main menu's "Campori e Eventos".
void AbreEvento();
