#pragma once
// The inside of a dataset, shared by the table and query sources. Not for other folders.
#include "platform/dataset/DataSet.h"

#include <QHash>
#include <QMetaObject>

namespace ds {

struct DataSet::Impl {
    // The source's columns and every row read, in the source's own order.
    QStringList columns;
    QVector<FieldType> columnTypes; // per column: kind of value, for filters, order and default fields
    QVector<int> columnSizes;       // declared text sizes (0 = none), for default fields
    int hiddenColumns = 0;          // trailing columns kept for writing only (a table's rowid)
    int keyColumn = -1;             // the column that names a row (refresh keeps it); -1 = none
    QString sourcePath;             // database file, for the errors of opening
    QVector<db::Row> rows;

    // The rows shown, as indexes into rows, in the present order, filter and master link.
    std::vector<int> view;
    int cur = -1; // position in view; -1 when nothing shows

    // The row being edited or inserted.
    db::Row buffer;
    int editRow = -1;  // rows index under edit
    int insertAt = -1; // view position the insert started from
    bool modified = false;

    // Calculated fields of the row read last.
    QVector<QVariant> calc;
    bool inCalc = false;
    const db::Row* peekRow = nullptr;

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
    bool defaultFields = false; // fields made from the columns at open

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
