#pragma once
// The payables screen: the ledger's "S" items due in a period, optionally of one member, with
// what was paid and what is still to pay.
#include "treasury/TelaContas.h"

#include <QPointer>

namespace uFinanceiroContasPagar {
// "01/01/" and "31/12/" followed by the current year, written when the screen is created.
extern QString DataInicial;
extern QString DataFinal;
} // namespace uFinanceiroContasPagar

class TfrmContasPagar;
extern QPointer<TfrmContasPagar> frmContasPagar;

class TfrmContasPagar : public TelaContas {
    Q_OBJECT
  public:
    explicit TfrmContasPagar(QWidget* parent = nullptr);

    ui::DBGrid* DBGrid2 = nullptr; // without the member column

    void FormShow() override;
    void DBGrid2DrawColumnCell(ui::CellDraw& cell) { DBGrid1DrawColumnCell(cell); }

  protected:
    void aposParteDesbravador(bool marcado) override;
    void restauraFiltros() override;
};

// The menu's Contas a Pagar.
void AbreContasPagar();
