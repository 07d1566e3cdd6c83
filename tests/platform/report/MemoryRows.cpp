/*
 * Fills a shared MemoryRows with rows 1 to count. grupo is (n - 1) / 10, so rows 1 to 10 share
 * group 0 and row 11 starts group 1.
 */
#include "MemoryRows.h"

std::shared_ptr<MemoryRows> numberedRows(int count, bool fractional)
{
    auto rows = std::make_shared<MemoryRows>();
    for (int n = 1; n <= count; ++n) {
        QVariantMap row;
        row["numero"] = n;
        row["nome"] = QStringLiteral("Desbravador %1").arg(n);
        row["grupo"] = (n - 1) / 10;
        row["valor"] = fractional ? QVariant(n + 0.25) : QVariant(n);
        rows->rows.append(row);
    }
    return rows;
}
