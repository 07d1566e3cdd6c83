#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// Every failure of the engine layer: opening a file, preparing or running a statement,
// binding a parameter. Carries the engine's message and the database file's path, so that
// callers can tell a database error from any other error.
class DatabaseError : public std::runtime_error {
  public:
    DatabaseError(const QString& message, const QString& path, const QString& sql = QString());
    QString message() const { return message_; }
    QString path() const { return path_; }
    QString sql() const { return sql_; }

  private:
    QString message_;
    QString path_;
    QString sql_;
};

// What went wrong, read from the engine's or the system's English text.
enum class ErrorKind { Busy, Full, ReadOnly, Corrupt, Io, CannotOpen, Constraint, Other };
ErrorKind errorKind(const QString& technical);
// Why, in Portuguese, to follow "Não foi possível ...: " (empty for Other).
QString errorReason(ErrorKind kind);
// The text the user reads: what could not be done and why in Portuguese, then the technical
// text on a second line for whoever helps the club. An error of no known kind (already in
// Portuguese) is shown as it is.
QString userMessage(const DatabaseError& error);

} // namespace db
