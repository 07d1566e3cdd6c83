// The report layer over real datasets: a table of 120 rows, an empty filter, a sub-detail query
// run again for each master row.
#include "TestReport.h"
#include "platform/dataset/DataSet.h"
#include "platform/db/Clock.h"
#include "platform/db/Connection.h"
#include "platform/report/DataSetBinding.h"
#include "platform/report/Report.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace rpt;

namespace {

// Builds an on-disk database in a temporary folder with 120 rows. grupo is (n−1)/10, so n=10 falls
// in group 0 and n=11 in group 1. valor is n+0.5. Grades exist for idTeste 1 (5 and 7) and idTeste
// 3 (10) but none for 2. All inserts run in one transaction that is committed before the dataset
// opens.
class ReportOverDataSet : public ::testing::Test {
  protected:
    void SetUp() override
    {
        db::setClock(fixedNow);
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("dados.mdb");
        db::Connection::createEmpty(path);
        connection = std::make_unique<db::Connection>(path);
        connection->execute("CREATE TABLE tb_teste (idTeste INTEGER PRIMARY KEY, nome TEXT COLLATE PTBR, "
                            "grupo INTEGER, valor REAL)");
        connection->execute(
            "CREATE TABLE tb_nota (idNota INTEGER PRIMARY KEY, idTeste INTEGER, pontuacao INTEGER)");
        db::Transaction transaction(*connection);
        for (int n = 1; n <= 120; ++n) {
            connection->execute(QStringLiteral("INSERT INTO tb_teste VALUES (%1, 'Conceição %1', %2, %3)")
                                    .arg(n)
                                    .arg((n - 1) / 10)
                                    .arg(n + 0.5));
        }
        connection->execute("INSERT INTO tb_nota VALUES (1, 1, 5), (2, 1, 7), (3, 3, 10)");
        transaction.commit();

        table = std::make_unique<ds::TableDataSet>(connection.get(), "tb_teste");
        // The "000" display format makes idTeste 1 display as "001", which is the first dtCodigo
        // text expected below.
        table->addField("idTeste", "idTeste", ds::FieldType::Integer)->setDisplayFormat("000");
        table->addField("nome", "nome", ds::FieldType::String, 50);
        table->addField("grupo", "grupo", ds::FieldType::Integer);
        table->addField("valor", "valor", ds::FieldType::Currency);
        table->open();
    }
    void TearDown() override { db::setClock({}); }

    // Feeds the shared test report from the table dataset: the row source and the field value and
    // text lookups all point at the same dataset. It also adds one data text bound straight to the
    // dataset's field.
    std::unique_ptr<Report> testReport()
    {
        TestFields f;
        f.rows = rowsOf(table.get());
        ds::DataSet* t = table.get();
        f.value = [t](const QString& field) { return fieldValue(t, field); };
        f.text = [t](const QString& field) { return fieldDisplayText(t, field); };
        auto report = buildTestReport(f);
        report->band("Detalhe")->addDataText("dtCodigo", QRectF(600, 1, 60, 16), t, "idTeste");
        return report;
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<ds::TableDataSet> table;
};

} // namespace

// Every row prints once, numbered 1 to 120. Data texts show what the dataset's display text gives,
// so the expected value is read back from the field itself.
TEST_F(ReportOverDataSet, TableOf120RowsPrintsEveryRowAsTheDatasetDisplaysIt)
{
    auto report = testReport();
    const Document doc = report->render();

    ASSERT_GT(doc.pageCount(), 2);
    EXPECT_EQ(doc.pagesWith("lbTitulo"), QList<int>{0});
    EXPECT_EQ(doc.pagesWith("lbCabecalho").size(), doc.pageCount());
    EXPECT_EQ(doc.pagesWith("sdGeradoEm").size(), doc.pageCount());
    const QStringList numbers = doc.texts("sdNumero");
    ASSERT_EQ(numbers.size(), 120);
    for (int n = 1; n <= 120; ++n)
        EXPECT_EQ(numbers[n - 1], QString::number(n));
    EXPECT_EQ(doc.texts("dtCodigo").first(), "001");
    EXPECT_EQ(doc.texts("dtNome").last(), "Conceição 120");
    // The render leaves the dataset's cursor wherever it stopped, so the test rewinds to the first
    // row before reading the expected display text.
    table->first();
    EXPECT_EQ(doc.texts("dtValor").first(), table->fieldByName("valor")->displayText());

    // Sums of money are exact: each group of ten adds five halves.
    const QStringList groups = doc.texts("exSomaGrupo");
    ASSERT_EQ(groups.size(), 12);
    EXPECT_EQ(groups.first(), "60,00");
    EXPECT_EQ(groups.last(), "1.160,00");
    EXPECT_EQ(doc.texts("exTotal"), QStringList{"7.320,00"});
    const int last = doc.pageCount() - 1;
    EXPECT_EQ(doc.pagesWith("lbResumo"), QList<int>{last});
    EXPECT_EQ(doc.pages[last].findAll("sdNumero").last()->text, "120");

    // A second render of the same report must produce an equal document, so rendering reopens the
    // rows and resets its totals.
    EXPECT_TRUE(report->render() == doc);
}

// Ids start at 1, so the filter matches no row. The report still gives one page with its
// non-detail bands and no detail controls.
TEST_F(ReportOverDataSet, FilteredToNothingStillRendersTitleHeaderSummaryAndFooter)
{
    table->setFilter("idTeste = 0");
    table->setFiltered(true);
    const Document doc = testReport()->render();
    ASSERT_EQ(doc.pageCount(), 1);
    for (const char* name : {"lbTitulo", "lbCabecalho", "lbResumo", "lbProduto", "sdGeradoEm"})
        EXPECT_TRUE(doc.pages[0].contains(name)) << name;
    EXPECT_FALSE(doc.pages[0].contains("sdNumero"));
    EXPECT_FALSE(doc.pages[0].contains("dtCodigo"));
}

// The query is closed, rebound to the current master's idTeste and reopened before each sub-detail
// run. Master 2 has no grades, yet its header and footer still print. The footer sum is reset per
// run (true), giving 12, 0 and 10.
TEST_F(ReportOverDataSet, SubDetailQueryRunsAgainForEachMasterRow)
{
    table->setFilter("idTeste <= 3");
    table->setFiltered(true);
    ds::QueryDataSet notas(connection.get());
    notas.setSql("SELECT pontuacao FROM tb_nota WHERE idTeste = :idTeste ORDER BY idNota");

    Report report;
    report.setDataSet(table.get());
    report.addBand(BandType::Detail, "Detalhe", 16)
        ->addDataText("dtNome", QRectF(0, 0, 200, 16), table.get(), "nome");
    SubDetail* sub = report.addSubDetail("Notas", 16);
    sub->setDataSet(&notas);
    sub->beforeRun = [&] {
        notas.close();
        notas.query().bindInt("idTeste", table->fieldByName("idTeste")->asInteger());
        notas.open();
    };
    sub->addDataText("dtPontos", QRectF(0, 0, 50, 16), &notas, "pontuacao");
    sub->addHeader("NotasCab", 16)->addLabel("lbItem", QRectF(0, 0, 100, 16), "Item");
    sub->addFooter("NotasRodape", 16)
        ->addSum("exSemana", QRectF(0, 0, 50, 16), &notas, "pontuacao", sub, true);
    const Document doc = report.render();

    QStringList order;
    for (const PlacedItem& item : doc.pages[0].items)
        order << item.name + ":" + item.text;
    EXPECT_EQ(order, (QStringList{"dtNome:Conceição 1", "lbItem:Item", "dtPontos:5", "dtPontos:7",
                                  "exSemana:12", "dtNome:Conceição 2", "lbItem:Item", "exSemana:0",
                                  "dtNome:Conceição 3", "lbItem:Item", "dtPontos:10", "exSemana:10"}));
}
