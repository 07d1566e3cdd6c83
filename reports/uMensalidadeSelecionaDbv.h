#pragma once
// The member dialog of the payment slips: choose a member and the year, print the slips; the
// dialog stays open so that the slips of several members can be printed one after another.
#include "platform/dataset/DataSet.h"
#include "platform/ui/Controls.h"
#include "reports/CampoAno.h"
#include "reports/ComboEscolha.h"
#include "reports/uMensalidadeBoletoImpressao.h"

#include <QDialog>
#include <QPointer>

class TfrmMensalidadeSelecionaDBV;
extern QPointer<TfrmMensalidadeSelecionaDBV> frmMensalidadeSelecionaDBV;

class TfrmMensalidadeSelecionaDBV : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMensalidadeSelecionaDBV(QWidget* parent = nullptr);

    // What the slips take from this dialog, as it stands.
    DadosBoletos DadosDoRelatorio() const;

    void btImprimirClick();
    void btFecharClick();

    ds::DataSource* DataSource1 = nullptr; // DM.Desbravador
    ui::Label* lbTitulo = nullptr;
    ui::Label* lbInstrucao = nullptr;
    relatorios::ComboEscolha* DBLookupComboBox1 = nullptr;
    ui::Picture* btImprimir = nullptr;
    ui::Picture* btFechar = nullptr;
    QLabel* lbAno = nullptr;
    QSpinBox* edAno = nullptr; // the year of the fees
};

// The menu's Boletos Mensalidade: opens a fresh dialog modally and returns when it closes.
void AbreMensalidadeSelecionaDBV();
