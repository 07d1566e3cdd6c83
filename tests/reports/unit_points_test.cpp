// The unit points report on the page model.
#include "reports/TelaSelecao.h"
#include "reports/uSelecionaUnidadePeriodo.h"
#include "reports/uUnidadePontuacaoImpressao.h"
#include "uRelatoriosDiversosFixture.h"

#include <QBuffer>

using cantinhotest::UnitCornerFolder;

namespace {

// The default period is one whole month; a sheet dated after kFim is left out, as the empty-unit
// test shows.
const QDate kInicio(2024, 4, 1);
const QDate kFim(2024, 4, 30);

// Two units and two evaluation items worth up to 10 each; members and sheets come per test, before
// openModule.
class UnitPoints : public UnitCornerFolder {
  public:
    void SetUp() override
    {
        UnitCornerFolder::SetUp();
        addUnit(1, "Águias");
        addUnit(2, "Falcões");
        addItem(1, "Pontualidade", 10);
        addItem(2, "Uniforme", 10);
    }

    // Renders for the unit DM.Unidade sits on, as the dialog hands the report over.
    rpt::Document preview(int unit, QDate from = kInicio, QDate to = kFim)
    {
        return previewUnitPrintout<TfrmUnidadePontuacao>(unit, from, to);
    }
};

TEST_F(UnitPoints, PrintsEachMemberWithPointsAndTheUnitTotal)
{
    addMember(1, "Bruno", 1);
    addMember(2, "Ana", 1);
    // Member 1 scores 10 + 8 + 9 + 10 = 37 over two sheets and member 2 scores 4 + 3 = 7, so the
    // unit total is 44.
    addGradedSheet(1, 1, {2024, 4, 6}, {{1, 10}, {2, 8}});
    addGradedSheet(2, 1, {2024, 4, 13}, {{1, 9}, {2, 10}});
    addGradedSheet(3, 2, {2024, 4, 13}, {{1, 4}, {2, 3}});
    openModule();
    const rpt::Document doc = preview(1);

    ASSERT_EQ(doc.pageCount(), 1);
    // Ana prints before Bruno, though Bruno was added first.
    EXPECT_EQ(doc.texts("QRDBText1"), (QStringList{"Ana", "Bruno"}));
    EXPECT_EQ(doc.texts("QRDBText2"), (QStringList{"7", "37"})); // whole numbers, no decimals
    EXPECT_EQ(doc.texts("lbTotal"), QStringList{"TOTAL DE PONTOS DA UNIDADE:"});
    EXPECT_EQ(doc.texts("QRExpr1"), QStringList{"44"});
    const rpt::PlacedItem* points = item(doc, "QRDBText2");
    ASSERT_NE(points, nullptr);
    EXPECT_TRUE(points->alignment & Qt::AlignRight);
    // The total follows the last row.
    EXPECT_GT(item(doc, "QRExpr1")->rect.top(), doc.pages[0].findAll("QRDBText1").last()->rect.top());
}

TEST_F(UnitPoints, TitleHoldsTheClubTheUnitAndThePeriod)
{
    addMember(1, "Ana", 2);
    addGradedSheet(1, 1, {2024, 4, 6}, {{1, 5}});
    openModule();
    const rpt::Document doc = preview(2);
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"lbClubeDesbravadores", "Clube de Desbravadores"},
        {"dbClubeNome", "Águias do Vale"},
        {"dbClubeUniao", "União Sul"},
        {"dbClubeAssociacao", "Associação Norte"},
        {"dbClubeDistrito", "Distrito Cinco"},
        {"dbClubeIgreja", "Igreja Central"},
        {"dbClubeRegiao", "Região Três"},
        {"lbUnidade", "UNIDADE:"},
        {"dbUnidadeNome", "Falcões"},
        {"lbPeriodo", "PERÍODO:"},
        {"QRLabel3", "01/04/2024"},
        {"lbA", "à"},
        {"QRLabel4", "30/04/2024"},
        {"lbDesbravador", "DESBRAVADOR"},
        {"lbPontuacao", "PONTUAÇÃO"},
        {"sdRodapeGeradoEm", "Relatório gerado pelo Trilhamar (QVT) em 15/05/2024 14:30:05"},
    };
    // The period's dates print day first with slashes, and the footer's timestamp is the fixture's
    // fixed instant.
    for (const auto& c : cases)
        EXPECT_EQ(text(doc, c.name), QString::fromUtf8(c.text)) << c.name;
    EXPECT_TRUE(item(doc, "QRLabel3")->alignment & Qt::AlignRight);
    // The footer's rule is drawn dotted.
    EXPECT_EQ(item(doc, "shRodapeLinha")->penStyle, Qt::DotLine);
}

TEST_F(UnitPoints, AUnitWithoutGradedMembersPrintsTitleAndFooterOnly)
{
    addMember(1, "Ana", 1);
    addMember(2, "Bia", 2);
    addGradedSheet(1, 2, {2024, 4, 6}, {{1, 5}}); // another unit
    addGradedSheet(2, 1, {2024, 5, 6}, {{1, 5}}); // after the period
    openModule();
    // Neither sheet counts: one belongs to a unit-2 member and one falls after the period. No rows
    // and no total print, but the title and footer still do.
    const rpt::Document doc = preview(1);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.count("QRDBText1"), 0);
    EXPECT_EQ(doc.count("QRExpr1"), 0);
    EXPECT_EQ(doc.count("lbClubeDesbravadores"), 1);
    EXPECT_EQ(doc.count("sdRodapeGeradoEm"), 1);
}

TEST_F(UnitPoints, TheCrestIsLoadedWhenItIsAJpeg)
{
    QImage crest(40, 30, QImage::Format_RGB32);
    crest.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The crest is stored as JPEG bytes in the club row.
    crest.save(&buffer, "JPG");
    sqlWith("UPDATE tb_clube SET BrasaoClube = :b", {{"b", bytes}});
    openModule();
    const rpt::Document doc = preview(1);
    const rpt::PlacedItem* picture = item(doc, "imgBrasao");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->picture.size(), QSize(40, 30));
    // The picture keeps its 40 by 30 pixels while its box is 130 by 100, so the box does not
    // follow the image size.
    EXPECT_EQ(picture->rect.size(), QSizeF(130, 100));
}

TEST_F(UnitPoints, ManyMembersRunOverPagesWithTheFooterOnEach)
{
    for (int i = 1; i <= 60; ++i) {
        // Names pad the number to two digits, Membro 01 to Membro 60, and each member gets one
        // sheet with one point, so the total is 60.
        addMember(i, QStringLiteral("Membro %1").arg(i, 2, 10, QLatin1Char('0')), 1);
        addGradedSheet(i, i, {2024, 4, 6}, {{1, 1}});
    }
    openModule();
    const rpt::Document doc = preview(1);
    ASSERT_GE(doc.pageCount(), 2);
    EXPECT_EQ(doc.count("QRDBText1"), 60);
    // One footer prints on each page.
    EXPECT_EQ(doc.count("sdRodapeGeradoEm"), doc.pageCount());
    EXPECT_EQ(doc.count("lbClubeDesbravadores"), 1); // the title prints on the first page only
    EXPECT_EQ(doc.texts("QRExpr1"), QStringList{"60"});
}

} // namespace
