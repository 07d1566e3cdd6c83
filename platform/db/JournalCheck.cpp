#include "platform/db/JournalCheck.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace db {

namespace {

// The engine's rollback journal, as it reads one back: a header of one sector (magic, record
// count, checksum seed, the file's size in pages before the transaction, sector size, page size),
// then records of page number, the page's original image and a checksum; further headers, each
// at a sector boundary, may follow.
constexpr unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr quint32 kAllRecords = 0xffffffff; // count the records by the journal's size
constexpr qint64 kPendingByte = 0x40000000;
constexpr qint64 kReservedByte = kPendingByte + 1;
// A database file's first bytes, and where its change counter is.
constexpr char kDatabaseMagic[] = "SQLite format 3";
constexpr int kDatabaseHeader = 100;
constexpr int kChangeCounter = 24;

quint32 be32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | quint32(u[3]);
}

bool powerOfTwoIn(quint32 v, quint32 low, quint32 high)
{
    return v >= low && v <= high && (v & (v - 1)) == 0;
}

bool isDatabaseHeader(const QByteArray& bytes)
{
    return bytes.size() >= kDatabaseHeader && std::memcmp(bytes.constData(), kDatabaseMagic, 16) == 0;
}

bool readAt(int fd, qint64 offset, char* into, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, into + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The change counter of the page 1 image that the engine would put back from the journal, read
// as the engine reads a hot journal; none when it would put none back.
std::optional<quint32> counterPlayedBack(int journal, qint64 size)
{
    char header[28];
    if (size < qint64(sizeof header) || !readAt(journal, 0, header, sizeof header) ||
        std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return std::nullopt; // never completed (a writer fills the magic in last), or not a journal
    const quint32 sector = be32(header + 20);
    const quint32 pageSize = be32(header + 24);
    // An old engine's journal gives no page size; the engine then takes its own.
    if (!powerOfTwoIn(sector, 32, 0x10000) || !powerOfTwoIn(pageSize, 512, 0x10000))
        return std::nullopt;
    const quint32 originalPages = be32(header + 16);
    const quint32 lockPage = quint32(kPendingByte / pageSize) + 1;
    const qint64 recordSize = qint64(pageSize) + 8;
    QByteArray page(int(pageSize), Qt::Uninitialized);

    qint64 headerAt = 0;
    bool first = true;
    for (;;) {
        if (headerAt + sector > size)
            return std::nullopt;
        char segment[20];
        if (!readAt(journal, headerAt, segment, sizeof segment) ||
            std::memcmp(segment, kMagic, sizeof kMagic) != 0)
            return std::nullopt;
        quint32 records = be32(segment + 8);
        const quint32 seed = be32(segment + 12);
        qint64 at = headerAt + sector;
        if (records == kAllRecords && first)
            records = quint32((size - sector) / recordSize);
        first = false;
        for (quint32 r = 0; r < records; ++r, at += recordSize) {
            char number[4];
            if (at + recordSize > size || !readAt(journal, at, number, 4))
                return std::nullopt;
            const quint32 pageNumber = be32(number);
            if (pageNumber == 0 || pageNumber == lockPage)
                return std::nullopt;
            if (pageNumber > originalPages)
                continue; // not put back
            char sum[4];
            if (!readAt(journal, at + 4, page.data(), pageSize) ||
                !readAt(journal, at + 4 + pageSize, sum, 4))
                return std::nullopt;
            quint32 checksum = seed;
            for (int i = int(pageSize) - 200; i > 0; i -= 200)
                checksum += quint8(page.at(i));
            if (checksum != be32(sum))
                return std::nullopt; // the engine stops here
            if (pageNumber == 1)
                return isDatabaseHeader(page)
                           ? std::optional<quint32>(be32(page.constData() + kChangeCounter))
                           : std::nullopt;
        }
        // The next header starts at the next sector boundary.
        headerAt = (at + sector - 1) / sector * sector;
    }
}

} // namespace

JournalCheck::JournalCheck(const QString& databasePath)
{
    const QByteArray path = QFile::encodeName(databasePath);
    const QByteArray journalPath = path + "-journal";
    if (::access(journalPath.constData(), F_OK) != 0)
        return;
    fd_ = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0)
        return; // the engine cannot put anything back into it either
    // The lock a writer takes first: held by another connection, the journal is that writer's own.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kReservedByte;
    lock.l_len = 1;
    if (::fcntl(fd_, F_SETLK, &lock) != 0) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    QByteArray header(kDatabaseHeader, Qt::Uninitialized);
    if (!readAt(fd_, 0, header.data(), kDatabaseHeader) || !isDatabaseHeader(header))
        return;
    const int journal = ::open(journalPath.constData(), O_RDONLY | O_CLOEXEC);
    if (journal < 0)
        return;
    const off_t size = ::lseek(journal, 0, SEEK_END);
    const std::optional<quint32> before = size > 0 ? counterPlayedBack(journal, size) : std::nullopt;
    ::close(journal);
    if (!before)
        return;
    // Written for this file, the journal holds page 1 as it was when the transaction began; the
    // file shows that count still, or the next one once the changed page 1 reached it.
    const quint32 now = be32(header.constData() + kChangeCounter);
    foreign_ = now != *before && now != quint32(*before + 1);
}

JournalCheck::~JournalCheck()
{
    if (fd_ >= 0)
        ::close(fd_); // lets go of the lock
}

} // namespace db
