/*
 * Builds the unit member list in code: a title band with a reduced club header and the unit's
 * name, sex and age range, a page header repeating the unit name from page two on, column titles
 * on every page, one detail line per row of DM->Desbravador, a summary with the member count and
 * footer, and a page-number footer. The title band's handler loads the crest and turns the unit's
 * sex letter into a word, and the summary's handler writes the count. The column constants are
 * shared by the column titles and the detail line, so the two stay aligned.
 */
#include "reports/uRelUnidadeDesbravadores.h"

#include "data/uTabelas.h"
#include "platform/report/Fonts.h"
#include "platform/report/TextLayout.h"
#include "reports/RelatorioComum.h"

namespace {

// A dotted rule 1 high across the printable width, read from the band's report.
rpt::Shape* regraPontilhada(rpt::Band& band, const QString& nome, double y)
{
    rpt::Shape* s = band.addShape(nome, QRectF(0, y, band.report()->page.printableRect().width(), 1),
                                  rpt::ShapeType::HorizontalLine);
    s->penStyle = Qt::DotLine;
    return s;
}

// Columns of the list: code, member, function, telephone.
constexpr double kCodigo = 0;
// Each column runs from its start to the next one's start, and the last to the printable width, so
// moving one start changes two widths.
constexpr double kNome = 60;
constexpr double kFuncao = 400;
constexpr double kTelefone = 560;
// The height of one text line; also the base of the band heights.
constexpr double kLinha = 16;

} // namespace

QString SexoDaUnidade(const QString& sexo)
{
    return sexo == QLatin1String("F") ? QStringLiteral("Femenino") : QStringLiteral("Masculino");
}

TfrmRelUnidadeDesbravadores::TfrmRelUnidadeDesbravadores() : QR(QStringLiteral("QR"))
{
    QR.jobName = QStringLiteral("Desbravadores da Unidade");
    // The detail band repeats for each record of this data set.
    QR.setDataSet(DM->Desbravador);
    MontaUnidadeContinuacao();
    MontaTitulo();
    MontaColunas();
    MontaDetalhe();
    MontaResumo();
    MontaRodapePagina();
}

void TfrmRelUnidadeDesbravadores::MontaTitulo()
{
    rpt::Band* band = QR.addBand(rpt::BandType::Title, QStringLiteral("QRBand1"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand1BeforePrint(); };
    // The unit lines start 12 below the header's height.
    const CabecalhoClube cabecalho = MontaCabecalhoClube(*band, camposCabecalhoReduzido());

    // The unit: captions bold, values plain.
    double y = cabecalho.altura + 12;
    rotulo(*band, QStringLiteral("lbUnidade"), QRectF(0, y, 60, kLinha), QStringLiteral("Unidade:"),
           verdana(8, true));
    band->addDataText(QStringLiteral("QRDBText1"), QRectF(62, y, 400, kLinha), DM->Unidade,
                      QStringLiteral("Nome"))
        ->font = verdana(8);
    y += kLinha;
    rotulo(*band, QStringLiteral("lbSexo"), QRectF(0, y, 60, kLinha), QStringLiteral("Sexo:"),
           verdana(8, true));
    // Replaced at print time by SexoDaUnidade of the unit's sex letter.
    rotulo(*band, QStringLiteral("QRLabel9"), QRectF(62, y, 200, kLinha), QStringLiteral("Masculino"),
           verdana(8));
    y += kLinha;
    rotulo(*band, QStringLiteral("lbIdade"), QRectF(0, y, 60, kLinha), QStringLiteral("Idade:"),
           verdana(8, true));
    // The age range reads as initial age, "a", final age, at 62, 94 and 110.
    rpt::DataText* inicial = band->addDataText(QStringLiteral("QRDBText2"), QRectF(62, y, 30, kLinha),
                                               DM->Unidade, QStringLiteral("IdadeInicial"));
    inicial->font = verdana(8);
    rotulo(*band, QStringLiteral("lbA"), QRectF(94, y, 14, kLinha), QStringLiteral("a"), verdana(8));
    band->addDataText(QStringLiteral("QRDBText3"), QRectF(110, y, 30, kLinha), DM->Unidade,
                      QStringLiteral("IdadeFinal"))
        ->font = verdana(8);
    // Ends 6 below the last line.
    band->height = y + kLinha + 6;
}

void TfrmRelUnidadeDesbravadores::MontaUnidadeContinuacao()
{
    // From the second page on, the unit that a loose page belongs to.
    rpt::Band* band = QR.addBand(rpt::BandType::PageHeader, QStringLiteral("QRBandUnidade"), kLinha + 6);
    // Hidden on page one, where the title band already names the unit.
    band->beforePrint = [this](rpt::Band&, bool& imprimir) { imprimir = QR.pageNumber() > 1; };
    rotulo(*band, QStringLiteral("lbUnidadePagina"), QRectF(0, 0, 60, kLinha), QStringLiteral("Unidade:"),
           verdana(8, true));
    band->addDataText(QStringLiteral("QRDBTextUnidadePagina"), QRectF(62, 0, 400, kLinha), DM->Unidade,
                      QStringLiteral("Nome"))
        ->font = verdana(8);
}

void TfrmRelUnidadeDesbravadores::MontaColunas()
{
    // The column titles head every page.
    rpt::Band* band = QR.addBand(rpt::BandType::ColumnHeader, QStringLiteral("QRBandColunas"), 0);
    const double largura = QR.page.printableRect().width();
    double y = 0;
    rotulo(*band, QStringLiteral("lbColCodigo"), QRectF(kCodigo, y, kNome - kCodigo, kLinha),
           QStringLiteral("Código"), verdana(8, true));
    rotulo(*band, QStringLiteral("lbColDesbravador"), QRectF(kNome, y, kFuncao - kNome, kLinha),
           QStringLiteral("Desbravador"), verdana(8, true));
    rotulo(*band, QStringLiteral("lbColFuncao"), QRectF(kFuncao, y, kTelefone - kFuncao, kLinha),
           QStringLiteral("Função"), verdana(8, true));
    rotulo(*band, QStringLiteral("lbColTelefone"), QRectF(kTelefone, y, largura - kTelefone, kLinha),
           QStringLiteral("Telefone"), verdana(8, true));
    // The rule sits 2 below the titles and the band ends 4 below the rule.
    y += kLinha + 2;
    regraPontilhada(*band, QStringLiteral("QRShape1"), y);
    band->height = y + 4;
}

void TfrmRelUnidadeDesbravadores::MontaDetalhe()
{
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::Detail, QStringLiteral("QRBand2"), kLinha + 2);
    struct Coluna {
        const char* nome;
        const char* campo;
        double x;
        double fim;
    };
    const Coluna colunas[] = {{"QRDBText4", "idDesbravador", kCodigo, kNome},
                              {"QRDBText5", "Nome", kNome, kFuncao},
                              {"QRDBText6", "lkFuncaoUnidade", kFuncao, kTelefone},
                              {"QRDBText7", "Telefone", kTelefone, largura}};
    for (const Coluna& c : colunas)
        band->addDataText(QString::fromUtf8(c.nome), QRectF(c.x, 1, c.fim - c.x - 4, kLinha), DM->Desbravador,
                          QString::fromUtf8(c.campo))
            ->font = verdana(8);
}

void TfrmRelUnidadeDesbravadores::MontaResumo()
{
    rpt::Band* band = QR.addBand(rpt::BandType::Summary, QStringLiteral("QRBand3"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand3BeforePrint(); };
    regraPontilhada(*band, QStringLiteral("QRShape2"), 2);
    const QString legenda = QStringLiteral("Total de Membros na Unidade:");
    // The count label starts right after the caption, measured in its bold font plus 6.
    const double largura = rpt::textWidth(legenda, verdana(8, true)) + 6;
    rotulo(*band, QStringLiteral("lbTotal"), QRectF(0, 8, largura, kLinha), legenda, verdana(8, true));
    // "000" stays until QRBand3BeforePrint writes the count.
    rotulo(*band, QStringLiteral("QRLabel11"), QRectF(largura, 8, 60, kLinha), QStringLiteral("000"),
           verdana(8));
    // The footer starts below the total line, at 8 + 16 + 4 = 28.
    const Rodape rodape = MontaRodape(*band, VarianteRodape::D,
                                      {.topo = 8 + kLinha + 4, .textoD = QStringLiteral("Gerado em ")});
    band->height = 8 + kLinha + 4 + rodape.altura;
}

void TfrmRelUnidadeDesbravadores::MontaRodapePagina()
{
    rpt::Band* band = QR.addBand(rpt::BandType::PageFooter, QStringLiteral("QRBandPagina"), kLinha + 4);
    // Page number with the "Página " prefix, right-aligned across the printable width.
    rpt::SystemData* pagina =
        band->addSystemData(QStringLiteral("sdPagina"), QRectF(0, 4, QR.page.printableRect().width(), kLinha),
                            rpt::SystemDataKind::PageNumber, QStringLiteral("Página "));
    pagina->font = verdana(7, false, true);
    pagina->alignment = Qt::AlignRight | Qt::AlignTop;
}

void TfrmRelUnidadeDesbravadores::QRBand1BeforePrint()
{
    CarregaBrasaoClube(*QR.find<rpt::Picture>(QStringLiteral("imgBrasao")));
    // With no unit row the empty letter gives "Masculino".
    const QString sexo = DM->Unidade->isEmpty() ? QString() : DM->UnidadeSexo->asString();
    QR.find<rpt::Label>(QStringLiteral("QRLabel9"))->caption = SexoDaUnidade(sexo);
}

void TfrmRelUnidadeDesbravadores::QRBand3BeforePrint()
{
    // Counts the records the data set holds when the summary prints.
    QR.find<rpt::Label>(QStringLiteral("QRLabel11"))->caption =
        QString::number(DM->Desbravador->recordCount());
}

void TfrmRelUnidadeDesbravadores::Visualizar()
{
    AbreRelatorio(QR);
}
