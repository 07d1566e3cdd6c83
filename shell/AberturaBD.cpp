/*
 * Opens the data module at start and turns each way it can fail into a message and a next step:
 * restore a copy and retry, end the run, or hand over to the forced upgrade. AbrirDM calls CriarDM
 * and reads the error it returns. For a damaged file it calls OferecerRestauracao, which asks
 * once, rechecks the folder lock with PastaAindaTravada and then moves files through the
 * atualizabd helpers. AfastarJournalAlheio sets aside a foreign journal while JournalCheck is
 * held. Restoring needs a writable folder, and informarNaoEncontrado says when that is why a copy
 * stayed.
 */
#include "shell/AberturaBD.h"

#include "data/uTabelas.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/JournalCheck.h"
#include "platform/db/TextCollation.h"
#include "platform/ui/Dialogs.h"
#include "shell/AtualizaBDCore.h"
#include "shell/Programa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

const char* const kTextoAtualizacao =
    "O QVT precisa atualizar o banco de dados antigo para o novo banco de dados.\n"
    "Este procedimento precisa ser realizado agora.";
const char* const kTituloAtualizacao = "Atualização Necessária";
const char* const kTituloRestaurar = "Restaurar Banco de Dados";
const char* const kTituloJournal = "Gravação Interrompida";

// dados.mdb is not in the folder: said so, and why a copy the folder holds was not restored
// when the folder cannot be written.
void informarNaoEncontrado(const QString& pasta)
{
    QString texto = QStringLiteral("O arquivo dados.mdb não foi encontrado na pasta do programa.\n"
                                   "Pasta do programa: %1")
                        .arg(QDir::toNativeSeparators(QDir::cleanPath(pasta)));
    // Only called when dados.mdb is absent, so restauracaoDisponivel finds what
    // OferecerRestauracao would have offered; the copy is mentioned only when the unwritable
    // folder is why it was not.
    const atualizabd::Restauracao copia = atualizabd::restauracaoDisponivel(pasta);
    if (copia != atualizabd::Restauracao::Nenhuma && !QFileInfo(pasta).isWritable())
        texto += QStringLiteral("\n%1 está nela, mas não pode ser restaurada ali: %2.")
                     .arg(copia == atualizabd::Restauracao::Backup
                              ? QStringLiteral("A cópia de segurança dados.bck")
                              : QStringLiteral("A cópia já atualizada dos dados (%1)")
                                    .arg(atualizabd::nomeCopiaConcluida()),
                          db::errorReason(db::ErrorKind::ReadOnly));
    // Always said, because the forced upgrade follows this message.
    texto += QStringLiteral("\nA tela de atualização, que se abre agora, pode criar um novo dados.mdb com os "
                            "dados de outro arquivo.");
    ui::inform(texto, QStringLiteral("Banco de Dados não Encontrado"), ui::Icon::Exclamation);
}

} // namespace

bool OferecerRestauracao(const QString& pasta, bool danificado)
{
    // A damaged dados.mdb is still present, and restauracaoPossivel returns Nenhuma whenever
    // dados.mdb exists. restauracaoDisponivel looks only for the copies, and it checks the
    // finished upgrade copy before dados.bck.
    const atualizabd::Restauracao restauracao =
        danificado ? atualizabd::restauracaoDisponivel(pasta) : atualizabd::restauracaoPossivel(pasta);
    // A restore writes into the folder: where it cannot be written there is nothing to offer,
    // and the message that follows says why the copy stays.
    if (restauracao == atualizabd::Restauracao::Nenhuma || !QFileInfo(pasta).isWritable())
        return false;
    const QDir dir(pasta);
    QString encontrado;
    if (restauracao == atualizabd::Restauracao::CopiaConcluida) {
        encontrado = QStringLiteral("Foi encontrada a cópia já atualizada dos dados (%1), deixada por uma "
                                    "atualização que não chegou ao fim.")
                         .arg(atualizabd::nomeCopiaConcluida());
    } else {
        const QFileInfo backup(dir.filePath(QStringLiteral("dados.bck")));
        encontrado = QStringLiteral("Foi encontrada a cópia de segurança dados.bck, gravada em %1. "
                                    "Ela continuará guardada.")
                         .arg(backup.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    }
    // Computed once, before the question, so the dated name shown is the one guardarDanificado
    // then uses; empty when the file is only missing.
    const QString danificadoComo = danificado ? atualizabd::destinoDanificado(pasta) : QString();
    if (danificado)
        encontrado += QStringLiteral("\nO arquivo danificado será guardado como %1.")
                          .arg(QFileInfo(danificadoComo).fileName());
    // The lost file's journal would be played into whatever takes its name.
    const QString journalComo = atualizabd::destinoJournalOrfao(pasta);
    // Empty unless dados.mdb is absent and its journal present, so a damaged file's journal is not
    // named here: guardarDanificado moves that one with its file. The name shown is the one passed
    // to restaurar.
    if (!journalComo.isEmpty())
        encontrado +=
            QStringLiteral("\nO arquivo dados.mdb-journal, deixado pelo dados.mdb que não está mais "
                           "na pasta, não pertence a essa cópia: ele será guardado como %1.")
                .arg(QFileInfo(journalComo).fileName());
    const QString situacao =
        danificado ? QStringLiteral("O banco de dados (dados.mdb) está danificado e não pode ser aberto.")
                   : QStringLiteral("O arquivo dados.mdb não foi encontrado na pasta do programa.");
    // No leaves every file as it was.
    if (!ui::ask(QStringLiteral("%1\n%2\nDeseja restaurá-la como dados.mdb?").arg(situacao, encontrado),
                 QString::fromUtf8(kTituloRestaurar)))
        return false;
    // Another copy let in meanwhile could have the file open.
    if (!PastaAindaTravada()) {
        ui::inform(MotivoPastaNaoTravada(), QString::fromUtf8(kTituloRestaurar), ui::Icon::Stop);
        return false;
    }
    // Filled by whichever step failed. Short-circuiting runs guardarDanificado only for a damaged
    // file, and restaurar only after that succeeded.
    errors::FileFailure porque;
    if ((!danificado || atualizabd::guardarDanificado(pasta, danificadoComo, &porque)) &&
        atualizabd::restaurar(pasta, restauracao, journalComo, &porque))
        return true;
    // Either part may be empty and is then left out, so an unknown error kind names only the
    // folder.
    const QString causa = errors::errorReason(porque.kind());
    ui::inform(
        QStringLiteral("Não foi possível restaurar os dados como dados.mdb na pasta %1%2.%3")
            .arg(QDir::toNativeSeparators(pasta), causa.isEmpty() ? QString() : QStringLiteral(": ") + causa,
                 porque.text.isEmpty() ? QString() : QStringLiteral("\nDetalhe técnico: ") + porque.text),
        QString::fromUtf8(kTituloRestaurar), ui::Icon::Stop);
    return false;
}

bool AfastarJournalAlheio(const QString& pasta)
{
    const QDir dir(pasta);
    const QString journal = dir.filePath(QStringLiteral("dados.mdb-journal"));
    const QString destino = atualizabd::destinoJournalGuardado(pasta);
    // Stays 0 unless the rename failed. errno is captured right after ::rename, before the check's
    // destructor runs.
    int erro = 0;
    {
        // Held until the journal is set aside: nobody can begin a write meanwhile.
        const db::JournalCheck verificacao(dir.filePath(QStringLiteral("dados.mdb")));
        // A journal that belongs to this dados.mdb, or no journal at all, is left for the engine.
        if (!verificacao.foreign())
            return true;
        if (::rename(QFile::encodeName(journal).constData(), QFile::encodeName(destino).constData()) != 0)
            erro = errno;
    }
    const QString alheio =
        QStringLiteral("O arquivo dados.mdb-journal, deixado por uma gravação interrompida, não "
                       "pertence ao dados.mdb que está na pasta do programa: ele foi gravado "
                       "para outra cópia do banco de dados, e desfazer aquela gravação neste "
                       "dados.mdb o danificaria.");
    // The check is already released here, so no dialog waits while it is held.
    if (erro == 0) {
        ui::inform(QStringLiteral("%1\nEle foi guardado como %2, e o dados.mdb será aberto como está.")
                       .arg(alheio, QFileInfo(destino).fileName()),
                   QString::fromUtf8(kTituloJournal), ui::Icon::Exclamation);
        return true;
    }
    const QString porque = QString::fromLocal8Bit(std::strerror(erro));
    QString causa;
    // Only these errno values get a worded cause; any other shows just the system text in the
    // detail line.
    if (erro == EACCES || erro == EPERM || erro == EROFS)
        causa = db::errorReason(db::ErrorKind::ReadOnly);
    else if (erro == ENOSPC || erro == EDQUOT)
        causa = db::errorReason(db::ErrorKind::Full);
    ui::inform(
        QStringLiteral("%1\nEle não pôde ser guardado com outro nome%2, e por isso o banco de dados não "
                       "foi aberto.\nRetire o arquivo dados.mdb-journal da pasta do programa %3 e abra o "
                       "QVT novamente.\nDetalhe técnico: %4")
            .arg(alheio, causa.isEmpty() ? QString() : QStringLiteral(": ") + causa,
                 QDir::toNativeSeparators(QDir::cleanPath(pasta)), porque),
        QString::fromUtf8(kTituloJournal), ui::Icon::Stop);
    // The caller must not open dados.mdb after false.
    return false;
}

bool AbrirDM(const QString& pasta)
{
    std::optional<db::DatabaseError> erro;
    if (CriarDM(pasta, &erro))
        return true;
    // A failure that set no error returns with no message and without starting the forced upgrade.
    if (!erro)
        return false;
    const QString tecnico = QString::fromUtf8(erro->what());
    // Checked before the error kind, and returns without the forced upgrade, since the file is
    // neither damaged nor old.
    if (db::textCollationPending(*erro)) {
        // Nothing is wrong with the file, and the upgrade could not write here either.
        ui::inform(
            QStringLiteral("O banco de dados %1 é de uma versão anterior do QVT e precisa ser convertido "
                           "uma vez, o que não pôde ser feito onde ele está: o arquivo ou a sua pasta não "
                           "pode ser gravado agora.\nAbra o QVT uma vez com o arquivo numa pasta onde ele "
                           "possa ser gravado; depois disso ele poderá ser lido também de onde está agora."
                           "\nDetalhe técnico: %2")
                .arg(QDir::toNativeSeparators(erro->path()), tecnico),
            QStringLiteral("Banco de Dados de Versão Anterior"), ui::Icon::Exclamation);
        return false;
    }
    switch (erro->kind()) {
    case db::ErrorKind::Busy:
        // Nothing is wrong with the file: whoever holds it is not known to be a copy of this program.
        ui::inform(
            QStringLiteral("O banco de dados (dados.mdb) está em uso por outro programa neste momento e "
                           "não pôde ser aberto.\nFeche o outro programa e abra o QVT novamente.\n"
                           "Detalhe técnico: %1")
                .arg(tecnico),
            QStringLiteral("Banco de Dados em Uso"), ui::Icon::Exclamation);
        // Returns early as well, so the forced upgrade is not started.
        return false;
    case db::ErrorKind::Corrupt:
        // A backup the folder holds is the first way out.
        if (OferecerRestauracao(CaminhoSistema, true)) {
            // Cleared so the retry reports its own error. If the retry still fails, the damaged
            // message below follows, with the first error's detail.
            erro.reset();
            if (CriarDM(pasta, &erro))
                return true;
        }
        // A damaged file is not an old one: say so, and what the upgrade can still do.
        ui::inform(QStringLiteral("O banco de dados (dados.mdb) está danificado e não pode ser aberto.\n"
                                  "A tela de atualização, que se abre agora, pode trazer os dados dele "
                                  "para um novo arquivo.\nDetalhe técnico: %1")
                       .arg(tecnico),
                   QStringLiteral("Banco de Dados Danificado"), ui::Icon::Exclamation);
        break;
    default:
        // For any other kind, whether dados.mdb exists tells a missing file apart from an old one.
        if (!QFileInfo::exists(QDir(CaminhoSistema).filePath(QStringLiteral("dados.mdb")))) {
            informarNaoEncontrado(CaminhoSistema);
            break;
        }
        ui::inform(QString::fromUtf8(kTextoAtualizacao), QString::fromUtf8(kTituloAtualizacao),
                   ui::Icon::Exclamation);
        break;
    }
    // Reached only from the damaged, missing and old cases. The hook may be unset, and false is
    // returned either way because DM is not open.
    if (IniciarAtualizacaoForcada)
        IniciarAtualizacaoForcada();
    return false;
}
