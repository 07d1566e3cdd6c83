// The menu items wired to the screens of the other subsystems open them.
#include "MenuFixture.h"
#include "reports/uRelatorioGeral.h"
#include "shell/Telas.h"
#include "shell/uParametros.h"

namespace menutest {

class WiredMenu : public ProgramFolder {
  protected:
    void SetUp() override
    {
        ProgramFolder::SetUp();
        previousHistorico = AbrirCadastroHistorico;
        ASSERT_TRUE(IniciarPrograma(LigarTelas, folder()));
    }
    void TearDown() override
    {
        ProgramFolder::TearDown();
        // The wiring sets the program's hooks; later tests start without them.
        AbrirCadastroHistorico = previousHistorico;
    }
    std::function<void()> previousHistorico;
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

// Livro Ata and Campori e Eventos
TEST_F(WiredMenu, MinutesAndEventItemsOpenTheirScreens)
{
    const struct {
        const char* plain;
        const char* up;
        const char* screen;
    } items[] = {{"imgAtas", "imgAtasUp", "TfrmLivroAta"}, {"imgEvento", "imgEventoUp", "TfrmEvento"}};
    for (const auto& item : items) {
        QString opened;
        dialogs.onModal(
            [&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
        pointAt(QStringLiteral("imgSecretariaUp"));
        pointAt(QString::fromLatin1(item.plain));
        click(QString::fromLatin1(item.up));
        testkit::waitEvents();
        EXPECT_EQ(opened, QString::fromLatin1(item.screen));
    }
}

} // namespace menutest

namespace menutest {

// Treasury: each item of the Tesouraria panel opens its screen.
TEST_F(WiredMenu, TreasuryItemsOpenTheirScreens)
{
    const struct {
        const char* item;
        const char* screen;
    } items[] = {
        {"imgLancamento", "TfrmLancamento"},         {"imgCaixaClube", "TfrmFinanceiroCaixa"},
        {"imgContaReceber", "TfrmContasReceber"},    {"imgContaPagar", "TfrmContasPagar"},
        {"imgHistorico", "TfrmLancamentoHistorico"},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.item);
        QString opened;
        dialogs.onModal(
            [&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
        pointAt(QStringLiteral("imgTesourariaUp"));
        pointAt(QString::fromLatin1(item.item));
        click(QString::fromLatin1(item.item) + QStringLiteral("Up"));
        testkit::waitEvents();
        EXPECT_EQ(opened, QString::fromLatin1(item.screen));
    }
}

TEST_F(WiredMenu, TheParametersHistoryButtonOpensTheHistoryDialog)
{
    ASSERT_TRUE(AbrirCadastroHistorico);
    QString opened;
    dialogs.onModal([&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
    AbrirCadastroHistorico();
    testkit::waitEvents();
    EXPECT_EQ(opened, QStringLiteral("TfrmLancamentoHistorico"));
}

} // namespace menutest

namespace menutest {

// Patrimônio do Clube and Emprestar Patrimônio
TEST_F(WiredMenu, AssetItemsOpenTheirScreens)
{
    const struct {
        const char* item;
        const char* screen;
    } items[] = {{"imgPatrimonio", "TfrmPatrimonio"}, {"imgPatrimonioEmprestimo", "TfrmPatrimonioEmprestimo"}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.item);
        QString opened;
        dialogs.onModal(
            [&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
        pointAt(QStringLiteral("imgSecretariaUp"));
        pointAt(QString::fromLatin1(item.item));
        click(QString::fromLatin1(item.item) + QStringLiteral("Up"));
        testkit::waitEvents();
        EXPECT_EQ(opened, QString::fromLatin1(item.screen));
    }
}

} // namespace menutest
