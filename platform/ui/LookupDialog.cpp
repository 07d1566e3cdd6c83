/*
 * Builds a fixed-size modal dialog over one dataset, bound through its own DataSource named "ds".
 * The caller adds edits after construction; the first edit added becomes the focus target after
 * insert or edit. The navigator's before-action draws a new row's key just before a post, and its
 * click handler then moves the focus. Showing the dialog refreshes the data it shows, and closing
 * it asks about a typed row before the dialog goes.
 */
#include "platform/ui/LookupDialog.h"

#include "platform/ui/Screen.h"
#include "platform/ui/ShownData.h"
#include "platform/ui/Style.h"

#include <QKeyEvent>

namespace ui {

LookupDialog::LookupDialog(ds::DataSet* dataSet, const QString& table, const QString& keyColumn,
                           const QString& panelTitle, QWidget* parent, const QSize& size)
    : QDialog(parent), source_(new ds::DataSource(dataSet, this)), table_(table), keyColumn_(keyColumn)
{
    followFile(this);
    source_->setObjectName(QStringLiteral("ds"));
    setFixedSize(size);
    setModal(true);
    // The dialog deletes itself once closed, so a caller must not use its pointer after close.
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    // The title panel is 52 pixels high, and the 2-pixel accent rule starts right under it at y
    // 52.
    panel_ = make<Panel>(this, QStringLiteral("Panel1"), QRect(0, 0, size.width(), 52));
    panel_->setColor(Qt::white);
    panel_->setFrameShape(QFrame::NoFrame);
    panel_->setCaptionFont(style::font(30, true, true), QColor(0xb4, 0xbc, 0xc2));
    panel_->setCaption(panelTitle, Qt::AlignRight | Qt::AlignVCenter);
    panel_->setFocusPolicy(Qt::ClickFocus);
    auto* rule = make<QFrame>(this, QStringLiteral("Bevel1"), QRect(0, 52, size.width(), 2));
    rule->setAutoFillBackground(true);
    QPalette rp = rule->palette();
    rp.setColor(QPalette::Window, style::accent);
    rule->setPalette(rp);

    navigator_ = make<DBNavigator>(this, QStringLiteral("DBNavigator1"), QRect(8, 158, 180, 26));
    navigator_->setVisibleButtons(
        {NavButton::Insert, NavButton::Delete, NavButton::Edit, NavButton::Post, NavButton::Cancel});
    navigator_->setDataSource(source_);
    navigator_->beforeAction = [this](NavButton b) { DBNavigator1BeforeAction(b); };
    navigator_->onClick = [this](NavButton b) { DBNavigator1Click(b); };

    // The grid fills what is left below the navigator; at the default 436 by 384 it is 420 by 184.
    grid_ =
        make<DBGrid>(this, QStringLiteral("DBGrid1"), QRect(8, 192, size.width() - 16, size.height() - 200));
    grid_->setReadOnly(true);
    grid_->setDataSource(source_);
    grid_->onDrawColumnCell = PintaGradeZebrada;
}

// A caption over its edit: a little wider than a narrow edit, never past the dialog's right edge.
QRect LookupDialog::captionRect(const QRect& edit) const
{
    // Example: an edit at left 8 with width 60 ends at 67, so right = min(107, 428) = 107 and the
    // caption is 100 wide and sits 17 pixels above the edit.
    const int right = qMin(edit.right() + 40, width() - 8);
    return QRect(edit.left(), edit.top() - 17, qMax(edit.width(), right - edit.left() + 1), 16);
}

DBEdit* LookupDialog::addEdit(const QString& name, const QString& caption, const QString& field,
                              const QRect& geometry)
{
    auto* label = make<QLabel>(this, name + QStringLiteral("Label"), captionRect(geometry));
    label->setText(caption);
    auto* edit = make<DBEdit>(this, name, geometry);
    label->setBuddy(edit); // names the field in the questions about it
    edit->bind(source_, field);
    // Only the first edit added becomes the focus target, unless setFirstField picks another
    // control.
    if (!firstField_)
        firstField_ = edit;
    return edit;
}

DBEdit* LookupDialog::addKeyEdit(const QString& name, const QString& caption, const QString& field,
                                 const QRect& geometry)
{
    auto* label = make<QLabel>(this, name + QStringLiteral("Label"), captionRect(geometry));
    label->setText(caption);
    auto* edit = make<DBEdit>(this, name, geometry);
    label->setBuddy(edit);
    edit->bind(source_, field);
    // Click-only focus keeps Tab from stopping on the key, which the user never types.
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setReadOnly(true);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, QColor(192, 192, 192));
    edit->setPalette(p);
    return edit;
}

void LookupDialog::DBNavigator1BeforeAction(NavButton button)
{
    // drawKey acts only on a row in Insert state, so editing an existing row keeps its key; it
    // throws if gerarCodigo is empty.
    if (button == NavButton::Post)
        drawKey(source_->dataSet(), table_, keyColumn_, gerarCodigo);
}

void LookupDialog::DBNavigator1Click(NavButton button)
{
    switch (button) {
    case NavButton::Insert:
    case NavButton::Edit:
        if (firstField_)
            firstField_->setFocus();
        break;
    case NavButton::Post:
    case NavButton::Cancel:
    case NavButton::Delete:
        // Moving the focus to the panel takes it off the edits once the row is no longer being
        // typed.
        panel_->setFocus();
        break;
    default:
        break;
    }
}

void LookupDialog::showEvent(QShowEvent* event)
{
    // The data is refreshed before the base class shows the window, so the first paint already
    // shows the file's current rows.
    refreshShownData(this);
    QDialog::showEvent(event);
}

void LookupDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter does not close the dialog; Esc does, as on any dialog window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The base handler is skipped, so Enter never triggers the default-button accept.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void LookupDialog::reject()
{
    ds::DataSet* set = source_->dataSet();
    // Saving on close follows the navigator's Post in order: commit the edits' text, draw the key,
    // then post. A row saved by closing therefore gets a key just like one saved with the
    // navigator.
    const bool leave = leaveTypedRow(set, holdsTypedValues(set, this), [this, set] {
        if (!confirmSave())
            return;
        commitEdits(this);
        DBNavigator1BeforeAction(NavButton::Post);
        set->post();
    });
    // The dialog closes only when leaveTypedRow allows leaving the row.
    if (leave)
        QDialog::reject();
}

} // namespace ui
