/*
 * Binds a data-aware control to one named field of a data source's dataset. FieldLink reports the
 * source's dataChanged and stateChanged signals to the control's callbacks, filtered to its own
 * field, and drops notices caused by its own write(). It tracks a pending value that commit()
 * writes through onCommit. commitEdits flushes every such link and open grid cell below a widget,
 * and walkRows visits the rows without moving the cursor.
 */
#include "platform/ui/DataLink.h"

#include "platform/ui/DBGrid.h"

#include <QWidget>

namespace ui {

// The control is the parent, so the link dies with it and commitEdits finds it among the control's
// children.
FieldLink::FieldLink(QWidget* control) : QObject(control)
{
}

void FieldLink::setDataSource(ds::DataSource* source)
{
    disconnect(dataConnection_);
    disconnect(stateConnection_);
    source_ = source;
    if (source) {
        dataConnection_ = connect(source, &ds::DataSource::dataChanged, this, &FieldLink::sourceDataChanged);
        stateConnection_ =
            connect(source, &ds::DataSource::stateChanged, this, &FieldLink::sourceStateChanged);
    }
    // Rebinding drops any pending value, and onDataChange reloads from the new source.
    modified_ = false;
    if (onDataChange)
        onDataChange();
}

void FieldLink::setDataField(const QString& name)
{
    fieldName_ = name;
    modified_ = false;
    if (onDataChange)
        onDataChange();
}

ds::DataSet* FieldLink::dataSet() const
{
    return source_ ? source_->dataSet() : nullptr;
}

ds::Field* FieldLink::field() const
{
    ds::DataSet* set = dataSet();
    // The field is looked up on each call, so a dataset that was closed and reopened gives its new
    // field.
    if (!set || !set->isActive() || fieldName_.isEmpty())
        return nullptr;
    return set->findField(fieldName_);
}

bool FieldLink::isEditing() const
{
    ds::DataSet* set = dataSet();
    return set && set->isEditing();
}

bool FieldLink::edit()
{
    ds::DataSet* set = dataSet();
    if (!set || !set->isActive() || !field())
        return false;
    if (set->isEditing())
        return true;
    // With autoEdit off, a browsing dataset stays as it is and edit() fails.
    if (!source_->autoEdit)
        return false;
    // Typing into an empty dataset starts its first row: there is no row to edit.
    if (set->isEmpty()) {
        if (!startsRow_)
            return false;
        set->insert();
    } else
        set->edit();
    // insert() or edit() may leave the state unchanged, so the actual state is returned.
    return set->isEditing();
}

void FieldLink::commit()
{
    // If onCommit throws, modified_ stays set and the value remains pending.
    if (!modified_ || !onCommit)
        return;
    onCommit();
    modified_ = false;
}

void FieldLink::sourceDataChanged(ds::Field* changed)
{
    // Notices caused by this link's own write() are ignored, so the control does not reload what
    // it just wrote.
    if (writing_)
        return;
    if (changed && changed != field())
        return;
    if (!changed)
        modified_ = false; // another row, or the row read again
    if (onDataChange)
        onDataChange();
}

void FieldLink::sourceStateChanged()
{
    if (!isEditing())
        modified_ = false; // posted or cancelled
    if (onStateChange)
        onStateChange();
    // Within write() the state change is still reported to onStateChange, but the data reload is
    // skipped.
    if (onDataChange && !writing_)
        onDataChange();
}

void commitEdits(QWidget* root)
{
    if (!root)
        return;
    // findChildren searches recursively, so controls nested in panels are included.
    const auto links = root->findChildren<FieldLink*>();
    for (FieldLink* link : links)
        link->commit();
    const auto grids = root->findChildren<DBGrid*>();
    for (DBGrid* grid : grids)
        grid->commitCell();
}

void walkRows(ds::DataSet* dataSet, const std::function<void(int recNo)>& visit)
{
    if (!dataSet || !dataSet->isActive())
        return;
    const int count = dataSet->recordCount();
    for (int recNo = 1; recNo <= count; ++recNo) {
        const ds::RowPeek peek(*dataSet, recNo);
        // Rows whose peek is not valid are skipped, so visit may receive fewer calls than
        // recordCount.
        if (peek.isValid())
            visit(recNo);
    }
}

} // namespace ui
