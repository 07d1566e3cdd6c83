#pragma once
#include <QString>

namespace db {

// The name of the program's text order in database files: the text columns declare it. Its own
// name, never one of SQLite's built-in ones, so that a standard tool without the program's order
// refuses to use an index built with it instead of reading it as damaged.
inline constexpr char kTextCollation[] = "PTBR";
// The name files of earlier releases declare; such a file is rebuilt once (TextCollation.h).
inline constexpr char kOldTextCollation[] = "NOCASE";

// Text order as a Brazilian user expects: case and accents ignored at the first level
// ('Álvaro' sorts between 'Alberto' and 'Amanda'), then accents, then case, so the
// order is total and stable. Registered under kTextCollation on every connection and used by the
// datasets' in-memory order.
int compareText(const QString& a, const QString& b);
// Equality of texts: case ignored (accents kept).
bool equalText(const QString& a, const QString& b);
// The letters folded to lower case without accents, for LIKE and for the first level of the order.
QString foldText(const QString& text);

} // namespace db
