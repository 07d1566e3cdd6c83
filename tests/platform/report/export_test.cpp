// PDF and PNG export of the page model.
#include "MemoryRows.h"
#include "TestReport.h"
#include "platform/db/Clock.h"
#include "platform/report/PagePainter.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace rpt;

namespace {

// Returns an empty string if the program does not finish within 60 seconds, including when it
// cannot be started. It also returns empty on a nonzero exit code. Otherwise it returns the
// standard output decoded as UTF-8.
QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The clock is pinned only while rendering. The finished document already holds its date texts, so
// restoring the clock afterwards does not change them.
Document testDocument(std::shared_ptr<MemoryRows> rows)
{
    db::setClock(fixedNow);
    TestFields f;
    f.rows = rows;
    MemoryRows* r = rows.get();
    f.value = [r](const QString& field) { return r->valueOf(field); };
    f.text = [r](const QString& field) { return r->textOf(field); };
    const Document doc = buildTestReport(f)->render();
    db::setClock({});
    return doc;
}

} // namespace

// An environment variable can name a path that outlives the test, so the PDF can be inspected;
// otherwise the file goes to a temporary folder.
TEST(ReportExport, PdfHoldsEveryPageOnA4LandscapeWithAccentsIntact)
{
    const Document doc = testDocument(numberedRows(120));
    QTemporaryDir dir;
    const QString path = qEnvironmentVariable("TRILHAMAR_KEEP_PDF", dir.filePath("relatorio.pdf"));
    ASSERT_TRUE(exportPdf(doc, path));

    const QString info = run("pdfinfo", {path});
    ASSERT_FALSE(info.isEmpty());
    // pdfinfo's page count must match the document's, ending at the newline so that 3 cannot match
    // 30.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(doc.pageCount()))))
        << info.toStdString();
    const auto size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts \\(A4\\)").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    // 841.89 × 595.28 points is A4 with the long side across, which makes the page landscape.
    EXPECT_NEAR(size.captured(1).toDouble(), 841.89, 0.5); // wider than high: landscape
    EXPECT_NEAR(size.captured(2).toDouble(), 595.28, 0.5);
    EXPECT_TRUE(info.contains("Title:") && info.contains("Relatório de Teste")) << info.toStdString();

    const QString text = run("pdftotext", {"-layout", path, "-"});
    EXPECT_TRUE(text.contains("RELATÓRIO DE TESTE — Ação e Coração")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("Relatório gerado em 05/03/2024 14:30:15"));
    EXPECT_TRUE(text.contains("Desbravador 120"));
    // The page footer text appears once per page, while the title appears only once.
    EXPECT_EQ(text.count("Clube de Desbravadores"), doc.pageCount());
    EXPECT_EQ(text.count("RELATÓRIO DE TESTE"), 1);

    // Extracts only the first page: its page number is there, but the last row is not.
    const QString firstPage = run("pdftotext", {"-f", "1", "-l", "1", "-layout", path, "-"});
    EXPECT_TRUE(firstPage.contains("Página 1"));
    EXPECT_FALSE(firstPage.contains("Desbravador 120"));
}

// exportPdf reports failure instead of succeeding silently when the target folder cannot be
// written.
TEST(ReportExport, PdfToAFolderThatCannotBeWrittenFails)
{
    const Document doc = testDocument(numberedRows(3));
    EXPECT_FALSE(exportPdf(doc, "/nonexistent-folder/relatorio.pdf"));
}

// Layout units are 96 per inch, so at 96 dpi the page is 297/25.4·96 ≈ 1122.5 → 1123 by
// 210/25.4·96 ≈ 793.7 → 794 pixels. Item rectangles can then be used directly as pixel
// coordinates.
TEST(ReportExport, PngPageHasThePaperSizeAtTheChosenResolution)
{
    const Document doc = testDocument(numberedRows(120));
    QTemporaryDir dir;
    const QString path = qEnvironmentVariable("TRILHAMAR_KEEP_PNG", dir.filePath("pagina.png"));
    ASSERT_TRUE(exportPng(doc, 0, path, 96));
    QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1123, 794));
    // Something was painted in the title's place, and the margins stay white.
    const PlacedItem* title = doc.find(0, "lbTitulo");
    bool inked = false;
    // Scans up to 200 pixels of the title's box for a dark pixel, which shows the label was
    // painted where its rectangle says.
    for (int x = int(title->rect.left()); x < int(title->rect.left()) + 200 && !inked; ++x) {
        for (int y = int(title->rect.top()); y < int(title->rect.bottom()) && !inked; ++y)
            inked = qGray(image.pixel(x, y)) < 100;
    }
    EXPECT_TRUE(inked);
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
    // A page index equal to pageCount is past the end and yields a null image. At 192 dpi the size
    // doubles with rounding: 2244.96 → 2245 and 1587.4 → 1587.
    EXPECT_TRUE(pageImage(doc, doc.pageCount(), 96).isNull());
    EXPECT_EQ(pageImage(doc, 0, 192).size(), QSize(2245, 1587));
}

// The printer's from/to range of 2 to 3 limits painting to those two pages, and the report's own
// A4 landscape paper is used. Neither page 1's number nor the first-page title may appear.
TEST(ReportExport, PrintingPaintsThePrintersPageRangeOnTheReportsPaper)
{
    const Document doc = testDocument(numberedRows(120));
    ASSERT_GE(doc.pageCount(), 3);
    QTemporaryDir dir;
    const QString path = dir.filePath("impresso.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setFromTo(2, 3);
    ASSERT_TRUE(printDocument(doc, &printer));

    const QString info = run("pdfinfo", {path});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    const auto size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts \\(A4\\)").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 841.89, 0.5);
    EXPECT_NEAR(size.captured(2).toDouble(), 595.28, 0.5);
    const QString text = run("pdftotext", {"-layout", path, "-"});
    EXPECT_TRUE(text.contains("Página 2"));
    EXPECT_TRUE(text.contains("Página 3"));
    // The trailing newline keeps "Página 1" from matching inside longer numbers.
    EXPECT_FALSE(text.contains("Página 1\n"));
    EXPECT_FALSE(text.contains("RELATÓRIO DE TESTE"));
}
