// The events screen, driven with clicks and keys, checked on the database file.
#include "activities/uEvento.h"
#include "uLivroAtaFixture.h"

#include <QHeaderView>

using testkit::ScriptedDialogs;

namespace {

// The text that must follow every successful save; both save tests compare the last question asked
// with it, so a change to the screen's message must be copied here.
const char* const kInformarEvento = "Informe ao lado os participantes do Evento.";

// Fixture for the events screen: it seeds members, inserts events and participant links straight
// into the database, and drives the screen held in s through clicks and keys.
class Events : public participantestest::ScreenFolder {
  public:
    void SetUp() override
    {
        // The base setup must run first, because the member rows need its database and data
        // module.
        ScreenFolder::SetUp();
        // Members 1 to 3 are active and member 4 is not, so only ids 1 to 3 can ever be offered
        // for an event; the third member has no phone number.
        member(1, "Ana", true, "1133334444", "O+", "RG 1");
        member(2, "Bruno", true, "1155556666", "A-", "RG 2");
        member(3, "Carla", true, "", "B+", "RG 3");
        member(4, "Davi", false, "1177778888", "AB+", "RG 4"); // inactive
    }
    // Every event gets the same start date and place, so tests tell events apart only by id and
    // description.
    void event(int id, const QString& description)
    {
        sql(QStringLiteral("INSERT INTO tb_evento (idEvento, Descricao, dtInicioEvento, LocalEvento) VALUES "
                           "(%1, '%2', '2024-07-10', 'PARQUE')")
                .arg(id)
                .arg(description));
    }
    // The link key is given explicitly, so participants() can compare exact "key|event|member"
    // rows after each add or delete.
    void participant(int id, int event, int member)
    {
        sql(QStringLiteral("INSERT INTO tb_desbravador_evento (idDesbravadorEvento, idEvento, idDesbravador) "
                           "VALUES (%1, %2, %3)")
                .arg(id)
                .arg(event)
                .arg(member));
    }
    // Stores the shown screen in s as well as returning it, because every other helper reads s.
    TfrmEvento* open() { return s = show<TfrmEvento>(); }
    // A new event typed and then cancelled with Yes.
    void cancelNew(ScriptedDialogs& dialogs)
    {
        click("btnovo");
        testkit::typeText(s->DBEdit2, "rascunho");
        // The answer is queued before the click, because the cancel question is answered from the
        // script while the click is still being handled; Yes confirms that the typed draft is
        // thrown away.
        dialogs.answer(ui::Answer::Yes);
        click("btCancelar");
    }

    QStringList participants()
    {
        // Ordered by key, so each row reads as "key|event|member" in insertion order, and test
        // expectations can be written as fixed lists.
        return stored(
            "SELECT idDesbravadorEvento, idEvento, idDesbravador FROM tb_desbravador_evento ORDER BY "
            "idDesbravadorEvento");
    }
    // The members still offered for the current event, in the order the combo box shows them.
    QStringList offered() { return entries(s->DBLookupComboBox1); }
    // The participants the list box shows for the current event.
    QStringList listed() { return entries(s->DBLookupListBox1); }
    bool participantAreaShown()
    {
        // all stays true only if every widget is visible, and none stays true only if every widget
        // is hidden.
        bool all = true, none = true;
        for (const char* n :
             {"Label11", "DBLookupComboBox1", "imgSelecionar", "Label12", "DBLookupListBox1", "Label13"}) {
            all = all && visible(n);
            none = none && !visible(n);
        }
        // A mix of shown and hidden widgets fails the test here and makes the helper return false.
        EXPECT_TRUE(all || none) << "participant area shown only in part";
        return all;
    }
    // A click on a row of the event list, as a person gives it: the button is held for a moment,
    // and the screen processes what the press set off before the release comes.
    void clickRow(int row)
    {
        // The press lands in the centre of the row's cell in column 1, so it hits the row itself
        // and not the edge between cells.
        const QModelIndex cell = s->DBGrid1->model()->index(row, 1);
        const QPoint at = s->DBGrid1->visualRect(cell).center();
        QTest::mousePress(s->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // Events are processed between press and release, so whatever the press starts (the move
        // to that row and the reload of both lists) has finished before the release arrives.
        testkit::waitEvents();
        QTest::mouseRelease(s->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        testkit::waitEvents();
    }
    // Picks a participant line with the mouse and presses Delete on the list.
    void removeListed(int line)
    {
        // Clicking the centre of the item's rectangle selects that line; Delete is then sent to
        // the list box itself, which must be the focused widget for the removal to happen.
        QTest::mouseClick(s->DBLookupListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                          s->DBLookupListBox1->visualItemRect(s->DBLookupListBox1->item(line)).center());
        testkit::waitEvents();
        QTest::keyClick(s->DBLookupListBox1, Qt::Key_Delete);
        testkit::waitEvents();
    }
    // The arrow keys in the event list.
    void keyInList(Qt::Key key)
    {
        // The grid is given focus first, so the arrow key moves its current row instead of going
        // to whatever widget had focus.
        s->DBGrid1->setFocus();
        QTest::keyClick(s->DBGrid1, key);
        testkit::waitEvents();
    }
    std::optional<rpt::Document> print(const QString& picture)
    {
        // Dialogs are scripted only for this call; the preview the picture opens is captured into
        // doc instead of being shown.
        ScriptedDialogs dialogs;
        std::optional<rpt::Document> doc;
        dialogs.onPreview(testkit::capture(&doc));
        click(picture);
        // Stays empty when the click opens no preview, which is why callers assert has_value
        // before reading the document.
        return doc;
    }

    // Null until open() or reopen() has shown a screen.
    TfrmEvento* s = nullptr;
};

TEST_F(Events, OpensWithTheParticipantsOfTheEventShownAndTheMembersNotTakingPartOffered)
{
    // Event 1 has member 2 as its only participant, so members 1 and 3 are offered; member 4 is
    // left out because it is inactive.
    event(1, "CAMPORI");
    participant(1, 1, 2);
    open();
    EXPECT_EQ(s->size(), QSize(884, 664));
    EXPECT_EQ(s->imgSair->toolTip(), "Sair do Sistema");
    EXPECT_TRUE(participantAreaShown());
    EXPECT_TRUE(s->imgSelecionar->isEnabled());
    EXPECT_EQ(listed(), QStringList{"Bruno"});
    EXPECT_EQ(offered(), (QStringList{"Ana", "Carla"}));
    // The participant table of the data module is filtered on the current event's id.
    EXPECT_EQ(DM->DesbravadorEvento->filter(), "idEvento = 1");
    EXPECT_EQ(s->QryEvento->recordCount(), 1);
    for (const char* live : {"btnovo", "btEditar", "btApagar", "btParticipantes", "btAutorizacao",
                             "btSalvarOff", "btCancelarOff"})
        EXPECT_TRUE(visible(live)) << live;
    QStringList titles;
    for (int c = 0; c < s->DBGrid1->model()->columnCount(); ++c)
        titles << s->DBGrid1->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titles, (QStringList{"Evento", "   Descrição", "Dt. Início", "Dt. Encerramento", "Dt. Saída",
                                   "Dt. Retorno"}));
    // The event number is shown with zero padding to three digits: id 1 is shown as "001" in the
    // grid and in the number field.
    EXPECT_EQ(s->DBGrid1->cellText(0, 0), "001");
    EXPECT_EQ(s->DBEdit9->text(), "001");
    // The number field cannot take focus, so Enter and Tab skip it.
    EXPECT_EQ(s->DBEdit9->focusPolicy(), Qt::NoFocus);
}

// Reopened on a stored event, the screen shows that event's participants at once, and "+" adds
// one to it: with one event, and with more, on the event the list shows as current.
TEST_F(Events, ReopenedTheParticipantsOfTheEventShownAreAtHand)
{
    // Each case gives how many events exist, which row is clicked before closing, what the
    // reopened screen must list and offer, and the participant rows after one "+".
    const struct {
        int events;
        int rowBefore; // the row clicked before the screen is closed; -1: none
        QStringList listed;
        QStringList offered;
        QStringList added;
    } cases[] = {
        {1, -1, {"Bruno"}, {"Ana", "Carla"}, {"1|1|2", "2|1|1"}},
        {2, -1, {"Bruno"}, {"Ana", "Carla"}, {"1|1|2", "2|1|1"}},
        {2, 1, {}, {"Ana", "Bruno", "Carla"}, {"1|1|2", "2|2|1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.events) + " " + std::to_string(c.rowBefore));
        // Each case starts from a freshly deleted screen, a released data module and empty event
        // tables; the members from SetUp stay.
        delete screen_;
        LiberarDM();
        sql(QStringList{"DELETE FROM tb_evento", "DELETE FROM tb_desbravador_evento"});
        event(1, "CAMPORI");
        if (c.events > 1)
            event(2, "EXCURSAO");
        participant(1, 1, 2); // Bruno goes to the camporee
        open();
        if (c.rowBefore >= 0)
            clickRow(c.rowBefore);
        {
            // The scope ends the scripted dialogs before the screen is deleted; with nothing
            // typed, closing must ask no question.
            ScriptedDialogs dialogs; // nothing typed: closing asks nothing
            click("imgSair");
        }
        ASSERT_FALSE(s->isVisible());
        delete screen_;
        // The reopened screen must show the lists of the event that was current when the screen
        // was closed.
        s = reopen<TfrmEvento>();
        EXPECT_TRUE(participantAreaShown());
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(offered(), c.offered);
        ScriptedDialogs dialogs; // no answer scripted: any question fails the test
        click("imgSelecionar");
        EXPECT_EQ(participants(), c.added);
        // One more line in the list, and it is member 1, the first one that was offered.
        EXPECT_EQ(listed().size(), c.listed.size() + 1);
        EXPECT_TRUE(listed().contains("Ana"));
    }
}

TEST_F(Events, ANewEventIsStoredInCapitalsWithItsKeyAndBecomesTheCurrentOneWithItsLists)
{
    // An existing event 3 makes the new key 4, one above the highest stored id.
    event(3, "EXCURSAO");
    open();
    ScriptedDialogs dialogs;
    click("btnovo");
    EXPECT_EQ(DM->Evento->state(), ds::State::Insert);
    // While a new event is being typed, the participant area is hidden as a whole.
    EXPECT_FALSE(participantAreaShown());
    EXPECT_EQ(QApplication::focusWidget(), s->DBEdit2);
    testkit::typeText(s->DBEdit2, "Campori de inverno");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Enter moves on
    EXPECT_EQ(QApplication::focusWidget(), s->DBEdit3);
    // Dates are typed as bare digits, day, month and year: "10072024" is stored as 2024-07-10, and
    // "0730" as 07:30.
    retype(s->DBEdit3, "10072024");
    retype(s->DBEdit7, "14072024");
    retype(s->DBEdit1, "Parque estadual");
    retype(s->DBEdit4, "10072024");
    retype(s->DBEdit5, "0730");
    retype(s->DBEdit6, "14072024");
    retype(s->DBEdit8, "1800");
    // Two answers are queued: Yes to the save question, then Ok to the message that asks for the
    // participants.
    dialogs.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    click("btSalvar");
    EXPECT_EQ(dialogs.lastQuestion().text.toStdString(), kInformarEvento);
    EXPECT_EQ(dialogs.lastQuestion().caption.toStdString(), "Informar Participantes");
    // Description and place are stored in capitals, and the new row gets key 4.
    EXPECT_EQ(
        stored("SELECT idEvento, Descricao, dtInicioEvento, dtFinalEvento, LocalEvento, dtSaida, HoraSaida, "
               "dtRetorno, HoraRetorno FROM tb_evento WHERE idEvento = 4"),
        QStringList{"4|CAMPORI DE INVERNO|2024-07-10|2024-07-14|PARQUE ESTADUAL|2024-07-10|07:30|2024-07-14|"
                    "18:00"});
    EXPECT_EQ(DM->EventoidEvento->asInteger(), 4);
    EXPECT_TRUE(participantAreaShown());
    EXPECT_EQ(offered(), (QStringList{"Ana", "Bruno", "Carla"}));
    EXPECT_TRUE(listed().isEmpty());
    // After the save, focus goes to the control panel.
    EXPECT_EQ(QApplication::focusWidget(), s->pnControle);
}

// After an edit the event just saved stays current, so the participant added as the message
// asks goes to it.
TEST_F(Events, SavingAnEditInTheMiddleStaysOnTheEditedEventAndItsParticipantGoesThere)
{
    event(1, "ACAMPAMENTO");
    event(2, "CAMPORI");
    event(3, "DESFILE");
    participant(1, 3, 1);
    open();
    // Row 1 is event 2, the middle one of three; only event 3 has a participant.
    clickRow(1);
    ASSERT_EQ(DM->EventoidEvento->asInteger(), 2);
    ScriptedDialogs dialogs;
    click("btEditar");
    EXPECT_TRUE(participantAreaShown()); // an existing event keeps its area while edited
    retype(s->DBEdit1, "sede");
    dialogs.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    click("btSalvar");
    EXPECT_EQ(dialogs.lastQuestion().text.toStdString(), kInformarEvento);
    EXPECT_EQ(stored("SELECT LocalEvento FROM tb_evento WHERE idEvento = 2"), QStringList{"SEDE"});
    // The saved event is still current; the screen neither jumps to another row nor to the event
    // of the existing participant.
    EXPECT_EQ(DM->EventoidEvento->asInteger(), 2);
    EXPECT_EQ(s->DBEdit9->text(), "002");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(offered(), (QStringList{"Ana", "Bruno", "Carla"}));
    click("imgSelecionar");
    // The add goes to event 2 under key 2, next after the existing key 1, with member 1 as the
    // first offered.
    EXPECT_EQ(participants(), (QStringList{"1|3|1", "2|2|1"}));
    EXPECT_EQ(listed(), QStringList{"Ana"});
    // Only the save question and its following message were asked; the add asked nothing.
    EXPECT_EQ(dialogs.questionCount(), 2);
}

TEST_F(Events, AnsweringNoToSaveKeepsEditingAndStoresNothing)
{
    event(1, "CAMPORI");
    open();
    ScriptedDialogs dialogs;
    click("btEditar");
    retype(s->DBEdit2, "outro");
    dialogs.answer(ui::Answer::No);
    click("btSalvar");
    // No leaves the record in edit mode, so the typed text can still be saved or cancelled.
    EXPECT_EQ(DM->Evento->state(), ds::State::Edit);
    EXPECT_EQ(stored("SELECT Descricao FROM tb_evento"), QStringList{"CAMPORI"});
    EXPECT_EQ(QApplication::focusWidget(), s->pnControle);
}

TEST_F(Events, CancellingANewEventLeavesNoRowAndShowsTheParticipantAreaAgain)
{
    event(1, "CAMPORI");
    open();
    ScriptedDialogs dialogs;
    cancelNew(dialogs);
    EXPECT_EQ(dialogs.lastQuestion().text.toStdString(), "Deseja cancelar os dados digitados?");
    EXPECT_EQ(dialogs.lastQuestion().caption.toStdString(), "Cancelar Edição");
    // Yes to the cancel question returns the data set to browsing without storing the draft.
    EXPECT_EQ(DM->Evento->state(), ds::State::Browse);
    EXPECT_EQ(stored("SELECT idEvento, Descricao FROM tb_evento"), QStringList{"1|CAMPORI"});
    EXPECT_TRUE(participantAreaShown());
    EXPECT_EQ(QApplication::focusWidget(), s->pnControle);
}

TEST_F(Events, AClickInTheListReadsBothListsForTheClickedEvent)
{
    event(1, "ACAMPAMENTO");
    event(2, "CAMPORI");
    participant(1, 2, 3);
    open();
    // Row 1 is event 2, whose only participant is member 3.
    clickRow(1);
    EXPECT_TRUE(participantAreaShown());
    EXPECT_EQ(listed(), QStringList{"Carla"});
    EXPECT_EQ(offered(), (QStringList{"Ana", "Bruno"}));
    EXPECT_EQ(DM->DesbravadorEvento->filter(), "idEvento = 2");
}

TEST_F(Events, AddWithoutAChoiceStoresTheFirstMemberOfTheBox)
{
    event(1, "ACAMPAMENTO");
    event(2, "CAMPORI");
    participant(1, 2, 1); // Ana goes to the camporee
    open();
    ScriptedDialogs dialogs;
    clickRow(1);
    // Member 1 already takes part, so the box offers members 2 and 3 and has nothing chosen.
    ASSERT_EQ(offered(), (QStringList{"Bruno", "Carla"}));
    click("imgSelecionar");
    // With nothing chosen, the first member in the box is stored: key 2, event 2, member 2.
    EXPECT_EQ(participants(), (QStringList{"1|2|1", "2|2|2"}));
    EXPECT_EQ(listed(), (QStringList{"Ana", "Bruno"}));
    EXPECT_EQ(offered(), QStringList{"Carla"});
    click("imgSelecionar");
    // The second add takes member 3, the next first one, and leaves nothing on offer.
    EXPECT_EQ(participants(), (QStringList{"1|2|1", "2|2|2", "3|2|3"}));
    EXPECT_TRUE(offered().isEmpty());
    EXPECT_EQ(dialogs.questionCount(), 0);
}

TEST_F(Events, AKeyboardMoveInTheListReadsBothListsForTheEventReached)
{
    event(1, "ACAMPAMENTO");
    event(2, "CAMPORI");
    participant(1, 2, 2); // Bruno goes to the camporee
    open();
    ScriptedDialogs dialogs;
    // The click on row 0 keeps event 1 current, and event 1 has no participants.
    clickRow(0);
    ASSERT_EQ(offered(), (QStringList{"Ana", "Bruno", "Carla"}));
    // Down moves to event 2, and its lists must be reloaded just as a click would reload them.
    keyInList(Qt::Key_Down);
    ASSERT_EQ(DM->EventoidEvento->asInteger(), 2);
    EXPECT_EQ(DM->DesbravadorEvento->filter(), "idEvento = 2");
    EXPECT_EQ(listed(), QStringList{"Bruno"});
    EXPECT_EQ(offered(), (QStringList{"Ana", "Carla"}));
    click("imgSelecionar");
    EXPECT_EQ(participants(), (QStringList{"1|2|2", "2|2|1"}));
    EXPECT_EQ(listed(), (QStringList{"Ana", "Bruno"}));
    EXPECT_EQ(dialogs.questionCount(), 0);
}

// With no event saved there is nothing to add a participant to: "+" is greyed, and an add
// reached all the same says that the event must be saved first.
TEST_F(Events, AddIsGreyedUntilAnEventIsCurrent)
{
    open();
    ScriptedDialogs dialogs;
    // With no event stored, cancelling a new one leaves the area visible but "+" disabled.
    cancelNew(dialogs);
    ASSERT_TRUE(participantAreaShown());
    EXPECT_FALSE(s->imgSelecionar->isEnabled());
    click("btnovo");
    testkit::typeText(s->DBEdit2, "Campori");
    dialogs.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    // Only a description is typed; with the table empty, the saved event gets key 1.
    click("btSalvar");
    EXPECT_TRUE(s->imgSelecionar->isEnabled());
    click("imgSelecionar");
    // The first active member is stored for the new event under key 1.
    EXPECT_EQ(participants(), QStringList{"1|1|1"});
}

TEST_F(Events, AnAddWithoutAnEventSaysTheEventMustBeSavedFirst)
{
    open();
    ScriptedDialogs dialogs;
    click("btnovo");
    dialogs.answer(ui::Answer::Ok);
    // The slot is called directly, because during an insert the area is hidden and "+" cannot be
    // clicked.
    s->imgSelecionarClick();
    ASSERT_EQ(dialogs.questionCount(), 1);
    EXPECT_EQ(dialogs.lastQuestion().text.toStdString(),
              "Salve o evento antes de informar os participantes.");
    EXPECT_EQ(dialogs.lastQuestion().caption.toStdString(), "Informar Participantes");
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Exclamation);
    // The message leaves the new event being typed; nothing is saved and no participant row is
    // written.
    EXPECT_EQ(DM->Evento->state(), ds::State::Insert);
    EXPECT_TRUE(participants().isEmpty());
}

TEST_F(Events, AddWhenEveryActiveMemberTakesPartSaysItCouldNotAndStoresNothing)
{
    event(1, "ACAMPAMENTO");
    event(2, "CAMPORI");
    participant(1, 2, 1);
    participant(2, 2, 2);
    participant(3, 2, 3);
    open();
    ScriptedDialogs dialogs;
    clickRow(1);
    // Members 1 to 3 take part in event 2 and member 4 is inactive, so the box is empty.
    ASSERT_TRUE(offered().isEmpty());
    dialogs.answer(ui::Answer::Ok);
    click("imgSelecionar");
    EXPECT_EQ(dialogs.lastQuestion().text.toStdString(),
              "Não foi possível inserir o participante.\rTente novamente.");
    EXPECT_EQ(dialogs.lastQuestion().caption.toStdString(), "Erro");
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Stop);
    // The failed add leaves the three existing rows as they were.
    EXPECT_EQ(participants().size(), 3);
}

// A run of clicks in the event list as a person gives them (the screen opens on event 001), then
// Delete on the first participant listed.
struct ClickRun {
    // Rows clicked in order; row r is event r + 1, and the last click decides which event is on
    // screen.
    std::vector<int> rows;
    int event;               // the event on screen afterwards
    QStringList listed;      // its participants
    QStringList offered;     // the active members not taking part
    // The first line listed is the participant with the lowest key for that event, so removing it
    // drops that key from the table.
    QStringList afterDelete; // tb_desbravador_evento once the first listed participant is removed
};

// Lets the test framework name each parameter by its clicked rows in failure output; only the rows
// are printed.
void PrintTo(const ClickRun& run, std::ostream* os)
{
    *os << "rows clicked:";
    for (int row : run.rows)
        *os << ' ' << row;
}

// The same fixture, run once for each click run below.
class EventClicks : public Events, public ::testing::WithParamInterface<ClickRun> {};

TEST_P(EventClicks, TheListsAndTheRemovalBelongToTheEventOnScreen)
{
    event(1, "ACAMPAMENTO");
    event(2, "CAMPORI");
    event(3, "DESFILE");
    participant(1, 1, 1); // Ana and Bruno camp
    participant(2, 1, 2);
    participant(3, 2, 3); // Carla goes to the camporee
    participant(4, 3, 2); // Bruno parades
    open();
    ScriptedDialogs dialogs;
    for (int row : GetParam().rows)
        clickRow(row);
    ASSERT_EQ(DM->EventoidEvento->asInteger(), GetParam().event);
    EXPECT_EQ(s->DBEdit9->text().toInt(), GetParam().event);
    EXPECT_EQ(listed(), GetParam().listed);
    EXPECT_EQ(offered(), GetParam().offered);
    removeListed(0);
    EXPECT_EQ(participants(), GetParam().afterDelete);
    EXPECT_EQ(dialogs.questionCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Events, EventClicks,
    ::testing::Values(ClickRun{{1}, 2, {"Carla"}, {"Ana", "Bruno"}, {"1|1|1", "2|1|2", "4|3|2"}},
                      ClickRun{{0, 1}, 2, {"Carla"}, {"Ana", "Bruno"}, {"1|1|1", "2|1|2", "4|3|2"}},
                      ClickRun{{1, 0}, 1, {"Ana", "Bruno"}, {"Carla"}, {"2|1|2", "3|2|3", "4|3|2"}},
                      ClickRun{{1, 2}, 3, {"Bruno"}, {"Ana", "Carla"}, {"1|1|1", "2|1|2", "3|2|3"}},
                      ClickRun{{2, 0, 1}, 2, {"Carla"}, {"Ana", "Bruno"}, {"1|1|1", "2|1|2", "4|3|2"}}));

TEST_F(Events, DeletingAnEventDeletesItsParticipantsAndNoDeletesNothing)
{
    event(1, "ACAMPAMENTO");
    event(2, "CAMPORI");
    participant(1, 1, 3);
    participant(2, 2, 1);
    participant(3, 2, 2);
    open();
    clickRow(1);
    ScriptedDialogs dialogs;
    dialogs.answer(ui::Answer::No);
    // No is answered first: the event and both of its participants stay, and the list is
    // unchanged.
    click("btApagar");
    EXPECT_EQ(dialogs.lastQuestion().text.toStdString(), "Deseja apagar as informações do Evento: CAMPORI ?");
    EXPECT_EQ(dialogs.lastQuestion().caption.toStdString(), "Excluir Evento");
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_EQ(participants().size(), 3);
    EXPECT_EQ(listed(), (QStringList{"Ana", "Bruno"}));

    dialogs.answer(ui::Answer::Yes);
    click("btApagar");
    // Yes removes event 2 together with its two participant rows; event 1 becomes current and its
    // one participant is listed.
    EXPECT_EQ(stored("SELECT idEvento FROM tb_evento"), QStringList{"1"});
    EXPECT_EQ(participants(), QStringList{"1|1|3"});
    EXPECT_EQ(DM->EventoidEvento->asInteger(), 1);
    EXPECT_EQ(listed(), QStringList{"Carla"});
}

TEST_F(Events, DeleteKeyRemovesTheSelectedParticipantAndAnEmptyListIgnoresIt)
{
    event(1, "CAMPORI");
    event(2, "DESFILE");
    participant(1, 1, 1);
    participant(2, 1, 2);
    open();
    ScriptedDialogs dialogs;
    clickRow(0);
    QTest::mouseClick(s->DBLookupListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      s->DBLookupListBox1->visualItemRect(s->DBLookupListBox1->item(1)).center());
    testkit::waitEvents();
    QTest::keyClick(s->DBLookupListBox1, Qt::Key_Delete);
    testkit::waitEvents();
    EXPECT_EQ(participants(), QStringList{"1|1|1"});
    EXPECT_EQ(listed(), QStringList{"Ana"});
    // After the removal, focus goes to the control panel, and the filtered participant set holds
    // one row.
    EXPECT_EQ(QApplication::focusWidget(), s->pnControle);
    EXPECT_EQ(DM->DesbravadorEvento->recordCount(), 1);

    // Event 2 has no participants, so Delete on its empty list must store nothing and ask nothing.
    clickRow(1);
    ASSERT_TRUE(listed().isEmpty());
    s->DBLookupListBox1->setFocus();
    QTest::keyClick(s->DBLookupListBox1, Qt::Key_Delete);
    testkit::waitEvents();
    EXPECT_EQ(participants(), QStringList{"1|1|1"});
    EXPECT_EQ(dialogs.questionCount(), 0);
}

TEST_F(Events, TheAuthorizationsAreThoseOfTheCurrentEventAlsoAfterPassingEventsWithoutParticipants)
{
    event(1, "ACAMPAMENTO");
    event(2, "CAMPORI");
    event(3, "DESFILE");
    participant(1, 2, 1);
    participant(2, 2, 3);
    participant(3, 1, 2);
    open();
    // Right after opening, the current event's participants only.
    std::optional<rpt::Document> doc = print("btAutorizacao");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->texts("QRDBText1"), QStringList{"Bruno"});

    // Passing through event 3, which has no participants, must not leave an empty set behind for
    // the next print.
    clickRow(2); // no participants
    keyInList(Qt::Key_Up);
    ASSERT_EQ(DM->EventoidEvento->asInteger(), 2);
    doc = print("btAutorizacao");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->title, "Ficha de Autorização");
    // One page per participant of event 2, each with the event's description.
    EXPECT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(doc->texts("QRDBText1"), (QStringList{"Ana", "Carla"}));
    EXPECT_EQ(doc->texts("dbDescricao"), (QStringList{"CAMPORI", "CAMPORI"}));
}

TEST_F(Events, TheParticipantListIsReadForTheCurrentEventWhenPrinted)
{
    event(1, "ACAMPAMENTO");
    event(2, "CAMPORI");
    // The participant list prints inactive members as well; only the offer box leaves them out.
    participant(1, 2, 4); // inactive, listed all the same
    participant(2, 2, 2);
    participant(3, 1, 1);
    open();
    clickRow(1);
    const std::optional<rpt::Document> doc = print("btParticipantes");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->title, "Lista de Participantes");
    // The names do not come out in key order: key 2 is printed before key 1.
    EXPECT_EQ(doc->texts("QRDBText1"), (QStringList{"Bruno", "Davi"}));
    // Each printed line is numbered from 1.
    EXPECT_EQ(doc->texts("QRSysData1"), (QStringList{"1", "2"}));
    EXPECT_EQ(doc->texts("dbDescricao"), QStringList{"CAMPORI"});
}

TEST_F(Events, ClosingLeavesTheParticipantFilterOnTheLastEvent)
{
    event(1, "ACAMPAMENTO");
    event(2, "CAMPORI");
    open();
    clickRow(1);
    // The close icon is clicked with the mouse rather than through the click helper.
    QTest::mouseClick(s->imgSair, Qt::LeftButton);
    testkit::waitEvents();
    EXPECT_FALSE(s->isVisible());
    // Closing keeps the participant filter on the last event shown, and the current event stays 2.
    EXPECT_TRUE(DM->DesbravadorEvento->filtered());
    EXPECT_EQ(DM->DesbravadorEvento->filter(), "idEvento = 2");
    EXPECT_EQ(DM->EventoidEvento->asInteger(), 2);
}

} // namespace
