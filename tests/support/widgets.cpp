/*
 * Drives widgets as a person would for the screen tests. Text is typed through QTest or hand-built
 * key events, clicks land on the child under a point, and a date picker is worked from a
 * space-separated script whose steps each end with a round of the event loop. workPicker uses
 * pickerText, cursorSpot and the focus-chain search to reach the picker's edit. WarningCatcher
 * replaces the Qt message handler while it lives and collects into one static list. cutTexts
 * measures grid cells with the grid's font to find text that would be clipped.
 */
#include "support/widgets.h"

#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace testkit {

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        // Printable ASCII goes through QTest::keyClick as a Latin-1 char; any other character,
        // such as "ç", becomes a text-only press/release pair sent straight to the widget.
        if (ch.unicode() < 128 && ch.isPrint()) {
            QTest::keyClick(widget, ch.toLatin1());
            continue;
        }
        // A key event that carries only its text, as an input method delivers it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, key, modifiers);
}

bool showScreen(QWidget* screen)
{
    // Cleared so that closing the screen leaves the test's pointer valid.
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    screen->show();
    screen->activateWindow();
    return QTest::qWaitForWindowActive(screen);
}

void clickPicture(QWidget* screen, const QString& name)
{
    QWidget* picture = screen->findChild<QWidget*>(name);
    ASSERT_NE(picture, nullptr) << name.toStdString();
    ASSERT_TRUE(picture->isVisible()) << name.toStdString();
    QTest::mouseClick(picture, Qt::LeftButton);
}

QLineEdit* pickerText(QWidget* picker)
{
    if (auto* edit = qobject_cast<QLineEdit*>(picker))
        return edit;
    return picker->findChild<QLineEdit*>();
}

QPoint cursorSpot(QLineEdit* edit, int position)
{
    // The middle of the run of points that put the cursor there.
    QVector<int> xs;
    // Scans every pixel column at mid-height; for example, if x 30..35 all map to the position, xs
    // holds six entries and xs[3] = 33 is taken. When no x maps there, x = 0 is used.
    for (int x = 0; x < edit->width(); ++x)
        if (edit->cursorPositionAt(QPoint(x, edit->height() / 2)) == position)
            xs << x;
    return QPoint(xs.isEmpty() ? 0 : xs[xs.size() / 2], edit->height() / 2);
}

void clickAt(QWidget* widget, const QPoint& point)
{
    QWidget* under = widget->childAt(point);
    QWidget* target = under ? under : widget;
    // The point is mapped into the child's coordinates so the click lands on the same spot of the
    // screen.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(widget, point));
}

namespace {

// The control that Tab leaves for this one.
QWidget* before(QWidget* control)
{
    // Walks backwards round the focus chain until it comes back to the control, skipping the
    // control's own children so a composite picker's inner edit is not taken as the control before
    // it.
    for (QWidget* w = control->previousInFocusChain(); w && w != control; w = w->previousInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy() &&
            !control->isAncestorOf(w))
            return w;
    return nullptr;
}

} // namespace

void workPicker(QWidget* picker, const QString& steps)
{
    QLineEdit* text = pickerText(picker);
    ASSERT_NE(text, nullptr);
    for (const QString& step : steps.split(u' ', Qt::SkipEmptyParts)) {
        const QString what = step.section(u':', 0, 0);
        // section(':', 1) keeps everything after the first colon, so "type:12:30" gives "12:30"; a
        // step with no colon gives an empty value, and "click" alone means position 0.
        const QString value = step.section(u':', 1);
        if (what == QLatin1String("tab")) {
            QWidget* previous = before(picker);
            ASSERT_NE(previous, nullptr);
            previous->setFocus(Qt::OtherFocusReason);
            // Focus goes to the preceding control and Tab is pressed there, so the picker gains
            // focus by Tab as when a user tabs in.
            QTest::keyClick(previous, Qt::Key_Tab);
            ASSERT_TRUE(picker->hasFocus() || text->hasFocus()) << step.toStdString();
        } else if (what == QLatin1String("click")) {
            QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, cursorSpot(text, value.toInt()));
        } else if (what == QLatin1String("all")) {
            QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        } else if (what == QLatin1String("type")) {
            typeText(picker, value);
        } else if (what == QLatin1String("leave")) {
            QTest::keyClick(picker, Qt::Key_Tab);
        } else {
            FAIL() << "unknown step " << step.toStdString();
        }
        waitEvents(1);
    }
}

void waitEvents(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        // Deferred deletes are flushed explicitly because processEvents does not run them from
        // inside a nested event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

WarningCatcher::WarningCatcher()
{
    caught().clear();
    // A captureless lambda is needed to convert to a QtMessageHandler function pointer, which is
    // why the list is a static reached through caught(). Debug and info messages are dropped and
    // the previous handler is not called.
    previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            caught() << text;
    });
}

WarningCatcher::~WarningCatcher()
{
    qInstallMessageHandler(previous_);
}

QStringList& WarningCatcher::caught()
{
    static QStringList list;
    return list;
}

QStringList cutTexts(ui::DBGrid* grid, int column, int first, int last)
{
    const QFontMetrics metrics(grid->font());
    const int rows = grid->model()->rowCount();
    QStringList cut;
    // A negative first starts at row 0, and last < 0 runs to the final row.
    for (int r = qMax(0, first); r < rows && (last < 0 || r <= last); ++r) {
        const QString text = grid->cellText(r, column);
        // Width minus 9 is 4 pixels of padding on each side plus one for the grid line; a column
        // 100 wide leaves 91. A text is counted as cut when eliding at that width changes it.
        if (metrics.elidedText(text, Qt::ElideRight, grid->columnWidth(column) - 9) != text)
            cut << text;
    }
    return cut;
}

} // namespace testkit
