#pragma once
// The unit dialog of the monthly-fee collection report: every unit or one unit.
#include "platform/dataset/DataSet.h"
#include "platform/ui/Controls.h"
#include "reports/CampoAno.h"
#include "reports/ComboEscolha.h"
#include "reports/uMensalidadeImpressao.h"

#include <QDialog>
#include <QPointer>

class TfrmMensalidadeSelecionaUnidade;
extern QPointer<TfrmMensalidadeSelecionaUnidade> frmMensalidadeSelecionaUnidade;

class TfrmMensalidadeSelecionaUnidade : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMensalidadeSelecionaUnidade(QWidget* parent = nullptr);

    // What the report takes from this dialog, as it stands.
    DadosMensalidade DadosDoRelatorio() const;

    void rbUnidadeClick();
    void rbTodasClick();
    void btImprimirClick();

    ds::DataSource* dsUnidade = nullptr; // DM.Unidade
    ui::GroupBox* GroupBox1 = nullptr;
    ui::RadioButton* rbTodas = nullptr;
    ui::RadioButton* rbUnidade = nullptr;
    relatorios::ComboEscolha* DBLookupComboBox1 = nullptr;
    ui::Picture* btImprimir = nullptr;
    QLabel* lbAno = nullptr;
    QSpinBox* edAno = nullptr; // the year of the fees
};

// The menu's Mensalidades: opens a fresh dialog modally and returns when it closes.
void AbreMensalidadeSelecionaUnidade();
