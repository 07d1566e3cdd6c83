// The menu items wired to the screens of the other subsystems open them.
#include "MenuFixture.h"
#include "platform/db/Clock.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBGrid.h"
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

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTextDocument>
#include <optional>

namespace menutest {

// Drives the started program's main menu and the hooks its wiring installs, and checks each one
// opens the expected screen by recording the class name of the modal that the dialogs helper
// reports. WiredMenu lets fill() seed the database before IniciarPrograma and restores
// AbrirCadastroHistorico afterwards. WiredTreasury seeds treasury rows, fixes the clock and
// captures the preview document that a screen's print picture produces. ReadableScreens follows
// click paths through nested modals to check text sizes, caption widths and grid columns, and
// LongLookUpLists seeds 40 rows to check look-up popups.
class WiredMenu : public ProgramFolder {
  protected:
    void SetUp() override
    {
        ProgramFolder::SetUp();
        // Saved before IniciarPrograma, because LigarTelas overwrites this hook.
        previousHistorico = AbrirCadastroHistorico;
        // Seeding comes before the program starts, so any screen that reads rows sees them;
        // LongLookUpLists overrides fill with 40 units and 40 members.
        fill();
        ASSERT_TRUE(IniciarPrograma(LigarTelas, folder()));
    }
    void TearDown() override
    {
        ProgramFolder::TearDown();
        // The wiring sets the program's hooks; later tests start without them.
        AbrirCadastroHistorico = previousHistorico;
    }
    // Holds AbrirCadastroHistorico from before the wiring; this fixture restores only this hook,
    // while WiredTreasury restores four.
    std::function<void()> previousHistorico;
    // Rows the database file gets before the program starts on it.
    virtual void fill() {}
    void click(const QString& name) const
    {
        // The lookup is by object name among all descendants of frmMenu, so panels need not be
        // open for the widget to be found.
        QWidget* target = frmMenu->findChild<QWidget*>(name);
        // ASSERT_NE inside a void helper returns only from the helper, so the calling test goes on
        // after recording the missing name.
        ASSERT_NE(target, nullptr) << name.toStdString();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }
};

TEST_F(WiredMenu, RelatorioGeralItemOpensItsScreen)
{
    QString opened;
    // The handler only records the class name of the modal shown; the Up twin is clicked after
    // pointing at the panel button and the plain picture.
    dialogs.onModal([&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
    pointAt(QStringLiteral("imgSecretariaUp"));
    pointAt(QStringLiteral("imgRelatorioGeral"));
    click(QStringLiteral("imgRelatorioGeralUp"));
    testkit::waitEvents();
    EXPECT_EQ(opened, QStringLiteral("TfrmRelatorioGeral"));
}

TEST_F(WiredMenu, UnitsCornerAndEvaluationItemsOpenTheirScreens)
{
    // plain is the picture pointed at, twin the highlighted picture clicked, and screen the
    // expected class name.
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
        // Tags each failure with the twin's name, since all three cases share one test.
        SCOPED_TRACE(c.twin);
        // opened starts empty on each pass, so an item that opens no modal fails the comparison
        // with an empty string rather than the previous class.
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
    // The check on the std::function comes first, because calling an empty one throws
    // std::bad_function_call.
    ASSERT_TRUE(AbrirCadastroUnidade);
    AbrirCadastroUnidade();
    testkit::waitEvents();
    EXPECT_EQ(opened, QStringLiteral("TfrmUnidade"));
}

TEST_F(WiredMenu, MemberScreensFeeLaunchOpensTheParametersScreen)
{
    QString opened;
    dialogs.onModal([&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
    // Called directly rather than from a member screen, so this checks only the hook's wiring to
    // TfrmParametros.
    ASSERT_TRUE(AbrirCadastroParametros);
    AbrirCadastroParametros();
    testkit::waitEvents();
    EXPECT_EQ(opened, QStringLiteral("TfrmParametros"));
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
        // QPointer becomes null when the dialog is destroyed, which lets the check after
        // waitEvents tell whether the screen was deleted once closed.
        QPointer<QDialog> shown;
        QString opened;
        dialogs.onModal([&](QDialog& screen) {
            shown = &screen;
            opened = QString::fromLatin1(screen.metaObject()->className());
        });
        pointAt(QStringLiteral("imgSecretariaUp"));
        pointAt(item);
        // Each twin's name is the item's name plus "Up".
        click(item + QStringLiteral("Up"));
        testkit::waitEvents();
        EXPECT_EQ(opened, QString::fromUtf8(c.screen));
        EXPECT_TRUE(shown.isNull()) << c.item; // released once closed
        // &c - cases is the zero-based index of the case, so after the third case (index 2) the
        // helper must have seen exactly 3 modals in this test.
        EXPECT_EQ(dialogs.modalCount(), int(&c - cases) + 1) << c.item;
    }
    // After all three openings, frmClasse, frmEspecialidade and frmEmblema hold no screen.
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
    // Both items are on the imgSecretariaUp panel; with no SCOPED_TRACE here, a failure names only
    // the expected class.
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
    // Every treasury item is reached through imgTesourariaUp, and its Up twin is its name plus
    // "Up".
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
    // LigarTelas installs this hook, not the menu; SetUp kept the earlier value so that TearDown
    // can restore it.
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
    } items[] = {{"imgPatrimonio", "TfrmPatrimonio"},
                 {"imgPatrimonioEmprestimo", "TfrmPatrimonioEmprestimo"}};
    // Both asset items sit on the imgSecretariaUp panel and follow the name-plus-"Up" rule.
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
    // This item's plain picture is Image2, while its twin is imgRelatorioVisitacaoUp, so the two
    // names do not share a stem.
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
    // Same path as the other imgSecretariaUp items: the panel button, the picture, then the twin.
    for (const auto& c : cases) {
        const QString item = QString::fromUtf8(c.item);
        QString opened;
        dialogs.onModal(
            [&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
        pointAt(QStringLiteral("imgSecretariaUp"));
        pointAt(item);
        click(item + QStringLiteral("Up"));
        testkit::waitEvents();
        EXPECT_EQ(opened, QString::fromUtf8(c.screen));
    }
    // Checked after the loop: once its screen was closed, frmClube holds nothing.
    EXPECT_TRUE(frmClube.isNull());

    QString opened;
    dialogs.onModal([&](QDialog& screen) { opened = QString::fromLatin1(screen.metaObject()->className()); });
    // The birthdays screen is reached through this hook rather than a menu item; bool() tests
    // whether the std::function holds a target.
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
    // Both fee dialogs come from the imgTesourariaUp panel.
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
        // Saves the four hooks in the order that TearDown's std::tie restores them.
        previous = {AbrirRelatorioFinanceiro, AbrirListaContas, AbrirCartaDebitos, AbrirCadastroHistorico};
        {
            // The block ends the connection's lifetime before the program starts on the same file.
            db::Connection c(databasePath());
            // Seeds one unit, one active member in it, one history entry of Tipo 'E', and three
            // launches: 1 paid with value 20, 2 unpaid with value 20 for member 1, and 3 unpaid
            // with value 7.5 of Tipo 'S' with no member or history.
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
        // Fixed after the program starts, at a time later than every seeded date, so the screens'
        // notion of today is the same on every run.
        db::setClock([] { return QDateTime(QDate(2024, 5, 15), QTime(10, 0)); });
    }
    void TearDown() override
    {
        ProgramFolder::TearDown();
        db::setClock({});
        // std::tie assigns the saved tuple back element by element, in the same order as it was
        // built.
        std::tie(AbrirRelatorioFinanceiro, AbrirListaContas, AbrirCartaDebitos, AbrirCadastroHistorico) =
            previous;
    }
    // Drives the screen, then captures the preview its picture opens.
    template <typename Screen>
    std::optional<rpt::Document> printFrom(void (*abre)(), std::function<void(Screen&)> drive)
    {
        // Stays empty when no preview opens, which each test checks with has_value before reading
        // it.
        std::optional<rpt::Document> doc;
        // The preview handler is installed from inside the modal handler, so the preview that is
        // captured is one opened while this screen is up.
        dialogs.onModal([&](QDialog& d) {
            // dynamic_cast gives null when abre opened a screen of another class, which fails the
            // assertion and leaves doc empty.
            auto* screen = dynamic_cast<Screen*>(&d);
            ASSERT_NE(screen, nullptr);
            dialogs.onPreview([&](QWidget& w) {
                auto* preview = dynamic_cast<rpt::PreviewWindow*>(&w);
                ASSERT_NE(preview, nullptr);
                // Stores the preview's document in the optional that printFrom returns.
                doc = preview->document();
            });
            // drive clicks the screen's controls while the modal is showing, which is when the
            // print picture can open the preview.
            drive(*screen);
        });
        // abre opens the screen; both handlers above run from within it.
        abre();
        testkit::waitEvents();
        return doc;
    }
    // Clicks 5,5 inside the picture, with the left button and no modifiers.
    static void clickPicture(QWidget* picture)
    {
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(5, 5));
    }

    // Values of AbrirRelatorioFinanceiro, AbrirListaContas, AbrirCartaDebitos and
    // AbrirCadastroHistorico from before the wiring, in that order.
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
    // 20,00 is launch 1's value alone, the only seeded row with a payment date.
    EXPECT_EQ(doc->texts("lbSaldoFinal"), QStringList{"20,00"});
}

TEST_F(WiredTreasury, ThePayablesPrintShowsTheListOfItsLastConsult)
{
    const auto doc = printFrom<TfrmContasPagar>(AbreContasPagar, [](TfrmContasPagar& s) {
        // Consulting first makes the print use the listing of that query.
        clickPicture(s.btConsultar);
        clickPicture(s.btImprimir);
    });
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->texts("lbTipo"), QStringList{"CONTAS A PAGAR"});
    // Launch 3 is the only Tipo 'S' row, so the list holds only its key, and the open total is its
    // 7,50.
    EXPECT_EQ(doc->texts("QRDBText1"), QStringList{"003"});
    EXPECT_EQ(doc->texts("lbTotalAberto"), QStringList{"R$ 7,50"});
}

TEST_F(WiredTreasury, TheReceivablesLetterShowsTheMembersDebts)
{
    const auto doc = printFrom<TfrmContasReceber>(AbreContasReceber, [](TfrmContasReceber& s) {
        // Clicks the check box that filters by member and confirms it took the click before
        // choosing in DBLookupComboBox1.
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
    // Launch 2 is the member's only unpaid row, so the letter lists its due date and a total of
    // 20.
    EXPECT_EQ(doc->texts("lbTotal"), QStringList{"R$ 20,00"});
}

} // namespace menutest

namespace menutest {

// What a person can read on a screen: every text at least 9 pixels, the headings and values meant
// to stand out larger than the base font, and no single-line caption cut at its right edge.
class ReadableScreens : public WiredMenu {
  protected:
    // path[0] is a menu item for openItem; each later entry is a control clicked on the screen
    // that the previous step opened.
    struct Case {
        QStringList path;   // the menu item, then what is clicked on each screen on the way
        const char* screen; // the class of the screen looked at
        QStringList larger; // names or texts of what reads larger than the base font
    };

    // QFontInfo reports the pixel size the font actually resolved to, not the size requested.
    static int pixels(const QFont& font) { return QFontInfo(font).pixelSize(); }

    // A fault line names the widget by its object name and at most the first 40 characters of its
    // text.
    static QString describe(const QWidget* w, const QString& text)
    {
        return QStringLiteral("%1 \"%2\"").arg(w->objectName(), text.left(40));
    }

    // The faults of every visible text of the screen, one line each.
    static QStringList readingFaults(QDialog& screen, const QStringList& larger)
    {
        QStringList faults;
        // Blank or whitespace-only text is never reported, however small its font.
        const auto small = [&](const QWidget* w, const QString& text) {
            if (!text.trimmed().isEmpty() && pixels(w->font()) < 9)
                faults << QStringLiteral("%1 is %2 px").arg(describe(w, text)).arg(pixels(w->font()));
        };
        for (QWidget* w : screen.findChildren<QWidget*>()) {
            // isVisibleTo skips any widget that is hidden, or has a hidden ancestor, relative to
            // the screen.
            if (!w->isVisibleTo(&screen))
                continue;
            if (auto* l = qobject_cast<QLabel*>(w)) {
                const QString text = l->text();
                small(l, text);
                // Only plain single-line captions are measured, because wrapped, multi-line or
                // rich text lays out differently from one horizontalAdvance.
                const bool singleLine = !l->wordWrap() && !text.contains(QLatin1Char('\n')) &&
                                        !Qt::mightBeRichText(text) && l->textFormat() != Qt::RichText;
                // Available width is the contents rect less the margin on both sides and any
                // positive indent; for example, a width of 100 with margin 2 and indent -1 gives
                // 100 - 4 - 0 = 96.
                const int room = l->contentsRect().width() - 2 * l->margin() - qMax(0, l->indent());
                const int needed = QFontMetrics(l->font()).horizontalAdvance(text);
                // An empty caption is never flagged as cut.
                if (singleLine && !text.isEmpty() && needed > room)
                    faults << QStringLiteral("%1 needs %2 px, has %3")
                                  .arg(describe(l, text))
                                  .arg(needed)
                                  .arg(room);
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                small(b, b->text());
                // A check box or radio button shows its mark and its text on one line.
                if ((qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) && !b->text().isEmpty() &&
                    b->sizeHint().width() > b->width())
                    faults << QStringLiteral("%1 needs %2 px, has %3")
                                  .arg(describe(b, b->text()))
                                  .arg(b->sizeHint().width())
                                  .arg(b->width());
            } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
                small(g, g->title());
            } else if (auto* p = qobject_cast<ui::Panel*>(w)) {
                small(p, p->caption());
            }
        }
        // base is the application font's pixel size; each wanted widget must be strictly larger
        // than it.
        const int base = pixels(QApplication::font());
        for (const QString& wanted : larger) {
            // Each wanted entry is tried first as an object name, then as a label's exact text;
            // when several labels share the text, the last one found wins.
            QWidget* found = screen.findChild<QWidget*>(wanted);
            if (!found)
                for (QLabel* l : screen.findChildren<QLabel*>())
                    if (l->text() == wanted)
                        found = l;
            if (!found)
                faults << QStringLiteral("no %1").arg(wanted);
            else if (pixels(found->font()) <= base)
                faults << QStringLiteral("%1 is %2 px, not larger than %3")
                              .arg(wanted)
                              .arg(pixels(found->font()))
                              .arg(base);
            else if (QFontMetrics(found->font()).height() > found->contentsRect().height())
                faults << QStringLiteral("%1 is %2 px high, its text %3")
                              .arg(wanted)
                              .arg(found->contentsRect().height())
                              .arg(QFontMetrics(found->font()).height());
        }
        return faults;
    }

    // Opens the menu item as a person does: the panel's button, the item, its highlighted twin.
    void openItem(const QString& item)
    {
        // imgSobre is clicked directly, with no panel to open and no twin to bring up.
        if (item == QLatin1String("imgSobre")) {
            click(item);
            return;
        }
        // The item is found by its imagem in TfrmMenu::itens(); its painel chooses the panel
        // button, and destaque names the twin that is clicked.
        for (const TfrmMenu::Item& i : TfrmMenu::itens()) {
            if (QString::fromLatin1(i.imagem) != item)
                continue;
            const QString panel = QString::fromLatin1(i.painel);
            // Panel1 maps to imgSecretariaUp, Panel2 to imgTesourariaUp, and any other panel to
            // imgSistemaUp.
            pointAt(panel == QLatin1String("Panel1")   ? QStringLiteral("imgSecretariaUp")
                    : panel == QLatin1String("Panel2") ? QStringLiteral("imgTesourariaUp")
                                                       : QStringLiteral("imgSistemaUp"));
            pointAt(item);
            click(QString::fromLatin1(i.destaque));
            return;
        }
        // Reached when no entry's imagem matches; it records the failure and lets the test go on.
        ADD_FAILURE() << "no menu item " << item.toStdString();
    }

    // A control of the screen clicked; a highlighted twin is brought up by pointing at its picture.
    static void clickOn(QDialog& screen, const QString& name)
    {
        QWidget* target = screen.findChild<QWidget*>(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        // For a name ending in Up, the twin is first brought up by a mouse move over the picture
        // without the suffix, for example imgAniversario for imgAniversarioUp; if there is no such
        // picture, the move is skipped.
        if (name.endsWith(QLatin1String("Up")))
            if (QWidget* plain = screen.findChild<QWidget*>(name.chopped(2))) {
                // The event carries both the local point 3,3 and its global position from
                // mapToGlobal.
                QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), plain->mapToGlobal(QPointF(3, 3)),
                                 Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(plain, &move);
            }
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        testkit::waitEvents();
    }
};

TEST_F(ReadableScreens, EveryScreenShowsItsTextsReadableAndWhole)
{
    // Stands for screens that need no text to read larger than the base font.
    const QStringList none;
    const Case cases[] = {
        {{"imgDesbravador"}, "TfrmDesbravador", {"qrDesempenho"}},
        {{"imgDesbravador", "SpeedButton1"}, "TfrmEscola", none},
        {{"imgDesbravador", "SpeedButton2"}, "TfrmIgreja", none},
        {{"imgDesbravador", "btPontuacao"}, "TfrmSelecaoPeriodo", {"lbTitulo"}},
        {{"imgUnidades"}, "TfrmUnidade", none},
        {{"imgClasses"}, "TfrmClasse", none},
        {{"imgEspecialidades"}, "TfrmEspecialidade", none},
        {{"imgCantinhoUnidade"}, "TfrmCantinhoUnidade", {"Memo1"}},
        {{"imgCronograma"}, "TfrmCronograma", {"pnCadastroTitulo", "pnRelatorioTitulo", "DBText1"}},
        {{"imgAtas"}, "TfrmLivroAta", none},
        {{"imgEmblema"}, "TfrmEmblema", none},
        {{"imgClube"}, "TfrmClube", {"Informações Cadastrais", "Ancião Responsável", "Correspondência"}},
        {{"imgEvento"}, "TfrmEvento", none},
        {{"Image2"}, "TfrmVisita", none},
        {{"imgRelatorioGeral"}, "TfrmRelatorioGeral", none},
        {{"imgConsulta"}, "TfrmConsultaDesbravador", none},
        {{"imgPatrimonio"}, "TfrmPatrimonio", none},
        {{"imgPatrimonio", "SpeedButton1"}, "TfrmPatrimonioTipo", none},
        {{"imgPatrimonioEmprestimo"}, "TfrmPatrimonioEmprestimo", none},
        {{"imgRelatoriosDiversos"}, "TfrmRelatoriosDiversos", none},
        {{"imgRelatoriosDiversos", "imgPontuacaoUnidadeUp"}, "TfrmSelecionaUnidadePeriodo", {"lbTitulo"}},
        {{"imgRelatoriosDiversos", "imgAniversarioUp"}, "TfrmAniversarios", none},
        {{"imgItemFichaAvaliacao"}, "TfrmItemFichaAvaliacao", none},
        {{"imgLancamento"}, "TfrmLancamento", none},
        {{"imgCaixaClube"}, "TfrmFinanceiroCaixa", none},
        {{"imgMensalidades"}, "TfrmMensalidadeSelecionaUnidade", none},
        {{"imgContaReceber"}, "TfrmContasReceber", none},
        {{"imgContaPagar"}, "TfrmContasPagar", none},
        {{"imgHistorico"}, "TfrmLancamentoHistorico", none},
        {{"imgBoletos"}, "TfrmMensalidadeSelecionaDBV", {"Label1"}},
        {{"imgAtualizaBD"},
         "TfrmAtualizaBD",
         {"Selecione o Arquivo de Banco de Dados Atual", "Selecione o Novo Arquivo de Banco de Dados",
          "Log de Atualização"}},
        {{"imgParametros"}, "TfrmParametros", none},
        {{"imgSobre"}, "TfrmSobre", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.join(QLatin1String(" > ")).toStdString());
        QString opened;
        QStringList faults;
        // On each screen before the last, drive installs a handler for the next modal and clicks
        // path[step + 1], so the check runs in the innermost modal while it is open; for
        // {imgRelatoriosDiversos, imgAniversarioUp}, step 0 clicks imgAniversarioUp on
        // TfrmRelatoriosDiversos, and step 1 checks the screen that opens.
        std::function<void(QDialog&, int)> drive = [&](QDialog& screen, int step) {
            if (step + 1 < c.path.size()) {
                dialogs.onModal([&drive, step](QDialog& next) { drive(next, step + 1); });
                clickOn(screen, c.path[step + 1]);
                return;
            }
            // Only the last screen of the path is recorded and checked.
            opened = QString::fromLatin1(screen.metaObject()->className());
            faults = readingFaults(screen, c.larger);
        };
        // The first modal is the one the menu item opens, and it is handled as step 0.
        dialogs.onModal([&](QDialog& screen) { drive(screen, 0); });
        openItem(c.path.first());
        testkit::waitEvents();
        EXPECT_EQ(opened, QString::fromLatin1(c.screen));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// The grids' columns are wide enough for what they show: six-digit keys, the events' description,
// and their headers whole.
TEST_F(ReadableScreens, GridColumnsShowTheirValuesAndHeadersWhole)
{
    const struct {
        const char* item;
        const char* grid;
        const char* field;
        const char* sample; // a value the column must show whole; none: the header only
    } cases[] = {
        {"imgCaixaClube", "DBGrid2", "idLancamento", "118000"},
        {"imgContaPagar", "DBGrid1", "idLancamento", "118000"},
        {"imgContaPagar", "DBGrid2", "idLancamento", "118000"},
        {"imgContaReceber", "DBGrid1", "idLancamento", "118000"},
        {"imgLancamento", "DBGrid1", "idLancamento", "118000"},
        {"imgEvento", "DBGrid1", "Descricao", "CAMPORI DA ASSOCIAÇÃO"},
        {"imgConsulta", "DBGrid1", "lkFuncaoUnidade", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.grid + " " + c.field);
        bool looked = false;
        dialogs.onModal([&](QDialog& screen) {
            auto* grid = screen.findChild<ui::DBGrid*>(QString::fromLatin1(c.grid));
            ASSERT_NE(grid, nullptr);
            int column = -1;
            const auto columns = grid->columns();
            // Field names compare case-insensitively; when several columns match, the last one is
            // used.
            for (int i = 0; i < columns.size(); ++i)
                if (columns[i].field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0)
                    column = i;
            ASSERT_GE(column, 0);
            // Set only after the grid and column are found, because a failed ASSERT returns from
            // the handler before this.
            looked = true;
            const int width = grid->columnWidth(column);
            // The header's size hint must fit the column, so its title shows whole.
            EXPECT_LE(grid->horizontalHeader()->sectionSizeHint(column), width)
                << columns[column].title.toStdString();
            if (c.sample) { // the cell's text runs between margins of 4 pixels
                // For 118000, its advance plus 8 pixels for the two margins must not exceed the
                // column width.
                EXPECT_LE(QFontMetrics(grid->font()).horizontalAdvance(QString::fromUtf8(c.sample)) + 8,
                          width);
            }
        });
        openItem(QString::fromLatin1(c.item));
        testkit::waitEvents();
        // Stays false when no modal opened or the lookups inside the handler failed.
        EXPECT_TRUE(looked);
    }
}

// Long look-up lists open as a scrolling list of ten rows right below (or above) their combo.
class LongLookUpLists : public ReadableScreens {
  protected:
    void fill() override
    {
        db::Connection c(databasePath());
        // Keys 1 to 40, with names like 'Unidade 7' and 'Membro 7'; every member is active and in
        // unit 1.
        for (int i = 1; i <= 40; ++i) {
            c.execute(
                QStringLiteral("INSERT INTO tb_unidade (idUnidade, Nome) VALUES (%1, 'Unidade %1')").arg(i));
            c.execute(
                QStringLiteral("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, idUnidade) VALUES "
                               "(%1, 'Membro %1', 1, 1)")
                    .arg(i));
        }
    }
};

TEST_F(LongLookUpLists, OpenAsTenRowsBesideTheirCombo)
{
    const struct {
        QStringList path;
        const char* combo;
    } cases[] = {
        {{"imgCantinhoUnidade"}, "DBLookupComboBox1"},
        {{"imgCantinhoUnidade"}, "DBLookupComboBox2"},
        {{"imgEmblema"}, "DBLookupComboBox1"},
        {{"imgRelatoriosDiversos", "imgPontuacaoUnidadeUp"}, "DBLookupComboBox1"},
        {{"imgBoletos"}, "DBLookupComboBox1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            (c.path.join(QLatin1String(" > ")) + QLatin1Char(' ') + QLatin1String(c.combo)).toStdString());
        bool looked = false;
        std::function<void(QDialog&, int)> drive = [&](QDialog& screen, int step) {
            if (step + 1 < c.path.size()) {
                dialogs.onModal([&drive, step](QDialog& next) { drive(next, step + 1); });
                clickOn(screen, c.path[step + 1]);
                return;
            }
            auto* combo = screen.findChild<QComboBox*>(QString::fromLatin1(c.combo));
            ASSERT_NE(combo, nullptr);
            // Clicks 8 pixels in from the right edge, at half the combo's height, to open its
            // list.
            QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier,
                              QPoint(combo->width() - 8, combo->height() / 2));
            testkit::waitEvents();
            QAbstractItemView* list = combo->view();
            ASSERT_TRUE(list->isVisible());
            looked = true;
            // At least the 40 seeded rows, since other rows may also be present.
            EXPECT_GE(combo->count(), 40);
            // Visible rows are the viewport height divided by the first row's height; for example,
            // 220 / 20 gives 11, which lies in the accepted range of 10 to 12.
            const int rows = list->viewport()->height() / list->sizeHintForRow(0);
            EXPECT_GE(rows, 10);
            EXPECT_LE(rows, 12);
            const QRect popup = list->window()->geometry();
            const QRect box(combo->mapToGlobal(QPoint(0, 0)), combo->size());
            // The popup must lie wholly below or wholly above the combo box, not over it.
            EXPECT_TRUE(popup.top() >= box.bottom() || popup.bottom() <= box.top())
                << popup.top() << ".." << popup.bottom() << " over " << box.top() << ".." << box.bottom();
            // The list is closed before the handler returns, so the next case starts with no popup
            // open.
            combo->hidePopup();
            testkit::waitEvents();
        };
        dialogs.onModal([&](QDialog& screen) { drive(screen, 0); });
        openItem(c.path.first());
        testkit::waitEvents();
        EXPECT_TRUE(looked);
    }
}

} // namespace menutest
