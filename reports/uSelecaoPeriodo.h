#pragma once
// The period dialog of the member's evaluation sheet: the member is the one on the member
// screen (DM.Desbravador's current row); the dialog writes the sheet query and the period and
// opens the preview.
#include "reports/TelaSelecao.h"

class TfrmSelecaoPeriodo : public TelaSelecao {
    Q_OBJECT
  public:
    explicit TfrmSelecaoPeriodo(QWidget* parent = nullptr);

    void btVisualizarClick() override;
};

// The member screen's scoring picture: opens the dialog and returns when it closes.
void AbreSelecaoPeriodo();
