/*
 * Binds data-aware edit, memo, check box, label and image controls to a dataset field through the
 * FieldLink each one owns: the link's onDataChange reloads the control from the field, and
 * onCommit writes the control's value back. A key or input that would change the value first asks
 * link_->edit() for edit state, and the control ignores the event when that is refused. DBEdit
 * shows the field's edit text, under its mask, only while it is focused and writable, and shows
 * the display text otherwise. The loading_ flag keeps text set by a reload from counting as
 * typing.
 */
#include "platform/ui/DBControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QMouseEvent>

namespace ui {

namespace {

// Whether the key would change the text of an edit or memo.
bool changesText(QKeyEvent* event)
{
    // Clipboard, undo and word-deletion shortcuts count as changes, since their key text is empty
    // or not printable.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
        event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord))
        return true;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        break;
    }
    // Any other key changes the text only when its first character is printable; arrows, modifiers
    // and control keys give empty or unprintable text.
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// Upper and Lower convert the whole text; Normal returns it as it is.
QString applyCase(const QString& text, CharCase charCase)
{
    switch (charCase) {
    case CharCase::Upper:
        return text.toUpper();
    case CharCase::Lower:
        return text.toLower();
    case CharCase::Normal:
        break;
    }
    return text;
}

// Numeric field types align right, while any other type or a missing field aligns left; both cases
// are centred vertically.
Qt::Alignment alignmentFor(ds::Field* field)
{
    if (!field)
        return Qt::AlignLeft | Qt::AlignVCenter;
    switch (field->type()) {
    case ds::FieldType::Integer:
    case ds::FieldType::Float:
    case ds::FieldType::Currency:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

// ---- DBEdit

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), link_(new FieldLink(this))
{
    // textEdited fires only for user edits, not for setText, so loads never reach typed. A commit
    // writes with raise true, so a value that does not convert propagates its error.
    link_->onDataChange = [this] { load(); };
    link_->onCommit = [this] { write(true); };
    connect(this, &QLineEdit::textEdited, this, &DBEdit::typed);
}

void DBEdit::setMaxLength(int length)
{
    maxLength_ = length;
    load();
}

void DBEdit::setEditMask(const QString& mask)
{
    mask_ = mask;
    load();
}

// The edit's own mask wins; otherwise the field's mask is used, or none when there is no field.
QString DBEdit::mask() const
{
    if (!mask_.isEmpty())
        return mask_;
    ds::Field* f = link_->field();
    return f ? f->editMask() : QString();
}

void DBEdit::load()
{
    loading_ = true;
    ds::Field* f = link_->field();
    // A read-only edit has nothing to type: focused or not, it shows the value as displayed
    // ("007"), which screens also use to name their picture files.
    const bool typing = hasFocus() && f && !isReadOnly();
    // Outside typing the input mask is empty, which clears a mask that was set while the edit was
    // focused.
    const QString inputMask = typing ? toInputMask(mask()) : QString();
    if (QLineEdit::inputMask() != inputMask)
        setInputMask(inputMask);
    // An explicit maxLength_ wins; otherwise a String field uses its size, and anything else gets
    // 32767. For example, maxLength_ 0 with a String field of size 10 gives 10, and an Integer
    // field gives 32767.
    int length = maxLength_ > 0 ? maxLength_ : (f && f->type() == ds::FieldType::String ? f->size() : 0);
    QLineEdit::setMaxLength(length > 0 ? length : 32767);
    // With no mask the typed text is the field's plain string; with a mask it is the field's edit
    // text, which fits that mask.
    if (!f)
        setText(QString());
    else if (typing)
        setText(mask().isEmpty() ? f->asString() : f->editText());
    else
        setText(f->displayText());
    loading_ = false;
}

void DBEdit::typed(const QString& text)
{
    if (loading_)
        return;
    const QString cased = applyCase(text, charCase_);
    // setText moves the cursor to the end, so the position the user typed at is put back after
    // re-casing.
    if (cased != text) {
        const int at = cursorPosition();
        loading_ = true;
        setText(cased);
        setCursorPosition(at);
        loading_ = false;
    }
    // The value is written at each keystroke without raising, so a partial value is kept as typed.
    link_->setModified(true);
    write(false);
}

void DBEdit::write(bool raise)
{
    ds::Field* f = link_->field();
    if (!f || !link_->isEditing())
        return;
    try {
        link_->write([&] { f->setAsString(text()); });
        // modified is cleared only after a successful write; a failed write leaves it set.
        link_->setModified(false);
    } catch (const ds::DataSetError&) {
        // Not a value yet (a date half typed): kept as typed until the edit is left.
        if (raise)
            throw;
    }
}

// Integer takes digits and signs. Float also takes 'e' or 'E', then falls through to Currency,
// which adds ',' and '.'. Any other type, or no field, takes every character.
bool acceptsCharacter(const ds::Field* field, QChar c)
{
    if (!field)
        return true;
    switch (field->type()) {
    case ds::FieldType::Integer:
        return c.isDigit() || c == u'+' || c == u'-';
    case ds::FieldType::Float:
        if (c == u'e' || c == u'E')
            return true;
        [[fallthrough]];
    case ds::FieldType::Currency:
        return c.isDigit() || c == u'+' || c == u'-' || c == u',' || c == u'.';
    default:
        return true;
    }
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    // Escape with unsaved typing discards it: the field's value is reloaded and selected. Without
    // unsaved typing, Escape passes on.
    if (event->key() == Qt::Key_Escape && link_->modified()) {
        link_->setModified(false);
        load();
        selectAll();
        return;
    }
    // A key that cannot belong to the value is refused as it is typed, not when the edit is left.
    if (const QString text = event->text(); !isReadOnly() && inputMask().isEmpty() && text.size() == 1 &&
                                            text.at(0).isPrint() &&
                                            !acceptsCharacter(link_->field(), text.at(0))) {
        // The refused key is swallowed, so the text never holds it.
        QApplication::beep();
        return;
    }
    if (changesText(event) && !isReadOnly()) {
        // Entering edit state reloads the text; the key must still act on what the user selected.
        const QString before = text();
        const int start = selectionStart();
        const int length = selectionLength();
        const int cursor = cursorPosition();
        // When edit state is refused the key is ignored and passes to the parent, leaving the text
        // unchanged.
        if (!link_->edit()) {
            event->ignore();
            return;
        }
        // The selection or cursor is restored only when the reload left the text as it was.
        if (text() == before) {
            if (length > 0)
                setSelection(start, length);
            else
                setCursorPosition(cursor);
        }
    }
    // DateTyping decides whether, and how, the edit's own key handling runs.
    dateTyping_.keyPress(this, event, [this, event] { QLineEdit::keyPressEvent(event); });
}

void DBEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed input-method text needs edit state; composition still in progress passes
    // through.
    if (!event->commitString().isEmpty() && !isReadOnly() && !link_->edit()) {
        event->ignore();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void DBEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // Runs after the base handling, so it corrects the cursor the click placed.
    if (event->button() == Qt::LeftButton && !isReadOnly())
        placeTypingCursor(this);
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The edit reloads on entry only when nothing unsaved is typed, so typing that is still
    // pending is not replaced.
    if (!link_->modified()) {
        load();
        // The reload put the cursor at the end: entering by the keyboard selects the value again, as
        // the edit did before the reload.
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason)
            selectAll();
    }
    // A masked text reached by keyboard or by the screen's code is selected whole, so that typing
    // replaces it: with the cursor at its end it would take nothing.
    if (!inputMask().isEmpty() && event->reason() != Qt::MouseFocusReason)
        selectAll();
    entered(this);
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    left(this);
    link_->commit(); // raises when the text is not a value; the error guard shows it
    // With focus gone, load sets no mask and shows the display text again.
    load();
}

// ---- DBMemo

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), link_(new FieldLink(this))
{
    link_->onDataChange = [this] { load(); };
    link_->onCommit = [this] {
        if (ds::Field* f = link_->field(); f && link_->isEditing())
            link_->write([&] { f->setAsString(toPlainText()); });
    };
    // Tab moves the focus instead of inserting a tab, so leaving by Tab still commits in
    // focusOutEvent.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::changed);
}

void DBMemo::load()
{
    ds::Field* f = link_->field();
    const QString text = f ? f->asString() : QString();
    // Unchanged text skips setPlainText, which would reset the cursor.
    if (text == toPlainText())
        return;
    loading_ = true;
    setPlainText(text);
    loading_ = false;
}

void DBMemo::changed()
{
    if (loading_)
        return;
    link_->setModified(true);
    // Each change commits at once, unlike DBEdit, which waits for the focus to leave.
    link_->commit();
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter insert a line break here, yet changesText does not count them, since their
    // text is not printable.
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if ((changesText(event) || lineBreak) && !isReadOnly() && !link_->edit()) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DBMemo::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty() && !isReadOnly() && !link_->edit()) {
        event->ignore();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void DBMemo::insertFromMimeData(const QMimeData* source)
{
    // A paste or drop without edit state is dropped silently.
    if (!isReadOnly() && link_->edit())
        QPlainTextEdit::insertFromMimeData(source);
}

void DBMemo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    entered(this);
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    left(this);
    link_->commit();
}

// ---- DBCheckBox

DBCheckBox::DBCheckBox(QWidget* parent) : QCheckBox(parent), link_(new FieldLink(this))
{
    link_->onDataChange = [this] { load(); };
}

void DBCheckBox::load()
{
    ds::Field* f = link_->field();
    // A missing or null field shows unticked.
    setChecked(f && !f->isNull() && f->asBoolean());
}

void DBCheckBox::nextCheckState()
{
    ds::Field* f = link_->field();
    if (!f || !link_->edit())
        return;
    // The write comes before setChecked, so a write that throws leaves the box as it was.
    const bool ticked = !isChecked();
    link_->write([&] { f->setAsBoolean(ticked); });
    setChecked(ticked);
}

// ---- DBText

DBText::DBText(QWidget* parent) : QLabel(parent), link_(new FieldLink(this))
{
    link_->onDataChange = [this] { load(); };
}

void DBText::load()
{
    ds::Field* f = link_->field();
    setText(f ? f->displayText() : QString());
    setAlignment(alignmentFor(f));
}

// ---- DBImage

DBImage::DBImage(QWidget* parent) : Picture(parent), link_(new FieldLink(this))
{
    link_->onDataChange = [this] { load(); };
}

void DBImage::load()
{
    ds::Field* f = link_->field();
    QPixmap pixmap;
    // A null field, or bytes that do not decode, leave the pixmap empty, and the picture is
    // cleared.
    if (f && !f->isNull())
        pixmap.loadFromData(f->asBytes());
    setPixmap(pixmap);
}

} // namespace ui
