#pragma once
#include <QString>

namespace db {

// Translates the dialect the program's statements and the SQL console are written in into
// SQLite's, token by token, never inside quoted text or [brackets]: '#M/d/yyyy#' date literals
// into stored date text, true/false into 1/0, a trailing ';' dropped, and the few constructs of
// that dialect that SQLite refuses rewritten. Plain SQLite SQL passes unchanged.
QString translateSql(const QString& sql);

} // namespace db
