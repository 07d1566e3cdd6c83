// The treasury grids show the largest amount the program accepts whole, either sign.
#include "TesourariaFixture.h"
#include "treasury/uFinanceiroCaixa.h"
#include "treasury/uFinanceiroContasPagar.h"
#include "treasury/uFinanceiroContasReceber.h"
#include "treasury/uLancamento.h"

using namespace tesourariatest;

namespace {

class MoneyColumns : public Tesouraria {
  protected:
    // The texts of the grid's "Valor R$" column that are empty or cut as the grid paints them.
    static QStringList cut(ui::DBGrid* grid)
    {
        int column = -1;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == "Valor R$")
                column = c;
        if (column < 0)
            return {"no column"};
        QStringList out = testkit::cutTexts(grid, column);
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->cellText(r, column).isEmpty())
                out << QStringLiteral("(empty)");
        return out;
    }
};

TEST_F(MoneyColumns, TheLargestAmountShowsWholeInEveryTreasuryGrid)
{
    // Paid and open, income and expense, in this year, so that every screen lists both.
    lancamentos({
        {1, "E", "2024-05-10", "2024-05-10", "999999999.99"},
        {2, "S", "2024-05-11", "2024-05-11", "-999999999.99"},
        {3, "E", "2024-05-12", "", "999999999.99"},
        {4, "S", "2024-05-13", "", "999999999.99"},
    });
    const struct {
        const char* screen;
        std::function<QVector<ui::DBGrid*>()> open;
    } cases[] = {
        {"cash", [&] { return QVector<ui::DBGrid*>{abre<TfrmFinanceiroCaixa>()->DBGrid2}; }},
        {"payables",
         [&] {
             auto* s = abre<TfrmContasPagar>();
             return QVector<ui::DBGrid*>{s->DBGrid1, s->DBGrid2};
         }},
        {"receivables", [&] { return QVector<ui::DBGrid*>{abre<TfrmContasReceber>()->DBGrid1}; }},
        {"ledger", [&] { return QVector<ui::DBGrid*>{abre<TfrmLancamento>()->DBGrid1}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        for (ui::DBGrid* grid : c.open()) {
            ASSERT_GT(grid->model()->rowCount(), 0);
            EXPECT_EQ(cut(grid), QStringList());
        }
        delete screen_;
        testkit::waitEvents();
    }
}

} // namespace
