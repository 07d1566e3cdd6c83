/*
 * Lays out and fills the performance report for one unit and period. The constructor builds a
 * title band, a column header, a detail band for each Query row and a summary band, and hooks
 * their before-print handlers. At the start of each run, QRBeforePrint zeroes the module totals
 * and loads the per-sheet maximum and each member's sheet and point counts into hashes keyed by
 * idDesbravador. Each detail band looks its member up in those hashes, adds to the totals and
 * paints its cell from RegraDesempenho. The summary then applies the same rule to the totals, so
 * its result depends on the reset having run before the detail bands.
 */
#include "reports/uDesempenhoImpressao.h"

#include "data/Desempenho.h"
#include "data/uTabelas.h"
#include "platform/report/Fonts.h"
#include "reports/RelatorioComum.h"
#include "reports/TelaSelecao.h"

#include <cmath>

// Running sums for one render. QRBeforePrint zeroes them, each detail band adds to them, and the
// summary band reads them.
int TotalFichas = 0;
int TotalPontos = 0;
int PontosMaximos = 0;
// Set from the unit's result when the summary prints; nothing in this file reads it back.
double PercentualUnidade = 0;

// ---- The performance rule ----

qint64 ArredondaParaPar(double valor)
{
    // Works from the floor, so the fraction resto lies in [0, 1) and decides the rounding.
    const double baixo = std::floor(valor);
    const double resto = valor - baixo;
    qint64 n = qint64(baixo);
    // Worked cases: 62.7 has resto 0.7 and goes up to 63. 62.5 floors to 62, which is even, so it
    // stays 62. 63.5 floors to 63, which is odd, so it goes to 64.
    if (resto > 0.5 || (resto == 0.5 && n % 2 != 0))
        ++n;
    return n;
}

Desempenho RegraDesempenho(qint64 fichas, qint64 pontos, qint64 maximo)
{
    Desempenho d;
    d.fundo = Qt::white;
    d.letra = Qt::black;
    // With no sheet the percentage is not computed: medido stays false, percentual stays 0, and
    // the cell is white with black text.
    if (fichas < 1) {
        d.texto = QStringLiteral("0%");
        return d;
    }
    // This is the most the sheets could earn. For example, 4 sheets at a maximum of 10 points give
    // 40.
    const qint64 possivel = fichas * maximo;
    if (possivel <= 0) {
        // Nothing to divide by: no item is active or none carries points.
        d.texto = QStringLiteral("-");
        return d;
    }
    d.medido = true;
    // Worked case: 29 points over 40 gives 2900 / 40 = 72.5. That rounds to the even 72, which
    // prints "72%" in the colours coresDoPercentual gives for 72.
    d.percentual = int(ArredondaParaPar(double(pontos * 100) / double(possivel)));
    d.texto = QString::number(d.percentual) + QLatin1Char('%');
    const desempenho::Cores cores = desempenho::coresDoPercentual(d.percentual);
    d.fundo = cores.fundo;
    d.letra = cores.letra;
    return d;
}

// ---- Layout ----

namespace {

const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignTop;
constexpr double kLarguraCelula = 120;
constexpr double kAlturaCelula = 18;

} // namespace

// The query runs on the application's connection. The report is bound to it before the bands are
// laid out, and the run-wide handler is hooked last.
TfrmDesempenhoImpressao::TfrmDesempenhoImpressao(const PeriodoRelatorio& periodo)
    : QR(QStringLiteral("QR")), Query(std::make_unique<ds::QueryDataSet>(DM->Conexao.get())),
      periodo_(periodo)
{
    QR.jobName = QStringLiteral("Relatório de Desempenho");
    Query->setObjectName(QStringLiteral("Query"));
    QR.setDataSet(Query.get());
    MontaTitulo();
    MontaDetalhe();
    MontaResumo();
    QR.beforePrint = [this](rpt::Report&) { QRBeforePrint(); };
}

TfrmDesempenhoImpressao::~TfrmDesempenhoImpressao() = default;

void TfrmDesempenhoImpressao::MontaTitulo()
{
    // All right-aligned items are placed from this printable width.
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::Title, QStringLiteral("QRBand1"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand1BeforePrint(); };

    // The club header fills the top of the band, and the title starts 10 points below it.
    const CabecalhoClube cabecalho = MontaCabecalhoClube(*band);
    double y = cabecalho.altura + 10;
    rotulo(*band, QStringLiteral("lbTitulo"), QRectF(largura - 400, y, 400, 20),
           QStringLiteral("RELATÓRIO DE DESEMPENHO"), arial(13, true), kDireita);
    y += 28;

    rotulo(*band, QStringLiteral("lbUnidade"), QRectF(0, y, 110, 16), QStringLiteral("UNIDADE:"),
           arial(10, true));
    band->addDataText(QStringLiteral("dbUnidadeNome"), QRectF(115, y, 420, 16), DM->Unidade,
                      QStringLiteral("Nome"))
        ->font = arial(10);
    y += 20;
    rotulo(*band, QStringLiteral("lbConselheiro"), QRectF(0, y, 110, 16), QStringLiteral("CONSELHEIRO:"),
           arial(10, true));
    // Left blank here. QRBand1BeforePrint fills it with the counsellor's name, just as it fills
    // QRLabel3 and QRLabel4 with the period dates.
    rotulo(*band, QStringLiteral("QRLabel12"), QRectF(115, y, 420, 16), QString(), arial(10));
    y += 20;
    rotulo(*band, QStringLiteral("lbPeriodo"), QRectF(0, y, 110, 16), QStringLiteral("PERÍODO:"),
           arial(10, true));
    rotulo(*band, QStringLiteral("QRLabel3"), QRectF(115, y, 80, 16), QString(), arial(10));
    rotulo(*band, QStringLiteral("lbA"), QRectF(198, y, 16, 16), QStringLiteral("À"), arial(10),
           Qt::AlignHCenter | Qt::AlignTop);
    rotulo(*band, QStringLiteral("QRLabel4"), QRectF(218, y, 80, 16), QString(), arial(10));
    // The band ends 28 points below the period line.
    band->height = y + 28;

    // The column titles head every page of a long list.
    rpt::Band* colunas = QR.addBand(rpt::BandType::ColumnHeader, QStringLiteral("QRBandColunas"), 22);
    rotulo(*colunas, QStringLiteral("lbDesbravador"), QRectF(0, 0, 300, 16), QStringLiteral("Desbravador"),
           arial(10, true));
    rotulo(*colunas, QStringLiteral("lbDesempenho"), QRectF(largura - kLarguraCelula, 0, kLarguraCelula, 16),
           QStringLiteral("Desempenho"), arial(10, true), Qt::AlignHCenter | Qt::AlignTop);
    colunas->addShape(QStringLiteral("shTitulos"), QRectF(0, 18, largura, 1), rpt::ShapeType::HorizontalLine);
}

void TfrmDesempenhoImpressao::MontaDetalhe()
{
    const double largura = QR.page.printableRect().width();
    // The band is 4 points taller than the 18-point cell placed at y 2, leaving a small gap
    // between rows.
    rpt::Band* band = QR.addBand(rpt::BandType::Detail, QStringLiteral("QRBand2"), kAlturaCelula + 4);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand2BeforePrint(); };
    // The name column stops 10 points short of the performance cell.
    band->addDataText(QStringLiteral("QRDBText1"), QRectF(0, 3, largura - kLarguraCelula - 10, 16),
                      Query.get(), QStringLiteral("Nome"))
        ->font = arial(10);
    const QRectF celula(largura - kLarguraCelula, 2, kLarguraCelula, kAlturaCelula);
    // The shape and the label share one rectangle. Pinta colours the shape's brush and sets the
    // label's text and colour.
    band->addShape(QStringLiteral("qdDesempenho"), celula);
    rotulo(*band, QStringLiteral("qrDesempenho"), celula, QString(), arial(10, true), Qt::AlignCenter);
}

void TfrmDesempenhoImpressao::MontaResumo()
{
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::Summary, QStringLiteral("QRBand3"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand3BeforePrint(); };
    band->addShape(QStringLiteral("shResumo"), QRectF(0, 2, largura, 1), rpt::ShapeType::HorizontalLine);
    rotulo(*band, QStringLiteral("lbDesempenhoUnidade"), QRectF(largura - kLarguraCelula - 260, 10, 250, 16),
           QStringLiteral("DESEMPENHO DA UNIDADE:"), arial(10, true), kDireita);
    const QRectF celula(largura - kLarguraCelula, 8, kLarguraCelula, kAlturaCelula);
    band->addShape(QStringLiteral("qdDesempenhoUnidade"), celula);
    rotulo(*band, QStringLiteral("qrDesempenhoUnidade"), celula, QString(), arial(10, true), Qt::AlignCenter);

    // The footer starts 16 points below the unit cell, and the band's height takes in the footer's
    // own height.
    const double topoRodape = celula.bottom() + 16;
    const Rodape rodape = MontaRodape(*band, VarianteRodape::A, {.topo = topoRodape, .alinharDireita = true});
    band->height = topoRodape + rodape.altura;
}

// ---- Handlers ----

void TfrmDesempenhoImpressao::QRBeforePrint()
{
    // Zeroing here means a second render of the same object starts its sums from nothing.
    TotalFichas = 0;
    TotalPontos = 0;
    PontosMaximos = 0;
    PercentualUnidade = 0;

    // The maximum and both per-member hashes are read once here, not once per detail band.
    maximo_ = desempenho::maximoPorFicha(*DM->Conexao);
    // Only the members of the report's unit are listed, so only their sheets are counted: the
    // report reads no more than the unit's own data, however large the club.
    std::optional<qint64> unidade;
    // With no current unit row, or a null id, unidade is passed without a value.
    if (!DM->Unidade->isEmpty() && !DM->UnidadeidUnidade->isNull())
        unidade = DM->UnidadeidUnidade->asInteger();
    fichas_ = desempenho::fichasPorDesbravador(*DM->Conexao, unidade, periodo_.inicio, periodo_.fim);
    pontos_ = desempenho::pontosPorDesbravador(*DM->Conexao, unidade, periodo_.inicio, periodo_.fim);
}

void TfrmDesempenhoImpressao::QRBand1BeforePrint()
{
    CarregaBrasaoClube(*QR.find<rpt::Picture>(QStringLiteral("imgBrasao")));
    QR.find<rpt::Label>(QStringLiteral("QRLabel3"))->caption =
        periodo_.inicio.toString(QStringLiteral("dd/MM/yyyy"));
    QR.find<rpt::Label>(QStringLiteral("QRLabel4"))->caption =
        periodo_.fim.toString(QStringLiteral("dd/MM/yyyy"));

    // The unit's counsellor (unit function 1): the first active one by name.
    QString conselheiro;
    if (!DM->Unidade->isEmpty() && !DM->UnidadeidUnidade->isNull())
        conselheiro = desempenho::conselheiro(*DM->Conexao, DM->UnidadeidUnidade->asInteger());
    QR.find<rpt::Label>(QStringLiteral("QRLabel12"))->caption = conselheiro;
}

void TfrmDesempenhoImpressao::QRBand2BeforePrint()
{
    // QHash::value returns 0 for a member absent from a hash, so a member with no sheets takes
    // RegraDesempenho's "0%" branch.
    const qint64 chave = Query->findField(QStringLiteral("idDesbravador"))->asInteger();
    const qint64 maximo = maximo_;
    // Every row writes the same maximo_. With no rows it stays 0, and the summary then gets 0
    // sheets and prints "0%".
    PontosMaximos = int(maximo);
    const qint64 fichas = fichas_.value(chave);
    TotalFichas += int(fichas);
    const qint64 pontos = pontos_.value(chave);
    TotalPontos += int(pontos);

    Pinta(RegraDesempenho(fichas, pontos, maximo), QStringLiteral("qdDesempenho"),
          QStringLiteral("qrDesempenho"));
}

void TfrmDesempenhoImpressao::QRBand3BeforePrint()
{
    // Worked case with a maximum of 10: members with 4 sheets and 29 points and with 2 sheets and
    // 20 points sum to 49 points over 6 sheets. That gives 4900 / 60 = 81.67, which rounds to 82%.
    const Desempenho d = RegraDesempenho(TotalFichas, TotalPontos, PontosMaximos);
    PercentualUnidade = d.percentual;
    Pinta(d, QStringLiteral("qdDesempenhoUnidade"), QStringLiteral("qrDesempenhoUnidade"));
}

void TfrmDesempenhoImpressao::Pinta(const Desempenho& d, const QString& quadro, const QString& rotulo)
{
    // Shapes and labels are found by the names given in the Monta methods, so renaming one there
    // means renaming it here too.
    QR.find<rpt::Shape>(quadro)->brushColor = d.fundo;
    rpt::Label* l = QR.find<rpt::Label>(rotulo);
    l->caption = d.texto;
    l->color = d.letra;
}

void TfrmDesempenhoImpressao::Visualizar()
{
    // Blocks until the preview is closed.
    AbreRelatorio(QR);
}
