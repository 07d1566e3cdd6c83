/*
 * Maps the family names the layouts use to installed families and builds report fonts with fixed
 * hinting and kerning settings.
 */
#include "platform/report/Fonts.h"

#include <QHash>

namespace rpt {

QString installedFamily(const QString& layoutFamily)
{
    static const QHash<QString, QString> standIns = {
        {QStringLiteral("verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
    };
    // Lookup ignores case and surrounding spaces, so " ARIAL " maps; an unknown name comes back
    // unchanged, spaces included.
    return standIns.value(layoutFamily.trimmed().toLower(), layoutFamily);
}

QFont reportFont(const QString& layoutFamily, double pointSize, bool bold, bool italic, bool underline)
{
    QFont font(installedFamily(layoutFamily));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Unhinted outlines measure the same on screen, printer and PDF, so line breaks agree.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

} // namespace rpt
