#pragma once
// The program's LIKE matcher run on both of its readers (UTF-16 and UTF-8 bytes); they must agree
// with each other before either answer is compared with anything else.
#include "platform/db/CollationDetail.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

inline constexpr char32_t kNoEscape = 0xFFFFFFFF;

inline bool likeBoth(const QString& pattern, const QString& text, char32_t escape = kNoEscape)
{
    using namespace db;
    const bool wide =
        detail::likeMatch(detail::Utf16Reader{pattern.constData(), pattern.constData() + pattern.size()},
                          detail::Utf16Reader{text.constData(), text.constData() + text.size()}, escape);
    const QByteArray p = pattern.toUtf8(), t = text.toUtf8();
    const auto* pb = reinterpret_cast<const unsigned char*>(p.constData());
    const auto* tb = reinterpret_cast<const unsigned char*>(t.constData());
    const bool bytes = detail::likeMatch(detail::Utf8Reader{pb, pb + p.size()},
                                         detail::Utf8Reader{tb, tb + t.size()}, escape);
    EXPECT_EQ(wide, bytes) << pattern.toStdString() << " / " << text.toStdString();
    return wide;
}
