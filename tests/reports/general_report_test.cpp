// The general report: its screen, and its printout on the page model.
#include "ReportsFixture.h"
#include "platform/db/DatabaseError.h"
#include "platform/report/PagePainter.h"
#include "platform/report/TextLayout.h"
#include "reports/uRelatorioGeral.h"
#include "support/ScriptedDialogs.h"
#include "support/widgets.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

using reportstest::ReportFolder;

namespace {

// The default period, the second quarter of 2024, used by period().
const QDate kAbril(2024, 4, 1);
const QDate kJunho(2024, 6, 30);

class GeneralReport : public ReportFolder {
  public:
    void SetUp() override
    {
        ReportFolder::SetUp();
        // One club row, whose name and association the director block prints.
        sql("INSERT INTO tb_clube (idClube, Nome, Distrito, Igreja, Regiao, Associacao) VALUES "
            "(1, 'Águias do Vale', 'Distrito Cinco', 'Igreja Central', 'Região Três', 'Associação Norte')");
    }

    // A member row; every yes/no column given, as the member screen stores them.
    static QString member(int id, const QString& name, bool active, const QString& extra = {})
    {
        // Builds one INSERT with every yes/no column set (Batizado 1, PossuiUniformeGala 1,
        // acaomissionaria 0). When extra is given, an UPDATE follows after ';', e.g. member(2,
        // "Bia", true, "acaomissionaria = 1") appends ";UPDATE tb_desbravador SET acaomissionaria
        // = 1 WHERE idDesbravador = 2".
        return QStringLiteral(
                   "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, Batizado, PossuiUniformeGala, "
                   "acaomissionaria, idFuncaoClube, idFuncaoUnidade, idUnidade, Telefone, email) "
                   "VALUES (%1, '%2', %3, 1, 1, 0, NULL, NULL, NULL, NULL, NULL)")
                   .arg(id)
                   .arg(name)
                   .arg(active ? 1 : 0) +
               (extra.isEmpty() ? QString()
                                : QStringLiteral(";UPDATE tb_desbravador SET %1 WHERE idDesbravador = %2")
                                      .arg(extra)
                                      .arg(id));
    }
    void addMember(int id, const QString& name, bool active, const QString& extra = {})
    {
        // The ';' split hands sql the INSERT and the optional UPDATE as separate statements, so
        // name and extra must not hold a ';' themselves.
        sql(member(id, name, active, extra).split(';'));
    }
    void addActivity(int id, int type, const QString& date, int quantity = 0)
    {
        // Quantity defaults to 0; baptism activities carry their count in it, and the report sums
        // it.
        sql(QStringLiteral(
                "INSERT INTO tb_atividade (idAtividade, idTipoAtividade, datarealizacao, quantidade) "
                "VALUES (%1, %2, '%3', %4)")
                .arg(id)
                .arg(type)
                .arg(date)
                .arg(quantity));
    }

    // Only the period is set; the three note lists stay empty.
    static DadosRelatorioGeral period(QDate from = kAbril, QDate to = kJunho)
    {
        DadosRelatorioGeral d;
        d.inicio = from;
        d.fim = to;
        return d;
    }

    // Renders through the preview, as the screen does, and returns the previewed pages.
    rpt::Document preview(const DadosRelatorioGeral& dados)
    {
        // The captured document is the one the preview would show. If no preview opened, the
        // expectation fails and an empty document comes back, so later lookups find nothing.
        std::optional<rpt::Document> doc;
        testkit::ScriptedDialogs dialogs;
        dialogs.onPreview(testkit::capture(&doc));
        TfrmRelatorioGeralImpressao printout(dados);
        printout.Visualizar();
        EXPECT_TRUE(doc.has_value());
        return doc.value_or(rpt::Document());
    }

    static const rpt::PlacedItem* item(const rpt::Document& doc, const QString& name)
    {
        // Pages are searched in order, and the first item with the name wins.
        for (int p = 0; p < doc.pageCount(); ++p) {
            if (const rpt::PlacedItem* i = doc.find(p, name))
                return i;
        }
        return nullptr;
    }
    static bool ticked(const rpt::Document& doc, const QString& shape)
    {
        const rpt::PlacedItem* i = item(doc, shape);
        EXPECT_NE(i, nullptr) << shape.toStdString();
        // A box counts as ticked when its brush is black. A missing shape fails the expectation
        // and counts as not ticked.
        return i && i->brushColor == QColor(Qt::black);
    }
    static QString text(const rpt::Document& doc, const QString& name)
    {
        const rpt::PlacedItem* i = item(doc, name);
        EXPECT_NE(i, nullptr) << name.toStdString();
        // A missing item gives an empty string after the failed expectation.
        return i ? i->text : QString();
    }
};

// ---- Screen ----

TEST(GeneralReportPeriod, QuarterPresetForADayInEachQuarter)
{
    // The first, a middle and the last day of each quarter, with 29 February 2024 and days of
    // other years.
    const struct {
        QDate day;
        QDate from, to;
    } cases[] = {
        {{2024, 1, 1}, {2024, 1, 1}, {2024, 3, 31}},    {{2024, 2, 29}, {2024, 1, 1}, {2024, 3, 31}},
        {{2024, 3, 31}, {2024, 1, 1}, {2024, 3, 31}},   {{2024, 4, 1}, {2024, 4, 1}, {2024, 6, 30}},
        {{2024, 5, 15}, {2024, 4, 1}, {2024, 6, 30}},   {{2024, 6, 30}, {2024, 4, 1}, {2024, 6, 30}},
        {{2024, 7, 1}, {2024, 7, 1}, {2024, 9, 30}},    {{2023, 9, 30}, {2023, 7, 1}, {2023, 9, 30}},
        {{2024, 10, 1}, {2024, 10, 1}, {2024, 12, 31}}, {{2025, 12, 31}, {2025, 10, 1}, {2025, 12, 31}},
    };
    for (const auto& c : cases) {
        // E.g. 15/05/2024 falls in April to June, so from is 01/04/2024 and to is 30/06/2024.
        const auto [from, to] = PeriodoDoTrimestre(c.day);
        EXPECT_EQ(from, c.from) << c.day.toString().toStdString();
        EXPECT_EQ(to, c.to) << c.day.toString().toStdString();
    }
}

TEST_F(GeneralReport, TheScreenOpensOnTheCurrentQuarterWithEmptyNotes)
{
    openModule();
    const QDate days[] = {{2024, 5, 15}, {2024, 10, 1}};
    const QDate starts[] = {{2024, 4, 1}, {2024, 10, 1}};
    const QDate ends[] = {{2024, 6, 30}, {2024, 12, 31}};
    for (int i = 0; i < 2; ++i) {
        const QDate day = days[i];
        // The clock is set before each screen is built, so each screen reads its own day:
        // 01/10/2024, the first day of the fourth quarter, gives 01/10 to 31/12.
        db::setClock([day] { return QDateTime(day, QTime(9, 0)); });
        TfrmRelatorioGeral screen;
        EXPECT_EQ(screen.datainicial->date(), starts[i]);
        EXPECT_EQ(screen.datafinal->date(), ends[i]);
        // The picker shows the date as dd/MM/yyyy.
        EXPECT_EQ(screen.datainicial->text(), starts[i].toString("dd/MM/yyyy"));
        EXPECT_EQ(screen.size(), QSize(884, 664));
        EXPECT_EQ(screen.imgSair->toolTip(), "Sair do Sistema");
        EXPECT_EQ(screen.imgSair->geometry(), QRect(851, 6, 22, 22));
        for (ui::Memo* memo : {screen.Memo2, screen.Memo3, screen.Memo4}) {
            EXPECT_TRUE(memo->toPlainText().isEmpty());
            EXPECT_EQ(memo->size(), QSize(800, 40));
        }
        // One "(Máximo de duas linhas)" hint per note memo, three in all.
        QStringList hints;
        for (QLabel* l : screen.findChildren<QLabel*>()) {
            if (l->text() == "(Máximo de duas linhas)")
                hints << l->objectName();
        }
        EXPECT_EQ(hints.size(), 3);
        EXPECT_NE(screen.findChild<ui::Picture*>("btVisualizar"), nullptr);
    }
}

// ---- Period and counts ----

TEST_F(GeneralReport, CountsWhatFallsInsideThePeriodOnly)
{
    // The period is 01/04 to 30/06 with both ends inside: types 1 and 4 tick, and types 2 and 3, a
    // day outside, do not.
    addActivity(1, 1, "2024-04-05");  // Caminhada Pró-Saúde: inside
    addActivity(2, 2, "2024-07-01");  // Serviço à Comunidade: the day after
    addActivity(3, 3, "2024-03-31");  // Voz dos Juvenis: the day before
    addActivity(4, 4, "2024-06-30");  // Desfile: the last day
    addActivity(5, 13, "2024-04-05"); // parents' meeting: inside
    addActivity(6, 14, "2024-07-01"); // regional's visit: outside
    // The only minutes are dated the day after the period, so they are not counted.
    sql("INSERT INTO tb_ata (idAta, dtata) VALUES (1, '2024-07-01')");
    openModule();
    const rpt::Document doc = preview(period());

    EXPECT_TRUE(ticked(doc, "QRShape23"));
    EXPECT_FALSE(ticked(doc, "QRShape24"));
    EXPECT_FALSE(ticked(doc, "QRShape25"));
    EXPECT_TRUE(ticked(doc, "QRShape26"));
    // Activity boxes with no activity in the period stay clear.
    for (const char* untouched :
         {"QRShape27", "QRShape28", "QRShape29", "QRShape32", "QRShape33", "QRShape34"})
        EXPECT_FALSE(ticked(doc, untouched)) << untouched;
    // Yes/no pairs: row 2 (Sim), row 3 (Não), row 7 (Não).
    EXPECT_TRUE(ticked(doc, "QRShape2"));
    EXPECT_FALSE(ticked(doc, "QRShape3"));
    EXPECT_FALSE(ticked(doc, "QRShape4"));
    EXPECT_TRUE(ticked(doc, "QRShape5"));
    EXPECT_FALSE(ticked(doc, "QRShape14"));
    EXPECT_TRUE(ticked(doc, "QRShape15"));
    EXPECT_EQ(text(doc, "QRLabel3"), "01/04/2024");
    EXPECT_EQ(text(doc, "QRLabel4"), "30/06/2024");
}

TEST_F(GeneralReport, BaptismsTickTheBoxAndPrintTheirSum)
{
    // Baptisms are type 8: 3 + 2 inside the period print 5, and the 7 on 02/07 is left out. A
    // quarter without baptisms clears the box and prints a dash.
    addActivity(1, 8, "2024-04-10", 3);
    addActivity(2, 8, "2024-06-02", 2);
    addActivity(3, 8, "2024-07-02", 7); // outside
    openModule();
    rpt::Document doc = preview(period());
    EXPECT_TRUE(ticked(doc, "QRShape30"));
    EXPECT_EQ(text(doc, "QRLabel54"), "5");

    doc = preview(period(QDate(2024, 1, 1), QDate(2024, 3, 31)));
    EXPECT_FALSE(ticked(doc, "QRShape30"));
    EXPECT_EQ(text(doc, "QRLabel54"), "-");
}

// Sim only when every unit has an active member with idFuncaoUnidade = 1 in it. In the last case
// the counsellor without a unit leaves unit 2 uncovered, so the answer is Não.
TEST_F(GeneralReport, CounsellorQuestionAnswersSimOrNao)
{
    const struct {
        const char* what;
        QStringList rows;
        bool sim;
    } cases[] = {
        {"every unit has an active counsellor",
         {member(1, "Ana", true, "idFuncaoUnidade = 1, idUnidade = 1"),
          member(2, "Bia", true, "idFuncaoUnidade = 1, idUnidade = 2")},
         true},
        {"one unit without",
         {member(1, "Ana", true, "idFuncaoUnidade = 1, idUnidade = 1"),
          member(2, "Bia", true, "idFuncaoUnidade = 2, idUnidade = 2")},
         false},
        {"its counsellor is inactive",
         {member(1, "Ana", true, "idFuncaoUnidade = 1, idUnidade = 1"),
          member(2, "Bia", false, "idFuncaoUnidade = 1, idUnidade = 2")},
         false},
        {"a counsellor without a unit does not hide the unit without one",
         {member(1, "Ana", true, "idFuncaoUnidade = 1, idUnidade = 1"),
          member(3, "Caio", true, "idFuncaoUnidade = 1")},
         false},
    };
    for (const auto& c : cases) {
        LiberarDM();
        // Each case rebuilds the members and the same two units from nothing.
        sql({"DELETE FROM tb_desbravador", "DELETE FROM tb_unidade",
             "INSERT INTO tb_unidade (idUnidade, Nome) VALUES (1, 'Órion')",
             "INSERT INTO tb_unidade (idUnidade, Nome) VALUES (2, 'Pégaso')"});
        // Split because a row may carry an UPDATE after its INSERT.
        for (const QString& r : c.rows)
            sql(r.split(';'));
        openModule();
        const rpt::Document doc = preview(period());
        EXPECT_EQ(ticked(doc, "QRShape12"), c.sim) << c.what;
        // Exactly one box of the pair is ticked, never both.
        EXPECT_EQ(ticked(doc, "QRShape13"), !c.sim) << c.what;
    }
}

// With an empty database the member counts print 0 and every other count a dash. The yes/no
// questions answer Não, except the counsellor question.
TEST_F(GeneralReport, NothingToCountPrintsZeroForMembersAndADashElsewhere)
{
    openModule();
    const rpt::Document doc = preview(period());
    for (const char* zero : {"QRLabel15", "QRLabel28", "QRLabel30", "QRLabel32", "QRLabel27"})
        EXPECT_EQ(text(doc, zero), "0") << zero;
    for (const char* dash :
         {"QRLabel54", "QRLabel61", "QRLabel63", "QRLabel65", "QRLabel67", "QRLabel69", "QRLabel71",
          "QRLabel73", "QRLabel83", "QRLabel84", "QRLabel85", "QRLabel86", "QRLabel87", "QRLabel88",
          "QRLabel90", "QRLabel92", "QRLabel93", "QRLabel94", "QRLabel95"})
        EXPECT_EQ(text(doc, dash), "-") << dash;
    // No activity and no unit: every question answered, no activity ticked.
    for (const char* nao : {"QRShape3", "QRShape5", "QRShape15", "QRShape17", "QRShape19", "QRShape7"})
        EXPECT_TRUE(ticked(doc, nao)) << nao;
    EXPECT_TRUE(ticked(doc, "QRShape12")); // no unit lacks a counsellor
    for (int shape = 23; shape <= 34; ++shape) {
        if (shape != 31) {
            EXPECT_FALSE(ticked(doc, QStringLiteral("QRShape%1").arg(shape))) << shape;
        }
    }
}

// Only the three active members count: 3 in all, one not baptized and without a gala uniform, two
// in missionary action. The inactive member, with every flag set, would raise each count if
// counted.
TEST_F(GeneralReport, MemberCountsOfActiveMembers)
{
    addMember(1, "Ana", true, "Batizado = 0, PossuiUniformeGala = 0");
    addMember(2, "Bia", true, "acaomissionaria = 1");
    addMember(3, "Caio", true, "acaomissionaria = 1");
    addMember(4, "Davi", false, "Batizado = 0, acaomissionaria = 1, PossuiUniformeGala = 0");
    openModule();
    const rpt::Document doc = preview(period());
    EXPECT_EQ(text(doc, "QRLabel15"), "3");
    EXPECT_EQ(text(doc, "QRLabel28"), "1");
    EXPECT_EQ(text(doc, "QRLabel30"), "2");
    EXPECT_EQ(text(doc, "QRLabel32"), "1");
    EXPECT_EQ(text(doc, "QRLabel27"), "2");
}

TEST_F(GeneralReport, ClassesEmblemsAndSpecialtiesCounted)
{
    // Classes in progress have no investiture date. Investitures count when dated 01/04 to 30/06;
    // the 31/03 one does not. Emblem 4 is dated 02/09, outside the period.
    sql({// Class pairs in progress: Amigo (1) and Amigo da Natureza (7) count together.
         "INSERT INTO tb_desbravador_classe (idDesbravadorClasse, idDesbravador, idClasse, dtInvestidura, "
         "dtInicio) "
         "VALUES (1, 1, 1, NULL, '2023-02-01'), (2, 2, 7, NULL, '2023-02-01'), (3, 3, 1, NULL, NULL), "
         // Invested in the period: a regular and two leadership classes; one before the period.
         "(4, 4, 2, '2024-05-01', '2023-01-01'), (5, 5, 13, '2024-04-01', NULL), (6, 6, 14, '2024-06-30', "
         "NULL), "
         "(7, 7, 3, '2024-03-31', NULL), "
         // In progress: Líder, Agrupadas; Treinamento Básico started in and out of the period.
         "(8, 8, 13, NULL, NULL), (9, 9, 16, NULL, NULL), (10, 10, 17, NULL, '2024-05-20'), "
         "(11, 11, 17, NULL, '2024-01-20'), (12, 12, 17, '2024-06-01', '2024-05-20')",
         "INSERT INTO tb_desbravador_emblema (idDesbravadorEmblema, idDesbravador, idEmblema, dtInvestidura) "
         "VALUES (1, 1, 1, '2024-04-02'), (2, 1, 2, '2024-04-02'), (3, 2, 3, '2024-05-02'), "
         "(4, 2, 5, '2024-09-02')",
         "INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
         "idEspecialidade, "
         "dtInvestidura, dtInicio) VALUES (1, 1, 1, '2024-04-03', '2024-01-01')"});
    openModule();
    const rpt::Document doc = preview(period());
    // Each label's expected count from the rows above; a zero count prints as a dash.
    const struct {
        const char* label;
        const char* expected;
    } cases[] = {
        {"QRLabel83", "3"}, {"QRLabel84", "-"}, {"QRLabel85", "-"}, {"QRLabel61", "2"}, {"QRLabel63", "1"},
        {"QRLabel65", "-"}, {"QRLabel92", "1"}, {"QRLabel93", "1"}, {"QRLabel94", "-"}, {"QRLabel95", "-"},
        {"QRLabel90", "1"}, {"QRLabel67", "1"}, {"QRLabel73", "2"}, {"QRLabel71", "-"}, {"QRLabel69", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(doc, c.label), c.expected) << c.label;
}

TEST_F(GeneralReport, SpecialtiesInProgressListedOnceEach)
{
    // In progress means no investiture date and a start inside the period. Specialty 1 started
    // twice and is listed once. Specialty 3 is invested, and 4 and 5 started outside, so only
    // specialties 1 and 2 print.
    sql("INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
        "idEspecialidade, "
        "dtInvestidura, dtInicio) VALUES "
        "(1, 1, 1, NULL, '2024-04-03'), (2, 2, 1, NULL, '2024-05-03'), (3, 3, 2, NULL, '2024-06-30'), "
        "(4, 4, 3, '2024-06-01', '2024-04-03'), (5, 5, 4, NULL, '2024-07-01'), (6, 6, 5, NULL, "
        "'2024-03-31')");
    openModule();
    const rpt::Document doc = preview(period());
    QStringList listed = doc.texts("txtEspecialidade");
    // Sorted because the order of the list is not what the test checks.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"Alfabetização", "Alívio da Fome"}));
    // Between the heading and the notes, framed at both sides.
    const rpt::PlacedItem* heading = item(doc, "lbEspecialidades");
    const rpt::PlacedItem* first = item(doc, "txtEspecialidade");
    const rpt::PlacedItem* notes = item(doc, "lbDuvidas");
    ASSERT_TRUE(heading && first && notes);
    // The first entry lies below the heading, and the notes below the entry.
    EXPECT_GT(first->rect.top(), heading->rect.top());
    EXPECT_GT(notes->rect.top(), first->rect.top());
    EXPECT_EQ(doc.count("QRSubDetail1"), 2);
}

// With the start after the end nothing falls inside: no activity, baptism or specialty counts. The
// labels print the dates as given, 30/06/2024 first.
TEST_F(GeneralReport, APeriodStartingAfterItsEndCountsNothing)
{
    addActivity(1, 1, "2024-05-05");
    addActivity(2, 13, "2024-05-05");
    addActivity(3, 8, "2024-05-05", 4);
    sql("INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
        "idEspecialidade, "
        "dtInvestidura, dtInicio) VALUES (1, 1, 1, NULL, '2024-05-03')");
    openModule();
    const rpt::Document doc = preview(period(kJunho, kAbril));
    for (const char* nao : {"QRShape3", "QRShape5", "QRShape15", "QRShape17", "QRShape19", "QRShape7"})
        EXPECT_TRUE(ticked(doc, nao)) << nao;
    EXPECT_FALSE(ticked(doc, "QRShape23"));
    EXPECT_FALSE(ticked(doc, "QRShape30"));
    EXPECT_EQ(text(doc, "QRLabel54"), "-");
    EXPECT_TRUE(doc.texts("txtEspecialidade").isEmpty());
    EXPECT_EQ(text(doc, "QRLabel3"), "30/06/2024");
    EXPECT_EQ(text(doc, "QRLabel4"), "01/04/2024");
}

TEST_F(GeneralReport, RenderingAgainGivesTheSamePages)
{
    addMember(1, "Ana", true);
    addMember(5, "Débora", true, "idFuncaoClube = 8");
    addActivity(1, 8, "2024-05-05", 4);
    openModule();
    TfrmRelatorioGeralImpressao printout(period());
    // Two renders of one printout must give equal documents, the director's name included.
    const rpt::Document first = printout.QR.render();
    const rpt::Document second = printout.QR.render();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.texts("QRDBText2"), QStringList{"Débora"});
    // Leaves the members view filtered on "ativo = true", the filter the failed-render test
    // expects after a render.
    DM->Desbravador->setFiltered(false);
    DM->Desbravador->setFilter("ativo = true");
    DM->Desbravador->setFiltered(true);
}

// ---- Director ----

TEST_F(GeneralReport, TheDirectorBlockPrintsTheDirector)
{
    addMember(1, "Ana", true);
    // The director is the member with idFuncaoClube = 8 and is printed though inactive.
    addMember(5, "Débora Lima", false,
              "idFuncaoClube = 8, Telefone = '1134567890', email = 'debora@clube.org'");
    openModule();
    const rpt::Document doc = preview(period());
    EXPECT_EQ(text(doc, "QRDBText2"), "Débora Lima");
    // Only the digits are checked, since the printed phone layout is not asserted.
    EXPECT_TRUE(text(doc, "QRDBText8").contains("3456")) << text(doc, "QRDBText8").toStdString();
    EXPECT_EQ(text(doc, "QRDBText9"), "debora@clube.org");
    EXPECT_EQ(text(doc, "txtClubeNome"), "Águias do Vale");
    EXPECT_EQ(text(doc, "txtClubeAssociacao"), "Associação Norte");
    EXPECT_FALSE(item(doc, "imgBrasao")); // the club crest is not printed
    const rpt::PlacedItem* emblem = item(doc, "QRImage1");
    ASSERT_NE(emblem, nullptr);
    // The emblem picture, 388 by 428 pixels, is placed in a 145 by 153 box.
    EXPECT_EQ(emblem->rect.size(), QSizeF(145, 153));
    EXPECT_EQ(emblem->picture.size(), QSize(388, 428));
}

TEST_F(GeneralReport, WithoutADirectorTheDirectorTextsAreAbsent)
{
    // No member has idFuncaoClube = 8, so the director texts are not placed, while their captions
    // still print.
    addMember(1, "Ana", true, "Telefone = '1100000000', email = 'ana@clube.org'");
    openModule();
    const rpt::Document doc = preview(period());
    for (const char* absent : {"QRDBText2", "QRDBText8", "QRDBText9"})
        EXPECT_EQ(item(doc, absent), nullptr) << absent;
    EXPECT_EQ(text(doc, "lbDiretor"), "DIRETOR(A):");
    EXPECT_EQ(text(doc, "lbTelefone"), "TELEFONE:");
    EXPECT_EQ(text(doc, "lbEmail"), "E-MAIL:");
}

// ---- The whole flow from the screen ----

TEST_F(GeneralReport, PreviewFromTheScreenThenTheScreenClosesAndTheMembersShowAsBefore)
{
    addMember(1, "Ana", true);
    addMember(2, "Bia", true);
    addMember(3, "Caio", false);
    addMember(5, "Débora", true, "idFuncaoClube = 8");
    openModule();
    // A user filter on the members view that the report must leave as it found it.
    DM->Desbravador->setFiltered(false);
    DM->Desbravador->setFilter("Nome = 'Caio'");
    DM->Desbravador->setFiltered(true);

    std::optional<rpt::Document> doc;
    QPointer<QDialog> opened;
    bool visibleAfter = true;
    int membersDuringPreview = -1;
    testkit::ScriptedDialogs dialogs;
    dialogs.onModal([&](QDialog& screen) {
        opened = &screen;
        auto& geral = dynamic_cast<TfrmRelatorioGeral&>(screen);
        geral.datainicial->setDate(kAbril);
        geral.datafinal->setDate(kJunho);
        // The memo keeps two lines, so the third is dropped on the screen itself.
        geral.Memo2->setPlainText("Primeira dúvida\nsegunda linha\nterceira linha que não cabe");
        // Forty repeats, wider than one line, so the note wraps to its two printed lines.
        geral.Memo3->setPlainText(QString("Sugestão longa ").repeated(40));
        geral.Memo4->setPlainText("Tudo certo");
        // The screen keeps what its two printed lines hold.
        EXPECT_EQ(geral.Memo2->toPlainText().toStdString(), "Primeira dúvida\nsegunda linha");
        QTest::mouseClick(geral.btVisualizar, Qt::LeftButton);
        // After the click the screen is no longer visible.
        visibleAfter = opened && opened->isVisible();
    });
    dialogs.onPreview([&](QWidget& w) {
        membersDuringPreview = DM->Desbravador->recordCount();
        testkit::capture (&doc)(w);
    });
    AbreRelatorioGeral();

    ASSERT_TRUE(doc.has_value());
    // While the report renders, the members view holds only the director's row.
    EXPECT_EQ(membersDuringPreview, 1); // the director's row while rendering
    EXPECT_FALSE(visibleAfter);
    // A null QPointer means the screen was deleted, not just hidden.
    EXPECT_TRUE(opened.isNull());
    EXPECT_EQ(DM->Desbravador->filter(), "Nome = 'Caio'");
    EXPECT_TRUE(DM->Desbravador->filtered());
    EXPECT_EQ(DM->Desbravador->recordCount(), 1);

    // The notes: two lines each at most.
    EXPECT_EQ(doc->texts("QRMemo1"), QStringList{"Primeira dúvida\nsegunda linha"});
    const QStringList sugestao = item(*doc, "QRMemo2")->lines();
    EXPECT_EQ(sugestao.size(), 2);
    EXPECT_TRUE(sugestao[0].startsWith("Sugestão longa"));
    EXPECT_EQ(doc->texts("QRMemo3"), QStringList{"Tudo certo"});
    EXPECT_EQ(text(*doc, "QRLabel3"), "01/04/2024");
    EXPECT_EQ(doc->texts("sdRodapeGeradoEm"), QStringList{"Relatório gerado em 15/05/2024 14:30:05"});
    EXPECT_EQ(doc->texts("lbRodapeSistema"), QStringList{"QVT - Veredalta"});
}

// A note typed on the screen prints whole: the screen takes no more than the two printed lines hold.
TEST_F(GeneralReport, ANoteTypedOnTheScreenPrintsWhole)
{
    openModule();
    const QString longa =
        QStringLiteral("Precisamos de mais material para as especialidades de natureza e de "
                       "um lugar coberto para as reuniões em dias de chuva. ")
            .repeated(3);
    const struct {
        const char* what;
        QString typed;
    } cases[] = {
        {"a long note typed on", longa},
        {"a note of one word too long for a line", QString(400, QLatin1Char('a'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<rpt::Document> doc;
        QString onScreen;
        testkit::ScriptedDialogs dialogs;
        dialogs.onModal([&](QDialog& screen) {
            auto& geral = dynamic_cast<TfrmRelatorioGeral&>(screen);
            geral.Memo2->setFocus();
            // Typed key by key, so the memo can refuse letters once its two printed lines are
            // full.
            testkit::typeText(geral.Memo2, c.typed);
            onScreen = geral.Memo2->toPlainText();
            dialogs.onPreview(testkit::capture(&doc));
            QTest::mouseClick(geral.btVisualizar, Qt::LeftButton);
        });
        AbreRelatorioGeral();
        ASSERT_TRUE(doc.has_value());
        const rpt::PlacedItem* nota = item(*doc, "QRMemo1");
        ASSERT_NE(nota, nullptr);
        // The two lines are full: the screen took what prints, not less.
        EXPECT_EQ(nota->lines().size(), 2);
        EXPECT_GT(onScreen.size(), 150);
        // The screen holds a leading part of what was typed, more than 150 characters, and nothing
        // in a different order.
        EXPECT_TRUE(c.typed.startsWith(onScreen));
        // Every letter the screen holds is on paper, in lines the box shows whole.
        EXPECT_EQ(QString(nota->text).remove(QRegularExpression(QStringLiteral("\\s"))),
                  QString(onScreen).remove(QRegularExpression(QStringLiteral("\\s"))));
        // The 0.01 allows for rounding in floating-point sizes; the box is tall enough for every
        // line.
        EXPECT_GE(nota->rect.height() + 0.01, nota->lines().size() * rpt::lineHeight(nota->font));
        // Either no clip or one that covers the box, so no printed line is cut.
        EXPECT_TRUE(nota->clip.isNull() || nota->clip.contains(nota->rect));
        for (const QString& linha : nota->lines())
            EXPECT_LE(rpt::textWidth(linha, nota->font), nota->rect.width() + 0.01) << linha.toStdString();
    }
}

// A full note takes letters again once some were deleted, as far as they fit.
TEST_F(GeneralReport, AFullNoteTakesLettersAgainAfterADeletion)
{
    openModule();
    TfrmRelatorioGeral geral;
    // Shown so the focus and the keystrokes reach Memo3.
    geral.show();
    geral.Memo3->setFocus();
    testkit::typeText(geral.Memo3, QString(400, QLatin1Char('a')));
    const qsizetype cheia = geral.Memo3->toPlainText().size();
    ASSERT_GT(cheia, 150);
    ASSERT_LT(cheia, 400);
    // Three backspaces and six b's: the memo takes letters again only while they fit. It keeps
    // cheia - 3 a's, ends with a b and holds at most cheia + 1 characters.
    for (int i = 0; i < 3; ++i)
        testkit::pressKey(geral.Memo3, Qt::Key_Backspace);
    testkit::typeText(geral.Memo3, QStringLiteral("bbbbbb"));
    const QString texto = geral.Memo3->toPlainText();
    EXPECT_TRUE(texto.startsWith(QString(cheia - 3, QLatin1Char('a'))));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("b")));
    EXPECT_LE(texto.size(), cheia + 1);
    EXPECT_TRUE(TfrmRelatorioGeralImpressao::NotaCabe(texto));
    // What the memo holds goes to the report data unchanged, as the single suggestion.
    EXPECT_EQ(geral.DadosDoRelatorio().sugestoes, QStringList{texto});
}

TEST_F(GeneralReport, TheClosePictureClosesTheScreenWithoutAPreview)
{
    openModule();
    QPointer<QDialog> opened;
    testkit::ScriptedDialogs dialogs;
    dialogs.onModal([&](QDialog& screen) {
        opened = &screen;
        // A click on imgSair closes the screen, which is then deleted, and no preview is opened.
        QTest::mouseClick(dynamic_cast<TfrmRelatorioGeral&>(screen).imgSair, Qt::LeftButton);
        EXPECT_FALSE(screen.isVisible());
    });
    AbreRelatorioGeral();
    EXPECT_EQ(dialogs.previewCount(), 0);
    EXPECT_TRUE(opened.isNull());
}

TEST_F(GeneralReport, ActiveMembersShowAgainWhenTheRenderFails)
{
    addMember(1, "Ana", true);
    addMember(5, "Débora", true, "idFuncaoClube = 8");
    openModule();
    // Dropping tb_ata makes a query fail during the render, so Visualizar throws DatabaseError.
    // aoFecharPreview is not called, and the members view is back on its active filter with both
    // members.
    DM->Conexao->execute("DROP TABLE tb_ata"); // row 3's statement fails after the title band printed

    testkit::ScriptedDialogs dialogs; // no preview expected
    TfrmRelatorioGeralImpressao printout(period());
    bool closed = false;
    printout.aoFecharPreview = [&] { closed = true; };
    EXPECT_THROW(printout.Visualizar(), db::DatabaseError);
    EXPECT_FALSE(closed);
    EXPECT_EQ(DM->Desbravador->filter(), "ativo = true");
    EXPECT_TRUE(DM->Desbravador->filtered());
    EXPECT_EQ(DM->Desbravador->recordCount(), 2);
}

// ---- On paper ----

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // After 30 seconds without an exit an empty string returns, so the contains checks fail
    // instead of the test waiting.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(GeneralReport, ThePdfHoldsEveryQuestion)
{
    addMember(1, "Ana", true, "idFuncaoUnidade = 1, idUnidade = 1");
    addMember(5, "Débora Lima", true, "idFuncaoClube = 8, email = 'debora@clube.org'");
    sql("INSERT INTO tb_unidade (idUnidade, Nome) VALUES (1, 'Órion')");
    addActivity(1, 8, "2024-04-10", 3);
    addActivity(2, 1, "2024-04-10");
    sql("INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
        "idEspecialidade, "
        "dtInvestidura, dtInicio) VALUES (1, 1, 1, NULL, '2024-04-03'), (2, 1, 2, NULL, '2024-04-03')");
    openModule();
    DadosRelatorioGeral dados = period();
    dados.duvidas = QStringList{"Como enviar o relatório?"};
    dados.sugestoes = QStringList{"Mais acampamentos"};
    dados.observacoes = QStringList{"Nenhuma"};
    const rpt::Document doc = preview(dados);
    ASSERT_EQ(doc.pageCount(), 1);

    QTemporaryDir dir;
    // The environment variables choose where the PDF and PNG are kept; without them both go to the
    // temporary directory.
    const QString pdf = qEnvironmentVariable("TRILHAMAR_KEEP_PDF", dir.filePath("geral.pdf"));
    ASSERT_TRUE(rpt::exportPdf(doc, pdf));
    const QString png = qEnvironmentVariable("TRILHAMAR_KEEP_PNG", dir.filePath("geral.png"));
    ASSERT_TRUE(rpt::exportPng(doc, 0, png));
    EXPECT_GT(QFileInfo(png).size(), 0);

    QString text = run("pdftotext", {"-layout", pdf, "-"});
    // Whitespace is collapsed so phrases that pdftotext lays out over several lines or columns
    // still match.
    text.replace(QRegularExpression("\\s+"), " ");
    const char* expected[] = {
        "RELATÓRIO DE CLUBE DE DESBRAVADORES",
        "CLUBE:",
        "DISTRITO:",
        "IGREJA:",
        "REGIÃO:",
        "ASSOCIAÇÃO/MISSÃO:",
        "DIRETOR(A):",
        "TELEFONE:",
        "E-MAIL:",
        "Período",
        "01/04/2024",
        "30/06/2024",
        "Número de Membros",
        "Realizou reunião com os pais durante o período?",
        "Houve reunião da diretoria?",
        "Quantos não batizados participam?",
        "Quantos estão uniformizados, inclusive a diretoria?",
        "Quantos são membros novos sem uniforme?",
        "Recebeu visita do Regional?",
        "Recebeu visita do Pastor Distrital?",
        "Realiza o Clube do Livro?",
        "Quantos envolvidos na Ação Missionária?",
        "Tem uma Classe Bíblica funcionando?",
        "O clube tem um conselheiro para cada unidade?",
        "Sim",
        "Não",
        "Atividades importantes do clube neste período:",
        "Caminhada Pró-Saúde",
        "Serviço à Comunidade",
        "Voz dos Juvenis",
        "Desfile",
        "Excursão",
        "Acampamento",
        "Programação na Igreja",
        "Batismo",
        "Recolta",
        "Campanhas",
        "Outras",
        "* Ver relatório(s) anexo(s)",
        "Quantos foram investidos e/ou receberam emblemas?",
        "Investiduras:",
        "Liderança",
        "Classes Regulares",
        "Classes Avançadas",
        "Emblemas:",
        "Lenço",
        "Especialidades",
        "Insígnia de Excelência",
        "Medalhas",
        "Quantos estão cumprindo os requisitos das seguintes classes?",
        "Classes Regulares e Classes Avançadas",
        "Amigo e Amigo da Natureza",
        "Companheiro e Companheiro de Excursionismo",
        "Pesquisador e Pesquisador de Campos e Bosques",
        "Pioneiro e Pioneiro de Novas Fronteiras",
        "Excursionista e Excursionista na Mata",
        "Guia e Guia de Exploração",
        "Treinamento Básico para Diretoria",
        "Líder",
        "Agrupadas",
        "Líder Master",
        "Líder Master Avançado",
        "Quais as Especialidades que estão fazendo no período?",
        "Alfabetização",
        "Alívio da Fome",
        "Dúvidas:",
        "Como enviar o relatório?",
        "Sugestões:",
        "Mais acampamentos",
        "Observações:",
        "Nenhuma",
        "Assinatura do(a) Secretário(a)",
        "Assinatura do(a) Diretor(a)",
        "QVT - Veredalta",
        "Relatório gerado em 15/05/2024 14:30:05",
        "Débora Lima",
        "Águias do Vale",
    };
    for (const char* e : expected)
        EXPECT_TRUE(text.contains(QString::fromUtf8(e))) << e;
}

} // namespace

// Dates typed into the screen's pickers: the report prints the period they show, or the date
// message comes, the screen stays open and there is no report. The screen opens on the second
// quarter of 2024.
TEST_F(GeneralReport, ThePrintedPeriodIsTheOneThePickersShowOrTheDateMessageComes)
{
    openModule();
    const struct {
        const char* picker;
        const char* steps;
        const char* from; // printed; none: the date message
        const char* to;
        int messages;
    } cases[] = {
        {"datainicial", "click:0 all type:01/01/2023", "01/01/2023", "30/06/2024", 0},
        {"datafinal", "click:9 all type:31122026 leave", "01/04/2024", "31/12/2026", 0},
        {"datainicial", "click:0 type:29 click:3 type:02 click:6 type:2023", nullptr, nullptr, 1},
        {"datafinal", "click:8 type:202 leave", nullptr, nullptr, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        std::optional<rpt::Document> doc;
        QString shown;
        bool stillOpen = false;
        testkit::ScriptedDialogs dialogs;
        dialogs.onModal([&](QDialog& screen) {
            testkit::waitEvents();
            auto* picker = screen.findChild<ui::DatePicker*>(c.picker);
            ASSERT_NE(picker, nullptr);
            // One Ok is queued for each date message the case expects, so each message closes.
            for (int i = 0; i < c.messages; ++i)
                dialogs.answer(ui::Answer::Ok);
            // Each step string clicks a character position, selects all, types or leaves the
            // picker. The third case types 29, 02 and 2023, a day that does not exist.
            testkit::workPicker(picker, c.steps);
            shown = picker->text();
            // A preview is captured only for the cases with valid dates.
            if (c.from)
                dialogs.onPreview(testkit::capture(&doc));
            QTest::mouseClick(dynamic_cast<TfrmRelatorioGeral&>(screen).btVisualizar, Qt::LeftButton);
            testkit::waitEvents();
            stillOpen = screen.isVisible();
        });
        AbreRelatorioGeral();
        testkit::waitEvents();
        ASSERT_EQ(dialogs.questionCount(), c.messages);
        if (!c.from) {
            EXPECT_TRUE(stillOpen);
            // The message quotes the text the picker showed after the steps.
            EXPECT_EQ(dialogs.lastQuestion().text, QString("'%1' não é uma data válida.").arg(shown));
            continue;
        }
        ASSERT_TRUE(doc.has_value());
        EXPECT_EQ(text(*doc, "QRLabel3"), c.from);
        EXPECT_EQ(text(*doc, "QRLabel4"), c.to);
    }
}
