#pragma once
// What the payables and the receivables screens share: the period and member choice, the
// consult that narrows DM.Lancamento to one kind and totals what is settled and what is open,
// the row colours and the ledger screen on a double-click.
#include "platform/db/Currency.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Screen.h"
#include "reports/ValoresTesouraria.h"
#include "treasury/Tesouraria.h"

#include <QDate>
#include <functional>

// Opens the payables and receivables list over DM.Lancamento
// as the calling screen's last consult left it; empty until the printout installs itself here.
extern std::function<void(const DadosListaContas&)> AbrirListaContas;

// The module values of a treasury list screen, which its printouts read.
struct ValoresDaTela {
    QString* dataInicial;    // "01/01/" followed by the current year, written at creation
    QString* dataFinal;      // "31/12/" followed by the current year
    db::Currency* liquidado; // the totals of the last consult: settled
    db::Currency* aberto;    // and still open
};

class TelaContas : public ui::Screen {
    Q_OBJECT
  public:
    ui::Picture* imgFundo = nullptr;
    ui::Picture* imgSair = nullptr;
    ds::DataSource* ds = nullptr;            // DM.Lancamento
    ds::DataSource* dsDesbravador = nullptr; // DM.Desbravador

    ui::GroupBox* GroupBox1 = nullptr; // parameters
    ui::DatePicker* datainicio = nullptr;
    ui::DatePicker* datafim = nullptr;
    ui::CheckBox* cbDesbravador = nullptr;               // the member box
    tesouraria::ComboLista* DBLookupComboBox1 = nullptr; // members
    ui::Picture* btConsultar = nullptr;
    ui::Picture* btImprimir = nullptr;
    ui::Picture* btImprimirOff = nullptr;

    ui::GroupBox* GroupBox2 = nullptr;     // summary
    ui::Label* lbSaldoAberto = nullptr;    // "Saldo a Pagar" / "Saldo a Receber"
    ui::Label* lbSaldoLiquidado = nullptr; // "Saldo Pago" / "Saldo Recebido"
    ui::GroupBox* GroupBox3 = nullptr;     // legend
    ui::DBGrid* DBGrid1 = nullptr;         // with the member column
    ui::Label* lbOutrosTipos = nullptr;    // rows of another kind listed, counted in neither total

    // The period of the current year, in the pickers and the module values.
    void FormCreate();
    virtual void cbDesbravadorClick();
    void btConsultarClick();
    void DBGrid1DrawColumnCell(ui::CellDraw& cell);
    void DBGrid1DblClick();
    void btImprimirClick();
    void imgSairClick();

  protected:
    // tipo: "S" (payables) or "E" (receivables).
    TelaContas(const QString& tipo, const ValoresDaTela& valores, QWidget* parent);

    // Narrows DM.Lancamento to the kind and the period (dates "dd/mm/yyyy"), in due-date order.
    void FormShow(const QString& inicio, const QString& fim);
    virtual void FormShow() = 0;

    // What each screen adds to the consult and does around it. False when the consult cannot
    // run (the message was shown).
    virtual bool parteHistorico(QString* parte)
    {
        parte->clear();
        return true;
    }
    virtual void aposParteDesbravador(bool marcado) = 0;
    virtual void restauraFiltros() = 0;
    // The totals of the last consult, into the module values.
    void guardaTotais(db::Currency liquidado, db::Currency aberto);
    // What the list printout takes: the headings and totals of the last consult.
    DadosListaContas dadosDaLista() const;

    void firstShow() override;
    void closeEvent(QCloseEvent* event) override;
    void cleanUp() override { restauraFiltros(); }

    ui::DBGrid* criaGrade(const QString& nome, bool comDesbravador);
    void montaLegenda(const QString& pagas, const QString& vencidas);
    // Sums the rows listed into the totals and shows them; the cursor stays.
    void Totaliza();
    // The period filter of the kind, dates "dd/mm/yyyy".
    QString filtroPeriodo(const QString& inicio, const QString& fim) const;

    QString tipo_;
    // The last consult, which the printouts follow.
    struct Consulta {
        bool feita = false;
        QDate inicio;
        QDate fim;
        bool comDesbravador = false;
        qint64 idDesbravador = 0;
        QString desbravador;
        bool comHistorico = false;
        QString historico;
        db::Currency liquidado;
        db::Currency aberto;
        int outrosTipos = 0; // rows listed of another kind
    } consulta_;

  private:
    ValoresDaTela valores_;
    bool listando_ = false;    // the screen has narrowed DM.Lancamento to its rows
    bool consultando_ = false; // a consult reads and totals the rows itself
};
