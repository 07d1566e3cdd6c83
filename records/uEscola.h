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
};

// The member screen's school button: a fresh dialog, shown modally.
void AbreEscola();
