#include "platform/ui/ErrorGuard.h"

#include "platform/ui/Dialogs.h"

namespace ui {

QString errorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

void showError(const QString& message)
{
    // The caption is the program's name, which the program gives the application.
    inform(message, QGuiApplication::applicationDisplayName(), Icon::Stop);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showError(errorText(error));
    } catch (...) {
        showError(QStringLiteral("Erro inesperado."));
    }
    return true;
}

} // namespace ui
