/*
 * Paints the fixed club emblem in code onto a 388 x 428 white image and keeps that one image for
 * every later call. The shapes are drawn in order (shield, triangle, white centre, book, then the
 * sword's blade, guard and tip), so each later shape covers the earlier ones where they overlap.
 */
#include "reports/EmblemaFixo.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QImage pintaEmblema()
{
    QImage img(388, 428, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Shield: flat top, sides curving to a point.
    QPainterPath escudo;
    escudo.moveTo(24, 20);
    escudo.lineTo(364, 20);
    escudo.lineTo(364, 220);
    // The two curves meet at (194, 410), the shield's point. The shield is mirrored about x = 194,
    // half of the image's 388 width.
    escudo.cubicTo(364, 320, 260, 380, 194, 410);
    escudo.cubicTo(128, 380, 24, 320, 24, 220);
    escudo.closeSubpath();
    p.setPen(QPen(QColor(20, 40, 110), 10));
    p.setBrush(QColor(200, 30, 40));
    p.drawPath(escudo);

    // Golden triangle with a white centre.
    QPolygonF triangulo{QPointF(194, 60), QPointF(330, 300), QPointF(58, 300)};
    p.setPen(QPen(QColor(20, 40, 110), 6));
    p.setBrush(QColor(240, 190, 30));
    p.drawPolygon(triangulo);
    QPolygonF miolo{QPointF(194, 118), QPointF(284, 274), QPointF(104, 274)};
    p.setBrush(Qt::white);
    p.drawPolygon(miolo);

    // Open book at the base of the triangle, a sword standing on it.
    p.setPen(QPen(QColor(20, 40, 110), 4));
    p.setBrush(QColor(245, 245, 235));
    QPainterPath livro;
    livro.moveTo(130, 262);
    livro.quadTo(162, 244, 194, 258);
    livro.quadTo(226, 244, 258, 262);
    livro.lineTo(258, 236);
    livro.quadTo(226, 220, 194, 232);
    livro.quadTo(162, 220, 130, 236);
    livro.closeSubpath();
    p.drawPath(livro);
    p.drawLine(QPointF(194, 232), QPointF(194, 258));

    p.setBrush(QColor(120, 120, 130));
    p.drawRect(QRectF(189, 140, 10, 88));
    p.drawRect(QRectF(172, 196, 44, 8));
    QPolygonF ponta{QPointF(189, 140), QPointF(194, 126), QPointF(199, 140)};
    p.drawPolygon(ponta);
    return img;
}

} // namespace

QImage EmblemaFixo()
{
    // The function-local static is painted on the first call only, and C++ makes that first
    // initialisation thread-safe. Each call returns a QImage, which Qt shares implicitly, so
    // handing it out does not repaint it.
    static const QImage emblema = pintaEmblema();
    return emblema;
}
