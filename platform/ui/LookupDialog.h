#pragma once
// The look-up dialog: a small dialog window with a title panel Panel1, data-aware edits, a
// navigator with insert, delete, edit, post and cancel, and a read-only striped grid. The key
// of a new row is drawn just before it is posted; the focus moves after each action.
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/RecordActions.h"

#include <QDialog>

namespace ui {

class LookupDialog : public QDialog {
    Q_OBJECT
  public:
    LookupDialog(ds::DataSet* dataSet, const QString& table, const QString& keyColumn,
                 const QString& panelTitle, QWidget* parent = nullptr, const QSize& size = QSize(436, 384));

    Panel* titlePanel() const { return panel_; }           // Panel1
    DBNavigator* navigator() const { return navigator_; }  // DBNavigator1
    DBGrid* grid() const { return grid_; }                 // DBGrid1
    ds::DataSource* dataSource() const { return source_; } // ds

    // A caption with a data-aware edit under it.
    DBEdit* addEdit(const QString& name, const QString& caption, const QString& field, const QRect& geometry);
    // The key edit: silver, skipped by Tab, read-only (the key is drawn, never typed).
    DBEdit* addKeyEdit(const QString& name, const QString& caption, const QString& field,
                       const QRect& geometry);
    // The control focused after insert or edit.
    void setFirstField(QWidget* control) { firstField_ = control; }

    KeyGenerator gerarCodigo;

  protected:
    virtual void DBNavigator1BeforeAction(NavButton button);
    virtual void DBNavigator1Click(NavButton button);
    void keyPressEvent(QKeyEvent* event) override;
    // Shows what the file holds now (a change made elsewhere since the rows were read).
    void showEvent(QShowEvent* event) override;
    // Closing (Esc or the window's close) while a row is typed asks the standard save question:
    // Yes posts the row and closes (a refused post keeps the dialog open), No drops it.
    void reject() override;

  private:
    QRect captionRect(const QRect& edit) const;
    ds::DataSource* source_;
    QString table_;
    QString keyColumn_;
    Panel* panel_;
    DBNavigator* navigator_;
    DBGrid* grid_;
    QPointer<QWidget> firstField_;
};

} // namespace ui
