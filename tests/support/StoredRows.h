#pragma once
// What a test reads back from a database file, to compare with what it expects stored.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace testkit {

// The rows a statement reads on that connection, one text per row: the cells joined by '|',
// "null" for an empty cell.
inline QStringList rowsAsText(db::Connection& connection, const QString& select)
{
    db::Query q(connection);
    q.setSql(select);
    q.open();
    QStringList out;
    for (const db::Row& r : q.rows()) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << (v.isNull() ? QStringLiteral("null") : db::valueToString(v));
        out << cells.join(u'|');
    }
    return out;
}

// The same, read by a connection of its own: what another user of the file would find there.
inline QStringList storedRows(const QString& path, const QString& select)
{
    db::Connection connection(path);
    return rowsAsText(connection, select);
}

} // namespace testkit
