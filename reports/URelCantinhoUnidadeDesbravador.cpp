/*
 * Builds the member's evaluation-sheet report and holds the two queries it prints from. MasterQry
 * yields one row per sheet, and ConsultaFichasDesbravador sets its statement and values. DetailQry
 * yields one sheet's grades and is rebound by AbreDetalhe. The constructor declares both queries'
 * fields and then lays out the page header, the column titles and a group whose subdetail prints
 * each sheet with its grades and sums. At print time the master is reopened and each sheet's
 * grades are fetched before its rows print, while the page header loads the member's photo.
 */
#include "reports/URelCantinhoUnidadeDesbravador.h"

#include "data/uTabelas.h"
#include "platform/report/Fonts.h"
#include "reports/RelatorioComum.h"

// Only sets the statement and its three values; the caller's report opens the query when it
// prints. BETWEEN keeps both inicio and fim in the period, and the member join supplies d.nome for
// the heading.
void ConsultaFichasDesbravador(ds::QueryDataSet& consulta, qint64 idDesbravador, const QDate& inicio,
                               const QDate& fim)
{
    consulta.setSql(QStringLiteral(
        "SELECT d.nome, f.idfichaavaliacao, f.iddesbravador, f.dtavaliacao FROM "
        "main.tb_ficha_avaliacao f INNER JOIN main.tb_desbravador d ON f.iddesbravador=d.iddesbravador  "
        "WHERE d.iddesbravador = :iddesbravador AND f.dtavaliacao BETWEEN :inicio AND :fim "
        "ORDER BY f.dtavaliacao, d.nome, f.idfichaavaliacao"));
    consulta.query().bindInt(QStringLiteral("iddesbravador"), idDesbravador);
    consulta.query().bindDate(QStringLiteral("inicio"), inicio);
    consulta.query().bindDate(QStringLiteral("fim"), fim);
}

namespace {

// The grades of one sheet, one clause per line; AbreDetalhe binds :idfichaavaliacao. The join with
// tb_item_ficha_avaliacao gives each grade its item text, and the join with tb_ficha_avaliacao
// gives it the sheet's date.
const char* const kDetalhe[] = {
    "SELECT f.idfichaavaliacao, f.pontuacao, f.idfichaavaliacaoitem, i.descricao, a.dtavaliacao",
    "FROM main.tb_ficha_avaliacao_item f, main.tb_item_ficha_avaliacao i, main.tb_ficha_avaliacao a",
    "WHERE (f.idfichaavaliacao = :idfichaavaliacao)",
    "AND f.iditemavaliacao = i.iditemavaliacao",
    "AND f.idfichaavaliacao = a.idfichaavaliacao",
    "ORDER BY f.idfichaavaliacao, f.idfichaavaliacaoitem",
};

// A horizontal rule 1 unit high and largura long, placed at y in the band; the pen style lets the
// per-sheet rule be dotted.
rpt::Shape* linha(rpt::Band& band, const QString& nome, double y, double largura,
                  Qt::PenStyle estilo = Qt::SolidLine)
{
    rpt::Shape* s = band.addShape(nome, QRectF(0, y, largura, 1), rpt::ShapeType::HorizontalLine);
    s->penStyle = estilo;
    return s;
}

// Numbers are right-aligned, and the heading "Pontuação" is too, so that it sits over them.
const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignTop;
// Columns: Data, Item Avaliado, Pontuação.
constexpr double kColunaItem = 110;
// The grade column ends 4 units short of the printable width; a 700-wide page puts its left edge
// at 700 - 90 - 4 = 606.
constexpr double kLarguraPontos = 90;

} // namespace

// The fields must exist before the data source and the bands that read them are built, so the
// steps below run in this order.
TfrmRelCantinhoUnidadeDesbravador::TfrmRelCantinhoUnidadeDesbravador()
    : QuickRep1(QStringLiteral("QuickRep1")),
      MasterQry(std::make_unique<ds::QueryDataSet>(DM->Conexao.get())),
      DetailQry(std::make_unique<ds::QueryDataSet>(DM->Conexao.get()))
{
    QuickRep1.jobName = QStringLiteral("Ficha de Avaliação");
    MasterQry->setObjectName(QStringLiteral("MasterQry"));
    MasterQry->addField(QStringLiteral("MasterQrynome"), QStringLiteral("nome"), ds::FieldType::String, 255);
    MasterQry->addField(QStringLiteral("MasterQryidfichaavaliacao"), QStringLiteral("idfichaavaliacao"),
                        ds::FieldType::Integer);
    MasterQry->addField(QStringLiteral("MasterQryiddesbravador"), QStringLiteral("iddesbravador"),
                        ds::FieldType::Integer);
    // One definition serves both date fields: only its name changes for DetailQry, so both keep
    // the column, type and display format set here.
    ds::FieldDef data;
    data.name = QStringLiteral("MasterQrydtavaliacao");
    data.column = QStringLiteral("dtavaliacao");
    data.type = ds::FieldType::DateTime;
    data.displayFormat = QStringLiteral("dd/mm/yyyy");
    MasterQry->addField(data);

    DetailQry->setObjectName(QStringLiteral("DetailQry"));
    QStringList texto;
    // Joined with newlines so that no clause's last word runs into the next clause's first.
    for (const char* l : kDetalhe)
        texto << QString::fromUtf8(l);
    DetailQry->setSql(texto.join(QLatin1Char('\n')));
    DetailQry->addField(QStringLiteral("DetailQryidfichaavaliacao"), QStringLiteral("idfichaavaliacao"),
                        ds::FieldType::Integer);
    DetailQry->addField(QStringLiteral("DetailQrypontuacao"), QStringLiteral("pontuacao"),
                        ds::FieldType::Integer);
    DetailQry->addField(QStringLiteral("DetailQryidfichaavaliacaoitem"),
                        QStringLiteral("idfichaavaliacaoitem"), ds::FieldType::Integer);
    DetailQry->addField(QStringLiteral("DetailQrydescricao"), QStringLiteral("descricao"),
                        ds::FieldType::String, 255);
    data.name = QStringLiteral("DetailQrydtavaliacao");
    DetailQry->addField(data);

    // DataSource1 is a plain pointer to the owned dataSource1_ and stays valid for the report
    // object's lifetime.
    dataSource1_ = std::make_unique<ds::DataSource>(MasterQry.get());
    dataSource1_->setObjectName(QStringLiteral("DataSource1"));
    DataSource1 = dataSource1_.get();

    // The master drives the report: the group and the subdetail below run once for each master
    // row.
    QuickRep1.setDataSet(MasterQry.get());
    MontaCabecalho();
    MontaTitulosColunas();
    MontaFichas();
    // The lambda captures this; QuickRep1 is a member, so it cannot outlive the object it calls
    // back into.
    QuickRep1.beforePrint = [this](rpt::Report&) { QuickRep1BeforePrint(); };
}

TfrmRelCantinhoUnidadeDesbravador::~TfrmRelCantinhoUnidadeDesbravador() = default;

void TfrmRelCantinhoUnidadeDesbravador::MontaCabecalho()
{
    // Band contents are placed by absolute coordinates within the printable width.
    const double largura = QuickRep1.page.printableRect().width();
    rpt::Band* band = QuickRep1.addBand(rpt::BandType::PageHeader, QStringLiteral("QRBand3"), 166);
    // The photo is reloaded each time the header prints, so each page shows the current member.
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand3BeforePrint(); };

    // A 134×154 frame with the photo inset by 2 units on each side (130×150), stretched to fill
    // it; all text starts at x = 150, right of the frame.
    rpt::Shape* moldura = band->addShape(QStringLiteral("QRShape1"), QRectF(0, 0, 134, 154));
    moldura->brushStyle = Qt::NoBrush;
    band->addPicture(QStringLiteral("imgDesbravador"), QRectF(2, 2, 130, 150))->stretch = true;

    const double x = 150;
    const double w = largura - x;
    rotulo(*band, QStringLiteral("lbFicha"), QRectF(x, 4, w, 24), QStringLiteral("FICHA DE AVALIAÇÃO"),
           arial(16, true), Qt::AlignHCenter | Qt::AlignTop);
    rotulo(*band, QStringLiteral("lbCantinho"), QRectF(x, 30, w, 20), QStringLiteral("Cantinho da Unidade"),
           arial(12, true), Qt::AlignHCenter | Qt::AlignTop);

    double y = 70;
    rotulo(*band, QStringLiteral("lbPeriodoDe"), QRectF(x, y, 80, 16), QStringLiteral("Período de"),
           arial(10, true));
    // The two period values are created with empty captions; nothing in this file fills them.
    rotulo(*band, QStringLiteral("qrPeriodoInicio"), QRectF(x + 84, y, 80, 16), QString(), arial(10));
    rotulo(*band, QStringLiteral("lbA"), QRectF(x + 166, y, 14, 16), QStringLiteral("a"), arial(10),
           Qt::AlignHCenter | Qt::AlignTop);
    rotulo(*band, QStringLiteral("qrPeriodoFim"), QRectF(x + 182, y, 80, 16), QString(), arial(10));
    y += 24;
    rotulo(*band, QStringLiteral("lbDesbravador"), QRectF(x, y, 90, 16), QStringLiteral("Desbravador: "),
           arial(10, true));
    // The name comes from DM->Desbravador's current row, not from MasterQry, so it prints even
    // when the period has no sheet.
    band->addDataText(QStringLiteral("dbDesbravadorNome"), QRectF(x + 94, y, w - 94, 16), DM->Desbravador,
                      QStringLiteral("Nome"))
        ->font = arial(10);
    y += 22;
    rotulo(*band, QStringLiteral("lbUnidade"), QRectF(x, y, 90, 16), QStringLiteral("Unidade: "),
           arial(10, true));
    // The member's own unit, through the member's lookup: the unit list's current row may stand
    // elsewhere (another screen moved it, or the member screen narrowed it by sex).
    band->addDataText(QStringLiteral("dbUnidadeNome"), QRectF(x + 94, y, w - 94, 16), DM->Desbravador,
                      QStringLiteral("lkUnidade"))
        ->font = arial(10);
}

void TfrmRelCantinhoUnidadeDesbravador::MontaTitulosColunas()
{
    const double largura = QuickRep1.page.printableRect().width();
    // Rules at y = 1 and y = 22 frame the three headings inside the 24-high band.
    rpt::Band* band = QuickRep1.addBand(rpt::BandType::ColumnHeader, QStringLiteral("QRBand1"), 24);
    linha(*band, QStringLiteral("shTitulosCima"), 1, largura);
    rotulo(*band, QStringLiteral("lbData"), QRectF(4, 5, 100, 16), QStringLiteral("Data"), arial(10, true));
    rotulo(*band, QStringLiteral("lbItem"), QRectF(kColunaItem, 5, 400, 16), QStringLiteral("Item Avaliado"),
           arial(10, true));
    rotulo(*band, QStringLiteral("lbPontuacao"), QRectF(largura - kLarguraPontos - 4, 5, kLarguraPontos, 16),
           QStringLiteral("Pontuação"), arial(10, true), kDireita);
    linha(*band, QStringLiteral("shTitulosBaixo"), 22, largura);
}

void TfrmRelCantinhoUnidadeDesbravador::MontaFichas()
{
    const double largura = QuickRep1.page.printableRect().width();
    // One rectangle is shared by the grades, both sums and the heading, so all numbers line up;
    // the description runs from kColunaItem to 8 units before it (606 - 110 - 8 = 488 on a
    // 700-wide page).
    const QRectF pontos(largura - kLarguraPontos - 4, 1, kLarguraPontos, 16);

    // One member, hence one group: its footer closes the period.
    rpt::GroupHeader* grupo = QuickRep1.addGroup(QStringLiteral("QRGroup1"), 0);
    // The group key is the member, so the group footer, the period total, prints once after all of
    // that member's sheets.
    grupo->setExpression(MasterQry.get(), QStringLiteral("iddesbravador"));

    // Each sheet: its date, its grades, its total.
    rpt::SubDetail* sub = QuickRep1.addSubDetail(QStringLiteral("QRSubDetail1"), 18);
    sub->setDataSet(DetailQry.get());
    // Before each sheet's rows run, the detail is rebound to the current master row's sheet key.
    sub->beforeRun = [this] { AbreDetalhe(); };
    sub->addDataText(QStringLiteral("QRDBText2"), QRectF(kColunaItem, 1, pontos.left() - kColunaItem - 8, 16),
                     DetailQry.get(), QStringLiteral("descricao"))
        ->font = arial(10);
    rpt::DataText* nota =
        sub->addDataText(QStringLiteral("QRDBText3"), pontos, DetailQry.get(), QStringLiteral("pontuacao"));
    nota->font = arial(10);
    nota->alignment = kDireita;

    // The sheet's own date: also a sheet without grades has one.
    rpt::Band* cabecalho = sub->addHeader(QStringLiteral("QRdetail"), 20);
    cabecalho
        ->addDataText(QStringLiteral("QRDBText1"), QRectF(4, 3, 100, 16), MasterQry.get(),
                      QStringLiteral("dtavaliacao"))
        ->font = arial(10, true);

    rpt::Band* semana = sub->addFooter(QStringLiteral("QRBand5"), 28);
    rotulo(*semana, QStringLiteral("lbTotalSemana"), QRectF(kColunaItem, 3, 300, 16),
           QStringLiteral("Total de Pontos da Semana"), arial(10, true));
    rpt::Expression* totalSemana =
        semana->addSum(QStringLiteral("QRExpr1"), QRectF(pontos.left(), 3, pontos.width(), 16),
                       DetailQry.get(), QStringLiteral("pontuacao"), sub, true);
    totalSemana->font = arial(10, true);
    totalSemana->alignment = kDireita;
    linha(*semana, QStringLiteral("shSemana"), 24, largura, Qt::DotLine);

    // The period total uses the same sum over the same field and subdetail, but sits in the group
    // footer, after the member's last sheet.
    rpt::Band* periodo = grupo->addFooter(QStringLiteral("QRBand2"), 30);
    linha(*periodo, QStringLiteral("shPeriodoCima"), 3, largura);
    rotulo(*periodo, QStringLiteral("lbTotalPeriodo"), QRectF(kColunaItem, 8, 300, 16),
           QStringLiteral("Total de Pontos do Período"), arial(10, true));
    rpt::Expression* totalPeriodo =
        periodo->addSum(QStringLiteral("QRExpr2"), QRectF(pontos.left(), 8, pontos.width(), 16),
                        DetailQry.get(), QStringLiteral("pontuacao"), sub, true);
    totalPeriodo->font = arial(10, true);
    totalPeriodo->alignment = kDireita;
    linha(*periodo, QStringLiteral("shPeriodoBaixo"), 27, largura);
}

// ---- Handlers ----

void TfrmRelCantinhoUnidadeDesbravador::QuickRep1BeforePrint()
{
    // Closing first makes open run the statement again with its current values, so each print
    // reflects the period last set.
    MasterQry->close();
    MasterQry->open();
    // Prepares the grades for the first master row; later rows are handled by the subdetail's
    // beforeRun.
    AbreDetalhe();
}

void TfrmRelCantinhoUnidadeDesbravador::QRBand3BeforePrint()
{
    auto* foto = QuickRep1.find<rpt::Picture>(QStringLiteral("imgDesbravador"));
    // Without a current member row, an empty key is passed rather than reading the key field.
    const QString chave =
        DM->Desbravador->isEmpty() ? QString() : DM->DesbravadoridDesbravador->displayText();
    CarregaFotoDesbravador(*foto, chave);
}

// The grades of the master row's sheet (none without a master row).
void TfrmRelCantinhoUnidadeDesbravador::AbreDetalhe()
{
    // The query is closed before rebinding so that the new key takes effect when it reopens.
    DetailQry->close();
    // isActive is checked first, so a closed master is never asked for emptiness or its field; 0
    // is then bound in place of a key.
    const bool temFicha = MasterQry->isActive() && !MasterQry->isEmpty();
    DetailQry->query().bindInt(
        QStringLiteral("idfichaavaliacao"),
        temFicha ? MasterQry->findField(QStringLiteral("idfichaavaliacao"))->asInteger() : 0);
    DetailQry->open();
}

void TfrmRelCantinhoUnidadeDesbravador::Visualizar()
{
    AbreRelatorio(QuickRep1);
}
