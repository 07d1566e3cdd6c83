#include "platform/db/DatabaseError.h"

namespace db {

namespace {
std::string describe(const QString& message, const QString& path)
{
    if (path.isEmpty())
        return message.toStdString();
    return QStringLiteral("%1 (%2)").arg(message, path).toStdString();
}
} // namespace

DatabaseError::DatabaseError(const QString& message, const QString& path, const QString& sql)
    : std::runtime_error(describe(message, path)), message_(message), path_(path), sql_(sql)
{
}

} // namespace db
