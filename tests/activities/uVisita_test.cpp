// The visit screen, driven with clicks and keys, checked on the database file.
#include "data/uTabelas.h"
#include "uVisitaFixture.h"

#include <QLineEdit>

using testkit::ScriptedDialogs;

namespace {

// Adds readers of the tb_visita rows and helpers that drive the screen as a user would; row checks
// go through stored() with a SELECT, not through the widgets.
class VisitScreen : public visitatest::VisitFolder {
  public:
    // Columns come joined by '|' and absent values as null, as the expected strings show; ordering
    // by idVisita makes last() the highest key, which after an insert is the new visit.
    QStringList visits()
    {
        return stored(
            "SELECT idVisita, dataVisita, idConselheiro, idUnidade, idDesbravador, motivovisita, "
            "motivovisitaespecial, visitasporindisciplina, relatorio FROM tb_visita ORDER BY idVisita");
    }
    // The seven yes-or-no answers in the same visit order; an unticked box is stored as 0, and the
    // tests show DBCheckBox1 landing in licaoES and DBCheckBox2 in temBiblia.
    QStringList answers()
    {
        return stored("SELECT licaoES, temBiblia, interesseClassebiblica, paismoramjuntos, temirmaos, "
                      "irmaosnoclube, problemafamiliar FROM tb_visita ORDER BY idVisita");
    }
    // Replaces a widget's text by typing; focus comes first so the key events reach it, and only a
    // line edit is cleared, so other widgets get the characters after what they hold.
    static void retype(QWidget* edit, const QString& text)
    {
        edit->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(edit)) {
            line->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            // After the clear, typing starts at the first position, so "21042024" fills the edit
            // from its start.
            line->setCursorPosition(0);
        }
        testkit::typeText(edit, text);
    }
    void next()
    {
        // Draining the event queue after the click lets the data-aware controls and the reason
        // layout follow the new record before anything is checked.
        screen->DBNavigator1->button(ui::NavButton::Next)->click();
        testkit::waitEvents();
    }
    // The reason box as shown: "special" or "regular", with its geometry checked.
    QString layout()
    {
        const bool special = screen->rbEspecial->isChecked();
        // Exactly one of the two reason buttons is checked at any time.
        EXPECT_NE(special, screen->rbRegular->isChecked());
        // The special layout makes the reason box 100 pixels taller (147 against 47) and shows the
        // special-reason label and memo inside it.
        EXPECT_EQ(screen->GroupBox3->height(), special ? 147 : 47);
        EXPECT_EQ(screen->Label8->isVisible(), special);
        EXPECT_EQ(screen->DBMemo2->isVisible(), special);
        // Below the box, the report label and memo move down by 96 (184 against 88, 203 against
        // 107), and the memo gives up 95 of its height (175 against 270).
        EXPECT_EQ(screen->Label10->y(), special ? 184 : 88);
        EXPECT_EQ(screen->DBMemo1->geometry().top(), special ? 203 : 107);
        EXPECT_EQ(screen->DBMemo1->height(), special ? 175 : 270);
        // The indiscipline count shows exactly while the box is tall enough.
        EXPECT_EQ(screen->DBEdit2->geometry().bottom() < screen->GroupBox3->height(), special);
        return special ? "special" : "regular";
    }
};

// Member 8 is posted after the module opens but before show(), so finding "Bia Nova" among the
// counsellor entries shows the list takes in rows posted up to the time the screen opens.
TEST_F(VisitScreen, OpensWithTheFrameToolbarNavigatorAndTheCounsellorCandidates)
{
    club();
    openModule();
    // A member registered after the start, through the member table.
    DM->Desbravador->append();
    DM->DesbravadoridDesbravador->setAsInteger(8);
    DM->DesbravadorNome->setAsString("Bia Nova");
    DM->DesbravadorAtivo->setAsBoolean(true);
    DM->DesbravadoridFuncaoClube->setAsInteger(1);
    DM->Desbravador->post();
    show();

    EXPECT_EQ(screen->size(), QSize(884, 664));
    EXPECT_NE(testkit::child(screen, "area"), nullptr);
    EXPECT_EQ(screen->imgFechar->toolTip().toStdString(), "Fechar o formulário");
    // In browse state the toolbar shows the Off forms of save and cancel, beside new, edit, delete
    // and preview.
    for (const char* live :
         {"btnovo", "btEditar", "btApagar", "btVisualizar", "btSalvarOff", "btCancelarOff"})
        EXPECT_TRUE(testkit::child(screen, live)->isVisible()) << live;
    // Only four navigation buttons are offered: first, prior, next and last.
    EXPECT_EQ(screen->DBNavigator1->visibleButtons(),
              (QList<ui::NavButton>{ui::NavButton::First, ui::NavButton::Prior, ui::NavButton::Next,
                                    ui::NavButton::Last}));
    EXPECT_EQ(screen->DBNavigator1->button(ui::NavButton::First)->toolTip().toStdString(),
              "Primeiro registro");
    EXPECT_EQ(screen->GroupBox2->title(), "   Visita   ");
    EXPECT_EQ(screen->GroupBox1->title().toStdString(), "   Informações Diversas   ");
    EXPECT_EQ(screen->DBCheckBox7->text().toStdString(), "Está passando por algum problema familiar");

    // Active members whose club function is not 6, by name; the one added since is there.
    EXPECT_EQ(DM->DesbravadorVisita->filter(), "idFuncaoClube <> 6 AND ativo=true");
    EXPECT_TRUE(DM->DesbravadorVisita->filtered());
    // The entries come in name order, and only members passing the filter checked just above
    // appear.
    EXPECT_EQ(entries(screen->DBLookupComboBox1),
              (QStringList{"Bia Nova", "Carlos Conselheiro", "Diana Diretora"}));
    EXPECT_EQ(entries(screen->DBLookupComboBox5), (QStringList{"Águias", "Falcões"}));
    EXPECT_EQ(layout(), "regular");
}

TEST_F(VisitScreen, ANewVisitSavedWithoutTouchingTheReasonIsRegularWithItsKeyDrawn)
{
    // Visit 4 already exists, so the new one is expected to get key 5.
    club();
    visit(4, 1, 1, 4, 1);
    show();
    ScriptedDialogs dialogs;
    click("btnovo");
    // Starting an insert puts the cursor on the date field and swaps the toolbar: save becomes
    // live and preview turns Off.
    EXPECT_EQ(DM->Visita->state(), ds::State::Insert);
    EXPECT_EQ(QApplication::focusWidget(), screen->DBEdit7);
    EXPECT_TRUE(testkit::child(screen, "btSalvar")->isVisible());
    EXPECT_TRUE(testkit::child(screen, "btVisualizarOff")->isVisible());
    EXPECT_EQ(layout(), "regular");

    // The date typed as "21042024" is stored as 2024-04-21, so the field reads day, month, year.
    retype(screen->DBEdit7, "21042024");
    screen->DBLookupComboBox1->choose(1);
    screen->DBLookupComboBox5->choose(2);
    // The member list is narrowed only once the unit box is left, which is why tabOutOfUnit()
    // comes between choosing unit 2 and choosing member 6.
    tabOutOfUnit();
    EXPECT_EQ(entries(screen->DBLookupComboBox2), (QStringList{"Diana Diretora", "Fábio Falcão"}));
    screen->DBLookupComboBox2->choose(6);
    QTest::mouseClick(screen->DBCheckBox2, Qt::LeftButton, Qt::NoModifier, QPoint(8, 11));
    testkit::typeText(screen->DBMemo1, "Família acolhedora.");

    // A No to the save question leaves the record in insert state with nothing written; the second
    // attempt, answered Yes, stores it, which is why two questions are counted.
    dialogs.answer(ui::Answer::No);
    click("btSalvar");
    EXPECT_EQ(DM->Visita->state(), ds::State::Insert);
    EXPECT_EQ(visits().size(), 1);

    QWidget* focus = QApplication::focusWidget();
    dialogs.answer(ui::Answer::Yes);
    click("btSalvar");
    ASSERT_EQ(dialogs.questionCount(), 2);
    EXPECT_EQ(dialogs.lastQuestion().text.toStdString(), "Deseja salvar os dados digitados?");
    EXPECT_EQ(dialogs.lastQuestion().caption.toStdString(), "Salvar Informações");
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Question);
    EXPECT_EQ(DM->Visita->state(), ds::State::Browse);
    // Trace: key 5, date 2024-04-21, counsellor 1, unit 2, member 6, reason 1 because the regular
    // button was never touched, and null for the special reason and the count, which were never
    // typed.
    EXPECT_EQ(visits().last().toStdString(), "5|2024-04-21|1|2|6|1|null|null|Família acolhedora.");
    // Unticked answers are stored as no.
    EXPECT_EQ(answers().last().toStdString(), "0|1|0|0|0|0|0");
    // The key box shows the stored key padded to three digits, 5 as "005".
    EXPECT_EQ(screen->DBEdit1->text(), "005");
    // After saving, focus goes back to the widget that held it when save was clicked.
    EXPECT_EQ(QApplication::focusWidget(), focus);
    EXPECT_EQ(layout(), "regular");
}

TEST_F(VisitScreen, ASpecialVisitKeepsItsReasonThroughOtherEditsAndStoresTwo)
{
    club();
    visit(1, 1, 1, 4, 1);
    show();
    ScriptedDialogs dialogs;
    click("btEditar");
    EXPECT_EQ(DM->Visita->state(), ds::State::Edit);
    EXPECT_EQ(QApplication::focusWidget(), screen->DBEdit7);

    // Clicking Especial switches the layout at once, before any save.
    QTest::mouseClick(screen->rbEspecial, Qt::LeftButton);
    EXPECT_EQ(layout(), "special");
    testkit::typeText(screen->DBMemo2, "Indisciplina na reunião");
    // The indiscipline count box shows only in the special layout, so it is typed after the
    // switch.
    retype(screen->DBEdit2, "3");
    testkit::typeText(screen->DBMemo1, "Conversa com os pais.");
    QTest::mouseClick(screen->DBCheckBox1, Qt::LeftButton, Qt::NoModifier, QPoint(8, 11));
    // The date is changed last, to check that editing another field does not put the layout back
    // to regular.
    retype(screen->DBEdit7, "12032024");
    EXPECT_EQ(layout(), "special");

    dialogs.answer(ui::Answer::Yes);
    click("btSalvar");
    // Trace: reason 2 for special, the special reason and count 3 from the special box, the report
    // from DBMemo1, and licaoES 1 in answers() from DBCheckBox1.
    EXPECT_EQ(visits(), QStringList{"1|2024-03-12|1|1|4|2|Indisciplina na reunião|3|Conversa com os pais."});
    EXPECT_EQ(answers(), QStringList{"1|0|0|0|0|0|0"});
    EXPECT_EQ(layout(), "special");

    // Back to Regular: the special reason and the count stay stored.
    click("btEditar");
    // Entering edit again keeps the stored special layout until a button changes it.
    EXPECT_EQ(layout(), "special");
    QTest::mouseClick(screen->rbRegular, Qt::LeftButton);
    EXPECT_EQ(layout(), "regular");
    dialogs.answer(ui::Answer::Yes);
    click("btSalvar");
    // Only motivovisita goes from 2 to 1; the now hidden special reason and count are saved
    // unchanged.
    EXPECT_EQ(visits(), QStringList{"1|2024-03-12|1|1|4|1|Indisciplina na reunião|3|Conversa com os pais."});
}

TEST_F(VisitScreen, TheStoredReasonDecidesTheLayoutOfEachVisitShown)
{
    club();
    const struct {
        QVariant reason;
        const char* layout;
    } cases[] = {{2, "special"}, {1, "regular"}, {QVariant(), "regular"},
                 {7, "regular"}, {0, "regular"}, {2, "special"}};
    // Six visits with keys 1 to 6 are made, one per case. Only reason 2 gives the special layout,
    // while 1, 0, 7 and a null reason all give regular. The last case repeats 2 after regular
    // ones, so the switch back to special is checked while browsing.
    int id = 0;
    for (const auto& c : cases)
        visit(++id, 1, 1, 4, c.reason);
    show();
    for (int i = 0; i < id; ++i) {
        SCOPED_TRACE(i);
        // The first visit is already current after show(), so the navigator is clicked only from
        // the second case on.
        if (i)
            next();
        EXPECT_EQ(DM->VisitaidVisita->asInteger(), i + 1);
        EXPECT_EQ(layout(), cases[i].layout);
    }
}

TEST_F(VisitScreen, AChoiceMadeWithTheButtonsIsDroppedByCancel)
{
    club();
    visit(1, 1, 1, 4, 2);
    show();
    EXPECT_EQ(layout(), "special");
    ScriptedDialogs dialogs;
    click("btEditar");
    // The stored reason is 2, so this click moves the layout away from what the file holds.
    QTest::mouseClick(screen->rbRegular, Qt::LeftButton);
    EXPECT_EQ(layout(), "regular");
    dialogs.answer(ui::Answer::Yes);
    // A Yes to the cancel question drops the change: browse state, the special layout drawn again
    // from the stored reason 2, focus on the control panel, and the file still holding 2.
    click("btCancelar");
    EXPECT_EQ(dialogs.lastQuestion().text.toStdString(), "Deseja cancelar os dados digitados?");
    EXPECT_EQ(dialogs.lastQuestion().caption.toStdString(), "Cancelar Edição");
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_EQ(DM->Visita->state(), ds::State::Browse);
    EXPECT_EQ(layout(), "special");
    EXPECT_EQ(QApplication::focusWidget(), screen->pnControle);
    EXPECT_EQ(stored("SELECT motivovisita FROM tb_visita"), QStringList{"2"});
}

TEST_F(VisitScreen, TabbingThroughTheUnitBoxNarrowsTheMembersToTheUnitShown)
{
    club();
    visit(1, 1, 2, 6, 1);
    visit(2, 1, 1, 4, 1);
    show();
    // Before the unit box was left: the members as the data module holds them (active ones).
    EXPECT_EQ(entries(screen->DBLookupComboBox2).size(), 6);
    EXPECT_EQ(screen->DBLookupComboBox2->currentText().toStdString(), "Fábio Falcão");

    // Leaving the unit box on visit 1 (unit 2, member 6) filters the members to unit 2's active
    // ones plus member 6, so the stored member stays selectable even when it fails the unit test.
    tabOutOfUnit();
    // The unit's active members, and the member the visit on display stores.
    EXPECT_EQ(DM->Desbravador->filter(), "(ativo=true AND idUnidade = 2) OR idDesbravador = 6");
    EXPECT_TRUE(DM->Desbravador->filtered());
    EXPECT_EQ(entries(screen->DBLookupComboBox2), (QStringList{"Diana Diretora", "Fábio Falcão"}));
    EXPECT_EQ(DM->UnidadeidUnidade->asInteger(), 2);

    // Browsing on: a visited member of another unit still shows.
    next();
    EXPECT_EQ(DM->VisitaidDesbravador->asInteger(), 4);
    EXPECT_EQ(screen->DBLookupComboBox2->currentText().toStdString(), "Ana Águia");
    // The filter follows the unit and member of the visit now shown, 1 and 4.
    tabOutOfUnit();
    EXPECT_EQ(DM->Desbravador->filter(), "(ativo=true AND idUnidade = 1) OR idDesbravador = 4");
    EXPECT_EQ(entries(screen->DBLookupComboBox2),
              (QStringList{"Ana Águia", "Bruno Águia", "Carlos Conselheiro", "Sexto Função"}));
    EXPECT_EQ(screen->DBLookupComboBox2->currentText().toStdString(), "Ana Águia");

    // A new visit is offered the active members of the unit left, and nobody else.
    click("btnovo");
    // A new record has no stored member, so the OR clause is gone and only the unit last left, 1,
    // is offered.
    EXPECT_EQ(DM->Desbravador->filter(), "ativo=true AND idUnidade = 1");
    EXPECT_EQ(entries(screen->DBLookupComboBox2),
              (QStringList{"Ana Águia", "Bruno Águia", "Carlos Conselheiro", "Sexto Função"}));
}

// Browsing shows the member each visit stores, whatever unit the unit box was last left on
// (none, the second visit's, the first visit's): one of another unit, one gone inactive, one
// who moved to another unit since.
class VisitedMember : public VisitScreen, public ::testing::WithParamInterface<int> {};

TEST_P(VisitedMember, BrowsingShowsEachVisitsStoredMember)
{
    club();
    visit(1, 1, 2, 6, 1);
    visit(2, 1, 1, 4, 1);
    visit(3, 1, 1, 7, 1);
    visit(4, 1, 2, 5, 1);
    show();
    // Parameter 0 skips the unit box; 1 and 2 leave it on that visit first, so browsing runs under
    // the filter for unit 2 with member 6 or for unit 1 with member 4.
    if (const int leftAt = GetParam()) {
        ASSERT_TRUE(DM->Visita->locate("idVisita", leftAt));
        testkit::waitEvents();
        tabOutOfUnit();
    }
    screen->DBNavigator1->button(ui::NavButton::First)->click();
    testkit::waitEvents();
    QStringList shown;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(DM->VisitaidVisita->asInteger(), i + 1);
        shown << screen->DBLookupComboBox2->currentText();
        next();
    }
    // Members 6, 4, 7 and 5 in visit order; each shows whatever filter the unit box left,
    // including inactive member 7 and member 5, whose visit stores unit 2 although the unit 1 list
    // holds him.
    EXPECT_EQ(shown, (QStringList{"Fábio Falcão", "Ana Águia", "Inês Inativa", "Bruno Águia"}));
}

// The suite runs three times, once per unit-box position.
INSTANTIATE_TEST_SUITE_P(VisitScreen, VisitedMember, ::testing::Values(0, 1, 2));

TEST_F(VisitScreen, WithoutAnyUnitLeavingTheUnitBoxLeavesTheMembersAsTheyWere)
{
    // No club() here: only two members and no units, one of the two inactive.
    member(1, "Carlos Conselheiro", 0, 1);
    member(2, "Inês Inativa", 0, 0, false);
    show();
    ScriptedDialogs dialogs; // no error message
    click("btnovo");
    // With no unit chosen, the member filter stays at ativo=true and no message is raised, so only
    // the active member is offered.
    tabOutOfUnit();
    EXPECT_EQ(dialogs.questionCount(), 0);
    EXPECT_EQ(DM->Desbravador->filter(), "ativo=true");
    EXPECT_TRUE(DM->Desbravador->filtered());
    EXPECT_EQ(entries(screen->DBLookupComboBox2), QStringList{"Carlos Conselheiro"});
}

TEST_F(VisitScreen, TheDeleteQuestionQuotesTheKeyAsShown)
{
    club();
    visit(7, 1, 1, 4, 1);
    visit(12, 1, 1, 5, 1);
    show();
    ScriptedDialogs dialogs;
    dialogs.answer(ui::Answer::No);
    // The question quotes the key padded to three digits, 7 as "007", and a No keeps both rows.
    click("btApagar");
    EXPECT_EQ(dialogs.lastQuestion().text.toStdString(), "Deseja apagar as informações da visita 007 ?");
    EXPECT_EQ(dialogs.lastQuestion().caption.toStdString(), "Excluir Visita");
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_EQ(dialogs.lastQuestion().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(stored("SELECT idVisita FROM tb_visita ORDER BY idVisita"), (QStringList{"7", "12"}));

    dialogs.answer(ui::Answer::Yes);
    // After the Yes, visit 7 is gone and the screen moves to the remaining visit 12, shown as
    // "012".
    click("btApagar");
    EXPECT_EQ(stored("SELECT idVisita FROM tb_visita ORDER BY idVisita"), QStringList{"12"});
    EXPECT_EQ(screen->DBEdit1->text(), "012");
}

TEST_F(VisitScreen, DeleteOnAnEmptyTableReturnsQuietly)
{
    club();
    show();
    ASSERT_TRUE(DM->Visita->isEmpty());
    ScriptedDialogs dialogs; // any question or message fails the test
    // With no visit to delete, the button returns before asking anything and the record stays in
    // browse state.
    click("btApagar");
    EXPECT_EQ(dialogs.questionCount(), 0);
    EXPECT_EQ(DM->Visita->state(), ds::State::Browse);
    EXPECT_TRUE(stored("SELECT idVisita FROM tb_visita").isEmpty());
}

TEST_F(VisitScreen, EnterAndArrowsMoveTheFocusAndTheKeyIsSkipped)
{
    club();
    visit(1, 1, 1, 4, 1);
    show();
    ScriptedDialogs dialogs;
    click("btEditar");
    ASSERT_EQ(QApplication::focusWidget(), screen->DBEdit7);
    // The focused field in edit state is painted with a yellow background.
    EXPECT_EQ(screen->DBEdit7->palette().color(QPalette::Base), QColor(255, 255, 0));
    // Return moves to the next control; Down and Up then move the focus between controls, and Up
    // from the first combo goes back to the date.
    QTest::keyClick(screen->DBEdit7, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen->DBLookupComboBox1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), screen->DBLookupComboBox5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), screen->DBLookupComboBox1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), screen->DBEdit7);
    // The key box is out of the tab chain and cannot be edited, so focus moves skip it.
    EXPECT_FALSE(screen->DBEdit1->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(screen->DBEdit1->isReadOnly());
}

TEST_F(VisitScreen, ClosingUnfiltersTheCandidatesAndPutsBackTheActiveMembers)
{
    club();
    visit(1, 1, 2, 6, 1);
    show();
    // The unit box is left on unit 2 first, so the member table is narrowed before the screen
    // closes.
    tabOutOfUnit();
    screen->imgFechar->clicked();
    testkit::waitEvents();
    EXPECT_FALSE(screen->isVisible());
    // Closing stops the filtering of the counsellor candidates but keeps their filter expression.
    EXPECT_FALSE(DM->DesbravadorVisita->filtered());
    EXPECT_EQ(DM->DesbravadorVisita->filter(), "idFuncaoClube <> 6 AND ativo=true");
    // The next screen on the members lists every active member, not the unit last chosen here.
    EXPECT_EQ(DM->Desbravador->filter(), "ativo=true");
    EXPECT_TRUE(DM->Desbravador->filtered());
    // The member count must equal the file's active rows and exceed 2, the number unit 2 offered,
    // which shows the unit filter is gone.
    EXPECT_EQ(QString::number(DM->Desbravador->recordCount()),
              stored("SELECT COUNT(*) FROM tb_desbravador WHERE ativo = 1").value(0));
    EXPECT_GT(DM->Desbravador->recordCount(), 2);
}

TEST_F(VisitScreen, ThePrintPictureShowsTheCurrentVisitInThePreview)
{
    club();
    // The first visit stores reason 2, and its preview marks the special box; the second, with
    // reason 1, marks the regular one.
    visit(1, 1, 1, 4, 2, 2, "Relato");
    visit(2, 2, 2, 6, 1);
    show();
    std::optional<rpt::Document> doc;
    ScriptedDialogs dialogs;
    // The preview is captured into doc instead of being shown, and the capture is installed again
    // before each preview.
    dialogs.onPreview(testkit::capture(&doc));
    click("btVisualizar");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->texts("lkDesbravador"), QStringList{"Ana Águia"});
    EXPECT_EQ(doc->texts("lbEspecial").join("").toStdString(), "[ X ] Especial");
    next();
    dialogs.onPreview(testkit::capture(&doc));
    click("btVisualizar");
    EXPECT_EQ(doc->texts("lkDesbravador").join("").toStdString(), "Fábio Falcão");
    EXPECT_EQ(doc->texts("lbRegular").join("").toStdString(), "[ X ] Regular");
}

} // namespace
