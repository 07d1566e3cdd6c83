// The visit report on the page model: the current visit of DM.Visita as the visit screen left it.
#include "ReportsFixture.h"
#include "reports/uVisitaImpressao.h"

using reportstest::ReportFolder;

namespace {

// Seeds the club, unit 1, the counsellor (member 1), the visited member 4 and the inactive member
// 9; the module is opened by render, or by a test once it has inserted its visits.
class VisitReport : public ReportFolder {
  public:
    void SetUp() override
    {
        ReportFolder::SetUp();
        sql({"INSERT INTO tb_clube (idClube, Nome, Distrito) VALUES (1, 'Águias do Vale', 'Distrito Cinco')",
             "INSERT INTO tb_unidade (idUnidade, Nome) VALUES (1, 'Águias')",
             "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (1, 'Carlos Conselheiro', 1)",
             "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (4, 'Ana Águia', 1)",
             "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (9, 'Inês Inativa', 0)"});
    }
    // A visit with reason and count (null when invalid) and the answers "1011000".
    void visit(int id, const QVariant& reason, const QVariant& count, const QString& answers = "0000000",
               int counsellor = 1, int unit = 1, int visited = 4)
    {
        QList<QPair<QString, QVariant>> values = {{"id", id},        {"m", reason}, {"n", count},
                                                  {"c", counsellor}, {"u", unit},   {"d", visited}};
        // Letters a, b and e to i bind, in order, to licaoES, temBiblia, interesseClassebiblica,
        // paismoramjuntos, temirmaos, irmaosnoclube and problemafamiliar. A '1' at position i sets
        // that column and any other character clears it, so answers needs at least seven
        // characters; "1010001" sets licaoES, interesseClassebiblica and problemafamiliar.
        const char* columns[] = {"a", "b", "e", "f", "g", "h", "i"};
        for (int i = 0; i < 7; ++i)
            values.append({columns[i], answers[i] == '1'});
        sqlWith(
            "INSERT INTO tb_visita (idVisita, dataVisita, idConselheiro, idUnidade, idDesbravador, "
            "motivovisita, visitasporindisciplina, licaoES, temBiblia, interesseClassebiblica, "
            "paismoramjuntos, temirmaos, irmaosnoclube, problemafamiliar, motivovisitaespecial, relatorio) "
            "VALUES (:id, '2024-03-09', :c, :u, :d, :m, :n, :a, :b, :e, :f, :g, :h, :i, 'Brigas', "
            "'Visita tranquila.')",
            values);
    }
    rpt::Document render(int id)
    {
        // The module opens only on the first render, so visits inserted before then are read;
        // later renders reuse it.
        if (!DM)
            openModule();
        EXPECT_TRUE(DM->Visita->locate("idVisita", id));
        std::optional<rpt::Document> doc;
        testkit::ScriptedDialogs dialogs;
        dialogs.onPreview(testkit::capture(&doc));
        TfrmVisitaImpressao printout;
        printout.Visualizar();
        EXPECT_TRUE(doc.has_value());
        return doc.value_or(rpt::Document());
    }
    static QString one(const rpt::Document& doc, const QString& name)
    {
        // All printed copies are joined with '|': one copy reads as its text alone, and none gives
        // an empty string.
        return doc.texts(name).join(QLatin1Char('|'));
    }
};

TEST_F(VisitReport, TheBracketEnclosesTheCountOfEarlierVisits)
{
    const struct {
        QVariant count;
        double left; // < 0: no bracket
    } cases[] = {{1, 380}, {2, 430}, {3, 480},         {4, 529}, {5, 577},
                 {7, 577}, {0, -1},  {QVariant(), -1}, {-2, -1}};
    // Visit ids follow the table order, so case i is visit i + 1; every visit has reason 2.
    int id = 0;
    for (const auto& c : cases)
        visit(++id, 2, c.count);
    openModule();
    // Positions are measured from the printable left edge of a default page setup.
    const double margin = rpt::PageSetup().printableRect().left();
    for (int i = 0; i < id; ++i) {
        SCOPED_TRACE(i);
        const rpt::Document doc = render(i + 1);
        ASSERT_EQ(doc.pageCount(), 1);
        // A count of 0, NULL or below zero prints no bracket; from 5 up, the bracket stays on the
        // last number.
        if (cases[i].left < 0) {
            EXPECT_EQ(doc.count("lbSelecao"), 0);
        } else {
            const rpt::PlacedItem* bracket = doc.find(0, "lbSelecao");
            ASSERT_NE(bracket, nullptr);
            EXPECT_EQ(bracket->text, "[  ]");
            EXPECT_DOUBLE_EQ(bracket->rect.left() - margin, cases[i].left);
            EXPECT_TRUE(bracket->font.bold());
        }
        // The number labels print with one space on each side.
        EXPECT_EQ(one(doc, "lb1"), " 1 ");
        EXPECT_EQ(one(doc, "lb5"), " 5 ");
    }
    // The numbers stand at fixed offsets. A count of 2 puts the bracket at 430, three units left
    // of the 2 at 433, and counts 5 and 7 both put it at 577, three units left of the 5 at 580.
    const double numbers[] = {384, 433, 482, 531, 580};
    const rpt::Document doc = render(1);
    for (int n = 1; n <= 5; ++n)
        EXPECT_DOUBLE_EQ(doc.find(0, QStringLiteral("lb%1").arg(n))->rect.left() - margin, numbers[n - 1]);
}

TEST_F(VisitReport, OnlyReasonOneIsRegular)
{
    const struct {
        QVariant reason;
        const char* regular;
        const char* special;
    } cases[] = {{1, "[ X ] Regular", "[   ] Especial"},
                 {2, "[   ] Regular", "[ X ] Especial"},
                 {QVariant(), "[   ] Regular", "[ X ] Especial"},
                 {3, "[   ] Regular", "[ X ] Especial"}};
    // Every case uses count 1, so only the reason changes.
    int id = 0;
    for (const auto& c : cases)
        visit(++id, c.reason, 1);
    openModule();
    for (int i = 0; i < id; ++i) {
        SCOPED_TRACE(i);
        const rpt::Document doc = render(i + 1);
        EXPECT_EQ(one(doc, "lbRegular").toStdString(), cases[i].regular);
        EXPECT_EQ(one(doc, "lbEspecial").toStdString(), cases[i].special);
    }
}

TEST_F(VisitReport, PrintsTheVisitTheAnswersAndTheDeclarationWithoutAFooterLine)
{
    // Answers 1010001 set the lesson, class interest and family problem questions, which the table
    // below expects as SIM.
    visit(3, 2, 2, "1010001");
    const rpt::Document doc = render(3);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(one(doc, "QRLabel1").toStdString(), "RELATÓRIO DE VISITAÇÃO");
    EXPECT_EQ(one(doc, "dbClubeNome").toStdString(), "Águias do Vale");
    EXPECT_EQ(one(doc, "lkConselheiro").toStdString(), "Carlos Conselheiro");
    EXPECT_EQ(one(doc, "lkUnidade").toStdString(), "Águias");
    EXPECT_EQ(one(doc, "lkDesbravador").toStdString(), "Ana Águia");
    EXPECT_EQ(one(doc, "dataVisita"), "09/03/2024");
    const struct {
        const char* field;
        const char* answer;
    } answers[] = {{"licaoES_simnao", "SIM"},
                   {"temBiblia_simnao", "NÃO"},
                   {"interesseClassebiblica_simnao", "SIM"},
                   {"paismoramjuntos_simnao", "NÃO"},
                   {"temirmaos_simnao", "NÃO"},
                   {"irmaosnoclube_simnao", "NÃO"},
                   {"problemafamiliar_simnao", "SIM"}};
    for (const auto& a : answers)
        EXPECT_EQ(one(doc, a.field).toStdString(), a.answer) << a.field;
    EXPECT_EQ(one(doc, "motivovisitaespecial"), "Brigas");
    EXPECT_EQ(one(doc, "relatorio"), "Visita tranquila.");
    // Collects every text on the page: contains on the list needs an item whose whole text is the
    // caption, while the joined text also finds a phrase inside a longer item.
    QStringList all;
    for (const rpt::PlacedItem& item : doc.pages[0].items)
        all << item.text;
    const QString text = all.join('\n');
    for (const char* caption :
         {"INFORMAÇÕES DIVERSAS", "VISITA", "Motivo da visita", "Motivo em caso de visita especial",
          "Observações sobre a visita", "Pai ou responsável", "Desbravador", "Conselheiro",
          "Está passando por algum problema familiar?",
          "Se não é batizado, tem interesse na Classe Bíblica?"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(caption))) << caption;
    EXPECT_TRUE(text.contains("Estou ciente dos assuntos tratados"));
    // No generated-on footer and no QVT text print on this report.
    EXPECT_FALSE(text.contains("gerado em", Qt::CaseInsensitive));
    EXPECT_FALSE(text.contains("QVT"));
    // Title, body and signatures on the one page, one after the other.
    const rpt::PlacedItem* body = doc.find(0, "QRBand2");
    const rpt::PlacedItem* footer = doc.find(0, "QRBand3");
    ASSERT_TRUE(body && footer);
    // The footer band starts where the body ends or lower, and it ends at least 10 mm above the
    // paper's bottom edge.
    EXPECT_LE(body->rect.bottom(), footer->rect.top() + 0.01);
    EXPECT_LE(footer->rect.bottom(), doc.page.paperSize().height() - rpt::mmToUnits(10) + 0.01);
}

TEST_F(VisitReport, NamesThatDoNotResolvePrintEmptyAndALongReportIsCutOff)
{
    // Counsellor 77 and unit 55 do not exist, and the visited member 9 is inactive.
    visit(1, 1, 1, "0000000", 77, 55, 9);
    // The word is repeated 3000 times, 24000 characters in all.
    sql(QStringLiteral("UPDATE tb_visita SET relatorio = '%1'").arg(QString("palavra ").repeated(3000)));
    const rpt::Document doc = render(1);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(one(doc, "lkConselheiro"), "");
    EXPECT_EQ(one(doc, "lkUnidade"), "");
    // An inactive member still resolves: the look-up reads the whole member table.
    EXPECT_EQ(one(doc, "lkDesbravador").toStdString(), "Inês Inativa");
    const rpt::PlacedItem* report = doc.find(0, "relatorio");
    ASSERT_NE(report, nullptr);
    // Only the lines that fit in the box print.
    EXPECT_GT(report->lines().size(), 5);
    // Fewer than 6000 characters print, a quarter of what is stored, because the text is cut to
    // the box instead of growing it.
    EXPECT_LT(report->text.size(), 8 * 3000 / 4);
    EXPECT_TRUE(report->text.startsWith("palavra palavra"));
}

} // namespace
