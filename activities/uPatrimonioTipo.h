#pragma once
// The asset-type dialog: the types of the club's assets (DM.PatrimonioTipo), kept with a record
// navigator; the asset screen's type boxes list them.
#include "platform/ui/LookupDialog.h"

#include <QPointer>

class TfrmPatrimonioTipo;
extern QPointer<TfrmPatrimonioTipo> frmPatrimonioTipo;

class TfrmPatrimonioTipo : public ui::LookupDialog {
    Q_OBJECT
  public:
    explicit TfrmPatrimonioTipo(QWidget* parent = nullptr);

    ui::DBEdit* DBEdit1 = nullptr; // idPatrimonioTipo
    ui::DBEdit* DBEdit2 = nullptr; // Descricao
};

// Opens a fresh dialog modally and returns when it is closed.
void AbrePatrimonioTipo();
