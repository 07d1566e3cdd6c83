#pragma once
// The kinds of failure the engine and the file system report, and their Portuguese wording:
// shared by the database layer and the picture files, neither of which needs the other.
#include <QString>

namespace errors {

// What went wrong, read from the engine's or the system's English text.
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
    Other
};
ErrorKind errorKind(const QString& technical);
// Why, in Portuguese, to follow "Não foi possível ...: " (empty for Other).
QString errorReason(ErrorKind kind);

// The process's limit on the size of a file it writes, in bytes; 0 when there is none. A write
// refused by it is reported by the engine as a plain I/O error, and not always by the system.
qint64 fileSizeLimit();
// The technical text of a write refused by that limit, read as ErrorKind::SizeLimit.
QString fileSizeLimitText(qint64 limit);

} // namespace errors
