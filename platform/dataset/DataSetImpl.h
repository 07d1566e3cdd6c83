#pragma once
// The inside of a dataset, shared by the table and query sources. Not for other folders.
#include "platform/dataset/DataSet.h"

#include <QHash>
#include <QMetaObject>

namespace ds {

// Every row of a dataset: those read from the source stay in the source's flat result, read in
// place; a row written by a post is kept as values beside them.
class RowStore {
  public:
    int size() const { return int(entries_.size()); }
    void clear()
    {
        base_.reset();
        entries_.clear();
        own_.clear();
    }
    void reset(std::shared_ptr<const db::Result> base)
    {
        clear();
        base_ = std::move(base);
        const int n = base_ ? base_->rowCount() : 0;
        entries_.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            entries_[size_t(i)] = i;
    }
    // The row's cell when it is still the source's (nullptr for a posted row or a column beyond).
    const db::ValueRef* cell(int row, int column) const
    {
        const int e = entries_[size_t(row)];
        return (e >= 0 && column >= 0 && column < base_->columnCount()) ? &base_->at(e, column) : nullptr;
    }
    QVariant value(int row, int column) const
    {
        const int e = entries_[size_t(row)];
        if (e >= 0)
            return (column >= 0 && column < base_->columnCount()) ? base_->value(e, column) : QVariant();
        return own_[size_t(~e)].value(column);
    }
    db::Row row(int row) const
    {
        const int e = entries_[size_t(row)];
        return e >= 0 ? base_->row(e) : own_[size_t(~e)];
    }
    void set(int row, const db::Row& values)
    {
        int& e = entries_[size_t(row)];
        if (e >= 0) {
            own_.push_back(values);
            e = ~int(own_.size() - 1);
        } else {
            own_[size_t(~e)] = values;
        }
    }
    void append(const db::Row& values)
    {
        own_.push_back(values);
        entries_.push_back(~int(own_.size() - 1));
    }
    void erase(int row) { entries_.erase(entries_.begin() + row); } // a posted row's values stay unused

  private:
    std::shared_ptr<const db::Result> base_;
    std::vector<int> entries_; // >= 0: row of base_; < 0: ~index into own_
    std::vector<db::Row> own_;
};

struct DataSet::Impl {
    // The source's columns and every row read, in the source's own order.
    QStringList columns;
    QVector<FieldType> columnTypes; // per column: kind of value, for filters, order and default fields
    QVector<int> columnSizes;       // declared text sizes (0 = none), for default fields
    int hiddenColumns = 0;          // trailing columns kept for writing only (a table's rowid)
    int keyColumn = -1;             // the column that names a row (refresh keeps it); -1 = none
    QString sourcePath;             // database file, for the errors of opening
    RowStore rows;

    // The rows shown, as indexes into rows, in the present order, filter and master link.
    std::vector<int> view;
    int cur = -1; // position in view; -1 when nothing shows
    // Every row in the present order, kept while the rows stay as they are: a new filter or
    // master row only picks from it, without sorting again.
    std::vector<int> ordered;
    quint64 orderedGeneration = ~quint64(0);
    int orderedColumn = -1;

    // The row being edited or inserted.
    db::Row buffer;
    int editRow = -1;  // rows index under edit
    int insertAt = -1; // view position the insert started from
    bool modified = false;
    // The row as it started: a new row with its defaults, an edited row as stored.
    db::Row startRow;

    // Calculated fields of the row read last.
    QVector<QVariant> calc;
    bool inCalc = false;
    int peekRow = NoPeek; // row under a RowPeek: index into rows, or PeekBuffer
    int walks = 0;        // forEachRow visits under way: the rows must stay as they are
    static constexpr int NoPeek = -1;
    static constexpr int PeekBuffer = -2;

    // Filter and order in force (parsed when applied).
    db::Filter filter;
    bool filterApplied = false;
    int orderColumn = -1;

    // Master-detail.
    QPointer<DataSource> master;
    QString masterField;
    QString detailField;
    int detailColumn = -1;
    QVariant linkedValue;
    QMetaObject::Connection masterConnection;

    QList<DataSource*> sources;
    bool defaultFields = false;         // fields made from the columns at open
    QHash<QString, Field*> fieldByName; // names as asked -> field; emptied when the fields change

    // Lookups into this dataset search every row, whatever the filter or master link.
    quint64 generation = 0;
    quint64 indexGeneration = ~quint64(0);
    QHash<int, QHash<QString, int>> keyIndex; // column -> normalized value -> row

    int visibleColumns() const { return int(columns.size()) - hiddenColumns; }
    int columnOf(const QString& name) const; // ignoring case; -1 when absent
    // The row of all rows whose column holds the value (normalized); -1 when none.
    int findRow(int column, const QVariant& value);
};

// A value reduced to what equality means between rows: numbers by value, text ignoring case
// (unless caseSensitive). Empty for null.
QString normalizedKey(const QVariant& value, bool caseSensitive = false);
// Order of two engine values of a column of that type; nulls first.
int compareValues(const QVariant& a, const QVariant& b, FieldType type);
db::ColumnKind columnKind(FieldType type);

} // namespace ds
