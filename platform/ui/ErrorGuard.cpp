#include "platform/ui/ErrorGuard.h"

#include "platform/dataset/DataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"

namespace ui {

QString errorText(const std::exception& error)
{
    if (const auto* e = dynamic_cast<const db::DatabaseError*>(&error))
        return db::userMessage(*e);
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
    } catch (const ds::SaveRefused&) {
        // The user has just chosen not to save: there is nothing more to say.
    } catch (const std::exception& error) {
        showError(errorText(error));
    } catch (...) {
        showError(QStringLiteral("Erro inesperado."));
    }
    return true;
}

} // namespace ui
