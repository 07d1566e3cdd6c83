#include "platform/ui/DropDown.h"

#include <QTimer>

namespace ui {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
}

void DropDownList::showPopup()
{
    open_ = true;
    QComboBox::showPopup();
}

void DropDownList::hidePopup()
{
    QComboBox::hidePopup();
    if (!open_)
        return;
    open_ = false;
    // The list hides before the clicked entry is made current: announce once that is done.
    QTimer::singleShot(0, this, [this] { emit closeUp(); });
}

LookupDropDown::LookupDropDown(QWidget* parent) : DropDownList(parent), list_(new LookupList(this))
{
    connect(list_, &LookupList::changed, this, &LookupDropDown::fill);
    connect(this, &QComboBox::activated, this, &LookupDropDown::chosen);
}

void LookupDropDown::setListSource(ds::DataSource* source, const QString& keyField, const QString& listField)
{
    list_->setSource(source, keyField, listField);
}

void LookupDropDown::fill()
{
    loading_ = true;
    clear();
    for (const auto& entry : list_->entries())
        addItem(entry.text);
    setCurrentIndex(list_->indexOf(key_));
    loading_ = false;
}

void LookupDropDown::chosen(int index)
{
    if (loading_)
        return;
    const auto& entries = list_->entries();
    if (index < 0 || index >= entries.size())
        return;
    key_ = entries[index].key;
    list_->moveTo(key_);
}

void LookupDropDown::choose(const QVariant& key)
{
    const int index = list_->indexOf(key);
    if (index < 0)
        return;
    setCurrentIndex(index);
    chosen(index);
}

void LookupDropDown::showPopup()
{
    if (count() != list_->entries().size())
        fill();
    DropDownList::showPopup();
}

} // namespace ui
