#include "shell/TravaPasta.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QSysInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString usuarioAtual()
{
    if (const passwd* pw = getpwuid(geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(geteuid());
}

// The text that names this run: process, computer and user, one a line.
QByteArray textoDono()
{
    return QByteArray::number(qint64(getpid())) + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' +
           usuarioAtual().toUtf8() + '\n';
}

// Only what reads as a name: printable, not too long.
bool legivel(const QString& s)
{
    if (s.isEmpty() || s.size() > 100)
        return false;
    for (const QChar c : s)
        if (!c.isPrint())
            return false;
    return true;
}

// Who holds the lock, from the file's text; empty when the text names nobody.
QString lerDono(int fd)
{
    QByteArray bruto(512, '\0');
    const ssize_t n = pread(fd, bruto.data(), bruto.size(), 0);
    if (n <= 0)
        return QString();
    bruto.truncate(int(n));
    const QStringList linhas = QString::fromUtf8(bruto).split(u'\n');
    bool numero = false;
    const qint64 pid = linhas.value(0).trimmed().toLongLong(&numero);
    if (!numero || pid <= 0)
        return QString();
    const QString computador = linhas.value(1).trimmed();
    const QString usuario = linhas.value(2).trimmed();
    QStringList partes;
    if (legivel(usuario))
        partes << QStringLiteral("pelo usuário %1").arg(usuario);
    if (legivel(computador) && computador != QSysInfo::machineHostName())
        partes << QStringLiteral("no computador %1").arg(computador);
    else
        partes << QStringLiteral("neste computador");
    partes << QStringLiteral("(processo %1)").arg(pid);
    return partes.join(u' ');
}

QString motivoDe(int erro, const QString& pasta)
{
    switch (erro) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("o disco está cheio");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("a pasta %1 está protegida contra gravação")
            .arg(QDir::toNativeSeparators(pasta));
    default:
        return QStringLiteral("erro do sistema (%1)").arg(QString::fromLocal8Bit(std::strerror(erro)));
    }
}

} // namespace

TravaPasta::TravaPasta(const QString& pasta) : pasta_(QDir::cleanPath(pasta))
{
    const QByteArray caminho = QFile::encodeName(QDir(pasta_).filePath(nomeArquivo()));
    bool gravavel = true;
    int fd = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // A file left by another user, or on protected media: a lock needs no write access.
        gravavel = false;
        fd = ::open(caminho.constData(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        motivo_ = motivoDe(errno == ENOENT ? EACCES : errno, pasta_);
        return;
    }
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int erro = errno;
        if (erro == EWOULDBLOCK) {
            emUso_ = true;
            quem_ = lerDono(fd);
        } else {
            motivo_ = motivoDe(erro, pasta_);
        }
        ::close(fd);
        return;
    }
    fd_ = fd;
    if (gravavel) {
        // Only names this run: text that could not be written leaves the holder unnamed, the
        // lock holds all the same.
        const QByteArray texto = textoDono();
        const bool escrito =
            ::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, texto.constData(), size_t(texto.size()), 0) > 0;
        Q_UNUSED(escrito);
    }
}

TravaPasta::~TravaPasta()
{
    if (fd_ >= 0)
        ::close(fd_); // lets go of the lock; the file stays, a later start reuses it
}

QString TravaPasta::nomeArquivo()
{
    return QStringLiteral("trilhamar.lock");
}

QString TravaPasta::mensagem() const
{
    QString texto = QStringLiteral("O QVT já está aberto na pasta %1").arg(QDir::toNativeSeparators(pasta_));
    if (!quem_.isEmpty())
        texto += u' ' + quem_;
    return texto + QStringLiteral(".\nUse a janela que já está aberta, ou feche-a antes de abrir o sistema "
                                  "novamente.");
}
