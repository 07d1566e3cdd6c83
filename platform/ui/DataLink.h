#pragma once
// The link between a data-aware control and a field of a data source's dataset.
#include "platform/dataset/DataSet.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace ui {

class FieldLink : public QObject {
    Q_OBJECT
  public:
    explicit FieldLink(QWidget* control);

    void setDataSource(ds::DataSource* source);
    ds::DataSource* dataSource() const { return source_; }
    void setDataField(const QString& name);
    QString dataField() const { return fieldName_; }

    ds::DataSet* dataSet() const;
    ds::Field* field() const; // nullptr while the dataset is closed or the name unknown
    bool isEditing() const;   // the dataset is in edit or insert state

    // Puts the dataset into edit state when it browses and the source allows it (an empty one
    // into insert state); true when the dataset is then editing. Controls call it before the
    // user's change is applied.
    bool edit();
    // Whether typing into an empty dataset starts its first row (on by default); off for a
    // control that edits an existing row only.
    void setStartsRow(bool on) { startsRow_ = on; }

    // A value typed but not yet accepted by the field (it did not convert yet).
    bool modified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }
    // Writes the pending value through the control's writer; raises what the field raises.
    void commit();

    // Writes into the field while the control ignores the change notice it causes.
    template <typename F> void write(F&& writer)
    {
        writing_ = true;
        try {
            writer();
        } catch (...) {
            writing_ = false;
            throw;
        }
        writing_ = false;
    }

    std::function<void()> onDataChange;  // load the field's value into the control
    std::function<void()> onStateChange; // the dataset's state changed
    std::function<void()> onCommit;      // write the control's pending value

  private:
    void sourceDataChanged(ds::Field* field);
    void sourceStateChanged();

    QPointer<ds::DataSource> source_;
    QString fieldName_;
    bool modified_ = false;
    bool writing_ = false;
    bool startsRow_ = true;
    QMetaObject::Connection dataConnection_;
    QMetaObject::Connection stateConnection_;
};

// Writes every pending value of the data-aware controls below root into their fields (open
// grid cells included), as a post from a toolbar or a navigator must first do.
void commitEdits(QWidget* root);

// Reads every row of the dataset in its present order and filter, calling visit with the
// record number (from 1) while the fields read that row; the cursor does not move and no
// event runs.
void walkRows(ds::DataSet* dataSet, const std::function<void(int recNo)>& visit);

} // namespace ui
