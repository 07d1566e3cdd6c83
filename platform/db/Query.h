#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/Result.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <QVector>
#include <memory>

namespace db {

// Reading helpers shared by the query and the datasets. Null reads as empty text, 0, false,
// an invalid date and zero money.
QString valueToString(const QVariant& v);
qint64 valueToInt(const QVariant& v);
bool valueToBool(const QVariant& v);
QDateTime valueToDateTime(const QVariant& v);
Currency valueToCurrency(const QVariant& v);

// A statement on a connection, in the dialect the program's statements are written in (see
// Dialect.h), with :Name parameters.
// open() reads the whole result at once, so no statement stays open on the file.
class Query {
  public:
    explicit Query(Connection& connection);

    void setSql(const QString& sql);
    QString sql() const { return sql_; }
    void clear(); // closes and clears the text and parameters

    void bindNull(const QString& name);
    void bindInt(const QString& name, qint64 value);
    void bindText(const QString& name, const QString& value);
    void bindDate(const QString& name, const QDate& value);
    void bindCurrency(const QString& name, Currency value);
    void bindBool(const QString& name, bool value);
    void bindValue(const QString& name, const QVariant& value); // a raw engine value

    // open() reads at most this many rows (0: all of them); rowsLeftOut() then says whether the
    // statement had more.
    void setRowLimit(int limit) { rowLimit_ = limit; }
    bool rowsLeftOut() const { return rowsLeftOut_; }

    void open();   // statement returning rows
    int execute(); // statement without rows; returns rows changed
    void close();
    bool isOpen() const { return open_; }

    // The result.
    const QStringList& columnNames() const { return columns_; }
    // The rows as values; made from the result on first use (result() reads it in place).
    const QVector<Row>& rows() const;
    int rowCount() const { return result_ ? result_->rowCount() : 0; }
    const Result& result() const;
    // The result, for a reader that keeps it after the query moves on (a dataset).
    std::shared_ptr<const Result> sharedResult() const { return result_; }
    // Position of a column by name ignoring case; the first of two equal names; -1 when absent.
    // A name may also be qualified by its table ("tb_unidade.Nome"), which tells apart two
    // columns of the same name from joined tables.
    int columnIndex(const QString& name) const;
    // All positions of a column by name (two joined tables may both have it).
    QVector<int> columnIndexes(const QString& name) const;

    // Cursor over the result (first row after open()).
    bool eof() const { return row_ >= rowCount(); }
    bool isEmpty() const { return rowCount() == 0; }
    void first() { row_ = 0; }
    void next()
    {
        if (row_ < rowCount())
            ++row_;
    }
    int recNo() const { return row_; }

    // Values of the current row by name (case-insensitive) or by position. A missing name raises.
    QVariant value(const QString& name) const;
    QVariant value(int column) const;
    QString asString(const QString& name) const { return valueToString(value(name)); }
    qint64 asInt(const QString& name) const { return valueToInt(value(name)); }
    bool asBool(const QString& name) const { return valueToBool(value(name)); }
    QDateTime asDateTime(const QString& name) const { return valueToDateTime(value(name)); }
    Currency asCurrency(const QString& name) const { return valueToCurrency(value(name)); }

    Connection& connection() const { return *connection_; }

  private:
    Connection* connection_;
    QString sql_;
    QVector<QPair<QString, QVariant>> params_;
    QStringList columns_;
    QStringList tables_; // the table each result column comes from; empty for an expression
    std::shared_ptr<const Result> result_;
    mutable QVector<Row> rows_; // rows() made on demand
    mutable bool rowsMade_ = false;
    int row_ = 0;
    bool open_ = false;
    int rowLimit_ = 0;
    bool rowsLeftOut_ = false;
};

} // namespace db
