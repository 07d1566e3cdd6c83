/*
 * Opens one existing SQLite file, applies the engine's safety switches, sets the journal and sync
 * mode, and registers the program's collation, date functions and LIKE on the connection. execute
 * runs translated scripts one statement at a time. An update hook counts this connection's row
 * changes per table, and changeMark joins those counts with the file's commit and schema counters.
 * MarkPass lets nested readers share one reading of those counters. beginSnapshot and writeAccess
 * probe locking and write rights, and Transaction wraps work in BEGIN IMMEDIATE, or in a savepoint
 * when a transaction is already open.
 */
#include "platform/db/Connection.h"

#include "platform/db/Collation.h"
#include "platform/db/CollationDetail.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Statement.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace db {

namespace {

// How long a statement waits on another connection's lock before the engine reports busy;
// beginSnapshot shortens it for one BEGIN and then sets it back.
constexpr int BusyTimeoutMs = 5000;
// How long a snapshot waits for another connection's write to end.
constexpr int SnapshotWaitMs = 1000;

// Adapts the engine's collation callback to the shared UTF-8 comparison; the user-data pointer is
// unused.
int collateText(void*, int lenA, const void* a, int lenB, const void* b)
{
    return detail::collateUtf8(lenA, a, lenB, b);
}

// The date part of a stored date text: year, month, day; false when the value is no date.
bool storedDateParts(sqlite3_value* v, int* y, int* m, int* d)
{
    // Only TEXT values are read, so a date stored as a number gives NULL from YEAR, MONTH and DAY.
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    const auto* t = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    // The text needs at least 10 bytes with dashes at offsets 4 and 7; anything after byte 10,
    // such as a time part, is ignored.
    if (n < 10 || t[4] != '-' || t[7] != '-')
        return false;
    // Reads `count` decimal digits from `from`; a single non-digit fails the whole value.
    auto num = [t](int from, int count, int* out) {
        int r = 0;
        for (int i = from; i < from + count; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            r = r * 10 + (t[i] - '0');
        }
        *out = r;
        return true;
    };
    return num(0, 4, y) && num(5, 2, m) && num(8, 2, d);
}

// Which picks the part: 0 year, 1 month, 2 day, matching the names registered for YEAR, MONTH and
// DAY.
template <int Which> void datePartFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    int y, m, d;
    if (!storedDateParts(argv[0], &y, &m, &d)) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, Which == 0 ? y : Which == 1 ? m : d);
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // X LIKE Y calls like(Y, X[, escape]).
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A value above every code point Utf8Reader can return, so with no ESCAPE clause no pattern
    // letter is ever taken as the escape.
    char32_t escape = 0xFFFFFFFF;
    if (argc == 3) {
        if (sqlite3_value_type(argv[2]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        // ESCAPE must read as exactly one code point; an empty or longer text is an error rather
        // than a match.
        const auto* e = sqlite3_value_text(argv[2]);
        detail::Utf8Reader er{e, e + sqlite3_value_bytes(argv[2])};
        if (er.atEnd()) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = er.next();
        if (!er.atEnd()) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    // argv[0] is the pattern and argv[1] the text, because the engine passes LIKE's operands in
    // reverse order.
    const auto* p = sqlite3_value_text(argv[0]);
    const int pn = sqlite3_value_bytes(argv[0]);
    const auto* t = sqlite3_value_text(argv[1]);
    const int tn = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(
        ctx, detail::likeMatch(detail::Utf8Reader{p, p + pn}, detail::Utf8Reader{t, t + tn}, escape) ? 1 : 0);
}

// Stops at the first registration the engine refuses and throws with its message. Replacing the
// two- and three-argument like makes LIKE compare case through lowerChar, so accented capitals
// match.
void registerFunctions(sqlite3* db, const QString& path)
{
    // Harmless in a view or trigger of the file, which the connection trusts no further than that.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc = sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, collateText, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "YEAR", 1, flags, nullptr, datePartFunction<0>, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "MONTH", 1, flags, nullptr, datePartFunction<1>, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "DAY", 1, flags, nullptr, datePartFunction<2>, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), path, QString(),
                            sqlite3_extended_errcode(db));
}

} // namespace

// Every switch below is known to the engine from this version on.
static_assert(SQLITE_VERSION_NUMBER >= 3031000);

// Built once; applySafetySwitches sets the switches in this order.
const std::array<SafetySwitch, 4>& safetySwitches()
{
    // SQL from other hands (the console, a view's text in an old file) must not reach outside
    // the data: no damage to the file's structure on purpose, no FTS3 tokenizer from a pointer,
    // no functions with side effects run from the file's views and triggers, no extensions.
    static const std::array<SafetySwitch, 4> switches = {{{SQLITE_DBCONFIG_DEFENSIVE, 1},
                                                          {SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0},
                                                          {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
                                                          {SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0}}};
    return switches;
}

void applySafetySwitches(sqlite3* handle, const QString& path)
{
    // Each switch is set and then read back into now, which starts at -1, so a refusal or a
    // different value throws.
    for (const SafetySwitch& s : safetySwitches()) {
        int now = -1;
        if (sqlite3_db_config(handle, s.option, s.value, &now) != SQLITE_OK || now != s.value)
            throw DatabaseError(QStringLiteral("the engine refused a safety setting (%1)").arg(s.option),
                                path);
    }
}

// A negative value asks sqlite3_db_config for the present setting without changing it; -1 comes
// back if the engine writes nothing.
int safetySwitch(sqlite3* handle, int option)
{
    int now = -1;
    sqlite3_db_config(handle, option, -1, &now);
    return now;
}

Connection::Connection(const QString& path) : path_(path)
{
    // SQLite reads a zero-length file as an empty database; here that is no database.
    const QFileInfo info(path);
    // Without SQLITE_OPEN_CREATE a missing file already fails at open, and an empty one would open
    // as an empty database, so it is refused here.
    if (info.exists() && info.isFile() && info.size() == 0)
        throw DatabaseError(QStringLiteral("file is not a database"), path, QString(), SQLITE_NOTADB);

    const QByteArray name = path.toUtf8();
    // Each connection is used from one thread, so SQLite's own locking per call is not needed.
    const int rc =
        sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The engine may hand back a handle even when opening fails. The message and code are taken
    // from it first, and it is closed before the throw, because the destructor does not run for a
    // constructor that throws.
    if (rc != SQLITE_OK) {
        const QString message =
            db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
        const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(message, path, QString(), code);
    }
    // A constructor that throws gets no destructor, so every failure below closes the handle
    // before rethrowing.
    try {
        // Extended codes let later checks tell SQLITE_READONLY_DBMOVED, SQLITE_IOERR_WRITE and
        // SQLITE_READONLY_DIRECTORY apart from their base codes.
        sqlite3_extended_result_codes(db_, 1);
        applySafetySwitches(db_, path_);
        sqlite3_busy_timeout(db_, BusyTimeoutMs);
        // The probe: a file that is not a database fails here, not at the first screen.
        runPlain("SELECT count(*) FROM sqlite_master");
        // A rollback journal in the file's folder is what writeAccess later probes for.
        runPlain("PRAGMA journal_mode=DELETE");
        runPlain("PRAGMA synchronous=FULL");
        registerFunctions(db_, path_);
        // The hook keeps `this`, so the object must not move; copying is deleted for that reason.
        sqlite3_update_hook(db_, &Connection::rowChanged, this);
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

// close_v2 lets the engine delay the actual close while prepared statements remain unfinalized.
Connection::~Connection()
{
    if (db_)
        sqlite3_close_v2(db_);
}

// Opening with CREATE alone writes nothing, which would leave a zero-length file the constructor
// refuses. Setting user_version to 1 and back to 0 forces the header to disk and leaves the value
// at 0.
void Connection::createEmpty(const QString& path)
{
    if (QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("file already exists"), path);
    sqlite3* handle = nullptr;
    const QByteArray name = path.toUtf8();
    int rc = sqlite3_open_v2(name.constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, "PRAGMA journal_mode=DELETE; PRAGMA user_version=1; PRAGMA user_version=0;",
                          nullptr, nullptr, nullptr);
    // The message and code are read before the close frees the handle.
    const QString message =
        handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int code = handle ? sqlite3_extended_errcode(handle) : rc;
    sqlite3_close(handle);
    if (rc != SQLITE_OK)
        throw DatabaseError(message, path, QString(), code);
}

// Runs fixed SQL with no dialect translation. The engine's own text is used, except after
// SQLITE_READONLY_DBMOVED, when the message comes from engineMessage instead.
void Connection::runPlain(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = error && sqlite3_extended_errcode(db_) != SQLITE_READONLY_DBMOVED
                                    ? QString::fromUtf8(error)
                                    : engineMessage(db_);
        sqlite3_free(error);
        throw DatabaseError(message, path_, QString::fromUtf8(sql), sqlite3_extended_errcode(db_));
    }
}

int Connection::execute(const QString& sql)
{
    // The whole script is translated once, and its statements are then prepared one by one, with
    // tail advancing past each one.
    const QByteArray text = translateSql(sql).toUtf8();
    const char* tail = text.constData();
    const char* end = tail + text.size();
    int changed = 0;
    while (tail < end) {
        Statement stmt;
        const char* next = nullptr;
        if (sqlite3_prepare_v2(db_, tail, int(end - tail), &stmt.handle, &next) != SQLITE_OK)
            fail(QString(), sql);
        tail = next;
        if (!stmt.handle)
            continue; // only blanks or a comment
        // A total taken before each statement shows whether that statement changed any row. For
        // example, an INSERT of 3 rows followed by a CREATE TABLE leaves the total unchanged
        // across the CREATE, so the result is 0 rather than 3.
        const sqlite3_int64 before = sqlite3_total_changes64(db_);
        int rc;
        // Rows a statement returns are stepped through and dropped.
        while ((rc = sqlite3_step(stmt.handle)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            fail(QString(), sql);
        // After a statement that changes no row (a CREATE TABLE) the engine still reports the
        // count of the last change made before it.
        changed = sqlite3_total_changes64(db_) != before ? sqlite3_changes(db_) : 0;
    }
    return changed;
}

// Internal tables are left out by their 'sqlite_' prefix. The list is sorted with compareText, so
// names come out in the program's text order rather than by bytes.
QStringList Connection::tableNames() const
{
    QStringList names;
    Statement stmt;
    const char* sql =
        "SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'";
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt.handle, nullptr) != SQLITE_OK)
        fail(QString(), QString::fromUtf8(sql));
    int rc;
    while ((rc = sqlite3_step(stmt.handle)) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.handle, 0)));
    if (rc != SQLITE_DONE)
        fail(QString(), QString::fromUtf8(sql));
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return compareText(a, b) < 0; });
    return names;
}

QStringList Connection::columnNames(const QString& table) const
{
    QStringList names;
    Statement stmt;
    // The table name is bound as a parameter and looked up in main only; an unknown table yields
    // no rows, so the list comes back empty.
    const char* sql = "SELECT name FROM pragma_table_info(?1, 'main') ORDER BY cid";
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt.handle, nullptr) != SQLITE_OK)
        fail(QString(), QString::fromUtf8(sql));
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(stmt.handle, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(stmt.handle)) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.handle, 0)));
    if (rc != SQLITE_DONE)
        fail(QString(), QString::fromUtf8(sql));
    return names;
}

void Connection::fail(const QString& context, const QString& sql) const
{
    QString message = engineMessage(db_);
    // The engine calls a write refused by the process's file-size limit a disk I/O error and
    // keeps no system error for it: under such a limit, that is the likely cause.
    if (sqlite3_extended_errcode(db_) == SQLITE_IOERR_WRITE)
        if (const qint64 limit = errors::fileSizeLimit())
            message += QStringLiteral(" (%1)").arg(errors::fileSizeLimitText(limit));
    // The context goes before the engine message, and the whole message goes into the
    // DatabaseError with the extended code.
    if (!context.isEmpty())
        message = context + QStringLiteral(": ") + message;
    throw DatabaseError(message, path_, sql, sqlite3_extended_errcode(db_));
}

bool Connection::inTransaction() const
{
    // Autocommit is off exactly while a transaction or savepoint is open.
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

namespace {

qint64 pragmaNumber(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

} // namespace

Connection::ChangeMark Connection::changeMark() const
{
    ChangeMark mark; // -1 where it cannot be read
    if (!db_)
        return mark;
    // This connection's own change count is always read live, even inside a mark pass.
    mark.ownChanges = sqlite3_total_changes64(db_);
    if (markPasses_ > 0) {
        mark.othersCommits = passOthersCommits_;
        mark.schema = passSchema_;
        return mark;
    }
    // data_version moves when another connection commits, and schema_version moves when any table
    // changes shape.
    mark.othersCommits = pragmaNumber(db_, "PRAGMA data_version");
    mark.schema = pragmaNumber(db_, "PRAGMA schema_version");
    return mark;
}

// Only the outermost pass reads the counters; nested passes reuse them and just raise the count.
Connection::MarkPass::MarkPass(const Connection& connection) : connection_(connection)
{
    if (connection_.markPasses_ == 0) {
        const ChangeMark now = connection_.changeMark();
        connection_.passOthersCommits_ = now.othersCommits;
        connection_.passSchema_ = now.schema;
    }
    ++connection_.markPasses_;
}

Connection::MarkPass::~MarkPass()
{
    --connection_.markPasses_;
}

Connection::ChangeMark Connection::changeMark(const QString& table) const
{
    ChangeMark mark = changeMark();
    if (!db_)
        return mark;
    // Total changes minus those the hook reported. With 10 total and 7 reported, 3 changes are
    // unattributed, and any later one moves this table's mark too.
    mark.unattributed = mark.ownChanges - reportedChanges_;
    // Lower-cased to match rowChanged's keys; a table never changed counts 0.
    mark.ownChanges = tableChanges_.value(table.toUtf8().toLower());
    return mark;
}

void Connection::rowChanged(void* self, int, const char* database, const char* table, qint64)
{
    auto* connection = static_cast<Connection*>(self);
    ++connection->reportedChanges_;
    // Only changes to main go into the per-table counts; attached or temporary databases add to
    // the total alone.
    if (std::strcmp(database, "main") == 0)
        ++connection->tableChanges_[QByteArray(table).toLower()];
}

bool Connection::beginSnapshot()
{
    // A short wait, so a snapshot gives up quickly while another connection writes, and the normal
    // timeout is set back straight after.
    sqlite3_busy_timeout(db_, SnapshotWaitMs);
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    // The low byte is the base result code, so every extended busy code is caught.
    if ((rc & 0xff) == SQLITE_BUSY)
        return false;
    // A file this connection cannot write refuses BEGIN IMMEDIATE. A plain BEGIN takes no lock
    // until the first read, so a query runs at once to hold the state.
    if ((rc & 0xff) == SQLITE_READONLY) {
        runPlain("BEGIN");
        runPlain("SELECT count(*) FROM sqlite_master"); // the read lock is taken now
        return true;
    }
    if (rc != SQLITE_OK)
        fail(QString(), QStringLiteral("BEGIN IMMEDIATE"));
    return true;
}

void Connection::rollback()
{
    if (inTransaction())
        runPlain("ROLLBACK");
}

// Probes with a real write inside a transaction that is always rolled back.
Connection::WriteAccess Connection::writeAccess()
{
    // 1 means the file was opened read-only.
    if (sqlite3_db_readonly(db_, "main") == 1)
        return WriteAccess::ReadOnlyFile;
    // An open transaction here means writes are already possible, so no probe is made.
    if (inTransaction())
        return WriteAccess::Writable;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_BUSY)
        return WriteAccess::Writable;
    // Rewriting user_version with its own value needs the journal without changing anything; the
    // ROLLBACK runs whatever that write returned.
    if (rc == SQLITE_OK) {
        // Writing the header's own value back needs the journal, and changes nothing.
        int version = 0;
        {
            Statement stmt;
            if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &stmt.handle, nullptr) == SQLITE_OK &&
                sqlite3_step(stmt.handle) == SQLITE_ROW)
                version = sqlite3_column_int(stmt.handle, 0);
        }
        const QByteArray rewrite = QByteArray("PRAGMA user_version = ") + QByteArray::number(version);
        rc = sqlite3_exec(db_, rewrite.constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK)
        return WriteAccess::Writable;
    // Any read-only code except the directory one means the file itself is protected; a read-only
    // directory or any other failure means the journal could not be created.
    return (rc & 0xff) == SQLITE_READONLY && rc != SQLITE_READONLY_DIRECTORY ? WriteAccess::ReadOnlyFile
                                                                             : WriteAccess::NoJournal;
}

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    // A guard inside another guard's work becomes a savepoint, so both stay all-or-nothing.
    nested_ = connection_.inTransaction();
    // Every nested guard uses the same savepoint name; ROLLBACK TO and RELEASE act on the
    // innermost savepoint of that name, so guards unwind in order.
    connection_.execute(nested_ ? QStringLiteral("SAVEPOINT trilhamar_guard")
                                : QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (done_)
        return;
    try {
        if (nested_) {
            // ROLLBACK TO undoes the guard's work but keeps the savepoint; RELEASE then drops it,
            // so the outer transaction goes on.
            connection_.execute(QStringLiteral("ROLLBACK TO trilhamar_guard"));
            connection_.execute(QStringLiteral("RELEASE trilhamar_guard"));
        } else if (connection_.inTransaction()) {
            connection_.execute(QStringLiteral("ROLLBACK"));
        }
    } catch (const DatabaseError&) {
        // A destructor must not throw; SQLite has already undone a transaction it could not keep.
    }
}

void Transaction::commit()
{
    if (done_)
        return;
    // If COMMIT or RELEASE throws, done_ stays false and the destructor rolls back.
    connection_.execute(nested_ ? QStringLiteral("RELEASE trilhamar_guard") : QStringLiteral("COMMIT"));
    done_ = true;
}

} // namespace db
