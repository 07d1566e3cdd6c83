/*
 * Draws a row of record navigation buttons for a data source's dataset and runs each button's
 * dataset action. The constructor makes one tool button per NavButton with painted icons, and
 * setVisibleButtons picks which ones are shown and their order across the width. updateButtons
 * enables each button from the dataset's state and position, and it reruns on state changes, row
 * changes and after every click. A click runs beforeAction, then act, which may cancel itself,
 * then onClick, then the button refresh.
 */
#include "platform/ui/DBNavigator.h"

#include "platform/ui/DataLink.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RecordActions.h"
#include "platform/ui/Style.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

// This must equal the number of NavButton values: buttons_ and the names table are indexed by
// int(NavButton).
constexpr int kButtonCount = 9;

// Each icon is painted on a 20x20 transparent pixmap. Arrow triangles are 6 wide starting at x and
// span y 4 to 16; First, for example, has a bar at x 4 to 6 and a left triangle from 8 to 14.
QIcon glyph(NavButton which, const QColor& colour)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    auto triangle = [&](double x, bool left) {
        QPainterPath path;
        if (left) {
            path.moveTo(x + 6, 4);
            path.lineTo(x, 10);
            path.lineTo(x + 6, 16);
        } else {
            path.moveTo(x, 4);
            path.lineTo(x + 6, 10);
            path.lineTo(x, 16);
        }
        path.closeSubpath();
        p.drawPath(path);
    };
    // The round-capped pen is used for the line glyphs; the filled triangles and bars use the
    // brush with no pen.
    QPen stroke(colour, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (which) {
    case NavButton::First:
        p.drawRect(QRectF(4, 4, 2, 12));
        triangle(8, true);
        break;
    case NavButton::Prior:
        triangle(7, true);
        break;
    case NavButton::Next:
        triangle(7, false);
        break;
    case NavButton::Last:
        triangle(6, false);
        p.drawRect(QRectF(14, 4, 2, 12));
        break;
    case NavButton::Insert:
        p.setPen(stroke);
        p.drawLine(QPointF(10, 4), QPointF(10, 16));
        p.drawLine(QPointF(4, 10), QPointF(16, 10));
        break;
    case NavButton::Delete:
        p.setPen(stroke);
        p.drawLine(QPointF(4, 10), QPointF(16, 10));
        break;
    case NavButton::Edit: {
        p.setPen(stroke);
        p.drawLine(QPointF(5, 15), QPointF(14, 6));
        // A thinner pen draws the line under the pencil.
        p.setPen(QPen(colour, 1.5));
        p.drawLine(QPointF(4, 17), QPointF(9, 17));
        break;
    }
    case NavButton::Post:
        p.setPen(stroke);
        p.drawPolyline(QPolygonF({QPointF(4, 10), QPointF(8, 14), QPointF(16, 5)}));
        break;
    case NavButton::Cancel:
        p.setPen(stroke);
        p.drawLine(QPointF(5, 5), QPointF(15, 15));
        p.drawLine(QPointF(5, 15), QPointF(15, 5));
        break;
    }
    return QIcon(pixmap);
}

QString buttonName(NavButton which)
{
    // The order must follow NavButton, because the lookup is by int(which).
    static const char* names[] = {"first",  "prior", "next", "last",  "insert",
                                  "delete", "edit",  "post", "cancel"};
    return QString::fromLatin1(names[int(which)]);
}

} // namespace

// Gives the default tooltip for each button, or an empty string for a value outside the enum.
QString defaultHint(NavButton which)
{
    switch (which) {
    case NavButton::First:
        return QStringLiteral("Primeiro registro");
    case NavButton::Prior:
        return QStringLiteral("Registro anterior");
    case NavButton::Next:
        return QStringLiteral("Próximo registro");
    case NavButton::Last:
        return QStringLiteral("Último registro");
    case NavButton::Insert:
        return QStringLiteral("Inserir registro");
    case NavButton::Delete:
        return QStringLiteral("Excluir registro");
    case NavButton::Edit:
        return QStringLiteral("Editar registro");
    case NavButton::Post:
        return QStringLiteral("Gravar registro");
    case NavButton::Cancel:
        return QStringLiteral("Cancelar edição");
    }
    return {};
}

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent)
{
    for (int i = 0; i < kButtonCount; ++i) {
        // The loop index is cast to NavButton, so buttons_[i] is the button for NavButton(i).
        const auto which = NavButton(i);
        auto* b = new QToolButton(this);
        b->setObjectName(buttonName(which));
        b->setAutoRaise(false);
        // With no focus, a click does not take the focus from the edited control.
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(defaultHint(which));
        QIcon icon = glyph(which, style::primary);
        // The disabled state uses a muted copy of the same glyph.
        icon.addPixmap(glyph(which, style::muted).pixmap(20, 20), QIcon::Disabled);
        b->setIcon(icon);
        b->setIconSize(QSize(16, 16));
        // which is captured by value, so each button clicks its own action.
        connect(b, &QToolButton::clicked, this, [this, which] { click(which); });
        buttons_ << b;
    }
    setFocusPolicy(Qt::TabFocus);
    // All nine buttons are shown by default, in enum order.
    setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last,
                       NavButton::Insert, NavButton::Delete, NavButton::Edit, NavButton::Post,
                       NavButton::Cancel});
}

void DBNavigator::setDataSource(ds::DataSource* source)
{
    // This drops every connection from the old source to this widget, the lambda included.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source) {
        connect(source, &ds::DataSource::stateChanged, this, &DBNavigator::updateButtons);
        // A null field means another row or a fresh read, which can change the position; edits of
        // single fields cannot, so they are ignored.
        connect(source, &ds::DataSource::dataChanged, this, [this](ds::Field* f) {
            if (!f)
                updateButtons();
        });
    }
    updateButtons();
}

void DBNavigator::setVisibleButtons(const QList<NavButton>& buttons)
{
    visible_ = buttons;
    for (int i = 0; i < kButtonCount; ++i)
        buttons_[i]->setVisible(buttons.contains(NavButton(i)));
    layoutButtons();
}

void DBNavigator::setHints(const QStringList& hints)
{
    // Hints pair with the visible order: hints[0] goes to the first visible button. Extra hints
    // are ignored, and buttons without a hint keep their tooltip.
    for (int i = 0; i < visible_.size() && i < hints.size(); ++i)
        button(visible_[i])->setToolTip(hints[i]);
}

QToolButton* DBNavigator::button(NavButton which) const
{
    // There is no range check; the index is the enum value.
    return buttons_[int(which)];
}

void DBNavigator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void DBNavigator::layoutButtons()
{
    // An empty list returns early, which also avoids dividing by zero.
    if (visible_.isEmpty())
        return;
    const int n = visible_.size();
    for (int i = 0; i < n; ++i) {
        // Integer division spreads the remainder: at width 100 with 3 buttons, the edges fall at
        // 0, 33, 66 and 100, so the widths are 33, 33 and 34.
        const int left = width() * i / n;
        const int right = width() * (i + 1) / n;
        button(visible_[i])->setGeometry(left, 0, right - left, height());
    }
}

void DBNavigator::updateButtons()
{
    ds::DataSet* set = source_ ? source_->dataSet() : nullptr;
    const bool active = set && set->isActive();
    const bool editing = active && set->isEditing();
    const bool browsing = active && !editing;
    // A closed or missing dataset counts as empty and at both ends, and not browsing, so every
    // button is disabled.
    const bool empty = !active || set->isEmpty();
    // recNo <= 1 also marks the first row as the start when bof is not set.
    const bool atStart = !active || set->bof() || set->recNo() <= 1;
    const bool atEnd = !active || set->eof() || set->recNo() >= set->recordCount();
    button(NavButton::First)->setEnabled(browsing && !atStart);
    button(NavButton::Prior)->setEnabled(browsing && !atStart);
    button(NavButton::Next)->setEnabled(browsing && !atEnd);
    button(NavButton::Last)->setEnabled(browsing && !atEnd);
    button(NavButton::Insert)->setEnabled(browsing);
    button(NavButton::Delete)->setEnabled(browsing && !empty);
    button(NavButton::Edit)->setEnabled(browsing && !empty);
    button(NavButton::Post)->setEnabled(editing);
    button(NavButton::Cancel)->setEnabled(editing);
}

void DBNavigator::click(NavButton which)
{
    // A click from code follows the same enabled rules as the mouse.
    if (!button(which)->isEnabled())
        return;
    // An exception from beforeAction propagates, so act and onClick do not run.
    if (beforeAction)
        beforeAction(which);
    // A cancelled action skips onClick and the refresh.
    if (!act(which))
        return;
    if (onClick)
        onClick(which);
    // The refresh runs even if no signal from the source followed the action.
    updateButtons();
}

bool DBNavigator::act(NavButton which)
{
    ds::DataSet* set = source_ ? source_->dataSet() : nullptr;
    if (!set)
        return false;
    switch (which) {
    case NavButton::First:
        set->first();
        break;
    case NavButton::Prior:
        set->prior();
        break;
    case NavButton::Next:
        set->next();
        break;
    case NavButton::Last:
        set->last();
        break;
    case NavButton::Insert:
        set->insert();
        break;
    case NavButton::Delete:
        // Either a failed row check or a No answer cancels the delete and returns false.
        if (!rowStillThere(set, QStringLiteral("Confirmação")) ||
            !ask(QStringLiteral("Excluir registro?"), QStringLiteral("Confirmação"), Icon::Question))
            return false;
        set->remove();
        break;
    case NavButton::Edit:
        set->edit();
        break;
    case NavButton::Post:
        // Values typed into controls but not yet written reach their fields before post.
        commitEdits(window());
        set->post();
        break;
    case NavButton::Cancel:
        set->cancel();
        break;
    }
    return true;
}

} // namespace ui
