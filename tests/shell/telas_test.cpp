// The menu items wired to the screens of the other subsystems open them.
#include "MenuFixture.h"
#include "reports/uRelatorioGeral.h"
#include "shell/Telas.h"

namespace menutest {

class WiredMenu : public ProgramFolder {
  protected:
    void SetUp() override
    {
        ProgramFolder::SetUp();
        ASSERT_TRUE(IniciarPrograma(LigarTelas, folder()));
    }
    void pointAt(const QString& name) const
    {
        QWidget* target = frmMenu->findChild<QWidget*>(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
    void click(const QString& name) const
    {
        QWidget* target = frmMenu->findChild<QWidget*>(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }
};

TEST_F(WiredMenu, RelatorioGeralItemOpensItsScreen)
{
    QString opened;
    dialogs.onModal([&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
    pointAt(QStringLiteral("imgSecretariaUp"));
    pointAt(QStringLiteral("imgRelatorioGeral"));
    click(QStringLiteral("imgRelatorioGeralUp"));
    testkit::waitEvents();
    EXPECT_EQ(opened, QStringLiteral("TfrmRelatorioGeral"));
}

TEST_F(WiredMenu, UnitsCornerAndEvaluationItemsOpenTheirScreens)
{
    struct Case {
        const char* plain;
        const char* twin;
        const char* screen;
    };
    const Case cases[] = {
        {"imgUnidades", "imgUnidadesUp", "TfrmUnidade"},
        {"imgCantinhoUnidade", "imgCantinhoUnidadeUp", "TfrmCantinhoUnidade"},
        {"imgItemFichaAvaliacao", "imgItemFichaAvaliacaoUp", "TfrmItemFichaAvaliacao"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twin);
        QString opened;
        dialogs.onModal([&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
        pointAt(QStringLiteral("imgSecretariaUp"));
        pointAt(QString::fromLatin1(c.plain));
        click(QString::fromLatin1(c.twin));
        testkit::waitEvents();
        EXPECT_EQ(opened, QString::fromLatin1(c.screen));
    }
}

} // namespace menutest
