#pragma once
// A program folder in a temporary directory holding a copy of the empty database as
// dados.mdb, with helpers to put rows into it before the data module opens it.
#include "data/uTabelas.h"
#include "platform/db/Connection.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace datatest {

inline QString programDir()
{
    const QByteArray env = qgetenv("TRILHAMAR_PROGRAM_DIR");
    return env.isEmpty() ? QStringLiteral(TEST_PROGRAM_DIR) : QString::fromLocal8Bit(env);
}

inline QString emptyDatabase()
{
    return QDir(programDir()).filePath(QStringLiteral("dados_vazio.mdb"));
}

class ProgramFolder : public ::testing::Test {
  public:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QFile::copy(emptyDatabase(), databasePath()));
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        upgrades_ = 0;
        previousUpgrade_ = IniciarAtualizacaoForcada;
        IniciarAtualizacaoForcada = [this] { ++upgrades_; };
    }
    void TearDown() override
    {
        LiberarDM();
        IniciarAtualizacaoForcada = previousUpgrade_;
    }

    QString folder() const { return dir_.path(); }
    QString databasePath() const { return dir_.filePath(QStringLiteral("dados.mdb")); }

    // Runs statements on the database file while no data module holds it.
    void sql(const QStringList& statements)
    {
        db::Connection connection(databasePath());
        for (const QString& s : statements)
            connection.execute(s);
    }
    void sql(const QString& statement) { sql(QStringList{statement}); }

    // Opens the data module on this folder; it must open.
    void openModule()
    {
        ASSERT_TRUE(CriarDM(folder()));
        ASSERT_NE(DM, nullptr);
    }

    QTemporaryDir dir_;
    int upgrades_ = 0;
    std::function<void()> previousUpgrade_;
};

} // namespace datatest
