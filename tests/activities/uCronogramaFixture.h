#pragma once
// The calendar screen over a program folder of its own: calendar items put into the file before
// the data module opens it, photo files made by the test, the screen shown offscreen and driven
// by clicks and keys, and the file read back by another connection.
#include "activities/uCronograma.h"
#include "data/Fixture.h"
#include "platform/db/Clock.h"
#include "platform/image/Jpeg.h"
#include "platform/report/PreviewWindow.h"
#include "support/PreviewCapture.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/widgets.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <optional>

namespace cronogramatest {

inline QDateTime instante()
{
    return QDateTime(QDate(2024, 5, 15), QTime(14, 30, 5));
}

class CalendarFolder : public datatest::ProgramFolder {
  public:
    void SetUp() override
    {
        datatest::ProgramFolder::SetUp();
        db::setClock(&instante);
    }
    void TearDown() override
    {
        delete screen;
        db::setClock({});
        datatest::ProgramFolder::TearDown();
    }

    // A calendar item; dates as stored ("2024-05-10"), empty for none.
    void item(int id, const QString& description, const QString& start, const QString& end, int type = 1,
              int year = 2024, const QString& doneStart = {}, const QString& doneEnd = {})
    {
        db::Connection c(databasePath());
        db::Query q(c);
        q.setSql("INSERT INTO tb_cronograma (idCronograma, descricao, dataprevistainicio, dataprevistafim, "
                 "idTipoAtividade, ano, datarealizadainicio, datarealizadafim) VALUES (:id, :d, :i, :f, :t, "
                 ":a, :ri, :rf)");
        q.bindInt("id", id);
        q.bindText("d", description);
        auto date = [&](const char* name, const QString& v) {
            if (v.isEmpty())
                q.bindValue(name, QVariant());
            else
                q.bindText(name, v);
        };
        date("i", start);
        date("f", end);
        date("ri", doneStart);
        date("rf", doneEnd);
        q.bindInt("t", type);
        q.bindInt("a", year);
        q.execute();
    }

    // Rows of a statement read by another connection, cells joined by '|', null as "null".
    QStringList stored(const QString& select) { return testkit::storedRows(databasePath(), select); }

    // A JPEG of one colour below the program folder ("img/atv/ATV012_2.jpg" or a chosen file).
    QString picture(const QString& relative, const QSize& size, const QColor& colour)
    {
        const QString path = QDir(folder()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QImage img(size, QImage::Format_RGB888);
        img.fill(colour);
        image::writeJpegFile(img, path, 100);
        return path;
    }
    QString photoFile(int key, int n) const
    {
        return QDir(folder()).filePath(
            QStringLiteral("img/atv/ATV%1_%2.jpg").arg(key, 3, 10, QChar('0')).arg(n));
    }

    // Shows the screen as the menu would (offscreen, not modally), the module open.
    TfrmCronograma* show()
    {
        if (!DM)
            openModule();
        screen = new TfrmCronograma();
        EXPECT_TRUE(testkit::showScreen(screen));
        testkit::waitEvents();
        return screen;
    }

    void click(const QString& name)
    {
        testkit::clickPicture(screen, name);
        testkit::waitEvents();
    }
    bool shown(const QString& name) const
    {
        QWidget* w = screen->findChild<QWidget*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w && w->isVisible();
    }
    // Whether a control shows whenever its panel shows.
    bool placed(QWidget* w) const { return !w->isHidden(); }

    TfrmCronograma* screen = nullptr;
};

} // namespace cronogramatest
