#include "platform/ui/ShownData.h"

#include "platform/dataset/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/DataLink.h"

#include <QVector>
#include <QWidget>

namespace ui {

namespace {

// Tables only: a screen's own queries are run again by its own consults, with the values it
// gives them then.
void add(QVector<ds::DataSet*>* list, ds::DataSet* dataSet)
{
    if (qobject_cast<ds::TableDataSet*>(dataSet) && !list->contains(dataSet))
        list->append(dataSet);
}

} // namespace

void refreshShownData(QWidget* window)
{
    if (!window)
        return;
    QVector<ds::DataSet*> shown;
    for (ds::DataSource* source : window->findChildren<ds::DataSource*>())
        add(&shown, source->dataSet());
    for (DBGrid* grid : window->findChildren<DBGrid*>())
        if (grid->dataSource())
            add(&shown, grid->dataSource()->dataSet());
    for (FieldLink* link : window->findChildren<FieldLink*>())
        add(&shown, link->dataSet());
    for (LookupList* list : window->findChildren<LookupList*>())
        add(&shown, list->dataSet());

    // The tables that lookup fields read names from come first, so that the rows read after
    // them show current names.
    QVector<ds::DataSet*> order;
    for (ds::DataSet* dataSet : shown)
        for (const auto& field : dataSet->fields())
            if (field->kind() == ds::FieldKind::Lookup)
                add(&order, field->def().lookupDataSet);
    for (ds::DataSet* dataSet : shown)
        add(&order, dataSet);

    for (ds::DataSet* dataSet : order)
        dataSet->refreshIfChanged();
}

} // namespace ui
