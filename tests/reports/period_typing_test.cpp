// The period dialogs' date pickers typed into as a person does: a click into the day, month or
// year, then digits.
#include "reports/uSelecaoPeriodo.h"
#include "reports/uSelecionaUnidadePeriodo.h"
#include "uRelatoriosDiversosFixture.h"

#include <QLineEdit>
#include <QTest>

using cantinhotest::UnitCornerFolder;

namespace {

class PeriodTyping : public UnitCornerFolder {
  public:
    void SetUp() override
    {
        UnitCornerFolder::SetUp();
        addUnit(1, "Águias");
    }
    testkit::ScriptedDialogs dialogs;
};

// A spot where a click puts the picker's cursor at that place of "dd/mm/yyyy".
QPoint spot(QLineEdit* text, int position)
{
    QVector<int> xs;
    for (int x = 0; x < text->width(); ++x)
        if (text->cursorPositionAt(QPoint(x, text->height() / 2)) == position)
            xs << x;
    return QPoint(xs.isEmpty() ? 0 : xs[xs.size() / 2], text->height() / 2);
}

} // namespace

TEST_F(PeriodTyping, DigitsTypedIntoThePartClickedChangeIt)
{
    openModule();
    db::setClock([] { return QDateTime(QDate(2024, 5, 15), QTime(10, 0)); });
    struct Case {
        const char* dialog;
        const char* picker;
        int position; // 0-1 day, 3-4 month, 6-9 year
        const char* typed;
        QDate date;
    };
    const Case cases[] = {
        {"unit", "datainicio", 0, "15", QDate(2024, 5, 15)},
        {"unit", "datainicio", 4, "3", QDate(2024, 3, 1)},
        {"unit", "datafim", 8, "2023", QDate(2023, 5, 31)},
        {"unit", "datafim", 1, "7", QDate(2024, 5, 7)},
        {"sheet", "datainicio", 3, "12", QDate(2024, 12, 1)},
        {"sheet", "datafim", 9, "2025", QDate(2025, 5, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.picker + " " + c.typed);
        QDate shown;
        dialogs.onModal([&](QDialog& d) {
            testkit::waitEvents();
            auto* picker = d.findChild<ui::DatePicker*>(QString::fromLatin1(c.picker));
            ASSERT_NE(picker, nullptr);
            QLineEdit* text = picker->findChild<QLineEdit*>();
            QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, spot(text, c.position));
            testkit::typeText(picker, QString::fromLatin1(c.typed));
            testkit::pressKey(picker, Qt::Key_Tab);
            shown = picker->date();
        });
        if (QString(c.dialog) == "unit")
            AbreSelecionaUnidadePeriodo(1);
        else
            AbreSelecaoPeriodo();
        testkit::waitEvents();
        EXPECT_EQ(shown, c.date);
    }
    db::setClock({});
}

// A year typed short ("01") is refused with the date message when the report is asked for: the
// report never prints a period other than the one the pickers show, and the dialog stays open.
TEST_F(PeriodTyping, AYearTypedShortIsRefusedBeforeAnyReport)
{
    openModule();
    db::setClock([] { return QDateTime(QDate(2024, 5, 15), QTime(10, 0)); });
    for (const char* dialog : {"unit", "sheet"}) {
        for (const char* pickerName : {"datainicio", "datafim"}) {
            SCOPED_TRACE(std::string(dialog) + " " + pickerName);
            QString shownText;
            int previews = -1;
            bool stillOpen = false;
            dialogs.onModal([&](QDialog& d) {
                testkit::waitEvents();
                auto* picker = d.findChild<ui::DatePicker*>(QString::fromLatin1(pickerName));
                ASSERT_NE(picker, nullptr);
                QLineEdit* text = picker->findChild<QLineEdit*>();
                QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, spot(text, 8));
                testkit::typeText(picker, QStringLiteral("01"));
                shownText = picker->text();
                const int before = dialogs.previewCount();
                dialogs.answer(ui::Answer::Ok);
                testkit::clickPicture(&d, QStringLiteral("btVisualizar"));
                testkit::waitEvents();
                previews = dialogs.previewCount() - before;
                stillOpen = d.isVisible();
            });
            const int asked = dialogs.questionCount();
            if (QString(dialog) == "unit")
                AbreSelecionaUnidadePeriodo(1);
            else
                AbreSelecaoPeriodo();
            testkit::waitEvents();
            EXPECT_EQ(previews, 0);
            EXPECT_TRUE(stillOpen);
            ASSERT_EQ(dialogs.questionCount(), asked + 1);
            EXPECT_EQ(dialogs.lastQuestion().text,
                      QStringLiteral("'%1' não é uma data válida.").arg(shownText));
            EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Stop);
        }
    }
    db::setClock({});
}
