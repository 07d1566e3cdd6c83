/*
 * Maps the system's errno values and the SQLite extended result codes onto one set of failure
 * kinds. It builds FileFailure records from a Qt file or from a bare errno, and gives each kind a
 * Portuguese reason. engineErrorKind calls fileSizeLimit to tell a write refused by RLIMIT_FSIZE
 * from other I/O errors, because the engine keeps no errno for that case. FileFailure::kind trusts
 * the errno first and looks at Qt's error only when the number maps to Other.
 */
#include "platform/common/ErrorKind.h"

#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/resource.h>

namespace errors {

ErrorKind systemErrorKind(int code)
{
    switch (code) {
    // A full disk and an exhausted quota both read as Full. EFBIG, a file past the size the system
    // allows, is the separate SizeLimit.
    case ENOSPC:
    case EDQUOT:
        return ErrorKind::Full;
    case EFBIG:
        return ErrorKind::SizeLimit;
    // Refused permission and a read-only mount both come out as ReadOnly, the same kind that
    // SQLITE_PERM gives on the engine side.
    case EACCES:
    case EPERM:
    case EROFS:
        return ErrorKind::ReadOnly;
    case EIO:
        return ErrorKind::Io;
    // A missing path, or a path component that is not a directory, means the file could not be
    // opened.
    case ENOENT:
    case ENOTDIR:
        return ErrorKind::CannotOpen;
    case ENOMEM:
        return ErrorKind::NoMemory;
    default:
        return ErrorKind::Other;
    }
}

ErrorKind engineErrorKind(int extendedCode)
{
    // The low byte of an extended result code is its primary code. SQLITE_IOERR_WRITE, for
    // example, lands in the SQLITE_IOERR case, and its full value tells it apart there.
    switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ErrorKind::Busy;
    case SQLITE_FULL:
        return ErrorKind::Full;
    case SQLITE_READONLY:
        // Only the DBMOVED variant becomes Replaced; every other read-only code stays ReadOnly.
        return extendedCode == SQLITE_READONLY_DBMOVED ? ErrorKind::Replaced : ErrorKind::ReadOnly;
    case SQLITE_PERM:
        return ErrorKind::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return ErrorKind::Corrupt;
    case SQLITE_IOERR:
        if (extendedCode == SQLITE_IOERR_NOMEM)
            return ErrorKind::NoMemory;
        // A failed write or truncate counts as SizeLimit only while a finite file-size limit is in
        // force, that is, when fileSizeLimit is non-zero. With no limit it stays Io.
        if ((extendedCode == SQLITE_IOERR_WRITE || extendedCode == SQLITE_IOERR_TRUNCATE) && fileSizeLimit())
            return ErrorKind::SizeLimit;
        return ErrorKind::Io;
    case SQLITE_CANTOPEN:
        return ErrorKind::CannotOpen;
    case SQLITE_CONSTRAINT:
        return ErrorKind::Constraint;
    case SQLITE_NOMEM:
        return ErrorKind::NoMemory;
    default:
        return ErrorKind::Other;
    }
}

ErrorKind FileFailure::kind() const
{
    // A known errno always decides. Qt's error is read only for numbers that map to Other,
    // including 0 when no errno was set.
    const ErrorKind byCode = systemErrorKind(code);
    if (byCode != ErrorKind::Other)
        return byCode;
    // Qt's own name for a write the disk had no room for.
    return error == QFileDevice::ResourceError ? ErrorKind::Full : ErrorKind::Other;
}

FileFailure fileFailure(const QFileDevice& file, int code)
{
    // Reads the file's error and text at the moment of the call. The errno comes in as a parameter
    // because later calls can overwrite it.
    return FileFailure{file.error(), code, file.errorString()};
}

FileFailure systemFailure(int code)
{
    // UnspecifiedError marks a failure that did not come from a Qt file. The text is the C
    // library's message for the number, decoded from the local 8-bit encoding.
    return FileFailure{QFileDevice::UnspecifiedError, code, QString::fromLocal8Bit(std::strerror(code))};
}

QString errorReason(ErrorKind kind)
{
    // Other breaks out of the switch and gives the empty text at the end; every other kind returns
    // its own sentence.
    switch (kind) {
    case ErrorKind::Busy:
        // Whoever holds it is not known to be a copy of this program.
        return QStringLiteral("o banco de dados está em uso por outro programa; tente de novo em instantes");
    case ErrorKind::Full:
        return QStringLiteral("o disco está cheio; libere espaço e tente de novo");
    case ErrorKind::SizeLimit:
        return QStringLiteral(
            "o arquivo atingiu o tamanho máximo que o sistema permite a este programa gravar");
    case ErrorKind::Replaced:
        return QStringLiteral(
            "o arquivo de dados foi substituído ou movido por outro programa enquanto o QVT "
            "estava aberto; feche o QVT e abra-o novamente para trabalhar com o arquivo "
            "que está agora na pasta");
    case ErrorKind::ReadOnly:
        return QStringLiteral("o arquivo ou a sua pasta está protegido contra gravação");
    case ErrorKind::Corrupt:
        return QStringLiteral("o arquivo de dados está danificado ou não é um banco de dados do programa");
    case ErrorKind::Io:
        return QStringLiteral("houve um erro de leitura ou gravação no disco");
    case ErrorKind::CannotOpen:
        return QStringLiteral("o arquivo de dados não foi encontrado ou não pôde ser aberto");
    case ErrorKind::Constraint:
        return QStringLiteral("um valor obrigatório ficou vazio ou um código já existe");
    case ErrorKind::NoMemory:
        return QStringLiteral("falta memória");
    case ErrorKind::Other:
        break;
    }
    return QString();
}

qint64 fileSizeLimit()
{
    // Both a failed getrlimit and an unlimited soft limit give 0, which engineErrorKind reads as
    // no limit.
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return qint64(limit.rlim_cur);
}

QString fileSizeLimitText(qint64 limit)
{
    // The limit is written as a plain byte count: 1048576 gives "...at most 1048576 bytes".
    return QStringLiteral("File too large: this program may write files of at most %1 bytes").arg(limit);
}

} // namespace errors
