/*
 * Builds and previews a landscape report listing members with one column per month of the chosen
 * year, marking a month "OK" when its fee is paid and "-" otherwise. The constructor lays out the
 * page header, detail, summary and page footer bands and wires the report's and bands'
 * before-print hooks. AbreDesbravadores must open the member query before Visualizar runs the
 * report. When a render starts, QRBeforePrint loads every paid month into pagos_ with one query.
 * Each detail row then looks its member up in that map rather than querying once per row.
 */
#include "reports/uMensalidadeImpressao.h"

#include "data/Mensalidades.h"
#include "data/uTabelas.h"
#include "reports/LayoutTesouraria.h"
#include "reports/RelatorioComum.h"

#include <QSet>

using layout::regra;

namespace {

// Height of a text row: header rows use it, and the detail band is this plus 2, so 18.
constexpr double kLinha = 16;
constexpr double kNomeLargura = 330;
// Twelve month columns of this width, placed by xDoMes, end at 340 + 12 × 58 = 1036.
constexpr double kMesLargura = 58;
const Qt::Alignment kCentro = Qt::AlignHCenter | Qt::AlignTop;

// Header captions, indexed by month minus one.
const char* const kMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                              "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// The designed label of each month, January first.
const int kRotulos[] = {2, 3, 4, 5, 19, 24, 23, 22, 21, 20, 25, 26};

// Header captions and detail marks both take their left edge from here, so the two line up.
double xDoMes(int mes)
{
    // Month 1 starts 10 past the name column, at 340, and each later month adds 58. So December
    // starts at 340 + 11 × 58 = 978.
    return kNomeLargura + 10 + (mes - 1) * kMesLargura;
}

} // namespace

// The detail band's month labels keep their designed names; RotuloDoMes is the only way the layout
// and the row handler reach them.
QString TfrmMensalidadeImpressao::RotuloDoMes(int mes)
{
    // mes must be 1 to 12, since it indexes kRotulos with no check; month 1 reads kRotulos[0] and
    // gives "QRLabel2".
    return QStringLiteral("QRLabel%1").arg(kRotulos[mes - 1]);
}

// Both queries use DM's connection. The layout is built here because the handlers later find its
// controls by name.
TfrmMensalidadeImpressao::TfrmMensalidadeImpressao(const DadosMensalidade& dados)
    : QR(QStringLiteral("QR")), QryDesbravador(std::make_unique<ds::QueryDataSet>(DM->Conexao.get())),
      Query(*DM->Conexao), dados_(dados)
{
    QR.title = QStringLiteral("Relatório de Mensalidade");
    QR.page.orientation = QPageLayout::Landscape;
    // The report prints one detail band per row of the member query, so that query must be open
    // before Visualizar.
    QR.setDataSet(QryDesbravador.get());
    // This hook runs before the bands print, so pagos_ is filled before the first row asks for its
    // months.
    QR.beforePrint = [this](rpt::Report&) { QRBeforePrint(); };
    MontaCabecalho();
    MontaDetalhe();
    MontaResumo();
    MontaRodape();
}

TfrmMensalidadeImpressao::~TfrmMensalidadeImpressao() = default;

void TfrmMensalidadeImpressao::AbreDesbravadores()
{
    mensalidade::abreDesbravadoresDoRelatorio(*QryDesbravador, dados_.todas, dados_.idUnidade);
}

// ---- Layout ----

void TfrmMensalidadeImpressao::MontaCabecalho()
{
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::PageHeader, QStringLiteral("QRBand4"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand4BeforePrint(); };

    const CabecalhoClube cabecalho = MontaCabecalhoClube(*band, camposCabecalhoSemIgreja());
    // The report title starts 8 below whatever height the club header took.
    double y = cabecalho.altura + 8;
    rotulo(*band, QStringLiteral("lbTitulo"), QRectF(0, y, largura, 22),
           QStringLiteral("RELATÓRIO DE RECEBIMENTO DE MENSALIDADES - %1").arg(dados_.ano), arial(13, true),
           kCentro);
    y += 26;
    // The unit caption and name are placed always; QRBand4BeforePrint disables both when every
    // unit is listed.
    rotulo(*band, QStringLiteral("QRLabel28"), QRectF(0, y, 70, kLinha), QStringLiteral("UNIDADE:"),
           arial(10, true));
    rotulo(*band, QStringLiteral("QRDBText1"), QRectF(72, y, 500, kLinha), dados_.unidade, arial(10));
    y += kLinha + 8;

    const QFont titulo = arial(9, true);
    rotulo(*band, QStringLiteral("lbDesbravador"), QRectF(0, y, kNomeLargura, kLinha),
           QStringLiteral("DESBRAVADOR"), titulo);
    for (int mes = 1; mes <= 12; ++mes)
        rotulo(*band, QStringLiteral("lbMes%1").arg(mes), QRectF(xDoMes(mes), y, kMesLargura, kLinha),
               QString::fromLatin1(kMeses[mes - 1]), titulo, kCentro);
    y += kLinha + 2;
    // A rule under the month captions, with the band ending 3 below it.
    regra(*band, QStringLiteral("QRShape1"), 0, y, largura);
    band->height = y + 3;
}

void TfrmMensalidadeImpressao::MontaDetalhe()
{
    rpt::Band* band = QR.addBand(rpt::BandType::Detail, QStringLiteral("QRBand2"), kLinha + 2);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand2BeforePrint(); };
    const QFont fonte = arial(9);
    // Name cell, left empty here and filled per row from the member query.
    rotulo(*band, QStringLiteral("QRLabel1"), QRectF(0, 1, kNomeLargura, kLinha), QString(), fonte);
    // Each month starts as "-"; QRBand2BeforePrint overwrites all twelve for every row.
    for (int mes = 1; mes <= 12; ++mes)
        rotulo(*band, RotuloDoMes(mes), QRectF(xDoMes(mes), 1, kMesLargura, kLinha), QStringLiteral("-"),
               fonte, kCentro);
}

void TfrmMensalidadeImpressao::MontaResumo()
{
    const double largura = QR.page.printableRect().width();
    // A 6-high band holding only a rule, which closes the list once after the last member.
    rpt::Band* band = QR.addBand(rpt::BandType::Summary, QStringLiteral("QRBand3"), 6);
    regra(*band, QStringLiteral("QRShape2"), 0, 1, largura);
}

void TfrmMensalidadeImpressao::MontaRodape()
{
    rpt::Band* band = QR.addBand(rpt::BandType::PageFooter, QStringLiteral("QRBand5"), 0);
    // The leading :: reaches the free MontaRodape, which the member function of the same name
    // would otherwise hide inside this class.
    const Rodape rodape = ::MontaRodape(*band, VarianteRodape::A, {.topo = 2});
    // 2 above the footer text, its own height, then 2 below.
    band->height = 2 + rodape.altura + 2;
}

// ---- Handlers ----

void TfrmMensalidadeImpressao::QRBand4BeforePrint()
{
    CarregaBrasaoClube(*QR.find<rpt::Picture>(QStringLiteral("imgBrasao")));
    // The unit line is meaningful only when one unit was chosen.
    QR.control(QStringLiteral("QRLabel28"))->enabled = !dados_.todas;
    QR.control(QStringLiteral("QRDBText1"))->enabled = !dados_.todas;
}

// The paid fees of the year of every member, by the month they are due, read in one statement
// whatever the number of members. A payment date holding the old no-date value is no payment,
// and a row without one fails the comparison.
void TfrmMensalidadeImpressao::QRBeforePrint()
{
    // Closing and clearing first lets a later render of the same report run the statement afresh
    // with the current parameters.
    Query.close();
    Query.clear();
    Query.setSql(
        QStringLiteral("SELECT idDesbravador, MONTH([dtVencimento]) as Mes FROM main.tb_lancamento WHERE "
                       "idLancamentoHistorico = "
                       ":idHistorico AND dtpagamento <> #01/01/1900# AND YEAR([dtVencimento]) = :ano"));
    Query.bindInt(QStringLiteral("idHistorico"), dados_.idHistorico);
    Query.bindInt(QStringLiteral("ano"), dados_.ano);
    Query.open();

    // Clearing keeps months of an earlier render from surviving into this one.
    pagos_.clear();
    // A member with two paid rows due in the same month gets that month once: member 7 paid twice
    // in March gives pagos_[7] = {3}.
    for (Query.first(); !Query.eof(); Query.next())
        pagos_[Query.asInt(QStringLiteral("idDesbravador"))].insert(int(Query.asInt(QStringLiteral("Mes"))));
    Query.close();
}

void TfrmMensalidadeImpressao::QRBand2BeforePrint()
{
    QR.find<rpt::Label>(QStringLiteral("QRLabel1"))->caption =
        QryDesbravador->fieldByName(QStringLiteral("nome"))->asString();

    // value() returns an empty set for a member with no paid month, so all twelve show "-", and
    // nothing is inserted into pagos_.
    const QSet<int> pagos =
        pagos_.value(QryDesbravador->fieldByName(QStringLiteral("idDesbravador"))->asInteger());
    for (int mes = 1; mes <= 12; ++mes)
        QR.find<rpt::Label>(RotuloDoMes(mes))->caption =
            pagos.contains(mes) ? QStringLiteral("OK") : QStringLiteral("-");
}

void TfrmMensalidadeImpressao::Visualizar()
{
    // AbreRelatorio shows the preview and returns only once it has closed.
    AbreRelatorio(QR);
}
