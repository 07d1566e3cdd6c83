// The performance rule and the performance report on the page model.
#include "StatementCount.h"
#include "data/Desempenho.h"
#include "platform/report/PagePainter.h"
#include "reports/TelaSelecao.h"
#include "reports/uDesempenhoImpressao.h"
#include "reports/uSelecionaUnidadePeriodo.h"
#include "reports/uUnidadePontuacaoImpressao.h"
#include "uRelatoriosDiversosFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using cantinhotest::UnitCornerFolder;

namespace {

// Band colours: red, yellow, lime. White cell and black letters are the neutral pair used when
// nothing is graded.
const QColor kVermelho(255, 0, 0);
const QColor kAmarelo(255, 255, 0);
const QColor kLima(0, 255, 0);
const QColor kBranco(255, 255, 255);
const QColor kPreto(0, 0, 0);

// Exact halves go to the even neighbour (2.5 → 2, 63.5 → 64, 74.5 → 74). Any other value rounds to
// the nearest (0.49 → 0, 99.51 → 100).
TEST(PerformanceRule, RoundsHalvesToTheEvenNeighbour)
{
    const struct {
        double value;
        qint64 rounded;
    } cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},   {62.5, 62}, {63.5, 64},   {31.25, 31},
                 {49.5, 50}, {74.5, 74}, {75.5, 76}, {0.49, 0},  {99.51, 100}, {100.0, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(ArredondaParaPar(c.value), c.rounded) << c.value;
}

// `RegraDesempenho(sheets, points, maximum)`: the percentage is points × 100 over sheets ×
// maximum, e.g. 2, 30, 20 gives 3000 / 40 = 75. No sheets gives "0%" on white even when the
// maximum is 0. Sheets with a zero maximum give "-". Up to 49 is red with white letters, 50 to 74
// yellow, 75 and up lime.
TEST(PerformanceRule, PercentageTextAndColours)
{
    const struct {
        qint64 sheets, points, maximum;
        const char* text;
        QColor cell, letters;
        int percent;
    } cases[] = {
        {0, 0, 20, "0%", kBranco, kPreto, 0},       // no sheet
        {0, 50, 0, "0%", kBranco, kPreto, 0},       // no sheet, no maximum
        {2, 30, 20, "75%", kLima, kPreto, 75},      // 3000 / 40
        {2, 25, 40, "31%", kVermelho, kBranco, 31}, // 31.25
        {1, 10, 20, "50%", kAmarelo, kPreto, 50},
        {1, 0, 20, "0%", kVermelho, kBranco, 0}, // a graded sheet with nothing scored
        {1, 98, 200, "49%", kVermelho, kBranco, 49},
        {1, 99, 200, "50%", kAmarelo, kPreto, 50},   // 49.5: to the even 50
        {1, 97, 200, "48%", kVermelho, kBranco, 48}, // 48.5: to the even 48
        {1, 125, 200, "62%", kAmarelo, kPreto, 62},  // 62.5
        {1, 127, 200, "64%", kAmarelo, kPreto, 64},  // 63.5
        {1, 148, 200, "74%", kAmarelo, kPreto, 74},
        {1, 149, 200, "74%", kAmarelo, kPreto, 74}, // 74.5: to the even 74
        {1, 150, 200, "75%", kLima, kPreto, 75},
        {1, 151, 200, "76%", kLima, kPreto, 76}, // 75.5
        {1, 30, 20, "150%", kLima, kPreto, 150}, // grades above the maximum
        {4, 40, 20, "50%", kAmarelo, kPreto, 50},
        {1, 10, 0, "-", kBranco, kPreto, 0}, // nothing could be scored: no division
        {3, 0, 0, "-", kBranco, kPreto, 0},
    };
    for (const auto& c : cases) {
        const Desempenho d = RegraDesempenho(c.sheets, c.points, c.maximum);
        const std::string what =
            QStringLiteral("S=%1 P=%2 M=%3").arg(c.sheets).arg(c.points).arg(c.maximum).toStdString();
        EXPECT_EQ(d.texto, QString::fromUtf8(c.text)) << what;
        EXPECT_EQ(d.fundo, c.cell) << what;
        EXPECT_EQ(d.letra, c.letters) << what;
        EXPECT_EQ(d.percentual, c.percent) << what;
    }
}

TEST(PerformanceRule, EveryPercentageFallsInOneBand)
{
    // One sheet with a maximum of 100 makes the percentage equal p. The sweep covers the edges
    // 49/50 and 74/75 and values past 100.
    for (int p = 0; p <= 120; ++p) {
        const Desempenho d = RegraDesempenho(1, p, 100);
        const QColor expected = p <= 49 ? kVermelho : p <= 74 ? kAmarelo : kLima;
        EXPECT_EQ(d.fundo, expected) << p;
        EXPECT_EQ(d.texto, QString::number(p) + "%");
    }
}

// ---- The report ----

const QDate kInicio(2024, 4, 1);
const QDate kFim(2024, 4, 30);

class PerformanceReport : public UnitCornerFolder {
  public:
    void SetUp() override
    {
        UnitCornerFolder::SetUp();
        addUnit(1, "Águias");
        addUnit(2, "Falcões");
    }

    // Previews the performance printout for one unit and period through the fixture's helper.
    rpt::Document preview(int unit, QDate from = kInicio, QDate to = kFim)
    {
        return previewUnitPrintout<TfrmDesempenhoImpressao>(unit, from, to);
    }

    // Fill colours of every item with that name, page by page in order. `colours` does the same
    // for text colours.
    static QList<QColor> brushes(const rpt::Document& doc, const QString& name)
    {
        QList<QColor> out;
        for (const rpt::Page& page : doc.pages)
            for (const rpt::PlacedItem* i : page.findAll(name))
                out << i->brushColor;
        return out;
    }
    static QList<QColor> colours(const rpt::Document& doc, const QString& name)
    {
        QList<QColor> out;
        for (const rpt::Page& page : doc.pages)
            for (const rpt::PlacedItem* i : page.findAll(name))
                out << i->color;
        return out;
    }
};

// Active items give a maximum of 12 + 8 = 20; inactive item 3's 50 is left out. Ana 10/20 = 50%,
// Bruno 30/(2×20) = 75%, Caio 0/20 = 0% (red, white letters).
TEST_F(PerformanceReport, ThreeMembersAndTheUnitOverItsSheets)
{
    addItem(1, "Pontualidade", 12);
    addItem(2, "Uniforme", 8);
    addItem(3, "Antigo", 50, false); // not active: not in the maximum
    addMember(1, "Ana", 1);
    addMember(2, "Bruno", 1);
    addMember(3, "Caio", 1);
    addGradedSheet(1, 1, {2024, 4, 6}, {{1, 6}, {2, 4}});  // Ana: 1 sheet, 10 points
    addGradedSheet(2, 2, {2024, 4, 6}, {{1, 12}, {2, 3}}); // Bruno: 2 sheets, 30 points
    addGradedSheet(3, 2, {2024, 4, 13}, {{1, 10}, {2, 5}});
    addGradedSheet(4, 3, {2024, 4, 13}, {{1, 0}, {2, 0}}); // Caio: 1 sheet, 0 points
    openModule();
    const rpt::Document doc = preview(1);

    EXPECT_EQ(doc.texts("QRDBText1"), (QStringList{"Ana", "Bruno", "Caio"}));
    EXPECT_EQ(doc.texts("qrDesempenho"), (QStringList{"50%", "75%", "0%"}));
    EXPECT_EQ(brushes(doc, "qdDesempenho"), (QList<QColor>{kAmarelo, kLima, kVermelho}));
    EXPECT_EQ(colours(doc, "qrDesempenho"), (QList<QColor>{kPreto, kPreto, kBranco}));
    // The unit: 40 points over 4 sheets of 20, not the mean of the members' percentages.
    EXPECT_EQ(doc.texts("qrDesempenhoUnidade"), QStringList{"50%"});
    EXPECT_EQ(brushes(doc, "qdDesempenhoUnidade"), QList<QColor>{kAmarelo});
    // These totals are globals the run leaves behind. The unit figure 40/(4×20) = 50% comes from
    // them.
    EXPECT_EQ(TotalFichas, 4);
    EXPECT_EQ(TotalPontos, 40);
    EXPECT_EQ(PontosMaximos, 20);
    EXPECT_EQ(PercentualUnidade, 50.0);
}

// Both units graded in the period, an inactive member and a sheet outside it: each unit's report
// prints the same figures whichever of the club's sheets its statements read.
TEST_F(PerformanceReport, EachUnitPrintsTheFiguresOfItsOwnSheets)
{
    addItem(1, "Pontualidade", 10);
    addMember(1, "Ana", 1);
    addMember(2, "Bruno", 1);
    addMember(3, "Caio", 2);
    addMember(4, "Davi", 2, false); // inactive: neither listed nor counted
    addMember(5, "Eva", 2);
    addGradedSheet(1, 1, {2024, 4, 6}, {{1, 5}});
    addGradedSheet(2, 1, {2024, 4, 13}, {{1, 10}});
    addGradedSheet(3, 2, {2024, 4, 6}, {{1, 3}});
    addGradedSheet(4, 2, {2024, 3, 30}, {{1, 10}}); // before the period
    addGradedSheet(5, 3, {2024, 4, 6}, {{1, 10}});
    addGradedSheet(6, 3, {2024, 4, 13}, {{1, 10}});
    addGradedSheet(7, 3, {2024, 4, 20}, {{1, 10}});
    addGradedSheet(8, 4, {2024, 4, 6}, {{1, 10}});
    addGradedSheet(9, 5, {2024, 4, 20}, {{1, 6}});
    openModule();
    const struct {
        int unit;
        QStringList names, members;
        const char* whole;
        int sheets, points;
    } cases[] = {
        {1, {"Ana", "Bruno"}, {"75%", "30%"}, "60%", 3, 18},
        {2, {"Caio", "Eva"}, {"100%", "60%"}, "90%", 4, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        const rpt::Document doc = preview(c.unit);
        EXPECT_EQ(doc.texts("QRDBText1"), c.names);
        EXPECT_EQ(doc.texts("qrDesempenho"), c.members);
        EXPECT_EQ(doc.texts("qrDesempenhoUnidade"), QStringList{c.whole});
        EXPECT_EQ(TotalFichas, c.sheets);
        EXPECT_EQ(TotalPontos, c.points);
        EXPECT_EQ(PontosMaximos, 10);
    }
}

// Units of 3 and 30 members, each member with one 5-point sheet. `statementsDuring` counts SQL
// statements run during each preview, and equal counts show none is issued per member.
TEST_F(PerformanceReport, TheStatementsRunDoNotGrowWithTheNumberOfMembers)
{
    addItem(1, "Pontualidade", 10);
    int statements[2] = {};
    const int sizes[2] = {3, 30};
    int member = 0, sheet = 0;
    for (int k = 0; k < 2; ++k) {
        // Unit k + 1: its members, each with one sheet of 5 points.
        for (int i = 0; i < sizes[k]; ++i) {
            ++member;
            addMember(member, QStringLiteral("Membro %1").arg(member, 3, 10, QLatin1Char('0')), k + 1);
            addGradedSheet(++sheet, member, {2024, 4, 6}, {{1, 5}});
        }
    }
    openModule();
    for (int k = 0; k < 2; ++k) {
        rpt::Document doc;
        statements[k] = reportstest::statementsDuring([&] { doc = preview(k + 1); });
        // Every member scores 5/10 = 50%.
        EXPECT_EQ(doc.texts("qrDesempenho"), QStringList(sizes[k], QStringLiteral("50%")));
        EXPECT_EQ(TotalFichas, sizes[k]);
        EXPECT_EQ(TotalPontos, 5 * sizes[k]);
    }
    EXPECT_EQ(statements[1], statements[0]);
}

// Counsellor choice: Bia is inactive, Otto belongs to unit 1, and of Jonas and Helena in unit 2
// the first by name, Helena, prints.
TEST_F(PerformanceReport, TitleCounsellorPeriodAndFooter)
{
    addItem(1, "Pontualidade", 10);
    addMember(1, "Ana", 2);
    addMember(2, "Bia", 2, false, 1);  // counsellor, inactive: not printed
    addMember(3, "Otto", 1, true, 1);  // counsellor of another unit
    addMember(4, "Jonas", 2, true, 1); // active counsellors, the first by name printed
    addMember(5, "Helena", 2, true, 1);
    addGradedSheet(1, 1, {2024, 4, 6}, {{1, 10}});
    openModule();
    const rpt::Document doc = preview(2);
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"dbClubeNome", "Águias do Vale"},
        {"lbTitulo", "RELATÓRIO DE DESEMPENHO"},
        {"lbUnidade", "UNIDADE:"},
        {"dbUnidadeNome", "Falcões"},
        {"lbConselheiro", "CONSELHEIRO:"},
        {"QRLabel12", "Helena"},
        {"lbPeriodo", "PERÍODO:"},
        {"QRLabel3", "01/04/2024"},
        {"lbA", "À"},
        {"QRLabel4", "30/04/2024"},
        {"lbDesbravador", "Desbravador"},
        {"lbDesempenho", "Desempenho"},
        {"lbDesempenhoUnidade", "DESEMPENHO DA UNIDADE:"},
        {"lbRodapeSistema", "QVT - Veredalta"},
        {"sdRodapeGeradoEm", "Relatório gerado em 15/05/2024 14:30:05"},
        {"qrDesempenho", "100%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(doc, c.name), QString::fromUtf8(c.text)) << c.name;
    // Title and footer are right-aligned; the member percentage is centred.
    EXPECT_TRUE(item(doc, "lbTitulo")->alignment & Qt::AlignRight);
    EXPECT_TRUE(item(doc, "lbRodapeSistema")->alignment & Qt::AlignRight);
    EXPECT_TRUE(item(doc, "sdRodapeGeradoEm")->alignment & Qt::AlignRight);
    EXPECT_TRUE(item(doc, "qrDesempenho")->alignment & Qt::AlignHCenter);
}

// Both unit reports: a long list carries its column titles on every page, the title once.
TEST_F(PerformanceReport, LongListsRepeatTheColumnTitlesOnEveryPage)
{
    addItem(1, "Pontualidade", 10);
    for (int i = 1; i <= 50; ++i) {
        addMember(i, QStringLiteral("Membro %1").arg(i, 2, 10, QLatin1Char('0')), 1);
        addGradedSheet(i, i, {2024, 4, 6}, {{1, 5}});
    }
    openModule();
    // Moves the unit table to unit 1 before the unit points printout is built.
    ASSERT_TRUE(DM->Unidade->locate("idUnidade", 1));
    const rpt::Document pontos = [] {
        std::optional<rpt::Document> doc;
        testkit::ScriptedDialogs dialogs;
        dialogs.onPreview(testkit::capture(&doc));
        TfrmUnidadePontuacao report({kInicio, kFim});
        // The query is closed, filled for unit 1 and the period, then reopened before the preview,
        // as the screen does.
        report.Query->close();
        desempenho::preparaPontosDaUnidade(report.Query->query(), kInicio, kFim, 1);
        report.Query->open();
        report.Visualizar();
        // An empty document when no preview fired, so the page-count assertion fails instead of
        // throwing.
        return doc.value_or(rpt::Document());
    }();
    const struct {
        const char* report;
        rpt::Document doc;
        QStringList titles;
    } cases[] = {
        {"unit points", pontos, {"lbDesbravador", "lbPontuacao", "shTitulos"}},
        {"performance", preview(1), {"lbDesbravador", "lbDesempenho", "shTitulos"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        ASSERT_GE(c.doc.pageCount(), 2);
        EXPECT_EQ(c.doc.count("QRDBText1"), 50);
        // The unit header appears once, on the first page only.
        EXPECT_EQ(c.doc.count("lbUnidade"), 1);
        for (int p = 0; p < c.doc.pageCount(); ++p) {
            const rpt::Page& page = c.doc.pages[p];
            const QList<const rpt::PlacedItem*> rows = page.findAll("QRDBText1");
            ASSERT_FALSE(rows.isEmpty()) << "page " << p;
            for (const QString& title : c.titles) {
                const QList<const rpt::PlacedItem*> found = page.findAll(title);
                // Each column title appears exactly once per page, above that page's first member
                // row.
                ASSERT_EQ(found.size(), 1) << title.toStdString() << " on page " << p;
                // Above the page's first member row.
                EXPECT_LT(found.first()->rect.top(), rows.first()->rect.top()) << title.toStdString();
            }
        }
    }
}

// The only sheet, on 31 March, falls outside the period. No rows and no counsellor print, and the
// unit shows "0%" on white because it has no sheets.
TEST_F(PerformanceReport, AUnitWithoutGradedMembersPrintsZeroOnWhite)
{
    addItem(1, "Pontualidade", 10);
    addMember(1, "Ana", 1);
    addGradedSheet(1, 1, {2024, 3, 31}, {{1, 10}}); // the day before the period
    openModule();
    const rpt::Document doc = preview(1);
    EXPECT_EQ(doc.count("QRDBText1"), 0);
    EXPECT_EQ(text(doc, "QRLabel12"), ""); // no counsellor
    EXPECT_EQ(doc.texts("qrDesempenhoUnidade"), QStringList{"0%"});
    EXPECT_EQ(brushes(doc, "qdDesempenhoUnidade"), QList<QColor>{kBranco});
    EXPECT_EQ(colours(doc, "qrDesempenhoUnidade"), QList<QColor>{kPreto});
    EXPECT_EQ(TotalFichas, 0);
    EXPECT_EQ(PontosMaximos, 0);
}

// Item 9 is not in the catalogue, but its 5 points still count: 15 over the active maximum of 10
// gives 150%.
TEST_F(PerformanceReport, GradesOfDeletedItemsCountInThePercentage)
{
    addItem(1, "Pontualidade", 10);
    addMember(1, "Ana", 1);
    // 10 points on the item still there and 5 on one deleted from the catalogue: 15 of 10.
    addGradedSheet(1, 1, {2024, 4, 6}, {{1, 10}, {9, 5}});
    openModule();
    const rpt::Document doc = preview(1);
    EXPECT_EQ(doc.texts("qrDesempenho"), QStringList{"150%"});
    EXPECT_EQ(TotalPontos, 15);
}

// At first 15/20 = 75%. Unticking item 2 drops the maximum to 10 for the sheet already graded,
// giving 150%, so the maximum is read when the printout runs.
TEST_F(PerformanceReport, UntickingAnItemChangesTheMaximumOfEverySheet)
{
    addItem(1, "Pontualidade", 10);
    addItem(2, "Uniforme", 10);
    addMember(1, "Ana", 1);
    addGradedSheet(1, 1, {2024, 4, 6}, {{1, 10}, {2, 5}});
    openModule();
    EXPECT_EQ(preview(1).texts("qrDesempenho"), QStringList{"75%"});
    DM->Conexao->execute("UPDATE tb_item_ficha_avaliacao SET ativo = 0 WHERE idItemAvaliacao = 2");
    EXPECT_EQ(preview(1).texts("qrDesempenho"), QStringList{"150%"});
}

// A zero maximum gives "-" for member and unit, a white unit cell and a unit percentage of 0.
TEST_F(PerformanceReport, NoPointsToScoreShowsADashWithoutDividing)
{
    addItem(1, "Pontualidade", 0);
    addMember(1, "Ana", 1);
    addGradedSheet(1, 1, {2024, 4, 6}, {{1, 3}});
    openModule();
    const rpt::Document doc = preview(1);
    EXPECT_EQ(doc.texts("qrDesempenho"), QStringList{"-"});
    EXPECT_EQ(doc.texts("qrDesempenhoUnidade"), QStringList{"-"});
    EXPECT_EQ(brushes(doc, "qdDesempenhoUnidade"), QList<QColor>{kBranco});
    EXPECT_EQ(PercentualUnidade, 0.0);
}

// The same report is rendered twice. Equal documents and totals of one sheet and 5 points, not
// doubled, show each render resets the totals: 5/10 = 50%.
TEST_F(PerformanceReport, EachRunStartsItsTotalsAfresh)
{
    addItem(1, "Pontualidade", 10);
    addMember(1, "Ana", 1);
    addGradedSheet(1, 1, {2024, 4, 6}, {{1, 5}});
    openModule();
    TfrmDesempenhoImpressao report({kInicio, kFim});
    desempenho::preparaPontosDaUnidade(report.Query->query(), kInicio, kFim, 1);
    report.Query->open();
    const rpt::Document first = report.QR.render();
    const rpt::Document second = report.QR.render();
    EXPECT_EQ(first, second);
    EXPECT_EQ(TotalFichas, 1);
    EXPECT_EQ(TotalPontos, 5);
    EXPECT_EQ(second.texts("qrDesempenhoUnidade"), QStringList{"50%"});
}

} // namespace

namespace {

// Exports the document to PDF, then runs `pdftotext -layout` writing to standard output. Runs of
// whitespace collapse to one space so phrases split by layout spacing still match. Returns empty
// when the export fails or the tool takes over 30 s.
QString pdfText(const rpt::Document& doc, const QString& pdf)
{
    if (!rpt::exportPdf(doc, pdf))
        return {};
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).replace(QRegularExpression("\\s+"), " ");
}

TEST_F(PerformanceReport, OnPaperBothUnitReportsReadAsDesigned)
{
    addItem(1, "Pontualidade", 10);
    addMember(1, "Ana Souza", 1);
    addMember(2, "Helena Dias", 1, true, 1);
    addGradedSheet(1, 1, {2024, 4, 6}, {{1, 8}});
    addGradedSheet(2, 2, {2024, 4, 6}, {{1, 4}});
    openModule();
    QTemporaryDir dir;

    const rpt::Document desempenho = preview(1);
    // `TRILHAMAR_KEEP_PNG`, when set, gives the path for page 0's PNG; otherwise the PNG goes to
    // the temporary folder.
    const QString png = qEnvironmentVariable("TRILHAMAR_KEEP_PNG", dir.filePath("desempenho.png"));
    ASSERT_TRUE(rpt::exportPng(desempenho, 0, png));
    const QString text = pdfText(desempenho, dir.filePath("desempenho.pdf"));
    // Ana 8/10 = 80%, Helena 4/10 = 40%, unit 12/20 = 60%.
    for (const char* e :
         {"RELATÓRIO DE DESEMPENHO", "UNIDADE:", "Águias", "CONSELHEIRO:", "Helena Dias",
          "PERÍODO:", "01/04/2024", "30/04/2024", "Ana Souza", "80%", "40%", "DESEMPENHO DA UNIDADE:", "60%",
          "QVT - Veredalta", "Relatório gerado em 15/05/2024 14:30:05"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(e))) << e;

    TfrmUnidadePontuacao pontos({kInicio, kFim});
    desempenho::preparaPontosDaUnidade(pontos.Query->query(), kInicio, kFim, 1);
    pontos.Query->open();
    // The unit points printout shows 8 + 4 = 12 as the unit's total.
    const QString text2 = pdfText(pontos.QR.render(), dir.filePath("pontos.pdf"));
    for (const char* e : {"Clube de Desbravadores", "Águias do Vale", "DESBRAVADOR", "PONTUAÇÃO", "Ana Souza",
                          "Helena Dias", "TOTAL DE PONTOS DA UNIDADE:", "12",
                          "Relatório gerado pelo Trilhamar (QVT) em 15/05/2024 14:30:05"})
        EXPECT_TRUE(text2.contains(QString::fromUtf8(e))) << e;
}

} // namespace
