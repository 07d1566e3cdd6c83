#pragma once
// How the SQL console reads the text it is given: its statements.
#include <QString>
#include <QStringList>

namespace console {

// The first word of a statement, past blanks and comments, in upper case.
QString primeiraPalavra(const QString& comando);

// The text cut into its statements (the engine's own rule for where a statement ends); blanks
// and comments alone are no statement.
QStringList comandos(const QString& texto);

} // namespace console
