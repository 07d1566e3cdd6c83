/*
 * Paints the pixmaps of the main menu window: its background (side strip, titles, compass,
 * version, landscape), the large main buttons, the item buttons and an about card. Each painting
 * function builds one pixmap from the given size and draws on it with the colours and fonts of
 * ui::style, after prepararPintor turns on smoothing. The private helpers that draw (landscape,
 * compass rose, button symbol, chevron) save and restore the painter, so the caller's pen, brush
 * and clip survive them. fonteDosItens picks one font for a whole set of item labels, and itemMenu
 * draws with that font, so all items share one size. Both use larguraDoRotulo, so the width
 * measured is the width drawn into.
 */
#include "shell/MenuArtwork.h"

#include "platform/ui/Artwork.h"
#include "platform/ui/Style.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

namespace menuart {

namespace st = ui::style;

namespace {

// Width of the left strip in pixels; the welcome text and landscape in fundoMenu start after it,
// the text at 244 + 30 = 274.
constexpr int kLarguraLateral = 244;

// Takes the colour by value, so the style constant passed in keeps its own alpha.
QColor comAlfa(QColor cor, int alfa)
{
    cor.setAlpha(alfa);
    return cor;
}

void prepararPintor(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// A ridge of mountains across the rectangle: peaks at the given fractions of its width.
QPainterPath serra(const QRectF& area, const QVector<QPointF>& picos)
{
    QPainterPath path;
    path.moveTo(area.bottomLeft());
    // The ridge starts at 65% of the height on the left and ends at 70% on the right; peak y
    // fractions count from the top, so a smaller y is a higher peak, e.g. (0.3, 0.3) in a 300 px
    // area lies 90 px below its top.
    path.lineTo(area.left(), area.top() + area.height() * 0.65);
    for (const QPointF& pico : picos)
        path.lineTo(area.left() + area.width() * pico.x(), area.top() + area.height() * pico.y());
    path.lineTo(area.right(), area.top() + area.height() * 0.7);
    path.lineTo(area.bottomRight());
    path.closeSubpath();
    return path;
}

// Mountains, a winding trail and a flag on the highest peak.
void pintarPaisagem(QPainter& p, const QRectF& area, int alfa)
{
    p.save();
    p.setClipRect(area);
    p.setPen(Qt::NoPen);
    // Back ridge at half the given alpha, then a front ridge at full alpha whose area is pushed
    // down by 30% of the height.
    p.setBrush(comAlfa(st::primaryLight, alfa / 2));
    p.drawPath(
        serra(area, {{0.1, 0.45}, {0.3, 0.3}, {0.48, 0.55}, {0.63, 0.38}, {0.82, 0.18}, {0.94, 0.42}}));
    p.setBrush(comAlfa(st::primary, alfa));
    p.drawPath(serra(area.adjusted(0, area.height() * 0.3, 0, 0),
                     {{0.08, 0.5}, {0.22, 0.2}, {0.36, 0.55}, {0.55, 0.3}, {0.7, 0.6}, {0.86, 0.25}}));
    // Snow caps of the back ridge.
    const QPointF alto(area.left() + area.width() * 0.82, area.top() + area.height() * 0.18);
    QPainterPath neve;
    // The cap starts at the back ridge's highest peak, the same (0.82, 0.18) as in its list, and
    // the flag and the trail are placed from that same point.
    neve.moveTo(alto);
    neve.lineTo(alto + QPointF(-area.width() * 0.035, area.height() * 0.09));
    neve.lineTo(alto + QPointF(-area.width() * 0.01, area.height() * 0.07));
    neve.lineTo(alto + QPointF(area.width() * 0.012, area.height() * 0.1));
    neve.lineTo(alto + QPointF(area.width() * 0.03, area.height() * 0.08));
    neve.closeSubpath();
    // Alpha is tripled and capped at 255: 46 gives 138, 70 gives 210; the flag's quadruple gives
    // 184 and 280, capped to 255.
    p.setBrush(QColor(255, 255, 255, qMin(255, alfa * 3)));
    p.drawPath(neve);
    // The flag.
    p.setPen(QPen(comAlfa(st::ink, qMin(255, alfa * 3)), 2));
    p.drawLine(alto, alto - QPointF(0, area.height() * 0.16));
    QPainterPath bandeira;
    const QPointF mastro = alto - QPointF(0, area.height() * 0.16);
    bandeira.moveTo(mastro);
    bandeira.lineTo(mastro + QPointF(area.width() * 0.04, area.height() * 0.035));
    bandeira.lineTo(mastro + QPointF(0, area.height() * 0.07));
    bandeira.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(comAlfa(st::accent, qMin(255, alfa * 4)));
    p.drawPath(bandeira);
    // The trail, dashed, from the foot up to the flag.
    QPainterPath trilha;
    // The trail starts at 55% of the width on the bottom edge and ends 12% of the height below the
    // peak, on the slope under the flag.
    trilha.moveTo(area.left() + area.width() * 0.55, area.bottom());
    trilha.cubicTo(area.left() + area.width() * 0.8, area.bottom() - area.height() * 0.2,
                   area.left() + area.width() * 0.62, area.top() + area.height() * 0.55,
                   alto.x() - area.width() * 0.005, alto.y() + area.height() * 0.12);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, qMin(255, alfa * 3)), 2.2, Qt::DashLine, Qt::RoundCap));
    p.drawPath(trilha);
    p.restore();
}

// A compass rose inside a ring.
void pintarRosa(QPainter& p, const QPointF& centro, double raio, const QColor& cor, const QColor& norte)
{
    p.save();
    // The ring's pen is 8% of the radius wide, so it scales with the rose.
    p.setPen(QPen(cor, raio * 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centro, raio, raio);
    const double r = raio * 0.8;
    const double s = raio * 0.2;
    for (int k = 0; k < 4; ++k) {
        // k = 0 gives a = -π/2, the point straight up on screen, which is the one filled with
        // norte; each point is a triangle with its tip at 0.8 of the radius and its base 0.2 to
        // each side of the centre.
        const double a = k * M_PI / 2 - M_PI / 2;
        QPainterPath ponta;
        ponta.moveTo(centro + QPointF(r * qCos(a), r * qSin(a)));
        ponta.lineTo(centro + QPointF(s * qCos(a + M_PI / 2), s * qSin(a + M_PI / 2)));
        ponta.lineTo(centro + QPointF(s * qCos(a - M_PI / 2), s * qSin(a - M_PI / 2)));
        ponta.closeSubpath();
        p.fillPath(ponta, k == 0 ? norte : cor);
    }
    p.restore();
}

// The symbol of a main button, white or ink, inside a circle of radius r.
void pintarSimbolo(QPainter& p, const QString& rotulo, const QPointF& c, double r, const QColor& cor,
                   const QColor& fundo)
{
    p.save();
    QPen pen(cor, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The symbol is chosen by the label text; any label other than the three named ones gets the
    // power symbol.
    if (rotulo == QLatin1String("Secretaria")) {
        // A clipboard with written lines.
        const QRectF prancheta(c.x() - r * 0.45, c.y() - r * 0.55, r * 0.9, r * 1.15);
        p.drawRoundedRect(prancheta, 2, 2);
        p.setBrush(cor);
        p.drawRoundedRect(QRectF(c.x() - r * 0.22, c.y() - r * 0.68, r * 0.44, r * 0.22), 1.5, 1.5);
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            const double y = c.y() - r * 0.15 + i * r * 0.27;
            p.drawLine(QPointF(c.x() - r * 0.25, y), QPointF(c.x() + r * 0.25, y));
        }
    } else if (rotulo == QLatin1String("Tesouraria")) {
        // A coin with the currency sign.
        p.drawEllipse(c, r * 0.62, r * 0.62);
        QFont f = st::font(int(r * 0.62), true);
        p.setFont(f);
        p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QStringLiteral("R$"));
    } else if (rotulo == QLatin1String("Sistema")) {
        // A gear.
        p.setBrush(cor);
        p.setPen(Qt::NoPen);
        for (int k = 0; k < 8; ++k) {
            p.save();
            p.translate(c);
            p.rotate(k * 45.0);
            p.drawRoundedRect(QRectF(-r * 0.12, -r * 0.68, r * 0.24, r * 0.3), 1.5, 1.5);
            p.restore();
        }
        p.drawEllipse(c, r * 0.5, r * 0.5);
        // The hub is painted in fundo, the colour of the circle behind, so the gear shows a hole.
        p.setBrush(fundo);
        p.drawEllipse(c, r * 0.2, r * 0.2);
    } else {
        // Power: an open ring with a bar.
        const QRectF anel(c.x() - r * 0.5, c.y() - r * 0.45, r * 1.0, r * 1.0);
        // Angles are in sixteenths of a degree: the arc starts at 120° and spans 300°, ending at
        // 60°, which leaves a 60° gap at the top where the bar is drawn.
        p.drawArc(anel, 120 * 16, 300 * 16);
        p.drawLine(QPointF(c.x(), c.y() - r * 0.62), QPointF(c.x(), c.y() - r * 0.05));
    }
    p.restore();
}

void pintarChevron(QPainter& p, const QPointF& c, double tamanho, const QColor& cor)
{
    p.save();
    p.setPen(QPen(cor, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Points right: 0.6 of tamanho wide and tamanho tall around c.
    p.drawPolyline(QPolygonF({c + QPointF(-tamanho * 0.3, -tamanho * 0.5), c + QPointF(tamanho * 0.3, 0),
                              c + QPointF(-tamanho * 0.3, tamanho * 0.5)}));
    p.restore();
}

} // namespace

QPixmap fundoMenu(const QSize& size, const QString& versao)
{
    QPixmap pixmap = ui::paintBackground(size, QStringLiteral("Clube de Desbravadores"),
                                         ui::Mark::Help | ui::Mark::Minimise | ui::Mark::Close);
    QPainter p(&pixmap);
    prepararPintor(p);
    // Height 540: 540 / 9 = 60 lies within 34 to 74, so 63; the strip starts at 63 and the titles
    // at 87.
    const int alturaCabecalho = qBound(34, size.height() / 9, 74) + 3; // with its accent line
    const int topo = alturaCabecalho + 24;

    // The side strip behind the main buttons.
    const QRect lateral(1, alturaCabecalho, kLarguraLateral, size.height() - alturaCabecalho - 7);
    QLinearGradient faixa(lateral.topLeft(), lateral.bottomLeft());
    faixa.setColorAt(0, st::surfaceAlt);
    faixa.setColorAt(1, st::surface);
    p.fillRect(lateral, faixa);
    p.setPen(QPen(st::line, 1));
    // Drawn at half a pixel past the right edge so the 1 px line covers one pixel column under
    // antialiasing.
    p.drawLine(QPointF(lateral.right() + 0.5, lateral.top()),
               QPointF(lateral.right() + 0.5, lateral.bottom()));

    QFont pequena = st::font(11, true);
    pequena.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
    p.setFont(pequena);
    p.setPen(st::muted);
    p.drawText(QRect(18, topo, 220, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MENU PRINCIPAL"));
    p.setFont(st::font(19, true));
    p.setPen(st::ink);
    p.drawText(QRect(18, topo + 18, 220, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Escolha uma área"));
    p.fillRect(QRect(18, topo + 50, 36, 3), st::accent);

    // A compass at the foot of the strip.
    pintarRosa(p, QPointF(lateral.center().x(), size.height() - 118), 44, comAlfa(st::primary, 40),
               comAlfa(st::accent, 120));
    p.setFont(st::font(11));
    p.setPen(st::muted);
    p.drawText(QRect(lateral.left(), size.height() - 56, lateral.width(), 18), Qt::AlignCenter,
               QStringLiteral("Trilhamar · versão %1").arg(versao));

    // The welcome line above the place where the item panels open, and the landscape they float over.
    const int esquerda = kLarguraLateral + 30;
    p.setPen(st::primary);
    p.setFont(st::font(26, true));
    p.drawText(QRect(esquerda, topo - 6, size.width() - esquerda - 30, 34), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Bem-vindo ao Trilhamar"));
    p.setPen(st::ink);
    p.setFont(st::font(14));
    p.drawText(QRect(esquerda, topo + 30, size.width() - esquerda - 30, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Aponte para uma área do menu e escolha o que deseja abrir."));
    // The landscape fills the width right of the strip, in the bottom 300 px minus a 6 px margin,
    // at alpha 46.
    pintarPaisagem(
        p, QRectF(kLarguraLateral + 1, size.height() - 300, size.width() - kLarguraLateral - 2, 294), 46);
    return pixmap;
}

QPixmap botaoPrincipal(const QSize& size, const QString& rotulo, bool destaque)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    prepararPintor(p);
    // Inset by half a pixel so the 1 px border falls on whole pixels.
    const QRectF caixa(0.5, 0.5, size.width() - 1, size.height() - 1);
    const double raio = 8;
    if (destaque) {
        QLinearGradient fundo(caixa.topLeft(), caixa.topRight());
        fundo.setColorAt(0, st::primary);
        fundo.setColorAt(1, st::primaryLight);
        p.setPen(QPen(st::primary.darker(115), 1));
        p.setBrush(fundo);
    } else {
        p.setPen(QPen(st::line, 1));
        p.setBrush(st::surface);
    }
    p.drawRoundedRect(caixa, raio, raio);
    // The 5 px accent edge is clipped to the rounded box so its corners follow the rounding.
    if (destaque) {
        // The accent edge at the left.
        QPainterPath borda;
        borda.addRoundedRect(caixa, raio, raio);
        p.save();
        p.setClipPath(borda);
        p.fillRect(QRectF(0, 0, 5, size.height()), st::accent);
        p.restore();
    }

    // For a 60 px tall button r = 19.2 and the circle's centre sits at x = 37.2; the label starts
    // at 70.4 and ends 26 px before the right edge, clear of the chevron around width - 20.
    const double r = size.height() * 0.32;
    const QPointF centro(18 + r, size.height() / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(destaque ? st::accent : st::primary);
    p.drawEllipse(centro, r, r);
    // Highlighted buttons get an accent circle with an ink symbol, others a primary circle with a
    // white one; fundo is the circle's own colour.
    pintarSimbolo(p, rotulo, centro, r, destaque ? st::ink : QColor(Qt::white),
                  destaque ? st::accent : st::primary);

    p.setPen(destaque ? QColor(Qt::white) : st::ink);
    p.setFont(st::font(20, true));
    const QRectF texto(centro.x() + r + 14, 0, size.width() - centro.x() - r - 40, size.height());
    p.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter, rotulo);
    pintarChevron(p, QPointF(size.width() - 20, size.height() / 2.0), 14,
                  destaque ? QColor(Qt::white) : st::muted);
    return pixmap;
}

namespace {
// Where an item's label is written: after the left strip, before the twin's chevron.
qreal larguraDoRotulo(const QSize& size)
{
    // Labels start at x = 14, so they end 26 px before the right edge, left of the chevron drawn
    // at width - 16.
    return size.width() - 40;
}
} // namespace

QFont fonteDosItens(const QSize& size, const QStringList& rotulos)
{
    QFont f = st::font(14, true);
    // Shrinks the pixel size one step at a time and stops at the first size where every label
    // fits; if none fits it ends at 9 without checking it, and with no labels the first size is
    // kept.
    for (; f.pixelSize() > 9; f.setPixelSize(f.pixelSize() - 1)) {
        const QFontMetricsF medidas(f);
        if (std::all_of(rotulos.begin(), rotulos.end(), [&](const QString& rotulo) {
                return medidas.horizontalAdvance(rotulo) <= larguraDoRotulo(size);
            }))
            break;
    }
    return f;
}

// fonte is meant to come from fonteDosItens for the same size and label set, so it fits
// larguraDoRotulo.
QPixmap itemMenu(const QSize& size, const QString& rotulo, bool destaque, const QFont& fonte)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    prepararPintor(p);
    const QRectF caixa(0.5, 0.5, size.width() - 1, size.height() - 1);
    const double raio = 5;
    QPainterPath forma;
    forma.addRoundedRect(caixa, raio, raio);
    if (destaque) {
        QLinearGradient fundo(caixa.topLeft(), caixa.bottomLeft());
        fundo.setColorAt(0, st::accentLight);
        fundo.setColorAt(1, st::accent);
        p.fillPath(forma, fundo);
        p.setPen(QPen(st::accent.darker(115), 1));
    } else {
        p.fillPath(forma, st::surfaceAlt);
        p.setPen(QPen(st::line, 1));
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(forma);
    p.save();
    p.setClipPath(forma);
    // A 4 px strip on the left, clipped to the rounded shape, darker when highlighted.
    p.fillRect(QRectF(0, 0, 4, size.height()), destaque ? st::primary : st::primaryLight);
    p.restore();

    p.setFont(fonte);
    p.setPen(destaque ? st::ink : st::primary);
    p.drawText(QRectF(14, 0, larguraDoRotulo(size), size.height()), Qt::AlignLeft | Qt::AlignVCenter, rotulo);
    // Only the highlighted item shows a chevron.
    if (destaque)
        pintarChevron(p, QPointF(size.width() - 16, size.height() / 2.0), 11, st::ink);
    return pixmap;
}

QPixmap sobre(const QSize& size, const QString& versao)
{
    QPixmap pixmap(size);
    pixmap.fill(st::surface);
    QPainter p(&pixmap);
    prepararPintor(p);
    // Header is 46% of the height, e.g. 138 px for a 300 px card.
    const int alturaTopo = size.height() * 46 / 100;
    const QRectF topo(0, 0, size.width(), alturaTopo);
    QLinearGradient fundo(topo.topLeft(), topo.bottomRight());
    fundo.setColorAt(0, st::primary);
    fundo.setColorAt(1, st::primaryLight);
    p.fillRect(topo, fundo);
    // Faint mountains inside the header, then the accent line.
    pintarPaisagem(p, QRectF(0, alturaTopo * 0.35, size.width(), alturaTopo * 0.65), 70);
    p.fillRect(QRectF(0, alturaTopo, size.width(), 3), st::accent);
    pintarRosa(p, QPointF(38, 38), 20, QColor(255, 255, 255, 220), st::accent);

    QFont marca = st::font(10, true);
    marca.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
    p.setFont(marca);
    p.setPen(QColor(255, 255, 255, 190));
    p.drawText(QRectF(68, 18, 200, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("CLUBE DE DESBRAVADORES"));
    p.setPen(Qt::white);
    p.setFont(st::font(28, true));
    p.drawText(QRectF(68, 30, 200, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Trilhamar"));

    p.setPen(st::ink);
    p.setFont(st::font(16, true));
    p.drawText(QRectF(0, alturaTopo + 18, size.width(), 22), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("versão %1").arg(versao));
    p.setFont(st::font(12));
    p.setPen(st::ink);
    p.drawText(QRectF(20, alturaTopo + 46, size.width() - 40, 40), Qt::AlignHCenter | Qt::TextWordWrap,
               QStringLiteral("Registros, atividades e tesouraria\ndo seu Clube de Desbravadores"));
    p.fillRect(QRectF(size.width() / 2.0 - 18, alturaTopo + 96, 36, 3), st::accent);
    p.setFont(st::font(11));
    p.setPen(st::muted);
    p.drawText(QRectF(0, size.height() - 30, size.width(), 18), Qt::AlignCenter,
               QStringLiteral("Dados em dados.mdb, na pasta do programa"));

    // The close mark under the close spot.
    const QRectF fechar(276.5, 8.5, 15, 13);
    p.setPen(QPen(QColor(255, 255, 255, 160), 1));
    p.setBrush(QColor(0xd9, 0x4f, 0x3d, 220));
    p.drawRoundedRect(fechar, 3, 3);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = fechar.center();
    p.drawLine(c + QPointF(-3, -3), c + QPointF(3, 3));
    p.drawLine(c + QPointF(-3, 3), c + QPointF(3, -3));

    p.setPen(QPen(st::line, 1));
    p.setBrush(Qt::NoBrush);
    // The border is drawn last so nothing painted before covers it.
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    return pixmap;
}

} // namespace menuart
