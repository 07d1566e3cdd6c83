/*
 * Shows the rows of a list dataset in a combo box or list box and stores the chosen row's key in a
 * field of another dataset. LookupList keeps a cache of key and text pairs from the list dataset.
 * The cache is marked stale when that dataset reports changes, and it is read again on a deferred
 * timer or on the next entries() call. Each read emits changed, and both controls refill from
 * texts() and then call load(), which selects the entry whose key equals the data field's value;
 * when unbound, it selects the list dataset's current row. A user choice writes the key through
 * FieldLink::write and moves the list dataset, while loading_ stops the control's own selection
 * signals from counting as choices during fill and load.
 */
#include "platform/ui/DBLookup.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace ui {

namespace {
// Keys compare by their string form, so an int 5 and the string "5" match; a null key matches
// nothing, not even another null, so indexOf of a null key is -1.
bool sameKey(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return false;
    return a.toString() == b.toString();
}
} // namespace

// ---- LookupList

LookupList::LookupList(QObject* parent) : QObject(parent)
{
}

void LookupList::setSource(ds::DataSource* source, const QString& keyField, const QString& listField)
{
    // The old connections are dropped before the new ones are made, so no lambda keeps reading a
    // previous source; on the first call they are empty and disconnect only returns false.
    disconnect(data_);
    disconnect(state_);
    source_ = source;
    keyField_ = keyField;
    listField_ = listField;
    if (source) {
        // Only changes that alter the list mark it stale; an edit of any other field leaves the
        // cached entries alone. The names compare case-insensitively.
        data_ = connect(source, &ds::DataSource::dataChanged, this, [this](ds::Field* f) {
            // Scrolling or reading again (f == nullptr) and edits of the list fields change the list.
            if (!f || f->fieldName().compare(listField_, Qt::CaseInsensitive) == 0 ||
                f->fieldName().compare(keyField_, Qt::CaseInsensitive) == 0 ||
                f->name().compare(listField_, Qt::CaseInsensitive) == 0)
                markStale();
        });
        state_ = connect(source, &ds::DataSource::stateChanged, this, &LookupList::markStale);
    }
    // The list of a new source is read at once, so entries are ready before the event loop runs;
    // read() clears stale_ again.
    stale_ = true;
    read();
}

void LookupList::markStale()
{
    stale_ = true;
    // Read later: the list dataset may be in the middle of its own work now.
    if (!scheduled_) {
        // scheduled_ merges many notices into one read: ten dataChanged signals in one event pass
        // queue a single timer. The timer has this as its context, so it does not fire after the
        // list is destroyed.
        scheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            scheduled_ = false;
            // An entries() call in between may already have read the list and cleared stale_, and
            // then the deferred read is skipped.
            if (stale_)
                read();
        });
    }
}

void LookupList::read()
{
    ds::DataSet* set = dataSet();
    // A missing or closed dataset gives an empty list, and changed still fires so that controls
    // empty themselves.
    if (!set || !set->isActive()) {
        entries_.clear();
        stale_ = false;
        emit changed();
        return;
    }
    ds::Field* key = set->findField(keyField_);
    ds::Field* shown = set->findField(listField_);
    QVector<Entry> entries;
    // The entries follow the dataset's present order and filter without moving its cursor; if
    // either named field is unknown, the list is empty.
    if (key && shown)
        walkRows(set, [&](int) { entries.append({key->value(), shown->displayText()}); });
    entries_ = entries;
    stale_ = false;
    emit changed();
}

const QVector<LookupList::Entry>& LookupList::entries()
{
    // The read is lazy: a stale list is read here synchronously, and its changed signal refills
    // the controls before this returns.
    if (stale_)
        read();
    return entries_;
}

QStringList LookupList::texts()
{
    const auto& all = entries();
    QStringList out;
    out.reserve(all.size());
    for (const Entry& entry : all)
        out << entry.text;
    return out;
}

int LookupList::indexOf(const QVariant& key)
{
    const auto& all = entries();
    for (int i = 0; i < all.size(); ++i)
        if (sameKey(all[i].key, key))
            return i;
    return -1;
}

void LookupList::moveTo(const QVariant& key)
{
    ds::DataSet* set = dataSet();
    // A null key does not call locate, so the list dataset stays where it is.
    if (set && set->isActive() && !key.isNull())
        set->locate(keyField_, key);
}

int LookupList::currentIndex()
{
    ds::DataSet* set = dataSet();
    // In Insert state the current row is new and has no entry, so it counts as none, and so does
    // an empty dataset.
    if (!set || !set->isActive() || set->state() == ds::State::Insert || set->isEmpty())
        return -1;
    // recNo counts from 1, so record 3 is entry 2. A record past the cached entries gives -1.
    const int index = set->recNo() - 1;
    return index < entries().size() ? index : -1;
}

void LookupList::moveToIndex(int index)
{
    ds::DataSet* set = dataSet();
    // An index of -1 or one past recordCount leaves the cursor alone; index 0 moves to record 1.
    if (set && set->isActive() && index >= 0 && index < set->recordCount())
        set->setRecNo(index + 1);
}

// ---- DBLookupComboBox

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent), link_(new FieldLink(this)), list_(new LookupList(this))
{
    // A change of the data field only reselects; a change of the list refills and then reselects
    // through fill().
    link_->onDataChange = [this] { load(); };
    connect(list_, &LookupList::changed, this, &DBLookupComboBox::fill);
    // activated fires only on a user choice, not on setCurrentIndex, so load() cannot set off a
    // write here.
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::chosen);
}

void DBLookupComboBox::setListSource(ds::DataSource* source, const QString& keyField,
                                     const QString& listField)
{
    list_->setSource(source, keyField, listField);
}

QVariant DBLookupComboBox::keyValue() const
{
    if (unbound()) {
        // In own-choice mode the key comes from chosenKey_ alone and ignores the list dataset's
        // position.
        if (showsOwnChoice_)
            return chosenKey_;
        const int index = list_->currentIndex();
        return index >= 0 ? list_->entries().at(index).key : QVariant();
    }
    ds::Field* f = link_->field();
    // A null field value gives a null key, which matches no entry, so load() shows index -1
    // (blank).
    return f && !f->isNull() ? f->value() : QVariant();
}

void DBLookupComboBox::setShowsOwnChoice(bool on)
{
    showsOwnChoice_ = on;
    // Switching the mode either way forgets the earlier choice.
    chosenKey_ = QVariant();
    load();
}

QString DBLookupComboBox::currentEntryText()
{
    // The call's result is discarded: it may read a stale list, and through changed it runs fill()
    // before currentText is taken.
    list_->entries(); // a stale list is read, and the box refilled, now
    return currentText();
}

void DBLookupComboBox::fill()
{
    // clear() and addItems change the current index; loading_ keeps chosen() from treating that as
    // a pick.
    loading_ = true;
    clear();
    addItems(list_->texts()); // at once: thousands of members are one change of the control's model
    loading_ = false;
    // After a refill, the selection is restored from the key or the current row.
    load();
}

void DBLookupComboBox::load()
{
    // A count that differs from the entries means the control has not been refilled yet; fill()
    // ends by calling load() again.
    if (count() != list_->entries().size()) {
        fill();
        return;
    }
    loading_ = true;
    // For example, with the field holding key 7 at entry 2, index 2 is selected; with an unknown
    // key, -1 shows no entry.
    setCurrentIndex(unbound() && !showsOwnChoice_ ? list_->currentIndex() : list_->indexOf(keyValue()));
    loading_ = false;
}

void DBLookupComboBox::chosen(int index)
{
    // Selections made by fill() or load() are not user choices.
    if (loading_)
        return;
    const auto& entries = list_->entries();
    if (unbound()) {
        // chosenKey_ changes only for a valid index; moveToIndex ignores an invalid one anyway.
        if (showsOwnChoice_ && index >= 0 && index < entries.size())
            chosenKey_ = entries[index].key;
        list_->moveToIndex(index);
        load();
        return;
    }
    ds::Field* f = link_->field();
    // With an invalid index, no field, or an edit state that edit() refused, load() puts the shown
    // entry back to the field's value, so the user's pick is visibly undone.
    if (index < 0 || index >= entries.size() || !f || !link_->edit()) {
        load();
        return;
    }
    const QVariant key = entries[index].key;
    // write() suppresses the link's own notice, so load() does not run in the middle of setValue;
    // an exception from setValue propagates and skips the steps below.
    link_->write([&] { f->setValue(key); });
    // The list dataset follows the stored key.
    list_->moveTo(key);
    load();
}

void DBLookupComboBox::choose(const QVariant& key)
{
    // An unknown key gives -1: bound, load() restores the display; unbound, the cursor stays.
    chosen(list_->indexOf(key));
}

void DBLookupComboBox::setKeyValue(const QVariant& key)
{
    // This is ignored unless the combo is unbound and shows its own choice.
    if (!unbound() || !showsOwnChoice_)
        return;
    chosenKey_ = key;
    load();
}

void DBLookupComboBox::showPopup()
{
    list_->entries();
    // The first entries() call reads a stale list; if the items still lag behind, they are
    // refilled before the list opens.
    if (count() != list_->entries().size())
        fill();
    fitListWidth();
    QComboBox::showPopup();
}

void DBLookupComboBox::fitListWidth()
{
    // The open list is as wide as its longest entry, so no entry is cut, but never wider than
    // the screen that holds the combo.
    QAbstractItemView* list = view();
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    const int margins = 2 * list->frameWidth() + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 16 +
                        style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // For example, with the widest text at 300, margins of 40, a combo 200 wide and a window 1000
    // wide, the minimum width is 340.
    list->setMinimumWidth(std::min(std::max(widest + margins, width()), window()->width()));
}

void DBLookupComboBox::hidePopup()
{
    // Qt also calls this when the combo itself hides: only a list that was open closes up.
    const bool wasOpen = view() && view()->isVisible();
    // wasOpen is read before the base hides the view.
    QComboBox::hidePopup();
    // The list hides before the item clicked in it is applied; CloseUp comes after that.
    if (wasOpen)
        QTimer::singleShot(0, this, [this] { emit closeUp(); });
}

void DBLookupComboBox::keyReleaseEvent(QKeyEvent* event)
{
    QComboBox::keyReleaseEvent(event);
    // Auto-repeat is skipped, so a key that is held down sends one keyUp.
    if (!event->isAutoRepeat())
        emit keyUp(event->key());
}

void DBLookupComboBox::keyPressEvent(QKeyEvent* event)
{
    // Escape clears the field only when edit() succeeds; load() then shows the result, and the
    // event does not reach QComboBox.
    if (event->key() == Qt::Key_Escape && escClears_) {
        ds::Field* f = link_->field();
        if (f && link_->edit())
            link_->write([&] { f->clear(); });
        load();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// The wheel event is ignored so that it passes to the parent; a scroll area, for example, scrolls
// instead.
void DBLookupComboBox::wheelEvent(QWheelEvent* event)
{
    // The wheel does not change a stored value behind the user's back.
    event->ignore();
}

// ---- DBLookupListBox

DBLookupListBox::DBLookupListBox(QWidget* parent)
    : QListWidget(parent), link_(new FieldLink(this)), list_(new LookupList(this))
{
    link_->onDataChange = [this] { load(); };
    connect(list_, &LookupList::changed, this, &DBLookupListBox::fill);
    // currentRowChanged also fires on setCurrentRow and clear(), which is why chosen() checks
    // loading_.
    connect(this, &QListWidget::currentRowChanged, this, &DBLookupListBox::chosen);
}

void DBLookupListBox::setListSource(ds::DataSource* source, const QString& keyField, const QString& listField)
{
    list_->setSource(source, keyField, listField);
}

QVariant DBLookupListBox::keyValue() const
{
    ds::Field* f = link_->field();
    return f && !f->isNull() ? f->value() : QVariant();
}

void DBLookupListBox::fill()
{
    loading_ = true;
    clear();
    addItems(list_->texts()); // at once: thousands of members are one change of the control's model
    loading_ = false;
    load();
}

void DBLookupListBox::load()
{
    if (count() != list_->entries().size()) {
        fill();
        return;
    }
    loading_ = true;
    // When unbound, the list box follows the list dataset's current row.
    setCurrentRow(unbound() ? list_->currentIndex() : list_->indexOf(keyValue()));
    loading_ = false;
}

void DBLookupListBox::chosen(int row)
{
    if (loading_)
        return;
    if (unbound()) {
        // An invalid row, such as -1 after clear(), leaves the cursor alone.
        list_->moveToIndex(row);
        load();
        return;
    }
    const auto& entries = list_->entries();
    ds::Field* f = link_->field();
    // A refused edit or a row out of range restores the field's entry.
    if (row < 0 || row >= entries.size() || !f || !link_->edit()) {
        load();
        return;
    }
    const QVariant key = entries[row].key;
    link_->write([&] { f->setValue(key); });
    list_->moveTo(key);
    load();
}

} // namespace ui
