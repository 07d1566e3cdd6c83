/*
 * Builds the minutes printout over DM->LivroAtas. A title band holds the club header and the
 * minute number and year. A framed detail band holds the meeting's cells, the agenda and the
 * minute text. A sub-detail lists DM->LivroAtasParticipante with a header and a signatures footer,
 * and a page footer closes each page. Every field is bound through fieldDisplayText or fieldText,
 * so values are read as the bands print. Only the year needs code, in QRBand1BeforePrint.
 */
#include "reports/uLivroAtaImpressao.h"

#include "data/uTabelas.h"
#include "platform/report/DataSetBinding.h"
#include "platform/report/TextLayout.h"
#include "reports/ImpressaoParticipantes.h"
#include "reports/RelatorioComum.h"

using namespace impressao;

namespace {

// Height of the top row of cells: caption from 3 to 15, value from 17 to 33, rule at 36.
constexpr double kAlturaCelula = 36;
// The agenda box keeps this height, because unlike the minute text it is not given autoStretch.
constexpr double kAlturaPauta = 60;

} // namespace

TfrmRelAta::TfrmRelAta() : QR(QStringLiteral("QR"))
{
    QR.title = QStringLiteral("Livro Ata");
    MontaTitulo();
    MontaReuniao();
    MontaParticipantes();
    MontaRodapePagina();
}

void TfrmRelAta::Visualizar()
{
    AbreRelatorio(QR);
}

void TfrmRelAta::MontaTitulo()
{
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::Title, QStringLiteral("QRBand1"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand1BeforePrint(); };
    const CabecalhoClube cabecalho = MontaCabecalhoClube(*band);

    // "ATA Nº 007 / 2011", in the middle of the block.
    const QFont fonte = verdana(12, true);
    // The pieces sit around the page's middle. With largura 540 (meio 270), "ATA Nº" ends at 210,
    // the number spans 214 to 264, the slash spans 266 to 278 and the year starts at 280.
    const double y = cabecalho.altura + 8;
    const double altura = rpt::lineHeight(fonte);
    const double meio = largura / 2;
    rotulo(*band, QStringLiteral("QRLabel1"), QRectF(meio - 130, y, 70, altura), QStringLiteral("ATA Nº"),
           fonte)
        ->alignment = Qt::AlignRight | Qt::AlignTop;
    valor(*band, QStringLiteral("QRDBText1"), QRectF(meio - 56, y, 50, altura),
          rpt::fieldDisplayText(DM->LivroAtas, QStringLiteral("idAta")), fonte)
        ->alignment = Qt::AlignRight | Qt::AlignTop;
    rotulo(*band, QStringLiteral("QRLabel2"), QRectF(meio - 4, y, 12, altura), QStringLiteral("/"), fonte)
        ->alignment = Qt::AlignHCenter | Qt::AlignTop;
    rotulo(*band, QStringLiteral("QRLabel3"), QRectF(meio + 10, y, 80, altura), QStringLiteral("ANO"), fonte);
    band->height = y + altura + 10;
}

void TfrmRelAta::MontaReuniao()
{
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::Detail, QStringLiteral("QRBand2"), 0);
    // The four-sided frame draws the outer edges of the cells. That is why no divider is drawn at
    // x 0.
    band->frame = {true, true, true, true};
    const QFont legenda = verdana(7, true);
    const QFont texto = verdana(9);

    // DATA | HORA DE INÍCIO | HORA DE TÉRMINO | LOCAL
    const struct {
        const char* nome;
        const char* titulo;
        const char* campo;
        // Local takes whatever width is left: with largura 540 it spans 360 to 540. Every caption
        // and value is inset 4 on each side of its cell.
        double x, w;
    } celulas[] = {{"Data", "DATA", "dtata", 0, 120},
                   {"HoraInicio", "HORA DE INÍCIO", "horainicio", 120, 120},
                   {"HoraFim", "HORA DE TÉRMINO", "horafim", 240, 120},
                   {"Local", "LOCAL", "local", 360, largura - 360}};
    for (const auto& c : celulas) {
        const QString nome = QString::fromUtf8(c.nome);
        rotulo(*band, QStringLiteral("lb") + nome, QRectF(c.x + 4, 3, c.w - 8, 12),
               QString::fromUtf8(c.titulo), legenda);
        valor(*band, QStringLiteral("db") + nome, QRectF(c.x + 4, 17, c.w - 8, 16),
              rpt::fieldDisplayText(DM->LivroAtas, QString::fromUtf8(c.campo)), texto);
        // Dividers go only between cells; the band frame already draws the left edge.
        if (c.x > 0)
            linhaVertical(*band, QStringLiteral("shColuna") + nome, c.x, 0, kAlturaCelula);
    }
    linhaHorizontal(*band, QStringLiteral("shLinhaCelulas"), 0, kAlturaCelula, largura);

    // The agenda in a box of fixed height; the minute's text grows to hold all of it.
    double y = kAlturaCelula + 4;
    rotulo(*band, QStringLiteral("lbPauta"), QRectF(4, y, 300, 12), QStringLiteral("PAUTA DA REUNIÃO"),
           legenda);
    y += 14;
    rpt::RichText* pauta =
        band->addRichText(QStringLiteral("QRRichText1"), QRectF(8, y, largura - 16, kAlturaPauta));
    pauta->source = rpt::fieldText(DM->LivroAtas, QStringLiteral("pauta"));
    pauta->font = texto;
    pauta->wordWrap = true;
    y += kAlturaPauta + 4;
    linhaHorizontal(*band, QStringLiteral("shLinhaPauta"), 0, y, largura);
    y += 4;
    rotulo(*band, QStringLiteral("lbMemoria"), QRectF(4, y, 300, 12), QStringLiteral("MEMÓRIA DA REUNIÃO"),
           legenda);
    y += 14;
    rpt::RichText* memoria =
        band->addRichText(QStringLiteral("QRRichText2"), QRectF(8, y, largura - 16, rpt::lineHeight(texto)));
    memoria->source = rpt::fieldText(DM->LivroAtas, QStringLiteral("texto"));
    memoria->font = texto;
    memoria->wordWrap = true;
    memoria->autoStretch = true;
    band->height = y + rpt::lineHeight(texto) + 6;
}

void TfrmRelAta::MontaParticipantes()
{
    const double largura = QR.page.printableRect().width();
    // Splits the row: names span 8 to 392, and the dotted signing line runs from 410 to largura
    // minus 10.
    const double colunaAssinatura = 400;
    rpt::SubDetail* sub = QR.addSubDetail(QStringLiteral("QRSubDetail1"), 24);
    sub->setDataSet(DM->LivroAtasParticipante);
    sub->frame.left = true;
    sub->frame.right = true;
    valor(*sub, QStringLiteral("QRDBText6"), QRectF(8, 6, colunaAssinatura - 16, 15),
          rpt::fieldDisplayText(DM->LivroAtasParticipante, QStringLiteral("lkDesbravador")), verdana(9));
    linhaHorizontal(*sub, QStringLiteral("shAssinaturaParticipante"), colunaAssinatura + 10, 20,
                    largura - colunaAssinatura - 20, Qt::DotLine);

    rpt::Band* cabecalho = sub->addHeader(QStringLiteral("QRBand4"), 22);
    cabecalho->frame = {true, true, true, true};
    rotulo(*cabecalho, QStringLiteral("lbParticipantes"), QRectF(4, 5, colunaAssinatura - 8, 14),
           QStringLiteral("PARTICIPANTES DA REUNIÃO"), verdana(8, true));
    rotulo(*cabecalho, QStringLiteral("lbAssinatura"),
           QRectF(colunaAssinatura, 5, largura - colunaAssinatura, 14), QStringLiteral("ASSINATURA"),
           verdana(8, true))
        ->alignment = Qt::AlignHCenter | Qt::AlignTop;
    // Matches colunaAssinatura so the header's divider sits above the gap between name and signing
    // line.
    linhaVertical(*cabecalho, QStringLiteral("shColunaAssinatura"), colunaAssinatura, 0, 22);

    rpt::Band* assinaturas = sub->addFooter(QStringLiteral("QRBand5"), 70);
    assinaturas->frame = {true, true, true, true};
    // Two signature lines, 30 in from each edge. With largura 540, w is 210, so the director's
    // line spans 30 to 240 and the secretary's spans 300 to 510.
    const double w = largura / 2 - 60;
    assinatura(*assinaturas, QStringLiteral("Diretor"), 30, 44, w, QStringLiteral("DIRETOR(A)"));
    assinatura(*assinaturas, QStringLiteral("Secretario"), largura - 30 - w, 44, w,
               QStringLiteral("SECRETÁRIO(A)"));
}

void TfrmRelAta::MontaRodapePagina()
{
    rpt::Band* band = QR.addBand(rpt::BandType::PageFooter, QStringLiteral("QRBand6"), 0);
    const Rodape rodape = MontaRodape(*band, VarianteRodape::A, {.topo = 4});
    band->height = rodape.altura + 4;
}

void TfrmRelAta::QRBand1BeforePrint()
{
    CarregaBrasaoClube(*QR.find<rpt::Picture>(QStringLiteral("imgBrasao")));
    // A minute without a meeting date has no year to print.
    const bool temAta = DM->LivroAtas->isActive() && !DM->LivroAtas->isEmpty();
    const QDateTime data = temAta ? DM->LivroAtasdtata->asDateTime() : QDateTime();
    QR.find<rpt::Label>(QStringLiteral("QRLabel3"))->caption =
        data.isValid() ? data.date().toString(QStringLiteral("yyyy")) : QString();
}
