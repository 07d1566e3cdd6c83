#pragma once
// The churches that members attend (tb_igreja), kept in a small look-up dialog.
#include "platform/ui/LookupDialog.h"

#include <QPointer>

class TfrmIgreja;
extern QPointer<TfrmIgreja> frmIgreja;

class TfrmIgreja : public ui::LookupDialog {
    Q_OBJECT
  public:
    explicit TfrmIgreja(QWidget* parent = nullptr);

    ui::DBEdit* DBEdit1 = nullptr; // idIgreja
    ui::DBEdit* DBEdit2 = nullptr; // Nome
};

// The member screen's church button: a fresh dialog, shown modally.
void AbreIgreja();
