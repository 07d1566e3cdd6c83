#pragma once
// The kinds of failure the engine and the file system report, and their Portuguese wording:
// shared by the database layer and the picture files, neither of which needs the other.
#include <QString>

namespace errors {

// What went wrong, read from the engine's or the system's English text.
enum class ErrorKind { Busy, Full, Replaced, ReadOnly, Corrupt, Io, CannotOpen, Constraint, Other };
ErrorKind errorKind(const QString& technical);
// Why, in Portuguese, to follow "Não foi possível ...: " (empty for Other).
QString errorReason(ErrorKind kind);

} // namespace errors
