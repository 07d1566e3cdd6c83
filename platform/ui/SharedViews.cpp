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

ViewsKept::ViewsKept(const QVector<ds::DataSet*>& dataSets)
{
    kept_.reserve(size_t(dataSets.size()));
    for (ds::DataSet* dataSet : dataSets)
        if (dataSet)
            kept_.emplace_back(dataSet, dataSet->view());
}

ViewsKept::~ViewsKept()
{
    restore();
}

void ViewsKept::restore()
{
    auto kept = std::move(kept_);
    kept_.clear();
    for (auto& [dataSet, view] : kept) {
        if (!dataSet)
            continue;
        try {
            dataSet->setView(view);
        } catch (const std::exception&) {
            // A view that held before and no longer applies (a column gone) stays as it is now.
        }
    }
}

void setSharedDataSets(std::function<QVector<ds::DataSet*>()> shared)
{
    sharedDataSets() = std::move(shared);
}

ViewsKept keepSharedViews()
{
    const auto& shared = sharedDataSets();
    return shared ? ViewsKept(shared()) : ViewsKept();
}

} // namespace ui
