#pragma once
// A program folder with its own dados.mdb for the units, evaluation-item and unit-corner
// screens: the screen opened offscreen over the data module, driven by keys and mouse, and
// the file read back through a connection of its own.
#include "data/Fixture.h"
#include "platform/db/Query.h"
#include "platform/image/Jpeg.h"
#include "platform/ui/Controls.h"
#include "support/SaveQuestion.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace unidadetest {

class ScreenFolder : public datatest::ProgramFolder {
  public:
    void TearDown() override
    {
        delete screen_;
        testkit::waitEvents();
        datatest::ProgramFolder::TearDown();
    }

    // Opens the data module and the screen, shown and active.
    template <typename T> T* open()
    {
        openModule();
        auto* s = new T();
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s));
        screen_ = s;
        return s;
    }

    QWidget* screen() const { return screen_; }

    // A click on a picture of the screen, which must be showing.
    void click(const QString& name)
    {
        auto* p = screen_->findChild<ui::Picture*>(name);
        ASSERT_NE(p, nullptr) << name.toStdString();
        ASSERT_TRUE(p->isVisible()) << name.toStdString();
        QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        testkit::waitEvents();
    }

    // The names of the toolbar pictures that show, sorted.
    QStringList visibleToolbar() const
    {
        QStringList out;
        auto* bar = screen_->findChild<QWidget*>(QStringLiteral("pnControle"));
        for (ui::Picture* p : bar->findChildren<ui::Picture*>())
            if (p->isVisible())
                out << p->objectName();
        out.sort();
        return out;
    }

    // Types into an edit as the user does: focus, the old text selected away, the new text.
    void retype(QWidget* edit, const QString& text)
    {
        edit->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(edit)) {
            line->selectAll();
            if (!line->text().isEmpty())
                QTest::keyClick(edit, Qt::Key_Delete);
        }
        testkit::typeText(edit, text);
    }

    // Picks a row of a combo's drop-down list with the mouse.
    void pick(QComboBox* combo, int row)
    {
        combo->setFocus();
        combo->showPopup();
        testkit::waitEvents();
        QAbstractItemView* view = combo->view();
        const QModelIndex index = view->model()->index(row, 0);
        ASSERT_TRUE(index.isValid());
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
        testkit::waitEvents();
    }

    QStringList comboItems(QComboBox* combo) const
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    // What another connection reads: one "a|b|c" text per row, "null" for an empty value.
    QStringList rows(const QString& select) const { return testkit::storedRows(databasePath(), select); }

    // A JPEG of that size outside the program folder, as a user would pick it.
    QString picture(const QString& name, int width, int height, QColor colour = QColor(200, 40, 40))
    {
        QDir(folder()).mkpath(QStringLiteral("escolhidas"));
        const QString path = QDir(folder()).filePath(QStringLiteral("escolhidas/") + name);
        QImage image(width, height, QImage::Format_RGB888);
        image.fill(colour);
        image::writeJpegFile(image, path, 90);
        return path;
    }
    QString programFile(const QString& relative) const { return QDir(folder()).filePath(relative); }
    static QSize pictureSize(const QString& path) { return image::readJpegFile(path).size(); }
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

  private:
    QPointer<QWidget> screen_;
};

} // namespace unidadetest
