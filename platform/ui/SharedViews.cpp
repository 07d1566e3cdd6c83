/*
 * Records each given dataset's current view and cursor place, and puts them back in restore, which
 * the destructor also calls. keepSharedViews asks the callback installed by setSharedDataSets for
 * the datasets to record, and gives an empty holder when no callback is installed.
 */
#include "platform/ui/SharedViews.h"

#include <exception>

namespace ui {

namespace {

std::function<QVector<ds::DataSet*>()>& sharedDataSets()
{
    static std::function<QVector<ds::DataSet*>()> shared;
    return shared;
}

} // namespace

ViewsKept::ViewsKept(const QVector<ds::DataSet*>& dataSets, RowsKept rows) : rows_(rows)
{
    kept_.reserve(size_t(dataSets.size()));
    for (ds::DataSet* dataSet : dataSets)
        if (dataSet)
            kept_.push_back({dataSet, dataSet->view(), dataSet->place()});
}

ViewsKept::~ViewsKept()
{
    restore();
}

void ViewsKept::restore()
{
    // Moving the list out first means a second restore, such as the destructor's after an explicit
    // call, finds nothing to do.
    auto kept = std::move(kept_);
    kept_.clear();
    for (const Kept& k : kept) {
        if (!k.dataSet)
            continue;
        try {
            const bool putBack = k.dataSet->view() != k.view;
            // The cursor goes back only when setView succeeds, and then only if the view had
            // changed or rows_ asks for every row.
            if (k.dataSet->setView(k.view) && (putBack || rows_ == RowsKept::Always))
                k.dataSet->returnTo(k.place);
        } catch (const std::exception&) {
            // A view that held before and no longer applies (a column gone) stays as it is now.
        }
    }
}

void setSharedDataSets(std::function<QVector<ds::DataSet*>()> shared)
{
    sharedDataSets() = std::move(shared);
}

ViewsKept keepSharedViews(RowsKept rows)
{
    const auto& shared = sharedDataSets();
    return shared ? ViewsKept(shared(), rows) : ViewsKept();
}

} // namespace ui
