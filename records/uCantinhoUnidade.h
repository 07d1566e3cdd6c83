#pragma once
// The unit corner: one evaluation sheet per member and meeting (DM.FichaAvaliacao), then a grade
// for each active evaluation item, one after the other (DM.FichaAvaliacaoItem).
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/RecordScreen.h"

#include <QPointer>

class TfrmCantinhoUnidade;
extern QPointer<TfrmCantinhoUnidade> frmCantinhoUnidade;

class TfrmCantinhoUnidade : public ui::RecordScreen {
    Q_OBJECT
  public:
    explicit TfrmCantinhoUnidade(QWidget* parent = nullptr);

    ui::Picture* imgFundo = nullptr;
    ui::Picture* imgSair = nullptr;
    ds::DataSource* ds = nullptr;            // on DM.FichaAvaliacao
    ds::DataSource* dsUnidade = nullptr;     // on DM.Unidade
    ds::DataSource* dsDesbravador = nullptr; // on DM.Desbravador
    ds::QueryDataSet* Query = nullptr;       // the grades of one sheet
    ds::DataSource* dsQuery = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr; // unit: narrows the member list only
    ui::DBLookupComboBox* DBLookupComboBox2 = nullptr; // idDesbravador
    ui::DBEdit* DBEdit2 = nullptr;                     // dtAvaliacao
    ui::RecordToolbar* pnControle = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label6 = nullptr;  // the item graded
    QLabel* Label8 = nullptr;  // its rubric
    ui::Edit* Memo1 = nullptr; // the grade
    ui::DBGrid* DBGrid1 = nullptr;

    // The grade query of one sheet; its key is the parameter idfichaavaliacao.
    static QString TextoConsultaNotas();
    // The rubric of the current item: maximum, medium (when it has a text) and minimum grade.
    static QString TextoRubrica();

    void FormShow();
    void DBLookupComboBox1CloseUp();
    void DBLookupComboBox2CloseUp();
    void dsStateChange();
    void btnovoClick() override;
    void btSalvarClick() override;
    void btApagarClick() override;
    // The grade box's keys; true when the key was taken here.
    bool Memo1KeyPress(QKeyEvent* event);

  protected:
    void cleanUp() override;
    void firstShow() override;

  private:
    void CarregaNotas(qint64 idFichaAvaliacao);
    void CarregaNotasDaFicha();
    // The unit box shows the unit of the sheet's member; nothing for a new sheet until chosen.
    void MostraUnidadeDaFicha();
    void MostraItem();
    void Avalia();
    void EncerraAvaliacao();
};

// The menu's Cantinho da Unidade.
void AbreCantinhoUnidade();
