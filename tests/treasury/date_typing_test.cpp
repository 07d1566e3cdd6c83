// Dates typed into the treasury screens' pickers as a person types them: the consult lists by
// the dates the pickers show, or the program's message comes and the list stays as it was.
#include "TesourariaFixture.h"
#include "treasury/uFinanceiroCaixa.h"
#include "treasury/uFinanceiroContasPagar.h"

using namespace tesourariatest;

namespace {

class DateTyping : public Tesouraria {
  protected:
    testkit::ScriptedDialogs dialogs;
};

const QString kDateMessage = QStringLiteral("'%1' não é uma data válida.");

} // namespace

// The payables screen opens on 2024 (01/01/2024 to 31/12/2024).
TEST_F(DateTyping, ThePayablesConsultListsByThePeriodThePickersShow)
{
    lancamentos({
        {1, "S", "2023-01-15", "", "1"},
        {2, "S", "2023-03-05", "", "1"},
        {3, "S", "2024-05-01", "", "1"},
        {4, "S", "2026-12-31", "", "1"},
        {5, "S", "2007-06-01", "", "1"},
        {6, "S", "2008-01-01", "", "1"},
    });
    struct Case {
        const char* picker;
        const char* steps;
        QStringList listed; // the rows of 2024 when the consult is refused
        const char* message;
        int messages;
    };
    const Case cases[] = {
        {"datainicio", "tab type:01/01/2023", {"1", "2", "3"}, "", 0},
        {"datafim", "click:4 all type:31122026", {"3", "4"}, "", 0},
        {"datainicio", "click:0 type:05 click:3 type:03 click:6 type:2023 leave", {"2", "3"}, "", 0},
        {"datainicio", "click:8 type:202 leave", {"3"}, "'01/01/202' não é uma data válida.", 2},
        {"datafim",
         "click:0 type:29 click:3 type:02 click:6 type:2023",
         {"3"},
         "'29/02/2023' não é uma data válida.",
         1},
        {"datainicio", "click:8 type:2007", {"3"}, "A data não pode ser anterior a 01/01/2008.", 1},
        // The picker's own first date is taken, and lists what falls on it.
        {"datainicio", "click:8 type:2008", {"6", "1", "2", "3"}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picker) + " " + c.steps);
        delete screen_;
        auto* tela = abre<TfrmContasPagar>();
        auto* picker = tela->findChild<ui::DatePicker*>(c.picker);
        ASSERT_NE(picker, nullptr);
        const int asked = dialogs.questionCount();
        for (int i = 0; i < c.messages; ++i)
            dialogs.answer(ui::Answer::Ok);
        testkit::workPicker(picker, c.steps);
        const QString inicio = tela->datainicio->text(), fim = tela->datafim->text();
        clica("btConsultar");
        ASSERT_EQ(dialogs.questionCount(), asked + c.messages);
        EXPECT_EQ(chaves(tela->DBGrid2), c.listed);
        if (c.messages) {
            EXPECT_EQ(dialogs.lastQuestion().text.toStdString(), c.message);
            EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Stop);
            EXPECT_TRUE(picker->hasFocus());
            continue;
        }
        QDate de, ate;
        ASSERT_TRUE(tela->datainicio->shownDate(&de));
        ASSERT_TRUE(tela->datafim->shownDate(&ate));
        EXPECT_EQ(de.toString("dd/MM/yyyy"), inicio);
        EXPECT_EQ(ate.toString("dd/MM/yyyy"), fim);
    }
}

// The cash screen's forecast is made up to the date its picker shows, which it also prints.
TEST_F(DateTyping, TheCashForecastIsMadeUpToTheDateThePickerShows)
{
    lancamentos({{1, "E", "2024-06-10", "", "10"}, {2, "E", "2024-07-10", "", "20"}});
    struct Case {
        const char* steps;
        const char* date; // the forecast's date afterwards
        const char* income;
        int messages;
    };
    const Case cases[] = {
        {"tab type:30/06/2024", "30/06/2024", "R$ 10,00", 0},
        {"click:1 all type:31072024 leave", "31/07/2024", "R$ 30,00", 0},
        {"click:0 type:31 click:3 type:06", "01/01/1900", "R$ 0,00", 1},
        {"click:8 type:1899 leave", "01/01/1900", "R$ 0,00", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        delete screen_;
        auto* tela = abre<TfrmFinanceiroCaixa>();
        marca(tela->rbPrevisao);
        const int asked = dialogs.questionCount();
        for (int i = 0; i < c.messages; ++i)
            dialogs.answer(ui::Answer::Ok);
        testkit::workPicker(tela->dataCaixa, c.steps);
        const QString shown = tela->dataCaixa->text();
        clica("btConsultar");
        ASSERT_EQ(dialogs.questionCount(), asked + c.messages);
        EXPECT_EQ(tela->lbDtCaixaP->text().toStdString(), c.date);
        EXPECT_EQ(tela->lbEntradaP->text().toStdString(), c.income);
        if (c.messages)
            EXPECT_EQ(dialogs.lastQuestion().text, kDateMessage.arg(shown));
        else
            EXPECT_EQ(shown.toStdString(), c.date);
    }
}
