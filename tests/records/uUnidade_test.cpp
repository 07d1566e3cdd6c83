// The units screen driven by keys and mouse, checked on the database file and the crest files.
#include "data/uTabelas.h"
#include "records/uDesbravador.h"
#include "records/uUnidade.h"
#include "uUnidadeFixture.h"

#include <QFileInfo>

using testkit::ScriptedDialogs;

namespace unidadetest {

// These are the sorted visible toolbar names while browsing. Unlike the item screen, this one has
// an Edit button.
const QStringList kBrowsing = {"btApagar", "btCancelarOff", "btEditar", "btSalvarOff", "btnovo"};
// While inserting or editing, each browse picture shows its "Off" twin, and only Cancel and Save
// are live.
const QStringList kEditing = {"btApagarOff", "btCancelar", "btEditarOff", "btSalvar", "btnovooff"};
const char* const kUnidades = "SELECT idUnidade, Nome, Sexo, IdadeInicial, IdadeFinal, Mista, historico, "
                              "gritodeguerra, estatuto FROM tb_unidade ORDER BY idUnidade";

// The fixture seeds LOBOS (male) and ÓRION (female), both unmixed. ÓRION being female is what the
// member screen's sex filter keeps in the last test but one.
class Units : public ScreenFolder {
  protected:
    void SetUp() override
    {
        ScreenFolder::SetUp();
        sql(QStringList{
            "INSERT INTO tb_unidade (idUnidade, Nome, Sexo, IdadeInicial, IdadeFinal, Mista) VALUES "
            "(1, 'LOBOS', 'M', 10, 12, 0), (2, 'ÓRION', 'F', 13, 15, 0)"});
    }
    // This keeps a typed pointer, while the base class's guarded pointer is what click() uses and
    // TearDown deletes.
    TfrmUnidade* openUnits()
    {
        screen_ = open<TfrmUnidade>();
        return screen_;
    }
    // Chooses a crest through btFoto of that units screen (the one the test opened by default).
    void chooseCrest(const QString& path, TfrmUnidade* units = nullptr)
    {
        if (!units)
            units = screen_;
        ScriptedDialogs script;
        // The dialog script returns this path from the file dialog. btFoto must be enabled, which
        // it is only while inserting or editing.
        script.chooseFile(path);
        ASSERT_TRUE(units->btFoto->isEnabled());
        QTest::mouseClick(units->btFoto, Qt::LeftButton);
        testkit::waitEvents();
        // The file dialog must have opened exactly once, and only with the picture filter.
        ASSERT_EQ(script.fileDialogFilters().size(), 1);
        EXPECT_EQ(script.fileDialogFilters().first(), ui::pictureFilter());
    }
    void save()
    {
        testkit::answerSaveQuestion(ui::Answer::Yes, [this] { click("btSalvar"); });
    }
    // The key is padded to three digits, so key 7 gives img/UN007.jpg under the program folder.
    QString crest(int key) const
    {
        return programFile(QStringLiteral("img/UN%1.jpg").arg(key, 3, 10, QChar('0')));
    }

    TfrmUnidade* screen_ = nullptr;
};

TEST_F(Units, OpensBrowsingOnTheFirstUnitWithItsControls)
{
    auto* s = openUnits();
    EXPECT_EQ(visibleToolbar(), kBrowsing);
    // The key is shown zero-padded in the same three-digit form as the crest file names.
    EXPECT_EQ(s->DBEdit1->text(), "001");
    EXPECT_EQ(s->DBEdit2->text(), "LOBOS");
    EXPECT_FALSE(s->btFoto->isEnabled());
    // No crest file was seeded, so the picture is empty and the "no crest" label shows instead.
    EXPECT_TRUE(s->foto->isEmpty());
    EXPECT_TRUE(s->lbSemBrasao->isVisible());
    EXPECT_EQ(s->lbSemBrasao->text().toStdString(), "SEM BRASÃO");
    EXPECT_EQ(s->imgFechar->toolTip().toStdString(), "Fechar o formulário");
    EXPECT_NE(testkit::child(s, "area"), nullptr);
    EXPECT_EQ(s->DBCheckBox1->text().toStdString(), "Unidade Mista*");
    EXPECT_EQ(s->DBNavigator1->visibleButtons(),
              (QList<ui::NavButton>{ui::NavButton::First, ui::NavButton::Prior, ui::NavButton::Next,
                                    ui::NavButton::Last}));
    EXPECT_EQ(s->DBNavigator1->button(ui::NavButton::Next)->toolTip().toStdString(), "Próximo registro");
    EXPECT_EQ(s->DBEdit1->focusPolicy() & Qt::TabFocus, 0);
}

TEST_F(Units, NewUnitWithAWidePictureStoresTheRowAndACrestNamedAfterTheDrawnKey)
{
    // Units 3 to 6 raise the highest key to 6, so the new unit must draw 7.
    sql(QStringList{
        "INSERT INTO tb_unidade (idUnidade, Nome) VALUES (3, 'C'), (4, 'D'), (5, 'E'), (6, 'F')"});
    auto* s = openUnits();
    click("btnovo");
    EXPECT_EQ(DM->Unidade->state(), ds::State::Insert);
    EXPECT_EQ(visibleToolbar(), kEditing);
    EXPECT_TRUE(s->btFoto->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), s->DBEdit2);
    EXPECT_TRUE(s->foto->isEmpty());

    testkit::typeText(s->DBEdit2, "ÁGUIAS");
    // Return moves the focus in screen order: name, first age, last age, sex, then the mixed check
    // box. Down and Return carry it on through the three memos.
    testkit::pressKey(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->DBEdit7);
    testkit::typeText(s->DBEdit7, "10");
    testkit::pressKey(QApplication::focusWidget(), Qt::Key_Return);
    testkit::typeText(s->DBEdit8, "15");
    testkit::pressKey(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->DBEdit4);
    testkit::typeText(s->DBEdit4, "fx"); // one character, upper-cased
    EXPECT_EQ(s->DBEdit4->text(), "F");
    testkit::pressKey(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->DBCheckBox1);
    // Ticking the check box stores Mista as 1.
    QTest::mouseClick(s->DBCheckBox1, Qt::LeftButton);
    testkit::pressKey(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), s->DBMemo1);
    testkit::typeText(s->DBMemo1, "Fundada em 2010");
    testkit::pressKey(QApplication::focusWidget(), Qt::Key_Return);
    testkit::typeText(s->DBMemo2, "Avante!");
    testkit::pressKey(QApplication::focusWidget(), Qt::Key_Return);
    testkit::typeText(s->DBMemo3, "Art. 1");

    // The chosen file is 400x300 and sits outside the program folder.
    const QString chosen = picture("brasao.jpg", 400, 300);
    chooseCrest(chosen);
    EXPECT_FALSE(s->foto->isEmpty());
    save();

    EXPECT_EQ(DM->Unidade->state(), ds::State::Browse);
    EXPECT_EQ(s->DBEdit1->text(), "007");
    EXPECT_EQ(rows(kUnidades).last().toStdString(), "7|ÁGUIAS|F|10|15|1|Fundada em 2010|Avante!|Art. 1");
    ASSERT_TRUE(QFileInfo::exists(crest(7)));
    // A picture wider than 169 is scaled to width 169 with its proportions kept: 300 × 169 / 400 =
    // 126.75, which rounds to 127.
    EXPECT_EQ(pictureSize(crest(7)), QSize(169, 127));
    EXPECT_FALSE(s->foto->isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), s->pnControle);
    EXPECT_EQ(visibleToolbar(), kBrowsing);
    EXPECT_FALSE(s->btFoto->isEnabled());
    // The chosen file name is cleared after saving, so a later save does not copy the same picture
    // again.
    EXPECT_TRUE(s->dialogo.FileName.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(chosen)); // the user's own file stays
}

TEST_F(Units, ANarrowPictureIsStoredAtItsOwnSizeAndASecondChoiceReplacesTheCrest)
{
    auto* s = openUnits();
    click("btEditar");
    EXPECT_EQ(QApplication::focusWidget(), s->DBEdit2);
    chooseCrest(picture("estreita.jpg", 120, 90));
    save();
    // At 120 wide the picture is narrower than 169, so it is stored at its own size.
    EXPECT_EQ(pictureSize(crest(1)), QSize(120, 90));
    click("btEditar");
    chooseCrest(picture("larga.jpg", 338, 100));
    save();
    // The second choice overwrites UN001.jpg: 338x100 is scaled to 169 × 100 / 338 = 50 high.
    EXPECT_EQ(pictureSize(crest(1)), QSize(169, 50));
    // The memos were never typed into, so they are stored as NULL.
    EXPECT_EQ(rows(kUnidades).first().toStdString(), "1|LOBOS|M|10|12|0|null|null|null");
}

TEST_F(Units, SavingAnotherUnitWithoutChoosingLeavesEveryCrestAsItWas)
{
    auto* s = openUnits();
    click("btEditar");
    chooseCrest(picture("brasao.jpg", 200, 200));
    save();
    // The crest bytes are kept so the test can check that a save on another unit leaves this file
    // untouched.
    const QByteArray first = bytes(crest(1));
    ASSERT_FALSE(first.isEmpty());

    QTest::mouseClick(s->DBNavigator1->button(ui::NavButton::Next), Qt::LeftButton);
    testkit::waitEvents();
    EXPECT_EQ(s->DBEdit1->text(), "002");
    EXPECT_TRUE(s->foto->isEmpty());
    click("btEditar");
    retype(s->DBEdit2, "ÓRION II");
    save();

    // Saving unit 2 with no picture chosen creates no crest file for it.
    EXPECT_FALSE(QFileInfo::exists(crest(2)));
    EXPECT_EQ(bytes(crest(1)), first);
    EXPECT_TRUE(s->foto->isEmpty());
    EXPECT_EQ(rows("SELECT Nome FROM tb_unidade WHERE idUnidade = 2"), QStringList{"ÓRION II"});

    QTest::mouseClick(s->DBNavigator1->button(ui::NavButton::First), Qt::LeftButton);
    testkit::waitEvents();
    // The picture follows the current record, so going back to unit 1 shows its crest again.
    EXPECT_FALSE(s->foto->isEmpty());
}

TEST_F(Units, ACrestChosenInACancelledEditIsNeverStored)
{
    auto* s = openUnits();
    click("btEditar");
    // The crest is chosen and shown, but the file is copied only on save.
    chooseCrest(picture("brasao.jpg", 200, 200));
    EXPECT_FALSE(s->foto->isEmpty());
    {
        ScriptedDialogs script;
        script.answer(ui::Answer::Yes);
        click("btCancelar");
        ASSERT_EQ(script.questionCount(), 1);
        EXPECT_EQ(script.lastQuestion().text.toStdString(), "Deseja cancelar os dados digitados?");
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Cancelar Edição");
        EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
    }
    EXPECT_EQ(DM->Unidade->state(), ds::State::Browse);
    EXPECT_TRUE(s->foto->isEmpty());

    // The later saves of both units prove that the discarded choice is not stored under either
    // key.
    QTest::mouseClick(s->DBNavigator1->button(ui::NavButton::Next), Qt::LeftButton);
    click("btEditar");
    retype(s->DBEdit2, "OUTRA");
    save();
    QTest::mouseClick(s->DBNavigator1->button(ui::NavButton::First), Qt::LeftButton);
    click("btEditar");
    retype(s->DBEdit2, "LOBOS II");
    save();
    EXPECT_FALSE(QFileInfo::exists(crest(1)));
    EXPECT_FALSE(QFileInfo::exists(crest(2)));
}

TEST_F(Units, AnsweringNoToSaveOrCancelKeepsTheScreenEditing)
{
    auto* s = openUnits();
    click("btnovo");
    testkit::typeText(s->DBEdit2, "NOVA");
    chooseCrest(picture("brasao.jpg", 200, 200));
    // Answering No to either question must keep the insert, the toolbar and the chosen file name,
    // so the final save still stores the crest.
    for (const char* button : {"btSalvar", "btCancelar"}) {
        SCOPED_TRACE(button);
        ScriptedDialogs script;
        script.answer(ui::Answer::No);
        click(button);
        EXPECT_EQ(script.questionCount(), 1);
        EXPECT_EQ(DM->Unidade->state(), ds::State::Insert);
        EXPECT_EQ(visibleToolbar(), kEditing);
        EXPECT_EQ(s->dialogo.FileName.isEmpty(), false);
    }
    EXPECT_EQ(rows("SELECT count(*) FROM tb_unidade"), QStringList{"2"});
    save();
    // The new unit draws key 3, one past the highest seeded key 2, and its crest becomes
    // UN003.jpg.
    EXPECT_EQ(rows("SELECT idUnidade, Nome FROM tb_unidade WHERE idUnidade = 3"), QStringList{"3|NOVA"});
    EXPECT_TRUE(QFileInfo::exists(crest(3)));
}

TEST_F(Units, DeleteAsksThenRemovesTheRowAndItsCrestButLeavesTheMembers)
{
    sql(QStringList{
        "INSERT INTO tb_desbravador (idDesbravador, Nome, idUnidade, ativo) VALUES (1, 'ANA', 1, 1)"});
    struct Case {
        ui::Answer answer;
        QStringList units;
        bool crestKept;
    };
    // No keeps both units and the crest. Yes removes unit 1 and UN001.jpg. Both cases ask about
    // LOBOS, which stays current after No.
    const Case cases[] = {{ui::Answer::No, {"1", "2"}, true}, {ui::Answer::Yes, {"2"}, false}};
    auto* s = openUnits();
    click("btEditar");
    chooseCrest(picture("brasao.jpg", 200, 200));
    save();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer == ui::Answer::Yes ? "Yes" : "No");
        ScriptedDialogs script;
        script.answer(c.answer);
        click("btApagar");
        ASSERT_EQ(script.questionCount(), 1);
        EXPECT_EQ(script.lastQuestion().text.toStdString(),
                  "Deseja apagar as informações da Unidade LOBOS ?");
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Excluir Unidade");
        EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
        EXPECT_EQ(script.lastQuestion().buttons, ui::Buttons::YesNo);
        EXPECT_EQ(rows("SELECT idUnidade FROM tb_unidade ORDER BY idUnidade"), c.units);
        EXPECT_EQ(QFileInfo::exists(crest(1)), c.crestKept);
    }
    // After the delete, the next unit, 002, becomes current.
    EXPECT_EQ(s->DBEdit1->text(), "002");
    // The member still points to unit 1. Its unit lookup now finds nothing, so it shows empty
    // text.
    EXPECT_EQ(rows("SELECT idDesbravador, idUnidade FROM tb_desbravador"), QStringList{"1|1"});
    ASSERT_TRUE(DM->Desbravador->locate("idDesbravador", 1));
    EXPECT_EQ(DM->DesbravadorlkUnidade->asString(), "");

    // The freed key stays taken while members point to it: the next unit is 3, without a crest.
    click("btnovo");
    testkit::typeText(s->DBEdit2, "NOVA");
    save();
    EXPECT_EQ(s->DBEdit1->text(), "003");
    EXPECT_TRUE(s->foto->isEmpty());
}

TEST_F(Units, AFailedDeleteKeepsTheCrestFile)
{
    sql(QStringList{
        "CREATE TRIGGER nao_apaga BEFORE DELETE ON tb_unidade BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"});
    auto* s = openUnits();
    click("btEditar");
    chooseCrest(picture("brasao.jpg", 200, 200));
    save();
    ScriptedDialogs script;
    script.answer(ui::Answer::Yes);
    // The handler is called directly so that the exception can be caught here instead of escaping
    // the event loop.
    EXPECT_ANY_THROW(s->btApagarClick());
    // Both the crest and the row survive the failed delete.
    EXPECT_TRUE(QFileInfo::exists(crest(1)));
    EXPECT_EQ(rows("SELECT count(*) FROM tb_unidade"), QStringList{"2"});
}

TEST_F(Units, ANewUnitWithoutKeyShowsNoCrestEvenWhenTheCurrentOneHasOne)
{
    auto* s = openUnits();
    click("btEditar");
    chooseCrest(picture("brasao.jpg", 200, 200));
    save();
    EXPECT_FALSE(s->foto->isEmpty());
    click("btnovo");
    EXPECT_EQ(s->DBEdit1->text(), "");
    // While inserting, the key is still empty, so the crest path has no number and names a file
    // that does not exist. The picture shows empty instead of the current unit's crest.
    EXPECT_TRUE(s->ArquivoBrasao().endsWith("img/UN.jpg"));
    EXPECT_TRUE(s->foto->isEmpty());
}

TEST_F(Units, APictureThatCannotBeReadIsRefusedWhenChosen)
{
    auto* s = openUnits();
    click("btEditar");
    const QString bad = programFile("escolhida.jpg");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is plain text with a .jpg name, so it cannot be read as a picture.
        f.write("isto não é uma imagem");
    }
    ScriptedDialogs script;
    // The script returns the bad file and then answers Ok to the stop message that refuses it.
    script.chooseFile(bad).answer(ui::Answer::Ok);
    QTest::mouseClick(s->btFoto, Qt::LeftButton);
    ASSERT_EQ(script.questionCount(), 1);
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Stop);
    EXPECT_TRUE(s->dialogo.FileName.isEmpty());
    EXPECT_TRUE(s->foto->isEmpty());
}

TEST_F(Units, ACrestThatCannotBeWrittenIsReportedAfterTheRowWasStored)
{
    auto* s = openUnits();
    // A folder is created at the crest path, so writing the file there fails.
    QDir().mkpath(crest(1)); // a folder where the crest file should go
    click("btEditar");
    retype(s->DBEdit2, "LOBOS II");
    chooseCrest(picture("brasao.jpg", 200, 200));
    ScriptedDialogs script;
    // The first answer is Yes to the save question and the second is Ok to the error message that
    // follows it.
    script.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    click("btSalvar");
    ASSERT_EQ(script.questionCount(), 2);
    EXPECT_TRUE(
        script.lastQuestion().text.startsWith("A unidade foi gravada, mas o brasão não foi gravado."));
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Stop);
    // The row is stored and the dataset is back in Browse even though the crest failed.
    EXPECT_EQ(rows("SELECT Nome FROM tb_unidade WHERE idUnidade = 1"), QStringList{"LOBOS II"});
    EXPECT_EQ(DM->Unidade->state(), ds::State::Browse);
}

TEST_F(Units, AUnitAddedFromTheMemberScreenUnderTheSexFilterGetsItsOwnCrest)
{
    sql("INSERT INTO tb_desbravador (idDesbravador, Nome, Sexo, Ativo) VALUES (1, 'ANA', 'F', 1)");
    QDir(folder()).mkpath(QStringLiteral("img"));
    // The crests of units 1 and 2 are placed beforehand, so the test can check that adding unit 3
    // leaves their bytes alone.
    ASSERT_TRUE(QFile::copy(picture("lobos.jpg", 169, 169, Qt::darkBlue), crest(1)));
    ASSERT_TRUE(QFile::copy(picture("orion.jpg", 169, 169, Qt::darkGreen), crest(2)));
    const QByteArray lobos = bytes(crest(1));
    const QByteArray orion = bytes(crest(2));

    auto* member = open<TfrmDesbravador>();
    // Entering the unit combo narrows the units to the member's sex: ÓRION only.
    QTest::mouseClick(member->DBLookupComboBox5, Qt::LeftButton);
    // Clicking the combo opens its list, and closing it keeps the sex filter that the click
    // applied.
    member->DBLookupComboBox5->hidePopup();
    ASSERT_TRUE(DM->Unidade->filtered());
    ASSERT_EQ(DM->Unidade->recordCount(), 1);

    AbrirCadastroUnidade = [] { AbreUnidade(); }; // as the program's wiring does
    ScriptedDialogs script;
    // This runs inside the modal units screen that SpeedButton3 opens, while the member screen
    // still holds the sex filter.
    script.onModal([&](QDialog& d) {
        auto* units = qobject_cast<TfrmUnidade*>(&d);
        ASSERT_NE(units, nullptr);
        testkit::clickPicture(units, "btnovo");
        testkit::typeText(units->DBEdit2, "TIGRES");
        retype(units->DBEdit4, "M"); // outside the member's filter
        // A 338x338 picture is scaled to width 169, which gives 169x169.
        chooseCrest(picture("tigres.jpg", 338, 338, Qt::darkYellow), units);
        testkit::answerSaveQuestion(ui::Answer::Yes, [&] { testkit::clickPicture(units, "btSalvar"); });
    });
    QTest::mouseClick(member->SpeedButton3, Qt::LeftButton);
    // The hook is reset so the wiring set above does not carry into later tests.
    AbrirCadastroUnidade = nullptr;
    testkit::waitEvents();
    ASSERT_EQ(script.modalCount(), 1);

    EXPECT_EQ(rows("SELECT idUnidade, Nome, Sexo FROM tb_unidade WHERE idUnidade = 3"),
              QStringList{"3|TIGRES|M"});
    ASSERT_TRUE(QFileInfo::exists(crest(3)));
    // The new unit took key 3 and its own UN003.jpg, even though the filter showed only ÓRION.
    EXPECT_EQ(pictureSize(crest(3)), QSize(169, 169));
    EXPECT_EQ(bytes(crest(1)), lobos);
    EXPECT_EQ(bytes(crest(2)), orion);
}

TEST_F(Units, EditsAndMemosTakeTheFocusColours)
{
    auto* s = openUnits();
    click("btEditar");
    // The focused edit takes a yellow base colour, and the colour moves with the focus.
    EXPECT_EQ(s->DBEdit2->palette().color(QPalette::Base), QColor(255, 255, 0));
    // Down and Up move between the name edit and the first-age edit, like Return does.
    testkit::pressKey(s->DBEdit2, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), s->DBEdit7);
    EXPECT_EQ(s->DBEdit7->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_NE(s->DBEdit2->palette().color(QPalette::Base), QColor(255, 255, 0));
    testkit::pressKey(s->DBEdit7, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), s->DBEdit2);
}

} // namespace unidadetest
