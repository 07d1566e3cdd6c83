// The member file screen, driven with the mouse and the keyboard and checked on the file.
#include "platform/ui/Style.h"
#include "uDesbravadorFixture.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <memory>

using membertest::MemberFolder;
using testkit::ScriptedDialogs;
using ui::Answer;

namespace {

// Pictures of the toolbar expected visible while browsing and while editing, compared with
// visibleToolbar(). Each live picture in one list has its greyed "Off" twin in the other, so both
// states fill the same eight places.
const QStringList kBrowsing = {"btApagar",    "btCancelarOff", "btEditar",     "btMensalidade",
                               "btPontuacao", "btSalvarOff",   "btVisualizar", "btnovo"};
const QStringList kEditing = {"btApagarOff",    "btCancelar", "btEditarOff",     "btMensalidadeOff",
                              "btPontuacaoOff", "btSalvar",   "btVisualizarOff", "btnovooff"};

// The shared member-file fixture, unchanged; TEST_F needs a name of its own for this file's tests.
class MemberScreen : public MemberFolder {};

// PercentualDesempenho(points, sheets, item maximum) gives points / (sheets × maximum) as a whole
// percentage, rounding halves to the even number. 149 of 200 is 74.5 and gives 74, and 99 of 200
// is 49.5 and gives 50. 125 over 2 × 100 is 62.5 and gives 62, while 127 is 63.5 and gives 64.
// With no sheet or a zero maximum the result is empty.
TEST(MemberPerformance, PercentageRoundsHalfToEvenAndNeedsSomethingToMeasure)
{
    const struct {
        qint64 pontos, fichas, maximo;
        std::optional<int> esperado;
    } cases[] = {
        {45, 1, 60, 75},           {149, 1, 200, 74},        {99, 1, 200, 50},  {101, 1, 200, 50},
        {247, 1, 500, 49},         {125, 2, 100, 62},        {127, 2, 100, 64}, {0, 3, 40, 0},
        {10, 0, 40, std::nullopt}, {10, 2, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PercentualDesempenho(c.pontos, c.fichas, c.maximo), c.esperado)
            << c.pontos << "/" << c.fichas << "x" << c.maximo;
}

// Opens on the first active member. ANA is inactive, so BRUNO is shown, his key zero-padded to
// three digits as "007". Browse mode shows the browse toolbar, keeps the photo button disabled and
// gives the focus to the control panel.
TEST_F(MemberScreen, OpensOnTheFirstActiveMemberInTheBrowseLayout)
{
    member(7, "BRUNO");
    member(3, "ANA", "Ativo = 0");
    open();
    EXPECT_EQ(screen->windowTitle(), "[QVT] - Desbravadores");
    EXPECT_EQ(screen->size(), QSize(884, 664));
    EXPECT_EQ(screen->imgFechar->toolTip().toStdString(), "Fechar o formulário");
    EXPECT_NE(testkit::child(screen, "area"), nullptr);
    EXPECT_EQ(visibleToolbar(), kBrowsing);
    EXPECT_FALSE(screen->btFoto->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), screen->pnControle);
    EXPECT_EQ(screen->DBEdit1->text(), "007");
    EXPECT_EQ(screen->DBEdit2->text(), "BRUNO");
    EXPECT_FALSE(screen->cbMostraInativos->isChecked());
    EXPECT_FALSE(screen->Panel1->isVisible());
    // With no photo file the picture is empty and the no-photo label shows.
    EXPECT_TRUE(screen->foto->isEmpty());
    EXPECT_TRUE(screen->lbSemFoto->isVisible());
    EXPECT_EQ(picture("btMensalidade")->toolTip().toStdString(),
              "Clique neste botão para lançar todas os registros de mensalidade para este Desbravador.");
    EXPECT_EQ(screen->SpeedButton1->toolTip().toStdString(), "Cadastrar nova Unidade de Ensino");
    EXPECT_EQ(screen->SpeedButton2->toolTip().toStdString(), "Cadastrar nova Igreja");
    EXPECT_EQ(screen->SpeedButton3->toolTip().toStdString(), "Cadastrar nova Unidade");
    // The navigator offers four buttons.
    EXPECT_EQ(screen->DBNavigator1->visibleButtons().size(), 4);
}

// The indicator sets the member's sheets of the current year against the sum of the active items'
// maxima. In "45 of 60" the items give 20 + 40 = 60 and one sheet scores 15 + 30 = 45, so 75% on
// lime. The cases put 75% on lime, 74% and 50% on yellow, and 49% on red with white text. Two
// ungraded sheets are a real 0% on red. With no sheet this year or no active item there is nothing
// to measure, and 0% shows on white.
TEST_F(MemberScreen, PerformanceIndicatorFollowsTheSheetsOfTheCurrentYear)
{
    member(7, "BRUNO");
    open();
    const QColor red(255, 0, 0), yellow(255, 255, 0), lime(0, 255, 0), white(Qt::white), black(Qt::black);
    const struct {
        const char* caso;
        QList<int> maximos;       // active items
        QList<QList<int>> fichas; // sheets of 2024 with their points
        bool fichaAntiga;         // a graded sheet of 2023 as well
        const char* texto;
        QColor fundo, letra;
    } cases[] = {
        {"45 of 60", {20, 40}, {{15, 30}}, false, "75%", lime, black},
        {"74.5%", {200}, {{149}}, false, "74%", yellow, black},
        {"49.5%", {200}, {{99}}, false, "50%", yellow, black},
        {"50.5%", {200}, {{101}}, false, "50%", yellow, black},
        {"49.4%", {500}, {{247}}, false, "49%", red, white},
        {"two sheets", {50}, {{50}, {40}}, false, "90%", lime, black},
        {"only older sheets", {50}, {}, true, "0%", white, black},
        {"sheets without grades", {50}, {{}, {}}, true, "0%", red, white},
        {"no active item", {}, {{10}}, false, "0%", white, black},
    };
    for (const auto& c : cases) {
        // The three tables are emptied so each case counts only its own items and sheets.
        run("DELETE FROM tb_item_ficha_avaliacao");
        run("DELETE FROM tb_ficha_avaliacao");
        run("DELETE FROM tb_ficha_avaliacao_item");
        int item = 0;
        for (int maximo : c.maximos)
            run(QStringLiteral("INSERT INTO tb_item_ficha_avaliacao (idItemAvaliacao, ptMaximo, ativo) "
                               "VALUES (%1, %2, 1)")
                    .arg(++item)
                    .arg(maximo));
        // An inactive item does not count towards the maximum.
        run("INSERT INTO tb_item_ficha_avaliacao (idItemAvaliacao, ptMaximo, ativo) VALUES (99, 1000, 0)");
        int ficha = 0, linha = 0;
        // Sheet and line keys keep counting within a case. Every point goes to item 1, since the
        // percentage takes only the total of points and the number of sheets.
        auto addSheet = [&](const QString& data, const QList<int>& pontos) {
            run(QStringLiteral(
                    "INSERT INTO tb_ficha_avaliacao (idFichaAvaliacao, dtAvaliacao, idDesbravador) "
                    "VALUES (%1, '%2', 7)")
                    .arg(++ficha)
                    .arg(data));
            for (int p : pontos)
                run(QStringLiteral(
                        "INSERT INTO tb_ficha_avaliacao_item (idFichaAvaliacaoItem, idFichaAvaliacao, "
                        "idItemAvaliacao, pontuacao) VALUES (%1, %2, 1, %3)")
                        .arg(++linha)
                        .arg(ficha)
                        .arg(p));
        };
        for (const QList<int>& pontos : c.fichas)
            addSheet(QStringLiteral("2024-03-02"), pontos);
        // The 2023 sheet scores 45 but belongs to an earlier year, so "only older sheets" still
        // shows 0% on white.
        if (c.fichaAntiga)
            addSheet(QStringLiteral("2023-11-20"), {45});
        DM->Desbravador->refresh(); // a data change of the member

        EXPECT_EQ(screen->qrDesempenho->text(), c.texto) << c.caso;
        EXPECT_EQ(screen->qdDesempenho->brushColor(), c.fundo) << c.caso;
        EXPECT_EQ(screen->qrDesempenho->palette().color(QPalette::WindowText), c.letra) << c.caso;
        // The label beside the percentage takes the same text colour.
        EXPECT_EQ(screen->Label31->palette().color(QPalette::WindowText), c.letra) << c.caso;
    }
}

// The photo button looks greyed while it does nothing, and live while a row is typed.
TEST_F(MemberScreen, ThePhotoButtonLooksGreyWhileItCannotBeUsed)
{
    // The button's pixels are compared with ui::paintButton's rendering at the same size and
    // label: the Off look while browsing, the Normal look once editing begins.
    member(7, "BRUNO");
    open();
    // A point of the button's fill, away from its border and its label.
    const QPoint fill(6, screen->btFoto->height() / 2);
    // Paints a reference button in the given look and reads the same fill pixel that the screen
    // grab is read at.
    const auto colour = [&](ui::ButtonLook look) {
        return ui::paintButton(screen->btFoto->size(), "Foto", look).toImage().pixelColor(fill);
    };
    const auto shown = [&] { return screen->btFoto->grab().toImage().pixelColor(fill); };
    ASSERT_FALSE(screen->btFoto->isEnabled());
    EXPECT_EQ(shown(), colour(ui::ButtonLook::Off));
    click("btEditar");
    ASSERT_TRUE(screen->btFoto->isEnabled());
    EXPECT_EQ(shown(), colour(ui::ButtonLook::Normal));
}

// A new member has no key until saved. The save asks first whether to save and then whether to
// launch fees, and the chosen photo is written under the new key. The 600×400 photo is stored at
// 120×80, keeping its proportions.
TEST_F(MemberScreen, ANewMemberGetsItsKeyAndPhotoOnSaveAndTheFeeQuestion)
{
    const QString chosen = jpeg("escolhida.jpg", 600, 400);
    open();
    ScriptedDialogs script;
    click("btnovo");
    EXPECT_EQ(DM->Desbravador->state(), ds::State::Insert);
    EXPECT_EQ(visibleToolbar(), kEditing);
    EXPECT_TRUE(screen->btFoto->isEnabled());
    EXPECT_TRUE(screen->foto->isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), screen->DBEdit2);
    // A name typed in lower case appears in capitals; the e-mail below is stored in lower case.
    testkit::typeText(screen->DBEdit2, "joão da silva");
    EXPECT_EQ(screen->DBEdit2->text(), "JOÃO DA SILVA");
    // The key field stays empty until the save assigns one.
    EXPECT_EQ(screen->DBEdit1->text(), "");
    QTest::mouseClick(screen->checks.value("Ativo"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 9));

    // chooseFile answers the next file dialog with this path.
    script.chooseFile(chosen);
    click("btFoto");
    EXPECT_FALSE(screen->foto->isEmpty());
    EXPECT_EQ(script.fileDialogFilters().value(0), ui::pictureFilter());
    // Typing on after the choice keeps the chosen photo in sight.
    screen->DBEdit15->setFocus();
    testkit::typeText(screen->DBEdit15, "Joao@Exemplo.COM");
    EXPECT_FALSE(screen->foto->isEmpty());

    // Yes to saving, No to launching fees.
    script.answer(Answer::Yes).answer(Answer::No);
    click("btSalvar");
    ASSERT_EQ(script.questionCount(), 2);
    EXPECT_EQ(script.questions()[0].text.toStdString(), "Deseja salvar os dados digitados?");
    EXPECT_EQ(script.questions()[0].caption.toStdString(), "Salvar Informações");
    EXPECT_EQ(script.questions()[0].icon, ui::Icon::Question);
    EXPECT_EQ(script.questions()[1].text.toStdString(),
              "Deseja lançar as mensalidades para este Desbravador?");
    EXPECT_EQ(script.questions()[1].caption, "Mensalidades");
    EXPECT_EQ(script.questions()[1].icon, ui::Icon::Question);
    EXPECT_EQ(script.questions()[1].buttons, ui::Buttons::YesNo);

    // On an empty table the first key is 1.
    EXPECT_EQ(rows("SELECT idDesbravador, Nome, email FROM tb_desbravador"),
              QStringList{"1|JOÃO DA SILVA|joao@exemplo.com"});
    EXPECT_EQ(screen->DBEdit1->text(), "001");
    ASSERT_TRUE(QFileInfo::exists(photoPath("001")));
    EXPECT_EQ(QImageReader(photoPath("001")).size(), QSize(120, 80));
    EXPECT_FALSE(screen->foto->isEmpty());
    // The pending photo file name is cleared once written, and the later save of this record
    // writes no photo.
    EXPECT_TRUE(screen->fotodesbravador.FileName.isEmpty());
    EXPECT_EQ(visibleToolbar(), kBrowsing);
    EXPECT_EQ(QApplication::focusWidget(), screen->pnControle);
    EXPECT_EQ(rows("SELECT count(*) FROM tb_lancamento"), QStringList{"0"});

    // Saving the member again neither rewrites the photo nor asks about the fees.
    QFile::remove(photoPath("001"));
    // An edit asks no fee question, so one Yes covers the save. The photo was removed first so
    // that any rewrite would show.
    script.answer(Answer::Yes);
    click("btEditar");
    EXPECT_EQ(QApplication::focusWidget(), screen->DBEdit2);
    testkit::typeText(screen->DBEdit2, " JR");
    click("btSalvar");
    EXPECT_EQ(script.questionCount(), 3);
    // The photo file stays absent: the second save wrote none.
    EXPECT_FALSE(QFileInfo::exists(photoPath("001")));
    EXPECT_EQ(rows("SELECT Nome FROM tb_desbravador"), QStringList{"JOÃO DA SILVA JR"});
}

// A new member saved without ticking Ativo still gets the photo under its own key and its fees,
// while member 1's photo keeps its 10×10 size. Enrolment 15/11/2024 with due day 10 gives November
// and December 2024, and the 300×300 photo is stored at 120×120.
TEST_F(MemberScreen, ANewMemberLeftInactiveStillGetsItsOwnPhotoAndFees)
{
    run("INSERT INTO tb_lancamento_historico (idLancamentoHistorico, Descricao, Tipo) VALUES (4, 'MENS', "
        "'E')");
    run("INSERT INTO tb_parametros (CodigoMensalidade, DiaVencimentoMensalidade, ValorMensalidade) "
        "VALUES (4, 10, 20)");
    member(1, "ANA");
    // Member 1 already has a photo file, so any write into it would show as a changed size.
    QDir().mkpath(dir_.filePath("img/dbv"));
    jpeg("img/dbv/001.jpg", 10, 10);
    const QString chosen = jpeg("escolhida.jpg", 300, 300);
    open();
    ScriptedDialogs script;
    click("btnovo");
    testkit::typeText(screen->DBEdit2, "ZECA");
    screen->DBEdit8->setFocus(Qt::TabFocusReason);
    testkit::pressKey(screen->DBEdit8, Qt::Key_Home);
    testkit::typeText(screen->DBEdit8, "15/11/2024");
    EXPECT_EQ(screen->DBEdit8->text(), "15/11/2024");
    script.chooseFile(chosen);
    click("btFoto");
    // Yes to saving, Yes to the fees, Ok to the success message.
    script.answer(Answer::Yes).answer(Answer::Yes).answer(Answer::Ok);
    click("btSalvar");
    EXPECT_EQ(script.lastQuestion().text.toStdString(), "Mensalidades lançadas com sucesso!");

    // The filter hides the new member; the screen is back on the active one, untouched.
    EXPECT_EQ(screen->DBEdit2->text(), "ANA");
    EXPECT_EQ(QImageReader(photoPath("001")).size(), QSize(10, 10));
    EXPECT_EQ(QImageReader(photoPath("002")).size(), QSize(120, 120));
    EXPECT_EQ(rows("SELECT idDesbravador, Nome, dtMatricula, mensalidadelancada FROM tb_desbravador "
                   "WHERE idDesbravador = 2"),
              QStringList{"2|ZECA|2024-11-15|1"});
    EXPECT_EQ(rows("SELECT idDesbravador, dtVencimento FROM tb_lancamento ORDER BY dtVencimento"),
              (QStringList{"2|2024-11-10", "2|2024-12-10"}));
}

// Unticked check boxes are stored as 0, and No leaves the fees unlaunched. The new member is
// inactive, so the default view stays on ANA, and the inactive view holds only ZECA.
TEST_F(MemberScreen, ANewMemberSavedWithoutTickingAtivoIsListedUnderVerInativos)
{
    member(1, "ANA");
    open();
    ScriptedDialogs script;
    click("btnovo");
    testkit::typeText(screen->DBEdit2, "ZECA");
    script.answer(Answer::Yes).answer(Answer::No);
    click("btSalvar");
    EXPECT_EQ(rows("SELECT Nome, Ativo, Batizado, FoiDesbravador, mensalidadelancada FROM tb_desbravador "
                   "WHERE idDesbravador = 2"),
              QStringList{"ZECA|0|0|0|0"});
    EXPECT_EQ(screen->DBEdit2->text(), "ANA");

    QTest::mouseClick(screen->cbMostraInativos, Qt::LeftButton);
    EXPECT_EQ(DM->Desbravador->recordCount(), 1);
    EXPECT_EQ(screen->DBEdit2->text(), "ZECA");
    EXPECT_FALSE(screen->checks.value("Ativo")->isChecked());
}

// Phone edits keep all ten or eleven typed digits in the file and show them formatted. Eleven
// digits read (11)98765-4321; ten read (11)8765-4321.
TEST_F(MemberScreen, TelephonesTypedWithTenOrElevenDigitsKeepEveryDigit)
{
    struct Case {
        ui::DBEdit* edit;
        const char* typed;
        const char* stored;
        const char* shown;
    };
    open();
    const Case cases[] = {
        {screen->DBEdit6, "11987654321", "11987654321", "(11)98765-4321"},
        {screen->DBEdit16, "1187654321", "1187654321", "(11)8765-4321"},
        {screen->DBEdit17, "4133334444", "4133334444", "(41)3333-4444"},
    };
    ScriptedDialogs script;
    click("btnovo");
    testkit::typeText(screen->DBEdit2, "ZECA");
    for (const Case& c : cases) {
        // Focus with a tab reason and Home, so typing starts at the edit's first position.
        c.edit->setFocus(Qt::TabFocusReason);
        testkit::pressKey(c.edit, Qt::Key_Home);
        testkit::typeText(c.edit, c.typed);
    }
    screen->DBEdit2->setFocus();
    script.answer(Answer::Yes).answer(Answer::No);
    click("btSalvar");
    EXPECT_EQ(rows("SELECT Telefone, telresidencial, telcomercial FROM tb_desbravador"),
              QStringList{"11987654321|1187654321|4133334444"});
    // ZECA was not ticked active, so the inactive view is needed to show the saved row.
    QTest::mouseClick(screen->cbMostraInativos, Qt::LeftButton);
    for (const Case& c : cases)
        EXPECT_EQ(c.edit->text().toStdString(), c.shown) << c.typed;
}

// A phone with fewer than ten digits stops the save before its question, from the save picture and
// the close picture alike. There is one warning, the screen stays open in Insert, and the focus
// returns to the short edit with its text kept. Nothing is stored.
TEST_F(MemberScreen, APhoneWithFewerThanTenDigitsIsRefusedBeforeTheSaveQuestionAndStaysInItsEdit)
{
    struct Case {
        ui::DBEdit* edit;
        const char* typed;
        const char* shown;
    };
    open();
    const Case cases[] = {
        {screen->DBEdit6, "4198", "(41)98-"},
        {screen->DBEdit16, "419876543", "(41)987-6543"},
        {screen->DBEdit17, "4", "(4"},
    };
    // Refused the same way from the save picture and from the close picture.
    for (const char* picture : {"btSalvar", "imgFechar"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(picture) + " " + c.typed);
            ScriptedDialogs script;
            click("btnovo");
            testkit::typeText(screen->DBEdit2, "ZECA");
            c.edit->setFocus(Qt::TabFocusReason);
            testkit::pressKey(c.edit, Qt::Key_Home);
            testkit::typeText(c.edit, c.typed);
            screen->DBEdit2->setFocus();
            // Only Ok is queued: a save question would find no answer, and the count check below
            // would fail.
            script.answer(Answer::Ok);
            QTest::mouseClick(screen->findChild<QWidget*>(picture), Qt::LeftButton, Qt::NoModifier,
                              QPoint(5, 5));
            ASSERT_EQ(script.questionCount(), 1);
            EXPECT_TRUE(script.lastQuestion().text.startsWith("Telefone incompleto: o telefone "))
                << script.lastQuestion().text.toStdString();
            EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
            EXPECT_TRUE(screen->isVisible());
            EXPECT_EQ(DM->Desbravador->state(), ds::State::Insert);
            EXPECT_EQ(QApplication::focusWidget(), c.edit);
            // rfind from position 0 is a starts-with test, since the edit may show more after the
            // typed part.
            EXPECT_EQ(c.edit->text().toStdString().rfind(c.shown, 0), 0u) << c.edit->text().toStdString();
            EXPECT_EQ(rows("SELECT count(*) FROM tb_desbravador"), QStringList{"0"});
            // Yes to the cancel question puts the screen back to browsing for the next case.
            script.answer(Answer::Yes);
            click("btCancelar");
        }
    }
}

// No to the save question keeps the record in Insert with the editing toolbar and stores nothing.
TEST_F(MemberScreen, NoToTheSaveQuestionKeepsTheScreenEditingAndStoresNothing)
{
    open();
    ScriptedDialogs script;
    click("btnovo");
    testkit::typeText(screen->DBEdit2, "ANA");
    script.answer(Answer::No);
    click("btSalvar");
    EXPECT_EQ(DM->Desbravador->state(), ds::State::Insert);
    EXPECT_EQ(visibleToolbar(), kEditing);
    EXPECT_EQ(rows("SELECT count(*) FROM tb_desbravador"), QStringList{"0"});
}

// A photo chosen in an edit that is then cancelled is dropped from the screen and from the pending
// file. A later edit and save of another member writes no photo for either.
TEST_F(MemberScreen, APhotoChosenInACancelledEditIsNotStoredLater)
{
    member(7, "BRUNO");
    member(8, "CARLA");
    const QString chosen = jpeg("escolhida.jpg", 90, 60);
    open();
    ScriptedDialogs script;
    click("btEditar");
    script.chooseFile(chosen);
    click("btFoto");
    EXPECT_FALSE(screen->foto->isEmpty());
    script.answer(Answer::Yes);
    click("btCancelar");
    EXPECT_EQ(script.lastQuestion().text.toStdString(), "Deseja cancelar os dados digitados?");
    EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Cancelar Edição");
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_TRUE(screen->foto->isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), screen->pnControle);

    // Moves to CARLA, who is then edited and saved with one Yes.
    QTest::mouseClick(screen->DBNavigator1->button(ui::NavButton::Next), Qt::LeftButton);
    EXPECT_EQ(screen->DBEdit2->text(), "CARLA");
    click("btEditar");
    script.answer(Answer::Yes);
    click("btSalvar");
    EXPECT_FALSE(QFileInfo::exists(photoPath("007")));
    EXPECT_FALSE(QFileInfo::exists(photoPath("008")));
}

// A photo smaller than the stored size keeps its 80×100, and it is shown from its file when the
// navigator comes back to member 7.
TEST_F(MemberScreen, ANarrowPhotoIsStoredAtItsOwnSizeAndShownFromItsFile)
{
    member(7, "BRUNO");
    const QString chosen = jpeg("pequena.jpg", 80, 100);
    open();
    ScriptedDialogs script;
    click("btEditar");
    script.chooseFile(chosen).answer(Answer::Yes);
    click("btFoto");
    click("btSalvar");
    EXPECT_EQ(script.questionCount(), 1); // an edit: no fee question
    EXPECT_EQ(QImageReader(photoPath("007")).size(), QSize(80, 100));

    // Another member without a photo shows none; back on 7 its file shows again.
    member(8, "CARLA");
    // Refreshed so the new member 8 is in the dataset the navigator walks.
    DM->Desbravador->refresh();
    QTest::mouseClick(screen->DBNavigator1->button(ui::NavButton::Last), Qt::LeftButton);
    EXPECT_TRUE(screen->foto->isEmpty());
    QTest::mouseClick(screen->DBNavigator1->button(ui::NavButton::First), Qt::LeftButton);
    EXPECT_FALSE(screen->foto->isEmpty());
}

// A file that is not a picture is refused when chosen, with a stop message, and nothing is left
// pending. The later save asks only its own question and writes no photo.
TEST_F(MemberScreen, AFileThatIsNoPictureIsRefusedWhenChosen)
{
    member(7, "BRUNO");
    const QString bad = dir_.filePath("falsa.jpg");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    open();
    ScriptedDialogs script;
    click("btEditar");
    script.chooseFile(bad).answer(Answer::Ok);
    click("btFoto");
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Stop);
    EXPECT_TRUE(screen->fotodesbravador.FileName.isEmpty());
    script.answer(Answer::Yes);
    click("btSalvar");
    EXPECT_EQ(script.questionCount(), 2);
    EXPECT_FALSE(QFileInfo::exists(photoPath("007")));
}

// Deleting asks by name. No keeps the row and the photo. Yes removes the member row and the photo
// 012, leaves ledger row 5 of member 12 in place, and moves the screen to PAULO.
TEST_F(MemberScreen, DeletingAMemberRemovesItsPhotoAndLeavesItsLedgerEntries)
{
    member(12, "MARIA");
    member(13, "PAULO");
    run("INSERT INTO tb_lancamento (idLancamento, idDesbravador, Tipo, Valor) VALUES (5, 12, 'E', 20)");
    QDir().mkpath(dir_.filePath("img/dbv"));
    jpeg("img/dbv/012.jpg", 10, 10);
    open();
    ScriptedDialogs script;
    EXPECT_EQ(screen->DBEdit2->text(), "MARIA");

    script.answer(Answer::No);
    click("btApagar");
    EXPECT_EQ(script.lastQuestion().text.toStdString(),
              "Deseja apagar as informações do desbravador MARIA ?");
    EXPECT_EQ(script.lastQuestion().caption, "Excluir Desbravador");
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_TRUE(QFileInfo::exists(photoPath("012")));
    EXPECT_EQ(rows("SELECT count(*) FROM tb_desbravador"), QStringList{"2"});

    script.answer(Answer::Yes);
    click("btApagar");
    EXPECT_FALSE(QFileInfo::exists(photoPath("012")));
    EXPECT_EQ(rows("SELECT idDesbravador FROM tb_desbravador"), QStringList{"13"});
    EXPECT_EQ(rows("SELECT idLancamento, idDesbravador FROM tb_lancamento"), QStringList{"5|12"});
    EXPECT_EQ(screen->DBEdit2->text(), "PAULO");
}

// The inactive check swaps the filter to inactive members only: walking goes BIA, then DANI, and
// stays on the last. Unticking returns to the first active member, and ticking again to the first
// inactive one. Closing the screen restores the filter "ativo = true" whatever the check shows.
TEST_F(MemberScreen, InactiveViewWalksOnlyInactiveMembersUntilTheScreenCloses)
{
    member(1, "ANA");
    member(2, "BIA", "Ativo = 0");
    member(3, "CAIO");
    member(4, "DANI", "Ativo = 0");
    open();
    // Two active and two inactive members, so each view holds two records.
    EXPECT_EQ(DM->Desbravador->recordCount(), 2);
    QTest::mouseClick(screen->cbMostraInativos, Qt::LeftButton);
    EXPECT_TRUE(screen->cbMostraInativos->isChecked());
    EXPECT_EQ(DM->Desbravador->recordCount(), 2);
    QStringList walked;
    QTest::mouseClick(screen->DBNavigator1->button(ui::NavButton::First), Qt::LeftButton);
    walked << screen->DBEdit2->text();
    QTest::mouseClick(screen->DBNavigator1->button(ui::NavButton::Next), Qt::LeftButton);
    walked << screen->DBEdit2->text();
    QTest::mouseClick(screen->DBNavigator1->button(ui::NavButton::Next), Qt::LeftButton);
    walked << screen->DBEdit2->text();
    EXPECT_EQ(walked, (QStringList{"BIA", "DANI", "DANI"}));

    QTest::mouseClick(screen->cbMostraInativos, Qt::LeftButton);
    EXPECT_EQ(screen->DBEdit2->text(), "ANA");
    QTest::mouseClick(screen->cbMostraInativos, Qt::LeftButton);
    EXPECT_EQ(screen->DBEdit2->text(), "BIA");

    QTest::mouseClick(screen->imgFechar, Qt::LeftButton);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(DM->Desbravador->filtered());
    EXPECT_EQ(DM->Desbravador->filter(), "ativo = true");
    EXPECT_EQ(DM->Desbravador->recordCount(), 2);
}

// A filter left by an earlier screen is kept while this screen walks: only ANA and ANTÔNIO, with
// Next staying on the last. ANDRÉ matches the name but is inactive. Closing resets to all three
// active members.
TEST_F(MemberScreen, OpenedOnAnEarlierScreensFilterItWalksOnlyThoseAndClosesBackToAllActive)
{
    member(1, "ANA");
    member(2, "ANTÔNIO");
    member(3, "BRUNO");
    member(4, "ANDRÉ", "Ativo = 0");
    openModule();
    // The filter text is changed while filtering is off and then switched on, so it applies once,
    // with its final text.
    DM->Desbravador->setFiltered(false);
    DM->Desbravador->setFilter("Nome LIKE 'AN%' AND ativo = true");
    DM->Desbravador->setFiltered(true);
    open();
    QStringList walked = {screen->DBEdit2->text()};
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(screen->DBNavigator1->button(ui::NavButton::Next), Qt::LeftButton);
        walked << screen->DBEdit2->text();
    }
    EXPECT_EQ(walked, (QStringList{"ANA", "ANTÔNIO", "ANTÔNIO", "ANTÔNIO"}));
    QTest::mouseClick(screen->imgFechar, Qt::LeftButton);
    EXPECT_EQ(DM->Desbravador->filter(), "ativo = true");
    EXPECT_EQ(DM->Desbravador->recordCount(), 3);
}

TEST_F(MemberScreen, TheUnitComboListsTheUnitsOfTheMembersSexUntilTheMemberChanges)
{
    run("INSERT INTO tb_unidade (idUnidade, Nome, Sexo, Mista) VALUES (1, 'ÁGUIAS', 'M', 0)");
    run("INSERT INTO tb_unidade (idUnidade, Nome, Sexo, Mista) VALUES (2, 'GAIVOTAS', 'F', 0)");
    run("INSERT INTO tb_unidade (idUnidade, Nome, Sexo, Mista) VALUES (3, 'TODOS', 'M', 1)");
    member(1, "ANA", "Ativo = 1, Sexo = 'F'");
    member(2, "BRUNO", "Ativo = 1, Sexo = 'M'");
    open();
    auto items = [this] {
        QStringList out;
        for (int i = 0; i < screen->DBLookupComboBox5->count(); ++i)
            out << screen->DBLookupComboBox5->itemText(i);
        out.sort();
        return out;
    };
    EXPECT_EQ(items(), (QStringList{"GAIVOTAS", "TODOS", "ÁGUIAS"}));
    QTest::mouseClick(screen->DBLookupComboBox5, Qt::LeftButton);
    screen->DBLookupComboBox5->hidePopup();
    EXPECT_TRUE(DM->Unidade->filtered());
    EXPECT_EQ(DM->Unidade->recordCount(), 2);
    EXPECT_EQ(items(), (QStringList{"GAIVOTAS", "TODOS"}));

    screen->pnControle->setFocus();
    QTest::mouseClick(screen->DBNavigator1->button(ui::NavButton::Next), Qt::LeftButton);
    EXPECT_EQ(screen->DBEdit2->text(), "BRUNO");
    EXPECT_FALSE(DM->Unidade->filtered());
    // Pending events are processed before the list is read again, which then holds all three
    // units.
    testkit::waitEvents();
    EXPECT_EQ(items().size(), 3);

    // A sex holding a quote goes into the filter as text, not as part of the expression.
    run("UPDATE tb_desbravador SET Sexo = 'F'' OR ''1''=''1' WHERE idDesbravador = 2");
    DM->Desbravador->refresh();
    QTest::mouseClick(screen->DBLookupComboBox5, Qt::LeftButton);
    screen->DBLookupComboBox5->hidePopup();
    EXPECT_TRUE(DM->Unidade->filtered());
    // The whole quoted value is compared as text, so no unit's sex matches it, and only the mixed
    // unit is listed.
    EXPECT_EQ(DM->Unidade->recordCount(), 1);

    QTest::mouseClick(screen->imgFechar, Qt::LeftButton);
    EXPECT_FALSE(DM->Unidade->filtered());
}

// Return and the arrow keys move the focus between the edits in a set order. The focused edit's
// base turns yellow, and the edit it left goes back to the application's colour.
TEST_F(MemberScreen, EnterAndArrowsMoveAlongTheFieldsAndTheFocusedEditTurnsYellow)
{
    member(7, "BRUNO");
    open();
    click("btEditar");
    ASSERT_EQ(QApplication::focusWidget(), screen->DBEdit2);
    EXPECT_EQ(screen->DBEdit2->palette().color(QPalette::Base), QColor(255, 255, 0));
    const struct {
        Qt::Key key;
        QWidget* target;
    } moves[] = {{Qt::Key_Return, screen->DBEdit3},
                 {Qt::Key_Down, screen->DBEdit5},
                 {Qt::Key_Up, screen->DBEdit3},
                 {Qt::Key_Up, screen->DBEdit2}};
    // Each key goes to whichever widget holds the focus, so each move starts where the last ended:
    // Return 2 to 3, Down 3 to 5, Up 5 to 3, Up 3 to 2.
    for (const auto& m : moves) {
        testkit::pressKey(QApplication::focusWidget(), m.key);
        EXPECT_EQ(QApplication::focusWidget(), m.target) << m.target->objectName().toStdString();
    }
    EXPECT_EQ(screen->DBEdit3->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Base));
    // Esc empties the unit combo's value.
    run("INSERT INTO tb_unidade (idUnidade, Nome, Sexo, Mista) VALUES (1, 'ÁGUIAS', 'M', 1)");
    DM->Unidade->refresh();
    // choose(1) sets the member's unit key to 1, which Esc then clears to null.
    screen->DBLookupComboBox5->choose(1);
    EXPECT_EQ(DM->DesbravadoridUnidade->asInteger(), 1);
    screen->DBLookupComboBox5->setFocus();
    testkit::pressKey(screen->DBLookupComboBox5, Qt::Key_Escape);
    EXPECT_TRUE(DM->DesbravadoridUnidade->isNull());
}

// The fee button is blocked while the member has a history-4 fee due this year or later. A fee of
// 2023, or one of history 5, leaves it offered. Members 1 to 5 take one case each, and each ledger
// row uses its member's key as its own key.
TEST_F(MemberScreen, FeeButtonIsBlockedWhileTheMemberHasFeesDueThisYearOrLater)
{
    run("INSERT INTO tb_lancamento_historico (idLancamentoHistorico, Descricao, Tipo) VALUES (4, 'MENS', "
        "'E')");
    run("INSERT INTO tb_parametros (CodigoMensalidade, DiaVencimentoMensalidade, ValorMensalidade) "
        "VALUES (4, 10, 20)");
    const struct {
        const char* caso;
        const char* vencimento; // nullptr: no fee row
        int historico;
        bool bloqueado;
    } cases[] = {
        {"no fee", nullptr, 4, false},
        {"fee due last year", "2023-12-10", 4, false},
        {"fee due this year", "2024-01-01", 4, true},
        {"fee due next year", "2025-03-15", 4, true},
        {"other history this year", "2024-06-10", 5, false},
    };
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        member(id, QStringLiteral("M%1").arg(id));
        if (c.vencimento)
            run(QStringLiteral(
                    "INSERT INTO tb_lancamento (idLancamento, idDesbravador, idLancamentoHistorico, "
                    "dtVencimento, Tipo) VALUES (%1, %1, %2, '%3', 'E')")
                    .arg(id)
                    .arg(c.historico)
                    .arg(QString::fromLatin1(c.vencimento)));
    }
    open();
    for (const auto& c : cases) {
        EXPECT_EQ(picture("btMensalidadeOff")->isVisible(), c.bloqueado) << c.caso;
        // The live picture stays visible in every case; blocking shows the greyed twin as well,
        // and feeButtonUnderMouse tells which one takes the click.
        EXPECT_TRUE(picture("btMensalidade")->isVisible()) << c.caso;
        EXPECT_EQ(feeButtonUnderMouse(), c.bloqueado ? "btMensalidadeOff" : "btMensalidade") << c.caso;
        // Next moves to the following member in key order, the one of the next case.
        QTest::mouseClick(screen->DBNavigator1->button(ui::NavButton::Next), Qt::LeftButton);
    }
    // While editing the greyed twin shows, whatever the guard says.
    QTest::mouseClick(screen->DBNavigator1->button(ui::NavButton::First), Qt::LeftButton);
    click("btEditar");
    testkit::typeText(screen->DBEdit5, "RUA");
    // Editing shows the editing toolbar, fee twin included.
    EXPECT_EQ(visibleToolbar(), kEditing);
}

// With no member at all, the fee button shows an error message with only Ok.
TEST_F(MemberScreen, FeeButtonWithoutAMemberSaysSo)
{
    open();
    ScriptedDialogs script;
    script.answer(Answer::Ok);
    click("btMensalidade");
    EXPECT_EQ(script.lastQuestion().text.toStdString(), "Nenhum desbravador foi selecionado.");
    EXPECT_EQ(script.lastQuestion().caption, "Erro");
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Stop);
    EXPECT_EQ(script.lastQuestion().buttons, ui::Buttons::Ok);
}

// The school and church buttons and the scoring picture each open one modal dialog, recorded by
// class name in order. The unit button calls AbrirCadastroUnidade only when that hook is set.
TEST_F(MemberScreen, SchoolChurchAndScoringOpenTheirDialogsAndTheUnitButtonItsHook)
{
    member(7, "BRUNO");
    open();
    ScriptedDialogs script;
    QStringList opened;
    auto note = [&](QDialog& d) { opened << QString::fromLatin1(d.metaObject()->className()); };
    script.onModal(note).onModal(note).onModal(note);
    QTest::mouseClick(screen->SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(screen->SpeedButton2, Qt::LeftButton);
    click("btPontuacao");
    EXPECT_EQ(opened, (QStringList{"TfrmEscola", "TfrmIgreja", "TfrmSelecaoPeriodo"}));

    int unidades = 0;
    QTest::mouseClick(screen->SpeedButton3, Qt::LeftButton); // no hook: nothing happens
    AbrirCadastroUnidade = [&] { ++unidades; };
    QTest::mouseClick(screen->SpeedButton3, Qt::LeftButton);
    // Cleared so the hook does not outlive the counter it captures by reference.
    AbrirCadastroUnidade = nullptr;
    EXPECT_EQ(unidades, 1);
}

// The print picture opens one preview titled "Ficha Desbravador" and leaves the DesbravadorClasse
// dataset unfiltered afterward.
TEST_F(MemberScreen, PrintPictureShowsTheMemberFile)
{
    member(7, "BRUNO");
    open();
    ScriptedDialogs script;
    QString title;
    script.onPreview([&](QWidget& w) { title = w.windowTitle(); });
    click("btVisualizar");
    EXPECT_EQ(script.previewCount(), 1);
    EXPECT_EQ(title, "Ficha Desbravador");
    EXPECT_FALSE(DM->DesbravadorClasse->filtered());
}

} // namespace

namespace {

// Under the program's look, each function combo's open list is wide enough for the longest
// function beside the scroll bar and still lies inside the screen.
TEST_F(MemberScreen, TheFunctionListsOpenAsWideAsTheirLongestFunctionWithinTheScreen)
{
    member(7, "BRUNO");
    open();
    // The program's own look, whose lists open below the combo rather than over the screen.
    std::unique_ptr<QStyle> look(ui::style::createLook());
    for (ui::DBLookupComboBox* combo : {screen->DBLookupComboBox6, screen->DBLookupComboBox7}) {
        SCOPED_TRACE(combo->objectName().toStdString());
        // The look is set on the combo only; the unique_ptr keeps owning it.
        combo->setStyle(look.get());
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(list->isVisible());
        // Measured with the list's own font: the longest function fits beside the scroll bar.
        const int longest = QFontMetrics(list->font()).horizontalAdvance("Conselheiro(a) Associado(a)");
        // The viewport's width less the scroll bar's width must hold the longest function.
        EXPECT_GE(list->viewport()->width() - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent), longest)
            << list->viewport()->width();
        // The popup's top-level window in global coordinates, checked against the screen's
        // rectangle.
        const QRect opened(list->window()->mapToGlobal(QPoint(0, 0)), list->window()->size());
        const QRect form(screen->mapToGlobal(QPoint(0, 0)), screen->size());
        EXPECT_TRUE(form.contains(opened)) << opened.x() << "," << opened.width();
        combo->hidePopup();
        // The combo drops the look before the unique_ptr deletes it at the end of the test.
        combo->setStyle(nullptr);
    }
}

// The closed function boxes show the function whole, the longest one listed included, in the
// room the program's look leaves for the text beside the arrow.
TEST_F(MemberScreen, TheClosedFunctionBoxesShowTheLongestFunctionWhole)
{
    // Both function keys are 9, so both closed boxes show "Diretor(a) Associado(a)".
    member(7, "BRUNO", "Ativo = 1, idFuncaoUnidade = 9, idFuncaoClube = 9");
    open();
    std::unique_ptr<QStyle> look(ui::style::createLook());
    for (ui::DBLookupComboBox* combo : {screen->DBLookupComboBox6, screen->DBLookupComboBox7}) {
        SCOPED_TRACE(combo->objectName().toStdString());
        combo->setStyle(look.get());
        EXPECT_EQ(combo->currentText(), "Diretor(a) Associado(a)");
        // The option is filled as the combo's own painting fills it, so subControlRect returns the
        // same text field the closed box draws in.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        option.currentText = combo->currentText();
        // The label is drawn one pixel in from each side of the edit field.
        const QRect field =
            look->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const int room = field.width() - 2;
        const QFontMetrics metrics(combo->font());
        ASSERT_GT(combo->count(), 0);
        // Every listed function must fit, not only the current one, since any of them can be
        // chosen.
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_LE(metrics.horizontalAdvance(combo->itemText(i)), room)
                << combo->itemText(i).toStdString();
        combo->setStyle(nullptr);
    }
}

} // namespace

namespace {

// A name another tool stored in Latin-1 ("Anaé" as 41 6E 61 E9) is typed again and saved.
TEST_F(MemberScreen, ANameStoredInAnotherEncodingIsCorrectedByTypingItAgain)
{
    // The member first gets an ordinary row. Its name is then replaced with raw bytes cast to
    // text, as another tool left it.
    member(1, "ANA");
    run("UPDATE tb_desbravador SET Nome = CAST(X'416E61E9' AS TEXT) WHERE idDesbravador = 1");
    open();
    ScriptedDialogs script;
    click("btEditar");
    // retype replaces the edit's whole text, and the name shows in capitals.
    retype(screen->DBEdit2, "anaé");
    EXPECT_EQ(screen->DBEdit2->text(), "ANAÉ");
    script.answer(Answer::Yes);
    click("btSalvar");
    // Only the save question is asked; the earlier bytes raise no other message. describe prints
    // the last question if the check fails.
    ASSERT_EQ(script.questionCount(), 1) << testkit::describe(script.lastQuestion()).toStdString();
    EXPECT_EQ(script.lastQuestion().caption, "Salvar Informações");
    EXPECT_EQ(DM->Desbravador->state(), ds::State::Browse);
    // Read as hex so the stored bytes themselves are checked, not how they display.
    EXPECT_EQ(rows("SELECT hex(Nome) FROM tb_desbravador WHERE idDesbravador = 1"),
              QStringList{"414E41C389"});
    EXPECT_EQ(screen->DBEdit2->text(), "ANAÉ");
}

// Another program renames the member while the screen edits the name: the question names the
// screen and the field as the screen shows them, and Enter keeps the other program's name.
TEST_F(MemberScreen, TheQuestionAboutAChangeMadeElsewhereSpeaksTheScreensWords)
{
    member(1, "ANA");
    open();
    ScriptedDialogs script;
    click("btEditar");
    retype(screen->DBEdit2, "ANA PAULA");
    sql("UPDATE tb_desbravador SET Nome = 'ANA MARIA' WHERE idDesbravador = 1"); // another program
    // Yes to saving, No to the conflict question, which keeps the other program's name.
    script.answer(Answer::Yes).answer(Answer::No);
    // Refused by the answer: the program's error guard shows nothing for it.
    EXPECT_THROW(screen->btSalvarClick(), ds::SaveRefused);
    ASSERT_EQ(script.questionCount(), 2);
    const ui::Question q = script.questions()[1];
    EXPECT_EQ(q.caption, "Registro Alterado por Outro Programa");
    EXPECT_EQ(q.defaultAnswer, Answer::No);
    // The question names the screen by its title and the field by its label, not by the table.
    EXPECT_TRUE(q.text.startsWith("Enquanto você editava este registro na tela \"Desbravadores\""))
        << q.text.toStdString();
    EXPECT_TRUE(q.text.contains("Campo \"Nome\": no arquivo está \"ANA MARIA\"; você digitou \"ANA PAULA\"."))
        << q.text.toStdString();
    EXPECT_FALSE(q.text.contains("tb_desbravador")) << q.text.toStdString();
    EXPECT_EQ(rows("SELECT Nome FROM tb_desbravador"), QStringList{"ANA MARIA"});
    // The record stays in Edit, with the typed name still on screen.
    EXPECT_EQ(DM->Desbravador->state(), ds::State::Edit);
    EXPECT_EQ(screen->DBEdit2->text(), "ANA PAULA");
    // Cancelled so the dataset leaves Edit before teardown.
    DM->Desbravador->cancel();
}

} // namespace
