/*
 * Rewrites a SQL statement written in another dialect into text SQLite accepts. translateSql
 * splits the text into tokens, then runs three passes over that one vector in order: true and
 * false become 1 and 0, trailing semicolons go, and an unaliased subquery in FROM gains an alias.
 * '#...#' date literals are already replaced by quoted stored text while tokenizing. The result
 * joins the tokens' texts, so everything not rewritten is kept character for character.
 */
#include "platform/db/Dialect.h"

#include "platform/db/Dates.h"

#include <QDate>
#include <QTime>
#include <QVector>

namespace db {

namespace {

// Quoted covers double-quoted, backquoted and bracketed names; String is single-quoted text,
// including the rewritten date literals.
enum class Tok { Space, Word, Quoted, String, Number, Param, Punct, Comment };

struct Token {
    Tok kind;
    QString text;
};

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isWordChar(QChar c)
{
    // A '$' may continue a name but not start one.
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// '#M/d/yyyy#' or '#M/d/yyyy h:mm[:ss] [AM|PM]#' starting at pos (on the first '#'):
// the stored text in quotes and the length read, or an empty text when it is no date literal.
QString dateLiteral(const QString& s, int pos, int* length)
{
    // A closing '#' more than 40 characters away is not taken as a literal, so the opening '#'
    // stays plain punctuation.
    const int close = s.indexOf(u'#', pos + 1);
    if (close < 0 || close - pos > 40)
        return QString();
    const QString inner = s.mid(pos + 1, close - pos - 1).trimmed();
    const QStringList parts = inner.split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 3)
        return QString();
    const QStringList mdy = parts[0].split(u'/');
    if (mdy.size() != 3)
        return QString();
    bool ok1, ok2, ok3;
    const int month = mdy[0].toInt(&ok1);
    const int day = mdy[1].toInt(&ok2);
    int year = mdy[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || mdy[0].size() > 2 || mdy[1].size() > 2)
        return QString();
    // Years of one or two digits are windowed: 0-29 become 2000-2029 and 30-99 become 1930-1999,
    // so #3/5/07# is 2007-03-05 (month first).
    if (mdy[2].size() <= 2)
        year += year < 30 ? 2000 : 1900;
    const QDate date(year, month, day);
    if (!date.isValid())
        return QString();
    QTime time(0, 0);
    if (parts.size() >= 2) {
        const QStringList hms = parts[1].split(u':');
        if (hms.size() < 2 || hms.size() > 3)
            return QString();
        int h = hms[0].toInt(&ok1);
        const int m = hms[1].toInt(&ok2);
        const int sec = hms.size() == 3 ? hms[2].toInt(&ok3) : 0;
        if (!ok1 || !ok2 || (hms.size() == 3 && !ok3))
            return QString();
        if (parts.size() == 3) {
            const QString ampm = parts[2].toUpper();
            // '1 PM' gives 13, '12 AM' gives 0, and '12 PM' stays 12; any other third word refuses
            // the literal.
            if (ampm == QStringLiteral("PM") && h < 12)
                h += 12;
            else if (ampm == QStringLiteral("AM") && h == 12)
                h = 0;
            else if (ampm != QStringLiteral("AM") && ampm != QStringLiteral("PM"))
                return QString();
        }
        time = QTime(h, m, sec);
        if (!time.isValid())
            return QString();
    }
    *length = close - pos + 1;
    // dates::toStored writes a midnight literal as the date alone, so #1/2/2020# becomes
    // '2020-01-02'.
    return u'\'' + dates::toStored(dates::make(date, time)) + u'\'';
}

QVector<Token> tokenize(const QString& s)
{
    QVector<Token> out;
    const int n = int(s.size());
    int i = 0;
    auto push = [&](Tok kind, int from, int to) { out.append({kind, s.mid(from, to - from)}); };
    while (i < n) {
        const QChar c = s.at(i);
        const int start = i;
        if (c.isSpace()) {
            while (i < n && s.at(i).isSpace())
                ++i;
            push(Tok::Space, start, i);
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            // Quoted text or name; a doubled quote stays inside.
            ++i;
            while (i < n) {
                if (s.at(i) == c) {
                    // A doubled quote character stays inside the text; an unclosed quote runs to
                    // the end of the statement.
                    if (i + 1 < n && s.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == u'\'' ? Tok::String : Tok::Quoted, start, i);
        } else if (c == u'[') {
            const int close = s.indexOf(u']', i);
            // Without a ']' the rest of the text becomes the name.
            i = close < 0 ? n : close + 1;
            push(Tok::Quoted, start, i);
        } else if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
            const int eol = s.indexOf(u'\n', i);
            // The newline itself is left for the next Space token.
            i = eol < 0 ? n : eol;
            push(Tok::Comment, start, i);
        } else if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
            const int close = s.indexOf(QStringLiteral("*/"), i + 2);
            i = close < 0 ? n : close + 2;
            push(Tok::Comment, start, i);
        } else if (c == u'#') {
            int length = 0;
            const QString literal = dateLiteral(s, i, &length);
            if (literal.isEmpty()) {
                ++i;
                push(Tok::Punct, start, i);
            } else {
                // The token holds the rewritten literal instead of the source text, and i skips
                // the whole '#...#'.
                out.append({Tok::String, literal});
                i += length;
            }
        } else if ((c == u':' || c == u'@') && i + 1 < n && isWordStart(s.at(i + 1))) {
            ++i;
            while (i < n && isWordChar(s.at(i)))
                ++i;
            push(Tok::Param, start, i);
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(s.at(i)))
                ++i;
            push(Tok::Word, start, i);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s.at(i + 1).isDigit())) {
            // A number run also takes letters and dots, so '1e5' or '12.5.3' stays one token.
            while (i < n && (s.at(i).isLetterOrNumber() || s.at(i) == u'.'))
                ++i;
            push(Tok::Number, start, i);
        } else {
            ++i;
            push(Tok::Punct, start, i);
        }
    }
    return out;
}

bool isWord(const Token& t, const char* word)
{
    return t.kind == Tok::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isPunct(const Token& t, char16_t c)
{
    return t.kind == Tok::Punct && t.text.size() == 1 && t.text.at(0) == c;
}

// The previous and next tokens that are not blanks or comments.
int prevSolid(const QVector<Token>& toks, int i)
{
    for (--i; i >= 0; --i) {
        if (toks[i].kind != Tok::Space && toks[i].kind != Tok::Comment)
            return i;
    }
    return -1;
}

int nextSolid(const QVector<Token>& toks, int i)
{
    for (++i; i < toks.size(); ++i) {
        if (toks[i].kind != Tok::Space && toks[i].kind != Tok::Comment)
            return i;
    }
    return -1;
}

// true and false as the words of a value, not as a name after a dot or before a call.
void replaceBooleans(QVector<Token>& toks)
{
    for (int i = 0; i < toks.size(); ++i) {
        if (!isWord(toks[i], "true") && !isWord(toks[i], "false"))
            continue;
        const int p = prevSolid(toks, i);
        const int nx = nextSolid(toks, i);
        if ((p >= 0 && isPunct(toks[p], u'.')) ||
            (nx >= 0 && (isPunct(toks[nx], u'.') || isPunct(toks[nx], u'('))))
            continue;
        toks[i].text = isWord(toks[i], "true") ? QStringLiteral("1") : QStringLiteral("0");
        toks[i].kind = Tok::Number;
    }
}

void dropTrailingSemicolons(QVector<Token>& toks)
{
    // Loops so that several semicolons with blanks between them all go. A comment after the last
    // ';' stops the loop and keeps it.
    for (;;) {
        int last = int(toks.size()) - 1;
        while (last >= 0 && toks[last].kind == Tok::Space)
            --last;
        if (last < 0 || !isPunct(toks[last], u';'))
            return;
        toks.resize(last);
    }
}

bool isClauseWord(const Token& t)
{
    static const char* words[] = {"WHERE",     "GROUP", "ORDER", "HAVING", "UNION", "EXCEPT",
                                  "INTERSECT", "LIMIT", "INNER", "LEFT",   "RIGHT", "JOIN",
                                  "ON",        "CROSS", "FULL",  "OUTER"};
    for (const char* w : words) {
        if (isWord(t, w))
            return true;
    }
    return false;
}

// The program's statements let an outer query name the columns of an unaliased subquery in FROM by
// the table they came from ("SELECT Sum(t.x) FROM (SELECT t.x FROM t ...)"). SQLite knows no such
// name; when the subquery is the whole FROM and every qualified name of the outer query uses one
// table name, the subquery gets that name as its alias.
void aliasSubqueriesInFrom(QVector<Token>& toks)
{
    const int n = int(toks.size());
    // For each token, the opening parenthesis of the innermost "(SELECT" around it (-1: top level),
    // and for each "(SELECT" its closing parenthesis.
    QVector<int> owner(n, -1);
    QVector<int> closing(n, -1);
    QVector<int> stack;   // open parentheses
    QVector<int> selects; // the "(SELECT" ones among them
    for (int i = 0; i < n; ++i) {
        // A '(' gets its owner before any push, and a ')' gets it again after the pop. Both
        // parentheses of a subquery therefore belong to the enclosing query.
        owner[i] = selects.isEmpty() ? -1 : selects.last();
        if (isPunct(toks[i], u'(')) {
            stack.append(i);
            const int nx = nextSolid(toks, i);
            if (nx >= 0 && isWord(toks[nx], "SELECT"))
                selects.append(i);
        } else if (isPunct(toks[i], u')') && !stack.isEmpty()) {
            const int open = stack.takeLast();
            if (!selects.isEmpty() && selects.last() == open) {
                selects.removeLast();
                closing[open] = i;
            }
            owner[i] = selects.isEmpty() ? -1 : selects.last();
        }
    }
    QVector<QPair<int, QString>> inserts;
    for (int i = 0; i < n; ++i) {
        if (!isWord(toks[i], "FROM"))
            continue;
        const int open = nextSolid(toks, i);
        // closing[] is set only for a matched "(SELECT", so only a FROM directly followed by a
        // subquery goes on.
        if (open < 0 || closing[open] < 0)
            continue;
        const int close = closing[open];
        const int after = nextSolid(toks, close);
        // The subquery must end the FROM: nothing follows, or a ')' of an outer group, or a clause
        // word. A following alias word such as 'x' skips it, and join words skip it too.
        const bool endsFrom = after < 0 || isPunct(toks[after], u')') || isClauseWord(toks[after]);
        if (!endsFrom || (after >= 0 && (isWord(toks[after], "JOIN") || isWord(toks[after], "INNER") ||
                                         isWord(toks[after], "LEFT") || isWord(toks[after], "RIGHT") ||
                                         isWord(toks[after], "CROSS") || isWord(toks[after], "ON"))))
            continue; // aliased, or joined with other tables
        QStringList qualifiers;
        // Looks outside the subquery, only at names owned by the same query as the FROM, for a
        // name directly followed by '.' and a name. Case is ignored and the first spelling is
        // kept.
        for (int j = 0; j < n; ++j) {
            if (j >= open && j <= close)
                continue;
            if (owner[j] != owner[i] || (toks[j].kind != Tok::Word && toks[j].kind != Tok::Quoted))
                continue;
            if (j + 2 < n && isPunct(toks[j + 1], u'.') &&
                (toks[j + 2].kind == Tok::Word || toks[j + 2].kind == Tok::Quoted)) {
                if (!qualifiers.contains(toks[j].text, Qt::CaseInsensitive))
                    qualifiers << toks[j].text;
            }
        }
        // With zero or several qualifiers the subquery is left alone. For "SELECT Sum(t.x) FROM
        // (SELECT t.x FROM t)" only t is found, so " AS t" goes right after the ')'.
        if (qualifiers.size() == 1)
            inserts.append({close + 1, QStringLiteral(" AS ") + qualifiers.first()});
    }
    // Inserting from the back keeps the recorded positions of earlier insertions valid. The Space
    // kind only carries the text, since no pass runs after this one.
    for (int k = int(inserts.size()) - 1; k >= 0; --k)
        toks.insert(inserts[k].first, Token{Tok::Space, inserts[k].second});
}

} // namespace

QString translateSql(const QString& sql)
{
    QVector<Token> toks = tokenize(sql);
    replaceBooleans(toks);
    dropTrailingSemicolons(toks);
    aliasSubqueriesInFrom(toks);
    QString out;
    out.reserve(sql.size() + 16);
    for (const Token& t : toks)
        out += t.text;
    return out;
}

} // namespace db
