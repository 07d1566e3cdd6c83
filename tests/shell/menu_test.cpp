// The main window: start-up, layout, the hover rules, clicks, the exit question and the about box.
#include "MenuFixture.h"
#include "platform/report/Preview.h"
#include "platform/ui/Controls.h"
#include "shell/uSobre.h"

#include <QImage>
#include <QLocale>
#include <QSet>
#include <QWindow>
#include <algorithm>

using namespace menutest;

namespace {

// Every picture and panel that the hover rules show or hide.
QStringList switchable()
{
    // The main buttons' highlighted twins and the three item panels; Panel4 is left out, so
    // shown() never reports it and the start-up test checks it on its own.
    QStringList names = {"imgSecretariaUp", "imgTesourariaUp", "imgSistemaUp", "imgSairUp",
                         "Panel1",          "Panel2",          "Panel3"};
    // Each menu item adds the name of its highlighted twin. With the 26 items checked below, the
    // list holds 33 names.
    for (const TfrmMenu::Item& item : TfrmMenu::itens())
        names << QString::fromLatin1(item.destaque);
    return names;
}

// Keeps the names whose widget exists and is not hidden. It is sorted so that steps compare as
// sets and the order of the table does not matter.
QStringList shown()
{
    QStringList names;
    for (const QString& name : switchable()) {
        // findChild searches every level, so twins inside panels are found. isHidden reads the
        // widget's own hidden flag, so a twin left up inside a hidden panel still counts as shown.
        QWidget* w = frmMenu->findChild<QWidget*>(name);
        if (w && !w->isHidden())
            names << name;
    }
    names.sort();
    return names;
}

// Takes a copy so that the const lists in the step tables can be sorted before they are compared
// with shown().
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

// Start-up with the intact database from the fixture's folder: no question is asked, no upgrade is
// forced, and only Secretaria's twin is up.
TEST_F(ProgramFolder, StartUpWithAGoodDatabaseShowsTheMenuWithSecretariasTwinAndNoPanel)
{
    // The empty first argument binds no screens; the file-screens fixture passes LigarTelas here.
    ASSERT_TRUE(IniciarPrograma({}, folder()));
    ASSERT_NE(frmMenu, nullptr);
    EXPECT_TRUE(frmMenu->isVisible());
    EXPECT_NE(DM, nullptr);
    EXPECT_EQ(dialogs.questionCount(), 0);
    EXPECT_EQ(forcedUpgrades, 0);
    EXPECT_EQ(shown(), QStringList{"imgSecretariaUp"});
    EXPECT_TRUE(frmMenu->findChild<QWidget*>("Panel4")->isHidden());
    // The window has the same size as imgFundo's geometry in the next test, so the background
    // fills it.
    EXPECT_EQ(frmMenu->size(), QSize(884, 664));
    EXPECT_TRUE(frmMenu->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(frmMenu->windowTitle(), QString("[QVT] Trilhamar - versão 2.5"));
    EXPECT_EQ(frmMenu->palette().color(QPalette::Window), QColor(Qt::white));
    // The main window's creation set the run's formats.
    EXPECT_EQ(QLocale().name(), QString("pt_BR"));
}

// Without the database file, start-up asks one question, forces one upgrade and never creates the
// data module.
TEST_F(ProgramFolder, StartUpWithoutDatabaseSaysItWasNotFoundAndShowsNoMenu)
{
    // Deleting the file is what makes IniciarPrograma fail; the rest of the folder stays as the
    // fixture made it.
    ASSERT_TRUE(QFile::remove(databasePath()));
    // The one scripted Ok answers the not-found message. A second question would find no answer.
    dialogs.answer(ui::Answer::Ok);
    EXPECT_FALSE(IniciarPrograma({}, folder()));
    ASSERT_EQ(dialogs.questionCount(), 1);
    const ui::Question q = dialogs.lastQuestion();
    EXPECT_EQ(q.text,
              QString("O arquivo dados.mdb não foi encontrado na pasta do programa.\nPasta do programa: %1\n"
                      "A tela de atualização, que se abre agora, pode criar um novo dados.mdb com os "
                      "dados de outro arquivo.")
                  .arg(QDir::toNativeSeparators(folder())));
    EXPECT_EQ(q.caption, QString("Banco de Dados não Encontrado"));
    EXPECT_EQ(q.icon, ui::Icon::Exclamation);
    EXPECT_EQ(forcedUpgrades, 1);
    EXPECT_EQ(DM, nullptr);
    ASSERT_NE(frmMenu, nullptr); // made first, never shown
    EXPECT_FALSE(frmMenu->isVisible());
}

// Each destroyed handler records whether the next object in line still exists. A wrong order
// therefore shows up as "screen after DM" or "DM after menu", not merely as a different list.
TEST_F(ProgramFolder, ShutdownReleasesScreensThenTheDataModuleThenTheMainWindow)
{
    ASSERT_TRUE(IniciarPrograma({}, folder()));
    // A dialog with no parent, made after start-up, stands for an open screen that shutdown must
    // also release.
    QPointer<QDialog> screen = new QDialog;
    QStringList order;
    QObject::connect(screen, &QObject::destroyed, [&] { order << (DM ? "screen" : "screen after DM"); });
    QObject::connect(DM, &QObject::destroyed, [&] { order << (frmMenu ? "DM" : "DM after menu"); });
    QObject::connect(frmMenu, &QObject::destroyed, [&] { order << "menu"; });
    FinalizarPrograma();
    // The QPointer and the two globals must all be null afterwards, so nothing points to freed
    // objects.
    EXPECT_EQ(order, (QStringList{"screen", "DM", "menu"}));
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(DM, nullptr);
    EXPECT_EQ(frmMenu, nullptr);
}

// A non-empty hint marks a transparent hot spot over the painted mark. The other pictures carry a
// pixmap and no hint.
TEST_F(Menu, HotSpotsAndMainButtonsLieAtTheirPlacesWithTheirHints)
{
    const struct {
        const char* name;
        QRect place;
        const char* hint;
    } places[] = {
        {"imgSobre", {787, 7, 21, 21}, "Informações sobre a versão do QVT"},
        {"imgMinimizar", {819, 7, 23, 21}, "Minimizar"},
        {"imgSairTopo", {851, 6, 23, 23}, "Sair do Sistema"},
        {"imgSecretaria", {16, 180, 220, 60}, ""},
        {"imgSecretariaUp", {16, 180, 220, 60}, ""},
        {"imgTesouraria", {16, 249, 220, 60}, ""},
        {"imgTesourariaUp", {16, 249, 220, 60}, ""},
        {"imgSistema", {16, 318, 220, 60}, ""},
        {"imgSistemaUp", {16, 318, 220, 60}, ""},
        {"imgSair", {16, 387, 220, 60}, ""},
        {"imgSairUp", {16, 387, 220, 60}, ""},
        {"imgFundo", {0, 0, 884, 664}, ""},
    };
    for (const auto& p : places) {
        auto* picture = widget<ui::Picture>(p.name);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->geometry(), p.place) << p.name;
        EXPECT_EQ(picture->toolTip(), QString::fromUtf8(p.hint)) << p.name;
        if (*p.hint) {
            EXPECT_TRUE(picture->isEmpty()) << p.name; // a hot spot over the painted mark
            EXPECT_EQ(picture->cursor().shape(), Qt::PointingHandCursor) << p.name;
        } else {
            EXPECT_FALSE(picture->isEmpty()) << p.name;
        }
    }
    // Twins lie above their plain pictures.
    const QObjectList& order = frmMenu->children();
    for (const char* name : {"imgSecretaria", "imgTesouraria", "imgSistema", "imgSair"})
        EXPECT_LT(order.indexOf(widget(name)), order.indexOf(widget(QString(name) + "Up"))) << name;
}

// Panel sizes first, then each item's place, worked out from its column and row.
TEST_F(Menu, EveryItemAndItsTwinLieInTheirPanelColumnAndRow)
{
    const QHash<QString, QSize> panels = {
        {"Panel1", {457, 425}}, {"Panel2", {265, 307}}, {"Panel3", {217, 225}}};
    for (auto it = panels.begin(); it != panels.end(); ++it)
        EXPECT_EQ(widget(it.key())->size(), it.value()) << it.key().toStdString();
    EXPECT_EQ(TfrmMenu::itens().size(), 26);
    for (const TfrmMenu::Item& item : TfrmMenu::itens()) {
        // Column 0 starts at x 8 and any other column at 208; row r sits at y 8 + (r-1)*38. Column
        // 1, row 3 gives (208, 84, 190, 35).
        const QRect place(item.coluna == 0 ? 8 : 208, 8 + (item.linha - 1) * 38, 190, 35);
        auto* plain = widget<ui::Picture>(item.imagem);
        auto* twin = widget<ui::Picture>(item.destaque);
        ASSERT_TRUE(plain && twin) << item.imagem;
        EXPECT_EQ(plain->parentWidget()->objectName(), QString(item.painel)) << item.imagem;
        EXPECT_EQ(twin->parentWidget(), plain->parentWidget()) << item.destaque;
        EXPECT_EQ(plain->geometry(), place) << item.imagem;
        EXPECT_EQ(twin->geometry(), place) << item.destaque;
        EXPECT_FALSE(plain->isEmpty());
        EXPECT_FALSE(twin->isEmpty());
        EXPECT_TRUE(twin->isHidden()) << item.destaque;
        // A column-1 item ends at 208 + 190 = 398. So only Panel1, which is 457 wide, can hold
        // column 1; Panel2 (265) and Panel3 (217) hold column 0 alone.
        EXPECT_TRUE(plain->parentWidget()->rect().contains(place)) << item.imagem;
    }
}

// The rows and the right end of a label's letters in an item's picture: every pixel of the
// text area clearly darker than the item's own background.
struct Ink {
    // -1 means no ink was found.
    int top = -1, bottom = -1, right = -1;
};

// Scans the picture inside a 2-pixel margin, skipping the first 10 columns, and returns the first
// and last rows and the rightmost column that hold ink.
Ink inkOf(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    // The background is sampled at the middle of row 2, above the letters.
    const QColor background = image.pixelColor(image.width() / 2, 2);
    Ink ink;
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = 10; x < image.width() - 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts only if it is fully opaque and at least 60 lightness darker than the
            // background. Against a background of 230, a pixel of 160 counts (70) and one of 180
            // does not (50).
            if (background.lightness() - c.lightness() < 60 || c.alpha() < 255)
                continue;
            if (ink.top < 0)
                ink.top = y;
            ink.bottom = y;
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

// Every item's label is whole, clear of the twin's chevron, and written in one size: labels
// with letters as tall as "Desbravadores" reach the same top row.
TEST_F(Menu, EveryItemLabelIsWholeAndInOneSize)
{
    // Desbravadores' letters give the reference top row. The four tall labels must reach that row,
    // which they only do if all share one font size.
    const Ink reference = inkOf(widget<ui::Picture>("imgDesbravador")->pixmap());
    ASSERT_GE(reference.top, 0);
    for (const char* tall : {"imgEmblema", "imgItemFichaAvaliacao", "imgParametros", "imgRelatorioGeral"})
        EXPECT_EQ(inkOf(widget<ui::Picture>(tall)->pixmap()).top, reference.top) << tall;
    for (const TfrmMenu::Item& item : TfrmMenu::itens()) {
        const Ink plain = inkOf(widget<ui::Picture>(item.imagem)->pixmap());
        // 190 - 26 = 164 keeps the right 26 pixels of each 190-wide item free for the twin's
        // chevron.
        EXPECT_LE(plain.right, 190 - 26) << item.imagem;
    }
}

TEST_F(Menu, HoverRulesShowAndHideTwinsAndPanels)
{
    // Each step points at one widget and lists every switchable widget that is then up. Pointing
    // at a main picture raises its twin, and only reaching the twin swaps the panel. Item twins
    // stay up after the pointer leaves, even once their panel hides.
    const struct {
        const char* pointer;
        QStringList visible;
    } steps[] = {
        {"imgFundo", {}},
        {"imgTesouraria", {"imgTesourariaUp"}},
        {"imgTesourariaUp", {"imgTesourariaUp", "Panel2"}},
        {"imgSecretaria", {"imgSecretariaUp", "imgTesourariaUp", "Panel2"}},
        {"imgSecretariaUp", {"imgSecretariaUp", "imgTesourariaUp", "Panel1"}},
        {"imgFundo", {"Panel1"}},
        {"imgUnidades", {"Panel1", "imgUnidadesUp"}},
        {"imgPatrimonio", {"Panel1", "imgUnidadesUp", "imgPatrimonioUp"}},
        {"imgPatrimonioUp", {"Panel1", "imgUnidadesUp", "imgPatrimonioUp"}},
        {"Panel1", {"Panel1"}},
        {"Image2", {"Panel1", "imgRelatorioVisitacaoUp"}},
        {"imgSistema", {"Panel1", "imgRelatorioVisitacaoUp", "imgSistemaUp"}},
        {"imgSistemaUp", {"imgRelatorioVisitacaoUp", "imgSistemaUp", "Panel3"}},
        {"imgParametros", {"imgRelatorioVisitacaoUp", "imgSistemaUp", "Panel3", "imgParametrosUp"}},
        {"Panel3", {"imgRelatorioVisitacaoUp", "imgSistemaUp", "Panel3"}},
        {"imgSair", {"imgRelatorioVisitacaoUp", "imgSistemaUp", "imgSairUp", "Panel3"}},
        {"imgSairUp", {"imgRelatorioVisitacaoUp", "imgSistemaUp", "imgSairUp"}},
        {"imgFundo", {"imgRelatorioVisitacaoUp"}},
    };
    // n numbers the steps in the failure message.
    int n = 0;
    for (const auto& step : steps) {
        pointAt(step.pointer);
        EXPECT_EQ(shown(), sorted(step.visible)) << "step " << n << ": " << step.pointer;
        ++n;
    }
}

TEST_F(Menu, AShownPanelIsMovedToItsPlace)
{
    // Panel2 is moved away first, so the check proves that showing it puts it back at (250, 182),
    // not that it never moved.
    widget("Panel2")->move(0, 0);
    pointAt("imgTesouraria");
    pointAt("imgTesourariaUp");
    EXPECT_EQ(widget("Panel2")->pos(), QPoint(250, 182));
}

TEST_F(Menu, OnlyAHighlightedTwinOpensItsItem)
{
    int opened = 0;
    // The handler is bound by the twin's name; only that twin's click may run it.
    frmMenu->ligarItem("imgUnidadesUp", [&] { ++opened; });
    pointAt("imgSecretariaUp");
    click("imgUnidades"); // the plain picture: nothing
    EXPECT_EQ(opened, 0);
    pointAt("imgUnidades");
    click("imgUnidadesUp");
    EXPECT_EQ(opened, 1);
    click("imgSecretaria"); // a plain main button carries no click either
    // An item whose screen is not built shows its twin and opens nothing.
    pointAt("imgCronograma");
    EXPECT_FALSE(widget("imgCronogramaUp")->isHidden());
    // Cronograma has no bound handler, so its twin shows but clicking it must produce no question,
    // no modal and no call.
    EXPECT_FALSE(frmMenu->itemLigado("imgCronogramaUp"));
    click("imgCronogramaUp");
    EXPECT_EQ(dialogs.questionCount(), 0);
    EXPECT_EQ(dialogs.modalCount(), 0);
    EXPECT_EQ(opened, 1);
}

TEST_F(Menu, ClickingWhereSairShowsBeforePointingAtItAsksNothing)
{
    // Without hovering first only the plain picture is under the click, and plain main pictures
    // carry no handler.
    click("imgSair");
    EXPECT_EQ(dialogs.questionCount(), 0);
    EXPECT_FALSE(ProgramaEncerrando());
}

TEST_F(Menu, ExitQuestionAnsweredNoLeavesEverything)
{
    // The top exit spot and Sair's twin ask the same question. Two rounds answered No leave two
    // questions counted.
    for (const char* spot : {"imgSairTopo", "imgSairUp"}) {
        pointAt("imgSair");
        pointAt("imgSairUp");
        // Taken after hovering, so the check shows that answering No leaves the hover state
        // exactly as it was.
        const QStringList before = shown();
        dialogs.answer(ui::Answer::No);
        click(spot);
        const ui::Question q = dialogs.lastQuestion();
        EXPECT_EQ(q.text, QString("Deseja realmente sair do sistema?"));
        EXPECT_EQ(q.caption, QString("Sair do Sistema"));
        EXPECT_EQ(q.icon, ui::Icon::Question);
        EXPECT_EQ(q.buttons, ui::Buttons::YesNo);
        EXPECT_FALSE(ProgramaEncerrando()) << spot;
        EXPECT_TRUE(frmMenu->isVisible());
        EXPECT_NE(DM, nullptr);
        EXPECT_EQ(shown(), before);
    }
    EXPECT_EQ(dialogs.questionCount(), 2);
}

TEST_F(Menu, ExitQuestionAnsweredYesEndsTheLoop)
{
    dialogs.answer(ui::Answer::Yes);
    // The click happens inside the loop that runLoopWith runs. The Yes answer must end that loop
    // with 0.
    const int result = runLoopWith([this] { click("imgSairTopo"); });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(ProgramaEncerrando());
    EXPECT_EQ(dialogs.questionCount(), 1);
}

TEST_F(Menu, SairsTwinAnsweredYesEndsTheLoop)
{
    pointAt("imgSair");
    dialogs.answer(ui::Answer::Yes);
    const int result = runLoopWith([this] { click("imgSairUp"); });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(ProgramaEncerrando());
}

TEST_F(Menu, ClosingTheMainWindowEndsTheLoopWithoutAsking)
{
    // Closing the window directly skips the question, and the counter stays at 0.
    const int result = runLoopWith([] { frmMenu->close(); });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(ProgramaEncerrando());
    EXPECT_EQ(dialogs.questionCount(), 0);
}

TEST_F(Menu, MinimiseSpotMinimisesTheMainWindow)
{
    click("imgMinimizar");
    EXPECT_TRUE(frmMenu->windowState().testFlag(Qt::WindowMinimized));
    EXPECT_EQ(dialogs.questionCount(), 0);
}

TEST_F(Menu, AboutSpotOpensAFreshAboutBoxThatItsCloseSpotCloses)
{
    // Two openings prove that each click builds a new box, which is freed once it is closed.
    for (int opening = 0; opening < 2; ++opening) {
        QPointer<QDialog> seen;
        dialogs.onModal([&](QDialog& box) {
            seen = &box;
            EXPECT_NE(qobject_cast<TfrmSobre*>(&box), nullptr);
            // While open, the global frmSobre points to the very box being shown.
            EXPECT_EQ(frmSobre.data(), &box);
            EXPECT_EQ(box.size(), QSize(300, 250));
            EXPECT_TRUE(box.windowFlags().testFlag(Qt::FramelessWindowHint));
            auto* picture = box.findChild<ui::Picture*>("imagem");
            ASSERT_NE(picture, nullptr);
            EXPECT_FALSE(picture->isEmpty());
            EXPECT_EQ(picture->geometry(), QRect(0, 0, 300, 250));
            auto* close = box.findChild<ui::Picture*>("imgSair");
            ASSERT_NE(close, nullptr);
            EXPECT_EQ(close->geometry(), QRect(276, 8, 16, 14));
            EXPECT_EQ(close->toolTip(), QString("Sair do Sistema"));
            EXPECT_EQ(close->cursor().shape(), Qt::PointingHandCursor);
            // (4, 4) lies inside the 16x14 close spot.
            QTest::mouseClick(close, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
            EXPECT_FALSE(box.isVisible());
        });
        click("imgSobre");
        testkit::waitEvents();
        EXPECT_TRUE(seen.isNull()); // freed once closed
        EXPECT_TRUE(frmSobre.isNull());
    }
    EXPECT_EQ(dialogs.modalCount(), 2);
}

// AbreTelaELibera must leave the pointer null whether the modal returns or throws.
TEST(MenuPatterns, PatternBReleasesTheScreenAlsoWhenAnErrorEscapes)
{
    testkit::ScriptedDialogs dialogs;
    QPointer<QDialog> screen;
    // A handler that does nothing lets the screen return normally.
    dialogs.onModal([](QDialog&) {});
    ui::AbreTelaELibera(screen);
    EXPECT_TRUE(screen.isNull());

    QPointer<QDialog> seen;
    dialogs.onModal([&](QDialog& d) {
        seen = &d;
        // Throwing inside the modal stands for an error escaping the screen. The exception must
        // still reach the caller, and the dialog must be gone.
        throw std::runtime_error("falhou");
    });
    EXPECT_THROW(ui::AbreTelaELibera(screen), std::runtime_error);
    EXPECT_TRUE(seen.isNull());
    EXPECT_TRUE(screen.isNull());
}

// The program's name goes on the main window's title alone: message boxes and screens show
// their own captions (Qt would add a display name set by the program to every window's title).
TEST_F(Menu, OnlyTheMainWindowsTitleCarriesTheProgramsName)
{
    // After PrepararAplicacao the application name is set briefly to read the display name it
    // yields, then restored.
    PrepararAplicacao(*qApp);
    QCoreApplication::setApplicationName("Sonda");
    const QString nomeExibido = QGuiApplication::applicationDisplayName();
    QCoreApplication::setApplicationName("Trilhamar");
    EXPECT_EQ(nomeExibido, "Sonda"); // no display name of its own: it follows the application's name

    ASSERT_TRUE(frmMenu->isVisible());
    ASSERT_NE(frmMenu->windowHandle(), nullptr);
    EXPECT_EQ(frmMenu->windowTitle(), QString("[QVT] Trilhamar - versão 2.5"));
    // The widget keeps its own title; the platform window adds " — " and the display name, so
    // message boxes and screens would get it too.
    EXPECT_EQ(frmMenu->windowHandle()->title(), QString("[QVT] Trilhamar - versão 2.5 — Trilhamar"));
    // The report preview hook is reset to an empty handler before the next test.
    rpt::setShowPreview({});
}
