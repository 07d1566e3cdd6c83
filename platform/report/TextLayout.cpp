#include "platform/report/TextLayout.h"

#include "platform/report/PageModel.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace rpt {

QPaintDevice* layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(kUnitsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

double lineHeight(const QFont& font)
{
    return QFontMetricsF(font, layoutDevice()).lineSpacing();
}

double textWidth(const QString& text, const QFont& font)
{
    return QFontMetricsF(font, layoutDevice()).horizontalAdvance(text);
}

static void chopTrailingBlanks(QString& line)
{
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
}

QStringList breakLines(const QString& text, const QFont& font, double width, bool wordWrap)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
    if (!wordWrap || width <= 0)
        return paragraphs;

    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, font, layoutDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QList<QString> pieces;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            pieces.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
        // Blanks where a line was wrapped do not print; the last line keeps its own.
        for (int i = 0; i + 1 < pieces.size(); ++i)
            chopTrailingBlanks(pieces[i]);
        lines.append(pieces);
    }
    return lines;
}

} // namespace rpt
