// The program's text order in the club's file: under a name of its own, so that standard SQLite
// tools check a fresh file as sound, and a file of an earlier release, which declared it under
// SQLite's own NOCASE, is rebuilt once and opens and searches as before.
#include "Fixture.h"
#include "platform/db/Query.h"
#include "support/OldTextOrderFile.h"

#include <QProcess>
#include <QRegularExpression>
#include <sqlite3.h>

namespace datatest {

namespace {

const QStringList kNames = {"Zé",      "álvaro", "Amanda", "ALBERTO", "Éder",    "edson",
                            "Bárbara", "bruno",  "Ângela", "Álvaro",  "Çecília", "zeca"};

// The standard sqlite3 program on a file, with or without the program's order loaded from the
// program folder, as a club's helper would run it there.
QString standardTool(const QString& file, const QString& sql, bool withOrder)
{
    QStringList args;
    if (withOrder)
        args << "-cmd" << QString(".load '%1'").arg(QDir(programDir()).filePath("trilhamar_colacao"));
    args << file << sql;
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(TEST_SQLITE3_TOOL), args);
    EXPECT_TRUE(tool.waitForFinished(60000));
    return QString::fromUtf8(tool.readAll()).trimmed();
}

QStringList column(db::Connection& c, const QString& sql)
{
    db::Query q(c);
    q.setSql(sql);
    q.open();
    QStringList values;
    for (const db::Row& r : q.rows())
        values << r.at(0).toString();
    return values;
}

const QStringList kSearches = {
    "SELECT Nome FROM tb_desbravador ORDER BY Nome",
    "SELECT Nome FROM tb_desbravador WHERE Nome = 'ÁLVARO' ORDER BY idDesbravador",
    "SELECT Nome FROM tb_desbravador WHERE Nome = 'zé'",
    "SELECT Nome FROM tb_desbravador WHERE Nome >= 'b' AND Nome < 'f' ORDER BY Nome",
    "SELECT count(*) FROM tb_desbravador WHERE Nome = 'EDSON'",
};

// The dados.mdb a first install gets, made by the build from the same scripts for the tests: the
// program folder's own may already hold a club.
QString firstInstallDatabase()
{
    return QStringLiteral(TEST_FIRST_INSTALL_DB);
}

} // namespace

class TextCollation : public ProgramFolder {};

TEST_F(TextCollation, AFreshClubFilePassesTheStandardToolsIntegrityCheck)
{
    for (const QString& fresh : {emptyDatabase(), firstInstallDatabase()}) {
        SCOPED_TRACE(fresh.toStdString());
        QFile::remove(databasePath());
        ASSERT_TRUE(QFile::copy(fresh, databasePath()));
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        {
            db::Connection c(databasePath());
            for (int i = 0; i < kNames.size(); ++i)
                c.execute(
                    QString("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (%1, '%2', 1)")
                        .arg(i + 1)
                        .arg(kNames[i]));
        }
        EXPECT_EQ(standardTool(databasePath(), "PRAGMA integrity_check", true), QString("ok"));
        // Without the program's order the tool refuses to read the name index; it never reads
        // it in another order and calls the file damaged.
        const QString without = standardTool(databasePath(), "PRAGMA integrity_check", false);
        EXPECT_TRUE(without.contains("no such collation sequence: PTBR")) << without.toStdString();
        EXPECT_EQ(standardTool(databasePath(), "SELECT count(*) FROM tb_desbravador", false),
                  QString::number(kNames.size()));
    }
}

TEST_F(TextCollation, TheStandardToolSortsAndUpdatesMembersOfAFreshFileAndFindsItSound)
{
    QFile::remove(databasePath());
    ASSERT_TRUE(QFile::copy(firstInstallDatabase(), databasePath()));
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    QStringList inserts;
    for (int i = 0; i < kNames.size(); ++i)
        inserts << QString("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (%1, '%2', 1);")
                       .arg(i + 1)
                       .arg(kNames[i]);
    EXPECT_EQ(standardTool(databasePath(), inserts.join(' '), true), QString());
    EXPECT_EQ(
        standardTool(databasePath(), "SELECT Nome FROM tb_desbravador ORDER BY Nome", true),
        QString("ALBERTO\nálvaro\nÁlvaro\nAmanda\nÂngela\nBárbara\nbruno\nÇecília\nÉder\nedson\nZé\nzeca"));
    EXPECT_EQ(
        standardTool(databasePath(), "UPDATE tb_desbravador SET Nome = 'Beatriz' WHERE Nome = 'ZÉ'", true),
        QString());
    EXPECT_EQ(
        standardTool(databasePath(), "SELECT idDesbravador FROM tb_desbravador WHERE Nome = 'beatriz'", true),
        QString("1"));
    EXPECT_EQ(standardTool(databasePath(), "PRAGMA integrity_check", true), QString("ok"));
}

TEST_F(TextCollation, AFileOfTheEarlierSchemaIsRebuiltOnceAndOpensAndSearchesTheSame)
{
    // The earlier release's file: NOCASE declared, and the program's order registered under
    // that name when its rows went in.
    QFile::remove(databasePath());
    QStringList before;
    {
        sqlite3* h = testkit::makeOldTextOrderFile(databasePath(), TRILHAMAR_SOURCE_DIR, kNames);
        for (const QString& search : kSearches) {
            sqlite3_stmt* st = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(h, search.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK);
            QStringList rows;
            while (sqlite3_step(st) == SQLITE_ROW)
                rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
            before << rows.join('|');
        }
        sqlite3_close(h);
    }
    ASSERT_EQ(before.at(1), QString("álvaro|Álvaro"));

    openModule();
    db::Connection& c = *DM->Conexao;
    EXPECT_EQ(column(c, "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%NOCASE%'"), QStringList{"0"});
    QStringList after;
    for (const QString& search : kSearches)
        after << column(c, search).join('|');
    EXPECT_EQ(after, before);
    EXPECT_EQ(column(c, "PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(DM->Desbravador->recordCount(), kNames.size());
    const QStringList indexes =
        column(c, "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name");
    EXPECT_TRUE(indexes.contains("ix_desbravador_nome"));
    LiberarDM();
    EXPECT_EQ(standardTool(databasePath(), "PRAGMA integrity_check", true), QString("ok"));
}

} // namespace datatest
