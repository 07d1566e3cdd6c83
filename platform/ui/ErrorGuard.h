#pragma once
// The error guard: an exception that escapes an event handler is caught here, shown in an
// error box and the user carries on. Nothing crosses Qt's event loop.
#include <QApplication>
#include <exception>

namespace ui {

// The text an error box shows for an exception.
QString errorText(const std::exception& error);
// Shows the error box: the message, the application's display name as caption, stop icon, OK.
void showError(const QString& message);

class Application : public QApplication {
    Q_OBJECT
  public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace ui
