// The program's start on its folder: one running copy per folder, a dados.mdb lost by an
// interrupted upgrade brought back, and a data file that cannot be written said so.
#include "MenuFixture.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "shell/AtualizaBDCore.h"
#include "shell/TravaPasta.h"
#include "support/OldTextOrderFile.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace menutest {

namespace {

// Reads the whole file at path. A missing or unreadable file gives an empty array, so a comparison
// cannot tell a missing file from an empty one; callers that care check QFile::exists separately.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The other program, started on the folder.
class Probe {
  public:
    // Starts the helper program TEST_UPGRADE_PROBE with args, such as "trava", "trava-e-morre",
    // "atualiza" or "escreve-e-morre" followed by the folder. The constructor fails the running
    // test if the helper has not started within 30 seconds.
    Probe(const QStringList& args)
    {
        // The probe's stderr goes straight to the test's output, while its stdout stays readable
        // so that waitForLock can read the line it prints.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(TEST_UPGRADE_PROBE), args);
        EXPECT_TRUE(process.waitForStarted(30000));
    }
    // Closing the probe's stdin is what lets a "trava" probe end: the first test closes it and
    // then expects a normal exit. A probe still running 30 seconds after that is killed, so a hung
    // helper cannot outlive its test.
    ~Probe()
    {
        if (process.state() != QProcess::NotRunning) {
            process.closeWriteChannel();
            if (!process.waitForFinished(30000))
                process.kill();
        }
    }
    // Waits for one whole line on stdout, giving up after 30 seconds without new data. It returns
    // true only when that line, with surrounding whitespace trimmed, is "travada". On a timeout
    // readLine returns empty and the result is false.
    bool waitForLock()
    {
        while (!process.canReadLine() && process.waitForReadyRead(30000)) {
        }
        return process.readLine().trimmed() == "travada";
    }
    // Runs to its end; true when it was killed on the way.
    bool killed()
    {
        EXPECT_TRUE(process.waitForFinished(60000));
        // CrashExit covers both a kill and a crash. Callers use this to tell a probe that died
        // mid-step from one that returned normally.
        return process.exitStatus() == QProcess::CrashExit;
    }
    QProcess process;
};

QStringList leftovers(const QString& folder)
{
    // Lists the regular and hidden files whose names start with "dados_atualiza". That pattern
    // matches both dados_atualizado.tmp and dados_atualizacao_restauracao.tmp, so an empty list
    // means no upgrade or restore copy was left behind.
    return QDir(folder).entryList({"dados_atualiza*"}, QDir::Files | QDir::Hidden);
}

QStringList memberNames()
{
    // Reads through the running data module's connection, so DM must be non-null. Callers check
    // that with ASSERT_NE first. Names come back sorted by Nome.
    db::Query q(*DM->Conexao);
    q.setSql("SELECT Nome FROM tb_desbravador ORDER BY Nome");
    q.open();
    QStringList names;
    for (const db::Row& r : q.rows())
        names << r.at(0).toString();
    return names;
}

// A start refused because another copy holds the folder, the message naming that copy.
void expectRefusedNaming(testkit::ScriptedDialogs& script, const QString& folder, qint64 holder)
{
    // Queues exactly one Ok for the refusal message. A second question would find no scripted
    // answer, and questionCount would then differ from 1.
    script.answer(ui::Answer::Ok);
    EXPECT_FALSE(IniciarPrograma({}, folder));
    // ASSERT inside a void helper returns only from this helper, not from the calling test. The
    // caller's later steps still run after a failure here.
    ASSERT_EQ(script.questionCount(), 1);
    EXPECT_EQ(script.lastQuestion().caption, QString("Sistema já Aberto"));
    EXPECT_TRUE(script.lastQuestion().text.contains(QString("neste computador (processo %1)").arg(holder)))
        << script.lastQuestion().text.toStdString();
    EXPECT_EQ(DM, nullptr);
}

} // namespace

class Start : public ProgramFolder {
  protected:
    // Every test starts from a database with exactly one member, Ana with id 1. Many assertions
    // compare memberNames() to {"Ana"}. The Connection closes at the end of SetUp, before any test
    // starts the program.
    void SetUp() override
    {
        ProgramFolder::SetUp();
        db::Connection c(databasePath());
        c.execute("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (1, 'Ana', 1)");
    }
    // The program started on its folder made unwritable, refused, with the one message it showed
    // answered; nothing when the folder cannot be protected here (said as a skip).
    std::optional<ui::Question> refusedInAnUnwritableFolder();
    // 2000 members, so that a write killed later has put pages into the file.
    void clubOfSomeSize()
    {
        db::Connection c(databasePath());
        // Wraps all 1999 inserts in one transaction with a single commit, instead of one commit
        // per row.
        db::Transaction t(c);
        // Ids 2 to 2000 are zero-padded to four digits, so id 2 gives 'Ana0002'. Names then sort
        // in id order after 'Ana', and the journal tests can rewrite the first three letters.
        for (int i = 2; i <= 2000; ++i)
            c.execute(
                QString("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (%1, 'Ana%2', 1)")
                    .arg(i)
                    .arg(i, 4, 10, QChar('0')));
        t.commit();
    }
};

TEST_F(Start, ASecondStartOnTheSameFolderIsRefusedAndTouchesNothing)
{
    // The probe takes the folder and prints "travada". Only once waitForLock has seen that line is
    // the folder known to be held.
    Probe other({"trava", folder()});
    ASSERT_TRUE(other.waitForLock());
    const QByteArray before = contents(databasePath());
    const QStringList filesBefore = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
    dialogs.answer(ui::Answer::Ok);

    EXPECT_FALSE(IniciarPrograma({}, folder()));
    ASSERT_EQ(dialogs.questionCount(), 1);
    const ui::Question q = dialogs.lastQuestion();
    EXPECT_EQ(q.caption, QString("Sistema já Aberto"));
    EXPECT_EQ(q.icon, ui::Icon::Exclamation);
    EXPECT_TRUE(q.text.startsWith(
        QString("O QVT já está aberto na pasta %1 pelo usuário ").arg(QDir::toNativeSeparators(folder()))))
        << q.text.toStdString();
    EXPECT_TRUE(q.text.endsWith(
        ".\nUse a janela que já está aberta, ou feche-a antes de abrir o sistema novamente."));
    // The message must carry the holder's process id. This ties the refusal to the copy that
    // actually holds the folder and not just to any lock file present.
    EXPECT_TRUE(q.text.contains(QString("neste computador (processo %1)").arg(other.process.processId())))
        << q.text.toStdString();
    EXPECT_EQ(frmMenu, nullptr);
    EXPECT_EQ(DM, nullptr);
    // No forced upgrade was started, so the refusal happens before any check of dados.mdb.
    EXPECT_EQ(forcedUpgrades, 0);
    EXPECT_EQ(contents(databasePath()), before);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), filesBefore);

    // Once the other copy has ended, the program starts.
    other.process.closeWriteChannel();
    EXPECT_FALSE(other.killed());
    EXPECT_TRUE(IniciarPrograma({}, folder()));
    // The count is still 1, which is the earlier refusal: the successful start asks nothing.
    EXPECT_EQ(dialogs.questionCount(), 1);
}

// What a lock file may hold once its copy is gone, or while it runs.
struct LeftoverLock {
    // Used only as the SCOPED_TRACE label.
    const char* what;
    QByteArray text; // written over the dead copy's file; "" leaves it empty
    bool otherUser;  // the file belongs to another user and only they may write it
    bool live;       // the copy that took it is still running
};

TEST_F(Start, NoLeftoverLockFileKeepsTheClubOutAndALiveCopyIsNamed)
{
    const QString lockPath = QDir(folder()).filePath(TravaPasta::nomeArquivo());
    const LeftoverLock cases[] = {
        {"an empty file (killed before writing it, or a power cut)", QByteArray(), false, false},
        {"a zero-filled file", QByteArray(512, '\0'), false, false},
        {"garbage", QByteArray("\xff\xfe\x01lixo\x7f\n\n\xc3("), false, false},
        {"a copy on another computer", QByteArray("4242\noutro-computador\nmaria\n"), false, false},
        {"a dead process of another user", QByteArray("%pid\nthis\noutro\n"), true, false},
        {"a copy still running", QByteArray("%keep"), false, true},
    };
    for (const LeftoverLock& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends any run left over from the previous case, so that its hold on the folder does not
        // decide this case.
        FinalizarPrograma();
        testkit::ScriptedDialogs script;
        // A "trava-e-morre" probe must be killed (CrashExit) and must leave the lock file on disk.
        // Each dead case therefore starts from a real lock file left behind by a copy that is
        // gone.
        Probe other({c.live ? "trava" : "trava-e-morre", folder()});
        if (c.live)
            ASSERT_TRUE(other.waitForLock());
        else
            ASSERT_TRUE(other.killed());
        ASSERT_TRUE(QFile::exists(lockPath));
        if (c.text != "%keep") {
            QByteArray text = c.text;
            // The pid is that of the probe that just died, so the file names a process id that no
            // longer belongs to that copy.
            text.replace("%pid", QByteArray::number(other.process.processId()));
            text.replace("this", QSysInfo::machineHostName().toUtf8());
            QFile f(lockPath);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
        if (c.otherUser) {
            ASSERT_EQ(::chown(QFile::encodeName(lockPath).constData(), 65534, 65534), 0);
            QFile::setPermissions(lockPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        }

        if (c.live) {
            expectRefusedNaming(script, folder(), other.process.processId());
        } else {
            // In every dead-copy case the start must go through without a single question. Any
            // content left in the lock file, even one naming another machine, must not keep the
            // club out.
            EXPECT_TRUE(IniciarPrograma({}, folder()));
            EXPECT_EQ(script.questionCount(), 0) << script.lastQuestion().text.toStdString();
            ASSERT_NE(DM, nullptr);
            EXPECT_EQ(memberNames(), QStringList{"Ana"});
            // The run holds the folder: a copy started now is refused.
            Probe second({"trava", folder()});
            // Exit code 3 is what the probe returns when it finds the folder held. A probe still
            // running after 30 seconds yields -1, so a hang fails the comparison instead of
            // reading a stale exit code.
            EXPECT_EQ(second.process.waitForFinished(30000) ? second.process.exitCode() : -1, 3);
        }
        FinalizarPrograma();
        QFile::setPermissions(lockPath, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// A tidy user or a sync tool removes the lock file of a running copy, or puts another file in its
// place: the folder stays held all the same, and the refusal names the running copy.
TEST_F(Start, ALockFileRemovedOrReplacedUnderARunningCopyLetsNoSecondCopyIn)
{
    const QString lockPath = QDir(folder()).filePath(TravaPasta::nomeArquivo());
    // Each lambda returns whether its change succeeded; the loop ASSERTs on that.
    const auto removed = [&] { return QFile::remove(lockPath); };
    const auto replaced = [&] {
        const QString other = QDir(folder()).filePath("outro.txt");
        QFile f(other);
        // The comma expression closes outro.txt before the lock file is removed and the new file
        // renamed onto its name. The rename therefore moves a file that has been fully written.
        return f.open(QIODevice::WriteOnly) && f.write("4242\noutro-computador\nmaria\n") > 0 &&
               (f.close(), QFile::remove(lockPath) && QFile::rename(other, lockPath));
    };
    // Runs the same pair of checks once for removal and once for replacement. The std::function
    // wrapper lets both lambdas sit in one initializer list.
    for (const auto& [what, change] :
         {std::pair<const char*, std::function<bool()>>{"removed", removed}, {"replaced", replaced}}) {
        SCOPED_TRACE(what);
        FinalizarPrograma();
        testkit::ScriptedDialogs script;
        // Another copy runs; its lock file goes.
        {
            Probe other({"trava", folder()});
            ASSERT_TRUE(other.waitForLock());
            ASSERT_TRUE(change());
            expectRefusedNaming(script, folder(), other.process.processId());
        }
        // This copy runs; its lock file goes: another copy started now is refused.
        ASSERT_TRUE(IniciarPrograma({}, folder()));
        // The change is made while this process holds the folder. The probe started next must
        // still exit with 3, so the hold does not depend on the lock file staying in place.
        ASSERT_TRUE(change());
        Probe second({"trava", folder()});
        EXPECT_EQ(second.process.waitForFinished(30000) ? second.process.exitCode() : -1, 3);
        FinalizarPrograma();
    }
}

TEST_F(Start, ADataFileReplacedUnderARunningCopyIsSaidSoAndNotTakenForAProtectedOne)
{
    ASSERT_TRUE(IniciarPrograma({}, folder()));
    EXPECT_EQ(dialogs.questionCount(), 0);
    // Another hand puts a copy of the file in its place while the program runs.
    const QString copy = QDir(folder()).filePath("copia.mdb");
    // The copy is made while the connection is open, then renamed over dados.mdb. The path now
    // names a new file with the same content, while the running connection still has the old file
    // open.
    ASSERT_TRUE(QFile::copy(databasePath(), copy));
    ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(databasePath()).constData()),
              0);
    DM->Desbravador->append();
    DM->DesbravadorNome->setAsString("Bruno");
    QString said;
    try {
        DM->Desbravador->post();
    } catch (const db::DatabaseError& e) {
        said = db::userMessage(e);
    }
    EXPECT_TRUE(said.contains("foi substituído ou movido por outro programa")) << said.toStdString();
    EXPECT_FALSE(said.contains("protegido")) << said.toStdString();
    // Leaves the dataset out of its pending insert, so the fixture's teardown finds no edit in
    // progress.
    DM->Desbravador->cancel();
}

TEST_F(Start, ALockFileThatCannotBeMadeOnlyLeavesTheRunningCopyUnnamed)
{
    // Something else under the lock file's name: the file cannot name this run, yet the folder
    // is held, so the run saves and a second copy is refused all the same.
    ASSERT_TRUE(QDir(folder()).mkdir(TravaPasta::nomeArquivo()));
    ASSERT_TRUE(IniciarPrograma({}, folder()));
    EXPECT_EQ(dialogs.questionCount(), 0) << dialogs.lastQuestion().text.toStdString();
    ASSERT_NE(DM, nullptr);
    DM->Desbravador->append();
    DM->DesbravadorNome->setAsString("Bruno");
    DM->Desbravador->post();
    EXPECT_EQ(memberNames(), (QStringList{"Ana", "Bruno"}));
    Probe second({"trava", folder()});
    // The second probe is refused with code 3 even though no lock file names this run.
    EXPECT_EQ(second.process.waitForFinished(30000) ? second.process.exitCode() : -1, 3);
}

// Links planted in the program folder under the lock file's names, to another file of the user:
// every start writes its name file without following them, and their targets stay as they were.
TEST_F(Start, ALinkPlantedAtTheLockFilesNamesIsNeverWrittenThrough)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString target = elsewhere.filePath("outro.txt");
    const QString missing = elsewhere.filePath("nao_existe.txt");
    const QByteArray kept("linhas de outro arquivo\n\x01\x02 que ninguem pode perder\n");
    const QString lockPath = QDir(folder()).filePath(TravaPasta::nomeArquivo());
    const struct {
        const char* name; // planted in the folder
        bool toMissing;   // the link points at a file not there yet
    } cases[] = {
        {"trilhamar.lock.novo", false},
        {"trilhamar.lock.novo", true},
        {"trilhamar.lock", false},
        {"trilhamar.lock", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.toMissing ? " -> a file not there" : " -> a file"));
        FinalizarPrograma();
        // Clears what the previous case left: the lock file written by the earlier starts and any
        // file created at the missing target.
        QFile::remove(lockPath);
        QFile::remove(missing);
        {
            QFile f(target);
            // Rewrites the target each case, so that kept is the exact content expected after the
            // starts.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(kept);
        }
        const QString link = QDir(folder()).filePath(c.name);
        ASSERT_EQ(::symlink(QFile::encodeName(c.toMissing ? missing : target).constData(),
                            QFile::encodeName(link).constData()),
                  0);
        testkit::ScriptedDialogs script;
        // Twice: the second start finds what the first one left.
        for (int start = 0; start < 2; ++start) {
            FinalizarPrograma();
            ASSERT_TRUE(IniciarPrograma({}, folder()));
            EXPECT_EQ(script.questionCount(), 0) << script.lastQuestion().text.toStdString();
            EXPECT_EQ(contents(target), kept);
            EXPECT_FALSE(QFileInfo::exists(missing));
            EXPECT_FALSE(QFileInfo(missing).isSymLink());
            // The lock file is a file of its own that names this run.
            EXPECT_FALSE(QFileInfo(lockPath).isSymLink());
            EXPECT_TRUE(QFileInfo(lockPath).isFile());
            // The lock file's first line is this process's pid followed by a newline. That is the
            // same layout as the texts written in the leftover-lock test, where the pid comes
            // first.
            EXPECT_TRUE(contents(lockPath).startsWith(QByteArray::number(qint64(getpid())) + '\n'))
                << contents(lockPath).toStdString();
            // Only trilhamar.lock may match. A planted trilhamar.lock.novo link must be gone, and
            // no second lock-named entry of any kind may remain.
            EXPECT_EQ(
                QDir(folder()).entryList({"trilhamar.lock*"}, QDir::AllEntries | QDir::System | QDir::Hidden),
                QStringList{"trilhamar.lock"});
        }
        FinalizarPrograma();
        QFile::remove(link);
    }
}

// The folder this run holds is moved away and another put under its name (a sync tool, a copy
// of the program folder) while the run waits: neither a restore nor an upgrade's swap touches
// the files of the folder that now stands there.
class AnswerAfter : public testkit::ScriptedDialogs {
  public:
    // Runs once, while the program is waiting on its first question. That lets the test change the
    // disk between the program's check and the program's next step.
    std::function<void()> first; // done when the first question comes, before it is answered
    ui::Answer message(const ui::Question& question) override
    {
        // std::exchange empties first before calling the old value. Later questions go straight to
        // the scripted answers, and the action cannot run twice.
        if (first)
            std::exchange(first, {})();
        return ScriptedDialogs::message(question);
    }
};

// A link planted under the name of a copy the program leaves (the finished upgrade copy, the
// backup) is no copy of the program's: with dados.mdb gone it is never offered, so dados.mdb
// never becomes a link to another file.
TEST_F(Start, ALinkUnderACopysNameIsNeverOfferedForARestore)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString target = outside.filePath("outro.mdb");
    // Moves dados.mdb out of the folder, so that the folder has no dados.mdb and only the link can
    // look like a copy of it.
    ASSERT_TRUE(QFile::rename(databasePath(), target));
    const QByteArray before = contents(target);
    // Each name is one the program treats as a copy it may restore from. Each gets a link to the
    // moved file in turn.
    for (const char* name : {"dados_atualizado.tmp", "dados.bck"}) {
        SCOPED_TRACE(name);
        const QString link = QDir(folder()).filePath(name);
        ASSERT_TRUE(QFile::link(target, link));
        dialogs.answer(ui::Answer::Ok);
        EXPECT_FALSE(IniciarPrograma({}, folder()));
        // At least the final "not found" message was shown. The loop then checks that none of the
        // questions offered a restore.
        ASSERT_GE(dialogs.questionCount(), 1);
        for (const ui::Question& q : dialogs.questions())
            EXPECT_NE(q.caption, QString("Restaurar Banco de Dados")) << q.text.toStdString();
        EXPECT_EQ(dialogs.lastQuestion().caption, QString("Banco de Dados não Encontrado"));
        EXPECT_FALSE(QFileInfo(databasePath()).isSymLink());
        EXPECT_FALSE(QFile::exists(databasePath()));
        // The file the link pointed at must be byte-for-byte unchanged.
        EXPECT_EQ(contents(target), before);
        FinalizarPrograma();
        ASSERT_TRUE(QFile::remove(link));
    }
}

TEST_F(Start, AFolderReplacedUnderARunningCopyIsNeitherRestoredIntoNorSwapped)
{
    const QString moved = folder() + ".movida";
    // Moves the folder aside, creates an empty one under the old name and copies every regular and
    // hidden file except the lock file. The new folder has the same data but is not held by this
    // run.
    const auto replaceFolder = [&] {
        ASSERT_TRUE(QDir().rename(folder(), moved));
        ASSERT_TRUE(QDir().mkdir(folder()));
        for (const QString& f : QDir(moved).entryList(QDir::Files | QDir::Hidden)) {
            if (f != TravaPasta::nomeArquivo()) {
                ASSERT_TRUE(QFile::copy(QDir(moved).filePath(f), QDir(folder()).filePath(f)));
            }
        }
    };
    const QString expected = "Esta cópia do QVT não tem mais a pasta do programa " +
                             QDir::toNativeSeparators(folder()) + " reservada para si";
    {
        SCOPED_TRACE("a restore");
        ASSERT_TRUE(QFile::rename(databasePath(), folder() + "/dados.bck"));
        // The folder is swapped when the restore offer appears, between the user's Yes and the
        // restore itself.
        AnswerAfter script;
        script.first = replaceFolder;
        // Three answers, in order: Yes to the restore offer, Ok to the refusal that the folder is
        // no longer held, and Ok to the final "not found" message.
        script.answer(ui::Answer::Yes).answer(ui::Answer::Ok).answer(ui::Answer::Ok);
        EXPECT_FALSE(IniciarPrograma({}, folder()));
        ASSERT_EQ(script.questionCount(), 3);
        EXPECT_EQ(script.questions().at(0).caption, QString("Restaurar Banco de Dados"));
        EXPECT_EQ(script.questions().at(1).caption, QString("Restaurar Banco de Dados"));
        EXPECT_TRUE(script.questions().at(1).text.startsWith(expected))
            << script.questions().at(1).text.toStdString();
        EXPECT_EQ(script.questions().at(2).caption, QString("Banco de Dados não Encontrado"));
        EXPECT_FALSE(QFile::exists(databasePath()));
        // Neither the new folder nor the moved one received a restored dados.mdb.
        EXPECT_FALSE(QFile::exists(moved + "/dados.mdb"));
        // With the restore refused, the start falls through to the forced upgrade exactly once.
        EXPECT_EQ(forcedUpgrades, 1);
        FinalizarPrograma();
        // Puts the original folder back under its name and dados.bck back as dados.mdb, so the
        // swap case starts from the fixture's state.
        ASSERT_TRUE(QDir(folder()).removeRecursively() && QDir().rename(moved, folder()));
        ASSERT_TRUE(QFile::rename(folder() + "/dados.bck", databasePath()));
    }
    {
        SCOPED_TRACE("an upgrade's swap");
        // The folder gets a dados_vazio.mdb, as it also does before every probe upgrade in the
        // kill test.
        ASSERT_TRUE(QFile::copy(emptyDatabase(), folder() + "/dados_vazio.mdb"));
        ASSERT_TRUE(IniciarPrograma({}, folder()));
        // The folder is swapped while the run is active, so the upgrade screen below runs in a
        // folder this run no longer holds.
        replaceFolder();
        const QByteArray club = contents(databasePath());
        const QStringList files = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
        LiberarDM();
        testkit::ScriptedDialogs script;
        script.answer(ui::Answer::Ok);
        auto* screen = new TfrmAtualizaBD();
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
        QTest::mouseClick(screen->btAtualizar, Qt::LeftButton);
        ASSERT_EQ(script.questionCount(), 1);
        // The refusal uses the Stop icon, and its text starts with the same sentence as in the
        // restore case.
        EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Stop);
        EXPECT_TRUE(script.lastQuestion().text.startsWith(expected))
            << script.lastQuestion().text.toStdString();
        delete screen;
        // The club file, the file list of the new folder and the moved folder are all unchanged.
        // The upgrade neither swapped files in place nor left a backup behind.
        EXPECT_EQ(contents(databasePath()), club);
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), files);
        EXPECT_FALSE(QFile::exists(moved + "/dados.bck"));
        FinalizarPrograma();
    }
    // Removes the moved folder, which is left over from the swap case.
    QDir(moved).removeRecursively();
}

struct Kill {
    const char* where;
    // When set, a copy of the empty database is placed as dados.bck before the probe runs.
    bool earlierBackup; // the folder held a dados.bck before the upgrade
    // The number of Yes answers queued for the next start, and the number of questions it must
    // ask.
    int questions;      // asked at the next start
};

TEST_F(Start, AnUpgradeKilledAtAnyStepLeavesTheDataReachableWithAtMostOneQuestion)
{
    // Each where string tells the "atualiza" probe at which point it stops, so that the kill
    // test's assertion sees CrashExit. With an earlier backup the renomeacao numbers shift by one,
    // which is why the "between the renames" row is renomeacao:3 without a backup and renomeacao:4
    // with one.
    const Kill kills[] = {
        {"log:Tabela", false, 0},                 // half-way through the copy
        {"renomeacao:1", false, 0},               // the copy full, not yet marked finished
        {"renomeacao:2", false, 0},               // before the first rename of the swap
        {"renomeacao:3", false, 1},               // between the renames
        {"log:ATUALIZAÇÃO COMPLETADA", false, 0}, // after the second
        {"log:Tabela", true, 0},                  //
        {"renomeacao:2", true, 0},                // before the earlier backup is set aside
        {"renomeacao:3", true, 0},                // before the first rename of the swap
        {"renomeacao:4", true, 1},                // between the renames
        {"log:ATUALIZAÇÃO COMPLETADA", true, 0},  // after the second
    };
    const QByteArray fresh = contents(databasePath());
    for (const Kill& k : kills) {
        SCOPED_TRACE(std::string(k.where) + (k.earlierBackup ? ", with a backup" : ""));
        FinalizarPrograma();
        // Empties the folder, then rewrites dados.mdb from the SetUp snapshot. Files left by the
        // previous kill cannot carry over.
        for (const QString& f : QDir(folder()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QDir(folder()).filePath(f));
        {
            QFile out(databasePath());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(fresh);
        }
        ASSERT_TRUE(QFile::copy(emptyDatabase(), folder() + "/dados_vazio.mdb"));
        if (k.earlierBackup) {
            ASSERT_TRUE(QFile::copy(emptyDatabase(), folder() + "/dados.bck"));
        }

        Probe upgrade({"atualiza", folder(), QString::fromUtf8(k.where)});
        ASSERT_TRUE(upgrade.killed());

        testkit::ScriptedDialogs script;
        // Queues exactly as many Yes answers as questions are expected. An extra question would
        // find no scripted answer, and the count check would fail.
        for (int i = 0; i < k.questions; ++i)
            script.answer(ui::Answer::Yes);
        ASSERT_TRUE(IniciarPrograma({}, folder()));
        EXPECT_EQ(script.questionCount(), k.questions);
        if (k.questions == 1) {
            EXPECT_EQ(script.lastQuestion().caption, QString("Restaurar Banco de Dados"));
            // Only the rows where the swap is cut between its renames reach this branch. There
            // dados.mdb is missing, and the finished upgrade copy is what is offered.
            EXPECT_TRUE(script.lastQuestion().text.startsWith(
                "O arquivo dados.mdb não foi encontrado na pasta do programa.\n"
                "Foi encontrada a cópia já atualizada dos dados (dados_atualizado.tmp)"));
        }
        // No kill point, with or without an earlier backup, sends the next start into the forced
        // upgrade.
        EXPECT_EQ(forcedUpgrades, 0);
        ASSERT_NE(DM, nullptr);
        EXPECT_EQ(memberNames(), QStringList{"Ana"});
        // Whatever the kill left, the next start leaves no dados_atualiza* file in the folder.
        EXPECT_EQ(leftovers(folder()), QStringList());
    }
}

TEST_F(Start, AJournalLeftByALostFileIsNeverPlayedIntoTheRestoredOne)
{
    clubOfSomeSize();
    const QString restored = folder() + "/restored.mdb";
    ASSERT_TRUE(QFile::copy(databasePath(), restored));
    {
        db::Connection c(restored);
        // Each 'Ana…' name becomes 'Bia' plus what followed its first three letters. 'Ana0002'
        // becomes 'Bia0002', and 'Ana' becomes 'Bia' because substr past the end is empty. All
        // 2000 names then start with Bia.
        c.execute("UPDATE tb_desbravador SET Nome = 'Bia' || substr(Nome, 4)");
    }
    const QByteArray fresh = contents(databasePath());
    const QByteArray own = contents(restored);
    const QString journal = databasePath() + "-journal";

    const char* const fromWhere[] = {"dados.bck", "dados_atualizado.tmp"};
    for (const char* source : fromWhere) {
        SCOPED_TRACE(source);
        FinalizarPrograma();
        for (const QString& f : QDir(folder()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QDir(folder()).filePath(f));
        QFile out(databasePath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(fresh);
        out.close();

        Probe writer({"escreve-e-morre", folder()});
        ASSERT_TRUE(writer.killed());
        ASSERT_GT(QFileInfo(journal).size(), 0);
        // The file is lost; its journal stays; what the folder holds to take its place:
        ASSERT_TRUE(QFile::remove(databasePath()));
        QFile copy(QDir(folder()).filePath(source));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(own);
        copy.close();

        testkit::ScriptedDialogs script;
        // One Yes accepts the restore. The message about the journal is part of that same
        // question, so questionCount stays 1.
        script.answer(ui::Answer::Yes);
        ASSERT_TRUE(IniciarPrograma({}, folder()));
        ASSERT_EQ(script.questionCount(), 1);
        const QStringList kept = QDir(folder()).entryList({"dados.mdb-journal_*"}, QDir::Files);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(script.lastQuestion().text.contains(
            "O arquivo dados.mdb-journal, deixado pelo dados.mdb que não está mais na pasta, não pertence a "
            "essa cópia: ele será guardado como " +
            kept.first() + "."))
            << script.lastQuestion().text.toStdString();
        EXPECT_FALSE(QFile::exists(journal));
        ASSERT_NE(DM, nullptr);
        const QStringList names = memberNames();
        EXPECT_EQ(names.size(), 2000);
        EXPECT_EQ(names.filter(QRegularExpression("^Bia")).size(), 2000) << names.first().toStdString();
        db::Query check(*DM->Conexao);
        check.setSql("PRAGMA integrity_check");
        check.open();
        EXPECT_EQ(check.value(0).toString(), QString("ok"));
    }
}

// A write cut short leaves its journal; then an earlier copy of the club is put in dados.mdb's
// place, as one does after a crash. The journal, written for the other file, is set aside before
// the copy is opened; beside the file it was written for it is played back as always.
TEST_F(Start, AJournalIsPlayedOnlyIntoTheFileItWasWrittenFor)
{
    clubOfSomeSize();
    const QByteArray earlier = contents(databasePath());
    {
        db::Connection c(databasePath());
        // Ids 1 to 2000 lose the 666 multiples of 3, leaving 1334 rows. The INSERT then adds one
        // row per remaining even id: 1000 evens minus 333 multiples of 6 gives 667. The total is
        // 2001, as membersRightBefore reckons.
        c.execute("DELETE FROM tb_desbravador WHERE idDesbravador % 3 = 0");
        c.execute("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) "
                  "SELECT idDesbravador + 5000, 'Bia' || idDesbravador, 1 FROM tb_desbravador "
                  "WHERE idDesbravador % 2 = 0");
    }
    const QByteArray rightBefore = contents(databasePath());
    const int membersRightBefore = 2000 - 666 + 667;
    const QString journal = databasePath() + "-journal";

    const struct {
        const char* what;
        // A null pointer leaves dados.mdb as the killed write left it. Otherwise the chosen bytes
        // are written over it after the kill.
        const QByteArray* replacedBy; // put over dados.mdb after the kill; none: left as it was
        bool setAside;
        int members;
    } cases[] = {
        {"an earlier copy put in its place", &earlier, true, 2000},
        {"the file it was written for", nullptr, false, membersRightBefore},
        {"a copy taken right before the write", &rightBefore, false, membersRightBefore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FinalizarPrograma();
        // Removes only dados.mdb and its journal files. The folder is then reset to the snapshot
        // taken just before the write.
        for (const QString& f : QDir(folder()).entryList({"dados.mdb*"}, QDir::Files | QDir::Hidden))
            QFile::remove(QDir(folder()).filePath(f));
        {
            QFile out(databasePath());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(rightBefore);
        }
        Probe writer({"escreve-e-morre", folder()});
        ASSERT_TRUE(writer.killed());
        ASSERT_GT(QFileInfo(journal).size(), 0);
        const QByteArray left = contents(journal);
        if (c.replacedBy) {
            QFile out(databasePath());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(*c.replacedBy);
        }

        testkit::ScriptedDialogs script;
        // An Ok is queued only where a message is expected. In the other cases any question finds
        // no answer and fails the count check.
        if (c.setAside)
            script.answer(ui::Answer::Ok);
        ASSERT_TRUE(IniciarPrograma({}, folder())) << testkit::describe(script.lastQuestion()).toStdString();
        const QStringList kept = QDir(folder()).entryList({"dados.mdb-journal_*"}, QDir::Files);
        if (c.setAside) {
            ASSERT_EQ(script.questionCount(), 1);
            const ui::Question q = script.lastQuestion();
            EXPECT_EQ(q.caption, QString("Gravação Interrompida"));
            EXPECT_EQ(q.icon, ui::Icon::Exclamation);
            ASSERT_EQ(kept.size(), 1);
            EXPECT_EQ(
                q.text,
                "O arquivo dados.mdb-journal, deixado por uma gravação interrompida, não pertence ao "
                "dados.mdb que está na pasta do programa: ele foi gravado para outra cópia do banco de "
                "dados, e desfazer aquela gravação neste dados.mdb o danificaria.\nEle foi guardado como " +
                    kept.first() + ", e o dados.mdb será aberto como está.");
            // The journal kept under its new name is byte-for-byte the one the killed write left.
            EXPECT_EQ(contents(QDir(folder()).filePath(kept.first())), left);
        } else {
            EXPECT_EQ(script.questionCount(), 0) << script.lastQuestion().text.toStdString();
            EXPECT_EQ(kept, QStringList());
        }
        EXPECT_FALSE(QFile::exists(journal));
        ASSERT_NE(DM, nullptr);
        db::Query check(*DM->Conexao);
        check.setSql("PRAGMA integrity_check");
        check.open();
        // Integrity is checked whether or not the journal was played.
        EXPECT_EQ(check.value(0).toString(), QString("ok"));
        const QStringList names = memberNames();
        EXPECT_EQ(names.size(), c.members);
        EXPECT_EQ(names.filter(QRegularExpression("^Zed")), QStringList());
    }
}

TEST_F(Start, AFileSizeLimitFailsTheUpgradeNamingTheLimitAndLeavesNothingBehind)
{
    // The upgrade probe in this test needs dados_vazio.mdb in the folder.
    ASSERT_TRUE(QFile::copy(emptyDatabase(), folder() + "/dados_vazio.mdb"));
    const qint64 empty = QFileInfo(emptyDatabase()).size();
    // The first case's 16 KiB limit must be below the empty database's size. Even the working copy
    // of the empty file then cannot be written whole.
    ASSERT_GT(empty, 16 * 1024);
    {
        // More club rows than the limit leaves room for beside the empty file's size.
        db::Connection c(databasePath());
        // Adds 2999 rows, ids 2 to 3000, each with a 200-character Endereco. That is roughly 600
        // KB of text, far more than the 64 KiB the second case allows beyond the empty file's
        // size.
        c.execute("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, Endereco) "
                  "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                  "SELECT i, 'Bia ' || i, 1, printf('%.200c', 'x') FROM n");
    }
    const QByteArray before = contents(databasePath());
    const QString limit = "o arquivo atingiu o tamanho máximo que o sistema permite a este programa gravar";
    const struct {
        const char* what;
        qint64 limit;
        QString start; // the message begins so
    } cases[] = {
        {"the working copy cannot be written whole", 16 * 1024,
         "Erro ao gravar a cópia de trabalho: " + limit},
        {"the club's rows do not fit", empty + 64 * 1024,
         "Não foi possível gravar no banco de dados: " + limit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess upgrade;
        // The soft and hard limits are both set to the case's size, so the probe cannot raise its
        // own limit.
        const rlimit size{rlim_t(c.limit), rlim_t(c.limit)};
        // The modifier runs in the child after fork and before exec. The size limit therefore
        // applies only to the probe and not to the test process.
        upgrade.setChildProcessModifier([size] { setrlimit(RLIMIT_FSIZE, &size); });
        // "nenhum" is passed where the kill test passes a stop point. This probe is expected to
        // return normally with exit code 1.
        upgrade.start(QStringLiteral(TEST_UPGRADE_PROBE), {"atualiza", folder(), "nenhum"});
        ASSERT_TRUE(upgrade.waitForFinished(60000));
        EXPECT_EQ(upgrade.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(upgrade.exitCode(), 1);
        const QString said = QString::fromUtf8(upgrade.readAllStandardOutput());
        EXPECT_TRUE(said.startsWith(c.start)) << said.toStdString();
        // A failed upgrade leaves dados.mdb unchanged, leaves no working copy and creates no
        // dados.bck.
        EXPECT_EQ(contents(databasePath()), before);
        EXPECT_EQ(leftovers(folder()), QStringList());
        EXPECT_FALSE(QFile::exists(folder() + "/dados.bck"));
    }
}

TEST_F(Start, ARestoredFileHasTheBackupsPermissionsWithOwnerWrite)
{
    ASSERT_TRUE(QFile::rename(databasePath(), folder() + "/dados.bck"));
    const struct {
        // The restored file keeps the backup's bits and gains owner write. A backup with only read
        // bits is restored with WriteOwner added, as in the second case.
        QFile::Permissions backup, restored;
    } cases[] = {
        {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup,
         QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup},
        {QFile::ReadOwner | QFile::ReadGroup, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup},
        {QFile::ReadOwner | QFile::WriteOwner, QFile::ReadOwner | QFile::WriteOwner},
    };
    // Covers all nine read, write and execute bits, so other mode bits do not enter the
    // comparisons.
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.backup));
        FinalizarPrograma();
        // Removes the dados.mdb restored by the previous case, so each start finds only the
        // backup.
        QFile::remove(databasePath());
        ASSERT_TRUE(QFile::setPermissions(folder() + "/dados.bck", c.backup));
        testkit::ScriptedDialogs script;
        script.answer(ui::Answer::Yes);
        ASSERT_TRUE(IniciarPrograma({}, folder()));
        EXPECT_EQ(QFile::permissions(databasePath()) & owner, c.restored);
        // The backup itself keeps the permissions it was given.
        EXPECT_EQ(QFile::permissions(folder() + "/dados.bck") & owner, c.backup);
    }
}

TEST_F(Start, WithoutDadosMdbTheBackupIsOfferedAndKept)
{
    ASSERT_TRUE(QFile::rename(databasePath(), folder() + "/dados.bck"));
    const QByteArray backup = contents(folder() + "/dados.bck");
    // One Yes answers the restore offer. The test then expects that to be the only question asked.
    dialogs.answer(ui::Answer::Yes);
    ASSERT_TRUE(IniciarPrograma({}, folder()));
    ASSERT_EQ(dialogs.questionCount(), 1);
    const ui::Question q = dialogs.lastQuestion();
    EXPECT_TRUE(q.text.startsWith("O arquivo dados.mdb não foi encontrado na pasta do programa.\n"
                                  "Foi encontrada a cópia de segurança dados.bck, gravada em "))
        << q.text.toStdString();
    EXPECT_TRUE(q.text.endsWith("Ela continuará guardada.\nDeseja restaurá-la como dados.mdb?"));
    EXPECT_EQ(q.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(q.icon, ui::Icon::Question);
    EXPECT_EQ(memberNames(), QStringList{"Ana"});
    // The restore copies the backup and leaves dados.bck byte-for-byte as it was.
    EXPECT_EQ(contents(folder() + "/dados.bck"), backup);
    EXPECT_EQ(leftovers(folder()), QStringList());
}

// A dados.mdb the data module cannot open, and what the start says about it.
struct UnopenableFile {
    const char* what;
    // Run on a fresh dados.mdb to put it in the state named by what.
    std::function<void(const QString& path)> spoil;
    const char* caption;
    const char* firstLine;
    // A file in use by another program is the one case that is not handed to the upgrade.
    bool upgrade; // handed over to the forced upgrade after the message
};

TEST_F(Start, AFileThatCannotBeOpenedIsSaidByItsCauseBeforeAnythingFollows)
{
    std::unique_ptr<db::Connection> holder; // another program, writing the file
    const UnopenableFile cases[] = {
        {"no dados.mdb", [](const QString& p) { QFile::remove(p); }, "Banco de Dados não Encontrado",
         "O arquivo dados.mdb não foi encontrado na pasta do programa.", true},
        {"an older file", [](const QString& p) { db::Connection(p).execute("DROP TABLE tb_cronograma"); },
         "Atualização Necessária",
         "O QVT precisa atualizar o banco de dados antigo para o novo banco de dados.", true},
        {"a damaged file",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray("Isto não é um banco de dados.\n").repeated(200));
         },
         "Banco de Dados Danificado", "O banco de dados (dados.mdb) está danificado e não pode ser aberto.",
         true},
        {"a file another program is writing",
         [&](const QString& p) {
             holder = std::make_unique<db::Connection>(p);
             holder->execute("BEGIN EXCLUSIVE");
         },
         "Banco de Dados em Uso",
         "O banco de dados (dados.mdb) está em uso por outro programa neste momento e não pôde ser aberto.",
         false},
    };
    const QByteArray fresh = contents(databasePath());
    for (const UnopenableFile& c : cases) {
        SCOPED_TRACE(c.what);
        FinalizarPrograma();
        {
            // Rewrites dados.mdb from the fresh snapshot, undoing the previous case's damage
            // before the next case damages it in its own way.
            QFile out(databasePath());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(fresh);
        }
        c.spoil(databasePath());
        testkit::ScriptedDialogs script;
        script.answer(ui::Answer::Ok);
        int upgrades = 0;
        // Replaces the forced upgrade with a counter. The checks inside show that, when the
        // upgrade is started, the message has already been answered and no data module is open.
        IniciarAtualizacaoForcada = [&] {
            ++upgrades;
            EXPECT_EQ(script.questionCount(), 1); // the message came first
            EXPECT_EQ(DM, nullptr);
        };
        EXPECT_FALSE(IniciarPrograma({}, folder()));
        ASSERT_EQ(script.questionCount(), 1);
        const ui::Question q = script.lastQuestion();
        EXPECT_EQ(q.caption, QString::fromUtf8(c.caption));
        // Only the first line of the message is fixed per cause; the lines after it may vary.
        EXPECT_EQ(q.text.split('\n').first(), QString::fromUtf8(c.firstLine)) << q.text.toStdString();
        EXPECT_EQ(q.icon, ui::Icon::Exclamation);
        EXPECT_EQ(upgrades, c.upgrade ? 1 : 0);
        EXPECT_EQ(DM, nullptr);
        holder.reset();
    }
}

TEST_F(Start, RestoringRefusedLeadsToTheForcedUpgrade)
{
    ASSERT_TRUE(QFile::rename(databasePath(), folder() + "/dados.bck"));
    // No declines the restore offer, and Ok answers the "not found" message that follows it.
    dialogs.answer(ui::Answer::No).answer(ui::Answer::Ok);
    EXPECT_FALSE(IniciarPrograma({}, folder()));
    EXPECT_EQ(dialogs.questionCount(), 2);
    EXPECT_EQ(dialogs.lastQuestion().caption, QString("Banco de Dados não Encontrado"));
    EXPECT_EQ(dialogs.lastQuestion().text,
              QString("O arquivo dados.mdb não foi encontrado na pasta do programa.\nPasta do programa: %1\n"
                      "A tela de atualização, que se abre agora, pode criar um novo dados.mdb com os dados "
                      "de outro arquivo.")
                  .arg(QDir::toNativeSeparators(folder())));
    EXPECT_EQ(forcedUpgrades, 1);
    // Declining leaves the backup in place and creates no dados.mdb.
    EXPECT_TRUE(QFile::exists(folder() + "/dados.bck"));
    EXPECT_FALSE(QFile::exists(databasePath()));
}

// A protection the test can set and lift: permissions for an ordinary user; as root, who
// passes over permissions, the immutable attribute.
class Protection {
  public:
    // ok_ records whether the protection was set; the destructor undoes only a protection that was
    // set. A directory keeps owner execute, so its files can still be reached and read.
    explicit Protection(const QString& path) : path_(path)
    {
        // Root passes over permission bits, so for root the test sets the immutable attribute with
        // chattr instead.
        if (geteuid() == 0) {
            immutable_ = true;
            ok_ = QProcess::execute("chattr", {"+i", path_}) == 0;
            if (!ok_)
                why_ = "running as root and chattr +i is not available here";
        } else {
            permissions_ = QFile::permissions(path_);
            ok_ = QFile::setPermissions(path_, QFileInfo(path_).isDir() ? QFile::ReadOwner | QFile::ExeOwner
                                                                        : QFile::ReadOwner);
        }
    }
    ~Protection()
    {
        if (!ok_)
            return;
        if (immutable_)
            QProcess::execute("chattr", {"-i", path_});
        else
            QFile::setPermissions(path_, permissions_);
    }
    bool ok() const { return ok_; }
    std::string why() const { return why_; }

  private:
    QString path_;
    bool immutable_ = false;
    bool ok_ = false;
    // Reported when setting read-only permissions fails for an ordinary user. The root path
    // replaces it when chattr fails.
    std::string why_ = "the protection could not be set";
    // Used only on the non-root path, where the constructor saves the original mode to restore.
    QFile::Permissions permissions_;
};

std::optional<ui::Question> Start::refusedInAnUnwritableFolder()
{
    // The protection lasts until this method returns. The folder is writable again by the time the
    // caller checks the returned question.
    Protection protection(folder());
    if (!protection.ok()) {
        // Prints a skip line and returns nullopt. Callers return early, so the test passes without
        // checking anything.
        std::cout << "[ SKIPPED  ] " << protection.why() << std::endl;
        return std::nullopt;
    }
    dialogs.answer(ui::Answer::Ok);
    EXPECT_FALSE(IniciarPrograma({}, folder()));
    EXPECT_EQ(dialogs.questionCount(), 1);
    // Returns a copy of the one question, taken while the folder was still protected.
    return dialogs.lastQuestion();
}

TEST_F(Start, ADamagedFileOffersTheBackupInOneQuestion)
{
    // dados.bck is taken as an exact copy before any damage, so a restore brings back Ana.
    ASSERT_TRUE(QFile::copy(databasePath(), folder() + "/dados.bck"));
    {
        QFile f(databasePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Overwrites 600 bytes starting at offset 100. SQLite's 100-byte file header stays intact,
        // while the start of the first page's content is spoilt.
        f.seek(100);
        f.write(QByteArray(600, '\xA5'));
    }
    const QByteArray damaged = contents(databasePath());
    // The expected date is taken from the backup's modification time, in the same dd/MM/yyyy HH:mm
    // form that the message shows.
    const QString when = QFileInfo(folder() + "/dados.bck").lastModified().toString("dd/MM/yyyy HH:mm");
    dialogs.answer(ui::Answer::Yes);
    ASSERT_TRUE(IniciarPrograma({}, folder()));
    ASSERT_EQ(dialogs.questionCount(), 1);
    const ui::Question q = dialogs.lastQuestion();
    const QStringList kept = QDir(folder()).entryList({"dados_danificado_*.mdb"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(q.text, QString("O banco de dados (dados.mdb) está danificado e não pode ser aberto.\n"
                              "Foi encontrada a cópia de segurança dados.bck, gravada em %1. Ela continuará "
                              "guardada.\nO arquivo danificado será guardado como %2.\n"
                              "Deseja restaurá-la como dados.mdb?")
                          .arg(when, kept.first()));
    EXPECT_EQ(q.caption, QString("Restaurar Banco de Dados"));
    EXPECT_EQ(q.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(forcedUpgrades, 0);
    ASSERT_NE(DM, nullptr);
    EXPECT_EQ(memberNames(), QStringList{"Ana"});
    // The damaged file is kept byte-for-byte under a dados_danificado_*.mdb name before the backup
    // is restored in its place.
    EXPECT_EQ(contents(folder() + "/" + kept.first()), damaged);
    EXPECT_TRUE(QFile::exists(folder() + "/dados.bck"));
}

TEST_F(Start, AFailedRestoreSaysWhy)
{
    ASSERT_TRUE(QFile::rename(databasePath(), folder() + "/dados.bck"));
    // The restore's working copy cannot be made: a folder that is not empty holds its name.
    const QString working = folder() + "/dados_atualizacao_restauracao.tmp";
    // A non-empty directory holds the working copy's name, so the restore cannot create its
    // working file. It fails after the user has said Yes.
    ASSERT_TRUE(QDir().mkpath(working));
    {
        QFile inside(working + "/ocupado");
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    }
    // Answers, in order: Yes to the offer, Ok to the failure message and Ok to the final "not
    // found" message.
    dialogs.answer(ui::Answer::Yes).answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    EXPECT_FALSE(IniciarPrograma({}, folder()));
    ASSERT_EQ(dialogs.questionCount(), 3);
    const ui::Question failed = dialogs.questions().at(1);
    EXPECT_EQ(failed.caption, QString("Restaurar Banco de Dados"));
    EXPECT_TRUE(
        failed.text.startsWith(QString("Não foi possível restaurar os dados como dados.mdb na pasta %1")
                                   .arg(QDir::toNativeSeparators(folder()))))
        << failed.text.toStdString();
    // After the failed restore the folder has no dados.mdb and still has the backup.
    EXPECT_FALSE(QFile::exists(databasePath()));
    EXPECT_TRUE(QFile::exists(folder() + "/dados.bck"));
    EXPECT_EQ(dialogs.lastQuestion().caption, QString("Banco de Dados não Encontrado"));
}

TEST_F(Start, WithoutDadosMdbInAFolderThatCannotBeWrittenTheBackupIsSaidToStayUnrestored)
{
    ASSERT_TRUE(QFile::rename(databasePath(), folder() + "/dados.bck"));
    // The backup is there but the folder cannot be written. The one question says so, and no
    // restore offer is made.
    const std::optional<ui::Question> q = refusedInAnUnwritableFolder();
    if (!q)
        return;
    EXPECT_EQ(q->caption, QString("Banco de Dados não Encontrado"));
    EXPECT_EQ(q->text,
              QString("O arquivo dados.mdb não foi encontrado na pasta do programa.\nPasta do programa: "
                      "%1\nA cópia de segurança dados.bck está nela, mas não pode ser restaurada ali: "
                      "o arquivo ou a sua pasta está protegido contra gravação.\n"
                      "A tela de atualização, que se abre agora, pode criar um novo dados.mdb com "
                      "os dados de outro arquivo.")
                  .arg(QDir::toNativeSeparators(folder())));
    EXPECT_EQ(q->icon, ui::Icon::Exclamation);
    // The start still hands over to the forced upgrade.
    EXPECT_EQ(forcedUpgrades, 1);
}

TEST_F(Start, AnOldFileThatCannotBeRebuiltIsNotReadInTheOtherOrder)
{
    // A file of an earlier release whose one-time rebuild cannot be written here.
    QFile::remove(databasePath());
    // The names mix accents and letter case so that they sort differently in the two text orders.
    const QStringList names = {
        "Élida Martins Santos", "ana", "Bruno", "álvaro", "Zeca", "Éder", "edson", "Ângela"};
    // The helper builds the old-format file and returns an open sqlite3 handle. It is closed at
    // once so that only the program has the file open.
    sqlite3_close(testkit::makeOldTextOrderFile(databasePath(), TRILHAMAR_SOURCE_DIR, names));
    const QByteArray before = contents(databasePath());
    const std::optional<ui::Question> q = refusedInAnUnwritableFolder();
    if (!q)
        return;
    EXPECT_EQ(q->caption, QString("Banco de Dados de Versão Anterior"));
    EXPECT_TRUE(q->text.startsWith(
        QString("O banco de dados %1 é de uma versão anterior do QVT e precisa ser convertido uma vez, o que "
                "não pôde ser feito onde ele está: o arquivo ou a sua pasta não pode ser gravado agora.\n"
                "Abra o QVT uma vez com o arquivo numa pasta onde ele possa ser gravado; depois disso ele "
                "poderá ser lido também de onde está agora.\nDetalhe técnico: ")
            .arg(QDir::toNativeSeparators(databasePath()))))
        << q->text.toStdString();
    EXPECT_EQ(q->icon, ui::Icon::Exclamation);
    EXPECT_EQ(DM, nullptr);
    EXPECT_EQ(forcedUpgrades, 0);
    // Nothing is rewritten: the file is refused unchanged, with no data module and no upgrade.
    EXPECT_EQ(contents(databasePath()), before);
}

struct ReadOnlyCase {
    const char* what;
    // Selects whether Protection is set on the program folder or on dados.mdb.
    bool folder;        // the folder is protected, else the file
    // Contains one %1, which is replaced with the folder's native-separator path.
    const char* reason; // the first line of the message
};

TEST_F(Start, AFileThatCannotBeWrittenIsSaidSoOnceAndNoSaveLooksAsIfItWorked)
{
    const ReadOnlyCase cases[] = {
        {"a read-only dados.mdb", false, "O arquivo de dados %1/dados.mdb está protegido contra gravação."},
        {"a read-only program folder", true,
         "A pasta do programa %1 está protegida contra gravação: o banco de dados não consegue criar nela "
         "o arquivo de que precisa para gravar."},
    };
    for (const ReadOnlyCase& c : cases) {
        SCOPED_TRACE(c.what);
        FinalizarPrograma();
        testkit::ScriptedDialogs script;
        const QByteArray before = contents(databasePath());
        Protection protection(c.folder ? folder() : databasePath());
        // A protection that cannot be set skips only that case, and the loop goes on with the
        // next.
        if (!protection.ok()) {
            std::cout << "[ SKIPPED  ] " << c.what << ": " << protection.why() << std::endl;
            continue;
        }
        script.answer(ui::Answer::Ok);
        // The start succeeds in read-only mode after one message, instead of being refused.
        ASSERT_TRUE(IniciarPrograma({}, folder()));
        ASSERT_EQ(script.questionCount(), 1);
        const ui::Question q = script.lastQuestion();
        EXPECT_EQ(q.text,
                  QString::fromUtf8(c.reason).arg(QDir::toNativeSeparators(folder())) +
                      "\nO QVT será aberto apenas para consulta: nenhuma alteração poderá ser salva.");
        EXPECT_EQ(q.caption, QString("Dados Somente para Leitura"));
        EXPECT_EQ(q.icon, ui::Icon::Exclamation);
        // The data can be read; a save fails instead of seeming to work.
        ASSERT_NE(DM, nullptr);
        EXPECT_EQ(memberNames(), QStringList{"Ana"});
        DM->Desbravador->append();
        DM->DesbravadorNome->setAsString("Bruno");
        // The save throws, and the record stays in insert mode, so the user's input is not
        // discarded as if it had been saved.
        EXPECT_THROW(DM->Desbravador->post(), db::DatabaseError);
        EXPECT_TRUE(DM->Desbravador->isEditing());
        DM->Desbravador->cancel();
        EXPECT_EQ(memberNames(), QStringList{"Ana"});
        FinalizarPrograma();
        // The file is compared after FinalizarPrograma, so any write done while the program closes
        // would also show up here.
        EXPECT_EQ(contents(databasePath()), before);
    }
}

TEST_F(Start, AFullDiskIsCalledAFullDisk)
{
    // A small disk of its own holding the program folder, filled to the last byte.
    QTemporaryDir mountPoint;
    ASSERT_TRUE(mountPoint.isValid());
    // The test needs root and a working tmpfs mount of 1 MiB. Otherwise it prints a skip line and
    // returns, passing.
    if (geteuid() != 0 ||
        QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=1m", "tmpfs", mountPoint.path()}) != 0) {
        std::cout << "[ SKIPPED  ] a small disk of its own cannot be mounted here" << std::endl;
        return;
    }
    // Its destructor unmounts the small disk at every exit from the test, including an ASSERT
    // failure. It runs before mountPoint's destructor removes the directory.
    struct Unmount {
        QString path;
        ~Unmount() { QProcess::execute("umount", {path}); }
    } unmount{mountPoint.path()};
    const QString full = mountPoint.path();
    ASSERT_TRUE(QFile::copy(databasePath(), full + "/dados.mdb"));
    {
        QFile filler(full + "/enchimento");
        // Unbuffered writes return short as soon as the disk fills, so the loop stops at the first
        // block that is not written whole.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    dialogs.answer(ui::Answer::Ok);
    // The program is started on the mount point itself, which holds only dados.mdb and the filler.
    ASSERT_TRUE(IniciarPrograma({}, full));
    ASSERT_EQ(dialogs.questionCount(), 1);
    const ui::Question q = dialogs.lastQuestion();
    EXPECT_EQ(q.text,
              QString("O disco onde está a pasta do programa %1 está cheio: o banco de dados não consegue "
                      "gravar nele.\nLibere espaço no disco e abra o QVT novamente para poder salvar "
                      "alterações.\nO QVT será aberto apenas para consulta: nenhuma alteração poderá "
                      "ser salva.")
                  .arg(QDir::toNativeSeparators(full)));
    // A full disk must be reported as a full disk and not as a write protection.
    EXPECT_FALSE(q.text.contains("protegid"));
    EXPECT_EQ(q.caption, QString("Dados Somente para Leitura"));
    ASSERT_NE(DM, nullptr);
    EXPECT_EQ(memberNames(), QStringList{"Ana"});
    FinalizarPrograma();
}

TEST_F(Start, AWritableFileIsNotWarnedAbout)
{
    ASSERT_TRUE(IniciarPrograma({}, folder()));
    EXPECT_EQ(dialogs.questionCount(), 0);
    // A start that asks nothing reports the connection as writable.
    EXPECT_EQ(DM->Conexao->writeAccess(), db::Connection::WriteAccess::Writable);
}

} // namespace menutest
