#pragma once
// The entry-history dialog: the categories of the ledger entries, each typed "E" or "S", kept
// with a record navigator over DM.LancamentoHistorico.
#include "platform/ui/LookupDialog.h"

#include <QPointer>

class TfrmLancamentoHistorico;
extern QPointer<TfrmLancamentoHistorico> frmLancamentoHistorico;

class TfrmLancamentoHistorico : public ui::LookupDialog {
    Q_OBJECT
  public:
    explicit TfrmLancamentoHistorico(QWidget* parent = nullptr);

    ui::DBEdit* DBEdit1 = nullptr; // idLancamentoHistorico
    ui::DBEdit* DBEdit2 = nullptr; // Descricao
    ui::DBEdit* DBEdit3 = nullptr; // Tipo
    ui::Label* lbTipo = nullptr;   // "E - Entrada S - Saída"
};

// Opens a fresh dialog modally (the menu's Históricos, the "+" of the ledger screen and the
// parameters screen's history button).
void AbreLancamentoHistorico();
