// Opening the database at start-up: every kind of unusable file leads to the upgrade, and
// the file is always the one beside the executable.
#include "Fixture.h"

#include <QCoreApplication>
#include <QProcess>

using datatest::ProgramFolder;

namespace {

class Startup : public ProgramFolder {};

const char* const kText = "O QVT precisa atualizar o banco de dados antigo para o novo banco de dados.\n"
                          "Este procedimento precisa ser realizado agora.";

struct BrokenFile {
    const char* what;
    std::function<void(Startup&)> spoil;
};

TEST_F(Startup, AnUnusableDatabaseLeadsToTheUpgradeRequiredMessageAndTheForcedUpgrade)
{
    const BrokenFile cases[] = {
        {"no dados.mdb", [](Startup& t) { QFile::remove(t.databasePath()); }},
        {"a table missing", [](Startup& t) { t.sql("DROP TABLE tb_cronograma"); }},
        {"a catalogue missing", [](Startup& t) { t.sql("DROP TABLE tb_especialidade"); }},
        {"a column missing",
         [](Startup& t) { t.sql("ALTER TABLE tb_desbravador DROP COLUMN mensalidadelancada"); }},
        {"a key column missing",
         [](Startup& t) { t.sql("ALTER TABLE tb_emblema RENAME COLUMN idEmblemas TO idEmblema"); }},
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
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(databasePath());
        ASSERT_TRUE(QFile::copy(datatest::emptyDatabase(), databasePath()));
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        c.spoil(*this);
        upgrades_ = 0;

        testkit::ScriptedDialogs dialogs;
        dialogs.answer(ui::Answer::Ok);
        EXPECT_FALSE(CriarDM(folder()));
        EXPECT_EQ(DM, nullptr);
        EXPECT_EQ(upgrades_, 1);
        ASSERT_EQ(dialogs.questionCount(), 1);
        const ui::Question q = dialogs.lastQuestion();
        EXPECT_EQ(q.text, QString::fromUtf8(kText));
        EXPECT_EQ(q.caption, "Atualização Necessária");
        EXPECT_EQ(q.icon, ui::Icon::Exclamation);
        EXPECT_EQ(q.buttons, ui::Buttons::Ok);
        // The program folder stays known for the upgrade.
        EXPECT_EQ(CaminhoSistema, folder() + "/");
    }
}

TEST_F(Startup, TheMessageComesBeforeTheHandOverAndTheModuleIsReleasedBetween)
{
    QFile::remove(databasePath());
    QStringList events;
    testkit::ScriptedDialogs dialogs;
    dialogs.answer(ui::Answer::Ok);
    IniciarAtualizacaoForcada = [&] {
        events << QString("upgrade, %1 questions, DM %2")
                      .arg(dialogs.questionCount())
                      .arg(DM ? "alive" : "released");
    };
    CriarDM(folder());
    EXPECT_EQ(events, QStringList{"upgrade, 1 questions, DM released"});
}

TEST_F(Startup, WithoutTheUpgradeInstalledAFailedStartIsOnlyReportedToTheCaller)
{
    QFile::remove(databasePath());
    IniciarAtualizacaoForcada = {};
    testkit::ScriptedDialogs dialogs;
    dialogs.answer(ui::Answer::Ok);
    EXPECT_FALSE(CriarDM(folder())); // and the run goes on: the caller decides
    EXPECT_EQ(DM, nullptr);
    EXPECT_EQ(dialogs.questionCount(), 1);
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
