// The payables and receivables list: the last consult's rows, headings and totals.
#include "ColumnCheck.h"
#include "ImpressaoTesourariaFixture.h"
#include "data/uTabelas.h"
#include "reports/uFinanceiroContasPagarImpressao.h"

using tesourariatest::TreasuryFolder;

namespace {

// Every test starts with member 1 and two histories queued: 1 is MENSALIDADE of kind "E" and 2 is
// MATERIAL of kind "S". Entries are added per test before open().
class AccountsList : public TreasuryFolder {
  public:
    void SetUp() override
    {
        TreasuryFolder::SetUp();
        member(1, "Ana Souza");
        history(1, "MENSALIDADE", "E");
        history(2, "MATERIAL", "S");
    }
    // DM.Lancamento as a consult of the kind left it.
    static void consultView(const QString& tipo, const QString& extra = {})
    {
        // Filtering is off while the filter text and the index change and is switched back on at
        // the end. This leaves the table restricted to one kind and to 2024 and ordered by due
        // date, as a consult of that kind leaves it.
        DM->Lancamento->setFiltered(false);
        // extra is appended verbatim, so it has to start with " AND ". Dates use the #dd/mm/yyyy#
        // form.
        DM->Lancamento->setFilter(QStringLiteral("tipo = '") + tipo +
                                  QStringLiteral("' AND dtVencimento >= #01/01/2024# AND dtVencimento <= "
                                                 "#31/12/2024#") +
                                  extra);
        DM->Lancamento->setIndexFieldNames(QStringLiteral("dtVencimento"));
        DM->Lancamento->setFiltered(true);
    }
    // Kind 1 is payables and 2 receivables, as the cases below pair them. The period is the whole
    // of 2024, and the member and history fields keep their struct defaults.
    static DadosListaContas lista(int tipo)
    {
        DadosListaContas d;
        d.tipo = tipo;
        d.inicio = QDate(2024, 1, 1);
        d.fim = QDate(2024, 12, 31);
        return d;
    }
    rpt::Document print(const DadosListaContas& d)
    {
        // The list opener runs inside preview, so the pages it shows are captured.
        return preview([&] { VisualizarListaContas(d); });
    }
};

TEST_F(AccountsList, KindHeadingAndTotalsOfEachScreen)
{
    // Of each kind one settled line and one open line; the totals are the lines' sums.
    entry(1, "S", "2024-02-05", "1234.5", "2024-02-05", 2, 1);
    entry(2, "S", "2024-03-05", "9.9995", {}, 2, 1); // 9,9995 rounds up
    entry(3, "E", "2024-02-05", "1234.5", "2024-02-05", 1, 1);
    entry(4, "E", "2024-03-05", "9.9995", {}, 1, 1);
    open();
    const struct {
        int tipo;
        QString kind, settledCaption, openCaption;
    } cases[] = {
        {1, "CONTAS A PAGAR", "Total Pago", "Total a Pagar"},
        {2, "CONTAS A RECEBER", "Total Recebido", "Total a Receber"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tipo);
        // tipo 1 consults kind "S" and tipo 2 kind "E". Each kind has two entries, so each pass
        // lists only its own two rows.
        consultView(c.tipo == 1 ? "S" : "E");
        const rpt::Document doc = print(lista(c.tipo));
        EXPECT_EQ(doc.count("QRDBText1"), 2);
        EXPECT_EQ(text(doc, "lbTitulo"), "RELATÓRIO FINANCEIRO");
        EXPECT_EQ(text(doc, "lbTipo"), c.kind);
        EXPECT_EQ(text(doc, "lbLiquidado"), c.settledCaption);
        EXPECT_EQ(text(doc, "lbAberto"), c.openCaption);
        // Only the entry with a payment date counts as settled (1234.5 gives "R$ 1.234,50"). The
        // open one is 9.9995, which shows as "R$ 10,00" with two decimals.
        EXPECT_EQ(text(doc, "lbTotalLiquidado"), "R$ 1.234,50");
        EXPECT_EQ(text(doc, "lbTotalAberto"), "R$ 10,00");
        EXPECT_EQ(text(doc, "lbPeriodo"), "Período");
        EXPECT_EQ(text(doc, "lbDataInicial"), "01/01/2024");
        EXPECT_EQ(text(doc, "lbDataFinal"), "31/12/2024");
        EXPECT_EQ(doc.page.orientation, QPageLayout::Portrait);
        // Footer F.
        EXPECT_EQ(text(doc, "lbRodapeSistema"), "QVT - Trilhamar");
        EXPECT_EQ(text(doc, "sdRodapeGeradoEm"), "Relatório emitido em 15/05/2024 14:30:05");
    }
}

TEST_F(AccountsList, MemberAndHistoryLinesOnlyWhenTheConsultChoseThem)
{
    // No entries at all: only the options in d decide which header lines print.
    open();
    const struct {
        const char* what;
        int tipo;
        bool comDesbravador, comHistorico;
        bool memberShown, historyShown;
    } cases[] = {
        {"whole year, payables", 1, false, false, false, false},
        {"a member, payables", 1, true, false, true, false},
        {"payables have no history choice", 1, false, true, false, false},
        {"receivables of a history", 2, false, true, false, true},
        {"receivables of a member and a history", 2, true, true, true, true},
    };
    // The member and history names are filled in every time, so only the flags change what prints.
    // For payables the history line stays out even when comHistorico is true.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DadosListaContas d = lista(c.tipo);
        d.comDesbravador = c.comDesbravador;
        d.desbravador = QStringLiteral("Ana Souza");
        d.comHistorico = c.comHistorico;
        d.historico = QStringLiteral("MENSALIDADE");
        const rpt::Document doc = print(d);
        EXPECT_EQ(item(doc, "lbDesbravador") != nullptr, c.memberShown);
        EXPECT_EQ(item(doc, "txtDesbravador") != nullptr, c.memberShown);
        EXPECT_EQ(item(doc, "txtHistorico") != nullptr, c.historyShown);
        if (c.memberShown) {
            EXPECT_EQ(text(doc, "lbDesbravador"), "Desbravador:");
            EXPECT_EQ(text(doc, "txtDesbravador"), "Ana Souza");
        }
        if (c.historyShown) {
            EXPECT_EQ(text(doc, "txtHistorico"), "MENSALIDADE");
        }
    }
}

TEST_F(AccountsList, RowsAreThoseOfTheFilterInPlaceAndTheMemberRepeatsOnEveryPage)
{
    // 70 payables are due on the 5th, in month 1 + i % 12 (i = 12 gives 01, i = 1 gives 02). Odd i
    // are paid on 2024-03-01. That is enough rows to need more than one page.
    for (int i = 1; i <= 70; ++i)
        entry(i, "S", QStringLiteral("2024-%1-05").arg(1 + i % 12, 2, 10, QLatin1Char('0')), "12.5",
              i % 2 ? QStringLiteral("2024-03-01") : QString(), 2, 1);
    entry(100, "E", "2024-02-01", "99", {}, 1, 1); // other kind
    entry(101, "S", "2023-12-31", "99", {}, 2, 1); // before the period
    open();
    // The extra condition keeps member 1 only. The rows printed come from this filter in place,
    // not from the options in d.
    consultView("S", " AND idDesbravador = 1");
    DadosListaContas d = lista(1);
    d.comDesbravador = true;
    d.desbravador = QStringLiteral("Ana Souza");
    const rpt::Document doc = print(d);
    ASSERT_GT(doc.pageCount(), 1);
    EXPECT_EQ(doc.count("QRDBText1"), 70);
    EXPECT_EQ(doc.pagesWith("txtDesbravador").size(), doc.pageCount());
    // Entries 100 and 101 fall outside the filter by kind and by period, so their codes never
    // print.
    EXPECT_FALSE(doc.texts("QRDBText1").contains("100"));
    EXPECT_FALSE(doc.texts("QRDBText1").contains("101"));
    // Rows follow the dtVencimento index that consultView sets. The dates are compared as dates
    // because dd/MM/yyyy text does not sort chronologically.
    const QStringList vencimentos = doc.texts("QRDBText3");
    EXPECT_TRUE(
        std::is_sorted(vencimentos.begin(), vencimentos.end(), [](const QString& a, const QString& b) {
            return QDate::fromString(a, "dd/MM/yyyy") < QDate::fromString(b, "dd/MM/yyyy");
        }));
    // Every one of the 70 entries is 12.5 of history 2, so the first row reads R$ 12,50 and
    // MATERIAL.
    EXPECT_EQ(doc.texts("QRDBText5").first(), "R$ 12,50");
    EXPECT_EQ(doc.texts("QRDBText2").first(), "MATERIAL");
    EXPECT_EQ(item(doc, "QRDBText3")->alignment & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(item(doc, "QRDBText5")->alignment & Qt::AlignRight, Qt::AlignRight);
}

TEST_F(AccountsList, AnEmptyListPrintsTheHeaderNoDetailAndZeroTotals)
{
    // Both entries belong to member 1, so the filter on member 99 leaves the list empty.
    entry(1, "E", "2024-02-05", "5", "2024-02-05", 1, 1);
    entry(2, "E", "2024-03-05", "20", {}, 1, 1);
    open();
    consultView("E", " AND idDesbravador = 99");
    const rpt::Document doc = print(lista(2));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.count("QRDBText1"), 0);
    EXPECT_EQ(text(doc, "dbClubeNome"), "Águias do Vale");
    EXPECT_EQ(text(doc, "lbTotalLiquidado"), "R$ 0,00");
    EXPECT_EQ(text(doc, "lbTotalAberto"), "R$ 0,00");
    // Each column title is searched for as any item on the first page with exactly that text,
    // whatever the item is named.
    for (const char* titulo : {"Cód.", "Histórico", "Data de Vencimento", "Data de Pagamento", "Valor R$"}) {
        bool found = false;
        for (const rpt::PlacedItem& i : doc.pages[0].items)
            found = found || i.text == QString::fromUtf8(titulo);
        EXPECT_TRUE(found) << titulo;
    }
}

} // namespace

TEST_F(AccountsList, ALongHistoryStaysWithinItsColumn)
{
    // History 3 is linked with no member (key 0 becomes NULL). Its long description must wrap
    // inside QRDBText2 and end before QRDBText3 on the same page.
    history(3, "CONTRIBUIÇÃO ESPECIAL PARA A INSCRIÇÃO NO CAMPORI DA ASSOCIAÇÃO E O TRANSPORTE DE IDA", "S");
    entry(1, "S", "2024-03-10", "100", {}, 3);
    open();
    consultView("S");
    reportstest::expectWithinColumn(print(lista(1)), "QRDBText2", "QRDBText3");
}
