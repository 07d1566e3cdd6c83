/*
 * Builds DatabaseError values and turns engine failures into text: the engine's own message for a
 * connection, reworded when the file was moved, and the Portuguese message a user reads, chosen by
 * the error's kind.
 */
#include "platform/db/DatabaseError.h"

#include <QStringList>
#include <sqlite3.h>

namespace db {

namespace {
// The text what() returns is the message alone when no path is known, otherwise "message (path)".
std::string describe(const QString& message, const QString& path)
{
    if (path.isEmpty())
        return message.toStdString();
    return QStringLiteral("%1 (%2)").arg(message, path).toStdString();
}
} // namespace

// A code of 0 marks a failure of the layer's own, so the error is classed Other without asking
// errors::engineErrorKind.
DatabaseError::DatabaseError(const QString& message, const QString& path, const QString& sql, int code)
    : std::runtime_error(describe(message, path)), message_(message), path_(path), sql_(sql), code_(code),
      kind_(code ? errors::engineErrorKind(code) : ErrorKind::Other)
{
}

QString engineMessage(sqlite3* db)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    if (sqlite3_extended_errcode(db) == SQLITE_READONLY_DBMOVED)
        return QStringLiteral("database file was moved or replaced while open (%1)").arg(message);
    return message;
}

QString userMessage(const DatabaseError& error)
{
    const ErrorKind kind = error.kind();
    if (kind == ErrorKind::Other)
        return QString::fromUtf8(error.what());
    // These kinds get the "gravar" (write) wording; every other known kind gets "acessar"
    // (access).
    const bool writing = kind == ErrorKind::Full || kind == ErrorKind::SizeLimit ||
                         kind == ErrorKind::Replaced || kind == ErrorKind::ReadOnly ||
                         kind == ErrorKind::Constraint;
    return QStringLiteral("Não foi possível %1: %2.\nDetalhe técnico: %3")
        .arg(writing ? QStringLiteral("gravar no banco de dados")
                     : QStringLiteral("acessar o banco de dados"),
             errorReason(kind), QString::fromUtf8(error.what()));
}

} // namespace db
