// Translation of the program's SQL dialect into SQLite's.
#include "platform/db/Dialect.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

// Checks translateSql against exact output text, so any change in the spacing or quoting of the
// result fails a case.
TEST(Dialect, TranslatesTokenByToken)
{
    struct Case {
        const char* original;
        const char* translated;
    };
    // #month/day/year# literals become quoted ISO dates: 7:30 PM reads as 19:30:00, and month 13
    // is left as written. true and false become 1 and 0 only as bare words, not inside quotes or
    // brackets or after a dot. A final semicolon is dropped along with what follows it, while the
    // spaces before it stay. AS t is added to an unnamed subquery in FROM only where the outer
    // query writes t.x, and main. prefixes pass through unchanged.
    const Case cases[] = {
        {"WHERE d BETWEEN #04/30/2009# AND #1/1/2024#", "WHERE d BETWEEN '2009-04-30' AND '2024-01-01'"},
        {"WHERE h = #12/30/1899 19:30:00#", "WHERE h = '1899-12-30 19:30:00'"},
        {"WHERE h = #12/30/1899 7:30 PM#", "WHERE h = '1899-12-30 19:30:00'"},
        {"WHERE d = #13/1/2024#", "WHERE d = #13/1/2024#"},
        // A two-digit year: below 30 is this century, from 30 on the last one.
        {"WHERE d = #1/1/29#", "WHERE d = '2029-01-01'"},
        {"WHERE d = #1/1/30#", "WHERE d = '1930-01-01'"},
        {"WHERE d = #12/31/99#", "WHERE d = '1999-12-31'"},
        {"WHERE d = #2/3/05#", "WHERE d = '2005-02-03'"},
        {"WHERE ativo=true AND x = FALSE", "WHERE ativo=1 AND x = 0"},
        {"SELECT 'true', [true], \"false\", t.true FROM t",
         "SELECT 'true', [true], \"false\", t.true FROM t"},
        {"SELECT 'it''s #1/1/2024# true'", "SELECT 'it''s #1/1/2024# true'"},
        {"SELECT 1;", "SELECT 1"},
        {"SELECT 1 ; \r\n", "SELECT 1 "},
        {"SELECT ';'", "SELECT ';'"},
        {"WHERE MONTH([dtnascimento]) = :Mes", "WHERE MONTH([dtnascimento]) = :Mes"},
        {"SELECT sum(s.x) FROM (SELECT t.x FROM t) s", "SELECT sum(s.x) FROM (SELECT t.x FROM t) s"},
        {"SELECT sum(t.x) FROM (SELECT t.x FROM t WHERE (t.y = 1) )",
         "SELECT sum(t.x) FROM (SELECT t.x FROM t WHERE (t.y = 1) ) AS t"},
        {"SELECT sum(t.x) FROM (SELECT t.x FROM t) WHERE t.x > 0",
         "SELECT sum(t.x) FROM (SELECT t.x FROM t) AS t WHERE t.x > 0"},
        {"SELECT count(*) FROM (SELECT x FROM t)", "SELECT count(*) FROM (SELECT x FROM t)"},
        {"SELECT a.x FROM a, (SELECT y FROM b)", "SELECT a.x FROM a, (SELECT y FROM b)"},
        // The file's tables named by their schema.
        {"SELECT x FROM main.tb_x WHERE d = #1/2/2024# AND a=true",
         "SELECT x FROM main.tb_x WHERE d = '2024-01-02' AND a=1"},
        {"SELECT * FROM main.[tb_x] WHERE [x] = :X", "SELECT * FROM main.[tb_x] WHERE [x] = :X"},
        {"FROM (main.a INNER JOIN main.b ON a.x = b.x) INNER JOIN main.c ON b.y = c.y",
         "FROM (main.a INNER JOIN main.b ON a.x = b.x) INNER JOIN main.c ON b.y = c.y"},
        {"SELECT sum(t.x) FROM (SELECT t.x FROM main.t) WHERE t.x > 0",
         "SELECT sum(t.x) FROM (SELECT t.x FROM main.t) AS t WHERE t.x > 0"},
    };
    // Printing the input on failure tells which case broke, since all cases share one test.
    for (const Case& c : cases)
        EXPECT_EQ(db::translateSql(QString::fromUtf8(c.original)), QString::fromUtf8(c.translated))
            << c.original;
}
