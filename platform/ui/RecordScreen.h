#pragma once
// A record screen: the screen frame with the record toolbar and its standard handlers (new,
// edit, save, cancel, delete) over one data source. Screens override the handlers or the
// follow-ups their own behaviour needs.
#include "platform/ui/RecordActions.h"
#include "platform/ui/RecordToolbar.h"
#include "platform/ui/Screen.h"

namespace ui {

class RecordScreen : public Screen {
    Q_OBJECT
  public:
    explicit RecordScreen(QWidget* parent = nullptr, const QSize& size = kScreenSize);

    // The toolbar pnControle at its place; its live pictures call the handlers below.
    RecordToolbar* createToolbar(const QRect& geometry, bool withEdit = true);
    RecordToolbar* toolbar() const { return toolbar_; }
    // The record: its data source (ds), its table and key column for GerarCodigo.
    void setRecord(ds::DataSource* source, const QString& table, const QString& keyColumn);
    ds::DataSource* dataSource() const { return source_; }
    ds::DataSet* dataSet() const { return source_ ? source_->dataSet() : nullptr; }
    // The control that receives the focus on new and edit.
    void setFirstField(QWidget* control) { firstField_ = control; }
    // The delete question: prefix + shown() + " ?" under caption.
    void setDeleteQuestion(const QString& prefix, std::function<QString()> shown, const QString& caption);

    KeyGenerator gerarCodigo;

    virtual void btnovoClick();
    virtual void btEditarClick();
    virtual void btSalvarClick();
    virtual void btCancelarClick();
    virtual void btApagarClick();

  protected:
    // After a save posted the row (pictures, participants, fees).
    virtual void afterSave(bool wasInsert) { Q_UNUSED(wasInsert); }
    // Before the row is deleted (dependent rows), and after (picture files).
    virtual void beforeDeleteRow() {}
    virtual void afterDeleteRow() {}
    void focusFirstField();
    void focusToolbar();
    ds::DataSet* typedRow() const override { return dataSet(); }
    void saveTypedRow() override { btSalvarClick(); }

  private:
    RecordToolbar* toolbar_ = nullptr;
    QPointer<ds::DataSource> source_;
    QString table_;
    QString keyColumn_;
    QPointer<QWidget> firstField_;
    QString deletePrefix_;
    QString deleteCaption_;
    std::function<QString()> deleteShown_;
};

} // namespace ui
