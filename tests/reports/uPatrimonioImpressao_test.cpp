// The asset list on the page model.
#include "ColumnCheck.h"
#include "ReportsFixture.h"
#include "platform/image/Jpeg.h"
#include "reports/uPatrimonioImpressao.h"

#include <QImage>

using reportstest::ReportFolder;

namespace {

// The fixture seeds one club and two asset types, Barracas with id 1 and Cozinha with id 2.
class AssetList : public ReportFolder {
  public:
    void SetUp() override
    {
        ReportFolder::SetUp();
        sql("INSERT INTO tb_clube (idClube, Nome, Distrito) VALUES (1, 'Águias do Vale', 'Distrito Cinco')");
        sql("INSERT INTO tb_patrimonio_tipo (idPatrimonioTipo, Descricao) VALUES (1, 'Barracas'), "
            "(2, 'Cozinha')");
    }
    // An asset: its type (null for none), flags as 1 or 0.
    void asset(int id, const QString& description, const QVariant& type, const QVariant& donation,
               const QVariant& available, const QVariant& lendable, const QVariant& acquired = {},
               const QString& state = {})
    {
        // A default QVariant binds NULL, so an asset without a type, date or flag leaves that
        // field empty.
        sqlWith("INSERT INTO tb_patrimonio (idPatrimonio, Descricao, idPatrimonioTipo, Doacao, Disponivel, "
                "PodeSerEmprestado, DataAquisicao, EstadoConservacao) VALUES (:id, :d, :t, :doa, :disp, "
                ":pode, :data, :estado)",
                {{"id", id},
                 {"d", description},
                 {"t", type},
                 {"doa", donation},
                 {"disp", available},
                 {"pode", lendable},
                 {"data", acquired},
                 {"estado", state}});
    }
    static rpt::Document render()
    {
        TfrmPatrimonioImpressao printout;
        return printout.QR.render();
    }
};

// The three assets cover every field filled in, a type-2 asset with no date, and an asset with no
// type.
TEST_F(AssetList, PrintsOneLinePerAssetWithItsYesNoWordsOnLandscapePaper)
{
    asset(1, "BARRACA 4 LUGARES", 1, 1, 1, 1, "2010-02-03", "B");
    asset(7, "PANELA GRANDE", 2, 0, 0, 0, QVariant(), "R");
    asset(12, "LONA", QVariant(), 0, 0, 0);
    openModule();
    const rpt::Document doc = render();
    EXPECT_EQ(doc.page.orientation, QPageLayout::Landscape);
    EXPECT_EQ(doc.texts("lbTitulo"), QStringList{"PATRIMÔNIO DO CLUBE"});
    EXPECT_EQ(doc.texts("dbClubeNome"), QStringList{"Águias do Vale"});

    // Captions left to right, each over its column of lines.
    const QStringList captions = {"lbPatrimonio", "lbDescricao",   "lbTipo",       "lbAquisicao",
                                  "lbDoacao",     "lbConservacao", "lbDisponivel", "lbPodeEmprestar"};
    const QStringList columns = {"QRDBText1", "QRDBText2", "QRDBText3", "QRLabel11",
                                 "QRLabel11", "QRDBText5", "QRLabel12", "QRLabel13"};
    const QStringList words = {"PATRIMÔNIO", "DESCRIÇÃO",   "TIPO",       "AQUISIÇÃO",
                               "DOAÇÃO",     "CONSERVAÇÃO", "DISPONÍVEL", "PODE EMPRESTAR?"};
    // Each caption must sit strictly right of the one before it, starting from -1 so the first
    // caption always passes.
    double left = -1;
    for (int i = 0; i < captions.size(); ++i) {
        const rpt::PlacedItem* caption = doc.find(0, captions[i]);
        ASSERT_NE(caption, nullptr) << captions[i].toStdString();
        EXPECT_EQ(caption->text, words[i]);
        EXPECT_GT(caption->rect.left(), left) << captions[i].toStdString();
        left = caption->rect.left();
    }
    // The date and the last yes/no column start at the same left edge as their captions.
    EXPECT_EQ(doc.find(0, "QRDBText4")->rect.left(), doc.find(0, "lbAquisicao")->rect.left());
    EXPECT_EQ(doc.find(0, "QRLabel13")->rect.left(), doc.find(0, "lbPodeEmprestar")->rect.left());

    const struct {
        const char* column;
        QStringList expected;
    } cases[] = {
        {"QRDBText1", {"0001", "0007", "0012"}},
        {"QRDBText2", {"BARRACA 4 LUGARES", "PANELA GRANDE", "LONA"}},
        {"QRDBText3", {"Barracas", "Cozinha", ""}},
        {"QRDBText4", {"03/02/2010", "", ""}},
        {"QRLabel11", {"SIM", "NÃO", "NÃO"}},
        {"QRDBText5", {"B", "R", ""}},
        {"QRLabel12", {"SIM", "NÃO", "NÃO"}},
        {"QRLabel13", {"SIM", "NÃO", "NÃO"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(doc.texts(c.column), c.expected) << c.column;
    EXPECT_EQ(doc.find(0, "QRDBText1")->alignment & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(doc.find(0, "QRLabel12")->alignment & Qt::AlignHCenter, Qt::AlignHCenter);
}

// Filtering on type 2 leaves PANELA and FOGAREIRO; the filter is still on after rendering, and
// switching it off brings back all three.
TEST_F(AssetList, PrintsTheRowsTheFilterLeaves)
{
    asset(1, "BARRACA", 1, 0, 1, 1);
    asset(2, "PANELA", 2, 0, 1, 1);
    asset(3, "FOGAREIRO", 2, 0, 0, 1);
    openModule();
    DM->Patrimonio->setFilter("idPatrimonioTipo = 2");
    DM->Patrimonio->setFiltered(true);
    EXPECT_EQ(render().texts("QRDBText2"), (QStringList{"PANELA", "FOGAREIRO"}));
    EXPECT_TRUE(DM->Patrimonio->filtered());
    DM->Patrimonio->setFiltered(false);
    EXPECT_EQ(render().texts("QRDBText2"), (QStringList{"BARRACA", "PANELA", "FOGAREIRO"}));
}

// Eighty assets fill more than one page; the heading block and the crest label print only on the
// first page.
TEST_F(AssetList, ALongListPrintsTheHeadingOnceAndTheFooterOnEveryPage)
{
    for (int i = 1; i <= 80; ++i)
        asset(i, QStringLiteral("ITEM %1").arg(i), 1, 0, 1, 1);
    openModule();
    const rpt::Document doc = render();
    ASSERT_GE(doc.pageCount(), 2);
    EXPECT_EQ(doc.count("QRDBText1"), 80);
    for (const char* once : {"lbTitulo", "lbPatrimonio", "lbPodeEmprestar", "dbClubeNome", "lbSemBrasao"})
        EXPECT_EQ(doc.pagesWith(once), QList<int>{0}) << once;
    for (int p = 0; p < doc.pageCount(); ++p) {
        // Gathers the texts placed in band QRBand3, the footer band, on page p.
        const QStringList footer = [&] {
            QStringList t;
            for (const rpt::PlacedItem& item : doc.pages[p].items)
                if (item.band == "QRBand3")
                    t << item.text;
            return t;
        }();
        EXPECT_TRUE(footer.contains("QVT - Veredalta")) << "page " << p;
        EXPECT_TRUE(footer.contains("Relatório gerado em 15/05/2024 14:30:05")) << "page " << p;
    }
}

// With no crest, or bytes that are not a JPEG, the SEM BRASÃO label fills the 130 by 110 box; a
// real JPEG prints as an image of the same rectangle instead.
TEST_F(AssetList, SemBrasaoPrintsInTheCrestBoxOnlyWhenThereIsNoCrest)
{
    QImage red(60, 40, QImage::Format_RGB888);
    red.fill(Qt::red);
    const struct {
        const char* name;
        QByteArray crest;
        bool printed;
    } cases[] = {{"no crest", QByteArray(), false},
                 {"not a JPEG", QByteArray("not a picture"), false},
                 {"a crest", image::writeJpeg(red, 90), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LiberarDM();
        sqlWith("UPDATE tb_clube SET BrasaoClube = :b",
                {{"b", c.crest.isEmpty() ? QVariant() : QVariant(c.crest)}});
        openModule();
        const rpt::Document doc = render();
        const rpt::PlacedItem* none = doc.find(0, "lbSemBrasao");
        const rpt::PlacedItem* box = doc.find(0, "shBrasao");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->rect.size(), QSizeF(130, 110));
        const rpt::PlacedItem* crest = doc.find(0, "imgBrasao");
        EXPECT_EQ(crest != nullptr, c.printed);
        EXPECT_EQ(none == nullptr, c.printed);
        if (crest) {
            EXPECT_EQ(crest->rect, box->rect);
        }
        if (none) {
            EXPECT_EQ(none->text, "SEM BRASÃO");
            EXPECT_EQ(none->rect, box->rect);
        }
    }
}

} // namespace

// A long description and a long type name must stay within their columns, each checked up to the
// column that follows it.
TEST_F(AssetList, ALongDescriptionAndTypeStayWithinTheirColumns)
{
    sql("INSERT INTO tb_patrimonio_tipo (idPatrimonioTipo, Descricao) VALUES "
        "(3, 'EQUIPAMENTOS DE ACAMPAMENTO, COZINHA DE CAMPANHA E PRIMEIROS SOCORROS')");
    asset(1, "BARRACA IGLU PARA OITO PESSOAS COM AVANÇO, SOBRETETO E ESTACAS DE ALUMÍNIO REFORÇADO", 3, 1, 1,
          1, "2010-02-03", "B");
    openModule();
    const rpt::Document doc = render();
    reportstest::expectWithinColumn(doc, "QRDBText2", "QRDBText3");
    reportstest::expectWithinColumn(doc, "QRDBText3", "QRDBText4");
}
