#include "platform/common/ErrorKind.h"

#include <sys/resource.h>

namespace errors {

namespace {
bool mentions(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (text.contains(QLatin1String(w), Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

ErrorKind errorKind(const QString& t)
{
    // SQLite's messages for its result codes, and the system's for the same causes.
    if (mentions(t, {"database is locked", "table is locked", "schema is locked", "database is busy"}))
        return ErrorKind::Busy;
    if (mentions(t, {"disk is full", "no space left", "quota exceeded"}))
        return ErrorKind::Full;
    if (mentions(t, {"file too large"}))
        return ErrorKind::SizeLimit;
    // Worded by the engine layer: the engine calls it a read-only file.
    if (mentions(t, {"moved or replaced"}))
        return ErrorKind::Replaced;
    if (mentions(t, {"readonly database", "read-only", "read only", "permission denied", "is not writable",
                     "operation not permitted"}))
        return ErrorKind::ReadOnly;
    if (mentions(t, {"not a database", "disk image is malformed", "malformed database"}))
        return ErrorKind::Corrupt;
    if (mentions(t, {"disk i/o error", "input/output error"}))
        return ErrorKind::Io;
    if (mentions(t, {"unable to open", "no such file or directory"}))
        return ErrorKind::CannotOpen;
    if (mentions(t, {"constraint failed", "constraint violation"}))
        return ErrorKind::Constraint;
    return ErrorKind::Other;
}

QString errorReason(ErrorKind kind)
{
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
    case ErrorKind::Other:
        break;
    }
    return QString();
}

qint64 fileSizeLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return qint64(limit.rlim_cur);
}

QString fileSizeLimitText(qint64 limit)
{
    return QStringLiteral("File too large: this program may write files of at most %1 bytes").arg(limit);
}

} // namespace errors
