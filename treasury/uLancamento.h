#pragma once
// The ledger screen: the one place where a ledger entry (a due item to receive or to pay) is
// typed, edited, paid or deleted by hand. It works on DM.Lancamento as its opener left it.
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/RecordScreen.h"

#include <QPointer>
#include <QToolButton>

class TfrmLancamento;
extern QPointer<TfrmLancamento> frmLancamento;

class TfrmLancamento : public ui::RecordScreen {
    Q_OBJECT
  public:
    explicit TfrmLancamento(QWidget* parent = nullptr);

    ui::Picture* imgFundo = nullptr;
    ui::Picture* imgSair = nullptr;
    ds::DataSource* ds = nullptr;                    // DM.Lancamento
    ds::DataSource* dsLancamentoHistorico = nullptr; // DM.LancamentoHistorico
    ds::DataSource* dsDesbravador = nullptr;         // DM.Desbravador

    ui::DBEdit* dtlancamento = nullptr;
    ui::DBEdit* dtvencimento = nullptr;
    ui::DBEdit* DBEdit3 = nullptr;                     // Valor
    ui::DBEdit* DBEdit5 = nullptr;                     // Tipo
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr; // idLancamentoHistorico
    QToolButton* SpeedButton5 = nullptr;               // "+": a new history
    ui::DBLookupComboBox* DBLookupComboBox4 = nullptr; // idDesbravador
    ui::DBMemo* DBMemo1 = nullptr;                     // Descricao
    ui::CheckBox* pgto = nullptr;                      // "Lançar pagamento/recebimento"
    ui::DBEdit* dtpagamento = nullptr;
    ui::RecordToolbar* pnControle = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    void btnovoClick() override;
    void btSalvarClick() override;
    void btApagarClick() override;
    void pgtoClick();
    void dsDataChange();
    void DBLookupComboBox1Enter();
    void SpeedButton5Click();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The entry can be stored: a kind the treasury counts and a due date.
    bool lancamentoValido();
};

// The menu's Lançamentos and the double-click of the cash, payables and receivables lists.
void AbreLancamento();
