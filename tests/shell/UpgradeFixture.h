#pragma once
// A program folder holding a club database (dados.mdb) with rows in every club table and a
// new empty database (dados_vazio.mdb) whose tables have one more column at the end.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/AtualizaBDCore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace upgradetest {

inline QString programDir()
{
    const QByteArray env = qgetenv("TRILHAMAR_PROGRAM_DIR");
    return env.isEmpty() ? QStringLiteral(TEST_PROGRAM_DIR) : QString::fromLocal8Bit(env);
}

inline QString shippedEmptyDatabase()
{
    return QDir(programDir()).filePath(QStringLiteral("dados_vazio.mdb"));
}

inline QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool isCatalogue(const QString& table)
{
    return atualizabd::tabelasNaoCopiadas().contains(table);
}

// Every row of a table as text, in key (rowid) order, columns by name.
inline QVector<QMap<QString, QVariant>> rowsOf(const QString& file, const QString& table)
{
    db::Connection c(file);
    db::Query q(c);
    q.setSql(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
    q.open();
    QVector<QMap<QString, QVariant>> rows;
    for (const db::Row& r : q.rows()) {
        QMap<QString, QVariant> row;
        for (int i = 0; i < r.size(); ++i)
            row.insert(q.columnNames().at(i).toLower(), r.at(i));
        rows << row;
    }
    return rows;
}

// Gives a view of the file another stored text, as another tool can write it (the program's own
// connection could not): SQLite loads only the first statement of it, and checks nothing more.
inline void plantViewText(const QString& file, const QString& view, const QString& text)
{
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    sqlite3_stmt* update = nullptr;
    EXPECT_EQ(sqlite3_exec(handle, "PRAGMA writable_schema = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_prepare_v2(handle,
                                 "UPDATE sqlite_master SET sql = ?1 WHERE type = 'view' AND name = ?2", -1,
                                 &update, nullptr),
              SQLITE_OK);
    const QByteArray t = text.toUtf8(), v = view.toUtf8();
    sqlite3_bind_text(update, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(update, 2, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
    EXPECT_EQ(sqlite3_changes(handle), 1);
    sqlite3_finalize(update);
    sqlite3_close(handle);
}

class UpgradeFolder : public ::testing::Test {
  public:
    void SetUp() override { prepare(); }

    // A fresh program folder (tests that try several cases start each one here).
    void prepare()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir_->isValid());
        ASSERT_TRUE(QFile::copy(shippedEmptyDatabase(), oldPath()));
        ASSERT_TRUE(QFile::copy(shippedEmptyDatabase(), newPath()));
        QFile::setPermissions(oldPath(), QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(newPath(), QFile::ReadOwner | QFile::WriteOwner);
        fillClubTables();
        addExtraColumns();
    }

    QString folder() const { return dir_->path(); }
    QString oldPath() const { return dir_->filePath(QStringLiteral("dados.mdb")); }
    QString newPath() const { return dir_->filePath(QStringLiteral("dados_vazio.mdb")); }
    QString backupPath() const { return dir_->filePath(QStringLiteral("dados.bck")); }

    void sql(const QString& file, const QStringList& statements)
    {
        db::Connection c(file);
        for (const QString& s : statements)
            c.execute(s);
    }

    // Two rows in every club table, a value of its kind in each column; the first row's
    // date columns hold the old no-date 1900-01-01, the second's a real date.
    void fillClubTables()
    {
        db::Connection c(oldPath());
        for (const QString& table : c.tableNames()) {
            if (isCatalogue(table))
                continue;
            const QStringList dates = atualizabd::colunasDeData(c, table);
            db::Query info(c);
            info.setSql(QStringLiteral("SELECT name, type FROM pragma_table_info(:T)"));
            info.bindText(QStringLiteral("T"), table);
            info.open();
            for (int n = 1; n <= 2; ++n) {
                QStringList cols, params;
                db::Query ins(c);
                for (int i = 0; i < info.rowCount(); ++i) {
                    const QString name = info.rows().at(i).at(0).toString();
                    const QString type = info.rows().at(i).at(1).toString().toUpper();
                    const QString p = QStringLiteral(":p%1").arg(i);
                    cols << QStringLiteral("\"%1\"").arg(name);
                    params << p;
                    QVariant v;
                    if (dates.contains(name.toLower()))
                        v = n == 1 ? QStringLiteral("1900-01-01")
                                   : QStringLiteral("2011-05-%1").arg(10 + i % 18);
                    else if (type.contains(QLatin1String("INT")))
                        v = qint64(n * 100 + i);
                    else if (type.contains(QLatin1String("REAL")))
                        v = 12.5 * n;
                    else if (type.contains(QLatin1String("BLOB")))
                        v = QByteArray("\x01\x02\xff", 3) + QByteArray::number(n);
                    else
                        v = QStringLiteral("Texto %1 de %2 ç").arg(n).arg(name);
                    ins.bindValue(p, v);
                }
                ins.setSql(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                               .arg(table, cols.join(u','), params.join(u',')));
                ins.execute();
            }
        }
        // A text column holding the no-date as typed text and as stored text stays as it is.
        c.execute("UPDATE tb_desbravador SET Observacao = '01/01/1900', Documento = '1900-01-01' "
                  "WHERE idDesbravador = 100");
        // A catalogue row that only the old file has: never copied.
        c.execute("INSERT INTO tb_funcao (idFuncao, Nome) VALUES (99, 'Função antiga')");
        c.execute("UPDATE tb_graduacao SET nome = 'Nome antigo' WHERE idgraduacao = 1");
    }

    void addExtraColumns()
    {
        db::Connection c(newPath());
        for (const QString& table : c.tableNames())
            c.execute(
                QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN ColunaNova TEXT COLLATE NOCASE").arg(table));
        c.execute("INSERT INTO tb_funcao (idFuncao, Nome) VALUES (50, 'Função nova')");
    }

    std::unique_ptr<QTemporaryDir> dir_;
};

} // namespace upgradetest
