/*
 * Provides the frame shared by the screens: a frameless, fixed-size modal dialog that is freed
 * when closed. While the screen is shown, an application-wide key filter lets formKeyDown preview
 * each key once, before the focused control gets it. closeScreen uses typedRow, rowTyped and
 * saveTypedRow to decide whether a row being edited is dropped, saved, or keeps the screen open.
 * leaveTypedRow reads the save question's answer through SaveQuestionWatch. The free functions
 * turn an edit's background yellow while it has the focus, and move the focus along the tab order
 * for Enter and the arrow keys.
 */
#include "platform/ui/Screen.h"

#include "platform/dataset/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/RecordActions.h"
#include "platform/ui/ShownData.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

namespace ui {

Screen::Screen(QWidget* parent, const QSize& size) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFixedSize(size);
    setModal(true);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_DeleteOnClose);
    followFile(this);
}

Screen::~Screen()
{
    // Removes the filter when the screen is destroyed while still filtering, that is, without a
    // hide event having removed it.
    if (filtering_)
        qApp->removeEventFilter(this);
}

Picture* Screen::setBackground(const QString& name, const QString& title, Marks marks)
{
    // The picture is created only once. Later calls repaint the same picture and lower it again,
    // so controls made before the call stay above it.
    if (!background_)
        background_ = ui::make<Picture>(this, name, rect());
    background_->setObjectName(name);
    background_->setPixmap(paintBackground(size(), title, marks));
    background_->lower();
    title_ = title;
    // A window title set before this call takes precedence over the painted title.
    if (windowTitle().isEmpty())
        setWindowTitle(title);
    return background_;
}

Picture* Screen::setCloseSpot(const QString& name, const QString& hint)
{
    // On a standard 884-wide screen the spot sits at x 851, and it follows the right edge: on a
    // 900-wide screen it lands at 867.
    auto* spot =
        ui::make<Picture>(this, name, QRect(851, 6, 22, 22).translated(width() - kScreenSize.width(), 0));
    spot->makeHotSpot(hint);
    spot->raise();
    connect(spot, &Picture::clicked, this, &Screen::closeScreen);
    return spot;
}

void Screen::closeScreen()
{
    // Cleared before the save, so only a stayOpenForNextStep call made during this close keeps the
    // screen open. It is cleared again afterwards, so the next close starts fresh.
    stayOpen_ = false;
    ds::DataSet* row = typedRow();
    const bool typed = row && row->isEditing() && rowTyped();
    if (!leaveTypedRow(row, typed, [this] { saveTypedRow(); }))
        return;
    if (stayOpen_) {
        stayOpen_ = false;
        return;
    }
    cleanUp();
    close();
}

bool Screen::rowTyped() const
{
    // The const_cast is needed only because holdsTypedValues takes a non-const window, and that
    // function only searches the window's children.
    return holdsTypedValues(typedRow(), const_cast<Screen*>(this));
}

bool holdsTypedValues(ds::DataSet* dataSet, QWidget* window)
{
    if (!dataSet || !dataSet->isEditing())
        return false;
    // The dataset's own comparison with the row's start is checked first. Then come text in field
    // links and open grid cells, counted only when they are bound to this dataset, so edits
    // belonging to another dataset on the same screen are ignored.
    if (dataSet->rowChanged())
        return true;
    if (!window)
        return false;
    const auto links = window->findChildren<FieldLink*>();
    for (const FieldLink* link : links)
        if (link->modified() && link->dataSet() == dataSet)
            return true;
    const auto grids = window->findChildren<DBGrid*>();
    for (const DBGrid* grid : grids)
        if (grid->isEditingCell() && grid->dataSet() == dataSet)
            return true;
    return false;
}

bool leaveTypedRow(ds::DataSet* dataSet, bool typed, const std::function<void()>& save)
{
    if (!dataSet || !dataSet->isEditing())
        return true;
    if (!typed) {
        dataSet->cancel();
        return true;
    }
    // The watch must live across save(), so that confirmSave, called inside the screen's save,
    // records whether it asked and what the answer was. If the save posted, or the answer was No,
    // the window may close. If the answer was Yes but the row is still editing, or the question
    // was never asked, the screen stays open.
    SaveQuestionWatch answer;
    save();
    if (!dataSet->isEditing())
        return true;
    if (answer.asked() && !answer.yes()) {
        dataSet->cancel();
        return true;
    }
    return false;
}

void Screen::formKeyDown(QKeyEvent* event)
{
    // Runs only when key navigation is on. Accepting the event makes eventFilter keep the key from
    // the control.
    if (keyNavigation_ && NavegaCampos(this, event))
        event->accept();
}

void Screen::showEvent(QShowEvent* event)
{
    centreOnScreen(this);
    // Before the screen's own showing computes anything from the rows.
    refreshShownData(this);
    if (focusColours_)
        MudaFoco(this);
    // The flag makes sure the filter is installed only once per showing. hideEvent removes it.
    if (!filtering_) {
        qApp->installEventFilter(this);
        filtering_ = true;
    }
    QDialog::showEvent(event);
    // Runs after QDialog::showEvent and after MudaFoco, and only on the first showing.
    if (!shownOnce_) {
        shownOnce_ = true;
        firstShow();
    }
}

void Screen::hideEvent(QHideEvent* event)
{
    if (filtering_) {
        qApp->removeEventFilter(this);
        filtering_ = false;
    }
    QDialog::hideEvent(event);
}

void Screen::keyPressEvent(QKeyEvent* event)
{
    // A screen closes by its close control only: Esc and Enter are not the dialog's.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ignoring these keys skips QDialog's own handling, which would reject the dialog on Esc
        // and press the default button on Enter.
        event->ignore();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool Screen::eventFilter(QObject* watched, QEvent* event)
{
    // Key preview: the screen sees a key once, when it reaches the focused control.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this)
        return QDialog::eventFilter(watched, event);
    QWidget* focus = QApplication::focusWidget();
    // A key press moves from the focused control up through its parents, and each step passes this
    // filter. Only the step at the focused control, or at the screen itself when the focus is
    // elsewhere, is previewed.
    const bool first = focus && focus->window() == this ? widget == focus : widget == this;
    if (!first)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The event starts ignored, so only an accept made by formKeyDown signals that the key was
    // consumed.
    key->ignore();
    formKeyDown(key);
    if (key->isAccepted())
        return true;
    key->accept(); // controls start from an accepted event, as Qt delivers them
    return QDialog::eventFilter(watched, event);
}

void centreOnScreen(QWidget* window)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Example: an available area of 1920 x 1040 at the origin has its centre at (959, 519), so an
    // 884 x 664 screen is moved to (517, 187).
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

bool takesFocusColours(QWidget* control)
{
    // Controls with FocusHandlers always qualify. Masked edits, date pickers and rich text edits
    // are ruled out before the line-edit test.
    if (dynamic_cast<FocusHandlers*>(control))
        return true;
    if (qobject_cast<MaskEdit*>(control) || qobject_cast<DatePicker*>(control) ||
        qobject_cast<QTextEdit*>(control))
        return false;
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control)) {
        // The line edits inside combos and spin boxes are not edits of the screen.
        for (QWidget* p = control->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
                return false;
        return true;
    }
    return false;
}

namespace {

void setBase(QWidget* control, const QColor& color)
{
    QPalette p = control->palette();
    p.setColor(QPalette::Base, color);
    control->setPalette(p);
}

// For edits and memos that are not ours and so have no handlers to replace.
class FocusColourFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            EnterEx(static_cast<QWidget*>(watched));
        else if (event->type() == QEvent::FocusOut)
            ExitEx(static_cast<QWidget*>(watched));
        // Returns false so the focus event still reaches the control.
        return false;
    }
};

} // namespace

void MudaFoco(QWidget* screen)
{
    const auto widgets = screen->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!takesFocusColours(w))
            continue;
        if (auto* handlers = dynamic_cast<FocusHandlers*>(w)) {
            handlers->onEnter = EnterEx;
            handlers->onExit = ExitEx;
        } else if (!w->findChild<FocusColourFilter*>(QString(), Qt::FindDirectChildrenOnly)) {
            w->installEventFilter(new FocusColourFilter(w));
        }
    }
}

void EnterEx(QWidget* control)
{
    if (takesFocusColours(control))
        setBase(control, QColor(255, 255, 0));
}

void ExitEx(QWidget* control)
{
    // Restores the application palette's base colour, not whatever base the control had before.
    if (takesFocusColours(control))
        setBase(control, QApplication::palette().color(QPalette::Base));
}

bool moveFocus(QWidget* window, bool forward)
{
    QWidget* start = QApplication::focusWidget();
    if (!start || start->window() != window)
        start = window;
    QWidget* w = start;
    // Stops when the chain comes back to the start, or after 10000 steps. Along the way it skips
    // widgets of other windows, widgets with a focus proxy, and widgets that are hidden, disabled
    // or do not take tab focus.
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            return false;
        if (w->window() != window || w->focusProxy())
            continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled())
            continue;
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

bool NavegaCampos(QWidget* screen, QKeyEvent* event)
{
    const int key = event->key();
    const bool forward = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
    if (!forward && key != Qt::Key_Up)
        return false;
    // Only bare keys count, with the keypad allowed, so Shift+Enter or Ctrl+Down stays with the
    // control.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    QWidget* window = screen->window();
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != window)
        return false;
    for (QWidget* w = focus; w && w != window; w = w->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(w))
            return false; // grids and lists move their own rows
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->view() && combo->view()->isVisible())
            return false; // an open drop-down list keeps its keys
    }
    moveFocus(window, forward);
    // The key is consumed whether or not moveFocus found a control to move to.
    return true;
}

} // namespace ui
