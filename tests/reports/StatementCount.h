#pragma once
// The statements the data module's connection runs while a piece of code runs, counted by the
// engine's own trace.
#include "data/uTabelas.h"
#include "platform/db/Connection.h"

#include <functional>
#include <sqlite3.h>

namespace reportstest {

inline int& statementCounter()
{
    static int count = 0;
    return count;
}

inline int statementsDuring(const std::function<void()>& run)
{
    sqlite3* handle = DM->Conexao->handle();
    statementCounter() = 0;
    sqlite3_trace_v2(
        handle, SQLITE_TRACE_STMT,
        [](unsigned, void*, void*, void*) {
            ++statementCounter();
            return 0;
        },
        nullptr);
    run();
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    return statementCounter();
}

} // namespace reportstest
