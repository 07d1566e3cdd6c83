#pragma once
// Helpers that the screen tests share: typing any text (accents included),
// pressing keys and letting the event loop run.
#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
namespace ui {
class DBGrid;
}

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

// The edit of a date picker, where its text is and clicks land: the picker itself when it is one.
QLineEdit* pickerText(QWidget* picker);

// A spot where a click puts the edit's cursor at that position of its text.
QPoint cursorSpot(QLineEdit* edit, int position);

// Clicks at that point of the widget as a mouse does: on the control under the pointer there.
void clickAt(QWidget* widget, const QPoint& point);

// Works a date picker as a person does, step by step. The steps, separated by spaces: "tab"
// (reached by Tab from the control before it), "click:N" (a click that puts the cursor at position
// N of "dd/mm/yyyy"), "all" (Ctrl+A), "type:TEXT" (keys) and "leave" (Tab out of it).
void workPicker(QWidget* picker, const QString& steps);

// The texts of a grid's column that the grid cuts as it paints them (a cell keeps 4 pixels at each
// side and gives one to the grid line), among rows first..last (every row when last < 0).
QStringList cutTexts(ui::DBGrid* grid, int column, int first = 0, int last = -1);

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
