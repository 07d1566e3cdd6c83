#pragma once
// Asset loans: lends a club asset to a member and takes it back. A loan is a row of
// tb_emprestimo written by this screen's own statements; lending marks the asset unavailable
// and a return marks it available again. The asset list below shows DM.Patrimonio as its
// filter stands.
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/Screen.h"

#include <QPointer>
#include <memory>

class TfrmPatrimonioEmprestimo;
extern QPointer<TfrmPatrimonioEmprestimo> frmPatrimonioEmprestimo;

class TfrmPatrimonioEmprestimo : public ui::Screen {
    Q_OBJECT
  public:
    explicit TfrmPatrimonioEmprestimo(QWidget* parent = nullptr);

    ui::Picture* area = nullptr;
    ui::Picture* imgFechar = nullptr;
    ds::DataSource* dsCadastro = nullptr;    // on DM.Patrimonio
    ds::DataSource* dsDesbravador = nullptr; // on DM.Desbravador, the member box's list
    std::unique_ptr<db::Query> QryEmprestimo;
    std::unique_ptr<db::Query> QryRecebimento;

    ui::GroupBox* GroupBox1 = nullptr; // the operation
    ui::RadioButton* RadioButton1 = nullptr;
    ui::RadioButton* RadioButton2 = nullptr;

    // Lend side.
    ui::GroupBox* GroupBox2 = nullptr;
    ui::Edit* Edit2 = nullptr;         // asset code
    ui::MaskEdit* MaskEdit1 = nullptr; // lending date
    ui::MaskEdit* MaskEdit2 = nullptr; // expected return
    ui::DBLookupComboBox* lkDesbravador = nullptr;
    ui::Edit* Edit3 = nullptr;    // the asset's description
    ui::Label* Label28 = nullptr; // "* Pressione ESC para cancelar."
    ui::Picture* btEmprestar = nullptr;
    ui::Picture* btEmprestarOff = nullptr;

    // Return side.
    ui::GroupBox* GroupBox3 = nullptr;
    ui::Edit* Edit1 = nullptr; // asset code
    ui::Edit* Edit4 = nullptr; // the asset's description
    ui::Edit* Edit5 = nullptr; // the borrower's name
    ui::MaskEdit* edtdtdevolucao = nullptr;
    ui::Edit* edtsituacao = nullptr;
    ui::Label* Label19 = nullptr; // "* Pressione ESC para cancelar."
    ui::Picture* btReceber = nullptr;
    ui::Picture* btReceberOff = nullptr;

    ui::GroupBox* GroupBox4 = nullptr; // "LISTA DE PATRIMÔNIO"
    ui::DBGrid* DBGrid1 = nullptr;

    void FormCreate();
    void RadioButton1Click();
    void RadioButton2Click();
    void Edit2KeyPress();
    void btEmprestarClick();
    void Edit1KeyPress();
    void btReceberClick();
    void Edit2Change(QLineEdit* edit);

    // Whether each side is armed (its live picture shown).
    bool emprestimoArmado() const { return emprestimoArmado_; }
    bool recebimentoArmado() const { return recebimentoArmado_; }

  protected:
    void formKeyDown(QKeyEvent* event) override;
    void firstShow() override;

  private:
    void ArmaEmprestimo(bool armado);
    // Whether a loan of that code is refused: no asset has it, or the asset is out on loan;
    // says which.
    bool RecusaEmprestimo(qint64 codigo);
    // Whether the lend may go on for the asset of that code: asks about one marked not to be
    // lent. A code with no asset passes.
    bool PodeEmprestar(qint64 codigo);
    void ArmaRecebimento(bool armado);
    // Whether a return on that date is refused: before the open loan's date or after today;
    // says why and leaves the date to be mended.
    bool RecusaDevolucao(qint64 codigo, const QDate& devolucao);
    // The open loan of an asset: the first loan row without a return date (0 when none).
    struct EmprestimoAberto {
        qint64 idEmprestimo = 0;
        qint64 idDesbravador = 0;
        QDate dataEmprestimo;
    };
    EmprestimoAberto LeEmprestimoAberto(qint64 patrimonio);

    bool emprestimoArmado_ = false;
    bool recebimentoArmado_ = false;
};

// The main menu's "Emprestar Patrimônio".
void AbrePatrimonioEmprestimo();
