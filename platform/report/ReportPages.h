#pragma once
// A report laid out a page at a time, as its pages are asked for. Only the first page, the pages
// around the one last asked for and the most recently laid out are held in memory. Every page laid
// out is also kept on disk, so a page let go is read back when asked for once more; without a
// temporary file it is laid out again from the start (every layout gives the same pages).
#include "platform/report/PageModel.h"

#include <QDateTime>
#include <functional>
#include <map>
#include <memory>

namespace rpt {

class Report;
class Renderer;
class PageSpool;

class ReportPages {
  public:
    // Told the pages laid out so far; returns false to stop.
    using Progress = std::function<bool(int pagesDone)>;

    // Where the pages let go from memory are found again.
    enum class Keeping { OnDisk, LayOutAgain };

    // No report: a report of no pages. The clock is read once here: every page of this run, laid
    // out now or later, printed or saved, shows the same time.
    explicit ReportPages(Report* report, int keep = 32, Keeping keeping = Keeping::OnDisk);
    ~ReportPages();
    ReportPages(const ReportPages&) = delete;
    ReportPages& operator=(const ReportPages&) = delete;

    Report* report() const { return report_; }
    QString title() const;
    // The print job's and the PDF file's name: the report's job name, else its title.
    QString jobName() const;
    PageSetup pageSetup() const;

    // The page of that 0-based index, laid out when needed; nullptr past the last page or when
    // progress stopped the layout.
    const Page* page(int index, const Progress& progress = {});

    // Whether the last page is known, and how many pages there are (those laid out so far until
    // then).
    bool counted() const { return total_ >= 0; }
    int count() const { return counted() ? total_ : known_; }
    // Lays out up to the last page; false when progress stopped it.
    bool countAll(const Progress& progress = {});

    // Lays the report out afresh from its first page up to page `last` (0-based), handing each
    // page to visit as soon as it is complete; stops early when visit or progress returns false.
    // False when stopped. With `seen`, only the pages it accepts (0-based) are laid out whole;
    // the others are handed on with their texts blank, and not kept.
    bool layOutAfresh(int last, const std::function<bool(int index, const Page& page)>& visit,
                      const Progress& progress = {}, const std::function<bool(int index)>& seen = {});

    // Hands pages 0 to `last` to visit in order, each read back when it was laid out before and
    // laid out otherwise; stops early when visit or progress returns false. False when stopped.
    // `seen` as for layOutAfresh: pages it refuses may be handed on blank.
    bool forEachPage(int last, const std::function<bool(int index, const Page& page)>& visit,
                     const Progress& progress = {}, const std::function<bool(int index)>& seen = {});

    // Every page, laid out afresh.
    Document document();

    // Pages held in memory now.
    int pagesHeld() const { return int(kept_.size()); }
    // Whether pages let go are kept on disk (false: laid out again).
    bool keptOnDisk() const;

  private:
    void restart();
    void stopWalk();
    bool stepOnce();
    void received(Page&& page);
    void prune();

    Report* report_;
    int keep_;
    QDateTime now_;
    std::unique_ptr<PageSpool> spool_;
    std::unique_ptr<Renderer> renderer_;
    std::function<bool(int, const Page&)> visit_;
    std::function<bool(int)> seen_;
    std::map<int, Page> kept_;
    int produced_ = 0; // pages handed on by the present layout
    int known_ = 0;    // the most pages any layout has reached
    int total_ = -1;   // known once a layout reached the end
    int wanted_ = 0;   // the page last asked for
    bool stopped_ = false;
};

} // namespace rpt
