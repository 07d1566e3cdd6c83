#pragma once
// SQL text from another hand (the SQL console) run on the program's own connection. What it may
// do is decided by what SQLite reports each statement will do while it prepares it, never by
// the text's first word: SQLite applies most PRAGMAs while preparing, EXPLAIN forms included.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace db {

class Connection;

// While it lives, the connection's authorizer turns down every statement that would change how
// the connection works: a PRAGMA given a value, unless its argument only names what to read
// (table_info(t), integrity_check(n)...), ATTACH and DETACH, a function that reaches outside
// the data (fts3_tokenizer, load_extension, any other the engine keeps from the file's own
// schema), and opening or closing a transaction or savepoint. It also turns down a temporary
// table, view or virtual table under the name of a table of the file, a temporary trigger of
// that name or on such a table, and renaming a temporary table: the program's own statements
// would read and write it in the file's place. What SQLite itself prepares inside a running
// statement (VACUUM's working copy) is let through. A statement turned down fails to prepare
// ("not authorized") and nothing of it is done. Hold it around the prepare and the run of the
// outside statements only: the program's own transaction around them is not turned down when it
// is outside the scope. The connection carries no other authorizer.
class OutsideSqlScope {
  public:
    enum class Refusal { None, Transaction, ConnectionSetting, TemporaryName };

    explicit OutsideSqlScope(Connection& connection);
    ~OutsideSqlScope();
    OutsideSqlScope(const OutsideSqlScope&) = delete;
    OutsideSqlScope& operator=(const OutsideSqlScope&) = delete;

    // The kind of the first statement turned down since the scope began.
    Refusal refusal() const { return refusal_; }

  private:
    static int authorize(void* self, int action, const char* arg1, const char* arg2, const char* arg3,
                         const char* trigger);

    Connection& connection_;
    Refusal refusal_ = Refusal::None;
    QStringList fileTables_;         // the names of the file's tables and views
    bool triggerOfFileName_ = false; // the last trigger told bears such a name or is on such a table
};

// The connection's own settings (read-only mode, synchronous writes, locking mode, foreign keys,
// writable schema, journal mode, trust in the file's schema, and the engine's safety switches)
// as they are when it is made; restore() and the destructor set back any that differ, so that
// what the program set holds after text from outside ran.
class ConnectionSettings {
  public:
    explicit ConnectionSettings(Connection& connection);
    ~ConnectionSettings();
    ConnectionSettings(const ConnectionSettings&) = delete;
    ConnectionSettings& operator=(const ConnectionSettings&) = delete;

    void restore();

  private:
    static constexpr int Count = 7;
    Connection& connection_;
    QString values_[Count];
    QVector<int> switches_;
};

// While it lives, a statement that runs on the connection calls `poll` now and then (every few
// thousand steps of the engine); when poll returns true, the statement stops with SQLITE_INTERRUPT
// and SQLite undoes what it had changed. interrupted() says whether that happened.
class StatementWatch {
  public:
    StatementWatch(Connection& connection, std::function<bool()> poll);
    ~StatementWatch();
    StatementWatch(const StatementWatch&) = delete;
    StatementWatch& operator=(const StatementWatch&) = delete;

    bool interrupted() const { return interrupted_; }

  private:
    static int progress(void* self);

    Connection& connection_;
    std::function<bool()> poll_;
    bool interrupted_ = false;
};

} // namespace db
