// The financial report: the cash screen's rows as a cash book with a running balance.
#include "ColumnCheck.h"
#include "ImpressaoTesourariaFixture.h"
#include "data/uTabelas.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/TextLayout.h"
#include "reports/uRelatorioFinanceiroImpressao.h"

#include <QPageRanges>
#include <QPrinter>
#include <QTemporaryDir>

using tesourariatest::TreasuryFolder;

namespace {

class FinancialReport : public TreasuryFolder {
  public:
    // DM.Lancamento in the forecast view of the cash screen: due up to the date, in due-date order.
    static void forecastView(const QString& ate = QStringLiteral("31/12/2024"))
    {
        // Filtering is switched off first, so the new expression and order are in place before the
        // filter takes effect again on the last line.
        DM->Lancamento->setFiltered(false);
        // The date sits between # marks, e.g. dtVencimento <= #31/12/2024#, so any entry due after
        // ate drops out of the view.
        DM->Lancamento->setFilter(QStringLiteral("dtVencimento <= #") + ate + QStringLiteral("#"));
        // Due-date order is the order the printout walks the rows, and so the order in which the
        // running balance builds up.
        DM->Lancamento->setIndexFieldNames(QStringLiteral("dtVencimento"));
        DM->Lancamento->setFiltered(true);
    }
    // previsao picks the forecast or the current cash view, and data is the forecast date. Both go
    // to VisualizarRelatorioFinanceiro, and the pages the preview receives come back.
    rpt::Document print(bool previsao = true, QDate data = QDate(2024, 12, 31))
    {
        return preview([&] { VisualizarRelatorioFinanceiro({previsao, data}); });
    }
};

TEST_F(FinancialReport, EachRowUnderItsColumnWithTheRunningBalance)
{
    // In the second case the rows "", "X" and "e" leave the balance at 0,00 three times. E 5
    // raises it to 5,00, and S 1000 lowers it to 5 - 1000 = -995,00. Only the E and S rows reach
    // the totals.
    const struct {
        const char* what;
        QStringList tipos;
        // Amounts as stored, with a dot decimal; they print with a comma decimal and dot
        // thousands, e.g. "1234.5" as "R$ 1.234,50".
        QStringList valores;
        QStringList entradas; // "R$ " amounts under Entrada, in order
        QStringList saidas;
        // The balance after each row, without "R$ ", e.g. 100 and then 100 - 150 = -50,00.
        QStringList saldos;
        QString totalEntrada, totalSaida, saldoFinal;
        QStringList outros = {}; // rows of another kind: amount across both columns
    } cases[] = {
        {"income then a larger expense",
         {"E", "S"},
         {"100", "150"},
         {"R$ 100,00"},
         {"R$ 150,00"},
         {"100,00", "-50,00"},
         "100,00",
         "150,00",
         "-50,00"},
        {"an empty kind, a lower-case e and any other letter count in neither column",
         {"", "X", "e", "E", "S"},
         {"10", "20.5", "0.25", "5", "1000"},
         {"R$ 5,00"},
         {"R$ 1.000,00"},
         {"0,00", "0,00", "0,00", "5,00", "-995,00"},
         "5,00",
         "1.000,00",
         "-995,00",
         {"R$ 10,00 (tipo \"\", fora dos totais)", "R$ 20,50 (tipo \"X\", fora dos totais)",
          "R$ 0,25 (tipo \"e\", fora dos totais)"}},
        {"thousands",
         {"E", "E"},
         {"1234.5", "0.1"},
         {"R$ 1.234,50", "R$ 0,10"},
         {},
         {"1.234,50", "1.234,60"},
         "1.234,60",
         "0,00",
         "1.234,60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty tb_lancamento, so rows and balances of the case before do
        // not carry over into its printout.
        LiberarDM();
        sql("DELETE FROM tb_lancamento");
        for (int i = 0; i < c.tipos.size(); ++i)
            entry(i + 1, c.tipos[i], QStringLiteral("2024-03-%1").arg(10 + i), c.valores[i]);
        open();
        forecastView();
        // The default forecast date 31/12/2024 keeps every March entry in the view.
        const rpt::Document doc = print();
        EXPECT_EQ(doc.texts("txtEntrada"), c.entradas);
        EXPECT_EQ(doc.texts("txtSaida"), c.saidas);
        EXPECT_EQ(doc.texts("lbSaldoLinha"), c.saldos);
        EXPECT_EQ(text(doc, "lbTotalEntrada"), c.totalEntrada);
        EXPECT_EQ(text(doc, "lbTotalSaida"), c.totalSaida);
        EXPECT_EQ(text(doc, "lbSaldoFinal"), c.saldoFinal);
        EXPECT_EQ(doc.texts("txtOutroTipo"), c.outros);
        // The text for a row of another kind spans both amount columns; its measured width must
        // fit the rectangle it was placed in.
        for (const rpt::PlacedItem* i : doc.pages[0].findAll("txtOutroTipo"))
            EXPECT_LE(rpt::textWidth(i->text, i->font), i->rect.width()) << i->text.toStdString();
        // The note under the rows is only placed when some row has another kind, and it counts
        // those rows, e.g. 3 in the second case.
        if (c.outros.isEmpty())
            EXPECT_EQ(item(doc, "lbOutrosTipos"), nullptr);
        else
            EXPECT_EQ(text(doc, "lbOutrosTipos"),
                      QStringLiteral("%1 lançamentos com tipo diferente de \"E\" e "
                                     "\"S\" estão listados e não entram nos totais.")
                          .arg(c.outros.size()));
    }
}

// The balances run 100, -50 and 30; only the negative one is red. The expense amount is red, the
// income amount black, and the final 30,00 is bold black.
TEST_F(FinancialReport, NegativeBalancesAndExpensesAreRed)
{
    entry(1, "E", "2024-03-01", "100");
    entry(2, "S", "2024-03-02", "150");
    entry(3, "E", "2024-03-03", "80");
    open();
    forecastView();
    const rpt::Document doc = print();
    // Three entries give exactly three row balances, all on the first page.
    const auto saldos = doc.pages[0].findAll("lbSaldoLinha");
    ASSERT_EQ(saldos.size(), 3);
    EXPECT_EQ(saldos[0]->color, QColor(Qt::black));
    EXPECT_EQ(saldos[1]->color, QColor(255, 0, 0));
    EXPECT_EQ(saldos[2]->color, QColor(Qt::black));
    EXPECT_EQ(item(doc, "txtSaida")->color, QColor(255, 0, 0));
    EXPECT_EQ(item(doc, "txtEntrada")->color, QColor(Qt::black));
    const rpt::PlacedItem* final = item(doc, "lbSaldoFinal");
    EXPECT_TRUE(final->font.bold());
    EXPECT_EQ(final->color, QColor(Qt::black));
    EXPECT_EQ(final->text, "30,00");
}

// Entry 2 is due 10/02 and prints before entry 1, due 20/06, though it was added later. Entry 3 is
// due after 31/12/2024 and is not printed. Codes print with three digits.
TEST_F(FinancialReport, RowsAreThoseOfTheCashScreensViewInDueDateOrder)
{
    member(1, "Ana");
    history(1, "MENSALIDADE", "E");
    // The last two arguments tie the entry to history 1 and member 1, whose names the row prints.
    // The fifth is the payment date.
    entry(1, "E", "2024-06-20", "5", "2024-05-01", 1, 1);
    entry(2, "E", "2024-02-10", "7", {}, 1, 1);
    entry(3, "S", "2025-01-10", "9"); // due after the forecast date
    open();
    forecastView();
    const rpt::Document doc = print();
    EXPECT_EQ(doc.texts("QRDBText1"), (QStringList{"002", "001"}));
    EXPECT_EQ(doc.texts("QRDBText2"), (QStringList{"MENSALIDADE", "MENSALIDADE"}));
    EXPECT_EQ(doc.texts("QRDBText3"), (QStringList{"Ana", "Ana"}));
    EXPECT_EQ(doc.texts("QRDBText5"), (QStringList{"10/02/2024", "20/06/2024"}));
    // An open entry prints like a paid one; only its empty payment column tells it apart.
    EXPECT_EQ(doc.texts("QRDBText6"), (QStringList{"", "01/05/2024"}));
    // These two items are not placed on the page at all.
    EXPECT_EQ(doc.count("QRDBText4"), 0);
    EXPECT_EQ(doc.count("lbLancamento"), 0);
}

// The printout walks the cash screen's rows; the screen's current entry, which Editar and Excluir
// act on, is the one it was before.
TEST_F(FinancialReport, AfterThePrintoutTheCurrentEntryIsTheOneItWas)
{
    for (int i = 1; i <= 4; ++i)
        entry(i, "E", QStringLiteral("2024-03-%1").arg(10 + i), "5");
    open();
    forecastView();
    // The cursor is moved to the second row before printing. The printout still lists every row
    // from the first, and afterwards the cursor must stand on id 2, record 2, again.
    ASSERT_TRUE(DM->Lancamento->locate(QStringLiteral("idLancamento"), 2));
    EXPECT_EQ(print().texts("QRDBText1"), (QStringList{"001", "002", "003", "004"}));
    EXPECT_EQ(DM->Lancamento->fieldByName(QStringLiteral("idLancamento"))->asInteger(), 2);
    EXPECT_EQ(DM->Lancamento->recNo(), 2);
}

TEST_F(FinancialReport, SubtitleFollowsTheView)
{
    open();
    forecastView();
    // The current cash view places no date label; the forecast view prints the date it was given,
    // 31/08/2024, not the view's filter date.
    rpt::Document doc = print(false, QDate(2024, 5, 15));
    EXPECT_EQ(text(doc, "lbSubtitulo"), "CAIXA ATUAL");
    EXPECT_EQ(item(doc, "lbDataCaixa"), nullptr);
    doc = print(true, QDate(2024, 8, 31));
    // Compared as QString: Qt 6.4 misjudges "Ã" in a comparison with UTF-8 text.
    EXPECT_EQ(text(doc, "lbSubtitulo"), QStringLiteral("PREVISÃO DE CAIXA"));
    EXPECT_EQ(text(doc, "lbDataCaixa"), "31/08/2024");
    EXPECT_EQ(text(doc, "lbTitulo"), "RELATÓRIO FINANCEIRO");
}

// With no entries there is one landscape page. Its opening line shows dashes for income and
// expense and a 0,00 balance, and all three totals are 0,00.
TEST_F(FinancialReport, AnEmptyViewPrintsTheHeaderTheOpeningLineAndZeroTotals)
{
    open();
    forecastView();
    const rpt::Document doc = print();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.page.orientation, QPageLayout::Landscape);
    EXPECT_EQ(text(doc, "dbClubeNome"), "Águias do Vale");
    EXPECT_EQ(text(doc, "lbSaldoAnteriorTitulo"), "SALDO ANTERIOR");
    EXPECT_EQ(text(doc, "lbEntradaAnterior"), "-");
    EXPECT_EQ(text(doc, "lbSaidaAnterior"), "-");
    EXPECT_EQ(text(doc, "lbSaldoAnterior"), "0,00");
    EXPECT_EQ(doc.count("lbSaldoLinha"), 0);
    EXPECT_EQ(text(doc, "lbTotalEntrada"), "0,00");
    EXPECT_EQ(text(doc, "lbTotalSaida"), "0,00");
    EXPECT_EQ(text(doc, "lbSaldoFinal"), "0,00");
    // The column titles are matched by text on any item of the first page, read with fromUtf8
    // because they hold accented letters.
    for (const char* titulo :
         {"Cód.", "Histórico", "Desbravador", "Vencimento", "Pagamento", "Entrada", "Saída", "Saldo"}) {
        bool found = false;
        for (const rpt::PlacedItem& i : doc.pages[0].items)
            found = found || i.text == QString::fromUtf8(titulo);
        EXPECT_TRUE(found) << titulo;
    }
    // Footer A at the left end of the band.
    EXPECT_EQ(text(doc, "lbRodapeSistema"), "QVT - Veredalta");
    EXPECT_EQ(text(doc, "sdRodapeGeradoEm"), "Relatório gerado em 15/05/2024 14:30:05");
    // A left edge under 100 keeps the generated-at text at the left end of the footer band.
    EXPECT_LT(item(doc, "sdRodapeGeradoEm")->rect.left(), 100);
}

// A hundred rows of 1 fill more than two pages. Each page after the first opens with the last row
// balance of the page before, red when negative: all E ends at 100,00, all S at -100,00.
TEST_F(FinancialReport, EachLaterPageOpensWithTheBalanceCarriedFromThePageBefore)
{
    const struct {
        const char* tipo;
        QString ultimo; // the last row's balance
        QColor carried; // colour of a later page's opening balance
    } cases[] = {{"E", "100,00", QColor(Qt::black)}, {"S", "-100,00", QColor(255, 0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tipo);
        LiberarDM();
        sql("DELETE FROM tb_lancamento");
        for (int i = 1; i <= 100; ++i)
            entry(i, c.tipo, QStringLiteral("2024-01-01"), "1");
        open();
        forecastView();
        const rpt::Document doc = print();
        ASSERT_GT(doc.pageCount(), 2);
        // Every page, the first included, has an opening balance line.
        EXPECT_EQ(doc.pagesWith("lbSaldoAnterior").size(), doc.pageCount());
        const rpt::PlacedItem* first = doc.find(0, "lbSaldoAnterior");
        EXPECT_EQ(first->text, "0,00");
        EXPECT_EQ(first->color, QColor(Qt::black));
        // Page p's opening must equal the last row balance of page p - 1, in text and in colour.
        for (int p = 1; p < doc.pageCount(); ++p) {
            const auto before = doc.pages[p - 1].findAll("lbSaldoLinha");
            ASSERT_FALSE(before.isEmpty()) << p;
            const rpt::PlacedItem* opening = doc.find(p, "lbSaldoAnterior");
            EXPECT_EQ(opening->text, before.last()->text) << "page " << p + 1;
            EXPECT_EQ(opening->color, c.carried) << "page " << p + 1;
        }
        EXPECT_EQ(doc.texts("lbSaldoLinha").last(), c.ultimo);
        EXPECT_EQ(text(doc, "lbSaldoFinal"), c.ultimo);
    }
}

// Rendering twice on one report object gives equal documents. The balance starts from zero each
// time, so the second render reads 100,00 then 70,00, not 170,00 then 140,00.
TEST_F(FinancialReport, RenderingAgainStartsTheBalanceAgain)
{
    entry(1, "E", "2024-03-01", "100");
    entry(2, "S", "2024-03-02", "30");
    open();
    forecastView();
    TfrmRelatorioFinanceiroImpressao relatorio({true, QDate(2024, 12, 31)});
    const rpt::Document first = relatorio.QuickRep1.render();
    const rpt::Document second = relatorio.QuickRep1.render();
    EXPECT_EQ(first, second);
    EXPECT_EQ(second.texts("lbSaldoLinha"), (QStringList{"100,00", "70,00"}));
}

// Four hundred rows make many pages. The preview opens holding only its first page, and the print
// dialog offers every page. The job is named after the report, and only pages 2 and 4 reach the
// PDF.
TEST_F(FinancialReport, PrintingFromThePreviewNamesTheJobAndPrintsTheChosenPagesOnly)
{
    for (int i = 1; i <= 400; ++i)
        entry(i, "E", QStringLiteral("2024-01-01"), "1");
    open();
    forecastView();
    QTemporaryDir dir;
    const QString path = dir.filePath("impresso.pdf");
    int offered = 0;
    QString jobName;
    int held = -1;
    testkit::ScriptedDialogs dialogs;
    // Runs when the preview opens: it records how many pages are held and prints through the print
    // dialog.
    dialogs.onPreview([&](QWidget& w) {
        auto* preview = dynamic_cast<rpt::PreviewWindow*>(&w);
        ASSERT_NE(preview, nullptr);
        held = preview->pages().pagesHeld();
        EXPECT_TRUE(preview->printWithDialog());
    });
    // Answers the print dialog. It records the last page offered and the job name, then sends the
    // output to a PDF file limited to pages 2 and 4.
    dialogs.onPrint([&](QPrinter& printer, int lastPage) {
        offered = lastPage;
        jobName = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(QPageRanges::fromString("2,4"));
        return true;
    });
    VisualizarRelatorioFinanceiro({true, QDate(2024, 12, 31)});

    // A second report with the same parameters renders the whole document to learn the page count.
    TfrmRelatorioFinanceiroImpressao relatorio({true, QDate(2024, 12, 31)});
    EXPECT_EQ(held, 1); // the preview opened on its first page alone
    EXPECT_EQ(offered, relatorio.QuickRep1.render().pageCount());
    EXPECT_EQ(jobName, "Relatório Financeiro");
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Each printed page is one "/Type /Page" object in the PDF bytes, so pages 2 and 4 count 2.
    EXPECT_EQ(pdf.readAll().count("/Type /Page\n"), 2);
}

} // namespace

TEST_F(FinancialReport, ALongHistoryAndMemberNameStayWithinTheirColumns)
{
    // A history and a member name far wider than their columns.
    history(1, "CONTRIBUIÇÃO ESPECIAL PARA A INSCRIÇÃO NO CAMPORI DA ASSOCIAÇÃO E O TRANSPORTE", "E");
    member(1, "Maria Aparecida dos Santos Nascimento de Albuquerque Cavalcanti Figueiredo");
    entry(1, "E", "2024-03-10", "100", {}, 1, 1);
    open();
    forecastView();
    const rpt::Document doc = print();
    // The history is checked against the member column, and the member against the due-date column
    // that follows it on the row.
    reportstest::expectWithinColumn(doc, "QRDBText2", "QRDBText3");
    reportstest::expectWithinColumn(doc, "QRDBText3", "QRDBText5");
}
