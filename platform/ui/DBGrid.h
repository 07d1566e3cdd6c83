#pragma once
// The data-aware grid: columns with title, width and field (lookup and calculated fields
// included), whole-row selection, read-only or editing in place, the cell-draw hook,
// double-click and cell-click events. The grid's current row is the dataset's current row.
#include "platform/ui/DataLink.h"
#include "platform/ui/GridDraw.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <exception>

namespace ui {

struct GridColumn {
    QString field;
    QString title; // empty: the field's display label
    int width = 0; // 0: a width from the field
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool visible = true;
};

class DBGrid;

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit DataSetModel(DBGrid* grid);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The dataset's row shown at a grid row, read from the dataset when asked (only the rows on
    // screen are ever read); the row count is the one of the last reread.
    QVariant value(int row, const QString& field) const;
    QString text(int row, int column) const;
    int currentRow() const; // the dataset's current row in the grid; -1 when none
    void reread();          // takes the dataset's rows again
    void rowsChanged();     // the current row's values changed

  private:
    DBGrid* grid_;
    // The field at a grid row: the row peeked while `read` runs (nothing when it is gone).
    template <typename Read> auto readField(int row, const QString& field, Read read) const;

    int rows_ = 0;             // rows of the dataset at the last reread
    bool insertShown_ = false; // the rows include the dataset's inserted row
    friend class DBGrid;
};

class DBGrid : public QTableView {
    Q_OBJECT
  public:
    explicit DBGrid(QWidget* parent = nullptr);

    void setDataSource(ds::DataSource* source);
    ds::DataSource* dataSource() const { return source_; }
    ds::DataSet* dataSet() const { return source_ ? source_->dataSet() : nullptr; }
    // A cell's editor is open: what it holds is not yet in the field.
    bool isEditingCell() const { return state() == QAbstractItemView::EditingState; }

    // Columns; without any, every field of the dataset shows.
    void addColumn(const QString& field, const QString& title = QString(), int width = 0,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    void setColumns(const QVector<GridColumn>& columns);
    void setColumnHidden(const QString& field, bool hidden);
    QVector<GridColumn> columns() const; // the visible ones, in order

    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }
    // The row indicator at the left.
    void setIndicator(bool on);

    // Cell drawing (DrawColumnCell): the hook may set colours or paint the cell itself.
    CellDrawHook onDrawColumnCell;

    DataSetModel* dataModel() const { return model_; }
    // Reads the rows again now (normally done after the dataset reports a change).
    void reread();
    // The text shown in a cell (visible column index).
    QString cellText(int row, int column) const { return model_->text(row, column); }
    // The narrowest column in which a cell shows the text whole in that font: the text's
    // advance rounded up (a cell cuts a text that overflows it by a fraction of a pixel), the
    // 4 pixels a cell keeps at each side and the grid line.
    static int fittingWidth(const QFont& font, const QString& text);
    // How a cell is drawn (its colours after the hook), for tests and printing.
    CellDraw cellDraw(int row, int column) const;
    // Writes an open cell editor's text into its field and closes the editor, as a save must
    // first do; raises what the field raises (the editor then stays open). False when none.
    bool commitCell();

  signals:
    void dblClick();
    void cellClick(int column);

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Writes a cell editor's text into its field; a text the field refuses raises here, after
    // the view has finished its own part of the commit, so that the editor stays open with what
    // was typed and the next commit (a save, Enter again) tries again.
    void commitData(QWidget* editor) override;

  private:
    void closeCellEditor();
    CellDraw plainCell(int row, int column) const;
    void scheduleReread();
    void followCursor();
    void applyWidths();

    QPointer<ds::DataSource> source_;
    DataSetModel* model_;
    QVector<GridColumn> columns_;
    bool allFields_ = true;
    bool readOnly_ = false;
    bool rereadScheduled_ = false;
    bool following_ = false;
    bool rereadPending_ = false; // rows to read once the cell's editor closes
    bool startedEdit_ = false;   // the open cell editor put the dataset into edit state
    bool cellWritten_ = false;   // and a value was written since
    int column_ = 0;             // the current column, kept across the model's resets
    bool userSizing_ = false;    // a mouse button is down on the titles: widths set now are the user's
    std::exception_ptr refused_; // what the field said of the text being committed
    friend class DataSetModel;
    friend class GridDelegate;
};

} // namespace ui
