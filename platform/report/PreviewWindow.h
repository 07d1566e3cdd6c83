#pragma once
// The preview window: pages one at a time, navigation, zoom, printing with a choice of printer,
// and saving as PDF. Printing and saving render the report again when a render function is given.
#include "platform/report/PageModel.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace rpt {

class PreviewWindow : public QDialog {
    Q_OBJECT
  public:
    PreviewWindow(Document document, std::function<Document()> render = {}, QWidget* parent = nullptr);

    const Document& document() const { return document_; }
    int currentPage() const { return current_; } // 0-based
    void showPage(int index);
    double zoom() const { return zoom_; } // 1.0 = actual size
    void setZoom(double zoom);

    // Asks for a printer and prints; false when cancelled or failed.
    bool printWithDialog();
    // Asks for a file name and writes the PDF; false when cancelled or failed.
    bool saveAsPdf();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void zoomChosen(int index);
    void refresh();
    Document freshDocument() const;

    Document document_;
    std::function<Document()> render_;
    int current_ = 0;
    double zoom_ = 1.0;
    QScrollArea* scroll_ = nullptr;
    QLabel* view_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* prior_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
};

} // namespace rpt
