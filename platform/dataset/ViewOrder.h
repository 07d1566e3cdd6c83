#pragma once
// A dataset's order on one column. Each row's key is made once, when the sort reads the row, so
// the comparisons of the sort look at integers and bytes only. Not for other folders.
#include "platform/dataset/DataSet.h"

#include <QByteArrayView>
#include <optional>
#include <string>
#include <vector>

namespace ds {

class RowStore;

// Sorts view (indexes into rows) by the column's values, stably, nulls first: text as the
// collation orders it (case and accents ignored first), dates as their stored text, other kinds
// by value.
void sortByColumn(const RowStore& rows, int column, FieldType type, std::vector<int>& view);

namespace order {

// Appends the key of a UTF-8 text: bytes that compare (byte by byte, a shorter key first) as the
// in-memory order of texts compares the texts themselves. Malformed bytes read as themselves.
void appendTextKey(QByteArrayView utf8, std::string& key);
// Appends the key of the first level alone (case and accents ignored): keys that compare as the
// texts do at that level, equal for texts that differ only in case or accents.
void appendFirstLevelKey(QByteArrayView utf8, std::string& key);

// A date in the shapes this program writes ("YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS") as one integer
// that orders as the text's bytes do (the short shape just before the same day's midnight written
// out); nothing for any other text.
std::optional<quint64> packedDate(QByteArrayView text);

} // namespace order

} // namespace ds
