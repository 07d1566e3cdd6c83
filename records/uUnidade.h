#pragma once
// The units screen: the club's units (DM.Unidade) with their texts and the crest picture kept
// as the file img/UN<key>.jpg of the program folder.
#include "platform/image/DHResizeImage.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/RecordScreen.h"
#include "records/TOpenPictureDialog.h"

#include <QPointer>
#include <QToolButton>

class TfrmUnidade;
extern QPointer<TfrmUnidade> frmUnidade;

class TfrmUnidade : public ui::RecordScreen {
    Q_OBJECT
  public:
    explicit TfrmUnidade(QWidget* parent = nullptr);

    ui::Picture* area = nullptr;
    ui::Picture* imgFechar = nullptr;
    ds::DataSource* ds = nullptr;          // on DM.Unidade
    ui::DBEdit* DBEdit1 = nullptr;         // idUnidade
    ui::DBEdit* DBEdit2 = nullptr;         // Nome
    ui::DBEdit* DBEdit7 = nullptr;         // IdadeInicial
    ui::DBEdit* DBEdit8 = nullptr;         // IdadeFinal
    ui::DBEdit* DBEdit4 = nullptr;         // Sexo
    ui::DBCheckBox* DBCheckBox1 = nullptr; // Mista
    ui::DBMemo* DBMemo1 = nullptr;         // historico
    ui::DBMemo* DBMemo2 = nullptr;         // gritodeguerra
    ui::DBMemo* DBMemo3 = nullptr;         // estatuto
    QLabel* lbSemBrasao = nullptr;
    ui::Picture* foto = nullptr;
    QToolButton* btFoto = nullptr;
    ui::DBNavigator* DBNavigator1 = nullptr;
    ui::RecordToolbar* pnControle = nullptr;
    TOpenPictureDialog dialogo;
    TDHResizeImage* DHResizeImage1 = nullptr;

    // The crest file of the unit whose key the code edit shows.
    QString ArquivoBrasao() const;
    // The crest file of the unit with that key as displayed ("007").
    static QString ArquivoBrasao(const QString& chave);

    void dsStateChange();
    void dsDataChange();
    void btFotoClick();
    void btSalvarClick() override;
    void btCancelarClick() override;
    void btApagarClick() override;

  protected:
    // A crest chosen is something chosen for the row, even with no field typed.
    bool rowTyped() const override { return ui::RecordScreen::rowTyped() || !dialogo.FileName.isEmpty(); }

  private:
    // Shows the crest file, or nothing when it is missing or unreadable.
    void MostraBrasao();
};

// The menu's Unidades and the member screen's unit button.
void AbreUnidade();
