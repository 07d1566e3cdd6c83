// Program entry: the application and its one window.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Trilhamar");
    QApplication::setApplicationDisplayName("Trilhamar");

    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setFixedSize(884, 664);
    window.setWindowTitle("Trilhamar");
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    window.move(screen.center() - window.rect().center());
    window.show();
    return app.exec();
}
