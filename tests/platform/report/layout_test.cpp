// Page layout of band reports: band order, pages, groups, sums, sub-details, growing and fixed bands.
#include "MemoryRows.h"
#include "TestReport.h"
#include "platform/db/Clock.h"
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/report/TextLayout.h"

#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

using namespace rpt;

namespace {

// Each test pins the clock. memoryFields adapts MemoryRows to TestFields. Its lambdas capture a
// raw pointer, so the MemoryRows must stay alive while the report renders, which the shared
// pointer stored in rows ensures.
class ReportLayout : public ::testing::Test {
  protected:
    void SetUp() override { db::setClock(fixedNow); }
    void TearDown() override { db::setClock({}); }

    static TestFields memoryFields(const std::shared_ptr<MemoryRows>& rows)
    {
        TestFields f;
        f.rows = rows;
        MemoryRows* r = rows.get();
        f.value = [r](const QString& field) { return r->valueOf(field); };
        f.text = [r](const QString& field) { return r->textOf(field); };
        return f;
    }
};

// Inclusive decimal strings from `from` to `to`; it is empty when from > to.
QStringList numbers(int from, int to)
{
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << QString::number(n);
    return list;
}

} // namespace

// Checks every band of the shared report over 120 in-memory rows: the title on page 0 only, and
// the page header, column header and page footer on every page.
TEST_F(ReportLayout, ListOf120RowsPlacesEveryBandWhereItBelongs)
{
    auto rows = numberedRows(120);
    auto report = buildTestReport(memoryFields(rows));
    const Document doc = report->render();

    ASSERT_GT(doc.pageCount(), 2);
    EXPECT_EQ(doc.pagesWith("lbTitulo"), QList<int>{0});
    for (int i = 0; i < doc.pageCount(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(doc.pages[i].contains("lbCabecalho"));
        EXPECT_EQ(doc.find(i, "sdPagina")->text, QStringLiteral("Página %1").arg(i + 1));
        EXPECT_TRUE(doc.pages[i].contains("lbNome"));
        ASSERT_TRUE(doc.pages[i].contains("sdGeradoEm"));
        EXPECT_EQ(doc.find(i, "sdGeradoEm")->text, "Relatório gerado em 05/03/2024 14:30:15");
        // The footer sits at the bottom margin, below everything else on the page.
        const PlacedItem* footer = doc.find(i, "lbProduto");
        // The footer band ends at the printable bottom. As the assertion reads it, the band is 36
        // units tall with lbProduto 2 units below its top.
        EXPECT_NEAR(footer->rect.top() - 2, doc.page.printableRect().bottom() - 36, 0.01);
        for (const PlacedItem& item : doc.pages[i].items) {
            // Every item outside the footer band must end above the band's top, with 0.01 allowed
            // for rounding.
            if (item.band != "Rodape") {
                EXPECT_LE(item.rect.bottom(), footer->rect.top() - 2 + 0.01) << item.name.toStdString();
            }
        }
    }
    // The title comes after the first page header, the column header after the title.
    EXPECT_LT(doc.find(0, "lbCabecalho")->rect.top(), doc.find(0, "lbTitulo")->rect.top());
    EXPECT_LT(doc.find(0, "lbTitulo")->rect.top(), doc.find(0, "lbNome")->rect.top());

    EXPECT_EQ(doc.texts("sdNumero"), numbers(1, 120));
    EXPECT_EQ(doc.texts("dtNome").first(), "Desbravador 1");
    EXPECT_EQ(doc.texts("dtNome").last(), "Desbravador 120");

    QStringList groupSums;
    for (int g = 0; g < 12; ++g) {
        const int first = g * 10 + 1;
        // Each group is an arithmetic series; for group 0 that is (1 + 10) · 10 / 2 = 55.
        groupSums << QString::number((first + first + 9) * 10 / 2);
    }
    EXPECT_EQ(doc.texts("exSomaGrupo"), groupSums);
    EXPECT_EQ(doc.texts("dtGrupo"), numbers(0, 11));
    // The total is 120·121/2 = 7260, printed as a plain number because these rows' values are not
    // formatted as money.
    EXPECT_EQ(doc.texts("exTotal"), QStringList{"7260"});

    // Summary on the page of the last detail line, below it.
    const int last = doc.pageCount() - 1;
    EXPECT_EQ(doc.pagesWith("lbResumo"), QList<int>{last});
    EXPECT_EQ(doc.pages[last].findAll("sdNumero").last()->text, "120");

    // A4 landscape in layout units of 96 per inch.
    EXPECT_EQ(doc.page.orientation, QPageLayout::Landscape);
    // 297/25.4·96 ≈ 1122.52 units wide and 210/25.4·96 ≈ 793.70 high.
    EXPECT_NEAR(doc.page.paperSize().width(), 297 / 25.4 * 96, 0.01);
    EXPECT_NEAR(doc.page.paperSize().height(), 210 / 25.4 * 96, 0.01);
}

// With no rows, one page still carries everything except the detail and group bands, and the total
// shows "0".
TEST_F(ReportLayout, EmptyRowsStillRenderTitleHeadersSummaryAndFooter)
{
    auto rows = numberedRows(0);
    auto report = buildTestReport(memoryFields(rows));
    const Document doc = report->render();

    ASSERT_EQ(doc.pageCount(), 1);
    for (const char* name :
         {"lbTitulo", "lbCabecalho", "lbNome", "lbResumo", "exTotal", "lbProduto", "sdGeradoEm"})
        EXPECT_TRUE(doc.pages[0].contains(name)) << name;
    for (const char* name : {"sdNumero", "dtNome", "dtGrupo", "exSomaGrupo"})
        EXPECT_FALSE(doc.pages[0].contains(name)) << name;
    EXPECT_EQ(doc.texts("exTotal"), QStringList{"0"});
}

// printIfEmpty = false turns the empty case into no pages at all.
TEST_F(ReportLayout, EmptyRowsRenderNoPageWhenNotPrintedIfEmpty)
{
    auto rows = numberedRows(0);
    auto report = buildTestReport(memoryFields(rows));
    report->printIfEmpty = false;
    EXPECT_EQ(report->render().pageCount(), 0);
}

// Tries all four combinations. The header on page 1 and the footer on page 0 do not depend on the
// flags; only page 0's header and the last page's footer do.
TEST_F(ReportLayout, FirstPageHeaderAndLastPageFooterOptions)
{
    struct Case {
        bool firstPageHeader, lastPageFooter;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        auto rows = numberedRows(120);
        auto report = buildTestReport(memoryFields(rows));
        report->firstPageHeader = c.firstPageHeader;
        report->lastPageFooter = c.lastPageFooter;
        const Document doc = report->render();
        const int last = doc.pageCount() - 1;
        ASSERT_GT(last, 0);
        EXPECT_EQ(doc.pages[0].contains("lbCabecalho"), c.firstPageHeader);
        EXPECT_TRUE(doc.pages[1].contains("lbCabecalho"));
        EXPECT_TRUE(doc.pages[0].contains("lbProduto"));
        EXPECT_EQ(doc.pages[last].contains("lbProduto"), c.lastPageFooter);
    }
}

// Each render runs the report's beforePrint once and calls first() on the rows once. Both counts
// are 2 and the two documents are equal. With the second argument, the rows give a total shown
// with money separators.
TEST_F(ReportLayout, RenderingTwiceGivesEqualPages)
{
    auto rows = numberedRows(120, true);
    auto report = buildTestReport(memoryFields(rows));
    int runs = 0;
    report->beforePrint = [&](Report&) { ++runs; };
    const Document once = report->render();
    const Document twice = report->render();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(rows->firstCalls, 2);
    EXPECT_TRUE(once == twice);
    EXPECT_EQ(twice.texts("exTotal"), QStringList{"7.290,00"});
}

// Pages of A4 portrait with 10 mm margins hold 1046.9 units: ten details of 100 leave 46.9.
TEST_F(ReportLayout, SummaryKeptWithLastDetailMovesThatDetailAlong)
{
    // Ten details of 100 fill 1000 of 1046.9 units, and a 60-unit summary does not fit in the 46.9
    // left. Without keep, all ten details stay on page 0 and the summary starts page 1 at the top.
    // With keep, detail 10 moves with it: the detail sits at the top and the summary sits 100
    // below.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        auto rows = numberedRows(10);
        Report report;
        report.setRows(rows);
        Band* detail = report.addBand(BandType::Detail, "Detalhe", 100);
        detail->addSystemData("sdNumero", QRectF(0, 0, 50, 16), SystemDataKind::DetailNumber);
        Band* summary = report.addBand(BandType::Summary, "Resumo", 60);
        summary->addLabel("lbResumo", QRectF(0, 0, 100, 16), "Total");
        summary->keepWithLastDetail = keep;
        const Document doc = report.render();

        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(doc.pagesWith("lbResumo"), QList<int>{1});
        EXPECT_EQ(doc.pages[1].findAll("sdNumero").size(), keep ? 1 : 0);
        EXPECT_EQ(doc.pages[0].findAll("sdNumero").size(), keep ? 9 : 10);
        const double top = doc.page.printableRect().top();
        if (keep) {
            EXPECT_EQ(doc.find(1, "sdNumero")->text, "10");
            EXPECT_NEAR(doc.find(1, "sdNumero")->rect.top(), top, 0.01);
            EXPECT_NEAR(doc.find(1, "lbResumo")->rect.top(), top + 100, 0.01);
        } else {
            EXPECT_NEAR(doc.find(1, "lbResumo")->rect.top(), top, 0.01);
        }
    }
}

// A report with no row source prints its detail band once, as detail number 1.
TEST_F(ReportLayout, ReportWithoutRowsPrintsItsDetailOnce)
{
    Report report;
    Band* detail = report.addBand(BandType::Detail, "Detalhe", 20);
    detail->addSystemData("sdNumero", QRectF(0, 0, 50, 16), SystemDataKind::DetailNumber);
    int prints = 0;
    detail->beforePrint = [&](Band&, bool&) { ++prints; };
    const Document doc = report.render();
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(doc.texts("sdNumero"), QStringList{"1"});
}

// A group with no expression never breaks, so its 5-unit header prints once before all rows and
// its footer once after. The footer's sum adds every row: 1+2+3+4+5 = 15.
TEST_F(ReportLayout, GroupWithoutExpressionPrintsHeaderBeforeAndFooterAfterTheRows)
{
    auto rows = numberedRows(5);
    Report report;
    report.setRows(rows);
    GroupHeader* group = report.addGroup("Grupo", 5);
    group->addLabel("lbAntes", QRectF(0, 0, 50, 5), "antes");
    Band* footer = group->addFooter("GrupoRodape", 20);
    footer->addSum("exTotal", QRectF(0, 0, 80, 16), rows->valueOf("valor"));
    Band* detail = report.addBand(BandType::Detail, "Detalhe", 20);
    detail->addDataText("dtNome", QRectF(0, 0, 200, 16), rows->textOf("nome"));
    const Document doc = report.render();

    QStringList order;
    for (const PlacedItem& item : doc.pages[0].items)
        order << item.name;
    EXPECT_EQ(order, (QStringList{"lbAntes", "dtNome", "dtNome", "dtNome", "dtNome", "dtNome", "exTotal"}));
    EXPECT_EQ(doc.texts("exTotal"), QStringList{"15"});
}

// b stays 2 from row 3 to row 4, but a changes there, so the inner group breaks too. That gives
// three b groups worth 2, 1 and 2, and two a groups worth 3 and 2. The true argument resets each
// sum at its group.
TEST_F(ReportLayout, NestedGroupsBreakInnerGroupsWithTheOuterOne)
{
    auto rows = std::make_shared<MemoryRows>();
    const QList<QPair<int, int>> keys = {{1, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 2}};
    for (const auto& k : keys)
        rows->rows.append(QVariantMap{{"a", k.first}, {"b", k.second}, {"valor", 1}});
    Report report;
    report.setRows(rows);
    GroupHeader* outer = report.addGroup("A", 10);
    outer->expression = rows->valueOf("a");
    outer->addDataText("dtA", QRectF(0, 0, 50, 10), rows->textOf("a"));
    outer->addFooter("ARodape", 10)
        ->addSum("exA", QRectF(0, 0, 50, 10), rows->valueOf("valor"), nullptr, true);
    GroupHeader* inner = report.addGroup("B", 10);
    inner->expression = rows->valueOf("b");
    inner->addDataText("dtB", QRectF(0, 0, 50, 10), rows->textOf("b"));
    inner->addFooter("BRodape", 10)
        ->addSum("exB", QRectF(0, 0, 50, 10), rows->valueOf("valor"), nullptr, true);
    report.addBand(BandType::Detail, "Detalhe", 10);
    const Document doc = report.render();

    EXPECT_EQ(doc.texts("dtA"), (QStringList{"1", "2"}));
    EXPECT_EQ(doc.texts("dtB"), (QStringList{"1", "2", "2"}));
    EXPECT_EQ(doc.texts("exB"), (QStringList{"2", "1", "2"}));
    EXPECT_EQ(doc.texts("exA"), (QStringList{"3", "2"}));
}

// The handler runs for every row but lets only odd numbers print. The detail number still counts
// every row, since it matches n. Hidden rows add nothing to the running sum: 1, then 1+3 = 4, then
// 4+5 = 9.
TEST_F(ReportLayout, BeforePrintHandlersHideBandsAndChangeControls)
{
    auto rows = numberedRows(6);
    Report report;
    report.setRows(rows);
    Band* detail = report.addBand(BandType::Detail, "Detalhe", 20);
    Label* label = detail->addLabel("lbLinha", QRectF(0, 0, 200, 16), "modelo");
    Band* child = detail->addChild("Filho", 10);
    child->addLabel("lbFilho", QRectF(0, 0, 50, 10), "filho");
    detail->addSum("exSoma", QRectF(300, 0, 50, 16), rows->valueOf("valor"));
    detail->beforePrint = [&](Band& band, bool& print) {
        const int n = rows->value("numero").toInt();
        print = n % 2 == 1;
        band.find<Label>("lbLinha")->caption =
            QStringLiteral("Linha %1 de %2").arg(n).arg(band.report()->detailNumber());
    };
    const Document doc = report.render();

    EXPECT_EQ(doc.texts("lbLinha"), (QStringList{"Linha 1 de 1", "Linha 3 de 3", "Linha 5 de 5"}));
    // A hidden band takes its child along and adds nothing to its sums.
    EXPECT_EQ(doc.count("lbFilho"), 3);
    EXPECT_EQ(doc.texts("exSoma"), (QStringList{"1", "4", "9"}));
    // The handler edits the design-time caption itself, so after rendering it keeps the value from
    // row 6, the last one the handler saw.
    EXPECT_EQ(label->caption, "Linha 6 de 6");
}

// A child band, and its own child, print right after their parent on each row. The second detail
// therefore starts at top + 20 + 10 + 10 = 40.
TEST_F(ReportLayout, ChildBandFollowsItsParentEachTime)
{
    auto rows = numberedRows(3);
    Report report;
    report.setRows(rows);
    Band* detail = report.addBand(BandType::Detail, "Detalhe", 20);
    detail->addDataText("dtNome", QRectF(0, 0, 200, 16), rows->textOf("nome"));
    Band* child = detail->addChild("Filho", 10);
    child->addDataText("dtFilho", QRectF(0, 0, 200, 10), rows->textOf("numero"));
    Band* grandChild = child->addChild("Neto", 10);
    grandChild->addLabel("lbNeto", QRectF(0, 0, 50, 10), "neto");
    const Document doc = report.render();

    QStringList order;
    for (const PlacedItem& item : doc.pages[0].items)
        order << item.name + ":" + item.text;
    EXPECT_EQ(order,
              (QStringList{"dtNome:Desbravador 1", "dtFilho:1", "lbNeto:neto", "dtNome:Desbravador 2",
                           "dtFilho:2", "lbNeto:neto", "dtNome:Desbravador 3", "dtFilho:3", "lbNeto:neto"}));
    const double top = doc.page.printableRect().top();
    EXPECT_NEAR(doc.pages[0].items[3].rect.top(), top + 40, 0.01);
}

// beforeRun refills the grade rows from the current master row, once per master. The sub-detail
// header shows the master's number even when no grades follow. The footer sum resets per run (12,
// 0, 10), while the group footer sums the same grades without reset: 5+7+10 = 22.
TEST_F(ReportLayout, SubDetailRunsForEachMasterRowWithHeaderAndFooterEvenWhenEmpty)
{
    // Master rows are sheets; the detail rows of a sheet are chosen again for each master row.
    auto master = numberedRows(3);
    auto grades = std::make_shared<MemoryRows>();
    const QMap<int, QList<int>> gradesOf = {{1, {5, 7}}, {2, {}}, {3, {10}}};
    Report report;
    report.setRows(master);
    SubDetail* sub = report.addSubDetail("SubDetalhe", 16);
    sub->setRows(grades);
    int runs = 0;
    sub->beforeRun = [&] {
        ++runs;
        grades->rows.clear();
        for (int g : gradesOf.value(master->value("numero").toInt()))
            grades->rows.append(QVariantMap{{"pontuacao", g}});
    };
    sub->addDataText("dtPontos", QRectF(0, 0, 50, 16), grades->textOf("pontuacao"));
    sub->addHeader("SubCab", 16)->addDataText("dtFicha", QRectF(0, 0, 50, 16), master->textOf("numero"));
    sub->addFooter("SubRodape", 16)
        ->addSum("exSemana", QRectF(0, 0, 50, 16), grades->valueOf("pontuacao"), sub, true);
    GroupHeader* group = report.addGroup("Grupo", 0);
    group->addFooter("GrupoRodape", 16)
        ->addSum("exPeriodo", QRectF(0, 0, 50, 16), grades->valueOf("pontuacao"), sub);
    const Document doc = report.render();

    EXPECT_EQ(runs, 3);
    QStringList order;
    for (const PlacedItem& item : doc.pages[0].items)
        order << item.name + ":" + item.text;
    EXPECT_EQ(order, (QStringList{"dtFicha:1", "dtPontos:5", "dtPontos:7", "exSemana:12", "dtFicha:2",
                                  "exSemana:0", "dtFicha:3", "dtPontos:10", "exSemana:10", "exPeriodo:22"}));
}

// With no report rows, the detail prints once and the sub-detail walks all four of its own rows.
TEST_F(ReportLayout, SubDetailOfAReportWithoutRowsPrintsOncePerRowOfItsOwn)
{
    auto participants = numberedRows(4);
    Report report;
    Band* detail = report.addBand(BandType::Detail, "Detalhe", 20);
    detail->addLabel("lbAta", QRectF(0, 0, 100, 16), "Ata");
    SubDetail* sub = report.addSubDetail("Participantes", 16);
    sub->setRows(participants);
    sub->addDataText("dtNome", QRectF(0, 0, 200, 16), participants->textOf("nome"));
    const Document doc = report.render();
    EXPECT_EQ(doc.count("lbAta"), 1);
    EXPECT_EQ(doc.texts("dtNome"),
              (QStringList{"Desbravador 1", "Desbravador 2", "Desbravador 3", "Desbravador 4"}));
}

// Each 200-unit detail after the first forces a new page, so three rows give three pages, each
// with one detail and its footer.
TEST_F(ReportLayout, ForceNewPageStartsEachBandOnItsOwnPageAfterTheFirst)
{
    auto rows = numberedRows(3);
    Report report;
    report.setRows(rows);
    report.addBand(BandType::Title, "Titulo", 40)->addLabel("lbTitulo", QRectF(0, 0, 100, 16), "Título");
    Band* detail = report.addBand(BandType::Detail, "Detalhe", 200);
    detail->addDataText("dtNome", QRectF(0, 0, 200, 16), rows->textOf("nome"));
    Band* footer = report.addBand(BandType::PageFooter, "Rodape", 20);
    footer->addLabel("lbRodape", QRectF(0, 0, 100, 16), "Rodapé");
    detail->beforePrint = [&](Band& band, bool&) { band.forceNewPage = band.report()->detailNumber() > 1; };
    const Document doc = report.render();

    ASSERT_EQ(doc.pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(doc.pages[i].findAll("dtNome").size(), 1);
        EXPECT_TRUE(doc.pages[i].contains("lbRodape"));
    }
    EXPECT_EQ(doc.pagesWith("lbTitulo"), QList<int>{0});

    // Set at design time, it still lets the first band follow the title.
    detail->beforePrint = nullptr;
    detail->forceNewPage = true;
    EXPECT_EQ(report.render().pageCount(), 3);
}

// 150 lines in a stretching text cannot fit one page, so the band continues over several pages.
// Each piece holds whole lines and stops above the footer. Each continuation starts right below
// the 30-unit page header, the band's frame is drawn on every page, and the summary follows the
// last piece.
TEST_F(ReportLayout, GrowingMemoSplitsAcrossPagesAtLineEnds)
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Linha %1 da memória da reunião, com acentuação").arg(i);
    Report report;
    Band* header = report.addBand(BandType::PageHeader, "Cabecalho", 30);
    header->addLabel("lbCabecalho", QRectF(0, 0, 200, 16), "Livro Ata");
    Band* detail = report.addBand(BandType::Detail, "Detalhe", 60);
    detail->frame = FrameSides{true, true, true, true};
    detail->addLabel("lbMemoria", QRectF(0, 0, 300, 16), "MEMÓRIA DA REUNIÃO");
    RichText* text = detail->addRichText("rtTexto", QRectF(0, 20, 700, 40), lines.join("\n"));
    text->autoStretch = true;
    Band* after = report.addBand(BandType::Summary, "Assinaturas", 30);
    after->addLabel("lbDiretor", QRectF(0, 10, 200, 16), "DIRETOR(A)");
    Band* footer = report.addBand(BandType::PageFooter, "Rodape", 20);
    footer->addLabel("lbRodape", QRectF(0, 0, 100, 16), "Rodapé");
    const Document doc = report.render();

    ASSERT_GE(doc.pageCount(), 3);
    QStringList printed;
    for (const QString& part : doc.texts("rtTexto"))
        printed << part.split('\n');
    EXPECT_EQ(printed, lines);
    // The rest of the band, such as its fixed label, prints only on the first page, not on each
    // continuation.
    EXPECT_EQ(doc.count("lbMemoria"), 1);
    const double lh = lineHeight(text->font);
    for (int i = 0; i < doc.pageCount(); ++i) {
        SCOPED_TRACE(i);
        const Page& page = doc.pages[i];
        const PlacedItem* part = page.find("rtTexto");
        const double footerTop = page.find("lbRodape")->rect.top();
        if (part) {
            EXPECT_LE(part->rect.bottom(), footerTop + 0.01);
            EXPECT_NEAR(part->rect.height(), part->lines().size() * lh, 0.01);
            // The frame follows the band on every page it spans.
            const PlacedItem* frame = page.find("Detalhe");
            ASSERT_TRUE(frame);
            EXPECT_EQ(frame->kind, ControlKind::BandFrame);
            if (i > 0) {
                EXPECT_NEAR(part->rect.top(), page.find("lbCabecalho")->rect.top() + 30, 0.01);
            }
        }
        // Pages that continue the text are full down to the footer (within one line).
        if (part && i + 1 < doc.pageCount()) {
            EXPECT_GT(part->rect.bottom(), footerTop - lh);
        }
    }
    const int last = doc.pageCount() - 1;
    EXPECT_EQ(doc.pagesWith("lbDiretor"), QList<int>{last});
    EXPECT_GE(doc.find(last, "lbDiretor")->rect.top(), doc.find(last, "rtTexto")->rect.bottom());
}

// A box two lines plus one unit high shows two lines, the second ending with a mark. The second
// memo begins one line plus one unit above the band's 50-unit bottom, so only one line fits. Its
// rectangle stays the designed one and the band's bottom only clips it.
TEST_F(ReportLayout, FixedBoxShowsOnlyTheLinesThatFitAndKeepsItsHeight)
{
    const QStringList lines = {"primeira linha", "segunda linha", "terceira linha", "quarta linha"};
    Report report;
    Band* detail = report.addBand(BandType::Detail, "Detalhe", 50);
    Memo* memo = detail->addMemo("mmDuvidas", QRectF(10, 5, 400, 0), lines);
    memo->rect.setHeight(2 * lineHeight(memo->font) + 1);
    // A control reaching below its band is cut at the band's bottom.
    Memo* below = detail->addMemo("mmBaixo", QRectF(10, 50 - lineHeight(memo->font) - 1, 400, 200), lines);
    Shape* box = detail->addShape("shCaixa", QRectF(500, 10, 50, 100));
    Band* next = report.addBand(BandType::Summary, "Resumo", 20);
    next->addLabel("lbDepois", QRectF(0, 0, 100, 16), "depois");
    const Document doc = report.render();

    // The last line shown says that more was cut.
    EXPECT_EQ(doc.find(0, "mmDuvidas")->lines(), (QStringList{"primeira linha", "segunda linha…"}));
    EXPECT_EQ(doc.find(0, "mmBaixo")->lines(), QStringList{"primeira linha…"});
    EXPECT_EQ(doc.find(0, "mmBaixo")->rect, below->rect.translated(doc.page.printableRect().topLeft()));
    const double top = doc.page.printableRect().top();
    // The shape runs from 10 to 110 in a 50-unit band. Its clip ends at the band's bottom while
    // its height stays 100, and the next band starts at top + 50, so the band did not grow.
    EXPECT_NEAR(doc.find(0, "shCaixa")->clip.bottom(), top + 50, 0.01);
    EXPECT_EQ(doc.find(0, "shCaixa")->rect.height(), box->rect.height());
    EXPECT_NEAR(doc.find(0, "lbDepois")->rect.top(), top + 50, 0.01);
}

// In a wide stretching memo, double spaces and an empty line survive unchanged. breakLines at 80
// units splits the sentence into more than two lines, and joining them with single spaces gives
// the sentence back, so no word is lost.
TEST_F(ReportLayout, WordWrapKeepsBlanksInsideLines)
{
    Report report;
    Band* detail = report.addBand(BandType::Detail, "Detalhe", 20);
    Memo* memo = detail->addMemo("mmTexto", QRectF(0, 0, 2000, 20),
                                 {"Estamos  à  sua disposição", "", "Cordialmente."});
    memo->autoStretch = true;
    const Document doc = report.render();
    EXPECT_EQ(doc.find(0, "mmTexto")->lines(),
              (QStringList{"Estamos  à  sua disposição", "", "Cordialmente."}));

    const QStringList narrow = breakLines("uma frase que não cabe numa linha estreita", memo->font, 80, true);
    EXPECT_GT(narrow.size(), 2);
    EXPECT_EQ(narrow.join(' '), "uma frase que não cabe numa linha estreita");
}

// A text longer than its box -> the lines printed, each within the box's width.
struct ColumnCase {
    const char* name;
    int lines; // the box's height in lines
    bool wordWrap;
    bool autoStretch;
    Qt::Alignment alignment;
    const char* text;
    bool whole; // every word printed; otherwise the longest start of the text that fits on one line with "…"
};

// gtest prints a failing parameter with this function, so only the case name appears.
void PrintTo(const ColumnCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes the clock setup from ReportLayout and one ColumnCase per instance.
class TextInItsColumn : public ReportLayout, public ::testing::WithParamInterface<ColumnCase> {};

// The text's column is 150 wide at x=50, and the next column starts at 205. Whatever the wrapping,
// stretching or alignment, the placed box keeps its designed left edge and width and never reaches
// the neighbour.
TEST_P(TextInItsColumn, EveryLineStaysWithinTheBoxWidth)
{
    const ColumnCase& c = GetParam();
    Report report;
    Band* detail = report.addBand(BandType::Detail, "Detalhe", 120);
    const QFont font = reportFont("Arial", 8);
    const double lh = lineHeight(font);
    const QRectF column(50, 1, 150, c.lines * lh);
    DataText* text = detail->addDataText("dtHistorico", column, [&c] { return QString::fromUtf8(c.text); });
    text->font = font;
    text->wordWrap = c.wordWrap;
    text->autoStretch = c.autoStretch;
    text->alignment = c.alignment;
    // The next column, which the text must not reach.
    detail->addDataText("dtDesbravador", QRectF(205, 1, 150, lh), [] { return QStringLiteral("Ana"); })
        ->font = font;
    const Document doc = report.render();

    const PlacedItem* placed = doc.find(0, "dtHistorico");
    ASSERT_NE(placed, nullptr);
    // Only the horizontal offset is applied, because the band's vertical position is not what is
    // checked here.
    const QRectF onPage = column.translated(doc.page.printableRect().left(), 0);
    EXPECT_DOUBLE_EQ(placed->rect.left(), onPage.left());
    EXPECT_DOUBLE_EQ(placed->rect.width(), onPage.width());
    EXPECT_LE(placed->rect.right(), doc.find(0, "dtDesbravador")->rect.left());
    ASSERT_FALSE(placed->lines().isEmpty());
    for (const QString& line : placed->lines())
        EXPECT_LE(textWidth(line, font), placed->rect.width() + 0.01) << line.toStdString();
    const QString whole = QString::fromUtf8(c.text);
    const QString printed = placed->lines().join(' ');
    if (c.whole) {
        EXPECT_EQ(printed, whole);
    } else {
        ASSERT_TRUE(printed.endsWith(QChar(0x2026))) << printed.toStdString();
        const QString kept = printed.chopped(1);
        EXPECT_TRUE(whole.startsWith(kept)) << printed.toStdString();
        // Cut no shorter than it must be: the next letter and the mark would not fit.
        qsizetype next = kept.size();
        while (next < whole.size() && whole[next].isSpace())
            ++next;
        ASSERT_LT(next, whole.size());
        EXPECT_GT(textWidth(whole.left(next + 1) + QChar(0x2026), font), placed->rect.width());
    }
    // A box that does not stretch never shows more lines than its height holds.
    if (!c.autoStretch) {
        EXPECT_LE(placed->lines().size(), c.lines);
    }
}

const char* const kLongHistory =
    "Mensalidade de inscrição no campori da associação e transporte de ida e volta";

// Each case's name becomes its test name. The last case is one word with no spaces, wider than the
// column, which must still be cut with the mark.
INSTANTIATE_TEST_SUITE_P(
    Columns, TextInItsColumn,
    ::testing::Values(ColumnCase{"CurtoFicaComoE", 1, false, false, Qt::AlignLeft, "Mensalidade", true},
                      ColumnCase{"UmaLinhaCortada", 1, false, false, Qt::AlignLeft, kLongHistory, false},
                      ColumnCase{"ADireitaCortada", 1, false, false, Qt::AlignRight, kLongHistory, false},
                      ColumnCase{"DuasLinhasQuebradas", 2, false, false, Qt::AlignLeft,
                                 "Mensalidade de inscrição no campori", true},
                      ColumnCase{"EsticadaInteira", 1, false, true, Qt::AlignLeft, kLongHistory, true},
                      ColumnCase{"PalavraSemFim", 1, false, false, Qt::AlignLeft,
                                 "Rua_Desembargador_Joaquim_Nabuco_de_Albuquerque_Filho", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A text only a little wider than its box: the measuring shortcuts must not let it through whole.
TEST_F(ReportLayout, ATextAFewUnitsWiderThanItsBoxIsCutWithTheMarkInsideIt)
{
    // For each font and text, the box is set 0.5 to 3 units narrower than the text. The label must
    // still end with the mark, keep a start of the text and fit the box. fitLines must give the
    // same line as the render.
    const QFont fonts[] = {reportFont("Verdana", 8), reportFont("Arial", 10, true),
                           reportFont("Verdana", 13, true)};
    const char* const texts[] = {"Clube de Desbravadores Renovada do Vale", "joao.pedro@provedor.com.br",
                                 "Rua Cavalcanti, 1626"};
    for (const QFont& font : fonts) {
        for (const char* t : texts) {
            const QString text = QString::fromUtf8(t);
            for (double over : {0.5, 1.0, 2.0, 3.0}) {
                const double width = textWidth(text, font) - over;
                SCOPED_TRACE(QStringLiteral("%1 %2pt, %3 over")
                                 .arg(text)
                                 .arg(font.pointSizeF())
                                 .arg(over)
                                 .toStdString());
                Report report;
                Band* detail = report.addBand(BandType::Detail, "Detalhe", 20);
                detail->addLabel("lbTexto", QRectF(0, 0, width, lineHeight(font)), text)->font = font;
                const Document doc = report.render();
                const PlacedItem* placed = doc.find(0, "lbTexto");
                ASSERT_NE(placed, nullptr);
                const QString printed = placed->text;
                ASSERT_TRUE(printed.endsWith(QChar(0x2026))) << printed.toStdString();
                EXPECT_TRUE(text.startsWith(printed.chopped(1))) << printed.toStdString();
                EXPECT_LE(textWidth(printed, font), width + 0.01) << printed.toStdString();
                EXPECT_EQ(fitLines(text, font, width, false, false), QStringList{printed});
            }
            // Exactly as wide as its box: whole.
            EXPECT_EQ(fitLines(text, font, textWidth(text, font), false, false), QStringList{text});
        }
    }
}

// Letters written as a base and a combining accent (e + U+0301) are one letter to the cut: it
// keeps or drops them together, at every width.
TEST_F(ReportLayout, ACutNeverSplitsALetterFromItsAccent)
{
    // Combining marks follow their base letters here, and one letter carries two acute marks, so a
    // grapheme spans two or three code units.
    const QString text = QStringLiteral("Jose\u0301 Conceic\u0327a\u0303o Ae\u0301\u0301cio");
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (const QFont& font : {reportFont("Verdana", 8), reportFont("Times New Roman", 11)}) {
        const double full = textWidth(text, font);
        int cuts = 0;
        // Widths step by 0.25 from 0 up to the full width. An empty result is allowed when nothing
        // fits. Every non-empty result must end at a grapheme boundary with no mark after it, and
        // more than 50 cuts show the loop really tested many positions.
        for (double width = 0; width < full; width += 0.25) {
            const QString printed = cutToWidth(text, font, width);
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(printed).arg(width).toStdString());
            EXPECT_LE(textWidth(printed, font), width + 0.01);
            if (printed.isEmpty())
                continue;
            ++cuts;
            ASSERT_TRUE(printed.endsWith(QChar(0x2026)));
            const QString kept = printed.chopped(1);
            ASSERT_TRUE(text.startsWith(kept));
            graphemes.setPosition(kept.size());
            EXPECT_TRUE(graphemes.isAtBoundary());
            ASSERT_LT(kept.size(), text.size());
            EXPECT_FALSE(text.at(kept.size()).isMark());
        }
        EXPECT_GT(cuts, 50);
    }
    // A box that ends just after the letter of the first accent: "José" is kept whole or not at all.
    const QFont font = reportFont("Verdana", 8);
    // This width is exactly "Jose" plus the mark. Around it, the base letter without its accent
    // would fit, but the cut must give either the three letters before it or the whole accented
    // letter.
    const double justAfterE = textWidth(QStringLiteral("Jose") + QChar(0x2026), font);
    for (double width : {justAfterE - 0.5, justAfterE, justAfterE + 0.5}) {
        const QString printed = cutToWidth(text, font, width);
        EXPECT_TRUE(printed == QStringLiteral("Jos\u2026") || printed == QStringLiteral("Jose\u0301\u2026"))
            << printed.toStdString();
    }
}
