#include "platform/db/OutsideSql.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QStringList>
#include <sqlite3.h>

namespace db {

namespace {

// PRAGMAs whose argument names what to read, not a value to set.
bool argumentOnlyReads(const char* pragma)
{
    static const QStringList reading = {
        QStringLiteral("table_info"),       QStringLiteral("table_xinfo"),
        QStringLiteral("table_list"),       QStringLiteral("index_info"),
        QStringLiteral("index_xinfo"),      QStringLiteral("index_list"),
        QStringLiteral("foreign_key_list"), QStringLiteral("foreign_key_check"),
        QStringLiteral("integrity_check"),  QStringLiteral("quick_check")};
    return pragma && reading.contains(QString::fromUtf8(pragma), Qt::CaseInsensitive);
}

// Whether a statement of the connection is being run now (stepped, not yet done).
bool statementRunning(sqlite3* handle)
{
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(handle, nullptr); stmt;
         stmt = sqlite3_next_stmt(handle, stmt))
        if (sqlite3_stmt_busy(stmt))
            return true;
    return false;
}

const char* const settingNames[] = {"query_only",   "synchronous",     "locking_mode",
                                    "foreign_keys", "writable_schema", "journal_mode"};

QString readSetting(sqlite3* handle, const char* name)
{
    const QByteArray sql = QByteArray("PRAGMA ") + name;
    Statement stmt;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &stmt.handle, nullptr) != SQLITE_OK ||
        sqlite3_step(stmt.handle) != SQLITE_ROW)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.handle, 0))).toLower();
}

} // namespace

OutsideSqlScope::OutsideSqlScope(Connection& connection) : connection_(connection)
{
    sqlite3_set_authorizer(connection_.handle(), &OutsideSqlScope::authorize, this);
}

OutsideSqlScope::~OutsideSqlScope()
{
    sqlite3_set_authorizer(connection_.handle(), nullptr, nullptr);
}

int OutsideSqlScope::authorize(void* self, int action, const char* arg1, const char* arg2, const char*,
                               const char*)
{
    Refusal refusal = Refusal::None;
    switch (action) {
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        refusal = Refusal::Transaction;
        break;
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        refusal = Refusal::ConnectionSetting;
        break;
    case SQLITE_PRAGMA:
        // arg1 is the PRAGMA's name, arg2 its value or argument (none when it only asks).
        if (arg2 && !argumentOnlyReads(arg1))
            refusal = Refusal::ConnectionSetting;
        break;
    default:
        break;
    }
    if (refusal == Refusal::None)
        return SQLITE_OK;
    auto* scope = static_cast<OutsideSqlScope*>(self);
    // A statement prepared while another one runs is SQLite's own work inside it: VACUUM attaches
    // its working copy and opens a transaction on it, and leaves the connection as it was.
    if (statementRunning(scope->connection_.handle()))
        return SQLITE_OK;
    if (scope->refusal_ == Refusal::None)
        scope->refusal_ = refusal;
    return SQLITE_DENY;
}

ConnectionSettings::ConnectionSettings(Connection& connection) : connection_(connection)
{
    for (int i = 0; i < Count; ++i)
        values_[i] = readSetting(connection_.handle(), settingNames[i]);
}

ConnectionSettings::~ConnectionSettings()
{
    restore();
}

void ConnectionSettings::restore()
{
    sqlite3* handle = connection_.handle();
    bool lockingChanged = false;
    for (int i = 0; i < Count; ++i) {
        if (values_[i].isEmpty() || readSetting(handle, settingNames[i]) == values_[i])
            continue;
        const QByteArray sql = QByteArray("PRAGMA ") + settingNames[i] + " = " + values_[i].toUtf8();
        sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr);
        lockingChanged = lockingChanged || i == 2;
    }
    // Back in normal locking, the file's lock is let go at its next access only.
    if (lockingChanged)
        sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
}

} // namespace db
