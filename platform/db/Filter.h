#pragma once
#include "platform/db/DatabaseError.h"
#include "platform/db/Result.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace db {

// A filter text that cannot be parsed or names a column the dataset does not have.
// Its message is in Portuguese and quotes the filter text.
class FilterError : public DatabaseError {
  public:
    FilterError(const QString& message, const QString& filterText);
    QString filterText() const { return filterText_; }

  private:
    QString filterText_;
};

// The kind of a column as a filter compares it.
enum class ColumnKind { Integer, Real, Text, Boolean, DateTime, Currency, Blob };

// A dataset filter expression ("ativo=true", "Nome LIKE 'jo%'", "dtVencimento >= #01/04/2010#
// AND dtPagamento = null"), parsed once into a tree and evaluated on rows in memory.
// Columns compared with = <> < > <= >= to numbers, true, false, 'text' (quotes doubled inside)
// or null; AND, OR, parentheses; LIKE 'prefix%'; dates written '#dd/mm/yyyy#' (day first).
// "= null" means empty, "<> null" not empty; any other comparison with an empty value is false.
// Text compares ignoring case. Column names ignore case.
class Filter {
  public:
    // Gives the kind of a column, or false when the column does not exist.
    using ColumnLookup = std::function<bool(const QString& column, int* index, ColumnKind* kind)>;
    // Gives a row's engine value at a column index (see Query's Row).
    using RowAccess = std::function<QVariant(int index)>;
    // Gives a row's stored cell at a column index when the row is still the source's, else null;
    // dates and empties are then judged on the stored bytes, without making values.
    using CellAccess = std::function<const ValueRef*(int index)>;

    // Raises FilterError (a DatabaseError) quoting the filter text on bad syntax or an unknown column.
    static Filter parse(const QString& text, const ColumnLookup& columns);
    Filter();
    ~Filter();
    Filter(Filter&&) noexcept;
    Filter& operator=(Filter&&) noexcept;

    bool isEmpty() const; // an empty text accepts every row
    bool matches(const RowAccess& row) const;
    bool matches(const RowAccess& row, const CellAccess& cell) const;
    QString text() const { return text_; }

    struct Node;

  private:
    QString text_;
    std::shared_ptr<const Node> root_;
};

} // namespace db
