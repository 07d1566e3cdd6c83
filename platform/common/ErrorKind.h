#pragma once
// The kinds of failure the engine and the file system report, and their Portuguese wording:
// shared by the database layer and the picture files, neither of which needs the other.
// A cause is told by its error code, never by the words of a message: Qt's and the system's
// texts arrive in the user's language.
#include <QFileDevice>
#include <QString>

namespace errors {

enum class ErrorKind {
    Busy,
    Full,
    SizeLimit,
    Replaced,
    ReadOnly,
    Corrupt,
    Io,
    CannotOpen,
    Constraint,
    NoMemory,
    Other
};

// From the system's error number (errno).
ErrorKind systemErrorKind(int code);
// From the engine's extended result code. A write the engine calls an I/O error, under a limit
// on the size of the files the process writes, is taken as refused by that limit: the engine
// keeps no system error for it.
ErrorKind engineErrorKind(int extendedCode);

// A file operation that failed: Qt's error, the system's error number read right after the
// failing call, and the text for whoever helps the club.
struct FileFailure {
    QFileDevice::FileError error = QFileDevice::NoError;
    int code = 0;
    QString text;
    ErrorKind kind() const;
};
// Called right after the file's failing call, with errno as it left it.
FileFailure fileFailure(const QFileDevice& file, int code);
// The same for a failure outside Qt's files: the system's own text for the number.
FileFailure systemFailure(int code);

// Why, in Portuguese, to follow "Não foi possível ...: " (empty for Other).
QString errorReason(ErrorKind kind);

// The process's limit on the size of a file it writes, in bytes; 0 when there is none. A write
// refused by it is reported by the engine as a plain I/O error, and not always by the system.
qint64 fileSizeLimit();
// The technical text of a write refused by that limit.
QString fileSizeLimitText(qint64 limit);

} // namespace errors
