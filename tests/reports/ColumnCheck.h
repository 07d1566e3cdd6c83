#pragma once
// Checks that a printed text stays within its column: every line it prints fits the width of its
// box, and the box ends before the next column's begins.
#include "platform/report/PageModel.h"
#include "platform/report/TextLayout.h"

#include <gtest/gtest.h>

namespace reportstest {

// Every print of `column` on the pages: not empty, its lines within its box, the box left of every
// print of `next` on the same page (no `next`: within the page's printable width).
inline void expectWithinColumn(const rpt::Document& doc, const QString& column, const QString& next = {})
{
    int prints = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const rpt::PlacedItem* item : doc.pages[p].findAll(column)) {
            ++prints;
            EXPECT_FALSE(item->text.isEmpty()) << column.toStdString();
            for (const QString& line : item->lines())
                EXPECT_LE(rpt::textWidth(line, item->font), item->rect.width() + 0.01)
                    << column.toStdString() << ": " << line.toStdString();
            const double right = next.isEmpty()            ? doc.page.printableRect().right()
                                 : doc.pages[p].find(next) ? doc.pages[p].find(next)->rect.left()
                                                           : item->rect.right();
            EXPECT_LE(item->rect.right(), right + 0.01) << column.toStdString();
        }
    }
    EXPECT_GT(prints, 0) << column.toStdString();
}

} // namespace reportstest
