#include "platform/ui/ShownData.h"

#include "platform/dataset/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/DataLink.h"

#include <QEvent>
#include <QPointer>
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

// Reads again what its window shows when the window is activated, and once the event that ended
// an edit of one of its datasets is over (never in the middle of the save that posts the row).
class Follower : public QObject {
  public:
    explicit Follower(QWidget* window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::WindowActivate) {
            watchSaves();
            refreshShownData(window_);
        }
        return false;
    }

  private:
    void watchSaves()
    {
        for (ds::DataSource* source : window_->findChildren<ds::DataSource*>()) {
            if (watched_.contains(source))
                continue;
            watched_ << source;
            connect(source, &ds::DataSource::stateChanged, this, [this, source] {
                if (source->dataSet() && source->dataSet()->isActive() && !source->dataSet()->isEditing())
                    later();
            });
        }
    }
    void later()
    {
        if (pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                pending_ = false;
                refreshShownData(window_);
            },
            Qt::QueuedConnection);
    }

    QWidget* window_;
    QVector<QPointer<ds::DataSource>> watched_;
    bool pending_ = false;
};

} // namespace

void followFile(QWidget* window)
{
    if (window)
        new Follower(window);
}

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
    ds::refreshChanged(shown);
}

} // namespace ui
