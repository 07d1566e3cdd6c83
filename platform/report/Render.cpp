// Laying a report out into pages.
#include "platform/db/Clock.h"
#include "platform/report/Renderer.h"
#include "platform/report/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace rpt {

namespace {

// Tolerance in layout units for comparing positions and heights, so that rounding in
// floating-point sums does not push a band that exactly fits onto the next page.
constexpr double kEps = 0.01;

// The kinds laid out as lines of text; `layout` casts them to TextControl, so any kind listed here
// must be one.
bool isText(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
    case ControlKind::DataText:
    case ControlKind::Memo:
    case ControlKind::RichText:
    case ControlKind::Expression:
    case ControlKind::SystemData:
        return true;
    default:
        return false;
    }
}

// Keeps the first `fit` lines of a text; when lines that would print are left out, the last one
// kept ends with the cut mark.
void keepLines(LaidItem& li, int fit, const QFont& font, double width)
{
    // Nothing is dropped when the text already has at most `fit` lines.
    if (li.lines.size() <= fit)
        return;
    // The mark is added only when a dropped line would print, so dropping trailing blank lines
    // leaves the last kept line as it was.
    const bool cut = anyPrintable(li.lines.mid(fit));
    li.lines = li.lines.mid(0, fit);
    // With `fit` of 0 nothing is kept and there is no line to mark; `layout` and `cutAtBottom`
    // always pass at least 1.
    if (cut && !li.lines.isEmpty())
        li.lines.back() = markCut(li.lines.back(), font, width);
}

} // namespace

// A band printed now lands on the present page, or on the next ones when it does not fit.
bool Renderer::unseen(Mode mode) const
{
    // Without a predicate every page counts as seen, so every text is read.
    if (!seen_)
        return false;
    const int page = r_.context_.pageNumber;
    // A fixed band never moves, so only the present page matters.
    if (mode == Mode::Fixed)
        return !seen_(page);
    // A flowing band may be split onto later pages, so three pages are checked: on page 5 a band
    // counts as unseen only when pages 5, 6 and 7 are all unseen.
    return !seen_(page) && !seen_(page + 1) && !seen_(page + 2);
}

bool Renderer::pageFresh() const
{
    // True while nothing but the page's headers has been placed, since `startPage` sets `freshY_`
    // just after them.
    return y_ <= freshY_ + kEps;
}

void Renderer::start()
{
    // A page number of 0 tells `startPage` that there is no earlier page to hand on.
    page_ = Page();
    area_ = r_.page.printableRect();
    context() = PrintContext();
    // The clock is read once per start, so every page of one render shows the same time.
    context().now = now_.isValid() ? now_ : db::now();
    lastDetail_ = Mark();

    // Every sum in every band is found and cleared, so a second start counts from zero again.
    sums_.clear();
    for (Band* band : r_.allBands()) {
        for (const auto& c : band->controls()) {
            if (auto* e = dynamic_cast<Expression*>(c.get()); e && e->isSum()) {
                e->reset();
                sums_.push_back(e);
            }
        }
    }

    // The handler runs after the sums are reset and before the rows are fetched, so it may still
    // replace the report's rows.
    if (r_.beforePrint)
        r_.beforePrint(r_);

    rows_ = r_.rows();
    firstRow_ = true;
    // One stored value per group, all null until `stepRow` sets them on the first row.
    keys_.assign(r_.groups().size(), QVariant());
    bool hasRows = true;
    if (rows_) {
        rows_->first();
        hasRows = !rows_->eof();
        // With no rows and `printIfEmpty` false, no page is started and the sink receives nothing.
        if (!hasRows && !r_.printIfEmpty) {
            phase_ = Phase::Finished;
            return;
        }
    }
    // Without a row source the Rows phase still runs once, because `firstRow_` is true and `step`
    // then prints the detail a single time.
    phase_ = hasRows ? Phase::Rows : Phase::Summary;
    startPage();
}

bool Renderer::step()
{
    switch (phase_) {
    case Phase::Rows:
        // With a row source, one row per step until the end; without one, a single pass while
        // `firstRow_` is still true.
        if (rows_ ? !rows_->eof() : firstRow_) {
            stepRow();
            return true;
        }
        // After the last row every group footer prints, the innermost first.
        for (auto it = r_.groups().rbegin(); it != r_.groups().rend(); ++it)
            printBand((*it)->footer(), Mode::Flow);
        phase_ = Phase::Summary;
        return true;
    case Phase::Summary:
        printBand(r_.band(BandType::Summary), Mode::Flow);
        // The last page gets its footer only when `lastPageFooter` allows it; it is handed on
        // here, since no later `startPage` will send it.
        endPage(true);
        phase_ = Phase::Finished;
        sink_(std::move(page_));
        page_ = Page();
        return false;
    case Phase::Finished:
        break;
    }
    return false;
}

void Renderer::startPage()
{
    // A page is handed on only when the next one starts, so the sink always receives a complete
    // page.
    if (page_.number > 0)
        sink_(std::move(page_));
    page_ = Page();
    page_.number = context().pageNumber + 1;
    // The context's page number is updated before the headers print, so page numbers printed in
    // them show the new page.
    context().pageNumber = page_.number;
    y_ = area_.top();
    Band* footer = r_.band(BandType::PageFooter);
    // Flowing bands stop above `bottom_`, which keeps the page footer's height free at the bottom
    // of the printable area.
    bottom_ = area_.bottom() - (footer && footer->enabled ? footer->height : 0);
    const bool first = page_.number == 1;
    if (!first || r_.firstPageHeader)
        printBand(r_.band(BandType::PageHeader), Mode::Fixed);
    if (first)
        printBand(r_.band(BandType::Title), Mode::Fixed);
    printBand(r_.band(BandType::ColumnHeader), Mode::Fixed);
    // Marks where the page's headers end; `pageFresh` and `keepWithLastDetail` compare against it.
    freshY_ = y_;
}

void Renderer::endPage(bool last)
{
    Band* footer = r_.band(BandType::PageFooter);
    if (!footer || !footer->enabled || (last && !r_.lastPageFooter))
        return;
    // The footer is always placed flush with the bottom of the printable area, whatever `y_` has
    // reached.
    y_ = area_.bottom() - footer->height;
    printBand(footer, Mode::Fixed);
}

void Renderer::newPage()
{
    endPage(false);
    startPage();
}

Band* Renderer::masterOf(const Expression* e) const
{
    // A sum without a master accumulates on each print of the report's detail band.
    return e->master ? e->master : r_.band(BandType::Detail);
}

bool Renderer::printBand(Band* band, Mode mode)
{
    if (!band || !band->enabled)
        return false;
    bool print = true;
    // A handler that clears `print` skips this print entirely, including sums, resets and child
    // bands.
    if (band->beforePrint)
        band->beforePrint(*band, print);
    if (!print)
        return false;
    // Sums accumulate before the band is laid out, so a sum shown in its own master band already
    // includes this print.
    for (Expression* e : sums_) {
        if (masterOf(e) == band)
            e->accumulate();
    }
    LaidBand lb = layout(band, unseen(mode));
    // Headers and footers are put at `y_` without any check for room; flowing bands go through
    // `place`, which may split them or start new pages.
    if (mode == Mode::Fixed) {
        put(lb, y_);
        y_ += lb.height;
    } else {
        place(std::move(lb));
    }
    // Sums marked to reset after print are cleared only after `layout` has read their text.
    for (const auto& c : band->controls()) {
        if (auto* e = dynamic_cast<Expression*>(c.get()); e && e->isSum() && e->resetAfterPrint)
            e->reset();
    }
    // Child bands print in the same mode right after their parent; their own result is ignored.
    for (Band* child : band->children())
        printBand(child, mode);
    return true;
}

LaidBand Renderer::layout(Band* band, bool unseen)
{
    LaidBand lb;
    lb.band = band;
    const double x0 = area_.left();
    double growth = 0;
    for (const auto& c : band->controls()) {
        if (!c->enabled)
            continue;
        LaidItem li;
        PlacedItem& it = li.item;
        it.band = band->name;
        it.name = c->name;
        it.kind = c->kind();
        // Control positions are relative to the band's top; only the printable area's left edge is
        // added here, and `put` adds the page position.
        it.rect = c->rect.translated(x0, 0);
        if (isText(c->kind())) {
            const auto* t = static_cast<const TextControl*>(c.get());
            it.font = t->font;
            it.color = t->color;
            it.backColor = t->backColor;
            it.transparent = t->transparent;
            it.alignment = t->alignment;
            li.lineHeight = lineHeight(t->font);
            // A fixed-height text on an unseen page is left without lines and its text is never
            // computed; stretching texts are still read, since their height changes the
            // pagination.
            if (unseen && !t->autoStretch) {
                lb.items.push_back(std::move(li)); // printed on no page anyone sees: not read
                continue;
            }
            // Every text stays within its box's width: wrapped where the box has room below, else cut.
            const bool roomBelow = t->autoStretch || c->rect.height() + kEps >= 2 * li.lineHeight;
            li.lines = fitLines(t->text(context()), t->font, c->rect.width(), t->wordWrap, roomBelow);
            if (t->autoStretch) {
                li.splittable = true;
                const double needed = li.lines.size() * li.lineHeight;
                if (needed > c->rect.height()) {
                    // The band grows by the largest overflow among its stretching texts: a box 20
                    // tall that needs three lines of 16 (48) grows the band by 28.
                    growth = std::max(growth, needed - c->rect.height());
                    it.rect.setHeight(needed);
                }
            } else {
                // A fixed box shows the lines that fit in it (the first one always).
                const int fit = std::max(1, int(std::floor((c->rect.height() + kEps) / li.lineHeight)));
                keepLines(li, fit, t->font, c->rect.width());
            }
        } else if (c->kind() == ControlKind::Shape) {
            const auto* s = static_cast<const Shape*>(c.get());
            it.shape = s->shape;
            it.penColor = s->penColor;
            it.penWidth = s->penWidth;
            it.penStyle = s->penStyle;
            it.brushColor = s->brushColor;
            it.brushStyle = s->brushStyle;
            li.stretches = s->stretchWithBand;
            // Records the shape's distance to the band's bottom, so that its height can follow the
            // band's final height below.
            li.bottomGap = band->height - c->rect.bottom();
        } else if (c->kind() == ControlKind::Picture) {
            const auto* p = static_cast<const Picture*>(c.get());
            // A picture without an image adds nothing at all to the page.
            if (p->image.isNull())
                continue; // an empty picture is transparent
            it.picture = p->image;
            // An unstretched picture is drawn at its natural size from the box's top-left corner,
            // clipped to the box.
            if (!p->stretch) {
                it.clip = it.rect;
                it.rect.setSize(p->image.size());
            }
        }
        lb.items.push_back(std::move(li));
    }
    lb.height = band->height + growth;
    if (unseen && lb.height > area_.height())
        return layout(band, false); // may reach a page that is seen

    // The frame spans the full printable width and the band's final height; marking it as
    // stretching makes `split` repeat it on every page the band spans.
    if (band->frame.any()) {
        LaidItem f;
        f.item.band = band->name;
        f.item.name = band->name;
        f.item.kind = ControlKind::BandFrame;
        f.item.rect = QRectF(x0, 0, area_.width(), lb.height);
        f.item.sides = band->frame;
        f.item.penColor = band->frameColor;
        f.item.penWidth = band->frameWidth;
        f.stretches = true;
        lb.items.push_back(std::move(f));
    }
    for (LaidItem& li : lb.items) {
        // For example, a shape from 5 to 35 in a band 40 tall has a gap of 5; when the band grows
        // to 68 its height becomes 68 - 5 - 5 = 58.
        if (li.stretches)
            li.item.rect.setHeight(std::max(0.0, lb.height - li.bottomGap - li.item.rect.top()));
        // The band can continue on the next page when any of its texts can.
        if (li.splittable)
            lb.splittable = true;
    }
    cutAtBottom(lb);
    return lb;
}

// What lies below a band's bottom does not print: whole lines of text, the rest clipped.
void Renderer::cutAtBottom(LaidBand& lb)
{
    std::vector<LaidItem> kept;
    for (LaidItem& li : lb.items) {
        QRectF& r = li.item.rect;
        const QRectF bounds = li.item.clip.isNull() ? r : li.item.clip;
        // An item that ends within the band (by its clip when it has one) is kept unchanged.
        if (bounds.bottom() <= lb.height + kEps) {
            kept.push_back(std::move(li));
            continue;
        }
        // An item that starts at or below the band's bottom is dropped.
        if (r.top() >= lb.height - kEps)
            continue;
        if (isText(li.item.kind)) {
            // A text keeps the whole lines that fit between its top and the band's bottom, and
            // always at least one.
            const int fit = std::max(1, int(std::floor((lb.height - r.top() + kEps) / li.lineHeight)));
            keepLines(li, fit, li.item.font, r.width());
        } else {
            // Other items are clipped only vertically; the very wide rectangle leaves their
            // horizontal extent as it is.
            const QRectF band(r.left() - 1e6, 0, 2e6, lb.height);
            li.item.clip = bounds.intersected(band);
        }
        kept.push_back(std::move(li));
    }
    lb.items = std::move(kept);
}

void Renderer::put(const LaidBand& lb, double top)
{
    for (const LaidItem& li : lb.items) {
        PlacedItem item = li.item;
        if (isText(item.kind))
            item.text = li.lines.join(QLatin1Char('\n'));
        // Band-relative positions become page positions.
        item.rect.translate(0, top);
        if (!item.clip.isNull())
            item.clip.translate(0, top);
        page().items.append(std::move(item));
    }
}

// Splits a band at `cut`: what ends above it goes to `top`, the rest (text lines that do not fit,
// controls below the cut) to `rest`, measured from the rest's own top. False when nothing but
// frames would print above the cut; `clean` false when something that cannot split crosses it.
bool Renderer::split(const LaidBand& lb, double cut, LaidBand* top, LaidBand* rest, bool* clean) const
{
    top->band = rest->band = lb.band;
    top->height = cut;
    top->items.clear();
    rest->items.clear();
    rest->splittable = lb.splittable;
    *clean = true;
    bool content = false;
    double restHeight = 0;
    std::vector<LaidItem> restStretching;
    // The rest's height follows each moved item's bottom plus its original distance to the band's
    // bottom, so the space below the content carries over to the next page.
    auto toRest = [&](LaidItem li, double newTop, double oldBottom) {
        const double gap = lb.height - oldBottom;
        li.item.rect.moveTop(newTop);
        restHeight = std::max(restHeight, li.item.rect.bottom() + gap);
        rest->items.push_back(std::move(li));
    };
    for (const LaidItem& li : lb.items) {
        const QRectF r = li.item.rect;
        // Frames and stretching shapes appear in both parts: the head ends at the cut, and the
        // tail's height is set once the rest's height is known.
        if (li.stretches) {
            if (r.top() < cut) {
                LaidItem head = li;
                head.item.rect.setBottom(std::min(r.bottom(), cut));
                top->items.push_back(head);
            }
            LaidItem tail = li;
            tail.item.rect.moveTop(std::max(0.0, r.top() - cut));
            restStretching.push_back(tail);
            continue;
        }
        if (r.bottom() <= cut + kEps) {
            top->items.push_back(li);
            content = true;
            continue;
        }
        if (li.splittable && r.top() < cut) {
            const int n = int(li.lines.size());
            // For example, a text at 10 with lines of 16 and a cut at 60 keeps floor(50.01 / 16) =
            // 3 lines above the cut.
            const int k = std::min(n, int(std::floor((cut - r.top() + kEps) / li.lineHeight)));
            if (k > 0) {
                LaidItem head = li;
                head.lines = li.lines.mid(0, k);
                head.item.rect.setHeight(k * li.lineHeight);
                top->items.push_back(head);
                content = true;
            }
            if (k < n) {
                LaidItem tail = li;
                tail.lines = li.lines.mid(k);
                tail.item.rect.setHeight((n - k) * li.lineHeight);
                // The remaining lines start at the very top of the rest, whatever the text's
                // original top was.
                toRest(tail, 0, r.bottom());
            }
            continue;
        }
        if (r.top() < cut) {
            *clean = false; // crosses the cut: printed whole here, only when no other page helps
            top->items.push_back(li);
            content = true;
            continue;
        }
        // Items lying wholly below the cut move up by the cut's height.
        toRest(li, r.top() - cut, r.bottom());
    }
    rest->height = restHeight;
    // A rest without content keeps height 0 and receives no stretching items, so no empty frame
    // piece is left over.
    if (restHeight > 0) {
        for (LaidItem& li : restStretching) {
            li.item.rect.setHeight(std::max(0.0, restHeight - li.bottomGap - li.item.rect.top()));
            rest->items.push_back(std::move(li));
        }
    }
    return content;
}

void Renderer::keepWithLastDetail(double height)
{
    // Nothing moves when the band fits in the room that is left.
    if (height <= bottom_ - y_ + kEps)
        return;
    // Only a detail on this page that does not already sit just below the headers is moved, since
    // moving one that sits there would gain no room.
    if (lastDetail_.page != pageIndex() || lastDetail_.y <= freshY_ + kEps)
        return;
    // Everything placed since the mark (the last detail and whatever followed it) is taken off
    // this page and moved onto the next one, shifted from its old position to the new page's top.
    QList<PlacedItem> moved = page().items.mid(lastDetail_.item);
    page().items.remove(lastDetail_.item, page().items.size() - lastDetail_.item);
    const double movedHeight = y_ - lastDetail_.y;
    const double from = lastDetail_.y;
    newPage();
    const double dy = y_ - from;
    for (PlacedItem& item : moved) {
        item.rect.translate(0, dy);
        if (!item.clip.isNull())
            item.clip.translate(0, dy);
        page().items.append(std::move(item));
    }
    // `y_` moves past the moved items, so the band that asked for this lands directly below them.
    y_ += movedHeight;
    // The mark is cleared, so the same detail is never moved twice.
    lastDetail_ = Mark();
}

void Renderer::place(LaidBand lb)
{
    Band* band = lb.band;
    if (band->keepWithLastDetail)
        keepWithLastDetail(lb.height);
    // A band that forces a new page does not start one while the page holds only its headers.
    if (band->forceNewPage && !pageFresh())
        newPage();
    const bool isDetail = band->type() == BandType::Detail;
    bool wasSplit = false;
    // The guard bounds the loop; each pass either breaks, starts a new page or places one part and
    // continues with the rest.
    for (int guard = 0; guard < 10000; ++guard) {
        const double avail = bottom_ - y_;
        if (lb.height <= avail + kEps)
            break;
        LaidBand top, rest;
        bool clean = false;
        const bool content = lb.splittable && split(lb, avail, &top, &rest, &clean);
        // When the band cannot be split with content or something would cross the cut, it is first
        // tried whole on a fresh page; on a fresh page it is split anyway, and crossing items
        // print whole.
        if (!(content && clean) && !pageFresh()) {
            newPage();
            continue;
        }
        if (!content)
            break; // larger than a whole page and not splittable: printed as it is, cut by the page
        if (isDetail && !wasSplit)
            lastDetail_ = Mark{pageIndex(), page().items.size(), y_};
        put(top, y_);
        y_ += top.height;
        wasSplit = true;
        newPage();
        lb = std::move(rest);
    }
    // Records where an unsplit detail starts (page, item count, position) so that
    // `keepWithLastDetail` can later move it.
    if (isDetail && !wasSplit)
        lastDetail_ = Mark{pageIndex(), page().items.size(), y_};
    // A split detail is never moved, since its first part lies on an earlier page.
    if (isDetail && wasSplit)
        lastDetail_ = Mark();
    put(lb, y_);
    y_ += lb.height;
}

// One row: the footers and headers of the groups it breaks, the detail, the sub-details.
void Renderer::stepRow()
{
    const std::vector<GroupHeader*>& groups = r_.groups();
    const int n = int(groups.size());
    // The first row breaks every group; afterwards `n` means that no group breaks.
    int breakAt = firstRow_ ? 0 : n;
    if (!firstRow_) {
        for (int i = 0; i < n; ++i) {
            // The first group whose value differs breaks, and every group nested inside it breaks
            // with it; a group without an expression never breaks on its own.
            if (groups[i]->expression && groups[i]->expression() != keys_[i]) {
                breakAt = i;
                break;
            }
        }
        // Footers print innermost first while the rows already stand on the row that broke the
        // group.
        for (int j = n - 1; j >= breakAt; --j)
            printBand(groups[j]->footer(), Mode::Flow);
    }
    for (int j = breakAt; j < n; ++j) {
        // The new values are stored and the headers print, outermost first.
        keys_[j] = groups[j]->expression ? groups[j]->expression() : QVariant();
        printBand(groups[j], Mode::Flow);
    }
    firstRow_ = false;
    // The detail number counts from 1, incremented just before the detail prints.
    ++context().detailNumber;
    printBand(r_.band(BandType::Detail), Mode::Flow);
    for (SubDetail* sub : r_.subDetails())
        runSubDetail(sub);
    // The rows advance only after the sub-details ran, so they still see the master row.
    if (rows_)
        rows_->next();
}

void Renderer::runSubDetail(SubDetail* sub)
{
    if (!sub->enabled)
        return;
    if (sub->beforeRun)
        sub->beforeRun();
    printBand(sub->header(), Mode::Flow);
    if (RowSource* rows = sub->rows()) {
        // Each run walks the sub-detail's own rows from the first; without rows the band prints
        // once.
        for (rows->first(); !rows->eof(); rows->next())
            printBand(sub, Mode::Flow);
    } else {
        printBand(sub, Mode::Flow);
    }
    printBand(sub->footer(), Mode::Flow);
}

Document Report::render()
{
    Document doc;
    doc.title = title;
    doc.page = page;
    // The sink appends each finished page to the document; the loop steps until the last page has
    // been handed on.
    Renderer renderer(*this, [&doc](Page&& p) { doc.pages.append(std::move(p)); });
    renderer.start();
    while (renderer.step()) {
    }
    return doc;
}

} // namespace rpt
