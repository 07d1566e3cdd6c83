// Paints the placeholder pictures that come with the program and stores them as JPEG under
// <program folder>/img: a member without a photo, a calendar item without photos, a specialty
// without its own badge. Run by the build; only shapes are drawn, so no display is needed.
#include "platform/image/ImageError.h"
#include "platform/image/Jpeg.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

namespace {

const QColor Paper(0xEE, 0xEF, 0xF1);
const QColor PaperShade(0xD9, 0xDC, 0xE0);
const QColor Figure(0xA3, 0xA9, 0xB1);
const QColor Edge(0xB8, 0xBD, 0xC4);

void paintBackground(QPainter& p, const QRect& r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, Paper);
    g.setColorAt(1, PaperShade);
    p.fillRect(r, g);
    p.setPen(QPen(Edge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
}

// Head and shoulders, as on an identity card without its photo.
QImage memberPhoto()
{
    QImage img(120, 120, QImage::Format_RGB888);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintBackground(p, img.rect());
    p.setPen(Qt::NoPen);
    p.setBrush(Figure);
    p.drawEllipse(QPointF(60, 47), 22, 24);
    QPainterPath bust;
    bust.moveTo(14, 121);
    bust.cubicTo(14, 92, 36, 78, 60, 78);
    bust.cubicTo(84, 78, 106, 92, 106, 121);
    bust.closeSubpath();
    p.drawPath(bust);
    return img;
}

// A landscape picture frame: sun and two hills.
QImage activityPhoto()
{
    QImage img(169, 123, QImage::Format_RGB888);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintBackground(p, img.rect());
    const QRectF frame(44, 26, 81, 63);
    p.setPen(QPen(Figure, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(Figure);
    p.drawEllipse(QPointF(104, 44), 7, 7);
    QPainterPath hills;
    hills.moveTo(frame.left() + 4, frame.bottom() - 4);
    hills.lineTo(68, 56);
    hills.lineTo(84, 72);
    hills.lineTo(94, 63);
    hills.lineTo(frame.right() - 4, frame.bottom() - 4);
    hills.closeSubpath();
    p.drawPath(hills);
    return img;
}

// A round cloth badge with a five-pointed star, the shape of a specialty insignia.
QImage specialtyBadge()
{
    QImage img(120, 120, QImage::Format_RGB888);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(60, 60);
    QRadialGradient cloth(centre, 54);
    cloth.setColorAt(0, Paper);
    cloth.setColorAt(1, PaperShade);
    p.setPen(QPen(Figure, 5));
    p.setBrush(cloth);
    p.drawEllipse(centre, 53, 53);
    p.setPen(QPen(Edge, 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 46, 46);

    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double radius = (i % 2 == 0) ? 30 : 12.5;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + 2 + radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Figure);
    p.drawPath(star);
    return img;
}

void store(const QImage& img, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    image::writeJpegFile(img, path, 95);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s <pasta do programa>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    try {
        store(memberPhoto(), root + "/img/dbv/semfoto.jpg");
        store(activityPhoto(), root + "/img/atv/sem_foto_atividade.jpg");
        store(specialtyBadge(), root + "/img/esp/especialidade.jpg");
    } catch (const image::ImageError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
