#pragma once
// The layouts name Windows fonts; these are the installed fonts with the same metrics.
#include <QFont>
#include <QString>

namespace rpt {

// "Verdana" -> "DejaVu Sans", "Times New Roman" -> "Liberation Serif", "Arial" -> "Liberation Sans";
// any other family is returned as it is.
QString installedFamily(const QString& layoutFamily);

// A report font: family as the layout names it, size in points, at the layout's 96 units per inch.
QFont reportFont(const QString& layoutFamily, double pointSize, bool bold = false, bool italic = false,
                 bool underline = false);

} // namespace rpt
