#pragma once
// Drop-down lists that announce when their list closes (CloseUp), after a choice made in the
// list has been applied. Arrow keys on a closed list change the entry without announcing it.
#include "platform/ui/DBLookup.h"

#include <QComboBox>

namespace ui {

// A drop-down list without typing.
class DropDownList : public QComboBox {
    Q_OBJECT
  public:
    explicit DropDownList(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

  signals:
    // The list closed; the entry chosen in it, if any, is already the current one.
    void closeUp();

  private:
    bool open_ = false;
};

// A look-up list bound to no record: it lists a data source's rows (key field stored, list field
// shown) and choosing an entry moves that dataset to the entry's row.
class LookupDropDown : public DropDownList {
    Q_OBJECT
  public:
    explicit LookupDropDown(QWidget* parent = nullptr);

    void setListSource(ds::DataSource* source, const QString& keyField, const QString& listField);
    // The key of the entry chosen last (null while none was chosen).
    QVariant keyValue() const { return key_; }
    // Chooses the entry with that key, as the user would.
    void choose(const QVariant& key);

    void showPopup() override;

  private:
    void fill();
    void chosen(int index);

    LookupList* list_;
    QVariant key_;
    bool loading_ = false;
};

} // namespace ui
