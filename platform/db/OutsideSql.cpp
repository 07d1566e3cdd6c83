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

const char* const settingNames[] = {"query_only",      "synchronous",  "locking_mode",  "foreign_keys",
                                    "writable_schema", "journal_mode", "trusted_schema"};

QStringList namesOf(sqlite3* handle, const char* sql)
{
    QStringList names;
    Statement stmt;
    if (sqlite3_prepare_v2(handle, sql, -1, &stmt.handle, nullptr) != SQLITE_OK)
        return names;
    while (sqlite3_step(stmt.handle) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.handle, 0)));
    return names;
}

// Functions that reach outside the data: fts3_tokenizer hands out and takes in the addresses of
// the engine's code, load_extension loads a library; and whatever else the linked engine keeps
// from running in a file's own views and triggers (SQLITE_DIRECTONLY) for the same reason.
const QStringList& outsideFunctions(sqlite3* handle)
{
    static const QStringList names = [handle] {
        QStringList list{QStringLiteral("fts3_tokenizer"), QStringLiteral("load_extension")};
        for (const QString& name :
             namesOf(handle, "SELECT DISTINCT name FROM pragma_function_list WHERE flags & 524288"))
            if (!list.contains(name, Qt::CaseInsensitive))
                list << name;
        return list;
    }();
    return names;
}

bool named(const char* name, const QStringList& names)
{
    return name && names.contains(QString::fromUtf8(name), Qt::CaseInsensitive);
}

bool inTemp(const char* database)
{
    return database && qstricmp(database, "temp") == 0;
}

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
    static_assert(SQLITE_DIRECTONLY == 524288);
    outsideFunctions(connection_.handle());
    // Read now: the authorizer may not run statements of its own.
    fileTables_ =
        namesOf(connection_.handle(), "SELECT name FROM main.sqlite_master WHERE type IN ('table', 'view')");
    sqlite3_set_authorizer(connection_.handle(), &OutsideSqlScope::authorize, this);
}

OutsideSqlScope::~OutsideSqlScope()
{
    sqlite3_set_authorizer(connection_.handle(), nullptr, nullptr);
}

int OutsideSqlScope::authorize(void* self, int action, const char* arg1, const char* arg2, const char* arg3,
                               const char*)
{
    auto* scope = static_cast<OutsideSqlScope*>(self);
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
    case SQLITE_FUNCTION:
        // arg2 is the function's name.
        if (named(arg2, outsideFunctions(scope->connection_.handle())))
            refusal = Refusal::ConnectionSetting;
        break;
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
        // arg1 is the new name, arg3 the schema it goes into ("CREATE TABLE temp.x" is no TEMP
        // action).
        if ((action == SQLITE_CREATE_TEMP_TABLE || action == SQLITE_CREATE_TEMP_VIEW || inTemp(arg3)) &&
            named(arg1, scope->fileTables_))
            refusal = Refusal::TemporaryName;
        break;
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TRIGGER: {
        // arg1 is the trigger's name, arg2 its table's. "CREATE TRIGGER temp.x ON t" is told as
        // a trigger of t's schema, and then as a row written into the temporary schema.
        const bool fileName = named(arg1, scope->fileTables_) || named(arg2, scope->fileTables_);
        if ((action == SQLITE_CREATE_TEMP_TRIGGER || inTemp(arg3)) && fileName)
            refusal = Refusal::TemporaryName;
        scope->triggerOfFileName_ = fileName;
        break;
    }
    case SQLITE_INSERT:
        if (scope->triggerOfFileName_ && arg1 && qstricmp(arg1, "sqlite_temp_master") == 0)
            refusal = Refusal::TemporaryName;
        break;
    case SQLITE_ALTER_TABLE:
        // arg1 is the schema; the new name is not told, so no temporary table is renamed.
        if (inTemp(arg1))
            refusal = Refusal::TemporaryName;
        break;
    default:
        break;
    }
    if (refusal == Refusal::None)
        return SQLITE_OK;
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
    for (const SafetySwitch& s : safetySwitches())
        switches_ << safetySwitch(connection_.handle(), s.option);
}

ConnectionSettings::~ConnectionSettings()
{
    restore();
}

void ConnectionSettings::restore()
{
    sqlite3* handle = connection_.handle();
    for (int i = 0; i < switches_.size(); ++i) {
        const int option = safetySwitches()[size_t(i)].option;
        if (switches_[i] >= 0 && safetySwitch(handle, option) != switches_[i])
            sqlite3_db_config(handle, option, switches_[i], nullptr);
    }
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

StatementWatch::StatementWatch(Connection& connection, std::function<bool()> poll)
    : connection_(connection), poll_(std::move(poll))
{
    sqlite3_progress_handler(connection_.handle(), 1000, &StatementWatch::progress, this);
}

StatementWatch::~StatementWatch()
{
    sqlite3_progress_handler(connection_.handle(), 0, nullptr, nullptr);
}

int StatementWatch::progress(void* self)
{
    auto* watch = static_cast<StatementWatch*>(self);
    if (watch->interrupted_ || watch->poll_())
        watch->interrupted_ = true;
    return watch->interrupted_ ? 1 : 0;
}

} // namespace db
