/*
 * Builds the band tree that the renderer walks. The report owns every band through `bands_`,
 * including group footers, sub-detail headers and footers and child bands, while `groups_`,
 * `subDetails_` and each band's `children_` hold raw pointers into that list. Each band owns its
 * controls and sets each control's back-pointer when it takes it. Lookups by type or by name scan
 * in creation order and return the first match, or nullptr when there is none.
 */
#include "platform/report/Report.h"

#include <stdexcept>

namespace rpt {

Band::Band(Report* report, BandType type, const QString& name, double height)
    : name(name), height(height), report_(report), type_(type)
{
}

Band::~Band() = default;

void Band::adopt(std::unique_ptr<Control> control)
{
    // The control's back-pointer is set before the band takes ownership of it.
    control->band_ = this;
    controls_.push_back(std::move(control));
}

Label* Band::addLabel(const QString& name, const QRectF& rect, const QString& caption)
{
    return add(std::make_unique<Label>(name, rect, caption));
}

DataText* Band::addDataText(const QString& name, const QRectF& rect, std::function<QString()> source)
{
    return add(std::make_unique<DataText>(name, rect, std::move(source)));
}

Memo* Band::addMemo(const QString& name, const QRectF& rect, const QStringList& lines)
{
    return add(std::make_unique<Memo>(name, rect, lines));
}

RichText* Band::addRichText(const QString& name, const QRectF& rect, const QString& plainText)
{
    return add(std::make_unique<RichText>(name, rect, plainText));
}

Expression* Band::addExpression(const QString& name, const QRectF& rect, std::function<QString()> compute)
{
    // The computation is set after construction, on the control the band now owns.
    auto* e = add(std::make_unique<Expression>(name, rect));
    e->compute = std::move(compute);
    return e;
}

Expression* Band::addSum(const QString& name, const QRectF& rect, std::function<QVariant()> value,
                         Band* master, bool resetAfterPrint)
{
    // The value, master and reset flag are stored on the control; `Renderer` accumulates and
    // resets it from these.
    auto* e = add(std::make_unique<Expression>(name, rect));
    e->value = std::move(value);
    e->master = master;
    e->resetAfterPrint = resetAfterPrint;
    return e;
}

SystemData* Band::addSystemData(const QString& name, const QRectF& rect, SystemDataKind data,
                                const QString& prefix)
{
    return add(std::make_unique<SystemData>(name, rect, data, prefix));
}

Shape* Band::addShape(const QString& name, const QRectF& rect, ShapeType shape)
{
    return add(std::make_unique<Shape>(name, rect, shape));
}

Picture* Band::addPicture(const QString& name, const QRectF& rect)
{
    return add(std::make_unique<Picture>(name, rect));
}

Control* Band::control(const QString& name) const
{
    // The first control of that name in z-order wins; names are not checked for uniqueness.
    for (const auto& c : controls_) {
        if (c->name == name)
            return c.get();
    }
    return nullptr;
}

Band* Band::addChild(const QString& name, double height)
{
    // The child is owned by the report, so `Report::band(name)`, `allBands` and the renderer's sum
    // reset all reach it.
    Band* child = report_->own(std::make_unique<Band>(report_, BandType::Child, name, height));
    children_.push_back(child);
    return child;
}

GroupHeader::GroupHeader(Report* report, const QString& name, double height)
    : Band(report, BandType::GroupHeader, name, height)
{
}

Band* GroupHeader::addFooter(const QString& name, double height)
{
    // Later calls return the footer made first and ignore the new name and height.
    if (!footer_) {
        footer_ = report()->own(std::make_unique<Band>(report(), BandType::GroupFooter, name, height));
    }
    return footer_;
}

SubDetail::SubDetail(Report* report, const QString& name, double height)
    : Band(report, BandType::SubDetail, name, height)
{
}

Band* SubDetail::addHeader(const QString& name, double height)
{
    // As with the footer, a second call returns the existing header unchanged.
    if (!header_)
        header_ = report()->own(std::make_unique<Band>(report(), BandType::SubDetailHeader, name, height));
    return header_;
}

Band* SubDetail::addFooter(const QString& name, double height)
{
    if (!footer_)
        footer_ = report()->own(std::make_unique<Band>(report(), BandType::SubDetailFooter, name, height));
    return footer_;
}

Report::Report(const QString& name) : name(name)
{
}

Report::~Report() = default;

Band* Report::own(std::unique_ptr<Band> band)
{
    // The returned pointer stays valid while the report lives, because the band itself never
    // moves.
    bands_.push_back(std::move(band));
    return bands_.back().get();
}

Band* Report::addBand(BandType type, const QString& name, double height)
{
    // Only the single-instance types are accepted; any other type throws std::logic_error.
    switch (type) {
    case BandType::Title:
    case BandType::PageHeader:
    case BandType::ColumnHeader:
    case BandType::Detail:
    case BandType::Summary:
    case BandType::PageFooter:
        break;
    default:
        throw std::logic_error("Report::addBand: use addGroup, addSubDetail or addChild for this band type");
    }
    // A second band of the same type throws, so `band(type)` finds at most one of these types.
    if (band(type))
        throw std::logic_error("Report::addBand: the report already has a band of this type");
    return own(std::make_unique<Band>(this, type, name, height));
}

GroupHeader* Report::addGroup(const QString& name, double height)
{
    // The cast only turns the pointer back into the type that was just created.
    auto* group = static_cast<GroupHeader*>(own(std::make_unique<GroupHeader>(this, name, height)));
    groups_.push_back(group);
    return group;
}

SubDetail* Report::addSubDetail(const QString& name, double height)
{
    auto* sub = static_cast<SubDetail*>(own(std::make_unique<SubDetail>(this, name, height)));
    subDetails_.push_back(sub);
    return sub;
}

Band* Report::band(BandType type) const
{
    for (const auto& b : bands_) {
        // For the types that can occur several times (groups, sub-details, children) this returns
        // the first one created.
        if (b->type() == type)
            return b.get();
    }
    return nullptr;
}

Band* Report::band(const QString& name) const
{
    // Band names are not checked for uniqueness; the first band created with the name wins.
    for (const auto& b : bands_) {
        if (b->name == name)
            return b.get();
    }
    return nullptr;
}

std::vector<Band*> Report::allBands() const
{
    std::vector<Band*> result;
    // Every band is included, children and group and sub-detail parts too, in creation order.
    for (const auto& b : bands_)
        result.push_back(b.get());
    return result;
}

Control* Report::control(const QString& name) const
{
    // Bands are searched in creation order and each band's controls in z-order.
    for (const auto& b : bands_) {
        if (Control* c = b->control(name))
            return c;
    }
    return nullptr;
}

} // namespace rpt
