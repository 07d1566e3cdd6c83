#pragma once
// A screen shows what the file holds: when it is shown, and when it consults, each dataset it
// shows is read again if the file changed since that dataset's last read, whoever changed it
// (the SQL console, another dataset, another program). Unchanged, nothing is read.
class QWidget;

namespace ds {
class DataSet;
}

namespace ui {

// The tables the window shows through its data sources and data-aware controls, with the
// datasets their lookup fields read from; each one read again when the file changed since its
// last read (a dataset being typed into is left alone).
void refreshShownData(QWidget* window);

} // namespace ui
