#pragma once
// The cash screen: the current cash (every entry paid up to today) or the cash forecast (every
// entry due up to a chosen date), with income, expenses, balance and the coloured list.
#include "platform/db/Currency.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Screen.h"
#include "reports/ValoresTesouraria.h"

#include <QPointer>
#include <functional>

class TfrmFinanceiroCaixa;
extern QPointer<TfrmFinanceiroCaixa> frmFinanceiroCaixa;

// Opens the financial report over DM.Lancamento as the cash screen left it; empty until the
// printout installs itself here.
extern std::function<void(const DadosRelatorioFinanceiro&)> AbrirRelatorioFinanceiro;

class TfrmFinanceiroCaixa : public ui::Screen {
    Q_OBJECT
  public:
    explicit TfrmFinanceiroCaixa(QWidget* parent = nullptr);

    ui::Picture* imgFundo = nullptr;
    ui::Picture* imgSair = nullptr;
    ds::DataSource* ds = nullptr; // DM.Lancamento

    ui::GroupBox* GroupBox1 = nullptr; // parameters
    ui::RadioButton* rbSaldoReal = nullptr;
    ui::RadioButton* rbPrevisao = nullptr;
    ui::Label* lbDataCaixa = nullptr; // "Data do Caixa" beside the picker
    ui::DatePicker* dataCaixa = nullptr;
    ui::Picture* btConsultar = nullptr;
    ui::Picture* btImprimir = nullptr;

    ui::GroupBox* GroupBox2 = nullptr; // current cash
    ui::Label* lbDtCaixaA = nullptr;
    ui::Label* lbEntradaA = nullptr;
    ui::Label* lbSaidaA = nullptr;
    ui::Label* lbSaldoA = nullptr;

    ui::GroupBox* GroupBox3 = nullptr; // forecast
    ui::Label* lbDtCaixaP = nullptr;
    ui::Label* lbEntradaP = nullptr;
    ui::Label* lbSaidaP = nullptr;
    ui::Label* lbSaldoP = nullptr;

    ui::GroupBox* GroupBox4 = nullptr; // legend
    ui::DBGrid* DBGrid2 = nullptr;
    ui::Label* lbOutrosTipos = nullptr; // rows of another kind listed, counted in neither sum

    // What the financial report takes: the view of the last computation.
    DadosRelatorioFinanceiro DadosDoRelatorio() const { return ultimaConsulta_; }

    void FormCreate(); // the current cash
    void FormShow();   // the consult
    void btConsultarClick();
    void rbSaldoRealClick();
    void rbPrevisaoClick();
    void btImprimirClick();
    void DBGrid1DblClick();
    void DBGrid2DrawColumnCell(ui::CellDraw& cell);

  protected:
    void firstShow() override;

  private:
    void CaixaAtual();
    // Narrows DM.Lancamento to the view's rows in due-date order and sums them into its figures.
    void Consulta(const QString& filtro, const DadosRelatorioFinanceiro& vista);
    // Sums income ("E") and expenses ("S") over the rows in view (the cursor stays); says so when
    // rows of another kind are listed.
    void Soma(db::Currency* entradas, db::Currency* saidas);
    // The figures of the view last computed, summed over the rows it lists.
    void Totaliza();
    static void MostraValores(db::Currency entradas, db::Currency saidas, ui::Label* entrada,
                              ui::Label* saida, ui::Label* saldo);

    DadosRelatorioFinanceiro ultimaConsulta_;
    bool consultando_ = false; // a consult reads and sums the rows itself
};

// The menu's Caixa do Clube.
void AbreFinanceiroCaixa();
