/*
 * Checks the program's dialog layer from both sides. A ScriptedDialogs object, queued with
 * answers, file choices and a modal handler, serves ui::ask, ui::inform and ui::dialogs() calls in
 * order and records each question. ui::QtDialogs is driven as a real QMessageBox: a zero-delay
 * timer finds the active modal widget, reads it and presses a key or button. Further tests check
 * that an exception thrown from a click handler ends in an error box while the screen stays
 * usable, and that dates, money and numbers are formatted and parsed the Brazilian way. Any
 * question a test did not queue fails that test, because main installs the strict script for every
 * test.
 */
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Screen.h"
#include "support/ScriptedDialogs.h"
#include "support/widgets.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdexcept>

using ui::Answer;
using ui::Icon;

TEST(DialogSeam, SplitsFilterIntoNameFilters)
{
    // The pipe-separated filter alternates a description and a pattern. A description that already
    // holds its pattern in parentheses is kept as it is and the pattern piece is dropped, so four
    // pieces give two name filters.
    EXPECT_EQ(ui::nameFilters("JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg"),
              QStringList({"JPEG Image File (*.jpg)", "JPEG Image File (*.jpeg)"}));
    // A description without a parenthesised pattern gets its pattern appended, so "Banco de Dados"
    // and "*.mdb" become the single filter "Banco de Dados (*.mdb)".
    EXPECT_EQ(ui::nameFilters("Banco de Dados|*.mdb"), QStringList({"Banco de Dados (*.mdb)"}));
}

TEST(DialogSeam, ScriptAnswersInOrderAndRecordsEveryQuestion)
{
    testkit::ScriptedDialogs script;
    // answer returns the script, so the calls chain. Answers are used in the order they were
    // queued: No, then Yes, then Ok.
    script.answer(Answer::No).answer(Answer::Yes).answer(Answer::Ok);
    // ask turns No into false. With no icon given, the question is recorded with Icon::Question
    // and YesNo buttons, as the checks below show.
    EXPECT_FALSE(ui::ask("Deseja salvar os dados digitados?", "Salvar Informações"));
    EXPECT_TRUE(ui::ask("Linha 1\nLinha 2", "Excluir", Icon::Exclamation));
    // inform uses the Ok queued third and records Ok buttons with Icon::Information.
    ui::inform("Pronto.", "Aviso");
    ASSERT_EQ(script.questionCount(), 3);
    EXPECT_EQ(script.questions()[0].text, "Deseja salvar os dados digitados?");
    EXPECT_EQ(script.questions()[0].caption, "Salvar Informações");
    EXPECT_EQ(script.questions()[0].icon, Icon::Question);
    EXPECT_EQ(script.questions()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(script.questions()[1].text, "Linha 1\nLinha 2");
    EXPECT_EQ(script.questions()[1].icon, Icon::Exclamation);
    EXPECT_EQ(script.questions()[2].buttons, ui::Buttons::Ok);
    EXPECT_EQ(script.questions()[2].icon, Icon::Information);
}

TEST(DialogSeam, ScriptHandsFileChoicesAndModalScreens)
{
    testkit::ScriptedDialogs script;
    // The empty choice queued second is what openFile returns, the same as a dialog closed without
    // a file.
    script.chooseFile("/tmp/a.jpg").chooseFile("");
    const QString filter = "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg";
    EXPECT_EQ(ui::dialogs().openPicture("Foto", filter, "/tmp"), "/tmp/a.jpg");
    EXPECT_EQ(ui::dialogs().openFile("Localizar Banco de Dados", "Banco de Dados|*.mdb", "/tmp"), "");
    // The script keeps each filter string unsplit, in call order, so first() is the one given to
    // openPicture.
    EXPECT_EQ(script.fileDialogFilters().first(), filter);

    QString seen;
    // The handler receives the dialog, and the object name is captured to prove which dialog
    // reached it.
    script.onModal([&](QDialog& d) { seen = d.objectName(); });
    auto* dialog = new QDialog;
    dialog->setObjectName("frmTeste");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The QPointer turns null once the dialog is deleted, so it shows whether runModal closed a
    // dialog marked WA_DeleteOnClose.
    QPointer<QDialog> guard(dialog);
    ui::dialogs().runModal(dialog);
    EXPECT_EQ(seen, "frmTeste");
    EXPECT_TRUE(guard.isNull());
}

// The real message box: Portuguese buttons, Esc answers No.
// Every test starts with the strict script in force: a question nobody scripted fails the test
// at once instead of waiting for a click that never comes.
TEST(DialogSeam, AnUnscriptedQuestionFailsTheTestAtOnce)
{
    // EXPECT_NONFATAL_FAILURE catches the failure raised by the strict script and checks that its
    // message holds the caption in brackets followed by the quoted text.
    EXPECT_NONFATAL_FAILURE(ui::ask(QStringLiteral("Deseja continuar?"), QStringLiteral("Teste")),
                            "unexpected question: [Teste] \"Deseja continuar?\"");
    // An unqueued file dialog is reported by its title.
    EXPECT_NONFATAL_FAILURE(ui::dialogs().openFile(QStringLiteral("Abrir"), QString(), QString()),
                            "unexpected file dialog: Abrir");
    // A modal screen without an object name is reported by its class name, QDialog here.
    EXPECT_NONFATAL_FAILURE(
        {
            QDialog screen;
            ui::dialogs().runModal(&screen);
        },
        "unexpected modal screen: QDialog");
}

TEST(DialogSeam, ProgramMessageBoxSaysSimNaoAndEscIsNo)
{
    ui::QtDialogs real;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // message runs the box's own modal loop, so the checks are queued on a zero-delay timer. They
    // run once the box is the active modal widget, collect its button texts and icon, then press
    // Esc.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        icon = box->icon();
        // Esc closes the box with Answer::No, the value checked after message returns.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    const Answer answer =
        real.message({"Deseja sair?", "Sair do Sistema", Icon::Question, ui::Buttons::YesNo});
    EXPECT_EQ(answer, Answer::No);
    // Sorting makes the check independent of the order in which the style lays out the buttons.
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Não", "Sim"}));
    EXPECT_EQ(icon, QMessageBox::Question);

    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->buttons().first()->text(), "OK");
        // Icon::Stop shows as QMessageBox::Critical, and clicking the single OK button gives
        // Answer::Ok.
        box->buttons().first()->click();
    });
    EXPECT_EQ(real.message({"Falhou.", "Trilhamar", Icon::Stop, ui::Buttons::Ok}), Answer::Ok);
}

// Enter answers the question's default button: Yes unless the question says No.
TEST(DialogSeam, ProgramMessageBoxEnterPressesTheDefaultAnswer)
{
    // Each pass builds a new QtDialogs and a new box, so one pass's default button cannot carry
    // into the next.
    for (const Answer byDefault : {Answer::Yes, Answer::No}) {
        ui::QtDialogs real;
        QString pressed;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            ASSERT_NE(box->defaultButton(), nullptr);
            pressed = box->defaultButton()->text();
            // Return presses the box's default button. The answer must equal byDefault, and the
            // pressed text must be the matching Portuguese label.
            QTest::keyClick(box, Qt::Key_Return);
        });
        // The fifth field is the default answer, which picks the button Return presses.
        ui::Question q{"Deseja gravar?", "Registro Alterado por Outro Programa", Icon::Exclamation,
                       ui::Buttons::YesNo, byDefault};
        EXPECT_EQ(real.message(q), byDefault);
        EXPECT_EQ(pressed, byDefault == Answer::Yes ? "Sim" : "Não");
    }
}

TEST(DialogSeam, ProgramMessageBoxBreaksLinesAtACarriageReturn)
{
    ui::QtDialogs real;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->buttons().first()->click();
    });
    // A lone carriage return in the text is shown as a newline, so the box's text differs from the
    // text passed in.
    real.message({QStringLiteral("Digite apenas números.\rTente novamente."),
                  QStringLiteral("Valor Inválido"), Icon::Exclamation, ui::Buttons::Ok});
    EXPECT_EQ(shown, QStringLiteral("Digite apenas números.\nTente novamente."));
}

TEST(ErrorGuard, ExceptionFromClickHandlerShowsErrorBoxAndScreenStaysUsable)
{
    // The Ok answers the error box raised by the throwing handler. Without it, the strict script
    // would fail the test.
    testkit::ScriptedDialogs script;
    script.answer(Answer::Ok);
    ui::Screen screen;
    // Closing must not delete a screen that lives on the stack.
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.setBackground("area", "Teste");
    auto* faulty =
        ui::createPictureButton(&screen, "btFalha", "Falha", ui::ButtonLook::Normal, {10, 600, 105, 22});
    auto* good =
        ui::createPictureButton(&screen, "btBom", "Bom", ui::ButtonLook::Normal, {120, 600, 105, 22});
    int goodClicks = 0;
    // The exception leaves the slot inside Qt's event delivery. The program's application class
    // turns its what() into a Stop box with Ok buttons, captioned with the application name that
    // main sets.
    QObject::connect(faulty, &ui::Picture::clicked,
                     [] { throw std::runtime_error("Valor inválido para o campo"); });
    QObject::connect(good, &ui::Picture::clicked, [&] { ++goodClicks; });
    screen.show();
    QTest::mouseClick(faulty, Qt::LeftButton);
    ASSERT_EQ(script.questionCount(), 1);
    EXPECT_EQ(script.lastQuestion().text, "Valor inválido para o campo");
    EXPECT_EQ(script.lastQuestion().caption, "Trilhamar");
    EXPECT_EQ(script.lastQuestion().icon, Icon::Stop);
    EXPECT_EQ(script.lastQuestion().buttons, ui::Buttons::Ok);
    // The screen is still visible and the second button still reacts, so the exception neither
    // closed the screen nor blocked it.
    EXPECT_TRUE(screen.isVisible());
    QTest::mouseClick(good, Qt::LeftButton);
    EXPECT_EQ(goodClicks, 1);
}

TEST(RunFormats, DatesAndMoneyAreBrazilian)
{
    // Dates are day/month/year with zero padding. Money uses R$ with dot thousands and comma
    // decimals, so 1234.56 gives "R$ 1.234,56". formatNumber(-15, 2) pads to two decimals:
    // "-15,00".
    EXPECT_EQ(ui::formatDate(QDate(2011, 3, 7)), "07/03/2011");
    EXPECT_EQ(ui::formatMoney(1234.56), "R$ 1.234,56");
    EXPECT_EQ(ui::formatNumber(-15, 2), "-15,00");
    struct Case {
        QString text;
        bool valid;
        QDate date;
    };
    // parseDate accepts only real dd/mm/yyyy dates: 31 February, ISO order and empty text all
    // return false.
    const Case cases[] = {{"07/03/2011", true, QDate(2011, 3, 7)},
                          {"31/12/1999", true, QDate(1999, 12, 31)},
                          {"31/02/2011", false, {}},
                          {"2011-03-07", false, {}},
                          {"", false, {}}};
    for (const Case& c : cases) {
        QDate d;
        EXPECT_EQ(ui::parseDate(c.text, &d), c.valid) << c.text.toStdString();
        if (c.valid) {
            EXPECT_EQ(d, c.date);
        }
    }
    // The default locale's short date format is only required to show the four-digit year.
    EXPECT_EQ(QLocale().toString(QDate(2011, 3, 7), QLocale::ShortFormat).contains("2011"), true);
}

// Passes only when the application has a Qt translation installed that renders Cancel as Cancelar.
TEST(RunFormats, QtDialogsSpeakPortuguese)
{
    // Qt's own texts come from its pt_BR translation.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
}
