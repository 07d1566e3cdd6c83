// The upgrade's copy and file swap, without the screen.
#include "UpgradeFixture.h"
#include "platform/db/Clock.h"
#include "platform/db/DatabaseError.h"
#include "support/StoredRows.h"
#include "support/YesNoColumns.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <iostream>
#include <sqlite3.h>
#include <unistd.h>

using atualizabd::Arquivos;
using atualizabd::ErroAtualizacao;
using atualizabd::Opcoes;
using upgradetest::contents;
using upgradetest::plantViewText;
using upgradetest::rowsOf;

namespace {

// Fixture for the upgrade tests: builds the old file, the new empty file and the program folder
// through UpgradeFolder, and gathers every log line that atualizar reports.
class Upgrade : public upgradetest::UpgradeFolder {
  protected:
    void SetUp() override
    {
        // The base SetUp runs first so the folder and both files exist before anything reads them.
        UpgradeFolder::SetUp();
        // The moment that names a kept backup.
        db::setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 30, 7)); });
    }
    // Hands setClock an empty function, undoing the fixed moment from SetUp so the tests that
    // follow do not see it.
    void TearDown() override { db::setClock({}); }
    // The usual case: the club's file is dados.mdb in the program folder, upgraded into a copy of
    // the new empty file.
    Arquivos files() const { return Arquivos{oldPath(), newPath(), folder()}; }
    Opcoes options()
    {
        Opcoes o;
        // Each reported line is appended to log in order, so the tests can compare the whole
        // sequence line by line.
        o.registrar = [this](const QString& line) { log << line; };
        return o;
    }
    // A failed upgrade shows up as an ErroAtualizacao thrown from here, as the failure tests below
    // expect.
    void run() { atualizabd::atualizar(files(), options()); }

    // The files of the folder, so that a failed run can be seen to leave nothing behind.
    QStringList folderFiles() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }

    // Shared by every run in one test; tests that loop or run twice clear it between runs.
    QStringList log;
};

// The lines reported before the first table is copied, in this order; the per-table lines follow
// directly after them.
const QStringList kSuccessLog = {
    "Conectando databases...",
    "Conectado!",
    "Obtendo lista de tabelas...",
    "Lista concluída!",
    "Iniciando processo de cópia dos dados...",
};

TEST_F(Upgrade, EveryClubRowArrivesCataloguesKeepTheNewRowsAndTheOldFileBecomesTheBackup)
{
    // Byte snapshots taken before the run, so the backup and the untouched new file can be
    // compared exactly afterwards.
    const QByteArray oldBytes = contents(oldPath());
    const QByteArray newBytes = contents(newPath());
    // before holds each table's rows in the old file; newCatalogues holds the new file's rows for
    // the tables that are not copied.
    QMap<QString, QVector<QMap<QString, QVariant>>> before, newCatalogues;
    QStringList dateColumns; // table.column
    QStringList tables;
    {
        db::Connection c(oldPath());
        tables = c.tableNames();
        for (const QString& t : tables) {
            before[t] = rowsOf(oldPath(), t);
            // Every date column is recorded as table.column, so the no-date check below can look
            // up a column with one string.
            for (const QString& col : atualizabd::colunasDeData(c, t))
                dateColumns << t + "." + col;
        }
    }
    // Only tables that also exist in the old file are kept, since the loop below walks the old
    // file's tables.
    for (const QString& t : atualizabd::tabelasNaoCopiadas())
        if (tables.contains(t))
            newCatalogues[t] = rowsOf(newPath(), t);
    // Guards the fixture: with few date columns the no-date check below would prove little.
    ASSERT_GT(dateColumns.size(), 30);

    run();

    // dados.bck is the old file, byte for byte; the new empty file is left as it came.
    EXPECT_EQ(contents(backupPath()), oldBytes);
    EXPECT_EQ(contents(newPath()), newBytes);
    // Exactly three files, in name order: no working copy or other temporary file may remain after
    // a success.
    EXPECT_EQ(folderFiles(), (QStringList{"dados.bck", "dados.mdb", "dados_vazio.mdb"}));

    int clubTables = 0;
    for (const QString& t : tables) {
        SCOPED_TRACE(t.toStdString());
        // After the swap, oldPath() names the upgraded file and the old bytes live in the backup.
        const auto after = rowsOf(oldPath(), t); // dados.mdb is now the upgraded file
        if (upgradetest::isCatalogue(t)) {
            EXPECT_EQ(after, newCatalogues[t]);
            continue;
        }
        ++clubTables;
        // Each club table in the fixture holds two rows. Row 0 carries the stored no-date in its
        // date columns and row 1 carries real values.
        ASSERT_EQ(after.size(), before[t].size());
        ASSERT_EQ(after.size(), 2);
        for (int r = 0; r < after.size(); ++r) {
            for (auto it = before[t][r].cbegin(); it != before[t][r].cend(); ++it) {
                // Only row 0's date columns must become null; any other value must arrive
                // unchanged, whatever its column's type.
                const bool noDate = r == 0 && dateColumns.contains(t + "." + it.key());
                if (noDate)
                    EXPECT_TRUE(after[r].value(it.key()).isNull()) << it.key().toStdString();
                else
                    EXPECT_EQ(after[r].value(it.key()), it.value()) << it.key().toStdString();
            }
            // colunanova exists only in the new structure, so every copied row has the column and
            // it holds nothing.
            EXPECT_TRUE(after[r].contains("colunanova"));
            EXPECT_TRUE(after[r].value("colunanova").isNull());
        }
    }
    // At least 25 club tables must have been checked, so an empty or mostly catalogue table list
    // cannot pass.
    EXPECT_GE(clubTables, 25);
    // Text columns keep what looks like the no-date.
    const auto members = rowsOf(oldPath(), "tb_desbravador");
    // observacao and documento are not date columns, so text that merely looks like the no-date is
    // kept as it was.
    EXPECT_EQ(members[0].value("observacao").toString(), "01/01/1900");
    EXPECT_EQ(members[0].value("documento").toString(), "1900-01-01");
    EXPECT_TRUE(members[0].value("dtnascimento").isNull());
    // Only the date part is compared, since the time text that follows it is not checked here.
    EXPECT_EQ(members[1].value("dtnascimento").toString().left(8), "2011-05-");

    // The log, line by line.
    ASSERT_GE(log.size(), kSuccessLog.size());
    // The first lines must match kSuccessLog exactly. The size check above keeps mid from cutting
    // the comparison short.
    EXPECT_EQ(log.mid(0, kSuccessLog.size()), kSuccessLog);
    // One success line per copied table, in the order of tableNames(); catalogue tables report
    // nothing.
    QStringList copied;
    for (const QString& t : tables)
        if (!upgradetest::isCatalogue(t))
            copied << "Tabela " + t + " atualizada com sucesso!";
    // The per-table lines follow the opening lines directly, with nothing in between.
    EXPECT_EQ(log.mid(kSuccessLog.size(), copied.size()), copied);
    const QStringList tail = {"Dados transferidos com sucesso!",
                              "  ",
                              "Renomeando arquivos...",
                              "  ",
                              "  ",
                              "ATUALIZAÇÃO COMPLETADA COM SUCESSO!",
                              "  ",
                              "  ",
                              QString(54, '=')};
    // mid with no length takes everything to the end, so no line may follow the tail.
    EXPECT_EQ(log.mid(kSuccessLog.size() + copied.size()), tail);
}

// registrarInicio writes the banner on its own. The upgrade log checked above starts after it and
// does not repeat it.
TEST_F(Upgrade, TheOpeningLinesOfTheLog)
{
    QStringList lines;
    atualizabd::registrarInicio([&](const QString& l) { lines << l; });
    // A rule of 54 '=' characters, the same width as the last line of a successful run.
    const QString bar(54, '=');
    EXPECT_EQ(lines, (QStringList{bar, "          ATUALIZAÇÃO DO BANCO DE DADOS", bar, " ",
                                  "Iniciando processo de atualização..."}));
}

TEST_F(Upgrade, DateColumnsAreThoseOfTheSchemasDateTimeDeclaration)
{
    // The fixture's member table has exactly these three date columns.
    db::Connection c(oldPath());
    QStringList members = atualizabd::colunasDeData(c, "tb_desbravador");
    members.sort();
    EXPECT_EQ(members, (QStringList{"dtingressoclube", "dtmatricula", "dtnascimento"}));
    // A made-up table mixing a quoted name with a space, a collation, a line comment holding a
    // comma and parentheses, and several types. The sorted result must equal the list below.
    c.execute(
        "CREATE TABLE t (a TEXT, \"b c\" TEXT COLLATE NOCASE, d DATETIME, e INTEGER, f TEXT -- nota, (x)\n"
        ", g DATE)");
    QStringList t = atualizabd::colunasDeData(c, "t");
    t.sort();
    EXPECT_EQ(t, (QStringList{"a", "d", "f", "g"}));
}

// One way to spoil the fixture: what labels the trace, spoil damages the files, and message is
// text expected somewhere in the error.
struct Failure {
    const char* what;
    std::function<void(Upgrade&)> spoil;
    const char* message; // a part of the message the user sees
};

// Every failure must leave the old file, the new file, an earlier backup and the list of folder
// files byte for byte as they were.
TEST_F(Upgrade, AnyFailureLeavesBothFilesExactlyAsTheyWereAndNeverLogsSuccess)
{
    // The cases fail at different stages: a missing table, a missing column, a refused value
    // during the copy, and a damaged or absent file.
    const Failure cases[] = {
        {"a table of the old file missing in the new",
         [](Upgrade& t) { t.sql(t.newPath(), {"DROP TABLE tb_cronograma"}); },
         "A tabela tb_cronograma do banco de dados atual não existe no novo banco de dados."},
        {"a column of the old file missing in the new",
         [](Upgrade& t) { t.sql(t.newPath(), {"ALTER TABLE tb_visita DROP COLUMN relatorio"}); },
         "A coluna relatorio da tabela tb_visita do banco de dados atual não existe no novo banco de dados."},
        {"a value the new table refuses, half-way through the copy",
         [](Upgrade& t) { t.sql(t.newPath(), {"INSERT INTO tb_visita (idVisita) VALUES (100)"}); }, "UNIQUE"},
        {"the old file is not a database",
         [](Upgrade& t) {
             QFile f(t.oldPath());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray("não é um banco de dados\n").repeated(100));
         },
         "está danificado ou não é um banco de dados do programa"},
        {"no old file", [](Upgrade& t) { QFile::remove(t.oldPath()); }, "dados.mdb"},
        {"the new file is not a database",
         [](Upgrade& t) {
             QFile f(t.newPath());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray("vazio\n").repeated(100));
         },
         ""},
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.what);
        // prepare() comes before each spoil, so the damage from one case does not reach the next.
        prepare();
        c.spoil(*this);
        // The backup is created after spoiling, so in the no-old-file case the copy fails and no
        // backup exists.
        QFile::copy(oldPath(), backupPath()); // an earlier backup, which must survive too
        const QByteArray oldBytes = contents(oldPath()), newBytes = contents(newPath());
        const QByteArray backupBytes = contents(backupPath());
        const QStringList filesBefore = folderFiles();
        log.clear();

        try {
            run();
            // Reached only if atualizar returned normally, which counts as a failure of the case.
            ADD_FAILURE() << "no failure";
        } catch (const ErroAtualizacao& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.message))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(contents(oldPath()), oldBytes);
        EXPECT_EQ(contents(newPath()), newBytes);
        EXPECT_EQ(contents(backupPath()), backupBytes);
        EXPECT_EQ(folderFiles(), filesBefore); // no working copy left behind
        // No success word may appear anywhere in the log, not even on a partial line.
        EXPECT_FALSE(log.join('\n').contains("SUCESSO"));
        // If the data was reported as transferred, the rename step must also have been reported
        // before the failure.
        EXPECT_FALSE(log.contains("Dados transferidos com sucesso!") &&
                     !log.contains("Renomeando arquivos..."));
        ASSERT_FALSE(log.isEmpty());
        // The last two lines are always the error and then this fixed closing sentence.
        EXPECT_EQ(log.last().toStdString(), "A ATUALIZAÇÃO NÃO FOI EFETUADA. Nenhum arquivo foi alterado.");
        EXPECT_TRUE(log.at(log.size() - 2).startsWith("ERRO: "));
    }
}

TEST_F(Upgrade, TheSameFileAsOldAndNewIsRefused)
{
    const QByteArray oldBytes = contents(oldPath());
    // The same file through a different spelling. The sub folder is made first so that the path
    // through sub/.. also resolves.
    const QString sameThroughAnotherPath = folder() + "/./sub/../dados.mdb";
    QDir(folder()).mkdir("sub");
    for (const QString& other : {oldPath(), sameThroughAnotherPath}) {
        log.clear();
        try {
            atualizabd::atualizar(Arquivos{oldPath(), other, folder()}, options());
            ADD_FAILURE() << "not refused";
        } catch (const ErroAtualizacao& e) {
            EXPECT_TRUE(e.mensagem().startsWith(
                "O banco de dados atual e o novo banco de dados são o mesmo arquivo"));
        }
        // The refusal comes before any connection is opened, so no backup is made and the old file
        // is untouched.
        EXPECT_FALSE(log.contains("Conectando databases..."));
        EXPECT_EQ(contents(oldPath()), oldBytes);
        EXPECT_FALSE(QFile::exists(backupPath()));
    }
}

TEST_F(Upgrade, AnExistingBackupIsKeptUnderATimeStampedName)
{
    // The earlier backup is taken from the new file's bytes, so it cannot be confused with the old
    // file's bytes.
    QFile::copy(newPath(), backupPath());
    const QByteArray earlierBackup = contents(backupPath());
    const QByteArray oldBytes = contents(oldPath());
    // Takes the name that the fixed clock's stamp would give, forcing the next free name with _2.
    QFile::copy(newPath(), folder() + "/dados_20240305_143007.bck"); // the name is taken already
    run();
    EXPECT_EQ(contents(backupPath()), oldBytes);
    // The earlier backup moves to the stamped name with _2, and dados.bck now holds the old file.
    EXPECT_EQ(contents(folder() + "/dados_20240305_143007_2.bck"), earlierBackup);
    EXPECT_TRUE(log.contains(QStringLiteral("Backup anterior mantido como dados_20240305_143007_2.bck.")));
}

TEST_F(Upgrade, RunningItTwiceCopiesNothingTwice)
{
    run();
    const auto first = rowsOf(oldPath(), "tb_desbravador");
    // The second run upgrades the already upgraded dados.mdb again, with the same new empty file
    // as the target.
    run(); // the upgraded dados.mdb into a fresh copy of the same new file
    EXPECT_EQ(rowsOf(oldPath(), "tb_desbravador"), first);
    // Still two rows each: the second run copies the rows once and does not add them to the rows
    // already there.
    EXPECT_EQ(rowsOf(oldPath(), "tb_lancamento").size(), 2);
    EXPECT_EQ(rowsOf(oldPath(), "tb_parametros").size(), 2);
}

TEST_F(Upgrade, AnOldFileChosenElsewhereIsOnlyReadAndTheReplacedDatabaseBecomesTheBackup)
{
    QDir(folder()).mkdir("pendrive");
    const QString elsewhere = folder() + "/pendrive/clube.mdb";
    // The club's file now lives outside the program folder and must only be read.
    ASSERT_TRUE(QFile::rename(oldPath(), elsewhere));
    // The program folder gets another dados.mdb, which the upgrade replaces and keeps as
    // dados.bck.
    QFile::copy(newPath(), oldPath()); // some other dados.mdb in the program folder
    const QByteArray replaced = contents(oldPath());
    const QByteArray source = contents(elsewhere);
    atualizabd::atualizar(Arquivos{elsewhere, newPath(), folder()}, options());
    EXPECT_EQ(contents(elsewhere), source);
    EXPECT_EQ(contents(backupPath()), replaced);
    // The upgraded file is placed in the program folder and carries the club's two tb_unidade
    // rows.
    EXPECT_EQ(rowsOf(oldPath(), "tb_unidade").size(), 2);
}

TEST_F(Upgrade, WithoutADatabaseInTheProgramFolderTheUpgradedFileIsPutThere)
{
    QDir(folder()).mkdir("copia");
    const QString elsewhere = folder() + "/copia/dados.mdb";
    ASSERT_TRUE(QFile::rename(oldPath(), elsewhere));
    atualizabd::atualizar(Arquivos{elsewhere, newPath(), folder()}, options());
    // With no dados.mdb to replace in the program folder, no backup is made.
    EXPECT_FALSE(QFile::exists(backupPath()));
    EXPECT_EQ(rowsOf(oldPath(), "tb_unidade").size(), 2);
}

TEST_F(Upgrade, AFailedRenameAtAnyStepPutsEveryFileBack)
{
    // Makes the first, second, third and fourth rename of the swap fail in turn, with an earlier
    // backup present each time.
    for (int failing = 1; failing <= 4; ++failing) {
        SCOPED_TRACE(failing);
        prepare();
        QFile::copy(newPath(), backupPath());
        const QByteArray oldBytes = contents(oldPath()), newBytes = contents(newPath());
        const QByteArray backupBytes = contents(backupPath());
        const QStringList filesBefore = folderFiles();
        log.clear();

        Opcoes o = options();
        int renames = 0;
        o.renomear = [&](const QString& from, const QString& to) {
            // Only the call numbered failing reports failure without renaming. Every other call
            // renames for real, including the renames that put files back.
            return ++renames == failing ? false : QFile::rename(from, to);
        };
        // Any rename failure must surface as ErroAtualizacao, after every file has been put back.
        EXPECT_THROW(atualizabd::atualizar(files(), o), ErroAtualizacao);
        EXPECT_EQ(contents(oldPath()), oldBytes);
        EXPECT_EQ(contents(newPath()), newBytes);
        EXPECT_EQ(contents(backupPath()), backupBytes);
        EXPECT_EQ(folderFiles(), filesBefore);
        EXPECT_FALSE(log.contains(QStringLiteral("ATUALIZAÇÃO COMPLETADA COM SUCESSO!")));
        EXPECT_EQ(log.last().toStdString(), "A ATUALIZAÇÃO NÃO FOI EFETUADA. Nenhum arquivo foi alterado.");
    }
}

TEST_F(Upgrade, IsRefusedWhileAnotherProgramIsWritingTheOldFile)
{
    QFile::copy(newPath(), backupPath());
    const QByteArray oldBytes = contents(oldPath()), backupBytes = contents(backupPath());
    const QStringList filesBefore = folderFiles();
    {
        // Another connection opens a write transaction with an unsaved insert, as another program
        // would.
        db::Connection other(oldPath());
        other.execute("BEGIN IMMEDIATE");
        other.execute("INSERT INTO tb_desbravador (idDesbravador, Nome) VALUES (7, 'Gravando')");
        try {
            run();
            ADD_FAILURE() << "not refused";
        } catch (const ErroAtualizacao& e) {
            // The message names the old file with the platform's separators and asks the user to
            // close the other programs.
            EXPECT_EQ(e.mensagem(),
                      QString("O banco de dados atual (%1) está sendo alterado por outro programa neste "
                              "momento.\nFeche os outros programas que usam este arquivo e tente novamente.")
                          .arg(QDir::toNativeSeparators(oldPath())));
        }
        // The other program's journal aside, the folder is as it was.
        EXPECT_EQ(folderFiles().filter(QRegularExpression("^(?!.*-journal$)")), filesBefore);
        // Ending the other transaction releases its lock, and then the same folder upgrades
        // normally.
        other.execute("ROLLBACK");
    }
    EXPECT_EQ(contents(oldPath()), oldBytes);
    EXPECT_EQ(contents(backupPath()), backupBytes);
    EXPECT_EQ(log.last().toStdString(), "A ATUALIZAÇÃO NÃO FOI EFETUADA. Nenhum arquivo foi alterado.");
    // Once the other program is done, the upgrade runs.
    log.clear();
    run();
    EXPECT_TRUE(log.contains(QStringLiteral("ATUALIZAÇÃO COMPLETADA COM SUCESSO!")))
        << log.join('\n').toStdString();
}

TEST_F(Upgrade, NobodyWritesTheOldFileWhileItIsCopied)
{
    db::Connection other(oldPath());
    // A zero busy timeout makes a blocked write fail at once instead of waiting for the lock.
    sqlite3_busy_timeout(other.handle(), 0);
    bool tried = false;
    Opcoes o = options();
    // listas is called during the upgrade, after the table lists are known. At that point the old
    // file must already refuse writes from elsewhere.
    o.listas = [&](const QStringList&, const QStringList&) {
        tried = true;
        // A save made elsewhere now would be left behind in the backup: it fails instead.
        EXPECT_THROW(other.execute("INSERT INTO tb_desbravador (idDesbravador, Nome) VALUES (7, 'Tarde')"),
                     db::DatabaseError);
    };
    atualizabd::atualizar(files(), o);
    EXPECT_TRUE(tried);
    // The refused row never reaches the backup.
    for (const auto& row : rowsOf(backupPath(), "tb_desbravador"))
        EXPECT_NE(row.value("nome").toString(), QString("Tarde"));
}

TEST_F(Upgrade, NobodyWritesTheOldFileUntilTheSwapIsDone)
{
    // Another program with the club's file open, at each rename of the swap and after it.
    db::Connection other(oldPath());
    // Zero busy timeout, as above, so each blocked insert fails at once.
    sqlite3_busy_timeout(other.handle(), 0);
    int tried = 0, stored = 0;
    // tried is counted before the insert, so the ids are 701, 702, 703 and 704 and a failure
    // cannot come from a repeated id.
    const auto write = [&] {
        ++tried;
        try {
            other.execute(QString("INSERT INTO tb_desbravador (idDesbravador, Nome) VALUES (%1, 'Tarde')")
                              .arg(700 + tried));
            ++stored;
        } catch (const db::DatabaseError&) {
        }
    };
    Opcoes o = options();
    // Tries a write from the other connection before each rename of the swap, then renames for
    // real.
    o.renomear = [&](const QString& from, const QString& to) {
        write();
        return QFile::rename(from, to);
    };
    atualizabd::atualizar(files(), o);
    write();
    // Three renames in this setup plus the write after the run gives four tries.
    EXPECT_EQ(tried, 4);
    // A save elsewhere either fails or is in the new dados.mdb; never only in the backup.
    EXPECT_EQ(stored, 0);
    // Neither the backup nor the upgraded file holds a row from the other connection.
    for (const QString& file : {backupPath(), oldPath()})
        for (const auto& row : rowsOf(file, "tb_desbravador"))
            EXPECT_NE(row.value("nome").toString(), QString("Tarde")) << file.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("ATUALIZAÇÃO COMPLETADA COM SUCESSO!")));
}

TEST_F(Upgrade, NoJournalOfDadosMdbIsLeftForTheNewFile)
{
    const QString journal = oldPath() + "-journal";
    // dados.mdb with a journal the engine has not undone: the swap refuses.
    {
        Opcoes o = options();
        // The journal is planted when the rename step is announced, so it appears only after the
        // copy is finished.
        o.registrar = [&](const QString& line) {
            log << line;
            if (line == "Renomeando arquivos...") {
                QFile j(journal);
                ASSERT_TRUE(j.open(QIODevice::WriteOnly));
                // A journal of 2048 bytes, so it is not an empty file.
                j.write(QByteArray(2048, 'j'));
            }
        };
        const QByteArray oldBytes = contents(oldPath());
        try {
            atualizabd::atualizar(files(), o);
            ADD_FAILURE() << "not refused";
        } catch (const ErroAtualizacao& e) {
            EXPECT_TRUE(e.mensagem().contains("dados.mdb-journal")) << e.mensagem().toStdString();
        }
        // The refusal comes before any rename: dados.mdb is unchanged and no backup exists.
        EXPECT_EQ(contents(oldPath()), oldBytes);
        EXPECT_FALSE(QFile::exists(backupPath()));
        EXPECT_EQ(log.last().toStdString(), "A ATUALIZAÇÃO NÃO FOI EFETUADA. Nenhum arquivo foi alterado.");
        // Removed so that the second part starts without this journal.
        QFile::remove(journal);
    }
    // dados.mdb gone, its journal left: set aside under a dated name before the new file comes.
    ASSERT_TRUE(QFile::rename(oldPath(), backupPath()));
    {
        QFile j(journal);
        ASSERT_TRUE(j.open(QIODevice::WriteOnly));
        j.write(QByteArray(2048, 'j'));
    }
    log.clear();
    // The upgrade runs from the backup while a journal of the missing dados.mdb is still in the
    // folder.
    atualizabd::atualizar(Arquivos{backupPath(), newPath(), folder()}, options());
    EXPECT_FALSE(QFile::exists(journal));
    // The stray journal is renamed with the fixed clock's stamp, so the new dados.mdb does not
    // meet it.
    EXPECT_TRUE(QFile::exists(folder() + "/dados.mdb-journal_20240305_143007"));
    EXPECT_TRUE(
        log.contains("O arquivo dados.mdb-journal, deixado por um dados.mdb que não está mais na pasta, "
                     "foi guardado como dados.mdb-journal_20240305_143007."))
        << log.join('\n').toStdString();
    // The upgraded file is in place with the club's rows.
    EXPECT_EQ(rowsOf(oldPath(), "tb_unidade").size(), 2);
}

TEST_F(Upgrade, AFolderOnReadOnlyMediaIsSaidSoInPortuguese)
{
    QTemporaryDir mountPoint;
    ASSERT_TRUE(mountPoint.isValid());
    const QString media = mountPoint.path();
    // Mounting needs root and a working mount command; otherwise the test reports itself skipped
    // and returns.
    if (geteuid() != 0 || QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=8m", "tmpfs", media}) != 0) {
        std::cout << "[ SKIPPED  ] read-only media cannot be mounted here" << std::endl;
        return;
    }
    struct Unmount {
        QString path;
        // The destructor unmounts on every way out, including an early return from a failed
        // assertion.
        ~Unmount() { QProcess::execute("umount", {path}); }
    } unmount{media};
    ASSERT_TRUE(QFile::copy(oldPath(), media + "/dados.mdb"));
    ASSERT_TRUE(QFile::copy(newPath(), media + "/dados_vazio.mdb"));
    // The files are copied in while the mount is writable; the remount then makes every write in
    // it fail.
    ASSERT_EQ(QProcess::execute("mount", {"-o", "remount,ro", media}), 0);
    try {
        atualizabd::atualizar(Arquivos{media + "/dados.mdb", media + "/dados_vazio.mdb", media}, options());
        ADD_FAILURE() << "not refused";
    } catch (const ErroAtualizacao& e) {
        // Only the opening of the message is checked; the technical detail that follows it is not.
        EXPECT_TRUE(e.mensagem().startsWith(
            QString("Não foi possível criar a cópia de trabalho na pasta %1: o arquivo ou a sua pasta está "
                    "protegido contra gravação.\nDetalhe técnico: ")
                .arg(QDir::toNativeSeparators(media))))
            << e.mensagem().toStdString();
    }
}

TEST_F(Upgrade, WithoutDadosMdbAnExistingBackupIsLeftAlone)
{
    // Upgrading from the backup itself, dados.mdb being lost: the backup is neither moved nor
    // replaced, and the folder ends with both files.
    ASSERT_TRUE(QFile::rename(oldPath(), backupPath()));
    const QByteArray backup = contents(backupPath());
    atualizabd::atualizar(Arquivos{backupPath(), newPath(), folder()}, options());
    EXPECT_EQ(contents(backupPath()), backup);
    EXPECT_EQ(rowsOf(oldPath(), "tb_unidade").size(), 2);
    // The backup keeps its bytes and stays dados.bck, and the upgraded file appears beside it.
    EXPECT_EQ(folderFiles(), (QStringList{"dados.bck", "dados.mdb", "dados_vazio.mdb"}));
}

TEST_F(Upgrade, OnlyTheStoredNoDateAtMidnightIsTheNoDate)
{
    // Only the no-date string, alone or with a midnight time, counts as the no-date.
    EXPECT_TRUE(atualizabd::valorDataNula(QVariant(QStringLiteral("1900-01-01"))));
    EXPECT_TRUE(atualizabd::valorDataNula(QVariant(QStringLiteral("1900-01-01 00:00:00"))));
    // Any other time of day, another day, an empty string, a null value or the bare number 1900 do
    // not.
    EXPECT_FALSE(atualizabd::valorDataNula(QVariant(QStringLiteral("1900-01-01 10:00:00"))));
    EXPECT_FALSE(atualizabd::valorDataNula(QVariant(QStringLiteral("1900-01-02"))));
    EXPECT_FALSE(atualizabd::valorDataNula(QVariant(QStringLiteral(""))));
    EXPECT_FALSE(atualizabd::valorDataNula(QVariant()));
    EXPECT_FALSE(atualizabd::valorDataNula(QVariant(qint64(1900))));
}

} // namespace

TEST_F(Upgrade, AnOlderFilesEmptyYesNoValuesArriveAsNo)
{
    // An older file of this program: the same tables, but yes/no columns that could stay empty.
    QFile::remove(oldPath());
    // The old file is rebuilt empty here, so every table and column comes from the new file's own
    // statements.
    db::Connection::createEmpty(oldPath());
    {
        db::Connection novo(newPath());
        db::Connection velho(oldPath());
        db::Query tables(novo);
        tables.setSql("SELECT sql FROM sqlite_master WHERE type = 'table'");
        tables.open();
        for (const db::Row& r : tables.rows())
            velho.execute(r.at(0).toString().replace(" NOT NULL DEFAULT 0", ""));
        for (const testkit::YesNoTable& t : testkit::yesNoColumns())
            velho.execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t.table));
    }
    // Confirms that the yes/no column really is empty before the run.
    ASSERT_EQ(rowsOf(oldPath(), "tb_visita").value(0).value("licaoes"), QVariant());
    run();
    for (const testkit::YesNoTable& t : testkit::yesNoColumns()) {
        const auto rows = rowsOf(oldPath(), t.table);
        ASSERT_EQ(rows.size(), 1) << t.table.toStdString();
        // Rows are looked up by lowercase column names, as nome for Nome elsewhere in these tests.
        for (const QString& column : t.columns)
            EXPECT_EQ(rows[0].value(column.toLower()), QVariant(qint64(0)))
                << t.table.toStdString() << "." << column.toStdString();
    }
    // Other empty values stay empty.
    EXPECT_EQ(rowsOf(oldPath(), "tb_desbravador").value(0).value("nome"), QVariant());
    // Only the yes/no columns are filled with 0; other empty values arrive as nulls.
    EXPECT_EQ(rowsOf(oldPath(), "tb_visita").value(0).value("motivovisita"), QVariant());
}

// A club file from before the indexes existed gets the new file's indexes with its rows.
TEST_F(Upgrade, TheNewFilesIndexesComeIntoTheClubsFile)
{
    // Entries with a null sql are the engine's own automatic indexes, so only indexes made by a
    // statement are listed.
    auto indexes = [](const QString& file) {
        db::Connection c(file);
        db::Query q(c);
        q.setSql(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                "ORDER BY name"));
        q.open();
        QStringList names;
        for (const db::Row& r : q.rows())
            names << r.at(0).toString();
        return names;
    };
    const QStringList shipped = indexes(newPath());
    ASSERT_TRUE(shipped.contains(QStringLiteral("ix_lancamento_iddesbravador")));
    ASSERT_TRUE(shipped.contains(QStringLiteral("ix_desbravador_nome")));
    // Every listed index is dropped from the club's file, so it looks like a file from before the
    // indexes existed.
    for (const QString& name : indexes(oldPath()))
        sql(oldPath(), {QStringLiteral("DROP INDEX \"%1\"").arg(name)});
    ASSERT_TRUE(indexes(oldPath()).isEmpty());
    run();
    EXPECT_EQ(indexes(oldPath()), shipped);
    EXPECT_EQ(rowsOf(oldPath(), "tb_lancamento").size(), 2);
    db::Connection c(oldPath());
    db::Query check(c);
    // The integrity check confirms that the indexes agree with the rows copied into the file.
    check.setSql(QStringLiteral("PRAGMA integrity_check"));
    check.open();
    EXPECT_EQ(check.rows().at(0).at(0).toString(), QStringLiteral("ok"));
}

// Views made in the console go with the club's rows; one that the new structure cannot hold is
// named in the log, which then does not report plain success.
TEST_F(Upgrade, ViewsMadeInTheConsoleAreCarriedOrSaidToBeLeft)
{
    // vw_nomes_longos reads another view, and vw_funcoes reads the catalogue column that is
    // renamed next.
    sql(oldPath(), {"CREATE VIEW vw_nomes AS SELECT idDesbravador, Nome FROM tb_desbravador",
                    "CREATE VIEW vw_nomes_longos AS SELECT Nome FROM vw_nomes WHERE length(Nome) > 5",
                    "CREATE VIEW vw_funcoes AS SELECT Nome FROM tb_funcao"});
    // The new release renamed a catalogue column that the last view reads.
    sql(newPath(), {"ALTER TABLE tb_funcao RENAME COLUMN Nome TO Titulo"});
    run();

    const QString texto = "SELECT * FROM vw_nomes ORDER BY idDesbravador";
    // The carried view returns in the upgraded file the same rows it returns in the backup.
    EXPECT_EQ(testkit::storedRows(oldPath(), texto), testkit::storedRows(backupPath(), texto));
    EXPECT_EQ(testkit::storedRows(oldPath(), "SELECT count(*) FROM vw_nomes_longos"),
              testkit::storedRows(backupPath(), "SELECT count(*) FROM vw_nomes_longos"));
    // Exactly the two views that could be made exist in the upgraded file.
    EXPECT_EQ(
        testkit::storedRows(oldPath(), "SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"),
        (QStringList{"vw_nomes", "vw_nomes_longos"}));
    EXPECT_TRUE(log.contains("Consulta vw_nomes copiada com sucesso!")) << log.join('\n').toStdString();
    const QString deixada = "A consulta vw_funcoes não pôde ser levada para o novo banco de dados";
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const QString& l) { return l.startsWith(deixada); }))
        << log.join('\n').toStdString();
    // Any view left behind replaces the plain success line with one that names the views left.
    EXPECT_FALSE(log.contains(QStringLiteral("ATUALIZAÇÃO COMPLETADA COM SUCESSO!")));
    EXPECT_TRUE(
        log.contains(QStringLiteral("ATUALIZAÇÃO COMPLETADA, MAS CONSULTAS FICARAM APENAS NO BANCO DE "
                                    "DADOS ANTERIOR: vw_funcoes")));
}

// A view's stored text is made in the new file as one statement, and only as the making of that
// view: whatever else the text carries is never run, and the view is named as left behind.
TEST_F(Upgrade, AViewWhoseStoredTextCarriesMoreIsLeftBehindAndNothingElseOfItRuns)
{
    // Each stored view text, and whether it can be carried: extra statements or a temporary view
    // cannot; trailing comments and empty statements can.
    const struct {
        const char* text;
        bool carried;
    } cases[] = {
        {"CREATE VIEW vw_nomes AS SELECT Nome FROM tb_desbravador; DELETE FROM tb_desbravador", false},
        {"CREATE VIEW vw_nomes AS SELECT Nome FROM tb_desbravador;DROP TABLE tb_lancamento;", false},
        {"CREATE VIEW vw_nomes AS SELECT Nome FROM tb_desbravador; PRAGMA user_version = 7", false},
        {"CREATE TEMP VIEW vw_nomes AS SELECT Nome FROM tb_desbravador", false},
        {"CREATE VIEW vw_nomes AS SELECT Nome FROM tb_desbravador /* nota */ ; ; -- fim\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        prepare();
        log.clear();
        sql(oldPath(), {"CREATE VIEW vw_nomes AS SELECT Nome FROM tb_desbravador",
                        "CREATE VIEW vw_todos AS SELECT idDesbravador FROM tb_desbravador"});
        // plantViewText replaces the stored text of vw_nomes with the case's text.
        plantViewText(oldPath(), "vw_nomes", c.text);
        // SQLite takes such a file as sound.
        ASSERT_EQ(testkit::storedRows(oldPath(), "PRAGMA integrity_check"), QStringList{"ok"});
        const QString members = "SELECT idDesbravador, Nome FROM tb_desbravador ORDER BY 1";
        const QString entries = "SELECT idLancamento, Descricao FROM tb_lancamento ORDER BY 1";
        const QStringList membersBefore = testkit::storedRows(oldPath(), members);
        const QStringList entriesBefore = testkit::storedRows(oldPath(), entries);
        ASSERT_EQ(membersBefore.size(), 2);

        // Resultado.consultasDeixadas lists the views that were not carried.
        atualizabd::Resultado result = atualizabd::atualizar(files(), options());

        const QString everything = log.join('\n');
        // Members and entries are unchanged, so no DELETE or DROP carried in a view's text ran.
        EXPECT_EQ(testkit::storedRows(oldPath(), members), membersBefore);
        EXPECT_EQ(testkit::storedRows(oldPath(), entries), entriesBefore);
        EXPECT_EQ(testkit::storedRows(oldPath(), "PRAGMA user_version"), QStringList{"0"});
        // The other view is still carried and still counts the two members.
        EXPECT_EQ(testkit::storedRows(oldPath(), "SELECT count(*) FROM vw_todos"), QStringList{"2"});
        if (c.carried) {
            EXPECT_EQ(result.consultasDeixadas, QStringList());
            EXPECT_EQ(testkit::storedRows(oldPath(), "SELECT count(*) FROM vw_nomes"), QStringList{"2"});
            EXPECT_TRUE(log.contains(QStringLiteral("ATUALIZAÇÃO COMPLETADA COM SUCESSO!")))
                << everything.toStdString();
            continue;
        }
        EXPECT_EQ(result.consultasDeixadas, QStringList{"vw_nomes"});
        EXPECT_EQ(testkit::storedRows(oldPath(), "SELECT name FROM sqlite_master WHERE type = 'view'"),
                  QStringList{"vw_todos"});
        EXPECT_TRUE(
            everything.contains("A consulta vw_nomes não pôde ser levada para o novo banco de dados: "))
            << everything.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("ATUALIZAÇÃO COMPLETADA COM SUCESSO!")))
            << everything.toStdString();
        EXPECT_TRUE(
            log.contains(QStringLiteral("ATUALIZAÇÃO COMPLETADA, MAS CONSULTAS FICARAM APENAS NO BANCO "
                                        "DE DADOS ANTERIOR: vw_nomes")))
            << everything.toStdString();
    }
}
