#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

struct sqlite3;

namespace db {

// One SQLite connection to one existing database file. Opening never creates a file;
// a missing, unreadable or non-database file raises DatabaseError at once. A busy timeout
// lets a second program on the same file wait; rollback journal; synchronous writes; the
// engine's safety switches (below).
// The program's text collation (kTextCollation) and MONTH/DAY/YEAR are registered on it.
class Connection {
  public:
    explicit Connection(const QString& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Makes a new, empty database file (a valid header, no tables); raises when the file exists.
    static void createEmpty(const QString& path);

    QString path() const { return path_; }
    sqlite3* handle() const { return db_; }

    // Runs statements that return no rows (after dialect translation). Returns rows changed
    // by the last statement (0 for one that changes no row, such as a CREATE TABLE).
    int execute(const QString& sql);
    // The base tables of the database, no system tables, in name order.
    QStringList tableNames() const;
    // The column names of a table of the file in their order; empty when the table does not exist.
    QStringList columnNames(const QString& table) const;
    // Raises DatabaseError with the connection's latest engine message.
    [[noreturn]] void fail(const QString& context, const QString& sql = QString()) const;

    bool inTransaction() const;

    // What the file holds, as this connection sees it: a later mark differs when this
    // connection or another one has written the file since, or its tables changed shape.
    struct ChangeMark {
        qint64 ownChanges = -1;
        qint64 othersCommits = -1;
        qint64 schema = -1;
        qint64 unattributed = 0; // own changes the engine named no table for
        // Nothing was written since `earlier`; false whenever either mark could not be read.
        bool unchangedSince(const ChangeMark& earlier) const
        {
            return ownChanges >= 0 && othersCommits >= 0 && schema >= 0 && ownChanges == earlier.ownChanges &&
                   othersCommits == earlier.othersCommits && schema == earlier.schema &&
                   unattributed == earlier.unattributed;
        }
    };
    ChangeMark changeMark() const;
    // The same for one table of the file: this connection's writes to other tables leave it as
    // it is; a commit by another connection, a change of any table's shape, or a change of this
    // connection that the engine reported for no table (a DELETE of a whole table) moves it.
    ChangeMark changeMark(const QString& table) const;

    // While one lives, the marks take the file's counters as they stood when the first began: a
    // look at many tables asks the engine once. A mark taken so may be older than the file, never
    // newer, so at worst a table is read once more later.
    class [[nodiscard]] MarkPass {
      public:
        [[nodiscard]] explicit MarkPass(const Connection& connection);
        ~MarkPass();
        MarkPass(const MarkPass&) = delete;
        MarkPass& operator=(const MarkPass&) = delete;

      private:
        const Connection& connection_;
    };

    // Starts a transaction that reads one consistent state of the file and keeps every other
    // connection from writing it until rollback(). False, with nothing started, when another
    // connection is writing the file now. A file this connection cannot write gets a plain
    // read transaction.
    bool beginSnapshot();
    void rollback();

    // Whether changes can be stored through this connection: the file may be protected, or
    // its folder may not let the rollback journal be created. Tried with a write that is
    // rolled back; a file another connection is writing now counts as writable.
    enum class WriteAccess { Writable, ReadOnlyFile, NoJournal };
    WriteAccess writeAccess();

  private:
    void runPlain(const char* sql);

    sqlite3* db_ = nullptr;
    QString path_;
    // Rows this connection changed, per table of the file (lower-case name), as the engine
    // reported them, and in all.
    QHash<QByteArray, qint64> tableChanges_;
    qint64 reportedChanges_ = 0;
    // The file's counters held by the mark passes alive.
    mutable int markPasses_ = 0;
    mutable qint64 passOthersCommits_ = -1;
    mutable qint64 passSchema_ = -1;
    static void rowChanged(void* self, int operation, const char* database, const char* table, qint64 rowid);
};

// The engine's safety switches every connection runs with (an option of sqlite3_db_config and
// its value): defensive mode, no FTS3 tokenizer from SQL, no trust in the file's own schema, no
// extensions.
struct SafetySwitch {
    int option;
    int value;
};
const std::array<SafetySwitch, 4>& safetySwitches();
// Sets them on a connection; raises when the engine does not take one.
void applySafetySwitches(sqlite3* handle, const QString& path);
// A switch's present value on a connection.
int safetySwitch(sqlite3* handle, int option);

// Commits on commit(), rolls back when destroyed without it; an unnamed one would roll back at
// once, so the compiler refuses it.
class [[nodiscard]] Transaction {
  public:
    [[nodiscard]] explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    Connection& connection_;
    bool nested_ = false;
    bool done_ = false;
};

} // namespace db
