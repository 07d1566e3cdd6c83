/*
 * Shows a dataset as a Qt table and keeps the view's current row and the dataset's current record
 * in step. DataSetModel answers Qt from row and insert counts fixed at the last reread, and it
 * reads cell values on demand: directly for the current record, through a RowPeek for others.
 * GridDelegate opens masked editors for masked fields and paints each cell from plainCell after
 * the draw hook. It also catches a field's refusal into refused_, which commitData rethrows once
 * Qt's commit has finished. DBGrid turns dataset notifications into row repaints, model resets or
 * a reread deferred by a zero-delay timer or until the open cell editor closes. It puts the
 * dataset into edit state when an editor opens and cancels that edit when Esc leaves the cell
 * untouched.
 */
#include "platform/ui/DBGrid.h"

#include "platform/ui/Controls.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QtMath>

namespace ui {

namespace {
// Used both by paint, to shrink the text rectangle, and by fittingWidth, so a column sized by
// fittingWidth shows its text whole.
constexpr int CellMargin = 4; // pixels a cell keeps free at each side of its text
} // namespace

// ---- DataSetModel

DataSetModel::DataSetModel(DBGrid* grid) : QAbstractTableModel(grid), grid_(grid)
{
}

// A flat table: any valid parent has no children. The count comes from the last reread, not the
// live dataset, plus one for the inserted row; for example, 10 rows during an insert gives 11,
// with the new row at index 10.
int DataSetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    ds::DataSet* set = grid_->dataSet();
    if (!set || !set->isActive())
        return 0;
    return rows_ + (insertShown_ ? 1 : 0);
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(grid_->columns_.size());
}

// In Insert state, the new row is placed just past the rows read, at index rows_. Otherwise the
// 1-based recNo is converted, so record 1 is row 0.
int DataSetModel::currentRow() const
{
    ds::DataSet* set = grid_->dataSet();
    if (!set || !set->isActive())
        return -1;
    if (set->state() == ds::State::Insert)
        return rows_;
    return set->recNo() - 1;
}

// Result is whatever read returns, and it is default-constructed (an empty QVariant or QString)
// whenever the row cannot be read.
template <typename Read> auto DataSetModel::readField(int row, const QString& field, Read read) const
{
    using Result = decltype(read(static_cast<ds::Field*>(nullptr)));
    ds::DataSet* set = grid_->dataSet();
    if (!set || !set->isActive())
        return Result();
    ds::Field* f = set->findField(field);
    if (!f)
        return Result();
    // The current row needs no peek because the dataset is already positioned there; this also
    // covers the inserted row, which lies past rows_.
    if (row == currentRow())
        return read(f);
    // Both bounds are needed: rows_ is the count at the last reread, while the dataset may have
    // shrunk since.
    if (row < 0 || row >= rows_ || row >= set->recordCount())
        return Result();
    // read runs while the peek is alive, so f reports the values of record row + 1; a peek that is
    // not valid yields the empty result.
    const ds::RowPeek peek(*set, row + 1);
    return peek.isValid() ? read(f) : Result();
}

QVariant DataSetModel::value(int row, const QString& field) const
{
    return readField(row, field, [](ds::Field* f) { return f->value(); });
}

// A column outside the list gives empty text instead of reading a field.
QString DataSetModel::text(int row, int column) const
{
    if (column < 0 || column >= grid_->columns_.size())
        return {};
    return readField(row, grid_->columns_[column].field, [](ds::Field* f) { return f->displayText(); });
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    // Only the current row gives editor text from the field itself. A masked field gives its
    // editText, to match the MaskEdit that createEditor opens, and an unmasked one gives its raw
    // asString. Any other row falls back to the display text.
    case Qt::EditRole: {
        ds::DataSet* set = grid_->dataSet();
        ds::Field* f = set ? set->findField(grid_->columns_[index.column()].field) : nullptr;
        if (f && index.row() == currentRow())
            return f->editMask().isEmpty() ? f->asString() : f->editText();
        return text(index.row(), index.column());
    }
    case Qt::TextAlignmentRole:
        return int(grid_->columns_[index.column()].alignment);
    default:
        return {};
    }
}

// The title falls back first to the field's display label and then, when the dataset lacks the
// field, to the field name as written in the column.
QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= grid_->columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn& column = grid_->columns_[section];
    if (!column.title.isEmpty())
        return column.title;
    ds::DataSet* set = grid_->dataSet();
    ds::Field* f = set ? set->findField(column.field) : nullptr;
    return f ? f->displayLabel() : column.field;
}

// Cells are editable only when the grid is not read-only and the column's field is of kind Data; a
// missing field, or one of any other kind, stays display-only.
Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!index.isValid() || grid_->readOnly_)
        return flags;
    ds::DataSet* set = grid_->dataSet();
    ds::Field* f = set ? set->findField(grid_->columns_[index.column()].field) : nullptr;
    if (f && f->kind() == ds::FieldKind::Data)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// The dataset is first moved to the edited row. When it is not already editing, a source with
// autoEdit off refuses the write, and otherwise the write starts an edit.
bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || grid_->readOnly_)
        return false;
    ds::DataSet* set = grid_->dataSet();
    if (!set || !set->isActive())
        return false;
    if (index.row() != currentRow())
        set->setRecNo(index.row() + 1);
    ds::Field* f = set->findField(grid_->columns_[index.column()].field);
    if (!f)
        return false;
    if (!set->isEditing()) {
        if (grid_->source_ && !grid_->source_->autoEdit)
            return false;
        set->edit();
    }
    // A refusal thrown here propagates to GridDelegate::setModelData, so in that case cellWritten_
    // stays false.
    f->setAsString(value.toString());
    // It records that the cell changed the row, so closeEditor does not cancel an edit that now
    // holds a value.
    grid_->cellWritten_ = true;
    rowsChanged();
    return true;
}

// Both counts are taken inside a model reset, so the view drops every index it held that was built
// on the old counts.
void DataSetModel::reread()
{
    beginResetModel();
    ds::DataSet* set = grid_->dataSet();
    insertShown_ = set && set->isActive() && set->state() == ds::State::Insert;
    rows_ = set && set->isActive() ? set->recordCount() : 0;
    endResetModel();
}

// Only the current row is signalled. The guard skips the case of no current row (-1) and a grid
// with no columns, where index(row, -1) would be invalid.
void DataSetModel::rowsChanged()
{
    const int row = currentRow();
    if (row >= 0 && row < rowCount() && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// ---- drawing

class GridDelegate : public QStyledItemDelegate {
  public:
    explicit GridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // A cell is typed under its field's edit mask, as the field's own edits are.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        // Falls through to Qt's default editor when there is no dataset, the column is out of
        // range, the field is missing or the field has no mask.
        ds::DataSet* set = grid_->dataSet();
        const QVector<GridColumn>& columns = grid_->columns_;
        if (set && index.column() >= 0 && index.column() < columns.size()) {
            ds::Field* f = set->findField(columns[index.column()].field);
            if (f && !f->editMask().isEmpty()) {
                auto* masked = new MaskEdit(parent);
                // Without a frame the editor fits inside the cell's rectangle.
                masked->setFrame(false);
                masked->setEditMask(f->editMask());
                return masked;
            }
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    // Qt's view is not left half-way through a commit by an exception: the field's refusal is
    // kept for the grid to raise once the view is done.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Any exception is stored in refused_, not propagated, so Qt's commit sequence runs to its
        // end; commitData rethrows it afterwards.
        try {
            QStyledItemDelegate::setModelData(editor, model, index);
        } catch (...) {
            grid_->refused_ = std::current_exception();
        }
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view's own option overrides plainCell's selection, rectangle and focus, and both
        // colours are reset to invalid so the hook can see whether it chose any.
        CellDraw cell = grid_->plainCell(index.row(), index.column());
        cell.painter = painter;
        cell.rect = option.rect;
        cell.selected = option.state & QStyle::State_Selected;
        cell.focused = cell.selected && grid_->hasFocus() && index.row() == grid_->currentIndex().row();
        cell.background = QColor();
        cell.foreground = QColor();
        if (grid_->onDrawColumnCell)
            grid_->onDrawColumnCell(cell);
        // A hook that set handled has painted the cell itself; nothing more is drawn.
        if (cell.handled)
            return;
        const QPalette& palette = option.palette;
        QColor background = cell.background;
        // An invalid colour, one the hook left unset, falls back to the palette's selected or
        // normal colour.
        if (!background.isValid())
            background = cell.selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base);
        QColor foreground = cell.foreground;
        if (!foreground.isValid())
            foreground =
                cell.selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
        painter->save();
        painter->fillRect(option.rect, background);
        painter->setPen(QPen(palette.color(QPalette::Mid), 0));
        // Draws the row's bottom separator in the palette's Mid colour with a cosmetic (width 0)
        // pen.
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->setPen(foreground);
        painter->setFont(cell.fontSet ? cell.font : option.font);
        const QRect textRect = option.rect.adjusted(CellMargin, 0, -CellMargin, 0);
        // Text wider than the rectangle, whose width is the cell less CellMargin on each side, is
        // cut at the right with an ellipsis.
        const QString text = painter->fontMetrics().elidedText(cell.text, Qt::ElideRight, textRect.width());
        painter->drawText(textRect, int(cell.alignment), text);
        painter->restore();
    }

  private:
    DBGrid* grid_;
};

// ---- DBGrid

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DataSetModel(this))
{
    setModel(model_);
    setItemDelegate(new GridDelegate(this));
    // Selection is by whole rows and one row at a time, matching a dataset that has one current
    // record.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab is left to move focus between widgets; closeEditor also keeps Tab from walking the
    // cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setShowGrid(true);
    setGridStyle(Qt::DotLine);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A width the user gives a column, by dragging or double-clicking its title's edge, becomes
    // the column's own, so that reading the rows again keeps it.
    horizontalHeader()->viewport()->installEventFilter(this);
    // Widths applied by applyWidths while no mouse button is down leave columns_ untouched, so a
    // computed width (0 in the column) is computed again on the next reread.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (userSizing_ && size > 0 && section >= 0 && section < columns_.size())
            columns_[section].width = size;
    });
    // Sets the edit triggers; the readOnly_ flag it stores is also checked by the model's flags
    // and setData.
    setReadOnly(false);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit cellClick(index.column());
    });
}

void DBGrid::setDataSource(ds::DataSource* source)
{
    // Every connection from the old source to this grid is dropped, so its notifications stop
    // reaching this grid.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source) {
        connect(source, &ds::DataSource::dataChanged, this, [this](ds::Field* f) {
            // A change naming a field only touches the current row's values. A change with no
            // field means the rows themselves may differ, so the grid follows the cursor now and
            // reads the rows once control returns to the event loop.
            if (f) {
                model_->rowsChanged();
                return;
            }
            followCursor();
            scheduleReread();
        });
        connect(source, &ds::DataSource::stateChanged, this, [this] {
            ds::DataSet* set = dataSet();
            const bool inserting = set && set->state() == ds::State::Insert;
            // The row count changes with the insert row, so it needs a model reset, not a
            // dataChanged.
            if (inserting != model_->insertShown_) {
                // An inserted row appears or goes; the rows are read once the dataset is done.
                model_->beginResetModel();
                model_->insertShown_ = inserting;
                model_->endResetModel();
                followCursor();
                scheduleReread();
                return;
            }
            // Entering or leaving the edit of a row keeps the rows where they are (and a cell's
            // editor open); a post or cancel reports its values as a change of data.
            if (state() != QAbstractItemView::EditingState)
                model_->rowsChanged();
            else if (!set || !set->isEditing())
                closeCellEditor(); // cancelled or posted elsewhere: the editor's text is gone
        });
    }
    // Automatic columns are rebuilt from the new dataset's fields.
    if (allFields_)
        setColumns({});
    reread();
}

void DBGrid::addColumn(const QString& field, const QString& title, int width, Qt::Alignment alignment)
{
    // The first explicit column replaces the automatic field list.
    if (allFields_) {
        columns_.clear();
        allFields_ = false;
    }
    model_->beginResetModel();
    columns_.append(GridColumn{field, title, width, alignment, true});
    model_->endResetModel();
    applyWidths();
}

void DBGrid::setColumns(const QVector<GridColumn>& columns)
{
    model_->beginResetModel();
    columns_ = columns;
    // An empty list means every field. With no dataset yet, columns_ stays empty and reread fills
    // it once one exists.
    allFields_ = columns.isEmpty();
    if (allFields_) {
        if (ds::DataSet* set = dataSet())
            for (const auto& f : set->fields())
                columns_.append(GridColumn{f->name(), QString(), 0, Qt::AlignLeft | Qt::AlignVCenter, true});
    }
    model_->endResetModel();
    applyWidths();
}

// The match ignores case and applies to every column bound to that field.
void DBGrid::setColumnHidden(const QString& field, bool hidden)
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0) {
            columns_[i].visible = !hidden;
            QTableView::setColumnHidden(i, hidden);
        }
}

// With any column hidden, positions in this list differ from the model's column numbers.
QVector<GridColumn> DBGrid::columns() const
{
    QVector<GridColumn> visible;
    for (const GridColumn& c : columns_)
        if (c.visible)
            visible << c;
    return visible;
}

void DBGrid::applyWidths()
{
    for (int i = 0; i < columns_.size(); ++i) {
        int width = columns_[i].width;
        // A width of 0 is computed from the title and field size without being stored. For
        // example, a 50 px title gives 74, and a field of size 20 gives qBound(74, 148, 240) =
        // 148, while size 5 (43) stays at 74.
        if (width <= 0) {
            const QString title = model_->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            width = qBound(60, fontMetrics().horizontalAdvance(title) + 24, 240);
            ds::DataSet* set = dataSet();
            if (ds::Field* f = set ? set->findField(columns_[i].field) : nullptr; f && f->size() > 0)
                width = qBound(width, f->size() * 7 + 8, 240);
        }
        setColumnWidth(i, width);
        // The hidden state is applied again on each pass, after a model reset.
        QTableView::setColumnHidden(i, !columns_[i].visible);
    }
}

void DBGrid::setReadOnly(bool on)
{
    readOnly_ = on;
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

void DBGrid::setIndicator(bool on)
{
    verticalHeader()->setVisible(on);
}

// When a cell editor is open, the reread only sets rereadPending_, and closeEditor schedules it,
// so what is being typed is not lost.
void DBGrid::reread()
{
    // A cell being typed keeps its editor: the rows are read once it is closed.
    if (state() == QAbstractItemView::EditingState) {
        rereadPending_ = true;
        return;
    }
    rereadPending_ = false;
    // Focus is given back afterwards if the grid held it before the reset.
    const bool hadFocus = hasFocus();
    if (allFields_ && columns_.isEmpty())
        setColumns({});
    model_->reread();
    applyWidths();
    // The scroll range of the rows now listed, before the grid scrolls to the cursor's row: a
    // longer list would otherwise stop scrolling where the shorter one ended.
    updateGeometries();
    // followCursor runs after updateGeometries, so it scrolls within the new range.
    followCursor();
    if (hadFocus)
        setFocus();
}

void DBGrid::scheduleReread()
{
    // Several changes in one pass of the event loop lead to a single reread.
    if (rereadScheduled_)
        return;
    rereadScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        rereadScheduled_ = false;
        reread();
    });
}

void DBGrid::followCursor()
{
    const int row = model_->currentRow();
    // following_ stops currentChanged from moving the dataset back while the grid itself moves to
    // the dataset's row.
    following_ = true;
    if (row >= 0 && row < model_->rowCount()) {
        // A reset leaves no valid current index, so column_ supplies the column. It is clamped to
        // the columns present; with none, qMax(0, -1) makes the bound 0.
        const int column = currentIndex().isValid() ? currentIndex().column() : column_;
        const QModelIndex current = model_->index(row, qBound(0, column, qMax(0, model_->columnCount() - 1)));
        setCurrentIndex(current);
        // Not selectRow: it would move the current cell to the first column.
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        clearSelection();
    }
    following_ = false;
}

bool DBGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A press or double-click on the titles marks a resize as the user's until the button is
    // released.
    if (watched == horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            userSizing_ = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            userSizing_ = false;
    }
    return QTableView::eventFilter(watched, event);
}

bool DBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool wasEditing = state() == QAbstractItemView::EditingState;
    // QTableView::edit is called for every trigger, including while an editor is already open. The
    // dataset edit starts only on the step from no editor to an open one.
    if (!QTableView::edit(index, trigger, event))
        return false;
    if (wasEditing || state() != QAbstractItemView::EditingState)
        return true;
    // A cell's editor opened: typing into a cell is editing the row, so the dataset enters its
    // edit state now and the screen's toolbar shows it.
    ds::DataSet* set = dataSet();
    cellWritten_ = false;
    startedEdit_ = false;
    // autoEdit off leaves the dataset as it is, and setData then refuses the write.
    if (set && set->isActive() && !set->isEditing() && (!source_ || source_->autoEdit)) {
        if (index.row() != model_->currentRow())
            set->setRecNo(index.row() + 1);
        set->edit();
        // Recorded only if edit() really entered the edit state, so that closeEditor cancels only
        // an edit this editor began.
        startedEdit_ = set->isEditing();
    }
    return true;
}

void DBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab does not walk the cells here: it commits the cell, and the row stays in its edit.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::NoHint;
    QTableView::closeEditor(editor, hint);
    // Esc on a cell left untouched ends the edit the cell began.
    ds::DataSet* set = dataSet();
    // Esc arrives as RevertModelCache. The edit is cancelled only if this editor began it, nothing
    // was written, and the dataset is in Edit (not Insert).
    if (hint == QAbstractItemDelegate::RevertModelCache && startedEdit_ && !cellWritten_ && set &&
        set->state() == ds::State::Edit)
        set->cancel();
    startedEdit_ = false;
    // A reread deferred while the cell was open now runs on the next pass of the event loop.
    if (rereadPending_)
        scheduleReread();
}

void DBGrid::commitData(QWidget* editor)
{
    // Cleared first, so a refusal left from an earlier commit is never rethrown.
    refused_ = nullptr;
    QTableView::commitData(editor);
    if (!refused_)
        return;
    // Moved into a local before rethrowing, so refused_ is empty again however the exception is
    // handled.
    std::exception_ptr refused = refused_;
    refused_ = nullptr;
    // A window being hidden or destroyed (its close decided what becomes of the row) takes the
    // text with it: nothing may raise from there.
    QWidget* screen = window();
    if (!screen->isVisible() || screen->testAttribute(Qt::WA_WState_Hidden))
        return;
    // Raised to whoever asked for the commit: the editor is not closed after it.
    std::rethrow_exception(refused);
}

// commitData runs before closeEditor: if the field refuses, the throw skips the close and the
// editor keeps the typed text. Returns false when no editor is open or none is found at the
// current cell.
bool DBGrid::commitCell()
{
    if (state() != QAbstractItemView::EditingState)
        return false;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor)
        return false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

// Closes without committing, so the editor's text is dropped.
void DBGrid::closeCellEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // column_ is updated before the following_ check, so it tracks the cursor even when
    // followCursor moves it.
    if (current.isValid())
        column_ = current.column();
    if (following_ || !current.isValid())
        return;
    ds::DataSet* set = dataSet();
    if (!set || !set->isActive() || current.row() == model_->currentRow())
        return;
    // The inserted row, at index rows_, has no record number to move to, so it is skipped.
    if (current.row() < model_->rows_)
        set->setRecNo(current.row() + 1);
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The cell is taken before the base handler runs, and dblClick fires only over a cell.
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    if (index.isValid())
        emit dblClick();
}

// The same result paint starts from, after the hook but without a painter or rectangle, so the
// hook must not rely on them here.
CellDraw DBGrid::cellDraw(int row, int column) const
{
    CellDraw cell = plainCell(row, column);
    if (onDrawColumnCell)
        onDrawColumnCell(cell);
    return cell;
}

int DBGrid::fittingWidth(const QFont& font, const QString& text)
{
    // For example, an advance of 37.2 px rounds up to 38; adding 2 × 4 margin pixels and 1 for the
    // grid line gives 47.
    return qCeil(QFontMetricsF(font).horizontalAdvance(text)) + 2 * CellMargin + 1; // and the grid line
}

CellDraw DBGrid::plainCell(int row, int column) const
{
    CellDraw cell;
    cell.row = row;
    // Record numbers are 1-based, so row 0 is record 1.
    cell.recNo = row + 1;
    cell.column = column;
    if (column >= 0 && column < columns_.size()) {
        cell.field = columns_[column].field;
        cell.alignment = columns_[column].alignment;
    }
    cell.text = model_->text(row, column);
    // Selection comes from the view's selection model; paint replaces it with the option's state.
    cell.selected = selectionModel() && selectionModel()->isRowSelected(row, QModelIndex());
    cell.focused = cell.selected && hasFocus() && currentIndex().row() == row;
    // The lambda captures this and the row and reads only when called, so it must not be used
    // after the grid is destroyed.
    cell.value = [this, row](const QString& field) { return model_->value(row, field); };
    return cell;
}

} // namespace ui
