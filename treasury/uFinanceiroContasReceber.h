#pragma once
// The receivables screen: the ledger's "E" items due in a period, optionally of one member and
// of one history, with what was received and what is still to receive, and the debit letter
// to a member's parents.
#include "platform/db/Query.h"
#include "treasury/TelaContas.h"

#include <QPointer>
#include <memory>

namespace uFinanceiroContasReceber {
// "01/01/" and "31/12/" followed by the current year, written when the screen is created; the
// debit letter rewrites them month first ("mm/dd/yyyy").
extern QString DataInicial;
extern QString DataFinal;
} // namespace uFinanceiroContasReceber

class TfrmContasReceber;
extern QPointer<TfrmContasReceber> frmContasReceber;

// Opens the debit letter of a member; empty until the printout installs itself here.
extern std::function<void(const DadosCartaDebitos&)> AbrirCartaDebitos;

class TfrmContasReceber : public TelaContas {
    Q_OBJECT
  public:
    explicit TfrmContasReceber(QWidget* parent = nullptr);

    ds::DataSource* dsLancamentoHistorico = nullptr; // DM.LancamentoHistorico
    ui::CheckBox* cbTipoConta = nullptr;             // "Tipo de Conta"
    tesouraria::ComboLista* DBLookupComboBox2 = nullptr;
    ui::Picture* btCarta = nullptr;
    ui::Picture* btCartaOff = nullptr;
    // The member's open receivables of the period: the heading of the debit letter.
    std::unique_ptr<db::Query> QryDebitos;

    void FormShow() override;
    void cbDesbravadorClick() override;
    void cbTipoContaClick();
    void btCartaClick();

    // The heading query of the member's (:idDesbravador) open receivables due from :inicio to :fim.
    static QString SqlCabecalhoCarta();

  protected:
    bool parteHistorico(QString* parte) override;
    void aposParteDesbravador(bool marcado) override;
    void restauraFiltros() override;
};

// The menu's Contas a Receber.
void AbreContasReceber();
