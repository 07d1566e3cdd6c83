/*
 * Prints the report of one calendar activity from the current row of DM->Cronograma. A title band
 * holds the club heading, the title and a dotted rule. A tall detail band holds the description,
 * the realised dates and the type, with the activity report as rich text on the left and three
 * framed photo slots on the right. A page footer closes the page. Before the detail prints,
 * QRBand2BeforePrint loads the three photos for chave_ and shows the realised end date only when
 * the row has one.
 */
#include "reports/uCronogramaRelatorioImpressao.h"

#include "data/uTabelas.h"
#include "platform/report/DataSetBinding.h"
#include "platform/report/Fonts.h"
#include "reports/RelatorioComum.h"

namespace {

constexpr QSizeF kFoto(233, 169);

QFont fonte(double pontos, bool negrito = false)
{
    return rpt::reportFont(QStringLiteral("Verdana"), pontos, negrito);
}

// Every data field in this report is bound to a column of DM->Cronograma.
rpt::DataText* campo(rpt::Band& band, const QString& nome, const QRectF& r, const QString& coluna,
                     const QFont& f)
{
    rpt::DataText* t = band.addDataText(nome, r, DM->Cronograma, coluna);
    t->font = f;
    return t;
}

rpt::Shape* pontilhado(rpt::Band& band, const QString& nome, double y, double largura)
{
    rpt::Shape* s = band.addShape(nome, QRectF(0, y, largura, 2), rpt::ShapeType::HorizontalLine);
    s->penStyle = Qt::DotLine;
    return s;
}

} // namespace

TfrmCronogramaRelatorioImpressao::TfrmCronogramaRelatorioImpressao(const QString& chave)
    : QR(QStringLiteral("QR")), chave_(chave)
{
    const double largura = QR.page.printableRect().width();

    rpt::Band* titulo = QR.addBand(rpt::BandType::Title, QStringLiteral("QRBand1"), 160);
    titulo->beforePrint = [this](rpt::Band&, bool&) { QRBand1BeforePrint(); };
    const CabecalhoClube clube = MontaCabecalhoClube(*titulo);
    rpt::Label* t = rotulo(*titulo, QStringLiteral("QRLabel1"), QRectF(0, clube.altura + 12, largura, 24),
                           QStringLiteral("RELATÓRIO DE ATIVIDADE"), fonte(13, true));
    t->alignment = Qt::AlignHCenter | Qt::AlignTop;
    pontilhado(*titulo, QStringLiteral("QRShape1"), clube.altura + 44, largura);

    // The item: captions and values, the report text at the left, the photos at the right.
    const double alturaDetalhe = 24 + 3 * (kFoto.height() + 30) + 70;
    rpt::Band* detalhe = QR.addBand(rpt::BandType::Detail, QStringLiteral("QRBand2"), alturaDetalhe);
    detalhe->beforePrint = [this](rpt::Band&, bool&) { QRBand2BeforePrint(); };
    const QFont negrito = fonte(9, true);
    const QFont normal = fonte(9);
    rotulo(*detalhe, QStringLiteral("QRLabel2"), QRectF(0, 4, 140, 16), QStringLiteral("Atividade:"),
           negrito);
    campo(*detalhe, QStringLiteral("QRDBText1"), QRectF(150, 4, largura - 150, 16),
          QStringLiteral("descricao"), normal);
    rotulo(*detalhe, QStringLiteral("QRLabel3"), QRectF(0, 24, 140, 16),
           QStringLiteral("Data de Realização:"), negrito);
    campo(*detalhe, QStringLiteral("QRDBText2"), QRectF(150, 24, 90, 16),
          QStringLiteral("datarealizadainicio"), normal);
    rotulo(*detalhe, QStringLiteral("QRLabel9"), QRectF(244, 24, 14, 16), QStringLiteral("a"), normal)
        ->enabled = false;
    // The "a" label and the end date start hidden; QRBand2BeforePrint enables both together when
    // an end date exists.
    campo(*detalhe, QStringLiteral("QRDBText9"), QRectF(262, 24, 90, 16), QStringLiteral("datarealizadafim"),
          normal)
        ->enabled = false;
    rotulo(*detalhe, QStringLiteral("QRLabel4"), QRectF(0, 44, 140, 16), QStringLiteral("Tipo de Atividade:"),
           negrito);
    campo(*detalhe, QStringLiteral("QRDBText3"), QRectF(150, 44, largura - 150, 16),
          QStringLiteral("lkTipoAtividade"), normal);

    const double topo = 70;
    // The photo column is the photo width plus 4 in from the right edge. The report text gets the
    // width to its left, minus a gap of 16.
    const double xFoto = largura - kFoto.width() - 4;
    rpt::RichText* relatorio = detalhe->addRichText(QStringLiteral("QRRichText1"),
                                                    QRectF(0, topo, xFoto - 16, alturaDetalhe - topo));
    relatorio->source = rpt::fieldText(DM->Cronograma, QStringLiteral("relatorio"));
    relatorio->font = normal;
    relatorio->wordWrap = true;
    // The text wraps and is set to stretch with its content instead of being cut at the band
    // height.
    relatorio->autoStretch = true;
    for (int n = 1; n <= 3; ++n) {
        // Slots start at y 70, 269 and 468. Each has a 14-high caption, then a frame one point
        // wider on every side than the 233 x 169 picture it surrounds. The last picture ends at
        // 653, inside the 691 band.
        const double y = topo + (n - 1) * (kFoto.height() + 30);
        rotulo(*detalhe, QStringLiteral("QRLabelFoto%1").arg(n), QRectF(xFoto, y, kFoto.width(), 14),
               QStringLiteral("Foto do Evento"), fonte(8, true));
        rpt::Shape* moldura = detalhe->addShape(QStringLiteral("QRShapeFoto%1").arg(n),
                                                QRectF(QPointF(xFoto - 1, y + 15), kFoto + QSizeF(2, 2)));
        moldura->brushStyle = Qt::NoBrush;
        // The pictures are named foto1 to foto3 because QRBand2BeforePrint finds them by those
        // names.
        detalhe->addPicture(QStringLiteral("foto%1").arg(n), QRectF(QPointF(xFoto, y + 16), kFoto));
    }

    rpt::Band* rodape = QR.addBand(rpt::BandType::PageFooter, QStringLiteral("QRBand3"), 40);
    pontilhado(*rodape, QStringLiteral("QRShape2"), 2, largura);
    MontaRodape(*rodape, VarianteRodape::A, {8});
}

void TfrmCronogramaRelatorioImpressao::QRBand1BeforePrint()
{
    CarregaBrasaoClube(*QR.find<rpt::Picture>(QStringLiteral("imgBrasao")));
}

void TfrmCronogramaRelatorioImpressao::QRBand2BeforePrint()
{
    // The photos are loaded anew for each detail print, always for the key given to the
    // constructor.
    CarregaFotosAtividade(*QR.find<rpt::Picture>(QStringLiteral("foto1")),
                          *QR.find<rpt::Picture>(QStringLiteral("foto2")),
                          *QR.find<rpt::Picture>(QStringLiteral("foto3")), chave_);
    // The realised end prints only when there is one.
    const bool temFim = !DM->Cronograma->isEmpty() && !DM->Cronogramadatarealizadafim->asString().isEmpty();
    QR.control(QStringLiteral("QRLabel9"))->enabled = temFim;
    QR.control(QStringLiteral("QRDBText9"))->enabled = temFim;
}

void TfrmCronogramaRelatorioImpressao::Visualizar()
{
    AbreRelatorio(QR);
}
