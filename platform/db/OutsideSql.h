#pragma once
// SQL text from another hand (the SQL console) run on the program's own connection. What it may
// do is decided by what SQLite reports each statement will do while it prepares it, never by
// the text's first word: SQLite applies most PRAGMAs while preparing, EXPLAIN forms included.
#include <QString>

namespace db {

class Connection;

// While it lives, the connection's authorizer turns down every statement that would change how
// the connection works: a PRAGMA given a value, unless its argument only names what to read
// (table_info(t), integrity_check(n)...), ATTACH and DETACH, and opening or closing a
// transaction or savepoint. What SQLite itself prepares inside a running statement (VACUUM's
// working copy) is let through. A statement turned down fails to prepare ("not authorized") and
// nothing of it is done. Hold it around the prepare and the run of the outside statements only:
// the program's own transaction around them is not turned down when it is outside the scope.
// The connection carries no other authorizer.
class OutsideSqlScope {
  public:
    enum class Refusal { None, Transaction, ConnectionSetting };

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
};

// The connection's own settings (read-only mode, synchronous writes, locking mode, foreign keys,
// writable schema, journal mode) as they are when it is made; restore() and the destructor set
// back any that differ, so that what the program set holds after text from outside ran.
class ConnectionSettings {
  public:
    explicit ConnectionSettings(Connection& connection);
    ~ConnectionSettings();
    ConnectionSettings(const ConnectionSettings&) = delete;
    ConnectionSettings& operator=(const ConnectionSettings&) = delete;

    void restore();

  private:
    static constexpr int Count = 6;
    Connection& connection_;
    QString values_[Count];
};

} // namespace db
