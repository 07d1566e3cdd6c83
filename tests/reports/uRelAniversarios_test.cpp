// The birthday list on the page model, and the age it prints.
#include "ReportsFixture.h"
#include "reports/uRelAniversarios.h"

using reportstest::ReportFolder;

namespace {

// CalculaIdade takes the printing day first and the birth date second, and counts only whole years
// whose birthday has been reached. A 29 February birth is not yet a year older on 28 February of a
// common year, but is on 1 March.
TEST(AgeOnThePrintingDay, CountsWholeYearsWithTheBirthdayOfThatDayReached)
{
    const struct {
        QDate hoje;
        QDate nascimento;
        int idade;
    } cases[] = {
        {{2011, 3, 10}, {2000, 3, 20}, 10}, {{2011, 3, 10}, {2000, 3, 5}, 11},
        {{2011, 3, 20}, {2000, 3, 20}, 11}, {{2011, 3, 19}, {2000, 3, 20}, 10},
        {{2011, 2, 28}, {2000, 2, 29}, 10}, {{2011, 3, 1}, {2000, 2, 29}, 11},
        {{2012, 2, 29}, {2000, 2, 29}, 12}, {{2011, 1, 1}, {2010, 12, 31}, 0},
        {{2011, 12, 31}, {2011, 1, 1}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalculaIdade(c.hoje, c.nascimento), c.idade)
            << c.hoje.toString(Qt::ISODate).toStdString() << " "
            << c.nascimento.toString(Qt::ISODate).toStdString();
}

class BirthdayList : public ReportFolder {};

// The query keeps December births ordered by day and does not filter on Ativo, so inactive BIA,
// born on day 2, prints before ANA, born on day 24, while CAIO is left out.
TEST_F(BirthdayList, TheHeadingCarriesTheListedMonthAndTheFooterItsDate)
{
    sql(QStringList{
        "INSERT INTO tb_clube (idClube, Nome, Uniao, Associacao, Distrito, Igreja, Regiao) VALUES (1, "
        "'Águias', "
        "'União Sul', 'Associação Norte', 'Distrito Cinco', 'Central', 'Região Três')",
        "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, dtnascimento) VALUES (1, 'ANA', 1, "
        "'2000-12-24'), "
        "(2, 'BIA', 0, '2001-12-02'), (3, 'CAIO', 1, '2002-05-24')",
    });
    openModule();
    ds::QueryDataSet query(DM->Conexao.get());
    query.setSql("SELECT nome, dtnascimento FROM tb_desbravador\nWHERE MONTH([dtnascimento]) = :Mes\n"
                 "ORDER BY DAY([dtnascimento])");
    query.query().bindInt("Mes", 12);
    query.open();

    std::optional<rpt::Document> doc;
    testkit::ScriptedDialogs dialogs;
    dialogs.onPreview(testkit::capture(&doc));
    // The month name goes in with the query and prints after the heading label.
    TfrmRelAniversarios lista({&query, QStringLiteral("Dezembro")});
    lista.Visualizar();
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->texts("QRLabel6") + doc->texts("QRLabel7"),
              (QStringList{"Relatório de Aniversariantes de ", "Dezembro"}));
    EXPECT_EQ(doc->texts("QRDBText1"), (QStringList{"BIA", "ANA"}));
    // Printed on 15/05/2024.
    EXPECT_EQ(doc->texts("QRLabel1"), (QStringList{"22", "23"}));
    EXPECT_EQ(doc->texts("sdRodapeGeradoEm"), QStringList{"Relatório gerado em 15/05/2024 14:30:05"});
    // This list has no system footer label, unlike the other printouts.
    EXPECT_EQ(doc->count("lbRodapeSistema"), 0);
    EXPECT_EQ(doc->texts("dbClubeUniao") + doc->texts("dbClubeAssociacao") + doc->texts("dbClubeRegiao"),
              (QStringList{"União Sul", "Associação Norte", "Região Três"}));
    EXPECT_EQ(doc->texts("lbColDesbravador") + doc->texts("lbColNascimento") + doc->texts("lbColIdade"),
              (QStringList{"Desbravador", "Data de Nascimento", "Idade"}));
}

} // namespace
