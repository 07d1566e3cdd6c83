#pragma once
// A screen shows what the file holds: when it is shown, when it becomes the active window again,
// after its own saves and when it consults, each dataset it shows is read again if its table
// changed since that dataset's last read, whoever changed it (the SQL console, another dataset,
// another program). Unchanged, nothing is read.
class QWidget;

namespace ds {
class DataSet;
}

namespace ui {

// The tables the window shows through its data sources and data-aware controls, with the
// datasets their lookup fields read from; each one read again when the file changed since its
// last read (a dataset being typed into is left alone).
void refreshShownData(QWidget* window);

// Keeps an open window following the file: whenever it becomes the active window again, and
// right after one of its datasets leaves editing (its own save), what it shows is read again
// where the table changed. Lives as long as the window.
void followFile(QWidget* window);

} // namespace ui
