#pragma once
// A program folder with its own dados.mdb, the clock fixed on 15/05/2024, and the member
// screen opened on it; helpers to put rows in, read the file back and drive the screen.
#include "data/Fixture.h"
#include "platform/db/Clock.h"
#include "platform/image/Jpeg.h"
#include "records/uDesbravador.h"
#include "shell/uParametros.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/widgets.h"

#include <QApplication>
#include <QTest>
#include <functional>

namespace membertest {

inline QDateTime agora()
{
    return QDateTime(QDate(2024, 5, 15), QTime(10, 30));
}

// The scripted seam that also runs a look-around just before each message box is answered.
class WatchingDialogs : public testkit::ScriptedDialogs {
  public:
    std::function<void(const ui::Question&)> beforeMessage;
    ui::Answer message(const ui::Question& question) override
    {
        if (beforeMessage)
            beforeMessage(question);
        return ScriptedDialogs::message(question);
    }
};

class MemberFolder : public datatest::ProgramFolder {
  public:
    void SetUp() override
    {
        datatest::ProgramFolder::SetUp();
        db::setClock(&agora);
        AbrirCadastroParametros = [] { AbrirParametros(); }; // as the program's wiring does
    }
    void TearDown() override
    {
        delete screen;
        screen = nullptr;
        AbrirCadastroParametros = nullptr;
        db::setClock({});
        datatest::ProgramFolder::TearDown();
    }

    // A member with the given name and extra columns ("Sexo = 'F', Ativo = 0").
    void member(int id, const QString& name, const QString& extra = QStringLiteral("Ativo = 1"))
    {
        run(QStringLiteral("INSERT INTO tb_desbravador (idDesbravador, Nome) VALUES (%1, '%2')")
                .arg(id)
                .arg(name));
        if (!extra.isEmpty())
            run(QStringLiteral("UPDATE tb_desbravador SET %1 WHERE idDesbravador = %2").arg(extra).arg(id));
    }

    // Statements on the file: through the data module's own connection once it is open.
    void run(const QString& statement)
    {
        if (DM) {
            DM->Conexao->execute(statement);
            return;
        }
        sql(statement);
    }

    // Rows of a query read by a connection of the test's own: cells joined by '|', null as "null".
    QStringList rows(const QString& statement) { return testkit::storedRows(databasePath(), statement); }

    // A JPEG of the given size and colour in the test folder (outside the program's img).
    QString jpeg(const QString& name, int width, int height, const QColor& colour = Qt::darkCyan)
    {
        QImage picture(width, height, QImage::Format_RGB888);
        picture.fill(colour);
        const QString path = dir_.filePath(name);
        image::writeJpegFile(picture, path, 95);
        return path;
    }
    QString photoPath(const QString& key) const
    {
        return dir_.filePath(QStringLiteral("img/dbv/") + key + QStringLiteral(".jpg"));
    }

    void open()
    {
        if (!DM)
            openModule();
        screen = new TfrmDesbravador();
        ASSERT_TRUE(testkit::showScreen(screen));
    }

    ui::Picture* picture(const QString& name) const { return screen->findChild<ui::Picture*>(name); }
    void click(const QString& name)
    {
        ui::Picture* p = picture(name);
        ASSERT_NE(p, nullptr) << name.toStdString();
        ASSERT_TRUE(p->isVisible()) << name.toStdString();
        QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }
    // The toolbar pictures that show, sorted.
    QStringList visibleToolbar() const
    {
        QStringList out;
        for (ui::Picture* p : screen->pnControle->findChildren<ui::Picture*>())
            if (p->isVisible())
                out << p->objectName();
        out.sort();
        return out;
    }
    // What a click at the fee button's place reaches: the live picture or its greyed twin.
    QString feeButtonUnderMouse() const
    {
        ui::Picture* live = picture(QStringLiteral("btMensalidade"));
        QWidget* w = screen->pnControle->childAt(live->geometry().center());
        return w ? w->objectName() : QString();
    }
    void retype(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        testkit::typeText(edit, text);
    }

    TfrmDesbravador* screen = nullptr;
};

} // namespace membertest
