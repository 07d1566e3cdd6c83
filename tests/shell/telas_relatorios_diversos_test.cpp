// The main menu's "Relatórios Diversos" opens the miscellaneous-reports screen.
#include "MenuFixture.h"
#include "reports/uRelatoriosDiversos.h"
#include "shell/Telas.h"

namespace menutest {

// Checks that the imgRelatoriosDiversos item of the menu opens a TfrmRelatoriosDiversos modal. The
// fixture starts the program with LigarTelas on the test folder, and the test records the class
// name of the modal that the dialogs helper reports.
class MiscReportsItem : public ProgramFolder {
  protected:
    void SetUp() override
    {
        ProgramFolder::SetUp();
        ASSERT_TRUE(IniciarPrograma(LigarTelas, folder()));
    }
};

TEST_F(MiscReportsItem, OpensTheMiscellaneousReportsScreen)
{
    QString opened;
    dialogs.onModal([&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
    pointAt(QStringLiteral("imgSecretariaUp"));
    pointAt(QStringLiteral("imgRelatoriosDiversos"));
    // The Up twin is clicked 5,5 inside it, after pointing first at the panel button and then at
    // the plain picture.
    QTest::mouseClick(frmMenu->findChild<QWidget*>(QStringLiteral("imgRelatoriosDiversosUp")), Qt::LeftButton,
                      Qt::NoModifier, QPoint(5, 5));
    testkit::waitEvents();
    EXPECT_EQ(opened, QStringLiteral("TfrmRelatoriosDiversos"));
}

} // namespace menutest
