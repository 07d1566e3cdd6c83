// The debit letter: a member's open income items due up to today, their total, the heading, the
// reminder of the fee and the signatures.
#include "ImpressaoTesourariaFixture.h"
#include "data/uTabelas.h"
#include "platform/report/TextLayout.h"
#include "reports/uCartaDebitosImpressao.h"

#include <QMap>

using tesourariatest::TreasuryFolder;

namespace {

class DebitLetter : public TreasuryFolder {
  public:
    void SetUp() override
    {
        TreasuryFolder::SetUp();
        unit(1, "Órion");
        unit(2, "Pégaso");
        // Member arguments as used here: key, name, active flag, unit (0 for none), club function
        // and the two parents. The functions follow the comments beside them: 1 counsellor, 8
        // director and 5 treasurer. The test that deletes functions 1, 5 and 8 relies on these
        // codes.
        member(1, "Ana Souza", true, 1, 0, "José Souza", "Maria Souza");
        member(2, "Bruno Lima", true, 1);
        member(3, "Carla Dias", true, 1, 1);  // counsellor of unit 1
        member(4, "Davi Rocha", true, 2, 1);  // counsellor of unit 2
        member(5, "Elisa Prado", true, 0, 8); // director
        member(6, "Fábio Nunes", true, 0, 5); // treasurer
        // The last argument is the kind. "E" histories are income, and the "S" one lets the first
        // test show that an expense stays off the letter.
        history(1, "MENSALIDADE", "E");
        history(2, "UNIFORME", "E");
        history(3, "MATERIAL", "S");
        // The first parameter names the fee history and the second is the monthly fee the closing
        // text prints, R$ 20,00 here.
        parameters("1", "20");
    }
    // The receivables screen's heading of the member, as its consult found it.
    static DadosCartaDebitos carta(qint64 id = 1)
    {
        // Only member 1 gets a filled heading. Any other key leaves name, unit, parents and unit
        // key default-constructed, so callers with other members fill in what they need.
        DadosCartaDebitos d;
        d.idDesbravador = id;
        // The period covers 2024, yet the letter's list is not held to it: the older-debts test
        // prints a debt of 2023.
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
TEST_F(DebitLetter, ListsTheMembersOpenIncomeDueUpToTodayInDueDateOrderAndTotalsWhatItLists)
{
    // Each case is one entry. Ids count from 1 in table order, so the key and amount of each case
    // follow from its position.
    const struct {
        const char* what;
        const char* tipo;
        const char* vencimento;
        const char* pagamento;
        int historico;
        int desbravador;
        bool listed;
    } cases[] = {
        {"due tomorrow", "E", "2024-05-16", "", 1, 1, false},
        {"due today", "E", "2024-05-15", "", 2, 1, true},
        {"a debt without history", "E", "2024-03-01", "", 0, 1, true},
        {"paid", "E", "2024-03-10", "2024-03-11", 1, 1, false},
        {"payment date holding the old no-date value", "E", "2024-04-10", "1900-01-01", 1, 1, true},
        {"due last year", "E", "2023-02-10", "", 1, 1, true},
        {"a history since deleted", "E", "2024-01-20", "", 9, 1, true},
        {"due yesterday", "E", "2024-05-14", "", 1, 1, true},
        {"an expense", "S", "2024-04-10", "", 3, 1, false},
        {"a kind in lower case", "e", "2024-04-11", "", 1, 1, false},
        {"of another member", "E", "2024-04-10", "", 1, 2, false},
    };
    int id = 0;
    // Keyed by the ISO due date, which a QMap keeps in chronological order, so iterating it gives
    // the expected print order. Listed cases must therefore have distinct due dates, or one would
    // overwrite another.
    QMap<QString, QPair<QString, QString>> esperados; // due date -> description, amount
    for (const auto& c : cases) {
        ++id;
        const QString descricao = QString::fromUtf8(c.what);
        // The amount is id times ten plus half a real: the second case, due today, is stored as
        // 20.5 and expected as "R$ 20,50".
        const QString valor = QString::number(id * 10) + ".5";
        entry(id, c.tipo, c.vencimento, valor, c.pagamento, c.historico, c.desbravador, descricao);
        if (c.listed) {
            // The printed description is the history's name when the history exists, and otherwise
            // the entry's own description, as for history 0 and the deleted history 9.
            const QString historico = c.historico == 1   ? "MENSALIDADE"
                                      : c.historico == 2 ? "UNIFORME"
                                                         : descricao;
            esperados[c.vencimento] = {historico, QStringLiteral("R$ %1,50").arg(id * 10)};
        }
    }
    open();
    const rpt::Document doc = print();
    QStringList datas, descricoes, valores;
    // Map order yields 10/02/2023, 20/01/2024, 01/03/2024, 10/04/2024, 14/05/2024 and 15/05/2024.
    for (auto it = esperados.cbegin(); it != esperados.cend(); ++it) {
        datas << QDate::fromString(it.key(), "yyyy-MM-dd").toString("dd/MM/yyyy");
        descricoes << it.value().first;
        valores << it.value().second;
    }
    EXPECT_EQ(doc.texts("QRDBText2"), datas);
    EXPECT_EQ(doc.texts("QRDBText1"), descricoes);
    EXPECT_EQ(doc.texts("QRDBText3"), valores);
    // The line counter runs from 1 to 6, one per listed debt.
    EXPECT_EQ(doc.texts("QRSysData1"), (QStringList{"1", "2", "3", "4", "5", "6"}));
    // 20,50 + 30,50 + 50,50 + 60,50 + 70,50 + 80,50
    EXPECT_EQ(text(doc, "lbTotal"), "R$ 313,00");
    EXPECT_EQ(text(doc, "lbTituloTotal"), "TOTAL DO(S) DÉBITO(S)");
}

TEST_F(DebitLetter, AMemberWithoutAUnitGetsTheDebtsAndTheTotal)
{
    // Unit 0 leaves the member with no unit, so the heading gets neither a unit nor a counsellor.
    member(9, "Gil Matos", true, 0, 0, "Rui Matos", "Lia Matos");
    entry(1, "E", "2024-04-10", "30", {}, 1, 9);
    // History 0 makes the entry's own description "RIFA" print; the total is 30 + 15,25 = R$
    // 45,25.
    entry(2, "E", "2024-05-10", "15.25", {}, 0, 9, "RIFA");
    open();
    // carta(9) leaves the heading empty, so the test supplies the member's own name and parents.
    DadosCartaDebitos d = carta(9);
    d.nome = QStringLiteral("Gil Matos");
    d.pai = QStringLiteral("Rui Matos");
    d.mae = QStringLiteral("Lia Matos");
    const rpt::Document doc = print(d);
    EXPECT_EQ(doc.texts("QRDBText1"), (QStringList{"MENSALIDADE", "RIFA"}));
    EXPECT_EQ(text(doc, "lbTotal"), "R$ 45,25");
    EXPECT_EQ(text(doc, "lbDesbravador"), "Gil Matos");
    EXPECT_EQ(text(doc, "lbUnidade"), "");
    EXPECT_EQ(text(doc, "lbConselheiro"), "");
}

TEST_F(DebitLetter, ReadsOnlyTheMembersOwnDebtsDueUpToTheDay)
{
    entry(1, "E", "2024-05-15", "10", {}, 1, 2);
    entry(2, "E", "2024-05-16", "11", {}, 1, 2);
    entry(3, "E", "2024-05-01", "12", {}, 1, 1);
    entry(4, "E", "2024-01-02", "13", {}, 1, 2);
    open();
    // Late on the 15th, the debt due the 16th is still left out, so the bound is the day, not the
    // hour. Member 1's debt never appears on member 2's letter.
    db::setClock([] { return QDateTime(QDate(2024, 5, 15), QTime(23, 0)); });
    const rpt::Document doc = print(carta(2));
    // Due-date order puts January's debt before the one due today.
    EXPECT_EQ(doc.texts("QRDBText2"), (QStringList{"02/01/2024", "15/05/2024"}));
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
    // Carla Dias is the counsellor of unit 1. Davi Rocha, counsellor of unit 2, is not chosen for
    // a member of unit 1.
    EXPECT_EQ(text(doc, "lbConselheiro"), "Carla Dias");
    EXPECT_EQ(text(doc, "lbPrezados"), "Prezado(s) Senhor(es),");
    EXPECT_EQ(text(doc, "lbPai"), "José Souza");
    EXPECT_EQ(text(doc, "lbMae"), "Maria Souza");
    EXPECT_TRUE(item(doc, "lbPai")->font.bold());
    // The parents' names stand indented to the right of the salutation.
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
    // A second counsellor of unit 1 and a second director make each lookup ambiguous. Only one
    // name of each may print, whichever it is.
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

    // The data module is released before the rows are deleted and reopened after, so the letter
    // reads the table as the SQL left it.
    LiberarDM();
    // Removes every counsellor, treasurer and director, so each signature line comes from an empty
    // lookup.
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
    // With the unit key null and the names cleared, the letter still fills the heading from the
    // member's own record: name, unit, parents and counsellor all come back.
    d.idUnidade = QVariant();
    const rpt::Document doc = print(d);
    // The 2023 debt lies before the period's start in 2024 and still prints.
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
    // Nine lines as written. The fourth line stays empty because the fee sentence is drawn over it
    // by three separate labels.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0],
              "Estamos  à  sua disposição  para negociarmos o pagamento dos débitos da  melhor forma  "
              "possível");
    EXPECT_EQ(lines[1], "para você pai/mãe.");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[6], "de especialidades, entre outros.");
    EXPECT_EQ(lines[8], "Cordialmente.");

    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(text(doc, "lbAntesDoValor"),
              "Gostaríamos  de  lembrar  que  a(s)  mensalidades  são  no valor  de");
    // The fee "20" from the parameters prints as R$ 20,00.
    EXPECT_EQ(text(doc, "lbValorMensalidade"), "R$ 20,00");
    EXPECT_EQ(text(doc, "lbDepoisDoValor"), "mensais. ");
}

// The fourth line of the closing text holds the words before the fee, the fee and "mensais.":
// whatever the amount, its box stays clear of its neighbours, on the memo's fourth line, and
// holds the whole amount.
TEST_F(DebitLetter, TheFeeAmountNeverRunsOverTheWordsBesideIt)
{
    // Fees grow from two digits to six digits with cents, to widen the middle label.
    for (const char* fee : {"20", "150", "1500", "123456.78"}) {
        SCOPED_TRACE(fee);
        // Release, delete and rewrite the parameters so that each pass starts with one parameters
        // row holding that fee.
        LiberarDM();
        sql(QStringLiteral("DELETE FROM tb_parametros"));
        parameters("1", fee);
        open();
        const rpt::Document doc = print();
        const rpt::PlacedItem* memo = item(doc, "QRMemo1");
        const rpt::PlacedItem* antes = item(doc, "lbAntesDoValor");
        const rpt::PlacedItem* valor = item(doc, "lbValorMensalidade");
        const rpt::PlacedItem* depois = item(doc, "lbDepoisDoValor");
        ASSERT_TRUE(memo && antes && valor && depois);
        const double linha = rpt::lineHeight(memo->font);
        for (const rpt::PlacedItem* i : {antes, valor, depois})
            EXPECT_NEAR(i->rect.top(), memo->rect.top() + 3 * linha, 0.5) << i->name.toStdString();
        // Each box holds its whole text.
        for (const rpt::PlacedItem* i : {antes, valor, depois})
            EXPECT_GE(i->rect.width() + 0.01, rpt::textWidth(i->text, i->font)) << i->name.toStdString();
        EXPECT_FALSE(valor->rect.intersects(antes->rect));
        EXPECT_FALSE(valor->rect.intersects(depois->rect));
        EXPECT_LT(antes->rect.right(), valor->rect.left());
        EXPECT_LE(valor->rect.right(), depois->rect.left());
        // The printed amount stands clear of both words, at least a blank away.
        const double blank = rpt::textWidth(" ", valor->font);
        const double largura = rpt::textWidth(valor->text, valor->font);
        // The amount is taken as centred in its box, so its drawn left edge is the box centre less
        // half the text width.
        const double esquerda = valor->rect.center().x() - largura / 2;
        EXPECT_GE(esquerda, antes->rect.right() + blank - 0.01);
        EXPECT_LE(esquerda + largura, depois->rect.left() - blank + 0.01);
    }
    // After the loop the parameters hold 123456.78, printed with a dot for thousands and a comma
    // for decimals.
    EXPECT_EQ(text(print(), "lbValorMensalidade"), "R$ 123.456,78");
}

TEST_F(DebitLetter, AnEmptyLetterStillHasItsHeadingTotalAndSignatures)
{
    open();
    const rpt::Document doc = print();
    // Even with no debts, the letter fits on one page.
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.count("QRDBText1"), 0);
    EXPECT_EQ(text(doc, "lbTotal"), "R$ 0,00");
    EXPECT_EQ(text(doc, "lbDesbravador"), "Ana Souza");
    EXPECT_EQ(text(doc, "txtDiretor"), "Elisa Prado");
}

TEST_F(DebitLetter, WhenTheDebtsRunOverAPageTheHeadingRepeatsAndTheTotalFollowsTheLastLine)
{
    // i % 12 spreads the due dates over all twelve months of 2023: i = 1 gives February, i = 11
    // December and i = 12 January. Each amount is 1, so sixty debts total R$ 60,00.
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
    // The total prints once, on the page holding the last debt line.
    EXPECT_EQ(doc.pagesWith("lbTotal"), QList<int>{doc.pagesWith("QRDBText1").last()});
}

} // namespace
