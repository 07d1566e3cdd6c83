#pragma once
// Data-aware look-up combo and look-up list: a list dataset's list field shown, its key field
// stored in the data field. Bound to no data field, a choice moves the list dataset to the
// chosen row and the control shows the list dataset's current row.
#include "platform/ui/DataLink.h"

#include <QComboBox>
#include <QListWidget>

namespace ui {

// The rows of a list source, read when the list dataset changes.
class LookupList : public QObject {
    Q_OBJECT
  public:
    explicit LookupList(QObject* parent);
    void setSource(ds::DataSource* source, const QString& keyField, const QString& listField);
    ds::DataSet* dataSet() const { return source_ ? source_->dataSet() : nullptr; }
    QString keyField() const { return keyField_; }
    QString listField() const { return listField_; }

    struct Entry {
        QVariant key;
        QString text;
    };
    const QVector<Entry>& entries();  // read again first when stale
    QStringList texts();              // the entries' texts, for a control to add at once
    int indexOf(const QVariant& key); // -1 when absent or empty
    // Moves the list dataset to the entry's row.
    void moveTo(const QVariant& key);
    // The entry of the list dataset's current row (-1 when none), and moving the list dataset
    // to an entry by its place: what a list bound to no column shows and does.
    int currentIndex();
    void moveToIndex(int index);

  signals:
    void changed(); // the entries were read again

  private:
    void markStale();
    void read();

    QPointer<ds::DataSource> source_;
    QString keyField_;
    QString listField_;
    QVector<Entry> entries_;
    bool stale_ = true;
    bool scheduled_ = false;
    QMetaObject::Connection data_;
    QMetaObject::Connection state_;
};

class DBLookupComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    // Binding or unbinding empties the key chosen in an unbound combo that shows its own choice.
    void setDataSource(ds::DataSource* source)
    {
        chosenKey_ = QVariant();
        link_->setDataSource(source);
    }
    void setDataField(const QString& name) { link_->setDataField(name); }
    ds::DataSource* dataSource() const { return link_->dataSource(); }
    QString dataField() const { return link_->dataField(); }
    // The list: its data source, the key field stored and the field shown.
    void setListSource(ds::DataSource* source, const QString& keyField, const QString& listField);
    // Esc empties the value.
    void setEscClears(bool on) { escClears_ = on; }
    FieldLink* link() const { return link_; }
    // The key stored in the data field; unbound, the key shown (null when none).
    QVariant keyValue() const;
    // Chooses the entry with that key, as the user would.
    void choose(const QVariant& key);
    // Unbound (no data source or no data field), the combo shows the list dataset's current row;
    // with this on it shows only the entry chosen in it instead: nothing until one is chosen, and
    // nothing again after a change of data source. Either way a choice moves the list dataset.
    void setShowsOwnChoice(bool on);
    // Unbound and showing its own choice: shows the entry of that key (null: none) without
    // moving the list dataset.
    void setKeyValue(const QVariant& key);
    // The text shown, as the list dataset reads now: a list whose rows were just read again is
    // refilled first (otherwise it is once the event loop runs).
    QString currentEntryText();

    void showPopup() override;
    void hidePopup() override;

  signals:
    // The drop-down list closed (CloseUp); sent once the choice made in it was applied.
    void closeUp();
    // A key was released in the combo (KeyUp), after the key's own effect.
    void keyUp(int key);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void load();
    void fill();
    void fitListWidth();
    void chosen(int index);
    bool unbound() const { return link_->dataField().isEmpty() || !link_->dataSource(); }

    FieldLink* link_;
    LookupList* list_;
    bool showsOwnChoice_ = false;
    QVariant chosenKey_;
    bool escClears_ = false;
    bool loading_ = false;
};

class DBLookupListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit DBLookupListBox(QWidget* parent = nullptr);
    void setDataSource(ds::DataSource* source) { link_->setDataSource(source); }
    void setDataField(const QString& name) { link_->setDataField(name); }
    void setListSource(ds::DataSource* source, const QString& keyField, const QString& listField);
    FieldLink* link() const { return link_; }
    QVariant keyValue() const;

  private:
    void load();
    void fill();
    void chosen(int row);
    bool unbound() const { return link_->dataField().isEmpty(); }

    FieldLink* link_;
    LookupList* list_;
    bool loading_ = false;
};

} // namespace ui
