#pragma once
// Helpers that the screen tests share: typing any text (accents included),
// pressing keys and letting the event loop run.
#include <QString>
#include <QStringList>
#include <QWidget>

namespace testkit {

// Types the text into the widget one character at a time, as a keyboard would.
// Unlike QTest::keyClicks it also types characters outside ASCII ("ç", "ã", "É").
void typeText(QWidget* widget, const QString& text);

// Presses and releases one key on the widget.
void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Shows a screen as the menu would, but not modally, and waits until it is the active window; the test
// keeps it (it is not deleted on close). False when it never became active.
bool showScreen(QWidget* screen);

// Clicks the picture of that name on the screen, which must be visible (a hidden twin takes no click).
void clickPicture(QWidget* screen, const QString& name);

// Runs the event loop until no event is pending (posted events and deferred deletes included).
void waitEvents(int rounds = 5);

// The widget of that objectName below parent, or nullptr.
template <typename T = QWidget> T* child(QObject* parent, const QString& name)
{
    return parent->findChild<T*>(name);
}

// Collects every Qt warning while it lives (to show that an action warns of nothing).
class WarningCatcher {
  public:
    WarningCatcher();
    ~WarningCatcher();
    static QStringList& caught();

  private:
    QtMessageHandler previous_;
};

} // namespace testkit
