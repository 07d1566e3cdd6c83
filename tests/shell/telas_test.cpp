// The menu items wired to the screens of the other subsystems open them.
#include "MenuFixture.h"
#include "platform/db/Clock.h"
#include "platform/report/PreviewWindow.h"
#include "records/uClasse.h"
#include "records/uClube.h"
#include "records/uConsultaDesbravador.h"
#include "records/uDesbravador.h"
#include "records/uEmblemas.h"
#include "records/uEspecialidade.h"
#include "reports/uRelatorioGeral.h"
#include "reports/uRelatoriosDiversos.h"
#include "shell/Telas.h"
#include "shell/uParametros.h"
#include "treasury/uFinanceiroCaixa.h"
#include "treasury/uFinanceiroContasPagar.h"
#include "treasury/uFinanceiroContasReceber.h"

#include <optional>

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
        dialogs.onModal(
            [&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
        pointAt(QStringLiteral("imgSecretariaUp"));
        pointAt(QString::fromLatin1(c.plain));
        click(QString::fromLatin1(c.twin));
        testkit::waitEvents();
        EXPECT_EQ(opened, QString::fromLatin1(c.screen));
    }
}

TEST_F(WiredMenu, MemberScreensUnitButtonOpensTheUnitsScreen)
{
    QString opened;
    dialogs.onModal([&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
    ASSERT_TRUE(AbrirCadastroUnidade);
    AbrirCadastroUnidade();
    testkit::waitEvents();
    EXPECT_EQ(opened, QStringLiteral("TfrmUnidade"));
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

// Nosso Clube (released once closed), Pesquisas, and the birthdays screen of the miscellaneous reports
TEST_F(WiredMenu, ClubAndSearchItemsOpenTheirScreensAndTheBirthdaysAreWired)
{
    const struct {
        const char* item;
        const char* screen;
    } cases[] = {
        {"imgClube", "TfrmClube"},
        {"imgConsulta", "TfrmConsultaDesbravador"},
    };
    for (const auto& c : cases) {
        const QString item = QString::fromUtf8(c.item);
        QString opened;
        dialogs.onModal([&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
        pointAt(QStringLiteral("imgSecretariaUp"));
        pointAt(item);
        click(item + QStringLiteral("Up"));
        testkit::waitEvents();
        EXPECT_EQ(opened, QString::fromUtf8(c.screen));
    }
    EXPECT_TRUE(frmClube.isNull());

    QString opened;
    dialogs.onModal([&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
    ASSERT_TRUE(bool(AbrirAniversarios));
    AbrirAniversarios();
    testkit::waitEvents();
    EXPECT_EQ(opened, QStringLiteral("TfrmAniversarios"));
}

} // namespace menutest

namespace menutest {

// The fee printouts: each item of the Tesouraria panel opens its dialog.
TEST_F(WiredMenu, FeeItemsOpenTheirDialogs)
{
    const struct {
        const char* item;
        const char* dialog;
    } items[] = {
        {"imgMensalidades", "TfrmMensalidadeSelecionaUnidade"},
        {"imgBoletos", "TfrmMensalidadeSelecionaDBV"},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.item);
        QString opened;
        dialogs.onModal(
            [&](QDialog& dialog) { opened = QString::fromLatin1(dialog.metaObject()->className()); });
        pointAt(QStringLiteral("imgTesourariaUp"));
        pointAt(QString::fromLatin1(item.item));
        click(QString::fromLatin1(item.item) + QStringLiteral("Up"));
        testkit::waitEvents();
        EXPECT_EQ(opened, QString::fromLatin1(item.dialog));
    }
}

// The treasury screens' print and letter pictures open the printouts through their hooks.
class WiredTreasury : public ProgramFolder {
  protected:
    void SetUp() override
    {
        ProgramFolder::SetUp();
        previous = {AbrirRelatorioFinanceiro, AbrirListaContas, AbrirCartaDebitos, AbrirCadastroHistorico};
        {
            db::Connection c(databasePath());
            for (const char* s : {
                     "INSERT INTO tb_unidade (idUnidade, Nome) VALUES (1, 'Órion')",
                     "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, idUnidade) VALUES (1, 'Ana', "
                     "1, 1)",
                     "INSERT INTO tb_lancamento_historico (idLancamentoHistorico, Descricao, Tipo) VALUES "
                     "(1, "
                     "'MENSALIDADE', 'E')",
                     "INSERT INTO tb_lancamento (idLancamento, dtVencimento, dtPagamento, Valor, "
                     "idLancamentoHistorico, Tipo, idDesbravador) VALUES (1, '2024-03-10', '2024-03-10', 20, "
                     "1, "
                     "'E', 1), (2, '2024-04-10', NULL, 20, 1, 'E', 1), (3, '2024-04-12', NULL, 7.5, NULL, "
                     "'S', "
                     "NULL)",
                 })
                c.execute(QString::fromUtf8(s));
        }
        ASSERT_TRUE(IniciarPrograma(LigarTelas, folder()));
        db::setClock([] { return QDateTime(QDate(2024, 5, 15), QTime(10, 0)); });
    }
    void TearDown() override
    {
        ProgramFolder::TearDown();
        db::setClock({});
        std::tie(AbrirRelatorioFinanceiro, AbrirListaContas, AbrirCartaDebitos, AbrirCadastroHistorico) =
            previous;
    }
    // Drives the screen, then captures the preview its picture opens.
    template <typename Screen>
    std::optional<rpt::Document> printFrom(void (*abre)(), std::function<void(Screen&)> drive)
    {
        std::optional<rpt::Document> doc;
        dialogs.onModal([&](QDialog& d) {
            auto* screen = dynamic_cast<Screen*>(&d);
            ASSERT_NE(screen, nullptr);
            dialogs.onPreview([&](QWidget& w) {
                auto* preview = dynamic_cast<rpt::PreviewWindow*>(&w);
                ASSERT_NE(preview, nullptr);
                doc = preview->document();
            });
            drive(*screen);
        });
        abre();
        testkit::waitEvents();
        return doc;
    }
    static void clickPicture(QWidget* picture)
    {
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(5, 5));
    }

    std::tuple<std::function<void(const DadosRelatorioFinanceiro&)>,
               std::function<void(const DadosListaContas&)>, std::function<void(const DadosCartaDebitos&)>,
               std::function<void()>>
        previous;
};

TEST_F(WiredTreasury, TheCashScreensPrintShowsTheFinancialReportOfItsView)
{
    const auto doc = printFrom<TfrmFinanceiroCaixa>(
        AbreFinanceiroCaixa, [](TfrmFinanceiroCaixa& s) { clickPicture(s.btImprimir); });
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->texts("lbSubtitulo"), QStringList{"CAIXA ATUAL"});
    EXPECT_EQ(doc->texts("QRDBText1"), QStringList{"001"}); // paid up to today
    EXPECT_EQ(doc->texts("lbSaldoFinal"), QStringList{"20,00"});
}

TEST_F(WiredTreasury, ThePayablesPrintShowsTheListOfItsLastConsult)
{
    const auto doc = printFrom<TfrmContasPagar>(AbreContasPagar, [](TfrmContasPagar& s) {
        clickPicture(s.btConsultar);
        clickPicture(s.btImprimir);
    });
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->texts("lbTipo"), QStringList{"CONTAS A PAGAR"});
    EXPECT_EQ(doc->texts("QRDBText1"), QStringList{"003"});
    EXPECT_EQ(doc->texts("lbTotalAberto"), QStringList{"R$ 7,50"});
}

TEST_F(WiredTreasury, TheReceivablesLetterShowsTheMembersDebts)
{
    const auto doc = printFrom<TfrmContasReceber>(AbreContasReceber, [](TfrmContasReceber& s) {
        QTest::mouseClick(s.cbDesbravador, Qt::LeftButton, {}, QPoint(6, 10));
        ASSERT_TRUE(s.cbDesbravador->isChecked());
        s.DBLookupComboBox1->choose(1);
        clickPicture(s.btConsultar);
        clickPicture(s.btCarta);
    });
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->title, QStringLiteral("Carta de Cobrança de Débitos"));
    EXPECT_EQ(doc->texts("lbDesbravador"), QStringList{"Ana"});
    EXPECT_EQ(doc->texts("QRDBText2"), QStringList{"10/04/2024"});
    EXPECT_EQ(doc->texts("lbTotal"), QStringList{"R$ 20,00"});
}

} // namespace menutest
