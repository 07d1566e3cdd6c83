#pragma once
// The club screen: the one row of tb_clube with its registration data, the elder in charge, the
// correspondence address and the two crests stored as JPEG bytes in the row itself.
#include "platform/image/DHResizeImage.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/RecordScreen.h"
#include "records/TOpenPictureDialog.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>

class TfrmClube;
extern QPointer<TfrmClube> frmClube;

class TfrmClube : public ui::RecordScreen {
    Q_OBJECT
  public:
    explicit TfrmClube(QWidget* parent = nullptr);

    ui::Picture* area = nullptr;
    ui::Picture* imgFechar = nullptr;
    ds::DataSource* ds = nullptr;       // on DM.Clube
    ds::DataSource* dsCidade = nullptr; // on DM.Cidade
    TOpenPictureDialog dialogo;         // club crest
    TOpenPictureDialog dlgCampo;        // second crest
    TDHResizeImage* DHResizeImage1 = nullptr;

    // The picture menu at the right and its highlighted twins, which carry the clicks.
    ui::Picture* imgInfo = nullptr;
    ui::Picture* imgAnciao = nullptr;
    ui::Picture* imgCorrespondencia = nullptr;
    ui::Picture* imgInfoUp = nullptr;
    ui::Picture* imgAnciaoUp = nullptr;
    ui::Picture* imgCorrespondenciaUp = nullptr;

    // Registration panel.
    ui::Panel* Panel3 = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;                     // idClube
    ui::DBEdit* DBEdit2 = nullptr;                     // Nome
    ui::DBEdit* DBEdit27 = nullptr;                    // DataFundacaoClube
    ui::DBEdit* DBEdit4 = nullptr;                     // Uniao
    ui::DBEdit* DBEdit5 = nullptr;                     // Associacao
    ui::DBEdit* DBEdit6 = nullptr;                     // Distrito
    ui::DBEdit* DBEdit7 = nullptr;                     // Regiao
    ui::DBEdit* DBEdit3 = nullptr;                     // Regional
    ui::DBEdit* DBEdit14 = nullptr;                    // Pastor
    ui::DBEdit* DBEdit8 = nullptr;                     // Igreja
    ui::DBEdit* DBEdit10 = nullptr;                    // Endereco
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr; // idCidade
    QToolButton* SpeedButton1 = nullptr;
    ui::DBEdit* DBEdit26 = nullptr;        // DiaReunioes
    ui::DBEdit* DBEdit9 = nullptr;         // Sede
    ui::DBCheckBox* DBCheckBox1 = nullptr; // TemSedePropria
    ui::DBEdit* DBEdit15 = nullptr;        // UF of DM.Cidade

    // Elder panel.
    ui::Panel* Panel1 = nullptr;
    // Correspondence panel.
    ui::Panel* Panel2 = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox2 = nullptr; // CoridCidade
    QToolButton* SpeedButton2 = nullptr;

    // The crests.
    ui::Picture* fotocampo = nullptr;
    ui::Picture* foto = nullptr;
    QPushButton* btCampo = nullptr;
    QPushButton* btFoto = nullptr;

    ui::RecordToolbar* pnControle = nullptr;

    void dsStateChange();
    void dsDataChange(ds::Field* field);
    void imgInfoUpClick();
    void imgAnciaoUpClick();
    void imgCorrespondenciaUpClick();
    void btFotoClick();
    void btCampoClick();
    void SpeedButton1Click();
    void btVisualizarClick();

    void btnovoClick() override;
    void btSalvarClick() override;
    void btCancelarClick() override;

    // The temporary crest file of the key text and suffix ("_Clube", "_Campo").
    static QString ArquivoTemporario(const QString& chave, const QString& sufixo);

  protected:
    void cleanUp() override; // imgFecharClick: the member dataset back to its active members
    // A crest chosen is something chosen for the row, even with no field typed.
    bool rowTyped() const override
    {
        return ui::RecordScreen::rowTyped() || !dialogo.FileName.isEmpty() || !dlgCampo.FileName.isEmpty();
    }
    void beforeDeleteRow() override;
    void afterDeleteRow() override;

  private:
    void montaMenu();
    void montaCadastro();
    void montaAnciao();
    void montaCorrespondencia();
    void montaBrasoes();
    void mostraPainel(ui::Panel* painel);
    void apontaMenu(ui::Picture* destaque);
    void marcaMenu();
    void escolheBrasao(TOpenPictureDialog& dialogo, ui::Picture* figura);
    void gravaBrasao(TOpenPictureDialog& dialogo, const QString& sufixo, ds::Field* campo);
    void atualizaNovo();
    void posicionaCidade();

    QString chaveApagada_;            // the key text of the row being deleted
    ui::Picture* marcada_ = nullptr;  // the highlighted twin of the section shown
    ui::Picture* apontada_ = nullptr; // the highlighted twin the pointer is over
};
