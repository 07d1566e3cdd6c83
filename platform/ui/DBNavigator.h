#pragma once
// The record navigator: a chosen set of buttons among first, prior, next, last, insert,
// delete, edit, post and cancel, with hints, a before-action hook and a click event.
#include "platform/dataset/DataSet.h"

#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <functional>

namespace ui {

enum class NavButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel };

class DBNavigator : public QWidget {
    Q_OBJECT
  public:
    explicit DBNavigator(QWidget* parent = nullptr);

    void setDataSource(ds::DataSource* source);
    ds::DataSource* dataSource() const { return source_; }
    // The buttons shown, in this order across the navigator's width.
    void setVisibleButtons(const QList<NavButton>& buttons);
    QList<NavButton> visibleButtons() const { return visible_; }
    // Hints in the order of the visible buttons.
    void setHints(const QStringList& hints);
    QToolButton* button(NavButton which) const;

    // Runs one button's action as a click would: the before-action hook, the action, the click event.
    void click(NavButton which);

    // Runs before the action; raising stops it.
    std::function<void(NavButton)> beforeAction;
    // Runs after the action.
    std::function<void(NavButton)> onClick;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layoutButtons();
    void updateButtons();
    bool act(NavButton which);

    QPointer<ds::DataSource> source_;
    QList<NavButton> visible_;
    QList<QToolButton*> buttons_; // indexed by NavButton
};

QString defaultHint(NavButton which);

} // namespace ui
