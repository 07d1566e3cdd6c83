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

} // namespace db
