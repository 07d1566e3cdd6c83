#pragma once
// The unit and period dialog of the two unit-corner reports: the user picks a unit and a
// period; the dialog builds the grouped points query, hands it to the chosen report and opens
// the report's preview.
#include "reports/TelaSelecao.h"

#include <QString>

namespace ui {
class DBLookupComboBox;
}
namespace ds {
class DataSource;
}

// Which report the dialog opens: 1 unit points, 2 performance (set before the dialog shows).
extern int TipoRelatorio;
// The last previewed period, month first ("MM/dd/yyyy"), as the reports' date literals read it.
extern QString DataInicioSQL;
extern QString DataFimSQL;

class TfrmSelecionaUnidadePeriodo : public TelaSelecao {
    Q_OBJECT
  public:
    explicit TfrmSelecionaUnidadePeriodo(QWidget* parent = nullptr);

    void btVisualizarClick() override;

    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    ds::DataSource* dsUnidade = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
};

// Opens the dialog for that report (1 unit points, 2 performance) and returns when it closes.
void AbreSelecionaUnidadePeriodo(int tipo);
