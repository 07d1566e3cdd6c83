// The parts every printout shares: club header and crest, photos, footers, yes/no words.
#include "ReportsFixture.h"
#include "platform/image/Jpeg.h"
#include "platform/report/Fonts.h"
#include "platform/ui/Controls.h"
#include "reports/RelatorioComum.h"

#include <QFile>

using reportstest::ReportFolder;

namespace {

// A single-colour image of the given size, encoded as JPEG at quality 95, so that both size and
// colour can be checked after decoding.
QByteArray jpegOf(QSize size, QColor color)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    return image::writeJpeg(img, 95);
}

// Writes the club row with a bound crest value and renders a report whose only band holds the club
// header.
class ClubHeader : public ReportFolder {
  public:
    void insertClub(const QVariant& crest)
    {
        // The crest is bound, so a null QVariant, empty bytes or arbitrary bytes all reach
        // BrasaoClube as given. As sqlWith requires, this runs while no module holds the file.
        sqlWith(
            "INSERT INTO tb_clube (idClube, Nome, Uniao, Associacao, Distrito, Igreja, Regiao, BrasaoClube) "
            "VALUES (1, 'Águias do Vale', 'União Sul', 'Associação Norte', 'Distrito Cinco', "
            "'Igreja Central', 'Região Três', :brasao)",
            {{"brasao", crest}});
    }

    // A report whose title band holds the header and loads the crest before it prints.
    rpt::Document renderHeader(const QList<CampoCabecalho>& campos = camposCabecalhoPadrao())
    {
        rpt::Report report;
        rpt::Band* title = report.addBand(rpt::BandType::Title, "QRBand1", 130);
        // The header builder hands back the controls it placed; the crest picture among them is
        // filled only when the band prints.
        const CabecalhoClube cab = MontaCabecalhoClube(*title, campos);
        // The handler reaches cab by reference. That reference is valid because render() runs
        // before this function returns.
        title->beforePrint = [&](rpt::Band&, bool&) { CarregaBrasaoClube(*cab.imgBrasao); };
        return report.render();
    }
};

TEST_F(ClubHeader, PrintsTheClubTextsBesideItsCrest)
{
    // A 52×40 red crest: the picture keeps its own pixel size while its box is 130×100.
    insertClub(jpegOf(QSize(52, 40), Qt::red));
    openModule();
    const rpt::Document doc = renderHeader();
    ASSERT_EQ(doc.pageCount(), 1);
    const rpt::Page& page = doc.pages[0];

    const rpt::PlacedItem* crest = page.find("imgBrasao");
    ASSERT_NE(crest, nullptr);
    EXPECT_EQ(crest->kind, rpt::ControlKind::Picture);
    EXPECT_EQ(crest->rect.size(), QSizeF(130, 100));
    EXPECT_EQ(crest->picture.size(), QSize(52, 40));
    // The centre pixel is (26,20). JPEG shifts colours slightly, so only bounds on red and green
    // are checked.
    const QColor centre = crest->picture.pixelColor(26, 20);
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60);

    EXPECT_EQ(doc.texts("lbClubeDesbravadores"), QStringList{"Clube de Desbravadores"});
    const rpt::PlacedItem* title = page.find("lbClubeDesbravadores");
    EXPECT_EQ(title->font.family(), rpt::installedFamily("Verdana"));
    EXPECT_TRUE(title->font.bold());
    EXPECT_EQ(title->font.pointSizeF(), 10);
    const rpt::PlacedItem* name = page.find("dbClubeNome");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, "Águias do Vale");
    EXPECT_EQ(name->font.pointSizeF(), 13);
    EXPECT_TRUE(name->font.bold());
    // The club name starts at or right of the crest's right edge.
    EXPECT_GE(name->rect.left(), crest->rect.right());

    // One under another, in this order.
    const struct {
        const char* item;
        const char* text;
    } lines[] = {{"dbClubeUniao", "União Sul"},
                 {"dbClubeAssociacao", "Associação Norte"},
                 {"dbClubeDistrito", "Distrito Cinco"},
                 {"dbClubeIgreja", "Igreja Central"},
                 {"dbClubeRegiao", "Região Três"}};
    // Each line must start no higher than the bottom of the line before it, beginning from the
    // name. The 0.01 lets boxes that only touch still pass.
    double above = name->rect.bottom() - 0.01;
    for (const auto& line : lines) {
        const rpt::PlacedItem* item = page.find(line.item);
        ASSERT_NE(item, nullptr) << line.item;
        EXPECT_EQ(item->text, QString::fromUtf8(line.text));
        EXPECT_EQ(item->font.pointSizeF(), 8) << line.item;
        EXPECT_GE(item->rect.top(), above) << line.item;
        above = item->rect.bottom() - 0.01;
    }
}

TEST_F(ClubHeader, ReducedFormsLeaveOutTheirFields)
{
    // No crest: these cases only check which fields are placed.
    insertClub(QVariant());
    openModule();
    const struct {
        const char* what;
        QList<CampoCabecalho> campos;
        QStringList present;
        QStringList absent;
    } cases[] = {
        {"reduced",
         camposCabecalhoReduzido(),
         {"dbClubeNome", "dbClubeDistrito", "dbClubeIgreja"},
         {"dbClubeUniao", "dbClubeAssociacao", "dbClubeRegiao"}},
        {"without Igreja",
         camposCabecalhoSemIgreja(),
         {"dbClubeUniao", "dbClubeAssociacao", "dbClubeDistrito", "dbClubeRegiao"},
         {"dbClubeIgreja"}},
    };
    for (const auto& c : cases) {
        // The same club row serves both field lists; only the list passed to the header changes.
        const rpt::Document doc = renderHeader(c.campos);
        for (const QString& n : c.present)
            EXPECT_TRUE(doc.pages[0].contains(n)) << c.what << " " << n.toStdString();
        for (const QString& n : c.absent)
            EXPECT_FALSE(doc.pages[0].contains(n)) << c.what << " " << n.toStdString();
    }
}

TEST_F(ClubHeader, ACrestThatIsNoReadableJpegPrintsNoCrest)
{
    // A valid JPEG whose first 40 bytes make the truncated case.
    const QByteArray good = jpegOf(QSize(30, 30), Qt::blue);
    const struct {
        const char* what;
        QVariant crest;
    } cases[] = {
        {"empty", QVariant()},
        {"zero bytes", QByteArray()},
        {"not a picture", QByteArray("this is not a picture at all")},
        {"a PNG", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452")},
        {"truncated JPEG", good.left(40)},
    };
    for (const auto& c : cases) {
        // The module is let go before the row is rewritten, as sqlWith expects no module holding
        // the file. It is then reopened so that it reads the new crest.
        LiberarDM();
        sql("DELETE FROM tb_clube");
        insertClub(c.crest);
        openModule();
        rpt::Document doc;
        // No crest value may throw or break the page: the crest is left out and the club texts
        // still print.
        EXPECT_NO_THROW(doc = renderHeader()) << c.what;
        ASSERT_EQ(doc.pageCount(), 1) << c.what;
        EXPECT_FALSE(doc.pages[0].contains("imgBrasao")) << c.what;
        EXPECT_EQ(doc.texts("dbClubeNome"), QStringList{"Águias do Vale"}) << c.what;
    }
}

TEST_F(ClubHeader, WithoutAClubRowTheTextsPrintEmptyAndNoCrest)
{
    // With no club row the name prints as one empty text, not absent, and the fixed title is
    // unaffected.
    openModule();
    const rpt::Document doc = renderHeader();
    EXPECT_FALSE(doc.pages[0].contains("imgBrasao"));
    EXPECT_EQ(doc.texts("dbClubeNome"), QStringList{""});
    EXPECT_EQ(doc.texts("lbClubeDesbravadores"), QStringList{"Clube de Desbravadores"});
}

TEST_F(ClubHeader, AnUnreadableCrestLeavesThePictureAsItWas)
{
    insertClub(QByteArray("garbage"));
    openModule();
    rpt::Picture picture("imgBrasao", QRectF(0, 0, 130, 100));
    // The picture starts out holding a 5×5 image, and an undecodable crest must not replace or
    // clear it.
    picture.image = QImage(5, 5, QImage::Format_RGB32);
    CarregaBrasaoClube(picture);
    EXPECT_EQ(picture.image.size(), QSize(5, 5));
}

// ---- Footers ----

class Footers : public ReportFolder {};

TEST_F(Footers, EveryVariantPrintsItsTextsWithTheRenderTime)
{
    const struct {
        VarianteRodape variante;
        OpcoesRodape opcoes;
        QString system;    // "" = no first line
        QString generated; // "" = nothing
        bool rule;
        Qt::PenStyle ruleStyle;
        QString family;
        bool grey;
        const char* place; // "right", "left", "middle"
    } cases[] = {
        {VarianteRodape::A,
         {},
         "QVT - Veredalta",
         "Relatório gerado em 15/05/2024 14:30:05",
         false,
         Qt::SolidLine,
         "Times New Roman",
         true,
         "right"},
        {VarianteRodape::B,
         {},
         "QVT - Trilhamar",
         "Gerado em 15/05/2024 14:30:05",
         true,
         Qt::SolidLine,
         "Verdana",
         false,
         "right"},
        {VarianteRodape::C,
         {},
         "",
         "Relatório gerado pelo Trilhamar (QVT) em 15/05/2024 14:30:05",
         true,
         Qt::DotLine,
         "Times New Roman",
         true,
         "middle"},
        {VarianteRodape::D,
         {},
         "",
         "Relatório gerado em 15/05/2024 14:30:05",
         false,
         Qt::SolidLine,
         "Verdana",
         false,
         "right"},
        {VarianteRodape::D,
         {.textoD = "Gerado em "},
         "",
         "Gerado em 15/05/2024 14:30:05",
         false,
         Qt::SolidLine,
         "Verdana",
         false,
         "right"},
        {VarianteRodape::E, {}, "", "", false, Qt::SolidLine, "", false, ""},
        {VarianteRodape::F,
         {},
         "QVT - Trilhamar",
         "Relatório emitido em 15/05/2024 14:30:05",
         true,
         Qt::SolidLine,
         "Verdana",
         false,
         "left"},
    };
    // Each case builds a fresh report with one page-footer band, 40 high.
    for (const auto& c : cases) {
        // The label uses the enum's integer added to 'A', plus any custom D text, for example
        // "variant D Gerado em ".
        const std::string what =
            std::string("variant ") + char('A' + int(c.variante)) + " " + c.opcoes.textoD.toStdString();
        rpt::Report report;
        rpt::Band* footer = report.addBand(rpt::BandType::PageFooter, "QRBand9", 40);
        MontaRodape(*footer, c.variante, c.opcoes);
        const rpt::Document doc = report.render();
        ASSERT_EQ(doc.pageCount(), 1) << what;
        const rpt::Page& page = doc.pages[0];
        const QRectF area = report.page.printableRect();

        // An empty expected text means the item must be absent, not printed empty.
        EXPECT_EQ(doc.texts("lbRodapeSistema"), c.system.isEmpty() ? QStringList() : QStringList{c.system})
            << what;
        EXPECT_EQ(doc.texts("sdRodapeGeradoEm"),
                  c.generated.isEmpty() ? QStringList() : QStringList{c.generated})
            << what;
        EXPECT_EQ(page.contains("shRodapeLinha"), c.rule) << what;
        if (c.rule) {
            EXPECT_EQ(page.find("shRodapeLinha")->penStyle, c.ruleStyle) << what;
        }
        // Only variant E has no generated text, and its band must stay empty, so the font and
        // placement checks are skipped.
        if (c.generated.isEmpty()) {
            EXPECT_TRUE(page.itemsOfBand("QRBand9").isEmpty()) << what;
            continue;
        }
        const rpt::PlacedItem* generated = page.find("sdRodapeGeradoEm");
        EXPECT_EQ(generated->font.family(), rpt::installedFamily(c.family)) << what;
        EXPECT_TRUE(generated->font.italic()) << what;
        // Grey means exactly RGB 128,128,128; the variants without grey must not use that colour.
        EXPECT_EQ(generated->color == QColor(128, 128, 128), c.grey) << what;
        if (!c.system.isEmpty()) {
            // When there is a system line, it sits above the generated line.
            EXPECT_LT(page.find("lbRodapeSistema")->rect.top(), generated->rect.top()) << what;
        }
        const QString place = QString::fromLatin1(c.place);
        // "right" means ending at the printable area's right edge within 1 unit and starting past
        // its centre. "left" means starting at its left edge. Anything else only checks the
        // centre-alignment flag.
        if (place == "right") {
            EXPECT_NEAR(generated->rect.right(), area.right(), 1) << what;
            EXPECT_GT(generated->rect.left(), area.center().x()) << what;
        } else if (place == "left") {
            EXPECT_NEAR(generated->rect.left(), area.left(), 1) << what;
        } else {
            EXPECT_TRUE(generated->alignment & Qt::AlignHCenter) << what;
        }
    }
}

TEST_F(Footers, VariantARightAlignedForThePerformanceReport)
{
    rpt::Report report;
    rpt::Band* summary = report.addBand(rpt::BandType::Summary, "QRBand5", 40);
    // alinharDireita right-aligns both the system line and the generated line. Without it, the
    // generated line stays left-aligned. Both footers go into the same band because only alignment
    // is checked.
    const Rodape r = MontaRodape(*summary, VarianteRodape::A, {.alinharDireita = true});
    EXPECT_TRUE(r.sistema->alignment & Qt::AlignRight);
    EXPECT_TRUE(r.geradoEm->alignment & Qt::AlignRight);
    const Rodape plain = MontaRodape(*summary, VarianteRodape::A);
    EXPECT_TRUE(plain.geradoEm->alignment & Qt::AlignLeft);
}

// ---- Photos ----

class Photos : public ReportFolder {};

TEST_F(Photos, AMemberPhotoOrThePlaceholder)
{
    // Photos sit under img/dbv named by key, with semfoto.jpg as the fallback. Key 008 has no
    // file, so it gets the placeholder's 20×22.
    makeFile("img/dbv/007.jpg", jpegOf(QSize(10, 12), Qt::blue));
    makeFile("img/dbv/1234.jpg", jpegOf(QSize(14, 12), Qt::blue));
    const QString placeholder = makeFile("img/dbv/semfoto.jpg", jpegOf(QSize(20, 22), Qt::green));
    openModule();

    const struct {
        const char* key;
        QSize size;
    } cases[] = {{"007", {10, 12}}, {"1234", {14, 12}}, {"008", {20, 22}}};
    for (const auto& c : cases) {
        rpt::Picture picture("imgFoto", QRectF(0, 0, 100, 120));
        CarregaFotoDesbravador(picture, c.key);
        EXPECT_EQ(picture.image.size(), c.size) << c.key;
    }
    // For a key with no file, the path returned is the placeholder's, not the missing photo's.
    EXPECT_EQ(CaminhoFotoDesbravador("007"), CaminhoSistema + "img/dbv/007.jpg");
    EXPECT_EQ(CaminhoFotoDesbravador("008"), CaminhoSistema + "img/dbv/semfoto.jpg");

    // Without the placeholder the picture stays empty: no error.
    ASSERT_TRUE(QFile::remove(placeholder));
    // With neither the photo nor the placeholder, the picture is emptied even though it held a 3×3
    // image. This is unlike the crest, which stays as it was.
    rpt::Picture picture("imgFoto", QRectF(0, 0, 100, 120));
    picture.image = QImage(3, 3, QImage::Format_RGB32);
    EXPECT_NO_THROW(CarregaFotoDesbravador(picture, "008"));
    EXPECT_TRUE(picture.isEmpty());
    // The screen control follows the same rule and shows a found photo as a pixmap of its own
    // size.
    ui::Picture screenPicture;
    EXPECT_NO_THROW(CarregaFotoDesbravador(screenPicture, "008"));
    EXPECT_TRUE(screenPicture.isEmpty());
    CarregaFotoDesbravador(screenPicture, "007");
    EXPECT_EQ(screenPicture.pixmap().size(), QSize(10, 12));
}

TEST_F(Photos, ActivityPhotosFillTheGapsWithThePlaceholder)
{
    // Photos 1 and 3 of activity 005 exist. Slot 2 has none and takes the placeholder's 30×10.
    makeFile("img/atv/ATV005_1.jpg", jpegOf(QSize(11, 10), Qt::red));
    makeFile("img/atv/ATV005_3.jpg", jpegOf(QSize(13, 10), Qt::red));
    const QString placeholder = makeFile("img/atv/sem_foto_atividade.jpg", jpegOf(QSize(30, 10), Qt::gray));
    openModule();
    rpt::Picture f1("f1", {}), f2("f2", {}), f3("f3", {});
    CarregaFotosAtividade(f1, f2, f3, "005");
    EXPECT_EQ(f1.image.size(), QSize(11, 10));
    EXPECT_EQ(f2.image.size(), QSize(30, 10));
    EXPECT_EQ(f3.image.size(), QSize(13, 10));

    // Without the placeholder only the gap is emptied; slots 1 and 3 load their own photos again.
    ASSERT_TRUE(QFile::remove(placeholder));
    EXPECT_NO_THROW(CarregaFotosAtividade(f1, f2, f3, "005"));
    EXPECT_EQ(f1.image.size(), QSize(11, 10));
    EXPECT_TRUE(f2.isEmpty());
    EXPECT_EQ(f3.image.size(), QSize(13, 10));
}

TEST(YesNoWords, PrintTheirWords)
{
    // SimNao gives the accented mixed-case words, and SimNaoMaiusculo gives the same words in
    // upper case with the accent kept.
    EXPECT_EQ(SimNao(true), "Sim");
    EXPECT_EQ(SimNao(false), "Não");
    EXPECT_EQ(SimNaoMaiusculo(true), "SIM");
    EXPECT_EQ(SimNaoMaiusculo(false), "NÃO");
}

} // namespace
