#pragma once
// The asset register: the club's assets (DM.Patrimonio) with their photo files, the asset-type
// dialog, and the print panel of the asset list (all assets or one type).
#include "platform/image/DHResizeImage.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/PictureDialog.h"
#include "platform/ui/RecordScreen.h"

#include <QPointer>
#include <QToolButton>

class TfrmPatrimonio;
extern QPointer<TfrmPatrimonio> frmPatrimonio;

class TfrmPatrimonio : public ui::RecordScreen {
    Q_OBJECT
  public:
    explicit TfrmPatrimonio(QWidget* parent = nullptr);

    // The open-picture dialog: holds the chosen file until a save stores it.
    using DialogoFoto = ui::TOpenPictureDialog;

    ui::Picture* area = nullptr;
    ui::Picture* imgFechar = nullptr;
    ds::DataSource* ds = nullptr;               // on DM.Patrimonio
    ds::DataSource* dsPatrimonioTipo = nullptr; // on DM.PatrimonioTipo, the type boxes' list
    TDHResizeImage* DHResizeImage1 = nullptr;
    DialogoFoto dlgfoto;

    ui::DBEdit* DBEdit2 = nullptr;                     // Descricao
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr; // idPatrimonioTipo
    QToolButton* SpeedButton1 = nullptr;               // opens the asset-type dialog
    ui::DBEdit* DBEdit3 = nullptr;                     // DataAquisicao
    ui::DBEdit* DBEdit4 = nullptr;                     // EstadoConservacao
    ui::GroupBox* GroupBox1 = nullptr;                 // "Informações Adicionais"
    ui::DBCheckBox* DBCheckBox1 = nullptr;             // PodeSerEmprestado
    ui::DBCheckBox* DBCheckBox2 = nullptr;             // Disponivel
    ui::DBCheckBox* DBCheckBox3 = nullptr;             // Doacao
    ui::DBMemo* DBMemo2 = nullptr;                     // Observacao
    ui::DBEdit* DBEdit1 = nullptr;                     // idPatrimonio
    ui::Label* lbSemFoto = nullptr;                    // "SEM FOTO", under the picture
    ui::Picture* foto = nullptr;
    QToolButton* btFoto = nullptr;
    ui::DBNavigator* DBNavigator1 = nullptr;
    ui::RecordToolbar* pnControle = nullptr;
    ui::Picture* btVisualizar = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    // The print panel.
    ui::Panel* Panel1 = nullptr;
    ui::RadioButton* rbCompleta = nullptr;
    ui::RadioButton* rbTipo = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox2 = nullptr; // bound to no column: moves DM.PatrimonioTipo
    ui::Picture* Image1 = nullptr;                     // print
    ui::Picture* btFechar = nullptr;

    void dsStateChange();
    void dsDataChange();
    void btFotoClick();
    void btSalvarClick() override;
    void btCancelarClick() override;
    void btApagarClick() override;
    void SpeedButton1Click();
    void btVisualizarClick();
    void rbCompletaClick();
    void rbTipoClick();
    void Image1Click();
    void btFecharClick();

  protected:
    // A photo chosen is something chosen for the row, even with no field typed.
    bool rowTyped() const override { return ui::RecordScreen::rowTyped() || !dlgfoto.FileName.isEmpty(); }

  public:
    // The photo file of the asset shown in the key edit ("img/pat/0007.jpg").
    QString ArquivoFoto() const;
    // The current asset's key as displayed ("0007"); empty while a new row has none.
    QString ChaveExibida() const;

  private:
    // The constructor's parts, in the order it runs them.
    void montaCampos();
    void montaLista();
    void montaPainelImpressao();
    void ligaEventos();

    void MostraFoto();
};

// The main menu's "Patrimônio do Clube".
void AbrePatrimonio();
