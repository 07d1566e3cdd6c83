/*
 * Prints the ledger rows of DM->Lancamento in landscape as a running-balance statement. Each page
 * opens with the crest, a title, a subtitle naming current cash or forecast, and an
 * opening-balance line; each row shows its amount as income, expense or another kind according to
 * its type. The summary gives totals, the final balance and a notice counting rows of other kinds.
 * The report-level handler zeroes the running members, the detail handler updates them row by row,
 * and the page header shows SaldoTransportado, so these handlers rely on running in render order.
 */
#include "reports/uRelatorioFinanceiroImpressao.h"

#include "data/TipoLancamento.h"
#include "data/uTabelas.h"
#include "reports/LayoutTesouraria.h"
#include "reports/RelatorioComum.h"

using namespace layout;

namespace {

// Nine columns from nine widths, taken in order; the names and widths must stay in the same order.
const auto [kCodigo, kHistorico, kDesbravador, kLancamento, kVencimento, kPagamento, kEntrada, kSaida,
            kSaldo] = colunas({45, 210, 230, 75, 75, 75, 100, 100, 95});

const QColor kVermelho(255, 0, 0);

// Two decimals with digit grouping.
QString numero(db::Currency valor)
{
    return valor.format(QStringLiteral("#,##0.00"));
}

} // namespace

TfrmRelatorioFinanceiroImpressao::TfrmRelatorioFinanceiroImpressao(const DadosRelatorioFinanceiro& dados)
    : QuickRep1(QStringLiteral("QuickRep1")), dados_(dados)
{
    QuickRep1.jobName = QStringLiteral("Relatório Financeiro");
    QuickRep1.page.orientation = QPageLayout::Landscape;
    QuickRep1.setDataSet(DM->Lancamento);
    MontaCabecalho();
    MontaDetalhe();
    MontaResumo();
    MontaRodape();
    QuickRep1.beforePrint = [this](rpt::Report&) { QuickRep1BeforePrint(); };
}

void TfrmRelatorioFinanceiroImpressao::MontaCabecalho()
{
    const double largura = QuickRep1.page.printableRect().width();
    rpt::Band* band = QuickRep1.addBand(rpt::BandType::PageHeader, QStringLiteral("QRBand1"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand1BeforePrint(); };

    const CabecalhoClube cabecalho = MontaCabecalhoClube(*band);
    rotulo(*band, QStringLiteral("lbTitulo"), QRectF(largura - 330, 10, 330, 24),
           QStringLiteral("RELATÓRIO FINANCEIRO"), arial(14, true), kDireita);
    rotulo(*band, QStringLiteral("lbSubtitulo"), QRectF(largura - 330, 38, 330, 18), QString(),
           arial(11, true), kDireita);
    rotulo(*band, QStringLiteral("lbDataCaixa"), QRectF(largura - 330, 58, 330, 16), QString(),
           arial(9, true), kDireita);

    double y = cabecalho.altura + 8;
    regra(*band, QStringLiteral("QRShape1"), 0, y, largura, Qt::DotLine);
    y += 4;
    const QFont titulo = arial(8, true);
    rotulo(*band, QStringLiteral("lbCodigo"), em(kCodigo, y), QStringLiteral("Cód."), titulo);
    rotulo(*band, QStringLiteral("lbHistorico"), em(kHistorico, y), QStringLiteral("Histórico"), titulo);
    rotulo(*band, QStringLiteral("lbDesbravador"), em(kDesbravador, y), QStringLiteral("Desbravador"),
           titulo);
    // Disabled, like the matching date in the detail line, while its column keeps its place.
    rotulo(*band, QStringLiteral("lbLancamento"), em(kLancamento, y), QStringLiteral("Lançamento"), titulo)
        ->enabled = false;
    rotulo(*band, QStringLiteral("lbVencimento"), em(kVencimento, y), QStringLiteral("Vencimento"), titulo);
    rotulo(*band, QStringLiteral("lbPagamento"), em(kPagamento, y), QStringLiteral("Pagamento"), titulo);
    rotulo(*band, QStringLiteral("lbEntrada"), em(kEntrada, y), QStringLiteral("Entrada"), titulo, kDireita);
    rotulo(*band, QStringLiteral("lbSaida"), em(kSaida, y), QStringLiteral("Saída"), titulo, kDireita);
    rotulo(*band, QStringLiteral("lbSaldo"), em(kSaldo, y), QStringLiteral("Saldo"), titulo, kDireita);
    y += kLinha + 2;

    // The opening line: zero on the first page, the balance carried over on every later one.
    const QFont linha = arial(8, true);
    rotulo(*band, QStringLiteral("lbSaldoAnteriorTitulo"), em(kHistorico, y),
           QStringLiteral("SALDO ANTERIOR"), linha);
    rotulo(*band, QStringLiteral("lbEntradaAnterior"), em(kEntrada, y), QStringLiteral("-"), linha, kDireita);
    rotulo(*band, QStringLiteral("lbSaidaAnterior"), em(kSaida, y), QStringLiteral("-"), linha, kDireita);
    // Filled at print time with the balance carried to this page.
    rotulo(*band, QStringLiteral("lbSaldoAnterior"), em(kSaldo, y), QString(), linha, kDireita);
    y += kLinha + 2;
    regra(*band, QStringLiteral("QRShape2"), 0, y, largura, Qt::DotLine);
    band->height = y + 4;
}

void TfrmRelatorioFinanceiroImpressao::MontaDetalhe()
{
    rpt::Band* band = QuickRep1.addBand(rpt::BandType::Detail, QStringLiteral("QRBand2"), kLinha);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand2BeforePrint(); };
    const QFont fonte = arial(8);
    // Each text reads its field's display text when it prints, through the captured field pointer,
    // on a line starting 1 down.
    auto campo = [&](const char* nome, const Coluna& c, ds::Field* f,
                     Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop) {
        return texto(
            *band, QString::fromLatin1(nome), em(c, 1), [f] { return f->displayText(); }, fonte, alinhamento);
    };
    campo("QRDBText1", kCodigo, DM->LancamentoidLancamento);
    campo("QRDBText2", kHistorico, DM->LancamentolkLancamentoHistorico);
    campo("QRDBText3", kDesbravador, DM->LancamentolkDesbravador);
    campo("QRDBText4", kLancamento, DM->LancamentodtLancamento)->enabled = false;
    campo("QRDBText5", kVencimento, DM->LancamentodtVencimento);
    campo("QRDBText6", kPagamento, DM->LancamentodtPagamento);
    // Both amount columns show the same value; the detail handler enables only the one matching
    // the row's kind.
    campo("txtEntrada", kEntrada, DM->LancamentoValor, kDireita);
    campo("txtSaida", kSaida, DM->LancamentoValor, kDireita)->color = kVermelho;
    rotulo(*band, QStringLiteral("lbSaldoLinha"), em(kSaldo, 1), QString(), fonte, kDireita);
    // A row of another kind shows its amount across both columns, counted in neither.
    rotulo(*band, QStringLiteral("txtOutroTipo"),
           QRectF(kEntrada.x, 1, kSaida.x + kSaida.largura - kEntrada.x, kLinha), QString(), fonte, kDireita)
        ->color = Qt::darkGray;
}

void TfrmRelatorioFinanceiroImpressao::MontaResumo()
{
    const double largura = QuickRep1.page.printableRect().width();
    rpt::Band* band = QuickRep1.addBand(rpt::BandType::Summary, QStringLiteral("QRBand3"), 46);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand3BeforePrint(); };
    regra(*band, QStringLiteral("QRShape3"), 0, 2, largura, Qt::DotLine);
    const QFont negrito = arial(8, true);
    rotulo(*band, QStringLiteral("lbTotais"), em(kHistorico, 7), QStringLiteral("Totais"), negrito);
    rotulo(*band, QStringLiteral("lbTotalEntrada"), em(kEntrada, 7), QString(), negrito, kDireita);
    rotulo(*band, QStringLiteral("lbTotalSaida"), em(kSaida, 7), QString(), negrito, kDireita);
    rotulo(*band, QStringLiteral("lbSaldoFinal"), em(kSaldo, 7), QString(), negrito, kDireita);
    regra(*band, QStringLiteral("QRShape4"), 0, 26, largura, Qt::DotLine);
    rotulo(*band, QStringLiteral("lbOutrosTipos"), QRectF(kHistorico.x, 29, largura - kHistorico.x, kLinha),
           QString(), arial(8))
        ->color = kVermelho;
}

void TfrmRelatorioFinanceiroImpressao::MontaRodape()
{
    const double largura = QuickRep1.page.printableRect().width();
    rpt::Band* band = QuickRep1.addBand(rpt::BandType::PageFooter, QStringLiteral("QRBand4"), 0);
    regra(*band, QStringLiteral("QRShape5"), 0, 1, largura, Qt::DotLine);
    // Qualified because the member function MontaRodape hides the free function of the same name.
    const Rodape rodape = ::MontaRodape(*band, VarianteRodape::A, {.topo = 4});
    // Here the footer's two lines stand at the left end of the band.
    for (rpt::TextControl* t :
         {static_cast<rpt::TextControl*>(rodape.sistema), static_cast<rpt::TextControl*>(rodape.geradoEm)}) {
        // Either pointer may be null, and is then skipped.
        if (t)
            t->rect.moveLeft(0);
    }
    band->height = 4 + rodape.altura + 2;
}

// ---- Handlers ----

void TfrmRelatorioFinanceiroImpressao::QuickRep1BeforePrint()
{
    // Zeroed at the start of each render, so a new render does not start from the last one's
    // figures.
    TotalEntrada = db::Currency();
    TotalSaida = db::Currency();
    Saldo = db::Currency();
    SaldoTransportado = db::Currency();
    OutrosTipos = 0;
}

void TfrmRelatorioFinanceiroImpressao::QRBand1BeforePrint()
{
    CarregaBrasaoClube(*QuickRep1.find<rpt::Picture>(QStringLiteral("imgBrasao")));
    auto* subtitulo = QuickRep1.find<rpt::Label>(QStringLiteral("lbSubtitulo"));
    auto* dataCaixa = QuickRep1.find<rpt::Label>(QStringLiteral("lbDataCaixa"));
    subtitulo->caption =
        dados_.previsao ? QStringLiteral("PREVISÃO DE CAIXA") : QStringLiteral("CAIXA ATUAL");
    // The date line shows only for a forecast.
    dataCaixa->enabled = dados_.previsao;
    dataCaixa->caption = layout::data(dados_.dataCaixa);
    auto* anterior = QuickRep1.find<rpt::Label>(QStringLiteral("lbSaldoAnterior"));
    anterior->caption = numero(SaldoTransportado);
    // Red when the carried balance is below zero.
    anterior->color = SaldoTransportado.isNegative() ? kVermelho : QColor(Qt::black);
}

void TfrmRelatorioFinanceiroImpressao::QRBand2BeforePrint()
{
    // A row that no longer fits moves to the next page after this handler ran: that page opens
    // with the balance as it stood before the row.
    SaldoTransportado = Saldo;
    const db::Currency valor = DM->LancamentoValor->asCurrency();
    const QString tipo = DM->LancamentoTipo->asString();
    // The row's type decides which column shows the amount and whether it counts toward the
    // balance.
    const lancamento::Classe classe = lancamento::classe(tipo);
    QuickRep1.control(QStringLiteral("txtEntrada"))->enabled = classe == lancamento::Classe::Entrada;
    QuickRep1.control(QStringLiteral("txtSaida"))->enabled = classe == lancamento::Classe::Saida;
    auto* outro = QuickRep1.find<rpt::Label>(QStringLiteral("txtOutroTipo"));
    outro->enabled = classe == lancamento::Classe::Outra;
    switch (classe) {
    case lancamento::Classe::Entrada:
        // From a balance of 100, an income of 50 gives 150 and a later expense of 30 gives 120,
        // with TotalEntrada 50 and TotalSaida 30.
        Saldo += valor;
        TotalEntrada += valor;
        break;
    case lancamento::Classe::Saida:
        Saldo -= valor;
        TotalSaida += valor;
        break;
    case lancamento::Classe::Outra:
        // Counted for the notice only; balance and totals stay as they were.
        ++OutrosTipos;
        outro->caption =
            QStringLiteral("%1 (tipo \"%2\", fora dos totais)").arg(DM->LancamentoValor->displayText(), tipo);
        break;
    }
    auto* saldo = QuickRep1.find<rpt::Label>(QStringLiteral("lbSaldoLinha"));
    // The balance after this row, red when negative.
    saldo->caption = numero(Saldo);
    saldo->color = Saldo.isNegative() ? kVermelho : QColor(Qt::black);
}

void TfrmRelatorioFinanceiroImpressao::QRBand3BeforePrint()
{
    // Every row is on its page: totals moved to a page of their own open with the final balance.
    SaldoTransportado = Saldo;
    QuickRep1.find<rpt::Label>(QStringLiteral("lbTotalEntrada"))->caption = numero(TotalEntrada);
    QuickRep1.find<rpt::Label>(QStringLiteral("lbTotalSaida"))->caption = numero(TotalSaida);
    QuickRep1.find<rpt::Label>(QStringLiteral("lbSaldoFinal"))->caption = numero(Saldo);
    auto* outros = QuickRep1.find<rpt::Label>(QStringLiteral("lbOutrosTipos"));
    // Hidden when every row was income or expense.
    outros->enabled = OutrosTipos > 0;
    outros->caption = lancamento::avisoOutrosTipos(OutrosTipos);
}

void TfrmRelatorioFinanceiroImpressao::Visualizar()
{
    AbreRelatorio(QuickRep1);
}

void VisualizarRelatorioFinanceiro(const DadosRelatorioFinanceiro& dados)
{
    // Lives on the stack; Visualizar returns only when the preview has closed, so the report
    // outlives it.
    TfrmRelatorioFinanceiroImpressao relatorio(dados);
    relatorio.Visualizar();
}
