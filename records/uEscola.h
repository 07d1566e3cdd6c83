#pragma once
// The schools that members attend (tb_escola), kept in a small look-up dialog.
#include "platform/ui/LookupDialog.h"

#include <QPointer>

class TfrmEscola;
extern QPointer<TfrmEscola> frmEscola;

class TfrmEscola : public ui::LookupDialog {
    Q_OBJECT
  public:
    explicit TfrmEscola(QWidget* parent = nullptr);

    ui::DBEdit* DBEdit1 = nullptr; // idEscola
    ui::DBEdit* DBEdit2 = nullptr; // Nome
    ui::DBEdit* DBEdit3 = nullptr; // Nivel

    // Esc or the window's close: a row still being typed is not left pending in the shared
    // dataset; the standard cancel question decides, and No keeps the dialog open.
    void reject() override;
};

// The member screen's school button: a fresh dialog, shown modally.
void AbreEscola();
