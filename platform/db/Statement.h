#pragma once
// A prepared statement that is always finalized.
#include <sqlite3.h>

namespace db {

struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    ~Statement() { sqlite3_finalize(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

} // namespace db
