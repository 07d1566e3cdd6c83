/*
 * Builds the participant list of one event over dados.QryDesbravadores, whose SQL
 * LinhasQryDesbravadores supplies. The page header repeats the club header, the title, the event
 * block and the column titles on each page. Each detail line numbers one participant and shows
 * name, document, telephone and blood type. The summary draws a closing rule, and the page footer
 * draws a rule above the shared footer. The header's handler loads the crest each time it prints.
 */
#include "reports/uEventoParticipanteImpressao.h"

#include "platform/dataset/DataSet.h"
#include "platform/report/TextLayout.h"
#include "reports/ImpressaoParticipantes.h"
#include "reports/RelatorioComum.h"

using namespace impressao;

// Four clauses: the member and event columns, the joins through tb_desbravador_evento, a filter on
// the :idEvento parameter, and ordering by name. Because of the joins, every row repeats its
// event's columns.
QStringList LinhasQryDesbravadores()
{
    return {QStringLiteral(
                "SELECT tb_desbravador.idDesbravador, tb_desbravador.Nome, tb_desbravador.telefone, "
                "tb_desbravador.tiposanguineo, tb_evento.idEvento, tb_evento.Descricao, "
                "tb_evento.dtInicioEvento, "
                "tb_evento.dtFinalEvento, tb_evento.LocalEvento, tb_evento.HoraSaida, tb_evento.dtSaida, "
                "tb_evento.dtRetorno, tb_evento.HoraRetorno, tb_desbravador.documento"),
            QStringLiteral("FROM (main.tb_desbravador INNER JOIN main.tb_desbravador_evento ON "
                           "tb_desbravador.idDesbravador = "
                           "tb_desbravador_evento.idDesbravador) INNER JOIN main.tb_evento ON "
                           "tb_desbravador_evento.idEvento = tb_evento.idEvento"),
            QStringLiteral("WHERE (((tb_evento.idEvento)= :idEvento))"),
            QStringLiteral("ORDER BY tb_desbravador.nome;")};
}

namespace {

// Columns of the list: number, name, document, telephone, blood type.
constexpr double kNumero = 0, kLarguraNumero = 30;
// Each field runs from its x to 6 points before the next column's x.
constexpr double kNome = 36;
constexpr double kDocumento = 330;
constexpr double kTelefone = 470;
constexpr double kTipoSanguineo = 600;

} // namespace

// The participant rows come from dados_.QryDesbravadores, which is also the source of the event
// block in the header.
TfrmEventoParticipanteImpressao::TfrmEventoParticipanteImpressao(const DadosEventoParticipantes& dados)
    : QR(QStringLiteral("QR")), dados_(dados)
{
    QR.title = QStringLiteral("Lista de Participantes");
    QR.setDataSet(dados_.QryDesbravadores);
    MontaCabecalho();
    MontaDetalhe();
    MontaResumo();
    MontaRodapePagina();
}

void TfrmEventoParticipanteImpressao::Visualizar()
{
    AbreRelatorio(QR);
}

void TfrmEventoParticipanteImpressao::MontaCabecalho()
{
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::PageHeader, QStringLiteral("QRBand3"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand3BeforePrint(); };
    const CabecalhoClube cabecalho = MontaCabecalhoClube(*band);

    double y = cabecalho.altura + 6;
    const QFont fonteTitulo = verdana(12, true);
    rotulo(*band, QStringLiteral("lbTitulo"), QRectF(0, y, largura, rpt::lineHeight(fonteTitulo)),
           QStringLiteral("PARTICIPANTES"), fonteTitulo)
        ->alignment = Qt::AlignHCenter | Qt::AlignTop;
    y += rpt::lineHeight(fonteTitulo) + 6;

    // The event comes from the query's current row: every row carries the same event.
    ds::DataSet* q = dados_.QryDesbravadores;
    OrigemEvento evento;
    evento.descricao = textoCampo(q, QStringLiteral("Descricao"));
    evento.inicio = textoData(q, QStringLiteral("dtInicioEvento"));
    evento.fim = textoData(q, QStringLiteral("dtFinalEvento"));
    evento.local = textoCampo(q, QStringLiteral("LocalEvento"));
    evento.dataSaida = textoData(q, QStringLiteral("dtSaida"));
    evento.horaSaida = textoCampo(q, QStringLiteral("HoraSaida"));
    evento.dataRetorno = textoData(q, QStringLiteral("dtRetorno"));
    evento.horaRetorno = textoCampo(q, QStringLiteral("HoraRetorno"));
    // MontaBlocoEvento's result is added to y, followed by 8 points of space before the column
    // titles.
    y += MontaBlocoEvento(*band, y, evento) + 8;

    const QFont fonteColuna = verdana(8, true);
    const struct {
        const char* nome;
        const char* titulo;
        double x;
    } colunas[] = {{"lbDesbravador", "DESBRAVADOR", kNome},
                   {"lbDocumento", "DOCUMENTO", kDocumento},
                   {"lbTelefone", "TELEFONE", kTelefone},
                   {"lbTipoSanguineo", "TIPO SANGUINEO", kTipoSanguineo}};
    // Every column title is a fixed 130 points wide, placed at its column's x.
    for (const auto& c : colunas)
        rotulo(*band, QString::fromUtf8(c.nome), QRectF(c.x, y, 130, 14), QString::fromUtf8(c.titulo),
               fonteColuna);
    y += 16;
    linhaHorizontal(*band, QStringLiteral("shColunas"), 0, y, largura);
    band->height = y + 2;
}

void TfrmEventoParticipanteImpressao::MontaDetalhe()
{
    // Each participant line is 20 points high, and its fields are 15 points tall placed at y 3.
    rpt::Band* band = QR.addBand(rpt::BandType::Detail, QStringLiteral("QRBand4"), 20);
    const QFont fonte = verdana(8);
    ds::DataSet* q = dados_.QryDesbravadores;
    // Numbers the lines from 1, in bold, right-aligned in the first 30 points.
    rpt::SystemData* numero =
        band->addSystemData(QStringLiteral("QRSysData1"), QRectF(kNumero, 3, kLarguraNumero, 15),
                            rpt::SystemDataKind::DetailNumber);
    numero->font = verdana(8, true);
    numero->alignment = Qt::AlignRight | Qt::AlignTop;
    valor(*band, QStringLiteral("QRDBText1"), QRectF(kNome, 3, kDocumento - kNome - 6, 15),
          textoCampo(q, QStringLiteral("Nome")), fonte);
    valor(*band, QStringLiteral("QRDBText2"), QRectF(kDocumento, 3, kTelefone - kDocumento - 6, 15),
          textoCampo(q, QStringLiteral("documento")), fonte);
    valor(*band, QStringLiteral("QRDBText3"), QRectF(kTelefone, 3, kTipoSanguineo - kTelefone - 6, 15),
          textoTelefone(q, QStringLiteral("telefone")), fonte);
    // Blood type, the last column, has a fixed width of 110.
    valor(*band, QStringLiteral("QRDBText4"), QRectF(kTipoSanguineo, 3, 110, 15),
          textoCampo(q, QStringLiteral("tiposanguineo")), fonte);
}

void TfrmEventoParticipanteImpressao::MontaResumo()
{
    // A 6-point band draws the closing rule at y 2 after the last participant.
    rpt::Band* band = QR.addBand(rpt::BandType::Summary, QStringLiteral("QRBand5"), 6);
    linhaHorizontal(*band, QStringLiteral("shFim"), 0, 2, QR.page.printableRect().width());
}

void TfrmEventoParticipanteImpressao::MontaRodapePagina()
{
    rpt::Band* band = QR.addBand(rpt::BandType::PageFooter, QStringLiteral("QRBand6"), 0);
    // The footer rule sits at y 1, and the footer itself starts at y 4.
    linhaHorizontal(*band, QStringLiteral("shRodape"), 0, 1, QR.page.printableRect().width());
    const Rodape rodape = MontaRodape(*band, VarianteRodape::A, {.topo = 4});
    band->height = rodape.altura + 4;
}

void TfrmEventoParticipanteImpressao::QRBand3BeforePrint()
{
    // The crest is reloaded each time the page header prints.
    CarregaBrasaoClube(*QR.find<rpt::Picture>(QStringLiteral("imgBrasao")));
}
