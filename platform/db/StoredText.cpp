/*
 * Turns stored bytes into a QString and back without losing any byte. Well-formed UTF-8 is decoded
 * as usual, and each other byte b becomes the lone surrogate U+DC00 + b, which textToStored turns
 * back into b. Both directions take a fast path when nothing needs escaping.
 */
#include "platform/db/StoredText.h"

#include <cstring>

namespace db {

namespace {

constexpr char16_t EscapeBase = 0xdc00; // a stray byte b (0x80..0xff) is EscapeBase + b

// The length of the well-formed UTF-8 sequence at p (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0.
int sequenceAt(const unsigned char* p, const unsigned char* end)
{
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    int n;
    // Example: after E0 the second byte must be at least A0, ruling out overlong forms; after ED
    // at most 9F, ruling out surrogates; after F0 at least 90; after F4 at most 8F, capping at
    // U+10FFFF. C0, C1 and F5..FF never start a sequence.
    unsigned char low = 0x80, high = 0xbf; // the second byte's range
    if (b >= 0xc2 && b <= 0xdf) {
        n = 2;
    } else if (b >= 0xe0 && b <= 0xef) {
        n = 3;
        if (b == 0xe0)
            low = 0xa0;
        else if (b == 0xed)
            high = 0x9f;
    } else if (b >= 0xf0 && b <= 0xf4) {
        n = 4;
        if (b == 0xf0)
            low = 0x90;
        else if (b == 0xf4)
            high = 0x8f;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text counts as ill-formed.
    if (end - p < n || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < n; ++i)
        if ((p[i] & 0xc0) != 0x80)
            return 0;
    return n;
}

bool isEscape(const QString& text, qsizetype i)
{
    const char16_t c = text.at(i).unicode();
    // A low surrogate right after a high one is half of a real pair, not an escape.
    return c >= EscapeBase + 0x80 && c <= EscapeBase + 0xff && !(i > 0 && text.at(i - 1).isHighSurrogate());
}

} // namespace

QString textFromStored(const char* bytes, qsizetype size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = p + size;
    const unsigned char* at = p;
    while (at < end) {
        // Plain ASCII, most texts, eight bytes at a time.
        if (end - at >= 8) {
            quint64 word;
            // memcpy reads the eight bytes at any alignment; if none has its top bit set, all are
            // ASCII.
            std::memcpy(&word, at, sizeof word);
            if (!(word & 0x8080808080808080ull)) {
                at += 8;
                continue;
            }
        }
        if (*at < 0x80) {
            ++at;
            continue;
        }
        const int n = sequenceAt(at, end);
        // at stays on the first bad byte, so everything before it is known to be well-formed.
        if (!n)
            break;
        at += n;
    }
    if (at == end)
        return QString::fromUtf8(bytes, size);
    // Well-formed runs as UTF-8, every other byte kept as its escape.
    QString text = QString::fromUtf8(bytes, at - p);
    while (at < end) {
        const unsigned char* run = at;
        while (at < end) {
            const int n = sequenceAt(at, end);
            if (!n)
                break;
            at += n;
        }
        if (at > run)
            text += QString::fromUtf8(reinterpret_cast<const char*>(run), at - run);
        // Example: 41 6E 61 E9 gives "Ana" followed by U+DCE9.
        if (at < end)
            text += QChar(char16_t(EscapeBase + *at++));
    }
    return text;
}

QByteArray textToStored(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && !isEscape(text, i))
        ++i;
    if (i == text.size())
        return text.toUtf8();
    QByteArray out = QStringView(text).left(i).toUtf8();
    while (i < text.size()) {
        if (isEscape(text, i)) {
            // Example: U+DCE9 gives back the byte E9.
            out += char(text.at(i).unicode() - EscapeBase);
            ++i;
            continue;
        }
        const qsizetype from = i;
        while (i < text.size() && !isEscape(text, i))
            ++i;
        out += QStringView(text).mid(from, i - from).toUtf8();
    }
    return out;
}

} // namespace db
