// The calendar printouts on the page model: the activity calendar and the activity report.
#include "ReportsFixture.h"
#include "platform/image/Jpeg.h"
#include "reports/uCronogramaImpressao.h"
#include "reports/uCronogramaRelatorioImpressao.h"

using reportstest::ReportFolder;

namespace {

// Exercises the yearly activity calendar and the single-activity report by capturing their
// previews as page models. item() writes one tb_cronograma row with planned and realised dates, a
// stored year and an activity type. calendar() and report() open the module on first use and reuse
// it afterwards, so rows inserted before the first call are the ones loaded. report() moves the
// Cronograma data set to the wanted id before building the printout. jpeg(), middle() and near()
// let the photo tests tell placed pictures apart by their centre colour.
class CalendarPrintouts : public ReportFolder {
  public:
    void SetUp() override
    {
        ReportFolder::SetUp();
        sql("INSERT INTO tb_clube (idClube, Nome) VALUES (1, 'Águias do Vale')");
    }
    // Every row gets the same relatorio text; by default the year is 2024, the realised dates are
    // null and the activity type is 6. A default QVariant binds as SQL NULL.
    void item(int id, const QString& description, const QVariant& start, const QVariant& end, int year = 2024,
              const QVariant& doneStart = {}, const QVariant& doneEnd = {}, int type = 6)
    {
        sqlWith(
            "INSERT INTO tb_cronograma (idCronograma, descricao, dataprevistainicio, dataprevistafim, ano, "
            "datarealizadainicio, datarealizadafim, idTipoAtividade, relatorio) VALUES (:id, :d, :i, :f, "
            ":a, :ri, :rf, :t, 'Tudo correu bem.')",
            {{"id", id},
             {"d", description},
             {"i", start},
             {"f", end},
             {"a", year},
             {"ri", doneStart},
             {"rf", doneEnd},
             {"t", type}});
    }
    // Shared by both printouts, since each only needs Visualizar. A missing preview fails the test
    // and returns an empty document.
    template <typename T> rpt::Document preview(T& printout)
    {
        std::optional<rpt::Document> doc;
        testkit::ScriptedDialogs dialogs;
        dialogs.onPreview(testkit::capture(&doc));
        printout.Visualizar();
        EXPECT_TRUE(doc.has_value());
        return doc.value_or(rpt::Document());
    }
    rpt::Document calendar(int year = 2024)
    {
        // The module opens once per test; later calls reuse the same data module.
        if (!DM)
            openModule();
        TfrmCronogramaImpressao printout(year);
        return preview(printout);
    }
    rpt::Document report(int id, const QString& key)
    {
        if (!DM)
            openModule();
        // The printout is built only after the data set sits on this id. key is passed separately
        // and names the photo files: key 007 matches ATV007_n.jpg.
        EXPECT_TRUE(DM->Cronograma->locate("idCronograma", id));
        TfrmCronogramaRelatorioImpressao printout(key);
        return preview(printout);
    }
    // Writes a solid-colour 40 by 30 JPEG at the given path, so a test can plant a photo or the
    // placeholder.
    void jpeg(const QString& relative, const QColor& colour)
    {
        QImage img(40, 30, QImage::Format_RGB888);
        img.fill(colour);
        makeFile(relative, image::writeJpeg(img, 100));
    }
    // Samples the centre pixel, away from the edges. An absent item or empty picture gives an
    // invalid colour, which near() rejects.
    static QColor middle(const rpt::PlacedItem* item)
    {
        if (!item || item->picture.isNull())
            return QColor();
        return item->picture.pixelColor(item->picture.width() / 2, item->picture.height() / 2);
    }
    // JPEG compression shifts solid colours slightly, so each channel only needs to be within 29
    // of the target.
    static bool near(const QColor& a, const QColor& b)
    {
        return a.isValid() && std::abs(a.red() - b.red()) < 30 && std::abs(a.green() - b.green()) < 30 &&
               std::abs(a.blue() - b.blue()) < 30;
    }
};

TEST_F(CalendarPrintouts, WithoutItemsTheCalendarPrintsHeaderAndFooterOnly)
{
    const rpt::Document doc = calendar();
    ASSERT_EQ(doc.pageCount(), 1);
    // The texts are joined so that an absent title compares as an empty string instead of failing
    // on an index.
    EXPECT_EQ(doc.texts("QRLabel1").join("").toStdString(), "CALENDÁRIO DE ATIVIDADES - 2024");
    EXPECT_EQ(doc.texts("dbClubeNome").join("").toStdString(), "Águias do Vale");
    // With no rows there are no month headings and no item lines.
    EXPECT_EQ(doc.count("QRLabelMes"), 0);
    EXPECT_EQ(doc.count("QRDBText2"), 0);
    EXPECT_EQ(doc.texts("lbRodapeSistema"), QStringList{"QVT - Veredalta"});
    EXPECT_EQ(doc.texts("sdRodapeGeradoEm").join("").toStdString(),
              "Relatório gerado em 15/05/2024 14:30:05");
}

// One year's calendar: its items by month and day, under a title that names the year.
TEST_F(CalendarPrintouts, TheCalendarOfAYearHoldsThatYearsItemsByMonthAndDay)
{
    item(1, "Acampamento", "2011-03-20", "2011-03-20", 2011);
    item(2, "Caminhada", "2012-01-15", "2012-01-15", 2012);
    item(3, "Desfile", "2011-03-05", "2011-03-05", 2011);
    item(4, "Feira", "2011-12-01", "2011-12-01", 2011);
    // With no planned dates this item goes under SEM DATA PREVISTA, which the expected lists place
    // before every month.
    item(5, "A combinar", QVariant(), QVariant(), 2011);
    // Spans 22 to 23 January but is listed once, under its start day 22.
    item(6, "Retiro", "2011-01-22", "2011-01-23", 2011);
    const struct {
        int year;
        QStringList months;
        QStringList items;
        QStringList days;
    } cases[] = {
        {2011,
         {"SEM DATA PREVISTA", "JANEIRO", "MARÇO", "DEZEMBRO"},
         {"A combinar", "Retiro", "Desfile", "Acampamento", "Feira"},
         {"", "22", "05", "20", "01"}},
        {2012, {"JANEIRO"}, {"Caminhada"}, {"15"}},
        {2013, {}, {}, {}},
    };
    // QRLabel2 prints DIA once per month heading. 2013 has no items, so every list, DIA included,
    // must be empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const rpt::Document doc = calendar(c.year);
        EXPECT_EQ(doc.texts("QRLabel1").join("").toStdString(),
                  QStringLiteral("CALENDÁRIO DE ATIVIDADES - %1").arg(c.year).toStdString());
        EXPECT_EQ(doc.texts("QRLabelMes"), c.months);
        EXPECT_EQ(doc.texts("QRDBText2"), c.items);
        EXPECT_EQ(doc.texts("QRDBText1"), c.days);
        EXPECT_EQ(doc.texts("QRLabel2"), QStringList(c.months.size(), QStringLiteral("DIA")));
    }
    const rpt::Document doc = calendar(2011);
    const rpt::PlacedItem* box = doc.find(0, "QRShape1");
    ASSERT_NE(box, nullptr);
    // The calendar box fill is compared exactly, with no colour tolerance.
    EXPECT_EQ(box->brushColor, QColor(0xFF, 0xFF, 0xE1));
}

TEST_F(CalendarPrintouts, EachLineShowsItsEndOnlyWhenItDiffersFromItsStart)
{
    const struct {
        const char* start;
        const char* end;
        const char* line; // day, then " a " and the end when it prints
    } cases[] = {
        {"2024-05-10", "2024-05-10", "10"},         {"2024-05-10", "2024-05-12", "10 a 12"},
        {"2024-05-28", "2024-06-02", "28 a 02/06"}, {"2024-06-10", "2024-07-10", "10 a 10/07"},
        {"2024-07-03", nullptr, "03 a 00/00"},
    };
    int id = 0;
    // Ids count from 1, giving Item 1 to Item 5 in case order. All starts are in 2024 and
    // ascending, so the printed lines follow the same order.
    for (const auto& c : cases) {
        ++id;
        item(id, QStringLiteral("Item %1").arg(id), c.start, c.end ? QVariant(c.end) : QVariant());
    }
    const rpt::Document doc = calendar();
    QStringList lines;
    const auto& items = doc.pages[0].items;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].name != "QRDBText1")
            continue;
        QString line = items[i].text;
        // Gathers the end-label items that sit between this day item and the next one, so each
        // line joins its start day with its own ' a ' label and end. From the cases: the same day
        // prints 10, the same month prints 10 a 12, a later month prints 28 a 02/06, and a missing
        // end prints 03 a 00/00.
        for (int j = i + 1; j < items.size() && items[j].name != "QRDBText1"; ++j)
            if (items[j].name == "QRLabel4" || items[j].name == "QRLabel5")
                line += ' ' + items[j].text;
        lines << line;
    }
    QStringList expected;
    for (const auto& c : cases)
        expected << c.line;
    EXPECT_EQ(lines, expected);
}

TEST_F(CalendarPrintouts, TheActivityReportPrintsTheRealisedEndOnlyWhenThereIsOne)
{
    // A realised start but no realised end: the realised start prints, and the ' a ' label and end
    // item are absent.
    item(1, "Acampamento", "2024-05-10", "2024-05-12", 2024, "2024-05-11", QVariant());
    item(2, "Caminhada", "2024-06-10", "2024-06-10", 2024, "2024-06-10", "2024-06-10", 1);
    // The placeholder is planted so every photo slot has a picture; the label check counts three
    // photo labels in all.
    jpeg("img/atv/sem_foto_atividade.jpg", QColor(20, 200, 20));
    rpt::Document doc = report(1, "001");
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.texts("QRLabel1").join("").toStdString(), "RELATÓRIO DE ATIVIDADE");
    EXPECT_EQ(doc.texts("QRDBText1"), QStringList{"Acampamento"});
    EXPECT_EQ(doc.texts("QRDBText2"), QStringList{"11/05/2024"});
    EXPECT_EQ(doc.count("QRLabel9"), 0);
    EXPECT_EQ(doc.count("QRDBText9"), 0);
    EXPECT_EQ(doc.texts("QRDBText3"), QStringList{"Acampamento"});
    EXPECT_EQ(doc.texts("QRRichText1").join("").toStdString(), "Tudo correu bem.");
    EXPECT_EQ(doc.texts("lbRodapeSistema"), QStringList{"QVT - Veredalta"});
    EXPECT_EQ(doc.count("QRLabelFoto1") + doc.count("QRLabelFoto2") + doc.count("QRLabelFoto3"), 3);

    // A realised end prints even when it equals the start.
    doc = report(2, "002");
    EXPECT_EQ(doc.texts("QRLabel9"), QStringList{"a"});
    EXPECT_EQ(doc.texts("QRDBText9"), QStringList{"10/06/2024"});
    // With type 1 QRDBText3 reads 'Caminhada Pró-Saúde', while the default type 6 in the first
    // report printed the bare description.
    EXPECT_EQ(doc.texts("QRDBText3").join("").toStdString(), "Caminhada Pró-Saúde");
}

TEST_F(CalendarPrintouts, MissingPhotosPrintThePlaceholder)
{
    item(7, "Acampamento", "2024-05-10", "2024-05-12");
    // Photos 1 and 3 exist for key 007. Photo 2 has no file, so its slot must show the green
    // placeholder.
    jpeg("img/atv/ATV007_1.jpg", QColor(220, 20, 20));
    jpeg("img/atv/ATV007_3.jpg", QColor(20, 20, 220));
    jpeg("img/atv/sem_foto_atividade.jpg", QColor(20, 200, 20));
    const rpt::Document doc = report(7, "007");
    EXPECT_TRUE(near(middle(doc.find(0, "foto1")), QColor(220, 20, 20)));
    EXPECT_TRUE(near(middle(doc.find(0, "foto2")), QColor(20, 200, 20)));
    EXPECT_TRUE(near(middle(doc.find(0, "foto3")), QColor(20, 20, 220)));
    const rpt::PlacedItem* first = doc.find(0, "foto1");
    ASSERT_NE(first, nullptr);
    // The slot keeps a fixed 233 by 169 size whatever the 40 by 30 source.
    EXPECT_EQ(first->rect.size(), QSizeF(233, 169));
}

TEST(CalendarMonthHeading, LongMonthNamesInCapitals)
{
    const char* names[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                           "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(TfrmCronogramaImpressao::NomeMes(QDateTime(QDate(2024, m, 1), QTime())).toStdString(),
                  names[m - 1]);
    // An invalid date-time gives the no-date heading instead of a month name.
    EXPECT_EQ(TfrmCronogramaImpressao::NomeMes(QDateTime()).toStdString(), "SEM DATA PREVISTA");
}

} // namespace

// The earlier release stored one year for every item, and the upgrade kept it: a year's calendar
// goes by the planned start, and the stored year places only items without one.
TEST_F(CalendarPrintouts, AYearsCalendarHoldsTheItemsPlannedInItWhateverYearWasStored)
{
    item(1, "Campori de Inverno", "2026-06-13", "2026-06-16", 2011);
    item(2, "Acampamento de Primavera", "2026-08-20", "2026-08-22", 2011);
    // With the year cleared, this item has only its planned start in 2026 to place it.
    sql("UPDATE tb_cronograma SET ano = NULL WHERE idCronograma = 2");
    // Planned in 2011 although 2026 is stored, so it appears only in the 2011 calendar.
    item(3, "Desfile Cívico", "2011-09-07", "2011-09-07", 2026);
    // No planned start, so the stored year 2026 places it.
    item(4, "A combinar", QVariant(), QVariant(), 2026);
    const struct {
        int year;
        QStringList items;
        QStringList months;
    } cases[] = {
        {2026,
         {"A combinar", "Campori de Inverno", "Acampamento de Primavera"},
         {"SEM DATA PREVISTA", "JUNHO", "AGOSTO"}},
        {2011, {"Desfile Cívico"}, {"SETEMBRO"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const rpt::Document doc = calendar(c.year);
        EXPECT_EQ(doc.texts("QRDBText2"), c.items);
        EXPECT_EQ(doc.texts("QRLabelMes"), c.months);
    }
    // Lists each year once in ascending order, here 2011 and 2026.
    EXPECT_EQ(TfrmCronogramaImpressao::AnosComItens(), (QList<int>{2011, 2026}));
}
