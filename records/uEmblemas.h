#pragma once
// The emblems screen: one member combo picks the member whose emblems are listed and, while a
// new row is entered, is that row's member field.
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/RecordScreen.h"

#include <QPointer>

class TfrmEmblema;
extern QPointer<TfrmEmblema> frmEmblema;

class TfrmEmblema : public ui::RecordScreen {
    Q_OBJECT
  public:
    explicit TfrmEmblema(QWidget* parent = nullptr);

    ui::Picture* imgFundo = nullptr;
    ui::Picture* imgSair = nullptr;

    ds::DataSource* dsDesbravador = nullptr; // DM.Desbravador: the member combo's list
    ds::DataSource* dsEmblema = nullptr;     // DM.Emblema
    ds::DataSource* ds = nullptr;            // DM.DesbravadorEmblema: the row entered
    ds::DataSource* dsQryEmblema = nullptr;  // DM.DesbravadorEmblema: the list

    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr; // member: picker, or the new row's member
    ui::DBLookupComboBox* DBLookupComboBox3 = nullptr; // emblem of the new row
    ui::DBEdit* DBEdit2 = nullptr;                     // dtInvestidura of the new row
    QLabel* lbEmblema = nullptr;                       // captions of the two, shown with them
    QLabel* lbDataInvestidura = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::RecordToolbar* pnControle = nullptr;
    ui::Picture* foto = nullptr;

    void DBLookupComboBox1Click();
    void dsDesbravadorDataChange();
    void btnovoClick() override;
    void btSalvarClick() override;
    void btCancelarClick() override;
    void btApagarClick() override;

  protected:
    void cleanUp() override;
    void showEvent(QShowEvent* event) override;

  private:
    // Back to browsing: the member combo a picker again, the entry controls hidden.
    void encerraEntrada();
};

// The menu's Registro de Emblemas.
void AbreEmblema();
