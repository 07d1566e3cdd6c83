// Opening the database at start-up: every kind of unusable file is reported to the caller with
// the engine's error, nothing shown, and the file is always the one beside the executable.
#include "Fixture.h"

#include <QCoreApplication>
#include <QProcess>

using datatest::ProgramFolder;

namespace {

struct BrokenFile;

class Startup : public ProgramFolder {
  public:
    // A fresh copy of the empty database spoiled by the case, then the creation: it must fail
    // with a database error, which *error receives, show nothing and hand nothing over.
    void startOn(const BrokenFile& c, std::optional<db::DatabaseError>* error);
};

struct BrokenFile {
    const char* what;
    std::function<void(Startup&)> spoil;
};

void Startup::startOn(const BrokenFile& c, std::optional<db::DatabaseError>* error)
{
    QFile::remove(databasePath());
    ASSERT_TRUE(QFile::copy(datatest::emptyDatabase(), databasePath()));
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    c.spoil(*this);
    upgrades_ = 0;

    testkit::ScriptedDialogs dialogs;
    error->reset();
    EXPECT_FALSE(CriarDM(folder(), error));
    EXPECT_EQ(DM, nullptr);
    EXPECT_EQ(upgrades_, 0);
    EXPECT_EQ(dialogs.questionCount(), 0);
    ASSERT_TRUE(error->has_value());
}

TEST_F(Startup, AnUnusableDatabaseIsReportedAsADatabaseError)
{
    const BrokenFile cases[] = {
        {"no dados.mdb", [](Startup& t) { QFile::remove(t.databasePath()); }},
        {"a table missing", [](Startup& t) { t.sql("DROP TABLE tb_cronograma"); }},
        {"a catalogue missing", [](Startup& t) { t.sql("DROP TABLE tb_especialidade"); }},
        {"a column missing",
         [](Startup& t) { t.sql("ALTER TABLE tb_desbravador DROP COLUMN mensalidadelancada"); }},
        {"a key column missing",
         [](Startup& t) { t.sql("ALTER TABLE tb_emblema RENAME COLUMN idEmblemas TO idEmblema"); }},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<db::DatabaseError> error;
        ASSERT_NO_FATAL_FAILURE(startOn(c, &error));
        EXPECT_NE(error->kind(), db::ErrorKind::Corrupt) << error->what();
        EXPECT_NE(error->kind(), db::ErrorKind::Busy) << error->what();
        // The program folder stays known for the upgrade.
        EXPECT_EQ(CaminhoSistema, folder() + "/");
    }
}

TEST_F(Startup, ADamagedDatabaseIsReportedAsDamaged)
{
    const BrokenFile cases[] = {
        {"not a database",
         [](Startup& t) {
             QFile f(t.databasePath());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray("Isto não é um banco de dados, apenas texto comum.\n").repeated(200));
         }},
        {"an empty file",
         [](Startup& t) {
             QFile f(t.databasePath());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         }},
        {"a damaged first page",
         [](Startup& t) {
             QFile f(t.databasePath());
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(100);
             f.write(QByteArray(600, '\xA5'));
         }},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<db::DatabaseError> error;
        ASSERT_NO_FATAL_FAILURE(startOn(c, &error));
        EXPECT_EQ(error->kind(), db::ErrorKind::Corrupt) << error->what();
        EXPECT_TRUE(QString::fromUtf8(error->what()).endsWith(databasePath() + u')')) << error->what();
    }
}

TEST_F(Startup, AWorkingDatabaseNeedsNoUpgrade)
{
    testkit::ScriptedDialogs dialogs;
    EXPECT_TRUE(CriarDM(folder()));
    EXPECT_EQ(dialogs.questionCount(), 0);
    EXPECT_EQ(upgrades_, 0);
    // A second creation replaces the first module.
    EXPECT_TRUE(CriarDM(folder()));
    EXPECT_NE(DM, nullptr);
}

// The probe program opens the data module from the folder of its own executable.
QString runProbe(const QString& probe, const QString& workingDir)
{
    QProcess p;
    p.setWorkingDirectory(workingDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(probe, {});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

TEST_F(Startup, StartedFromAnotherWorkingDirectoryOpensTheDatabaseBesideTheExecutable)
{
    const QString probe = QDir(dir_.path()).filePath("dm_probe");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_PROBE_PATH), probe));
    QFile::setPermissions(probe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    sql("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (1, 'Ana', 1)");

    // The working directory holds a file of the same name that is no database.
    QTemporaryDir elsewhere;
    QFile decoy(QDir(elsewhere.path()).filePath("dados.mdb"));
    ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
    decoy.write("nada");
    decoy.close();

    EXPECT_EQ(runProbe(probe, elsewhere.path()),
              QString("aberto %1/ Ana").arg(QDir(dir_.path()).canonicalPath()));

    QFile::remove(databasePath());
    EXPECT_EQ(runProbe(probe, elsewhere.path()), "atualização");
}

} // namespace
