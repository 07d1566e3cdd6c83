#pragma once
// Deletes that take their dependent rows along: each runs in one transaction, all of it or
// nothing, with the keys bound as parameters.
#include <QtGlobal>

class TDM;
namespace db {
class Connection;
}
namespace ds {
class DataSet;
}

namespace exclusao {

// A unit-corner sheet and its grades.
void apagaFichaAvaliacao(db::Connection& conexao, qint64 idFichaAvaliacao);

// The row under the cursor of `atas` (DM.LivroAtas), the minute idAta, with its participants.
void apagaAta(db::Connection& conexao, ds::DataSet& atas, qint64 idAta);
// The row under the cursor of `eventos` (DM.Evento), the event idEvento, with its participants.
void apagaEvento(db::Connection& conexao, ds::DataSet& eventos, qint64 idEvento);

// One participant of a minute or of an event; false when the file no longer held it.
bool apagaParticipanteAta(db::Connection& conexao, qint64 idAtaParticipante);
bool apagaParticipanteEvento(db::Connection& conexao, qint64 idDesbravadorEvento);

} // namespace exclusao
