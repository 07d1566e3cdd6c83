#include "platform/report/PreviewWindow.h"

#include "platform/report/PagePainter.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace rpt {

namespace {
// Zoom choices: a factor, or 0 for the whole page and -1 for the page's width.
struct ZoomChoice {
    const char* text;
    double factor;
};
const ZoomChoice kZoomChoices[] = {
    {"Página inteira", 0}, {"Largura da página", -1},
    {"50%", 0.5},          {"75%", 0.75},
    {"100%", 1.0},         {"150%", 1.5},
    {"200%", 2.0},
};
constexpr int kActualSize = 4;
} // namespace

PreviewWindow::PreviewWindow(Document document, std::function<Document()> render, QWidget* parent)
    : QDialog(parent), document_(std::move(document)), render_(std::move(render))
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(document_.title.isEmpty() ? QStringLiteral("Visualização de impressão") : document_.title);
    setModal(true);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    first_ = button(QStringLiteral("btPrimeira"), QStringLiteral("Primeira"));
    prior_ = button(QStringLiteral("btAnterior"), QStringLiteral("Anterior"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lbPagina"));
    buttons->addWidget(pageLabel_);
    next_ = button(QStringLiteral("btProxima"), QStringLiteral("Próxima"));
    last_ = button(QStringLiteral("btUltima"), QStringLiteral("Última"));
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cbZoom"));
    for (const ZoomChoice& z : kZoomChoices)
        zoomBox_->addItem(QString::fromUtf8(z.text));
    zoomBox_->setCurrentIndex(kActualSize);
    buttons->addWidget(zoomBox_);
    buttons->addStretch();
    QPushButton* print = button(QStringLiteral("btImprimir"), QStringLiteral("Imprimir..."));
    QPushButton* pdf = button(QStringLiteral("btSalvarPdf"), QStringLiteral("Salvar PDF..."));
    QPushButton* close = button(QStringLiteral("btFechar"), QStringLiteral("Fechar"));

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrollPagina"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new QLabel;
    view_->setObjectName(QStringLiteral("imgPagina"));
    scroll_->setWidget(view_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(scroll_, 1);

    connect(first_, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(prior_, &QPushButton::clicked, this, [this] { showPage(current_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(current_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { showPage(document_.pageCount() - 1); });
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this](int index) { zoomChosen(index); });
    connect(print, &QPushButton::clicked, this, [this] { printWithDialog(); });
    connect(pdf, &QPushButton::clicked, this, [this] { saveAsPdf(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    QSize size(900, 700);
    if (QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableSize() * 0.9);
    resize(size);
    refresh();
}

void PreviewWindow::showPage(int index)
{
    if (document_.pages.isEmpty())
        index = 0;
    else
        index = std::clamp(index, 0, document_.pageCount() - 1);
    current_ = index;
    refresh();
}

void PreviewWindow::setZoom(double zoom)
{
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    refresh();
}

void PreviewWindow::zoomChosen(int index)
{
    if (index < 0 || index >= int(std::size(kZoomChoices)))
        return;
    const double factor = kZoomChoices[index].factor;
    const QSizeF paper = document_.page.paperSize();
    const QSize room = scroll_->viewport()->size() - QSize(4, 4);
    if (factor == 0)
        setZoom(std::min(room.width() / paper.width(), room.height() / paper.height()));
    else if (factor < 0)
        setZoom((room.width() - scroll_->verticalScrollBar()->sizeHint().width()) / paper.width());
    else
        setZoom(factor);
}

void PreviewWindow::refresh()
{
    const int count = document_.pageCount();
    pageLabel_->setText(QStringLiteral("Página %1 de %2").arg(count ? current_ + 1 : 0).arg(count));
    first_->setEnabled(current_ > 0);
    prior_->setEnabled(current_ > 0);
    next_->setEnabled(current_ + 1 < count);
    last_->setEnabled(current_ + 1 < count);
    if (count == 0) {
        view_->setPixmap(QPixmap());
        view_->adjustSize();
        return;
    }
    const double ratio = devicePixelRatioF();
    QImage image = pageImage(document_, current_, kUnitsPerInch * zoom_ * ratio);
    image.setDevicePixelRatio(ratio);
    view_->setPixmap(QPixmap::fromImage(image));
    view_->adjustSize();
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (zoomBox_ && kZoomChoices[zoomBox_->currentIndex()].factor <= 0)
        zoomChosen(zoomBox_->currentIndex());
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(current_ + 1);
        return;
    case Qt::Key_PageUp:
        showPage(current_ - 1);
        return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(document_.pageCount() - 1);
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

Document PreviewWindow::freshDocument() const
{
    return render_ ? render_() : document_;
}

bool PreviewWindow::printWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(document_.page.pageLayout());
    if (!document_.title.isEmpty())
        printer.setDocName(document_.title);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, document_.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (printDocument(freshDocument(), &printer))
        return true;
    QMessageBox::warning(this, windowTitle(), QStringLiteral("Não foi possível imprimir o relatório."));
    return false;
}

bool PreviewWindow::saveAsPdf()
{
    const QString suggested =
        (document_.title.isEmpty() ? QStringLiteral("relatorio") : document_.title) + QStringLiteral(".pdf");
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como PDF"), suggested,
                                                      QStringLiteral("Arquivos PDF (*.pdf)"));
    if (path.isEmpty())
        return false;
    if (exportPdf(freshDocument(), path))
        return true;
    QMessageBox::warning(this, windowTitle(), QStringLiteral("Não foi possível gravar o arquivo PDF."));
    return false;
}

} // namespace rpt
