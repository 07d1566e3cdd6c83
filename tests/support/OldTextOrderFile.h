#pragma once
// A club file of an earlier release: its text columns declare SQLite's own NOCASE, and its
// indexes were built in the program's order, which that release registered under that name.
#include "platform/db/CollationDetail.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testkit {

// A raw connection to path with the program's order registered as NOCASE, as that release did.
// The caller closes it.
inline sqlite3* openWithOldTextOrder(const QString& path)
{
    sqlite3* h = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &h), SQLITE_OK);
    sqlite3_create_collation_v2(
        h, "NOCASE", SQLITE_UTF8, nullptr,
        [](void*, int la, const void* a, int lb, const void* b) {
            return db::detail::collateUtf8(la, a, lb, b);
        },
        nullptr);
    return h;
}

// Makes path a file of that release: the schema of sourceDir/data/schema.sql declaring NOCASE,
// and one active member per name (keys from 1), put in through the old order. Returns a raw
// connection still open on it (see openWithOldTextOrder).
inline sqlite3* makeOldTextOrderFile(const QString& path, const QString& sourceDir, const QStringList& names)
{
    QFile schemaFile(sourceDir + QStringLiteral("/data/schema.sql"));
    EXPECT_TRUE(schemaFile.open(QIODevice::ReadOnly));
    const QByteArray schema = schemaFile.readAll().replace("COLLATE PTBR", "COLLATE NOCASE");
    sqlite3* h = openWithOldTextOrder(path);
    EXPECT_EQ(sqlite3_exec(h, schema.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    for (int i = 0; i < names.size(); ++i) {
        const QByteArray insert = QStringLiteral("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) "
                                                 "VALUES (%1, '%2', 1)")
                                      .arg(i + 1)
                                      .arg(names[i])
                                      .toUtf8();
        EXPECT_EQ(sqlite3_exec(h, insert.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    return h;
}

} // namespace testkit
