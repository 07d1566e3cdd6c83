/*
 * Parses a filter text into a tree of shared, immutable nodes and tests rows against it. The
 * Parser splits the whole text into tokens in its constructor. It then descends by precedence: OR,
 * then AND, then NOT and parentheses, then a single comparison. Each column name is resolved once
 * through the caller's lookup into an index and a kind, which the node keeps. Matching walks the
 * tree; when a cell accessor is given, comparisons and IS NULL first try the stored cell's bytes,
 * and fall back to the engine value from the row accessor when the cell is not of a kind they
 * read. Every syntax or column error throws FilterError carrying the full filter text.
 */
#include "platform/db/Filter.h"

#include "platform/db/CollationDetail.h"
#include "platform/db/Currency.h"
#include "platform/db/Dates.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QVector>
#include <cmath>

namespace db {

// The base class gets an empty second argument; the filter text is kept here for filterText().
FilterError::FilterError(const QString& message, const QString& filterText)
    : DatabaseError(message, QString()), filterText_(filterText)
{
}

namespace {

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

// One struct carries every literal kind, but only the fields for its kind are filled. The derived
// forms (UTF-8 bytes, stored date text, exact money) are computed once at parse time rather than
// per row.
struct Literal {
    enum Kind { Null, Number, Text, Bool, Date } kind = Null;
    double number = 0;
    // Valid only when exactMoney is true, that is when Currency::parseStored accepted the number's
    // text; currency columns then compare raw values instead of doubles.
    Currency money; // the number exactly, for currency columns
    bool exactMoney = false;
    QString text;
    QByteArray textUtf8; // a text literal's bytes
    bool boolean = false;
    QDateTime date;
    QString stored;        // a date as the file stores it
    QByteArray storedUtf8; // and its bytes
};

} // namespace

// And and Or use both children and Not only left; the leaf kinds use column, columnKind, op and
// value instead.
struct Filter::Node {
    enum Kind { And, Or, Not, Compare, Like, IsNull } kind;
    std::shared_ptr<const Node> left, right;
    int column = -1;
    ColumnKind columnKind = ColumnKind::Text;
    Op op = Op::Eq;
    Literal value;
    bool negate = false; // IsNull: "is not empty"
};

namespace {

using Node = Filter::Node;
using NodePtr = std::shared_ptr<const Node>;

// The token list always ends with one End token, whose pos is the text's length.
enum class T { End, Name, Number, String, Date, LParen, RParen, Op };

struct Tok {
    T kind;
    QString text;
    int pos;
};

// Case-insensitive order over UTF-16 text, using the same comparator that compareCell applies to
// UTF-8 bytes.
int textCompare(const QString& a, const QString& b)
{
    return detail::compareIgnoringCase(detail::Utf16Reader{a.constData(), a.constData() + a.size()},
                                       detail::Utf16Reader{b.constData(), b.constData() + b.size()});
}

// Invalid, null or a zero-length string count as empty; 0, false and a string of spaces do not.
bool isEmptyValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

// Turns a three-way result into the operator's answer; e.g. Le with cmp -1 gives true, Gt with 0
// gives false.
bool applyOp(Op op, int cmp)
{
    switch (op) {
    case Op::Eq:
        return cmp == 0;
    case Op::Ne:
        return cmp != 0;
    case Op::Lt:
        return cmp < 0;
    case Op::Gt:
        return cmp > 0;
    case Op::Le:
        return cmp <= 0;
    case Op::Ge:
        return cmp >= 0;
    }
    return false;
}

// Needs only operator<, so it serves doubles, ints, raw currency values and QDateTime alike.
template <typename V> int cmp3(V a, V b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A row value read as a number; false when it is none.
bool numberOf(const QVariant& v, double* out)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
    case QMetaType::Bool:
        *out = v.toDouble();
        return true;
    case QMetaType::QString: {
        bool ok = false;
        *out = v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

// The general way, on the engine value: the column kind picks the comparison, then the literal
// kind picks how the literal is read.
bool evalCompare(const Node& n, const QVariant& v)
{
    const Literal& lit = n.value;
    if (lit.kind == Literal::Null) {
        // "= null" asks for an empty value, "<> null" for a filled one.
        const bool empty = isEmptyValue(v);
        if (n.op == Op::Eq)
            return empty;
        if (n.op == Op::Ne)
            return !empty;
        return false;
    }
    // Past the null literal, an empty value makes every comparison false, "<>" included.
    if (isEmptyValue(v))
        return false;

    switch (n.columnKind) {
    case ColumnKind::Boolean: {
        // Booleans compare as 0 and 1, so true > false; "ativo = -1" sets b to 1 and matches true
        // rows.
        const double a = valueToBool(v) ? 1 : 0;
        double b;
        if (lit.kind == Literal::Bool)
            b = lit.boolean ? 1 : 0;
        else if (lit.kind == Literal::Number)
            b = lit.number != 0 ? 1 : 0; // any number but 0 is true (filters may write true as -1)
        else
            return false;
        return applyOp(n.op, cmp3(a, b));
    }
    case ColumnKind::Integer:
    case ColumnKind::Real:
    case ColumnKind::Currency: {
        // The exact path compares raw currency values; without exactMoney the comparison falls
        // through to doubles.
        if (n.columnKind == ColumnKind::Currency && lit.kind == Literal::Number && lit.exactMoney)
            return applyOp(n.op, cmp3(valueToCurrency(v).raw(), lit.money.raw()));
        double a;
        if (!numberOf(v, &a))
            return false;
        double b;
        if (lit.kind == Literal::Number) {
            b = lit.number;
        } else if (lit.kind == Literal::Bool) {
            b = lit.boolean ? 1 : 0;
            a = a != 0 ? 1 : 0;
        } else if (lit.kind == Literal::Text) {
            bool ok = false;
            b = lit.text.trimmed().toDouble(&ok);
            if (!ok)
                return false;
        } else {
            return false;
        }
        return applyOp(n.op, cmp3(a, b));
    }
    case ColumnKind::DateTime: {
        if (lit.kind == Literal::Date && v.typeId() == QMetaType::QString) {
            // Stored text in its usual shapes orders as the dates do: no parsing row by row.
            // A midnight written out in full is left to the general way.
            const QString text = v.toString();
            // Only "yyyy-mm-dd" (10 characters) or "yyyy-mm-dd hh:mm:ss" (19) qualify, because
            // fixed-width text orders as the dates do. "2010-04-01 00:00:00" sorts after
            // "2010-04-01" although both are the same instant, hence the midnight exclusion.
            const bool usual = (text.size() == 10 || (text.size() == 19 && !text.endsWith(u" 00:00:00"))) &&
                               text.at(4) == u'-' && text.at(7) == u'-';
            if (usual) {
                const int r = text.compare(lit.stored);
                return applyOp(n.op, r < 0 ? -1 : (r > 0 ? 1 : 0));
            }
        }
        // Text of any other shape, or non-text values, are converted row by row; an unreadable
        // date makes the comparison false.
        const QDateTime a = valueToDateTime(v);
        if (!a.isValid())
            return false;
        QDateTime b;
        if (lit.kind == Literal::Date) {
            b = lit.date;
        } else if (lit.kind == Literal::Text) {
            QDate d;
            if (dates::parseBrazilian(lit.text, &d))
                b = dates::make(d);
            else
                b = dates::fromStored(lit.text);
        }
        if (!b.isValid())
            return false;
        return applyOp(n.op, cmp3(a, b));
    }
    case ColumnKind::Text: {
        const QString a = valueToString(v);
        QString b;
        switch (lit.kind) {
        case Literal::Text:
            b = lit.text;
            break;
        // A number literal against a text column compares numerically when the value reads as a
        // number, so '007' matches 7; otherwise it is false.
        case Literal::Number: {
            double x;
            if (numberOf(v, &x))
                return applyOp(n.op, cmp3(x, lit.number));
            return false;
        }
        case Literal::Bool:
            return applyOp(n.op, cmp3(valueToBool(v) ? 1 : 0, lit.boolean ? 1 : 0));
        case Literal::Date:
            // A date literal is turned into its stored text and compared case-insensitively like
            // any text.
            b = dates::toStored(lit.date);
            break;
        default:
            return false;
        }
        return applyOp(n.op, textCompare(a, b));
    }
    // Blob columns never match any comparison, "<>" included.
    case ColumnKind::Blob:
        return false;
    }
    return false;
}

// A stored date compared with a date literal on its bytes; false when the cell is not stored
// date text in its usual shapes (a midnight written out in full is left to the general way).
bool compareStoredDate(const Node& n, const ValueRef& cell, bool* result)
{
    // Reached only with a date literal, since compareCell answers null literals itself.
    if (cell.type() == ValueType::Null) {
        *result = false; // any comparison but "= null" with an empty value is false
        return true;
    }
    // Other non-text cells are left to evalCompare's general way.
    if (cell.type() != ValueType::Text)
        return false;
    const QByteArrayView t = cell.bytes();
    const bool usual =
        (t.size() == 10 || (t.size() == 19 && !t.endsWith(" 00:00:00"))) && t[4] == '-' && t[7] == '-';
    if (!usual)
        return false;
    const QByteArray& lit = n.value.storedUtf8;
    // A byte comparison; on ASCII digits and dashes it gives the same order as the QString
    // comparison in evalCompare.
    const int r = std::string_view(t.data(), size_t(t.size()))
                      .compare(std::string_view(lit.data(), size_t(lit.size())));
    *result = applyOp(n.op, r < 0 ? -1 : (r > 0 ? 1 : 0));
    return true;
}

// The comparisons that read a stored cell as it is, without making a value of it: emptiness,
// a stored date against a date, stored text against a text. False when the cell is not of a kind
// these read; the general way then decides.
bool compareCell(const Node& n, const ValueRef& cell, bool* result)
{
    const Literal& lit = n.value;
    if (lit.kind == Literal::Null) {
        // A null cell or zero-length stored text is empty. With Eq the result is the emptiness
        // itself, with any other op its negation.
        const bool empty = cell.isNull() || (cell.type() == ValueType::Text && cell.bytes().isEmpty());
        *result = (n.op == Op::Eq) == empty;
        return true;
    }
    if (n.columnKind == ColumnKind::DateTime && lit.kind == Literal::Date)
        return compareStoredDate(n, cell, result);
    if (n.columnKind == ColumnKind::Text && lit.kind == Literal::Text) {
        if (cell.isNull()) {
            *result = false;
            return true;
        }
        if (cell.type() != ValueType::Text)
            return false;
        const QByteArrayView t = cell.bytes();
        // Empty text fails every text comparison, as isEmptyValue makes it fail in evalCompare.
        if (t.isEmpty()) {
            *result = false;
            return true;
        }
        // Compares the cell's UTF-8 bytes directly with the literal's pre-encoded bytes, without
        // building a QString per row.
        const auto* a = reinterpret_cast<const unsigned char*>(t.data());
        const auto* b = reinterpret_cast<const unsigned char*>(lit.textUtf8.constData());
        *result = applyOp(n.op, detail::compareIgnoringCase(detail::Utf8Reader{a, a + t.size()},
                                                            detail::Utf8Reader{b, b + lit.textUtf8.size()}));
        return true;
    }
    return false;
}

// And and Or short-circuit, so the right subtree is not evaluated once the left decides.
bool evalNode(const Node& n, const Filter::RowAccess& row, const Filter::CellAccess* cells)
{
    switch (n.kind) {
    case Node::And:
        return evalNode(*n.left, row, cells) && evalNode(*n.right, row, cells);
    case Node::Or:
        return evalNode(*n.left, row, cells) || evalNode(*n.right, row, cells);
    case Node::Not:
        return !evalNode(*n.left, row, cells);
    case Node::IsNull:
        // A non-text cell is empty only when null; a text cell is empty when it has zero bytes.
        // With no cell the engine value is tested.
        if (cells) {
            const ValueRef* cell = (*cells)(n.column);
            if (cell && cell->type() != ValueType::Text)
                return cell->isNull() != n.negate;
            if (cell)
                return cell->bytes().isEmpty() != n.negate;
        }
        return isEmptyValue(row(n.column)) != n.negate;
    // LIKE always reads the engine value; a null or invalid value never matches, and other values
    // are matched in their string form.
    case Node::Like: {
        const QVariant v = row(n.column);
        if (!v.isValid() || v.isNull())
            return false;
        const QString text = valueToString(v);
        const QString& pattern = n.value.text;
        return detail::likeMatch(
            detail::Utf16Reader{pattern.constData(), pattern.constData() + pattern.size()},
            detail::Utf16Reader{text.constData(), text.constData() + text.size()}, char32_t(0xFFFFFFFF));
    }
    // The stored cell is tried first; the row value is read only when compareCell declines.
    case Node::Compare:
        if (cells) {
            bool result = false;
            if (const ValueRef* cell = (*cells)(n.column); cell && compareCell(n, *cell, &result))
                return result;
        }
        return evalCompare(n, row(n.column));
    }
    return false;
}

// Tokenizes in its constructor, so an unclosed quote, # or ] throws before any parsing. It holds
// the lookup by reference, so it must not outlive it.
class Parser {
  public:
    Parser(const QString& text, const Filter::ColumnLookup& columns) : text_(text), columns_(columns)
    {
        tokenize();
    }

    // Text left after a complete expression is an error; e.g. "a = 1 b" fails at "b".
    NodePtr parse()
    {
        NodePtr root = parseOr();
        if (peek().kind != T::End)
            error(QStringLiteral("texto inesperado \"%1\"").arg(peek().text));
        return root;
    }

  private:
    [[noreturn]] void error(const QString& what) const
    {
        throw FilterError(QStringLiteral("Filtro inválido \"%1\": %2").arg(text_, what), text_);
    }

    const Tok& peek() const { return toks_[pos_]; }
    // Never moves past the End token, so peek() stays in range however many tokens are taken at
    // the end.
    Tok take() { return toks_[pos_ < toks_.size() - 1 ? pos_++ : pos_]; }
    bool isKeyword(const Tok& t, const char* word) const
    {
        return t.kind == T::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    void tokenize()
    {
        const QString& s = text_;
        const int n = int(s.size());
        int i = 0;
        while (i < n) {
            const QChar c = s.at(i);
            const int start = i;
            if (c.isSpace()) {
                ++i;
            } else if (c == u'\'') {
                QString value;
                ++i;
                bool closed = false;
                while (i < n) {
                    if (s.at(i) == u'\'') {
                        // A doubled quote inside a string becomes one quote: 'D''Avila' yields
                        // D'Avila.
                        if (i + 1 < n && s.at(i + 1) == u'\'') {
                            value += u'\'';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    value += s.at(i++);
                }
                if (!closed)
                    error(QStringLiteral("texto sem aspas de fechamento"));
                toks_.append({T::String, value, start});
            } else if (c == u'#') {
                // The date text runs to the next # with no escaping, and is only checked later in
                // parseDate.
                const int close = s.indexOf(u'#', i + 1);
                if (close < 0)
                    error(QStringLiteral("data sem # de fechamento"));
                toks_.append({T::Date, s.mid(i + 1, close - i - 1), start});
                i = close + 1;
            } else if (c == u'[') {
                const int close = s.indexOf(u']', i + 1);
                if (close < 0)
                    error(QStringLiteral("nome sem ] de fechamento"));
                toks_.append({T::Name, s.mid(i + 1, close - i - 1), start});
                i = close + 1;
            } else if (c.isLetter() || c == u'_') {
                // Dots belong to names, so "t.campo" is one token; AND, OR and the other keywords
                // are Name tokens too.
                while (i < n && (s.at(i).isLetterOrNumber() || s.at(i) == u'_' || s.at(i) == u'.'))
                    ++i;
                toks_.append({T::Name, s.mid(start, i - start), start});
            } else if (c.isDigit() || ((c == u'-' || c == u'.') && i + 1 < n && s.at(i + 1).isDigit())) {
                ++i;
                while (i < n && (s.at(i).isDigit() || s.at(i) == u'.'))
                    ++i;
                toks_.append({T::Number, s.mid(start, i - start), start});
            } else if (c == u'(') {
                toks_.append({T::LParen, QStringLiteral("("), start});
                ++i;
            } else if (c == u')') {
                toks_.append({T::RParen, QStringLiteral(")"), start});
                ++i;
            } else if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
                ++i;
                // A second '=' is joined to any of the four characters, and '>' after '<'; a lone
                // '!' is refused.
                if (i < n && (s.at(i) == u'=' || (c == u'<' && s.at(i) == u'>')))
                    ++i;
                const QString op = s.mid(start, i - start);
                if (op == QStringLiteral("!"))
                    error(QStringLiteral("operador \"!\" desconhecido"));
                toks_.append({T::Op, op, start});
            } else {
                error(QStringLiteral("caractere inesperado \"%1\"").arg(c));
            }
        }
        toks_.append({T::End, QString(), int(n)});
    }

    NodePtr combine(Node::Kind kind, NodePtr l, NodePtr r)
    {
        auto node = std::make_shared<Node>();
        node->kind = kind;
        node->left = std::move(l);
        node->right = std::move(r);
        return node;
    }

    // Left-associative. Because AND is parsed below OR, "a=1 OR b=2 AND c=3" groups as a OR (b AND
    // c).
    NodePtr parseOr()
    {
        NodePtr left = parseAnd();
        while (isKeyword(peek(), "OR")) {
            take();
            left = combine(Node::Or, left, parseAnd());
        }
        return left;
    }

    NodePtr parseAnd()
    {
        NodePtr left = parseUnary();
        while (isKeyword(peek(), "AND")) {
            take();
            left = combine(Node::And, left, parseUnary());
        }
        return left;
    }

    NodePtr parseUnary()
    {
        // NOT applies to the next unary term and may repeat, as in "NOT NOT a=1".
        if (isKeyword(peek(), "NOT")) {
            take();
            return combine(Node::Not, parseUnary(), nullptr);
        }
        if (peek().kind == T::LParen) {
            take();
            NodePtr inner = parseOr();
            if (peek().kind != T::RParen)
                error(QStringLiteral("falta \")\""));
            take();
            return inner;
        }
        return parseComparison();
    }

    // Keywords are refused as column names even when written in brackets, since brackets also
    // yield Name tokens.
    void lookupColumn(const Tok& t, Node* node)
    {
        if (t.kind != T::Name || isReserved(t))
            error(t.kind == T::End ? QStringLiteral("falta o nome de uma coluna")
                                   : QStringLiteral("esperado o nome de uma coluna em \"%1\"").arg(t.text));
        int index = -1;
        ColumnKind kind = ColumnKind::Text;
        // With no lookup function set, every column is unknown.
        if (!columns_ || !columns_(t.text, &index, &kind))
            error(QStringLiteral("coluna \"%1\" desconhecida").arg(t.text));
        node->column = index;
        node->columnKind = kind;
    }

    bool isReserved(const Tok& t) const
    {
        static const char* words[] = {"AND", "OR", "NOT", "LIKE", "NULL", "TRUE", "FALSE", "IS"};
        for (const char* w : words) {
            if (isKeyword(t, w))
                return true;
        }
        return false;
    }

    static Op opOf(const QString& s)
    {
        if (s == QStringLiteral("="))
            return Op::Eq;
        if (s == QStringLiteral("<>") || s == QStringLiteral("!="))
            return Op::Ne;
        if (s == QStringLiteral("<"))
            return Op::Lt;
        if (s == QStringLiteral(">"))
            return Op::Gt;
        if (s == QStringLiteral("<="))
            return Op::Le;
        return Op::Ge;
    }

    // Used for the reversed form: "5 < valor" becomes "valor > 5". Eq and Ne stay as they are.
    static Op mirror(Op op)
    {
        switch (op) {
        case Op::Lt:
            return Op::Gt;
        case Op::Gt:
            return Op::Lt;
        case Op::Le:
            return Op::Ge;
        case Op::Ge:
            return Op::Le;
        default:
            return op;
        }
    }

    // A literal token first, including NULL, TRUE or FALSE, selects the reversed "value op column"
    // form.
    bool isLiteralStart(const Tok& t) const
    {
        return t.kind == T::Number || t.kind == T::String || t.kind == T::Date || isKeyword(t, "NULL") ||
               isKeyword(t, "TRUE") || isKeyword(t, "FALSE");
    }

    Literal parseLiteral()
    {
        const Tok t = take();
        Literal lit;
        if (t.kind == T::Number) {
            bool ok = false;
            lit.kind = Literal::Number;
            lit.number = t.text.toDouble(&ok);
            if (!ok)
                error(QStringLiteral("número inválido \"%1\"").arg(t.text));
            // Set independently of the double; parseStored decides whether the text is also an
            // exact amount.
            lit.exactMoney = Currency::parseStored(t.text, &lit.money);
        } else if (t.kind == T::String) {
            lit.kind = Literal::Text;
            lit.text = t.text;
            lit.textUtf8 = t.text.toUtf8();
        } else if (t.kind == T::Date) {
            lit.kind = Literal::Date;
            // The date and its stored forms are built once here, so evaluation never parses the
            // literal.
            lit.date = parseDate(t.text);
            lit.stored = dates::toStored(lit.date);
            lit.storedUtf8 = lit.stored.toUtf8();
        } else if (isKeyword(t, "NULL")) {
            lit.kind = Literal::Null;
        } else if (isKeyword(t, "TRUE") || isKeyword(t, "FALSE")) {
            lit.kind = Literal::Bool;
            lit.boolean = isKeyword(t, "TRUE");
        } else if (t.kind == T::End) {
            error(QStringLiteral("falta o valor da comparação"));
        } else {
            error(QStringLiteral("valor inválido \"%1\"").arg(t.text));
        }
        return lit;
    }

    // Dates in filters are written day first: #dd/mm/yyyy# or #dd/mm/yyyy hh:mm[:ss]#.
    QDateTime parseDate(const QString& inner)
    {
        // Splits on spaces; the date part is day first through parseBrazilian, and the time is
        // tried as H:mm:ss, then H:mm. E.g. "01/04/2010 9:30" gives 9:30:00.
        const QStringList parts = inner.trimmed().split(u' ', Qt::SkipEmptyParts);
        QDate d;
        if (parts.isEmpty() || parts.size() > 2 || !dates::parseBrazilian(parts[0], &d))
            error(QStringLiteral("data inválida \"#%1#\"").arg(inner));
        // Without a time part the literal stands for midnight of that day.
        QTime time(0, 0);
        if (parts.size() == 2) {
            time = QTime::fromString(parts[1], QStringLiteral("H:mm:ss"));
            if (!time.isValid())
                time = QTime::fromString(parts[1], QStringLiteral("H:mm"));
            if (!time.isValid())
                error(QStringLiteral("data inválida \"#%1#\"").arg(inner));
        }
        return dates::make(d, time);
    }

    NodePtr parseComparison()
    {
        auto node = std::make_shared<Node>();
        node->kind = Node::Compare;
        if (isLiteralStart(peek())) {
            // value op column, turned around
            Literal lit = parseLiteral();
            if (peek().kind != T::Op)
                error(QStringLiteral("falta o operador de comparação"));
            node->op = mirror(opOf(take().text));
            lookupColumn(take(), node.get());
            node->value = lit;
            return node;
        }
        lookupColumn(take(), node.get());
        const Tok t = peek();
        // LIKE takes only a quoted pattern, kept as text in the node.
        if (isKeyword(t, "LIKE")) {
            take();
            if (peek().kind != T::String)
                error(QStringLiteral("LIKE pede um texto entre aspas"));
            node->kind = Node::Like;
            node->value.kind = Literal::Text;
            node->value.text = take().text;
            return node;
        }
        // Accepts IS NULL and IS NOT NULL; negate records the NOT.
        if (isKeyword(t, "IS")) {
            take();
            node->kind = Node::IsNull;
            if (isKeyword(peek(), "NOT")) {
                take();
                node->negate = true;
            }
            if (!isKeyword(peek(), "NULL"))
                error(QStringLiteral("IS pede NULL"));
            take();
            return node;
        }
        if (t.kind != T::Op)
            error(t.kind == T::End ? QStringLiteral("falta o operador de comparação")
                                   : QStringLiteral("operador esperado em \"%1\"").arg(t.text));
        node->op = opOf(take().text);
        node->value = parseLiteral();
        // Only the column-first form gets this check.
        if (node->value.kind == Literal::Null && node->op != Op::Eq && node->op != Op::Ne)
            error(QStringLiteral("null só se compara com = ou <>"));
        return node;
    }

    QString text_;
    // A reference to the caller's lookup, valid only during Filter::parse.
    const Filter::ColumnLookup& columns_;
    QVector<Tok> toks_;
    int pos_ = 0;
};

} // namespace

Filter::Filter() = default;
Filter::~Filter() = default;
Filter::Filter(Filter&&) noexcept = default;
Filter& Filter::operator=(Filter&&) noexcept = default;

// Text made only of spaces gives an empty filter that keeps the text; the lookup is never called
// then.
Filter Filter::parse(const QString& text, const ColumnLookup& columns)
{
    Filter f;
    f.text_ = text;
    if (text.trimmed().isEmpty())
        return f;
    f.root_ = Parser(text, columns).parse();
    return f;
}

bool Filter::isEmpty() const
{
    return !root_;
}

// With no tree every row matches; this overload always takes the general way on engine values.
bool Filter::matches(const RowAccess& row) const
{
    return !root_ || evalNode(*root_, row, nullptr);
}

bool Filter::matches(const RowAccess& row, const CellAccess& cell) const
{
    return !root_ || evalNode(*root_, row, &cell);
}

} // namespace db
