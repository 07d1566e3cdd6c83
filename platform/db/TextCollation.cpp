/*
 * Finds the tables and indexes whose stored CREATE statement names the old collation and rewrites
 * them, in one transaction, to name kTextCollation. Each such table is renamed aside, created
 * again from its modernised SQL and refilled, and then its indexes are made again. Matching
 * indexes of other tables are only dropped and made again. A failure comes back as a DatabaseError
 * whose message starts with kPending, which is how textCollationPending recognises it.
 */
#include "platform/db/TextCollation.h"

#include "platform/db/Collation.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QRegularExpression>
#include <QStringList>

namespace db {

namespace {

struct SchemaEntry {
    QString type, name, table, sql;
};

QList<SchemaEntry> schema(Connection& connection)
{
    Query q(connection);
    // Rows with null sql, such as SQLite's automatic indexes, are left out, and rowid order
    // replays statements in the order they were created.
    q.setSql(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                            "WHERE sql IS NOT NULL AND type IN ('table', 'index') ORDER BY rowid"));
    q.open();
    QList<SchemaEntry> entries;
    for (const Row& r : q.rows())
        entries.append({r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString()});
    return entries;
}

const QRegularExpression& oldCollation()
{
    // Matches COLLATE followed by the old name, case-insensitively, but not where the name only
    // begins a longer identifier.
    static const QRegularExpression re(QStringLiteral("\\bCOLLATE\\s+([\"'`\\[]?)%1\\1\\]?(?![A-Za-z0-9_])")
                                           .arg(QLatin1String(kOldTextCollation)),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

QString modernised(QString sql)
{
    // Each match becomes a plain COLLATE with the new name, and any quotes are dropped.
    return sql.replace(oldCollation(), QStringLiteral("COLLATE %1").arg(QLatin1String(kTextCollation)));
}

// Begins the message of the error raised when the file could not be rebuilt.
const char kPending[] = "the file still declares the old text collation and could not be rebuilt: ";

void rebuild(Connection& connection, const QList<SchemaEntry>& entries, const QStringList& tables,
             const QList<SchemaEntry>& indexes);

QString quoted(const QString& name)
{
    // Example: a"b becomes "a""b".
    QString s = name;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

} // namespace

bool adoptTextCollation(Connection& connection)
{
    const QList<SchemaEntry> entries = schema(connection);
    QStringList tables; // rebuilt whole, with their indexes
    for (const SchemaEntry& e : entries)
        if (e.type == QLatin1String("table") && e.sql.contains(oldCollation()))
            tables << e.name;
    QList<SchemaEntry> indexes; // only the index is made again
    for (const SchemaEntry& e : entries)
        if (e.type == QLatin1String("index") && !tables.contains(e.table) && e.sql.contains(oldCollation()))
            indexes << e;
    if (tables.isEmpty() && indexes.isEmpty())
        return false;

    try {
        rebuild(connection, entries, tables, indexes);
    } catch (const DatabaseError& e) {
        // Keeps the path, SQL and code of the failing step and only prefixes the message.
        throw DatabaseError(QLatin1String(kPending) + e.message(), e.path(), e.sql(), e.code());
    }
    return true;
}

bool textCollationPending(const DatabaseError& error)
{
    return error.message().startsWith(QLatin1String(kPending));
}

namespace {

void rebuild(Connection& connection, const QList<SchemaEntry>& entries, const QStringList& tables,
             const QList<SchemaEntry>& indexes)
{
    Transaction transaction(connection);
    for (const QString& table : tables) {
        // The entries' SQL still names the original table, so the CREATE below makes the new one
        // under that name.
        const QString old = table + QStringLiteral("_colacao_antiga");
        connection.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(table), quoted(old)));
        for (const SchemaEntry& e : entries)
            if (e.type == QLatin1String("table") && e.name == table)
                connection.execute(modernised(e.sql));
        // A plain scan: no index of the old table is read.
        connection.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(quoted(table), quoted(old)));
        // Dropping the old table drops its indexes too, which frees their names for the CREATE
        // INDEX statements that follow; made any earlier, they would collide.
        connection.execute(QStringLiteral("DROP TABLE %1").arg(quoted(old)));
        for (const SchemaEntry& e : entries)
            if (e.type == QLatin1String("index") && e.table == table)
                connection.execute(modernised(e.sql));
    }
    for (const SchemaEntry& e : indexes) {
        connection.execute(QStringLiteral("DROP INDEX %1").arg(quoted(e.name)));
        connection.execute(modernised(e.sql));
    }
    // Nothing is committed until every table and index is done.
    transaction.commit();
}

} // namespace

} // namespace db
