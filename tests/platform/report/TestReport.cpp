/*
 * Builds the report that report tests render and runs outside programs for them. buildTestReport
 * lays out a landscape report over the rows in TestFields, with a title, a page header showing the
 * page number, and column labels above a line. It adds a group on grupo whose footer sums valor, a
 * numbered detail band per row, a summary total and a page footer with a product label and the
 * generation date and time. fixedNow gives one unchanging moment, and runProgram returns a
 * program's standard output or an empty string.
 */
#include "TestReport.h"

#include "platform/report/Fonts.h"

#include <QProcess>

using namespace rpt;

QDateTime fixedNow()
{
    // Returns the same moment on every call, so output built from it does not depend on when a
    // test runs.
    return QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15));
}

std::unique_ptr<Report> buildTestReport(const TestFields& f)
{
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Relatório de Teste");
    report->page.orientation = QPageLayout::Landscape;
    report->setRows(f.rows);

    Band* title = report->addBand(BandType::Title, "Titulo", 50);
    Label* titulo = title->addLabel("lbTitulo", QRectF(0, 5, 700, 30), "RELATÓRIO DE TESTE — Ação e Coração");
    titulo->font = reportFont("Verdana", 14, true);

    Band* header = report->addBand(BandType::PageHeader, "Cabecalho", 30);
    header->addLabel("lbCabecalho", QRectF(0, 5, 400, 20), "Clube de Desbravadores")->font =
        reportFont("Verdana", 10, true);
    header->addSystemData("sdPagina", QRectF(900, 5, 100, 20), SystemDataKind::PageNumber, "Página ");

    Band* columns = report->addBand(BandType::ColumnHeader, "Colunas", 20);
    columns->addLabel("lbNumero", QRectF(0, 2, 40, 16), "Nº");
    columns->addLabel("lbNome", QRectF(50, 2, 300, 16), "Nome");
    columns->addLabel("lbValor", QRectF(400, 2, 100, 16), "Valor");
    columns->addShape("shColunas", QRectF(0, 18, 1046, 2), ShapeType::HorizontalLine);

    GroupHeader* group = report->addGroup("GrupoCab", 20);
    // The group is keyed on the grupo value read through f, and its header text shows the same
    // field.
    group->expression = f.value("grupo");
    group->addDataText("dtGrupo", QRectF(0, 2, 200, 16), f.text("grupo"));
    Band* groupFooter = group->addFooter("GrupoRod", 20);
    groupFooter->addLabel("lbSomaGrupo", QRectF(50, 2, 300, 16), "Soma do grupo");
    // This footer adds valor for the rows of its group, while the summary's sum adds it over all
    // rows.
    groupFooter->addSum("exSomaGrupo", QRectF(400, 2, 100, 16), f.value("valor"), nullptr, true);

    Band* detail = report->addBand(BandType::Detail, "Detalhe", 18);
    detail->addSystemData("sdNumero", QRectF(0, 1, 40, 16), SystemDataKind::DetailNumber);
    detail->addDataText("dtNome", QRectF(50, 1, 300, 16), f.text("nome"));
    detail->addDataText("dtValor", QRectF(400, 1, 100, 16), f.text("valor"));

    Band* summary = report->addBand(BandType::Summary, "Resumo", 40);
    summary->keepWithLastDetail = true;
    summary->addLabel("lbResumo", QRectF(50, 10, 300, 16), "Total geral");
    summary->addSum("exTotal", QRectF(400, 10, 100, 16), f.value("valor"));

    Band* footer = report->addBand(BandType::PageFooter, "Rodape", 36);
    Label* produto = footer->addLabel("lbProduto", QRectF(800, 2, 240, 14), "QVT - Trilhamar");
    produto->font = reportFont("Times New Roman", 8, false, true);
    produto->alignment = Qt::AlignRight | Qt::AlignTop;
    SystemData* gerado = footer->addSystemData("sdGeradoEm", QRectF(700, 18, 340, 14),
                                               SystemDataKind::DateTime, "Relatório gerado em ");
    gerado->font = reportFont("Times New Roman", 8, false, true);
    gerado->alignment = Qt::AlignRight | Qt::AlignTop;
    return report;
}

QString runProgram(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    // An empty string stands for a failed start, a run longer than 60,000 ms or a non-zero exit.
    // Callers cannot tell any of these from a program that printed nothing.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
