#pragma once
// Measuring and breaking text at the layout's resolution (96 units per inch).
#include <QFont>
#include <QPaintDevice>
#include <QStringList>

namespace rpt {

// A paint device of 96 dots per inch, for measuring.
QPaintDevice* layoutDevice();

// The lines as a box of that width prints them: the text's own line breaks, and with wordWrap
// breaks at word ends (inside a word too long for the box). Blanks inside lines are kept.
QStringList breakLines(const QString& text, const QFont& font, double width, bool wordWrap);

// The lines as they print in a box of that width: a line wider than the box is broken at word ends
// when the box has room for more lines than the text brings (or grows with them), and what is
// still too wide is cut at the box's right edge, ending with "…", so that no text runs over its
// neighbours and a cut text shows that it was cut.
QStringList fitLines(const QString& text, const QFont& font, double width, bool wordWrap, bool roomBelow);

// The line as it is when it fits in that width; otherwise its longest start that fits with "…"
// after it, cut between whole characters (a letter and its accents), blanks before the mark left
// out. A width narrower than the mark gives an empty text.
QString cutToWidth(const QString& line, const QFont& font, double width);

// The last line kept of a text whose following lines do not print: it ends with "…", cut further
// where the mark would not fit in that width.
QString markCut(const QString& line, const QFont& font, double width);

// Whether any of the lines holds more than blanks.
bool anyPrintable(const QStringList& lines);

// Distance from one line to the next.
double lineHeight(const QFont& font);

double textWidth(const QString& text, const QFont& font);

} // namespace rpt
