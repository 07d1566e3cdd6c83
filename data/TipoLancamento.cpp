/*
 * Gives every reader of the ledger one rule for an entry's kind, for whether it is paid, for an
 * SQL test on the kind, and for the note about rows of other kinds.
 */
#include "data/TipoLancamento.h"

#include "platform/db/Dates.h"

namespace lancamento {

Classe classe(const QString& tipo)
{
    // The match is exact and case-sensitive, so "e", "E " and an empty kind all give Outra.
    if (tipo == QLatin1String("E"))
        return Classe::Entrada;
    if (tipo == QLatin1String("S"))
        return Classe::Saida;
    return Classe::Outra;
}

bool pago(const QVariant& dtPagamento)
{
    if (dtPagamento.isNull())
        return false;
    const QString texto = dtPagamento.toString(); // read once: the totals test every listed row
    return !texto.isEmpty() && !db::dates::isNoDate(db::dates::fromStored(texto));
}

// The kind is pasted into the statement text rather than bound, so callers pass literal kinds such
// as "E" or "S".
QString sqlTipo(const QString& coluna, const QString& tipo)
{
    // The column compares ignoring case; the kind must not.
    return coluna + QStringLiteral(" = '") + tipo + QStringLiteral("' COLLATE BINARY");
}

QString avisoOutrosTipos(int quantidade)
{
    // A count of zero or below gives an empty note.
    if (quantidade <= 0)
        return QString();
    return quantidade == 1
               ? QStringLiteral("1 lançamento com tipo diferente de \"E\" e \"S\" está listado e não entra "
                                "nos totais.")
               : QStringLiteral("%1 lançamentos com tipo diferente de \"E\" e \"S\" estão listados e não "
                                "entram nos totais.")
                     .arg(quantidade);
}

} // namespace lancamento
