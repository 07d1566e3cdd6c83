// The minutes book screen, driven with clicks and keys, checked on the database file.
#include "activities/uLivroAta.h"
#include "uLivroAtaFixture.h"

using testkit::ScriptedDialogs;

namespace {

// The save question: the first question a save or a close with a typed minute asks, so each test
// finds it at the index where its clicks put it.
const char* const kSalvar = "Deseja salvar os dados digitados?";
// Shown after a new or an edited minute is saved, and after Yes when closing with a typed minute,
// just before the participant area comes back.
const char* const kInformarReuniao = "Informe ao lado os participantes da reunião.";
// The text holds a carriage return, so it is compared byte for byte, not as two lines.
const char* const kErro = "Não foi possível inserir o participante.\rTente novamente.";

// Object names of the participant area. participantControlsShown wants all five shown or all five
// hidden. Label9 is checked on its own by the tests that expect it.
const QStringList kParticipantes = {"Label7", "DBLookupComboBox1", "imgSelecionar", "Label8",
                                    "DBLookupListBox1"};

// Four members go in before each test. Ana, Bruno and Carla are active and Davi is not, so the
// member box offers at most those three, ordered by name.
class MinutesBook : public participantestest::ScreenFolder {
  public:
    void SetUp() override
    {
        ScreenFolder::SetUp();
        member(1, "Ana");
        member(2, "Bruno");
        member(3, "Carla");
        // Davi never appears in any expected box or list. In the opening test the box holds Ana
        // and Carla while Bruno takes part, which shows that both inactive members and
        // participants are left out.
        member(4, "Davi", false); // inactive
    }
    void minute(int id, const QString& date, const QString& place = {})
    {
        // The date goes in as ISO text and the place defaults to an empty string, not null. That
        // is why the saving test reads minute 4 back as "4|2024-01-10|null|null||null|null", with
        // nothing between two bars for its place.
        sql(QStringLiteral("INSERT INTO tb_ata (idAta, dtata, local) VALUES (%1, '%2', '%3')")
                .arg(id)
                .arg(date, place));
    }
    void participant(int id, int minute, int member)
    {
        // The minute key is not checked against tb_ata. DeleteKeyInAnEmptyList uses this to store
        // a participant of minute 2 while only minute 1 exists.
        sql(QStringLiteral("INSERT INTO tb_ata_participante (idAtaParticipante, idAta, idDesbravador) VALUES "
                           "(%1, %2, %3)")
                .arg(id)
                .arg(minute)
                .arg(member));
    }
    // The screen goes into s for the tests' typed access, and into screen_ through show() so the
    // fixture's helpers and TearDown reach it.
    TfrmLivroAta* open() { return s = show<TfrmLivroAta>(); }

    QStringList participants()
    {
        // Each row reads as "participant key|minute key|member key". For example "2|1|1" is
        // participant row 2, minute 1, member 1 (Ana).
        return stored("SELECT idAtaParticipante, idAta, idDesbravador FROM "
                      "tb_ata_participante ORDER BY idAtaParticipante");
    }
    QStringList offered() { return entries(s->DBLookupComboBox1); }
    QStringList listed() { return entries(s->DBLookupListBox1); }
    void add() { click("imgSelecionar"); }
    // Both flags are worked out over all five names. A mix fails the test but still returns false,
    // so callers checking for hidden controls can't be misled by a half-shown area.
    bool participantControlsShown()
    {
        bool all = true, none = true;
        for (const QString& n : kParticipantes) {
            all = all && visible(n);
            none = none && !visible(n);
        }
        EXPECT_TRUE(all || none) << "participant controls shown only in part";
        return all;
    }
    void next()
    {
        // Clicks the navigator's own Next button. The events that follow let the data-change
        // handlers refilter the list and the box before the next check.
        s->DBNavigator1->button(ui::NavButton::Next)->click();
        testkit::waitEvents();
    }

    TfrmLivroAta* s = nullptr;
};

TEST_F(MinutesBook, OpensWithTheParticipantsOfTheCurrentMinuteShownAndItsMembersList)
{
    minute(1, "2024-03-02");
    participant(1, 1, 2);
    open();
    EXPECT_EQ(s->size(), QSize(884, 664));
    EXPECT_EQ(s->imgSair->toolTip(), "Sair do Sistema");
    EXPECT_NE(testkit::child(s, "imgFundo"), nullptr);
    EXPECT_TRUE(participantControlsShown());
    EXPECT_TRUE(visible("Label9"));
    EXPECT_EQ(listed(), QStringList{"Bruno"});
    // The participant dataset is narrowed by a filter naming the current minute's key. The closing
    // test later finds this same text left on it.
    EXPECT_EQ(DM->LivroAtasParticipante->filter(), "idAta = 1");
    for (const char* live :
         {"btnovo", "btEditar", "btApagar", "btVisualizar", "btSalvarOff", "btCancelarOff"})
        EXPECT_TRUE(visible(live)) << live;
    // Only the four moving buttons are shown. Insert, delete, edit and save go through the
    // screen's own pictures instead.
    EXPECT_EQ(s->DBNavigator1->visibleButtons(),
              (QList<ui::NavButton>{ui::NavButton::First, ui::NavButton::Prior, ui::NavButton::Next,
                                    ui::NavButton::Last}));
    EXPECT_EQ(s->DBNavigator1->button(ui::NavButton::Last)->toolTip(), "Último registro");
    // Active members, by name, not taking part in the current minute.
    EXPECT_EQ(offered(), (QStringList{"Ana", "Carla"}));
    // The stored ISO "2024-03-02" shows as day/month/year.
    EXPECT_EQ(s->DBEdit4->text(), "02/03/2024");
}

// Reopened on a stored minute, the screen shows that minute's participants at once, and "+"
// adds one to it: with one minute, and with more, on the minute the navigator left current.
TEST_F(MinutesBook, ReopenedTheParticipantsOfTheMinuteShownAreAtHand)
{
    // Each case gives the minutes stored and whether Next moved before closing. It then gives what
    // the reopened list and box must show, and the rows after one "+".
    const struct {
        int minutes;
        bool nextBefore; // the navigator moved on before the screen is closed
        QStringList listed;
        QStringList offered;
        QStringList added;
    } cases[] = {
        {1, false, {"Bruno"}, {"Ana", "Carla"}, {"1|1|2", "2|1|1"}},
        {2, false, {"Bruno"}, {"Ana", "Carla"}, {"1|1|2", "2|1|1"}},
        {2, true, {}, {"Ana", "Bruno", "Carla"}, {"1|1|2", "2|2|1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minutes) + (c.nextBefore ? " next" : ""));
        // Each case starts again: the screen goes and LiberarDM is called before the tables are
        // emptied. This way a case never sees the rows or the position the last one left.
        delete screen_;
        LiberarDM();
        sql(QStringList{"DELETE FROM tb_ata", "DELETE FROM tb_ata_participante"});
        minute(1, "2024-03-02");
        if (c.minutes > 1)
            minute(2, "2024-04-06");
        participant(1, 1, 2); // Bruno was at the first meeting
        open();
        if (c.nextBefore)
            next();
        {
            ScriptedDialogs dialogs; // nothing typed: closing asks nothing
            click("imgSair");
        }
        ASSERT_FALSE(s->isVisible());
        delete screen_;
        // reopen, not show: the module is not opened again, so the new screen starts on the minute
        // and the filter that the closed screen left behind.
        s = reopen<TfrmLivroAta>();
        EXPECT_TRUE(participantControlsShown());
        EXPECT_TRUE(visible("Label9"));
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(offered(), c.offered);
        ScriptedDialogs dialogs; // no answer scripted: any question fails the test
        add();
        EXPECT_EQ(participants(), c.added);
        // Ana is the first active member absent from the current minute in every case, so "+" with
        // nothing chosen must add her and only her.
        EXPECT_EQ(listed().size(), c.listed.size() + 1);
        EXPECT_TRUE(listed().contains("Ana"));
    }
}

TEST_F(MinutesBook, SavingANewMinuteDrawsItsKeyStoresItAndShowsTheParticipantArea)
{
    // With key 4 already stored, the saved new minute gets key 5, as the rows checked below
    // expect.
    minute(4, "2024-01-10");
    open();
    ScriptedDialogs dialogs;
    click("btnovo");
    EXPECT_EQ(DM->LivroAtas->state(), ds::State::Insert);
    EXPECT_EQ(QApplication::focusWidget(), s->DBEdit4);
    EXPECT_FALSE(participantControlsShown());
    EXPECT_TRUE(visible("btSalvar") && visible("btVisualizarOff") && !visible("btVisualizar"));
    // The digits are typed into masked edits. "1930" and "2105" become 19:30 and 21:05, and are
    // stored as times on the date 1899-12-30.
    retype(s->DBEdit4, "15052024");
    retype(s->DBEdit1, "1930");
    retype(s->DBEdit2, "2105");
    retype(s->DBEdit3, "Sala da diretoria");
    testkit::typeText(s->DBMemo1, "Campori");
    testkit::typeText(s->DBMemo2, "Aberta a reunião.");

    // No to the save question keeps the dataset in Insert and writes nothing: only the existing
    // key 4 is in the file.
    dialogs.answer(ui::Answer::No);
    click("btSalvar");
    EXPECT_EQ(DM->LivroAtas->state(), ds::State::Insert);
    EXPECT_EQ(stored("SELECT idAta FROM tb_ata"), QStringList{"4"});

    dialogs.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    click("btSalvar");
    // Three questions in all over both clicks. [0] is the refused save, [1] is the save answered
    // Yes, and [2] is the information message answered Ok.
    ASSERT_EQ(dialogs.questionCount(), 3);
    EXPECT_EQ(dialogs.questions()[1].text.toStdString(), kSalvar);
    EXPECT_EQ(dialogs.questions()[1].caption.toStdString(), "Salvar Informações");
    EXPECT_EQ(dialogs.lastQuestion().text.toStdString(), kInformarReuniao);
    EXPECT_EQ(dialogs.lastQuestion().caption.toStdString(), "Informar Participantes");
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Information);
    EXPECT_EQ(
        stored("SELECT idAta, dtata, horainicio, horafim, local, pauta, texto FROM tb_ata ORDER BY idAta"),
        (QStringList{"4|2024-01-10|null|null||null|null",
                     "5|2024-05-15|1899-12-30 19:30:00|1899-12-30 21:05:00|Sala da diretoria|Campori|"
                     "Aberta a reunião."}));
    EXPECT_TRUE(participantControlsShown());
    EXPECT_TRUE(visible("Label9"));
    // After the save, the participant filter names the new key 5 and is on, so the area lists that
    // minute's participants, none yet.
    EXPECT_EQ(DM->LivroAtasParticipante->filter(), "idAta = 5");
    EXPECT_TRUE(DM->LivroAtasParticipante->filtered());
    // The stored 1899-12-30 19:30:00 is shown back as hours and minutes only.
    EXPECT_EQ(s->DBEdit1->text(), "19:30");
}

TEST_F(MinutesBook, AnEditedMinuteKeepsItsKeyAndStillGetsTheMessage)
{
    // Key 7 with a place, so the check after saving shows that an edit keeps the key and
    // overwrites only the place.
    minute(7, "2024-03-02", "Igreja");
    open();
    ScriptedDialogs dialogs;
    click("btEditar");
    EXPECT_EQ(DM->LivroAtas->state(), ds::State::Edit);
    EXPECT_FALSE(participantControlsShown());
    retype(s->DBEdit3, "Sede");
    dialogs.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    click("btSalvar");
    EXPECT_EQ(dialogs.lastQuestion().text.toStdString(), kInformarReuniao);
    EXPECT_EQ(stored("SELECT idAta, local FROM tb_ata"), QStringList{"7|Sede"});
    EXPECT_TRUE(participantControlsShown());
}

TEST_F(MinutesBook, CancelAsksAndOnYesDiscardsAndShowsTheParticipantArea)
{
    minute(1, "2024-03-02", "Igreja");
    open();
    ScriptedDialogs dialogs;
    click("btEditar");
    retype(s->DBEdit3, "Outro");
    // No to the cancel question leaves the edit running with the typed text.
    dialogs.answer(ui::Answer::No);
    click("btCancelar");
    EXPECT_EQ(DM->LivroAtas->state(), ds::State::Edit);
    dialogs.answer(ui::Answer::Yes);
    click("btCancelar");
    EXPECT_EQ(dialogs.lastQuestion().text.toStdString(), "Deseja cancelar os dados digitados?");
    EXPECT_EQ(dialogs.lastQuestion().caption.toStdString(), "Cancelar Edição");
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_EQ(DM->LivroAtas->state(), ds::State::Browse);
    // Yes discards the typed "Outro" and the stored place comes back. Focus moves to pnControle,
    // away from the edits.
    EXPECT_EQ(s->DBEdit3->text(), "Igreja");
    EXPECT_EQ(QApplication::focusWidget(), s->pnControle);
    EXPECT_TRUE(participantControlsShown());
    EXPECT_TRUE(visible("Label9"));
}

TEST_F(MinutesBook, AddWithoutAChoiceTakesTheFirstMemberOfTheListEachTime)
{
    minute(1, "2024-03-02");
    open();
    ScriptedDialogs dialogs;
    s->dsDataChange(); // the area shows once the current minute changed
    add();
    // Nothing was chosen in the box, so "+" stored its first entry, Ana (member 1), as participant
    // 1 of minute 1. The box then offers only Bruno and Carla, and the next "+" takes Bruno.
    EXPECT_EQ(participants(), QStringList{"1|1|1"});
    EXPECT_EQ(offered(), (QStringList{"Bruno", "Carla"}));
    EXPECT_EQ(listed(), QStringList{"Ana"});
    add();
    EXPECT_EQ(participants(), (QStringList{"1|1|1", "2|1|2"}));
    EXPECT_EQ(offered(), QStringList{"Carla"});
    EXPECT_EQ(listed(), (QStringList{"Ana", "Bruno"}));
    // Neither "+" asked anything or reported an error.
    EXPECT_EQ(dialogs.questionCount(), 0);
}

TEST_F(MinutesBook, AddStoresTheMemberChosenInTheBox)
{
    minute(1, "2024-03-02");
    open();
    s->dsDataChange();
    s->DBLookupComboBox1->showPopup();
    // From the open popup, two Downs and Return land on Carla, the third entry by name, as the
    // check below requires.
    QTest::keyClick(s->DBLookupComboBox1->view(), Qt::Key_Down);
    QTest::keyClick(s->DBLookupComboBox1->view(), Qt::Key_Down);
    QTest::keyClick(s->DBLookupComboBox1->view(), Qt::Key_Return);
    testkit::waitEvents();
    EXPECT_EQ(s->DBLookupComboBox1->currentText(), "Carla");
    add();
    EXPECT_EQ(participants(), QStringList{"1|1|3"});
    EXPECT_EQ(offered(), (QStringList{"Ana", "Bruno"}));
}

TEST_F(MinutesBook, BothListsFollowTheMinuteTheNavigatorReaches)
{
    minute(1, "2024-03-02");
    minute(2, "2024-04-06");
    participant(1, 1, 1); // Ana in minute 1
    participant(2, 2, 2); // Bruno in minute 2
    open();
    ScriptedDialogs dialogs;
    // Ana is in minute 1, the current one, so she is missing from the box.
    EXPECT_EQ(offered(), (QStringList{"Bruno", "Carla"}));
    QTest::mouseClick(s->DBNavigator1->button(ui::NavButton::Next), Qt::LeftButton);
    testkit::waitEvents();
    // The navigator reached minute 2. The box now leaves out Bruno instead of Ana.
    ASSERT_EQ(DM->LivroAtasidAta->asInteger(), 2);
    EXPECT_TRUE(participantControlsShown());
    EXPECT_EQ(listed(), QStringList{"Bruno"});
    EXPECT_EQ(offered(), (QStringList{"Ana", "Carla"}));
    add();
    EXPECT_EQ(participants(), (QStringList{"1|1|1", "2|2|2", "3|2|1"}));
    // The new row goes to the end of the list: the list keeps stored order, not name order, while
    // the box stays sorted.
    EXPECT_EQ(listed(), (QStringList{"Bruno", "Ana"}));
    EXPECT_EQ(offered(), QStringList{"Carla"});
}

TEST_F(MinutesBook, DeleteKeyRemovesTheSelectedParticipantWithoutAQuestion)
{
    minute(1, "2024-03-02");
    participant(1, 1, 1);
    participant(2, 1, 3);
    open();
    ScriptedDialogs dialogs;
    s->dsDataChange();
    ASSERT_EQ(listed(), (QStringList{"Ana", "Carla"}));
    // Clicks the centre of the second entry, Carla. This makes her row current, which the key
    // check below confirms.
    QTest::mouseClick(s->DBLookupListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      s->DBLookupListBox1->visualItemRect(s->DBLookupListBox1->item(1)).center());
    testkit::waitEvents();
    EXPECT_EQ(DM->LivroAtasParticipanteidDesbravador->asInteger(), 3);
    // Delete removes the current row straight away, without asking, and moves focus to pnControle.
    QTest::keyClick(s->DBLookupListBox1, Qt::Key_Delete);
    testkit::waitEvents();
    EXPECT_EQ(participants(), QStringList{"1|1|1"});
    EXPECT_EQ(listed(), QStringList{"Ana"});
    EXPECT_EQ(QApplication::focusWidget(), s->pnControle);
    // The box offers Carla again only once it is read again.
    EXPECT_EQ(offered(), QStringList{"Bruno"});
    EXPECT_EQ(dialogs.questionCount(), 0);
}

TEST_F(MinutesBook, DeleteKeyInAnEmptyListChangesNothing)
{
    minute(1, "2024-03-02");
    // The row belongs to a minute that isn't stored, so the filter on minute 1 hides it and the
    // list starts empty.
    participant(1, 2, 1); // of another minute
    open();
    ScriptedDialogs dialogs;
    s->dsDataChange();
    testkit::waitEvents();
    ASSERT_TRUE(listed().isEmpty());
    s->DBLookupListBox1->setFocus();
    QTest::keyClick(s->DBLookupListBox1, Qt::Key_Delete);
    testkit::waitEvents();
    // The other minute's row survives: Delete on an empty list removes nothing.
    EXPECT_EQ(participants(), QStringList{"1|2|1"});
    EXPECT_EQ(dialogs.questionCount(), 0);
}

TEST_F(MinutesBook, AddThatCannotStoreAParticipantSaysSoAndStoresNothing)
{
    struct Case {
        const char* what;
        bool minute;
        bool everyoneTakesPart;
    };
    // Two ways for "+" to have no member to store: no minute to attach one to, or a box emptied
    // because all three active members already take part.
    const Case cases[] = {{"no minute at all", false, false}, {"every active member takes part", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        delete screen_;
        LiberarDM();
        sql("DELETE FROM tb_ata");
        sql("DELETE FROM tb_ata_participante");
        if (c.minute)
            minute(1, "2024-03-02");
        if (c.everyoneTakesPart) {
            participant(1, 1, 1);
            participant(2, 1, 2);
            participant(3, 1, 3);
        }
        // The rows are read before the screen opens, so the check can show that the failed "+"
        // left them exactly as they were.
        const QStringList before = participants();
        open();
        ScriptedDialogs dialogs;
        s->dsDataChange();
        dialogs.answer(ui::Answer::Ok);
        add();
        ASSERT_EQ(dialogs.questionCount(), 1);
        EXPECT_EQ(dialogs.lastQuestion().text.toStdString(), kErro);
        EXPECT_EQ(dialogs.lastQuestion().caption.toStdString(), "Erro");
        EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Stop);
        EXPECT_EQ(participants(), before);
        // After the failure the participant dataset is back in Browse, not left in a pending
        // insert.
        EXPECT_EQ(DM->LivroAtasParticipante->state(), ds::State::Browse);
    }
}

TEST_F(MinutesBook, DeletingAMinuteTakesItsParticipantsAlongAndANewMinuteStartsEmpty)
{
    minute(1, "2024-03-02");
    minute(2, "2024-04-06");
    participant(1, 1, 3);
    participant(2, 2, 1);
    participant(3, 2, 2);
    open();
    ScriptedDialogs dialogs;
    // Minute 2 becomes current, so the question names its date, 06/04/2024.
    next();
    dialogs.answer(ui::Answer::No);
    click("btApagar");
    EXPECT_EQ(dialogs.lastQuestion().text.toStdString(),
              "Deseja apagar as informações da reunião do dia 06/04/2024 ?");
    EXPECT_EQ(dialogs.lastQuestion().caption.toStdString(), "Excluir Atividade");
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_EQ(stored("SELECT idAta FROM tb_ata ORDER BY idAta"), (QStringList{"1", "2"}));

    dialogs.answer(ui::Answer::Yes);
    click("btApagar");
    // Yes deletes minute 2 and its participants 2 and 3, which are members 1 and 2. Only Carla's
    // row of minute 1 is left.
    EXPECT_EQ(stored("SELECT idAta FROM tb_ata ORDER BY idAta"), QStringList{"1"});
    EXPECT_EQ(participants(), QStringList{"1|1|3"});
    EXPECT_EQ(QApplication::focusWidget(), s->pnControle);

    // The freed key goes to the next minute, which has no participants of its own.
    click("btnovo");
    retype(s->DBEdit4, "01062024");
    dialogs.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    click("btSalvar");
    // The new minute takes key 2 again. Its list is empty, so none of the deleted minute 2's
    // participants survived to be shown under the reused key.
    EXPECT_EQ(stored("SELECT idAta FROM tb_ata ORDER BY idAta"), (QStringList{"1", "2"}));
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(MinutesBook, PrintingRightAfterOpeningPrintsTheParticipantsOfTheCurrentMinuteOnly)
{
    // The club row feeds the printout's heading.
    sql("INSERT INTO tb_clube (idClube, Nome) VALUES (1, 'Clube Águias')");
    minute(7, "2011-08-20", "Sede");
    minute(8, "2011-09-17");
    participant(1, 7, 2);
    participant(2, 8, 1);
    participant(3, 7, 1);
    open();
    ScriptedDialogs dialogs;
    std::optional<rpt::Document> doc;
    dialogs.onPreview(testkit::capture(&doc));
    click("btVisualizar");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->title, "Livro Ata");
    // The current minute right after opening is 7, the first, and its key prints padded to three
    // digits.
    EXPECT_EQ(doc->texts("QRDBText1"), QStringList{"007"});
    EXPECT_EQ(doc->texts("QRLabel3"), QStringList{"2011"});
    // Minute 7's participants in key order: row 1 (Bruno) then row 3 (Ana). Ana's row 2 belongs to
    // minute 8 and is left out.
    EXPECT_EQ(doc->texts("QRDBText6"), (QStringList{"Bruno", "Ana"}));
}

TEST_F(MinutesBook, ClosingSwitchesTheParticipantFilterOffAndKeepsItsText)
{
    minute(1, "2024-03-02");
    minute(2, "2024-04-06");
    open();
    next();
    ASSERT_TRUE(DM->LivroAtasParticipante->filtered());
    QTest::mouseClick(s->imgSair, Qt::LeftButton);
    testkit::waitEvents();
    EXPECT_FALSE(s->isVisible());
    // Closing switches the filter off but keeps its text and the current minute 2. The reopen test
    // relies on both.
    EXPECT_FALSE(DM->LivroAtasParticipante->filtered());
    EXPECT_EQ(DM->LivroAtasParticipante->filter(), "idAta = 2");
    EXPECT_EQ(DM->LivroAtasidAta->asInteger(), 2);
}

// No drops the minute and closes; Yes saves it and the screen stays open on its participants.
TEST_F(MinutesBook, ClosingWithATypedMinuteAsksToSaveItAndLeavesNothingPending)
{
    minute(4, "2024-01-10");
    open();
    struct Case {
        const char* name;
        const char* date;
        QList<ui::Answer> answers;
        QStringList file;
        bool staysOpen;
    };
    // Both cases type the same minute. Only the answers differ, and so do what the file holds and
    // whether the screen stays open.
    const Case cases[] = {
        {"no", "15052024", {ui::Answer::No}, {"4|2024-01-10"}, false},
        {"yes", "15052024", {ui::Answer::Yes, ui::Answer::Ok}, {"4|2024-01-10", "5|2024-05-15"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!s->isVisible()) { // opened again: nothing left pending from before
            delete s;
            // A fresh screen is built only after the "no" case closed the last one. The "yes" case
            // then works on a screen with no minute pending from before.
            s = new TfrmLivroAta();
            s->setAttribute(Qt::WA_DeleteOnClose, false);
            screen_ = s;
            s->show();
            testkit::waitEvents();
        }
        ScriptedDialogs dialogs;
        click("btnovo");
        retype(s->DBEdit3, "Sede");
        retype(s->DBEdit4, QString::fromLatin1(c.date));
        for (ui::Answer a : c.answers)
            dialogs.answer(a);
        QTest::mouseClick(s->imgSair, Qt::LeftButton);
        testkit::waitEvents();
        ASSERT_GE(dialogs.questionCount(), 1);
        // Whatever the answers, the first question on closing is the save question.
        EXPECT_EQ(dialogs.questions()[0].text.toStdString(), kSalvar);
        EXPECT_EQ(s->isVisible(), c.staysOpen);
        if (c.staysOpen) {
            EXPECT_EQ(dialogs.lastQuestion().text.toStdString(), kInformarReuniao);
        }
        EXPECT_EQ(stored("SELECT idAta, dtata FROM tb_ata ORDER BY idAta"), c.file);
        // Both ways the minutes dataset ends in Browse: dropped on No, saved on Yes.
        EXPECT_EQ(DM->LivroAtas->state(), ds::State::Browse);
    }
}

} // namespace
