// The miscellaneous-reports menu and its unit and period dialog.
#include "platform/ui/DBLookup.h"
#include "reports/uRelatoriosDiversos.h"
#include "reports/uSelecionaUnidadePeriodo.h"
#include "uRelatoriosDiversosFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

using cantinhotest::UnitCornerFolder;

namespace {

// Sends a synthetic mouse move with no buttons pressed at local point (3,3), with the matching
// global position, so the widget receives pointer movement as if hovered; the menu tests rely on
// this to show the highlighted twin pictures. ASSERT_NE in a void helper only returns from the
// helper, not from the calling test.
void pointAt(QWidget* target)
{
    ASSERT_NE(target, nullptr);
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

// Presses and releases the left button at local point (5,5), inside the widget.
void click(QWidget* target)
{
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

// PeriodoDoMes returns the first and last day of the given date's month; e.g. 2024-02-10 gives
// 2024-02-01 to 2024-02-29 (leap year), while 2023-02-01 ends on the 28th. The cases also cover a
// first day, a last day and December.
TEST(MonthPeriod, FirstAndLastDayOfTheMonth)
{
    const struct {
        QDate day, from, to;
    } cases[] = {
        {{2024, 1, 31}, {2024, 1, 1}, {2024, 1, 31}},   {{2024, 2, 10}, {2024, 2, 1}, {2024, 2, 29}},
        {{2023, 2, 1}, {2023, 2, 1}, {2023, 2, 28}},    {{2024, 4, 30}, {2024, 4, 1}, {2024, 4, 30}},
        {{2024, 12, 1}, {2024, 12, 1}, {2024, 12, 31}},
    };
    for (const auto& c : cases) {
        const auto [from, to] = PeriodoDoMes(c.day);
        // Streaming the input day names the failing case, since every case shares these two
        // assertions.
        EXPECT_EQ(from, c.from) << c.day.toString().toStdString();
        EXPECT_EQ(to, c.to) << c.day.toString().toStdString();
    }
}

// Two units and two catalogue items; unit 1 is added first and is the unit the data module starts
// on, as the focus test shows.
class UnitPeriodDialog : public UnitCornerFolder {
  public:
    void SetUp() override
    {
        UnitCornerFolder::SetUp();
        addUnit(1, "Águias");
        addUnit(2, "Falcões");
        addItem(1, "Pontualidade", 10);
        addItem(2, "Uniforme", 10);
    }

    // Opens the dialog for the report and lets `drive` work it; returns the previewed pages.
    std::optional<rpt::Document> run(int tipo, std::function<void(TfrmSelecionaUnidadePeriodo&)> drive)
    {
        std::optional<rpt::Document> doc;
        // The reference dynamic_cast throws std::bad_cast if the modal shown is not the unit and
        // period dialog.
        dialogs.onModal([&](QDialog& d) { drive(dynamic_cast<TfrmSelecionaUnidadePeriodo&>(d)); });
        // The document stays empty unless a preview opens, which lets tests assert that nothing
        // was printed.
        dialogs.onPreview(testkit::capture(&doc));
        AbreSelecionaUnidadePeriodo(tipo);
        // Lets queued events run so the modal script and preview have finished before the result
        // is read.
        testkit::waitEvents();
        return doc;
    }
    static void period(TfrmSelecionaUnidadePeriodo& d, QDate from, QDate to)
    {
        d.datainicio->setDate(from);
        d.datafim->setDate(to);
    }

    testkit::ScriptedDialogs dialogs;
};

TEST_F(UnitPeriodDialog, OpensOnTheCurrentMonthWithTheUnitBoxFocused)
{
    openModule();
    const struct {
        QDate today, from, to;
    } cases[] = {{{2024, 1, 31}, {2024, 1, 1}, {2024, 1, 31}}, {{2024, 2, 14}, {2024, 2, 1}, {2024, 2, 29}}};
    for (const auto& c : cases) {
        // Fixing the clock sets the default period: at 2024-02-14 10:00 the dialog opens on
        // 2024-02-01 to 2024-02-29.
        db::setClock([c] { return QDateTime(c.today, QTime(10, 0)); });
        bool checked = false;
        dialogs.onModal([&](QDialog& screen) {
            auto& d = dynamic_cast<TfrmSelecionaUnidadePeriodo&>(screen);
            testkit::waitEvents();
            EXPECT_EQ(d.size(), QSize(400, 232));
            EXPECT_EQ(d.lbTitulo->text(), "Selecione a Unidade e o Período");
            EXPECT_EQ(d.datainicio->date(), c.from);
            EXPECT_EQ(d.datafim->date(), c.to);
            // The date edits display dates as dd/MM/yyyy.
            EXPECT_EQ(d.datainicio->text(), c.from.toString("dd/MM/yyyy"));
            EXPECT_EQ(d.focusWidget(), d.DBLookupComboBox1);
            EXPECT_EQ(d.DBLookupComboBox1->count(), 2);
            EXPECT_EQ(d.DBLookupComboBox1->maxVisibleItems(), 10);
            // Nothing chosen yet: the box shows the unit the data module sits on.
            EXPECT_EQ(d.DBLookupComboBox1->currentText(), "Águias");
            // Closing with btFechar hides the dialog without any preview.
            click(d.btFechar);
            EXPECT_FALSE(d.isVisible());
            checked = true;
        });
        AbreSelecionaUnidadePeriodo(2);
        testkit::waitEvents();
        EXPECT_TRUE(checked);
        // TipoRelatorio keeps the report kind passed in, even though the dialog was closed without
        // printing.
        EXPECT_EQ(TipoRelatorio, 2);
    }
    EXPECT_EQ(dialogs.previewCount(), 0);
}

// The unit chosen was deleted by another program before Visualizar: the dialog says so and prints
// no other unit.
TEST_F(UnitPeriodDialog, AUnitDeletedElsewhereIsSaidGoneAndNothingIsPrinted)
{
    addMember(1, "Tiago", 1);
    addMember(2, "Carla", 2);
    addGradedSheet(1, 1, {2024, 4, 1}, {{1, 7}});
    addGradedSheet(2, 2, {2024, 4, 1}, {{1, 8}});
    openModule();
    // Scripts the reply to the message box the dialog raises.
    dialogs.answer(ui::Answer::Ok);
    dialogs.onModal([&](QDialog& screen) {
        auto& d = dynamic_cast<TfrmSelecionaUnidadePeriodo&>(screen);
        d.DBLookupComboBox1->choose(2);
        period(d, {2024, 4, 1}, {2024, 4, 30});
        // The unit is deleted after it was chosen but before Visualizar, as another program would
        // do.
        sql(QStringList{"DELETE FROM tb_unidade WHERE idUnidade = 2"});
        click(d.btVisualizar);
    });
    AbreSelecionaUnidadePeriodo(1);
    testkit::waitEvents();
    EXPECT_EQ(dialogs.previewCount(), 0);
    ASSERT_EQ(dialogs.questionCount(), 1);
    EXPECT_EQ(dialogs.lastQuestion().text, "Este registro não existe mais: foi excluído fora desta tela.");
}

// Ana's sheet has grade 10 for item 1 and 8 for item 9, and only the 10 is counted; Tiago's two
// sheets give 7+5+3 = 15. So the rows are Ana 10 and Tiago 15, sorted by name, and the total is
// 25. Bruno, Carla, Davi and Érica are left out as inactive, from the other unit, graded outside
// the period, and never graded.
TEST_F(UnitPeriodDialog, ListsTheUnitsActiveMembersGradedInThePeriodByName)
{
    addMember(1, "Tiago", 1);
    addMember(2, "Ana", 1);
    addMember(3, "Bruno", 1, false);                        // inactive: graded, not listed
    addMember(4, "Carla", 2);                               // another unit
    addMember(5, "Davi", 1);                                // graded outside the period only
    addMember(6, "Érica", 1);                               // never graded
    addGradedSheet(1, 1, {2024, 4, 1}, {{1, 7}, {2, 5}});   // first day
    addGradedSheet(2, 1, {2024, 4, 30}, {{1, 3}});          // last day
    addGradedSheet(3, 2, {2024, 4, 15}, {{1, 10}, {9, 8}}); // item 9 is not in the catalogue
    addGradedSheet(4, 3, {2024, 4, 15}, {{1, 10}});
    addGradedSheet(5, 4, {2024, 4, 15}, {{1, 10}});
    addGradedSheet(6, 5, {2024, 3, 31}, {{1, 10}});
    addGradedSheet(7, 5, {2024, 5, 1}, {{1, 10}});
    openModule();

    const auto doc = run(1, [&](TfrmSelecionaUnidadePeriodo& d) {
        d.DBLookupComboBox1->choose(2);
        // Choosing unit 2 and then unit 1 checks that the last choice is the one used.
        d.DBLookupComboBox1->choose(1);
        period(d, {2024, 4, 1}, {2024, 4, 30});
        click(d.btVisualizar);
    });
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->texts("QRDBText1"), (QStringList{"Ana", "Tiago"}));
    EXPECT_EQ(doc->texts("QRDBText2"), (QStringList{"10", "15"}));
    EXPECT_EQ(doc->texts("QRExpr1"), QStringList{"25"});
    // The SQL date strings use MM/dd/yyyy, unlike the dd/MM/yyyy shown in the dialog.
    EXPECT_EQ(DataInicioSQL, "04/01/2024");
    EXPECT_EQ(DataFimSQL, "04/30/2024");
    EXPECT_EQ(TipoRelatorio, 1);
}

TEST_F(UnitPeriodDialog, TheChosenUnitIsPrintedAndStaysCurrent)
{
    addMember(1, "Ana", 1);
    addMember(2, "Bia", 2);
    addGradedSheet(1, 1, {2024, 5, 2}, {{1, 4}});
    addGradedSheet(2, 2, {2024, 5, 2}, {{1, 6}});
    openModule();
    QPointer<QDialog> opened;
    const auto doc = run(1, [&](TfrmSelecionaUnidadePeriodo& d) {
        opened = &d;
        d.DBLookupComboBox1->choose(2);
        EXPECT_EQ(d.DBLookupComboBox1->currentText(), "Falcões");
        click(d.btVisualizar);
    });
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->texts("dbUnidadeNome"), QStringList{"Falcões"});
    EXPECT_EQ(doc->texts("QRDBText1"), QStringList{"Bia"});
    // After printing, the data module stays on the chosen unit instead of going back to unit 1.
    EXPECT_EQ(DM->UnidadeidUnidade->asInteger(), 2);
    EXPECT_TRUE(opened.isNull()); // closed once the preview closed
    // The default period is the current month of the fixed clock: May 2024.
    EXPECT_EQ(DataInicioSQL, "05/01/2024");
    EXPECT_EQ(DataFimSQL, "05/31/2024");
}

// The dates are not swapped or rejected: no rows are found, and the labels show the start and end
// exactly as entered.
TEST_F(UnitPeriodDialog, AStartAfterTheEndIsAcceptedAndListsNothing)
{
    addMember(1, "Ana", 1);
    addGradedSheet(1, 1, {2024, 4, 10}, {{1, 4}});
    openModule();
    const auto doc = run(2, [&](TfrmSelecionaUnidadePeriodo& d) {
        period(d, {2024, 4, 30}, {2024, 4, 1});
        click(d.btVisualizar);
    });
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->count("QRDBText1"), 0);
    EXPECT_EQ(doc->texts("QRLabel3"), QStringList{"30/04/2024"});
    EXPECT_EQ(doc->texts("QRLabel4"), QStringList{"01/04/2024"});
}

TEST_F(UnitPeriodDialog, WithoutAnyUnitItSaysSoAndOpensNoReport)
{
    // With the unit table empty, Visualizar has no unit to print.
    sql("DELETE FROM tb_unidade");
    openModule();
    bool stillOpen = false;
    dialogs.answer(ui::Answer::Ok);
    dialogs.onModal([&](QDialog& screen) {
        click(dynamic_cast<TfrmSelecionaUnidadePeriodo&>(screen).btVisualizar);
        // Read right after the click: the error message leaves the dialog open so another choice
        // can be made.
        stillOpen = screen.isVisible();
    });
    AbreSelecionaUnidadePeriodo(1);
    testkit::waitEvents();
    EXPECT_EQ(dialogs.previewCount(), 0);
    ASSERT_EQ(dialogs.questionCount(), 1);
    EXPECT_EQ(dialogs.lastQuestion().text, "Nenhuma unidade foi selecionada.");
    EXPECT_EQ(dialogs.lastQuestion().caption, "Erro");
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Stop);
    EXPECT_TRUE(stillOpen);
}

// ---- The menu screen ----

class MiscReportsMenu : public UnitPeriodDialog {};

// Each menu picture has a highlighted twin with the same geometry, hidden at first. Pointing at a
// picture shows its twin, and pointing at the background picture hides every twin.
TEST_F(MiscReportsMenu, TwinsShowOnPointingAndHideOverTheBackground)
{
    openModule();
    TfrmRelatoriosDiversos screen;
    screen.show();
    EXPECT_EQ(screen.size(), QSize(884, 664));
    EXPECT_EQ(screen.imgSairTopo->toolTip(), "Sair do Sistema");
    const QList<QPair<ui::Picture*, ui::Picture*>> pairs = {
        {screen.imgAniversario, screen.imgAniversarioUp},
        {screen.imgPontuacaoUnidade, screen.imgPontuacaoUnidadeUp},
        {screen.imgDesempenho, screen.imgDesempenhoUp}};
    for (const auto& [plain, twin] : pairs) {
        EXPECT_FALSE(twin->isVisible()) << twin->objectName().toStdString();
        // Same geometry, so the twin covers the plain picture exactly when it shows.
        EXPECT_EQ(twin->geometry(), plain->geometry());
        pointAt(plain);
        EXPECT_TRUE(twin->isVisible()) << twin->objectName().toStdString();
    }
    // Top to bottom.
    EXPECT_LT(screen.imgAniversario->y(), screen.imgPontuacaoUnidade->y());
    EXPECT_LT(screen.imgPontuacaoUnidade->y(), screen.imgDesempenho->y());
    // Moving over the background hides all twins at once, whichever was shown last.
    pointAt(screen.imgFundo);
    for (const auto& [plain, twin] : pairs)
        EXPECT_FALSE(twin->isVisible()) << twin->objectName().toStdString();
}

// The first modal handler drives the menu, and the two queued after it take the unit and period
// dialogs in the order they open. Birthdays runs through the AbrirAniversarios hook and opens no
// modal, so the count is the menu plus two dialogs.
TEST_F(MiscReportsMenu, EachTwinOpensItsChoice)
{
    openModule();
    int birthdays = 0;
    // The hook is replaced with a counter so the birthdays choice can be seen without its screen.
    AbrirAniversarios = [&] { ++birthdays; };
    QList<int> kinds;
    bool closedAfter = false;
    dialogs.onModal([&](QDialog& screen) {
        auto& menu = dynamic_cast<TfrmRelatoriosDiversos&>(screen);
        // A click where a plain picture shows, before the pointer moved over it, does nothing.
        click(menu.imgDesempenho);
        pointAt(menu.imgAniversario);
        // Only the twin that shows after pointing takes the click that opens a choice.
        click(menu.imgAniversarioUp);
        pointAt(menu.imgPontuacaoUnidade);
        click(menu.imgPontuacaoUnidadeUp);
        pointAt(menu.imgDesempenho);
        click(menu.imgDesempenhoUp);
        // imgSairTopo closes the menu.
        click(menu.imgSairTopo);
        closedAfter = !screen.isVisible();
    });
    for (int i = 0; i < 2; ++i)
        dialogs.onModal([&](QDialog& screen) {
            EXPECT_NE(dynamic_cast<TfrmSelecionaUnidadePeriodo*>(&screen), nullptr);
            kinds << TipoRelatorio;
        });
    AbreRelatoriosDiversos();
    testkit::waitEvents();
    // AbrirAniversarios is shared state, so it is cleared before the other tests run.
    AbrirAniversarios = nullptr;
    EXPECT_EQ(birthdays, 1);
    // The score-by-unit choice opens the dialog as kind 1 and the performance choice opens it as
    // kind 2.
    EXPECT_EQ(kinds, (QList<int>{1, 2}));
    EXPECT_TRUE(closedAfter);
    EXPECT_EQ(dialogs.modalCount(), 3);
}

TEST_F(MiscReportsMenu, TheBirthdaysChoiceOpensNothingUntilItsScreenIsWired)
{
    openModule();
    // With no hook set, the birthdays twin does nothing when clicked.
    AbrirAniversarios = nullptr;
    dialogs.onModal([&](QDialog& screen) {
        auto& menu = dynamic_cast<TfrmRelatoriosDiversos&>(screen);
        pointAt(menu.imgAniversario);
        click(menu.imgAniversarioUp);
    });
    AbreRelatoriosDiversos();
    // Only the menu itself was shown as a modal.
    EXPECT_EQ(dialogs.modalCount(), 1);
}

} // namespace
