// The preview hook and the preview window.
#include "MemoryRows.h"
#include "TestReport.h"
#include "platform/db/Clock.h"
#include "platform/report/Preview.h"
#include "platform/report/PreviewWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace rpt;

namespace {
std::unique_ptr<Report> report120(std::shared_ptr<MemoryRows> rows)
{
    TestFields f;
    f.rows = rows;
    MemoryRows* r = rows.get();
    f.value = [r](const QString& field) { return r->valueOf(field); };
    f.text = [r](const QString& field) { return r->textOf(field); };
    return buildTestReport(f);
}
} // namespace

TEST(ReportPreview, GoesThroughTheHookThenRunsAfterPreview)
{
    db::setClock(fixedNow);
    auto rows = numberedRows(120);
    auto report = report120(rows);
    QStringList events;
    Document shown;
    Document again;
    setShowPreview([&](const PreviewRequest& request) {
        events << "preview";
        shown = request.document;
        again = request.render();
        EXPECT_EQ(request.report, report.get());
    });
    report->afterPreview = [&](Report&) { events << "afterPreview"; };
    report->preview();
    setShowPreview({});
    db::setClock({});

    EXPECT_EQ(events, (QStringList{"preview", "afterPreview"}));
    EXPECT_EQ(shown.texts("sdNumero").size(), 120);
    EXPECT_TRUE(shown == again);
}

TEST(ReportPreview, WindowNavigatesPagesAndZooms)
{
    auto rows = numberedRows(120);
    const Document doc = report120(rows)->render();
    PreviewWindow window(doc);
    window.show();
    auto* label = window.findChild<QLabel*>("lbPagina");
    auto* next = window.findChild<QPushButton*>("btProxima");
    auto* last = window.findChild<QPushButton*>("btUltima");
    auto* prior = window.findChild<QPushButton*>("btAnterior");
    auto* image = window.findChild<QLabel*>("imgPagina");
    ASSERT_TRUE(label && next && last && prior && image);
    const QString count = QString::number(doc.pageCount());
    EXPECT_EQ(label->text(), "Página 1 de " + count);
    EXPECT_FALSE(prior->isEnabled());
    next->click();
    EXPECT_EQ(window.currentPage(), 1);
    last->click();
    EXPECT_EQ(label->text(), "Página " + count + " de " + count);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(window.windowTitle(), "Relatório de Teste");

    const QSize actual = image->pixmap().deviceIndependentSize().toSize();
    EXPECT_EQ(actual, QSize(1123, 794));
    window.findChild<QComboBox*>("cbZoom")->setCurrentText("50%");
    EXPECT_DOUBLE_EQ(window.zoom(), 0.5);
    EXPECT_EQ(image->pixmap().deviceIndependentSize().toSize(), QSize(561, 397));
}
