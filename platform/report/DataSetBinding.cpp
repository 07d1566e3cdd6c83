// Everything of the report layer that touches datasets lives here.
#include "platform/report/DataSetBinding.h"

#include "platform/dataset/DataSet.h"
#include "platform/report/Report.h"

#include <QPointer>

namespace rpt {

namespace {

// Walks a dataset as a report's row source; from first() until the walk ends or stop() is called,
// it holds a ds::ControlsDisabled on the dataset.
class DataSetRows : public RowSource {
  public:
    explicit DataSetRows(ds::DataSet* dataSet) : dataSet_(dataSet) {}
    // The controls bound to the dataset stay still while the printout walks it, and read it
    // once when the walk has ended.
    void first() override
    {
        if (!active())
            return;
        // Made only when none is held, so a second first() keeps the one already in place.
        if (!quiet_)
            quiet_ = std::make_unique<ds::ControlsDisabled>(dataSet_);
        dataSet_->first();
        // An empty dataset is already at its end after first(), so the hold is dropped at once.
        releaseAtEnd();
    }
    void next() override
    {
        if (!active())
            return;
        dataSet_->next();
        releaseAtEnd();
    }
    // A deleted or inactive dataset counts as ended, so the walk yields no rows.
    bool eof() const override { return !active() || dataSet_->isEmpty() || dataSet_->eof(); }
    void stop() override { quiet_.reset(); }

  private:
    bool active() const { return dataSet_ && dataSet_->isActive(); }
    void releaseAtEnd()
    {
        if (eof())
            quiet_.reset();
    }
    // QPointer turns null when the dataset is destroyed, and active() and eof() check for that.
    QPointer<ds::DataSet> dataSet_;
    std::unique_ptr<ds::ControlsDisabled> quiet_;
};

bool hasRow(const QPointer<ds::DataSet>& dataSet)
{
    return dataSet && dataSet->isActive() && !dataSet->isEmpty();
}

} // namespace

std::shared_ptr<RowSource> rowsOf(ds::DataSet* dataSet)
{
    return std::make_shared<DataSetRows>(dataSet);
}

std::function<QString()> fieldDisplayText(ds::DataSet* dataSet, const QString& field)
{
    // The closures capture a QPointer, so one that outlives its dataset returns empty text or an
    // invalid value instead of reading freed memory.
    QPointer<ds::DataSet> guarded(dataSet);
    return [guarded, field]() {
        return hasRow(guarded) ? guarded->fieldByName(field)->displayText() : QString();
    };
}

std::function<QString()> fieldText(ds::DataSet* dataSet, const QString& field)
{
    QPointer<ds::DataSet> guarded(dataSet);
    return
        [guarded, field]() { return hasRow(guarded) ? guarded->fieldByName(field)->asString() : QString(); };
}

std::function<QVariant()> fieldValue(ds::DataSet* dataSet, const QString& field)
{
    QPointer<ds::DataSet> guarded(dataSet);
    return [guarded, field]() { return hasRow(guarded) ? guarded->fieldByName(field)->value() : QVariant(); };
}

void Report::setDataSet(ds::DataSet* dataSet)
{
    // A null dataset clears the rows rather than binding a source.
    setRows(dataSet ? rowsOf(dataSet) : nullptr);
}

void SubDetail::setDataSet(ds::DataSet* dataSet)
{
    setRows(dataSet ? rowsOf(dataSet) : nullptr);
}

void GroupHeader::setExpression(ds::DataSet* dataSet, const QString& field)
{
    // The group's expression reads the field's value, which is invalid when there is no current
    // row.
    expression = fieldValue(dataSet, field);
}

DataText* Band::addDataText(const QString& name, const QRectF& rect, ds::DataSet* dataSet,
                            const QString& field)
{
    return addDataText(name, rect, fieldDisplayText(dataSet, field));
}

Expression* Band::addSum(const QString& name, const QRectF& rect, ds::DataSet* dataSet, const QString& field,
                         Band* master, bool resetAfterPrint)
{
    return addSum(name, rect, fieldValue(dataSet, field), master, resetAfterPrint);
}

} // namespace rpt
