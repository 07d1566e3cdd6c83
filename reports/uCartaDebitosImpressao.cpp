/*
 * Builds and previews the debit letter for one member. The heading (name, unit and parents) comes
 * from the caller's DadosCartaDebitos, or from the member's own row when those are empty.
 * QryDebitos lists the member's unpaid entries due by today, and three fixed queries supply the
 * counsellor, director and treasurer names. The constructor reads the heading before the layout,
 * because the page header copies it into labels as it is built; it opens QryDebitos last. At print
 * time the report first sums the debts, the page header loads the crest and the counsellor, and
 * the summary fills the total, the fee line and both signatures.
 */
#include "reports/uCartaDebitosImpressao.h"

#include "data/TipoLancamento.h"
#include "data/uTabelas.h"
#include "platform/db/Clock.h"
#include "platform/report/TextLayout.h"
#include "reports/LayoutTesouraria.h"
#include "reports/RelatorioComum.h"

using layout::regra;
using layout::texto;

namespace {

// Height of a text line; it is also the height of every label and the step between rows.
constexpr double kLinha = 16;
const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignTop;
const Qt::Alignment kCentro = Qt::AlignHCenter | Qt::AlignTop;

// Columns of the debts.
constexpr double kNumeroX = 4, kNumeroL = 30;
constexpr double kDebitoX = 40, kDebitoL = 420;
constexpr double kVencimentoX = 470, kVencimentoL = 110;
constexpr double kValorX = 590, kValorL = 120;

// The closing text, blanks and all; the fee's amount prints in the gap of its fourth line.
const QStringList kTextoFinal = {
    QStringLiteral(
        "Estamos  à  sua disposição  para negociarmos o pagamento dos débitos da  melhor forma  possível"),
    QStringLiteral("para você pai/mãe."),
    QString(),
    QStringLiteral(
        "Gostaríamos  de  lembrar  que  a(s)  mensalidades  são  no valor  de                mensais. "),
    QStringLiteral(
        "Estas mensalidades ajudam cada desbravador no  pagamento de seguro de vida, cópias de materiais "),
    QStringLiteral(
        "para especialidades e apontamentos do Clube, compra de insígnias para o Uniforme de Gala, compra "),
    QStringLiteral("de especialidades, entre outros."),
    QString(),
    QStringLiteral("Cordialmente."),
};
// The fourth line is composed around the fee's amount: the words before it, the amount, and
// "mensais." after it, each in its own box so that no amount runs over its neighbours.
constexpr int kLinhaDoValor = 3;
// Both texts must match the designed fourth line exactly, since ComporLinhaDoValor measures the
// prefix and looks up the suffix in it.
const QString kAntesDoValor =
    QStringLiteral("Gostaríamos  de  lembrar  que  a(s)  mensalidades  são  no valor  de");
const QString kDepoisDoValor = QStringLiteral("mensais. ");

} // namespace

// The db::Query members are bound to DM's connection; their statements are set here but they only
// run when a band prints.
TfrmCartaDebitosImpressao::TfrmCartaDebitosImpressao(const DadosCartaDebitos& dados)
    : QR(QStringLiteral("QR")), QryDebitos(std::make_unique<ds::QueryDataSet>(DM->Conexao.get())),
      QryConselheiro(*DM->Conexao), ADOQuery1(*DM->Conexao), ADOQuery2(*DM->Conexao)
{
    QR.title = QStringLiteral("Carta de Cobrança de Débitos");
    QR.setDataSet(QryDebitos.get());

    // The unit's member with function code 1; :idUnidade is bound each time the page header
    // prints.
    QryConselheiro.setSql(QStringLiteral(
        "SELECT tb_desbravador.idDesbravador, tb_desbravador.Nome, tb_desbravador.idFuncaoClube, "
        "tb_desbravador.idUnidade\n"
        "FROM main.tb_desbravador INNER JOIN main.tb_unidade ON tb_desbravador.idUnidade = "
        "tb_unidade.idUnidade\n"
        "WHERE (((tb_desbravador.idFuncaoClube)=1) AND ((tb_desbravador.idUnidade)= :idUnidade));"));
    // Its first Nome fills the director's signature.
    ADOQuery1.setSql(
        QStringLiteral("SELECT idDesbravador, Nome FROM main.tb_desbravador WHERE idFuncaoClube = 8;"));
    // Its first Nome fills the treasurer's signature.
    ADOQuery2.setSql(
        QStringLiteral("SELECT idDesbravador, Nome FROM main.tb_desbravador WHERE idFuncaoClube = 5;"));

    // Must precede MontaCabecalho, which copies nome_, unidade_, pai_ and mae_ into labels when it
    // creates them.
    LeCabecalho(dados);

    MontaCabecalho();
    MontaDetalhe();
    MontaResumo();
    MontaRodape();
    QR.beforePrint = [this](rpt::Report&) { QRBeforePrint(); };

    // Closed before the statement changes, so that open runs the new statement with the values
    // bound below.
    QryDebitos->close();
    QryDebitos->setSql(SqlDebitos());
    QryDebitos->query().bindInt(QStringLiteral("idDesbravador"), dados.idDesbravador);
    // Only debts due on or before today are listed.
    QryDebitos->query().bindDate(QStringLiteral("hoje"), db::today());
    QryDebitos->open();
}

TfrmCartaDebitosImpressao::~TfrmCartaDebitosImpressao() = default;

// Unpaid means dtPagamento is null or holds the Jet literal #01/01/1900#; the type condition comes
// from lancamento::sqlTipo for "E". Rows come by due date, then entry key. The entry's own
// Descricao is aliased DescricaoLancamento so it stays apart from the history's Descricao.
QString TfrmCartaDebitosImpressao::SqlDebitos()
{
    // Outer joins: a member without a unit and a debt without a history owe all the same.
    return QStringLiteral(
               "SELECT tb_desbravador.idDesbravador, tb_desbravador.Nome, tb_desbravador.idUnidade, "
               "tb_desbravador.Pai, tb_desbravador.Mae, tb_unidade.Nome, tb_lancamento.dtVencimento, "
               "tb_lancamento.Valor, tb_lancamento_historico.Descricao, tb_lancamento.Tipo, "
               "tb_lancamento.dtPagamento, tb_lancamento.idDesbravador, tb_lancamento.idLancamento, "
               "tb_lancamento.Descricao AS DescricaoLancamento FROM ((main.tb_desbravador INNER JOIN "
               "main.tb_lancamento ON tb_desbravador.idDesbravador = tb_lancamento.idDesbravador) LEFT JOIN "
               "main.tb_lancamento_historico ON tb_lancamento.idLancamentoHistorico = "
               "tb_lancamento_historico.idLancamentoHistorico) LEFT JOIN main.tb_unidade ON "
               "tb_desbravador.idUnidade = tb_unidade.idUnidade WHERE ( (") +
           lancamento::sqlTipo(QStringLiteral("tb_lancamento.Tipo"), QStringLiteral("E")) +
           QStringLiteral(") AND ((tb_lancamento.dtPagamento Is Null) OR "
                          "(tb_lancamento.dtPagamento = #01/01/1900#)) AND (tb_lancamento.idDesbravador = "
                          ":idDesbravador) "
                          "AND (tb_lancamento.dtVencimento <= :hoje)) ORDER BY tb_lancamento.dtVencimento, "
                          "tb_lancamento.idLancamento");
}

// The member, the unit and the parents. The receivables screen reads them from its open items of
// the period; a member without such items still gets a heading, from the member's own row.
void TfrmCartaDebitosImpressao::LeCabecalho(const DadosCartaDebitos& dados)
{
    // The caller's heading is kept when it has a unit or a name; otherwise the member row is read.
    if (!dados.idUnidade.isNull() || !dados.nome.isEmpty()) {
        nome_ = dados.nome;
        unidade_ = dados.unidade;
        pai_ = dados.pai;
        mae_ = dados.mae;
        idUnidade_ = dados.idUnidade;
        return;
    }
    db::Query membro(*DM->Conexao);
    membro.setSql(QStringLiteral(
        "SELECT tb_desbravador.Nome, tb_desbravador.Pai, tb_desbravador.Mae, tb_desbravador.idUnidade, "
        "tb_unidade.Nome FROM main.tb_desbravador LEFT JOIN main.tb_unidade ON tb_desbravador.idUnidade = "
        "tb_unidade.idUnidade WHERE tb_desbravador.idDesbravador = :idDesbravador"));
    membro.bindInt(QStringLiteral("idDesbravador"), dados.idDesbravador);
    membro.open();
    // With no member row, every heading field stays empty and idUnidade_ stays null, so no
    // counsellor is looked up.
    if (membro.isEmpty())
        return;
    // Both tables have a Nome column, so the names are qualified here.
    nome_ = membro.asString(QStringLiteral("tb_desbravador.Nome"));
    unidade_ = membro.asString(QStringLiteral("tb_unidade.Nome"));
    pai_ = membro.asString(QStringLiteral("Pai"));
    mae_ = membro.asString(QStringLiteral("Mae"));
    idUnidade_ = membro.value(QStringLiteral("idUnidade"));
}

// ---- Layout ----

void TfrmCartaDebitosImpressao::MontaCabecalho()
{
    const double largura = QR.page.printableRect().width();
    // The band starts at height 0 and gets its real height at the end, once everything is placed.
    rpt::Band* band = QR.addBand(rpt::BandType::PageHeader, QStringLiteral("QRBand3"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand3BeforePrint(); };

    const CabecalhoClube cabecalho = MontaCabecalhoClube(*band);
    // Everything below starts 10 units under the club heading, whatever its height.
    double y = cabecalho.altura + 10;

    // The ruled box: member, unit and counsellor.
    const double alturaCaixa = 38;
    layout::moldura(*band, QStringLiteral("QRShape1"), QRectF(0, y, largura, alturaCaixa));
    // The box is split 45/25/30; a 700-wide page gives 315, 175 and 210, with vertical rules at x
    // = 315 and x = 490. Each label is inset 6 units on both sides.
    const double larguras[] = {largura * 0.45, largura * 0.25, largura * 0.30};
    const char* titulos[] = {"DESBRAVADOR", "UNIDADE", "CONSELHEIRO"};
    const char* nomesTitulo[] = {"lbTituloDesbravador", "lbTituloUnidade", "lbTituloConselheiro"};
    const char* nomesValor[] = {"lbDesbravador", "lbUnidade", "lbConselheiro"};
    double x = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            layout::regraVertical(*band, QStringLiteral("QRShapeCaixa%1").arg(i), x, y, alturaCaixa);
        rotulo(*band, QString::fromLatin1(nomesTitulo[i]), QRectF(x + 6, y + 3, larguras[i] - 12, 13),
               QString::fromLatin1(titulos[i]), arial(7, true));
        rotulo(*band, QString::fromLatin1(nomesValor[i]), QRectF(x + 6, y + 18, larguras[i] - 12, kLinha),
               QString(), arial(9));
        x += larguras[i];
    }
    // The labels are found by name after the loop has created them; the counsellor's caption is
    // filled when the header prints.
    QR.find<rpt::Label>(QStringLiteral("lbDesbravador"))->caption = nome_;
    QR.find<rpt::Label>(QStringLiteral("lbUnidade"))->caption = unidade_;
    y += alturaCaixa + 12;

    rotulo(*band, QStringLiteral("lbPrezados"), QRectF(0, y, largura, kLinha),
           QStringLiteral("Prezado(s) Senhor(es),"), arial(10));
    y += kLinha + 2;
    rotulo(*band, QStringLiteral("lbPai"), QRectF(30, y, largura - 30, kLinha), pai_, arial(10, true));
    y += kLinha;
    rotulo(*band, QStringLiteral("lbMae"), QRectF(30, y, largura - 30, kLinha), mae_, arial(10, true));
    y += kLinha + 10;
    rotulo(*band, QStringLiteral("lbAnalisarmos"), QRectF(0, y, largura, kLinha),
           QStringLiteral(
               "Ao analisarmos em nosso registros financeiros, verificamos que se encontram em aberto "
               "os seguintes débitos:"),
           arial(10));
    y += kLinha + 10;

    regra(*band, QStringLiteral("QRShape2"), 0, y, largura);
    y += 3;
    const QFont titulo = arial(9, true);
    rotulo(*band, QStringLiteral("lbTituloDebito"), QRectF(kDebitoX, y, kDebitoL, kLinha),
           QStringLiteral("DÉBITO"), titulo);
    rotulo(*band, QStringLiteral("lbTituloVencimento"), QRectF(kVencimentoX, y, kVencimentoL, kLinha),
           QStringLiteral("VENCIMENTO"), titulo, kCentro);
    rotulo(*band, QStringLiteral("lbTituloValor"), QRectF(kValorX, y, kValorL, kLinha),
           QStringLiteral("VALOR R$"), titulo, kDireita);
    y += kLinha;
    regra(*band, QStringLiteral("QRShape3"), 0, y, largura);
    // Ends 4 units under the lower rule of the column titles.
    band->height = y + 4;
}

void TfrmCartaDebitosImpressao::MontaDetalhe()
{
    rpt::Band* band = QR.addBand(rpt::BandType::Detail, QStringLiteral("QRBand2"), kLinha + 2);
    ds::QueryDataSet* debitos = QryDebitos.get();
    const QFont fonte = arial(9);
    // Prints the row's running number in the narrow first column.
    band->addSystemData(QStringLiteral("QRSysData1"), QRectF(kNumeroX, 1, kNumeroL, kLinha),
                        rpt::SystemDataKind::DetailNumber)
        ->font = fonte;
    // These texts are computed from the current QryDebitos row each time a detail prints; debitos
    // points to the query owned by this object.
    texto(
        *band, QStringLiteral("QRDBText1"), QRectF(kDebitoX, 1, kDebitoL, kLinha),
        [debitos] {
            // A debt without a history shows its own description.
            const QString historico = debitos->fieldByName(QStringLiteral("Descricao"))->asString();
            return historico.isEmpty()
                       ? debitos->fieldByName(QStringLiteral("DescricaoLancamento"))->asString()
                       : historico;
        },
        fonte);
    texto(
        *band, QStringLiteral("QRDBText2"), QRectF(kVencimentoX, 1, kVencimentoL, kLinha),
        [debitos] {
            // Only the date part of dtVencimento is shown.
            return layout::data(debitos->fieldByName(QStringLiteral("dtVencimento"))->asDateTime().date());
        },
        fonte, kCentro);
    texto(
        *band, QStringLiteral("QRDBText3"), QRectF(kValorX, 1, kValorL, kLinha),
        [debitos] { return debitos->fieldByName(QStringLiteral("Valor"))->asCurrency().formatMoney(); },
        fonte, kDireita);
}

void TfrmCartaDebitosImpressao::MontaResumo()
{
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::Summary, QStringLiteral("QRBand4"), 0);
    // The summary is kept with the last debt, so the total never starts a page alone.
    band->keepWithLastDetail = true;
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand4BeforePrint(); };

    double y = 4;
    regra(*band, QStringLiteral("QRShape4"), 0, y, largura);
    y += 4;
    rotulo(*band, QStringLiteral("lbTituloTotal"), QRectF(kDebitoX, y, 300, kLinha),
           QStringLiteral("TOTAL DO(S) DÉBITO(S)"), arial(9, true));
    rotulo(*band, QStringLiteral("lbTotal"), QRectF(kValorX - 40, y, kValorL + 40, kLinha), QString(),
           arial(9, true), kDireita);
    y += kLinha + 20;

    // The closing text; its fourth line is composed with the fee's amount when the band prints.
    const QFont fonte = arial(9);
    const double alturaLinha = rpt::lineHeight(fonte);
    QStringList linhas = kTextoFinal;
    // The memo prints the designed fourth line blank; three labels are laid over that line
    // instead.
    linhas[kLinhaDoValor].clear();
    rpt::Memo* memo =
        band->addMemo(QStringLiteral("QRMemo1"), QRectF(0, y, largura, alturaLinha * linhas.size()), linhas);
    memo->font = fonte;
    // Without wrapping, each text line stays at its own row, so yValor = y + 3 × line height falls
    // exactly on the fourth.
    memo->wordWrap = false;
    const double yValor = y + kLinhaDoValor * alturaLinha;
    rotulo(*band, QStringLiteral("lbAntesDoValor"),
           QRectF(0, yValor, rpt::textWidth(kAntesDoValor, fonte), alturaLinha), kAntesDoValor, fonte);
    // Width 0 and x 0 hold the amount and the suffix until ComporLinhaDoValor places them at print
    // time.
    rotulo(*band, QStringLiteral("lbValorMensalidade"), QRectF(0, yValor, 0, alturaLinha), QString(), fonte,
           kCentro);
    rotulo(*band, QStringLiteral("lbDepoisDoValor"),
           QRectF(0, yValor, rpt::textWidth(kDepoisDoValor, fonte), alturaLinha), kDepoisDoValor, fonte);
    y += alturaLinha * linhas.size() + 50;

    // Signatures: the director at the left, the treasurer at the right.
    const double larguraAssinatura = 260;
    const struct {
        const char* regra;
        const char* nome;
        const char* cargo;
        const char* legenda;
        double x;
    } assinaturas[] = {
        {"QRShape5", "txtDiretor", "lbDiretor", "Diretor(a) do Clube", 20},
        {"QRShape6", "txtTesoureiro", "lbTesoureiro", "Tesoureiro(a) do Clube",
         largura - larguraAssinatura - 20},
    };
    for (const auto& a : assinaturas) {
        regra(*band, QString::fromLatin1(a.regra), a.x, y, larguraAssinatura);
        rotulo(*band, QString::fromLatin1(a.nome), QRectF(a.x, y + 3, larguraAssinatura, kLinha), QString(),
               arial(9), kCentro);
        rotulo(*band, QString::fromLatin1(a.cargo), QRectF(a.x, y + 3 + kLinha, larguraAssinatura, kLinha),
               QString::fromUtf8(a.legenda), arial(9, true, true), kCentro);
    }
    // Covers the rule, the name line and the caption line, plus 6 units below.
    band->height = y + 3 + 2 * kLinha + 6;
}

void TfrmCartaDebitosImpressao::MontaRodape()
{
    rpt::Band* band = QR.addBand(rpt::BandType::PageFooter, QStringLiteral("QRBand5"), 0);
    // The shared footer variant A starts 2 units down, and the band adds 2 units below it.
    const Rodape rodape = ::MontaRodape(*band, VarianteRodape::A, {.topo = 2});
    band->height = 2 + rodape.altura + 2;
}

// ---- Handlers ----

// The total is that of the debts listed.
void TfrmCartaDebitosImpressao::QRBeforePrint()
{
    // Reset on each print, so that printing again does not add to the previous sum.
    total_ = db::Currency();
    if (!QryDebitos->isActive())
        return;
    // The field is looked up once; its value follows the cursor through the loop. Controls are
    // quieted while the cursor runs over every row.
    ds::Field* valor = QryDebitos->fieldByName(QStringLiteral("Valor"));
    const ds::ControlsDisabled quietos(QryDebitos.get());
    for (QryDebitos->first(); !QryDebitos->eof(); QryDebitos->next())
        total_ += valor->asCurrency();
}

QString TfrmCartaDebitosImpressao::PrimeiroNome(db::Query& query)
{
    // Reopening runs the query again with its current values; with no row, the result is an empty
    // string.
    query.close();
    query.open();
    if (query.isEmpty())
        return QString();
    query.first();
    return query.asString(QStringLiteral("Nome"));
}

void TfrmCartaDebitosImpressao::QRBand3BeforePrint()
{
    CarregaBrasaoClube(*QR.find<rpt::Picture>(QStringLiteral("imgBrasao")));
    QString conselheiro;
    // With no known unit, the counsellor stays blank.
    if (!idUnidade_.isNull()) {
        QryConselheiro.bindInt(QStringLiteral("idUnidade"), db::valueToInt(idUnidade_));
        conselheiro = PrimeiroNome(QryConselheiro);
    }
    QR.find<rpt::Label>(QStringLiteral("lbConselheiro"))->caption = conselheiro;
}

void TfrmCartaDebitosImpressao::QRBand4BeforePrint()
{
    QR.find<rpt::Label>(QStringLiteral("lbTotal"))->caption = layout::dinheiro(total_);
    // When the parameters table is closed or empty, an empty amount is passed and the gap keeps
    // its designed width.
    const bool haParametros = DM->Parametros->isActive() && !DM->Parametros->isEmpty();
    ComporLinhaDoValor(haParametros ? DM->ParametrosValorMensalidade->displayText() : QString());
    QR.find<rpt::Label>(QStringLiteral("txtDiretor"))->caption = PrimeiroNome(ADOQuery1);
    QR.find<rpt::Label>(QStringLiteral("txtTesoureiro"))->caption = PrimeiroNome(ADOQuery2);
}

// The amount stands where the designed line had its gap of blanks, centred in it; an amount
// wider than the gap widens it and pushes "mensais." along, one blank from each neighbour.
void TfrmCartaDebitosImpressao::ComporLinhaDoValor(const QString& valor)
{
    auto* antes = QR.find<rpt::Label>(QStringLiteral("lbAntesDoValor"));
    auto* rotuloValor = QR.find<rpt::Label>(QStringLiteral("lbValorMensalidade"));
    auto* depois = QR.find<rpt::Label>(QStringLiteral("lbDepoisDoValor"));
    const QFont& fonte = antes->font;
    const QString& desenhada = kTextoFinal.at(kLinhaDoValor);
    const double espaco = rpt::textWidth(QStringLiteral(" "), fonte);
    // inicio lies one blank past the prefix. lacuna is the designed line's width up to "mensais. "
    // minus that. With a gap of 60 and a blank of 3, a 40-wide amount gives max(60, 46) = 60,
    // while a 70-wide one gives 76 and moves the suffix 16 units right.
    const double inicio = antes->rect.left() + rpt::textWidth(kAntesDoValor + u' ', fonte);
    const double lacuna = antes->rect.left() +
                          rpt::textWidth(desenhada.left(desenhada.indexOf(kDepoisDoValor)), fonte) - inicio;
    const double largura = qMax(lacuna, rpt::textWidth(valor, fonte) + 2 * espaco);
    rotuloValor->caption = valor;
    rotuloValor->rect.setLeft(inicio);
    rotuloValor->rect.setWidth(largura);
    depois->rect.moveLeft(inicio + largura);
}

void TfrmCartaDebitosImpressao::Visualizar()
{
    AbreRelatorio(QR);
}

void VisualizarCartaDebitos(const DadosCartaDebitos& dados)
{
    // The letter lives on the stack and is destroyed when Visualizar returns.
    TfrmCartaDebitosImpressao carta(dados);
    carta.Visualizar();
}
