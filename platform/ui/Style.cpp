/*
 * Builds the application's look: a Fusion style wrapped in a proxy that changes one style hint, a
 * palette built from the shared colours, and fonts in one family chosen once per run. applyStyle
 * installs the style and the palette, with a 13-pixel default font. font and resized give screens
 * fonts derived from that family.
 */
#include "platform/ui/Style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>

namespace ui::style {

namespace {

// Fusion with drop-down lists that open below (or above) their combo as a scrolling list of
// the combo's visible rows, instead of over the whole screen around the current entry.
class Look : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

QString fontFamily()
{
    // Worked out on the first call and kept for the run: the first of the two families that the
    // font database lists, otherwise the application font's family.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const QString& wanted : {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")})
            if (families.contains(wanted))
                return wanted;
        return QApplication::font().family();
    }();
    return family;
}

QFont font(int pixelSize, bool bold, bool italic)
{
    QFont f(fontFamily());
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont resized(const QFont& font, int pixels, bool bold)
{
    QFont f = font;
    // A font sized in points reports a pixel size of -1, so the base is then the size actually
    // rendered. For example, base 13 with pixels -6 gives 7, which is raised to kMinimumPixels, 9.
    const int base = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    f.setPixelSize(qMax(kMinimumPixels, base + pixels));
    if (bold)
        f.setBold(true);
    return f;
}

QStyle* createLook()
{
    // Under Qt's ownership rules the proxy owns the Fusion base style, and the application owns
    // the returned style once setStyle receives it.
    return new Look(QStyleFactory::create(QStringLiteral("Fusion")));
}

void applyStyle(QApplication* app)
{
    app->setStyle(createLook());
    QPalette p;
    p.setColor(QPalette::Window, surface);
    p.setColor(QPalette::WindowText, ink);
    p.setColor(QPalette::Base, surface);
    p.setColor(QPalette::AlternateBase, surfaceAlt);
    p.setColor(QPalette::ToolTipBase, surfaceAlt);
    p.setColor(QPalette::ToolTipText, ink);
    p.setColor(QPalette::Text, ink);
    p.setColor(QPalette::Button, QColor(0xf4, 0xf7, 0xf9));
    p.setColor(QPalette::ButtonText, ink);
    p.setColor(QPalette::Highlight, primaryLight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, muted);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(0xee, 0xf2, 0xf5));
    p.setColor(QPalette::Mid, line);
    p.setColor(QPalette::Dark, QColor(0x8c, 0x9a, 0xa5));
    p.setColor(QPalette::Disabled, QPalette::Text, muted);
    p.setColor(QPalette::Disabled, QPalette::WindowText, muted);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, muted);
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0xf3, 0xf5, 0xf6));
    app->setPalette(p);
    app->setFont(font(13));
}

} // namespace ui::style
