/*
 * Builds the payables or receivables list over DM->Lancamento. The constructor lays out four bands
 * once: a page header, a detail line, a summary and a page footer. It also wires the before-print
 * handlers that fill those bands at print time. The report hook zeroes the totals, and each detail
 * line either adds its value to the settled or open sum or counts it as another kind. The summary
 * then prints those sums, and receber() picks every caption that differs between the two lists.
 */
#include "reports/uFinanceiroContasPagarImpressao.h"

#include "data/TipoLancamento.h"
#include "data/uTabelas.h"
#include "reports/LayoutTesouraria.h"
#include "reports/RelatorioComum.h"

using namespace layout;

namespace {

// The header titles use these five widths at em(..., y) and the detail fields use them at em(...,
// 1), so each title lines up with its field; changing one width moves both.
const auto [kCodigo, kHistorico, kVencimento, kPagamento, kValor] = colunas({45, 290, 120, 120, 120});
const Qt::Alignment kCentro = Qt::AlignHCenter | Qt::AlignTop;

} // namespace

TfrmContasPagarImpressao::TfrmContasPagarImpressao(const DadosListaContas& dados)
    : QR(QStringLiteral("QR")), dados_(dados)
{
    // receber() reads dados_, which the initializer list has already filled.
    QR.jobName = receber() ? QStringLiteral("Contas a Receber") : QStringLiteral("Contas a Pagar");
    QR.setDataSet(DM->Lancamento);
    MontaCabecalho();
    MontaDetalhe();
    MontaResumo();
    MontaRodape();
    // Zeroing the sums in the report's own hook, rather than in the constructor, makes every run
    // of the report start from zero instead of adding to the last run.
    QR.beforePrint = [this](rpt::Report&) { QRBeforePrint(); };
}

void TfrmContasPagarImpressao::MontaCabecalho()
{
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::PageHeader, QStringLiteral("QRBand1"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand1BeforePrint(); };

    const CabecalhoClube cabecalho = MontaCabecalhoClube(*band);
    // The title starts 6 below the club header block. If that block is 60 tall, the title sits at
    // 66, the kind line at 86 and the period at 106.
    double y = cabecalho.altura + 6;
    rotulo(*band, QStringLiteral("lbTitulo"), QRectF(0, y, largura, 20),
           QStringLiteral("RELATÓRIO FINANCEIRO"), arial(12, true), kCentro);
    y += 20;
    // Built empty; QRBand1BeforePrint writes CONTAS A RECEBER or CONTAS A PAGAR into it.
    rotulo(*band, QStringLiteral("lbTipo"), QRectF(0, y, largura, 18), QString(), arial(10, true), kCentro);
    y += 20;
    const QFont periodo = arial(9, true);
    rotulo(*band, QStringLiteral("lbPeriodo"), QRectF(0, y, 60, kLinha), QStringLiteral("Período"), periodo);
    rotulo(*band, QStringLiteral("lbDataInicial"), QRectF(62, y, 80, kLinha), QString(), arial(9));
    rotulo(*band, QStringLiteral("lbA"), QRectF(144, y, 16, kLinha), QStringLiteral("A"), periodo, kCentro);
    rotulo(*band, QStringLiteral("lbDataFinal"), QRectF(162, y, 80, kLinha), QString(), arial(9));
    y += kLinha + 2;

    // The member at the left and the history at the right, shown only when the consult chose them.
    rotulo(*band, QStringLiteral("lbDesbravador"), QRectF(0, y, 80, kLinha), QStringLiteral("Desbravador:"),
           periodo)
        ->enabled = false;
    rotulo(*band, QStringLiteral("txtDesbravador"), QRectF(82, y, 360, kLinha), QString(), arial(9))
        ->enabled = false;
    // Right-aligned against the page's right edge. QRBand1BeforePrint enables it only on the
    // receivables list with a chosen history.
    rotulo(*band, QStringLiteral("txtHistorico"), QRectF(largura - 270, y, 270, kLinha), QString(), periodo,
           kDireita)
        ->enabled = false;
    y += kLinha + 2;

    regra(*band, QStringLiteral("QRShape1"), 0, y, largura);
    y += 3;
    const QFont titulo = arial(8, true);
    rotulo(*band, QStringLiteral("lbCodigo"), em(kCodigo, y), QStringLiteral("Cód."), titulo);
    rotulo(*band, QStringLiteral("lbHistorico"), em(kHistorico, y), QStringLiteral("Histórico"), titulo);
    rotulo(*band, QStringLiteral("lbVencimento"), em(kVencimento, y), QStringLiteral("Data de Vencimento"),
           titulo, kCentro);
    rotulo(*band, QStringLiteral("lbPagamento"), em(kPagamento, y), QStringLiteral("Data de Pagamento"),
           titulo, kCentro);
    rotulo(*band, QStringLiteral("lbValor"), em(kValor, y), QStringLiteral("Valor R$"), titulo, kDireita);
    y += kLinha;
    regra(*band, QStringLiteral("QRShape2"), 0, y, largura);
    // The band ends 3 below the second rule so that rule is not cut off.
    band->height = y + 3;
}

void TfrmContasPagarImpressao::MontaDetalhe()
{
    rpt::Band* band = QR.addBand(rpt::BandType::Detail, QStringLiteral("QRBand2"), kLinha);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand2BeforePrint(); };
    const QFont fonte = arial(8);
    // f is captured by value and read only when the line prints, so each line shows the current
    // row of DM->Lancamento.
    auto campo = [&](const char* nome, const Coluna& c, ds::Field* f, Qt::Alignment alinhamento) {
        texto(
            *band, QString::fromLatin1(nome), em(c, 1), [f] { return f->displayText(); }, fonte, alinhamento);
    };
    const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignTop;
    campo("QRDBText1", kCodigo, DM->LancamentoidLancamento, esquerda);
    campo("QRDBText2", kHistorico, DM->LancamentolkLancamentoHistorico, esquerda);
    campo("QRDBText3", kVencimento, DM->LancamentodtVencimento, kCentro);
    campo("QRDBText4", kPagamento, DM->LancamentodtPagamento, kCentro);
    campo("QRDBText5", kValor, DM->LancamentoValor, kDireita);
}

void TfrmContasPagarImpressao::MontaResumo()
{
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::Summary, QStringLiteral("QRBand3"), 52);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand3BeforePrint(); };
    // The totals box is 260 wide against the right edge, from 6 to 48, inside the 52-high summary
    // band.
    const QRectF caixa(largura - 260, 6, 260, 42);
    layout::moldura(*band, QStringLiteral("QRShape3"), caixa);
    const QFont negrito = arial(9, true);
    const double x = caixa.left() + 8;
    rotulo(*band, QStringLiteral("lbLiquidado"), QRectF(x, caixa.top() + 4, 110, kLinha), QString(), negrito);
    rotulo(*band, QStringLiteral("lbTotalLiquidado"), QRectF(x + 110, caixa.top() + 4, 130, kLinha),
           QString(), negrito, kDireita);
    rotulo(*band, QStringLiteral("lbAberto"), QRectF(x, caixa.top() + 22, 110, kLinha), QString(), negrito);
    rotulo(*band, QStringLiteral("lbTotalAberto"), QRectF(x + 110, caixa.top() + 22, 130, kLinha), QString(),
           negrito, kDireita);
    // The warning about other kinds fills the space left of the box, up to 12 short of it, in two
    // wrapped red lines.
    auto* outros = rotulo(*band, QStringLiteral("lbOutrosTipos"),
                          QRectF(0, caixa.top() + 4, caixa.left() - 12, 2 * kLinha), QString(), arial(8));
    outros->wordWrap = true;
    outros->color = Qt::red;
}

void TfrmContasPagarImpressao::MontaRodape()
{
    rpt::Band* band = QR.addBand(rpt::BandType::PageFooter, QStringLiteral("QRBand4"), 0);
    const Rodape rodape = ::MontaRodape(*band, VarianteRodape::F, {.topo = 1});
    // The footer band is 1 above the footer's own height plus 2 below, matching topo = 1.
    band->height = 1 + rodape.altura + 2;
}

// ---- Handlers ----

void TfrmContasPagarImpressao::QRBeforePrint()
{
    Liquidado = db::Currency();
    EmAberto = db::Currency();
    OutrosTipos = 0;
}

void TfrmContasPagarImpressao::QRBand2BeforePrint()
{
    // The totals are the sums of the lines printed, as the screen's are of the lines it lists.
    const lancamento::Classe doTipo = receber() ? lancamento::Classe::Entrada : lancamento::Classe::Saida;
    // Each line falls in exactly one bucket. On the receivables list, a line whose Tipo is of the
    // outgoing class only raises OutrosTipos. An incoming line with a payment date and value 100
    // adds 100 to Liquidado. One without a payment date adds 100 to EmAberto.
    if (lancamento::classe(DM->LancamentoTipo->asString()) != doTipo)
        ++OutrosTipos;
    else if (lancamento::pago(DM->LancamentodtPagamento->value()))
        Liquidado += DM->LancamentoValor->asCurrency();
    else
        EmAberto += DM->LancamentoValor->asCurrency();
}

void TfrmContasPagarImpressao::QRBand1BeforePrint()
{
    CarregaBrasaoClube(*QR.find<rpt::Picture>(QStringLiteral("imgBrasao")));
    QR.find<rpt::Label>(QStringLiteral("lbDataInicial"))->caption = layout::data(dados_.inicio);
    QR.find<rpt::Label>(QStringLiteral("lbDataFinal"))->caption = layout::data(dados_.fim);
    QR.find<rpt::Label>(QStringLiteral("lbTipo"))->caption =
        receber() ? QStringLiteral("CONTAS A RECEBER") : QStringLiteral("CONTAS A PAGAR");

    // The member label and its value share dados_.comDesbravador, so both show or both stay
    // hidden.
    QR.control(QStringLiteral("lbDesbravador"))->enabled = dados_.comDesbravador;
    auto* desbravador = QR.find<rpt::Label>(QStringLiteral("txtDesbravador"));
    desbravador->enabled = dados_.comDesbravador;
    desbravador->caption = dados_.desbravador;

    auto* historico = QR.find<rpt::Label>(QStringLiteral("txtHistorico"));
    // The history is never shown on the payables list, whatever comHistorico says.
    historico->enabled = receber() && dados_.comHistorico;
    historico->caption = dados_.historico;
}

void TfrmContasPagarImpressao::QRBand3BeforePrint()
{
    QR.find<rpt::Label>(QStringLiteral("lbLiquidado"))->caption =
        receber() ? QStringLiteral("Total Recebido") : QStringLiteral("Total Pago");
    QR.find<rpt::Label>(QStringLiteral("lbAberto"))->caption =
        receber() ? QStringLiteral("Total a Receber") : QStringLiteral("Total a Pagar");
    QR.find<rpt::Label>(QStringLiteral("lbTotalLiquidado"))->caption = layout::dinheiro(Liquidado);
    QR.find<rpt::Label>(QStringLiteral("lbTotalAberto"))->caption = layout::dinheiro(EmAberto);
    auto* outros = QR.find<rpt::Label>(QStringLiteral("lbOutrosTipos"));
    // The warning shows only when at least one printed line was of another kind.
    outros->enabled = OutrosTipos > 0;
    outros->caption = lancamento::avisoOutrosTipos(OutrosTipos);
}

void TfrmContasPagarImpressao::Visualizar()
{
    AbreRelatorio(QR);
}

// The report lives on the stack; Visualizar returns only after the preview closes, so the report
// outlives it.
void VisualizarListaContas(const DadosListaContas& dados)
{
    TfrmContasPagarImpressao relatorio(dados);
    relatorio.Visualizar();
}
