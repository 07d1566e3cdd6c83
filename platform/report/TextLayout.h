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

// Distance from one line to the next.
double lineHeight(const QFont& font);

double textWidth(const QString& text, const QFont& font);

} // namespace rpt
