// The asset register and its type dialog, driven with clicks and keys, checked on the database
// file and the photo files.
#include "activities/uPatrimonio.h"
#include "activities/uPatrimonioTipo.h"
#include "uPatrimonioFixture.h"

#include <QRadioButton>

using testkit::ScriptedDialogs;

namespace {

// Toolbar pictures expected while browsing, in the order visibleToolbar returns them. Its sort is
// case-sensitive, so "btnovo", with its lowercase n, comes after "btVisualizar". A name ending in
// Off or off is the greyed twin of a button.
const QStringList kBrowsing = {"btApagar",    "btCancelarOff", "btEditar",
                               "btSalvarOff", "btVisualizar",  "btnovo"};
// The browsing set with every picture swapped for its twin: new, edit, delete and view greyed,
// save and cancel live.
const QStringList kEditing = {"btApagarOff", "btCancelar",      "btEditarOff",
                              "btSalvar",    "btVisualizarOff", "btnovooff"};
// Ordering by key keeps the joined rows in a fixed order, such as
// "6|FOGAREIRO|2|null|null|1|1|0|null".
const char* const kAssets =
    "SELECT idPatrimonio, Descricao, idPatrimonioTipo, DataAquisicao, EstadoConservacao, "
    "PodeSerEmprestado, Disponivel, Doacao, Observacao FROM tb_patrimonio ORDER BY "
    "idPatrimonio";

// Every test starts with two asset types already in the file: key 1 BARRACAS and key 2 COZINHA.
// The type argument of asset() refers to these keys.
class Assets : public patrimoniotest::AssetFolder {
  public:
    void SetUp() override
    {
        AssetFolder::SetUp();
        // In a look-up box, BARRACAS is the entry taken with no Down press and COZINHA the one
        // taken with one. pick(..., 0) and print("rbTipo", 1) rely on this.
        type(1, "BARRACAS");
        type(2, "COZINHA");
    }
    // Every helper below reaches the widgets through s, so open() must come after the rows a test
    // puts in and before any click.
    TfrmPatrimonio* open() { return s = show<TfrmPatrimonio>(); }

    void choosePhoto(const QString& path)
    {
        // The scripted file choice must be in place before the click, because the dialog asks for
        // it during the click.
        ScriptedDialogs script;
        script.chooseFile(path);
        // The photo button is live only while inserting or editing, so this helper follows btnovo
        // or btEditar.
        ASSERT_TRUE(s->btFoto->isEnabled());
        QTest::mouseClick(s->btFoto, Qt::LeftButton);
        testkit::waitEvents();
        // The dialog offers exactly one filter, the platform's picture filter, and a BMP still
        // gets through it.
        ASSERT_EQ(script.fileDialogFilters().size(), 1);
        EXPECT_EQ(script.fileDialogFilters().first(), ui::pictureFilter());
    }
    void save()
    {
        // The save asks a question before writing. The Yes answer is set up around the btSalvar
        // click so that the row is posted.
        testkit::answerSaveQuestion(ui::Answer::Yes, [this] { click("btSalvar"); });
    }
    void next()
    {
        // Waiting for events lets the key edit and the picture follow the new current row before
        // they are read.
        s->DBNavigator1->button(ui::NavButton::Next)->click();
        testkit::waitEvents();
    }
    QStringList gridColumn(int column)
    {
        // Waiting first lets the grid take in a save, delete or print that just happened before
        // one cell text per row is read.
        testkit::waitEvents();
        QStringList out;
        for (int r = 0; r < s->DBGrid1->model()->rowCount(); ++r)
            out << s->DBGrid1->cellText(r, column);
        return out;
    }
    // Chooses in a look-up box with the keyboard, as the user would.
    void pick(ui::DBLookupComboBox* box, int downs)
    {
        box->showPopup();
        // Each Down moves one entry from where the popup opens. With zero downs, Return takes the
        // entry already highlighted.
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(box->view(), Qt::Key_Down);
        QTest::keyClick(box->view(), Qt::Key_Return);
        testkit::waitEvents();
        // The list was a window of its own: the screen takes the keyboard back.
        s->activateWindow();
        QApplication::setActiveWindow(s);
        testkit::waitEvents();
    }
    // Ticks a radio button where its circle is.
    void tick(QRadioButton* button)
    {
        // For a button 20 pixels high, the click lands at (8, 10).
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
        testkit::waitEvents();
    }
    // Opens the screen again on the data module as it stands.
    void reopen()
    {
        // The old screen goes first. The new one is built directly rather than through show<>(),
        // so the rows, filter and state the module holds stay as they are.
        delete screen_;
        s = new TfrmPatrimonio();
        // With delete-on-close off, closing the screen leaves the object alive, and screen_ stays
        // the pointer it is deleted through.
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        screen_ = s;
        s->show();
        s->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
        testkit::waitEvents();
    }
    // The print panel: a printout with the option given, its document kept.
    std::optional<rpt::Document> print(const char* option, int typeDowns = -1)
    {
        // The panel must be open before an option can be ticked. A typeDowns of -1 skips the type
        // box, as for the full list.
        click("btVisualizar");
        EXPECT_TRUE(visible("Panel1"));
        tick(s->findChild<QRadioButton*>(option));
        if (typeDowns >= 0)
            pick(s->DBLookupComboBox2, typeDowns);
        std::optional<rpt::Document> doc;
        // The preview capture is scripted before Image1 is clicked, so the report document lands
        // in doc. If no preview opens, doc stays empty.
        ScriptedDialogs script;
        script.onPreview(testkit::capture(&doc));
        click("Image1");
        // One print gives one preview. Afterwards the panel is closed and the focus is back on the
        // toolbar panel.
        EXPECT_EQ(script.previewCount(), 1);
        EXPECT_FALSE(visible("Panel1"));
        EXPECT_EQ(s->focusWidget(), s->pnControle);
        return doc;
    }

    TfrmPatrimonio* s = nullptr;
};

TEST_F(Assets, OpensBrowsingOnTheFirstAssetWithItsPhoto)
{
    // Asset 2 has Disponivel 0, which the grid's last column shows as "Emprestado". Asset 1, with
    // 1, shows as "Disponível".
    asset(1, "BARRACA", 1);
    asset(2, "PANELA", 2, 0);
    // Only asset 1 gets a photo file, painted blue, so the middle pixel of the shown picture
    // identifies it.
    storedPhoto(1, 100, 80);
    open();
    EXPECT_EQ(s->size(), QSize(884, 664));
    EXPECT_EQ(s->imgFechar->toolTip(), "Fechar o formulário");
    EXPECT_NE(testkit::child(s, "area"), nullptr);
    EXPECT_EQ(visibleToolbar(), kBrowsing);
    EXPECT_FALSE(s->btFoto->isEnabled());
    EXPECT_FALSE(visible("Panel1"));
    EXPECT_FALSE(s->rbCompleta->isChecked());
    EXPECT_FALSE(s->rbTipo->isChecked());
    // Key 1 is shown padded to four digits, the same form the photo file names use.
    EXPECT_EQ(s->DBEdit1->text(), "0001");
    EXPECT_EQ(s->DBEdit1->focusPolicy() & Qt::TabFocus, 0);
    // near() allows each channel to differ by less than 20, since JPEG storage shifts colours
    // slightly.
    EXPECT_TRUE(near(middle(s->foto->pixmap()), Qt::blue));
    EXPECT_EQ(s->lbSemFoto->text(), "SEM FOTO");
    EXPECT_EQ(s->DBNavigator1->visibleButtons(),
              (QList<ui::NavButton>{ui::NavButton::First, ui::NavButton::Prior, ui::NavButton::Next,
                                    ui::NavButton::Last}));
    QStringList titles;
    for (const ui::GridColumn& c : s->DBGrid1->columns())
        titles << c.title;
    EXPECT_EQ(titles,
              (QStringList{"Patrimônio", "   Descrição", "Tipo", "Estado de Conservação", "Disponível"}));
    EXPECT_EQ(gridColumn(0), (QStringList{"0001", "0002"}));
    EXPECT_EQ(gridColumn(2), (QStringList{"BARRACAS", "COZINHA"}));
    EXPECT_EQ(gridColumn(4), (QStringList{"Disponível", "Emprestado"}));

    // The next asset has no photo: the picture empties.
    next();
    EXPECT_EQ(s->DBEdit1->text(), "0002");
    EXPECT_TRUE(s->foto->isEmpty());
}

TEST_F(Assets, ANewAssetDrawsItsKeyAndStoresItsPhotoUnderTheFourDigitKey)
{
    // The highest key in the file is 6, so the new row is expected to get 7.
    asset(6, "FOGAREIRO", 2);
    storedPhoto(6, 60, 60, Qt::blue);
    open();
    click("btnovo");
    EXPECT_EQ(DM->Patrimonio->state(), ds::State::Insert);
    EXPECT_EQ(visibleToolbar(), kEditing);
    EXPECT_TRUE(s->btFoto->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), s->DBEdit2);
    // A new asset is in the club's hands: "Disponível" starts ticked, the other marks not.
    EXPECT_TRUE(s->DBCheckBox2->isChecked());
    EXPECT_FALSE(s->DBCheckBox1->isChecked());
    EXPECT_FALSE(s->DBCheckBox3->isChecked());
    // While the new row has no key, the picture still shows the asset that was current.
    EXPECT_TRUE(near(middle(s->foto->pixmap()), Qt::blue));

    testkit::typeText(s->DBEdit2, "barraca iglu");
    // Text typed in lowercase comes back uppercase from the description edit.
    EXPECT_EQ(s->DBEdit2->text(), "BARRACA IGLU");
    pick(s->DBLookupComboBox1, 0);
    // The date typed as day, month and year digits, "05032011", is stored as 2011-03-05. The
    // condition "b" is stored as "B".
    retype(s->DBEdit3, "05032011");
    retype(s->DBEdit4, "b");
    QTest::mouseClick(s->DBCheckBox1, Qt::LeftButton);
    testkit::typeText(s->DBMemo2, "Doada pela igreja");
    EXPECT_TRUE(near(middle(s->foto->pixmap()), Qt::blue));

    const QString chosen = picture("iglu.jpg", 400, 200, Qt::green);
    choosePhoto(chosen);
    EXPECT_TRUE(near(middle(s->foto->pixmap()), Qt::green));
    EXPECT_FALSE(QFileInfo::exists(photo(7))); // stored by the save only
    save();

    EXPECT_EQ(DM->Patrimonio->state(), ds::State::Browse);
    // The new row has type 1 from pick(..., 0) and Disponivel 1 from the box that starts ticked.
    // The row already in the file is unchanged.
    EXPECT_EQ(stored(kAssets).join('\n').toStdString(),
              "6|FOGAREIRO|2|null|null|1|1|0|null\n"
              "7|BARRACA IGLU|1|2011-03-05|B|1|1|0|Doada pela igreja");
    EXPECT_EQ(s->DBEdit1->text(), "0007");
    EXPECT_EQ(gridColumn(0), (QStringList{"0006", "0007"}));
    ASSERT_TRUE(QFileInfo::exists(photo(7)));
    // The stored photo is scaled down keeping its shape: 400 by 200 is 2 to 1, so it becomes 169
    // wide and 85 high (84.5 rounded).
    EXPECT_EQ(pictureSize(photo(7)), QSize(169, 85));
    EXPECT_TRUE(near(middle(s->foto->pixmap()), Qt::green));
    EXPECT_EQ(QApplication::focusWidget(), s->pnControle);
    EXPECT_EQ(visibleToolbar(), kBrowsing);
    EXPECT_FALSE(s->btFoto->isEnabled());
    // The save clears the chosen file name, so a later save of another row does not store that
    // file again.
    EXPECT_TRUE(s->dlgfoto.FileName.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(chosen)); // the user's own file stays
}

TEST_F(Assets, ANewAssetSavedWithoutAPhotoEmptiesThePicture)
{
    asset(1, "FOGAREIRO");
    storedPhoto(1, 60, 60);
    open();
    click("btnovo");
    testkit::typeText(s->DBEdit2, "lona");
    save();
    EXPECT_EQ(s->DBEdit1->text(), "0002");
    // The picture empties rather than keeping asset 1's photo, and no file is made for key 2.
    EXPECT_TRUE(s->foto->isEmpty());
    EXPECT_FALSE(QFileInfo::exists(photo(2)));
}

TEST_F(Assets, NoToTheSaveQuestionKeepsTheRowUnsavedAndEditing)
{
    asset(1, "FOGAREIRO");
    open();
    click("btEditar");
    retype(s->DBEdit2, "MESA");
    ScriptedDialogs script;
    script.answer(ui::Answer::No);
    click("btSalvar");
    // Answering No leaves the row in edit state, with the change only on screen. The file still
    // holds the old description.
    EXPECT_EQ(DM->Patrimonio->state(), ds::State::Edit);
    EXPECT_EQ(stored("SELECT Descricao FROM tb_patrimonio"), QStringList{"FOGAREIRO"});
    EXPECT_EQ(visibleToolbar(), kEditing);
}

TEST_F(Assets, ASaveWithoutAChoiceLeavesThePhotoFileAsItWas)
{
    asset(1, "BARRACA");
    asset(2, "PANELA");
    storedPhoto(2, 50, 50, Qt::blue);
    // The bytes are taken before the screen opens, so the later comparison proves that the second
    // save did not rewrite the file.
    const QByteArray before = bytes(photo(2));
    open();
    click("btEditar");
    choosePhoto(picture("barraca.jpg", 300, 300, Qt::green));
    save();
    // A square 300 by 300 picture is stored at 169 by 169.
    EXPECT_EQ(pictureSize(photo(1)), QSize(169, 169));

    next();
    click("btEditar");
    retype(s->DBEdit2, "PANELA GRANDE");
    save();
    // The second save had no photo chosen in its own edit, so 0002.jpg is byte for byte the same
    // and still shows blue.
    EXPECT_EQ(bytes(photo(2)), before);
    EXPECT_TRUE(near(middle(s->foto->pixmap()), Qt::blue));
    EXPECT_EQ(stored("SELECT Descricao FROM tb_patrimonio ORDER BY 1"),
              (QStringList{"BARRACA", "PANELA GRANDE"}));
}

TEST_F(Assets, APhotoChosenInACancelledEditIsNotStoredByALaterSave)
{
    asset(1, "BARRACA");
    asset(2, "PANELA");
    storedPhoto(1, 50, 50, Qt::blue);
    open();
    click("btEditar");
    choosePhoto(picture("outra.jpg", 80, 80, Qt::green));
    EXPECT_TRUE(near(middle(s->foto->pixmap()), Qt::green));
    {
        ScriptedDialogs script;
        script.answer(ui::Answer::Yes);
        click("btCancelar");
        // Cancelling asks first. With Yes, the row returns to browse and the picture goes back to
        // the file already stored.
        EXPECT_EQ(script.lastQuestion().text.toStdString(), "Deseja cancelar os dados digitados?");
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Cancelar Edição");
        EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
    }
    EXPECT_EQ(DM->Patrimonio->state(), ds::State::Browse);
    EXPECT_EQ(QApplication::focusWidget(), s->pnControle);
    EXPECT_TRUE(near(middle(s->foto->pixmap()), Qt::blue)); // the stored photo again

    next();
    click("btEditar");
    // Asset 2 is saved with nothing chosen in its own edit, so the green picture from the
    // cancelled edit is not stored under key 2.
    save();
    EXPECT_FALSE(QFileInfo::exists(photo(2)));
    // The first asset's photo file is as it was.
    EXPECT_TRUE(near(middle(QPixmap::fromImage(image::readJpegFile(photo(1)))), Qt::blue));
}

TEST_F(Assets, APictureThatCannotBeReadIsRefusedWhenChosen)
{
    asset(1, "BARRACA");
    open();
    click("btEditar");
    const QString path = programFile("chosen/falsa.jpg");
    QDir().mkpath(programFile("chosen"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    ScriptedDialogs script;
    script.chooseFile(path).answer(ui::Answer::Ok);
    QTest::mouseClick(s->btFoto, Qt::LeftButton);
    testkit::waitEvents();
    ASSERT_EQ(script.questionCount(), 1);
    // The refusal is a single stop message naming the path, the reason and the reader's technical
    // detail. The choice is then dropped and the picture stays empty.
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Stop);
    EXPECT_EQ(
        script.lastQuestion().text.toStdString(),
        "Não foi possível abrir a imagem \"" + path.toStdString() +
            "\": o arquivo não é uma imagem JPEG.\nDetalhe técnico: Not a JPEG file: starts with 0x6e 0x6f");
    EXPECT_TRUE(s->dlgfoto.FileName.isEmpty());
    EXPECT_TRUE(s->foto->isEmpty());
}

TEST_F(Assets, ABmpPhotoTheDialogOffersIsStoredAsAShrunkJpeg)
{
    asset(1, "BARRACA");
    open();
    click("btEditar");
    // A 600 by 300 bitmap has the same 2 to 1 shape as the 400 by 200 JPEG, so it is also stored
    // at 169 by 85.
    QImage bitmap(600, 300, QImage::Format_RGB888);
    bitmap.fill(Qt::green);
    const QString chosen = programFile("chosen/iglu.bmp");
    QDir().mkpath(programFile("chosen"));
    ASSERT_TRUE(bitmap.save(chosen, "BMP"));
    choosePhoto(chosen);
    EXPECT_TRUE(near(middle(s->foto->pixmap()), Qt::green));
    save();
    ASSERT_TRUE(QFileInfo::exists(photo(1)));
    EXPECT_TRUE(bytes(photo(1)).startsWith("\xFF\xD8")); // a JPEG file
    EXPECT_EQ(pictureSize(photo(1)), QSize(169, 85));
    EXPECT_TRUE(near(middle(s->foto->pixmap()), Qt::green));
}

TEST_F(Assets, DeleteAsksAndRemovesTheRowThenItsPhotoKeepingItsLoans)
{
    member(1, "Ana");
    asset(1, "BARRACA");
    asset(2, "PANELA");
    // This loan was already given back, so it does not block the delete.
    loan(1, 1, 1, "2011-01-20"); // given back long ago
    storedPhoto(1, 50, 50);
    open();
    {
        ScriptedDialogs script;
        script.answer(ui::Answer::No);
        click("btApagar");
        // The confirmation names the asset by its description. Answering No leaves both the row
        // and its photo.
        EXPECT_EQ(script.lastQuestion().text.toStdString(),
                  "Deseja apagar as informações da atividade BARRACA ?");
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Excluir Atividade");
        EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
        EXPECT_EQ(script.lastQuestion().buttons, ui::Buttons::YesNo);
    }
    EXPECT_TRUE(QFileInfo::exists(photo(1)));
    EXPECT_EQ(stored("SELECT idPatrimonio FROM tb_patrimonio ORDER BY 1"), (QStringList{"1", "2"}));

    ScriptedDialogs script;
    script.answer(ui::Answer::Yes);
    click("btApagar");
    // With Yes, the row and then its photo file go. The loan row stays in tb_emprestimo, still
    // pointing at key 1, and the cursor moves to key 2.
    EXPECT_FALSE(QFileInfo::exists(photo(1)));
    EXPECT_EQ(stored("SELECT idPatrimonio FROM tb_patrimonio"), QStringList{"2"});
    EXPECT_EQ(stored("SELECT idEmprestimo, idPatrimonio FROM tb_emprestimo"), QStringList{"1|1"});
    EXPECT_EQ(s->DBEdit1->text(), "0002");
}

// An asset out on loan stays in the register, with its photo, until it comes back: refused
// before any question.
TEST_F(Assets, AnAssetOnLoanCannotBeDeleted)
{
    member(1, "Ana");
    asset(1, "BARRACA", {}, 0);
    loan(1, 1, 1);
    storedPhoto(1, 50, 50);
    open();
    {
        ScriptedDialogs script;
        script.answer(ui::Answer::Ok);
        click("btApagar");
        // Exactly one message, with only an Ok button: the refusal comes instead of the delete
        // confirmation.
        ASSERT_EQ(script.questionCount(), 1);
        EXPECT_EQ(
            script.lastQuestion().text.toStdString(),
            "O patrimônio BARRACA está emprestado e não pode ser apagado.\rReceba-o antes de apagá-lo.");
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Excluir Patrimônio");
        EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
        EXPECT_EQ(script.lastQuestion().buttons, ui::Buttons::Ok);
    }
    EXPECT_EQ(stored("SELECT idPatrimonio FROM tb_patrimonio"), QStringList{"1"});
    EXPECT_TRUE(QFileInfo::exists(photo(1)));

    // Renamed by another program while the screen stays active: named as the file holds it.
    {
        db::Connection other(databasePath());
        // The rename is written through a second connection. The next refusal names the asset by
        // the description now in the file, not the one the screen loaded.
        other.execute("UPDATE tb_patrimonio SET Descricao = 'BARRACA GRANDE' WHERE idPatrimonio = 1");
    }
    {
        ScriptedDialogs script;
        script.answer(ui::Answer::Ok);
        click("btApagar");
        ASSERT_EQ(script.questionCount(), 1);
        EXPECT_TRUE(script.lastQuestion().text.startsWith("O patrimônio BARRACA GRANDE está emprestado"))
            << script.lastQuestion().text.toStdString();
    }

    // Given back, it goes.
    run("UPDATE tb_emprestimo SET dataDevolucao = '2024-05-15' WHERE idEmprestimo = 1", {});
    ScriptedDialogs script;
    script.answer(ui::Answer::Yes);
    click("btApagar");
    // Once the loan has a return, the only question is the delete confirmation, and the row and
    // photo both go.
    EXPECT_EQ(script.questionCount(), 1);
    EXPECT_TRUE(stored("SELECT idPatrimonio FROM tb_patrimonio").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(photo(1)));
}

TEST_F(Assets, AFailedDeleteKeepsThePhoto)
{
    asset(1, "BARRACA");
    asset(2, "PANELA");
    storedPhoto(1, 50, 50);
    open();
    // The file refuses the delete: the row and its photo stay.
    {
        db::Connection other(databasePath());
        // This trigger, created through another connection while the screen is open, aborts every
        // delete on tb_patrimonio.
        other.execute("CREATE TRIGGER recusa BEFORE DELETE ON tb_patrimonio BEGIN SELECT RAISE(ABORT, "
                      "'recusado'); END");
    }
    // The cursor must be on asset 1, the one with a photo, for the delete to target it.
    ASSERT_EQ(DM->PatrimonioidPatrimonio->asInteger(), 1);
    {
        ScriptedDialogs script;
        script.answer(ui::Answer::Yes);
        // The refused delete comes out of the click handler as an exception. The photo is kept
        // because the row could not be removed.
        EXPECT_ANY_THROW(s->btApagarClick());
    }
    EXPECT_TRUE(QFileInfo::exists(photo(1)));

    // Another program removed the row meanwhile: the delete says so, and neither the row the
    // cursor moves to nor the photo goes.
    {
        db::Connection other(databasePath());
        other.execute("DROP TRIGGER recusa");
        // Asset 1 is removed behind the screen, so the screen's current row no longer exists in
        // the file.
        other.execute("DELETE FROM tb_patrimonio WHERE idPatrimonio = 1");
    }
    ScriptedDialogs script;
    script.answer(ui::Answer::Ok);
    s->btApagarClick();
    // The missing row is reported with one message rather than an exception. PANELA stays, and so
    // does 0001.jpg.
    EXPECT_EQ(script.lastQuestion().text.toStdString(),
              "Este registro não existe mais: foi excluído fora desta tela.");
    EXPECT_EQ(stored("SELECT Descricao FROM tb_patrimonio"), QStringList{"PANELA"});
    EXPECT_TRUE(QFileInfo::exists(photo(1)));
}

TEST_F(Assets, PrintingByTypePrintsThatTypeAndTheListStaysWhole)
{
    asset(1, "BARRACA", 1);
    asset(2, "PANELA", 2);
    asset(3, "FOGAREIRO", 2);
    open();
    // The type box shows once "by type" is ticked; choosing COZINHA moves the type list to it.
    click("btVisualizar");
    // With no option ticked, the type box stays hidden. btFechar then closes the panel and returns
    // focus to the toolbar panel.
    EXPECT_FALSE(s->DBLookupComboBox2->isVisible());
    click("btFechar");
    EXPECT_FALSE(visible("Panel1"));
    EXPECT_EQ(s->focusWidget(), s->pnControle);

    std::optional<rpt::Document> doc = print("rbTipo", 1);
    EXPECT_TRUE(s->DBLookupComboBox2->isHidden() || !visible("Panel1"));
    // Picking in the type box moves the type table's current row to COZINHA.
    EXPECT_EQ(DM->PatrimonioTipoDescricao->asString(), "COZINHA");
    ASSERT_TRUE(doc);
    // Only the type 2 assets are printed, in key order. Afterwards the asset table is not left
    // filtered, so the grid still shows all three.
    EXPECT_EQ(doc->texts("QRDBText2"), (QStringList{"PANELA", "FOGAREIRO"}));
    EXPECT_FALSE(DM->Patrimonio->filtered());
    EXPECT_EQ(gridColumn(1), (QStringList{"BARRACA", "PANELA", "FOGAREIRO"}));

    // Printing the full list after a by-type print unticks rbTipo and lists all three assets.
    doc = print("rbCompleta");
    EXPECT_FALSE(s->rbTipo->isChecked());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->texts("QRDBText2"), (QStringList{"BARRACA", "PANELA", "FOGAREIRO"}));
    EXPECT_FALSE(DM->Patrimonio->filtered());
    EXPECT_EQ(gridColumn(1), (QStringList{"BARRACA", "PANELA", "FOGAREIRO"}));
}

TEST_F(Assets, AfterAPrintoutTheCurrentAssetIsTheOneTheUserWasOn)
{
    asset(1, "BARRACA", 1);
    asset(2, "PANELA", 2);
    asset(3, "FOGAREIRO", 2);
    asset(4, "LONA", 1);
    open();
    // Each case moves from the first asset, prints, and expects the same key before and after the
    // printout.
    const struct {
        int nexts; // moves from the first asset before printing
        const char* option;
        int typeDowns;
        const char* key;
    } cases[] = {
        {0, "rbTipo", 1, "0001"},      // an asset the printout leaves out
        {2, "rbTipo", 1, "0003"},      // one it prints, not its last
        {1, "rbCompleta", -1, "0002"}, // the whole list walked to its end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Going back to the first asset at the start of each case keeps the cases independent of
        // one another.
        s->DBNavigator1->button(ui::NavButton::First)->click();
        for (int i = 0; i < c.nexts; ++i)
            next();
        ASSERT_EQ(s->DBEdit1->text(), c.key);
        ASSERT_TRUE(print(c.option, c.typeDowns));
        EXPECT_EQ(gridColumn(1), (QStringList{"BARRACA", "PANELA", "FOGAREIRO", "LONA"}));
        EXPECT_EQ(DM->PatrimonioidPatrimonio->asInteger(), QString(c.key).toInt());
        EXPECT_EQ(s->DBEdit1->text(), c.key);
        // Keys 1 to 4 sit in grid rows 0 to 3, so the expected row is the key less one; for "0003"
        // that is row 2.
        EXPECT_EQ(s->DBGrid1->currentIndex().row(), QString(c.key).toInt() - 1);
    }
}

TEST_F(Assets, TheTypeFilterEndsWithItsPrintoutAndAPrintWithNoOptionListsEveryAsset)
{
    asset(1, "BARRACA", 1);
    asset(2, "PANELA", 2);
    open();
    print("rbTipo", 0);
    EXPECT_FALSE(DM->Patrimonio->filtered());
    // Closing and reopening on the same module shows that the type filter did not outlast the
    // printout.
    s->close();
    testkit::waitEvents();
    reopen();
    EXPECT_EQ(gridColumn(1), (QStringList{"BARRACA", "PANELA"}));
    // Neither option ticked: the list as the screen shows it.
    click("btVisualizar");
    std::optional<rpt::Document> doc;
    ScriptedDialogs script;
    script.onPreview(testkit::capture(&doc));
    click("Image1");
    ASSERT_TRUE(doc);
    // With no option ticked, the report holds the assets as the screen lists them: both of them
    // here.
    EXPECT_EQ(doc->texts("QRDBText2"), (QStringList{"BARRACA", "PANELA"}));
}

TEST_F(Assets, ByTypeWithNoTypeAtAllIsRefusedAndNoPreviewOpens)
{
    run("DELETE FROM tb_patrimonio_tipo", {});
    asset(1, "BARRACA");
    open();
    click("btVisualizar");
    tick(s->rbTipo);
    EXPECT_TRUE(s->DBLookupComboBox2->isVisible());
    ScriptedDialogs script;
    // By type with no type to choose, the print click throws. No preview opens and the asset table
    // is not left filtered.
    EXPECT_ANY_THROW(s->Image1Click());
    EXPECT_EQ(script.previewCount(), 0);
    EXPECT_FALSE(DM->Patrimonio->filtered());
}

TEST_F(Assets, TheTypeDialogDrawsKeysAndItsTypesAreOfferedAtOnce)
{
    asset(1, "BARRACA", 2);
    open();
    ScriptedDialogs script;
    // The handler runs when the type dialog opens modally and drives it: insert, type a
    // description, post.
    script.onModal([&](QDialog& d) {
        auto* dialog = dynamic_cast<TfrmPatrimonioTipo*>(&d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->size(), QSize(437, 378));
        EXPECT_EQ(dialog->titlePanel()->caption(), "Tipo de Patrimônio");
        dialog->navigator()->click(ui::NavButton::Insert);
        EXPECT_EQ(dialog->focusWidget(), dialog->DBEdit2);
        testkit::typeText(dialog->DBEdit2, "Ferramentas");
        dialog->navigator()->click(ui::NavButton::Post);
        EXPECT_EQ(dialog->focusWidget(), dialog->titlePanel());
    });
    QTest::mouseClick(s->SpeedButton1, Qt::LeftButton);
    testkit::waitEvents();
    EXPECT_EQ(script.modalCount(), 1);
    // The new type gets key 3, one past the highest, and keeps the case it was typed in.
    EXPECT_EQ(stored("SELECT idPatrimonioTipo, Descricao FROM tb_patrimonio_tipo ORDER BY 1"),
              (QStringList{"1|BARRACAS", "2|COZINHA", "3|Ferramentas"}));
    // Both look-up boxes offer the new type as soon as the dialog closes, without reopening the
    // screen.
    EXPECT_EQ(entries(s->DBLookupComboBox1), (QStringList{"BARRACAS", "COZINHA", "Ferramentas"}));
    EXPECT_EQ(entries(s->DBLookupComboBox2), (QStringList{"BARRACAS", "COZINHA", "Ferramentas"}));
}

TEST_F(Assets, ATypeDeletedInTheDialogLeavesItsAssetsWithAnEmptyType)
{
    asset(1, "BARRACA", 1);
    asset(2, "PANELA", 2);
    open();
    ScriptedDialogs script;
    script.onModal([&](QDialog& d) {
        auto* dialog = dynamic_cast<TfrmPatrimonioTipo*>(&d);
        ASSERT_NE(dialog, nullptr);
        // The navigator's delete acts on the current row, so the type table is moved to key 2
        // first.
        DM->PatrimonioTipo->locate("idPatrimonioTipo", 2);
        script.answer(ui::Answer::Yes); // the navigator's own confirmation
        dialog->navigator()->click(ui::NavButton::Delete);
    });
    QTest::mouseClick(s->SpeedButton1, Qt::LeftButton);
    testkit::waitEvents();
    EXPECT_EQ(stored("SELECT idPatrimonioTipo FROM tb_patrimonio_tipo"), QStringList{"1"});
    // The asset of the deleted type shows an empty type in the grid and in its look-up field,
    // while the file still stores type key 2 for it.
    EXPECT_EQ(gridColumn(2), (QStringList{"BARRACAS", ""}));
    DM->Patrimonio->last();
    EXPECT_EQ(DM->PatrimoniolkPatrimonioTipo->asString(), "");
    EXPECT_EQ(stored("SELECT idPatrimonio, idPatrimonioTipo FROM tb_patrimonio ORDER BY 1"),
              (QStringList{"1|1", "2|2"}));
}

} // namespace

TEST_F(Assets, TheKeyEditClickedIntoStillNamesThePhotoByTheFourDigitKey)
{
    // Keys 6 and 7 exist, so the new row gets 8. Only 7 has a photo.
    asset(6, "FOGAREIRO");
    asset(7, "PANELA");
    storedPhoto(7, 50, 50, Qt::blue);
    open();
    // With the focus in it, the key edit shows the bare key ("6"); the photo is still 0006.jpg.
    click("btnovo");
    testkit::typeText(s->DBEdit2, "barraca");
    choosePhoto(picture("barraca.jpg", 60, 60, Qt::green));
    QTest::mouseClick(s->DBEdit1, Qt::LeftButton);
    testkit::waitEvents();
    ASSERT_EQ(QApplication::focusWidget(), s->DBEdit1);
    {
        ScriptedDialogs script;
        script.answer(ui::Answer::Yes);
        // The save handler is called directly so that the focus stays in the key edit during the
        // save.
        s->btSalvarClick();
    }
    EXPECT_TRUE(QFileInfo::exists(photo(8)));
    // The photo is stored under the padded key as 0008.jpg, not as 8.jpg.
    EXPECT_FALSE(QFileInfo::exists(programFile("img/pat/8.jpg")));

    // Browsing to an asset with the key edit focused shows its photo.
    QTest::mouseClick(s->DBEdit1, Qt::LeftButton);
    testkit::waitEvents();
    ASSERT_EQ(QApplication::focusWidget(), s->DBEdit1);
    s->DBNavigator1->button(ui::NavButton::First)->click();
    testkit::waitEvents();
    next();
    EXPECT_EQ(DM->PatrimonioidPatrimonio->asInteger(), 7);
    // Asset 7's blue photo shows even though the key edit holds the focus.
    EXPECT_TRUE(near(middle(s->foto->pixmap()), Qt::blue));

    // Deleting it removes 0007.jpg, which would otherwise show on the next asset drawn with key 7.
    ScriptedDialogs script;
    script.answer(ui::Answer::Yes);
    // Deleting asset 7 removes 0007.jpg along with the row, leaving keys 6 and 8.
    s->btApagarClick();
    EXPECT_EQ(stored("SELECT idPatrimonio FROM tb_patrimonio ORDER BY 1"), (QStringList{"6", "8"}));
    EXPECT_FALSE(QFileInfo::exists(photo(7)));
}

TEST_F(Assets, TypingIntoTheEmptyTypeDialogStartsARowThatSavesWithKeyOne)
{
    run("DELETE FROM tb_patrimonio_tipo", {});
    open();
    ScriptedDialogs script;
    script.onModal([&](QDialog& d) {
        auto* dialog = dynamic_cast<TfrmPatrimonioTipo*>(&d);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->dataSource()->dataSet()->isEmpty());
        QTest::mouseClick(dialog->DBEdit2, Qt::LeftButton);
        // Typing into the empty dialog's description edit puts its data set into insert state
        // without any navigator click.
        testkit::typeText(dialog->DBEdit2, "Ferramentas");
        EXPECT_EQ(dialog->dataSource()->dataSet()->state(), ds::State::Insert);
        dialog->navigator()->click(ui::NavButton::Post);
    });
    QTest::mouseClick(s->SpeedButton1, Qt::LeftButton);
    testkit::waitEvents();
    // upper() makes the check hold whatever case is stored. The first type in an empty table gets
    // key 1.
    EXPECT_EQ(stored("SELECT idPatrimonioTipo, upper(Descricao) FROM tb_patrimonio_tipo"),
              QStringList{"1|FERRAMENTAS"});
}
