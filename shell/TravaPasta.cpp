#include "shell/TravaPasta.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QSysInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

// Who holds the lock, from the file's text; empty when the text names nobody. Only a text
// naming `pid` counts when the holder is known (0: not known, as on a network folder). Only a
// plain file is read: a link planted under the name is not followed, nor is a pipe waited on.
QString lerDono(const QString& caminho, qint64 pidDono)
{
    const int fd =
        ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QString();
    struct stat st {};
    char bytes[512];
    ssize_t lidos = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        do
            lidos = ::read(fd, bytes, sizeof bytes);
        while (lidos < 0 && errno == EINTR);
    }
    ::close(fd);
    if (lidos <= 0)
        return QString();
    const QStringList linhas = QString::fromUtf8(bytes, int(lidos)).split(u'\n');
    bool numero = false;
    const qint64 pid = linhas.value(0).trimmed().toLongLong(&numero);
    if (!numero || pid <= 0 || (pidDono > 0 && pid != pidDono))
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

// The process of this computer that holds the flock on the folder open as fd, as the system
// lists its locks; 0 when it is not listed (a holder on another computer of a network folder).
qint64 processoDono(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return 0;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const QByteArray inode = ':' + QByteArray::number(quint64(st.st_ino));
    const QByteArray dispositivo = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':' +
                                   QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + inode;
    qint64 soInode = 0;
    // "1: FLOCK  ADVISORY  WRITE 4321 08:01:1234 0 EOF"; a waiting request starts with "->".
    for (const QByteArray& linha : locks.readAll().split('\n')) {
        const QList<QByteArray> campos = linha.simplified().split(' ');
        if (campos.size() < 6 || campos.at(1) != "FLOCK" || campos.at(3) != "WRITE")
            continue;
        const qint64 pid = campos.at(4).toLongLong();
        if (campos.at(5) == dispositivo)
            return pid;
        // Some file systems list another device number than the one the folder shows.
        if (campos.at(5).endsWith(inode) && !soInode)
            soInode = pid;
    }
    return soInode;
}

// The owner of a process of this computer.
QString usuarioDoProcesso(qint64 pid)
{
    struct stat st {};
    const QByteArray caminho = "/proc/" + QByteArray::number(pid);
    if (::stat(caminho.constData(), &st) != 0)
        return QString();
    if (const passwd* pw = getpwuid(st.st_uid))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(st.st_uid);
}

// Who holds the folder: the system says which process; the lock file adds only what it tells
// of that process (or, when the system does not know the holder, what it tells at all).
QString dono(int fd, const QString& arquivoTrava)
{
    const qint64 pid = processoDono(fd);
    const QString doArquivo = lerDono(arquivoTrava, pid);
    if (!doArquivo.isEmpty() || pid <= 0)
        return doArquivo;
    QStringList partes;
    const QString usuario = usuarioDoProcesso(pid);
    if (legivel(usuario))
        partes << QStringLiteral("pelo usuário %1").arg(usuario);
    partes << QStringLiteral("neste computador (processo %1)").arg(pid);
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

// A name file for the lock under a name of its own: "trilhamar.lock." and six letters.
bool nomeTemporario(const QString& nome)
{
    const QString prefixo = TravaPasta::nomeArquivo() + u'.';
    return nome.size() == prefixo.size() + 6 && nome.startsWith(prefixo);
}

// Only names this run: written whole under a fresh name in the folder, then renamed onto the
// lock file's name. The fresh name is created, never opened when something is already there, so
// a link planted in the folder is never followed and its target never written; the rename puts
// the file in place of a link at the lock file's name, not into its target. A file that cannot be
// written leaves the holder unnamed, and the lock holds all the same.
void escreverNome(const QString& pasta)
{
    const QDir dir(pasta);
    const QString arquivoTrava = dir.filePath(TravaPasta::nomeArquivo());
    // What an interrupted start left under a working name (this run holds the folder, so no
    // other copy is writing one now), and whatever was put there, goes; a link goes itself.
    const QString antigo = TravaPasta::nomeArquivo() + QStringLiteral(".novo");
    for (const QString& nome :
         dir.entryList({TravaPasta::nomeArquivo() + QStringLiteral(".*")},
                       QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden))
        if (nome == antigo || nomeTemporario(nome))
            ::unlink(QFile::encodeName(dir.filePath(nome)).constData());

    static const char letras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray temporario;
    int fd = -1;
    for (int tentativa = 0; tentativa < 100 && fd < 0; ++tentativa) {
        QString sufixo;
        for (int i = 0; i < 6; ++i)
            sufixo += QChar::fromLatin1(letras[QRandomGenerator::global()->bounded(int(sizeof letras) - 1)]);
        temporario = QFile::encodeName(arquivoTrava + u'.' + sufixo);
        fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            return;
    }
    if (fd < 0)
        return;
    const QByteArray texto = textoDono();
    qsizetype escritos = 0;
    while (escritos < texto.size()) {
        const ssize_t n = ::write(fd, texto.constData() + escritos, size_t(texto.size() - escritos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        escritos += n;
    }
    const bool inteiro = escritos == texto.size();
    if (::close(fd) != 0 || !inteiro ||
        ::rename(temporario.constData(), QFile::encodeName(arquivoTrava).constData()) != 0)
        ::unlink(temporario.constData());
}

} // namespace

TravaPasta::TravaPasta(const QString& pasta) : pasta_(QDir::cleanPath(pasta))
{
    const QString arquivoTrava = QDir(pasta_).filePath(nomeArquivo());
    // The folder itself carries the lock: a running copy cannot have it deleted or replaced.
    const int fd = ::open(QFile::encodeName(pasta_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
            quem_ = dono(fd, arquivoTrava);
        } else {
            motivo_ = motivoDe(erro, pasta_);
        }
        ::close(fd);
        return;
    }
    fd_ = fd;
    escreverNome(pasta_);
}

TravaPasta::~TravaPasta()
{
    if (fd_ >= 0)
        ::close(fd_); // lets go of the lock; the file stays and names nobody running
}

bool TravaPasta::aindaTravada() const
{
    if (fd_ < 0)
        return false;
    struct stat travada {};
    struct stat agora {};
    return ::fstat(fd_, &travada) == 0 && ::stat(QFile::encodeName(pasta_).constData(), &agora) == 0 &&
           travada.st_dev == agora.st_dev && travada.st_ino == agora.st_ino;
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
