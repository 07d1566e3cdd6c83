// The SQL console of the main window and the upgrade item, which releases the data module.
#include "MenuFixture.h"
#include "platform/dataset/DataSet.h"
#include "platform/db/Clock.h"
#include "platform/report/Preview.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBGrid.h"
#include "shell/uAtualizaBD.h"
#include "shell/uParametros.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace menutest;

namespace {

class Console : public Menu {
  protected:
    void SetUp() override
    {
        Menu::SetUp();
        DM->Conexao->execute("INSERT INTO tb_desbravador (idDesbravador, Nome, dtNascimento, Ativo) VALUES "
                             "(1, 'Ana', '2009-12-31', 1), (2, 'Bruno', '2010-01-01', 1), "
                             "(3, 'Carla', '2011-06-15', 1), (4, 'Davi', '2012-12-31', 1), "
                             "(5, 'Eva', '2013-01-01', 1)");
        memo = widget<QPlainTextEdit>("Memo1");
        grid = widget<ui::DBGrid>("DBGrid1");
        panel = widget("Panel4");
    }

    void run(const QString& text)
    {
        memo->setPlainText(text);
        QTest::mouseClick(widget<QPushButton>("Button1"), Qt::LeftButton);
        testkit::waitEvents();
    }

    QStringList titles() const
    {
        QStringList names;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            names << grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return names;
    }

    QStringList column(int c) const
    {
        QStringList values;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            values << grid->cellText(r, c);
        return values;
    }

    QPlainTextEdit* memo = nullptr;
    ui::DBGrid* grid = nullptr;
    QWidget* panel = nullptr;
};

} // namespace

TEST_F(Console, LaysOutHiddenOutsideTheWindow)
{
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(frmMenu->rect().intersects(panel->geometry()));
    EXPECT_EQ(panel->size(), QSize(793, 633));
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_EQ(memo->geometry(), QRect(16, 16, 761, 265));
    auto* button = widget<QPushButton>("Button1");
    EXPECT_EQ(button->geometry(), QRect(632, 288, 145, 25));
    EXPECT_EQ(button->text(), QString("Executar SQL"));
    EXPECT_TRUE(button->font().bold());
    auto* label = widget<QLabel>("Label1");
    EXPECT_EQ(label->pos(), QPoint(48, 304));
    EXPECT_EQ(label->text(), QString("Terminar relatorio de mensalidade e botao para lancar mensalidade do "
                                     "desbravador apartir da data de matricula"));
    EXPECT_EQ(grid->geometry(), QRect(16, 344, 761, 273));
    EXPECT_EQ(grid->model()->columnCount(), 0);
}

TEST_F(Console, F2TwiceShowsAndHidesItKeepingTheText)
{
    frmMenu->activateWindow();
    frmMenu->setFocus();
    testkit::pressKey(frmMenu, Qt::Key_F2);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->pos(), QPoint(8, 8));
    testkit::typeText(memo, "SELECT Nome");
    testkit::pressKey(memo, Qt::Key_F2); // in the memo, too
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(memo->toPlainText(), QString("SELECT Nome"));
    testkit::pressKey(frmMenu, Qt::Key_F2);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(memo->toPlainText(), QString("SELECT Nome"));
    testkit::pressKey(frmMenu, Qt::Key_F3); // any other key does nothing
    EXPECT_FALSE(panel->isHidden());
}

TEST_F(Console, F2DoesNothingWhileTheButtonOrTheGridHasTheFocus)
{
    frmMenu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frmMenu));
    testkit::pressKey(frmMenu, Qt::Key_F2);
    ASSERT_FALSE(panel->isHidden());
    for (QWidget* focused :
         {static_cast<QWidget*>(widget<QPushButton>("Button1")), static_cast<QWidget*>(grid)}) {
        focused->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focused);
        testkit::pressKey(focused, Qt::Key_F2);
        EXPECT_FALSE(panel->isHidden()) << focused->objectName().toStdString();
    }
}

TEST_F(Console, ASelectOverTwoLinesFillsTheGridWithItsColumnTitles)
{
    run("SELECT idDesbravador, Nome AS NomeCompleto\nFROM tb_desbravador ORDER BY Nome");
    EXPECT_EQ(dialogs.questionCount(), 0);
    EXPECT_EQ(titles(), (QStringList{"idDesbravador", "NomeCompleto"}));
    EXPECT_EQ(column(1), (QStringList{"Ana", "Bruno", "Carla", "Davi", "Eva"}));

    // A new run replaces the result.
    run("SELECT Nome FROM tb_desbravador WHERE idDesbravador = 3");
    EXPECT_EQ(titles(), QStringList{"Nome"});
    EXPECT_EQ(column(0), QStringList{"Carla"});
}

TEST_F(Console, JetDateLiteralsAreTranslated)
{
    run("SELECT * FROM tb_desbravador WHERE dtNascimento BETWEEN #01/01/2010# AND #12/31/2012#");
    EXPECT_EQ(dialogs.questionCount(), 0);
    ASSERT_GE(titles().size(), 2);
    EXPECT_EQ(titles().at(1), QString("Nome"));
    EXPECT_EQ(column(1), (QStringList{"Bruno", "Carla", "Davi"}));
}

TEST_F(Console, ABadStatementShowsTheErrorAndLeavesTheGridEmpty)
{
    run("SELECT Nome FROM tb_desbravador");
    ASSERT_EQ(grid->model()->rowCount(), 5);
    int errors = 0;
    for (const char* bad : {"SELEC Nome FROM tb_desbravador", "SELECT * FROM tb_nao_existe", ""}) {
        dialogs.answer(ui::Answer::Ok);
        run(bad);
        ASSERT_EQ(dialogs.questionCount(), ++errors) << bad;
        const ui::Question q = dialogs.lastQuestion();
        EXPECT_EQ(q.caption, QString("Trilhamar")) << bad; // the error box
        EXPECT_EQ(q.icon, ui::Icon::Stop) << bad;
        EXPECT_FALSE(q.text.isEmpty()) << bad;
        EXPECT_EQ(grid->model()->rowCount(), 0) << bad;
        EXPECT_EQ(grid->model()->columnCount(), 0) << bad;
        // The console stays usable.
        run("SELECT Nome FROM tb_desbravador WHERE idDesbravador = 1");
        EXPECT_EQ(column(0), QStringList{"Ana"}) << bad;
    }
    EXPECT_EQ(dialogs.questionCount(), 3);
}

TEST_F(Console, AChangeIsRunAndReported)
{
    dialogs.answer(ui::Answer::Ok);
    run("UPDATE tb_desbravador\nSET Nome = 'Eva Maria' WHERE idDesbravador = 5");
    ASSERT_EQ(dialogs.questionCount(), 1);
    EXPECT_EQ(dialogs.lastQuestion().text, QString("Comando executado. Registros alterados: 1."));
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Information);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    run("SELECT Nome FROM tb_desbravador WHERE idDesbravador = 5");
    EXPECT_EQ(column(0), QStringList{"Eva Maria"});
}

TEST_F(Console, TheResultIsReadWholeSoTheFileIsFree)
{
    run("SELECT Nome FROM tb_desbravador");
    ASSERT_EQ(grid->model()->rowCount(), 5);
    // Another connection writes at once: no statement of the console holds the file.
    db::Connection other(databasePath());
    EXPECT_EQ(other.execute("UPDATE tb_desbravador SET Nome = 'Ana Clara' WHERE idDesbravador = 1"), 1);
}

// ---- the upgrade and parameters items

namespace {
// Leaves the upgrade screen by its close spot, as the user does without upgrading.
void leaveUpgrade(QDialog& screen)
{
    auto* upgrade = qobject_cast<TfrmAtualizaBD*>(&screen);
    ASSERT_NE(upgrade, nullptr);
    upgrade->imgSairClick();
}
} // namespace

TEST_F(Menu, UpgradeLeftWithoutUpgradingCreatesTheDataModuleAgain)
{
    dialogs.onModal([&](QDialog& screen) {
        EXPECT_EQ(frmAtualizaBD.data(), &screen);
        EXPECT_EQ(ModoAtualizacao, 0);
        EXPECT_EQ(DM, nullptr); // released before the screen shows
        // The file is free: it can be renamed while the screen shows.
        EXPECT_TRUE(QFile::rename(databasePath(), databasePath() + ".tmp"));
        EXPECT_TRUE(QFile::rename(databasePath() + ".tmp", databasePath()));
        leaveUpgrade(screen);
    });
    pointAt("imgSistemaUp");
    pointAt("imgAtualizaBD");
    click("imgAtualizaBDUp");
    EXPECT_EQ(dialogs.modalCount(), 1);
    EXPECT_TRUE(frmAtualizaBD.isNull()); // released
    // Released while the screen showed, so a data module now is a new one (it may reuse the
    // old one's address).
    ASSERT_NE(DM, nullptr);
    EXPECT_TRUE(DM->Desbravador->isActive());
    EXPECT_FALSE(ProgramaEncerrando());
    EXPECT_EQ(forcedUpgrades, 0);
    EXPECT_TRUE(frmMenu->isVisible());
}

TEST_F(Menu, UpgradeLeftWithTheDatabaseGoneLeadsToTheForcedUpgradeAndTheEnd)
{
    dialogs.onModal([&](QDialog& screen) {
        EXPECT_TRUE(QFile::remove(databasePath()));
        leaveUpgrade(screen);
    });
    dialogs.answer(ui::Answer::Ok); // the upgrade-required message
    frmMenu->imgAtualizaBDUpClick();
    EXPECT_EQ(DM, nullptr);
    EXPECT_EQ(forcedUpgrades, 1);
    EXPECT_TRUE(ProgramaEncerrando());
    EXPECT_EQ(dialogs.lastQuestion().caption, QString("Atualização Necessária"));
}

TEST_F(Console, TheConsoleResultIsDroppedBeforeTheUpgradeReleasesTheDataModule)
{
    run("SELECT Nome FROM tb_desbravador");
    ASSERT_EQ(grid->model()->rowCount(), 5);
    dialogs.onModal([&](QDialog& screen) {
        EXPECT_EQ(grid->model()->rowCount(), 0);
        leaveUpgrade(screen);
    });
    frmMenu->imgAtualizaBDUpClick();
    ASSERT_NE(DM, nullptr);
    run("SELECT Nome FROM tb_desbravador WHERE idDesbravador = 2");
    EXPECT_EQ(column(0), QStringList{"Bruno"});
}

TEST_F(Menu, ParametersItemOpensTheParametersScreen)
{
    dialogs.onModal([](QDialog& screen) { EXPECT_NE(qobject_cast<TfrmParametros*>(&screen), nullptr); });
    pointAt("imgSistemaUp");
    pointAt("imgParametros");
    click("imgParametrosUp");
    EXPECT_EQ(dialogs.modalCount(), 1);
    EXPECT_TRUE(frmMenu->itemLigado("imgParametrosUp"));
    EXPECT_TRUE(frmMenu->itemLigado("imgAtualizaBDUp"));
}

// ---- the report layer's hooks

TEST_F(Menu, ReportPreviewsGoThroughTheDialogSeamAndReadTheProgramsClock)
{
    PrepararAplicacao(*qApp);
    QWidget* seen = nullptr;
    dialogs.onPreview([&](QWidget& preview) {
        seen = &preview;
        EXPECT_NE(qobject_cast<rpt::PreviewWindow*>(&preview), nullptr);
    });
    rpt::PreviewRequest request;
    rpt::showPreview(request);
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(QApplication::applicationName(), QString("Trilhamar"));

    const QDateTime fixed(QDate(2011, 3, 4), QTime(10, 30));
    db::setClock([&] { return fixed; });
    EXPECT_EQ(db::now(), fixed);
    EXPECT_EQ(db::today(), QDate(2011, 3, 4));
    db::setClock({});
    rpt::setShowPreview({});
}
