// The preview hook and the preview window: lazy pages, navigation, zoom, printing and PDF through
// the dialog seam.
#include "MemoryRows.h"
#include "TestReport.h"
#include "platform/db/Clock.h"
#include "platform/report/Fonts.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PageSpool.h"
#include "platform/report/Preview.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/PrintSystem.h"
#include "support/Printers.h"
#include "support/ScriptedDialogs.h"
#include "support/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPageRanges>
#include <QPrintEngine>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <cerrno>
#include <gtest/gtest.h>

using namespace rpt;

namespace {

// Builds the shared test report with its field lookups reading from the given rows. The lambdas
// capture a raw pointer rather than the shared_ptr, so the rows object must outlive every use of
// the report's fields.
std::unique_ptr<Report> reportOver(std::shared_ptr<MemoryRows> rows)
{
    TestFields f;
    f.rows = rows;
    MemoryRows* r = rows.get();
    f.value = [r](const QString& field) { return r->valueOf(field); };
    f.text = [r](const QString& field) { return r->textOf(field); };
    return buildTestReport(f);
}

// Parses the "Pages:" line of pdfinfo's output. It returns -1 when there is no such line, for
// example when the file is missing or is not a PDF, so a comparison with a real page count then
// fails.
int pdfPages(const QString& path)
{
    const auto m = QRegularExpression("Pages:\\s+(\\d+)\\n").match(runProgram("pdfinfo", {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The page numbers printed in a PDF, from the footer's "Página N".
QList<int> printedPageNumbers(const QString& path)
{
    // Numbers come in the order pdftotext lays the text out, one per page footer, so the list is
    // in print order (for example {2, 3} when pages 2-3 were printed).
    QList<int> numbers;
    const QString text = runProgram("pdftotext", {"-layout", path, "-"});
    auto it = QRegularExpression("Página (\\d+)").globalMatch(text);
    while (it.hasNext())
        numbers.append(it.next().captured(1).toInt());
    return numbers;
}

// Pins the database clock to fixedNow for every test, so time stamps on laid-out pages compare
// equal to a separate render. TearDown clears the clock with an empty function. The scripted
// dialogs stand in for every dialog the window opens, and the temporary directory holds output
// files until the fixture is destroyed.
class PreviewWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { db::setClock(fixedNow); }
    void TearDown() override { db::setClock({}); }
    testkit::ScriptedDialogs dialogs;
    QTemporaryDir dir;
};

} // namespace

// Checks that preview() only hands a PreviewRequest to the hook installed with setShowPreview,
// then runs afterPreview, in that order.
TEST(ReportPreview, GoesThroughTheHookThenRunsAfterPreview)
{
    auto rows = numberedRows(120);
    auto report = reportOver(rows);
    QStringList events;
    setShowPreview([&](const PreviewRequest& request) {
        events << "preview";
        EXPECT_EQ(request.report, report.get());
    });
    report->afterPreview = [&](Report&) { events << "afterPreview"; };
    report->preview();
    // Clears the hook straight after use, so later tests that open a preview do not reach this
    // lambda and its dangling captures.
    setShowPreview({});

    EXPECT_EQ(events, (QStringList{"preview", "afterPreview"}));
    EXPECT_EQ(rows->firstCalls, 0); // the preview lays the pages out, not the request
}

// A full render serves as the reference for page count and content. currentPage() is zero-based,
// while the entry shows one-based "N de M".
TEST_F(PreviewWindowTest, NavigatesPagesAndZooms)
{
    auto rows = numberedRows(120);
    auto report = reportOver(rows);
    const Document doc = report->render();
    PreviewWindow window(report.get(), dialogs);
    ASSERT_TRUE(testkit::showScreen(&window));
    auto* entry = window.findChild<QLineEdit*>("edPagina");
    auto* next = window.findChild<QPushButton*>("btProxima");
    auto* last = window.findChild<QPushButton*>("btUltima");
    auto* prior = window.findChild<QPushButton*>("btAnterior");
    auto* image = window.findChild<QLabel*>("imgPagina");
    auto* zoom = window.findChild<QComboBox*>("cbZoom");
    ASSERT_TRUE(entry && next && last && prior && image && zoom);
    // The total is read from the full render and checked only at the last page, because the window
    // may not know its count when it first shows.
    const QString count = QString::number(doc.pageCount());
    // Only the prefix is pinned here, because the total after "de" may still be unknown when the
    // window opens.
    EXPECT_TRUE(entry->text().startsWith("1 de ")) << entry->text().toStdString();
    EXPECT_FALSE(prior->isEnabled());
    next->click();
    EXPECT_EQ(window.currentPage(), 1);
    last->click();
    EXPECT_EQ(entry->text(), count + " de " + count);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(window.windowTitle(), "Relatório de Teste");
    EXPECT_TRUE(window.document() == doc);

    // The landscape page opens whole in width, using the width there is.
    auto* scroll = window.findChild<QScrollArea*>("scrollPagina");
    // Page width is the default zoom. The shown width must fit the viewport but come within 40
    // pixels of it, leaving room for the frame or a scroll bar.
    EXPECT_EQ(zoom->currentText(), "Largura da página");
    const int shownWidth = image->pixmap().deviceIndependentSize().toSize().width();
    EXPECT_LE(shownWidth, scroll->viewport()->width());
    EXPECT_GE(shownWidth, scroll->viewport()->width() - 40);

    zoom->setCurrentText("100%");
    // At 100% the landscape page is 1123x794. At 50% the halves are 561.5 and 397, and the odd
    // width comes out as 561.
    EXPECT_EQ(image->pixmap().deviceIndependentSize().toSize(), QSize(1123, 794));
    zoom->setCurrentText("50%");
    EXPECT_DOUBLE_EQ(window.zoom(), 0.5);
    EXPECT_EQ(image->pixmap().deviceIndependentSize().toSize(), QSize(561, 397));
}

// The toolbar's controls, each with its place.
QStringList toolbarPlaces(const PreviewWindow& window)
{
    QStringList places;
    for (const char* name : {"btPrimeira", "btAnterior", "edPagina", "btProxima", "btUltima", "cbZoom",
                             "btImprimir", "btSalvarPdf", "btFechar"}) {
        const QWidget* w = window.findChild<QWidget*>(name);
        const QRect r = w ? w->geometry() : QRect();
        places << QString("%1 %2,%3 %4x%5").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    return places;
}

// 3000 rows make counting span many idle rounds, so the layout taken at show() can be compared
// with the one after the count text has widened the entry.
TEST_F(PreviewWindowTest, TheButtonsKeepTheirPlacesWhenThePageCountArrives)
{
    auto report = reportOver(numberedRows(3000));
    PreviewWindow window(report.get(), dialogs);
    window.show(); // laid out at once; the count follows in idle time
    ASSERT_FALSE(window.pages().counted());
    const QStringList before = toolbarPlaces(window);
    // Up to 500 rounds of 20 ms each. The loop ends as soon as the count is done.
    for (int i = 0; i < 500 && !window.pages().counted(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(window.pages().counted());
    // After counting, the remaining events are let through so that any relayout caused by the new
    // "1 de N" text has happened before the places are compared.
    testkit::waitEvents();
    EXPECT_EQ(window.findChild<QLineEdit*>("edPagina")->text(),
              QString("1 de %1").arg(window.pages().count()));
    EXPECT_EQ(toolbarPlaces(window), before);
}

// Keys go to whatever widget has focus right after showing, and focus is fetched again before each
// press because a key may move it. Ctrl+End goes to the last page, Ctrl+Home to the first and
// PageDown one page on.
TEST_F(PreviewWindowTest, TheWindowsKeysWorkWhenItOpens)
{
    auto report = reportOver(numberedRows(600));
    PreviewWindow window(report.get(), dialogs);
    ASSERT_TRUE(testkit::showScreen(&window));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    testkit::pressKey(focused, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(window.currentPage(), window.pages().count() - 1);
    testkit::pressKey(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(window.currentPage(), 0);
    testkit::pressKey(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(window.currentPage(), 1);
}

// PageDown and PageUp over the page: they scroll while there is more of the page to see that
// way, and turn the page where there is none (a page that fits the view has none at all).
TEST_F(PreviewWindowTest, PageDownAndPageUpOverThePageTurnItWhenThereIsNothingLeftToScroll)
{
    // Whole-page zoom makes the page fit, so the vertical bar's maximum is 0 and each key turns
    // the page at once. Clicking the viewport's centre gives the scroll area focus, so the keys go
    // to it and not to the toolbar.
    auto report = reportOver(numberedRows(600));
    PreviewWindow window(report.get(), dialogs);
    ASSERT_TRUE(testkit::showScreen(&window));
    auto* scroll = window.findChild<QScrollArea*>("scrollPagina");
    auto* zoom = window.findChild<QComboBox*>("cbZoom");
    ASSERT_TRUE(scroll && zoom);
    QScrollBar* bar = scroll->verticalScrollBar();

    zoom->setCurrentText("Página inteira");
    QTest::mouseClick(scroll->viewport(), Qt::LeftButton, Qt::NoModifier,
                      scroll->viewport()->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), scroll);
    ASSERT_EQ(bar->maximum(), 0);
    // Starting on page 0: down, down, up, up, and a last PageUp on the first page, which stays at
    // 0.
    const struct {
        Qt::Key key;
        int page;
    } fits[] = {{Qt::Key_PageDown, 1},
                {Qt::Key_PageDown, 2},
                {Qt::Key_PageUp, 1},
                {Qt::Key_PageUp, 0},
                {Qt::Key_PageUp, 0}};
    for (const auto& step : fits) {
        testkit::pressKey(QApplication::focusWidget(), step.key);
        EXPECT_EQ(window.currentPage(), step.page);
    }

    // A page taller than the view: read down to its foot first, then on to the next page's top.
    zoom->setCurrentText("200%");
    // At 200% the page is taller than the viewport. The first PageDown only scrolls, and further
    // presses (at most 20) scroll until the foot, where the next press turns to page 1 shown from
    // its top.
    ASSERT_GT(bar->maximum(), 0);
    testkit::pressKey(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(window.currentPage(), 0);
    EXPECT_GT(bar->value(), 0);
    for (int i = 0; i < 20 && window.currentPage() == 0; ++i)
        testkit::pressKey(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(window.currentPage(), 1);
    EXPECT_EQ(bar->value(), 0);
    // Back up: the page before shows from its foot.
    testkit::pressKey(QApplication::focusWidget(), Qt::Key_PageUp);
    EXPECT_EQ(window.currentPage(), 0);
    // PageUp at the top of page 1 turns back to page 0 and places the bar at its maximum, so the
    // page before is seen from its foot.
    EXPECT_EQ(bar->value(), bar->maximum());
}

// A number typed into the page entry and Enter -> the page shown.
TEST_F(PreviewWindowTest, APageNumberTypedIsThePageShown)
{
    // 3000 rows make page 75 lie well beyond what is laid out when the window opens. The whole
    // render is the reference for both content and pixels.
    auto report = reportOver(numberedRows(3000));
    const Document whole = report->render();
    const int count = whole.pageCount();
    PreviewWindow window(report.get(), dialogs);
    ASSERT_TRUE(testkit::showScreen(&window));
    auto* entry = window.findChild<QLineEdit*>("edPagina");
    auto* image = window.findChild<QLabel*>("imgPagina");
    // Ctrl+A selects the whole "N de M" text, so the typed number replaces it before Return.
    const auto typePage = [&](const QString& typed) {
        entry->setFocus();
        testkit::pressKey(entry, Qt::Key_A, Qt::ControlModifier);
        testkit::typeText(entry, typed);
        testkit::pressKey(entry, Qt::Key_Return);
    };

    typePage("75"); // far beyond the pages laid out so far
    // Typed "75" is one-based, so the page index is 74. Both the held page and the shown pixmap
    // must match the full render drawn at kUnitsPerInch times the current zoom.
    EXPECT_EQ(window.currentPage(), 74);
    EXPECT_EQ(*window.pages().page(74), whole.pages[74]);
    EXPECT_EQ(
        image->pixmap().toImage(),
        QPixmap::fromImage(pageImage(whole.pages[74], whole.page, kUnitsPerInch * window.zoom())).toImage());
    EXPECT_TRUE(entry->text().startsWith("75 de ")) << entry->text().toStdString();

    typePage("3");
    EXPECT_EQ(window.currentPage(), 2);
    EXPECT_TRUE(entry->text().startsWith("3 de "));

    // A click into the entry chooses its text: the number typed replaces it.
    window.findChild<QPushButton*>("btProxima")->setFocus();
    QTest::mousePress(entry, Qt::LeftButton, {}, entry->rect().center());
    QTest::mouseRelease(entry, Qt::LeftButton, {}, entry->rect().center());
    testkit::waitEvents();
    testkit::typeText(entry, "12");
    testkit::pressKey(entry, Qt::Key_Return);
    EXPECT_EQ(window.currentPage(), 11);

    // An out-of-range number is clamped to the last page, and the entry is rewritten as "count de
    // count".
    typePage("99999"); // past the last page: the last one
    EXPECT_EQ(window.currentPage(), count - 1);
    EXPECT_EQ(entry->text(), QString("%1 de %1").arg(count));

    // Text with no digits leaves the page as it was and restores the entry text.
    typePage("página"); // no number: nothing moves
    EXPECT_EQ(window.currentPage(), count - 1);
    EXPECT_EQ(entry->text(), QString("%1 de %1").arg(count));
    EXPECT_TRUE(window.isVisible()); // Enter in the entry does not close the preview
}

// 6000 rows: opening reads fewer than 100 of them and holds just page 0. The count is not known,
// yet the last-page button is already enabled.
TEST_F(PreviewWindowTest, ALongReportShowsItsFirstPageWithoutLayingOutTheRest)
{
    auto rows = numberedRows(6000);
    auto report = reportOver(rows);
    PreviewWindow window(report.get(), dialogs);
    window.show();

    // Only the rows of the first pages were read, and only the first page is held.
    EXPECT_LT(rows->position, 100);
    EXPECT_EQ(window.pages().pagesHeld(), 1);
    EXPECT_FALSE(window.pages().counted());
    EXPECT_TRUE(window.findChild<QPushButton*>("btUltima")->isEnabled());

    // Going to the end lays out every page but holds only a few.
    window.findChild<QPushButton*>("btUltima")->click();
    ASSERT_TRUE(window.pages().counted());
    const int count = window.pages().count();
    EXPECT_GT(count, 150);
    EXPECT_EQ(window.currentPage(), count - 1);
    EXPECT_LE(window.pages().pagesHeld(), 40);

    // Stepping back from the end and back to the start needs no new layout.
    const int firstCalls = rows->firstCalls;
    window.findChild<QPushButton*>("btAnterior")->click();
    EXPECT_EQ(window.currentPage(), count - 2);
    window.findChild<QPushButton*>("btPrimeira")->click();
    EXPECT_EQ(window.currentPage(), 0);
    EXPECT_EQ(rows->firstCalls, firstCalls);

    // A page let go comes back the same as before, without a new layout.
    const Document whole = report->render();
    // render() walks the rows itself, so the baseline is read after it. Showing the middle page
    // must then bring it back without another walk.
    const int renders = rows->firstCalls;
    window.showPage(count / 2);
    EXPECT_EQ(*window.pages().page(count / 2), whole.pages[count / 2]);
    EXPECT_LE(window.pages().pagesHeld(), 40);
    EXPECT_EQ(rows->firstCalls, renders);
}

// How a page let go from memory is found again -> whether the rows are walked again for it.
struct KeepingCase {
    const char* name;
    ReportPages::Keeping keeping;
    bool walksAgain;
};

// Lets gtest print a case by its name in failure output instead of as raw bytes.
void PrintTo(const KeepingCase& c, std::ostream* os)
{
    *os << c.name;
}

class PagesLetGo : public ::testing::TestWithParam<KeepingCase> {
  protected:
    void SetUp() override { db::setClock(fixedNow); }
    void TearDown() override { db::setClock({}); }
};

TEST_P(PagesLetGo, APageLetGoIsTheSameWhenAskedForAgain)
{
    const KeepingCase& c = GetParam();
    auto rows = numberedRows(1500);
    auto report = reportOver(rows);
    const Document whole = report->render();
    const int count = whole.pageCount();
    ASSERT_GT(count, 40);

    // The 8 passed here bounds what is held: the loop below expects at most 2 * 8 pages in memory.
    // countAll lays out every page first, so the pages asked for later have already been released.
    ReportPages pages(report.get(), 8, c.keeping);
    ASSERT_TRUE(pages.countAll());
    EXPECT_EQ(pages.keptOnDisk(), c.keeping == ReportPages::Keeping::OnDisk);
    // Baseline taken after counting. OnDisk must read pages back with no new walk, and LayOutAgain
    // must walk the rows again.
    const int walks = rows->firstCalls;
    // Far from the first page and from the last: let go from memory by now.
    for (int index : {count / 2, count / 3, 1, count - 1, count / 2}) {
        const Page* page = pages.page(index);
        ASSERT_NE(page, nullptr) << "page " << index;
        EXPECT_EQ(*page, whole.pages[index]) << "page " << index;
        EXPECT_LE(pages.pagesHeld(), 2 * 8);
    }
    if (c.walksAgain)
        EXPECT_GT(rows->firstCalls, walks);
    else
        EXPECT_EQ(rows->firstCalls, walks);
}

// Each instance is named after its case, for example
// Keeping/PagesLetGo.APageLetGoIsTheSameWhenAskedForAgain/NoDisco.
INSTANTIATE_TEST_SUITE_P(Keeping, PagesLetGo,
                         ::testing::Values(KeepingCase{"NoDisco", ReportPages::Keeping::OnDisk, false},
                                           KeepingCase{"LayoutDeNovo", ReportPages::Keeping::LayOutAgain,
                                                       true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportPages, EveryPageOfARunShowsTheTimeTheRunStarted)
{
    int reads = 0;
    // Each clock read comes 60 seconds after the previous one, so a page that read the clock again
    // would print a different time than page 0 did.
    db::setClock([&reads] { return fixedNow().addSecs(60 * reads++); });
    auto rows = numberedRows(1500);
    auto report = reportOver(rows);
    // Both keeping modes are run over the same report. Each ReportPages must reuse the time read
    // for its own run, both in the pages it brings back and in those passed to forEachPage.
    for (ReportPages::Keeping keeping : {ReportPages::Keeping::OnDisk, ReportPages::Keeping::LayOutAgain}) {
        ReportPages pages(report.get(), 8, keeping);
        ASSERT_NE(pages.page(0), nullptr);
        const QString printed = pages.page(0)->find("sdGeradoEm")->text;
        ASSERT_TRUE(pages.countAll());
        for (int index : {pages.count() - 1, pages.count() / 2, 1})
            EXPECT_EQ(pages.page(index)->find("sdGeradoEm")->text, printed) << "page " << index;
        // The visitor returns true on every page, so every page up to the last one is visited.
        pages.forEachPage(pages.count() - 1, [&](int index, const Page& page) {
            EXPECT_EQ(page.find("sdGeradoEm")->text, printed) << "printed page " << index;
            return true;
        });
    }
    db::setClock({});
}

// Destroying the window while the count is still unfinished stops the rows' walk exactly once
// (stops goes from 0 to 1).
TEST_F(PreviewWindowTest, ClosingBeforeTheLastPageEndsTheWalkOverTheRows)
{
    auto rows = numberedRows(3000);
    auto report = reportOver(rows);
    {
        PreviewWindow window(report.get(), dialogs);
        window.show();
        EXPECT_EQ(rows->stops, 0);
    }
    EXPECT_EQ(rows->stops, 1);

    auto few = numberedRows(5);
    auto small = reportOver(few);
    {
        PreviewWindow window(small.get(), dialogs);
        // With 5 rows, showLastPage reaches the end of the rows, so destroying the window
        // afterwards has no walk left to stop.
        window.showLastPage();
    }
    EXPECT_EQ(few->stops, 0); // walked to the end: nothing to let go
}

// 600 rows, given up to 200 idle rounds of 20 ms to count. After that the entry shows the same
// total as a full render, and the counting keeps at most 40 pages.
TEST_F(PreviewWindowTest, ThePageCountFollowsInIdleTime)
{
    auto rows = numberedRows(600);
    auto report = reportOver(rows);
    const int count = report->render().pageCount();
    PreviewWindow window(report.get(), dialogs);
    window.show();
    for (int i = 0; i < 200 && !window.pages().counted(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(window.pages().counted());
    EXPECT_EQ(window.findChild<QLineEdit*>("edPagina")->text(), QString("1 de %1").arg(count));
    EXPECT_LE(window.pages().pagesHeld(), 40);
}

// Pages chosen in the print dialog -> pages printed.
struct RangeCase {
    const char* name;
    QPrinter::PrintRange range;
    const char* pages;
    QList<int> printed;
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class PrintRanges : public PreviewWindowTest, public ::testing::WithParamInterface<RangeCase> {};

// The dialog callback records the last page offered and the job name, then sends the output to a
// PDF file with the case's range.
TEST_P(PrintRanges, PrintsOnlyTheChosenPagesAndNamesTheJob)
{
    const RangeCase& c = GetParam();
    auto rows = numberedRows(2000);
    auto report = reportOver(rows);
    report->jobName = "Lista de Teste";
    PreviewWindow window(report.get(), dialogs);
    const QString path = dir.filePath("impresso.pdf");
    int offered = 0;
    QString jobName;
    dialogs.onPrint([&](QPrinter& printer, int lastPage) {
        offered = lastPage;
        jobName = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPrintRange(c.range);
        printer.setPageRanges(QPageRanges::fromString(c.pages));
        return true;
    });
    ASSERT_TRUE(window.printWithDialog());
    const int count = window.pages().count();
    // The dialog is offered the full page count, so counting happened before it opened.
    EXPECT_EQ(offered, count);
    EXPECT_EQ(jobName, "Lista de Teste");

    const QList<int> expected = c.printed.isEmpty() ? QList<int>() : c.printed;
    // Page ranges are one-based and match the footer numbers: "1-3,5" gives a 4-page PDF whose
    // footers read 1, 2, 3, 5.
    EXPECT_EQ(pdfPages(path), expected.isEmpty() ? count : int(expected.size()));
    if (!expected.isEmpty()) {
        EXPECT_EQ(printedPageNumbers(path), expected);
    }
    // Counted once for the dialog; the printed pages were read back, not laid out again.
    EXPECT_EQ(rows->firstCalls, 1);
    EXPECT_TRUE(runProgram("pdfinfo", {path}).contains("Lista de Teste"));
    EXPECT_EQ(dialogs.questionCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, PrintRanges,
    ::testing::Values(RangeCase{"Todas", QPrinter::AllPages, "", {}},
                      RangeCase{"DeAte", QPrinter::PageRange, "2-3", {2, 3}},
                      RangeCase{"Paginas", QPrinter::PageRange, "1,3", {1, 3}},
                      RangeCase{"PaginasEIntervalo", QPrinter::PageRange, "1-3,5", {1, 2, 3, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// A PDF output in a folder that does not exist cannot start. The Ok answer queued beforehand
// closes the single warning, which quotes the path and carries the report's title as caption.
TEST_F(PreviewWindowTest, APrintThatCannotStartIsSaidSo)
{
    auto report = reportOver(numberedRows(30));
    PreviewWindow window(report.get(), dialogs);
    dialogs.onPrint([](QPrinter& printer, int) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName("/pasta-que-nao-existe/impresso.pdf");
        return true;
    });
    dialogs.answer(ui::Answer::Ok);
    EXPECT_FALSE(window.printWithDialog());
    ASSERT_EQ(dialogs.questionCount(), 1);
    const ui::Question q = dialogs.lastQuestion();
    EXPECT_EQ(q.text, "Não foi possível iniciar a impressão em \"/pasta-que-nao-existe/impresso.pdf\".\n"
                      "Verifique se a impressora está ligada e disponível e tente novamente.");
    EXPECT_EQ(q.caption, "Relatório de Teste");
    EXPECT_EQ(q.icon, ui::Icon::Exclamation);
}

// A print system that answers as told and keeps what it was handed.
class ScriptedPrintSystem : public PrintSystem {
  public:
    ScriptedPrintSystem() : previous_(setPrintSystem(this)) {}
    ~ScriptedPrintSystem() override { setPrintSystem(previous_); }
    Submission answer;
    bool up = true;
    QString whyDown;
    QList<PrintJob> jobs;
    QList<int> pagesHanded;
    // The page count is taken from the job's file during submit, because the file no longer exists
    // once the job is done.
    Submission submit(const PrintJob& job) override
    {
        jobs.append(job);
        pagesHanded.append(pdfPages(job.file));
        return answer;
    }
    // reason is written only when the system is down, and it must then point at a string.
    bool running(QString* reason) override
    {
        if (!up)
            *reason = whyDown;
        return up;
    }

  private:
    PrintSystem* previous_;
};

// The print dialog's answer: the test's own queue, whatever queues the machine has (a PDF-format
// printer keeps any queue name it is given; the machine's own printer would fall back to the
// machine's default queue).
bool toTheTestQueue(QPrinter& printer)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.printEngine()->setProperty(QPrintEngine::PPK_PrinterName, QStringLiteral("Fila_Secretaria"));
    printer.printEngine()->setProperty(QPrintEngine::PPK_OutputFileName, QString());
    return printer.printerName() == "Fila_Secretaria" && printer.outputFileName().isEmpty();
}

TEST_F(PreviewWindowTest, APrintThePrintSystemRefusesIsSaidWithThePrinterAndTheReason)
{
    ScriptedPrintSystem queue;
    // The first submission is refused, with the system's own English reason text.
    queue.answer = {JobFate::Refused, 0, "The printer or class is not accepting jobs."};
    auto report = reportOver(numberedRows(300));
    report->jobName = "Lista de Teste";
    PreviewWindow window(report.get(), dialogs);
    const auto toTheQueue = [](QPrinter& printer, int) {
        EXPECT_TRUE(toTheTestQueue(printer));
        printer.setCopyCount(2);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(QPageRanges::fromString("2-4"));
        return true;
    };
    dialogs.onPrint(toTheQueue);
    dialogs.answer(ui::Answer::Ok);
    EXPECT_FALSE(window.printWithDialog());

    ASSERT_EQ(queue.jobs.size(), 1);
    EXPECT_EQ(queue.jobs[0].printer, "Fila_Secretaria");
    EXPECT_EQ(queue.jobs[0].title, "Lista de Teste");
    EXPECT_EQ(queue.jobs[0].copies, 2);
    // The range "2-4" gives 3 pages handed to the queue, and the copy count travels with the job
    // rather than as repeated pages.
    EXPECT_EQ(queue.pagesHanded[0], 3);
    EXPECT_FALSE(QFile::exists(queue.jobs[0].file)); // the job's file does not outlive it
    ASSERT_EQ(dialogs.questionCount(), 1);
    const ui::Question q = dialogs.lastQuestion();
    EXPECT_EQ(q.text,
              "A impressora \"Fila_Secretaria\" recusou o relatório e nada foi impresso.\n"
              "Motivo informado pelo sistema de impressão: The printer or class is not accepting jobs.");
    EXPECT_EQ(q.caption, "Relatório de Teste");
    EXPECT_EQ(q.icon, ui::Icon::Exclamation);

    // A job the print system takes is not spoken of.
    queue.answer = {JobFate::Queued, 17, {}};
    dialogs.onPrint(toTheQueue);
    EXPECT_TRUE(window.printWithDialog());
    EXPECT_EQ(queue.jobs.size(), 2);
    EXPECT_EQ(dialogs.questionCount(), 1);
}

// What the print system answered -> what the user is told, cause first and its words below.
struct PrintSystemCase {
    const char* name;
    Submission answer;
    bool printed; // the job is in a queue
    const char* said;
};

void PrintTo(const PrintSystemCase& c, std::ostream* os)
{
    *os << c.name;
}

class PrintSystemAnswers : public PreviewWindowTest, public ::testing::WithParamInterface<PrintSystemCase> {};

// Every case submits exactly one job and shows exactly one warning. QueuePaused returns true yet
// is still reported, because the job waits in a paused queue.
TEST_P(PrintSystemAnswers, EachCauseIsSaidInPortugueseWithTheSystemsWordsBelow)
{
    const PrintSystemCase& c = GetParam();
    ScriptedPrintSystem queue;
    queue.answer = c.answer;
    auto report = reportOver(numberedRows(30));
    PreviewWindow window(report.get(), dialogs);
    dialogs.onPrint([](QPrinter& printer, int) { return toTheTestQueue(printer); });
    dialogs.answer(ui::Answer::Ok);
    EXPECT_EQ(window.printWithDialog(), c.printed);
    EXPECT_EQ(queue.jobs.size(), 1);
    ASSERT_EQ(dialogs.questionCount(), 1);
    EXPECT_EQ(dialogs.lastQuestion().text, QString::fromUtf8(c.said));
    EXPECT_EQ(dialogs.lastQuestion().caption, "Relatório de Teste");
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Exclamation);
}

INSTANTIATE_TEST_SUITE_P(
    Seam, PrintSystemAnswers,
    ::testing::Values(
        PrintSystemCase{
            "ServicoParado",
            {JobFate::ServiceDown, 0, "No such file or directory"},
            false,
            "O serviço de impressão deste computador não está funcionando, e nada foi impresso em "
            "\"Fila_Secretaria\".\n"
            "Inicie o serviço de impressão e imprima o relatório novamente.\n"
            "Mensagem do sistema de impressão: No such file or directory"},
        PrintSystemCase{
            "ImpressoraRemovida",
            {JobFate::PrinterGone, 0, "The printer or class does not exist."},
            false,
            "A impressora \"Fila_Secretaria\" não existe mais neste computador, e nada foi impresso.\n"
            "Escolha outra impressora e imprima o relatório novamente.\n"
            "Mensagem do sistema de impressão: The printer or class does not exist."},
        PrintSystemCase{
            "FilaPausada",
            {JobFate::QueuePaused, 23, "Paused"},
            true,
            "A impressora \"Fila_Secretaria\" recebeu o relatório, mas a fila de impressão dela está "
            "pausada.\n"
            "O relatório será impresso quando a fila for retomada.\n"
            "Mensagem do sistema de impressão: Paused"},
        PrintSystemCase{
            "Recusado",
            {JobFate::Refused, 0, "The printer or class is not accepting jobs."},
            false,
            "A impressora \"Fila_Secretaria\" recusou o relatório e nada foi impresso.\n"
            "Motivo informado pelo sistema de impressão: The printer or class is not accepting jobs."}),
    [](const auto& info) { return std::string(info.param.name); });

// No printer listed: whether the print service runs -> what is said before the print dialog.
struct NoPrinterCase {
    const char* name;
    bool serviceUp;
    const char* said;
};

void PrintTo(const NoPrinterCase& c, std::ostream* os)
{
    *os << c.name;
}

class WithoutPrinters : public PreviewWindowTest, public ::testing::WithParamInterface<NoPrinterCase> {};

// An empty printer list leads to a warning first, answered with Ok. Printing to a PDF file must
// still work with every page, and nothing may reach the print system.
TEST_P(WithoutPrinters, ItSaysWhyAndStillOffersAFile)
{
    const NoPrinterCase& c = GetParam();
    ScriptedPrintSystem system;
    system.up = c.serviceUp;
    system.whyDown = "Connection refused";
    auto report = reportOver(numberedRows(30));
    PreviewWindow window(report.get(), dialogs);
    const QString path = dir.filePath("arquivo.pdf");
    dialogs.setPrinters({});
    dialogs.answer(ui::Answer::Ok);
    dialogs.onPrint([&](QPrinter& printer, int) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    EXPECT_TRUE(window.printWithDialog());
    ASSERT_EQ(dialogs.questionCount(), 1);
    EXPECT_EQ(dialogs.lastQuestion().text, QString::fromUtf8(c.said));
    EXPECT_EQ(pdfPages(path), window.pages().count());
    EXPECT_TRUE(system.jobs.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Service, WithoutPrinters,
    ::testing::Values(NoPrinterCase{"NenhumaInstalada", true,
                                    "Nenhuma impressora está instalada neste computador.\n"
                                    "O relatório pode ser impresso apenas em um arquivo PDF."},
                      NoPrinterCase{
                          "ServicoParado", false,
                          "O serviço de impressão deste computador não está funcionando, por isso "
                          "nenhuma impressora aparece.\n"
                          "O relatório pode ser impresso apenas em um arquivo PDF até que o serviço de "
                          "impressão seja iniciado.\n"
                          "Mensagem do sistema de impressão: Connection refused"}),
    [](const auto& info) { return std::string(info.param.name); });

// A print callback returning false stands for Cancel in the dialog: nothing prints, the dialog
// opened once, and no warning follows.
TEST_F(PreviewWindowTest, CancellingThePrintDialogPrintsNothing)
{
    auto rows = numberedRows(30);
    auto report = reportOver(rows);
    PreviewWindow window(report.get(), dialogs);
    dialogs.onPrint([](QPrinter&, int) { return false; });
    EXPECT_FALSE(window.printWithDialog());
    EXPECT_EQ(dialogs.printDialogCount(), 1);
    EXPECT_EQ(dialogs.questionCount(), 0);
}

// An existing file at the chosen path is replaced by the PDF. Afterwards the folder holds only
// that file, hidden entries included, so no temporary copy is left behind.
TEST_F(PreviewWindowTest, SavesThePdfWhereChosenInPlaceOfTheFileThere)
{
    auto report = reportOver(numberedRows(120));
    PreviewWindow window(report.get(), dialogs);
    const QString path = dir.filePath("relatorio.pdf");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("o relatório do mês passado");
    old.close();
    dialogs.chooseFile(path);
    EXPECT_TRUE(window.saveAsPdf());
    EXPECT_EQ(pdfPages(path), report->render().pageCount());
    EXPECT_EQ(dialogs.fileDialogTitles().last(), "Salvar como PDF");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"relatorio.pdf"});

    // An empty chosen path stands for a cancelled file dialog: saving returns false and no message
    // is shown.
    dialogs.chooseFile("");
    EXPECT_FALSE(window.saveAsPdf());
    EXPECT_EQ(dialogs.questionCount(), 0);
}

// What goes wrong while a PDF is saved over a file -> the old file stays byte for byte, nothing of
// the new one is left, and the cause is said.
struct SaveCase {
    const char* name;
    enum What { Cancel, FullDisk, ProtectedFolder, MissingFolder } what;
    const char* said; // %1: the chosen path; empty: nothing is said
    bool portuguese = false; // with Qt's pt_BR translation loaded, as the program loads it
};

void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class SavingFails : public PreviewWindowTest, public ::testing::WithParamInterface<SaveCase> {
  protected:
    // Clears the injected save fault before the base TearDown, so it cannot affect the next test.
    void TearDown() override
    {
        setSaveFault({});
        PreviewWindowTest::TearDown();
    }
};

TEST_P(SavingFails, TheOldFileStaysAsItWasAndTheCauseIsSaid)
{
    const SaveCase& c = GetParam();
    const QByteArray oldBytes = "%PDF-1.4 o relatório do mês passado\n";
    // Only MissingFolder aims at a subfolder that does not exist. The old file is always written
    // in dir itself and must be unchanged afterwards in every case.
    const QString folder =
        c.what == SaveCase::MissingFolder ? dir.filePath("pasta-que-nao-existe") : dir.path();
    const QString path = folder + "/relatorio.pdf";
    {
        QFile old(dir.filePath("relatorio.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(oldBytes);
    }
    // The system's texts then arrive in Portuguese: the cause must not depend on their words.
    QTranslator qtPortuguese;
    if (c.portuguese) {
        ASSERT_TRUE(qtPortuguese.load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&qtPortuguese);
    }
    // The guard removes the translator on every exit, including the early return. Removing one
    // that was never installed does nothing.
    const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&qtPortuguese); });
    auto report = reportOver(numberedRows(3000));
    PreviewWindow window(report.get(), dialogs);
    switch (c.what) {
    case SaveCase::Cancel: {
        // Cancelar is pressed on the progress box when a good part of the pages is written.
        int details = 0;
        // Counts detail bands as they print and cancels the progress dialog, found by object name,
        // at the 1500th of the 3000 rows, midway through writing.
        report->band(BandType::Detail)->beforePrint = [&](Band&, bool&) {
            if (++details == 1500)
                window.findChild<QProgressDialog*>("ProgressoRelatorio")->cancel();
        };
        break;
    }
    case SaveCase::FullDisk:
        // The fault callback gets a byte offset and returns an errno. Here every write past 20000
        // bytes fails with ENOSPC, so part of the PDF is already written.
        setSaveFault([](qint64 offset) { return offset > 20000 ? ENOSPC : 0; });
        break;
    case SaveCase::ProtectedFolder:
        // EACCES is returned only for a negative offset and never for a write at a real offset.
        setSaveFault([](qint64 offset) { return offset < 0 ? EACCES : 0; });
        break;
    case SaveCase::MissingFolder:
        break;
    }
    dialogs.chooseFile(path);
    // An Ok answer is queued only when a message is expected. For the cancel case none is queued,
    // and none may be asked.
    if (*c.said)
        dialogs.answer(ui::Answer::Ok);
    EXPECT_FALSE(window.saveAsPdf());

    QFile old(dir.filePath("relatorio.pdf"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), oldBytes);
    // AllEntries with NoDotAndDotDot also catches leftover folders, so the missing folder must not
    // have been created.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"relatorio.pdf"});
    if (!*c.said) {
        EXPECT_EQ(dialogs.questionCount(), 0);
        return;
    }
    ASSERT_EQ(dialogs.questionCount(), 1);
    const QString expected = QString::fromUtf8(c.said).arg(path);
    // Only the expected prefix is compared. For PastaInexistente the system's message after the
    // label is left open, while the Portuguese case pins it as well.
    EXPECT_EQ(dialogs.lastQuestion().text.left(expected.size()), expected);
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_EQ(dialogs.lastQuestion().caption, "Relatório de Teste");
}

INSTANTIATE_TEST_SUITE_P(
    Save, SavingFails,
    ::testing::Values(
        SaveCase{"Cancelado", SaveCase::Cancel, ""},
        SaveCase{"DiscoCheio", SaveCase::FullDisk,
                 "Não foi possível gravar o arquivo PDF \"%1\": o disco está cheio; libere espaço e "
                 "tente de novo.\n"
                 "O arquivo que já existia com esse nome não foi alterado.\n"
                 "Mensagem do sistema: No space left on device"},
        SaveCase{"PastaProtegida", SaveCase::ProtectedFolder,
                 "Não foi possível gravar o arquivo PDF \"%1\": o arquivo ou a sua pasta está "
                 "protegido contra gravação.\n"
                 "O arquivo que já existia com esse nome não foi alterado.\n"
                 "Mensagem do sistema: Permission denied"},
        SaveCase{"PastaInexistente", SaveCase::MissingFolder,
                 "Não foi possível gravar o arquivo PDF \"%1\": a pasta escolhida não existe ou não "
                 "pôde ser aberta.\n"
                 "Mensagem do sistema: "},
        SaveCase{"PastaInexistenteComQtEmPortugues", SaveCase::MissingFolder,
                 "Não foi possível gravar o arquivo PDF \"%1\": a pasta escolhida não existe ou não "
                 "pôde ser aberta.\n"
                 "Mensagem do sistema: Não existe o arquivo ou pasta",
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// For each choice, only the listed pages are drawn while every page up to the last listed one is
// laid out. Each drawn page must still equal the full render, whatever was left blank before it.
TEST(ReportPages, PagesLaidOutForPrintingEqualTheFullLayoutWhateverIsSkipped)
{
    db::setClock(fixedNow);
    auto rows = numberedRows(700);
    auto report = reportOver(rows);
    const Document whole = report->render();
    const int count = whole.pageCount();
    ASSERT_GT(count, 8);
    const QList<QList<int>> choices = {{0}, {2, 3}, {count / 2}, {count - 2}, {count - 1}, {1, count - 1}};
    for (const QList<int>& seen : choices) {
        ReportPages pages(report.get());
        QList<int> visited;
        // The last argument returns true for the pages wanted. The visitor checks and records only
        // those pages, so visited must equal seen in the same order.
        pages.layOutAfresh(
            seen.last(),
            [&](int index, const Page& page) {
                if (seen.contains(index)) {
                    visited.append(index);
                    EXPECT_EQ(page, whole.pages[index]) << "page " << index;
                }
                return true;
            },
            {}, [&](int index) { return seen.contains(index); });
        EXPECT_EQ(visited, seen);
        // Pages left blank are not kept: asking for one lays it out whole.
        for (int i : {0, 1, seen.last()})
            EXPECT_EQ(*pages.page(i), whole.pages[i]) << "page " << i;
    }
    db::setClock({});
}

// Stores 30 pages mixing text (accents, a line break, fonts of size 8 to 10 with bold on even
// pages), pictures with a clip and a dotted shape. Every fifth page shares the indexed two-colour
// image, while the others have their own ARGB picture.
TEST(PageSpool, PagesReadBackEqualToThePagesStored)
{
    QImage indexed(7, 5, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(200, 10, 10)});
    indexed.fill(1);
    QList<Page> stored;
    for (int n = 1; n <= 30; ++n) {
        Page page;
        page.number = n;
        PlacedItem text;
        text.band = "Detalhe";
        text.name = "txtNome";
        text.rect = QRectF(10.25, 20.5 * n, 300, 16);
        text.text = QString("Ação nº %1\nsegunda linha").arg(n);
        text.font = reportFont("Arial", 8 + n % 3, n % 2 == 0);
        text.color = n % 2 ? QColor(Qt::red) : QColor(Qt::black);
        page.items.append(text);
        PlacedItem photo;
        photo.band = "Detalhe";
        photo.name = "imgFoto";
        photo.kind = ControlKind::Picture;
        photo.rect = QRectF(400, 30, 60, 80);
        photo.clip = QRectF(400, 30, 50, 70);
        QImage own(12, 9, QImage::Format_ARGB32);
        own.fill(QColor(n, 255 - n, 3 * n)); // a picture of each page's own, as members' photos are
        photo.picture = n % 5 ? own : indexed;
        page.items.append(photo);
        PlacedItem line;
        line.band = "Rodape";
        line.name = "QRShape1";
        line.kind = ControlKind::Shape;
        line.shape = ShapeType::HorizontalLine;
        line.rect = QRectF(0, 700, 1000, 2);
        line.penStyle = Qt::DotLine;
        page.items.append(line);
        stored.append(page);
    }
    PageSpool spool;
    ASSERT_TRUE(spool.usable());
    for (const Page& page : stored)
        ASSERT_TRUE(spool.append(page));
    EXPECT_EQ(spool.count(), 30);
    // Reads out of order and repeats 0 and 4. Indices 4, 9 and 29 are among the pages carrying the
    // indexed image.
    for (int index : {0, 29, 4, 17, 4, 9, 0})
        EXPECT_EQ(spool.read(index), stored[index]) << "page " << index;
    // Reading at the count, one past the last stored page, gives nullopt.
    EXPECT_EQ(spool.read(30), std::nullopt);
}
