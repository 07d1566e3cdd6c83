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
// still too wide is cut at the box's right edge, so that no text runs over its neighbours.
QStringList fitLines(const QString& text, const QFont& font, double width, bool wordWrap, bool roomBelow);

// The longest start of the line that fits in that width, blanks at its end left out.
QString cutToWidth(const QString& line, const QFont& font, double width);

// Distance from one line to the next.
double lineHeight(const QFont& font);

double textWidth(const QString& text, const QFont& font);

} // namespace rpt
