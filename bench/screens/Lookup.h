#pragma once
// How the screen benchmark finds what each step names: a control of a screen, by its component
// name. A step that cannot find it stops the benchmark with an error naming it, since a figure
// timed on nothing (a list of one empty page, a period never set) is worse than no figure.
#include <QDate>
#include <QString>
#include <QWidget>
#include <stdexcept>

namespace bench {

// What a step looked for and did not find: the control and the screen, in the message.
class NotFound : public std::runtime_error {
  public:
    explicit NotFound(const QString& message);
};

// The screen's name as the messages give it: its class name, and its component name if any.
QString screenName(const QWidget& screen);

// The control of the screen with that component name; throws NotFound when there is none.
QWidget& control(QWidget& screen, const QString& name);

// The same, when the step needs a control of a given kind: one of another kind is not it.
template <class T> T& control(QWidget& screen, const QString& name)
{
    QWidget& w = control(screen, name);
    if (auto* t = qobject_cast<T*>(&w))
        return *t;
    throw NotFound(QStringLiteral("o controle %1 da tela %2 não é um %3")
                       .arg(name, screenName(screen), QString::fromLatin1(T::staticMetaObject.className())));
}

// Clicks a button or a picture as the program's handlers hear it.
void click(QWidget& screen, const QString& name);

// Sets a date through the program's date picker, and checks that the picker shows it.
void setDate(QWidget& screen, const QString& name, const QDate& date);

} // namespace bench
