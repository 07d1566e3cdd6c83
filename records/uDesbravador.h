#pragma once
// The member file screen: registers, edits and deletes the members of DM.Desbravador, keeps
// their photos, launches a new member's monthly fees and shows the member's overall
// performance on the unit-corner sheets of the year.
#include "platform/db/Query.h"
#include "platform/image/DHResizeImage.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/PictureDialog.h"
#include "platform/ui/RecordScreen.h"

#include <QDate>
#include <QMap>
#include <QPointer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>

class TfrmDesbravador;
extern QPointer<TfrmDesbravador> frmDesbravador;

// The units screen (TfrmUnidade), which the program's wiring installs here; empty, the unit
// button does nothing.
extern std::function<void()> AbrirCadastroUnidade;
// The parameters screen (TfrmParametros), installed the same way; the fee launch opens it when a
// parameter it needs is missing. Empty, nothing opens and the launch says what is missing.
extern std::function<void()> AbrirCadastroParametros;

// The overall performance: points of the year's sheets over their possible points, as a whole
// percentage rounded half to even; nullopt when there is nothing to measure (no sheet, or no
// possible point).
std::optional<int> PercentualDesempenho(qint64 pontos, qint64 fichas, qint64 maximoPorFicha);

// The open-picture dialog of the photo: its filter and the file last chosen.
using DialogoFoto = ui::TOpenPictureDialog;

class TfrmDesbravador : public ui::RecordScreen {
    Q_OBJECT
  public:
    explicit TfrmDesbravador(QWidget* parent = nullptr);
    ~TfrmDesbravador() override;

    // Handlers.
    void dsStateChange();
    void dsDataChange();
    void btnovoClick() override;
    void btEditarClick() override;
    void btCancelarClick() override;
    void btSalvarClick() override;
    void btApagarClick() override;
    void btFotoClick();
    void btVisualizarClick();
    void btPontuacaoClick();
    void btMensalidadeClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void DBEdit4Exit();
    void DBNavigator1Click();
    void cbMostraInativosClick();

    // The member's monthly fees of the current year not yet in the ledger, all rows or none.
    void LancarMensalidades();

    // The photo file of the member whose key the key edit shows.
    QString CaminhoFoto() const;

    ui::Picture* area = nullptr;
    ui::Picture* imgFechar = nullptr;

    ds::DataSource* ds = nullptr;
    ds::DataSource* dsEscola = nullptr;
    ds::DataSource* dsIgreja = nullptr;
    ds::DataSource* dsUnidade = nullptr;
    ds::DataSource* dsFuncaoUnidade = nullptr;
    ds::DataSource* dsFuncaoClube = nullptr;
    ds::DataSource* dsGraduacao = nullptr;
    ds::DataSource* dsEscolaridade = nullptr;
    ds::DataSource* dsPeriodo = nullptr;

    std::unique_ptr<db::Query> Qry;
    DialogoFoto fotodesbravador;
    TDHResizeImage* DHResizeImage1 = nullptr;

    ui::DBEdit* DBEdit1 = nullptr;                     // idDesbravador
    ui::DBEdit* DBEdit2 = nullptr;                     // Nome
    ui::DBEdit* DBEdit3 = nullptr;                     // dtNascimento
    ui::DBEdit* DBEdit5 = nullptr;                     // Endereco
    ui::DBEdit* DBEdit6 = nullptr;                     // Telefone
    ui::DBEdit* DBEdit4 = nullptr;                     // Sexo
    ui::DBEdit* DBEdit16 = nullptr;                    // telresidencial
    ui::DBEdit* DBEdit17 = nullptr;                    // telcomercial
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr; // idEscola
    QToolButton* SpeedButton1 = nullptr;
    ui::DBEdit* DBEdit7 = nullptr;                     // dtIngressoClube
    ui::DBEdit* DBEdit8 = nullptr;                     // dtMatricula
    ui::DBEdit* DBEdit10 = nullptr;                    // TipoSanguineo
    ui::DBEdit* DBEdit11 = nullptr;                    // Altura
    ui::DBEdit* DBEdit12 = nullptr;                    // Peso
    ui::DBEdit* DBEdit15 = nullptr;                    // email
    ui::DBLookupComboBox* DBLookupComboBox4 = nullptr; // idIgreja
    QToolButton* SpeedButton2 = nullptr;
    ui::DBEdit* DBEdit9 = nullptr;                     // Documento
    ui::DBEdit* DBEdit13 = nullptr;                    // Pai
    ui::DBEdit* DBEdit14 = nullptr;                    // Mae
    ui::DBLookupComboBox* DBLookupComboBox5 = nullptr; // idUnidade
    QToolButton* SpeedButton3 = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox6 = nullptr; // idFuncaoUnidade
    ui::DBLookupComboBox* DBLookupComboBox7 = nullptr; // idFuncaoClube
    ui::DBLookupComboBox* DBLookupComboBox8 = nullptr; // idgraduacao
    ui::DBMemo* DBMemo1 = nullptr;                     // medicamentos
    ui::DBMemo* DBMemo2 = nullptr;                     // Observacao
    QMap<QString, ui::DBCheckBox*> checks;             // by column

    ui::Picture* foto = nullptr;
    QLabel* lbSemFoto = nullptr;
    ui::Picture* btFoto = nullptr;
    ui::Shape* qdDesempenho = nullptr;
    QLabel* Label31 = nullptr;
    QLabel* qrDesempenho = nullptr;
    ui::DBNavigator* DBNavigator1 = nullptr;
    QCheckBox* cbMostraInativos = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::ProgressBar* barra = nullptr;
    ui::RecordToolbar* pnControle = nullptr;

  protected:
    void cleanUp() override;
    // A photo chosen is something chosen for the row, even with no field typed.
    bool rowTyped() const override
    {
        return ui::RecordScreen::rowTyped() || !fotodesbravador.FileName.isEmpty();
    }

  private:
    void montaCampos();
    void montaGrupos();
    void montaLateral();
    void montaBarra();
    void ordemDeTabulacao();

    void mostraFoto(const QString& arquivo);
    void aplicaGuardaMensalidade();
    void calculaDesempenho(qint64 idDesbravador, int ano);
    // The launch for that member and enrolment date.
    void lancaMensalidades(qint64 membro, const QDate& matricula);
    // False after telling the user why the launch cannot run (no enrolment date, parameters
    // still missing, a due day that no month has).
    bool podeLancar(const QDate& matricula);

    bool mensalidadeDoAno_ = false;
};

// The main menu's "Desbravadores" (and the member search): a fresh screen, shown modally.
void AbreDesbravador();
