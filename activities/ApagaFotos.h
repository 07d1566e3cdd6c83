#pragma once
// The photo files of a row just deleted go with it.
#include <QString>
#include <QStringList>

// Deletes the files that exist of those named; one that stays is said, after what was deleted
// ("O patrimônio foi apagado"), so the user knows it may show again under the same key.
void ApagaFotos(const QStringList& arquivos, const QString& apagado);
