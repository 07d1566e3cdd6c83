// Opens every screen of the menu on a club's file through the program's own wiring, runs each
// screen's consult and builds each printout's preview; one line per item with its time, the SQL
// statements it ran and the pages laid out, then the peak memory. For the longest printouts it also
// times what the user waits for in their preview: the middle page, going back 40 pages from the end,
// saving the whole printout as PDF and printing it to a PDF file, beside the floor: the same pages
// painted straight onto a PDF writer.
//   bench_screens <clube.mdb> [screen...]   (screens by class name, e.g. TfrmLancamento: only those)
// The file is copied into a temporary program folder; the original is never written. A step that
// cannot find the screen or control it names stops the run with an error naming it (exit status 1).
#include "bench/screens/Lookup.h"
#include "data/uTabelas.h"
#include "platform/db/Connection.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/ComboEscolha.h"
#include "shell/Programa.h"
#include "shell/Telas.h"
#include "shell/uMenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <sqlite3.h>

namespace {

// Statements run on the program's connection, counted by the engine's trace.
quint64 statementsRun = 0;

int countStatement(unsigned, void*, void*, void*)
{
    ++statementsRun;
    return 0;
}

quint64 statements()
{
    return statementsRun;
}

// Every connection opened from here on is counted, the program's start included.
int traceConnection(sqlite3* db, const char**, const struct sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, countStatement, nullptr);
    return SQLITE_OK;
}

QString peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return QString::fromLatin1(line.mid(6).trimmed());
    return QStringLiteral("?");
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// One measured item: from start() to stop(), with the statements run meanwhile.
struct Measure {
    QElapsedTimer timer;
    quint64 firstStatement = 0;
    void start()
    {
        firstStatement = statements();
        timer.start();
    }
    void print(const QString& what, int pages = -1) const
    {
        printTime(what, double(timer.nsecsElapsed()) / 1e9, pages);
    }
    void printTime(const QString& what, double seconds, int pages = -1) const
    {
        const QString pageText = pages >= 0 ? QString::number(pages) : QStringLiteral("-");
        std::printf("%-58s %8.3f s %8llu SQL %6s pág.\n", qPrintable(what), seconds,
                    static_cast<unsigned long long>(statements() - firstStatement), qPrintable(pageText));
        std::fflush(stdout);
    }
};

// Ends the run with the error: what follows would be timed on a screen not as the step meant it.
QString benchFolder; // the temporary program folder, removed on the way out
[[noreturn]] void stop(const QString& why)
{
    std::fflush(stdout);
    std::fprintf(stderr, "bench_screens: %s\n", qPrintable(why));
    if (!benchFolder.isEmpty())
        QDir(benchFolder).removeRecursively();
    std::_Exit(1);
}

void click(QWidget& root, const QString& name)
{
    bench::click(root, name);
    settle();
}

// A page drawn with nothing but Qt's calls: each text line, line, rectangle and picture.
void drawBare(QPainter& painter, const rpt::Page& page, double fontFactor)
{
    QFont current;
    for (const rpt::PlacedItem& item : page.items) {
        switch (item.kind) {
        case rpt::ControlKind::Shape:
        case rpt::ControlKind::BandFrame:
            painter.setPen(QPen(item.penColor, item.penWidth, item.penStyle));
            if (item.shape == rpt::ShapeType::Rectangle && item.kind == rpt::ControlKind::Shape)
                painter.drawRect(item.rect);
            else
                painter.drawLine(item.rect.topLeft(), item.rect.topRight());
            break;
        case rpt::ControlKind::Picture:
            painter.drawImage(item.rect, item.picture);
            break;
        default: {
            if (item.text.isEmpty())
                break;
            if (item.font != current) {
                current = item.font;
                QFont font = item.font;
                font.setPointSizeF(font.pointSizeF() * fontFactor);
                painter.setFont(font);
            }
            painter.setPen(item.color);
            double y = item.rect.top();
            for (const QString& line : item.lines()) {
                painter.drawText(QRectF(item.rect.left(), y, item.rect.width(), 16),
                                 int(item.alignment) | Qt::TextDontClip | Qt::TextSingleLine, line);
                y += 16;
            }
            break;
        }
        }
    }
}

// The dialog seam of the benchmark: screens shown and driven at once, previews measured,
// message boxes answered Yes/OK (and printed, since a benchmark should ask none).
class BenchDialogs : public ui::Dialogs {
  public:
    using Driver = std::function<void(QDialog&)>;
    QHash<QString, Driver> drivers; // by the screen's class name
    Measure opening;                // started by whatever opens the next screen
    Measure action;                 // started by a click that lays out a printout
    QString actionName;
    QSet<QString> longest; // printouts whose whole preview, PDF and print are timed
    QString folder;        // where the PDFs are written
    QString openingNote;   // said after the screen's name on its opening line
    bool driving = true;   // false: screens are only opened and closed
    int screensShown = 0;
    int previewsShown = 0;

    ui::Answer message(const ui::Question& q) override
    {
        std::printf("  [mensagem] %s\n", qPrintable(QString(q.text).replace(u'\n', u' ')));
        return q.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    }
    QString openPicture(const QString&, const QString&, const QString&) override { return QString(); }
    QString openFile(const QString&, const QString&, const QString&) override { return QString(); }

    void runModal(QDialog* screen) override
    {
        QPointer<QDialog> guard(screen);
        const bool deleteOnClose = screen->testAttribute(Qt::WA_DeleteOnClose);
        const QString name = QString::fromLatin1(screen->metaObject()->className());
        screen->show();
        settle();
        opening.print(QStringLiteral("abrir %1%2").arg(name, openingNote));
        ++screensShown;
        if (const Driver drive = driving ? drivers.value(name) : Driver()) {
            try {
                drive(*screen);
            } catch (const bench::NotFound& e) {
                stop(QString::fromUtf8(e.what()));
            }
        }
        if (guard && guard->isVisible())
            guard->close();
        settle();
        if (guard && deleteOnClose)
            delete guard.data();
    }

    void showPreview(QWidget* preview) override
    {
        ++previewsShown;
        auto* window = qobject_cast<rpt::PreviewWindow*>(preview);
        if (!window) {
            action.print(QStringLiteral("  visualizar %1").arg(actionName));
            return;
        }
        // The preview shows its first page at once and counts the rest later: both are measured.
        window->pages().page(0);
        action.print(QStringLiteral("  visualizar %1, 1ª página").arg(actionName), 1);
        window->pages().countAll();
        action.print(QStringLiteral("  visualizar %1, todas").arg(actionName), window->pages().count());
        if (longest.contains(actionName))
            timeWholePrintout(*window);
    }

    // What the user waits for in a long preview, and the floor of its PDF.
    void timeWholePrintout(rpt::PreviewWindow& window)
    {
        const int count = window.pages().count();
        Measure m;
        m.start();
        window.showPage(count / 2);
        m.print(QStringLiteral("    ir à página do meio"), 1);

        window.showLastPage();
        double slowest = 0;
        m.start();
        for (int i = 0; i < 40 && window.currentPage() > 0; ++i) {
            QElapsedTimer one;
            one.start();
            window.showPage(window.currentPage() - 1);
            slowest = std::max(slowest, double(one.nsecsElapsed()) / 1e9);
        }
        m.print(QStringLiteral("    voltar 40 páginas do fim"), 40);
        m.printTime(QStringLiteral("    voltar 40 páginas do fim, a mais lenta"), slowest, 1);

        const QString pdf = folder + QStringLiteral("/relatorio.pdf");
        m.start();
        const bool saved = rpt::exportPdf(window.pages(), pdf);
        m.print(QStringLiteral("    salvar em PDF%1").arg(saved ? QString() : QStringLiteral(" (falhou)")),
                count);
        const double savedIn = double(m.timer.nsecsElapsed()) / 1e9;

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder + QStringLiteral("/impresso.pdf"));
        m.start();
        const rpt::PrintOutcome printed = rpt::printReport(window.pages(), &printer);
        m.print(QStringLiteral("    imprimir (em arquivo PDF)%1")
                    .arg(printed == rpt::PrintOutcome::Printed ? QString() : QStringLiteral(" (falhou)")),
                count);
        const double printedIn = double(m.timer.nsecsElapsed()) / 1e9;

        // The floor: the same pages drawn straight onto a PDF writer in a bare loop of Qt's own
        // calls, the time to get each page left out.
        QElapsedTimer painting;
        qint64 paintNs = 0;
        {
            painting.start();
            QPdfWriter writer(folder + QStringLiteral("/direto.pdf"));
            writer.setPageLayout(window.pages().pageSetup().pageLayout());
            QPainter painter(&writer);
            painter.scale(writer.resolution() / rpt::kUnitsPerInch, writer.resolution() / rpt::kUnitsPerInch);
            const double fontFactor = rpt::kUnitsPerInch / writer.logicalDpiY();
            paintNs += painting.nsecsElapsed();
            for (int i = 0; i < count; ++i) {
                const rpt::Page* page = window.pages().page(i);
                if (!page)
                    break;
                painting.start();
                if (i > 0)
                    writer.newPage();
                drawBare(painter, *page, fontFactor);
                paintNs += painting.nsecsElapsed();
            }
            painting.start();
            painter.end();
        }
        paintNs += painting.nsecsElapsed();
        const double floor = double(paintNs) / 1e9;
        m.printTime(QStringLiteral("    páginas pintadas direto no PDF (piso)"), floor, count);
        std::printf("    %-54s %8.2f ×  %8.2f ×\n", "salvar / piso, imprimir / piso", savedIn / floor,
                    printedIn / floor);
        std::fflush(stdout);
    }
    QStringList installedPrinters() override { return {}; }
    bool choosePrinter(QPrinter*, int) override { return false; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return QString(); }
    void warn(const QString& text, const QString&) override
    {
        std::printf("  [aviso] %s\n", qPrintable(QString(text).replace(u'\n', u' ')));
    }

    // A click that opens a screen (its opening is measured by runModal).
    void open(QWidget& root, const QString& control)
    {
        const int before = screensShown;
        opening.start();
        click(root, control);
        if (screensShown == before)
            throw bench::NotFound(QStringLiteral("a tela aberta por %1 da tela %2 não apareceu")
                                      .arg(control, bench::screenName(root)));
    }
    // A click that runs a consult, measured until it returns.
    void consult(QWidget& root, const QString& what, const std::function<void()>& run)
    {
        Measure m;
        m.start();
        run();
        settle();
        m.print(QStringLiteral("  consultar %1").arg(what));
        (void)root;
    }
    // A click that lays out a printout; measured until its preview shows.
    void preview(QWidget& root, const QString& what, const QString& control)
    {
        const int before = previewsShown;
        actionName = what;
        action.start();
        click(root, control);
        if (previewsShown == before)
            throw bench::NotFound(QStringLiteral("a visualização de %1 (%2 da tela %3) não apareceu")
                                      .arg(what, control, bench::screenName(root)));
    }
};

void wire(BenchDialogs& d)
{
    const QDate from(2020, 1, 1), to(2025, 12, 31);

    d.longest = {QStringLiteral("relatório financeiro"), QStringLiteral("lista de contas a receber"),
                 QStringLiteral("lista de contas a pagar")};
    d.drivers.insert(QStringLiteral("TfrmFinanceiroCaixa"), [&d, to](QDialog& s) {
        d.consult(s, QStringLiteral("caixa atual"), [&] { click(s, QStringLiteral("btConsultar")); });
        click(s, QStringLiteral("rbPrevisao"));
        bench::setDate(s, QStringLiteral("dataCaixa"), to);
        d.consult(s, QStringLiteral("previsão do caixa"), [&] { click(s, QStringLiteral("btConsultar")); });
        d.preview(s, QStringLiteral("relatório financeiro"), QStringLiteral("btImprimir"));
    });
    const auto contas = [&d, from, to](const QString& nome) {
        return [&d, from, to, nome](QDialog& s) {
            bench::setDate(s, QStringLiteral("datainicio"), from);
            bench::setDate(s, QStringLiteral("datafim"), to);
            d.consult(s, nome, [&] { click(s, QStringLiteral("btConsultar")); });
            d.preview(s, QStringLiteral("lista de ") + nome, QStringLiteral("btImprimir"));
        };
    };
    d.drivers.insert(QStringLiteral("TfrmContasReceber"), contas(QStringLiteral("contas a receber")));
    d.drivers.insert(QStringLiteral("TfrmContasPagar"), contas(QStringLiteral("contas a pagar")));
    d.drivers.insert(QStringLiteral("TfrmMensalidadeSelecionaUnidade"), [&d](QDialog& s) {
        click(s, QStringLiteral("rbTodas"));
        d.preview(s, QStringLiteral("mensalidades, todas as unidades"), QStringLiteral("btImprimir"));
    });
    d.drivers.insert(QStringLiteral("TfrmMensalidadeSelecionaDBV"), [&d](QDialog& s) {
        // The slips of the first member of the list: without a choice nothing prints.
        auto& combo = bench::control<relatorios::ComboEscolha>(s, QStringLiteral("DBLookupComboBox1"));
        if (DM->Desbravador->isEmpty())
            throw bench::NotFound(
                QStringLiteral("nenhum desbravador no arquivo para a tela %1").arg(bench::screenName(s)));
        DM->Desbravador->first();
        combo.choose(DM->DesbravadoridDesbravador->value());
        d.preview(s, QStringLiteral("boletos"), QStringLiteral("btImprimir"));
    });
    d.drivers.insert(QStringLiteral("TfrmRelatorioGeral"), [&d](QDialog& s) {
        d.preview(s, QStringLiteral("relatório geral"), QStringLiteral("btVisualizar"));
    });
    d.drivers.insert(QStringLiteral("TfrmConsultaDesbravador"), [&d](QDialog& s) {
        click(s, QStringLiteral("RadioButton2"));
        auto& edit = bench::control<QLineEdit>(s, QStringLiteral("Edit1"));
        d.consult(s, QStringLiteral("pesquisa por nome"), [&] { edit.setText(QStringLiteral("Silva")); });
        click(s, QStringLiteral("RadioButton3"));
        // The list prints under a chosen unit: the first one, chosen as the user does.
        auto& combo = bench::control<ui::DBLookupComboBox>(s, QStringLiteral("DBLookupComboBox1"));
        if (DM->Unidade->isEmpty())
            throw bench::NotFound(
                QStringLiteral("nenhuma unidade no arquivo para a tela %1").arg(bench::screenName(s)));
        DM->Unidade->first();
        const QVariant unidade = DM->UnidadeidUnidade->value();
        d.consult(s, QStringLiteral("pesquisa por unidade"), [&] {
            combo.choose(unidade);
            emit combo.closeUp();
        });
        d.preview(s, QStringLiteral("desbravadores da unidade"), QStringLiteral("imgImprimir"));
    });
    d.drivers.insert(QStringLiteral("TfrmRelatoriosDiversos"), [&d](QDialog& s) {
        d.open(s, QStringLiteral("imgAniversarioUp"));
        d.open(s, QStringLiteral("imgPontuacaoUnidadeUp"));
        d.open(s, QStringLiteral("imgDesempenhoUp"));
    });
    d.drivers.insert(QStringLiteral("TfrmAniversarios"), [&d](QDialog& s) {
        d.preview(s, QStringLiteral("aniversariantes"), QStringLiteral("imgImprimir"));
    });
    d.drivers.insert(QStringLiteral("TfrmSelecionaUnidadePeriodo"), [&d, from, to](QDialog& s) {
        bench::setDate(s, QStringLiteral("datainicio"), from);
        bench::setDate(s, QStringLiteral("datafim"), to);
        d.preview(s, QStringLiteral("pontuação / desempenho da unidade"), QStringLiteral("btVisualizar"));
    });
    const auto visualizar = [&d](const QString& nome, const QString& controle) {
        return [&d, nome, controle](QDialog& s) { d.preview(s, nome, controle); };
    };
    d.drivers.insert(QStringLiteral("TfrmDesbravador"),
                     visualizar(QStringLiteral("ficha do desbravador"), QStringLiteral("btVisualizar")));
    d.drivers.insert(QStringLiteral("TfrmClube"),
                     visualizar(QStringLiteral("nosso clube"), QStringLiteral("btVisualizar")));
    d.drivers.insert(QStringLiteral("TfrmEspecialidade"),
                     visualizar(QStringLiteral("especialidades"), QStringLiteral("btVisualizar")));
    d.drivers.insert(QStringLiteral("TfrmPatrimonio"),
                     visualizar(QStringLiteral("patrimônio"), QStringLiteral("Image1")));
    d.drivers.insert(QStringLiteral("TfrmLivroAta"),
                     visualizar(QStringLiteral("ata"), QStringLiteral("btVisualizar")));
    d.drivers.insert(QStringLiteral("TfrmVisita"),
                     visualizar(QStringLiteral("visita"), QStringLiteral("btVisualizar")));
    d.drivers.insert(QStringLiteral("TfrmCronograma"), [&d](QDialog& s) {
        d.preview(s, QStringLiteral("calendário"), QStringLiteral("btVisualizar"));
        d.preview(s, QStringLiteral("relatório do calendário"), QStringLiteral("btVisualizarRelatorio"));
    });
    d.drivers.insert(QStringLiteral("TfrmEvento"), [&d](QDialog& s) {
        d.preview(s, QStringLiteral("participantes do evento"), QStringLiteral("btParticipantes"));
        d.preview(s, QStringLiteral("autorizações do evento"), QStringLiteral("btAutorizacao"));
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s <clube.mdb>\n", argv[0]);
        return 2;
    }
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("dados.mdb"));
    if (!folder.isValid() || !QFile::copy(QString::fromLocal8Bit(argv[1]), database)) {
        std::fprintf(stderr, "não foi possível copiar %s\n", argv[1]);
        return 1;
    }
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);

    PrepararAplicacao(app);
    BenchDialogs dialogs;
    dialogs.folder = folder.path();
    benchFolder = folder.path();
    ui::Dialogs* previous = ui::setDialogs(&dialogs);
    wire(dialogs);

    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    Measure start;
    start.start();
    if (!IniciarPrograma(LigarTelas, folder.path())) {
        std::fprintf(stderr, "o programa não abriu %s\n", argv[1]);
        return 1;
    }
    settle();
    start.print(QStringLiteral("início do programa (menu e módulo de dados)"));

    QStringList only;
    for (int i = 2; i < argc; ++i)
        only << QString::fromLocal8Bit(argv[i]);
    QStringList menuScreens;
    for (const TfrmMenu::Item& item : TfrmMenu::itens())
        menuScreens << QString::fromLatin1(item.tela);
    for (const QString& tela : only)
        if (!menuScreens.contains(tela))
            stop(QStringLiteral("a tela %1 não está no menu").arg(tela));
    // The menu's item that opens a screen, found as the user finds it.
    const auto menuItem = [&](const QString& destaque) {
        bench::control<ui::Picture>(*frmMenu, destaque);
        if (!frmMenu->itemLigado(destaque))
            stop(QStringLiteral("o item %1 do menu não abre tela nenhuma").arg(destaque));
    };
    for (const TfrmMenu::Item& item : TfrmMenu::itens()) {
        const QString destaque = QString::fromLatin1(item.destaque);
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(item.tela)))
            continue;
        if (destaque == QLatin1String("imgAtualizaBDUp"))
            continue; // the upgrade replaces the file; it is not a screen to time here
        try {
            menuItem(destaque);
            dialogs.open(*frmMenu, destaque);
        } catch (const bench::NotFound& e) {
            stop(QString::fromUtf8(e.what()));
        } catch (const std::exception& e) {
            std::printf("  [erro] %s: %s\n", qPrintable(destaque), e.what());
        }
    }

    // A save on another table costs the screens that do not show it nothing: each opening
    // with nothing changed, then after a save of the parameters, then after a one-row change
    // of the units made on the program's connection (as the SQL console makes it).
    dialogs.driving = false;
    const auto reopen = [&](const char* note) {
        dialogs.openingNote = QString::fromUtf8(note);
        for (const TfrmMenu::Item& item : TfrmMenu::itens()) {
            const QString tela = QString::fromLatin1(item.tela);
            if (!QStringList{"TfrmFinanceiroCaixa", "TfrmLancamento", "TfrmContasPagar", "TfrmContasReceber"}
                     .contains(tela) ||
                (!only.isEmpty() && !only.contains(tela)))
                continue;
            const QString destaque = QString::fromLatin1(item.destaque);
            menuItem(destaque);
            if (QString::fromUtf8(note).contains(QLatin1String("parâmetros"))) {
                DM->Parametros->edit();
                DM->Parametros->fieldByName(QStringLiteral("DiaVencimentoMensalidade"))
                    ->setAsInteger(
                        DM->Parametros->fieldByName(QStringLiteral("DiaVencimentoMensalidade"))->asInteger() %
                            28 +
                        1);
                DM->Parametros->post();
            } else if (QString::fromUtf8(note).contains(QLatin1String("unidades"))) {
                DM->Conexao->execute(QStringLiteral("UPDATE tb_unidade SET Nome = Nome WHERE idUnidade = "
                                                    "(SELECT min(idUnidade) FROM tb_unidade)"));
            }
            try {
                dialogs.open(*frmMenu, destaque);
            } catch (const bench::NotFound& e) {
                stop(QString::fromUtf8(e.what()));
            } catch (const std::exception& e) {
                std::printf("  [erro] %s: %s\n", qPrintable(destaque), e.what());
            }
        }
    };
    try {
        if (DM && !DM->Parametros->isEmpty()) {
            reopen(" (nada mudou)");
            reopen(" (depois de salvar os parâmetros)");
            reopen(" (depois de alterar uma linha das unidades)");
        }
    } catch (const bench::NotFound& e) {
        stop(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        std::printf("  [erro] %s\n", e.what());
    }
    dialogs.openingNote.clear();

    FinalizarPrograma();
    ui::setDialogs(previous);
    std::printf("%-58s %s\n", "memória de pico", qPrintable(peakMemory()));
    return 0;
}
