#pragma once
// The preview window: pages one at a time, navigation, zoom, printing with a choice of printer,
// and saving as PDF. Pages are laid out as they are shown, so the first one shows at once
// however long the report; the page count follows when the rest has been laid out in idle time.
// Printing and saving lay the report out again.
#include "platform/report/PageModel.h"
#include "platform/report/ReportPages.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;

namespace rpt {

class PreviewDialogs;
class Report;

class PreviewWindow : public QDialog {
    Q_OBJECT
  public:
    // No report: a preview of no pages.
    PreviewWindow(Report* report, PreviewDialogs& dialogs, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // Every page, laid out afresh.
    Document document();
    ReportPages& pages() { return *pages_; }

    int currentPage() const { return current_; } // 0-based
    void showPage(int index);
    void showLastPage();
    double zoom() const { return zoom_; } // 1.0 = actual size
    void setZoom(double zoom);

    // Asks for a printer and prints; false when cancelled or failed.
    bool printWithDialog();
    // Asks for a file name and writes the PDF; false when cancelled or failed.
    bool saveAsPdf();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void zoomChosen(int index);
    void refresh();
    void updateNavigation();
    void pageTyped();
    void scrollOrTurn(bool down);
    void countInIdleTime();
    // Counts up to the page upTo (0: the last page).
    ReportPages::Progress progress(const QString& text, int upTo = 0);

    std::unique_ptr<ReportPages> pages_;
    PreviewDialogs& dialogs_;
    QTimer* counting_ = nullptr;
    bool busy_ = false; // a layout is running: idle counting waits
    int current_ = 0;
    double zoom_ = 1.0;
    QScrollArea* scroll_ = nullptr;
    QLabel* view_ = nullptr;
    QLineEdit* pageEntry_ = nullptr;
    bool chooseOnRelease_ = false; // the entry took the focus from a click
    QComboBox* zoomBox_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* prior_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
};

} // namespace rpt
