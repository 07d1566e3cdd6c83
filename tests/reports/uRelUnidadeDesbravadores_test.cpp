// The unit member list on the page model.
#include "ReportsFixture.h"
#include "reports/uRelUnidadeDesbravadores.h"

using reportstest::ReportFolder;

namespace {

// Seeds four units and five members, then opens the module in SetUp. Unit 1 has three active
// members and one inactive, unit 2 has one member, unit 3 has none and unit 4 has a lowercase sex
// letter. A test that inserts more rows must open the module again.
class UnitMemberList : public ReportFolder {
  public:
    void SetUp() override
    {
        ReportFolder::SetUp();
        sql(QStringList{
            "INSERT INTO tb_clube (idClube, Nome, Uniao, Distrito, Igreja) VALUES (1, 'Águias do Vale', "
            "'União Sul', 'Distrito Cinco', 'Central')",
            "INSERT INTO tb_funcao (idFuncao, Nome) VALUES (901, 'CONSELHEIRO')",
            "INSERT INTO tb_unidade (idUnidade, Nome, Sexo, IdadeInicial, IdadeFinal) VALUES (1, 'GAIVOTAS', "
            "'F', "
            "10, 12), (2, 'LOBOS', 'M', 13, 15), (3, 'VAZIA', NULL, 10, 15), (4, 'MINÚSCULA', 'f', 10, 15)",
            "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, idUnidade, idFuncaoUnidade, Telefone) "
            "VALUES "
            "(7, 'ANA', 1, 1, 901, '4133334444'), (8, 'BEA', 1, 1, NULL, NULL), (9, 'CAIO', 0, 1, NULL, "
            "NULL), "
            "(10, 'DANI', 1, 1, NULL, NULL), (11, 'EDU', 1, 2, NULL, NULL)",
        });
        openModule();
    }
    // The list as the member search leaves it after choosing the unit.
    rpt::Document previewUnit(int unit)
    {
        // The unit must be current for the header. The member filter is switched off before its
        // text changes and on again after. For unit 1 it reads idUnidade = 1 AND ativo=true, which
        // leaves out inactive member 9.
        EXPECT_TRUE(DM->Unidade->locate("idUnidade", unit));
        DM->Desbravador->setFiltered(false);
        DM->Desbravador->setFilter(QStringLiteral("idUnidade = %1 AND ativo=true").arg(unit));
        DM->Desbravador->setFiltered(true);
        std::optional<rpt::Document> doc;
        testkit::ScriptedDialogs dialogs;
        dialogs.onPreview(testkit::capture(&doc));
        TfrmRelUnidadeDesbravadores lista;
        lista.Visualizar();
        EXPECT_TRUE(doc.has_value());
        return doc.value_or(rpt::Document());
    }
};

TEST(UnitSexWord, OnlyACapitalFIsFeminine)
{
    const struct {
        const char* sexo;
        const char* printed;
    } cases[] = {
        {"F", "Femenino"}, {"M", "Masculino"}, {"f", "Masculino"}, {"", "Masculino"}, {"FF", "Masculino"}};
    for (const auto& c : cases)
        EXPECT_EQ(SexoDaUnidade(QString::fromUtf8(c.sexo)), QString::fromUtf8(c.printed)) << c.sexo;
}

TEST_F(UnitMemberList, PrintsTheUnitHeaderItsActiveMembersAndTheirCount)
{
    const rpt::Document doc = previewUnit(1);
    EXPECT_EQ(doc.texts("QRDBText1"), QStringList{"GAIVOTAS"});
    EXPECT_EQ(doc.texts("QRLabel9"), QStringList{"Femenino"});
    // The age range prints as three pieces: the starting age, the word a, the final age.
    EXPECT_EQ(doc.texts("QRDBText2") + doc.texts("lbA") + doc.texts("QRDBText3"),
              (QStringList{"10", "a", "12"}));
    // Keys pad to three digits, and member 9 is absent because it is inactive.
    EXPECT_EQ(doc.texts("QRDBText4"), (QStringList{"007", "008", "010"}));
    EXPECT_EQ(doc.texts("QRDBText5"), (QStringList{"ANA", "BEA", "DANI"}));
    // Function 901 looks up its name; members with a NULL function print an empty text.
    EXPECT_EQ(doc.texts("QRDBText6"), (QStringList{"CONSELHEIRO", "", ""}));
    // The total equals the number of printed names, here three.
    EXPECT_EQ(doc.texts("QRLabel11"), QStringList{QString::number(doc.count("QRDBText5"))});
    EXPECT_EQ(doc.texts("QRLabel11"), QStringList{"3"});
    EXPECT_EQ(doc.texts("lbTotal"), QStringList{"Total de Membros na Unidade:"});
    EXPECT_EQ(doc.texts("sdRodapeGeradoEm"), QStringList{"Gerado em 15/05/2024 14:30:05"});
    EXPECT_EQ(doc.count("lbRodapeSistema"), 0);
    // The reduced club header: name, district and church only.
    EXPECT_EQ(doc.texts("dbClubeNome") + doc.texts("dbClubeDistrito") + doc.texts("dbClubeIgreja"),
              (QStringList{"Águias do Vale", "Distrito Cinco", "Central"}));
    EXPECT_EQ(doc.count("dbClubeUniao"), 0);
}

TEST_F(UnitMemberList, TheSexLineFollowsTheUnitsLetter)
{
    const struct {
        int unit;
        const char* printed;
    } cases[] = {{1, "Femenino"}, {2, "Masculino"}, {3, "Masculino"}, {4, "Masculino"}};
    // Unit 3 has no letter and unit 4 a lowercase f; both print the masculine word.
    for (const auto& c : cases)
        EXPECT_EQ(previewUnit(c.unit).texts("QRLabel9"), QStringList{QString::fromUtf8(c.printed)}) << c.unit;
}

TEST_F(UnitMemberList, AnEmptyUnitPrintsItsHeaderAndATotalOfZero)
{
    const rpt::Document doc = previewUnit(3);
    EXPECT_EQ(doc.texts("QRDBText1"), QStringList{"VAZIA"});
    EXPECT_EQ(doc.count("QRDBText5"), 0);
    EXPECT_EQ(doc.texts("QRLabel11"), QStringList{"0"});
}

TEST_F(UnitMemberList, EveryPageNamesItsUnitUnderTheColumnTitlesAndIsNumbered)
{
    // 200 more members of unit 2, keys 100 to 299, plus member 11 from SetUp make the 201 expected
    // below.
    QStringList membros;
    for (int i = 100; i < 300; ++i)
        membros << QStringLiteral("(%1, 'MEMBRO %1', 1, 2, NULL, '41999990001')").arg(i);
    // The module opened in SetUp is let go before the insert and opened again after it, so the
    // preview reads the new rows.
    LiberarDM();
    sql("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, idUnidade, idFuncaoUnidade, Telefone) "
        "VALUES " +
        membros.join(", "));
    openModule();
    const rpt::Document doc = previewUnit(2);
    ASSERT_GE(doc.pageCount(), 3);
    EXPECT_EQ(doc.count("QRDBText5"), 201);
    EXPECT_EQ(doc.texts("QRLabel11"), QStringList{"201"});
    // The unit's block once; from the second page on, the unit's name alone.
    EXPECT_EQ(doc.pagesWith("QRDBText1"), QList<int>{0});
    EXPECT_EQ(doc.pagesWith("QRDBTextUnidadePagina").size(), doc.pageCount() - 1);
    EXPECT_EQ(doc.find(0, "QRDBTextUnidadePagina"), nullptr);
    for (int p = 0; p < doc.pageCount(); ++p) {
        SCOPED_TRACE(p + 1);
        const QString unidade = p == 0 ? "QRDBText1" : "QRDBTextUnidadePagina";
        ASSERT_NE(doc.find(p, unidade), nullptr);
        EXPECT_EQ(doc.find(p, unidade)->text, "LOBOS");
        for (const char* coluna : {"lbColCodigo", "lbColDesbravador", "lbColFuncao", "lbColTelefone"})
            ASSERT_NE(doc.find(p, QString::fromUtf8(coluna)), nullptr) << coluna;
        EXPECT_EQ(doc.find(p, "lbColTelefone")->text, "Telefone");
        // Titles above the page's members.
        EXPECT_LT(doc.find(p, "lbColCodigo")->rect.bottom(), doc.find(p, "QRDBText5")->rect.top());
        ASSERT_NE(doc.find(p, "sdPagina"), nullptr);
        // Pages count from 1.
        EXPECT_EQ(doc.find(p, "sdPagina")->text, QStringLiteral("Página %1").arg(p + 1));
    }
    // Eleven digits print as two in parentheses, five, a hyphen and the last four.
    EXPECT_EQ(doc.texts("QRDBText7").last(), "(41)99999-0001");
}

} // namespace
