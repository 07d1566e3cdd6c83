#pragma once
// The painted artwork: screen backgrounds with title, header art and marks; picture buttons
// with their labels in a normal, a highlighted ("Up") and a greyed ("Off") look.
#include <QFlags>
#include <QPixmap>
#include <QRect>
#include <QString>

namespace ui {

enum class Mark { Close = 1, Minimise = 2, Help = 4 };
Q_DECLARE_FLAGS(Marks, Mark)
Q_DECLARE_OPERATORS_FOR_FLAGS(Marks)

enum class ButtonLook { Normal, Up, Off };

// Where a mark is painted on a background of the given width (the close mark of a full
// screen lies at 851, 6, 23 x 23; the others to its left).
QRect markRect(int width, Mark mark);

// A screen background: header art across the top with the title, the marks at the top right.
// headerBottom is the first row below the header art and its accent line, where controls may start.
int headerBottom(const QSize& size);
QPixmap paintBackground(const QSize& size, const QString& title, Marks marks = Mark::Close);
// A picture button with its label.
QPixmap paintButton(const QSize& size, const QString& label, ButtonLook look);

} // namespace ui
