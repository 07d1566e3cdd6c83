#pragma once
#include <QString>

namespace db {

// Text order as a Brazilian user expects: case and accents ignored at the first level
// ('Álvaro' sorts between 'Alberto' and 'Amanda'), then accents, then case, so the
// order is total and stable. Registered as NOCASE on every connection and used by the
// datasets' in-memory order.
int compareText(const QString& a, const QString& b);
// Equality as the original engine compared text: case ignored (accents kept).
bool equalText(const QString& a, const QString& b);
// The letters folded to lower case without accents, for LIKE and for the first level of the order.
QString foldText(const QString& text);

} // namespace db
