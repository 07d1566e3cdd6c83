/*
 * Checks the painted artwork and the picture controls through sampled pixels, rectangles and
 * returned values: background header, title and window marks, the three button looks,
 * picture-button cursors, edit-mask conversion, the header's bottom edge and font resizing. Each
 * test builds its own images and widgets.
 */
#include "platform/ui/Artwork.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Style.h"

#include <QFontInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {
int brightness(QRgb c)
{
    // Plain average of the three channels, so (30, 60, 90) gives 60.
    return (qRed(c) + qGreen(c) + qBlue(c)) / 3;
}
} // namespace

TEST(Artwork, BackgroundHasHeaderTitleAndCloseMark)
{
    const QImage plain = ui::paintBackground({884, 664}, "").toImage();
    const QImage titled = ui::paintBackground({884, 664}, "Unidades").toImage();
    ASSERT_EQ(titled.size(), QSize(884, 664));
    // Dark header on top, white body below.
    EXPECT_LT(brightness(titled.pixel(300, 20)), 140);
    EXPECT_EQ(titled.pixel(400, 400), QColor(Qt::white).rgb());
    // The title is painted in the header.
    EXPECT_NE(plain, titled);
    // The close mark at 851, 6 stands out from the header around it.
    const QRect mark = ui::markRect(884, ui::Mark::Close);
    EXPECT_EQ(mark, QRect(851, 6, 23, 23));
    // The pixel 4 to the right of the mark's left edge, on its middle row, must lean to red over
    // blue.
    const QRgb inside = titled.pixel(mark.left() + 4, mark.center().y());
    EXPECT_GT(qRed(inside), qBlue(inside));
}

TEST(Artwork, MainWindowMarks)
{
    const QImage image =
        ui::paintBackground({884, 664}, "Menu", ui::Mark::Help | ui::Mark::Minimise | ui::Mark::Close)
            .toImage();
    EXPECT_EQ(ui::markRect(884, ui::Mark::Help), QRect(787, 7, 21, 21));
    EXPECT_EQ(ui::markRect(884, ui::Mark::Minimise), QRect(819, 7, 23, 21));
    const QImage closeOnly = ui::paintBackground({884, 664}, "Menu").toImage();
    // The help mark's area differs from a close-only background, so Help is painted only when
    // asked for.
    EXPECT_NE(image.copy(787, 7, 21, 21), closeOnly.copy(787, 7, 21, 21));
}

TEST(Artwork, ButtonLooksDifferAndOffIsGrey)
{
    const QSize size(105, 22);
    const QImage normal = ui::paintButton(size, "Salvar", ui::ButtonLook::Normal).toImage();
    const QImage up = ui::paintButton(size, "Salvar", ui::ButtonLook::Up).toImage();
    const QImage off = ui::paintButton(size, "Salvar", ui::ButtonLook::Off).toImage();
    EXPECT_NE(normal, up);
    EXPECT_NE(normal, off);
    // Near the Off button's corner, red and blue lie within 12 of each other.
    const QRgb corner = off.pixel(6, 4);
    EXPECT_LT(qAbs(qRed(corner) - qBlue(corner)), 12); // grey
    EXPECT_NE(normal, ui::paintButton(size, "Cancelar", ui::ButtonLook::Normal).toImage());
}

TEST(Controls, PictureButtonsAndHotSpots)
{
    QWidget parent;
    auto* live =
        ui::createPictureButton(&parent, "btSalvar", "Salvar", ui::ButtonLook::Normal, {106, 0, 105, 22});
    auto* off =
        ui::createPictureButton(&parent, "btSalvarOff", "Salvar", ui::ButtonLook::Off, {106, 0, 105, 22});
    EXPECT_EQ(parent.findChild<ui::Picture*>("btSalvar"), live);
    EXPECT_EQ(live->cursor().shape(), Qt::PointingHandCursor);
    // The Off picture keeps the arrow cursor, unlike the live one.
    EXPECT_EQ(off->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(live->pixmap().size(), QSize(105, 22));
}

TEST(Controls, EditMasksBecomeInputMasks)
{
    struct Case {
        QString mask, expected;
    };
    // The cases show the rules: the leading ! and the ;0 or ;1 flag are dropped, 0 and 9 swap,
    // escaped brackets become literal, # and the blank character stay, so "00000-000;0;_" becomes
    // "99999-999;_", and empty stays empty.
    const Case cases[] = {{"!99/99/0000;1; ", "00/00/9999; "},
                          {"!\\(##\\)####-####;0; ", "(##)####-####; "},
                          {"00000-000;0;_", "99999-999;_"},
                          {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(ui::toInputMask(c.mask), c.expected) << c.mask.toStdString();
}

TEST(Artwork, HeaderBottomLiesJustBelowTheAccentLine)
{
    const QSize size(884, 664);
    const QImage image = ui::paintBackground(size, "Calendário do Clube").toImage();
    const int bottom = ui::headerBottom(size);
    // The row above is still header art (the accent line), the row itself plain body.
    EXPECT_NE(image.pixel(400, bottom - 1), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(400, bottom), QColor(Qt::white).rgb());
}

TEST(Style, FontsGrowAndShrinkByPixelsAndStayReadable)
{
    QFont points = ui::style::font(13);
    points.setPointSize(12); // a point-sized font counts by the pixels it shows
    const int shown = QFontInfo(points).pixelSize();
    const struct {
        QFont from;
        int step;
        int pixels;
    } cases[] = {
        {ui::style::font(13), 3, 16},  {ui::style::font(13), -4, 9}, {ui::style::font(13), -8, 9},
        {ui::style::font(10), 11, 21}, {points, 2, shown + 2},
    };
    for (const auto& c : cases) {
        const QFont f = ui::style::resized(c.from, c.step);
        EXPECT_EQ(f.pixelSize(), c.pixels) << c.step;
        EXPECT_EQ(f.family(), c.from.family());
        EXPECT_FALSE(f.bold());
    }
    // The third argument makes the resized font bold.
    EXPECT_TRUE(ui::style::resized(ui::style::font(13), 2, true).bold());
}
