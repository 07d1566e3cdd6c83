#pragma once
// The monthly-fee launch: one receivable per month of the current year for a member, due on the
// parameters' due day and carrying the parameters' fee history and amount, written in one
// transaction with bound parameters. A month that already holds a fee entry is never written
// again.
#include <QDate>
#include <QList>
#include <functional>

class TDM;
namespace ds {
class QueryDataSet;
}

namespace mensalidade {

// The due day of the parameters: empty means the 10th.
int diaVencimento(const TDM& dm);

// Day `dia` of each month of `ano` from `mesInicial` through December, the month's last day
// where the month is shorter (the first month too). Empty for a day outside 1 to 31.
QList<QDate> vencimentos(int ano, int mesInicial, int dia);

// The year a launch on `hoje` covers and its first month: this year, from the enrolment month
// when the member enrolled this year, from January when earlier. 13 when the member enrolls
// only in a later year (nothing to launch).
int mesInicial(const QDate& matricula, const QDate& hoje);

// What a launch on `hoje` writes for the member: the due dates of the year's months that hold
// no fee entry of the fee history yet.
QList<QDate> aLancar(TDM& dm, qint64 idDesbravador, const QDate& matricula, const QDate& hoje);

// Writes those months (all or none), sets the member's mensalidadelancada and leaves
// DM.Lancamento re-read on the last row written. `progresso(i, n)` follows each row. Returns the
// due dates written; empty when there was nothing to write (then nothing changes).
QList<QDate> lancar(TDM& dm, qint64 idDesbravador, const QDate& matricula, const QDate& hoje,
                    const std::function<void(int, int)>& progresso = {});

// Opens `q` on the members the fee report lists: the active ones by name, of every unit
// (todas) or of the unit idUnidade.
void abreDesbravadoresDoRelatorio(ds::QueryDataSet& q, bool todas, qint64 idUnidade);

} // namespace mensalidade
