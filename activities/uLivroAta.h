#pragma once
// The minutes book: the minutes of the board's meetings (DM.LivroAtas) and the members who took
// part in each one (DM.LivroAtasParticipante), with the printout of the current minute.
#include "platform/ui/DBControls.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/RecordScreen.h"

#include <QPointer>
#include <memory>

class TfrmLivroAta;
extern QPointer<TfrmLivroAta> frmLivroAta;

class TfrmLivroAta : public ui::RecordScreen {
    Q_OBJECT
  public:
    explicit TfrmLivroAta(QWidget* parent = nullptr);

    ui::Picture* imgFundo = nullptr;
    ui::Picture* imgSair = nullptr;
    ds::DataSource* ds = nullptr;                      // on DM.LivroAtas
    ds::DataSource* dsLivroAtasParticipante = nullptr; // on DM.LivroAtasParticipante
    ds::DataSource* dsQuery = nullptr;                 // on Query
    std::unique_ptr<ds::QueryDataSet> Query;           // active members not yet taking part
    ui::DBEdit* DBEdit4 = nullptr;                     // dtata
    ui::DBEdit* DBEdit1 = nullptr;                     // horainicio
    ui::DBEdit* DBEdit2 = nullptr;                     // horafim
    ui::DBEdit* DBEdit3 = nullptr;                     // local
    ui::DBMemo* DBMemo1 = nullptr;                     // pauta
    ui::DBMemo* DBMemo2 = nullptr;                     // texto
    ui::DBNavigator* DBNavigator1 = nullptr;
    ui::RecordToolbar* pnControle = nullptr;
    ui::Picture* btVisualizar = nullptr;
    ui::Label* Label7 = nullptr;                       // "Desbravador"
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr; // members of Query
    ui::Picture* imgSelecionar = nullptr;
    ui::Label* Label8 = nullptr;                     // "Participantes da Reunião"
    ui::DBLookupListBox* DBLookupListBox1 = nullptr; // participants of the current minute
    ui::Label* Label9 = nullptr;                     // the hint on removing

    void FormShow();
    void dsStateChange();
    void dsDataChange();
    void btnovoClick() override;
    void btEditarClick() override;
    void btSalvarClick() override;
    void btCancelarClick() override;
    void btApagarClick() override;
    void dsLivroAtasParticipanteStateChange();
    void imgSelecionarClick();
    void DBLookupListBox1KeyDown(QKeyEvent* event);
    void btVisualizarClick();

    // The participant controls (box, add picture, list and their labels), and the hint.
    void MostraControles(bool visivel);
    void MostraDica(bool visivel);

  protected:
    void cleanUp() override;
    void firstShow() override;

  private:
    void FiltraParticipantes();
    void LeMembros();
    qint64 AtaAtual() const;
    qint64 ataMembros_ = -1; // the minute the members list was last read for
};

// The main menu's "Livro Ata".
void AbreLivroAta();
