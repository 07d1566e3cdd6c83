#pragma once
// Laying a report out a row at a time: each page is handed on as soon as it is complete, so a
// caller may keep as few pages as it likes and stop whenever it has the pages it wants.
#include "platform/report/Report.h"

#include <functional>
#include <vector>

namespace rpt {

// One control of a band instance, laid out relative to the band's top.
struct LaidItem {
    PlacedItem item;
    QStringList lines;
    double lineHeight = 0;
    bool splittable = false; // text lines may continue on the next page
    bool stretches = false;  // keeps its distance to the band's bottom
    double bottomGap = 0;
};

struct LaidBand {
    Band* band = nullptr;
    double height = 0;
    std::vector<LaidItem> items;
    bool splittable = false;
};

class Renderer {
  public:
    using PageSink = std::function<void(Page&& page)>;
    Renderer(Report& report, PageSink sink) : r_(report), sink_(std::move(sink)) {}

    // Starts afresh: sums reset, the report's before-print handler, rows from the first, the clock
    // read once, the first page's headers. Every start lays out the same pages again.
    void start();
    // Lays out one row of the report (the summary and the last footer after the last row);
    // false once the last page was handed on.
    bool step();
    bool finished() const { return phase_ == Phase::Finished; }
    // The pages (1-based numbers) anyone will look at; the texts of the others may be left
    // unread and blank. None: every page is seen.
    void setSeen(std::function<bool(int pageNumber)> seen) { seen_ = std::move(seen); }
    // The time the pages print; none: the clock is read at each start.
    void setNow(const QDateTime& now) { now_ = now; }

  private:
    enum class Mode { Flow, Fixed }; // Fixed: headers and footers, never moved to another page

    PrintContext& context() { return r_.context_; }
    Page& page() { return page_; }
    int pageIndex() const { return page_.number - 1; }
    bool pageFresh() const;

    void startPage();
    void endPage(bool last);
    void newPage();
    bool printBand(Band* band, Mode mode);
    LaidBand layout(Band* band, bool unseen);
    bool unseen(Mode mode) const;
    void cutAtBottom(LaidBand& lb);
    void place(LaidBand lb);
    bool split(const LaidBand& lb, double cut, LaidBand* top, LaidBand* rest, bool* clean) const;
    void put(const LaidBand& lb, double top);
    void keepWithLastDetail(double height);
    void stepRow();
    void runSubDetail(SubDetail* sub);
    Band* masterOf(const Expression* e) const;

    enum class Phase { Rows, Summary, Finished };

    Report& r_;
    PageSink sink_;
    std::function<bool(int)> seen_;
    QDateTime now_;
    Phase phase_ = Phase::Finished;
    Page page_; // the page being laid out; number 0 before the first
    RowSource* rows_ = nullptr;
    bool firstRow_ = true;
    std::vector<QVariant> keys_; // the groups' values at the last row
    QRectF area_;
    double y_ = 0;
    double bottom_ = 0;
    double freshY_ = 0;
    std::vector<Expression*> sums_;
    struct Mark {
        int page = -1;
        qsizetype item = 0;
        double y = 0;
    } lastDetail_;
};

} // namespace rpt
