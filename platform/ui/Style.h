#pragma once
// The one look of every screen: one palette, one font family.
#include <QColor>
#include <QFont>

class QApplication;

class QStyle;

namespace ui::style {

// Palette.
inline const QColor ink{0x1d, 0x2b, 0x36};     // text
inline const QColor primary{0x12, 0x4e, 0x6b}; // header, live buttons
inline const QColor primaryLight{0x1f, 0x7a, 0x99};
inline const QColor accent{0xf2, 0xa5, 0x3a}; // highlights ("Up" pictures, marks)
inline const QColor accentLight{0xfb, 0xc9, 0x74};
inline const QColor surface{0xff, 0xff, 0xff};    // window and edit background
inline const QColor surfaceAlt{0xe9, 0xf2, 0xf6}; // info background: grid stripes, notes
inline const QColor line{0xc6, 0xd3, 0xdb};       // frames and separators
inline const QColor muted{0x9a, 0xa7, 0xb0};      // greyed pictures' text
inline const QColor mutedFill{0xe6, 0xea, 0xed};  // greyed pictures' fill
inline const QColor focus{255, 255, 0};           // an entered edit or memo

QString fontFamily();
QFont font(int pixelSize, bool bold = false, bool italic = false);
// The smallest text size a screen shows.
inline constexpr int kMinimumPixels = 9;
// The font grown (or, with a negative step, shrunk) by that many pixels, never below the
// smallest size; the one way a screen enlarges or reduces a font.
QFont resized(const QFont& font, int pixels, bool bold = false);

// The program's widget style: Fusion with drop-down lists that open as a list below their combo.
QStyle* createLook();

// Fusion style, the palette above and the font family, for the whole application.
void applyStyle(QApplication* app);

} // namespace ui::style
