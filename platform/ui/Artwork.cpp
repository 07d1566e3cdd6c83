/*
 * Paints the window artwork into pixmaps. A background gets a gradient header band with contour
 * lines, an accent line, a compass emblem, a title, the chosen marks, a bottom strip and a frame.
 * A button gets a rounded gradient box chosen by its look, with the label's font shrunk to fit.
 * headerHeight drives both the painting and headerBottom, and markRect gives the places where
 * paintBackground draws the marks.
 */
#include "platform/ui/Artwork.h"

#include "platform/ui/Style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace ui {

namespace {

int headerHeight(const QSize& size)
{
    // A ninth of the height, clamped to 34 to 74; for example, 600 high gives 66, and 240 high
    // gives 34.
    return qBound(34, size.height() / 9, 74);
}

constexpr int kAccentLine = 3;

// Contour lines of a trail map, fading in from the left across the header.
void paintContours(QPainter& p, const QRect& area)
{
    p.save();
    // The curves are sampled past both edges, so the clip keeps them inside the header.
    p.setClipRect(area);
    // Alpha rises from 0 at the left to 8 at 30% of the width and 46 at the right, so the lines
    // fade in.
    QLinearGradient fade(area.topLeft(), area.topRight());
    fade.setColorAt(0.0, QColor(255, 255, 255, 0));
    fade.setColorAt(0.3, QColor(255, 255, 255, 8));
    fade.setColorAt(1.0, QColor(255, 255, 255, 46));
    p.setPen(QPen(QBrush(fade), 1.2));
    p.setBrush(Qt::NoBrush);
    const int w = area.width();
    for (int i = 0; i < 7; ++i) {
        QPainterPath path;
        // Bases run from 10% to 100% of the header height in steps of 15%.
        const double base = area.top() + area.height() * (0.1 + 0.15 * i);
        for (int x = -16; x <= w + 16; x += 12) {
            // Two waves with per-line phases give each line a different shape, swinging up to 14
            // px from its base.
            const double y = base + 9 * qSin(x / 70.0 + i * 0.8) + 5 * qCos(x / 33.0 + i);
            if (x == -16)
                path.moveTo(area.left() + x, y);
            else
                path.lineTo(area.left() + x, y);
        }
        p.drawPath(path);
    }
    p.restore();
}

// The emblem: a compass rose inside a ring.
void paintEmblem(QPainter& p, const QPointF& centre, double radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 200), radius * 0.09));
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawEllipse(centre, radius, radius);
    // Each point reaches 78% of the radius, and its base is 20% of the radius to each side.
    const double r = radius * 0.78;
    const double s = radius * 0.2;
    for (int k = 0; k < 4; ++k) {
        // k 0 points up in the painter's downward y, and it alone takes the accent colours.
        const double a = k * M_PI / 2 - M_PI / 2;
        QPainterPath point;
        point.moveTo(centre + QPointF(r * qCos(a), r * qSin(a)));
        point.lineTo(centre + QPointF(s * qCos(a + M_PI / 2), s * qSin(a + M_PI / 2)));
        point.lineTo(centre);
        point.closeSubpath();
        p.fillPath(point, k == 0 ? style::accent : QColor(255, 255, 255, 235));
        // The other half of each point is filled in a different shade, so the point looks
        // bevelled.
        QPainterPath shade;
        shade.moveTo(centre + QPointF(r * qCos(a), r * qSin(a)));
        shade.lineTo(centre + QPointF(s * qCos(a - M_PI / 2), s * qSin(a - M_PI / 2)));
        shade.lineTo(centre);
        shade.closeSubpath();
        p.fillPath(shade, k == 0 ? style::accentLight : QColor(255, 255, 255, 150));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(style::primary);
    p.drawEllipse(centre, radius * 0.09, radius * 0.09);
    p.restore();
}

void paintMark(QPainter& p, const QRect& rect, Mark mark)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 1 so the 1-px outline stays inside the rect.
    const QRectF box = QRectF(rect).adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.setBrush(mark == Mark::Close ? QColor(0xd9, 0x4f, 0x3d, 210) : QColor(255, 255, 255, 40));
    p.drawRoundedRect(box, 5, 5);
    QPen pen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const QPointF c = box.center();
    // For the 23-wide close mark, the box is 21 wide, so d is about 4.6 and each stroke spans
    // about 9 px.
    const double d = box.width() * 0.22;
    switch (mark) {
    case Mark::Close:
        p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
        p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
        break;
    case Mark::Minimise:
        p.drawLine(c + QPointF(-d, d * 0.8), c + QPointF(d, d * 0.8));
        break;
    case Mark::Help: {
        QFont f = style::font(int(box.height() * 0.7), true);
        p.setFont(f);
        p.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    }
    p.restore();
}

} // namespace

QRect markRect(int width, Mark mark)
{
    switch (mark) {
    case Mark::Close:
        // The marks step left from the right edge: close at 33 px in, minimise at 65 and help at
        // 97.
        return QRect(width - 33, 6, 23, 23);
    case Mark::Minimise:
        return QRect(width - 65, 7, 23, 21);
    case Mark::Help:
        return QRect(width - 97, 7, 21, 21);
    }
    // Any value other than the three marks gives an empty rect.
    return {};
}

int headerBottom(const QSize& size)
{
    return headerHeight(size) + kAccentLine;
}

QPixmap paintBackground(const QSize& size, const QString& title, Marks marks)
{
    QPixmap pixmap(size);
    // Layers are painted in order over this fill, so later ones cover earlier ones.
    pixmap.fill(style::surface);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const int h = headerHeight(size);
    const QRect header(0, 0, size.width(), h);
    QLinearGradient band(header.topLeft(), header.topRight());
    band.setColorAt(0, style::primary);
    band.setColorAt(1, style::primaryLight);
    p.fillRect(header, band);
    paintContours(p, header);

    // The accent line under the header.
    p.fillRect(QRect(0, h, size.width(), kAccentLine), style::accent);

    // For h 66, the radius is about 21, centred 36 px in and halfway down.
    const double radius = h * 0.32;
    paintEmblem(p, QPointF(h * 0.55, h * 0.5), radius);

    const int textLeft = int(h * 1.05);
    // The text stops short of the marks: 110 px from the right edge when the help mark is shown,
    // otherwise 50.
    const int rightLimit = size.width() - (marks.testFlag(Mark::Help) ? 110 : 50);
    const QRect textArea(textLeft, 0, rightLimit - textLeft, h);
    // A header of 56 px or more shows a spaced small line above the title; a lower one shows the
    // title alone, centred vertically.
    if (h >= 56) {
        p.setPen(QColor(255, 255, 255, 170));
        QFont brand = style::font(11, true);
        brand.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        p.setFont(brand);
        p.drawText(textArea.adjusted(0, 10, 0, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("TRILHAMAR"));
        p.setPen(Qt::white);
        // A third of the header height, at most 26; h 66 gives 22.
        p.setFont(style::font(qMin(26, h / 3), true));
        p.drawText(textArea.adjusted(0, 16, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
    } else {
        p.setPen(Qt::white);
        // h 34 gives 15, and the size never falls below 12.
        p.setFont(style::font(qMax(12, h / 2 - 2), true));
        p.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, title);
    }

    for (Mark mark : {Mark::Help, Mark::Minimise, Mark::Close})
        if (marks.testFlag(mark))
            paintMark(p, markRect(size.width(), mark), mark);

    // A quiet foot and a frame, since the window has no border of its own.
    QLinearGradient foot(0, size.height() - 6, 0, size.height());
    foot.setColorAt(0, style::surface);
    foot.setColorAt(1, style::surfaceAlt);
    p.fillRect(QRect(0, size.height() - 6, size.width(), 6), foot);
    p.setPen(QPen(style::line, 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the 1-px frame exactly on the outer pixel rows and columns.
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    return pixmap;
}

QPixmap paintButton(const QSize& size, const QString& label, ButtonLook look)
{
    QPixmap pixmap(size);
    // Transparent so that the corners outside the rounded box show what lies behind the button.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box = QRectF(0.5, 0.5, size.width() - 1, size.height() - 1);
    // At most 6, otherwise a quarter of the height; a button 20 high gets 5.
    const double radius = qMin(6.0, size.height() / 4.0);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    QColor text;
    QColor border;
    switch (look) {
    case ButtonLook::Normal:
        fill.setColorAt(0, style::primaryLight);
        fill.setColorAt(1, style::primary);
        text = Qt::white;
        border = style::primary.darker(115);
        break;
    case ButtonLook::Up:
        fill.setColorAt(0, style::accentLight);
        fill.setColorAt(1, style::accent);
        text = style::ink;
        border = style::accent.darker(120);
        break;
    case ButtonLook::Off:
        fill.setColorAt(0, style::mutedFill);
        fill.setColorAt(1, style::mutedFill.darker(104));
        text = style::muted;
        border = style::line;
        break;
    }
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);
    // Only the Normal and Up looks get the sheen.
    if (look != ButtonLook::Off) {
        // A soft sheen on the upper half.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 30));
        p.drawRoundedRect(box.adjusted(1, 1, -1, -box.height() / 2), radius, radius);
    }
    // Half the height, clamped to 11 to 20; a button 30 high starts at 15.
    const int pixelSize = qBound(11, int(size.height() * 0.5), 20);
    QFont f = style::font(pixelSize, true);
    QFontMetrics metrics(f);
    // Shrinks one pixel at a time until the label fits with 4 px to spare on each side; it stops
    // at style::kMinimumPixels even if the label still does not fit.
    while (metrics.horizontalAdvance(label) > size.width() - 8 && f.pixelSize() > style::kMinimumPixels) {
        f.setPixelSize(f.pixelSize() - 1);
        metrics = QFontMetrics(f);
    }
    p.setFont(f);
    p.setPen(text);
    p.drawText(box, Qt::AlignCenter, label);
    return pixmap;
}

} // namespace ui
