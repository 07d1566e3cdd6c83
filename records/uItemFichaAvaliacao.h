#pragma once
// The evaluation items: the catalogue of items on which members are scored at the unit
// meetings, each with its maximum, medium and minimum grade (DM.ItemFichaAvaliacao).
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/RecordScreen.h"

#include <QPointer>

class TfrmItemFichaAvaliacao;
extern QPointer<TfrmItemFichaAvaliacao> frmItemFichaAvaliacao;

class TfrmItemFichaAvaliacao : public ui::RecordScreen {
    Q_OBJECT
  public:
    explicit TfrmItemFichaAvaliacao(QWidget* parent = nullptr);

    ui::Picture* imgFundo = nullptr;
    ui::Picture* imgSair = nullptr;
    ds::DataSource* ds = nullptr;          // on DM.ItemFichaAvaliacao
    ui::DBEdit* DBEdit2 = nullptr;         // Descricao
    ui::DBCheckBox* DBCheckBox1 = nullptr; // ativo
    QGroupBox* GroupBox1 = nullptr;        // maximum grade
    ui::DBEdit* DBEdit3 = nullptr;         // descPtMaximo
    ui::DBEdit* DBEdit4 = nullptr;         // ptMaximo
    QGroupBox* GroupBox2 = nullptr;        // medium grade
    ui::DBEdit* DBEdit5 = nullptr;         // descPtMedio
    ui::DBEdit* DBEdit6 = nullptr;         // ptMedio
    QGroupBox* GroupBox3 = nullptr;        // minimum grade
    ui::DBEdit* DBEdit7 = nullptr;         // descPtMinimo
    ui::DBEdit* DBEdit8 = nullptr;         // ptMinimo
    ui::RecordToolbar* pnControle = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    void dsStateChange();
    void btApagarClick() override;

  protected:
    void afterSave(bool wasInsert) override;
};

// The menu's Itens Ficha de Avaliação, and the scoring screen when the catalogue is empty.
void AbreItemFichaAvaliacao();
