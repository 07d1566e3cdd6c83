#pragma once
// A drop-down list without typing that announces when its list closes (CloseUp), after a choice
// made in the list has been applied. Arrow keys on the closed list change the entry without
// announcing it.
#include <QComboBox>

namespace ui {

class DropDownList : public QComboBox {
    Q_OBJECT
  public:
    explicit DropDownList(QWidget* parent = nullptr);

    void hidePopup() override;

  signals:
    // The list closed; the entry chosen in it, if any, is already the current one.
    void closeUp();
};

} // namespace ui
