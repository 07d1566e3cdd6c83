/*
 * Stripes list grids by record number and leaves selected, focused and title cells to the grid.
 */
#include "platform/ui/GridDraw.h"

#include <QApplication>
#include <QPalette>

namespace ui {

void PintaGradeZebrada(CellDraw& cell)
{
    if (cell.selected || cell.focused || cell.fixed)
        return;
    cell.background =
        cell.recNo % 2 == 1 ? QColor(Qt::white) : QApplication::palette().color(QPalette::ToolTipBase);
}

} // namespace ui
