// A printout's preview and a PDF saved from it carry the printout's name as their title.
#include "ReportsFixture.h"
#include "reports/URelCantinhoUnidadeDesbravador.h"
#include "reports/uCronogramaImpressao.h"
#include "reports/uCronogramaRelatorioImpressao.h"
#include "reports/uDesempenhoImpressao.h"
#include "reports/uFinanceiroContasPagarImpressao.h"
#include "reports/uMensalidadeBoletoImpressao.h"
#include "reports/uPatrimonioImpressao.h"
#include "reports/uRelUnidadeDesbravadores.h"
#include "reports/uRelatorioFinanceiroImpressao.h"
#include "reports/uRelatorioGeralImpressao.h"
#include "reports/uUnidadePontuacaoImpressao.h"
#include "reports/uVisitaImpressao.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using reportstest::ReportFolder;

namespace {

// Runs `pdfinfo` on the file, waits up to 30 s and searches its output line by line for "Title:".
// Returns the rest of that line trimmed, or an empty string when no such line was printed.
QString pdfTitle(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Title:\\s*(.*)$"), QRegularExpression::MultilineOption)
            .match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// Adds club 1 before `openModule` so the printouts' headers have a club row to read.
class SavedPdf : public ReportFolder {
  public:
    void SetUp() override
    {
        ReportFolder::SetUp();
        sql("INSERT INTO tb_clube (idClube, Nome) VALUES (1, 'Águias do Vale')");
        openModule();
    }
};

// The title a printout must carry, with a callable that opens its preview.
struct Printout {
    const char* title;
    std::function<void()> open;
};

// The printouts that take no title of their own, each opened as its screen opens it.
std::vector<Printout> printouts()
{
    // One period, all of 2024, shared by the performance and unit points printouts.
    static const PeriodoRelatorio periodo{QDate(2024, 1, 1), QDate(2024, 12, 31)};
    return {

        {"Relatório de Visitação", [] { TfrmVisitaImpressao().Visualizar(); }},
        {"Calendário de Atividades", [] { TfrmCronogramaImpressao(2024).Visualizar(); }},
        {"Relatório de Atividade",
         [] { TfrmCronogramaRelatorioImpressao(QStringLiteral("001")).Visualizar(); }},
        {"Patrimônio do Clube", [] { TfrmPatrimonioImpressao().Visualizar(); }},
        {"Ficha de Avaliação",
         [] {
             TfrmRelCantinhoUnidadeDesbravador ficha;
             // The sheet query is filled for member 1 over 2024 before the preview, as the screen
             // does.
             ConsultaFichasDesbravador(*ficha.MasterQry, 1, QDate(2024, 1, 1), QDate(2024, 12, 31));
             ficha.Visualizar();
         }},
        {"Relatório de Desempenho", [] { TfrmDesempenhoImpressao(periodo).Visualizar(); }},
        {"Pontuação da Unidade", [] { TfrmUnidadePontuacao(periodo).Visualizar(); }},
        {"Desbravadores da Unidade", [] { TfrmRelUnidadeDesbravadores().Visualizar(); }},
        {"Relatório Financeiro",
         [] {
             VisualizarRelatorioFinanceiro({true, QDate(2024, 12, 31)});
         }},
        {"Contas a Receber",
         [] {
             DadosListaContas dados;
             // With `tipo` 2 the accounts list is expected to be titled "Contas a Receber".
             dados.tipo = 2;
             VisualizarListaContas(dados);
         }},
        {"Boletos de Mensalidade", [] { TfrmMensalidadeBoletoImpressao(DadosBoletos()).Visualizar(); }},
        {"Relatório Geral",
         [] {
             DadosRelatorioGeral dados;
             dados.inicio = QDate(2024, 1, 1);
             dados.fim = QDate(2024, 12, 31);
             TfrmRelatorioGeralImpressao(dados).Visualizar();
         }},
    };
}

// Each printout is saved to its own numbered file in the temporary folder, so a failure cannot
// read the previous case's PDF.
TEST_F(SavedPdf, CarriesThePrintoutsNameAsItsTitle)
{
    const std::vector<Printout> cases = printouts();
    QTemporaryDir dir;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const QString path = dir.filePath(QStringLiteral("relatorio%1.pdf").arg(++n));
        bool saved = false;
        testkit::ScriptedDialogs dialogs;
        // `chooseFile` answers the save dialog with `path`. The preview handler saves through the
        // preview window and records whether that succeeded.
        dialogs.chooseFile(path);
        dialogs.onPreview([&](QWidget& w) {
            auto* preview = dynamic_cast<rpt::PreviewWindow*>(&w);
            ASSERT_NE(preview, nullptr);
            saved = preview->saveAsPdf();
        });
        c.open();
        // `saved` stays false when no preview appeared, so a printout that never opens fails here
        // rather than at the title check.
        ASSERT_TRUE(saved);
        EXPECT_EQ(pdfTitle(path), QString::fromUtf8(c.title));
    }
}

TEST_F(SavedPdf, ThePreviewWindowIsTitledWithThePrintoutsName)
{
    for (const Printout& c : printouts()) {
        SCOPED_TRACE(c.title);
        QString title;
        testkit::ScriptedDialogs dialogs;
        // The title is read from the preview window as it is shown.
        dialogs.onPreview([&](QWidget& w) { title = w.windowTitle(); });
        c.open();
        EXPECT_EQ(title, QString::fromUtf8(c.title));
    }
}

} // namespace
