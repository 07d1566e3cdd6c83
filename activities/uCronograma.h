#pragma once
// The club's activity calendar (DM.Cronograma): each item planned for a year with its type,
// description and planned dates, and, once it took place, its report with the realised dates,
// a text and up to three photos. Two panels share the place: planning and report.
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/PictureDialog.h"
#include "platform/ui/RecordToolbar.h"
#include "platform/ui/Screen.h"

#include <QPointer>
#include <QToolButton>

class TDHResizeImage;
class TfrmCronograma;
extern QPointer<TfrmCronograma> frmCronograma;

class TfrmCronograma : public ui::Screen {
    Q_OBJECT
  public:
    explicit TfrmCronograma(QWidget* parent = nullptr);

    // The open-picture dialog of one photo: it holds the chosen file until a save stores it.
    using DialogoFoto = ui::TOpenPictureDialog;

    ui::Picture* area = nullptr;
    ui::Picture* imgFechar = nullptr;
    ds::DataSource* ds = nullptr;              // on DM.Cronograma
    ds::DataSource* dsAtividadeTipo = nullptr; // on DM.AtividadeTipo
    TDHResizeImage* DHResizeImage1 = nullptr;
    DialogoFoto dlgFoto1, dlgFoto2, dlgFoto3;
    ui::DBEdit* DBEdit1 = nullptr; // the key as displayed, hidden: names the photo files

    // Planning panel.
    ui::Panel* pnCadastro = nullptr;
    ui::ComboBox* lbAno = nullptr;
    ui::CheckBox* diasevento = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr; // idTipoAtividade
    ui::DBEdit* DBEdit2 = nullptr;                     // descricao
    ui::DBEdit* DBEdit3 = nullptr;                     // dataprevistainicio
    ui::Label* Label7 = nullptr;                       // "Data Prevista de Finalização"
    ui::DBEdit* DBEdit5 = nullptr;                     // dataprevistafim
    ui::RecordToolbar* pnControle = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    // Report panel.
    ui::Panel* pnRelatorio = nullptr;
    ui::DBText* DBText1 = nullptr; // descricao
    ui::DBText* DBText2 = nullptr; // dataprevistainicio
    ui::Label* Label17 = nullptr;  // "Data Prevista (fim)"
    ui::DBText* DBText3 = nullptr; // dataprevistafim
    ui::DBEdit* DBEdit4 = nullptr; // datarealizadainicio
    ui::Label* Label11 = nullptr;  // "Data de Realização (Final)"
    ui::DBEdit* DBEdit6 = nullptr; // datarealizadafim
    ui::DBMemo* DBMemo1 = nullptr; // relatorio
    ui::Picture* foto1 = nullptr;
    ui::Picture* foto2 = nullptr;
    ui::Picture* foto3 = nullptr;
    QToolButton* btFoto1 = nullptr;
    QToolButton* btFoto2 = nullptr;
    QToolButton* btFoto3 = nullptr;
    ui::RecordToolbar* pnControleRelatorio = nullptr;

    void dsStateChange();
    void dsDataChange();
    void diaseventoClick();
    void btnovoClick();
    void btEditarClick();
    void btSalvarClick();
    void btCancelarClick();
    void btApagarClick();
    void btVisualizarClick();
    void btRelatorioClick();
    void btCadastroClick();
    void btEditarRelatorioClick();
    void btFoto1Click();
    void btFoto2Click();
    void btFoto3Click();
    void btSalvarRelatorioClick();
    void btCancelarRelatorioClick();
    void btVisualizarRelatorioClick();

    // Photo file N (1 to 3) of the item whose key is shown on the key edit.
    QString ArquivoFoto(int n) const;

  protected:
    ds::DataSet* typedRow() const override;
    void saveTypedRow() override;
    // A photo chosen for the report is something chosen for the row, even with no field typed.
    bool rowTyped() const override;

  private:
    // The constructor's parts, in the order it runs them.
    void montaCadastro();
    void montaRelatorio();
    void montaFotos();
    void montaBarraRelatorio();
    void ligaEventos();

    ui::Picture* foto(int n) const;
    DialogoFoto& dialogo(int n);
    void EscolheFoto(int n);
    void CarregaFotos();
    void MostraFim(bool visivel);
    bool editando() const;
    void PreencheAnos(const QString& escolhido);
};

// The main menu's "Calendário do Clube".
void AbreCronograma();
