#include "shell/TravaPasta.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

TravaPasta::TravaPasta(const QString& pasta) : pasta_(QDir::cleanPath(pasta))
{
    const QString caminho = QDir(pasta_).filePath(nomeArquivo());
    trava_ = std::make_unique<QLockFile>(caminho);
    // A live copy keeps its lock however long it runs; only a lock whose process is gone is stale.
    trava_->setStaleLockTime(0);
    if (trava_->tryLock(0))
        return;
    if (trava_->error() != QLockFile::LockFailedError) {
        // A folder where no lock file can be made (read-only media) cannot be shared by two copies
        // that write either; the run goes on without the lock.
        trava_.reset();
        return;
    }
    emUso_ = true;
    qint64 pid = 0;
    QString computador, programa;
    if (trava_->getLockInfo(&pid, &computador, &programa)) {
        QStringList partes;
        const QString dono = QFileInfo(caminho).owner();
        if (!dono.isEmpty())
            partes << QStringLiteral("pelo usuário %1").arg(dono);
        if (!computador.isEmpty() && computador != QSysInfo::machineHostName())
            partes << QStringLiteral("no computador %1").arg(computador);
        else
            partes << QStringLiteral("neste computador");
        partes << QStringLiteral("(processo %1)").arg(pid);
        quem_ = partes.join(u' ');
    }
    trava_.reset();
}

TravaPasta::~TravaPasta() = default;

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
