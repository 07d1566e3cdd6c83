/*
 * Helpers that find a named control inside a screen and drive it: clicking, setting a date, or
 * checking its kind. Each one throws NotFound with the control's and screen's names instead of
 * going on with nothing.
 */
#include "Lookup.h"

#include "platform/ui/Controls.h"

#include <QAbstractButton>

namespace bench {

NotFound::NotFound(const QString& message) : std::runtime_error(message.toStdString())
{
}

QString screenName(const QWidget& screen)
{
    // A screen of class TfrmX with no object name, or one named "TfrmX", gives "TfrmX". If it is
    // named "a", it gives "TfrmX (a)".
    const QString className = QString::fromLatin1(screen.metaObject()->className());
    if (screen.objectName().isEmpty() || screen.objectName() == className)
        return className;
    return QStringLiteral("%1 (%2)").arg(className, screen.objectName());
}

QWidget& control(QWidget& screen, const QString& name)
{
    // findChild searches all descendants, not only direct children, and returns the first widget
    // with that object name.
    if (auto* w = screen.findChild<QWidget*>(name))
        return *w;
    throw NotFound(QStringLiteral("controle %1 não encontrado na tela %2").arg(name, screenName(screen)));
}

void click(QWidget& screen, const QString& name)
{
    QWidget& w = control(screen, name);
    // Buttons go through QAbstractButton::click, so handlers see a real click. A Picture only has
    // its clicked signal emitted. Any other kind is an error.
    if (auto* button = qobject_cast<QAbstractButton*>(&w))
        button->click();
    else if (auto* picture = qobject_cast<ui::Picture*>(&w))
        emit picture->clicked();
    else
        throw NotFound(
            QStringLiteral("o controle %1 da tela %2 não é clicável").arg(name, screenName(screen)));
}

void setDate(QWidget& screen, const QString& name, const QDate& date)
{
    auto& picker = control<ui::DatePicker>(screen, name);
    // A date the picker does not take would be refused by the screen, and the step timed on nothing.
    QDate shown;
    // Invalid dates, or dates before the picker's minimum, are never passed to the picker. The
    // check below then throws unless the picker already shows that date.
    if (date.isValid() && date >= picker.minimumDate())
        picker.setDate(date);
    if (!picker.shownDate(&shown) || shown != date)
        throw NotFound(QStringLiteral("o controle %1 da tela %2 não aceitou a data %3")
                           .arg(name, screenName(screen), date.toString(QStringLiteral("dd/MM/yyyy"))));
}

} // namespace bench
