/*
 * Implements the small layout helpers of the treasury and fee printouts. One places a Coluna at a
 * height, and others add a styled data text, horizontal and vertical rules, or an unfilled frame.
 * The last two format dates and money as the text of those printouts.
 */
#include "reports/LayoutTesouraria.h"

#include "platform/report/Fonts.h"

namespace layout {

QRectF em(const Coluna& c, double y, double altura)
{
    return QRectF(c.x, y, c.largura, altura);
}

rpt::DataText* texto(rpt::Band& band, const QString& nome, const QRectF& r, std::function<QString()> fonte,
                     const QFont& font, Qt::Alignment alinhamento)
{
    rpt::DataText* t = band.addDataText(nome, r, std::move(fonte));
    t->font = font;
    t->alignment = alinhamento;
    return t;
}

rpt::Shape* regra(rpt::Band& band, const QString& nome, double x, double y, double largura,
                  Qt::PenStyle estilo)
{
    // This horizontal rule's rectangle starts at y itself, not half a unit above it. The vertical
    // rule, by contrast, is centred on x.
    rpt::Shape* s = band.addShape(nome, QRectF(x, y, largura, 1), rpt::ShapeType::HorizontalLine);
    s->penStyle = estilo;
    return s;
}

rpt::Shape* regraVertical(rpt::Band& band, const QString& nome, double x, double y, double altura)
{
    return band.addShape(nome, QRectF(x - 0.5, y, 1, altura), rpt::ShapeType::VerticalLine);
}

rpt::Shape* moldura(rpt::Band& band, const QString& nome, const QRectF& r)
{
    rpt::Shape* s = band.addShape(nome, r);
    s->brushStyle = Qt::NoBrush;
    return s;
}

QString data(const QDate& d)
{
    // A null or otherwise invalid date gives "", so it prints blank instead of as a malformed
    // text.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString dinheiro(db::Currency valor)
{
    // The amount is formatted by Currency with the grouping pattern, and "R$ " is prefixed with a
    // space before it.
    return QStringLiteral("R$ ") + valor.format(QStringLiteral("#,##0.00"));
}

} // namespace layout
