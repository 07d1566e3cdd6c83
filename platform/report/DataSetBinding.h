#pragma once
// Binding report controls, rows and groups to datasets.
#include "platform/report/RowSource.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace ds {
class DataSet;
}

namespace rpt {

// The field's text as the dataset displays it (display format applied); "" without a current row.
std::function<QString()> fieldDisplayText(ds::DataSet* dataSet, const QString& field);
// The field's plain text (memo fields, rich-text fields); "" without a current row.
std::function<QString()> fieldText(ds::DataSet* dataSet, const QString& field);
// The field's value (group expressions, sums); invalid without a current row.
std::function<QVariant()> fieldValue(ds::DataSet* dataSet, const QString& field);

} // namespace rpt
