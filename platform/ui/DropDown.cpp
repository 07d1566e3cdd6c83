#include "platform/ui/DropDown.h"

#include <QAbstractItemView>
#include <QTimer>

namespace ui {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
}

void DropDownList::hidePopup()
{
    // Qt also calls this when the combo itself hides: only a list that was open closes up.
    const bool wasOpen = view() && view()->isVisible();
    QComboBox::hidePopup();
    // The list hides before the entry clicked in it is made current; CloseUp comes after that.
    if (wasOpen)
        QTimer::singleShot(0, this, [this] { emit closeUp(); });
}

} // namespace ui
