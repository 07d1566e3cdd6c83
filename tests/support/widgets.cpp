#include "support/widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace testkit {

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 128 && ch.isPrint()) {
            QTest::keyClick(widget, ch.toLatin1());
            continue;
        }
        // A key event that carries only its text, as an input method delivers it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, key, modifiers);
}

bool showScreen(QWidget* screen)
{
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    screen->show();
    screen->activateWindow();
    return QTest::qWaitForWindowActive(screen);
}

void clickPicture(QWidget* screen, const QString& name)
{
    QWidget* picture = screen->findChild<QWidget*>(name);
    ASSERT_NE(picture, nullptr) << name.toStdString();
    ASSERT_TRUE(picture->isVisible()) << name.toStdString();
    QTest::mouseClick(picture, Qt::LeftButton);
}

void waitEvents(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

WarningCatcher::WarningCatcher()
{
    caught().clear();
    previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            caught() << text;
    });
}

WarningCatcher::~WarningCatcher()
{
    qInstallMessageHandler(previous_);
}

QStringList& WarningCatcher::caught()
{
    static QStringList list;
    return list;
}

} // namespace testkit
