// The member's evaluation sheet and its period dialog.
#include "reports/URelCantinhoUnidadeDesbravador.h"
#include "reports/uSelecaoPeriodo.h"
#include "uRelatoriosDiversosFixture.h"

#include <QBuffer>
#include <QTest>

using cantinhotest::UnitCornerFolder;

namespace {

// Fixture for the evaluation sheet: one unit, two evaluation items and two members of that unit,
// plus a helper that drives the period dialog.
class EvaluationSheet : public UnitCornerFolder {
  public:
    void SetUp() override
    {
        UnitCornerFolder::SetUp();
        addUnit(1, "Águias");
        addItem(1, "Pontualidade", 10);
        addItem(2, "Uniforme", 10);
        // Member keys matter: the photo test names member 7's file 007.jpg.
        addMember(7, "Ana Souza", 1);
        addMember(8, "Bruno", 1);
    }

    // Opens the dialog on the member and period given and returns the previewed pages.
    std::optional<rpt::Document> run(int member, QDate from, QDate to, bool previewed = true)
    {
        // Zero leaves the member cursor where the test put it, which the deleted-member and
        // no-member tests rely on.
        if (member) {
            EXPECT_TRUE(DM->Desbravador->locate("idDesbravador", member));
        }
        std::optional<rpt::Document> doc;
        // The modal script must be registered before the dialog opens. It sets both pickers,
        // presses Visualizar and records whether the dialog closed afterwards.
        dialogs.onModal([&](QDialog& screen) {
            auto& d = dynamic_cast<TfrmSelecaoPeriodo&>(screen);
            d.datainicio->setDate(from);
            d.datafim->setDate(to);
            QTest::mouseClick(d.btVisualizar, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            closed = !d.isVisible();
        });
        // Without a capture, the returned optional stays empty.
        if (previewed)
            dialogs.onPreview(testkit::capture(&doc));
        AbreSelecaoPeriodo();
        // Lets queued events run so that the dialog and preview finish before the result is read.
        testkit::waitEvents();
        return doc;
    }

    testkit::ScriptedDialogs dialogs;
    bool closed = false;
};

// The member shown was deleted by another program: the dialog says so and prints no other member.
TEST_F(EvaluationSheet, AMemberDeletedElsewhereIsSaidGoneAndNothingIsPrinted)
{
    addGradedSheet(1, 7, {2024, 4, 1}, {{1, 5}});
    addGradedSheet(2, 8, {2024, 4, 2}, {{1, 6}});
    openModule();
    // The cursor rests on member 7 before the row is deleted behind it, so the dialog works from a
    // stale record.
    ASSERT_TRUE(DM->Desbravador->locate("idDesbravador", 7));
    sql(QStringList{"DELETE FROM tb_desbravador WHERE idDesbravador = 7"});
    // The single OK answers the message box; with previewed false, nothing is captured.
    dialogs.answer(ui::Answer::Ok);
    EXPECT_FALSE(run(0, {2024, 4, 1}, {2024, 4, 30}, false).has_value());
    EXPECT_EQ(dialogs.previewCount(), 0);
    ASSERT_EQ(dialogs.questionCount(), 1);
    EXPECT_EQ(dialogs.lastQuestion().text, "Este registro não existe mais: foi excluído fora desta tela.");
}

TEST_F(EvaluationSheet, ReadsTheMembersSheetsOfThePeriodOnly)
{
    addGradedSheet(1, 7, {2024, 3, 31}, {{1, 5}});
    addGradedSheet(2, 7, {2024, 4, 30}, {{1, 6}});
    addGradedSheet(3, 7, {2024, 4, 1}, {{1, 7}});
    addGradedSheet(4, 8, {2024, 4, 10}, {{1, 8}});
    addGradedSheet(5, 7, {2024, 5, 1}, {{1, 9}});
    openModule();
    ds::QueryDataSet consulta(DM->Conexao.get());
    // Sheet 1 is a day early, sheet 5 a day late and sheet 4 belongs to another member. Only
    // sheets 3 and 2 remain, ordered by date: 01/04 before 30/04.
    ConsultaFichasDesbravador(consulta, 7, {2024, 4, 1}, {2024, 4, 30});
    consulta.open();
    QStringList read;
    for (const db::Row& r : consulta.query().rows())
        read << r.at(1).toString() + " " + r.at(0).toString();
    EXPECT_EQ(read, (QStringList{"3 Ana Souza", "2 Ana Souza"}));
}

TEST_F(EvaluationSheet, PrintsTheMembersOwnUnitWhereverTheUnitListStands)
{
    addUnit(2, "Estrelas do Oriente");
    addMember(9, "Carla", 2);
    addGradedSheet(9, 9, {2024, 4, 6}, {{1, 7}});
    openModule();
    // The unit cursor stands on unit 1 while member 9 belongs to unit 2, and the sheet must still
    // show unit 2.
    ASSERT_TRUE(DM->Unidade->locate("idUnidade", 1));
    const auto doc = run(9, {2024, 4, 1}, {2024, 4, 30});
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(text(*doc, "dbUnidadeNome"), QStringLiteral("Estrelas do Oriente"));
}

TEST_F(EvaluationSheet, TheDialogOpensOnTheCurrentMonth)
{
    openModule();
    const struct {
        QDate today, from, to;
    } cases[] = {{{2024, 2, 29}, {2024, 2, 1}, {2024, 2, 29}},
                 {{2023, 2, 1}, {2023, 2, 1}, {2023, 2, 28}},
                 {{2024, 1, 31}, {2024, 1, 1}, {2024, 1, 31}}};
    for (const auto& c : cases) {
        db::setClock([c] { return QDateTime(c.today, QTime(8, 0)); });
        dialogs.onModal([&](QDialog& screen) {
            auto& d = dynamic_cast<TfrmSelecaoPeriodo&>(screen);
            EXPECT_EQ(d.size(), QSize(386, 203));
            EXPECT_EQ(d.lbTitulo->text(), "Selecione o Período");
            EXPECT_EQ(d.datainicio->date(), c.from);
            EXPECT_EQ(d.datafim->date(), c.to);
            // Closing with Fechar must hide the dialog and print nothing.
            QTest::mouseClick(d.btFechar, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            EXPECT_FALSE(d.isVisible());
        });
        AbreSelecaoPeriodo();
        testkit::waitEvents();
    }
    EXPECT_EQ(dialogs.previewCount(), 0);
}

TEST_F(EvaluationSheet, TwoSheetsPrintTwoBlocksAndThePeriodTotal)
{
    addGradedSheet(1, 7, {2024, 4, 13}, {{1, 9}, {2, 6}});
    // Sheet 2 is dated before sheet 1, so blocks print by date, not key: 10 + 8 = 18 on 06/04, 9 +
    // 6 = 15 on 13/04, and 33 for the period.
    addGradedSheet(2, 7, {2024, 4, 6}, {{1, 10}, {2, 8}});
    addGradedSheet(3, 7, {2024, 5, 4}, {{1, 1}}); // after the period
    addGradedSheet(4, 8, {2024, 4, 6}, {{1, 2}}); // another member
    openModule();
    const auto doc = run(7, {2024, 4, 1}, {2024, 4, 30});
    ASSERT_TRUE(doc.has_value());
    EXPECT_TRUE(closed);

    EXPECT_EQ(doc->texts("QRDBText1"), (QStringList{"06/04/2024", "13/04/2024"}));
    EXPECT_EQ(doc->texts("QRDBText2"), (QStringList{"Pontualidade", "Uniforme", "Pontualidade", "Uniforme"}));
    EXPECT_EQ(doc->texts("QRDBText3"), (QStringList{"10", "8", "9", "6"}));
    EXPECT_EQ(doc->texts("lbTotalSemana"),
              (QStringList{"Total de Pontos da Semana", "Total de Pontos da Semana"}));
    EXPECT_EQ(doc->texts("QRExpr1"), (QStringList{"18", "15"}));
    EXPECT_EQ(doc->texts("lbTotalPeriodo"), QStringList{"Total de Pontos do Período"});
    EXPECT_EQ(doc->texts("QRExpr2"), QStringList{"33"});

    // The header: the member, the unit and the period of the pickers.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"lbFicha", "FICHA DE AVALIAÇÃO"},
        {"lbCantinho", "Cantinho da Unidade"},
        {"lbPeriodoDe", "Período de"},
        {"qrPeriodoInicio", "01/04/2024"},
        {"lbA", "a"},
        {"qrPeriodoFim", "30/04/2024"},
        {"lbDesbravador", "Desbravador: "},
        {"dbDesbravadorNome", "Ana Souza"},
        {"lbUnidade", "Unidade: "},
        {"dbUnidadeNome", "Águias"},
        {"lbData", "Data"},
        {"lbItem", "Item Avaliado"},
        {"lbPontuacao", "Pontuação"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(*doc, c.name), QString::fromUtf8(c.text)) << c.name;
    // No footer text.
    EXPECT_EQ(doc->count("sdRodapeGeradoEm"), 0);
    EXPECT_EQ(doc->count("lbClubeDesbravadores"), 0);
}

TEST_F(EvaluationSheet, ASheetSavedTwiceAndASheetWithoutGrades)
{
    addGradedSheet(1, 7, {2024, 4, 6}, {{1, 10}, {2, 8}});
    // The extra grades on sheet 1, for items 1 and 2, print as further lines: 10 + 8 + 7 + 5 = 30.
    addGrade(901, 1, 1, 7); // the second grading of the same sheet
    addGrade(902, 1, 2, 5);
    addSheet(2, 7, {2024, 4, 13});                         // never graded
    // Item 9 is in no catalogue, so its 6 prints no line and adds nothing: the sheet totals 4 and
    // the period 30 + 0 + 4 = 34.
    addGradedSheet(3, 7, {2024, 4, 20}, {{1, 4}, {9, 6}}); // item 9 left the catalogue
    openModule();
    const auto doc = run(7, {2024, 4, 1}, {2024, 4, 30});
    ASSERT_TRUE(doc.has_value());
    // The sheet without grades prints its header with its own date, no lines and a total of 0.
    EXPECT_EQ(doc->texts("QRDBText1"), (QStringList{"06/04/2024", "13/04/2024", "20/04/2024"}));
    EXPECT_EQ(doc->texts("QRDBText3"), (QStringList{"10", "8", "7", "5", "4"}));
    EXPECT_EQ(doc->texts("QRExpr1"), (QStringList{"30", "0", "4"}));
    EXPECT_EQ(doc->texts("QRExpr2"), QStringList{"34"});
}

TEST_F(EvaluationSheet, BothDatesAreInclusive)
{
    const struct {
        QDate date;
        bool listed;
    } cases[] = {{{2024, 3, 31}, false}, {{2024, 4, 1}, true}, {{2024, 4, 30}, true}, {{2024, 5, 1}, false}};
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        // Each sheet's points equal its key, so a period total of 5 shows that exactly sheets 2
        // and 3 were read.
        addGradedSheet(id, 7, c.date, {{1, id}});
    }
    openModule();
    const auto doc = run(7, {2024, 4, 1}, {2024, 4, 30});
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->texts("QRDBText1"), (QStringList{"01/04/2024", "30/04/2024"}));
    EXPECT_EQ(doc->texts("QRExpr2"), QStringList{"5"});
}

TEST_F(EvaluationSheet, AMemberWithoutSheetsPrintsTheHeadersOnly)
{
    // The only sheet is dated in March, outside the period.
    addGradedSheet(1, 7, {2024, 3, 6}, {{1, 10}});
    openModule();
    const auto doc = run(7, {2024, 4, 1}, {2024, 4, 30});
    ASSERT_TRUE(doc.has_value());
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(doc->count("lbFicha"), 1);
    EXPECT_EQ(doc->count("lbItem"), 1);
    EXPECT_EQ(doc->count("QRdetail"), 0);
    EXPECT_EQ(doc->count("QRDBText1"), 0);
    EXPECT_EQ(doc->count("QRExpr1"), 0);
    EXPECT_EQ(doc->count("QRExpr2"), 0);
}

TEST_F(EvaluationSheet, WithoutAMemberItSaysSoAndCloses)
{
    sql("DELETE FROM tb_desbravador");
    openModule();
    dialogs.answer(ui::Answer::Ok);
    const auto doc = run(0, {2024, 4, 1}, {2024, 4, 30}, false);
    EXPECT_FALSE(doc.has_value());
    // The dialog closes after the message, even though nothing is printed.
    EXPECT_TRUE(closed);
    EXPECT_EQ(dialogs.previewCount(), 0);
    ASSERT_EQ(dialogs.questionCount(), 1);
    EXPECT_EQ(dialogs.lastQuestion().text, "Nenhum desbravador foi selecionado.");
    EXPECT_EQ(dialogs.lastQuestion().caption, "Erro");
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Stop);
    EXPECT_EQ(dialogs.lastQuestion().buttons, ui::Buttons::Ok);
}

TEST_F(EvaluationSheet, AMemberNotYetSavedIsNoMember)
{
    openModule();
    // The record being inserted has no saved key, so it counts as no member; cancel leaves the
    // table as it was.
    DM->Desbravador->insert();
    dialogs.answer(ui::Answer::Ok);
    const auto doc = run(0, {2024, 4, 1}, {2024, 4, 30}, false);
    EXPECT_FALSE(doc.has_value());
    EXPECT_EQ(dialogs.lastQuestion().text, "Nenhum desbravador foi selecionado.");
    DM->Desbravador->cancel();
}

TEST_F(EvaluationSheet, ThePhotoIsTheMembersFileOrThePlaceholder)
{
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPG");
    // Member 7's photo file is named by its key padded to three digits. Member 8 has no file and
    // gets the placeholder image.
    makeFile("img/dbv/007.jpg", bytes);
    QImage none(20, 20, QImage::Format_RGB32);
    none.fill(Qt::gray);
    QByteArray noneBytes;
    QBuffer noneBuffer(&noneBytes);
    noneBuffer.open(QIODevice::WriteOnly);
    none.save(&noneBuffer, "JPG");
    makeFile("img/dbv/semfoto.jpg", noneBytes);
    openModule();

    const struct {
        int member;
        QSize size;
    } cases[] = {{7, {60, 80}}, {8, {20, 20}}};
    for (const auto& c : cases) {
        const auto doc = run(c.member, {2024, 4, 1}, {2024, 4, 30});
        ASSERT_TRUE(doc.has_value());
        const rpt::PlacedItem* picture = item(*doc, "imgDesbravador");
        ASSERT_NE(picture, nullptr) << c.member;
        // The picture keeps its own pixel size, while its box on the page is 130 by 150 in both
        // cases.
        EXPECT_EQ(picture->picture.size(), c.size) << c.member;
        EXPECT_EQ(picture->rect.size(), QSizeF(130, 150));
    }
}

TEST_F(EvaluationSheet, ManySheetsRunOverPagesWithTheHeaderOnEach)
{
    for (int i = 1; i <= 20; ++i)
        addGradedSheet(i, 7, QDate(2024, 1, 1).addDays(i), {{1, 1}, {2, 1}});
    openModule();
    const auto doc = run(7, {2024, 1, 1}, {2024, 12, 31});
    ASSERT_TRUE(doc.has_value());
    ASSERT_GE(doc->pageCount(), 2);
    EXPECT_EQ(doc->count("lbFicha"), doc->pageCount());
    EXPECT_EQ(doc->count("lbItem"), doc->pageCount());
    EXPECT_EQ(doc->count("QRExpr1"), 20);
    EXPECT_EQ(doc->texts("QRExpr2"), QStringList{"40"});
}

} // namespace
