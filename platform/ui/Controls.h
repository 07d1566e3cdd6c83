#pragma once
// The plain controls of the screens. Each one carries its component name as objectName.
#include "platform/ui/Artwork.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>
#include <functional>

namespace ui {

// Creates a control with its component name and place.
template <typename T> T* make(QWidget* parent, const QString& name, const QRect& geometry = QRect())
{
    auto* widget = new T(parent);
    widget->setObjectName(name);
    if (geometry.isValid())
        widget->setGeometry(geometry);
    return widget;
}

// The enter and exit handlers of an edit or memo (replaced by the focus colours).
class FocusHandlers {
  public:
    virtual ~FocusHandlers() = default;
    std::function<void(QWidget*)> onEnter;
    std::function<void(QWidget*)> onExit;

  protected:
    void entered(QWidget* self)
    {
        if (onEnter)
            onEnter(self);
    }
    void left(QWidget* self)
    {
        if (onExit)
            onExit(self);
    }
};

// A picture: stretched content, or transparent as a hot spot over painted artwork.
// Clicks and mouse moves are signals; a hint shows as a tool tip.
class Picture : public QWidget {
    Q_OBJECT
  public:
    explicit Picture(QWidget* parent = nullptr);
    void setPixmap(const QPixmap& pixmap);
    QPixmap pixmap() const { return pixmap_; }
    // What a disabled picture shows instead (none: the same picture).
    void setDisabledPixmap(const QPixmap& pixmap);
    void clear() { setPixmap(QPixmap()); }
    bool isEmpty() const { return pixmap_.isNull(); }
    void setStretch(bool stretch);
    void setHint(const QString& hint) { setToolTip(hint); }
    // A hot spot: no content of its own, hand cursor.
    void makeHotSpot(const QString& hint);

  signals:
    void clicked();
    void mouseMoved();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QPixmap pixmap_;
    QPixmap disabledPixmap_;
    bool stretch_ = true;
    bool pressed_ = false;
};

// A picture button: the label painted in the picture in the given look; greyed while disabled.
Picture* createPictureButton(QWidget* parent, const QString& name, const QString& label, ButtonLook look,
                             const QRect& geometry);

// A panel, optionally with a caption painted in it.
class Panel : public QFrame {
    Q_OBJECT
  public:
    explicit Panel(QWidget* parent = nullptr);
    void setCaption(const QString& caption, Qt::Alignment alignment = Qt::AlignCenter);
    QString caption() const { return caption_; }
    void setColor(const QColor& color);
    void setCaptionFont(const QFont& font, const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    QColor captionColor_;
};

class Edit : public QLineEdit, public FocusHandlers {
    Q_OBJECT
  public:
    explicit Edit(QWidget* parent = nullptr) : QLineEdit(parent) {}

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class Memo : public QPlainTextEdit, public FocusHandlers {
    Q_OBJECT
  public:
    explicit Memo(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// Digits typed one after another into a "dd/mm/yyyy" masked date (a masked edit, a data-aware
// edit under a date mask, the date picker) make one run, which ends at any other key, a click or
// a text changed otherwise. The run's first digit goes where the edit puts it (over a selection,
// or over the digit at the cursor, to mend it); each part the run enters after that is typed
// anew. A run begun inside a filled part mends that part only, and one begun at a part's start
// or at an empty place fills on to the year; digits beyond that make the run the whole date,
// typed from its day. So a digit never lands in a part the user did not type it into: the text
// shows the date typed, or a text that is no date, which is said when it is read.
class DateTyping {
  public:
    // Whether the edit's mask is a "dd/mm/yyyy" date.
    static bool appliesTo(const QLineEdit* edit);
    // Handles a key pressed in the edit; `own` is the edit's own handling of it.
    void keyPress(QLineEdit* edit, QKeyEvent* event, const std::function<void()>& own);

  private:
    void end() { running_ = false; }
    void keep(const QLineEdit* edit);

    bool running_ = false;
    int start_ = 0;    // index of the run's first digit among the date's eight
    int capacity_ = 0; // how many digits the run may hold from there
    QString digits_;
    QString textAfter_; // the text and cursor the run left: anything else ends it
    int cursorAfter_ = -1;
};

// A masked edit taking the masks the screens give ("!99/99/0000;1; ").
class MaskEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit MaskEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}
    void setEditMask(const QString& mask);
    QString editMask() const { return mask_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString mask_;
    DateTyping dateTyping_;
};

// Turns an edit mask "pattern;store-literals;blank" into Qt's input mask.
QString toInputMask(const QString& editMask);

// The first position of a masked edit that is still empty; -1 when every position is filled or
// the edit has no mask.
int firstEmptyPosition(const QLineEdit* edit);
// After a click into a masked edit: a cursor that landed past the first empty position goes
// back to it, so that what is typed next fills the value from there (past it, Qt would
// take nothing, or leave a gap).
void placeTypingCursor(QLineEdit* edit);

// A date picker that shows and takes "dd/mm/yyyy", typed as the masked date edits take it: whole
// or part by part, with or without slashes. A click places the cursor, or selects the day, month
// or year it lands in so that digits typed then replace that part; it never changes the date. The
// arrow at its right (or Alt+Down, F4) drops a calendar down.
class DatePicker : public QLineEdit {
    Q_OBJECT
  public:
    explicit DatePicker(QWidget* parent = nullptr);
    // The date the text shows; an invalid date while it shows none (see shownDate).
    QDate date() const;
    void setDate(const QDate& date);
    // The earliest date the picker takes: 1 January 1900 unless told otherwise.
    QDate minimumDate() const { return minimum_; }
    void setMinimumDate(const QDate& date);
    // The date the picker's text shows, so that what is used is what the user sees; false when
    // the text is no date from 1900 on (a year typed short, a day the month has not).
    bool shownDate(QDate* out) const;
    // The date for an action: false, after the program's message and with the focus back on the
    // picker, when the text shows no date the picker takes.
    bool readDate(QDate* out);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Why the text is no date the picker takes; empty when it is one.
    QString refusal() const;
    // A key typed into the day, month or year: a slash ends the part, a digit at a part's start
    // types it anew.
    void typePart(QKeyEvent* event);
    // Empties the positions from..to-1 of the text, the cursor left at from.
    void blank(int from, int to);
    void dropCalendar();

    QToolButton* arrow_ = nullptr;
    QDate minimum_;
    DateTyping dateTyping_;
};

// A shape: a rectangle with a fill and a black pen.
class Shape : public QWidget {
    Q_OBJECT
  public:
    explicit Shape(QWidget* parent = nullptr);
    void setBrushColor(const QColor& color);
    QColor brushColor() const { return brush_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor brush_ = Qt::white;
};

using Label = QLabel;
using GroupBox = QGroupBox;
using CheckBox = QCheckBox;
using RadioButton = QRadioButton;
using ComboBox = QComboBox;
using ListBox = QListWidget;
using ProgressBar = QProgressBar;

// A caption: a label with its component name (empty for an unnamed one), place and text.
Label* label(QWidget* parent, const QString& name, const QRect& geometry, const QString& text,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

} // namespace ui
