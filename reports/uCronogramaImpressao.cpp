/*
 * Builds the activity calendar for one year. The constructor binds the year into Qry and lays out
 * four bands: a page header with the club heading, a group header that starts again whenever the
 * start month changes, one detail line per item, and a page footer. It then makes Qry the report's
 * dataset and opens it through FormCreate. Two handlers run during printing: the group handler
 * writes the month name, and the detail handler decides whether an item shows an end day.
 * AnosComItens and NomeMes are static, so a caller can list the years and name months without
 * building a report.
 */
#include "reports/uCronogramaImpressao.h"

#include "data/uTabelas.h"
#include "platform/db/Query.h"
#include "platform/report/DataSetBinding.h"
#include "platform/report/Fonts.h"
#include "reports/RelatorioComum.h"

#include <QLocale>

namespace {

const QColor kInfoBk(0xFF, 0xFF, 0xE1); // the tool-tip background

QFont fonte(const QString& familia, double pontos, bool negrito = false)
{
    return rpt::reportFont(familia, pontos, negrito);
}

// A small-integer column of the current row; empty counts as 0.
int numero(ds::DataSet* qry, const QString& coluna)
{
    if (!qry->isActive() || qry->isEmpty())
        return 0;
    ds::Field* f = qry->fieldByName(coluna);
    return f->isNull() ? 0 : int(f->asInteger());
}

QString doisDigitos(int n)
{
    // Pads to width 2 with '0': 5 becomes "05" and 12 stays "12".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString TfrmCronogramaImpressao::NomeMes(const QDateTime& inicio)
{
    // Items without a planned start have no month of their own.
    if (!inicio.isValid())
        return QStringLiteral("SEM DATA PREVISTA");
    // Uses the Brazilian Portuguese stand-alone long month name in upper case; month 3 gives
    // "MARÇO".
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
        .standaloneMonthName(inicio.date().month(), QLocale::LongFormat)
        .toUpper();
}

QList<int> TfrmCronogramaImpressao::AnosComItens()
{
    db::Query q(*DM->Conexao);
    // UNION drops repeated years and ORDER BY 1 sorts them ascending. Example: items starting in
    // 2023 and 2024 plus an undated item stored as 2023 give [2023, 2024].
    q.setSql(QStringLiteral("SELECT YEAR(dataprevistainicio) AS ano FROM main.tb_cronograma WHERE "
                            "dataprevistainicio IS NOT NULL UNION SELECT ano FROM main.tb_cronograma WHERE "
                            "dataprevistainicio IS NULL AND ano IS NOT NULL ORDER BY 1"));
    q.open();
    QList<int> anos;
    for (const auto& linha : q.rows()) {
        if (!linha.value(0).isNull())
            anos.append(linha.value(0).toInt());
    }
    return anos;
}

TfrmCronogramaImpressao::TfrmCronogramaImpressao(int ano)
    : QR(QStringLiteral("QR")), Qry(std::make_unique<ds::QueryDataSet>(DM->Conexao.get()))
{
    QR.jobName = QStringLiteral("Calendário de Atividades");
    Qry->setObjectName(QStringLiteral("Qry"));
    Qry->setSql(QStringList{
        QStringLiteral("SELECT MONTH(dataprevistainicio) as mes, DAY(dataprevistainicio) as "
                       "dia, DAY(dataprevistafim) as diafim, MONTH(dataprevistafim) as mesfim, "
                       "descricao, dataprevistainicio, dataprevistafim"),
        QStringLiteral("FROM main.tb_cronograma"),
        // One year's calendar: the items planned to start in that year. The stored year was
        // written from a list that did not follow the dates; it places only items without a start.
        QStringLiteral(
            "WHERE YEAR(dataprevistainicio) = :ano OR (dataprevistainicio IS NULL AND ano = :ano)"),
        QStringLiteral("ORDER BY 1, DAY(dataprevistainicio) ASC")}
                    .join(QLatin1Char('\n')));
    // The one named value serves both uses of :ano in the WHERE clause.
    Qry->query().bindInt(QStringLiteral("ano"), ano);

    const double largura = QR.page.printableRect().width();

    // Page header: the club and the title.
    rpt::Band* cabecalho = QR.addBand(rpt::BandType::PageHeader, QStringLiteral("QRBand1"), 150);
    cabecalho->beforePrint = [this](rpt::Band&, bool&) { QRBand1BeforePrint(); };
    const CabecalhoClube clube = MontaCabecalhoClube(*cabecalho);
    // The title goes 12 below the club heading, whatever height that heading took.
    rpt::Label* titulo = rotulo(
        *cabecalho, QStringLiteral("QRLabel1"), QRectF(0, clube.altura + 12, largura, 24),
        QStringLiteral("CALENDÁRIO DE ATIVIDADES - %1").arg(ano), fonte(QStringLiteral("Verdana"), 13, true));
    titulo->alignment = Qt::AlignHCenter | Qt::AlignTop;

    // A new group whenever the month of the planned start changes.
    rpt::GroupHeader* grupo = QR.addGroup(QStringLiteral("QRGroup1"), 44);
    // Groups break on the mes column, so Qry's ORDER BY, month first, is what keeps each month in
    // one group.
    grupo->setExpression(Qry.get(), QStringLiteral("mes"));
    grupo->beforePrint = [this](rpt::Band&, bool&) { QRGroup1BeforePrint(); };
    rpt::Shape* caixa = grupo->addShape(QStringLiteral("QRShape1"), QRectF(0, 4, largura, 38));
    caixa->brushColor = kInfoBk;
    caixa->penColor = QColor(192, 192, 192);
    // The caption is empty at layout time; QRGroup1BeforePrint writes the month name before each
    // group prints.
    rotulo(*grupo, QStringLiteral("QRLabelMes"), QRectF(8, 6, 300, 18), QString(),
           fonte(QStringLiteral("Arial"), 10, true));
    rotulo(*grupo, QStringLiteral("QRLabel2"), QRectF(8, 25, 60, 15), QStringLiteral("DIA"),
           fonte(QStringLiteral("Arial"), 8, true));
    rotulo(*grupo, QStringLiteral("QRLabel3"), QRectF(110, 25, 300, 15), QStringLiteral("ATIVIDADE"),
           fonte(QStringLiteral("Arial"), 8, true));

    // One line per item.
    rpt::Band* detalhe = QR.addBand(rpt::BandType::Detail, QStringLiteral("QRBand4"), 20);
    detalhe->beforePrint = [this](rpt::Band&, bool&) { QRBand4BeforePrint(); };
    const QFont verdana = fonte(QStringLiteral("Verdana"), 8);
    detalhe
        ->addDataText(QStringLiteral("QRDBText1"), QRectF(8, 3, 20, 15),
                      rpt::fieldDisplayText(Qry.get(), QStringLiteral("dia")))
        ->font = verdana;
    rpt::Label* a =
        rotulo(*detalhe, QStringLiteral("QRLabel4"), QRectF(30, 3, 12, 15), QStringLiteral("a"), verdana);
    // The "a" label and the end label start hidden; QRBand4BeforePrint shows them for each line
    // whose end differs from its start.
    a->enabled = false;
    rpt::Label* fim = rotulo(*detalhe, QStringLiteral("QRLabel5"), QRectF(44, 3, 60, 15), QString(), verdana);
    fim->enabled = false;
    detalhe
        ->addDataText(QStringLiteral("QRDBText2"), QRectF(110, 3, largura - 118, 15),
                      rpt::fieldText(Qry.get(), QStringLiteral("descricao")))
        ->font = verdana;

    rpt::Band* rodape = QR.addBand(rpt::BandType::PageFooter, QStringLiteral("QRBand3"), 34);
    MontaRodape(*rodape, VarianteRodape::A, {4});

    QR.setDataSet(Qry.get());
    // The query runs here, when the printout is created, not when it is previewed.
    FormCreate();
}

TfrmCronogramaImpressao::~TfrmCronogramaImpressao() = default;

void TfrmCronogramaImpressao::FormCreate()
{
    Qry->open();
    // The display format can be set only after open, once the fields exist. "00" prints day 5 as
    // "05".
    for (const char* coluna : {"dia", "diafim", "mesfim"})
        Qry->fieldByName(QString::fromLatin1(coluna))->setDisplayFormat(QStringLiteral("00"));
}

void TfrmCronogramaImpressao::QRBand1BeforePrint()
{
    CarregaBrasaoClube(*QR.find<rpt::Picture>(QStringLiteral("imgBrasao")));
}

void TfrmCronogramaImpressao::QRGroup1BeforePrint()
{
    ds::Field* inicio = Qry->fieldByName(QStringLiteral("dataprevistainicio"));
    // Reads the current row, which is the first item of the group. An empty dataset or a missing
    // start gives the "no date" heading.
    QR.find<rpt::Label>(QStringLiteral("QRLabelMes"))->caption =
        NomeMes(Qry->isEmpty() || inicio->isNull() ? QDateTime() : inicio->asDateTime());
}

void TfrmCronogramaImpressao::QRBand4BeforePrint()
{
    const int dia = numero(Qry.get(), QStringLiteral("dia"));
    const int mes = numero(Qry.get(), QStringLiteral("mes"));
    const int diaFim = numero(Qry.get(), QStringLiteral("diafim"));
    const int mesFim = numero(Qry.get(), QStringLiteral("mesfim"));
    rpt::Label* a = QR.find<rpt::Label>(QStringLiteral("QRLabel4"));
    rpt::Label* fim = QR.find<rpt::Label>(QStringLiteral("QRLabel5"));
    // Example: start 05/03 and end 07/03 print "05 a 07". An end on 02/04 prints "05 a 02/04". An
    // end on the start day hides both labels. An undated item has every value 0, so it counts as
    // one day.
    const bool umDia = diaFim == dia && mesFim == mes;
    a->enabled = !umDia;
    fim->enabled = !umDia;
    if (umDia)
        return;
    fim->caption =
        mesFim != mes ? doisDigitos(diaFim) + QLatin1Char('/') + doisDigitos(mesFim) : doisDigitos(diaFim);
}

void TfrmCronogramaImpressao::Visualizar()
{
    AbreRelatorio(QR);
}
