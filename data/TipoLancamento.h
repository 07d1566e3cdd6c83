#pragma once
// How every reader of the ledger classifies an entry's kind: exactly "E" is income, exactly "S"
// is an expense, anything else (older files hold empty, lower-case or other letters) is listed
// but counted in neither.
#include <QString>
#include <QVariant>

namespace lancamento {

enum class Classe { Entrada, Saida, Outra };

Classe classe(const QString& tipo);

// Whether an entry is settled: its stored payment date is set and is not the old no-date value
// 01/01/1900.
bool pago(const QVariant& dtPagamento);

// An SQL condition that the column holds exactly that kind, upper case only.
QString sqlTipo(const QString& coluna, const QString& tipo);

// The screens' and printouts' note when rows of another kind are listed; empty when none are.
QString avisoOutrosTipos(int quantidade);

} // namespace lancamento
