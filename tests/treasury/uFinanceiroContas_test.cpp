// The payables and receivables screens: their period and member consults, totals, colours,
// what they leave on the shared datasets, and what they hand to their printouts.
#include "TesourariaFixture.h"
#include "treasury/uFinanceiroContasPagar.h"
#include "treasury/uFinanceiroContasReceber.h"
#include "treasury/uLancamento.h"

using testkit::ScriptedDialogs;
using namespace tesourariatest;

namespace {

// Carla, created with false, is the one inactive member. Histories 1 and 2 are income and 3 is an
// expense.
class Accounts : public Tesouraria {
  protected:
    void SetUp() override
    {
        Tesouraria::SetUp();
        desbravador(1, "Bruno");
        desbravador(2, "Ana");
        desbravador(3, "Carla", false);
        historico(1, "MENSALIDADE", "E");
        historico(2, "CAMPORI", "E");
        historico(3, "MATERIAL", "S");
    }
    TfrmContasPagar* pagar() { return abre<TfrmContasPagar>(); }
    TfrmContasReceber* receber() { return abre<TfrmContasReceber>(); }
};

TEST_F(Accounts, AtStartTheYearsRowsOfTheKindShowInDueDateOrderAndPrintingIsCovered)
{
    lancamentos({
        {1, "S", "2024-03-01", "", "10"},
        {2, "S", "2024-01-01", "", "10"},
        {3, "E", "2024-02-01", "", "10"},
        {4, "S", "2023-12-31", "", "10"},
        {5, "S", "2024-12-31", "", "10"},
        {6, "S", "2025-01-01", "", "10"},
    });
    TfrmContasPagar* tela = pagar();
    EXPECT_EQ(tela->datainicio->date(), QDate(2024, 1, 1));
    EXPECT_EQ(tela->datafim->date(), QDate(2024, 12, 31));
    EXPECT_EQ(tela->datainicio->minimumDate(), QDate(2008, 1, 1));
    // When the screen opens, the module's period strings are written day first.
    EXPECT_EQ(uFinanceiroContasPagar::DataInicial, "01/01/2024");
    EXPECT_EQ(uFinanceiroContasPagar::DataFinal, "31/12/2024");
    // These are the payables due 01/01 to 31/12, both ends included, by due date: 2 (01/01), 1
    // (01/03), 5 (31/12). Row 4 (31/12/2023), row 6 (01/01/2025) and income row 3 are out.
    EXPECT_EQ(chaves(tela->DBGrid2), (QStringList{"2", "1", "5"}));
    EXPECT_TRUE(tela->DBGrid2->isVisible());
    // Without a member consult, the list without the member column is the one shown.
    EXPECT_FALSE(tela->DBGrid1->isVisible());
    // The totals belong to the rows listed from the start.
    EXPECT_EQ(tela->lbSaldoAberto->text(), "R$ 30,00");
    EXPECT_EQ(tela->lbSaldoLiquidado->text(), "R$ 0,00");
    EXPECT_EQ(TotalAPagar.formatMoney(), "R$ 30,00");
    // Printing stays covered until a consult runs.
    EXPECT_TRUE(tela->btImprimirOff->isVisible());
    EXPECT_FALSE(tela->DBLookupComboBox1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), tela->GroupBox1);
    EXPECT_EQ(tela->cbDesbravador->text(), "Consultar Desbravador");

    // The comma expression deletes the payables screen before the receivables one opens.
    TfrmContasReceber* outra = (delete screen_, receber());
    EXPECT_EQ(chaves(outra->DBGrid1), QStringList{"3"});
    EXPECT_EQ(uFinanceiroContasReceber::DataInicial, "01/01/2024");
    // The debit-letter button is covered as well when the screen opens.
    EXPECT_TRUE(outra->btCartaOff->isVisible());
    EXPECT_EQ(outra->cbDesbravador->text(), "Desbravador");
}

TEST_F(Accounts, TheConsultTotalsWhatIsSettledAndWhatIsOpen)
{
    struct Caso {
        const char* nome;
        QVector<Linha> linhas;
        QDate inicio, fim;
        QStringList listados;
        const char* aberto;
        const char* liquidado;
    };
    const QDate jan(2024, 1, 1), dez(2024, 12, 31);
    // Case one: open is 234,50 plus row 3's 1000, whose 1900-01-01 pay date counts as unpaid,
    // giving 1.234,50; settled is row 1's 1000; income row 4 is not listed. Case two ends on 29/02
    // of a leap year. An end before the start lists nothing and totals zero.
    const Caso casos[] = {
        {"paid, open and the old no-date",
         {{1, "S", "2024-02-01", "2024-02-01", "1000"},
          {2, "S", "2024-03-01", "", "234.5"},
          {3, "S", "2024-04-01", "1900-01-01", "1000"},
          {4, "E", "2024-04-01", "", "77"}},
         jan,
         dez,
         {"1", "2", "3"},
         "R$ 1.234,50",
         "R$ 1.000,00"},
        {"both ends inclusive",
         {{1, "S", "2024-02-01", "", "1"}, {2, "S", "2024-02-29", "", "2"}, {3, "S", "2024-03-01", "", "4"}},
         QDate(2024, 2, 1),
         QDate(2024, 2, 29),
         {"1", "2"},
         "R$ 3,00",
         "R$ 0,00"},
        {"a reversed period", {{1, "S", "2024-02-01", "", "1"}}, dez, jan, {}, "R$ 0,00", "R$ 0,00"},
        {"exact sums",
         {{1, "S", "2024-02-01", "", "0.1"}, {2, "S", "2024-02-02", "", "0.2"}},
         jan,
         dez,
         {"1", "2"},
         "R$ 0,30",
         "R$ 0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from a fresh screen and an empty table.
        delete screen_;
        LiberarDM();
        sql("DELETE FROM tb_lancamento");
        lancamentos(c.linhas);
        TfrmContasPagar* tela = pagar();
        tela->datainicio->setDate(c.inicio);
        tela->datafim->setDate(c.fim);
        clica("btConsultar");
        EXPECT_EQ(chaves(tela->DBGrid2), c.listados);
        // Unlike the cash screen, these labels group thousands with a dot.
        EXPECT_EQ(tela->lbSaldoAberto->text().toStdString(), c.aberto);
        EXPECT_EQ(tela->lbSaldoLiquidado->text().toStdString(), c.liquidado);
        EXPECT_EQ(TotalAPagar.formatMoney().toStdString(), c.aberto);
        // The shared globals carry the same totals as the labels.
        EXPECT_EQ(TotalPago.formatMoney().toStdString(), c.liquidado);
        // Any consult uncovers printing, even one that lists nothing.
        EXPECT_FALSE(tela->btImprimirOff->isVisible());
    }
}

TEST_F(Accounts, RowColoursShowOverdueAndSettledItems)
{
    lancamentos({
        {1, "E", "2024-05-14", "", "1"},           // overdue
        {2, "E", "2024-05-15", "", "1"},           // due today: overdue from the first minute
        {3, "E", "2024-05-16", "", "1"},           // due tomorrow
        {4, "E", "2024-05-20", "2024-05-01", "1"}, // paid
        {5, "E", "2024-01-01", "1900-01-01", "1"}, // the old no-date: open and overdue
    });
    TfrmContasReceber* tela = receber();
    DM->Lancamento->last();
    testkit::waitEvents();
    const QStringList ordem = chaves(tela->DBGrid1);
    // Receivables by due date: 5 (01/01), 1 (14/05), 2 (15/05), 3 (16/05), 4 (20/05). After last()
    // the cursor sits on row 4.
    ASSERT_EQ(ordem, (QStringList{"5", "1", "2", "3", "4"}));
    // Overdue rows are red, including the one due today and the 1900-01-01 one. Row 3, due
    // tomorrow, has no background. Paid row 4 under the cursor is yellow.
    const QColor esperadas[] = {QColor(255, 0, 0), QColor(255, 0, 0), QColor(255, 0, 0), QColor(),
                                QColor(255, 255, 0)};
    for (int linha = 0; linha < 5; ++linha) {
        SCOPED_TRACE(linha);
        EXPECT_EQ(tela->DBGrid1->cellDraw(linha, 1).background, esperadas[linha]);
    }
    DM->Lancamento->first();
    testkit::waitEvents();
    // Once the cursor leaves it, the paid row turns green here, where the cash list turns it
    // white.
    EXPECT_EQ(tela->DBGrid1->cellDraw(4, 1).background, QColor(0, 255, 0));
    EXPECT_EQ(tela->DBGrid1->cellDraw(0, 1).foreground, QColor(Qt::black));
    EXPECT_EQ(tela->DBGrid1->focusPolicy(), Qt::NoFocus);
}

TEST_F(Accounts, ThePayablesMemberBoxNarrowsToTheMemberAndShowsTheMemberColumn)
{
    lancamentos({{1, "S", "2024-02-01", "", "10", 3, 1},
                 {2, "S", "2024-02-02", "", "20", 3, 2},
                 {3, "S", "2024-02-03", "", "40"}});
    TfrmContasPagar* tela = pagar();
    marca(tela->cbDesbravador);
    EXPECT_TRUE(tela->DBLookupComboBox1->isVisible());
    // Nothing picked: the current member, the first active one by name.
    EXPECT_EQ(tela->DBLookupComboBox1->currentText(), "Ana");
    clica("btConsultar");
    // Ana is member 2, so only row 2 is listed, in the grid that has the member column.
    EXPECT_EQ(chaves(tela->DBGrid1), QStringList{"2"});
    EXPECT_TRUE(tela->DBGrid1->isVisible());
    EXPECT_FALSE(tela->DBGrid2->isVisible());
    EXPECT_EQ(tela->DBGrid1->columns().at(1).title, "Desbravador");
    tela->DBLookupComboBox1->choose(1);
    // Choosing in the box moves the cursor of the shared member dataset.
    EXPECT_EQ(DM->DesbravadoridDesbravador->asInteger(), 1);
    clica("btConsultar");
    EXPECT_EQ(chaves(tela->DBGrid1), QStringList{"1"});
    EXPECT_EQ(tela->lbSaldoAberto->text(), "R$ 10,00");
    marca(tela->cbDesbravador);
    EXPECT_FALSE(tela->DBLookupComboBox1->isVisible());
    clica("btConsultar");
    // Unticked, the consult lists every payable again, including row 3, which has no member.
    EXPECT_EQ(chaves(tela->DBGrid2), (QStringList{"1", "2", "3"}));
    EXPECT_FALSE(tela->DBGrid1->isVisible());
    EXPECT_TRUE(tela->DBGrid2->isVisible());
    for (const ui::GridColumn& c : tela->DBGrid2->columns())
        EXPECT_NE(c.title, "Desbravador");
}

TEST_F(Accounts, WithTheMemberBoxTickedAndNoMemberToNarrowToTheConsultChangesNothing)
{
    lancamentos({{1, "S", "2024-02-01", "", "10", 3, 1}});
    // With every member inactive, the ticked box has no member to consult.
    sql("UPDATE tb_desbravador SET Ativo = 0");
    TfrmContasPagar* tela = pagar();
    clica("btConsultar");
    // A first consult without the box sets the filter and the total that the refused consult must
    // keep.
    ASSERT_EQ(tela->lbSaldoAberto->text(), "R$ 10,00");
    marca(tela->cbDesbravador);
    ScriptedDialogs script;
    script.answer(ui::Answer::Ok);
    clica("btConsultar");
    ASSERT_EQ(script.questionCount(), 1);
    EXPECT_EQ(script.lastQuestion().text.toStdString(), "Não há desbravador para consultar.");
    EXPECT_EQ(chaves(tela->DBGrid2), QStringList{"1"});
    // The ledger filter still holds the earlier consult's kind and period.
    EXPECT_EQ(DM->Lancamento->filter(),
              "tipo = 'S' AND dtVencimento >= #01/01/2024# AND dtVencimento <= #31/12/2024#");
    EXPECT_EQ(tela->lbSaldoAberto->text(), "R$ 10,00");
    EXPECT_EQ(TotalAPagar.formatMoney(), "R$ 10,00");
}

TEST_F(Accounts, TheReceivablesMemberAndHistoryBoxes)
{
    lancamentos({{1, "E", "2024-02-01", "", "10", 1, 3},
                 {2, "E", "2024-02-02", "", "20", 2, 3},
                 {3, "E", "2024-02-03", "", "40", 1, 1}});
    TfrmContasReceber* tela = receber();
    marca(tela->cbDesbravador);
    // Ticking twice leaves the box unticked.
    marca(tela->cbDesbravador);
    // Unticked: the members are no longer narrowed to the active ones.
    EXPECT_FALSE(DM->Desbravador->filtered());
    marca(tela->cbDesbravador);
    // Ticked again while the members are unfiltered, the box offers all three, inactive Carla
    // among them.
    EXPECT_EQ(tela->DBLookupComboBox1->count(), 3);
    tela->DBLookupComboBox1->choose(3);
    EXPECT_EQ(tela->DBLookupComboBox1->currentText(), "Carla");

    marca(tela->cbTipoConta);
    EXPECT_TRUE(tela->DBLookupComboBox2->isVisible());
    EXPECT_TRUE(DM->LancamentoHistorico->filtered());
    // The history box offers only the two income histories, 1 and 2.
    EXPECT_EQ(tela->DBLookupComboBox2->count(), 2);
    tela->DBLookupComboBox2->choose(1);
    clica("btConsultar");
    // Of Carla's MENSALIDADE rows there is only row 1: row 2 has another history and row 3 is
    // Bruno's.
    EXPECT_EQ(chaves(tela->DBGrid1), QStringList{"1"});
    EXPECT_FALSE(tela->btCartaOff->isVisible());
    EXPECT_EQ(TotalAReceber.formatMoney(), "R$ 10,00");
    EXPECT_EQ(tela->lbSaldoAberto->text(), "R$ 10,00");

    marca(tela->cbTipoConta);
    EXPECT_FALSE(tela->DBLookupComboBox2->isVisible());
    EXPECT_TRUE(DM->LancamentoHistorico->filtered()); // the filter stays
    clica("btConsultar");
    // The hidden history box no longer narrows the consult, although the dataset filter stays:
    // Carla's rows 1 and 2 give 10 + 20 = 30.
    EXPECT_EQ(chaves(tela->DBGrid1), (QStringList{"1", "2"}));
    EXPECT_EQ(tela->lbSaldoAberto->text(), "R$ 30,00");

    // The close control narrows the members to the active ones again.
    QTest::mouseClick(tela->imgSair, Qt::LeftButton);
    testkit::waitEvents();
    EXPECT_FALSE(tela->isVisible());
    EXPECT_TRUE(DM->Desbravador->filtered());
    EXPECT_EQ(DM->Desbravador->filter(), "ativo = true");
    EXPECT_EQ(DM->DesbravadoridDesbravador->asInteger(), 2); // Carla is filtered out
    EXPECT_FALSE(DM->LancamentoHistorico->filtered());
    EXPECT_FALSE(DM->Lancamento->filtered());
    // This screen leaves the ledger unfiltered and unordered, unlike the cash screen.
    EXPECT_EQ(DM->Lancamento->indexFieldNames(), "");
}

TEST_F(Accounts, ADoubleClickOpensTheLedgerOnThatRowWithTheScreensView)
{
    lancamentos({{1, "S", "2024-02-01", "", "10"},
                 {2, "S", "2024-03-01", "", "20"},
                 {3, "E", "2024-03-01", "", "5"}});
    TfrmContasPagar* tela = pagar();
    ScriptedDialogs script;
    qint64 aberta = 0;
    int linhas = 0;
    script.onModal([&](QDialog& d) {
        auto* ledger = qobject_cast<TfrmLancamento*>(&d);
        ASSERT_NE(ledger, nullptr);
        aberta = DM->LancamentoidLancamento->asInteger();
        linhas = ledger->DBGrid1->model()->rowCount();
    });
    // Row 1 of the payables list is entry 2, due 01/03.
    duploClique(tela->DBGrid2, 1);
    EXPECT_EQ(aberta, 2);
    // The ledger sees only the two payables; income row 3 stays filtered out.
    EXPECT_EQ(linhas, 2);
    // The screen's filter is still on after the modal ledger returns.
    EXPECT_TRUE(DM->Lancamento->filtered());
}

TEST_F(Accounts, PrintingHandsTheListTheKindAndTheHeadingsOfTheLastConsult)
{
    lancamentos({{1, "E", "2024-02-01", "2024-02-01", "10", 1, 1}, {2, "E", "2024-03-01", "", "20", 1, 1}});
    TfrmContasReceber* tela = receber();
    QVector<DadosListaContas> pedidos;
    const auto anterior = AbrirListaContas;
    AbrirListaContas = [&](const DadosListaContas& d) {
        pedidos << d;
        // Receivables requests carry kind 2; the payables requests below carry 1.
        EXPECT_EQ(d.tipo, 2);
    };
    marca(tela->cbDesbravador);
    tela->DBLookupComboBox1->choose(1);
    marca(tela->cbTipoConta);
    tela->DBLookupComboBox2->choose(1);
    tela->datafim->setDate(QDate(2024, 6, 30));
    clica("btConsultar");
    // Changed after the consult: the printout still follows the consult.
    marca(tela->cbDesbravador);
    tela->datafim->setDate(QDate(2024, 2, 15));
    clica("btImprimir");
    AbrirListaContas = anterior;
    ASSERT_EQ(pedidos.size(), 1);
    const DadosListaContas& d = pedidos[0];
    EXPECT_EQ(d.tipo, 2);
    // The start is the year's default 01/01. The end is the consulted 30/06, not the 15/02 set
    // afterwards.
    EXPECT_EQ(d.inicio, QDate(2024, 1, 1));
    EXPECT_EQ(d.fim, QDate(2024, 6, 30));
    EXPECT_TRUE(d.comDesbravador);
    EXPECT_EQ(d.desbravador, "Bruno");
    EXPECT_TRUE(d.comHistorico);
    EXPECT_EQ(d.historico, "MENSALIDADE");
    // Bruno's MENSALIDADE rows give 10 settled from row 1 and 20 open from row 2.
    EXPECT_EQ(TotalRecebido.formatMoney(), "R$ 10,00");
    EXPECT_EQ(TotalAReceber.formatMoney(), "R$ 20,00");

    delete screen_;
    TfrmContasPagar* outra = pagar();
    AbrirListaContas = [&](const DadosListaContas& d2) {
        pedidos << d2;
        EXPECT_EQ(d2.tipo, 1);
    };
    clica("btImprimirOff"); // covered: nothing
    clica("btConsultar");
    clica("btImprimir");
    AbrirListaContas = anterior;
    // Only the consult that follows the covered click leads to a request.
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[1].tipo, 1);
    EXPECT_FALSE(pedidos[1].comDesbravador);
    Q_UNUSED(outra);
}

TEST_F(Accounts, TheDebitLetterIsForTheMemberAndPeriodOfTheLastConsult)
{
    sql({"INSERT INTO tb_unidade (idUnidade, Nome) VALUES (4, 'Águias')",
         "UPDATE tb_desbravador SET idUnidade = 4, Pai = 'José', Mae = 'Maria' WHERE idDesbravador = 1"});
    // Rows 1 and 2 are Bruno's; row 3 is Ana's.
    lancamentos({{1, "E", "2024-02-01", "", "10", 1, 1},
                 {2, "E", "2024-03-01", "", "20", 1, 1},
                 {3, "E", "2024-03-01", "", "70", 1, 2}});
    TfrmContasReceber* tela = receber();
    QVector<DadosCartaDebitos> cartas;
    const auto anterior = AbrirCartaDebitos;
    AbrirCartaDebitos = [&](const DadosCartaDebitos& d) { cartas << d; };
    clica("btConsultar");
    EXPECT_TRUE(tela->btCartaOff->isVisible()); // without the member box it stays covered
    marca(tela->cbDesbravador);
    tela->DBLookupComboBox1->choose(1);
    tela->datainicio->setDate(QDate(2024, 2, 1));
    clica("btConsultar");
    EXPECT_FALSE(tela->btCartaOff->isVisible());
    tela->DBLookupComboBox1->choose(2); // changed after the consult
    clica("btCarta");
    AbrirCartaDebitos = anterior;
    ASSERT_EQ(cartas.size(), 1);
    const DadosCartaDebitos& d = cartas[0];
    EXPECT_EQ(d.idDesbravador, 1);
    EXPECT_EQ(d.nome, "Bruno");
    EXPECT_EQ(d.unidade.toStdString(), "Águias");
    EXPECT_EQ(d.pai.toStdString(), "José");
    EXPECT_EQ(d.mae, "Maria");
    EXPECT_EQ(d.idUnidade.toLongLong(), 4);
    EXPECT_EQ(d.inicio, QDate(2024, 2, 1));
    // From 01/02 Bruno owes 10 + 20 = 30; Ana's 70 is not part of it.
    EXPECT_EQ(d.totalAReceber.formatMoney(), "R$ 30,00");
    // After a consult the module's strings are written month first, so 02/01/2024 is 1 February.
    EXPECT_EQ(uFinanceiroContasReceber::DataInicial, "02/01/2024");
    EXPECT_EQ(uFinanceiroContasReceber::DataFinal, "12/31/2024");
    // The debts query holds Bruno's two rows.
    EXPECT_EQ(tela->QryDebitos->rowCount(), 2);
}

TEST_F(Accounts, ClosingThePayablesScreenResetsTheSharedDatasets)
{
    TfrmContasPagar* tela = pagar();
    // The shared datasets are put into states the closing must undo: members unfiltered, and
    // histories narrowed to expenses.
    DM->Desbravador->setFiltered(false);
    DM->LancamentoHistorico->setFilter("tipo = 'S'");
    DM->LancamentoHistorico->setFiltered(true);
    QTest::mouseClick(tela->imgSair, Qt::LeftButton);
    testkit::waitEvents();
    EXPECT_FALSE(tela->isVisible());
    // Closing brings back the active-members filter and clears the history and ledger filters and
    // order.
    EXPECT_EQ(DM->Desbravador->filter(), "ativo = true");
    EXPECT_TRUE(DM->Desbravador->filtered());
    EXPECT_FALSE(DM->LancamentoHistorico->filtered());
    EXPECT_FALSE(DM->Lancamento->filtered());
    EXPECT_EQ(DM->Lancamento->indexFieldNames(), "");
}

} // namespace
