#pragma once
// Rows held in memory for report tests that need no database.
#include "platform/report/RowSource.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <functional>

class MemoryRows : public rpt::RowSource {
  public:
    QVector<QVariantMap> rows;
    int position = 0;
    int firstCalls = 0;
    int stops = 0;

    void first() override
    {
        ++firstCalls;
        position = 0;
    }
    void next() override { ++position; }
    bool eof() const override { return position >= rows.size(); }
    void stop() override { ++stops; }

    QVariant value(const QString& field) const
    {
        return position < rows.size() ? rows[position].value(field) : QVariant();
    }
    std::function<QVariant()> valueOf(const QString& field) const
    {
        return [this, field] { return value(field); };
    }
    std::function<QString()> textOf(const QString& field) const
    {
        return [this, field] { return value(field).toString(); };
    }
};

// Rows numero 1..count, nome "Desbravador N", grupo (N-1)/10, valor N (or N + 0,25 when fractional).
std::shared_ptr<MemoryRows> numberedRows(int count, bool fractional = false);
