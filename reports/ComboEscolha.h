#pragma once
// A look-up combo bound to no column, as the fee dialogs have it: it lists the rows of a dataset,
// starts with no entry shown, and choosing an entry moves that dataset to the row chosen.
#include "platform/ui/DBLookup.h"

#include <QComboBox>

namespace relatorios {

class ComboEscolha : public QComboBox {
    Q_OBJECT
  public:
    explicit ComboEscolha(QWidget* parent = nullptr);
    void setListSource(ds::DataSource* source, const QString& keyField, const QString& listField);
    // Chooses the entry with that key, as the user would.
    void choose(const QVariant& key);
    // The key of the entry shown; null when none was chosen.
    QVariant chosenKey() const { return chosen_; }
    // The text shown, as the listed dataset reads now: a list whose rows were just read again is
    // refilled first.
    QString currentEntryText();
    void showPopup() override;

  protected:
    void wheelEvent(QWheelEvent* event) override;

  private:
    void fill();
    void chosen(int index);
    void showChosen();

    ui::LookupList* list_;
    QVariant chosen_;
    bool loading_ = false;
};

} // namespace relatorios
