#pragma once
// The parameters screen: the one row of tb_parametros (the history of the monthly fees, their
// due day and their amount), edited through DM.Parametros.
#include "platform/ui/DBControls.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/RecordActions.h"
#include "platform/ui/RecordToolbar.h"
#include "platform/ui/Screen.h"

#include <QPointer>
#include <QToolButton>
#include <functional>

class TfrmParametros;
extern QPointer<TfrmParametros> frmParametros;

// Opens the entry-history dialog from the parameters screen; empty until the treasury's dialog
// installs itself here.
extern std::function<void()> AbrirCadastroHistorico;

class TfrmParametros : public ui::Screen {
    Q_OBJECT
  public:
    explicit TfrmParametros(QWidget* parent = nullptr);

    ui::Picture* area = nullptr;
    ui::Picture* imgFechar = nullptr;
    ds::DataSource* ds = nullptr;                      // on DM.Parametros
    ds::DataSource* dsHistorico = nullptr;             // on DM.LancamentoHistorico
    ui::DBEdit* DBEdit2 = nullptr;                     // DiaVencimentoMensalidade
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr; // CodigoMensalidade
    QToolButton* SpeedButton2 = nullptr;
    ui::DBEdit* DBEdit1 = nullptr; // ValorMensalidade
    ui::RecordToolbar* pnControle = nullptr;

    void btEditarClick();
    void btSalvarClick();
    void btCancelarClick();
    void SpeedButton2Click();
    void dsStateChange();

  protected:
    ds::DataSet* typedRow() const override { return ds->dataSet(); }
    // The toolbar's save does not ask; a close does.
    void saveTypedRow() override
    {
        if (ui::confirmSave())
            btSalvarClick();
    }
};

// The menu's Parâmetros do Sistema, and the fee launch when a parameter is missing.
void AbrirParametros();
