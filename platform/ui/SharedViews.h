#pragma once
// What a modal screen or a printout narrows on the datasets that every screen of the run shares
// (filter and order) is put back when it is left, so that the next screen never shows a list
// narrowed by another; and with the list the cursor goes back to the row it was on, so that the
// user keeps her place and the next Editar or Excluir acts on the row she sees chosen.
#include "platform/dataset/DataSet.h"

#include <QPointer>
#include <QVector>
#include <functional>
#include <vector>

namespace ui {

// Which cursors go back to their rows: those of the datasets whose view is put back (a screen
// may leave a dataset on a row chosen in it, such as the unit chosen in a combo), or every one
// (a printout walks the rows and means to move none).
enum class RowsKept { WhereViewPutBack, Always };

// The views of some datasets and the rows under their cursors as they stand, put back when this
// goes out of scope (also when an error leaves the scope). A row gone meanwhile gives its place
// to the row now there. A dataset being typed into then is left as it is.
class ViewsKept {
  public:
    ViewsKept() = default;
    explicit ViewsKept(const QVector<ds::DataSet*>& dataSets, RowsKept rows = RowsKept::WhereViewPutBack);
    ~ViewsKept();
    ViewsKept(ViewsKept&& other) noexcept = default;
    ViewsKept& operator=(ViewsKept&&) = delete;
    ViewsKept(const ViewsKept&) = delete;
    ViewsKept& operator=(const ViewsKept&) = delete;

    // Puts the views back now; the scope's end then has nothing left to do.
    void restore();

  private:
    struct Kept {
        QPointer<ds::DataSet> dataSet;
        ds::DataSet::View view;
        ds::DataSet::Place place;
    };
    std::vector<Kept> kept_;
    RowsKept rows_ = RowsKept::WhereViewPutBack;
};

// The datasets shared by the whole run (the data module installs its tables; empty: none).
void setSharedDataSets(std::function<QVector<ds::DataSet*>()> shared);
// The views of the shared datasets as they stand, kept until the returned object is left.
ViewsKept keepSharedViews(RowsKept rows = RowsKept::WhereViewPutBack);

} // namespace ui
