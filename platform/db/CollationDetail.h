#pragma once
// The collation's inner pieces, shared by the in-memory order and the SQLite callbacks
// (which compare UTF-8 bytes without building QStrings).
#include <QChar>
#include <cstddef>

namespace db::detail {

char32_t foldChar(char32_t c);  // lower case without accent
char32_t lowerChar(char32_t c); // lower case, accent kept

// Reads code points of UTF-8 bytes; a malformed byte reads as itself.
struct Utf8Reader {
    const unsigned char* p;
    const unsigned char* end;
    bool atEnd() const { return p >= end; }
    char32_t next()
    {
        const unsigned char c = *p++;
        if (c < 0x80)
            return c;
        int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
        char32_t cp = (extra == 3) ? (c & 0x07) : (extra == 2) ? (c & 0x0F) : (c & 0x1F);
        if (extra == 0 || end - p < extra)
            return c;
        for (int i = 0; i < extra; ++i)
            cp = (cp << 6) | (p[i] & 0x3F);
        p += extra;
        return cp;
    }
};

// Reads code points of UTF-16 text.
struct Utf16Reader {
    const QChar* p;
    const QChar* end;
    bool atEnd() const { return p >= end; }
    char32_t next()
    {
        char32_t c = p->unicode();
        ++p;
        if (QChar::isHighSurrogate(c) && p < end && p->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), p->unicode());
            ++p;
        }
        return c;
    }
};

// LIKE as the original engine matched: case ignored (accented capitals too), accents kept;
// '%' any run of letters, '_' one letter; the escape letter makes the next one literal.
template <typename Reader> bool likeMatch(Reader pattern, Reader text, char32_t escape)
{
    while (!pattern.atEnd()) {
        char32_t p = pattern.next();
        if (p == escape && !pattern.atEnd()) {
            p = pattern.next();
            if (text.atEnd() || lowerChar(text.next()) != lowerChar(p))
                return false;
            continue;
        }
        if (p == '%') {
            while (!pattern.atEnd()) {
                Reader look = pattern;
                if (look.next() != '%')
                    break;
                pattern = look;
            }
            if (pattern.atEnd())
                return true;
            for (;;) {
                if (likeMatch(pattern, text, escape))
                    return true;
                if (text.atEnd())
                    return false;
                text.next();
            }
        }
        if (text.atEnd())
            return false;
        const char32_t c = text.next();
        if (p != '_' && lowerChar(c) != lowerChar(p))
            return false;
    }
    return text.atEnd();
}

// Three levels: folded (no case, no accent), then lower case (accents), then exact code points.
template <typename Reader> int compareLevel(Reader a, Reader b, char32_t (*map)(char32_t))
{
    while (!a.atEnd() && !b.atEnd()) {
        const char32_t ca = map(a.next());
        const char32_t cb = map(b.next());
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.atEnd() && b.atEnd())
        return 0;
    return a.atEnd() ? -1 : 1;
}

inline char32_t identity(char32_t c)
{
    return c;
}

// The SQL collation: equal when only case differs, as the engine's '=' must be.
template <typename Reader> int compareIgnoringCase(Reader a, Reader b)
{
    if (int r = compareLevel(a, b, foldChar))
        return r;
    return compareLevel(a, b, lowerChar);
}

// The in-memory order: the SQL collation, then case, so the order is total.
template <typename Reader> int compareLevels(Reader a, Reader b)
{
    if (int r = compareIgnoringCase(a, b))
        return r;
    return compareLevel(a, b, identity);
}

} // namespace db::detail
