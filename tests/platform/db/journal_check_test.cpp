// A rollback journal left by a write cut short, read before the engine opens the file beside it.
#include "platform/db/Connection.h"
#include "platform/db/JournalCheck.h"
#include "platform/db/Query.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The whole contents of a file. When the file cannot be opened, for example a journal that does
// not exist, the result is an empty array.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces a file's contents. A failed ASSERT here returns only from this helper, not from the
// calling test.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Reads the big-endian 32-bit value at byte offset at. The bytes 00 00 02 00 give 512.
quint32 be32(const QByteArray& b, qsizetype at)
{
    return quint32(quint8(b.at(at))) << 24 | quint32(quint8(b.at(at + 1))) << 16 |
           quint32(quint8(b.at(at + 2))) << 8 | quint32(quint8(b.at(at + 3)));
}

// Writes v big-endian at offset at, the inverse of be32: 512 becomes 00 00 02 00.
void put32(QByteArray& b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (24 - 8 * i));
}

// Where the record of page 1 is in a journal, walking its records as the engine does.
qsizetype pageOneRecord(const QByteArray& journal)
{
    // Sector and page size are read once, from the first header. Every later header starts on a
    // multiple of the sector size.
    const quint32 sector = be32(journal, 20), page = be32(journal, 24);
    qsizetype header = 0;
    // A header counts only while a whole sector fits and its first four bytes equal the journal's
    // first four. Otherwise the walk stops and -1 says page 1 was not found.
    while (header + sector <= journal.size() && journal.mid(header, 4) == journal.left(4)) {
        qsizetype at = header + sector;
        // Records start one sector after their header. Each record is a four-byte page number, the
        // page, and four more bytes, so records lie page + 8 apart. The count of records is read
        // at header + 8.
        for (quint32 r = 0; r < be32(journal, header + 8); ++r, at += page + 8)
            if (be32(journal, at) == 1)
                return at;
        // The next header starts at the first sector boundary after the last record. With sector
        // 512 and at 4620 this gives (4620 + 511) / 512 * 512 = 5120.
        header = (at + sector - 1) / sector * sector;
    }
    return -1;
}

// Each test gets a new temporary directory holding a database whose table t has 2000 rows.
class JournalCheckTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db::Connection::createEmpty(path());
        db::Connection c(path());
        c.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, nome TEXT, rua TEXT)");
        db::Transaction t(c);
        // 2000 rows span many pages, far more than the child's two-page cache holds. Names are
        // zero-padded to four digits, so i = 7 gives 'Ana0007'.
        for (int i = 1; i <= 2000; ++i)
            c.execute(
                QString("INSERT INTO t (id, nome) VALUES (%1, 'Ana%2')").arg(i).arg(i, 4, 10, QChar('0')));
        t.commit();
    }
    QString path() const { return dir.filePath("dados.mdb"); }
    // The journal's path is the database path with "-journal" appended, the file the engine looks
    // for beside it.
    QString journal() const { return path() + "-journal"; }

    // A long update in another process, which ends without its commit once the engine has begun
    // to put changed pages into the file, as a kill would leave it: the journal is left hot.
    void writeCutShort()
    {
        // The child runs the update through the library directly and leaves by _exit. _exit runs
        // no destructors or exit handlers, so nothing closes the handle or rolls back, and the
        // journal stays on disk.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            sqlite3* handle = nullptr;
            // cache_size = 2 makes the update spill changed pages into the file before it ends.
            // BEGIN IMMEDIATE takes the write lock up front. No COMMIT ever follows.
            if (sqlite3_open_v2(QFile::encodeName(path()).constData(), &handle, SQLITE_OPEN_READWRITE,
                                nullptr) ||
                sqlite3_exec(handle,
                             "PRAGMA cache_size = 2; BEGIN IMMEDIATE; "
                             "UPDATE t SET nome = 'Zed' || substr(nome, 4), rua = 'Rua ' || id",
                             nullptr, nullptr, nullptr))
                _exit(1);
            // Exit code 1 marks a failed open or statement, and the parent requires 0.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // A non-empty journal shows the cut left something to play back.
        ASSERT_GT(bytesOf(journal()).size(), 0);
    }

    QTemporaryDir dir;
};

TEST_F(JournalCheckTest, OnlyAJournalThatSurelyBelongsToAnotherFileIsForeign)
{
    // original is the file as SetUp left it. The delete and insert below change it, so
    // beforeTheWrite and original differ.
    const QByteArray original = bytesOf(path());
    {
        db::Connection c(path());
        c.execute("DELETE FROM t WHERE id % 3 = 0");
        c.execute("INSERT INTO t (id, nome) SELECT id + 5000, 'Bia' || id FROM t WHERE id % 2 = 0");
    }
    const QByteArray beforeTheWrite = bytesOf(path());
    writeCutShort();
    const QByteArray cut = bytesOf(path());
    const QByteArray hot = bytesOf(journal());
    // The offset of page 1's record in the hot journal, used by noPageOne below.
    const qsizetype pageOne = pageOneRecord(hot);
    ASSERT_GT(pageOne, 0);

    // zeroHeader clears the first 12 bytes. These hold the four bytes pageOneRecord compares and
    // the record count at offset 8.
    const auto zeroHeader = [](QByteArray j) { return j.replace(0, 12, QByteArray(12, '\0')); };
    const auto noPageOne = [pageOne](QByteArray j) {
        put32(j, pageOne, 0x7fffffff); // a page past the file's size: not put back
        return j;
    };
    const auto badChecksumFirst = [](QByteArray j) {
        const qsizetype first = be32(j, 20) + 4; // the first record's page
        // Flips the byte 200 bytes before the end of the first record's page data. That byte is
        // one the record's checksum covers, so the record no longer passes.
        j[first + be32(j, 24) - 200] = char(j.at(first + be32(j, 24) - 200) ^ 0x5a);
        return j;
    };
    // Keeps only the first sector: a header with no records after it.
    const auto headerOnly = [](QByteArray j) { return j.left(be32(j, 20)); };
    const auto same = [](QByteArray j) { return j; };
    // Each case pairs a database file with a journal derived from hot, and says whether
    // JournalCheck must call that journal foreign. Only the whole, intact journal beside an
    // earlier copy is foreign.
    const struct {
        const char* what;
        QByteArray file;
        std::function<QByteArray(QByteArray)> journal;
        bool foreign;
    } cases[] = {
        {"beside the file it was written for", cut, same, false},
        {"beside a copy taken right before the write", beforeTheWrite, same, false},
        {"beside an earlier copy", original, same, true},
        {"never completed, beside an earlier copy", original, zeroHeader, false},
        {"without page 1, beside an earlier copy", original, noPageOne, false},
        {"played no further than a bad record, beside an earlier copy", original, badChecksumFirst, false},
        {"only its header, beside an earlier copy", original, headerOnly, false},
        {"beside a file that is not a database", QByteArray(8192, 'x'), same, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(path(), c.file);
        const QByteArray j = c.journal(hot);
        write(journal(), j);
        {
            db::JournalCheck check(path());
            EXPECT_EQ(check.foreign(), c.foreign);
        }
        // Read only: both files stay as they were.
        EXPECT_EQ(bytesOf(path()), c.file);
        EXPECT_EQ(bytesOf(journal()), j);
    }
    // With no journal beside the file, nothing is foreign.
    QFile::remove(journal());
    db::JournalCheck none(path());
    EXPECT_FALSE(none.foreign());
}

// The journal is played into the file it was written for, and the file is whole again.
TEST_F(JournalCheckTest, AJournalLeftBesideItsOwnFileIsPlayedBack)
{
    writeCutShort();
    EXPECT_FALSE(db::JournalCheck(path()).foreign());
    // Opening the connection after the check lets the engine roll the hot journal back into the
    // file.
    db::Connection c(path());
    db::Query q(c);
    q.setSql("PRAGMA integrity_check");
    q.open();
    EXPECT_EQ(q.value(0).toString(), QString("ok"));
    q.setSql("SELECT count(*) FROM t WHERE nome LIKE 'Ana%' AND rua IS NULL");
    q.open();
    // All 2000 names still begin with 'Ana' and rua is still null, so nothing of the cut update
    // survived.
    EXPECT_EQ(q.value(0).toLongLong(), 2000);
}

} // namespace
