#pragma once
// Opening the data module for the run, and saying why it could not be opened: the data module
// only reports the engine's error; the start words it for the user and decides what follows.
#include <QString>

// Creates DM on the program folder (`pasta`, empty: the executable's). When that fails the
// user is told why, by its cause: a file in use by another program (the run then ends: the
// file is not old, the upgrade could not read it either); a file of an earlier release that
// cannot be rebuilt where it is (the run then ends: read as it is, its indexes would miss
// rows); a damaged file, for which a backup the folder holds is offered in one question; a
// missing file, said as not found; any other cause, an old file, with the upgrade-required
// message. Then the run is handed over to the forced upgrade (IniciarAtualizacaoForcada).
// Returns whether DM is ready.
bool AbrirDM(const QString& pasta = QString());

// dados.mdb is missing, or `danificado`, and the folder holds what can take its place (the
// finished copy of an interrupted upgrade, or dados.bck): the user is asked once, with the
// copy's date; on Yes a damaged file is first kept under a dated name, a journal left by a lost
// file is set aside, and the copy is put in place. A restore that fails says why. True when
// the copy is now dados.mdb.
bool OferecerRestauracao(const QString& pasta, bool danificado);

// dados.mdb-journal, left by a write cut short, that the engine would play into dados.mdb though
// it was surely written for another file (dados.mdb was replaced by an earlier copy since): set
// aside under a dated name before the file is opened, and the user told so. False when it could
// not be set aside (said why): dados.mdb must then not be opened.
bool AfastarJournalAlheio(const QString& pasta);
