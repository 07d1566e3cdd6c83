/*
 * Maps code points to their lower-case and accent-free forms and builds the program's text
 * comparisons on them. Code points below 0x250 are looked up in two tables filled on first use
 * from Qt's Unicode data, ASCII takes a shortcut, and anything higher is only lowered. compareText
 * runs the three-level comparison of CollationDetail.h over UTF-16, and foldText rewrites a text
 * through foldChar.
 */
#include "platform/db/Collation.h"

#include "platform/db/CollationDetail.h"

#include <QChar>

namespace db {

namespace detail {

namespace {
// Fold table for the letters a Brazilian text uses; computed once from Qt's Unicode data.
struct FoldTable {
    // Lower case of the first code point of the canonical decomposition: 'Á' (U+00C1) splits into
    // 'A' and a combining acute, so it folds to 'a'.
    char32_t folded[0x250];
    char32_t lowered[0x250];
    FoldTable()
    {
        for (char32_t c = 0; c < 0x250; ++c) {
            lowered[c] = QChar::toLower(c);
            char32_t base = c;
            if (c >= 0x80) {
                const QString d = QChar(char16_t(c)).decomposition();
                // Only canonical decompositions strip a letter; a code point with a compatibility
                // decomposition keeps its own lower case.
                if (!d.isEmpty() && QChar::decompositionTag(c) == QChar::Canonical)
                    base = d.at(0).unicode();
            }
            folded[c] = QChar::toLower(base);
        }
    }
};

const FoldTable& table()
{
    // A function-local static, so the table is built once, on the first call, even with several
    // threads.
    static const FoldTable t;
    return t;
}
} // namespace

char32_t foldChar(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c < 0x250)
        return table().folded[c];
    // Past the table, case is lowered but accents stay.
    return QChar::toLower(c);
}

char32_t lowerChar(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c < 0x250)
        return table().lowered[c];
    return QChar::toLower(c);
}

} // namespace detail

using detail::Utf16Reader;

int compareText(const QString& a, const QString& b)
{
    return detail::compareLevels(Utf16Reader{a.constData(), a.constData() + a.size()},
                                 Utf16Reader{b.constData(), b.constData() + b.size()});
}

bool equalText(const QString& a, const QString& b)
{
    // Goes through Qt's case folding, not foldChar, so 'é' and 'e' stay unequal.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString foldText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    Utf16Reader r{text.constData(), text.constData() + text.size()};
    while (!r.atEnd()) {
        const char32_t c = detail::foldChar(r.next());
        // A code point above U+FFFF goes back out as a surrogate pair.
        if (QChar::requiresSurrogates(c)) {
            out.append(QChar(QChar::highSurrogate(c)));
            out.append(QChar(QChar::lowSurrogate(c)));
        } else {
            out.append(QChar(char16_t(c)));
        }
    }
    return out;
}

} // namespace db
