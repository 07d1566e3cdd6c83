#pragma once
#include "platform/common/ErrorKind.h"

#include <QString>
#include <stdexcept>

struct sqlite3;

namespace db {

// Every failure of the engine layer: opening a file, preparing or running a statement,
// binding a parameter. Carries the engine's message, its extended result code (0 for a failure
// of the layer's own) and the database file's path, so that callers can tell a database error
// from any other error, and its cause by the code.
class DatabaseError : public std::runtime_error {
  public:
    DatabaseError(const QString& message, const QString& path, const QString& sql = QString(), int code = 0);
    QString message() const { return message_; }
    QString path() const { return path_; }
    QString sql() const { return sql_; }
    int code() const { return code_; }
    errors::ErrorKind kind() const { return kind_; }

  private:
    QString message_;
    QString path_;
    QString sql_;
    int code_ = 0;
    errors::ErrorKind kind_ = errors::ErrorKind::Other;
};

// The engine's message for the connection's latest failure. A write refused because the file
// was moved or replaced under the open connection says so: the engine words it as any other
// read-only file.
QString engineMessage(sqlite3* db);

using errors::ErrorKind;
using errors::errorReason;
using errors::fileSizeLimit;
using errors::fileSizeLimitText;
// The text the user reads: what could not be done and why in Portuguese, then the technical
// text on a second line for whoever helps the club. An error of no known kind (already in
// Portuguese) is shown as it is.
QString userMessage(const DatabaseError& error);

} // namespace db
