#pragma once
// The rows a report or a sub-detail band runs over.
#include <memory>

namespace ds {
class DataSet;
}

namespace rpt {

class RowSource {
  public:
    virtual ~RowSource() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The walk ends before the last row (a preview closed early): what it held is let go.
    virtual void stop() {}
};

// The rows of a dataset in its present order and filter (an inactive dataset has none).
std::shared_ptr<RowSource> rowsOf(ds::DataSet* dataSet);

} // namespace rpt
