/*
 * Declares widgets that show and edit one field of a data source: a line edit, a plain-text memo,
 * a check box, a read-only label and a picture. Each control holds a FieldLink in link_, and the
 * shared binding macro forwards the data source, field name and field calls to it, so link_ must
 * point to a live link whenever one of those is called. The edit and memo override Qt's key, focus
 * and input-method events and keep a loading_ flag beside their private load. The check box routes
 * its toggling through nextCheckState. The label and picture only declare load.
 */
#pragma once
// Data-aware edit, memo, check box, text and picture.
#include "platform/ui/Controls.h"
#include "platform/ui/DataLink.h"

namespace ui {

// Selects a letter case for DBEdit, which keeps it in charCase_ and starts at Normal.
enum class CharCase { Normal, Upper, Lower };

// Binding shared by the data-aware controls: a data source and a field name.
#define TRILHAMAR_DATA_BINDING                                                                               \
    void setDataSource(ds::DataSource* source)                                                               \
    {                                                                                                        \
        link_->setDataSource(source);                                                                        \
    }                                                                                                        \
    ds::DataSource* dataSource() const                                                                       \
    {                                                                                                        \
        return link_->dataSource();                                                                          \
    }                                                                                                        \
    void setDataField(const QString& name)                                                                   \
    {                                                                                                        \
        link_->setDataField(name);                                                                           \
    }                                                                                                        \
    QString dataField() const                                                                                \
    {                                                                                                        \
        return link_->dataField();                                                                           \
    }                                                                                                        \
    ds::Field* field() const                                                                                 \
    {                                                                                                        \
        return link_->field();                                                                               \
    }                                                                                                        \
    FieldLink* link() const                                                                                  \
    {                                                                                                        \
        return link_;                                                                                        \
    }

// Single-line edit of the bound field. It adds a letter case, a length limit and an edit mask over
// what the field gives, and a commit the caller can run before focus leaves.
class DBEdit : public QLineEdit, public FocusHandlers {
    Q_OBJECT
  public:
    explicit DBEdit(QWidget* parent = nullptr);
    TRILHAMAR_DATA_BINDING
    void bind(ds::DataSource* source, const QString& field)
    {
        // Equivalent to calling setDataSource and then setDataField; the source is given before
        // the name.
        setDataSource(source);
        setDataField(field);
    }

    // Only stores the choice: this call does not convert text already shown.
    void setCharCase(CharCase charCase) { charCase_ = charCase; }
    CharCase charCase() const { return charCase_; }
    // 0: the field's size.
    void setMaxLength(int length);
    // Overrides the field's edit mask ("" = the field's own).
    void setEditMask(const QString& mask);
    // Writes what is typed into the field now; raises when it does not convert.
    void commit() { link_->commit(); }

  protected:
    // Each of these Qt events reaches this class before, or instead of, QLineEdit's own handling.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void load();
    void typed(const QString& text);
    void write(bool raise);
    QString mask() const;

    FieldLink* link_;
    CharCase charCase_ = CharCase::Normal;
    // 0 leaves the limit to the field's size, as setMaxLength states.
    int maxLength_ = 0;
    // Empty means the field's own edit mask applies.
    QString mask_;
    bool loading_ = false;
    DateTyping dateTyping_;
};

// Whether a character typed into an edit of the field can be part of its value: a number's
// edit takes only digits, signs and, for fractions, the decimal marks.
bool acceptsCharacter(const ds::Field* field, QChar c);

// Multi-line plain-text edit of the bound field, with the same binding as DBEdit but no case,
// length or mask settings.
class DBMemo : public QPlainTextEdit, public FocusHandlers {
    Q_OBJECT
  public:
    explicit DBMemo(QWidget* parent = nullptr);
    TRILHAMAR_DATA_BINDING
    void bind(ds::DataSource* source, const QString& field)
    {
        setDataSource(source);
        setDataField(field);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // Pasted and dropped content comes through this override instead of QPlainTextEdit's default
    // insertion.
    void insertFromMimeData(const QMimeData* source) override;

  private:
    void load();
    void changed();
    FieldLink* link_;
    bool loading_ = false;
};

// Ticked when the field is true; an empty value reads unticked.
class DBCheckBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    TRILHAMAR_DATA_BINDING
    void bind(ds::DataSource* source, const QString& field)
    {
        setDataSource(source);
        setDataField(field);
    }

  protected:
    // Qt calls this when a click or the space key advances the box, so the new state is decided
    // here instead of by QCheckBox's default toggle.
    void nextCheckState() override;

  private:
    void load();
    FieldLink* link_;
};

// The field's display text, read-only.
class DBText : public QLabel {
    Q_OBJECT
  public:
    // Has no bind helper: the source and field are set through the two binding setters.
    explicit DBText(QWidget* parent = nullptr);
    TRILHAMAR_DATA_BINDING

  private:
    void load();
    FieldLink* link_;
};

// A picture held in a binary field (JPEG data), stretched to the control.
class DBImage : public Picture {
    Q_OBJECT
  public:
    // Like DBText, it binds only through setDataSource and setDataField and shows what load reads.
    explicit DBImage(QWidget* parent = nullptr);
    TRILHAMAR_DATA_BINDING

  private:
    void load();
    FieldLink* link_;
};

#undef TRILHAMAR_DATA_BINDING

} // namespace ui
