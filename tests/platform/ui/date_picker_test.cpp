// The date picker worked as a person does: dates typed whole or part by part, with or without
// slashes; text it cannot read; clicks anywhere on it.
#include "TestScreen.h"
#include "support/Printers.h"
#include "support/ScriptedDialogs.h"
#include "support/widgets.h"

#include <QCalendarWidget>
#include <QLineEdit>

using testkit::ScriptedDialogs;
using uitest::ScreenTest;

namespace {

// A picker on the test screen showing 01/05/2024, after an edit that Tab leaves for it.
ui::DatePicker* placePicker(QWidget* screen)
{
    ui::make<ui::Edit>(screen, "Edit1", {600, 114, 150, 22})->show();
    auto* picker = ui::make<ui::DatePicker>(screen, "datainicio", {600, 150, 150, 22});
    picker->setDate(QDate(2024, 5, 1));
    picker->show();
    return picker;
}

} // namespace

TEST_F(ScreenTest, ADatePickerUsesTheDateItShowsOrGivesTheDateMessage)
{
    open();
    struct Case {
        const char* steps;
        const char* shown; // the picker's text once left
        QDate used;        // none: the date message when it is left
    };
    const Case cases[] = {
        {"tab type:01/01/2023 leave", "01/01/2023", {2023, 1, 1}},
        {"tab type:01012023 leave", "01/01/2023", {2023, 1, 1}},
        {"tab type:1/5/2023 leave", "01/05/2023", {2023, 5, 1}},
        {"click:0 type:1/3/2025 leave", "01/03/2025", {2025, 3, 1}},
        {"click:4 type:3/2025 leave", "01/03/2025", {2025, 3, 1}},
        {"click:0 type:1/3/25 leave", "1/3/25", {}},
        {"click:0 type:2/ type:11/ type:1999 leave", "02/11/1999", {1999, 11, 2}},
        {"click:4 all type:31/12/2026 leave", "31/12/2026", {2026, 12, 31}},
        {"click:8 all type:31122026 leave", "31/12/2026", {2026, 12, 31}},
        {"click:0 type:15 click:3 type:11 click:6 type:2019 leave", "15/11/2019", {2019, 11, 15}},
        {"click:1 type:3 leave", "03/05/2024", {2024, 5, 3}},
        {"click:4 type:7 leave", "01/07/2024", {2024, 7, 1}},
        {"click:9 type:2026 leave", "01/05/2026", {2026, 5, 1}},
        {"click:0 type:29 click:3 type:02 click:6 type:2024 leave", "29/02/2024", {2024, 2, 29}},
        {"click:0 type:29 click:3 type:02 click:6 type:2023 leave", "29/02/2023", {}},
        {"click:0 type:31 click:3 type:04 leave", "31/04/2024", {}},
        {"click:8 type:01 leave", "01/05/01", {}},
        {"click:8 type:202 leave", "01/05/202", {}},
        {"click:8 type:1899 leave", "01/05/1899", {}},
        {"click:8 type:1900 leave", "01/05/1900", {1900, 5, 1}},
        {"click:0 type:00 leave", "00/05/2024", {}},
        // A whole date typed after a click into any part is that date; fewer digits than a date
        // fill on from the part clicked, and never spill into a part they were not typed into.
        {"click:1 type:14022026 leave", "14/02/2026", {2026, 2, 14}},
        {"click:4 type:14022026 leave", "14/02/2026", {2026, 2, 14}},
        {"click:8 type:14022026 leave", "14/02/2026", {2026, 2, 14}},
        {"click:4 type:022026 leave", "01/02/2026", {2026, 2, 1}},
        {"click:4 type:0220 leave", "01/02/20", {}},
        {"click:4 type:1402202 leave", "14/02/202", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        ui::DatePicker* picker = placePicker(screen);
        {
            ScriptedDialogs script;
            if (!c.used.isValid())
                script.answer(ui::Answer::Ok);
            testkit::workPicker(picker, c.steps);
            EXPECT_FALSE(picker->hasFocus());
            EXPECT_EQ(picker->text(), c.shown);
            QDate used;
            EXPECT_EQ(picker->shownDate(&used), c.used.isValid());
            if (c.used.isValid()) {
                EXPECT_EQ(used, c.used);
                EXPECT_EQ(picker->date(), c.used);
                EXPECT_EQ(script.questionCount(), 0);
            } else {
                ASSERT_EQ(script.questionCount(), 1);
                EXPECT_EQ(script.lastQuestion().text, QString("'%1' não é uma data válida.").arg(c.shown));
                EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Stop);
            }
        }
        delete picker;
        delete screen->findChild<ui::Edit*>("Edit1");
    }
}

// A picker's first date is taken, typed or chosen on its calendar; the day before is refused.
TEST_F(ScreenTest, ADatePickerTakesItsFirstDateAndRefusesTheDayBefore)
{
    open();
    ui::DatePicker* picker = placePicker(screen);
    picker->setMinimumDate(QDate(2008, 1, 1));
    const struct {
        const char* steps;
        QDate read; // none: refused with the message
    } cases[] = {
        {"tab all type:01012008", {2008, 1, 1}},
        {"tab all type:31122007", {}},
        {"tab all type:02012008", {2008, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        testkit::workPicker(picker, c.steps);
        ScriptedDialogs script;
        if (!c.read.isValid())
            script.answer(ui::Answer::Ok);
        QDate read;
        EXPECT_EQ(picker->readDate(&read), c.read.isValid());
        if (c.read.isValid()) {
            EXPECT_EQ(read, c.read);
        } else {
            ASSERT_EQ(script.questionCount(), 1);
            EXPECT_EQ(script.lastQuestion().text.toStdString(), "A data não pode ser anterior a 01/01/2008.");
        }
    }
    // The calendar it drops down starts on that first date too.
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_F4);
    testkit::waitEvents();
    auto* calendar = picker->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->minimumDate(), QDate(2008, 1, 1));
    calendar->close();
}

// A date the picker shows is the one it gives while it still has the focus, as soon as it is typed.
TEST_F(ScreenTest, ADatePickerGivesTheDateTypedBeforeItIsLeft)
{
    open();
    ui::DatePicker* picker = placePicker(screen);
    testkit::workPicker(picker, "tab all type:07032011");
    ASSERT_TRUE(picker->hasFocus());
    EXPECT_EQ(picker->date(), QDate(2011, 3, 7));
    testkit::workPicker(picker, "click:8 type:20");
    QDate used;
    EXPECT_FALSE(picker->shownDate(&used)); // "07/03/20": no date yet
}

// A click anywhere on a picker, its top and bottom rows included, with or without the focus, only
// places the cursor or selects a part: the date stays as it was.
TEST_F(ScreenTest, AClickOnADatePickerNeverChangesItsDate)
{
    open();
    ui::DatePicker* picker = placePicker(screen);
    QLineEdit* text = testkit::pickerText(picker);
    ASSERT_NE(text, nullptr);
    const int h = picker->height();
    for (int position : {0, 1, 4, 8, 9}) {
        const int x = text->mapTo(picker, testkit::cursorSpot(text, position)).x();
        for (int y : {0, 1, 2, h / 2, h - 3, h - 2, h - 1}) {
            for (bool focused : {false, true}) {
                SCOPED_TRACE(std::to_string(position) + " at " + std::to_string(y) +
                             (focused ? " focused" : " unfocused"));
                if (focused)
                    picker->setFocus();
                else
                    screen->DBEdit2->setFocus();
                for (int i = 0; i < 3; ++i)
                    testkit::clickAt(picker, QPoint(x, y));
                testkit::waitEvents(1);
                EXPECT_EQ(picker->date(), QDate(2024, 5, 1));
                EXPECT_EQ(picker->text(), "01/05/2024");
            }
        }
    }
}
