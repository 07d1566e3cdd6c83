// The cash screen: current cash and forecast over the ledger file, its colours and what it
// leaves on the ledger dataset.
#include "TesourariaFixture.h"
#include "treasury/uFinanceiroCaixa.h"
#include "treasury/uLancamento.h"

using testkit::ScriptedDialogs;
using namespace tesourariatest;

namespace {

// tela is set only by abreTela, so every test opens the screen before reading it.
class Cash : public Tesouraria {
  protected:
    TfrmFinanceiroCaixa* tela = nullptr;
    void abreTela() { tela = abre<TfrmFinanceiroCaixa>(); }
    // This is the colour the label draws its text in, used to tell a red balance from a black one.
    static QColor cor(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
    // A forecast takes effect only on consult. Ticking the radio and setting the date alone leave
    // the figures as they were.
    void previsao(const QDate& data)
    {
        marca(tela->rbPrevisao);
        tela->dataCaixa->setDate(data);
        clica("btConsultar");
    }
};

TEST_F(Cash, OpensOnTheCurrentCashWithTheForecastHidden)
{
    abreTela();
    EXPECT_TRUE(tela->rbSaldoReal->isChecked());
    EXPECT_FALSE(tela->GroupBox3->isVisible());
    EXPECT_FALSE(tela->dataCaixa->isVisible());
    EXPECT_FALSE(tela->lbDataCaixa->isVisible());
    EXPECT_TRUE(tela->btImprimir->isVisible());
    EXPECT_EQ(tela->lbDtCaixaA->text(), "15/05/2024");
    // Before any forecast its date reads 01/01/1900 and its balance zero, while the current-cash
    // date is today.
    EXPECT_EQ(tela->lbDtCaixaP->text(), "01/01/1900");
    EXPECT_EQ(tela->lbSaldoP->text(), "R$ 0,00");
    EXPECT_EQ(tela->GroupBox1->title().toStdString(), "    PARÂMETROS DA PESQUISA   ");
    EXPECT_EQ(tela->imgSair->toolTip().toStdString(), "Sair do Sistema");
    // Ticking the forecast shows its box, date and caption; going back to the current cash hides
    // them again.
    marca(tela->rbPrevisao);
    EXPECT_TRUE(tela->GroupBox3->isVisible());
    EXPECT_TRUE(tela->dataCaixa->isVisible());
    EXPECT_TRUE(tela->lbDataCaixa->isVisible());
    marca(tela->rbSaldoReal);
    EXPECT_FALSE(tela->GroupBox3->isVisible());
    EXPECT_FALSE(tela->dataCaixa->isVisible());
}

TEST_F(Cash, TheCurrentCashCountsWhatWasPaidUpToTodayInDueDateOrder)
{
    lancamentos({
        {1, "E", "2024-05-20", "2024-05-15", "100"}, // paid today
        {2, "E", "2024-04-01", "2024-05-16", "50"},  // paid tomorrow
        {3, "S", "2024-04-02", "", "20"},            // open
        {4, "E", "2024-04-03", "1900-01-01", "70"},  // the old no-date
        {5, "S", "2024-03-01", "2024-03-05", "30.25"},
        {6, "X", "2024-03-02", "2024-03-05", "99"}, // another kind: listed, not summed
    });
    abreTela();
    // Paid up to and including today: row 1, paid today, is in. Row 2 (paid tomorrow), open row 3
    // and row 4's 1900-01-01 are out. In due-date order that gives 5 (01/03), 6 (02/03) and 1
    // (20/05).
    EXPECT_EQ(chaves(tela->DBGrid2), (QStringList{"5", "6", "1"}));
    EXPECT_EQ(tela->lbEntradaA->text(), "R$ 100,00");
    EXPECT_EQ(tela->lbSaidaA->text(), "R$ 30,25");
    // 100 - 30,25 = 69,75; row 6's 99 is listed but enters neither total.
    EXPECT_EQ(tela->lbSaldoA->text(), "R$ 69,75");
    EXPECT_EQ(cor(tela->lbSaldoA), QColor(Qt::black));
    // The screen leaves the shared ledger dataset ordered by due date.
    EXPECT_EQ(DM->Lancamento->indexFieldNames(), "dtVencimento");
    EXPECT_EQ(DM->LancamentoidLancamento->asInteger(), 1); // the walk ends on the last row
}

TEST_F(Cash, TheBalanceTextAndColour)
{
    struct Caso {
        QVector<Linha> linhas;
        const char* entradas;
        const char* saidas;
        const char* saldo;
        QColor cor;
    };
    // A negative balance is drawn red. Zero, including the empty file, is black.
    const Caso casos[] = {
        {{{1, "E", "2024-05-01", "2024-05-01", "10"}, {2, "S", "2024-05-01", "2024-05-01", "25"}},
         "R$ 10,00",
         "R$ 25,00",
         "R$ -15,00",
         Qt::red},
        {{{1, "E", "2024-05-01", "2024-05-01", "10"}, {2, "S", "2024-05-01", "2024-05-01", "10"}},
         "R$ 10,00",
         "R$ 10,00",
         "R$ 0,00",
         Qt::black},
        {{}, "R$ 0,00", "R$ 0,00", "R$ 0,00", Qt::black},
        // Sums are exact and the cash screen writes no thousands separator.
        {{{1, "E", "2024-05-01", "2024-05-01", "0.1"},
          {2, "E", "2024-05-01", "2024-05-01", "0.2"},
          {3, "E", "2024-05-01", "2024-05-01", "1234.4"}},
         "R$ 1234,70",
         "R$ 0,00",
         "R$ 1234,70",
         Qt::black},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.saldo);
        // Screen, LiberarDM and the table are all reset so that no case reads the previous case's
        // rows or figures.
        delete screen_;
        LiberarDM();
        sql("DELETE FROM tb_lancamento");
        lancamentos(c.linhas);
        abreTela();
        EXPECT_EQ(tela->lbEntradaA->text().toStdString(), c.entradas);
        EXPECT_EQ(tela->lbSaidaA->text().toStdString(), c.saidas);
        EXPECT_EQ(tela->lbSaldoA->text().toStdString(), c.saldo);
        EXPECT_EQ(cor(tela->lbSaldoA), c.cor);
        // The forecast of the same rows shows the same figures.
        previsao(QDate(2024, 5, 31));
        EXPECT_EQ(tela->lbSaldoP->text().toStdString(), c.saldo);
        EXPECT_EQ(cor(tela->lbSaldoP), c.cor);
        // The forecast consult leaves the current-cash box as it was.
        EXPECT_EQ(tela->lbSaldoA->text().toStdString(), c.saldo);
        // Every row is due and paid on 01/05, so the forecast to 31/05 lists all of them.
        EXPECT_EQ(static_cast<int>(chaves(tela->DBGrid2).size()), c.linhas.size());
    }
}

TEST_F(Cash, TheForecastCountsEveryEntryDueUpToItsDatePaidOrNot)
{
    lancamentos({
        {1, "E", "2024-06-30", "", "100"},           // due on the date, open
        {2, "S", "2024-06-01", "2024-05-01", "40"},  // due before, paid
        {3, "E", "2024-07-01", "2024-05-01", "500"}, // paid before the date but due after it
        {4, "S", "2024-01-10", "1900-01-01", "15"},
    });
    abreTela();
    previsao(QDate(2024, 6, 30));
    EXPECT_EQ(tela->lbDtCaixaP->text(), "30/06/2024");
    // Due up to 30/06, in due-date order: 4, 2, 1. Row 3, due 01/07, stays out although it is
    // paid. Expenses are 40 + 15 = 55, because row 4's 1900-01-01 date does not keep it out of a
    // forecast; the balance is 100 - 55 = 45.
    EXPECT_EQ(chaves(tela->DBGrid2), (QStringList{"4", "2", "1"}));
    EXPECT_EQ(tela->lbEntradaP->text(), "R$ 100,00");
    EXPECT_EQ(tela->lbSaidaP->text(), "R$ 55,00");
    EXPECT_EQ(tela->lbSaldoP->text(), "R$ 45,00");
    // The current-cash box keeps its figures: entries 2 and 3 were paid by today.
    EXPECT_EQ(tela->lbEntradaA->text(), "R$ 500,00");
    EXPECT_EQ(tela->lbSaidaA->text(), "R$ 40,00");

    // Back on the current cash, the consult resets the forecast date to today.
    marca(tela->rbSaldoReal);
    EXPECT_EQ(chaves(tela->DBGrid2), (QStringList{"4", "2", "1"})); // nothing recomputed yet
    clica("btConsultar");
    EXPECT_EQ(tela->dataCaixa->date(), kHoje);
    // Current cash again lists rows 2 and 3, both paid 01/05, in due-date order 01/06 and 01/07.
    EXPECT_EQ(chaves(tela->DBGrid2), (QStringList{"2", "3"}));
}

TEST_F(Cash, AfterAConsultTheListShowsTheRowTheCursorEndsOn)
{
    // The current cash lists 30 rows, the forecast 90: the list must scroll to the last of the
    // longer list, not stop where the shorter one ended.
    QVector<Linha> linhas;
    // Rows 1-30 are paid 01/05 and rows 31-90 are open; their due dates run from 02/01 to 31/03,
    // all inside the forecast to 31/12.
    for (int i = 1; i <= 90; ++i)
        linhas.append({i, "E", QDate(2024, 1, 1).addDays(i).toString(Qt::ISODate),
                       i <= 30 ? QStringLiteral("2024-05-01") : QString(), "10"});
    lancamentos(linhas);
    abreTela();
    // True when the centre of the current cell lies inside the visible viewport, that is, when the
    // list has scrolled to it.
    auto emVista = [this] {
        ui::DBGrid* grade = tela->DBGrid2;
        const QModelIndex atual = grade->currentIndex();
        return atual.isValid() && grade->viewport()->rect().contains(grade->visualRect(atual).center());
    };
    ASSERT_EQ(tela->DBGrid2->model()->rowCount(), 30);
    EXPECT_TRUE(emVista());
    previsao(QDate(2024, 12, 31));
    ASSERT_EQ(tela->DBGrid2->model()->rowCount(), 90);
    // The cursor ends on the last of the 90 rows, so the list must have scrolled past the point
    // where the 30-row list ended.
    EXPECT_EQ(tela->DBGrid2->currentIndex().row(), 89);
    EXPECT_TRUE(emVista());
}

TEST_F(Cash, RowColoursFollowPaymentStateAndKind)
{
    lancamentos({
        {1, "E", "2024-01-01", "2024-01-02", "1"},
        {2, "E", "2024-01-02", "", "1"},
        {3, "S", "2024-01-03", "", "1"},
        {4, "X", "2024-01-04", "", "1"},
        {5, "S", "2024-01-05", "1900-01-01", "1"},
    });
    abreTela();
    previsao(QDate(2024, 12, 31));
    // The forecast to 31/12 lists all five rows in due-date order.
    ASSERT_EQ(chaves(tela->DBGrid2), (QStringList{"1", "2", "3", "4", "5"}));
    tela->DBGrid2->clearFocus();
    DM->Lancamento->first(); // the selected row: 1
    testkit::waitEvents();
    // Row by row: 1, paid and under the cursor, is yellow; 2, open income, is green; 3, open
    // expense, is red; 4, of kind X, has no background; 5, an expense with the 1900-01-01 date, is
    // red like an open one.
    const QColor esperadas[] = {QColor(255, 255, 0), QColor(0, 255, 0), QColor(255, 0, 0), QColor(),
                                QColor(255, 0, 0)};
    for (int linha = 0; linha < 5; ++linha) {
        SCOPED_TRACE(linha);
        for (int coluna = 0; coluna < 3; ++coluna)
            EXPECT_EQ(tela->DBGrid2->cellDraw(linha, coluna).background, esperadas[linha]);
    }
    EXPECT_EQ(tela->DBGrid2->cellDraw(0, 0).foreground, QColor(Qt::black));
    // A paid row that is not selected is white.
    DM->Lancamento->last();
    testkit::waitEvents();
    EXPECT_EQ(tela->DBGrid2->cellDraw(0, 0).background, QColor(Qt::white));
}

TEST_F(Cash, AnEntryEditedFromTheListRecomputesTheFiguresOfTheViewShown)
{
    // Both cases start from 1 (E 10, paid 01/04), 2 (E 20) and 3 (S 5). Case one moves row 1's
    // payment to 20/05, after today, so current cash lists 2 and 3: 20 in, 5 out, 15. Case two, in
    // a forecast to 30/04, makes row 1 an expense: 20 in, 10 + 5 out, 5. The current box still
    // shows its opening 30, 5, 25.
    const struct {
        const char* caso;
        bool previsao;
        const char* campo; // the ledger's edit retyped
        const char* digitado;
        QStringList listados;
        QStringList figuras; // Entradas, Saídas, Saldo of the view shown
        QStringList atual;   // the current cash's box afterwards
    } casos[] = {
        {"paid after today: out of the current cash",
         false,
         "dtpagamento",
         "20052024",
         {"2", "3"},
         {"R$ 20,00", "R$ 5,00", "R$ 15,00"},
         {"R$ 20,00", "R$ 5,00", "R$ 15,00"}},
        {"income made an expense in the forecast",
         true,
         "DBEdit5",
         "S",
         {"1", "2", "3"},
         {"R$ 20,00", "R$ 15,00", "R$ 5,00"},
         {"R$ 30,00", "R$ 5,00", "R$ 25,00"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Rows are reseeded for each case, so case two never sees the pay date case one saved.
        sql(QStringLiteral("DELETE FROM tb_lancamento"));
        lancamentos({{1, "E", "2024-04-01", "2024-04-01", "10"},
                     {2, "E", "2024-04-02", "2024-04-02", "20"},
                     {3, "S", "2024-04-03", "2024-04-03", "5"}});
        abreTela();
        if (c.previsao)
            previsao(QDate(2024, 4, 30));
        ScriptedDialogs script;
        qint64 aberta = 0;
        script.onModal([&](QDialog& d) {
            auto* ledger = qobject_cast<TfrmLancamento*>(&d);
            ASSERT_NE(ledger, nullptr);
            // This is captured inside the dialog. The ledger must open on the double-clicked row,
            // entry 1, the first by due date.
            aberta = DM->LancamentoidLancamento->asInteger();
            // The ledger is shown the three rows the cash screen lists.
            EXPECT_EQ(ledger->DBGrid1->model()->rowCount(), 3);
            // Clicks and keys are sent only once the dialog is the active window, so the typing
            // reaches its field.
            ledger->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(ledger));
            QTest::mouseClick(ledger->findChild<ui::Picture*>("btEditar"), Qt::LeftButton);
            auto* campo = ledger->findChild<QLineEdit*>(QString::fromLatin1(c.campo));
            ASSERT_NE(campo, nullptr);
            campo->setFocus();
            campo->selectAll();
            QTest::keyClick(campo, Qt::Key_Delete);
            // After clearing, the cursor returns to the start, so the typed characters fill the
            // field from its first position.
            campo->home(false);
            testkit::typeText(campo, QString::fromLatin1(c.digitado));
            script.answer(ui::Answer::Yes);
            QTest::mouseClick(ledger->findChild<ui::Picture*>("btSalvar"), Qt::LeftButton);
        });
        duploClique(tela->DBGrid2, 0);
        EXPECT_EQ(script.modalCount(), 1);
        EXPECT_EQ(aberta, 1);
        EXPECT_EQ(chaves(tela->DBGrid2), c.listados);
        const QList<ui::Label*> vista =
            c.previsao ? QList<ui::Label*>{tela->lbEntradaP, tela->lbSaidaP, tela->lbSaldoP}
                       : QList<ui::Label*>{tela->lbEntradaA, tela->lbSaidaA, tela->lbSaldoA};
        const QList<ui::Label*> atual{tela->lbEntradaA, tela->lbSaidaA, tela->lbSaldoA};
        QStringList figuras, caixaAtual;
        for (ui::Label* l : vista)
            figuras << l->text();
        for (ui::Label* l : atual)
            caixaAtual << l->text();
        EXPECT_EQ(figuras, c.figuras);
        EXPECT_EQ(caixaAtual, c.atual);
        // The screen is deleted and events are processed so that the next case's abreTela opens a
        // new one.
        delete tela;
        testkit::waitEvents();
    }
    // Row 1 ends as an expense with its reseeded pay date, and row 2 is untouched. The first
    // case's saved 20/05 was wiped by the second case's reseed.
    EXPECT_EQ(ler("SELECT idLancamento, Tipo, dtPagamento FROM tb_lancamento ORDER BY idLancamento"),
              (QStringList{"1|S|2024-04-01", "2|E|2024-04-02", "3|S|2024-04-03"}));
}

TEST_F(Cash, PrintHandsTheReportTheViewOfTheLastComputation)
{
    abreTela();
    QVector<DadosRelatorioFinanceiro> pedidos;
    // The previous hook is kept and put back, so later tests keep their own routing.
    const auto anterior = AbrirRelatorioFinanceiro;
    AbrirRelatorioFinanceiro = [&](const DadosRelatorioFinanceiro& d) { pedidos << d; };
    clica("btImprimir");
    marca(tela->rbPrevisao);
    tela->dataCaixa->setDate(QDate(2024, 8, 1));
    clica("btImprimir"); // not consulted yet: still the current cash
    clica("btConsultar");
    clica("btImprimir");
    AbrirRelatorioFinanceiro = anterior;
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_FALSE(pedidos[0].previsao);
    // With no forecast consulted, the request carries today's date.
    EXPECT_EQ(pedidos[0].dataCaixa, kHoje);
    EXPECT_FALSE(pedidos[1].previsao);
    EXPECT_TRUE(pedidos[2].previsao);
    // Only after the consult does printing carry the forecast and its date.
    EXPECT_EQ(pedidos[2].dataCaixa, QDate(2024, 8, 1));
}

TEST_F(Cash, ClosingLeavesTheLedgerFilteredAndOrdered)
{
    lancamentos({{1, "E", "2024-04-01", "2024-04-01", "10"}, {2, "E", "2024-04-02", "", "20"}});
    abreTela();
    QTest::mouseClick(tela->imgSair, Qt::LeftButton);
    testkit::waitEvents();
    EXPECT_FALSE(tela->isVisible());
    EXPECT_TRUE(DM->Lancamento->filtered());
    EXPECT_EQ(DM->Lancamento->indexFieldNames(), "dtVencimento");
    // The ledger keeps the screen's last filter after closing. Of the two rows, only the one paid
    // 01/04 by today stays visible.
    EXPECT_EQ(DM->Lancamento->recordCount(), 1);
}

} // namespace
