// The close picture of the record screens: a new row with nothing typed goes without a
// question, Yes on a typed row does what the save picture does, and a row without its member or
// its catalogue item is refused before any question. Driven by clicks and keys, checked on the
// file.
#include "data/uTabelas.h"
#include "records/uCantinhoUnidade.h"
#include "records/uClasse.h"
#include "records/uEmblemas.h"
#include "records/uEspecialidade.h"
#include "records/uUnidade.h"
#include "uUnidadeFixture.h"

#include <functional>

using testkit::ScriptedDialogs;

namespace unidadetest {
namespace {

class CloseQuestion;

// One record screen: how it opens, what is chosen before "Novo", one field typed after it,
// its close picture, and the rows it writes.
struct Screen {
    const char* name;
    std::function<QWidget*(CloseQuestion&)> open;
    std::function<void(CloseQuestion&)> beforeNew; // may be empty
    std::function<void(CloseQuestion&)> typeOne;
    const char* closePicture;
    const char* select;
    QStringList before;
    QStringList saved;
    bool staysOpen = false; // the save's next step needs the screen
};

class CloseQuestion : public ScreenFolder, public ::testing::WithParamInterface<std::tuple<int, bool>> {
  public:
    void SetUp() override
    {
        ScreenFolder::SetUp();
        sql(QStringList{"INSERT INTO tb_unidade (idUnidade, Nome) VALUES (1, 'LOBOS')",
                        "INSERT INTO tb_desbravador (idDesbravador, Nome, idUnidade, ativo) VALUES "
                        "(3, 'ANA', 1, 1), (7, 'BRUNO', 1, 1)",
                        "INSERT INTO tb_item_ficha_avaliacao (idItemAvaliacao, Descricao, descPtMaximo, "
                        "ptMaximo, descPtMinimo, ptMinimo, ativo) VALUES "
                        "(1, 'Pontualidade', 'Chegou cedo', 10, 'Atrasado', 0, 1)"});
    }

    // Chooses the entry with that text in the combo's list with the mouse.
    void choose(QComboBox* combo, const QString& text)
    {
        combo->setFocus();
        testkit::waitEvents();
        const int row = combo->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        pick(combo, row);
        ASSERT_EQ(combo->currentText(), text);
    }
    template <typename T> T* shown() const { return static_cast<T*>(screen()); }
};

const Screen kScreens[] = {
    {"units",
     [](CloseQuestion& t) -> QWidget* { return t.open<TfrmUnidade>(); },
     {},
     [](CloseQuestion& t) { testkit::typeText(t.shown<TfrmUnidade>()->DBEdit2, "ÁGUIAS"); },
     "imgFechar",
     "SELECT idUnidade, Nome FROM tb_unidade ORDER BY idUnidade",
     {"1|LOBOS"},
     {"1|LOBOS", "2|ÁGUIAS"}},
    {"unit corner",
     [](CloseQuestion& t) -> QWidget* { return t.open<TfrmCantinhoUnidade>(); },
     {},
     [](CloseQuestion& t) {
         t.choose(t.shown<TfrmCantinhoUnidade>()->DBLookupComboBox1, "LOBOS");
         t.choose(t.shown<TfrmCantinhoUnidade>()->DBLookupComboBox2, "BRUNO");
     },
     "imgSair",
     "SELECT idFichaAvaliacao, dtAvaliacao, idDesbravador FROM tb_ficha_avaliacao",
     {},
     {"1|null|7"},
     true},
    {"emblems",
     [](CloseQuestion& t) -> QWidget* { return t.open<TfrmEmblema>(); },
     [](CloseQuestion& t) { t.choose(t.shown<TfrmEmblema>()->DBLookupComboBox1, "BRUNO"); },
     [](CloseQuestion& t) { t.choose(t.shown<TfrmEmblema>()->DBLookupComboBox3, "Lenço"); },
     "imgSair",
     "SELECT idDesbravadorEmblema, idDesbravador, idEmblema, dtInvestidura FROM tb_desbravador_emblema",
     {},
     {"1|7|1|null"}},
    {"specialties",
     [](CloseQuestion& t) -> QWidget* { return t.open<TfrmEspecialidade>(); },
     [](CloseQuestion& t) { t.choose(t.shown<TfrmEspecialidade>()->DBLookupComboBox4, "BRUNO"); },
     [](CloseQuestion& t) {
         t.choose(t.shown<TfrmEspecialidade>()->DBLookupComboBox2, "Artes e Habilidades Manuais");
         t.choose(t.shown<TfrmEspecialidade>()->DBLookupComboBox3, "Caligrafia");
     },
     "imgFechar",
     "SELECT idDesbravadorEspecialidade, idDesbravador, idEspecialidade, dtInicio, dtInvestidura "
     "FROM tb_desbravador_especialidade",
     {},
     {"1|7|9|null|null"}},
    {"classes",
     [](CloseQuestion& t) -> QWidget* { return t.open<TfrmClasse>(); },
     [](CloseQuestion& t) { t.choose(t.shown<TfrmClasse>()->DBLookupComboBox1, "BRUNO"); },
     [](CloseQuestion& t) {
         t.choose(t.shown<TfrmClasse>()->DBLookupComboBox2, "Classes Regulares");
         t.choose(t.shown<TfrmClasse>()->DBLookupComboBox3, "Companheiro");
     },
     "imgFechar",
     "SELECT idDesbravadorClasse, idDesbravador, idClasse, dtInicio, dtInvestidura FROM "
     "tb_desbravador_classe",
     {},
     {"1|7|2|null|null"}},
};

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, bool>>& info)
{
    std::string name = kScreens[std::get<0>(info.param)].name;
    for (char& c : name)
        if (c == ' ')
            c = '_';
    return name + (std::get<1>(info.param) ? "_typed" : "_untouched");
}

// Novo, then the close picture: with nothing typed the row goes without a word; with one field
// typed, Yes stores what the save picture stores (the same rows, read from the file, whichever
// way the user saves).
TEST_P(CloseQuestion, NewThenClose)
{
    const Screen& c = kScreens[std::get<0>(GetParam())];
    const bool typed = std::get<1>(GetParam());
    QWidget* s = c.open(*this);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(rows(c.select), c.before);
    if (c.beforeNew)
        c.beforeNew(*this);
    click("btnovo");
    if (!typed) {
        ScriptedDialogs script; // no answer scripted: any question fails the test
        click(c.closePicture);
        EXPECT_EQ(script.questionCount(), 0);
        EXPECT_FALSE(s->isVisible());
        EXPECT_EQ(rows(c.select), c.before);
        return;
    }
    c.typeOne(*this);
    testkit::answerSaveQuestion(ui::Answer::Yes, [&] { click(c.closePicture); });
    EXPECT_EQ(rows(c.select), c.saved);
    EXPECT_EQ(s->isVisible(), c.staysOpen);
}

INSTANTIATE_TEST_SUITE_P(RecordScreens, CloseQuestion,
                         ::testing::Combine(::testing::Range(0, int(std::size(kScreens))), ::testing::Bool()),
                         caseName);

// The save picture stores the same rows as Yes on closing.
class SavePicture : public CloseQuestion {};

TEST_P(SavePicture, StoresWhatTheCloseQuestionStores)
{
    const Screen& c = kScreens[std::get<0>(GetParam())];
    c.open(*this);
    if (c.beforeNew)
        c.beforeNew(*this);
    click("btnovo");
    c.typeOne(*this);
    testkit::answerSaveQuestion(ui::Answer::Yes, [&] { click("btSalvar"); });
    EXPECT_EQ(rows(c.select), c.saved);
}

INSTANTIATE_TEST_SUITE_P(RecordScreens, SavePicture,
                         ::testing::Combine(::testing::Range(0, int(std::size(kScreens))),
                                            ::testing::Values(true)),
                         caseName);

// A new row without its catalogue item (or member) is refused, by the save picture and by the
// close picture alike, before any save question: the screen stays open with what was typed.
struct Refusal {
    const char* name;
    int screen;                               // in kScreens
    std::function<void(CloseQuestion&)> type; // everything but the missing item
    const char* text;
    const char* caption;
    const char* dateField; // the date typed, still in the row
};

const Refusal kRefusals[] = {
    {"specialty without its specialty", 3,
     [](CloseQuestion& t) {
         auto* s = t.shown<TfrmEspecialidade>();
         t.choose(s->DBLookupComboBox2, "Artes e Habilidades Manuais");
         s->DBEdit7->setFocus();
         testkit::typeText(s->DBEdit7, "03032024");
     },
     "Selecione a especialidade.", "Especialidade não Informada", "dtInicio"},
    {"class without its class", 4,
     [](CloseQuestion& t) {
         auto* s = t.shown<TfrmClasse>();
         t.choose(s->DBLookupComboBox2, "Classes Regulares");
         s->DBEdit7->setFocus();
         testkit::typeText(s->DBEdit7, "01022024");
     },
     "Selecione a classe.", "Classe não Informada", "dtInicio"},
    {"emblem without its emblem", 2,
     [](CloseQuestion& t) {
         auto* s = t.shown<TfrmEmblema>();
         s->DBEdit2->setFocus();
         testkit::typeText(s->DBEdit2, "12052024");
     },
     "Selecione o emblema.", "Emblema não Informado", "dtInvestidura"},
};

class Refused : public CloseQuestion {};

TEST_P(Refused, ARowWithoutItsItemIsRefusedBeforeAnyQuestion)
{
    const Refusal& r = kRefusals[std::get<0>(GetParam())];
    const bool closing = std::get<1>(GetParam());
    const Screen& c = kScreens[r.screen];
    QWidget* s = c.open(*this);
    c.beforeNew(*this);
    click("btnovo");
    r.type(*this);
    {
        ScriptedDialogs script;
        script.answer(ui::Answer::Ok);
        click(QString::fromLatin1(closing ? c.closePicture : "btSalvar"));
        ASSERT_EQ(script.questionCount(), 1);
        EXPECT_EQ(script.lastQuestion().text.toStdString(), r.text);
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), r.caption);
        EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
    }
    EXPECT_TRUE(s->isVisible());
    ds::DataSet* row = nullptr;
    for (ds::DataSet* d : {static_cast<ds::DataSet*>(DM->DesbravadorEspecialidade),
                           static_cast<ds::DataSet*>(DM->DesbravadorClasse),
                           static_cast<ds::DataSet*>(DM->DesbravadorEmblema)})
        if (d->state() == ds::State::Insert)
            row = d;
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->fieldByName(QString::fromLatin1(r.dateField))->isNull()); // what was typed stays
    EXPECT_EQ(rows(c.select), c.before);
}

INSTANTIATE_TEST_SUITE_P(RecordScreens, Refused,
                         ::testing::Combine(::testing::Range(0, int(std::size(kRefusals))),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             std::string name = kRefusals[std::get<0>(info.param)].name;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name + (std::get<1>(info.param) ? "_closing" : "_saving");
                         });

// The member photo of the emblems and specialties screens is the chosen member's: empty while
// the member combo shows none, whatever member another screen left current.
class MemberPhoto : public CloseQuestion {
  public:
    void SetUp() override
    {
        CloseQuestion::SetUp();
        QDir(folder()).mkpath(QStringLiteral("img/dbv"));
        QImage placeholder(50, 50, QImage::Format_RGB888), bruno(30, 40, QImage::Format_RGB888);
        placeholder.fill(Qt::gray);
        bruno.fill(Qt::blue);
        image::writeJpegFile(placeholder, programFile(QStringLiteral("img/dbv/semfoto.jpg")), 90);
        image::writeJpegFile(bruno, programFile(QStringLiteral("img/dbv/007.jpg")), 90);
    }
    static QSize shownSize(ui::Picture* p) { return p->isEmpty() ? QSize() : p->pixmap().size(); }
};

TEST_F(MemberPhoto, EmblemsRefuseNewWithoutAMemberAndShowOnlyTheChosenMembersPhoto)
{
    auto* s = open<TfrmEmblema>();
    ASSERT_TRUE(DM->Desbravador->locate(QStringLiteral("idDesbravador"), 7));
    EXPECT_EQ(s->DBLookupComboBox1->currentText(), "");
    EXPECT_EQ(shownSize(s->foto), QSize());
    {
        ScriptedDialogs script;
        script.answer(ui::Answer::Ok);
        click("btnovo");
        ASSERT_EQ(script.questionCount(), 1);
        EXPECT_EQ(script.lastQuestion().text.toStdString(), "Selecione primeiro o desbravador.");
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Desbravador não Informado");
    }
    EXPECT_EQ(DM->DesbravadorEmblema->state(), ds::State::Browse);
    EXPECT_EQ(shownSize(s->foto), QSize());

    choose(s->DBLookupComboBox1, "BRUNO");
    EXPECT_EQ(shownSize(s->foto), QSize(30, 40));
    click("btnovo");
    ASSERT_EQ(DM->DesbravadorEmblema->state(), ds::State::Insert);
    EXPECT_EQ(s->DBLookupComboBox1->currentText(), "BRUNO");
    EXPECT_EQ(DM->DesbravadorEmblemaidDesbravador->asInteger(), 7);
    EXPECT_EQ(shownSize(s->foto), QSize(30, 40));
    choose(s->DBLookupComboBox1, "ANA");
    EXPECT_EQ(DM->DesbravadorEmblemaidDesbravador->asInteger(), 3);
    EXPECT_EQ(shownSize(s->foto), QSize(50, 50));
}

TEST_F(MemberPhoto, SpecialtiesPickerClosedWithEscShowsNoPhotoAndNoList)
{
    sql("INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
        "idEspecialidade) VALUES (1, 7, 9)");
    auto* s = open<TfrmEspecialidade>();
    ASSERT_TRUE(DM->Desbravador->locate(QStringLiteral("idDesbravador"), 7));
    s->DBLookupComboBox4->setFocus();
    s->DBLookupComboBox4->showPopup();
    testkit::waitEvents();
    QTest::keyClick(s->DBLookupComboBox4->view(), Qt::Key_Escape);
    testkit::waitEvents();
    EXPECT_EQ(s->DBLookupComboBox4->currentText(), "");
    EXPECT_EQ(shownSize(s->foto), QSize());
    EXPECT_EQ(DM->DesbravadorEspecialidade->filter(), "idDesbravador = 0");

    choose(s->DBLookupComboBox4, "BRUNO");
    EXPECT_EQ(shownSize(s->foto), QSize(30, 40));
    EXPECT_EQ(DM->DesbravadorEspecialidade->filter(), "idDesbravador = 7");
}

// The unit corner saved on closing stays on the grading of the sheet just saved, and the
// grade typed there is that sheet's.
TEST_F(CloseQuestion, UnitCornerSavedOnClosingIsGradedBeforeItCloses)
{
    auto* s = open<TfrmCantinhoUnidade>();
    click("btnovo");
    choose(s->DBLookupComboBox1, "LOBOS");
    choose(s->DBLookupComboBox2, "BRUNO");
    testkit::typeText(s->DBEdit2, "15052024");
    testkit::answerSaveQuestion(ui::Answer::Yes, [&] { click("imgSair"); });
    ASSERT_TRUE(s->isVisible());
    EXPECT_TRUE(s->GroupBox2->isVisible());
    EXPECT_FALSE(s->pnControle->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), s->Memo1);
    EXPECT_EQ(s->Label6->text().toStdString(), "Pontualidade");

    testkit::typeText(s->Memo1, "10");
    testkit::pressKey(s->Memo1, Qt::Key_Return);
    testkit::waitEvents();
    EXPECT_EQ(rows("SELECT idFichaAvaliacao, idItemAvaliacao, pontuacao FROM tb_ficha_avaliacao_item"),
              QStringList{"1|1|10"});
    EXPECT_TRUE(s->pnControle->isVisible());
    {
        ScriptedDialogs script; // graded: nothing left to ask
        click("imgSair");
    }
    EXPECT_FALSE(s->isVisible());
}

} // namespace
} // namespace unidadetest
