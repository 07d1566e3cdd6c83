/*
 * Builds and previews a landscape list of DM.Patrimonio, one detail line per row, under a title
 * band with the club header, a crest box and column captions. Column positions live in shared
 * Coluna constants, so captions and values line up. Values tied to fields come from the binding
 * helpers. The three yes/no columns are plain labels that QRBand2BeforePrint fills for the current
 * row. QRBand1BeforePrint loads the crest and shows the "SEM BRASÃO" text only when no image was
 * loaded.
 */
#include "reports/uPatrimonioImpressao.h"

#include "data/uTabelas.h"
#include "platform/report/DataSetBinding.h"
#include "platform/report/TextLayout.h"
#include "reports/ImpressaoParticipantes.h"
#include "reports/RelatorioComum.h"

using namespace impressao;

namespace {

// The columns, left to right: caption, left edge and width, shared by captions and lines.
struct Coluna {
    const char* legenda;
    // Columns leave 6 between one another: PATRIMÔNIO ends at 90 and DESCRIÇÃO starts at 96.
    double x, largura;
};
constexpr Coluna kPatrimonio{"PATRIMÔNIO", 0, 90};
constexpr Coluna kDescricao{"DESCRIÇÃO", 96, 278};
constexpr Coluna kTipo{"TIPO", 380, 164};
constexpr Coluna kAquisicao{"AQUISIÇÃO", 550, 90};
constexpr Coluna kDoacao{"DOAÇÃO", 646, 70};
constexpr Coluna kConservacao{"CONSERVAÇÃO", 722, 100};
constexpr Coluna kDisponivel{"DISPONÍVEL", 828, 88};
// The last column ends at 922 + 125 = 1047, the rightmost edge of the table.
constexpr Coluna kPodeEmprestar{"PODE EMPRESTAR?", 922, 125};

// One size shared by the placeholder text, its frame, and the crest given to the club header.
const QSizeF kBrasao(130, 110);

// A null field counts as unchecked, and asBoolean is read only when the field holds a value; a
// null Doacao prints as SimNaoMaiusculo(false).
bool marcado(ds::Field* campo)
{
    return !campo->isNull() && campo->asBoolean();
}

} // namespace

// The report walks DM->Patrimonio as it stands and sets no filter of its own.
TfrmPatrimonioImpressao::TfrmPatrimonioImpressao() : QR(QStringLiteral("QR"))
{
    QR.jobName = QStringLiteral("Patrimônio do Clube");
    QR.page.orientation = QPageLayout::Landscape;
    QR.setDataSet(DM->Patrimonio);
    MontaTitulo();
    MontaDetalhe();
    MontaRodapePagina();
}

void TfrmPatrimonioImpressao::Visualizar()
{
    AbreRelatorio(QR);
}

void TfrmPatrimonioImpressao::MontaTitulo()
{
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::Title, QStringLiteral("QRBand1"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand1BeforePrint(); };

    // In the crest box, printed only when there is no crest to print there.
    rpt::Label* semBrasao = rotulo(*band, QStringLiteral("lbSemBrasao"), QRectF(QPointF(0, 0), kBrasao),
                                   QStringLiteral("SEM BRASÃO"), verdana(8, true));
    semBrasao->alignment = Qt::AlignCenter;
    semBrasao->color = Qt::gray;
    moldura(*band, QStringLiteral("shBrasao"), QRectF(QPointF(0, 0), kBrasao));
    const CabecalhoClube cabecalho =
        MontaCabecalhoClube(*band, camposCabecalhoPadrao(), QPointF(0, 0), kBrasao);

    // The title sits 10 below the club header.
    double y = cabecalho.altura + 10;
    const QFont fonteTitulo = verdana(14, true);
    rotulo(*band, QStringLiteral("lbTitulo"), QRectF(0, y, largura, rpt::lineHeight(fonteTitulo)),
           QStringLiteral("PATRIMÔNIO DO CLUBE"), fonteTitulo)
        ->alignment = Qt::AlignHCenter | Qt::AlignTop;
    y += rpt::lineHeight(fonteTitulo) + 10;

    const QFont fonteColuna = verdana(8, true);
    // Control name, column and alignment of each caption, built in one loop.
    const struct {
        const char* nome;
        Coluna coluna;
        Qt::Alignment alinhamento;
    } legendas[] = {{"lbPatrimonio", kPatrimonio, Qt::AlignHCenter},
                    {"lbDescricao", kDescricao, Qt::AlignLeft},
                    {"lbTipo", kTipo, Qt::AlignLeft},
                    {"lbAquisicao", kAquisicao, Qt::AlignHCenter},
                    {"lbDoacao", kDoacao, Qt::AlignHCenter},
                    {"lbConservacao", kConservacao, Qt::AlignHCenter},
                    {"lbDisponivel", kDisponivel, Qt::AlignHCenter},
                    {"lbPodeEmprestar", kPodeEmprestar, Qt::AlignHCenter}};
    for (const auto& l : legendas)
        rotulo(*band, QString::fromUtf8(l.nome),
               QRectF(l.coluna.x, y, l.coluna.largura, rpt::lineHeight(fonteColuna)),
               QString::fromUtf8(l.coluna.legenda), fonteColuna)
            ->alignment = l.alinhamento | Qt::AlignTop;
    y += rpt::lineHeight(fonteColuna) + 3;
    // A line under the captions, with the band ending 2 below it.
    linhaHorizontal(*band, QStringLiteral("shLegendas"), 0, y, largura);
    band->height = y + 2;
}

void TfrmPatrimonioImpressao::MontaDetalhe()
{
    // The 20 given here is replaced below by the line height plus 6.
    rpt::Band* band = QR.addBand(rpt::BandType::Detail, QStringLiteral("QRBand2"), 20);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand2BeforePrint(); };
    const QFont fonte = verdana(8);
    const double h = rpt::lineHeight(fonte);
    ds::DataSet* patrimonio = DM->Patrimonio;
    // Every value sits 3 down in its column's x and width, one text line tall.
    auto linha = [&](const Coluna& c) { return QRectF(c.x, 3, c.largura, h); };
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignTop;

    valor(*band, QStringLiteral("QRDBText1"), linha(kPatrimonio),
          rpt::fieldDisplayText(patrimonio, QStringLiteral("idPatrimonio")), fonte)
        ->alignment = centro;
    valor(*band, QStringLiteral("QRDBText2"), linha(kDescricao),
          rpt::fieldText(patrimonio, QStringLiteral("Descricao")), fonte);
    valor(*band, QStringLiteral("QRDBText3"), linha(kTipo),
          rpt::fieldText(patrimonio, QStringLiteral("lkPatrimonioTipo")), fonte);
    // textoData renders the acquisition date as text for the cell.
    valor(*band, QStringLiteral("QRDBText4"), linha(kAquisicao),
          textoData(patrimonio, QStringLiteral("DataAquisicao")), fonte)
        ->alignment = centro;
    // The three yes/no cells start empty; QRBand2BeforePrint writes them for each asset.
    rotulo(*band, QStringLiteral("QRLabel11"), linha(kDoacao), QString(), fonte)->alignment = centro;
    valor(*band, QStringLiteral("QRDBText5"), linha(kConservacao),
          rpt::fieldText(patrimonio, QStringLiteral("EstadoConservacao")), fonte)
        ->alignment = centro;
    rotulo(*band, QStringLiteral("QRLabel12"), linha(kDisponivel), QString(), fonte)->alignment = centro;
    rotulo(*band, QStringLiteral("QRLabel13"), linha(kPodeEmprestar), QString(), fonte)->alignment = centro;
    // 3 above and 3 below one line of text.
    band->height = h + 6;
}

void TfrmPatrimonioImpressao::MontaRodapePagina()
{
    rpt::Band* band = QR.addBand(rpt::BandType::PageFooter, QStringLiteral("QRBand3"), 0);
    const Rodape rodape = MontaRodape(*band, VarianteRodape::A, {.topo = 4});
    // 4 above the footer text plus its height.
    band->height = rodape.altura + 4;
}

void TfrmPatrimonioImpressao::QRBand1BeforePrint()
{
    rpt::Picture* brasao = QR.find<rpt::Picture>(QStringLiteral("imgBrasao"));
    // The crest is loaded first, so the check below sees whether an image arrived.
    CarregaBrasaoClube(*brasao);
    // A text under a picture still lands in the PDF, where a search finds it.
    QR.control(QStringLiteral("lbSemBrasao"))->enabled = brasao->image.isNull();
}

void TfrmPatrimonioImpressao::QRBand2BeforePrint()
{
    // Each yes/no reads DM's field on the row now printing, so these captions must be set in this
    // hook, not in the layout.
    QR.find<rpt::Label>(QStringLiteral("QRLabel11"))->caption =
        SimNaoMaiusculo(marcado(DM->PatrimonioDoacao));
    QR.find<rpt::Label>(QStringLiteral("QRLabel13"))->caption =
        SimNaoMaiusculo(marcado(DM->PatrimonioPodeSerEmprestado));
    QR.find<rpt::Label>(QStringLiteral("QRLabel12"))->caption =
        SimNaoMaiusculo(marcado(DM->PatrimonioDisponivel));
}
