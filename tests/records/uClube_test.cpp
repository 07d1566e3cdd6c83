// The club screen: the single row, its crests stored as JPEG bytes in the row, the picture menu,
// and what it leaves on the member dataset.
#include "platform/image/ImageError.h"
#include "records/uClube.h"
#include "uClubeFixture.h"

#include <QApplication>
#include <algorithm>

using testkit::ScriptedDialogs;

namespace {

class ClubScreen : public clubetest::ClubFolder {
  public:
    void SetUp() override
    {
        ClubFolder::SetUp();
        // City 2 is Santos, SP, the club row's city; city 1 is Curitiba, PR.
        sql("INSERT INTO tb_cidade (idCidade, Nome, UF) VALUES (1, 'Curitiba', 'PR'), (2, 'Santos', 'SP')");
    }

    void open()
    {
        openModule();
        // Stops before showing the screen if opening the module failed.
        ASSERT_FALSE(HasFatalFailure());
        club = show(new TfrmClube());
        posts = 0;
        // Counts every write of the club row, so the tests can see how many posts one save made.
        DM->Clube->afterPost = [this](ds::DataSet&) { ++posts; };
    }
    void clubRow(const QString& extra = {})
    {
        // The single club row; extra is spliced in as a SET clause that applies to it.
        sql("INSERT INTO tb_clube (idClube, Nome, idCidade) VALUES (1, 'ÁGUIAS DO VALE', 2)");
        if (!extra.isEmpty())
            sql("UPDATE tb_clube SET " + extra);
    }
    void storeBlob(const QString& column, const QByteArray& bytes)
    {
        db::Connection c(databasePath());
        db::Query q(c);
        // The column name is spliced in, while the bytes are bound, so binary data reaches the
        // file intact.
        q.setSql("UPDATE tb_clube SET " + column + " = :b");
        q.bindValue("b", bytes);
        q.execute();
    }

    ui::Picture* bar(const QString& name) { return club->findChild<ui::Picture*>(name); }
    void toolbar(const QString& name) { click(bar(name)); }
    // Decodes the stored JPEG bytes and returns the picture's size.
    static QSize sizeOf(const QByteArray& jpeg) { return image::readJpeg(jpeg).size(); }
    QStringList temporaryFiles() const
    {
        QStringList out;
        // Only files in img named with these endings count; after every save the tests expect
        // none.
        for (const QString& f : imgFiles())
            if (f.endsWith("_Clube.jpg") || f.endsWith("_Campo.jpg"))
                out << f;
        return out;
    }

    TfrmClube* club = nullptr;
    int posts = 0;
};

TEST_F(ClubScreen, TheNewPictureShowsOnlyWhileTheTableIsEmpty)
{
    open();
    EXPECT_TRUE(bar("btnovo")->isVisible());
    EXPECT_FALSE(bar("btnovooff")->isVisible());

    ScriptedDialogs script;
    toolbar("btnovo");
    EXPECT_EQ(DM->Clube->state(), ds::State::Insert);
    EXPECT_EQ(QApplication::focusWidget(), club->DBEdit1);
    EXPECT_TRUE(bar("btnovooff")->isVisible());
    testkit::typeText(club->DBEdit1, "7");
    club->DBEdit2->setFocus();
    testkit::typeText(club->DBEdit2, "Águias do Vale");
    QTest::keyClick(club->DBEdit2, Qt::Key_Return); // on to the foundation date
    ASSERT_EQ(QApplication::focusWidget(), club->DBEdit27);
    testkit::typeText(club->DBEdit27, "15031985");
    // Index 1 becomes city 1, Curitiba, which is why the state reads PR after the save.
    club->DBLookupComboBox1->choose(1);
    click(club->DBCheckBox1);
    script.answer(ui::Answer::Yes);
    toolbar("btSalvar");
    EXPECT_EQ(script.lastQuestion().text, "Deseja salvar os dados digitados?");
    EXPECT_EQ(script.lastQuestion().caption, "Salvar Informações");
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Question);
    EXPECT_EQ(DM->Clube->state(), ds::State::Browse);
    // ifnull turns each null into the text "null", so a missing value shows up in the joined row.
    EXPECT_EQ(column("SELECT ifnull(idClube, 'null') || '|' || ifnull(Nome, 'null') || '|' || "
                     "ifnull(DataFundacaoClube, 'null') || '|' || ifnull(idCidade, 'null') || '|' || "
                     "ifnull(TemSedePropria, 'null') FROM tb_clube"),
              QStringList{"7|Águias do Vale|1985-03-15|1|1"});
    // The key typed as 7 is shown with three digits.
    EXPECT_EQ(club->DBEdit1->text(), "007");
    EXPECT_EQ(club->DBEdit15->text(), "PR");
    // Once a row exists, both the new picture and its off twin are hidden.
    EXPECT_FALSE(bar("btnovo")->isVisible());
    EXPECT_FALSE(bar("btnovooff")->isVisible());
    EXPECT_TRUE(bar("btEditar")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), club->pnControle);

    // Editing and saving again keeps the picture hidden.
    toolbar("btEditar");
    EXPECT_EQ(QApplication::focusWidget(), club->DBEdit2);
    script.answer(ui::Answer::Yes);
    toolbar("btSalvar");
    EXPECT_FALSE(bar("btnovo")->isVisible());

    script.answer(ui::Answer::Yes);
    toolbar("btApagar");
    EXPECT_EQ(script.lastQuestion().text, "Deseja apagar as informações do clube Águias do Vale ?");
    EXPECT_EQ(script.lastQuestion().caption, "Excluir Clube");
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_EQ(column("SELECT count(*) FROM tb_clube"), QStringList{"0"});
    // Deleting the only row brings the new picture back.
    EXPECT_TRUE(bar("btnovo")->isVisible());
}

TEST_F(ClubScreen, AnsweringNoToSaveKeepsTheRowBeingEdited)
{
    clubRow();
    open();
    ScriptedDialogs script;
    toolbar("btEditar");
    club->DBEdit2->selectAll();
    testkit::typeText(club->DBEdit2, "OUTRO");
    script.answer(ui::Answer::No);
    toolbar("btSalvar");
    EXPECT_EQ(DM->Clube->state(), ds::State::Edit);
    EXPECT_TRUE(bar("btSalvar")->isVisible());
    // Answering No leaves the row in editing and the file unchanged.
    EXPECT_EQ(column("SELECT Nome FROM tb_clube"), QStringList{"ÁGUIAS DO VALE"});
}

TEST_F(ClubScreen, TheCrestButtonsAndThePrintFollowTheEditing)
{
    clubRow();
    open();
    // The crest buttons are disabled while browsing; while editing, the print picture gives way to
    // its off twin.
    EXPECT_FALSE(club->btFoto->isEnabled());
    EXPECT_FALSE(club->btCampo->isEnabled());
    EXPECT_TRUE(bar("btVisualizar")->isVisible());
    toolbar("btEditar");
    EXPECT_TRUE(club->btFoto->isEnabled());
    EXPECT_TRUE(club->btCampo->isEnabled());
    EXPECT_FALSE(bar("btVisualizar")->isVisible());
    EXPECT_TRUE(bar("btVisualizarOff")->isVisible());
    ScriptedDialogs script;
    script.answer(ui::Answer::Yes);
    toolbar("btCancelar");
    EXPECT_EQ(script.lastQuestion().text, "Deseja cancelar os dados digitados?");
    EXPECT_EQ(script.lastQuestion().caption, "Cancelar Edição");
    EXPECT_FALSE(club->btFoto->isEnabled());
    EXPECT_TRUE(bar("btVisualizar")->isVisible());
}

TEST_F(ClubScreen, CrestsChosenAreStoredOnSaveEachWithOneMorePost)
{
    // Each crest chosen adds one post after the normal one, so posts = 1 + crests. In these cases,
    // crests wider than 129 pixels are stored 129 wide with the ratio kept: 300×200 becomes
    // 129×86, since 200·129/300 = 86. Pictures of 100×80 and 129×40 are stored as chosen.
    const struct {
        QSize clube; // empty: not chosen
        QSize campo;
        int posts;
        QSize storedClube; // empty: stays null
        QSize storedCampo;
    } cases[] = {
        {{}, {}, 1, {}, {}},
        {{}, {300, 200}, 2, {}, {129, 86}},
        {{100, 80}, {}, 2, {100, 80}, {}},
        {{600, 400}, {129, 40}, 3, {129, 86}, {129, 40}},
    };
    clubRow();
    open();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        // Both crests are cleared and the dataset refreshed, so each case starts from null crests.
        storeBlob("BrasaoClube", {});
        storeBlob("BrasaoCampo", {});
        DM->Clube->refresh();
        ScriptedDialogs script;
        toolbar("btEditar");
        if (c.clube.isValid()) {
            // The file is queued before the click, so the file dialog the button opens returns it.
            script.chooseFile(
                picture(QStringLiteral("clube%1.jpg").arg(n), c.clube.width(), c.clube.height()));
            click(club->btFoto);
            EXPECT_FALSE(club->foto->isEmpty());
        }
        if (c.campo.isValid()) {
            script.chooseFile(
                picture(QStringLiteral("campo%1.jpg").arg(n), c.campo.width(), c.campo.height()));
            click(club->btCampo);
            EXPECT_FALSE(club->fotocampo->isEmpty());
        }
        posts = 0;
        script.answer(ui::Answer::Yes);
        toolbar("btSalvar");
        EXPECT_EQ(posts, c.posts);
        const QByteArray clube = blob("SELECT BrasaoClube FROM tb_clube");
        const QByteArray campo = blob("SELECT BrasaoCampo FROM tb_clube");
        EXPECT_EQ(clube.isEmpty() ? QSize() : sizeOf(clube), c.storedClube);
        EXPECT_EQ(campo.isEmpty() ? QSize() : sizeOf(campo), c.storedCampo);
        EXPECT_EQ(club->foto->isEmpty(), !c.storedClube.isValid());
        EXPECT_EQ(club->fotocampo->isEmpty(), !c.storedCampo.isValid());
        // Both dialogs' chosen names are cleared after the save, so a later save does not store
        // them again.
        EXPECT_TRUE(club->dialogo.FileName.isEmpty());
        EXPECT_TRUE(club->dlgCampo.FileName.isEmpty());
        EXPECT_EQ(temporaryFiles(), QStringList());
        // One picture filter for each file dialog opened, so zero, one or two entries.
        EXPECT_EQ(script.fileDialogFilters(),
                  QVector<QString>(int(c.clube.isValid()) + int(c.campo.isValid()), ui::pictureFilter()));
        ++n;
    }
}

TEST_F(ClubScreen, SavingWithoutChoosingKeepsTheStoredCrests)
{
    clubRow();
    QImage red(50, 40, QImage::Format_RGB888);
    red.fill(Qt::red);
    // A 50×40 red picture, narrower than the 129-pixel limit.
    const QByteArray crest = image::writeJpeg(red, 90);
    storeBlob("BrasaoClube", crest);
    storeBlob("BrasaoCampo", crest);
    open();
    EXPECT_FALSE(club->foto->isEmpty());
    EXPECT_FALSE(club->fotocampo->isEmpty());
    ScriptedDialogs script;
    toolbar("btEditar");
    club->DBEdit14->setFocus();
    testkit::typeText(club->DBEdit14, "Pr. Silva");
    script.answer(ui::Answer::Yes);
    toolbar("btSalvar");
    // A single post, and both crests' bytes stay identical, so no crest is rewritten.
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(blob("SELECT BrasaoClube FROM tb_clube"), crest);
    EXPECT_EQ(blob("SELECT BrasaoCampo FROM tb_clube"), crest);
    EXPECT_EQ(column("SELECT Pastor FROM tb_clube"), QStringList{"Pr. Silva"});
}

TEST_F(ClubScreen, ANewClubWithoutKeyStillGetsItsCrestsAndLeavesNoTemporaryFile)
{
    open();
    ScriptedDialogs script;
    toolbar("btnovo");
    club->DBEdit2->setFocus();
    testkit::typeText(club->DBEdit2, "SEM CÓDIGO");
    // Queued choices are answered in order: the first goes to the club crest button, the second to
    // the field crest button.
    script.chooseFile(picture("a.jpg", 200, 100)).chooseFile(picture("b.jpg", 90, 90));
    click(club->btFoto);
    click(club->btCampo);
    script.answer(ui::Answer::Yes);
    toolbar("btSalvar");
    // One post for the save and one for each of the two crests.
    EXPECT_EQ(posts, 3);
    EXPECT_EQ(
        column("SELECT count(*) FROM tb_clube WHERE BrasaoClube IS NOT NULL AND BrasaoCampo IS NOT NULL"),
        QStringList{"1"});
    // 200×100 is stored as 129×65, since 100·129/200 = 64.5, rounded to 65.
    EXPECT_EQ(sizeOf(blob("SELECT BrasaoClube FROM tb_clube")), QSize(129, 65));
    EXPECT_EQ(temporaryFiles(), QStringList());
}

TEST_F(ClubScreen, ACrestThatFailsToShrinkReachesTheUserAndLeavesTheChoicePending)
{
    clubRow();
    open();
    ScriptedDialogs script;
    toolbar("btEditar");
    const QString chosen = picture("sumiu.jpg", 200, 100);
    script.chooseFile(chosen);
    click(club->btFoto);
    // The file vanishes after it was chosen, so reading it fails only at save time.
    QFile::remove(chosen);
    script.answer(ui::Answer::Yes);
    // The image error escapes the save handler; the choice stays pending, nothing is stored and no
    // temporary file remains.
    EXPECT_THROW(club->btSalvarClick(), image::ImageError);
    EXPECT_EQ(club->dialogo.FileName, chosen);
    EXPECT_TRUE(blob("SELECT BrasaoClube FROM tb_clube").isEmpty());
    EXPECT_EQ(temporaryFiles(), QStringList());
}

TEST_F(ClubScreen, AFileThatIsNoPictureIsRefusedWhenChosen)
{
    clubRow();
    open();
    const QString text = QDir(folder()).filePath("escolhas/nota.jpg");
    QDir().mkpath(QFileInfo(text).path());
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Plain text under a .jpg name.
    f.write("não é uma imagem");
    f.close();
    ScriptedDialogs script;
    toolbar("btEditar");
    script.chooseFile(text).answer(ui::Answer::Ok);
    click(club->btFoto);
    // The pick is refused with a Stop message and forgotten, so the later save posts once with no
    // crest.
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Stop);
    EXPECT_TRUE(club->dialogo.FileName.isEmpty());
    EXPECT_TRUE(club->foto->isEmpty());
    script.answer(ui::Answer::Yes);
    toolbar("btSalvar");
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(blob("SELECT BrasaoClube FROM tb_clube").isEmpty());
}

TEST_F(ClubScreen, ACrestChosenInACancelledEditIsNotStoredLater)
{
    clubRow();
    open();
    ScriptedDialogs script;
    toolbar("btEditar");
    script.chooseFile(picture("c.jpg", 60, 60));
    click(club->btFoto);
    EXPECT_FALSE(club->foto->isEmpty());
    script.answer(ui::Answer::Yes);
    toolbar("btCancelar");
    // Cancelling clears the crest shown, and the later save stores nothing.
    EXPECT_TRUE(club->foto->isEmpty());
    toolbar("btEditar");
    script.answer(ui::Answer::Yes);
    toolbar("btSalvar");
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(blob("SELECT BrasaoClube FROM tb_clube").isEmpty());
}

TEST_F(ClubScreen, ChosenCrestsStayInViewWhileTheOtherFieldsAreTyped)
{
    clubRow();
    open();
    ScriptedDialogs script;
    toolbar("btEditar");
    script.chooseFile(picture("clube.jpg", 300, 200));
    click(club->btFoto);
    script.chooseFile(picture("campo.jpg", 90, 60));
    click(club->btCampo);
    club->DBEdit2->setFocus();
    testkit::typeText(club->DBEdit2, " DA SERRA");
    QTest::keyClick(club->DBEdit2, Qt::Key_Return);
    // Enter moved focus to the date field, which receives the digits.
    testkit::typeText(QApplication::focusWidget(), "12032001");
    testkit::waitEvents();
    // Until the save, the crests are shown at the chosen sizes.
    EXPECT_EQ(club->foto->pixmap().size(), QSize(300, 200));
    EXPECT_EQ(club->fotocampo->pixmap().size(), QSize(90, 60));
    script.answer(ui::Answer::Yes);
    toolbar("btSalvar");
    EXPECT_EQ(column("SELECT Nome FROM tb_clube"), QStringList{"ÁGUIAS DO VALE DA SERRA"});
    EXPECT_EQ(sizeOf(blob("SELECT BrasaoClube FROM tb_clube")), QSize(129, 86));
    EXPECT_EQ(sizeOf(blob("SELECT BrasaoCampo FROM tb_clube")), QSize(90, 60));
    // After the save the crests shown are those stored.
    EXPECT_EQ(club->foto->pixmap().size(), QSize(129, 86));
}

TEST_F(ClubScreen, ACrestThatDoesNotDecodeIsSimplyNotShown)
{
    clubRow();
    // Ten bytes that do not decode as a picture.
    storeBlob("BrasaoClube", QByteArray("\xFF\xD8 cortado", 10));
    ScriptedDialogs script; // no message may come
    open();
    // Neither crest is shown, and no message comes.
    EXPECT_TRUE(club->foto->isEmpty());
    EXPECT_TRUE(club->fotocampo->isEmpty());
}

TEST_F(ClubScreen, DeletingRemovesAnOldLayoutCrestFileOnlyWithTheRow)
{
    clubRow();
    // The file img/BC001.jpg, which is removed only when the row's deletion is confirmed.
    const QString old = QDir(folder()).filePath("img/BC001.jpg");
    QDir().mkpath(QFileInfo(old).path());
    QFile(old).open(QIODevice::WriteOnly);
    open();
    ScriptedDialogs script;
    script.answer(ui::Answer::No);
    toolbar("btApagar");
    EXPECT_TRUE(QFileInfo::exists(old));
    EXPECT_EQ(column("SELECT count(*) FROM tb_clube"), QStringList{"1"});
    script.answer(ui::Answer::Yes);
    toolbar("btApagar");
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_EQ(column("SELECT count(*) FROM tb_clube"), QStringList{"0"});
}

TEST_F(ClubScreen, ThePictureMenuSwapsThePanels)
{
    open();
    // At opening only Panel3 is shown.
    EXPECT_TRUE(club->Panel3->isVisible());
    EXPECT_FALSE(club->Panel1->isVisible());
    EXPECT_FALSE(club->Panel2->isVisible());

    // Hovering a plain choice shows its twin; hovering another choice or the area hides it again.
    hover(club->imgAnciao);
    EXPECT_TRUE(club->imgAnciaoUp->isVisible());
    hover(club->imgCorrespondencia);
    EXPECT_FALSE(club->imgAnciaoUp->isVisible());
    EXPECT_TRUE(club->imgCorrespondenciaUp->isVisible());
    hover(club->area);
    EXPECT_FALSE(club->imgCorrespondenciaUp->isVisible());

    // Clicking the twin of the section already shown goes back to Panel3. For example, Anciao
    // shows Panel1 and Anciao again shows Panel3. Info always shows Panel3.
    const struct {
        ui::Picture* plain;
        ui::Picture* twin;
        ui::Panel* shown;
    } steps[] = {
        {club->imgAnciao, club->imgAnciaoUp, club->Panel1},
        {club->imgAnciao, club->imgAnciaoUp, club->Panel3},
        {club->imgCorrespondencia, club->imgCorrespondenciaUp, club->Panel2},
        {club->imgAnciao, club->imgAnciaoUp, club->Panel1},
        {club->imgCorrespondencia, club->imgCorrespondenciaUp, club->Panel2},
        {club->imgCorrespondencia, club->imgCorrespondenciaUp, club->Panel3},
        {club->imgAnciao, club->imgAnciaoUp, club->Panel1},
        {club->imgInfo, club->imgInfoUp, club->Panel3},
        {club->imgInfo, club->imgInfoUp, club->Panel3},
    };
    for (const auto& s : steps) {
        hover(s.plain);
        click(s.twin);
        for (ui::Panel* p : {club->Panel1, club->Panel2, club->Panel3})
            EXPECT_EQ(p->isVisible(), p == s.shown) << p->objectName().toStdString();
    }
}

// The rows of a painted button in which its light letters stand: their height in pixels.
int letterHeight(const QPixmap& picture)
{
    // Each row counts when any pixel is both light (gray above 170) and opaque. The result is the
    // span from the first such row to the last.
    const QImage image = picture.toImage();
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 170 && qAlpha(image.pixel(x, y)) == 255) {
                top = top < 0 ? y : top;
                bottom = y;
                // One qualifying pixel is enough, so the rest of the row is skipped.
                break;
            }
    // 0 when no row qualifies; otherwise the span is inclusive, so rows 4 to 15 give 12.
    return top < 0 ? 0 : bottom - top + 1;
}

TEST_F(ClubScreen, TheSectionChoicesReadInOneFontAndTheShownSectionIsMarked)
{
    open();
    const QList<ui::Picture*> choices{club->imgInfo, club->imgAnciao, club->imgCorrespondencia};
    const QList<ui::Picture*> twins{club->imgInfoUp, club->imgAnciaoUp, club->imgCorrespondenciaUp};
    // One font for all, in which the longest choice fits its picture.
    for (ui::Picture* p : choices + twins)
        EXPECT_EQ(p->font(), club->imgInfo->font()) << p->objectName().toStdString();
    // The longest text fits within its picture's width less 8 pixels.
    EXPECT_LE(QFontMetrics(club->imgInfo->font()).horizontalAdvance("Endereço para Correspondência"),
              club->imgCorrespondencia->width() - 8);
    // As painted: each text has accents above and a letter below the line, so the letters of
    // one font stand equally tall.
    QList<int> heights;
    for (ui::Picture* p : choices)
        heights << letterHeight(p->pixmap());
    EXPECT_GT(heights.first(), 0);
    // The tallest and shortest painted letters differ by at most one pixel.
    EXPECT_LE(*std::max_element(heights.begin(), heights.end()) -
                  *std::min_element(heights.begin(), heights.end()),
              1)
        << heights[0] << " " << heights[1] << " " << heights[2];

    // The section shown is marked from the opening on, whatever the pointer passes over.
    auto marked = [&] {
        // The names of the visible twins, in list order.
        QStringList out;
        for (ui::Picture* p : twins)
            if (p->isVisible())
                out << p->objectName();
        return out;
    };
    EXPECT_EQ(marked(), QStringList{"imgInfoUp"});
    hover(club->area);
    EXPECT_EQ(marked(), QStringList{"imgInfoUp"});
    hover(club->imgCorrespondencia);
    // Hovering adds the hovered choice's twin next to the marked one.
    EXPECT_EQ(marked(), (QStringList{"imgInfoUp", "imgCorrespondenciaUp"}));
    click(club->imgCorrespondenciaUp);
    EXPECT_TRUE(club->Panel2->isVisible());
    hover(club->area);
    EXPECT_EQ(marked(), QStringList{"imgCorrespondenciaUp"});
    // The same choice again goes back to the registration data, which is then the one marked.
    click(club->imgCorrespondenciaUp);
    EXPECT_TRUE(club->Panel3->isVisible());
    hover(club->area);
    EXPECT_EQ(marked(), QStringList{"imgInfoUp"});
}

TEST_F(ClubScreen, EnterMovesAlongTheFieldsWhichTurnYellow)
{
    clubRow();
    open();
    toolbar("btEditar");
    ASSERT_EQ(QApplication::focusWidget(), club->DBEdit2);
    // The focused field's base turns yellow.
    EXPECT_EQ(club->DBEdit2->palette().color(QPalette::Base), QColor(255, 255, 0));
    QTest::keyClick(club->DBEdit2, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), club->DBEdit27);
    // Up moves focus back to the previous field.
    QTest::keyClick(club->DBEdit27, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), club->DBEdit2);
}

TEST_F(ClubScreen, TheCityButtonsOpenTheCityDialog)
{
    open();
    QStringList opened;
    ScriptedDialogs script;
    // Two modal handlers are queued, one for each city button.
    for (int i = 0; i < 2; ++i)
        script.onModal([&](QDialog& d) { opened << QString::fromLatin1(d.metaObject()->className()); });
    click(club->SpeedButton1);
    click(club->imgCorrespondencia); // not a click target: only its twin is
    hover(club->imgCorrespondencia);
    click(club->imgCorrespondenciaUp);
    click(club->SpeedButton2);
    EXPECT_EQ(opened, (QStringList{"TfrmCidade", "TfrmCidade"}));
}

TEST_F(ClubScreen, TheStateShownFollowsTheClubsCityAndTheLastCityChosen)
{
    clubRow();
    open();
    EXPECT_EQ(club->DBEdit15->text(), "SP");
    toolbar("btEditar");
    club->DBLookupComboBox1->choose(1);
    testkit::waitEvents();
    EXPECT_EQ(club->DBEdit15->text(), "PR");
    // The state and key fields are out of the tab order.
    EXPECT_FALSE(club->DBEdit15->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(club->DBEdit1->focusPolicy() & Qt::TabFocus);
}

TEST_F(ClubScreen, AfterThePreviewTheMembersAreTheActiveOnesAgain)
{
    clubRow();
    member(1, "ANA", true);
    member(2, "BRUNO", false);
    open();
    std::optional<rpt::Document> doc;
    ScriptedDialogs script;
    // The preview is captured instead of shown.
    script.onPreview(testkit::capture(&doc));
    toolbar("btVisualizar");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->texts("QRClubeNome"), QStringList{"ÁGUIAS DO VALE"});
    EXPECT_TRUE(DM->Desbravador->filtered());
    // During the preview the member filter reads "ativo=true"; after closing it reads "ativo =
    // true", still with active members only.
    EXPECT_EQ(DM->Desbravador->filter(), "ativo=true");
    EXPECT_EQ(DM->Desbravador->recordCount(), 1);

    click(club->imgFechar);
    EXPECT_FALSE(club->isVisible());
    EXPECT_TRUE(DM->Desbravador->filtered());
    EXPECT_EQ(DM->Desbravador->filter(), "ativo = true");
    EXPECT_EQ(DM->Desbravador->recordCount(), 1);
}

} // namespace
