/*
 * Lays a report out page by page as pages are asked for, through a Renderer whose finished pages
 * come back to received(). received() keeps each page in kept_ and trims that map with prune().
 * With an on-disk spool it also appends each new page, so page() tries memory first, then the
 * spool, and only then drives the renderer forward, restarting it from page 0 when the page lies
 * behind it. total_ stays -1 until a step reports the end. layOutAfresh installs the visit_ and
 * seen_ callbacks only for the length of its walk.
 */
#include "platform/report/ReportPages.h"

#include "platform/db/Clock.h"
#include "platform/report/PageSpool.h"
#include "platform/report/Renderer.h"

#include <climits>
#include <cstdlib>

namespace rpt {

// keep_ is at least 4, so prune keeps at least two pages on each side. A null report sets total_
// to 0, so counted() is true, count() is 0 and page() returns nullptr.
ReportPages::ReportPages(Report* report, int keep, Keeping keeping)
    : report_(report), keep_(std::max(keep, 4))
{
    if (!report_) {
        total_ = 0;
        return;
    }
    // Read once and handed to every renderer that restart() builds, so pages laid out again show
    // the same time.
    now_ = db::now();
    if (keeping == Keeping::OnDisk)
        spool_ = std::make_unique<PageSpool>();
}

bool ReportPages::keptOnDisk() const
{
    // spool_ exists only with Keeping::OnDisk, and even then pages are laid out again when the
    // spool reports it is not usable.
    return spool_ && spool_->usable();
}

ReportPages::~ReportPages()
{
    stopWalk();
}

void ReportPages::stopWalk()
{
    // Stops the row walk only while a layout is under way and unfinished; the destructor and
    // restart rely on this.
    if (renderer_ && !renderer_->finished() && report_->rows())
        report_->rows()->stop();
}

QString ReportPages::title() const
{
    return report_ ? report_->title : QString();
}

QString ReportPages::jobName() const
{
    if (!report_)
        return {};
    return report_->jobName.isEmpty() ? report_->title : report_->jobName;
}

PageSetup ReportPages::pageSetup() const
{
    return report_ ? report_->page : PageSetup();
}

void ReportPages::restart()
{
    stopWalk();
    renderer_ = std::make_unique<Renderer>(*report_, [this](Page&& page) { received(std::move(page)); });
    renderer_->setNow(now_);
    produced_ = 0;
    // The renderer numbers pages from 1, while seen_ takes 0-based indexes, hence pageNumber - 1.
    if (seen_)
        renderer_->setSeen([seen = seen_](int pageNumber) { return seen(pageNumber - 1); });
    renderer_->start();
    if (renderer_->finished())
        total_ = 0; // nothing to print and not printed when empty
}

bool ReportPages::stepOnce()
{
    if (renderer_->step())
        return true;
    // A step that returns false means the layout reached its end, so the pages it produced are the
    // total.
    total_ = produced_;
    return false;
}

void ReportPages::received(Page&& page)
{
    // produced_ starts again at 0 on each restart, so known_ keeps the highest count any layout
    // reached.
    const int index = produced_++;
    known_ = std::max(known_, produced_);
    if (visit_ && !visit_(index, page))
        stopped_ = true;
    // Pages refused by seen still go to visit, but are neither kept nor spooled.
    if (seen_ && !seen_(index))
        return; // its texts were not read
    // Only the next page the spool lacks is appended, so a layout run again after a restart stores
    // nothing twice and spool positions stay equal to page indexes.
    if (keptOnDisk() && index == spool_->count())
        spool_->append(page);
    kept_[index] = std::move(page);
    prune();
}

// Keeps the first page, the pages around the one asked for and the latest laid out.
void ReportPages::prune()
{
    const int half = keep_ / 2;
    for (auto it = kept_.begin(); it != kept_.end();) {
        const int index = it->first;
        // Example: keep_ 32 gives half 16; with wanted_ 50 and produced_ 100, pages 0, 34 to 66
        // and 84 to 99 stay.
        const bool keep = index == 0 || std::abs(index - wanted_) <= half || index >= produced_ - half;
        it = keep ? std::next(it) : kept_.erase(it);
    }
}

const Page* ReportPages::page(int index, const Progress& progress)
{
    if (index < 0 || !report_)
        return nullptr;
    // Set before prune so that the window kept in memory moves to the page asked for.
    wanted_ = index;
    prune();
    if (auto it = kept_.find(index); it != kept_.end())
        return &it->second;
    if (keptOnDisk() && index < spool_->count()) {
        if (std::optional<Page> stored = spool_->read(index)) {
            Page& held = kept_[index] = std::move(*stored);
            return &held;
        }
    }
    if (counted() && index >= total_)
        return nullptr;
    // The renderer only goes forward, so a finished layout, or a page before produced_, needs a
    // fresh layout from page 0.
    if (!renderer_ || renderer_->finished() || index < produced_)
        restart();
    while (!kept_.count(index)) {
        if (!stepOnce())
            break;
        // A refused progress abandons only this request; the renderer keeps its place for a later
        // call.
        if (progress && !progress(produced_))
            return nullptr;
    }
    const auto it = kept_.find(index);
    return it == kept_.end() ? nullptr : &it->second;
}

bool ReportPages::countAll(const Progress& progress)
{
    if (counted())
        return true;
    // An unfinished layout carries on from produced_ instead of starting over.
    if (!renderer_ || renderer_->finished())
        restart();
    while (stepOnce()) {
        if (progress && !progress(produced_))
            return false;
    }
    return true;
}

bool ReportPages::layOutAfresh(int last, const std::function<bool(int, const Page&)>& visit,
                               const Progress& progress, const std::function<bool(int)>& seen)
{
    if (!report_)
        return true;
    visit_ = visit;
    seen_ = seen;
    stopped_ = false;
    restart();
    bool completed = true;
    // Stops once produced_ passes last; for example, last 2 ends the loop at produced_ 3.
    while (produced_ <= last && !renderer_->finished()) {
        const bool more = stepOnce();
        if (stopped_ || (progress && !progress(produced_))) {
            completed = false;
            break;
        }
        if (!more)
            break;
    }
    visit_ = nullptr;
    seen_ = nullptr;
    if (seen && !renderer_->finished()) {
        stopWalk();
        renderer_.reset(); // its unseen pages are blank: a later page is laid out afresh
    }
    return completed;
}

bool ReportPages::forEachPage(int last, const std::function<bool(int, const Page&)>& visit,
                              const Progress& progress, const std::function<bool(int)>& seen)
{
    if (!report_)
        return true;
    // Without a spool, earlier pages cannot be read back, so a single fresh layout is the way to
    // walk them.
    if (!keptOnDisk())
        return layOutAfresh(last, visit, progress, seen);
    for (int index = 0; index <= last; ++index) {
        const Page* page = this->page(index, progress);
        if (!page)
            return counted() && index >= total_; // past the last page, or stopped
        if (!visit(index, *page))
            return false;
        if (progress && !progress(index + 1))
            return false;
    }
    return true;
}

Document ReportPages::document()
{
    Document doc;
    doc.title = title();
    doc.page = pageSetup();
    // With INT_MAX as the limit and a visit that always returns true, every page is copied in.
    layOutAfresh(INT_MAX, [&doc](int, const Page& page) {
        doc.pages.append(page);
        return true;
    });
    return doc;
}

} // namespace rpt
