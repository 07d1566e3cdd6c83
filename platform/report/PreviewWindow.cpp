/*
 * Shows a report's pages one at a time in a modal dialog over a ReportPages, which lays pages out
 * as they are asked for. A zero-interval timer counts the remaining pages in slices of about 30 ms
 * while the window is idle. busy_ is raised around every other layout (showing a page, counting to
 * the end, printing, saving a PDF, building the document), so that an idle slice reached through
 * processEvents does nothing meanwhile. Buttons, the page entry, zoom and keys all lead to
 * showPage and refresh, which renders the current page into the label. Printing counts every page
 * first, and both printing and saving report their outcome through the dialog seam.
 */
#include "platform/report/PreviewWindow.h"

#include "platform/common/ErrorKind.h"
#include "platform/common/PreviewDialogs.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PrintSystem.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageRanges>
#include <QPixmap>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace rpt {

namespace {
// Zoom choices: a factor, or 0 for the whole page and -1 for the page's width.
struct ZoomChoice {
    // The caption shown in the zoom box, as UTF-8.
    const char* text;
    // A zoom factor, or 0 and -1 for the choices that fit the page to the view.
    double factor;
};
// The combo box is filled in this order, and zoomChosen and eventFilter index this table by the
// box's current index, so the two must stay in step.
const ZoomChoice kZoomChoices[] = {
    {"Página inteira", 0}, {"Largura da página", -1},
    {"50%", 0.5},          {"75%", 0.75},
    {"100%", 1.0},         {"150%", 1.5},
    {"200%", 2.0},
};
// Index of "Largura da página" in kZoomChoices.
constexpr int kPageWidth = 1;
// A wait longer than this shows its progress.
constexpr int kProgressAfterMs = 1000;
// Idle-time layout works in slices this long, so the window keeps answering.
constexpr int kIdleSliceMs = 30;
} // namespace

// Builds the toolbar and the scroll area, shows page 0 at once through refresh, and only then
// creates the idle counting timer, which is started only when the pages are not yet all counted.
PreviewWindow::PreviewWindow(Report* report, PreviewDialogs& dialogs, QWidget* parent)
    : QDialog(parent), pages_(std::make_unique<ReportPages>(report)), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    // The report's title; a report without one goes by the name its print job takes.
    const QString title = pages_->title().isEmpty() ? pages_->jobName() : pages_->title();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Visualização de impressão") : title);
    setModal(true);

    auto* buttons = new QHBoxLayout;
    // Auto-default is turned off for every button, so that none of them becomes the dialog's
    // default and takes the Enter meant for the page entry.
    auto button = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    first_ = button(QStringLiteral("btPrimeira"), QStringLiteral("Primeira"));
    prior_ = button(QStringLiteral("btAnterior"), QStringLiteral("Anterior"));
    auto* pageCaption = new QLabel(QStringLiteral("Página"), this);
    pageCaption->setObjectName(QStringLiteral("lbPagina"));
    buttons->addWidget(pageCaption);
    // "N de M"; a page number typed here and confirmed with Enter is shown. Its width is fixed,
    // so that the buttons stay where they are when the page count arrives.
    pageEntry_ = new QLineEdit(this);
    pageEntry_->setObjectName(QStringLiteral("edPagina"));
    pageEntry_->setAlignment(Qt::AlignCenter);
    pageEntry_->setToolTip(QStringLiteral("Digite o número de uma página e tecle Enter para vê-la"));
    const QMargins margins = pageEntry_->textMargins() + pageEntry_->contentsMargins();
    // The width fits six digits on each side of "de", plus the text and contents margins and 12
    // pixels of slack.
    pageEntry_->setFixedWidth(
        pageEntry_->fontMetrics().horizontalAdvance(QStringLiteral("000000 de 000000")) + margins.left() +
        margins.right() + 12);
    // The filter selects the entry's text when it takes the focus.
    pageEntry_->installEventFilter(this);
    buttons->addWidget(pageEntry_);
    next_ = button(QStringLiteral("btProxima"), QStringLiteral("Próxima"));
    last_ = button(QStringLiteral("btUltima"), QStringLiteral("Última"));
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cbZoom"));
    for (const ZoomChoice& z : kZoomChoices)
        zoomBox_->addItem(QString::fromUtf8(z.text));
    // A page opens whole in width, landscape ones included.
    zoomBox_->setCurrentIndex(kPageWidth);
    buttons->addWidget(zoomBox_);
    buttons->addStretch();
    QPushButton* print = button(QStringLiteral("btImprimir"), QStringLiteral("Imprimir..."));
    QPushButton* pdf = button(QStringLiteral("btSalvarPdf"), QStringLiteral("Salvar PDF..."));
    QPushButton* close = button(QStringLiteral("btFechar"), QStringLiteral("Fechar"));

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrollPagina"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    // The label is given to the scroll area by setWidget, which then owns it.
    view_ = new QLabel;
    view_->setObjectName(QStringLiteral("imgPagina"));
    scroll_->setWidget(view_);
    // The viewport's resize events recompute a fitting zoom, and the scroll area's key presses
    // turn pages.
    scroll_->viewport()->installEventFilter(this);
    scroll_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(scroll_, 1);

    connect(first_, &QPushButton::clicked, this, [this] { showPage(0); });
    // showPage clamps the index, so these buttons need no bounds checks of their own.
    connect(prior_, &QPushButton::clicked, this, [this] { showPage(current_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(current_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { showLastPage(); });
    connect(pageEntry_, &QLineEdit::returnPressed, this, [this] { pageTyped(); });
    // This is connected after the initial setCurrentIndex, so the page-width zoom takes effect
    // only when the viewport's first resize reaches eventFilter; until then zoom_ stays 1.0.
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this](int index) { zoomChosen(index); });
    connect(print, &QPushButton::clicked, this, [this] { printWithDialog(); });
    connect(pdf, &QPushButton::clicked, this, [this] { saveAsPdf(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    QSize size(900, 700);
    if (QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableSize() * 0.9);
    resize(size);
    // The first page is laid out and shown here, before any counting starts.
    refresh();

    counting_ = new QTimer(this);
    // A zero interval makes the timer fire whenever the event loop has nothing else to do.
    counting_->setInterval(0);
    connect(counting_, &QTimer::timeout, this, [this] { countInIdleTime(); });
    if (!pages_->counted())
        counting_->start();
}

PreviewWindow::~PreviewWindow() = default;

Document PreviewWindow::document()
{
    // The rollback restores the previous value on return, so this nests inside another busy
    // section without clearing its flag.
    const QScopedValueRollback<bool> busy(busy_, true);
    return pages_->document();
}

// A slice of the layout at a time, so the window answers while the page count is found.
void PreviewWindow::countInIdleTime()
{
    // Progress callbacks call processEvents, which can fire this timer in the middle of another
    // layout; the slice then waits for a later tick.
    if (busy_)
        return;
    const QScopedValueRollback<bool> busy(busy_, true);
    QElapsedTimer slice;
    slice.start();
    // The predicate ends the slice once 30 ms have passed; the page number it receives is not
    // needed.
    pages_->countAll([&slice](int) { return slice.elapsed() < kIdleSliceMs; });
    if (pages_->counted())
        counting_->stop();
    // The buttons and the "de ..." text follow whatever the slice found.
    updateNavigation();
}

// Progress for a layout that may take long: shown after a second, with a button that stops it.
ReportPages::Progress PreviewWindow::progress(const QString& text, int upTo)
{
    // A maximum of 0 gives a busy indicator until the page total is known. The dialog, clock and
    // last update time are shared pointers, so that every copy of the returned callback shares the
    // same state.
    auto dialog = std::make_shared<QProgressDialog>(text, QStringLiteral("Cancelar"), 0, 0, this);
    dialog->setObjectName(QStringLiteral("ProgressoRelatorio"));
    dialog->setWindowTitle(windowTitle());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(kProgressAfterMs);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // Starting at -1000 lets the first call pass the 50 ms throttle.
    auto lastUpdate = std::make_shared<qint64>(-1000);
    return [this, dialog, clock, lastUpdate, text, upTo](int pagesDone) {
        // At most one update every 50 ms; calls in between report only whether Cancel was pressed.
        if (clock->elapsed() - *lastUpdate < 50)
            return !dialog->wasCanceled();
        *lastUpdate = clock->elapsed();
        // The total is known only once all pages are counted, and is capped to upTo. For example,
        // 120 pages with upTo 37 show "Página n de 37"; an unknown total shows just "Página n".
        int total = pages_->counted() ? pages_->count() : 0;
        if (upTo > 0 && total > 0)
            total = std::min(total, upTo);
        dialog->setMaximum(total);
        dialog->setLabelText(total ? QStringLiteral("%1\nPágina %2 de %3").arg(text).arg(pagesDone).arg(total)
                                   : QStringLiteral("%1\nPágina %2").arg(text).arg(pagesDone));
        // The dialog is shown by hand once a second has passed, whatever its own estimate of the
        // remaining time would decide.
        if (clock->elapsed() >= kProgressAfterMs && !dialog->isVisible())
            dialog->show();
        dialog->setValue(total ? std::min(pagesDone, total) : 0);
        // Events are processed only while the dialog is visible, so that its Cancel button can be
        // pressed. This can also run the idle timer, which busy_ holds off.
        if (dialog->isVisible())
            QCoreApplication::processEvents();
        return !dialog->wasCanceled();
    };
}

void PreviewWindow::showPage(int index)
{
    // Negative indexes become 0. A known count caps the index at the last page, and an empty
    // report stays at 0.
    index = std::max(0, index);
    if (pages_->counted())
        index = std::min(index, std::max(0, pages_->count() - 1));
    // Asking for the current page lays nothing out, but the view is still refreshed.
    if (index != current_) {
        const QScopedValueRollback<bool> busy(busy_, true);
        if (!pages_->page(index, progress(QStringLiteral("Preparando a página %1...").arg(index + 1))))
            index = std::max(0, std::min(index, pages_->count() - 1)); // past the end, or stopped
        current_ = index;
    }
    refresh();
}

void PreviewWindow::showLastPage()
{
    {
        const QScopedValueRollback<bool> busy(busy_, true);
        // When counting is cancelled, the current page stays shown.
        if (!pages_->countAll(progress(QStringLiteral("Preparando as páginas do relatório..."))))
            return;
    }
    // An empty report gives -1 here, which showPage turns into 0.
    showPage(pages_->count() - 1);
}

void PreviewWindow::setZoom(double zoom)
{
    // Any zoom, typed or computed, is kept between 0.1 and 8.0.
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    refresh();
}

void PreviewWindow::zoomChosen(int index)
{
    // An index of -1 (no choice) or any index beyond the table is ignored.
    if (index < 0 || index >= int(std::size(kZoomChoices)))
        return;
    const double factor = kZoomChoices[index].factor;
    const QSizeF paper = pages_->pageSetup().paperSize();
    // Four pixels are kept free around the page.
    const QSize room = scroll_->viewport()->size() - QSize(4, 4);
    if (factor == 0)
        setZoom(std::min(room.width() / paper.width(), room.height() / paper.height()));
    else if (factor < 0) // leaving room for the scroll bar a page taller than the view brings
        setZoom((room.width() - (scroll_->verticalScrollBar()->isVisible()
                                     ? 0
                                     : scroll_->verticalScrollBar()->sizeHint().width())) /
                paper.width());
    else
        setZoom(factor);
}

void PreviewWindow::refresh()
{
    const Page* page = pages_->page(current_);
    updateNavigation();
    // With no page to show, the label is cleared and shrunk.
    if (!page) {
        view_->setPixmap(QPixmap());
        view_->adjustSize();
        return;
    }
    const double ratio = devicePixelRatioF();
    // The image is rendered at the zoom times the screen's pixel ratio, so that on a ratio-2
    // screen it has twice the pixels. setDevicePixelRatio keeps it at its logical size on screen.
    QImage image = pageImage(*page, pages_->pageSetup(), kUnitsPerInch * zoom_ * ratio);
    image.setDevicePixelRatio(ratio);
    view_->setPixmap(QPixmap::fromImage(image));
    view_->adjustSize();
}

// The page entry and the buttons, as far as the pages are known.
void PreviewWindow::updateNavigation()
{
    const bool counted = pages_->counted();
    const int count = pages_->count();
    // A number being typed stays as it is; a text chosen to be typed over stays chosen.
    const int shown = counted && count == 0 ? 0 : current_ + 1;
    const QString text =
        counted ? QStringLiteral("%1 de %2").arg(shown).arg(count) : QStringLiteral("%1 de ...").arg(shown);
    // The text is left alone while the user is editing it in the focused entry.
    if (text != pageEntry_->text() && !(pageEntry_->hasFocus() && pageEntry_->isModified())) {
        // The choice of whether all the text was selected is remembered, because setText clears
        // the selection.
        const bool chosen = pageEntry_->selectedText() == pageEntry_->text();
        pageEntry_->setText(text);
        pageEntry_->setModified(false);
        if (chosen)
            pageEntry_->selectAll();
    }
    // While the count is unknown, Próxima and Última stay enabled.
    const bool more = !counted || current_ + 1 < count;
    first_->setEnabled(current_ > 0);
    prior_->setEnabled(current_ > 0);
    next_->setEnabled(more);
    last_->setEnabled(more);
}

// The number at the start of the entry ("37", "37 de 120"): that page, or the last one when the
// report has fewer.
void PreviewWindow::pageTyped()
{
    // At most nine digits, so that toInt stays within int range (999999999 < 2147483647).
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d{1,9})"));
    const QRegularExpressionMatch typed = number.match(pageEntry_->text());
    pageEntry_->setModified(false);
    // Zero, or text with no leading number, restores the entry's text instead of moving.
    if (typed.hasMatch() && typed.captured(1).toInt() > 0)
        showPage(typed.captured(1).toInt() - 1);
    else
        updateNavigation();
    // The text is selected again, so that the next number typed replaces it.
    pageEntry_->selectAll();
}

// A zoom that fits the page follows the room the page has. The page entry comes into focus with
// its text chosen, so that a number typed replaces it (after a click, once the button is let go).
bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pageEntry_) {
        if (event->type() == QEvent::FocusIn) {
            const bool byMouse = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            // A click's press and release place the cursor and would undo a selection made now, so
            // selection waits for the release.
            chooseOnRelease_ = byMouse;
            if (!byMouse)
                QTimer::singleShot(0, pageEntry_, &QLineEdit::selectAll);
        } else if (event->type() == QEvent::MouseButtonRelease && chooseOnRelease_) {
            chooseOnRelease_ = false;
            QTimer::singleShot(0, pageEntry_, &QLineEdit::selectAll);
        }
    }
    // PageDown and PageUp on the page itself: the scroll area would only scroll, and a page that
    // fits the view has nothing to scroll.
    if (watched == scroll_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_PageDown || key == Qt::Key_PageUp) &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            scrollOrTurn(key == Qt::Key_PageDown);
            // The key is consumed, so the scroll area does not scroll as well.
            return true;
        }
    }
    // Factors of 0 and below depend on the viewport's size, so each resize recomputes them.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && zoomBox_ &&
        kZoomChoices[zoomBox_->currentIndex()].factor <= 0)
        zoomChosen(zoomBox_->currentIndex());
    return QDialog::eventFilter(watched, event);
}

// The page scrolls while there is more of it that way; at its end the next page shows from its
// top, or the page before from its foot.
void PreviewWindow::scrollOrTurn(bool down)
{
    QScrollBar* bar = scroll_->verticalScrollBar();
    // While the scroll bar can still move in that direction, the key scrolls by one page step.
    if (down ? bar->value() < bar->maximum() : bar->value() > bar->minimum()) {
        bar->triggerAction(down ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
        return;
    }
    const int before = current_;
    showPage(current_ + (down ? 1 : -1));
    // A page was turned: going down shows its top, going up its foot. At either end of the report
    // nothing moves.
    if (current_ != before)
        bar->setValue(down ? bar->minimum() : bar->maximum());
}

// PageUp and PageDown that reach the dialog itself turn pages directly. Ctrl+Home and Ctrl+End go
// to the first and last page, and every other key goes to QDialog.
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
            showLastPage();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

namespace {

QString orNone(const QString& reason)
{
    // An empty reason from the print system is shown as "nenhuma".
    return reason.isEmpty() ? QStringLiteral("nenhuma") : reason;
}

} // namespace

bool PreviewWindow::printWithDialog()
{
    const QString caption = windowTitle();
    // These are only warnings: the print dialog still opens afterwards, since a PDF file can be
    // printed without a printer.
    if (dialogs_.installedPrinters().isEmpty()) {
        // Without its print service the machine lists no printer, though it may have several.
        QString down;
        if (!printSystem().running(&down))
            dialogs_.warn(
                QStringLiteral("O serviço de impressão deste computador não está funcionando, por isso "
                               "nenhuma impressora aparece.\n"
                               "O relatório pode ser impresso apenas em um arquivo PDF até que o "
                               "serviço de impressão seja iniciado.\n"
                               "Mensagem do sistema de impressão: %1")
                    .arg(orNone(down)),
                caption);
        else
            dialogs_.warn(QStringLiteral("Nenhuma impressora está instalada neste computador.\n"
                                         "O relatório pode ser impresso apenas em um arquivo PDF."),
                          caption);
    }
    {
        const QScopedValueRollback<bool> busy(busy_, true);
        // Every page is counted first, so that the print dialog knows the page total; cancelling
        // ends printing here.
        if (!pages_->countAll(progress(QStringLiteral("Contando as páginas do relatório..."))))
            return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pages_->pageSetup().pageLayout());
    if (!pages_->jobName().isEmpty())
        printer.setDocName(pages_->jobName());
    // A report of no pages is still offered as one page.
    if (!dialogs_.choosePrinter(&printer, std::max(1, pages_->count())))
        return false;
    // The message names the output file when there is one, else the printer.
    const QString where =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    // A printer's queue is handed the job by us, so that a refusal is known; a file is written here.
    const bool toQueue = printer.outputFileName().isEmpty() && !printer.printerName().isEmpty();
    PrintOutcome outcome;
    QString reason;
    {
        const QScopedValueRollback<bool> busy(busy_, true);
        const QPageRanges chosen = printer.pageRanges();
        const ReportPages::Progress shown =
            progress(QStringLiteral("Imprimindo o relatório..."), chosen.isEmpty() ? 0 : chosen.lastPage());
        outcome =
            toQueue ? submitReport(*pages_, &printer, shown, &reason) : printReport(*pages_, &printer, shown);
    }
    // The page shown is refreshed once printing's layout is done.
    refresh();
    switch (outcome) {
    case PrintOutcome::Printed:
        return true;
    case PrintOutcome::NotStarted:
        dialogs_.warn(QStringLiteral("Não foi possível iniciar a impressão em \"%1\".\n"
                                     "Verifique se a impressora está ligada e disponível e tente novamente.")
                          .arg(where),
                      caption);
        return false;
    case PrintOutcome::Failed:
        dialogs_.warn(QStringLiteral("Não foi possível concluir a impressão em \"%1\".\n"
                                     "Verifique a impressora e imprima o relatório novamente.")
                          .arg(where),
                      caption);
        return false;
    case PrintOutcome::Refused:
        dialogs_.warn(QStringLiteral("A impressora \"%1\" recusou o relatório e nada foi impresso.\n"
                                     "Motivo informado pelo sistema de impressão: %2")
                          .arg(where, reason.isEmpty() ? QStringLiteral("nenhum") : reason),
                      caption);
        return false;
    case PrintOutcome::Waiting:
        // The job is in the queue: it prints by itself once the queue is resumed.
        dialogs_.warn(
            QStringLiteral("A impressora \"%1\" recebeu o relatório, mas a fila de impressão dela está "
                           "pausada.\n"
                           "O relatório será impresso quando a fila for retomada.\n"
                           "Mensagem do sistema de impressão: %2")
                .arg(where, orNone(reason)),
            caption);
        // A job waiting on a paused queue counts as printed.
        return true;
    case PrintOutcome::ServiceDown:
        dialogs_.warn(
            QStringLiteral("O serviço de impressão deste computador não está funcionando, e nada foi "
                           "impresso em \"%1\".\n"
                           "Inicie o serviço de impressão e imprima o relatório novamente.\n"
                           "Mensagem do sistema de impressão: %2")
                .arg(where, orNone(reason)),
            caption);
        return false;
    case PrintOutcome::PrinterGone:
        dialogs_.warn(QStringLiteral("A impressora \"%1\" não existe mais neste computador, e nada foi "
                                     "impresso.\n"
                                     "Escolha outra impressora e imprima o relatório novamente.\n"
                                     "Mensagem do sistema de impressão: %2")
                          .arg(where, orNone(reason)),
                      caption);
        return false;
    case PrintOutcome::Cancelled:
        // A cancelled print ends without a message.
        break;
    }
    return false;
}

namespace {

// Why a PDF could not be saved, in the user's words.
QString saveFailureCause(errors::ErrorKind kind)
{
    // Full, ReadOnly and Io use the shared wording for their kind, CannotOpen gets its own, and
    // every other kind a general one.
    switch (kind) {
    case errors::ErrorKind::Full:
    case errors::ErrorKind::ReadOnly:
    case errors::ErrorKind::Io:
        return errors::errorReason(kind);
    case errors::ErrorKind::CannotOpen:
        return QStringLiteral("a pasta escolhida não existe ou não pôde ser aberta");
    default:
        break;
    }
    return QStringLiteral("o sistema não permitiu gravar o arquivo");
}

} // namespace

bool PreviewWindow::saveAsPdf()
{
    const QString name = pages_->jobName();
    // The file name suggested is the job name plus ".pdf", or "relatorio.pdf" when the job has no
    // name.
    const QString suggested = (name.isEmpty() ? QStringLiteral("relatorio") : name) + QStringLiteral(".pdf");
    const QString path = dialogs_.chooseSaveFile(QStringLiteral("Salvar como PDF"),
                                                 QStringLiteral("Arquivos PDF (*.pdf)|*.pdf"), suggested);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return false;
    SaveResult saved;
    {
        const QScopedValueRollback<bool> busy(busy_, true);
        saved = savePdf(*pages_, path, progress(QStringLiteral("Gravando o arquivo PDF...")));
    }
    refresh();
    // Saved gives true; any other outcome that is not Failed gives false with no message.
    if (saved.outcome != SaveOutcome::Failed)
        return saved.outcome == SaveOutcome::Saved;
    QString text = QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": %2.")
                       .arg(path, saveFailureCause(saved.kind));
    // When a file already exists at that path, the message adds that it was left unchanged.
    if (QFileInfo::exists(path))
        text += QStringLiteral("\nO arquivo que já existia com esse nome não foi alterado.");
    if (!saved.technical.isEmpty())
        text += QStringLiteral("\nMensagem do sistema: %1").arg(saved.technical);
    dialogs_.warn(text, windowTitle());
    return false;
}

} // namespace rpt
