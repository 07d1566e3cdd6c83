#pragma once
// Counsellors' visits: who visited which member and when, the questionnaire about the member's
// home and church life, the reason of the visit and the visitor's report (DM.Visita), with the
// visit report of the current visit.
#include "platform/ui/DBControls.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/RecordScreen.h"

#include <QPointer>
#include <optional>

class TfrmVisita;
extern QPointer<TfrmVisita> frmVisita;

class TfrmVisita : public ui::RecordScreen {
    Q_OBJECT
  public:
    explicit TfrmVisita(QWidget* parent = nullptr);
    ~TfrmVisita() override;

    ui::Picture* area = nullptr;
    ui::Picture* imgFechar = nullptr;
    ds::DataSource* ds = nullptr;                  // on DM.Visita
    ds::DataSource* dsDesbravadorVisita = nullptr; // counsellor candidates
    ds::DataSource* dsUnidade = nullptr;
    ds::DataSource* dsDesbravador = nullptr; // members of the unit last left in the unit box

    ui::DBEdit* DBEdit1 = nullptr;                     // idVisita
    ui::DBEdit* DBEdit7 = nullptr;                     // dataVisita
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr; // idConselheiro
    ui::DBLookupComboBox* DBLookupComboBox5 = nullptr; // idUnidade
    ui::DBLookupComboBox* DBLookupComboBox2 = nullptr; // idDesbravador

    ui::GroupBox* GroupBox2 = nullptr; // "   Visita   "
    ui::GroupBox* GroupBox3 = nullptr; // "   Motivo da Visita   "
    ui::RadioButton* rbRegular = nullptr;
    ui::RadioButton* rbEspecial = nullptr;
    ui::Label* Label8 = nullptr;   // "Motivo da Visita Especial"
    ui::DBMemo* DBMemo2 = nullptr; // motivovisitaespecial
    ui::Label* Label9 = nullptr;   // "Número de Visitas em Caso de Indisciplina"
    ui::DBEdit* DBEdit2 = nullptr; // visitasporindisciplina
    ui::Label* Label10 = nullptr;  // "Relatório da Visita"
    ui::DBMemo* DBMemo1 = nullptr; // relatorio

    ui::GroupBox* GroupBox1 = nullptr;     // "   Informações Diversas   "
    ui::DBCheckBox* DBCheckBox1 = nullptr; // licaoES
    ui::DBCheckBox* DBCheckBox2 = nullptr; // temBiblia
    ui::DBCheckBox* DBCheckBox3 = nullptr; // temirmaos
    ui::DBCheckBox* DBCheckBox4 = nullptr; // paismoramjuntos
    ui::DBCheckBox* DBCheckBox5 = nullptr; // interesseClassebiblica
    ui::DBCheckBox* DBCheckBox6 = nullptr; // irmaosnoclube
    ui::DBCheckBox* DBCheckBox7 = nullptr; // problemafamiliar

    ui::DBNavigator* DBNavigator1 = nullptr;
    ui::RecordToolbar* pnControle = nullptr;
    ui::Picture* btVisualizar = nullptr;

    void FormShow();
    void FormClose();
    void dsDataChange();
    void rbRegularClick();
    void rbEspecialClick();
    void DBLookupComboBox5Exit();
    void btSalvarClick() override;
    void btVisualizarClick();

    // The reason box and the report below it, regular (two buttons only) or special.
    void LayoutRegular();
    void LayoutEspecial();

  protected:
    void firstShow() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The constructor's parts, in the order it runs them.
    void montaQuemQuando();
    void montaVisita();
    void montaQuestionario();
    void montaNavegacao();

    void PosicionaUnidade();
    // Narrows the member box (DM.Desbravador) as described in FiltraMembros.
    void FiltraMembros();
    // The unit last left in the unit box; none before it was first left.
    std::optional<qint64> unidadeMembros_;
    bool closed_ = false;
};

// The main menu's "Relatório de Visitas".
void AbreVisita();
