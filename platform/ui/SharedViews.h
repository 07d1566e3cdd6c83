#pragma once
// What a modal screen or a printout narrows on the datasets that every screen of the run shares
// (filter and order) is put back when it is left, so that the next screen never shows a list
// narrowed by another.
#include "platform/dataset/DataSet.h"

#include <QPointer>
#include <QVector>
#include <functional>
#include <utility>
#include <vector>

namespace ui {

// The views of some datasets as they stand, put back when this goes out of scope (also when an
// error leaves the scope). A dataset being typed into then is left as it is.
class ViewsKept {
  public:
    ViewsKept() = default;
    explicit ViewsKept(const QVector<ds::DataSet*>& dataSets);
    ~ViewsKept();
    ViewsKept(ViewsKept&& other) noexcept = default;
    ViewsKept& operator=(ViewsKept&&) = delete;
    ViewsKept(const ViewsKept&) = delete;
    ViewsKept& operator=(const ViewsKept&) = delete;

    // Puts the views back now; the scope's end then has nothing left to do.
    void restore();

  private:
    std::vector<std::pair<QPointer<ds::DataSet>, ds::DataSet::View>> kept_;
};

// The datasets shared by the whole run (the data module installs its tables; empty: none).
void setSharedDataSets(std::function<QVector<ds::DataSet*>()> shared);
// The views of the shared datasets as they stand, kept until the returned object is left.
ViewsKept keepSharedViews();

} // namespace ui
