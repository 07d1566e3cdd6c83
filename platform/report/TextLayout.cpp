#include "platform/report/TextLayout.h"

#include "platform/report/PageModel.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <deque>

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

namespace {
// Measurement rounding: a text that fits to within this fits.
constexpr double kFitSlack = 0.01;
} // namespace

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

namespace {

const QString kCutMark = QStringLiteral("\u2026");

// The longest start of the line, ending at a whole character (a letter and its accents), that
// fits in that width with the mark after it; blanks before the mark left out. Measured only at
// the character ends a binary search visits.
QString cutWithMark(const QString& line, const QFont& font, double width)
{
    const QFontMetricsF metrics(font, layoutDevice());
    const auto fits = [&](const QString& text) {
        return metrics.horizontalAdvance(text) <= width + kFitSlack;
    };
    if (!fits(kCutMark))
        return QString(); // a box narrower than the mark: nothing that could mislead
    QList<int> ends;      // character ends, in order
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary())
        ends.append(int(at));
    int low = 0, high = int(ends.size()); // count of characters kept
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        QString kept = line.left(ends[mid - 1]);
        chopTrailingBlanks(kept);
        if (fits(kept + kCutMark))
            low = mid;
        else
            high = mid - 1;
    }
    QString cut = low > 0 ? line.left(ends[low - 1]) : QString();
    chopTrailingBlanks(cut);
    return cut + kCutMark;
}

} // namespace

QString cutToWidth(const QString& line, const QFont& font, double width)
{
    if (textWidth(line, font) <= width + kFitSlack)
        return line;
    return cutWithMark(line, font, width);
}

bool anyPrintable(const QStringList& lines)
{
    return std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) {
        return std::any_of(line.cbegin(), line.cend(), [](QChar c) { return !c.isSpace(); });
    });
}

QString markCut(const QString& line, const QFont& font, double width)
{
    if (line.endsWith(kCutMark))
        return line;
    QString kept = line;
    chopTrailingBlanks(kept);
    if (width <= 0)
        return kept + kCutMark;
    const QString marked = kept + kCutMark;
    if (textWidth(marked, font) <= width + kFitSlack)
        return marked;
    return cutWithMark(kept, font, width);
}

namespace {

// The advances of the Latin-1 characters in one font: their sum bounds a line's width from above
// closely enough to leave most texts unmeasured.
struct Advances {
    QFont font;
    std::array<double, 256> width{};
};

const Advances& advancesOf(const QFont& font)
{
    // The few fonts of the printouts; a new one is measured once.
    static std::deque<Advances> fonts;
    static const Advances* last = nullptr;
    if (last && last->font == font)
        return *last;
    for (const Advances& a : fonts) {
        if (a.font == font)
            return *(last = &a);
    }
    if (fonts.size() >= 64) {
        fonts.clear();
        last = nullptr;
    }
    Advances& a = fonts.emplace_back();
    a.font = font;
    const QFontMetricsF metrics(font, layoutDevice());
    for (int c = 0; c < 256; ++c)
        a.width[size_t(c)] = metrics.horizontalAdvance(QChar(c));
    return *(last = &a);
}

// Whether the line surely fits without measuring it (false: it may not).
bool surelyFits(const QString& line, const QFont& font, double width)
{
    constexpr double kKerning = 1.0; // what pairs of letters may add to their advances
    const Advances& a = advancesOf(font);
    double sum = kKerning;
    for (const QChar c : line) {
        if (c.unicode() > 255)
            return false;
        sum += a.width[c.unicode()];
        if (sum > width)
            return false;
    }
    return true;
}

} // namespace

QStringList fitLines(const QString& text, const QFont& font, double width, bool wordWrap, bool roomBelow)
{
    QStringList lines = breakLines(text, font, width, wordWrap);
    if (width <= 0)
        return lines;
    const auto tooWide = [&](const QString& line) {
        return !surelyFits(line, font, width) && textWidth(line, font) > width + kFitSlack;
    };
    if (!wordWrap && roomBelow && std::any_of(lines.cbegin(), lines.cend(), tooWide))
        lines = breakLines(text, font, width, true);
    for (QString& line : lines) {
        if (tooWide(line))
            line = cutToWidth(line, font, width);
    }
    return lines;
}

} // namespace rpt
