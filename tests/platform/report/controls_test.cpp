// Controls as they land on the page: texts, system data, sums, shapes, pictures, fonts.
#include "TestReport.h"
#include "platform/db/Clock.h"
#include "platform/report/Fonts.h"
#include "platform/report/Pictures.h"
#include "platform/report/Report.h"

#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace rpt;

namespace {

// Fills an image of the given size with one colour and encodes it as JPEG at quality 100 into
// memory. The default 40×30 is the pixel size the picture test later expects back.
QByteArray jpegBytes(const QColor& color, QSize size = QSize(40, 30))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    return bytes;
}

// Each test gets a fresh report holding one 100-unit detail band. SetUp pins the clock to fixedNow
// so date and time texts are predictable. TearDown puts back the default clock and JPEG decoder,
// so a replacement made in one test cannot reach the next.
class ReportControls : public ::testing::Test {
  protected:
    void SetUp() override { db::setClock(fixedNow); }
    void TearDown() override
    {
        db::setClock({});
        setJpegDecoder({});
    }
    Report report;
    // Members are built in declaration order, so report already exists when addBand is called
    // here; moving this line above report would call into an unbuilt object.
    Band* detail = report.addBand(BandType::Detail, "Detalhe", 100);
};

} // namespace

// Each layout family maps to the installed family it names, and case does not matter: "arial" maps
// like "Arial". A family that is already installed maps to itself. The font built from it must
// also keep bold, italic and the 8-point size.
TEST(ReportFonts, LayoutFamiliesMapToInstalledStandIns)
{
    const QList<QPair<QString, QString>> cases = {{"Verdana", "DejaVu Sans"},
                                                  {"Times New Roman", "Liberation Serif"},
                                                  {"Arial", "Liberation Sans"},
                                                  {"arial", "Liberation Sans"},
                                                  {"DejaVu Sans", "DejaVu Sans"}};
    for (const auto& [layout, installed] : cases) {
        EXPECT_EQ(installedFamily(layout), installed);
        const QFont font = reportFont(layout, 8, true, true);
        EXPECT_EQ(QFontInfo(font).family(), installed) << layout.toStdString();
        EXPECT_TRUE(font.bold());
        EXPECT_TRUE(font.italic());
        EXPECT_EQ(font.pointSizeF(), 8);
    }
}

// Six system-data controls share one render. The replaced clock returns a later second on each
// call, so the single-read expectation also proves that all date and time texts come from the same
// instant.
TEST_F(ReportControls, SystemDataReadsTheClockOncePerRender)
{
    struct Case {
        SystemDataKind kind;
        QString prefix, expected;
    };
    const QList<Case> cases = {
        {SystemDataKind::Date, "", "05/03/2024"},
        {SystemDataKind::DateTime, "Relatório gerado em ", "Relatório gerado em 05/03/2024 14:30:15"},
        {SystemDataKind::DateTime, "Gerado em ", "Gerado em 05/03/2024 14:30:15"},
        {SystemDataKind::Time, "", "14:30:15"},
        {SystemDataKind::DetailNumber, "", "1"},
        {SystemDataKind::PageNumber, "Página ", "Página 1"}};
    // Controls are stacked 16 units apart and named sd0 to sd5, so each result can be found again
    // by its index into cases.
    for (int i = 0; i < cases.size(); ++i)
        detail->addSystemData(QStringLiteral("sd%1").arg(i), QRectF(0, i * 16, 300, 16), cases[i].kind,
                              cases[i].prefix);
    int clockReads = 0;
    // The first call returns fixedNow plus 0 seconds and the second would return plus 1. With
    // exactly one read, the expected texts are fixedNow formatted without any shift.
    db::setClock([&] {
        ++clockReads;
        return fixedNow().addSecs(clockReads - 1);
    });
    const Document doc = report.render();
    EXPECT_EQ(clockReads, 1);
    for (int i = 0; i < cases.size(); ++i)
        EXPECT_EQ(doc.find(0, QStringLiteral("sd%1").arg(i))->text, cases[i].expected);
}

// A disabled label or shape is left off the page altogether, not printed blank.
TEST_F(ReportControls, DisabledControlPrintsNothing)
{
    Label* on = detail->addLabel("lbLigado", QRectF(0, 0, 100, 16), "ligado");
    Label* off = detail->addLabel("QRDBText2", QRectF(0, 20, 100, 16), "desligado");
    off->enabled = false;
    Shape* shape = detail->addShape("shDesligado", QRectF(0, 40, 10, 10));
    shape->enabled = false;
    Document doc = report.render();
    EXPECT_TRUE(doc.pages[0].contains("lbLigado"));
    EXPECT_FALSE(doc.pages[0].contains("QRDBText2"));
    EXPECT_FALSE(doc.pages[0].contains("shDesligado"));

    // Switched on again by a handler, it prints.
    detail->beforePrint = [](Band& band, bool&) { band.control("QRDBText2")->enabled = true; };
    // This time the handler looks the control up by name and re-enables it before the band is laid
    // out, so its caption is placed. The other label still answers its own text through the report
    // context.
    doc = report.render();
    EXPECT_EQ(doc.find(0, "QRDBText2")->text, "desligado");
    EXPECT_EQ(on->text(report.context()), "ligado");
}

// Every visual property set on the label is copied onto the placed item. The family is the
// installed one that reportFont resolved, not the layout name.
TEST_F(ReportControls, TextItemsCarryFontColoursAndAlignment)
{
    Label* label = detail->addLabel("lbGrupo", QRectF(10, 5, 200, 20), "QVT - Veredalta");
    label->font = reportFont("Times New Roman", 8, false, true);
    label->color = Qt::gray;
    label->backColor = QColor(0xC0, 0xDC, 0xC0);
    label->transparent = false;
    label->alignment = Qt::AlignRight | Qt::AlignVCenter;
    const Document doc = report.render();
    const PlacedItem* item = doc.find(0, "lbGrupo");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->kind, ControlKind::Label);
    EXPECT_EQ(item->band, "Detalhe");
    EXPECT_EQ(item->font.family(), "Liberation Serif");
    EXPECT_TRUE(item->font.italic());
    EXPECT_EQ(item->color, QColor(Qt::gray));
    EXPECT_EQ(item->backColor, QColor(0xC0, 0xDC, 0xC0));
    EXPECT_FALSE(item->transparent);
    EXPECT_EQ(item->alignment, Qt::AlignRight | Qt::AlignVCenter);
    // Item rectangles are band-local at design time. On the page they are offset by the printable
    // area's top-left, and because the detail is the first band this is the whole offset.
    const QPointF origin = doc.page.printableRect().topLeft();
    EXPECT_EQ(item->rect, QRectF(10, 5, 200, 20).translated(origin));
}

// A shape added without a type is a rectangle. A brush colour changed inside beforePrint is what
// gets placed, so the handler runs before the controls are copied onto the page.
TEST_F(ReportControls, ShapesKeepPenAndBrush)
{
    Shape* tick = detail->addShape("QRShape2", QRectF(0, 0, 12, 12));
    Shape* rule = detail->addShape("shPontilhado", QRectF(0, 20, 500, 3), ShapeType::HorizontalLine);
    rule->penStyle = Qt::DotLine;
    rule->penColor = Qt::gray;
    detail->addShape("shVertical", QRectF(100, 0, 2, 50), ShapeType::VerticalLine);
    detail->beforePrint = [&](Band&, bool&) { tick->brushColor = Qt::black; };
    const Document doc = report.render();
    EXPECT_EQ(doc.find(0, "QRShape2")->shape, ShapeType::Rectangle);
    EXPECT_EQ(doc.find(0, "QRShape2")->brushColor, QColor(Qt::black));
    EXPECT_EQ(doc.find(0, "shPontilhado")->shape, ShapeType::HorizontalLine);
    EXPECT_EQ(doc.find(0, "shPontilhado")->penStyle, Qt::DotLine);
    EXPECT_EQ(doc.find(0, "shPontilhado")->penColor, QColor(Qt::gray));
    EXPECT_EQ(doc.find(0, "shVertical")->shape, ShapeType::VerticalLine);
}

// The expression captures value by reference and is evaluated only when its band prints. It
// therefore sees 21 and gives 42, not 14.
TEST_F(ReportControls, ExpressionsComputeWhenTheirBandPrints)
{
    int value = 7;
    detail->addExpression("exCalculo", QRectF(0, 0, 100, 16), [&] { return QString::number(value * 2); });
    value = 21;
    EXPECT_EQ(report.render().find(0, "exCalculo")->text, "42");
}

// The rows add 1000.5 + 234.06 + 0.0001 − 0.0001 = 1234.56. The default format groups thousands
// with a dot and uses a comma for decimals.
TEST_F(ReportControls, SumsFormatMoneyWithBrazilianSeparators)
{
    const QList<double> values = {1000.5, 234.06, 0.0001, -0.0001};
    double current = 0;
    Expression* sum =
        report.addBand(BandType::Summary, "Resumo", 20)->addSum("exTotal", QRectF(0, 0, 100, 16), [&] {
            return QVariant(current);
        });
    // Each cursor move writes the current row's value into current, which the sum's lambda reads.
    // QList::value returns 0 past the end, so next() after the last row is harmless, and eof() is
    // then true.
    struct Rows : RowSource {
        const QList<double>& values;
        double& current;
        int i = 0;
        Rows(const QList<double>& v, double& c) : values(v), current(c) {}
        void first() override { i = 0, current = values.value(0); }
        void next() override { ++i, current = values.value(i); }
        bool eof() const override { return i >= values.size(); }
    };
    report.setRows(std::make_shared<Rows>(values, current));
    EXPECT_EQ(report.render().texts("exTotal"), QStringList{"1.234,56"});
    EXPECT_DOUBLE_EQ(sum->total(), 1234.56);
    // Replacing format changes only the text; the accumulated total stays 1234.56 and is shown
    // with a dot and two decimals.
    sum->format = [](double total) { return QStringLiteral("R$ %1").arg(total, 0, 'f', 2); };
    EXPECT_EQ(report.render().texts("exTotal"), QStringList{"R$ 1234.56"});
}

// Five pictures: one loaded from a file, one from JPEG bytes, one fed three kinds of bad data, one
// pointed at a file that does not exist, and one never loaded. Only the two that loaded appear on
// the page.
TEST_F(ReportControls, PicturesFromFileJpegBytesOrNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("001.jpg");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(jpegBytes(Qt::red));
    }
    Picture* fromFile = detail->addPicture("imgDesbravador", QRectF(0, 0, 120, 120));
    Picture* fromBytes = detail->addPicture("imgBrasao", QRectF(200, 0, 130, 100));
    Picture* corrupt = detail->addPicture("imgCorrompida", QRectF(400, 0, 130, 100));
    Picture* missing = detail->addPicture("imgSemArquivo", QRectF(600, 0, 130, 100));
    Picture* empty = detail->addPicture("imgVazia", QRectF(800, 0, 130, 100));
    (void)empty;

    EXPECT_TRUE(fromFile->loadFile(file));
    EXPECT_TRUE(fromBytes->loadJpeg(jpegBytes(Qt::blue)));
    // The bytes keep the first 20 of a valid JPEG and add filler after them, so the data begins
    // like a JPEG but cannot be decoded.
    QByteArray broken = jpegBytes(Qt::green).left(20);
    broken.append(QByteArray(200, '\x13'));
    EXPECT_FALSE(corrupt->loadJpeg(broken));
    EXPECT_FALSE(corrupt->loadJpeg(QByteArray("\xFF\xD8 not a picture at all")));
    EXPECT_FALSE(corrupt->loadJpeg(QByteArray()));
    EXPECT_FALSE(missing->loadFile(dir.filePath("semfoto.jpg")));

    const Document doc = report.render();
    const PlacedItem* photo = doc.find(0, "imgDesbravador");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->kind, ControlKind::Picture);
    // The placed image keeps its decoded 40×30 pixels, while its rectangle takes the control's
    // box.
    EXPECT_EQ(photo->picture.size(), QSize(40, 30));
    EXPECT_EQ(photo->rect.size(), QSizeF(120, 120)); // stretched into its box
    ASSERT_TRUE(doc.find(0, "imgBrasao"));
    // The source was pure blue, so the red channel at one pixel stays low. The margin of 40
    // tolerates JPEG rounding.
    EXPECT_LT(qRed(doc.find(0, "imgBrasao")->picture.pixel(5, 5)), 40);
    for (const char* absent : {"imgCorrompida", "imgSemArquivo", "imgVazia"})
        EXPECT_FALSE(doc.pages[0].contains(absent)) << absent;
}

// setJpegDecoder swaps the function loadJpeg uses. The stub ignores its input and returns a yellow
// 3×3 image, which proves that the picture keeps what the decoder returns.
TEST_F(ReportControls, JpegDecoderCanBeReplacedAndItsFailuresSwallowed)
{
    Picture* picture = detail->addPicture("imgBrasao", QRectF(0, 0, 130, 100));
    int calls = 0;
    setJpegDecoder([&](const QByteArray&) {
        ++calls;
        QImage image(3, 3, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        return image;
    });
    EXPECT_TRUE(picture->loadJpeg(jpegBytes(Qt::red)));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(picture->image.size(), QSize(3, 3));

    // A decoder that throws makes loadJpeg return false rather than propagate the exception. It
    // also clears the 3×3 image loaded before, so the picture is empty and is not placed.
    setJpegDecoder([](const QByteArray&) -> QImage { throw std::runtime_error("JPEG inválido"); });
    EXPECT_FALSE(picture->loadJpeg(jpegBytes(Qt::red)));
    EXPECT_TRUE(picture->isEmpty());
    EXPECT_FALSE(report.render().pages[0].contains("imgBrasao"));
}
