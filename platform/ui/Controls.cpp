#include "platform/ui/Controls.h"

#include "platform/db/Dates.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Style.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

Picture::Picture(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Picture::setPixmap(const QPixmap& pixmap)
{
    pixmap_ = pixmap;
    update();
}

void Picture::setDisabledPixmap(const QPixmap& pixmap)
{
    disabledPixmap_ = pixmap;
    update();
}

void Picture::setStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void Picture::makeHotSpot(const QString& hint)
{
    pixmap_ = QPixmap();
    setCursor(Qt::PointingHandCursor);
    setHint(hint);
}

void Picture::paintEvent(QPaintEvent*)
{
    const QPixmap& shown = !isEnabled() && !disabledPixmap_.isNull() ? disabledPixmap_ : pixmap_;
    if (shown.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (stretch_)
        p.drawPixmap(rect(), shown);
    else
        p.drawPixmap(0, 0, shown);
}

void Picture::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void Picture::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

void Picture::mouseMoveEvent(QMouseEvent*)
{
    emit mouseMoved();
}

Picture* createPictureButton(QWidget* parent, const QString& name, const QString& label, ButtonLook look,
                             const QRect& geometry)
{
    auto* picture = make<Picture>(parent, name, geometry);
    picture->setPixmap(paintButton(geometry.size(), label, look));
    if (look != ButtonLook::Off) {
        picture->setDisabledPixmap(paintButton(geometry.size(), label, ButtonLook::Off));
        picture->setCursor(Qt::PointingHandCursor);
    }
    return picture;
}

Panel::Panel(QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(true);
}

void Panel::setCaption(const QString& caption, Qt::Alignment alignment)
{
    caption_ = caption;
    alignment_ = alignment;
    update();
}

void Panel::setColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void Panel::setCaptionFont(const QFont& font, const QColor& color)
{
    setFont(font);
    captionColor_ = color;
    update();
}

void Panel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (caption_.isEmpty())
        return;
    QPainter p(this);
    p.setPen(captionColor_.isValid() ? captionColor_ : palette().color(QPalette::WindowText));
    p.drawText(contentsRect().adjusted(8, 0, -8, 0), int(alignment_), caption_);
}

void Edit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    entered(this);
}

void Edit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    left(this);
}

void Memo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    entered(this);
}

void Memo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    left(this);
}

QString toInputMask(const QString& editMask)
{
    // "pattern;store-literals;blank": only the pattern and the blank matter for the display.
    const QStringList parts = editMask.split(';');
    const QString pattern = parts.value(0);
    const QString blank = parts.size() > 2 && !parts[2].isEmpty() ? parts[2].left(1) : QStringLiteral("_");
    QString mask;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        switch (c.unicode()) {
        case '\\':
            if (i + 1 < pattern.size()) {
                const QChar literal = pattern[++i];
                if (QStringLiteral("9ANXaxnDdHhBb0#<>!\\").contains(literal))
                    mask += QLatin1Char('\\');
                mask += literal;
            }
            break;
        case '!': // blanks trimmed: nothing to show
            break;
        case '0':
            mask += '9';
            break;
        case '9':
            mask += '0';
            break;
        case '#':
            mask += '#';
            break;
        case 'L':
            mask += 'A';
            break;
        case 'l':
            mask += 'a';
            break;
        case 'A':
            mask += 'N';
            break;
        case 'a':
            mask += 'n';
            break;
        case 'C':
            mask += 'X';
            break;
        case 'c':
            mask += 'x';
            break;
        case '>':
            mask += '>';
            break;
        case '<':
            mask += '<';
            break;
        default:
            // Any other character is a literal; Qt must be told so when it means something there.
            if (QStringLiteral("9ANXaxnDdHhBb0#<>!").contains(c))
                mask += QLatin1Char('\\');
            mask += c;
        }
    }
    if (mask.isEmpty())
        return {};
    return mask + QLatin1Char(';') + blank;
}

int firstEmptyPosition(const QLineEdit* edit)
{
    const QString inputMask = edit->inputMask();
    if (inputMask.isEmpty())
        return -1;
    const int semicolon = int(inputMask.indexOf(QLatin1Char(';')));
    const QString pattern = semicolon < 0 ? inputMask : inputMask.left(semicolon);
    const QChar blank =
        semicolon >= 0 && semicolon + 1 < inputMask.size() ? inputMask[semicolon + 1] : QLatin1Char(' ');
    const QString shown = edit->displayText();
    int position = 0;
    for (int i = 0; i < pattern.size() && position < shown.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\\')) {
            ++i; // an escaped literal
            ++position;
            continue;
        }
        if (QStringLiteral("<>!").contains(c))
            continue; // case switches take no position
        if (QStringLiteral("AaNnXx90DdHhBb#").contains(c) && shown[position] == blank)
            return position;
        ++position;
    }
    return -1;
}

void placeTypingCursor(QLineEdit* edit)
{
    if (edit->hasSelectedText())
        return; // a drag chose what to type over
    const int empty = firstEmptyPosition(edit);
    if (empty >= 0 && edit->cursorPosition() > empty)
        edit->setCursorPosition(empty);
}

void MaskEdit::setEditMask(const QString& mask)
{
    mask_ = mask;
    setInputMask(toInputMask(mask));
}

namespace {

// The text positions of the eight digits of "dd/mm/yyyy", and where each part begins and ends.
constexpr int kDatePositions[8] = {0, 1, 3, 4, 6, 7, 8, 9};

bool startsPart(int index)
{
    return index == 0 || index == 2 || index == 4;
}

// The index just past the last digit of the part holding that digit.
int partEnd(int index)
{
    return index < 2 ? 2 : index < 4 ? 4 : 8;
}

} // namespace

bool DateTyping::appliesTo(const QLineEdit* edit)
{
    const QString pattern = edit->inputMask().section(QLatin1Char(';'), 0, 0);
    if (pattern.size() != 10 || pattern[2] != QLatin1Char('/') || pattern[5] != QLatin1Char('/'))
        return false;
    for (int i : kDatePositions)
        if (pattern[i] != QLatin1Char('0') && pattern[i] != QLatin1Char('9'))
            return false;
    return true;
}

void DateTyping::keep(const QLineEdit* edit)
{
    textAfter_ = edit->text();
    cursorAfter_ = edit->cursorPosition();
}

void DateTyping::keyPress(QLineEdit* edit, QKeyEvent* event, const std::function<void()>& own)
{
    const QString typed = event->text();
    const bool digit = typed.size() == 1 && typed.at(0).isDigit() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!digit || edit->isReadOnly() || !appliesTo(edit)) {
        end();
        own();
        return;
    }
    const bool goesOn = running_ && !edit->hasSelectedText() && edit->text() == textAfter_ &&
                        edit->cursorPosition() == cursorAfter_;
    if (!goesOn) {
        // The run begins at the first digit place from the selection or the cursor.
        const int from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        int index = 0;
        while (index < 8 && kDatePositions[index] < from)
            ++index;
        running_ = true;
        start_ = index;
        digits_.clear();
        if (index == 8) {
            // Past the year there is nothing to type over: the digits are a date typed anew.
            capacity_ = 0;
        } else {
            const QString shown = edit->displayText();
            const int at = kDatePositions[index];
            const bool anew =
                edit->hasSelectedText() || startsPart(index) || at >= shown.size() || !shown.at(at).isDigit();
            capacity_ = anew ? 8 - index : partEnd(index) - index;
            digits_ = typed;
            own();
            keep(edit);
            return;
        }
    }
    digits_ += typed;
    if (digits_.size() > capacity_) {
        // More than the run may hold where it began: the digits are the whole date.
        if (digits_.size() > 8) {
            digits_.chop(1);
            return; // a whole date typed: nothing more fits
        }
        start_ = 0;
        capacity_ = 8;
        edit->setSelection(0, int(edit->displayText().size()));
        edit->insert(digits_);
        keep(edit);
        return;
    }
    const int index = start_ + int(digits_.size()) - 1;
    const int at = kDatePositions[index];
    if (startsPart(index)) {
        // A part the run enters is typed anew: nothing of the old date stays in it.
        const int end = partEnd(index);
        edit->setSelection(at, kDatePositions[end - 1] + 1 - at);
        edit->del();
    }
    edit->setCursorPosition(at);
    own();
    keep(edit);
}

void MaskEdit::keyPressEvent(QKeyEvent* event)
{
    dateTyping_.keyPress(this, event, [this, event] { QLineEdit::keyPressEvent(event); });
}

void MaskEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        placeTypingCursor(this);
}

namespace {

// The masked date edits' mask: what is typed lands the same way in both.
constexpr const char* kDateMask = "!99/99/0000;1; ";

// The part of "dd/mm/yyyy" a cursor position belongs to: its start and length.
std::pair<int, int> datePart(int position)
{
    if (position <= 2)
        return {0, 2};
    if (position <= 5)
        return {3, 2};
    return {6, 4};
}

} // namespace

DatePicker::DatePicker(QWidget* parent) : QLineEdit(parent), minimum_(1900, 1, 1)
{
    setInputMask(toInputMask(QString::fromLatin1(kDateMask)));
    arrow_ = new QToolButton(this);
    arrow_->setArrowType(Qt::DownArrow);
    arrow_->setFocusPolicy(Qt::NoFocus);
    arrow_->setCursor(Qt::ArrowCursor);
    arrow_->setAutoRaise(true);
    connect(arrow_, &QToolButton::clicked, this, &DatePicker::dropCalendar);
}

QDate DatePicker::date() const
{
    QDate shown;
    return shownDate(&shown) ? shown : QDate();
}

void DatePicker::setDate(const QDate& date)
{
    if (date.isValid())
        setText(formatDate(date));
}

void DatePicker::setMinimumDate(const QDate& date)
{
    minimum_ = date;
}

bool DatePicker::shownDate(QDate* out) const
{
    QDate date;
    if (!db::dates::parseBrazilian(text(), &date) || date.year() < 1900)
        return false;
    if (out)
        *out = date;
    return true;
}

QString DatePicker::refusal() const
{
    QDate shown;
    if (!shownDate(&shown))
        return QStringLiteral("'%1' não é uma data válida.").arg(text());
    if (shown < minimum_)
        return QStringLiteral("A data não pode ser anterior a %1.").arg(formatDate(minimum_));
    return QString();
}

bool DatePicker::readDate(QDate* out)
{
    if (const QString why = refusal(); !why.isEmpty()) {
        showError(why);
        setFocus(Qt::OtherFocusReason);
        return false;
    }
    *out = date();
    return true;
}

void DatePicker::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Reached by the keyboard or by the code, the whole text is selected, so that a date typed
    // replaces it (Qt would put the cursor on the first blank of the mask, past the end).
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void DatePicker::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (QDate shown; shownDate(&shown))
        setText(formatDate(shown)); // "3 /5 /2024" is left as "03/05/2024": the same date
    // Left by the user with text it cannot take: said at once, and the text stays as typed.
    const Qt::FocusReason reason = event->reason();
    const bool byUser = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                        reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
    if (const QString why = refusal(); byUser && !why.isEmpty())
        showError(why);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 ||
        (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        dropCalendar();
        return;
    }
    dateTyping_.keyPress(this, event, [this, event] { typePart(event); });
}

void DatePicker::typePart(QKeyEvent* event)
{
    const QString typed = event->text();
    if (typed.size() == 1 && !hasSelectedText() && !isReadOnly()) {
        const int at = cursorPosition();
        const auto [start, length] = datePart(at);
        const int end = start + length;
        if (typed == QLatin1String("/")) {
            // A slash ends the part being typed ("1/3/2024"): what is left of it goes, and the
            // next part is typed from its start. At the start of a part it has nothing to end.
            if (at > start) {
                blank(at, end);
                setCursorPosition(qMin(end + 1, int(displayText().size())));
            }
            return;
        }
        // A digit at the start of a part types that part anew, so no digit of the old date is
        // left behind in it ("25" over "2026" is not "2526").
        if (typed.at(0).isDigit() && at == start && at < displayText().size())
            blank(start, end);
    }
    QLineEdit::keyPressEvent(event);
}

void DatePicker::blank(int from, int to)
{
    if (to <= from)
        return;
    setSelection(from, to - from);
    del();
    setCursorPosition(from);
}

void DatePicker::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !hasSelectedText()) {
        const auto [start, length] = datePart(cursorPosition());
        setSelection(start, length);
    }
}

void DatePicker::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int side = qMax(0, height() - 4);
    arrow_->setGeometry(width() - side - 2, 2, side, side);
    setTextMargins(0, 0, side + 2, 0);
}

void DatePicker::dropCalendar()
{
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setMinimumDate(minimum_);
    if (QDate shown; shownDate(&shown))
        calendar->setSelectedDate(shown);
    const auto choose = [this, calendar](const QDate& chosen) {
        setDate(chosen);
        calendar->close();
        setFocus(Qt::PopupFocusReason);
    };
    connect(calendar, &QCalendarWidget::clicked, this, choose);
    connect(calendar, &QCalendarWidget::activated, this, choose);
    calendar->adjustSize();
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
}

Shape::Shape(QWidget* parent) : QWidget(parent)
{
}

void Shape::setBrushColor(const QColor& color)
{
    brush_ = color;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(brush_);
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

Label* label(QWidget* parent, const QString& name, const QRect& geometry, const QString& text,
             Qt::Alignment alignment)
{
    auto* l = make<Label>(parent, name, geometry);
    l->setText(text);
    l->setAlignment(alignment);
    return l;
}

} // namespace ui
