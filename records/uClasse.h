#pragma once
// The classes screen: picks a member, lists the member's classes, adds one by class type and
// class, and takes investiture dates typed in the list.
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/Screen.h"
#include "records/BotaoGemeo.h"

#include <QPointer>

class TfrmClasse;
extern QPointer<TfrmClasse> frmClasse;

class TfrmClasse : public ui::Screen {
    Q_OBJECT
  public:
    explicit TfrmClasse(QWidget* parent = nullptr);

    ui::Picture* area = nullptr;
    ui::Picture* imgFechar = nullptr;

    ds::DataSource* dsDesbravador = nullptr; // DM.Desbravador: the member picker's list
    ds::DataSource* dsClasseTipo = nullptr;  // DM.ClasseTipo
    ds::DataSource* dsClasse = nullptr;      // DM.Classe, narrowed to one class type
    ds::DataSource* ds = nullptr;            // DM.DesbravadorClasse: the row entered
    ds::DataSource* dsQuery = nullptr;       // DM.DesbravadorClasse: the list

    // "CONSULTA"
    ui::Panel* pnConsulta = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr; // member picker
    ui::Picture* foto = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::Panel* pnBotoes = nullptr; // the small panel of delete and new
    BotaoGemeo btApagar, btnovo;

    // "CADASTRO"
    ui::Panel* pnCadastro = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox2 = nullptr; // class type
    ui::DBLookupComboBox* DBLookupComboBox3 = nullptr; // class of the new row
    ui::DBEdit* DBEdit7 = nullptr;                     // dtInicio
    BotaoGemeo btSalvar, btCancelar;
    ui::DBEdit* DBEdit3 = nullptr; // the picked member's name, disabled
    ui::Picture* foto1 = nullptr;

    void SelecionaDesbravador();
    void dsDesbravadorDataChange();
    void btnovoClick();
    void DBLookupComboBox3Enter();
    void btSalvarClick();
    void btCancelarClick();
    void btApagarClick();
    void DBGrid1KeyPress(QChar key);
    void dsStateChange();

  protected:
    void cleanUp() override;
    ds::DataSet* typedRow() const override;
    void saveTypedRow() override { btSalvarClick(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void mostraConsulta();
    bool listaTemLinhas() const;
};

// The menu's Classes.
void AbreClasse();
