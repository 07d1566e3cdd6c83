/*
 * Converts paper sizes and margins from millimetres to layout units and looks up placed items on
 * rendered pages by name or band. Lookups scan items in order and return pointers into the pages,
 * which stay valid only while those item lists are unchanged.
 */
#include "platform/report/PageModel.h"

namespace rpt {

double mmToUnits(double mm)
{
    // At 96 units per inch, A4's 210 mm width gives 210 × 96 / 25.4 ≈ 793.7 units.
    return mm * kUnitsPerInch / 25.4;
}

QSizeF PageSetup::paperSize() const
{
    const QSizeF mm = QPageSize(paper).size(QPageSize::Millimeter);
    QSizeF size(mmToUnits(mm.width()), mmToUnits(mm.height()));
    // Landscape swaps the two sides, so A4 becomes about 1122.5 units wide.
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

QRectF PageSetup::printableRect() const
{
    const QSizeF size = paperSize();
    const double left = mmToUnits(marginsMm.left());
    const double top = mmToUnits(marginsMm.top());
    return QRectF(left, top, size.width() - left - mmToUnits(marginsMm.right()),
                  size.height() - top - mmToUnits(marginsMm.bottom()));
}

QPageLayout PageSetup::pageLayout() const
{
    // The page layout carries no margins; marginsMm only shape printableRect, in layout units.
    return QPageLayout(QPageSize(paper), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool PlacedItem::operator==(const PlacedItem& o) const
{
    // Every field takes part, so two items are equal only when every placed property matches.
    return band == o.band && name == o.name && kind == o.kind && rect == o.rect && clip == o.clip &&
           text == o.text && font == o.font && color == o.color && backColor == o.backColor &&
           transparent == o.transparent && alignment == o.alignment && shape == o.shape && sides == o.sides &&
           penColor == o.penColor && penWidth == o.penWidth && penStyle == o.penStyle &&
           brushColor == o.brushColor && brushStyle == o.brushStyle && picture == o.picture;
}

const PlacedItem* Page::find(const QString& name) const
{
    for (const PlacedItem& item : items) {
        // The first match in item order wins; findAll returns every match.
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

QList<const PlacedItem*> Page::findAll(const QString& name) const
{
    QList<const PlacedItem*> found;
    for (const PlacedItem& item : items) {
        if (item.name == name)
            found.append(&item);
    }
    return found;
}

QList<const PlacedItem*> Page::itemsOfBand(const QString& band) const
{
    QList<const PlacedItem*> found;
    for (const PlacedItem& item : items) {
        if (item.band == band)
            found.append(&item);
    }
    return found;
}

const PlacedItem* Document::find(int pageIndex, const QString& name) const
{
    // An index outside the pages gives null, as does a name that is not on the page.
    if (pageIndex < 0 || pageIndex >= pages.size())
        return nullptr;
    return pages[pageIndex].find(name);
}

QStringList Document::texts(const QString& name) const
{
    QStringList result;
    for (const Page& page : pages) {
        // Texts come in page order, then in item order within each page.
        for (const PlacedItem* item : page.findAll(name))
            result.append(item->text);
    }
    return result;
}

QList<int> Document::pagesWith(const QString& name) const
{
    QList<int> result;
    for (int i = 0; i < pages.size(); ++i) {
        if (pages[i].contains(name))
            result.append(i);
    }
    return result;
}

int Document::count(const QString& name) const
{
    int n = 0;
    for (const Page& page : pages)
        n += int(page.findAll(name).size());
    return n;
}

} // namespace rpt
