#pragma once
// The database upgrade without its screen: copies the club's rows from the current database
// into a copy of the new, empty one, then puts that copy in place of dados.mdb. Either all of
// it happens or the files stay exactly as they were.
#include "platform/common/ErrorKind.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>

namespace db {
class Connection;
}

namespace atualizabd {

// Tables whose rows come with the new file; never copied (compared exactly, with case).
const QStringList& tabelasNaoCopiadas();

// A failure that stops the upgrade, worded for the user.
class ErroAtualizacao : public std::runtime_error {
  public:
    explicit ErroAtualizacao(const QString& mensagem);
    QString mensagem() const { return mensagem_; }

  private:
    QString mensagem_;
};

struct Arquivos {
    QString velho; // the current database, source of the club's rows
    QString novo;  // the new empty database; it is only read
    QString pasta; // the program folder, where dados.mdb and dados.bck live
};

struct Opcoes {
    // Receives each log line.
    std::function<void(const QString&)> registrar;
    // Receives the table names of the two databases once they are read.
    std::function<void(const QStringList& velho, const QStringList& novo)> listas;
    // Renames a file; false when it could not. Empty: QFile::rename.
    std::function<bool(const QString& de, const QString& para)> renomear;
    // Called now and then while a table's rows are copied, so that a screen can repaint.
    std::function<void()> respirar;
    // Asked right before the swap: an empty text lets it go on; otherwise the swap is refused with
    // that text (the run no longer holds the program folder). Empty: always goes on.
    std::function<QString()> conferirTrava;
};

// What a finished upgrade did not carry over.
struct Resultado {
    // Views of the current database (made in the SQL console) that the new structure cannot
    // hold; they stay in the old file only.
    QStringList consultasDeixadas;
};

// The opening lines of the log.
void registrarInicio(const std::function<void(const QString&)>& registrar);

// Two steps. The copy: connects, lists and copies every club table into a temporary copy of the
// new file inside one transaction, reading the old file under one snapshot (refused while
// another program is writing it). The swap: when dados.mdb is there, an existing dados.bck is
// kept under a time-stamped name and dados.mdb becomes dados.bck; the filled copy becomes
// dados.mdb. The old file stays locked against writers from the copy's start to the swap's end,
// so no save made meanwhile ends up only in dados.bck. A rollback journal of dados.mdb is never
// left for the new file: the swap refuses while dados.mdb has one, and one without its
// dados.mdb is set aside under a dated name. Views made in the console go with the rows, those the new file
// has not already; one that the new structure cannot hold is left and named. Logs as it goes. On any failure
// it logs it, removes the copy, puts back whatever it had renamed and throws ErroAtualizacao; the old and the
// new file are then as they were.
Resultado atualizar(const Arquivos& arquivos, const Opcoes& opcoes);

// The name a working copy takes once every row is in it; it waits so for the swap.
QString nomeCopiaConcluida();

// At start, before dados.mdb is opened: removes the working copies that a failed or interrupted
// upgrade left in the folder, and the finished copy too when dados.mdb is there.
void removerRestos(const QString& pasta);

// What the folder holds to put in place of a missing dados.mdb, best first: the finished copy
// of an interrupted upgrade, then dados.bck.
enum class Restauracao { Nenhuma, CopiaConcluida, Backup };
Restauracao restauracaoPossivel(const QString& pasta);
// The same, whether dados.mdb is there or not (a damaged one).
Restauracao restauracaoDisponivel(const QString& pasta);
// The dated, free name under which a damaged dados.mdb is kept before a copy takes its place.
QString destinoDanificado(const QString& pasta);
// Renames dados.mdb, with its journal, to `destino`; false, with the failure in *porque,
// when it could not be done.
bool guardarDanificado(const QString& pasta, const QString& destino, errors::FileFailure* porque = nullptr);
// A rollback journal dados.mdb-journal left in the folder without its dados.mdb belongs to the
// file that is gone: beside any other file put there as dados.mdb, that file's first open
// would play the lost file's pages into it. The name it is kept under instead (dated, free),
// or an empty text when there is none.
QString destinoJournalOrfao(const QString& pasta);
// The dated, free name under which dados.mdb-journal is kept when it is set aside.
QString destinoJournalGuardado(const QString& pasta);
// Puts it in place as dados.mdb: a journal left by the lost file goes first to `journalComo`
// (destinoJournalOrfao when empty), then the finished copy is renamed, the backup copied (it
// stays). False when that could not be done, with the failure in *porque.
bool restaurar(const QString& pasta, Restauracao restauracao, const QString& journalComo = QString(),
               errors::FileFailure* porque = nullptr);

// Whether two paths name the same existing file.
bool mesmoArquivo(const QString& a, const QString& b);

// Whether a stored value is the old no-date, 1 January 1900 at midnight.
bool valorDataNula(const QVariant& valor);

// The names (lower case) of the table's date columns: declared with a date or time type, or
// as plain TEXT without a collation (how our schema declares date-time; text declares a collation).
QStringList colunasDeData(db::Connection& conexao, const QString& tabela);

} // namespace atualizabd
