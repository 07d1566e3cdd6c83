/*
 * Builds the fee slips of one member. The constructor makes its own query on DM's connection and
 * sets it as the report's dataset. It lays out a title band, a month group and a detail band, then
 * FormCreate binds the member, year and history from dados_ and opens the query. Each row prints
 * as one slip: the counterfoil left of x 300 and the receipt right of it, with values read from
 * the current row at print time. A dotted cut line with scissors follows each slip, and the report
 * hook loads the club crest.
 */
#include "reports/uMensalidadeBoletoImpressao.h"

#include "data/uTabelas.h"
#include "platform/report/Fonts.h"
#include "platform/report/TextLayout.h"
#include "reports/LayoutTesouraria.h"
#include "reports/RelatorioComum.h"

#include <QPainter>

using layout::regra;
using layout::texto;

namespace {

// The detail band is kAlturaSlip + 28 = 146 tall. That leaves room below the slip's base rule for
// the cut line at 124, whose 16-high scissors end at 140.
constexpr double kAlturaSlip = 118;
constexpr double kTitulo = 12;
constexpr double kValor = 14;
const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignTop;
// Printed where the receipt date is to be written by hand.
const QString kEmBranco = QStringLiteral("___ / ___ / ___");

} // namespace

QImage TfrmMensalidadeBoletoImpressao::Tesoura()
{
    // Filled white first because QImage leaves new pixels uninitialised.
    QImage imagem(16, 16, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    // Two blades crossing, two rings for the fingers.
    p.drawLine(QPointF(5, 6), QPointF(15, 12));
    p.drawLine(QPointF(5, 10), QPointF(15, 4));
    p.drawEllipse(QPointF(3.5, 4.5), 2.5, 2.5);
    p.drawEllipse(QPointF(3.5, 11.5), 2.5, 2.5);
    return imagem;
}

TfrmMensalidadeBoletoImpressao::TfrmMensalidadeBoletoImpressao(const DadosBoletos& dados)
    : qr(QStringLiteral("qr")), Qry(std::make_unique<ds::QueryDataSet>(DM->Conexao.get())), dados_(dados)
{
    qr.jobName = QStringLiteral("Boletos de Mensalidade");
    // mes and ano are computed columns: the group breaks on mes and the slips read both. ORDER BY
    // 5, 1 sorts by ano, then mes, then due date and id.
    Qry->setSql(
        QStringLiteral("SELECT MONTH(dtVencimento) as mes, descricao, dtVencimento, valor, "
                       "YEAR(dtVencimento)  as ano\n"
                       "FROM main.tb_lancamento\n"
                       "WHERE idLancamentoHistorico=:idHistMensalidade AND idDesbravador=:idDesbravador "
                       "AND YEAR(dtVencimento)=:ano\n"
                       "ORDER BY 5, 1, dtVencimento, idLancamento"));
    qr.setDataSet(Qry.get());
    MontaTitulo();
    MontaGrupo();
    MontaDetalhe();
    qr.beforePrint = [this](rpt::Report&) { qrBeforePrint(); };
    // Runs last, once the query is the report's dataset and the bands are built, so opening it
    // fills the report.
    FormCreate();
}

TfrmMensalidadeBoletoImpressao::~TfrmMensalidadeBoletoImpressao() = default;

// The member, the year and the fee history are those of the moment the slips are asked for.
void TfrmMensalidadeBoletoImpressao::FormCreate()
{
    // The query is closed before binding so the new values take effect when it reopens.
    Qry->close();
    Qry->query().bindInt(QStringLiteral("idHistMensalidade"), dados_.idHistorico);
    Qry->query().bindInt(QStringLiteral("idDesbravador"), dados_.idDesbravador);
    Qry->query().bindInt(QStringLiteral("ano"), dados_.ano);
    Qry->open();
}

// ---- Layout ----

void TfrmMensalidadeBoletoImpressao::LinhaDeCorte(rpt::Band& band, const QString& sufixo, double y)
{
    const double largura = qr.page.printableRect().width();
    // Scissors at x 0 to 16; the dotted rule starts at 20, at the image's mid-height (y + 8).
    band.addPicture(QStringLiteral("imgTesoura") + sufixo, QRectF(0, y, 16, 16))->image = Tesoura();
    regra(band, QStringLiteral("shCorte") + sufixo, 20, y + 8, largura - 20, Qt::DotLine);
}

void TfrmMensalidadeBoletoImpressao::MontaTitulo()
{
    const double largura = qr.page.printableRect().width();
    rpt::Band* band = qr.addBand(rpt::BandType::Title, QStringLiteral("QRBand1"), 0);
    const CabecalhoClube cabecalho = MontaCabecalhoClube(*band);
    rotulo(*band, QStringLiteral("lbBoletos"), QRectF(largura - 220, 30, 220, 34), QStringLiteral("BOLETOS"),
           arial(22, true), kDireita);
    // Limits the club header to the x where the BOLETOS word begins, less 12, so the two do not
    // overlap.
    LimitaCabecalhoClube(cabecalho,
                         largura - rpt::textWidth(QStringLiteral("BOLETOS"), arial(22, true)) - 12);
    const double y = cabecalho.altura + 8;
    LinhaDeCorte(*band, QStringLiteral("Titulo"), y);
    band->height = y + 20;
}

void TfrmMensalidadeBoletoImpressao::MontaGrupo()
{
    const double largura = qr.page.printableRect().width();
    // Keyed on mes. With ano fixed by the query, a new month starts a group whose 6-high header
    // draws a rule at 2.
    rpt::GroupHeader* grupo = qr.addGroup(QStringLiteral("QRGroup1"), 6);
    grupo->setExpression(Qry.get(), QStringLiteral("mes"));
    regra(*grupo, QStringLiteral("QRShapeGrupo"), 0, 2, largura);
}

void TfrmMensalidadeBoletoImpressao::MontaDetalhe()
{
    const double largura = qr.page.printableRect().width();
    const double meio = 300; // counterfoil | receipt
    rpt::Band* band = qr.addBand(rpt::BandType::Detail, QStringLiteral("QRBand2"), kAlturaSlip + 28);
    ds::QueryDataSet* q = Qry.get();

    // The side rules are inset half a unit so they stay inside the printable width.
    layout::regraVertical(*band, QStringLiteral("QRShapeEsquerda"), 0.5, 0, kAlturaSlip);
    layout::regraVertical(*band, QStringLiteral("QRShapeMeio"), meio, 0, kAlturaSlip);
    layout::regraVertical(*band, QStringLiteral("QRShapeDireita"), largura - 0.5, 0, kAlturaSlip);

    const QFont titulo = arial(7, true);
    const QFont valor = arial(9);
    // Looks the column up by name each time it is called, so the value comes from the current row.
    // In mesAno, mes 3 is padded to 03 before the slash and the year.
    auto campo = [q](const char* coluna) { return q->fieldByName(QString::fromLatin1(coluna)); };
    auto mesAno = [campo] {
        return QStringLiteral("%1/%2")
            .arg(campo("mes")->asInteger(), 2, 10, QLatin1Char('0'))
            .arg(campo("ano")->asInteger());
    };
    auto dinheiro = [campo] { return campo("valor")->asCurrency().formatMoney(); };
    auto vencimento = [campo] { return layout::data(campo("dtVencimento")->asDateTime().date()); };

    // Counterfoil.
    double x = 8;
    double y = 6;
    rotulo(*band, QStringLiteral("lbCanhotoDesbravador"), QRectF(x, y, 280, kTitulo),
           QStringLiteral("DESBRAVADOR"), titulo);
    texto(
        *band, QStringLiteral("txtCanhotoNome"), QRectF(x, y + kTitulo, 284, kValor),
        [this] { return dados_.nome; }, valor);
    // Rows are 34 apart: a 12-high caption, a 14-high value and 8 of space.
    y += 34;
    rotulo(*band, QStringLiteral("lbCanhotoMensalidade"), QRectF(x, y, 130, kTitulo),
           QStringLiteral("MENSALIDADE"), titulo);
    texto(*band, QStringLiteral("txtCanhotoMes"), QRectF(x, y + kTitulo, 130, kValor), mesAno, valor);
    rotulo(*band, QStringLiteral("lbCanhotoValor"), QRectF(x + 145, y, 130, kTitulo), QStringLiteral("VALOR"),
           titulo);
    texto(*band, QStringLiteral("txtCanhotoValor"), QRectF(x + 145, y + kTitulo, 130, kValor), dinheiro,
          valor);
    y += 34;
    rotulo(*band, QStringLiteral("lbCanhotoVencimento"), QRectF(x, y, 130, kTitulo),
           QStringLiteral("DATA VENCIMENTO"), titulo);
    texto(*band, QStringLiteral("txtCanhotoVencimento"), QRectF(x, y + kTitulo, 130, kValor), vencimento,
          valor);
    rotulo(*band, QStringLiteral("lbCanhotoRecebimento"), QRectF(x + 145, y, 140, kTitulo),
           QStringLiteral("DATA RECEBIMENTO"), titulo);
    rotulo(*band, QStringLiteral("lbCanhotoEmBranco"), QRectF(x + 145, y + kTitulo, 140, kValor), kEmBranco,
           valor);

    // Receipt.
    x = meio + 10;
    // The receipt runs from 310 to 10 short of the right edge.
    const double larguraRecibo = largura - x - 10;
    y = 6;
    rotulo(*band, QStringLiteral("lbRecibo"), QRectF(largura - 180, 2, 170, 24), QStringLiteral("RECIBO"),
           arial(16, true), kDireita);
    rotulo(*band, QStringLiteral("lbReciboDesbravador"), QRectF(x, y, 200, kTitulo),
           QStringLiteral("DESBRAVADOR"), titulo);
    // Kept 180 short of the receipt's width so the name stays clear of the RECIBO title at the top
    // right.
    texto(
        *band, QStringLiteral("txtReciboNome"), QRectF(x, y + kTitulo, larguraRecibo - 180, kValor),
        [this] { return dados_.nome; }, valor);
    y += 34;
    rotulo(*band, QStringLiteral("lbReciboMensalidade"), QRectF(x, y, 200, kTitulo),
           QStringLiteral("MENSALIDADE"), titulo);
    // Kept 130 short so the description stays clear of the VALOR column, which starts at largura
    // minus 130.
    texto(
        *band, QStringLiteral("txtReciboDescricao"), QRectF(x, y + kTitulo, larguraRecibo - 130, kValor),
        [campo] { return campo("descricao")->asString(); }, valor);
    rotulo(*band, QStringLiteral("lbReciboValor"), QRectF(largura - 130, y, 120, kTitulo),
           QStringLiteral("VALOR"), titulo, kDireita);
    texto(*band, QStringLiteral("txtReciboValor"), QRectF(largura - 130, y + kTitulo, 120, kValor), dinheiro,
          valor, kDireita);
    y += 34;
    rotulo(*band, QStringLiteral("lbReciboRecebimento"), QRectF(x, y, 140, kTitulo),
           QStringLiteral("DATA RECEBIMENTO"), titulo);
    rotulo(*band, QStringLiteral("lbReciboEmBranco"), QRectF(x, y + kTitulo, 140, kValor), kEmBranco, valor);
    const double assinatura = largura - 210;
    // The 195-wide signature rule ends 15 from the right edge, 2 above the bottom of the value
    // row, with Tesoureiro printed just under it.
    regra(*band, QStringLiteral("QRShapeAssinatura"), assinatura, y + kTitulo + kValor - 2, 195);
    rotulo(*band, QStringLiteral("lbTesoureiro"), QRectF(assinatura, y + kTitulo + kValor, 195, kTitulo),
           QStringLiteral("Tesoureiro"), arial(8), Qt::AlignHCenter | Qt::AlignTop);

    regra(*band, QStringLiteral("QRShapeBase"), 0, kAlturaSlip, largura);
    // The cut line sits 6 below the base rule, inside the 28 units the band has past the slip.
    LinhaDeCorte(*band, QStringLiteral("Slip"), kAlturaSlip + 6);
}

// ---- Handlers ----

void TfrmMensalidadeBoletoImpressao::qrBeforePrint()
{
    CarregaBrasaoClube(*qr.find<rpt::Picture>(QStringLiteral("imgBrasao")));
}

void TfrmMensalidadeBoletoImpressao::Visualizar()
{
    AbreRelatorio(qr);
}
