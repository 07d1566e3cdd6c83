/*
 * Lays out the unit points report over a query dataset whose rows the caller fills. The layout has
 * a title band with the club header, the unit name and the period, and a column header repeated on
 * each page. One detail line per row gives the name and points, a group footer sums the points,
 * and a page footer closes each page. The constructor declares the fields and binds the dataset
 * before any band is built, so the data texts and the sum can refer to it. The period labels are
 * left empty at layout, and QRBand1BeforePrint fills them on each render.
 */
#include "reports/uUnidadePontuacaoImpressao.h"

#include "data/uTabelas.h"
#include "platform/report/Fonts.h"
#include "reports/RelatorioComum.h"

namespace {

// Width of the points column, shared by its title, the detail value and the total, so all three
// right-align on the same edge.
constexpr double kLarguraPontos = 120;
const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignTop;

} // namespace

TfrmUnidadePontuacao::TfrmUnidadePontuacao(const PeriodoRelatorio& periodo)
    : QR(QStringLiteral("QR")), Query(std::make_unique<ds::QueryDataSet>(DM->Conexao.get())),
      periodo_(periodo)
{
    Query->setObjectName(QStringLiteral("Query"));
    Query->addField(QStringLiteral("QueryidDesbravador"), QStringLiteral("idDesbravador"),
                    ds::FieldType::Integer);
    QueryNome =
        Query->addField(QStringLiteral("QueryNome"), QStringLiteral("Nome"), ds::FieldType::String, 255);
    // Querypontos is a float field, so the detail and the sum print whatever fractions the query
    // returns.
    Querypontos =
        Query->addField(QStringLiteral("Querypontos"), QStringLiteral("pontos"), ds::FieldType::Float);
    QR.setDataSet(Query.get());

    MontaTitulo();
    MontaDetalhe();
    MontaTotal();
    MontaRodapePagina();
}

TfrmUnidadePontuacao::~TfrmUnidadePontuacao() = default;

void TfrmUnidadePontuacao::MontaTitulo()
{
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::Title, QStringLiteral("QRBand1"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand1BeforePrint(); };

    const CabecalhoClube cabecalho = MontaCabecalhoClube(*band);
    // The unit and period lines start 12 below whatever height the shared club header took.
    double y = cabecalho.altura + 12;

    rotulo(*band, QStringLiteral("lbUnidade"), QRectF(0, y, 80, 16), QStringLiteral("UNIDADE:"),
           arial(10, true));
    // Reads the current row of DM->Unidade, not of Query, so the unit printed is the row that
    // dataset stands on when the report renders.
    band->addDataText(QStringLiteral("dbUnidadeNome"), QRectF(85, y, 420, 16), DM->Unidade,
                      QStringLiteral("Nome"))
        ->font = arial(10);
    y += 20;
    rotulo(*band, QStringLiteral("lbPeriodo"), QRectF(0, y, 80, 16), QStringLiteral("PERÍODO:"),
           arial(10, true));
    // Empty at layout; QRBand1BeforePrint writes the start date here, right-aligned so it ends at
    // 165, just before the "à" at 170.
    rotulo(*band, QStringLiteral("QRLabel3"), QRectF(85, y, 80, 16), QString(), arial(10), kDireita);
    rotulo(*band, QStringLiteral("lbA"), QRectF(170, y, 14, 16), QStringLiteral("à"), arial(10),
           Qt::AlignHCenter | Qt::AlignTop);
    rotulo(*band, QStringLiteral("QRLabel4"), QRectF(188, y, 80, 16), QString(), arial(10));
    // The second line starts at y and is 16 tall, and 12 more of space gives the band height y +
    // 28.
    band->height = y + 28;

    // The column titles head every page of a long list.
    rpt::Band* colunas = QR.addBand(rpt::BandType::ColumnHeader, QStringLiteral("QRBandColunas"), 22);
    rotulo(*colunas, QStringLiteral("lbDesbravador"), QRectF(0, 0, 300, 16), QStringLiteral("DESBRAVADOR"),
           arial(10, true));
    // Anchored to the right edge: with a printable width of 700, the title spans 580 to 700, like
    // the values below it.
    rotulo(*colunas, QStringLiteral("lbPontuacao"), QRectF(largura - kLarguraPontos, 0, kLarguraPontos, 16),
           QStringLiteral("PONTUAÇÃO"), arial(10, true), kDireita);
    colunas->addShape(QStringLiteral("shTitulos"), QRectF(0, 18, largura, 1), rpt::ShapeType::HorizontalLine);
}

void TfrmUnidadePontuacao::MontaDetalhe()
{
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::Detail, QStringLiteral("QRBand2"), 18);
    // The name column stops 10 short of the points column, so a long name does not run into the
    // numbers.
    band->addDataText(QStringLiteral("QRDBText1"), QRectF(0, 1, largura - kLarguraPontos - 10, 16),
                      Query.get(), QStringLiteral("Nome"))
        ->font = arial(10);
    rpt::DataText* pontos = band->addDataText(QStringLiteral("QRDBText2"),
                                              QRectF(largura - kLarguraPontos, 1, kLarguraPontos, 16),
                                              Query.get(), QStringLiteral("pontos"));
    pontos->font = arial(10);
    pontos->alignment = kDireita;
}

void TfrmUnidadePontuacao::MontaTotal()
{
    const double largura = QR.page.printableRect().width();
    rpt::GroupHeader* grupo = QR.addGroup(QStringLiteral("QRGroup1"), 0);
    rpt::Band* band = grupo->addFooter(QStringLiteral("QRBand3"), 26);
    band->addShape(QStringLiteral("shTotal"), QRectF(0, 2, largura, 1), rpt::ShapeType::HorizontalLine);
    rotulo(*band, QStringLiteral("lbTotal"), QRectF(0, 6, 400, 16),
           QStringLiteral("TOTAL DE PONTOS DA UNIDADE:"), arial(10, true));
    // Sums the pontos field of Query across the rows printed, in the footer of QRGroup1.
    rpt::Expression* total =
        band->addSum(QStringLiteral("QRExpr1"), QRectF(largura - kLarguraPontos, 6, kLarguraPontos, 16),
                     Query.get(), QStringLiteral("pontos"));
    total->font = arial(10, true);
    total->alignment = kDireita;
}

void TfrmUnidadePontuacao::MontaRodapePagina()
{
    rpt::Band* band = QR.addBand(rpt::BandType::PageFooter, QStringLiteral("QRBand4"), 0);
    // The footer text starts 4 down, and the band height is set after building so it fits the
    // height MontaRodape reports.
    const Rodape rodape = MontaRodape(*band, VarianteRodape::C, {.topo = 4});
    band->height = 4 + rodape.altura;
}

void TfrmUnidadePontuacao::QRBand1BeforePrint()
{
    // Runs on each render of the title, so the crest follows the club data of that moment.
    CarregaBrasaoClube(*QR.find<rpt::Picture>(QStringLiteral("imgBrasao")));
    // Day first, unlike the month-first DataInicioSQL and DataFimSQL the dialog keeps for its
    // queries.
    QR.find<rpt::Label>(QStringLiteral("QRLabel3"))->caption =
        periodo_.inicio.toString(QStringLiteral("dd/MM/yyyy"));
    QR.find<rpt::Label>(QStringLiteral("QRLabel4"))->caption =
        periodo_.fim.toString(QStringLiteral("dd/MM/yyyy"));
}

void TfrmUnidadePontuacao::Visualizar()
{
    AbreRelatorio(QR);
}
