#pragma once
// The unit-corner performance as the member screen and the performance printout read it from
// the file: the points one sheet can earn, and each member's sheets and points. Every statement
// takes its values as bound parameters.
#include <QColor>
#include <QDate>
#include <QHash>
#include <QString>
#include <optional>

namespace db {
class Connection;
class Query;
} // namespace db

namespace desempenho {

// The percentage bands: up to FaixaFraca red with white letters, up to FaixaRegular yellow,
// above it lime; black letters on all but red.
constexpr int FaixaFraca = 49;
constexpr int FaixaRegular = 74;
const QColor CorFraca(255, 0, 0);
const QColor CorRegular(255, 255, 0);
const QColor CorBoa(0, 255, 0);

struct Cores {
    QColor fundo;
    QColor letra;
};
// The cell's colours for a measured percentage.
Cores coresDoPercentual(int percentual);

// The points one sheet can earn: the sum of the active items' maxima (0 when none).
qint64 maximoPorFicha(db::Connection& conexao);

// A member's sheets of a year and the points they earned.
struct DoAno {
    qint64 fichas = 0;
    qint64 pontos = 0;
};
DoAno doAno(db::Connection& conexao, qint64 idDesbravador, int ano);

// Per member of the unit, the sheets dated from inicio to fim (both days whole at midnight, as
// stored dates compare) and the points they earned; members without a sheet are absent, and no
// unit gives no member.
QHash<qint64, qint64> fichasPorDesbravador(db::Connection& conexao, std::optional<qint64> idUnidade,
                                           const QDate& inicio, const QDate& fim);
QHash<qint64, qint64> pontosPorDesbravador(db::Connection& conexao, std::optional<qint64> idUnidade,
                                           const QDate& inicio, const QDate& fim);

// The unit printouts' rows: each active member of the unit with a sheet dated from inicio to fim,
// with the points earned (idDesbravador, Nome, pontos), by name. Sets the statement and its values
// on q, which the caller opens.
void preparaPontosDaUnidade(db::Query& q, const QDate& inicio, const QDate& fim, qint64 idUnidade);

// The unit's counsellor (unit function 1): the first active one by name; empty when none.
QString conselheiro(db::Connection& conexao, qint64 idUnidade);

} // namespace desempenho
