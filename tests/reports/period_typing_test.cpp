// The period dialogs' date pickers typed into as a person does: reached by Tab or by a click,
// dates typed whole (with or without slashes, over the selected text) or part by part; the report
// is asked for with the picture Visualizar.
#include "reports/uSelecaoPeriodo.h"
#include "reports/uSelecionaUnidadePeriodo.h"
#include "support/Printers.h"
#include "uRelatoriosDiversosFixture.h"

using cantinhotest::UnitCornerFolder;

namespace {

class PeriodTyping : public UnitCornerFolder {
  public:
    void SetUp() override
    {
        UnitCornerFolder::SetUp();
        addUnit(1, "Águias");
        addMember(1, "Ana", 1);
    }
    testkit::ScriptedDialogs dialogs;
};

} // namespace

// The report prints and selects by the period the pickers show, or the date message comes, the
// dialog stays open and there is no report. The dialogs open on May 2024.
TEST_F(PeriodTyping, TheReportUsesThePeriodThePickersShowOrGivesTheDateMessage)
{
    openModule();
    struct Case {
        const char* picker;
        const char* steps;
        QDate used;   // none: the date message and no report
        int messages; // date messages in all (one more when the picker is left)
    };
    const Case cases[] = {
        {"datainicio", "tab type:01/01/2023", {2023, 1, 1}, 0},
        {"datainicio", "tab type:01012023 leave", {2023, 1, 1}, 0},
        {"datainicio", "click:0 type:1/3/2023", {2023, 3, 1}, 0},
        {"datafim", "click:4 all type:31/12/2026", {2026, 12, 31}, 0},
        {"datainicio", "click:0 type:5 click:3 type:3 click:6 type:2023 leave", {2023, 3, 5}, 0},
        {"datainicio", "click:0 type:15", {2024, 5, 15}, 0},
        {"datafim", "click:8 type:2023", {2023, 5, 31}, 0},
        {"datafim", "click:1 type:7 leave", {2024, 5, 7}, 0},
        {"datainicio", "click:4 type:12", {2024, 12, 1}, 0},
        {"datafim", "click:9 type:2025", {2025, 5, 31}, 0},
        {"datafim", "click:0 type:29 click:3 type:02 click:6 type:2023", {}, 1},
        {"datainicio", "click:8 type:202 leave", {}, 2},
        {"datainicio", "click:8 type:1899", {}, 1},
        {"datainicio", "click:8 type:01", {}, 1},
        {"datafim", "click:8 type:01", {}, 1},
    };
    for (const char* dialog : {"unit", "sheet"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(dialog) + " " + c.picker + " " + c.steps);
            QString from, to;       // the pickers' texts when Visualizar is clicked
            QDate fromDate, toDate; // the dates those texts show
            std::optional<rpt::Document> doc;
            bool stillOpen = false;
            const int asked = dialogs.questionCount();
            dialogs.onModal([&](QDialog& d) {
                testkit::waitEvents();
                auto* picker = d.findChild<ui::DatePicker*>(QString::fromLatin1(c.picker));
                ASSERT_NE(picker, nullptr);
                for (int i = 0; i < c.messages; ++i)
                    dialogs.answer(ui::Answer::Ok);
                testkit::workPicker(picker, QString::fromLatin1(c.steps));
                from = d.findChild<ui::DatePicker*>("datainicio")->text();
                to = d.findChild<ui::DatePicker*>("datafim")->text();
                d.findChild<ui::DatePicker*>("datainicio")->shownDate(&fromDate);
                d.findChild<ui::DatePicker*>("datafim")->shownDate(&toDate);
                if (!c.used.isValid())
                    EXPECT_EQ(picker->text(), c.picker == std::string("datainicio") ? from : to);
                else
                    dialogs.onPreview(testkit::capture(&doc));
                testkit::clickPicture(&d, QStringLiteral("btVisualizar"));
                testkit::waitEvents();
                stillOpen = d.isVisible();
            });
            if (QString(dialog) == "unit")
                AbreSelecionaUnidadePeriodo(1);
            else
                AbreSelecaoPeriodo();
            testkit::waitEvents();
            ASSERT_EQ(dialogs.questionCount(), asked + c.messages);
            if (!c.used.isValid()) {
                EXPECT_FALSE(doc.has_value());
                EXPECT_TRUE(stillOpen);
                const QString shown = c.picker == std::string("datainicio") ? from : to;
                EXPECT_EQ(dialogs.lastQuestion().text,
                          QStringLiteral("'%1' não é uma data válida.").arg(shown));
                EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Stop);
                continue;
            }
            ASSERT_TRUE(doc.has_value());
            EXPECT_EQ(c.picker == std::string("datainicio") ? fromDate : toDate, c.used);
            const bool unit = QString(dialog) == "unit";
            EXPECT_EQ(text(*doc, unit ? "QRLabel3" : "qrPeriodoInicio"), fromDate.toString("dd/MM/yyyy"));
            EXPECT_EQ(text(*doc, unit ? "QRLabel4" : "qrPeriodoFim"), toDate.toString("dd/MM/yyyy"));
            if (unit) {
                EXPECT_EQ(DataInicioSQL, fromDate.toString("MM/dd/yyyy"));
                EXPECT_EQ(DataFimSQL, toDate.toString("MM/dd/yyyy"));
            }
        }
    }
}
