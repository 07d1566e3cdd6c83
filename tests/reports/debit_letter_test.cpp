// The debit letter: a member's open income items due up to today, their total, the heading, the
// reminder of the fee and the signatures.
#include "ImpressaoTesourariaFixture.h"
#include "data/uTabelas.h"
#include "platform/report/TextLayout.h"
#include "reports/uCartaDebitosImpressao.h"

using tesourariatest::TreasuryFolder;

namespace {

class DebitLetter : public TreasuryFolder {
  public:
    void SetUp() override
    {
        TreasuryFolder::SetUp();
        unit(1, "Órion");
        unit(2, "Pégaso");
        member(1, "Ana Souza", true, 1, 0, "José Souza", "Maria Souza");
        member(2, "Bruno Lima", true, 1);
        member(3, "Carla Dias", true, 1, 1);  // counsellor of unit 1
        member(4, "Davi Rocha", true, 2, 1);  // counsellor of unit 2
        member(5, "Elisa Prado", true, 0, 8); // director
        member(6, "Fábio Nunes", true, 0, 5); // treasurer
        history(1, "MENSALIDADE", "E");
        history(2, "UNIFORME", "E");
        history(3, "MATERIAL", "S");
        parameters("1", "20");
    }
    // The receivables screen's heading of the member, as its consult found it.
    static DadosCartaDebitos carta(qint64 id = 1)
    {
        DadosCartaDebitos d;
        d.idDesbravador = id;
        d.inicio = QDate(2024, 1, 1);
        d.fim = QDate(2024, 12, 31);
        if (id == 1) {
            d.nome = QStringLiteral("Ana Souza");
            d.unidade = QStringLiteral("Órion");
            d.pai = QStringLiteral("José Souza");
            d.mae = QStringLiteral("Maria Souza");
            d.idUnidade = 1;
        }
        return d;
    }
    rpt::Document print(const DadosCartaDebitos& d = carta())
    {
        return preview([&] { VisualizarCartaDebitos(d); });
    }
    static QStringList sorted(QStringList l)
    {
        l.sort();
        return l;
    }
};

// Today is 15/05/2024.
TEST_F(DebitLetter, ListsTheMembersOpenIncomeDueUpToTodayAndTotalsWhatItLists)
{
    const struct {
        const char* what;
        const char* tipo;
        const char* vencimento;
        const char* pagamento;
        int desbravador;
        bool listed;
    } cases[] = {
        {"due yesterday", "E", "2024-05-14", "", 1, true},
        {"due today", "E", "2024-05-15", "", 1, true},
        {"due tomorrow", "E", "2024-05-16", "", 1, false},
        {"due last year", "E", "2023-02-10", "", 1, true},
        {"paid", "E", "2024-03-10", "2024-03-11", 1, false},
        {"payment date holding the old no-date value", "E", "2024-04-10", "1900-01-01", 1, true},
        {"an expense", "S", "2024-04-10", "", 1, false},
        {"of another member", "E", "2024-04-10", "", 2, false},
    };
    int id = 0;
    QStringList esperados;
    for (const auto& c : cases) {
        ++id;
        entry(id, c.tipo, c.vencimento, QString::number(id * 10) + ".5", c.pagamento, 1, c.desbravador,
              QString::fromUtf8(c.what));
        if (c.listed)
            esperados << QDate::fromString(c.vencimento, "yyyy-MM-dd").toString("dd/MM/yyyy");
    }
    open();
    const rpt::Document doc = print();
    EXPECT_EQ(sorted(doc.texts("QRDBText2")), sorted(esperados));
    EXPECT_EQ(doc.texts("QRSysData1"), (QStringList{"1", "2", "3", "4"}));
    // 10,50 + 20,50 + 40,50 + 60,50
    EXPECT_EQ(text(doc, "lbTotal"), "R$ 132,00");
    EXPECT_EQ(text(doc, "lbTituloTotal"), "TOTAL DO(S) DÉBITO(S)");
    EXPECT_TRUE(doc.texts("QRDBText1").contains("MENSALIDADE"));
    EXPECT_TRUE(doc.texts("QRDBText3").contains("R$ 10,50"));
}

TEST_F(DebitLetter, SqlOfTheDebtsTakesTheDayMonthFirst)
{
    const QString sql = TfrmCartaDebitosImpressao::SqlDebitos(42, QDate(2024, 3, 5));
    EXPECT_TRUE(sql.contains("(tb_lancamento.idDesbravador = 42)"));
    EXPECT_TRUE(sql.endsWith("(tb_lancamento.dtVencimento <= #03/05/2024#))"));
}

TEST_F(DebitLetter, OnTheFifthOfMarchADebtOfTheFourthIsListedAndOneOfTheSixthIsNot)
{
    entry(1, "E", "2024-03-04", "15", {}, 1, 1);
    entry(2, "E", "2024-03-06", "15", {}, 1, 1);
    open();
    db::setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(8, 0)); });
    const rpt::Document doc = print();
    EXPECT_EQ(doc.texts("QRDBText2"), QStringList{"04/03/2024"});
}

TEST_F(DebitLetter, HeadingCounsellorDirectorAndTreasurer)
{
    entry(1, "E", "2024-05-01", "20", {}, 1, 1);
    open();
    const rpt::Document doc = print();
    EXPECT_EQ(text(doc, "lbTituloDesbravador"), "DESBRAVADOR");
    EXPECT_EQ(text(doc, "lbTituloUnidade"), "UNIDADE");
    EXPECT_EQ(text(doc, "lbTituloConselheiro"), "CONSELHEIRO");
    EXPECT_EQ(text(doc, "lbDesbravador"), "Ana Souza");
    EXPECT_EQ(text(doc, "lbUnidade"), "Órion");
    EXPECT_EQ(text(doc, "lbConselheiro"), "Carla Dias");
    EXPECT_EQ(text(doc, "lbPrezados"), "Prezado(s) Senhor(es),");
    EXPECT_EQ(text(doc, "lbPai"), "José Souza");
    EXPECT_EQ(text(doc, "lbMae"), "Maria Souza");
    EXPECT_TRUE(item(doc, "lbPai")->font.bold());
    EXPECT_GT(item(doc, "lbPai")->rect.left(), item(doc, "lbPrezados")->rect.left());
    EXPECT_EQ(text(doc, "lbAnalisarmos"), "Ao analisarmos em nosso registros financeiros, verificamos que se "
                                          "encontram em aberto os seguintes débitos:");
    EXPECT_EQ(text(doc, "txtDiretor"), "Elisa Prado");
    EXPECT_EQ(text(doc, "lbDiretor"), "Diretor(a) do Clube");
    EXPECT_EQ(text(doc, "txtTesoureiro"), "Fábio Nunes");
    EXPECT_EQ(text(doc, "lbTesoureiro"), "Tesoureiro(a) do Clube");
    EXPECT_TRUE(item(doc, "lbTesoureiro")->font.bold());
    EXPECT_TRUE(item(doc, "lbTesoureiro")->font.italic());
    EXPECT_EQ(doc.title, "Carta de Cobrança de Débitos");
    EXPECT_EQ(text(doc, "sdRodapeGeradoEm"), "Relatório gerado em 15/05/2024 14:30:05");
}

TEST_F(DebitLetter, SeveralCounsellorsOrDirectorsPrintOneNameEachAndNoneLeavesTheLineEmpty)
{
    member(7, "Gabriel Alves", true, 1, 1);
    member(8, "Helena Costa", true, 0, 8);
    entry(1, "E", "2024-05-01", "20", {}, 1, 1);
    entry(2, "E", "2024-05-01", "20", {}, 1, 2);
    open();
    rpt::Document doc = print();
    EXPECT_EQ(doc.count("lbConselheiro"), 1);
    EXPECT_TRUE(QStringList({"Carla Dias", "Gabriel Alves"}).contains(text(doc, "lbConselheiro")));
    EXPECT_TRUE(QStringList({"Elisa Prado", "Helena Costa"}).contains(text(doc, "txtDiretor")));
    EXPECT_EQ(doc.count("txtDiretor"), 1);

    LiberarDM();
    sql(QStringLiteral("DELETE FROM tb_desbravador WHERE idFuncaoClube IN (1, 5, 8)"));
    openModule();
    doc = print();
    EXPECT_EQ(text(doc, "lbConselheiro"), "");
    EXPECT_EQ(text(doc, "txtDiretor"), "");
    EXPECT_EQ(text(doc, "txtTesoureiro"), "");
}

TEST_F(DebitLetter, AMemberWithOnlyOlderDebtsStillGetsAHeading)
{
    entry(1, "E", "2023-10-10", "20", {}, 1, 1);
    open();
    DadosCartaDebitos d = carta(1);
    // The receivables screen found no open item of the member in its period.
    d.nome.clear();
    d.unidade.clear();
    d.pai.clear();
    d.mae.clear();
    d.idUnidade = QVariant();
    const rpt::Document doc = print(d);
    EXPECT_EQ(doc.texts("QRDBText2"), QStringList{"10/10/2023"});
    EXPECT_EQ(text(doc, "lbDesbravador"), "Ana Souza");
    EXPECT_EQ(text(doc, "lbUnidade"), "Órion");
    EXPECT_EQ(text(doc, "lbPai"), "José Souza");
    EXPECT_EQ(text(doc, "lbMae"), "Maria Souza");
    EXPECT_EQ(text(doc, "lbConselheiro"), "Carla Dias");
}

TEST_F(DebitLetter, ClosingTextPrintsAsWrittenWithTheFeeInItsGap)
{
    open();
    const rpt::Document doc = print();
    const rpt::PlacedItem* memo = item(doc, "QRMemo1");
    ASSERT_NE(memo, nullptr);
    const QStringList lines = memo->text.split('\n');
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0],
              "Estamos  à  sua disposição  para negociarmos o pagamento dos débitos da  melhor forma  "
              "possível");
    EXPECT_EQ(lines[1], "para você pai/mãe.");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Gostaríamos  de  lembrar  que  a(s)  mensalidades  são  no valor  de                "
                        "mensais. ");
    EXPECT_EQ(lines[6], "de especialidades, entre outros.");
    EXPECT_EQ(lines[8], "Cordialmente.");

    const rpt::PlacedItem* valor = item(doc, "lbValorMensalidade");
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->text, "R$ 20,00");
    // On the fourth line, after "de" and before "mensais.".
    const double linha = rpt::lineHeight(memo->font);
    EXPECT_NEAR(valor->rect.top(), memo->rect.top() + 3 * linha, 0.5);
    const QString antes = "Gostaríamos  de  lembrar  que  a(s)  mensalidades  são  no valor  de";
    const double inicioGap = memo->rect.left() + rpt::textWidth(antes, memo->font);
    const double fimGap =
        memo->rect.left() + rpt::textWidth(lines[3].left(lines[3].indexOf("mensais")), memo->font);
    const double largura = rpt::textWidth(valor->text, valor->font);
    const double esquerda = valor->rect.center().x() - largura / 2;
    EXPECT_GT(esquerda, inicioGap);
    EXPECT_LT(esquerda + largura, fimGap);
}

TEST_F(DebitLetter, AnEmptyLetterStillHasItsHeadingTotalAndSignatures)
{
    open();
    const rpt::Document doc = print();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.count("QRDBText1"), 0);
    EXPECT_EQ(text(doc, "lbTotal"), "R$ 0,00");
    EXPECT_EQ(text(doc, "lbDesbravador"), "Ana Souza");
    EXPECT_EQ(text(doc, "txtDiretor"), "Elisa Prado");
}

TEST_F(DebitLetter, WhenTheDebtsRunOverAPageTheHeadingRepeatsAndTheTotalFollowsTheLastLine)
{
    for (int i = 1; i <= 60; ++i)
        entry(i, "E", QStringLiteral("2023-%1-10").arg(1 + i % 12, 2, 10, QLatin1Char('0')), "1", {}, 1, 1);
    open();
    const rpt::Document doc = print();
    ASSERT_GT(doc.pageCount(), 1);
    EXPECT_EQ(doc.pagesWith("lbPrezados").size(), doc.pageCount());
    EXPECT_EQ(doc.pagesWith("lbDesbravador").size(), doc.pageCount());
    EXPECT_EQ(doc.count("QRDBText1"), 60);
    EXPECT_EQ(doc.texts("QRSysData1").last(), "60");
    EXPECT_EQ(text(doc, "lbTotal"), "R$ 60,00");
    EXPECT_EQ(doc.pagesWith("lbTotal"), QList<int>{doc.pagesWith("QRDBText1").last()});
}

} // namespace
