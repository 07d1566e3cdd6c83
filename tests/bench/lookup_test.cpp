/*
 * Tests the bench helpers that find a control on a screen by object name and act on it: setting a
 * date through the program's date picker, clicking a button, and fetching a typed control.
 * PeriodScreen builds a dialog whose controls carry the names the helpers look for. Its dates are
 * preset, so a test can tell whether a step wrote anything. The parameterised suite pairs each
 * failing step with the exact bench::NotFound message, which names the control, the screen's class
 * and its object name.
 */
#include "bench/screens/Lookup.h"
#include "platform/ui/Controls.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A screen as the period screens have it: two date pickers, a button and a caption.
struct PeriodScreen {
    // The dialog is declared before the controls because their initialisers pass &screen as
    // parent; the dialog then owns and deletes them.
    QDialog screen;
    ui::DatePicker* inicio = new ui::DatePicker(&screen);
    ui::DatePicker* fim = new ui::DatePicker(&screen);
    QPushButton* consultar = new QPushButton(&screen);
    QLabel* titulo = new QLabel(&screen);
    PeriodScreen()
    {
        screen.setObjectName("TfrmPeriodo");
        inicio->setObjectName("datainicio");
        fim->setObjectName("datafim");
        consultar->setObjectName("btConsultar");
        titulo->setObjectName("lbTitulo");
        // These 2026 dates differ from every date the steps set, so the checks after a failed step
        // show whether a picker was touched.
        inicio->setDate(QDate(2026, 1, 1));
        fim->setDate(QDate(2026, 12, 31));
    }
};

} // namespace

TEST(BenchLookup, DatesAreSetThroughTheProgramsPicker)
{
    PeriodScreen s;
    bench::setDate(s.screen, "datainicio", QDate(2020, 1, 1));
    bench::setDate(s.screen, "datafim", QDate(2025, 12, 31));
    EXPECT_EQ(s.inicio->date(), QDate(2020, 1, 1));
    EXPECT_EQ(s.fim->date(), QDate(2025, 12, 31));
    // The picker shows its date as day/month/year.
    EXPECT_EQ(s.inicio->text(), "01/01/2020");
    EXPECT_EQ(s.fim->text(), "31/12/2025");
}

TEST(BenchLookup, AClickReachesTheNamedButton)
{
    PeriodScreen s;
    int clicks = 0;
    QObject::connect(s.consultar, &QPushButton::clicked, [&] { ++clicks; });
    // One click call must give exactly one clicked signal.
    bench::click(s.screen, "btConsultar");
    EXPECT_EQ(clicks, 1);
}

// Each step that cannot find what it names stops with a message naming the control and the screen.
struct MissingCase {
    const char* name;
    std::function<void(QWidget&)> step;
    const char* said;
};

// Lets googletest print a case by its name in failure output.
void PrintTo(const MissingCase& c, std::ostream* os)
{
    *os << c.name;
}

class BenchLookupMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(BenchLookupMissing, StopsNamingTheControlAndTheScreen)
{
    PeriodScreen s;
    const MissingCase& c = GetParam();
    try {
        c.step(s.screen);
        // Reaching this line means the step threw nothing.
        FAIL() << "the step went on without " << c.said;
    } catch (const bench::NotFound& e) {
        // Both sides are read as UTF-8 because the messages hold accented Portuguese text.
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.said));
    }
    // Nothing was set on the way.
    EXPECT_EQ(s.inicio->date(), QDate(2026, 1, 1));
    EXPECT_EQ(s.fim->date(), QDate(2026, 12, 31));
}

// Each instantiation is named after its case. The last case shows that a date the picker refuses
// is reported with the date as day/month/year, and the date checks after it show the start date
// kept.
INSTANTIATE_TEST_SUITE_P(
    Steps, BenchLookupMissing,
    ::testing::Values(
        MissingCase{"DataSemControle",
                    [](QWidget& w) { bench::setDate(w, "dataCaixa", QDate(2025, 12, 31)); },
                    "controle dataCaixa não encontrado na tela QDialog (TfrmPeriodo)"},
        MissingCase{"DataNumaLegenda", [](QWidget& w) { bench::setDate(w, "lbTitulo", QDate(2025, 12, 31)); },
                    "o controle lbTitulo da tela QDialog (TfrmPeriodo) não é um ui::DatePicker"},
        MissingCase{"CliqueSemBotao", [](QWidget& w) { bench::click(w, "btImprimir"); },
                    "controle btImprimir não encontrado na tela QDialog (TfrmPeriodo)"},
        MissingCase{"CliqueNumaLegenda", [](QWidget& w) { bench::click(w, "lbTitulo"); },
                    "o controle lbTitulo da tela QDialog (TfrmPeriodo) não é clicável"},
        MissingCase{"EdicaoSemControle", [](QWidget& w) { bench::control<QLineEdit>(w, "Edit1"); },
                    "controle Edit1 não encontrado na tela QDialog (TfrmPeriodo)"},
        MissingCase{"DataAntesDoPrimeiroDia",
                    [](QWidget& w) { bench::setDate(w, "datainicio", QDate(1899, 12, 31)); },
                    "o controle datainicio da tela QDialog (TfrmPeriodo) não aceitou a data 31/12/1899"}),
    [](const auto& info) { return std::string(info.param.name); });
