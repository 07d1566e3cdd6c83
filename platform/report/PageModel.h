#pragma once
// A rendered report: pages, each a list of placed items in layout units (96 per inch) measured
// from the top-left corner of the paper. The preview, the printer and the PDF all paint this model.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace rpt {

// Layout units per inch: the layouts' pixel sizes hold at this resolution.
constexpr double kUnitsPerInch = 96.0;
double mmToUnits(double mm);

enum class ControlKind { Label, DataText, Memo, RichText, Expression, SystemData, Shape, Picture, BandFrame };
enum class ShapeType { Rectangle, HorizontalLine, VerticalLine };

// Paper, orientation and margins of a report.
struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10}; // left, top, right, bottom

    QSizeF paperSize() const;       // layout units, turned for landscape
    QRectF printableRect() const;   // inside the margins, layout units
    QPageLayout pageLayout() const; // for QPdfWriter and QPrinter (no margins: the model places everything)
    bool operator==(const PageSetup& o) const = default;
};

// Which sides of a band frame are drawn.
struct FrameSides {
    bool left = false, top = false, right = false, bottom = false;
    bool any() const { return left || top || right || bottom; }
    bool operator==(const FrameSides& o) const = default;
};

struct PlacedItem {
    QString band; // name of the band that placed it
    QString name; // control name (the band's name for a band frame)
    ControlKind kind = ControlKind::Label;
    QRectF rect; // on the page
    QRectF clip; // null when the item is drawn whole

    // Text items: the lines as they print, joined by '\n'.
    QString text;
    QFont font;
    QColor color = Qt::black;
    QColor backColor = Qt::white;
    bool transparent = true;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;

    // Shapes and band frames.
    ShapeType shape = ShapeType::Rectangle;
    FrameSides sides;
    QColor penColor = Qt::black;
    double penWidth = 1;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor brushColor = Qt::white;
    Qt::BrushStyle brushStyle = Qt::SolidPattern;

    QImage picture; // stretched into rect

    QStringList lines() const { return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')); }
    bool operator==(const PlacedItem& o) const;
};

struct Page {
    int number = 0;          // 1-based
    QList<PlacedItem> items; // in painting order

    const PlacedItem* find(const QString& name) const; // first item of that name
    QList<const PlacedItem*> findAll(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }
    QList<const PlacedItem*> itemsOfBand(const QString& band) const;
    bool operator==(const Page& o) const = default;
};

struct Document {
    QString title;
    PageSetup page;
    QList<Page> pages;

    int pageCount() const { return int(pages.size()); }
    const PlacedItem* find(int pageIndex, const QString& name) const; // pageIndex 0-based
    // Texts of every item of that name, page after page.
    QStringList texts(const QString& name) const;
    // 0-based indexes of the pages holding an item of that name.
    QList<int> pagesWith(const QString& name) const;
    int count(const QString& name) const;
    bool operator==(const Document& o) const = default;
};

} // namespace rpt
