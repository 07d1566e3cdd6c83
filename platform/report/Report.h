#pragma once
// A band report: page set-up, bands with their controls, before-print handlers, and a render
// into the page model. Layout units are 96 per inch, so the layouts' pixel sizes hold.
#include "platform/report/Controls.h"
#include "platform/report/PageModel.h"
#include "platform/report/RowSource.h"

#include <memory>
#include <vector>

namespace rpt {

class Report;

enum class BandType {
    Title,        // once, at the top of the first page (after its page header)
    PageHeader,   // top of every page
    ColumnHeader, // under the page header (and the title) on every page
    Detail,       // once per row of the report's rows, once when the report has none
    SubDetail,    // after each master row: its own rows, between its header and footer
    SubDetailHeader,
    SubDetailFooter,
    GroupHeader, // before the first row and whenever the group's value changes
    GroupFooter, // after the group's last row
    Child,       // right after its parent band, each time the parent prints
    Summary,     // after the last row
    PageFooter,  // bottom of every page
};

class Band {
  public:
    Band(Report* report, BandType type, const QString& name, double height);
    virtual ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    Report* report() const { return report_; }
    BandType type() const { return type_; }

    QString name;
    double height; // design height; a band grows with its stretching texts
    bool enabled = true;
    bool forceNewPage = false;       // starts a new page unless the page holds only its headers
    bool keepWithLastDetail = false; // summary: moves with the last detail rather than stand alone
    FrameSides frame;                // lines around the band, drawn on each page it spans
    QColor frameColor = Qt::black;
    double frameWidth = 1;

    // Runs before each print of the band; setting printBand to false skips this print (and its
    // child bands). The handler may change the band's controls.
    std::function<void(Band& band, bool& printBand)> beforePrint;

    // Controls, in z-order (first added is painted first).
    Label* addLabel(const QString& name, const QRectF& rect, const QString& caption);
    DataText* addDataText(const QString& name, const QRectF& rect, std::function<QString()> source);
    DataText* addDataText(const QString& name, const QRectF& rect, ds::DataSet* dataSet,
                          const QString& field);
    Memo* addMemo(const QString& name, const QRectF& rect, const QStringList& lines = {});
    RichText* addRichText(const QString& name, const QRectF& rect, const QString& plainText = {});
    Expression* addExpression(const QString& name, const QRectF& rect, std::function<QString()> compute);
    // The sum of value over the prints of master (nullptr: the report's detail band).
    Expression* addSum(const QString& name, const QRectF& rect, std::function<QVariant()> value,
                       Band* master = nullptr, bool resetAfterPrint = false);
    Expression* addSum(const QString& name, const QRectF& rect, ds::DataSet* dataSet, const QString& field,
                       Band* master = nullptr, bool resetAfterPrint = false);
    SystemData* addSystemData(const QString& name, const QRectF& rect, SystemDataKind data,
                              const QString& prefix = {});
    Shape* addShape(const QString& name, const QRectF& rect, ShapeType shape = ShapeType::Rectangle);
    Picture* addPicture(const QString& name, const QRectF& rect);
    template <typename T> T* add(std::unique_ptr<T> control)
    {
        T* raw = control.get();
        adopt(std::move(control));
        return raw;
    }

    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Control* control(const QString& name) const;
    template <typename T> T* find(const QString& name) const { return dynamic_cast<T*>(control(name)); }

    // A child band prints right after this band each time it prints.
    Band* addChild(const QString& name, double height);
    const std::vector<Band*>& children() const { return children_; }

  private:
    void adopt(std::unique_ptr<Control> control);

    Report* report_;
    BandType type_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Band*> children_;
    friend class Report;
};

// A group: its header prints before the first row and whenever `expression` changes from one
// row to the next; its footer after the group's last row. Without an expression the group never
// breaks: the header prints once before the rows, the footer once after them. Groups nest in the
// order they were added (the first is the outermost). A report without rows prints no group.
class GroupHeader : public Band {
  public:
    GroupHeader(Report* report, const QString& name, double height);
    std::function<QVariant()> expression;
    void setExpression(ds::DataSet* dataSet, const QString& field);
    Band* addFooter(const QString& name, double height);
    Band* footer() const { return footer_; }

  private:
    Band* footer_ = nullptr;
};

// Prints once per row of its own rows after each master row (or once after the detail of a report
// without rows). `beforeRun` runs first each time, e.g. to run its query again with the master
// row's key. Its header and footer print even when it has no rows.
class SubDetail : public Band {
  public:
    SubDetail(Report* report, const QString& name, double height);
    void setRows(std::shared_ptr<RowSource> rows) { rows_ = std::move(rows); }
    void setDataSet(ds::DataSet* dataSet);
    RowSource* rows() const { return rows_.get(); }
    std::function<void()> beforeRun;
    Band* addHeader(const QString& name, double height);
    Band* addFooter(const QString& name, double height);
    Band* header() const { return header_; }
    Band* footer() const { return footer_; }

  private:
    std::shared_ptr<RowSource> rows_;
    Band* header_ = nullptr;
    Band* footer_ = nullptr;
};

class Report {
  public:
    explicit Report(const QString& name = QStringLiteral("QR"));
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString name;
    QString title;   // the preview's caption and the print job's name
    QString jobName; // names the print job and the PDF file instead of the title
    PageSetup page;
    bool firstPageHeader = true; // the page header prints on the first page too
    bool lastPageFooter = true;  // the page footer prints on the last page too
    bool printIfEmpty = true;    // renders title, headers, summary and footers without rows

    // The rows to run over; none: the detail band prints once.
    void setRows(std::shared_ptr<RowSource> rows) { rows_ = std::move(rows); }
    void setDataSet(ds::DataSet* dataSet);
    RowSource* rows() const { return rows_.get(); }

    // One band of each of these types: Title, PageHeader, ColumnHeader, Detail, Summary, PageFooter.
    Band* addBand(BandType type, const QString& name, double height);
    GroupHeader* addGroup(const QString& name, double height);
    SubDetail* addSubDetail(const QString& name, double height);

    Band* band(BandType type) const;       // the single band of that type, or nullptr
    Band* band(const QString& name) const; // any band, children and sub-detail parts included
    const std::vector<GroupHeader*>& groups() const { return groups_; }
    const std::vector<SubDetail*>& subDetails() const { return subDetails_; }
    std::vector<Band*> allBands() const;
    Control* control(const QString& name) const; // first control of that name in any band
    template <typename T> T* find(const QString& name) const { return dynamic_cast<T*>(control(name)); }

    // Runs at the start of every render (preview and each print).
    std::function<void(Report&)> beforePrint;
    // Runs when the preview window has closed.
    std::function<void(Report&)> afterPreview;

    // Lays the report out into pages. Every render starts afresh: sums reset, rows from the first,
    // the clock read once; rendering twice gives equal pages.
    Document render();
    // Shows the preview through the preview hook, which lays the pages out as it shows them;
    // returns when it closes, after the after-preview handler ran.
    void preview();

    // While rendering: the current detail number and page number.
    int detailNumber() const { return context_.detailNumber; }
    int pageNumber() const { return context_.pageNumber; }
    const PrintContext& context() const { return context_; }

  private:
    friend class Band;
    friend class GroupHeader;
    friend class SubDetail;
    friend class Renderer;
    Band* own(std::unique_ptr<Band> band);

    std::shared_ptr<RowSource> rows_;
    std::vector<std::unique_ptr<Band>> bands_; // every band, in creation order
    std::vector<GroupHeader*> groups_;
    std::vector<SubDetail*> subDetails_;
    PrintContext context_;
};

} // namespace rpt
