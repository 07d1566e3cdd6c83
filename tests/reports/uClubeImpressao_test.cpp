// The club registration sheet on the page model.
#include "ReportsFixture.h"
#include "platform/image/Jpeg.h"
#include "reports/uClubeImpressao.h"

#include <QRegularExpression>

using reportstest::ReportFolder;

namespace {

// Checks the club registration sheet by rendering it into the page model and comparing named
// items. SetUp seeds two cities and one club row whose own city and correspondence city differ, so
// each city and state field can be traced to its own look-up. Each test then adds members or units
// with member() and SQL, and must call openModule() before preview(). It reads the captured
// rpt::Document through text(), texts() and picture(). preview() points the preview call at a
// scripted dialog seam, so the document is captured instead of shown.
class ClubSheet : public ReportFolder {
  public:
    void SetUp() override
    {
        ReportFolder::SetUp();
        sql(QStringList{
            "INSERT INTO tb_cidade (idCidade, Nome, UF) VALUES (1, 'Curitiba', 'PR'), (2, 'Santos', 'SP')",
            "INSERT INTO tb_clube (idClube, Nome, Regiao, Regional, Distrito, Igreja, Pastor, idCidade, "
            "AnciaoResponsavel, AnciaoEmail, CorResponsavel, CorBairro, CoridCidade, CorEmail, "
            "DataFundacaoClube, TemSedePropria, DiaReunioes, Sede) VALUES (1, 'Águias do Vale', 'Região "
            "Três', "
            "'Pr. Regional', 'Distrito Cinco', 'Central', 'Pr. Silva', 1, 'Sr. Ancião', 'anciao@x.org', "
            "'Sra. Secretária', 'Centro', 2, 'clube@x.org', '1985-03-15', 1, 'Domingo 9h', 'Salão')",
        });
    }
    // Inserts only id, name and active flag, then applies any extra columns as a raw SET clause,
    // so each test states just the fields it needs; extra is pasted into the SQL verbatim and must
    // be a valid assignment list.
    void member(int id, const QString& name, bool active, const QString& extra = {})
    {
        sqlWith("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (:id, :nome, :ativo)",
                {{"id", id}, {"nome", name}, {"ativo", active ? 1 : 0}});
        if (!extra.isEmpty())
            sql(QStringLiteral("UPDATE tb_desbravador SET %1 WHERE idDesbravador = %2").arg(extra).arg(id));
    }
    // Builds the sheet and captures the document its Visualizar previews. The ScriptedDialogs
    // object lives only for this call, so the capture hook ends with it. A missing preview fails
    // the test and yields an empty document through value_or.
    rpt::Document preview()
    {
        std::optional<rpt::Document> doc;
        testkit::ScriptedDialogs dialogs;
        dialogs.onPreview(testkit::capture(&doc));
        TfrmClubeImpressao ficha;
        ficha.Visualizar();
        EXPECT_TRUE(doc.has_value());
        return doc.value_or(rpt::Document());
    }
    // Expects exactly one item of that name and returns its text, or an empty string when there is
    // none, so a missing or duplicated item fails but the later comparisons still run.
    static QString text(const rpt::Document& doc, const QString& name)
    {
        const QStringList all = doc.texts(name);
        EXPECT_EQ(all.size(), 1) << name.toStdString();
        return all.value(0);
    }
    // Calls text() for each name in order, so one EXPECT_EQ can compare a whole block of fields.
    static QStringList texts(const rpt::Document& doc, const QStringList& names)
    {
        QStringList out;
        for (const QString& n : names)
            out << text(doc, n);
        return out;
    }
    // Looks only on the first page; a document with no pages gives nullptr instead of indexing
    // page 0.
    static const rpt::PlacedItem* picture(const rpt::Document& doc, const QString& name)
    {
        return doc.pageCount() > 0 ? doc.find(0, name) : nullptr;
    }
};

// Director fields in print order; the tests index into this list, so position 1 is the home phone,
// 4 the email and 5 the birth date.
const QStringList kDirector = {"QRDiretorNome",    "QRDiretorTelResidencial", "QRDiretorTelComercial",
                               "QRDiretorCelular", "QRDiretorEmail",          "QRDiretorNascimento"};
// Count fields in print order: members, three graduation counts, then male and female units.
const QStringList kCounts = {"QRNumDesbravadores",      "QRNumLideres",
                             "QRNumLideresMaster",      "QRNumLideresMasterAvancado",
                             "QRNumUnidadesMasculinas", "QRNumUnidadesFemininas"};

TEST_F(ClubSheet, PrintsTheClubItsBoardAndItsFiguresOnOnePage)
{
    member(1, "DIRETORA ANA", true,
           "idFuncaoClube = 8, telresidencial = '4133334444', telcomercial = '4122223333', "
           "Telefone = '4199998888', email = 'ana@x.org', dtNascimento = '1970-05-02', idGraduacao = 4");
    member(2, "CARLOS ASSOCIADO", true, "idFuncaoClube = 9, Sexo = 'M', idGraduacao = 3");
    member(3, "BEATRIZ ASSOCIADA", false, "idFuncaoClube = 9, Sexo = 'F', idGraduacao = 3");
    member(4, "DAVI", true, "idGraduacao = 5");
    member(5, "EVA", false, "idGraduacao = 5");
    sql(QStringList{"INSERT INTO tb_unidade (idUnidade, Nome, Sexo, Mista) VALUES (1, 'A', 'M', 1), "
                    "(2, 'B', 'F', 0), (3, 'C', 'F', 0), (4, 'D', NULL, 0)"});
    openModule();
    const rpt::Document doc = preview();
    EXPECT_EQ(doc.title, "Ficha Cadastral do Clube");
    EXPECT_EQ(doc.pageCount(), 1);

    EXPECT_EQ(texts(doc, {"QRLabel1", "QRLabel2"}),
              (QStringList{"MINISTÉRIO JOVEM", "FICHA DE CADASTRO DO CLUBE"}));
    EXPECT_EQ(texts(doc, {"QRClubeNome", "QRClubeRegiao", "QRClubeRegional", "QRClubeDistrito",
                          "QRClubeIgreja", "QRClubePastor", "QRClubeCidade", "QRClubeEstado"}),
              (QStringList{"Águias do Vale", "Região Três", "Pr. Regional", "Distrito Cinco", "Central",
                           "Pr. Silva", "Curitiba", "PR"}));
    EXPECT_EQ(texts(doc, {"QRAnciaoNome", "QRAnciaoEmail"}), (QStringList{"Sr. Ancião", "anciao@x.org"}));
    EXPECT_EQ(texts(doc, {"QRCorResponsavel", "QRCorBairro", "QRCorCidade", "QRCorUF", "QRCorEmail"}),
              (QStringList{"Sra. Secretária", "Centro", "Santos", "SP", "clube@x.org"}));

    const QStringList director = texts(doc, kDirector);
    EXPECT_EQ(director.value(0), "DIRETORA ANA");
    // Only the digits are compared, so any phone mask the sheet applies does not matter; all of
    // 4133334444 must survive it.
    EXPECT_TRUE(director.value(1).remove(QRegularExpression("\\D")) == "4133334444")
        << director.value(1).toStdString();
    EXPECT_EQ(director.value(4), "ana@x.org");
    // The birth date stored as 1970-05-02 prints day first, as 02/05/1970.
    EXPECT_EQ(director.value(5), "02/05/1970");
    // The statements ignore the active mark.
    EXPECT_EQ(texts(doc, {"QRDiretorAssociado", "QRDiretoraAssociada"}),
              (QStringList{"CARLOS ASSOCIADO", "BEATRIZ ASSOCIADA"}));

    // Active members 1, 2, 4; graduations 4, 3 and 5 among them; units by their letter alone.
    EXPECT_EQ(texts(doc, kCounts), (QStringList{"3", "1", "1", "1", "1", "2"}));
    // 15/05/2024 is not stored in the club row inserted here, and it matches the footer's
    // generation date; TemSedePropria 1 prints SIM.
    EXPECT_EQ(texts(doc, {"QRDataFundacao", "QRDataCadastro", "QRSedePropria", "QRDiaReunioes", "QRSede"}),
              (QStringList{"15/03/1985", "15/05/2024", "SIM", "Domingo 9h", "Salão"}));
    EXPECT_EQ(texts(doc, {"lbAssinaturaDiretor", "lbAssinaturaRegional"}),
              (QStringList{"Assinatura do Diretor(a)", "Assinatura do Regional ou Pastor ou Ancião"}));
    EXPECT_EQ(texts(doc, {"lbRodapeSistema", "sdRodapeGeradoEm"}),
              (QStringList{"QVT - Veredalta", "Relatório gerado em 15/05/2024 14:30:05"}));
    // No image is stored for this item anywhere in the test, yet it must still carry a non-null
    // picture.
    ASSERT_NE(picture(doc, "QRImage1"), nullptr);
    EXPECT_FALSE(picture(doc, "QRImage1")->picture.isNull());
}

TEST_F(ClubSheet, WithoutDirectorItsValuesPrintEmptyAndTheActiveMembersShowAgainAfterThePreview)
{
    member(1, "ANA", true);
    member(2, "BRUNO", false);
    member(3, "CARLOS", true, "idFuncaoClube = 9, Sexo = 'M'");
    openModule();
    const rpt::Document doc = preview();
    // With no member at idFuncaoClube 8, each director item is absent from the page, not printed
    // with empty text.
    for (const QString& name : kDirector)
        EXPECT_EQ(doc.count(name), 0) << name.toStdString();
    EXPECT_EQ(text(doc, "QRDiretorAssociado"), "CARLOS");
    // No female associate exists, so that item still appears once, with empty text.
    EXPECT_EQ(text(doc, "QRDiretoraAssociada"), "");
    // After the preview the member data set is filtered to active rows again, leaving ANA and
    // CARLOS out of three.
    EXPECT_EQ(DM->Desbravador->filter(), "ativo=true");
    EXPECT_TRUE(DM->Desbravador->filtered());
    EXPECT_EQ(DM->Desbravador->recordCount(), 2);
}

TEST_F(ClubSheet, AfterThePreviewTheMembersAreFilteredAsBefore)
{
    member(1, "ANA", true);
    member(7, "DIRETOR", false, "idFuncaoClube = 8");
    openModule();
    const rpt::Document doc = preview();
    // An inactive member with idFuncaoClube 8 still prints as director, and the active filter is
    // back in place afterwards.
    EXPECT_EQ(text(doc, "QRDiretorNome"), "DIRETOR");
    EXPECT_EQ(DM->Desbravador->filter(), "ativo=true");
    EXPECT_TRUE(DM->Desbravador->filtered());
}

TEST_F(ClubSheet, WithNoActiveMemberEveryCountIsZeroAndAClubWithoutCrestPrintsNone)
{
    member(1, "ANA", false, "idGraduacao = 3");
    sql("UPDATE tb_clube SET TemSedePropria = 0");
    openModule();
    const rpt::Document doc = preview();
    // ANA is inactive, so her graduation 3 adds to no count and all six counts are 0.
    EXPECT_EQ(texts(doc, kCounts), (QStringList{"0", "0", "0", "0", "0", "0"}));
    // TemSedePropria 0 prints NÃO.
    EXPECT_EQ(text(doc, "QRSedePropria"), "NÃO");
    const rpt::PlacedItem* crest = picture(doc, "imgBrasao");
    // With no crest stored, either an absent item or an empty picture passes.
    EXPECT_TRUE(crest == nullptr || crest->picture.isNull());
    ASSERT_NE(picture(doc, "QRImage1"), nullptr);
    EXPECT_FALSE(picture(doc, "QRImage1")->picture.isNull());
}

TEST_F(ClubSheet, TheCrestPrintsWhenStoredAndBytesThatAreNoPicturePrintNoneSilently)
{
    QImage green(60, 40, QImage::Format_RGB888);
    green.fill(Qt::green);
    const struct {
        QByteArray bytes;
        bool printed;
    } cases[] = {{image::writeJpeg(green, 100), true}, {QByteArray("not a picture"), false}};
    openModule();
    for (const auto& c : cases) {
        // Each case writes the crest into the current club record through the data module, so the
        // second case overwrites the first before its preview.
        DM->Clube->edit();
        DM->ClubeBrasaoClube->setAsBytes(c.bytes);
        DM->Clube->post();
        const rpt::Document doc = preview(); // any message would fail the scripted seam
        const rpt::PlacedItem* crest = picture(doc, "imgBrasao");
        // An absent crest item counts the same as one with an empty picture.
        EXPECT_EQ(crest && !crest->picture.isNull(), c.printed);
    }
}

} // namespace
