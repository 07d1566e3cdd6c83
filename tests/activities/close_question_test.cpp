// The close picture of the activity and asset screens: a new row with nothing typed goes
// without a question, Yes on a typed row does what the save picture does (the minutes and the
// events then stay open on their participants), and the calendar's report panel edits only an existing item.
// Driven by clicks and keys, checked on the file.
#include "activities/uCronograma.h"
#include "activities/uEvento.h"
#include "activities/uLivroAta.h"
#include "activities/uPatrimonio.h"
#include "data/uTabelas.h"
#include "platform/ui/ErrorGuard.h"
#include "uPatrimonioFixture.h"

#include <functional>

using testkit::ScriptedDialogs;

namespace {

class CloseQuestion;

// One record screen: how it opens, one field typed after "Novo", its close picture, the rows it
// writes, the answers to what its save says after the save question, and whether the save's next
// step keeps it open.
struct Screen {
    const char* name;
    std::function<QWidget*(CloseQuestion&)> open;
    std::function<void(CloseQuestion&)> typeOne;
    const char* closePicture;
    const char* select;
    QStringList saved;
    QList<ui::Answer> then;
    bool staysOpen = false;
};

class CloseQuestion : public patrimoniotest::AssetFolder,
                      public ::testing::WithParamInterface<std::tuple<int, bool>> {
  public:
    template <typename T> T* shown() const { return static_cast<T*>(screen_.data()); }
};

const Screen kScreens[] = {
    {"minutes",
     [](CloseQuestion& t) -> QWidget* { return t.show<TfrmLivroAta>(); },
     [](CloseQuestion& t) { CloseQuestion::retype(t.shown<TfrmLivroAta>()->DBEdit3, "Sede"); },
     "imgSair",
     "SELECT idAta, dtata, local FROM tb_ata",
     {"1|null|Sede"},
     {ui::Answer::Ok},
     true},
    {"events",
     [](CloseQuestion& t) -> QWidget* { return t.show<TfrmEvento>(); },
     [](CloseQuestion& t) { CloseQuestion::retype(t.shown<TfrmEvento>()->DBEdit2, "Campori"); },
     "imgSair",
     "SELECT idEvento, Descricao FROM tb_evento",
     {"1|CAMPORI"},
     {ui::Answer::Ok},
     true},
    {"assets",
     [](CloseQuestion& t) -> QWidget* { return t.show<TfrmPatrimonio>(); },
     [](CloseQuestion& t) { CloseQuestion::retype(t.shown<TfrmPatrimonio>()->DBEdit2, "MESA"); },
     "imgFechar",
     "SELECT idPatrimonio, Descricao FROM tb_patrimonio",
     {"1|MESA"},
     {}},
    {"calendar",
     [](CloseQuestion& t) -> QWidget* { return t.show<TfrmCronograma>(); },
     [](CloseQuestion& t) { CloseQuestion::retype(t.shown<TfrmCronograma>()->DBEdit2, "ACAMPAMENTO"); },
     "imgFechar",
     "SELECT idCronograma, descricao, ano, relatorio FROM tb_cronograma",
     {"1|ACAMPAMENTO|2024|null"},
     {}},
};

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, bool>>& info)
{
    return std::string(kScreens[std::get<0>(info.param)].name) +
           (std::get<1>(info.param) ? "_typed" : "_untouched");
}

// Novo, then the close picture: with nothing typed the row goes without a word; with one field
// typed, Yes stores what the save picture stores.
TEST_P(CloseQuestion, NewThenClose)
{
    const Screen& c = kScreens[std::get<0>(GetParam())];
    const bool typed = std::get<1>(GetParam());
    QWidget* s = c.open(*this);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(stored(c.select).isEmpty());
    click("btnovo");
    if (!typed) {
        ScriptedDialogs script; // no answer scripted: any question fails the test
        click(c.closePicture);
        EXPECT_EQ(script.questionCount(), 0);
        EXPECT_FALSE(s->isVisible());
        EXPECT_TRUE(stored(c.select).isEmpty());
        return;
    }
    c.typeOne(*this);
    testkit::answerSaveQuestion(
        ui::Answer::Yes, [&] { click(c.closePicture); }, c.then);
    EXPECT_EQ(stored(c.select), c.saved);
    EXPECT_EQ(s->isVisible(), c.staysOpen);
}

INSTANTIATE_TEST_SUITE_P(ActivityScreens, CloseQuestion,
                         ::testing::Combine(::testing::Range(0, int(std::size(kScreens))), ::testing::Bool()),
                         caseName);

class SavePicture : public CloseQuestion {};

TEST_P(SavePicture, StoresWhatTheCloseQuestionStores)
{
    const Screen& c = kScreens[std::get<0>(GetParam())];
    c.open(*this);
    click("btnovo");
    c.typeOne(*this);
    testkit::answerSaveQuestion(
        ui::Answer::Yes, [&] { click("btSalvar"); }, c.then);
    EXPECT_EQ(stored(c.select), c.saved);
}

INSTANTIATE_TEST_SUITE_P(ActivityScreens, SavePicture,
                         ::testing::Combine(::testing::Range(0, int(std::size(kScreens))),
                                            ::testing::Values(true)),
                         caseName);

// A date that is no date, typed into a new minute or event, then the close picture and Yes: the
// save cannot be done, so the screen stays open with the message and the date as typed, and
// nothing is stored.
TEST_F(CloseQuestion, AnInvalidDateThenCloseAndYesKeepsTheScreenOpenWithTheMessage)
{
    const struct {
        const char* name;
        std::function<QWidget*(CloseQuestion&)> open;
        std::function<QLineEdit*(CloseQuestion&)> date;
        const char* select;
    } cases[] = {
        {"minutes", [](CloseQuestion& t) -> QWidget* { return t.show<TfrmLivroAta>(); },
         [](CloseQuestion& t) -> QLineEdit* { return t.shown<TfrmLivroAta>()->DBEdit4; },
         "SELECT idAta FROM tb_ata"},
        {"events", [](CloseQuestion& t) -> QWidget* { return t.show<TfrmEvento>(); },
         [](CloseQuestion& t) -> QLineEdit* { return t.shown<TfrmEvento>()->DBEdit3; },
         "SELECT idEvento FROM tb_evento"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delete screen_;
        QWidget* s = c.open(*this);
        click("btnovo");
        retype(c.date(*this), "31022026");
        ScriptedDialogs script;
        script.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
        try {
            click("imgSair");
        } catch (const std::exception& e) { // as the program's error guard
            ui::showError(ui::errorText(e));
        }
        ASSERT_EQ(script.questionCount(), 2);
        EXPECT_EQ(script.lastQuestion().text.toStdString(), "'31/02/2026' não é uma data válida.");
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(c.date(*this)->text(), "31/02/2026");
        EXPECT_TRUE(stored(c.select).isEmpty());
        retype(c.date(*this), "28022026"); // mended, so that the screen can go
    }
}

// A minute saved on closing stays open on its participants, and one chosen there is the new
// minute's.
TEST_F(CloseQuestion, MinutesSavedOnClosingWaitForTheirParticipants)
{
    member(7, "Bruno");
    auto* s = show<TfrmLivroAta>();
    click("btnovo");
    retype(s->DBEdit4, "15052024");
    const QVector<ui::Question> asked =
        testkit::answerSaveQuestion(ui::Answer::Yes, [&] { click("imgSair"); }, {ui::Answer::Ok});
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].text.toStdString(), "Informe ao lado os participantes da reunião.");
    ASSERT_TRUE(s->isVisible());
    EXPECT_TRUE(visible("DBLookupComboBox1"));
    EXPECT_TRUE(visible("imgSelecionar"));
    EXPECT_EQ(stored("SELECT idAta, dtata FROM tb_ata"), QStringList{"1|2024-05-15"});
    {
        ScriptedDialogs script; // saved: closing now asks nothing
        click("imgSair");
    }
    EXPECT_FALSE(s->isVisible());
}

// An event saved on closing stays open on its participants, and one added there is the new
// event's.
TEST_F(CloseQuestion, EventsSavedOnClosingWaitForTheirParticipants)
{
    member(7, "Bruno");
    sql("INSERT INTO tb_evento (idEvento, Descricao) VALUES (1, 'ACAMPAMENTO')");
    auto* s = show<TfrmEvento>();
    click("btnovo");
    retype(s->DBEdit2, "Campori");
    const QVector<ui::Question> asked =
        testkit::answerSaveQuestion(ui::Answer::Yes, [&] { click("imgSair"); }, {ui::Answer::Ok});
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].text.toStdString(), "Informe ao lado os participantes do Evento.");
    ASSERT_TRUE(s->isVisible());
    for (const char* control : {"DBLookupComboBox1", "imgSelecionar", "DBLookupListBox1"})
        EXPECT_TRUE(visible(control)) << control;
    EXPECT_TRUE(s->imgSelecionar->isEnabled());
    EXPECT_EQ(stored("SELECT idEvento, Descricao FROM tb_evento"),
              (QStringList{"1|ACAMPAMENTO", "2|CAMPORI"}));
    {
        ScriptedDialogs script; // no answer scripted: any question fails the test
        click("imgSelecionar");
        click("imgSair");
    }
    EXPECT_EQ(stored("SELECT idEvento, idDesbravador FROM tb_desbravador_evento"), QStringList{"2|7"});
    EXPECT_FALSE(s->isVisible());
}

// The report panel writes the report of the item shown: on an empty calendar its edits take no
// typing and nothing is asked or stored on closing; on an item, Yes stores the report typed.
TEST_F(CloseQuestion, TheReportPanelEditsTheCurrentItemOnly)
{
    auto* s = show<TfrmCronograma>();
    click("btRelatorio");
    ASSERT_TRUE(s->pnRelatorio->isVisible());
    for (QWidget* edit : {static_cast<QWidget*>(s->DBMemo1), static_cast<QWidget*>(s->DBEdit4)}) {
        edit->setFocus();
        testkit::typeText(edit, "10");
    }
    EXPECT_EQ(s->DBMemo1->toPlainText(), "");
    EXPECT_EQ(DM->Cronograma->state(), ds::State::Browse);
    EXPECT_TRUE(visible("btEditarRelatorio"));
    EXPECT_FALSE(visible("btSalvarRelatorio"));
    {
        ScriptedDialogs script; // no answer scripted: any question fails the test
        click("imgFechar");
    }
    EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(stored("SELECT idCronograma FROM tb_cronograma").isEmpty());
}

TEST_F(CloseQuestion, TheReportTypedOnAnItemIsStoredByYesOnClosing)
{
    sql("INSERT INTO tb_cronograma (idCronograma, descricao, dataprevistainicio, dataprevistafim, ano) "
        "VALUES (4, 'ACAMPAMENTO', '2024-05-10', '2024-05-10', 2024)");
    auto* s = show<TfrmCronograma>();
    click("btRelatorio");
    s->DBMemo1->setFocus();
    testkit::typeText(s->DBMemo1, "Foi bom");
    EXPECT_EQ(DM->Cronograma->state(), ds::State::Edit);
    EXPECT_TRUE(visible("btSalvarRelatorio"));
    testkit::answerSaveQuestion(ui::Answer::Yes, [&] { click("imgFechar"); });
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(stored("SELECT idCronograma, descricao, relatorio FROM tb_cronograma"),
              QStringList{"4|ACAMPAMENTO|Foi bom"});
}

} // namespace
