/*
 * A test folder with its own database for the club, search and birthday screens. SetUp fixes the
 * report clock and TearDown deletes the screen shown, then clears the clock before the base
 * tear-down. Rows are inserted and read back through connections of their own, separate from the
 * program's datasets. JPEG pictures are made on the spot under escolhas/, and the one screen
 * passed to show is kept in screen_ until TearDown.
 */
#pragma once
// A program folder with its own dados.mdb for the club, search and birthday screens: a few
// members and units, the report clock fixed, pictures made on the spot, and the file read back
// through a connection of its own.
#include "data/Fixture.h"
#include "platform/db/Clock.h"
#include "platform/image/Jpeg.h"
#include "platform/report/PreviewWindow.h"
#include "support/PreviewCapture.h"
#include "support/Printers.h"
#include "support/widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <optional>
#include <ostream>

namespace clubetest {

inline QDateTime instanteFixo()
{
    // The fixed instant the report clock returns for every test of this fixture.
    return QDateTime(QDate(2011, 3, 10), QTime(9, 15, 0));
}

class ClubFolder : public datatest::ProgramFolder {
  public:
    void SetUp() override
    {
        datatest::ProgramFolder::SetUp();
        db::setClock(&instanteFixo);
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so this also holds when no screen was shown or it
        // was already destroyed. Events flush before the clock is cleared.
        delete screen_.data();
        testkit::waitEvents();
        db::setClock({});
        datatest::ProgramFolder::TearDown();
    }

    // A member row; the yes/no columns the screens read are given.
    void member(int id, const QString& name, bool active, const QVariant& unit = {},
                const QString& extra = {})
    {
        db::Connection c(databasePath());
        db::Query q(c);
        q.setSql("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, idUnidade, Telefone, Endereco) "
                 "VALUES (:id, :nome, :ativo, :unidade, '1133334444', 'Rua A')");
        q.bindInt("id", id);
        q.bindText("nome", name);
        q.bindBool("ativo", active);
        // An invalid unit is bound as NULL; any other value is bound as an integer.
        q.bindValue("unidade", unit.isValid() ? QVariant(unit.toLongLong()) : QVariant());
        q.execute();
        if (!extra.isEmpty())
            c.execute(
                QStringLiteral("UPDATE tb_desbravador SET %1 WHERE idDesbravador = %2").arg(extra).arg(id));
    }
    void unit(int id, const QString& name, const QString& sex, int from = 10, int to = 12)
    {
        db::Connection c(databasePath());
        db::Query q(c);
        q.setSql("INSERT INTO tb_unidade (idUnidade, Nome, Sexo, IdadeInicial, IdadeFinal, Mista) "
                 "VALUES (:id, :nome, :sexo, :de, :ate, 0)");
        q.bindInt("id", id);
        q.bindText("nome", name);
        // A null sex string binds NULL, while an empty non-null string is stored empty.
        q.bindValue("sexo", sex.isNull() ? QVariant() : QVariant(sex));
        q.bindInt("de", from);
        q.bindInt("ate", to);
        q.execute();
    }

    // The first column of each row another connection reads from the file.
    QStringList column(const QString& select)
    {
        db::Connection c(databasePath());
        db::Query q(c);
        q.setSql(select);
        q.open();
        QStringList out;
        for (const db::Row& r : q.rows())
            out << (r.value(0).isNull() ? QStringLiteral("null") : db::valueToString(r.value(0)));
        return out;
    }
    QByteArray blob(const QString& select)
    {
        db::Connection c(databasePath());
        db::Query q(c);
        q.setSql(select);
        q.open();
        // An empty result gives an empty array; otherwise only the first column of the first row
        // is returned.
        return q.isEmpty() ? QByteArray() : q.rows().first().value(0).toByteArray();
    }

    // A JPEG picture file of that size, under the test folder (outside the program's img folder).
    QString picture(const QString& name, int width, int height, QColor colour = QColor(200, 30, 30))
    {
        QImage image(width, height, QImage::Format_RGB888);
        image.fill(colour);
        const QString path = QDir(folder()).filePath(QStringLiteral("escolhas/") + name);
        QDir().mkpath(QFileInfo(path).path());
        image::writeJpegFile(image, path, 90);
        return path;
    }
    QStringList imgFiles() const
    {
        return QDir(QDir(folder()).filePath(QStringLiteral("img"))).entryList(QDir::Files);
    }

    template <typename T> T* show(T* screen)
    {
        // With delete-on-close off, closing the window leaves the object to be checked; TearDown
        // deletes it.
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen_ = screen;
        screen->show();
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen));
        testkit::waitEvents();
        return screen;
    }
    void click(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        testkit::waitEvents();
    }
    void hover(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        // A move with no button is sent straight to the widget, so it gets a hover without moving
        // the real cursor.
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }

    // Becomes null if the screen is destroyed elsewhere, which keeps the delete in TearDown
    // harmless.
    QPointer<QWidget> screen_;
};

} // namespace clubetest
