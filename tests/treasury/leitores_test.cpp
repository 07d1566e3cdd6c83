// Every reader of the ledger classifies kinds alike: the cash screen and the financial report, the
// receivables screen and its list agree on one file holding odd kinds; the payables and
// receivables totals follow the rows listed from the start and after a change made from them.
#include "TesourariaFixture.h"
#include "platform/report/PreviewWindow.h"
#include "reports/uFinanceiroContasPagarImpressao.h"
#include "reports/uRelatorioFinanceiroImpressao.h"
#include "treasury/uFinanceiroCaixa.h"
#include "treasury/uFinanceiroContasPagar.h"
#include "treasury/uFinanceiroContasReceber.h"
#include "treasury/uLancamento.h"

#include <optional>

using testkit::ScriptedDialogs;
using namespace tesourariatest;

namespace {

// The nine rows mix the kinds "E", "S", lower-case "e", "X" and empty, and pay dates that are set,
// empty or 1900-01-01, so that each test reads one file through two readers. In each row the sixth
// value is the history id and the seventh the member id: row 2 carries history 2, the expense one.
class Readers : public Tesouraria {
  protected:
    void SetUp() override
    {
        Tesouraria::SetUp();
        desbravador(1, "Bruno");
        historico(1, "MENSALIDADE", "E");
        historico(2, "MATERIAL", "S");
        // Today is 15/05/2024.
        lancamentos({
            {1, "E", "2024-01-10", "2024-01-12", "100", 1, 1},
            {2, "S", "2024-02-10", "2024-02-10", "40", 2},
            {3, "e", "2024-03-10", "2024-03-11", "106", 1, 1}, // an older file's lower case
            {4, "X", "2024-04-10", "2024-04-10", "7", 2},
            {5, "E", "2024-05-20", "", "30", 1, 1},
            {6, "S", "2024-06-10", "", "12.5", 2},
            {7, "", "2024-06-15", "", "3", 2},
            {8, "E", "2024-07-01", "1900-01-01", "11", 1, 1},
            {9, "e", "2024-04-20", "", "9", 1, 1},
        });
    }
    void TearDown() override
    {
        // Tests point these globals at real previews or at lambdas that capture locals. Clearing
        // them before the base teardown keeps a later test from opening a preview, or from calling
        // a lambda whose captures are gone.
        AbrirRelatorioFinanceiro = {};
        AbrirListaContas = {};
        Tesouraria::TearDown();
    }

    // Opens a printout through its screen's print picture and returns the pages previewed.
    rpt::Document imprime()
    {
        std::optional<rpt::Document> doc;
        ScriptedDialogs dialogs;
        // A fatal assertion inside the callback only leaves the callback. A window that is not a
        // preview therefore leaves doc empty instead of stopping the test.
        dialogs.onPreview([&](QWidget& w) {
            auto* preview = dynamic_cast<rpt::PreviewWindow*>(&w);
            ASSERT_NE(preview, nullptr);
            doc = preview->document();
        });
        clica("btImprimir");
        EXPECT_TRUE(doc.has_value());
        // When nothing was previewed, an empty Document comes back, so the callers' checks fail on
        // its content rather than on value() throwing.
        return doc.value_or(rpt::Document());
    }
    // Pages are searched in order and the first item with the name wins. "<absent>" marks a
    // printout that never placed that item.
    static QString texto(const rpt::Document& doc, const QString& nome)
    {
        for (int p = 0; p < doc.pageCount(); ++p)
            if (const rpt::PlacedItem* i = doc.find(p, nome))
                return i->text;
        return QStringLiteral("<absent>");
    }
    // An amount as a screen or a printout shows it, as a plain number: "R$ 1135,48" and
    // "1.135,48" both read "1135,48".
    static QString numero(QString s) { return s.remove(QStringLiteral("R$ ")).remove(u'.'); }
};

TEST_F(Readers, TheCashScreenAndTheFinancialReportAgreeOnEveryView)
{
    // Print goes to the real financial report preview, so that imprime() can capture its pages.
    AbrirRelatorioFinanceiro = VisualizarRelatorioFinanceiro;
    // Current cash takes in 100 from row 1 alone: row 3's 106 is lower case, and row 8's
    // 1900-01-01 pay date counts as unpaid. The forecast takes in 100 + 30 and pays out 40 +
    // 12,50, which leaves 77,50. Row 8 is due 01/07 and falls out.
    const struct {
        const char* visao;
        std::optional<QDate> previsao;
        const char *entradas, *saidas, *saldo;
        int outros;
    } casos[] = {
        // Paid up to today: 1, 2 and the odd 3 and 4.
        {"current cash", std::nullopt, "100,00", "40,00", "60,00", 2},
        // Due up to 30/06: 1, 2, 5, 6 and the odd 3, 4, 7 and 9.
        {"forecast", QDate(2024, 6, 30), "130,00", "52,50", "77,50", 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.visao);
        // Each case starts from a newly opened screen, which shows the current cash.
        delete screen_;
        auto* tela = abre<TfrmFinanceiroCaixa>();
        ui::Label *entrada = tela->lbEntradaA, *saida = tela->lbSaidaA, *saldo = tela->lbSaldoA;
        if (c.previsao) {
            marca(tela->rbPrevisao);
            tela->dataCaixa->setDate(*c.previsao);
            clica("btConsultar");
            // After a forecast consult the figures sit in the P labels; the A labels keep the
            // current cash.
            entrada = tela->lbEntradaP, saida = tela->lbSaidaP, saldo = tela->lbSaldoP;
        }
        EXPECT_EQ(numero(entrada->text()), c.entradas);
        EXPECT_EQ(numero(saida->text()), c.saidas);
        EXPECT_EQ(numero(saldo->text()), c.saldo);
        const QString aviso = QStringLiteral("%1 lançamentos com tipo diferente de \"E\" e \"S\" estão "
                                             "listados e não entram nos totais.")
                                  .arg(c.outros);
        EXPECT_TRUE(tela->lbOutrosTipos->isVisible());
        EXPECT_EQ(tela->lbOutrosTipos->text(), aviso);

        const rpt::Document doc = imprime();
        EXPECT_EQ(numero(texto(doc, "lbTotalEntrada")), numero(entrada->text()));
        EXPECT_EQ(numero(texto(doc, "lbTotalSaida")), numero(saida->text()));
        EXPECT_EQ(numero(texto(doc, "lbSaldoFinal")), numero(saldo->text()));
        // The report places one txtOutroTipo item per odd-kind row listed, so the count matches
        // the number in the notice.
        EXPECT_EQ(doc.texts("txtOutroTipo").size(), c.outros);
        EXPECT_EQ(texto(doc, "lbOutrosTipos"), aviso);
    }
}

TEST_F(Readers, WithoutOddKindsNeitherTheScreenNorThePaperSaysAnything)
{
    // Rows 3, 4, 7 and 9 are every odd kind seeded, and row 8 is "E", so only "E" and "S" remain.
    sql("DELETE FROM tb_lancamento WHERE idLancamento IN (3, 4, 7, 9)");
    AbrirRelatorioFinanceiro = VisualizarRelatorioFinanceiro;
    auto* tela = abre<TfrmFinanceiroCaixa>();
    EXPECT_FALSE(tela->lbOutrosTipos->isVisible());
    const rpt::Document doc = imprime();
    // Both the notice and the per-row item must be left off the paper, not printed blank.
    EXPECT_EQ(texto(doc, "lbOutrosTipos"), "<absent>");
    EXPECT_EQ(texto(doc, "txtOutroTipo"), "<absent>");
}

TEST_F(Readers, TheReceivablesScreenAndItsListAgreeOnAPeriod)
{
    AbrirListaContas = VisualizarListaContas;
    auto* tela = abre<TfrmContasReceber>();
    tela->datainicio->setDate(QDate(2024, 1, 1));
    tela->datafim->setDate(QDate(2024, 6, 30));
    clica("btConsultar");
    // Listed: the year's "E" rows and the lower-case ones, which count in neither total.
    EXPECT_EQ(chaves(tela->DBGrid1), (QStringList{"1", "3", "9", "5"}));
    // The period lists 1, 3, 9 and 5 in due-date order; row 8 is due 01/07. Settled is row 1's 100
    // alone, because row 3's 106 is lower case. Open is row 5's 30, because row 9 is lower case
    // too.
    EXPECT_EQ(tela->lbSaldoLiquidado->text(), "R$ 100,00");
    EXPECT_EQ(tela->lbSaldoAberto->text(), "R$ 30,00");
    const QString aviso = QStringLiteral("2 lançamentos com tipo diferente de \"E\" e \"S\" estão listados e "
                                         "não entram nos totais.");
    EXPECT_TRUE(tela->lbOutrosTipos->isVisible());
    EXPECT_EQ(tela->lbOutrosTipos->text(), aviso);

    const rpt::Document doc = imprime();
    // The printed list repeats the screen's rows in the same order, with ids padded to three
    // digits.
    EXPECT_EQ(doc.texts("QRDBText1"), (QStringList{"001", "003", "009", "005"}));
    EXPECT_EQ(texto(doc, "lbTotalLiquidado"), tela->lbSaldoLiquidado->text());
    EXPECT_EQ(texto(doc, "lbTotalAberto"), tela->lbSaldoAberto->text());
    EXPECT_EQ(texto(doc, "lbOutrosTipos"), aviso);
}

TEST_F(Readers, PayablesAndReceivablesTotalTheRowsListedWhenTheScreenOpens)
{
    auto* pagar = abre<TfrmContasPagar>();
    // The year's payables: 2 paid, 6 open; the odd kinds are not payables.
    EXPECT_EQ(chaves(pagar->DBGrid2), (QStringList{"2", "6"}));
    // Row 2's 40 is settled and row 6's 12,50 is open.
    EXPECT_EQ(pagar->lbSaldoLiquidado->text(), "R$ 40,00");
    EXPECT_EQ(pagar->lbSaldoAberto->text(), "R$ 12,50");
    // The payables screen lists no odd kind, so it has no notice to show.
    EXPECT_FALSE(pagar->lbOutrosTipos->isVisible());

    delete screen_;
    auto* receber = abre<TfrmContasReceber>();
    // The year's receivables in due-date order: both lower-case rows are listed, and row 8, due
    // 01/07, lies inside the year.
    EXPECT_EQ(chaves(receber->DBGrid1), (QStringList{"1", "3", "9", "5", "8"}));
    EXPECT_EQ(receber->lbSaldoLiquidado->text(), "R$ 100,00");
    // Open is row 5's 30 plus row 8's 11, whose 1900-01-01 pay date counts as unpaid. Row 9's 9 is
    // lower case and stays out.
    EXPECT_EQ(receber->lbSaldoAberto->text(), "R$ 41,00");
    // The screen also leaves its totals in the shared globals, and these must match the labels.
    EXPECT_EQ(TotalRecebido.formatMoney(), "R$ 100,00");
    EXPECT_EQ(TotalAReceber.formatMoney(), "R$ 41,00");
    EXPECT_TRUE(receber->lbOutrosTipos->isVisible());
}

TEST_F(Readers, AnEntryChangedThroughTheLedgerScreenMovesTheTotalsAtOnce)
{
    // Only row 5 remains: "E", open, 30.
    sql("DELETE FROM tb_lancamento WHERE idLancamento <> 5");
    auto* tela = abre<TfrmContasReceber>();
    ASSERT_EQ(tela->lbSaldoAberto->text(), "R$ 30,00");
    // The two cases run in order on the same row. The second starts from the 160 the first saved,
    // which is why marking it paid moves 160 into received.
    const struct {
        const char* mudanca;
        std::function<void(QDialog&)> faz;
        const char* aberto;
        const char* recebido;
    } casos[] = {
        {"the amount edited",
         [](QDialog& d) {
             QTest::mouseClick(d.findChild<ui::Picture*>("btEditar"), Qt::LeftButton, Qt::NoModifier,
                               QPoint(5, 5));
             auto* valor = d.findChild<QLineEdit*>("DBEdit3");
             valor->setFocus();
             valor->selectAll();
             QTest::keyClick(valor, Qt::Key_Delete);
             testkit::typeText(valor, "160,00");
         },
         "R$ 160,00", "R$ 0,00"},
        {"the entry paid",
         [](QDialog& d) {
             QTest::mouseClick(d.findChild<ui::Picture*>("btEditar"), Qt::LeftButton, Qt::NoModifier,
                               QPoint(5, 5));
             auto* pago = d.findChild<QAbstractButton*>("pgto");
             QTest::mouseClick(pago, Qt::LeftButton, Qt::NoModifier, QPoint(8, pago->height() / 2));
         },
         "R$ 0,00", "R$ 160,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mudanca);
        ScriptedDialogs script;
        // The change is made while the ledger is modal. Yes is queued before Save is clicked so
        // that the question Save raises gets it, and the totals are read only after the dialog
        // returns.
        script.onModal([&](QDialog& d) {
            ASSERT_NE(qobject_cast<TfrmLancamento*>(&d), nullptr);
            c.faz(d);
            script.answer(ui::Answer::Yes);
            QTest::mouseClick(d.findChild<ui::Picture*>("btSalvar"), Qt::LeftButton, Qt::NoModifier,
                              QPoint(5, 5));
        });
        // Row 0 is the only row listed, entry 5.
        duploClique(tela->DBGrid1, 0);
        EXPECT_EQ(tela->lbSaldoAberto->text(), c.aberto);
        EXPECT_EQ(tela->lbSaldoLiquidado->text(), c.recebido);
        EXPECT_EQ(TotalAReceber.formatMoney(), c.aberto);
    }
}

TEST_F(Readers, TheDebitLetterHeadingOfAMemberWithoutAUnitAndDebtsWithoutHistory)
{
    sql({"DELETE FROM tb_lancamento", "UPDATE tb_desbravador SET idUnidade = NULL, Pai = 'José' WHERE "
                                      "idDesbravador = 1"});
    // History id 0 matches none of the seeded histories, yet the row still counts as a debt.
    lancamentos({{1, "E", "2024-03-01", "", "30", 0, 1}});
    auto* tela = abre<TfrmContasReceber>();
    QVector<DadosCartaDebitos> cartas;
    // The hook captures the local vector, so it is cleared as soon as the click has run.
    AbrirCartaDebitos = [&](const DadosCartaDebitos& d) { cartas << d; };
    marca(tela->cbDesbravador);
    tela->DBLookupComboBox1->choose(1);
    clica("btConsultar");
    clica("btCarta");
    AbrirCartaDebitos = {};
    ASSERT_EQ(cartas.size(), 1);
    EXPECT_EQ(cartas[0].nome, "Bruno");
    EXPECT_EQ(cartas[0].pai.toStdString(), "José");
    // A member without a unit yields an empty unit name, and the letter is still built.
    EXPECT_EQ(cartas[0].unidade, "");
    EXPECT_EQ(cartas[0].totalAReceber.formatMoney(), "R$ 30,00");
    // The debts query keeps the row that has no history.
    EXPECT_EQ(tela->QryDebitos->rowCount(), 1);
}

} // namespace
