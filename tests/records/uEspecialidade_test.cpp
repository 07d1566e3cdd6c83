// The specialties screen driven by keys and mouse, checked on the database file: what only
// this screen does (what it shares with the classes and emblems screens is in
// progress_screens_test.cpp).
#include "ProgressoTelas.h"

using testkit::ScriptedDialogs;

namespace {

const QStringList kBotoesConsulta = {"btnovo", "btVisualizar", "btApagar"};

class Especialidades : public progressotest::TelaDeProgresso<TfrmEspecialidade> {};

// Opening the drop-down, choosing member 7 and then closing it checks that the member's
// specialties are applied only when the list closes. The choice alone is not enough.
TEST_F(Especialidades, PickingFromTheOpenListRunsOnItsCloseUp)
{
    semeia();
    abre();
    tela->DBLookupComboBox4->showPopup();
    testkit::waitEvents();
    // This selects by key and not by displayed name, so the expected filter below carries the same
    // number, 7.
    tela->DBLookupComboBox4->choose(qint64(7));
    tela->DBLookupComboBox4->hidePopup();
    testkit::waitEvents();
    EXPECT_EQ(DM->DesbravadorEspecialidade->filter(), "idDesbravador = 7");
    // Member 7 is seeded with two specialties, so the filtered grid shows two rows. The print test
    // further down lists the same two specialties.
    EXPECT_EQ(tela->DBGrid2->model()->rowCount(), 2);
    // Once the member has rows, New, Print and Delete are all live.
    EXPECT_EQ(vivos(kBotoesConsulta), kBotoesConsulta);
}

TEST_F(Especialidades, TheFirstSpecialtySavedMakesDeleteAndPrintLive)
{
    semeia();
    arquivo("img/esp/AM-003.jpg", progressotest::jpegOf(QSize(16, 16), Qt::red));
    arquivo("img/esp/especialidade.jpg", progressotest::jpegOf(QSize(24, 24), Qt::green));
    abre();
    // This member is seeded with no specialties, so only New is live before the first save.
    escolheMembro("Carla Dias");
    ASSERT_EQ(vivos(kBotoesConsulta), QStringList{"btnovo"});

    // New fills the member field from the chosen member and locks it, so the row cannot be given
    // to someone else.
    clica("btnovo");
    EXPECT_EQ(tela->DBEdit3->text(), "Carla Dias");
    EXPECT_FALSE(tela->DBEdit3->isEnabled());

    escolhePorTeclado(tela->DBLookupComboBox2, "Artes e Habilidades Manuais");
    escolhePorTeclado(tela->DBLookupComboBox3, "Caligrafia");
    // Caligrafia has its own picture, so the 16x16 red file is shown and not the 24x24
    // placeholder. The next test shows the opposite case.
    EXPECT_EQ(tamanho("foto2"), QSize(16, 16));
    tela->DBEdit7->setFocus();
    // The eight digits go through the date mask and are read back as 03/03/2024 in the grid and as
    // 2024-03-03 in the file.
    testkit::typeText(tela->DBEdit7, "03032024");

    // This answers Yes to the save question that the click raises. Without that answer nothing
    // would be written.
    respondeAoClicar("btSalvar", ui::Answer::Yes);
    // In progress: no conclusion date.
    EXPECT_EQ(linhas().last(), "7|12|9|2024-03-03|null");
    EXPECT_EQ(celulas(tela->DBGrid2), QStringList{"Caligrafia|03/03/2024|"});
    EXPECT_EQ(vivos(kBotoesConsulta), kBotoesConsulta);
}

// Nothing is seeded here, and only the placeholder picture exists in img/esp.
TEST_F(Especialidades, ASpecialtyWithoutItsOwnPictureShowsThePlaceholder)
{
    arquivo("img/esp/especialidade.jpg", progressotest::jpegOf(QSize(24, 24), Qt::green));
    abre();
    escolheMembro("Ana Souza");
    clica("btnovo");
    escolhePorTeclado(tela->DBLookupComboBox2, "ADRA");
    escolhePorTeclado(tela->DBLookupComboBox3, "Alívio da Fome");
    EXPECT_EQ(tamanho("foto2"), QSize(24, 24));
    // The code AD-002 has no picture file of its own under img/esp, so foto2 falls back to the
    // 24x24 placeholder.
    EXPECT_EQ(DM->Especialidade->fieldByName("Codigo")->asString(), "AD-002");
}

TEST_F(Especialidades, AConclusionDateTypedInTheListIsStoredOnEnter)
{
    semeia();
    abre();
    escolheMembro("Bruno Lima");
    // Row 1, column 2 is the conclusion date of the second specialty. Unlike the next test, no
    // ending key is given here.
    digitaNaCelula(tela->DBGrid2, 1, 2, "20052024");
    // Stored at once, and the list read again from the file.
    EXPECT_EQ(linhas()[1], "5|7|1|2024-04-02|2024-05-20");
    EXPECT_EQ(DM->DesbravadorEspecialidade->state(), ds::State::Browse);
    EXPECT_EQ(celulas(tela->DBGrid2)[1], "Alfabetização|02/04/2024|20/05/2024");
    EXPECT_EQ(vivos(kBotoesConsulta), kBotoesConsulta);
}

TEST_F(Especialidades, EditingACellGreysNewAndDeleteUntilTheRowIsPosted)
{
    semeia();
    abre();
    escolheMembro("Bruno Lima");
    // Ending the cell with Tab leaves the row in Edit and not posted. While in that state only
    // Print stays live.
    digitaNaCelula(tela->DBGrid2, 1, 2, "20052024", Qt::Key_Tab);
    EXPECT_EQ(DM->DesbravadorEspecialidade->state(), ds::State::Edit);
    EXPECT_EQ(vivos(kBotoesConsulta), QStringList{"btVisualizar"});
    // Enter on the list posts the cell typed.
    tela->DBGrid2->setFocus();
    QTest::keyClick(tela->DBGrid2, Qt::Key_Return);
    testkit::waitEvents();
    // The same stored row as the Enter-on-cell test shows that both ways end with an identical row
    // in the file.
    EXPECT_EQ(linhas()[1], "5|7|1|2024-04-02|2024-05-20");
    EXPECT_EQ(vivos(kBotoesConsulta), kBotoesConsulta);
}

TEST_F(Especialidades, PrintPreviewsTheMembersListAndLeavesTheListAsItWas)
{
    semeia();
    abre();
    escolheMembro("Bruno Lima");
    clicaLinha(tela->DBGrid2, 1);
    // The current row is remembered so the test can check that printing walks the records and then
    // puts the cursor back.
    const int linha = DM->DesbravadorEspecialidade->recNo();
    std::optional<rpt::Document> documento;
    ScriptedDialogs dialogos;
    // The preview is captured here instead of being shown, so the document's title and texts can
    // be checked.
    dialogos.onPreview(testkit::capture(&documento));
    clica("btVisualizar");
    ASSERT_TRUE(documento.has_value());
    EXPECT_EQ(documento->title, "Ficha Desbravador");
    // The report lists both of member 7's specialties in grid order. One report line is produced
    // per specialty and one name per member.
    EXPECT_EQ(documento->texts("txtEspecialidade"), (QStringList{"Caligrafia", "Alfabetização"}));
    EXPECT_EQ(documento->texts("txtNome"), QStringList{"Bruno Lima"});
    EXPECT_EQ(DM->DesbravadorEspecialidade->recNo(), linha);
    // Printing must restore both the filter text and the filtered flag; otherwise the grid would
    // show every member's rows.
    EXPECT_EQ(DM->DesbravadorEspecialidade->filter(), "idDesbravador = 7");
    EXPECT_TRUE(DM->DesbravadorEspecialidade->filtered());
}

TEST_F(Especialidades, ADateTypedButNotYetPostedIsStoredBeforeItIsPrinted)
{
    semeia();
    abre();
    escolheMembro("Bruno Lima");
    // The date is left pending in Edit on purpose, so the test proves that Print posts it before
    // the report reads the data.
    digitaNaCelula(tela->DBGrid2, 1, 2, "20052024", Qt::Key_Tab);
    ASSERT_EQ(DM->DesbravadorEspecialidade->state(), ds::State::Edit);
    std::optional<rpt::Document> documento;
    ScriptedDialogs dialogos;
    dialogos.onPreview(testkit::capture(&documento));
    clica("btVisualizar");
    ASSERT_TRUE(documento.has_value());
    // The second date comes from the unposted edit, which proves it reached the report; the line
    // below shows it also reached the file.
    EXPECT_EQ(documento->texts("txtInvestidura"), (QStringList{"10/03/2024", "20/05/2024"}));
    EXPECT_EQ(linhas()[1], "5|7|1|2024-04-02|2024-05-20");
}

} // namespace
