/*
 * Removes the photo files of a deleted row and reports, after the caller's sentence, every file
 * that exists but could not be removed.
 */
#include "activities/ApagaFotos.h"

#include "platform/ui/ErrorGuard.h"

#include <QDir>
#include <QFile>

void ApagaFotos(const QStringList& arquivos, const QString& apagado)
{
    QStringList ficaram;
    for (const QString& arquivo : arquivos)
        if (QFile::exists(arquivo) && !QFile::remove(arquivo))
            ficaram << QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(arquivo));
    // Files already absent count as gone. One leftover takes the singular sentence, and several
    // are joined with commas.
    if (ficaram.size() == 1)
        ui::showError(apagado +
                      QStringLiteral(", mas o arquivo da foto %1 não pôde ser apagado.").arg(ficaram[0]));
    else if (!ficaram.isEmpty())
        ui::showError(apagado + QStringLiteral(", mas os arquivos das fotos %1 não puderam ser apagados.")
                                    .arg(ficaram.join(QStringLiteral(", "))));
}
