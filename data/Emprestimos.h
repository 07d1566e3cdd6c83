#pragma once
// Lending an asset and receiving it back: the loan row and the asset's availability are
// written together, in one transaction, with bound parameters.
#include <QDate>
#include <QString>

class TDM;
namespace db {
class Connection;
}

namespace emprestimos {

// Writes a loan of the asset to the member (its key drawn by GerarCodigo) and marks the asset
// as lent. Returns the loan rows written: 1, or 0 when no asset has that code (a loan needs
// its asset, so nothing is written then).
int empresta(TDM& dm, qint64 idDesbravador, qint64 idPatrimonio, const QDate& emprestimo,
             const QDate& previsaoDevolucao);

// The open loan of an asset: the first loan row without a return date (0 when none).
struct Aberto {
    qint64 idEmprestimo = 0;
    qint64 idDesbravador = 0;
    QDate dataEmprestimo; // invalid when the row has none
};
Aberto aberto(db::Connection& conexao, qint64 idPatrimonio);

// Closes the asset's open loan with the return date and state (empty: none) and marks the
// asset available again. Only when an asset row was marked is anything kept; returns whether.
bool recebe(db::Connection& conexao, qint64 idPatrimonio, const QDate& devolucao, const QString& estado);

// Closes the open loan of a code that no asset has any more (gone from the register while lent),
// so the loan does not stay open for ever. Returns whether there was one to close.
bool encerra(db::Connection& conexao, qint64 idPatrimonio, const QDate& devolucao, const QString& estado);

} // namespace emprestimos
