#pragma once
// The cities of the club's addresses (tb_cidade) with their state, kept in a small look-up
// dialog.
#include "platform/ui/LookupDialog.h"

#include <QPointer>

class TfrmCidade;
extern QPointer<TfrmCidade> frmCidade;

class TfrmCidade : public ui::LookupDialog {
    Q_OBJECT
  public:
    explicit TfrmCidade(QWidget* parent = nullptr);

    ui::DBEdit* DBEdit1 = nullptr; // idCidade
    ui::DBEdit* DBEdit2 = nullptr; // Nome
    ui::DBEdit* DBEdit3 = nullptr; // UF
};

// The club screen's city button: a fresh dialog, shown modally.
void AbreCidade();
