#pragma once
// What a grid's cell-draw hook receives, and the striped look of the list grids.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QVariant>
#include <functional>

class QPainter;

namespace ui {

struct CellDraw {
    QPainter* painter = nullptr;
    QRect rect;
    int row = 0;    // 0-based row of the grid
    int recNo = 0;  // the row's record number in the dataset's present order and filter, from 1
    int column = 0; // visible column index
    QString field;  // the column's field name
    QString text;   // what the cell shows
    bool selected = false;
    bool focused = false;
    bool fixed = false; // a title cell
    // Set by the hook; an invalid colour keeps the grid's own.
    QColor background;
    QColor foreground;
    QFont font;
    bool fontSet = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The hook painted the cell itself; the grid then draws nothing more.
    bool handled = false;
    // The drawn row's value of any field of the dataset.
    std::function<QVariant(const QString& field)> value;
};

using CellDrawHook = std::function<void(CellDraw& cell)>;

// Cells in no special state: white on odd record numbers, the info background on even ones.
// Selected, focused and title cells keep the grid's colours.
void PintaGradeZebrada(CellDraw& cell);

} // namespace ui
