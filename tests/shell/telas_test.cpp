// The menu items wired to the screens of the other subsystems open them.
#include "MenuFixture.h"
#include "records/uClasse.h"
#include "records/uEmblemas.h"
#include "records/uEspecialidade.h"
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

TEST_F(WiredMenu, ClassesSpecialtiesAndEmblemsItemsOpenTheirScreens)
{
    const struct {
        const char* item;
        const char* screen;
    } cases[] = {
        {"imgClasses", "TfrmClasse"},
        {"imgEspecialidades", "TfrmEspecialidade"},
        {"imgEmblema", "TfrmEmblema"},
    };
    for (const auto& c : cases) {
        const QString item = QString::fromUtf8(c.item);
        QPointer<QDialog> shown;
        QString opened;
        dialogs.onModal([&](QDialog& screen) {
            shown = &screen;
            opened = QString::fromLatin1(screen.metaObject()->className());
        });
        pointAt(QStringLiteral("imgSecretariaUp"));
        pointAt(item);
        click(item + QStringLiteral("Up"));
        testkit::waitEvents();
        EXPECT_EQ(opened, QString::fromUtf8(c.screen));
        EXPECT_TRUE(shown.isNull()) << c.item; // released once closed
        EXPECT_EQ(dialogs.modalCount(), int(&c - cases) + 1) << c.item;
    }
    EXPECT_TRUE(frmClasse.isNull());
    EXPECT_TRUE(frmEspecialidade.isNull());
    EXPECT_TRUE(frmEmblema.isNull());
}

TEST_F(WiredMenu, DesbravadoresItemOpensTheMemberScreen)
{
    QString opened;
    dialogs.onModal([&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
    pointAt(QStringLiteral("imgSecretariaUp"));
    pointAt(QStringLiteral("imgDesbravador"));
    click(QStringLiteral("imgDesbravadorUp"));
    testkit::waitEvents();
    EXPECT_EQ(opened, QStringLiteral("TfrmDesbravador"));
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

// Relatório de Visitas
TEST_F(WiredMenu, VisitItemOpensTheVisitScreen)
{
    QString opened;
    dialogs.onModal([&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
    pointAt(QStringLiteral("imgSecretariaUp"));
    pointAt(QStringLiteral("Image2"));
    click(QStringLiteral("imgRelatorioVisitacaoUp"));
    testkit::waitEvents();
    EXPECT_EQ(opened, QStringLiteral("TfrmVisita"));
}

// Calendário do Clube
TEST_F(WiredMenu, CalendarItemOpensTheCalendarScreen)
{
    QString opened;
    dialogs.onModal([&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
    pointAt(QStringLiteral("imgSecretariaUp"));
    pointAt(QStringLiteral("imgCronograma"));
    click(QStringLiteral("imgCronogramaUp"));
    testkit::waitEvents();
    EXPECT_EQ(opened, QStringLiteral("TfrmCronograma"));
}

} // namespace menutest
