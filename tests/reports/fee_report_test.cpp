// The monthly-fee collection report and its unit dialog.
#include "ImpressaoTesourariaFixture.h"
#include "StatementCount.h"
#include "data/uTabelas.h"
#include "reports/uMensalidadeUnidadeSelecao.h"
#include "support/widgets.h"

#include <QTest>

using tesourariatest::TreasuryFolder;

namespace {

// Month headings in order, checked against lbMes1 to lbMes12.
const char* const kMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                              "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

// Fixture for the fee report: two units and two income histories, 1 and 7, so tests can switch
// which history counts as the fee.
class FeeReport : public TreasuryFolder {
  public:
    void SetUp() override
    {
        TreasuryFolder::SetUp();
        unit(1, "Órion");
        unit(2, "Pégaso");
        history(1, "MENSALIDADE", "E");
        history(7, "TAXA MENSAL", "E");
    }
    // A request for the year 2024 that counts the given history.
    static DadosMensalidade todas(qint64 historico = 1)
    {
        DadosMensalidade d;
        d.ano = 2024;
        d.idHistorico = historico;
        return d;
    }
    rpt::Document print(const DadosMensalidade& d)
    {
        // AbreDesbravadores is called before Visualizar so that the member list is open when the
        // preview runs.
        return preview([&] {
            TfrmMensalidadeImpressao relatorio(d);
            relatorio.AbreDesbravadores();
            relatorio.Visualizar();
        });
    }
    // The twelve month texts of the only member line, January first.
    static QStringList months(const rpt::Document& doc)
    {
        QStringList out;
        for (int m = 1; m <= 12; ++m)
            out << text(doc, TfrmMensalidadeImpressao::RotuloDoMes(m));
        return out;
    }
    static QStringList marks(const QString& okMonths)
    {
        QStringList out;
        for (int m = 1; m <= 12; ++m)
            out << (okMonths.split(',').contains(QString::number(m)) ? "OK" : "-");
        return out;
    }
};

TEST_F(FeeReport, EachMonthIsOkWhenAFeeOfTheYearDueInItWasPaid)
{
    const struct {
        const char* what;
        QStringList rows; // "history;due;payment"
        qint64 historico;
        QString ok;
    } cases[] = {
        {"no fee rows", {}, 1, ""},
        {"January and March paid, February open",
         {"1;2024-01-10;2024-01-12", "1;2024-02-10;", "1;2024-03-10;2024-04-01"},
         1,
         "1,3"},
        {"a payment date holding the old no-date value is unpaid", {"1;2024-04-10;1900-01-01"}, 1, ""},
        {"February paid last year and this year's February open",
         {"1;2023-02-10;2023-02-11", "1;2024-02-10;"},
         1,
         ""},
        {"rows of another history never count", {"7;2024-05-10;2024-05-10"}, 1, ""},
        {"the parameters name history 7 for monthly fees",
         {"7;2024-05-10;2024-05-10", "1;2024-06-10;2024-06-10"},
         7,
         "5"},
        {"December paid", {"1;2024-12-10;2024-12-01"}, 1, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from empty entries and members, after releasing the data module, so
        // rows of one case never leak into the next.
        LiberarDM();
        sql({"DELETE FROM tb_lancamento", "DELETE FROM tb_desbravador"});
        member(1, "Ana Souza", true, 1);
        int id = 0;
        for (const QString& r : c.rows) {
            const QStringList f = r.split(';');
            // Every row is income of 20 for member 1. The fields are history, due date and payment
            // date; a March fee paid in April still marks March.
            entry(++id, "E", f[1], "20", f[2], f[0].toInt(), 1);
        }
        open();
        const rpt::Document doc = print(todas(c.historico));
        EXPECT_EQ(doc.texts("QRLabel1"), QStringList{"Ana Souza"});
        EXPECT_EQ(months(doc), marks(c.ok));
    }
}

TEST_F(FeeReport, AllUnitsListsEveryActiveMemberByNameWithoutAUnitLine)
{
    member(1, "Bruno Lima", true, 1);
    member(2, "Ana Souza", true, 2);
    // Member 3 is inactive, so its paid fee prints nowhere.
    member(3, "Carla Dias", false, 1); // inactive, with a paid fee
    // Davi Rocha, without a unit, is still listed when the whole club is asked for.
    member(4, "Davi Rocha", true, 0);
    entry(1, "E", "2024-01-10", "20", "2024-01-10", 1, 3);
    open();
    const rpt::Document doc = print(todas());
    EXPECT_EQ(doc.texts("QRLabel1"), (QStringList{"Ana Souza", "Bruno Lima", "Davi Rocha"}));
    // In the whole-club report, neither the unit caption nor the unit name is drawn.
    EXPECT_EQ(item(doc, "QRLabel28"), nullptr);
    EXPECT_EQ(item(doc, "QRDBText1"), nullptr);
    EXPECT_EQ(text(doc, "lbTitulo"), "RELATÓRIO DE RECEBIMENTO DE MENSALIDADES - 2024");
    EXPECT_EQ(doc.title, "Relatório de Mensalidade");
    EXPECT_EQ(doc.page.orientation, QPageLayout::Landscape);
    // The club header without the church.
    EXPECT_EQ(item(doc, "dbClubeIgreja"), nullptr);
    EXPECT_EQ(text(doc, "dbClubeDistrito"), "Distrito Cinco");
    EXPECT_EQ(text(doc, "lbDesbravador"), "DESBRAVADOR");
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(text(doc, QStringLiteral("lbMes%1").arg(m)), kMeses[m - 1]);
    // Each month's label stands under its heading.
    for (int m = 1; m <= 12; ++m) {
        const rpt::PlacedItem* heading = item(doc, QStringLiteral("lbMes%1").arg(m));
        const rpt::PlacedItem* label = item(doc, TfrmMensalidadeImpressao::RotuloDoMes(m));
        // Left edges must match exactly, from heading to month label.
        EXPECT_EQ(heading->rect.left(), label->rect.left()) << m;
    }
    EXPECT_EQ(text(doc, "lbRodapeSistema"), "QVT - Veredalta");
}

// The whole club in the program's text order, members of the same name by their keys, each line
// with its own member's fees.
TEST_F(FeeReport, AllUnitsSortsNamesAsTheUserReadsThemAndSameNamesByKey)
{
    member(5, "amanda Reis", true, 1);
    member(6, "Álvaro Melo", true, 2);
    member(7, "Alberto Sá", true, 1);
    member(9, "João Silva", true, 1);
    member(8, "João Silva", true, 2);
    parameters("1", "20");
    entry(1, "E", "2024-01-10", "20", "2024-01-10", 1, 8);
    entry(2, "E", "2024-02-10", "20", "2024-02-10", 1, 9);
    open();
    const rpt::Document doc = print(todas());
    // The sort ignores case and accents: Alberto, Álvaro, amanda.
    EXPECT_EQ(doc.texts("QRLabel1"),
              (QStringList{"Alberto Sá", "Álvaro Melo", "amanda Reis", "João Silva", "João Silva"}));
    // Member 8 paid January and member 9 February. OK in month 1 on line four and in month 2 on
    // line five shows key order, and that each line reads its own member's fees.
    EXPECT_EQ(doc.texts(TfrmMensalidadeImpressao::RotuloDoMes(1)), (QStringList{"-", "-", "-", "OK", "-"}));
    EXPECT_EQ(doc.texts(TfrmMensalidadeImpressao::RotuloDoMes(2)), (QStringList{"-", "-", "-", "-", "OK"}));
}

TEST_F(FeeReport, OneUnitListsItsActiveMembersWithTheUnitOnEveryPage)
{
    for (int i = 1; i <= 100; ++i)
        member(i, QStringLiteral("Membro %1").arg(i, 3, 10, QLatin1Char('0')), i != 5, i % 2 ? 1 : 2);
    open();
    DadosMensalidade d = todas();
    d.todas = false;
    d.idUnidade = 1;
    d.unidade = QStringLiteral("Órion");
    const rpt::Document doc = print(d);
    ASSERT_GT(doc.pageCount(), 1);
    const QStringList nomes = doc.texts("QRLabel1");
    EXPECT_EQ(nomes.size(), 49); // the 50 odd members but the inactive one
    EXPECT_EQ(nomes.first(), "Membro 001");
    EXPECT_FALSE(nomes.contains("Membro 005"));
    EXPECT_FALSE(nomes.contains("Membro 002"));
    EXPECT_TRUE(std::is_sorted(nomes.begin(), nomes.end()));
    // The unit caption repeats on every page.
    EXPECT_EQ(doc.pagesWith("QRLabel28").size(), doc.pageCount());
    EXPECT_EQ(text(doc, "QRLabel28"), "UNIDADE:");
    EXPECT_EQ(text(doc, "QRDBText1"), "Órion");
}

TEST_F(FeeReport, TheStatementsRunDoNotGrowWithTheNumberOfMembers)
{
    // Statement counts for 20 and 200 members. Equal counts show that the number of statements
    // does not depend on how many members print.
    int statements[2] = {};
    const int sizes[2] = {20, 200};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(sizes[k]);
        LiberarDM();
        sql({"DELETE FROM tb_lancamento", "DELETE FROM tb_desbravador"});
        int entries = 0;
        for (int i = 1; i <= sizes[k]; ++i) {
            member(i, QStringLiteral("Membro %1").arg(i, 3, 10, QLatin1Char('0')), true, 1 + i % 2);
            // Member i paid the month i % 12 + 1 and owes the next one.
            entry(++entries, "E", QStringLiteral("2024-%1-10").arg(i % 12 + 1, 2, 10, QLatin1Char('0')), "20",
                  "2024-12-20", 1, i);
            entry(++entries, "E", QStringLiteral("2024-%1-10").arg((i + 1) % 12 + 1, 2, 10, QLatin1Char('0')),
                  "20", "", 1, i);
        }
        open();
        rpt::Document doc;
        // Only statements run while printing are counted, not the seeding.
        statements[k] = reportstest::statementsDuring([&] { doc = print(todas()); });
        const QStringList nomes = doc.texts("QRLabel1");
        ASSERT_EQ(nomes.size(), sizes[k]);
        // Each line still shows its own member's paid month.
        for (int mes = 1; mes <= 12; ++mes) {
            const QStringList marcas = doc.texts(TfrmMensalidadeImpressao::RotuloDoMes(mes));
            ASSERT_EQ(marcas.size(), sizes[k]);
            for (int linha = 0; linha < sizes[k]; ++linha) {
                // "Membro " has seven characters, so mid(7) gives back the member's number, e.g.
                // "007" becomes 7.
                const int i = nomes.at(linha).mid(7).toInt();
                EXPECT_EQ(marcas.at(linha), i % 12 + 1 == mes ? "OK" : "-") << nomes.at(linha).toStdString();
            }
        }
    }
    EXPECT_EQ(statements[1], statements[0]);
}

// ---- The dialog ----

TEST_F(FeeReport, TheDialogOpensOnAllUnitsWithTheUnitComboHidden)
{
    open();
    TfrmMensalidadeSelecionaUnidade dialog;
    EXPECT_EQ(dialog.windowTitle(), "Selecione uma Unidade");
    EXPECT_EQ(dialog.size(), QSize(426, 207));
    EXPECT_EQ(dialog.GroupBox1->title(), "   Gerar Relatório por   ");
    EXPECT_TRUE(dialog.rbTodas->isChecked());
    EXPECT_EQ(dialog.rbTodas->text(), "Todas as Unidades");
    EXPECT_EQ(dialog.rbUnidade->text(), "Selecionar uma Unidade");
    // Shown so that visibility follows the radio buttons, since a widget never shown is never
    // visible.
    dialog.show();
    EXPECT_FALSE(dialog.DBLookupComboBox1->isVisible());
    QTest::mouseClick(dialog.rbUnidade, Qt::LeftButton);
    EXPECT_TRUE(dialog.DBLookupComboBox1->isVisible());
    // The combo lists both units and starts with none chosen.
    EXPECT_EQ(dialog.DBLookupComboBox1->currentIndex(), -1);
    EXPECT_EQ(dialog.DBLookupComboBox1->count(), 2);
    QTest::mouseClick(dialog.rbTodas, Qt::LeftButton);
    EXPECT_FALSE(dialog.DBLookupComboBox1->isVisible());
}

TEST_F(FeeReport, PrintingOneUnitPrintsTheChosenUnitAndThenTheDialogCloses)
{
    member(1, "Ana Souza", true, 1);
    member(2, "Bruno Lima", true, 2);
    parameters("1", "20");
    entry(1, "E", "2024-03-10", "20", "2024-03-10", 1, 2);
    open();
    std::optional<rpt::Document> doc;
    testkit::ScriptedDialogs dialogs;
    dialogs.onModal([&](QDialog& d) {
        auto& dialog = dynamic_cast<TfrmMensalidadeSelecionaUnidade&>(d);
        QTest::mouseClick(dialog.rbUnidade, Qt::LeftButton);
        // Choosing unit 2 also moves the data module's unit cursor, which is checked after the
        // dialog closes.
        dialog.DBLookupComboBox1->choose(2);
        // The preview capture is set inside the modal script, before Imprimir is pressed.
        dialogs.onPreview(testkit::capture(&doc));
        QTest::mouseClick(dialog.btImprimir, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_FALSE(dialog.isVisible());
    });
    AbreMensalidadeSelecionaUnidade();
    testkit::waitEvents();
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->texts("QRLabel1"), QStringList{"Bruno Lima"});
    EXPECT_EQ(doc->texts("QRDBText1"), QStringList{"Pégaso"});
    EXPECT_EQ(text(*doc, "QRLabel4"), "OK"); // March
    EXPECT_EQ(DM->UnidadeidUnidade->asInteger(), 2);
    // After the dialog closes, its global handle is null.
    EXPECT_TRUE(frmMensalidadeSelecionaUnidade.isNull());
}

TEST_F(FeeReport, OneUnitWithoutAChoiceAsksForItAndPrintsNothing)
{
    member(1, "Ana Souza", true, 1);
    open();
    testkit::ScriptedDialogs dialogs;
    // The OK answers the error box; the dialog stays open for another choice.
    dialogs.answer(ui::Answer::Ok);
    TfrmMensalidadeSelecionaUnidade dialog;
    dialog.show();
    QTest::mouseClick(dialog.rbUnidade, Qt::LeftButton);
    QTest::mouseClick(dialog.btImprimir, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(dialogs.questionCount(), 1);
    EXPECT_EQ(dialogs.lastQuestion().text, "Nenhuma unidade foi selecionada.");
    EXPECT_EQ(dialogs.lastQuestion().caption, "Erro");
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Stop);
    EXPECT_EQ(dialogs.previewCount(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FeeReport, TheDialogTakesTheYearAndTheFeeHistoryOfTheParameters)
{
    parameters("7", "20");
    open();
    TfrmMensalidadeSelecionaUnidade dialog;
    const DadosMensalidade d = dialog.DadosDoRelatorio();
    EXPECT_TRUE(d.todas);
    EXPECT_EQ(d.ano, 2024);
    // History 7 comes from the first parameter.
    EXPECT_EQ(d.idHistorico, 7);
}

// Another program changes the fee's history while the data module holds the parameters: the grid
// printed is of the history the file holds when the user prints.
TEST_F(FeeReport, TheFeeHistoryChangedElsewhereIsTheOnePrinted)
{
    member(1, "Ana Souza", true, 1);
    parameters("1", "20");
    entry(1, "E", "2024-03-10", "20", "2024-03-10", 1, 1);
    entry(2, "E", "2024-05-10", "20", "2024-05-10", 7, 1);
    open();
    // The data module still holds history 1 when the file is changed to 7.
    EXPECT_EQ(DM->ParametrosCodigoMensalidade->asInteger(), 1);
    sql(QStringList{"UPDATE tb_parametros SET CodigoMensalidade = 7"});
    std::optional<rpt::Document> doc;
    testkit::ScriptedDialogs dialogs;
    dialogs.onModal([&](QDialog& d) {
        auto& dialog = dynamic_cast<TfrmMensalidadeSelecionaUnidade&>(d);
        dialogs.onPreview(testkit::capture(&doc));
        QTest::mouseClick(dialog.btImprimir, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    });
    AbreMensalidadeSelecionaUnidade();
    testkit::waitEvents();
    ASSERT_TRUE(doc.has_value());
    // Only May, the history 7 payment, is OK; March, under history 1, no longer counts.
    EXPECT_EQ(months(*doc), marks("5"));
}

// On 5 January the treasurer still prints the grid of the year just closed: the dialog offers this
// year and takes another, and the title names the year printed.
TEST_F(FeeReport, InJanuaryTheYearJustEndedCanBePrintedWithItsYearInTheTitle)
{
    // The clock is set to 5 January 2025 before the data are written and the dialog is opened.
    db::setClock([] { return QDateTime(QDate(2025, 1, 5), QTime(9, 0)); });
    member(1, "Ana Souza", true, 1);
    parameters("1", "20");
    entry(1, "E", "2024-01-10", "20", "2024-01-10", 1, 1);
    entry(2, "E", "2024-03-10", "20", "2024-03-15", 1, 1);
    entry(3, "E", "2024-12-10", "20", "2025-01-03", 1, 1);
    entry(4, "E", "2025-01-10", "20", {}, 1, 1);
    entry(5, "E", "2025-02-10", "20", "2025-01-04", 1, 1); // paid ahead
    open();
    const struct {
        const char* ano; // typed into the dialog; empty keeps what it offers
        const char* titulo;
        const char* ok;
    } cases[] = {
        {"", "RELATÓRIO DE RECEBIMENTO DE MENSALIDADES - 2025", "2"},
        {"2024", "RELATÓRIO DE RECEBIMENTO DE MENSALIDADES - 2024", "1,3,12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titulo);
        std::optional<rpt::Document> doc;
        testkit::ScriptedDialogs dialogs;
        dialogs.onModal([&](QDialog& d) {
            auto& dialog = dynamic_cast<TfrmMensalidadeSelecionaUnidade&>(d);
            EXPECT_EQ(dialog.edAno->value(), 2025);
            // An empty year keeps the offered 2025; otherwise the whole field is selected and
            // retyped.
            if (*c.ano) {
                dialog.edAno->setFocus();
                dialog.edAno->selectAll();
                testkit::typeText(dialog.edAno, QString::fromLatin1(c.ano));
            }
            dialogs.onPreview(testkit::capture(&doc));
            QTest::mouseClick(dialog.btImprimir, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        });
        AbreMensalidadeSelecionaUnidade();
        testkit::waitEvents();
        ASSERT_TRUE(doc.has_value());
        EXPECT_EQ(text(*doc, "lbTitulo").toStdString(), c.titulo);
        // 2025 shows only February, paid ahead, while January is open. 2024 shows January, March
        // and December, whose payment fell in January 2025.
        EXPECT_EQ(months(*doc), marks(QString::fromLatin1(c.ok)));
    }
}

} // namespace
