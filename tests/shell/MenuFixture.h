#pragma once
// A program folder in a temporary directory with a copy of the empty database as dados.mdb, the
// program started on it through the scripted dialog seam, and helpers to point and click.
#include "data/uTabelas.h"
#include "platform/db/Connection.h"
#include "shell/Programa.h"
#include "shell/uAtualizaBD.h"
#include "shell/uMenu.h"
#include "support/ScriptedDialogs.h"
#include "support/widgets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace menutest {

inline QString emptyDatabase()
{
    return QDir(QString::fromLocal8Bit(qgetenv("TRILHAMAR_PROGRAM_DIR")))
        .filePath(QStringLiteral("dados_vazio.mdb"));
}

// A program folder; the forced upgrade is counted instead of run.
class ProgramFolder : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(emptyDatabase(), databasePath())) << emptyDatabase().toStdString();
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        previousUpgrade = IniciarAtualizacaoForcada;
        IniciarAtualizacaoForcada = [this] { ++forcedUpgrades; };
        previousEnd = EncerrarAplicacao;
        EncerrarAplicacao = EncerrarPrograma;
    }
    void TearDown() override
    {
        FinalizarPrograma();
        IniciarAtualizacaoForcada = previousUpgrade;
        EncerrarAplicacao = previousEnd;
    }

    QString folder() const { return dir.path(); }
    QString databasePath() const { return dir.filePath(QStringLiteral("dados.mdb")); }

    // The pointer moves over a widget of the main window.
    static void pointAt(const QString& name)
    {
        QWidget* target = frmMenu ? frmMenu->findChild<QWidget*>(name) : nullptr;
        ASSERT_NE(target, nullptr) << name.toStdString();
        const QPointF local(3, 3);
        QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }

    QTemporaryDir dir;
    testkit::ScriptedDialogs dialogs;
    int forcedUpgrades = 0;
    std::function<void()> previousUpgrade;
    std::function<void()> previousEnd;
};

// The program started on a good database.
class Menu : public ProgramFolder {
  protected:
    void SetUp() override
    {
        ProgramFolder::SetUp();
        ASSERT_TRUE(IniciarPrograma({}, folder()));
        ASSERT_NE(frmMenu, nullptr);
        ASSERT_NE(DM, nullptr);
    }

    template <typename T = QWidget> T* widget(const QString& name) const
    {
        T* found = frmMenu->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    void click(const QString& name) const
    {
        QWidget* target = widget(name);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }

    // Runs the event loop with the action posted into it; the loop's result, or -1 when the
    // action did not end it (the loop is then ended from outside).
    static int runLoopWith(const std::function<void()>& action)
    {
        QTimer::singleShot(0, action);
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, [] {
            if (!ProgramaEncerrando())
                QCoreApplication::exit(-1);
        });
        QTimer::singleShot(0, [&safety] { safety.start(0); });
        return QApplication::exec();
    }
};

} // namespace menutest
