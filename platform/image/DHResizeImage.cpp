/*
 * Redimensionar reads a JPEG and resamples it bilinearly to the size shrinkToWidth gives for the
 * maximum width. It then makes sure the destination folder exists and writes the result as a JPEG
 * of quality 100.
 */
#include "platform/image/DHResizeImage.h"

#include "platform/image/ImageError.h"
#include "platform/image/Jpeg.h"
#include "platform/image/Resample.h"

#include <QDir>
#include <QFileInfo>

TDHResizeImage::TDHResizeImage(QObject* parent) : QObject(parent)
{
}

void TDHResizeImage::Redimensionar(const QString& Origem, const QString& Destino, int LarguraMaxima)
{
    // Checked before the source is opened, so a bad width never costs a read.
    if (LarguraMaxima < 1)
        throw image::ImageError(QStringLiteral("Largura inválida para a imagem: %1.").arg(LarguraMaxima),
                                Destino);

    const QImage original = image::readJpegFile(Origem);
    const QImage shrunk =
        image::resampleBilinear(original, image::shrinkToWidth(original.size(), LarguraMaxima));

    const QString folder = QFileInfo(Destino).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw image::ImageError(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(folder),
                                Destino);
    image::writeJpegFile(shrunk, Destino, 100);
}
