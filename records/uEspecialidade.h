#pragma once
// The specialties screen: picks a member, lists the member's specialties, adds one by area and
// specialty, takes conclusion dates typed in the list, deletes rows and prints the list.
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/Screen.h"
#include "records/BotaoGemeo.h"

#include <QPointer>

class TfrmEspecialidade;
extern QPointer<TfrmEspecialidade> frmEspecialidade;

class TfrmEspecialidade : public ui::Screen {
    Q_OBJECT
  public:
    explicit TfrmEspecialidade(QWidget* parent = nullptr);

    ui::Picture* area = nullptr;
    ui::Picture* imgFechar = nullptr;

    ds::DataSource* dsDesbravador = nullptr;       // DM.Desbravador: the member picker's list
    ds::DataSource* dsAreaEspecialidade = nullptr; // DM.EspecialidadeArea
    ds::DataSource* dsEspecialidade = nullptr;     // DM.Especialidade, detail of the current area
    ds::DataSource* ds = nullptr;                  // DM.DesbravadorEspecialidade: the row entered
    ds::DataSource* dsQuery = nullptr;             // DM.DesbravadorEspecialidade: the list

    // "CONSULTA"
    ui::Panel* pnConsulta = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox4 = nullptr; // member picker
    ui::Picture* foto = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;
    BotaoGemeo btnovo, btVisualizar, btApagar;

    // "CADASTRO"
    ui::Panel* pnCadastro = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox2 = nullptr; // area
    ui::DBLookupComboBox* DBLookupComboBox3 = nullptr; // specialty of the new row
    ui::DBEdit* DBEdit7 = nullptr;                     // dtInicio
    ui::DBEdit* DBEdit3 = nullptr;                     // the picked member's name, disabled
    BotaoGemeo btSalvar, btCancelar;
    ui::Picture* foto1 = nullptr; // member photo
    ui::Picture* foto2 = nullptr; // specialty picture

    void SelecionaDesbravador();
    void dsDesbravadorDataChange();
    void dsEspecialidadeDataChange();
    void btnovoClick();
    void btSalvarClick();
    void btCancelarClick();
    void btApagarClick();
    void btVisualizarClick();
    void DBGrid2KeyPress(QChar key);
    void dsStateChange();

  protected:
    void cleanUp() override;
    ds::DataSet* typedRow() const override;
    void saveTypedRow() override { btSalvarClick(); }
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void mostraConsulta();
    bool listaTemLinhas() const;
};

// The path of a specialty's picture: img/esp/<code>.jpg, or the placeholder img/esp/especialidade.jpg.
QString CaminhoFiguraEspecialidade(const QString& codigo);

// The menu's Especialidades.
void AbreEspecialidade();
