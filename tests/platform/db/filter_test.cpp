// Dataset filter expressions evaluated on rows in memory.
#include "LikeBoth.h"
#include "platform/db/CollationDetail.h"
#include "platform/db/Filter.h"
#include "platform/db/Result.h"
#include "support/Printers.h"

#include <QVariant>
#include <QVector>
#include <gtest/gtest.h>
#include <memory>

using namespace db;

namespace {

// Column names of the in-memory rows, in the same order as each row's values. lookup compares them
// ignoring case, so "Ativo" finds column 0.
const QStringList Columns{"ativo", "idFuncaoClube", "Nome",      "dtPagamento",
                          "Valor", "tipo",          "idUnidade", "Mista"};
// The kind of each column, index for index with Columns. Both hold eight entries, and lookup reads
// Kinds at the position it found in Columns.
const ColumnKind Kinds[] = {ColumnKind::Boolean,  ColumnKind::Integer,  ColumnKind::Text,
                            ColumnKind::DateTime, ColumnKind::Currency, ColumnKind::Text,
                            ColumnKind::Integer,  ColumnKind::Boolean};

// Resolves a column name for Filter::parse. On a match it writes the column's position and kind
// and returns true. An unknown name such as "nada" returns false and leaves both outputs
// untouched; the bad-filter test expects that to end in an error.
bool lookup(const QString& name, int* index, ColumnKind* kind)
{
    // The first case-blind match wins, so duplicate names in Columns would make the later one
    // unreachable.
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

// Builds one row in Columns order. Every value left out is a null QVariant, so row(a, f, n) is
// null from dtPagamento on.
Row row(QVariant ativo, QVariant funcao, QVariant nome, QVariant dt = {}, QVariant valor = {},
        QVariant tipo = {}, QVariant unidade = {}, QVariant mista = {})
{
    return {ativo, funcao, nome, dt, valor, tipo, unidade, mista};
}

// The rows as a dataset holds them read from the file: stored cells.
std::unique_ptr<Result> stored(const QVector<Row>& rows)
{
    // The result gets one column per entry of Columns, and appendRow hands back that row's cells,
    // which the loop below fills one by one.
    auto result = std::make_unique<Result>(int(Columns.size()));
    for (const Row& r : rows) {
        ValueRef* cells = result->appendRow();
        for (int i = 0; i < r.size(); ++i) {
            const QVariant& v = r[i];
            // Each value becomes a cell by its type. Null stays null, a double becomes a real, and
            // a qint64 becomes an integer. Anything else, such as the date strings, becomes UTF-8
            // text. An empty QString is not null, so Érica's "" is stored as empty text.
            if (v.isNull()) {
                result->setNull(&cells[i]);
            } else if (v.typeId() == QMetaType::Double) {
                result->setReal(&cells[i], v.toDouble());
            } else if (v.typeId() == QMetaType::LongLong) {
                result->setInt(&cells[i], v.toLongLong());
            } else {
                // Text cells hold UTF-8 bytes with their byte length, so "João" is stored as five
                // bytes, not four characters.
                const QByteArray text = v.toString().toUtf8();
                result->setBytes(&cells[i], ValueType::Text, text.constData(), int(text.size()));
            }
        }
    }
    return result;
}

// The names of the rows a filter keeps. A filter reads a row's values, or its stored cells
// where it can: both ways must keep the same rows.
QStringList kept(const QString& text, const QVector<Row>& rows)
{
    // The filter is parsed once against lookup. It is then run on every row twice: once reading
    // only values, and once also given that row's stored cells at index n.
    const Filter f = Filter::parse(text, lookup);
    const std::unique_ptr<Result> cells = stored(rows);
    QStringList names;
    for (int n = 0; n < rows.size(); ++n) {
        const Row& r = rows[n];
        const bool byValue = f.matches([&r](int i) { return r[i]; });
        const bool byCell =
            f.matches([&r](int i) { return r[i]; }, [&cells, n](int i) { return &cells->at(n, i); });
        // A disagreement is reported with the filter and the row's Nome. The row's outcome still
        // follows byValue.
        EXPECT_EQ(byValue, byCell) << qPrintable(text) << " / " << qPrintable(r[2].toString());
        // Names come from column 2, Nome, in Members order. That is why each expected list keeps
        // that order.
        if (byValue)
            names << r[2].toString();
    }
    return names;
}

// Five rows built for edge cases. João has a null idFuncaoClube and the 1900-01-01 date that
// several filters exclude. JOSÉ has a null date, Valor and Mista. O'Neil's name holds a quote and
// his date a time of day. Érica has empty text for dtPagamento and tipo.
const QVector<Row> Members{
    row(qint64(1), qint64(6), "Ana", "2010-04-05", 10.5, "E", qint64(1), qint64(0)),
    row(qint64(1), QVariant(), "João", "1900-01-01", 2.0, "e", qint64(2), qint64(1)),
    row(qint64(0), qint64(1), "JOSÉ", QVariant(), QVariant(), "S", qint64(1), QVariant()),
    row(qint64(1), qint64(2), "O'Neil", "2010-07-01 10:30:00", 0.3, "S", QVariant(), qint64(0)),
    row(qint64(0), qint64(3), "Érica", "", 1.0, "", qint64(3), qint64(0)),
};

} // namespace

TEST(Filter, KeepsTheRowsOfEachExpression)
{
    struct Case {
        const char* filter;
        QStringList expected;
    };
    // Filter dates are written day first, so #01/07/2010# is 1 July 2010. "dtPagamento <=
    // #01/07/2010 10:30#" keeps O'Neil, whose value is exactly that instant, so <= includes
    // equality. Érica's empty tipo and date count as null for "= null" but equal no literal, not
    // even ''. The empty filter keeps every row.
    const Case cases[] = {
        {"ativo=true", {"Ana", "João", "O'Neil"}},
        {"Ativo=True", {"Ana", "João", "O'Neil"}},
        {"ativo = false", {"JOSÉ", "Érica"}},
        {"idFuncaoClube <> 6 AND ativo=true", {"O'Neil"}},
        {"idFuncaoClube = null", {"João"}},
        {"idFuncaoClube <> null", {"Ana", "JOSÉ", "O'Neil", "Érica"}},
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
        {"", {"Ana", "João", "JOSÉ", "O'Neil", "Érica"}},
        // Text: case ignored, accents kept; an empty text is empty, and compares with nothing.
        {"Nome = 'joão'", {"João"}},
        {"Nome = 'joao'", {}},
        {"Nome = 'érica' OR Nome = 'ERICA'", {"Érica"}},
        {"Nome <> 'ana'", {"João", "JOSÉ", "O'Neil", "Érica"}},
        {"Nome > 'j' AND Nome < 'k'", {"João", "JOSÉ"}},
        {"tipo = ''", {}},
        {"tipo <> 'E'", {"JOSÉ", "O'Neil"}},
        {"tipo = null", {"Érica"}},
        {"dtPagamento = null", {"JOSÉ", "Érica"}},
        {"dtPagamento <> null AND dtPagamento <> #01/01/1900#", {"Ana", "O'Neil"}},
        {"Valor <= 1", {"O'Neil", "Érica"}},
    };
    // Each case goes through kept, so both ways of reading a row are checked as well. The streamed
    // text names the failing filter.
    for (const Case& c : cases)
        EXPECT_EQ(kept(QString::fromUtf8(c.filter), Members), c.expected) << c.filter;
}

TEST(Filter, BadFiltersRaiseAnErrorQuotingTheText)
{
    // Each text must make Filter::parse throw a FilterError. Its message must contain the whole
    // text between double quotes, and filterText must return that text unchanged. Among them are
    // an unknown column, an unquoted LIKE pattern, an unclosed parenthesis or string, and an
    // impossible date.
    const char* bad[] = {
        "idUnidade = ", // an empty unit key after the text
        "ativo = = true", "nada = 1",          "Nome LIKE jo%",
        "(ativo = true",  "Nome = 'sem fim",   "dtPagamento <= #31/02/2010#",
        "ativo true",     "idUnidade = 1 AND",
    };
    for (const char* text : bad) {
        try {
            Filter::parse(QString::fromUtf8(text), lookup);
            // Reached only when parse returned instead of throwing.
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

TEST(Like, MatchesWildcardPatterns)
{
    // Two hundred 'A' followed by one 'B': 201 letters. Many '%' have to try many splits of this
    // text before answering.
    const QString longName = QString(200, u'A') + u'B';
    struct Case {
        QString pattern;
        QString text;
        bool match;
    };
    // An empty pattern matches only empty text, while '%' and '%%' match anything, empty text
    // included. '_' needs exactly one letter. "%ab%ab" against "abab" shows the two pieces may be
    // adjacent.
    const Case cases[] = {
        {"jo%", "João", true},
        {"jo%", "Ana João", false},
        {"%joão%", "Ana JOÃO Silva", true},
        {"%jo_o", "Ana JOÃO", true},
        {"%joao", "Ana João", false}, // accents count
        {"", "", true},
        {"", "a", false},
        {"%", "", true},
        {"%%", "abc", true},
        {"_", "", false},
        {"a_c", "abc", true},
        {"a_c", "ac", false},
        {"a%c", "abcbc", true},
        {"a%c", "abcb", false},
        {"%a%b%c%", "xaxbxcx", true},
        {"%a%b%c%", "xcxbxa", false},
        {"%A%A%A%A%Z", longName, false},
        {"%A%A%A%A%B", longName, true},
        {"%A%A%A%A%Z%", longName + u'Z', true},
        {"%ab%ab", "abxab", true},
        {"%ab%ab", "abab", true},
        {"%ab%ab", "aba", false},
        {"%aab", "aaab", true},
    };
    // Only the first 40 letters of pattern and text are printed, so a failure on longName stays
    // readable.
    for (const Case& c : cases)
        EXPECT_EQ(likeBoth(c.pattern, c.text), c.match)
            << c.pattern.left(40).toStdString() << " / " << c.text.left(40).toStdString();
    // An escaped wildcard is a plain letter.
    EXPECT_TRUE(likeBoth("10!%", "10%", U'!'));
    // With '!' as the escape, "10!%" needs a literal percent sign as its third letter, so "100"
    // fails.
    EXPECT_FALSE(likeBoth("10!%", "100", U'!'));
    EXPECT_TRUE(likeBoth("a!_%", "a_b", U'!'));
    // "a!_%" needs a literal underscore after 'a', so "ab" fails.
    EXPECT_FALSE(likeBoth("a!_%", "ab", U'!'));
}
