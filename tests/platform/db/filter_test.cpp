// Dataset filter expressions evaluated on rows in memory.
#include "Printers.h"
#include "platform/db/Filter.h"

#include <QVariant>
#include <QVector>
#include <gtest/gtest.h>

using namespace db;

namespace {

const QStringList Columns{"ativo", "idFuncaoClube", "Nome",      "dtPagamento",
                          "Valor", "tipo",          "idUnidade", "Mista"};
const ColumnKind Kinds[] = {ColumnKind::Boolean,  ColumnKind::Integer,  ColumnKind::Text,
                            ColumnKind::DateTime, ColumnKind::Currency, ColumnKind::Text,
                            ColumnKind::Integer,  ColumnKind::Boolean};

bool lookup(const QString& name, int* index, ColumnKind* kind)
{
    for (int i = 0; i < Columns.size(); ++i) {
        if (Columns[i].compare(name, Qt::CaseInsensitive) == 0) {
            *index = i;
            *kind = Kinds[i];
            return true;
        }
    }
    return false;
}

using Row = QVector<QVariant>;

Row row(QVariant ativo, QVariant funcao, QVariant nome, QVariant dt = {}, QVariant valor = {},
        QVariant tipo = {}, QVariant unidade = {}, QVariant mista = {})
{
    return {ativo, funcao, nome, dt, valor, tipo, unidade, mista};
}

// The names of the rows a filter keeps.
QStringList kept(const QString& text, const QVector<Row>& rows)
{
    const Filter f = Filter::parse(text, lookup);
    QStringList names;
    for (const Row& r : rows) {
        if (f.matches([&r](int i) { return r[i]; }))
            names << r[2].toString();
    }
    return names;
}

const QVector<Row> Members{
    row(qint64(1), qint64(6), "Ana", "2010-04-05", 10.5, "E", qint64(1), qint64(0)),
    row(qint64(1), QVariant(), "João", "1900-01-01", 2.0, "e", qint64(2), qint64(1)),
    row(qint64(0), qint64(1), "JOSÉ", QVariant(), QVariant(), "S", qint64(1), QVariant()),
    row(qint64(1), qint64(2), "O'Neil", "2010-07-01 10:30:00", 0.3, "S", QVariant(), qint64(0)),
};

} // namespace

TEST(Filter, KeepsTheRowsOfEachExpression)
{
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"ativo=true", {"Ana", "João", "O'Neil"}},
        {"Ativo=True", {"Ana", "João", "O'Neil"}},
        {"ativo = false", {"JOSÉ"}},
        {"idFuncaoClube <> 6 AND ativo=true", {"O'Neil"}},
        {"idFuncaoClube = null", {"João"}},
        {"idFuncaoClube <> null", {"Ana", "JOSÉ", "O'Neil"}},
        {"Nome LIKE 'jo%'", {"João", "JOSÉ"}},
        {"ativo=true AND Nome LIKE 'jo%'", {"João"}},
        {"Nome LIKE 'O''N%'", {"O'Neil"}},
        {"Nome = 'o''neil'", {"O'Neil"}},
        {"tipo = 'E'", {"Ana", "João"}},
        {"idUnidade = 1 AND ativo=true", {"Ana"}},
        {"ativo=true AND idUnidade = 2", {"João"}},
        {"tipo = 'M' OR Mista = true", {"João"}},
        {"dtPagamento <= #30/06/2010# AND dtPagamento <> #01/01/1900# AND dtPagamento <> null", {"Ana"}},
        {"dtPagamento >= #01/07/2010#", {"O'Neil"}},
        {"dtPagamento <= #01/07/2010 10:30#", {"Ana", "João", "O'Neil"}},
        {"tipo = 'S' AND dtPagamento >= #01/04/2010# AND dtPagamento <= #31/12/2010#", {"O'Neil"}},
        {"Valor >= 2", {"Ana", "João"}},
        {"Valor = 0.3", {"O'Neil"}},
        // A literal on the left reads as the mirrored comparison.
        {"2 <= Valor", {"Ana", "João"}},
        {"#01/07/2010# <= dtPagamento", {"O'Neil"}},
        {"6 = idFuncaoClube", {"Ana"}},
        {"2 >= idFuncaoClube AND false = ativo", {"JOSÉ"}},
        {"(idFuncaoClube = 6 OR idFuncaoClube = 1) AND NOT ativo = false", {"Ana"}},
        {"", {"Ana", "João", "JOSÉ", "O'Neil"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kept(QString::fromUtf8(c.filter), Members), c.expected) << c.filter;
}

TEST(Filter, BadFiltersRaiseAnErrorQuotingTheText)
{
    const char* bad[] = {
        "idUnidade = ", // an empty unit key after the text
        "ativo = = true", "nada = 1",          "Nome LIKE jo%",
        "(ativo = true",  "Nome = 'sem fim",   "dtPagamento <= #31/02/2010#",
        "ativo true",     "idUnidade = 1 AND",
    };
    for (const char* text : bad) {
        try {
            Filter::parse(QString::fromUtf8(text), lookup);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const FilterError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1Char('"') + QString::fromUtf8(text) + QLatin1Char('"')))
                << e.message().toStdString();
            EXPECT_EQ(e.filterText(), QString::fromUtf8(text));
        }
    }
    // A filter error is a database error for callers that only know that one.
    EXPECT_THROW(Filter::parse(QStringLiteral("x ="), lookup), DatabaseError);
}
