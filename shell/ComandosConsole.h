#pragma once
// How the SQL console reads the text it is given: its statements, and the ones it refuses
// because they would change how the program's own connection works.
#include <QString>
#include <QStringList>

namespace console {

// The first word of a statement, past blanks and comments, in upper case.
QString primeiraPalavra(const QString& comando);

// The text cut into its statements (the engine's own rule for where a statement ends); blanks
// and comments alone are no statement.
QStringList comandos(const QString& texto);

// Statements that would open or close a transaction on the program's own connection.
bool controlaTransacao(const QString& comando);

// Statements that would change the program's own connection for the rest of the run: a PRAGMA
// that sets a value (journal mode, read-only mode, synchronous writes, foreign keys...) and
// ATTACH or DETACH. A PRAGMA that only reads (a setting asked without a value,
// table_info(...), integrity_check) is not one of them.
bool mudaConexao(const QString& comando);

} // namespace console
