/*
 * A combo box filled from a LookupList. The list's change signal refills the items, and a user
 * activation stores the chosen key and moves the list's source to that row. A loading flag stops
 * index changes made in code from counting as choices. What survives a refill is the chosen key,
 * not the index.
 */
#include "reports/ComboEscolha.h"

#include <QWheelEvent>

namespace relatorios {

ComboEscolha::ComboEscolha(QWidget* parent) : QComboBox(parent), list_(new ui::LookupList(this))
{
    connect(list_, &ui::LookupList::changed, this, &ComboEscolha::fill);
    connect(this, &QComboBox::activated, this, &ComboEscolha::chosen);
}

void ComboEscolha::setListSource(ds::DataSource* source, const QString& keyField, const QString& listField)
{
    list_->setSource(source, keyField, listField);
    fill();
}

QString ComboEscolha::currentEntryText()
{
    list_->entries(); // a stale list is read, and the box refilled, now
    return currentText();
}

void ComboEscolha::fill()
{
    loading_ = true;
    clear();
    for (const auto& entry : list_->entries())
        addItem(entry.text);
    loading_ = false;
    showChosen();
}

void ComboEscolha::showChosen()
{
    loading_ = true;
    // A null key shows index -1, an empty box; otherwise the key's position among the current
    // entries is shown.
    setCurrentIndex(chosen_.isNull() ? -1 : list_->indexOf(chosen_));
    loading_ = false;
}

void ComboEscolha::chosen(int index)
{
    if (loading_)
        return;
    const auto& entries = list_->entries();
    // An index outside the entries keeps the previous choice, which is then only shown again.
    if (index >= 0 && index < entries.size()) {
        chosen_ = entries[index].key;
        list_->moveTo(chosen_);
    }
    showChosen();
}

void ComboEscolha::choose(const QVariant& key)
{
    chosen(list_->indexOf(key));
}

void ComboEscolha::showPopup()
{
    // A count that differs from the entries means the box lags behind the list, so it is refilled
    // before the popup opens.
    if (count() != list_->entries().size())
        fill();
    QComboBox::showPopup();
}

void ComboEscolha::wheelEvent(QWheelEvent* event)
{
    // The wheel does not change the chosen row behind the user's back.
    event->ignore();
}

} // namespace relatorios
