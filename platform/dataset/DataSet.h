#pragma once
// In-memory datasets over the engine: a cursor over rows, typed fields, states, events,
// filters, ordering, master-detail, lookup and calculated fields.
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/Filter.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ds {

class DataSet;
class DataSource;

// A user-facing failure of a dataset operation (bad value, edit on an empty dataset, a text
// too long). The message is Portuguese and shown as it is.
class DataSetError : public std::runtime_error {
  public:
    explicit DataSetError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// A save the user chose not to make when told that the row was changed elsewhere: the row stays
// in its editing state with the typed values. The user has just answered, so nothing is shown.
class SaveRefused : public DataSetError {
  public:
    SaveRefused();
};

// A save whose write found the row changed by another hand after the save compared it (nothing
// was written): the save reads the row again and compares once more.
class RowChangedWhileSaving : public DataSetError {
  public:
    explicit RowChangedWhileSaving(const QString& table);
};

// A field the user changed that another hand (the SQL console, another program, a second copy)
// also changed since the row was read.
struct FieldConflict {
    QString field;  // the field's label
    QString stored; // what the file holds now, as the field shows it
    QString typed;  // what the user typed, as the field shows it
    QString name;   // the field's name, as controls bind it
};
// Asks whether the typed values of dataSet go over the stored ones; true stores them. source
// names the table. The user interface installs its question; with none installed such a save is
// refused.
using ConflictQuestion = std::function<bool(const DataSet& dataSet, const QString& source,
                                            const QVector<FieldConflict>& conflicts)>;
void setConflictQuestion(ConflictQuestion question);

enum class State { Inactive, Browse, Edit, Insert };
enum class FieldType { Integer, String, Memo, DateTime, Boolean, Currency, Float, Blob };
enum class FieldKind { Data, Lookup, Calculated };

struct FieldDef {
    QString name;   // persistent name: "DesbravadoridDesbravador"
    QString column; // table column, or the lookup/calculated field's own name
    FieldType type = FieldType::String;
    FieldKind kind = FieldKind::Data;
    int size = 0;          // maximum characters for String (0 = no limit)
    QString displayFormat; // "000", "0000", "00", "dd/mm/yyyy", "H:mm"; yes/no: "Sim;Não"
    QString editMask;      // "pattern;store-literals;blank", e.g. "!\\(##\\)####-####;0; "
    QString displayLabel;  // defaults to the column
    // Lookup fields: this dataset's key column(s) -> lookupDataSet's lookupKey -> lookupResult.
    QString keyFields;
    DataSet* lookupDataSet = nullptr;
    QString lookupKeyFields;
    QString lookupResultField;
};

class Field {
  public:
    Field(DataSet* dataSet, FieldDef def, int columnIndex);

    DataSet* dataSet() const { return dataSet_; }
    const FieldDef& def() const { return def_; }
    QString name() const { return def_.name; }
    QString fieldName() const { return def_.column; }
    FieldType type() const { return def_.type; }
    FieldKind kind() const { return def_.kind; }
    int size() const { return def_.size; }
    QString displayLabel() const { return def_.displayLabel.isEmpty() ? def_.column : def_.displayLabel; }
    QString displayFormat() const { return def_.displayFormat; }
    QString editMask() const { return def_.editMask; }
    void setDisplayFormat(const QString& f) { def_.displayFormat = f; }

    // The current row's value (engine representation: null, qint64, double, QString, QByteArray;
    // dates as stored text; booleans 0/1; currency as double rounded to 4 decimals).
    QVariant value() const;
    bool isNull() const;
    QString asString() const; // null -> ""; dates "dd/mm/yyyy" (with " H:mm:ss" when not midnight)
    qint64 asInteger() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    db::Currency asCurrency() const;
    QByteArray asBytes() const;
    // What a control shows: the display format applied ("000" -> "007"; currency "R$ 1.234,56").
    QString displayText() const;
    // What an editor shows for typing: the value in the edit mask's shape.
    QString editText() const;

    // Writing puts a browsing dataset into edit state first (AutoEdit; an empty one into insert,
    // as a control typing into an empty table does). A value that does not
    // convert raises DataSetError with a Portuguese message and leaves the field unchanged.
    void setValue(const QVariant& v);
    void setAsString(const QString& text); // converts per type; applies the mask's store-literals rule
    void setAsInteger(qint64 v);
    void setAsDateTime(const QDateTime& v);
    void setAsBoolean(bool v);
    void setAsCurrency(db::Currency v);
    void setAsBytes(const QByteArray& v);
    void clear();

    int columnIndex() const { return columnIndex_; }

  private:
    // A value in this field's engine representation; raises DataSetError when it does not convert.
    QVariant toEngine(const QVariant& v) const;
    QVariant lookupValue() const;

    DataSet* dataSet_;
    FieldDef def_;
    int columnIndex_;                       // position in the row buffer
    QStringList keyNames_, lookupKeyNames_; // a lookup's key fields, split once
    friend class DataSet;
};

// The cursor, states and events shared by table and query datasets.
class DataSet : public QObject {
    Q_OBJECT
  public:
    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    // Declaring fields before open; a dataset without declared fields gets one per column.
    Field* addField(const FieldDef& def);
    Field* addField(const QString& name, const QString& column, FieldType type, int size = 0);
    Field* addLookupField(const QString& name, int size, const QString& keyFields, DataSet* lookup,
                          const QString& lookupKeyFields, const QString& lookupResultField);
    Field* addCalculatedField(const QString& name, FieldType type, int size = 0);

    void open();
    void close(); // discards a pending change
    bool isActive() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    bool isEditing() const { return state_ == State::Edit || state_ == State::Insert; }

    const std::vector<std::unique_ptr<Field>>& fields() const { return fields_; }
    Field* findField(const QString& nameOrColumn) const;   // persistent name or column, ignoring case
    Field* fieldByName(const QString& nameOrColumn) const; // raises DataSetError when absent

    // Cursor in the present order and filter. Moving first posts a pending change.
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int distance);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool isEmpty() const;
    int recNo() const; // 1-based; 0 when empty or inserting
    void setRecNo(int recNo);
    int recordCount() const;
    bool locate(const QString& field, const QVariant& value, bool caseInsensitive = true);
    // The key of the row under the cursor as read (null when there is none, or no key column).
    QVariant currentKey() const;
    // Visits every row that shows (present filter and master link) for a sum or a count: the
    // fields read the visited row, its calculated fields computed for it; the cursor stays and
    // nothing is notified. The rows come in the order they are stored, not the present order,
    // which reads memory straight through. A pending change is posted first. While it visits,
    // anything that would change the rows or which of them show (open, close, insert, edit,
    // post, remove, refresh, filter, order, master link) raises DataSetError instead.
    void forEachRow(const std::function<void()>& visit);

    // Editing. Edit or Delete on an empty dataset raises DataSetError.
    void insert();
    void append();
    void edit();
    void post(); // a failed post keeps the state and typed values
    void cancel();
    void remove();          // the cursor moves to the next row (or the new last row)
    void checkBrowseMode(); // posts a pending change
    // Whether the row being edited or inserted differs from how it started (a new row with the
    // defaults of its insert, an edited row as stored); an erased text counts as never typed.
    bool rowChanged() const;
    // Takes the present values of the row being edited as how it started (defaults that a
    // screen writes right after its insert).
    void keepRowAsStarted();

    // Filter text and flag are kept apart: switching off keeps the text.
    void setFilter(const QString& text);
    QString filter() const { return filterText_; }
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }

    // Ordering by one field (column name); empty = the rows' natural (insertion) order.
    void setIndexFieldNames(const QString& column);
    QString indexFieldNames() const { return indexField_; }

    // How the dataset narrows and orders its rows: what a screen changes on a shared dataset
    // for its own use and puts back when it is left.
    struct View {
        QString filter;
        bool filtered = false;
        QString indexFieldNames;
        bool operator==(const View&) const = default;
    };
    View view() const { return {filterText_, filtered_, indexField_}; }
    // Puts a view back in one step: the cursor stays on its row where that row still shows,
    // and goes to the first row otherwise. A dataset being typed into is left as it is
    // (false), so that no typed row is posted or dropped on the way.
    bool setView(const View& view);

    // The row under the cursor, to come back to after the list changed: what names the row (a
    // table's key; a row without one, all its values) and where the row was in the list.
    struct Place {
        QString row;       // empty: no row was under the cursor
        int position = -1; // 0-based, in the order and filter of that moment
        bool operator==(const Place&) const = default;
    };
    Place place() const;
    // The cursor back on that row where it shows; where it no longer does, on the row now in its
    // place (the last row of a shorter list). The controls hear of it once, and only when the
    // cursor moved. A dataset being typed into is left as it is (false).
    bool returnTo(const Place& place);

    // Reads the source again; keeps the cursor on the same key where it still shows.
    virtual void refresh();
    // What a screen does when it is shown or consults: reads the source again, as refresh does,
    // only when it may hold other rows than those read; otherwise nothing runs and the controls
    // hear nothing. A dataset being typed into is left alone: looking never posts a typed row.
    // True when the rows were read again.
    bool refreshIfChanged();

    // Master-detail: only rows whose detailField equals the master's current masterField.
    void setMasterSource(DataSource* master, const QString& masterField, const QString& detailField);

    // While disabled, the data sources (controls, detail links) hear nothing of the dataset's
    // moves and changes. Calls nest; the last enable tells them once that everything changed.
    // Prefer the ControlsDisabled guard, which enables again also when a walk throws.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return controlsDisabled_ > 0; }

    // Events, as the screens use them.
    std::function<void(DataSet&)> onNewRecord;
    std::function<void(DataSet&)> beforePost;
    std::function<void(DataSet&)> afterPost;
    std::function<void(DataSet&)> beforeDelete;
    std::function<void(DataSet&)> afterDelete;
    std::function<void(DataSet&)> afterScroll;
    std::function<void(DataSet&)> onCalcFields;
    // Completes the field made for a column when none was declared (its type and display format,
    // from what the caller knows of the column); called as the rows are read.
    std::function<void(int column, FieldDef* def)> describeColumn;

    // For the fields and the data sources.
    QVariant rawValue(int column) const;
    void setRawValue(Field* field, const QVariant& v);
    void registerSource(DataSource* source);
    void unregisterSource(DataSource* source);

  signals:
    void stateChanged();
    void dataChanged(ds::Field* field); // field == nullptr: the whole row (scroll, refresh, filter)
    // The rows were read again from the source and stand in the present order and filter:
    // whatever a screen derives from them (sums, balances, counts) is computed again on it.
    void rowsRead();

  protected:
    // False for a source that cannot be written (a query's result).
    virtual bool canModify() const { return true; }
    // Names the source in error messages (a table's name).
    virtual QString sourceName() const;
    // The source of rows: read them all (columns in order), write one.
    virtual void readRows(QStringList* columns, std::shared_ptr<const db::Result>* rows) = 0;
    // Whether the rows last read may differ from the source's now; a refresh reads them again
    // only then.
    virtual bool sourceChanged() const { return true; }
    virtual void writeInsert(db::Row* row) = 0; // may fill the key
    virtual void writeUpdate(const db::Row& before, const db::Row& after) = 0;
    virtual void writeDelete(const db::Row& row) = 0;
    // Whether a row can be read back from the source as it stands now (a table's can).
    virtual bool readsBack() const { return false; }
    // The row now stored under the key of row, its columns as read; false when it is gone.
    virtual bool readStoredRow(const db::Row& row, db::Row* stored);

    struct Impl;
    std::unique_ptr<Impl> d;

  private:
    void loadRows();
    void guessColumnTypes(const db::Result* rows);
    void makeDefaultFields();
    void placeFields();
    void setState(State s);
    void checkActive() const;
    void refuseDuringWalk() const;
    void calculate();
    bool hasRow() const; // a row to read: peeked, edited or under the cursor
    void applyFilterText();
    db::Filter::ColumnLookup filterColumns() const;
    void resolveOrder();
    // Sets the index field and resolves it; a column that is not there raises, the order unchanged.
    void takeOrder(const QString& column);
    void resolveMaster();
    QVariant masterValue() const;
    void masterMoved();
    bool rowShows(int rowIndex) const;
    void rebuildView();
    void sortView();
    int viewPosition(int rowIndex) const;
    void placeCursor(int rowIndex, int oldPosition);
    void standOn(int position);
    QString rowName(int rowIndex) const;
    void goFirstAfterChange();
    // Writes the edited row over the one read, without overwriting what another hand changed
    // since unless the user says so; returns the row as the file then holds it.
    db::Row writeEdited(const db::Row& read, const db::Row& typed);
    FieldConflict conflictAt(int column, const db::Row& stored, const db::Row& typed);

    std::vector<std::unique_ptr<Field>> fields_;
    State state_ = State::Inactive;
    bool bof_ = true;
    bool eof_ = true;
    QString filterText_;
    bool filtered_ = false;
    QString indexField_;
    int controlsDisabled_ = 0;
    bool controlsMissed_ = false; // something changed while the controls were disabled
    friend class Field;
    friend class RowPeek;
    friend class DataSource;
};

// Holds a dataset's controls disabled for a scope: a walk or a sum over its rows that the
// grids and edits bound to it must not follow row by row. A guard that is not named ends at
// once, so the compiler refuses an unnamed one.
class [[nodiscard]] ControlsDisabled {
  public:
    [[nodiscard]] explicit ControlsDisabled(DataSet* dataSet) : dataSet_(dataSet)
    {
        if (dataSet_)
            dataSet_->disableControls();
    }
    ~ControlsDisabled()
    {
        if (dataSet_)
            dataSet_->enableControls();
    }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

  private:
    QPointer<DataSet> dataSet_;
};

// Reads another row of the present order and filter without moving the cursor and without
// events (grids and printouts drawing every row): while the scope lives, the fields read
// that row, its calculated fields computed for it. recNo is 1-based as DataSet::recNo().
class [[nodiscard]] RowPeek {
  public:
    [[nodiscard]] RowPeek(DataSet& dataSet, int recNo);
    ~RowPeek();
    RowPeek(const RowPeek&) = delete;
    RowPeek& operator=(const RowPeek&) = delete;
    bool isValid() const { return valid_; }

  private:
    DataSet& dataSet_;
    bool valid_ = false;
    int savedRow_ = -1;
    QVector<QVariant> savedCalc_;
};

// A table read whole into memory; each post writes one INSERT or UPDATE by key, each delete
// one DELETE by key (a table without key, by rowid). A post or delete that touches no row raises.
class TableDataSet : public DataSet {
    Q_OBJECT
  public:
    TableDataSet(db::Connection* connection, const QString& table, QObject* parent = nullptr);
    QString tableName() const { return table_; }
    db::Connection* connection() const { return connection_; }

  protected:
    QString sourceName() const override { return table_; }
    void readRows(QStringList* columns, std::shared_ptr<const db::Result>* rows) override;
    bool sourceChanged() const override;
    void writeInsert(db::Row* row) override;
    void writeUpdate(const db::Row& before, const db::Row& after) override;
    void writeDelete(const db::Row& row) override;
    bool readsBack() const override { return true; }
    bool readStoredRow(const db::Row& row, db::Row* stored) override;

  private:
    void keepRowsCurrent(bool wereCurrent);
    // Raises why an update by key wrote no row.
    [[noreturn]] void refuseUpdate(const db::Row& before, const QVector<int>& guardedColumns);

    db::Connection* connection_;
    QString table_;
    db::Connection::ChangeMark readMark_; // the file as it stood when the rows were read
};

// The same cursor and fields over a query's result (read-only unless a screen says otherwise).
class QueryDataSet : public DataSet {
    Q_OBJECT
  public:
    explicit QueryDataSet(db::Connection* connection, QObject* parent = nullptr);
    db::Query& query() { return query_; }
    void setSql(const QString& sql) { query_.setSql(sql); }

  protected:
    bool canModify() const override { return false; }
    void readRows(QStringList* columns, std::shared_ptr<const db::Result>* rows) override;
    void writeInsert(db::Row* row) override;
    void writeUpdate(const db::Row& before, const db::Row& after) override;
    void writeDelete(const db::Row& row) override;

  private:
    db::Query query_;
};

// Reads again each open table among dataSets whose table changed since its last read, as
// refreshIfChanged does (one being typed into is left alone). The tables that their lookup fields
// read names from come first, so that rows read again never show an old name. True when any
// was read again.
bool refreshChanged(const QVector<DataSet*>& dataSets);
// The same for every table dataset that owner holds (the data module): what an action does before
// it reads shared datasets, so that it works on the file as it is now, the datasets no screen
// shows included. Nothing is read when nothing changed.
bool refreshChangedTables(QObject* owner);

// Links controls to a dataset; relays its state and data changes.
class DataSource : public QObject {
    Q_OBJECT
  public:
    explicit DataSource(DataSet* dataSet = nullptr, QObject* parent = nullptr);
    ~DataSource() override;
    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return dataSet_; }
    State state() const;
    bool autoEdit = true;

  signals:
    void stateChanged();
    void dataChanged(ds::Field* field); // nullptr: the row changed

  private:
    void relayState();
    void relayData(ds::Field* field);
    QPointer<DataSet> dataSet_;
    friend class DataSet;
};

} // namespace ds
