// A consult that sums 10,000 ledger rows tells the grid showing them that its rows changed a
// few times, not once per row summed.
#include "TesourariaFixture.h"
#include "treasury/uFinanceiroCaixa.h"
#include "treasury/uFinanceiroContasPagar.h"
#include "treasury/uFinanceiroContasReceber.h"

using namespace tesourariatest;

namespace {

// Large enough that a notification per row would far exceed kAvisosNoMaximo.
constexpr int kLinhas = 10000;
// Upper bound on dataChanged signals for one consult.
constexpr int kAvisosNoMaximo = 8;

class ConsultNotifications : public Tesouraria {
  protected:
    void SetUp() override
    {
        Tesouraria::SetUp();
        // The generated rows match these: an even i is type 'E' with history 1 + 0 = 1, and an odd
        // i is 'S' with history 2. For i = 6: 'E', history 1, due 2024-01-07, paid 2024-02-01
        // because 6 % 3 = 0.
        historico(1, "MENSALIDADE", "E");
        historico(2, "MATERIAL", "S");
        // Half of them income, half expense; a third paid; due dates over 2024.
        sql(QStringList{
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO tb_lancamento (idLancamento, Tipo, dtLancamento, dtVencimento, dtPagamento, "
                "Valor, "
                "idLancamentoHistorico, Descricao) SELECT i, CASE i % 2 WHEN 0 THEN 'E' ELSE 'S' END, "
                "'2024-01-02', date('2024-01-01', '+' || (i % 360) || ' days'), "
                "CASE WHEN i % 3 = 0 THEN '2024-02-01' END, 1.5, 1 + i % 2, 'L' || i FROM n")
                .arg(kLinhas)});
    }

    // Counts what the grid's data source relays while the consult runs.
    int avisosDurante(ui::DBGrid* grade, const std::function<void()>& consulta)
    {
        int avisos = 0;
        // The connection is kept and dropped before returning, so later consults in the same test
        // do not increment this dead local counter.
        const auto ligacao = QObject::connect(grade->dataSource(), &ds::DataSource::dataChanged,
                                              [&](ds::Field*) { ++avisos; });
        consulta();
        QObject::disconnect(ligacao);
        return avisos;
    }
};

} // namespace

TEST_F(ConsultNotifications, TheCashScreensConsultsNotifyItsGridAFewTimes)
{
    TfrmFinanceiroCaixa* tela = abre<TfrmFinanceiroCaixa>();
    // The screen must already hold more than a tenth of the rows on opening, so the first consult
    // works on a populated set.
    ASSERT_GT(DM->Lancamento->recordCount(), kLinhas / 10);
    EXPECT_LE(avisosDurante(tela->DBGrid2, [&] { clica(QStringLiteral("btConsultar")); }), kAvisosNoMaximo);
    marca(tela->rbPrevisao);
    // Due dates run up to 2024-01-01 plus 359 days (2024-12-25), so a forecast to 31/12/2024 takes
    // in all 10,000 rows, as checked below.
    tela->dataCaixa->setDate(QDate(2024, 12, 31));
    EXPECT_LE(avisosDurante(tela->DBGrid2, [&] { clica(QStringLiteral("btConsultar")); }), kAvisosNoMaximo);
    EXPECT_EQ(DM->Lancamento->recordCount(), kLinhas);
}

TEST_F(ConsultNotifications, ThePayablesAndReceivablesConsultsNotifyTheirGridAFewTimes)
{
    {
        TfrmContasPagar* tela = abre<TfrmContasPagar>();
        EXPECT_LE(avisosDurante(tela->DBGrid2, [&] { clica(QStringLiteral("btConsultar")); }),
                  kAvisosNoMaximo);
        // Payables list only type 'S' rows, the odd i, which is half of 10,000.
        EXPECT_EQ(DM->Lancamento->recordCount(), kLinhas / 2);
        // The first screen is freed before the second opens, so screen_ holds only the receivables
        // screen that TearDown frees.
        delete screen_;
    }
    TfrmContasReceber* tela = abre<TfrmContasReceber>();
    EXPECT_LE(avisosDurante(tela->DBGrid1, [&] { clica(QStringLiteral("btConsultar")); }), kAvisosNoMaximo);
    EXPECT_EQ(DM->Lancamento->recordCount(), kLinhas / 2);
}
