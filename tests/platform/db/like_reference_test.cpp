// The LIKE matcher against SQLite's own LIKE and GLOB on random patterns and texts: a reference
// nobody here wrote. Fixed seeds, so a disagreement found once is found every time.
#include "LikeBoth.h"
#include "platform/db/CollationDetail.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sqlite3.h>

using namespace db;

namespace {

// A bare in-memory SQLite: its LIKE and GLOB are the library's own, not the program's.
class Reference {
  public:
    Reference()
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        db_.reset(db);
    }
    bool evaluate(const char* sql, const QString& pattern, const QString& text)
    {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_.get(), sql, -1, &st, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_.get());
        const QByteArray p = pattern.toUtf8(), t = text.toUtf8();
        sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, p.constData(), int(p.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
        const bool match = sqlite3_column_int(st, 0) != 0;
        sqlite3_finalize(st);
        return match;
    }

  private:
    struct Close {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    std::unique_ptr<sqlite3, Close> db_;
};

QString randomText(std::mt19937& rng, const QString& alphabet, int maxLength)
{
    const int length = std::uniform_int_distribution<int>(0, maxLength)(rng);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    QString s;
    for (int i = 0; i < length; ++i)
        s += alphabet.at(pick(rng));
    return s;
}

// A LIKE pattern without escape as GLOB writes it: '*' and '?' for the wildcards, a bracket
// around GLOB's own special letters.
QString toGlob(const QString& like)
{
    QString glob;
    for (QChar c : like) {
        if (c == u'%')
            glob += u'*';
        else if (c == u'_')
            glob += u'?';
        else if (c == u'*' || c == u'?' || c == u'[')
            glob += u'[' + QString(c) + u']';
        else
            glob += c;
    }
    return glob;
}

} // namespace

// ASCII letters of both cases, the wildcards and the escape letter: SQLite's LIKE ignores ASCII
// case and honours ESCAPE exactly as ours must.
TEST(LikeReference, AgreesWithSqliteLikeOnAsciiWithAndWithoutEscape)
{
    Reference sqlite;
    std::mt19937 rng(20101);
    const QString patterns = QStringLiteral("aAbB%_!");
    const QString texts = QStringLiteral("aAbB%_!");
    int disagreements = 0;
    for (int i = 0; i < 20000 && disagreements < 10; ++i) {
        const QString pattern = randomText(rng, patterns, 7);
        const QString text = randomText(rng, texts, 8);
        const bool escaped = i % 2 == 0;
        const bool expected = escaped ? sqlite.evaluate("SELECT ?1 LIKE ?2 ESCAPE '!'", pattern, text)
                                      : sqlite.evaluate("SELECT ?1 LIKE ?2", pattern, text);
        const bool got = likeBoth(pattern, text, escaped ? U'!' : kNoEscape);
        if (got != expected) {
            ++disagreements;
            ADD_FAILURE() << "'" << text.toStdString() << "' LIKE '" << pattern.toStdString() << "'"
                          << (escaped ? " ESCAPE '!'" : "") << ": SQLite " << expected << ", ours " << got;
        }
    }
}

// Accented letters and GLOB's own special letters, lower case only, so that GLOB's exact
// comparison and our case-blind one agree: wildcards over letters of more than one byte.
TEST(LikeReference, AgreesWithSqliteGlobOnAccentedText)
{
    Reference sqlite;
    std::mt19937 rng(20102);
    const QString patterns = QStringLiteral("aãçé*?[%_");
    const QString texts = QStringLiteral("aãçé*?[%_");
    int disagreements = 0;
    for (int i = 0; i < 20000 && disagreements < 10; ++i) {
        const QString pattern = randomText(rng, patterns, 7);
        const QString text = randomText(rng, texts, 8);
        const bool expected = sqlite.evaluate("SELECT ?1 GLOB ?2", toGlob(pattern), text);
        const bool got = likeBoth(pattern, text, kNoEscape);
        if (got != expected) {
            ++disagreements;
            ADD_FAILURE() << "'" << text.toStdString() << "' LIKE '" << pattern.toStdString()
                          << "': SQLite GLOB " << expected << ", ours " << got;
        }
    }
}

// The disagreement the comparison found: a pattern ending in its escape letter matches no text,
// not even the same text.
TEST(LikeReference, APatternEndingInALoneEscapeLetterMatchesNothing)
{
    for (const char* text : {"10!", "10", "10!!", ""})
        EXPECT_FALSE(likeBoth(QStringLiteral("10!"), QString::fromLatin1(text), U'!')) << text;
    EXPECT_FALSE(likeBoth(QStringLiteral("%!"), QStringLiteral("a!"), U'!'));
    EXPECT_TRUE(likeBoth(QStringLiteral("10!!"), QStringLiteral("10!"), U'!'));
}
