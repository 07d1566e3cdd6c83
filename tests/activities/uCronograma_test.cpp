// The calendar screen, driven with clicks and keys, checked on the database file and the photo files.
#include "data/uTabelas.h"
#include "platform/ui/Artwork.h"
#include "uCronogramaFixture.h"

#include <QLineEdit>

using testkit::ScriptedDialogs;

namespace {

// The two colours differ by 200 in red and in blue, far beyond near()'s tolerance of 30, so a red
// photo can never pass for a blue one.
const QColor kVermelho(220, 20, 20);
const QColor kAzul(20, 20, 220);

class CalendarScreen : public cronogramatest::CalendarFolder {
  public:
    QStringList items()
    {
        // Every row of the calendar table in key order, read by another connection, as
        // id|ano|type|description|planned start|planned end|done start|done end|report, with null
        // written as null.
        return stored(
            "SELECT idCronograma, ano, idTipoAtividade, descricao, dataprevistainicio, dataprevistafim, "
            "datarealizadainicio, datarealizadafim, relatorio FROM tb_cronograma ORDER BY idCronograma");
    }
    // Replaces the text of a line edit: select all and Delete empty it, and the cursor goes back
    // to 0 so that a masked date such as 02032024 fills from its first place; other widgets, such
    // as the memo, get the text added to what they already hold.
    static void retype(QWidget* edit, const QString& text)
    {
        edit->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(edit)) {
            line->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            line->setCursorPosition(0);
        }
        testkit::typeText(edit, text);
    }
    // The year chosen in the year list and printed: its items, their months and its title.
    void expectYearPrinted(const QString& ano, const QStringList& itens, const QStringList& meses)
    {
        screen->lbAno->setCurrentIndex(screen->lbAno->findText(ano));
        std::optional<rpt::Document> doc;
        ScriptedDialogs dialogs;
        // The preview is captured into doc instead of being shown, so ASSERT_TRUE fails the test
        // when no preview was asked for.
        dialogs.onPreview(testkit::capture(&doc));
        click("btVisualizar");
        ASSERT_TRUE(doc.has_value());
        EXPECT_EQ(doc->texts("QRDBText2"), itens);
        EXPECT_EQ(doc->texts("QRLabelMes"), meses);
        // All texts of QRLabel1 are joined, so the title is compared as one string, e.g.
        // CALENDÁRIO DE ATIVIDADES - 2024 for 2024.
        EXPECT_EQ(doc->texts("QRLabel1").join("").toStdString(),
                  QStringLiteral("CALENDÁRIO DE ATIVIDADES - %1").arg(ano).toStdString());
    }
    void moveTo(int key)
    {
        // locate moves DM->Cronograma to the key and fails the test when no row has it; waiting
        // lets the screen react to the move.
        ASSERT_TRUE(DM->Cronograma->locate("idCronograma", key));
        testkit::waitEvents();
    }
    void tick()
    {
        // A real mouse click at (8, 10) inside the box, so the screen sees the user's toggle and
        // not a programmatic setChecked.
        QTest::mouseClick(screen->diasevento, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
        testkit::waitEvents();
    }
    // The end-date controls of both panels: all placed or none.
    bool endDatesShown()
    {
        QWidget* all[] = {screen->Label7,  screen->DBEdit5, screen->Label17,
                          screen->DBText3, screen->Label11, screen->DBEdit6};
        // There are three end-date controls per panel: a count of 6 means shown, 0 means hidden,
        // and anything in between, say 5 with one edit left hidden, fails the expectation and
        // still returns false.
        int n = 0;
        for (QWidget* w : all)
            n += placed(w) ? 1 : 0;
        EXPECT_TRUE(n == 0 || n == 6) << n << " of the six end-date controls shown";
        return n == 6;
    }
    // The colour in the middle of a picture, or invalid when it is empty.
    static QColor middle(const ui::Picture* p)
    {
        // An empty picture yields an invalid colour, which near() rejects through isValid.
        if (p->isEmpty())
            return QColor();
        const QImage img = p->pixmap().toImage();
        return img.pixelColor(img.width() / 2, img.height() / 2);
    }
    static bool near(const QColor& a, const QColor& b)
    {
        // A difference under 30 in each channel absorbs JPEG loss; e.g. (205, 30, 25) is near
        // (220, 20, 20).
        return a.isValid() && std::abs(a.red() - b.red()) < 30 && std::abs(a.green() - b.green()) < 30 &&
               std::abs(a.blue() - b.blue()) < 30;
    }
    // Decodes the file to compare the pixel size it was written at.
    QSize fileSize(const QString& path) { return image::readJpegFile(path).size(); }
};

TEST_F(CalendarScreen, OpensOnThePlanningPanelWithTheCurrentItemShown)
{
    item(1, "Acampamento", "2024-03-01", "2024-03-03");
    item(2, "Desfile", "2024-09-07", "2024-09-07", 4);
    show();
    EXPECT_EQ(screen->size(), QSize(884, 664));
    EXPECT_EQ(screen->imgFechar->toolTip().toStdString(), "Fechar o formulário");
    EXPECT_TRUE(shown("pnCadastro"));
    EXPECT_FALSE(shown("pnRelatorio"));
    for (const char* live : {"btnovo", "btEditar", "btApagar", "btVisualizar", "btRelatorio", "btSalvarOff",
                             "btCancelarOff", "btnovooff"})
        EXPECT_NE(testkit::child(screen, live), nullptr) << live;
    // btnovooff exists but is left out here: while browsing, its live twin btnovo is the one
    // shown.
    for (const char* live :
         {"btnovo", "btEditar", "btApagar", "btVisualizar", "btRelatorio", "btSalvarOff", "btCancelarOff"})
        EXPECT_TRUE(shown(live)) << live;
    EXPECT_FALSE(screen->btFoto1->isEnabled());
    EXPECT_FALSE(screen->btFoto3->isEnabled());
    // With the clock in 2024 and items only in 2024, the list reads 2023, 2024, 2025, so the
    // clock's year is at index 1.
    EXPECT_EQ(screen->lbAno->currentIndex(), 1);
    EXPECT_EQ(screen->lbAno->currentText(), "2024");
    EXPECT_FALSE(screen->lbAno->isEditable());
    EXPECT_FALSE(screen->DBEdit1->isVisible());
    // The first item runs over three days.
    EXPECT_TRUE(screen->diasevento->isChecked());
    EXPECT_TRUE(endDatesShown());
    // The list: planned dates, description and type, in order of the planned start.
    ASSERT_EQ(screen->DBGrid1->dataModel()->rowCount(), 2);
    // Grid columns are 0 planned start, 1 planned end, 2 description and 3 activity type; item 2,
    // of type 4, reads Desfile in both columns 2 and 3.
    EXPECT_EQ(screen->DBGrid1->cellText(0, 0), "01/03/2024");
    EXPECT_EQ(screen->DBGrid1->cellText(0, 1), "03/03/2024");
    EXPECT_EQ(screen->DBGrid1->cellText(1, 2), "Desfile");
    EXPECT_EQ(screen->DBGrid1->cellText(1, 3), "Desfile");
    EXPECT_EQ(screen->DBGrid1->columns()[3].alignment & Qt::AlignHCenter, Qt::AlignHCenter);
}

TEST_F(CalendarScreen, MovingBetweenItemsTicksTheBoxAndShowsTheEndDatesOnBothPanels)
{
    item(1, "Acampamento", "2024-03-01", "2024-03-03");
    item(2, "Desfile", "2024-04-07", "2024-04-07");
    item(3, "Sem fim", "2024-05-01", "");
    item(4, "Sem datas", "", "");
    show();
    const struct {
        int key;
        bool multi;
    } cases[] = {{2, false}, {1, true}, {3, true}, {4, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        moveTo(c.key);
        EXPECT_EQ(screen->diasevento->isChecked(), c.multi);
        EXPECT_EQ(endDatesShown(), c.multi);
    }
    // Clicking the grid line makes that item current.
    click("btRelatorio");
    // On the report panel, item 1, still current from the loop, shows its planned end, 03/03/2024,
    // in DBText3.
    EXPECT_TRUE(shown("Label17") && shown("DBText3") && shown("Label11") && shown("DBEdit6"));
    EXPECT_EQ(screen->DBText3->text(), "03/03/2024");
    click("btCadastro");
    int row = 0;
    // The grid is ordered by planned start, so the row is searched by description rather than
    // assumed; Desfile (07/04) is the second line.
    while (row < 4 && screen->DBGrid1->cellText(row, 2) != "Desfile")
        ++row;
    ASSERT_LT(row, 4);
    // The cell rectangle is in viewport coordinates, so the click goes to the viewport at its
    // centre.
    const QRect line = screen->DBGrid1->visualRect(screen->DBGrid1->model()->index(row, 2));
    QTest::mouseClick(screen->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
    testkit::waitEvents();
    EXPECT_EQ(DM->CronogramaidCronograma->asInteger(), 2);
    // Item 2 is a one-day item, so the end dates hide with the move.
    EXPECT_FALSE(endDatesShown());
}

TEST_F(CalendarScreen, ANewOneDayItemStoresItsStartAsItsEndAndTheSelectedYear)
{
    // The only existing key is 3, and the saved item comes out as key 4.
    item(3, "Antigo", "2023-01-10", "2023-01-10", 1, 2023);
    show();
    ScriptedDialogs dialogs;
    click("btnovo");
    EXPECT_EQ(DM->Cronograma->state(), ds::State::Insert);
    EXPECT_EQ(QApplication::focusWidget(), screen->lbAno);
    EXPECT_FALSE(screen->diasevento->isChecked());
    for (const char* off : {"btnovooff", "btEditarOff", "btApagarOff", "btVisualizarOff", "btRelatorioOff"})
        EXPECT_TRUE(shown(off)) << off;
    EXPECT_TRUE(shown("btSalvar") && shown("btCancelar"));

    screen->lbAno->setCurrentIndex(screen->lbAno->findText("2025"));
    screen->DBLookupComboBox1->choose(6);
    retype(screen->DBEdit2, "Acampamento de Unidades");
    // The masked start takes the digits 12102025 as 12/10/2025; the Tab that leaves the field is
    // what ticks the box.
    retype(screen->DBEdit3, "12102025");
    QTest::keyClick(screen->DBEdit3, Qt::Key_Tab);
    testkit::waitEvents();
    // The start made it a multi-day item by itself; unticking makes it one day again.
    EXPECT_TRUE(screen->diasevento->isChecked());
    EXPECT_TRUE(endDatesShown());
    // Once unticked, the saved planned end becomes the start, 2025-10-12.
    tick();
    EXPECT_FALSE(screen->diasevento->isChecked());
    EXPECT_FALSE(endDatesShown());

    // No to the save question leaves the row in Insert with nothing stored.
    dialogs.answer(ui::Answer::No);
    click("btSalvar");
    EXPECT_EQ(DM->Cronograma->state(), ds::State::Insert);
    dialogs.answer(ui::Answer::Yes);
    click("btSalvar");
    EXPECT_EQ(dialogs.lastQuestion().text.toStdString(), "Deseja salvar os dados digitados?");
    EXPECT_EQ(dialogs.lastQuestion().caption.toStdString(), "Salvar Informações");
    EXPECT_EQ(DM->Cronograma->state(), ds::State::Browse);
    // The stored fields are year 2025 from the year list, type 6 from the lookup, and no done
    // dates or report.
    EXPECT_EQ(items().last().toStdString(),
              "4|2025|6|Acampamento de Unidades|2025-10-12|2025-10-12|null|null|null");
    EXPECT_EQ(QApplication::focusWidget(), screen->pnControle);
    // Ordered by planned start, the 2023 item is row 0 and the new one row 1.
    EXPECT_EQ(screen->DBGrid1->cellText(1, 0), "12/10/2025");
    EXPECT_EQ(screen->DBGrid1->cellText(1, 1), "12/10/2025");

    // Editing never changes the year.
    click("btEditar");
    EXPECT_EQ(QApplication::focusWidget(), screen->lbAno);
    // The year list is moved to 2024 during the edit, yet the stored year stays 2025.
    screen->lbAno->setCurrentIndex(screen->lbAno->findText("2024"));
    retype(screen->DBEdit2, "Acampamento");
    dialogs.answer(ui::Answer::Yes);
    click("btSalvar");
    EXPECT_EQ(items().last().toStdString(), "4|2025|6|Acampamento|2025-10-12|2025-10-12|null|null|null");
}

TEST_F(CalendarScreen, ANewItemLeftMultiDayWithoutAnEndStoresAnEmptyEnd)
{
    show();
    ScriptedDialogs dialogs;
    click("btnovo");
    retype(screen->DBEdit2, "Campori");
    retype(screen->DBEdit3, "20062024");
    QTest::keyClick(screen->DBEdit3, Qt::Key_Tab);
    testkit::waitEvents();
    EXPECT_TRUE(screen->diasevento->isChecked());
    dialogs.answer(ui::Answer::Yes);
    click("btSalvar");
    // Left ticked with no end typed, the planned end is stored as null and the grid shows an empty
    // end cell.
    EXPECT_EQ(items(), QStringList{"1|2024|null|Campori|2024-06-20|null|null|null|null"});
    EXPECT_TRUE(screen->diasevento->isChecked());
    EXPECT_TRUE(endDatesShown());
    EXPECT_EQ(screen->DBGrid1->cellText(0, 1), "");
}

TEST_F(CalendarScreen, LastYearsCalendarCanStillBeEntered)
{
    show();
    QStringList years;
    for (int i = 0; i < screen->lbAno->count(); ++i)
        years << screen->lbAno->itemText(i);
    EXPECT_EQ(years, (QStringList{"2023", "2024", "2025"}));
    ScriptedDialogs dialogs;
    click("btnovo");
    ASSERT_EQ(QApplication::focusWidget(), screen->lbAno);
    // Up moves the focused year list from 2024 to 2023, the year that is then stored with the
    // item.
    QTest::keyClick(screen->lbAno, Qt::Key_Up);
    EXPECT_EQ(screen->lbAno->currentText(), "2023");
    retype(screen->DBEdit2, "Investidura");
    retype(screen->DBEdit3, "18112023");
    QTest::keyClick(screen->DBEdit3, Qt::Key_Tab);
    testkit::waitEvents();
    tick();
    dialogs.answer(ui::Answer::Yes);
    click("btSalvar");
    EXPECT_EQ(items(), QStringList{"1|2023|null|Investidura|2023-11-18|2023-11-18|null|null|null"});
}

TEST_F(CalendarScreen, CancelDropsTheNewItemAndDeleteAsksByDescriptionWithThePhotos)
{
    item(7, "Passeio", "2024-08-01", "2024-08-01");
    picture("img/atv/ATV007_1.jpg", QSize(40, 30), kVermelho);
    show();
    ScriptedDialogs dialogs;
    click("btnovo");
    retype(screen->DBEdit2, "Rascunho");
    dialogs.answer(ui::Answer::Yes);
    // Yes to the cancel question drops the new row, so only item 7 remains.
    click("btCancelar");
    EXPECT_EQ(dialogs.lastQuestion().text.toStdString(), "Deseja cancelar os dados digitados?");
    EXPECT_EQ(dialogs.lastQuestion().caption.toStdString(), "Cancelar Edição");
    EXPECT_EQ(QApplication::focusWidget(), screen->pnControle);
    EXPECT_EQ(items().size(), 1);

    EXPECT_TRUE(near(middle(screen->foto1), kVermelho));
    // No to the delete question keeps the row; the question names the item by its description.
    dialogs.answer(ui::Answer::No);
    click("btApagar");
    EXPECT_EQ(dialogs.lastQuestion().text.toStdString(),
              "Deseja apagar as informações da atividade Passeio ?");
    EXPECT_EQ(dialogs.lastQuestion().caption.toStdString(), "Excluir Atividade");
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_EQ(items().size(), 1);
    dialogs.answer(ui::Answer::Yes);
    click("btApagar");
    EXPECT_TRUE(items().isEmpty());
    // Key 7 is written with three digits, so the deleted item's first photo is ATV007_1.jpg.
    EXPECT_FALSE(QFile::exists(photoFile(7, 1)));
}

TEST_F(CalendarScreen, PhotosAreFoundByTheKeyAsDisplayed)
{
    item(12, "Feira", "2024-03-01", "2024-03-01");
    picture("img/atv/ATV012_2.jpg", QSize(60, 40), kAzul);
    picture("img/atv/ATV_1.jpg", QSize(60, 40), kVermelho);
    show();
    // Key 12 shows as 012, and the photo names follow that text; ATV_1.jpg, with no key, is not
    // item 12's and stays out of view.
    EXPECT_EQ(screen->DBEdit1->text(), "012");
    EXPECT_EQ(screen->ArquivoFoto(2), CaminhoSistema + "img/atv/ATV012_2.jpg");
    EXPECT_TRUE(screen->foto1->isEmpty());
    EXPECT_TRUE(near(middle(screen->foto2), kAzul));
    EXPECT_TRUE(screen->foto3->isEmpty());
    EXPECT_TRUE(testkit::child(screen, "lbSemFoto1") != nullptr);

    // While a new item is inserted its key is empty: ATV_1.jpg to ATV_3.jpg.
    ScriptedDialogs dialogs;
    click("btnovo");
    // While inserting, the key text is empty, so the names become ATV_1.jpg to ATV_3.jpg and the
    // red file shows as the first photo.
    EXPECT_EQ(screen->DBEdit1->text(), "");
    EXPECT_TRUE(near(middle(screen->foto1), kVermelho));
    EXPECT_TRUE(screen->foto2->isEmpty());
    dialogs.answer(ui::Answer::Yes);
    click("btCancelar");
    // After the cancel, item 12 is current again and its blue second photo returns.
    EXPECT_TRUE(near(middle(screen->foto2), kAzul));
}

TEST_F(CalendarScreen, AReportSavedWithOnlyTheThirdPhotoChosenWritesOnlyTheThirdFile)
{
    item(5, "Caminhada", "2024-03-01", "2024-03-02");
    const QString first = picture("img/atv/ATV005_1.jpg", QSize(60, 40), kVermelho);
    const QString chosen = picture("escolhas/grande.jpg", QSize(600, 400), kAzul);
    // The first photo's bytes are read before the save, to show afterwards that the save left that
    // file untouched.
    const QByteArray before = [&] {
        QFile f(first);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    show();
    ScriptedDialogs dialogs;
    click("btRelatorio");
    EXPECT_FALSE(shown("pnCadastro"));
    EXPECT_TRUE(shown("pnRelatorio"));
    EXPECT_EQ(screen->DBText1->text(), "Caminhada");
    click("btEditarRelatorio");
    EXPECT_EQ(DM->Cronograma->state(), ds::State::Edit);
    EXPECT_EQ(QApplication::focusWidget(), screen->DBEdit4);
    for (const char* off : {"btEditarRelatorioOff", "btVisualizarRelatorioOff", "btCadastroOff"})
        EXPECT_TRUE(shown(off)) << off;
    // The photo buttons are enabled only while the report is edited; they are off while browsing,
    // before and after.
    EXPECT_TRUE(screen->btFoto1->isEnabled() && screen->btFoto2->isEnabled() && screen->btFoto3->isEnabled());

    // DBEdit4 and DBEdit6 hold the done start and end, stored as 2024-03-02 and 2024-03-03.
    retype(screen->DBEdit4, "02032024");
    retype(screen->DBEdit6, "03032024");
    testkit::typeText(screen->DBMemo1, "Foi ótimo.");
    dialogs.chooseFile(chosen);
    QTest::mouseClick(screen->btFoto3, Qt::LeftButton);
    testkit::waitEvents();
    EXPECT_TRUE(near(middle(screen->foto3), kAzul));
    // The chosen picture stays in view while the report is typed.
    testkit::typeText(screen->DBMemo1, " Voltaremos.");
    EXPECT_TRUE(near(middle(screen->foto3), kAzul));
    // Until the save, the chosen picture is only shown and no file is written.
    EXPECT_FALSE(QFile::exists(photoFile(5, 3)));

    dialogs.answer(ui::Answer::Yes);
    click("btSalvarRelatorio");
    EXPECT_EQ(DM->Cronograma->state(), ds::State::Browse);
    EXPECT_EQ(items(), QStringList{"5|2024|1|Caminhada|2024-03-01|2024-03-02|2024-03-02|2024-03-03|"
                                   "Foi ótimo. Voltaremos."});
    ASSERT_TRUE(QFile::exists(photoFile(5, 3)));
    // The 600×400 choice is written at 169×113, keeping the 3:2 shape within a pixel: 169 / 1.5 =
    // 112.7, rounded to 113.
    EXPECT_EQ(fileSize(photoFile(5, 3)), QSize(169, 113));
    EXPECT_FALSE(QFile::exists(photoFile(5, 2)));
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_TRUE(near(middle(screen->foto1), kVermelho));
    EXPECT_TRUE(screen->foto2->isEmpty());
    EXPECT_TRUE(near(middle(screen->foto3), kAzul));
    EXPECT_EQ(QApplication::focusWidget(), screen->pnControleRelatorio);
    EXPECT_FALSE(screen->btFoto3->isEnabled());
    // The choice is cleared after the save, so a later save cannot write it again.
    EXPECT_TRUE(screen->dlgFoto3.FileName.isEmpty());
}

TEST_F(CalendarScreen, AChoiceIsStoredOnceAndNeverForAnotherItem)
{
    item(1, "Primeiro", "2024-03-01", "2024-03-01");
    item(2, "Segundo", "2024-04-01", "2024-04-01");
    const QString chosen = picture("escolhas/foto.jpg", QSize(100, 80), kAzul);
    show();
    ScriptedDialogs dialogs;
    click("btRelatorio");
    click("btEditarRelatorio");
    dialogs.chooseFile(chosen);
    QTest::mouseClick(screen->btFoto1, Qt::LeftButton);
    dialogs.answer(ui::Answer::Yes);
    click("btSalvarRelatorio");
    EXPECT_TRUE(QFile::exists(photoFile(1, 1)));
    // The 100×80 choice is written at its own size.
    EXPECT_EQ(fileSize(photoFile(1, 1)), QSize(100, 80));

    // The next item's report, saved without a choice, gets no photo.
    click("btCadastro");
    moveTo(2);
    click("btRelatorio");
    EXPECT_TRUE(screen->foto1->isEmpty());
    click("btEditarRelatorio");
    dialogs.answer(ui::Answer::Yes);
    click("btSalvarRelatorio");
    EXPECT_FALSE(QFile::exists(photoFile(2, 1)));

    // A choice dropped by cancel is not stored by a later save.
    click("btEditarRelatorio");
    dialogs.chooseFile(chosen);
    QTest::mouseClick(screen->btFoto2, Qt::LeftButton);
    EXPECT_FALSE(screen->foto2->isEmpty());
    dialogs.answer(ui::Answer::Yes);
    click("btCancelarRelatorio");
    EXPECT_EQ(QApplication::focusWidget(), screen->pnControleRelatorio);
    // Cancel also clears the shown choice, and the later save writes no second photo.
    EXPECT_TRUE(screen->foto2->isEmpty());
    click("btEditarRelatorio");
    dialogs.answer(ui::Answer::Yes);
    click("btSalvarRelatorio");
    EXPECT_FALSE(QFile::exists(photoFile(2, 2)));
}

TEST_F(CalendarScreen, APictureThatCannotBeReadIsNotKept)
{
    item(1, "Primeiro", "2024-03-01", "2024-03-01");
    QFile bad(QDir(folder()).filePath("ruim.jpg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("isto não é jpeg");
    bad.close();
    show();
    ScriptedDialogs dialogs;
    click("btRelatorio");
    click("btEditarRelatorio");
    dialogs.chooseFile(bad.fileName()).answer(ui::Answer::Ok);
    QTest::mouseClick(screen->btFoto1, Qt::LeftButton);
    // A file that does not decode as JPEG brings a Stop message, answered Ok, and both the choice
    // and the picture are cleared.
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Stop);
    EXPECT_TRUE(screen->dlgFoto1.FileName.isEmpty());
    EXPECT_TRUE(screen->foto1->isEmpty());
}

// The photos go with their item, once its row is gone: the next item drawn with the key shows
// none of them, and another item keeps its own.
TEST_F(CalendarScreen, DeletingAnItemDeletesItsPhotosSoTheNextItemWithItsKeyShowsNone)
{
    item(1, "Primeiro", "2024-03-01", "2024-03-01");
    item(2, "Segundo", "2024-04-01", "2024-04-01");
    picture("img/atv/ATV001_1.jpg", QSize(60, 40), kAzul);
    for (int n = 1; n <= 3; ++n)
        picture(QStringLiteral("img/atv/ATV002_%1.jpg").arg(n), QSize(60, 40), kVermelho);
    show();
    moveTo(2);
    ASSERT_TRUE(near(middle(screen->foto3), kVermelho));
    ScriptedDialogs dialogs;
    dialogs.answer(ui::Answer::Yes);
    // Only one question is asked: the photos go with the row without a second confirmation.
    click("btApagar");
    EXPECT_EQ(dialogs.questionCount(), 1);
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(QFile::exists(photoFile(2, n))) << n;
    EXPECT_TRUE(QFile::exists(photoFile(1, 1)));
    click("btnovo");
    retype(screen->DBEdit2, "Terceiro");
    dialogs.answer(ui::Answer::Yes);
    click("btSalvar");
    // With item 2 gone the highest key is 1, so the new item gets key 2 again; its photo boxes and
    // report preview must show none of the old item's files.
    EXPECT_EQ(DM->CronogramaidCronograma->asInteger(), 2);
    for (const ui::Picture* foto : {screen->foto1, screen->foto2, screen->foto3})
        EXPECT_TRUE(foto->isEmpty());
    std::optional<rpt::Document> doc;
    dialogs.onPreview(testkit::capture(&doc));
    click("btRelatorio");
    click("btVisualizarRelatorio");
    ASSERT_TRUE(doc.has_value());
    for (int n = 1; n <= 3; ++n) {
        const rpt::PlacedItem* foto = doc->find(0, QStringLiteral("foto%1").arg(n));
        // A photo that is absent from the page counts as empty, like one with a null picture.
        EXPECT_TRUE(!foto || foto->picture.isNull()) << n;
    }
}

// A delete the file refuses keeps the item's photos with it.
TEST_F(CalendarScreen, AFailedDeleteKeepsThePhotos)
{
    item(2, "Segundo", "2024-04-01", "2024-04-01");
    picture("img/atv/ATV002_1.jpg", QSize(60, 40), kVermelho);
    // The trigger makes SQLite abort every delete on the table, so the row delete fails.
    sql("CREATE TRIGGER bloqueia BEFORE DELETE ON tb_cronograma BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    show();
    ScriptedDialogs dialogs;
    dialogs.answer(ui::Answer::Yes);
    // Called directly rather than clicked, so the exception reaches the test; afterwards the row
    // and its photo are both still there.
    EXPECT_ANY_THROW(screen->btApagarClick());
    EXPECT_EQ(items().size(), 1);
    EXPECT_TRUE(QFile::exists(photoFile(2, 1)));
}

TEST_F(CalendarScreen, ThePrintPicturesPreviewTheCalendarAndTheCurrentItemsReport)
{
    item(1, "Primeiro", "2024-03-01", "2024-03-01", 5);
    item(2, "Segundo", "2024-04-01", "2024-04-03", 6, 2024, "2024-04-02", "2024-04-04");
    show();
    moveTo(2);
    std::optional<rpt::Document> doc;
    ScriptedDialogs dialogs;
    dialogs.onPreview(testkit::capture(&doc));
    click("btVisualizar");
    ASSERT_TRUE(doc.has_value());
    // The calendar print lists both 2024 items in planned-start order.
    EXPECT_EQ(doc->texts("QRDBText2"), (QStringList{"Primeiro", "Segundo"}));

    doc.reset();
    click("btRelatorio");
    dialogs.onPreview(testkit::capture(&doc));
    click("btVisualizarRelatorio");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->texts("QRDBText1"), QStringList{"Segundo"});
    // QRDBText9 shows the current item's done end, 04/04/2024.
    EXPECT_EQ(doc->texts("QRDBText9"), QStringList{"04/04/2024"});
}

// The calendar printed is the one of the year the year list shows, named in its title.
TEST_F(CalendarScreen, ThePrintPicturePrintsTheYearOfTheYearList)
{
    item(1, "Reunião de pais", "2023-03-04", "2023-03-04", 1, 2023);
    item(2, "Acampamento", "2024-07-10", "2024-07-12", 6, 2024);
    item(3, "Desfile", "2024-02-01", "2024-02-01", 4, 2024);
    item(4, "Planejamento", "2025-01-15", "2025-01-15", 1, 2025);
    show();
    const struct {
        const char* ano;
        QStringList itens;
        QStringList meses;
    } cases[] = {
        {"2024", {"Desfile", "Acampamento"}, {"FEVEREIRO", "JULHO"}},
        {"2023", {"Reunião de pais"}, {"MARÇO"}},
        {"2025", {"Planejamento"}, {"JANEIRO"}},
    };
    // Each case picks its year in the list and checks the items in planned-start order, e.g.
    // Desfile in February before Acampamento in July for 2024.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ano);
        expectYearPrinted(c.ano, c.itens, c.meses);
    }
}

} // namespace

TEST_F(CalendarScreen, BothPanelsLieBelowTheHeaderAndHoldTheirControls)
{
    item(1, "Acampamento", "2024-03-01", "2024-03-03");
    show();
    for (const char* name : {"pnCadastro", "pnRelatorio"}) {
        auto* panel = testkit::child(screen, name);
        ASSERT_NE(panel, nullptr) << name;
        // Each panel starts at or below the header's bottom, fits inside the screen, and holds
        // every direct child inside its own rectangle.
        EXPECT_GE(panel->y(), ui::headerBottom(screen->size())) << name;
        EXPECT_TRUE(screen->rect().contains(panel->geometry())) << name;
        for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(panel->rect().contains(w->geometry()))
                << name << " " << w->objectName().toStdString();
    }
}

// A year's calendar holds the items planned to start in it, whatever year the earlier release
// stored with them, and every year that holds an item can be chosen and printed.
TEST_F(CalendarScreen, EveryYearWithItemsIsOfferedAndPrintsTheItemsPlannedInIt)
{
    item(1, "Campori de Inverno", "2026-06-13", "2026-06-16", 6, 2011);
    item(2, "Acampamento de Primavera", "2026-08-20", "2026-08-22", 6, 2011);
    item(3, "Desfile Cívico", "2019-09-07", "2019-09-07", 4, 2011);
    item(4, "Reunião de pais", "2024-03-04", "2024-03-04", 1, 2024);
    {
        db::Connection c(databasePath());
        db::Query q(c);
        // Item 2's year is cleared by another connection before the screen opens, so the module
        // reads it as null.
        q.setSql("UPDATE tb_cronograma SET ano = NULL WHERE idCronograma = 2");
        q.execute();
    }
    show();
    QStringList years;
    for (int i = 0; i < screen->lbAno->count(); ++i)
        years << screen->lbAno->itemText(i);
    // 2011, stored with three items, is not offered: 2019 and 2026 come from planned starts, 2024
    // from item 4, and 2023 to 2025 appear as in the empty-calendar case.
    EXPECT_EQ(years, (QStringList{"2019", "2023", "2024", "2025", "2026"}));
    EXPECT_EQ(screen->lbAno->currentText(), "2024");
    // 2026 lists both the item whose year is null and the one stored as 2011, in planned-start
    // order, June before August.
    const struct {
        const char* ano;
        QStringList itens;
        QStringList meses;
    } cases[] = {
        {"2026", {"Campori de Inverno", "Acampamento de Primavera"}, {"JUNHO", "AGOSTO"}},
        {"2019", {"Desfile Cívico"}, {"SETEMBRO"}},
        {"2024", {"Reunião de pais"}, {"MARÇO"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ano);
        expectYearPrinted(c.ano, c.itens, c.meses);
    }
}

// A year typed into a new item's planned start is offered as soon as the item is saved.
TEST_F(CalendarScreen, ASavedItemOfAnotherYearAddsItsYearToTheList)
{
    show();
    ScriptedDialogs dialogs;
    click("btnovo");
    retype(screen->DBEdit2, "Campori da União");
    retype(screen->DBEdit3, "10012027");
    QTest::keyClick(screen->DBEdit3, Qt::Key_Tab);
    testkit::waitEvents();
    tick();
    dialogs.answer(ui::Answer::Yes);
    click("btSalvar");
    // The stored year is 2024, the list's choice, although the start falls in 2027.
    EXPECT_EQ(items(), QStringList{"1|2024|null|Campori da União|2027-01-10|2027-01-10|null|null|null"});
    // 2027 is now offered while the list stays on 2024.
    EXPECT_NE(screen->lbAno->findText("2027"), -1);
    EXPECT_EQ(screen->lbAno->currentText(), "2024");
}
