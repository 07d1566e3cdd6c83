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

// LIKE: case ignored (accented capitals too), accents kept;
// '%' any run of letters, '_' one letter; the escape letter makes the next one literal (a
// pattern ending in a lone escape letter matches nothing).
// On a mismatch only the last '%' seen takes one more letter (what an earlier '%' could take
// the last one can take as well), so the work is bounded by pattern length times text length
// whatever the pattern: "%A%A%A%A%Z" against a long name does not explode.
template <typename Reader> bool likeMatch(Reader pattern, Reader text, char32_t escape)
{
    bool afterPercent = false;
    Reader resumePattern = pattern; // the pattern just after the last '%'
    Reader resumeText = text;       // where the text stood when that '%' was tried
    for (;;) {
        if (!pattern.atEnd()) {
            Reader p = pattern;
            char32_t pc = p.next();
            if (pc == '%') {
                pattern = p;
                afterPercent = true;
                resumePattern = pattern;
                resumeText = text;
                continue;
            }
            bool literal = false;
            if (pc == escape) {
                // An escape letter with nothing after it makes the pattern match no text, as
                // SQLite's own LIKE has it.
                if (p.atEnd())
                    return false;
                pc = p.next();
                literal = true;
            }
            if (!text.atEnd()) {
                Reader t = text;
                const char32_t tc = t.next();
                if ((!literal && pc == '_') || lowerChar(tc) == lowerChar(pc)) {
                    pattern = p;
                    text = t;
                    continue;
                }
            }
        } else if (text.atEnd()) {
            return true;
        }
        if (!afterPercent || resumeText.atEnd())
            return false;
        resumeText.next();
        text = resumeText;
        pattern = resumePattern;
    }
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

// The SQL collation's callback, on UTF-8 bytes: the same for the program's connections and for
// the extension that lends the order to standard SQLite tools.
inline int collateUtf8(int lenA, const void* a, int lenB, const void* b)
{
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    return compareIgnoringCase(Utf8Reader{pa, pa + lenA}, Utf8Reader{pb, pb + lenB});
}

// The in-memory order: the SQL collation, then case, so the order is total.
template <typename Reader> int compareLevels(Reader a, Reader b)
{
    if (int r = compareIgnoringCase(a, b))
        return r;
    return compareLevel(a, b, identity);
}

} // namespace db::detail
