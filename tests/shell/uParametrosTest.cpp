// The parameters screen over the data module, checked on the database file afterwards.
#include "shell/uParametros.h"

#include "UpgradeFixture.h"
#include "data/uTabelas.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/widgets.h"

#include <QApplication>
#include <QTest>

using testkit::ScriptedDialogs;

namespace {

// Pictures visible on pnControle while browsing, sorted by name as visiblePictures returns them;
// each button shows either its active picture or its "Off" one, so browsing offers only btEditar.
const QStringList kBrowsing = {"btCancelarOff", "btEditar", "btSalvarOff"};
// While editing, Cancel and Save are active and Edit shows its "Off" picture.
const QStringList kEditing = {"btCancelar", "btEditarOff", "btSalvar"};

// Each test gets a temporary folder with a copy of the shipped empty database and two history
// rows; the data module and the screen are opened on it only when the test calls open().
class Parameters : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The copy must exist before anything else runs; the next line makes it owner read/write
        // whatever the shipped file's permissions are.
        ASSERT_TRUE(QFile::copy(upgradetest::shippedEmptyDatabase(), path()));
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        previousForced_ = IniciarAtualizacaoForcada;
        // The previous hook is kept for TearDown; until then any forced upgrade while the data
        // module opens adds a failure.
        IniciarAtualizacaoForcada = [] { ADD_FAILURE() << "unexpected forced upgrade"; };
        db::Connection c(path());
        // History ids 1 and 2 are what the lookup offers: tb_parametros code 1 shows
        // "MENSALIDADE", and the save test picks id 2.
        c.execute("INSERT INTO tb_lancamento_historico (idLancamentoHistorico, Descricao, Tipo) VALUES "
                  "(1, 'MENSALIDADE', 'E'), (2, 'TAXA DE INSCRIÇÃO', 'E')");
    }
    void TearDown() override
    {
        // The screen is deleted before its data module is released; deleting nullptr is harmless
        // when a test never opened it.
        delete screen;
        LiberarDM();
        IniciarAtualizacaoForcada = previousForced_;
    }

    // The file the data module finds in the folder given to CriarDM.
    QString path() const { return dir_.filePath("dados.mdb"); }
    // Runs the statement on a connection of its own, closed on return, as another program would;
    // the open screen sees the change only when it reads again.
    void sql(const QString& s)
    {
        db::Connection c(path());
        c.execute(s);
    }
    // What another connection reads from the file: "CodigoMensalidade|Dia|Valor" per row.
    QStringList stored()
    {
        // For the row (1, 5, 30) this gives "1|5|30"; an empty cell reads "null".
        return testkit::storedRows(
            path(),
            "SELECT CodigoMensalidade, DiaVencimentoMensalidade, ValorMensalidade FROM tb_parametros");
    }

    // Data module first, then the screen. A failed ASSERT here ends only this helper, and the
    // calling test goes on already failed.
    void open()
    {
        ASSERT_TRUE(CriarDM(dir_.path()));
        screen = new TfrmParametros();
        ASSERT_TRUE(testkit::showScreen(screen));
    }
    void click(const QString& name) { testkit::clickPicture(screen, name); }
    // Only visible pictures, sorted, so the comparison with kBrowsing or kEditing does not depend
    // on child order.
    QStringList visiblePictures()
    {
        QStringList out;
        for (ui::Picture* p : screen->pnControle->findChildren<ui::Picture*>())
            if (p->isVisible())
                out << p->objectName();
        out.sort();
        return out;
    }
    // The screen opened afresh on the row (1, 5, 30), editing it.
    void reopenEditing()
    {
        // Screen and data module both go, so the new ones read the file again rather than a cached
        // row.
        delete screen;
        screen = nullptr;
        LiberarDM();
        // Emptying the table first leaves exactly one row, whatever an earlier case stored.
        sql("DELETE FROM tb_parametros");
        sql("INSERT INTO tb_parametros VALUES (1, 5, 30)");
        open();
        // The row exists, so btEditar puts the dataset in Edit, not Insert.
        click("btEditar");
    }
    void retype(QWidget* edit, const QString& text)
    {
        edit->setFocus();
        // Select all, then Delete, empties the edit so the typed text replaces what was shown
        // instead of being inserted into it; the widget is assumed to be a QLineEdit.
        static_cast<QLineEdit*>(edit)->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        testkit::typeText(edit, text);
    }

    QTemporaryDir dir_;
    TfrmParametros* screen = nullptr;
    std::function<void()> previousForced_;
};

TEST_F(Parameters, TheScreenOpensBrowsingWithOnlyItsThreeButtonsAndTheFocusOnTheToolbar)
{
    sql("INSERT INTO tb_parametros VALUES (1, 5, 30)");
    open();
    EXPECT_EQ(visiblePictures(), kBrowsing);
    QStringList all;
    for (ui::Picture* p : screen->pnControle->findChildren<ui::Picture*>())
        all << p->objectName();
    all.sort();
    EXPECT_EQ(all, (QStringList{"btCancelar", "btCancelarOff", "btEditar", "btEditarOff", "btSalvar",
                                "btSalvarOff"}));
    // pnControle holds the focus while browsing, so no edit takes keys before btEditar.
    EXPECT_EQ(QApplication::focusWidget(), screen->pnControle);
    // Day 5 shows as two digits, "05".
    EXPECT_EQ(screen->DBEdit2->text(), "05");
    EXPECT_EQ(screen->DBLookupComboBox1->currentText(), "MENSALIDADE");
    EXPECT_EQ(screen->SpeedButton2->toolTip().toStdString(), "Cadastrar Histórico");
    EXPECT_NE(testkit::child(screen, "area"), nullptr);
    EXPECT_EQ(testkit::child(screen, "imgFechar")->toolTip().toStdString(), "Fechar o formulário");
}

TEST_F(Parameters, OnAnEmptyTableEditCreatesTheRowAndSaveStoresItWithoutAQuestion)
{
    open();
    // No answers are queued, so any question adds a failure; questionCount checks it again below.
    ScriptedDialogs script; // any question fails the test
    click("btEditar");
    // With no row to edit, btEditar appends one, so the dataset is in Insert.
    EXPECT_EQ(DM->Parametros->state(), ds::State::Insert);
    EXPECT_EQ(visiblePictures(), kEditing);
    EXPECT_EQ(QApplication::focusWidget(), screen->DBEdit2);
    testkit::typeText(screen->DBEdit2, "15");
    screen->DBLookupComboBox1->choose(2);
    // The amount edit already shows text, so it is retyped; the comma is the decimal mark, and
    // "25,50" is stored as 25.5.
    retype(screen->DBEdit1, "25,50");
    click("btSalvar");
    EXPECT_EQ(script.questionCount(), 0);
    EXPECT_EQ(DM->Parametros->state(), ds::State::Browse);
    // Code 2 from the lookup, day 15 as typed, amount 25.5.
    EXPECT_EQ(stored(), QStringList{"2|15|25.5"});
    EXPECT_EQ(visiblePictures(), kBrowsing);
    EXPECT_EQ(QApplication::focusWidget(), screen->pnControle);
}

TEST_F(Parameters, CancelDiscardsTheEditWithoutAQuestion)
{
    sql("INSERT INTO tb_parametros VALUES (1, 5, 30)");
    open();
    ScriptedDialogs script;
    click("btEditar");
    EXPECT_EQ(DM->Parametros->state(), ds::State::Edit);
    retype(screen->DBEdit2, "20");
    click("btCancelar");
    EXPECT_EQ(script.questionCount(), 0);
    EXPECT_EQ(DM->Parametros->state(), ds::State::Browse);
    // Cancel restores the loaded day, "05", not the typed 20.
    EXPECT_EQ(screen->DBEdit2->text(), "05");
    EXPECT_EQ(stored(), QStringList{"1|5|30"});
    EXPECT_EQ(QApplication::focusWidget(), screen->pnControle);
}

TEST_F(Parameters, DueDayAndAmountAreCheckedOnSave)
{
    struct Case {
        const char* day;
        const char* amount;
        const char* message; // nullptr: stored
        const char* stored;
    };
    const Case cases[] = {
        {"0", "30", "O dia de vencimento da mensalidade deve ser um dia entre 1 e 31 (ou ficar em branco).",
         nullptr},
        {"32", "30", "O dia de vencimento da mensalidade deve ser um dia entre 1 e 31 (ou ficar em branco).",
         nullptr},
        {"-3", "30", "O dia de vencimento da mensalidade deve ser um dia entre 1 e 31 (ou ficar em branco).",
         nullptr},
        {"10", "-0,01", "O valor da mensalidade não pode ser negativo.", nullptr},
        {"1", "0", nullptr, "1|1|0"},
        {"31", "1.234,56", nullptr, "1|31|1234.56"},
        {"", "", nullptr, "1|null|null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.day) + " / " + c.amount);
        // Every case starts from (1, 5, 30) in Edit, so a refused case must leave the file reading
        // "1|5|30".
        reopenEditing();
        ScriptedDialogs script;
        retype(screen->DBEdit2, c.day);
        retype(screen->DBEdit1, c.amount);
        // An Ok is queued only when a message is expected; in the stored cases the empty script
        // fails the test on any question.
        if (c.message)
            script.answer(ui::Answer::Ok);
        click("btSalvar");
        if (c.message) {
            ASSERT_EQ(script.questionCount(), 1);
            EXPECT_EQ(script.lastQuestion().text.toStdString(), c.message);
            EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
            EXPECT_EQ(script.lastQuestion().buttons, ui::Buttons::Ok);
            // A refused save keeps the edit open rather than cancelling it.
            EXPECT_EQ(DM->Parametros->state(), ds::State::Edit);
            EXPECT_EQ(visiblePictures(), kEditing);
            EXPECT_EQ(stored(), QStringList{"1|5|30"});
        } else {
            EXPECT_EQ(script.questionCount(), 0);
            EXPECT_EQ(DM->Parametros->state(), ds::State::Browse);
            EXPECT_EQ(stored(), QStringList{QString::fromUtf8(c.stored)});
        }
    }
}

TEST_F(Parameters, TheFeeAmountIsStoredAsTypedOrRefusedWithNothingStored)
{
    const std::string notMoney = " não é um valor em reais válido: digite o valor como 1.234,56 (ponto nos "
                                 "milhares, vírgula nos centavos).";
    const std::string tooLarge = " está além do maior valor aceito (R$ 999.999.999,99).";
    const std::string decimals = " tem mais de duas casas decimais: digite o valor em reais e centavos, como "
                                 "1.234,56.";
    struct Case {
        const char* amount;
        std::string refusal; // empty: stored
        const char* stored;
    };
    // A value without a comma has no cents ("-5" is -5). "1e9" keeps only its digits, "19". Values
    // over 999.999.999,99, with more than two decimals, or with two commas are refused with the
    // typed text quoted in front.
    const Case cases[] = {
        {"0,01", "", "1|5|0.01"},
        {"1.500,00", "", "1|5|1500"},
        {"-5", "O valor da mensalidade não pode ser negativo.", nullptr},
        {"1e9", "", "1|5|19"}, // a money edit takes no letter: what shows is what is stored
        {"999.999.999,99", "", "1|5|999999999.99"},
        {"1.000.000.000,00", "'1.000.000.000,00'" + tooLarge, nullptr},
        {"99999999999999999999", "'99999999999999999999'" + tooLarge, nullptr},
        {"12,345", "'12,345'" + decimals, nullptr},
        {"1,2,3", "'1,2,3'" + notMoney, nullptr}, // letters never reach the edit: "abc" is the parser's case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        reopenEditing();
        ScriptedDialogs script;
        retype(screen->DBEdit1, c.amount);
        // What the program's error guard shows of an error that escapes the click.
        std::string refusal;
        // Only the negative-amount refusal comes as a message box needing Ok; the other refusals
        // come as a DataSetError.
        const bool screenAsks = c.refusal.rfind("O valor", 0) == 0;
        if (screenAsks)
            script.answer(ui::Answer::Ok);
        try {
            // Called directly, not through a click, so a DataSetError reaches this catch instead
            // of the program's error guard.
            screen->btSalvarClick();
            if (script.questionCount() > 0)
                refusal = script.lastQuestion().text.toStdString();
        } catch (const ds::DataSetError& e) {
            refusal = e.message().toStdString();
        }
        EXPECT_EQ(refusal, c.refusal);
        if (c.refusal.empty()) {
            EXPECT_EQ(DM->Parametros->state(), ds::State::Browse);
            EXPECT_EQ(stored(), QStringList{QString::fromUtf8(c.stored)});
        } else {
            EXPECT_EQ(DM->Parametros->state(), ds::State::Edit);
            EXPECT_EQ(stored(), QStringList{"1|5|30"});
            DM->Parametros->cancel(); // so that closing the screen leaves nothing typed behind
        }
    }
}

TEST_F(Parameters, ClosingWithAnEditInProgressAsksToSaveIt)
{
    sql("INSERT INTO tb_parametros VALUES (1, 5, 30)");
    open();
    // No runs first: it leaves the file at "1|5|30", which the Yes pass then edits to "1|12|30".
    // In the other order the No pass would expect "1|5|30" but find 12.
    for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
        // The first pass deleted its screen; the data module stays open, so only a new screen is
        // made.
        if (!screen) {
            screen = new TfrmParametros();
            ASSERT_TRUE(testkit::showScreen(screen));
        }
        ScriptedDialogs script;
        click("btEditar");
        retype(screen->DBEdit2, "12");
        script.answer(answer);
        // Closing while editing asks the save question; with either answer the screen hides and
        // the dataset returns to Browse.
        QTest::mouseClick(testkit::child(screen, "imgFechar"), Qt::LeftButton);
        ASSERT_EQ(script.questionCount(), 1);
        EXPECT_EQ(script.lastQuestion().text, "Deseja salvar os dados digitados?");
        EXPECT_EQ(script.lastQuestion().caption, "Salvar Informações");
        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(DM->Parametros->state(), ds::State::Browse);
        EXPECT_EQ(stored(), QStringList{answer == ui::Answer::Yes ? "1|12|30" : "1|5|30"});
        delete screen;
        screen = nullptr;
    }
}

TEST_F(Parameters, TheHistoryButtonOpensTheHistoryDialogAndTheNewHistoryCanBeChosenAtOnce)
{
    open();
    // Nothing installed (another test of this process may have wired the menu): the button
    // opens nothing.
    const auto previous = AbrirCadastroHistorico;
    // With no hook set, the button must run no modal screen.
    AbrirCadastroHistorico = nullptr;
    ScriptedDialogs script;
    QTest::mouseClick(screen->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(script.modalCount(), 0);

    // Appends history 3, "ANUIDADE", through the data module, so the open lookup can offer it at
    // once.
    AbrirCadastroHistorico = [] {
        ds::DataSet* h = DM->LancamentoHistorico;
        h->append();
        h->fieldByName("idLancamentoHistorico")->setValue(qint64(3));
        h->fieldByName("Descricao")->setValue(QString("ANUIDADE"));
        h->fieldByName("Tipo")->setValue(QString("E"));
        h->post();
    };
    click("btEditar");
    QTest::mouseClick(screen->SpeedButton2, Qt::LeftButton);
    // Put back right after the click, before any assertion can end the test early.
    AbrirCadastroHistorico = previous;
    screen->DBLookupComboBox1->choose(3);
    EXPECT_EQ(screen->DBLookupComboBox1->currentText(), "ANUIDADE");
    click("btSalvar");
    // The table was empty, so Edit inserted a row; day and amount stay blank and read "null".
    EXPECT_EQ(stored(), QStringList{"3|null|null"});
}

TEST_F(Parameters, OpenedThroughTheMenuEntryAsAFreshScreen)
{
    ASSERT_TRUE(CriarDM(dir_.path()));
    ScriptedDialogs script;
    // QPointer goes null once the screen is deleted; the last check shows the menu entry deletes
    // the screen after running it.
    QPointer<TfrmParametros> first;
    script.onModal([&](QDialog& shown) {
        first = qobject_cast<TfrmParametros*>(&shown);
        ASSERT_NE(first, nullptr);
        // While it runs, the global frmParametros points to the very screen shown.
        EXPECT_EQ(frmParametros.data(), first.data());
    });
    AbrirParametros();
    // Lets deferred deletes run before the pointer is checked.
    testkit::waitEvents();
    EXPECT_TRUE(first.isNull());
}

// Another program changes the parameters while the screen edits them (25,00 typed in Valor).
TEST_F(Parameters, ASaveTellsOfAChangeMadeElsewhereAndTheScreenThenShowsTheFile)
{
    struct Case {
        const char* what;
        const char* elsewhere;
        const char* answer;  // "Sim", "Não" or nullptr when nothing is asked
        const char* refusal; // start of the error raised (nullptr: no error)
        QStringList file;
        const char* day; // what the due-day edit shows afterwards
    };
    // Declined conflict ("Não"): the file keeps 20 and 99. Conflict on an untouched field: no
    // question, and the typed 25 is written. Deleted row: error, file empty. Trigger that ignores
    // updates: error, file unchanged.
    const Case cases[] = {
        {"same field, typed value chosen",
         "UPDATE tb_parametros SET DiaVencimentoMensalidade = 20, "
         "ValorMensalidade = 99",
         "Sim",
         nullptr,
         {"1|20|25"},
         "20"},
        {"same field, save refused",
         "UPDATE tb_parametros SET DiaVencimentoMensalidade = 20, "
         "ValorMensalidade = 99",
         "Não",
         "A gravação foi cancelada",
         {"1|20|99"},
         "05"},
        {"another field",
         "UPDATE tb_parametros SET DiaVencimentoMensalidade = 20",
         nullptr,
         nullptr,
         {"1|20|25"},
         "20"},
        {"row deleted",
         "DELETE FROM tb_parametros",
         nullptr,
         "O registro não foi gravado: ele não existe mais na tabela tb_parametros",
         {},
         "05"},
        {"a rule of the file drops the write",
         "CREATE TRIGGER recusa BEFORE UPDATE ON tb_parametros BEGIN SELECT RAISE(IGNORE); END",
         nullptr,
         "O registro não foi gravado: o arquivo recusou a alteração",
         {"1|5|30"},
         "05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopenEditing();
        ScriptedDialogs script;
        retype(screen->DBEdit1, "25,00");
        // Another connection changes the file after the screen loaded (1, 5, 30), so the dataset
        // still holds the old values.
        sql(QString::fromUtf8(c.elsewhere));
        if (c.answer)
            script.answer(QString::fromUtf8(c.answer) == "Sim" ? ui::Answer::Yes : ui::Answer::No);
        QString refusal;
        try {
            screen->btSalvarClick();
        } catch (const ds::DataSetError& e) {
            refusal = e.message();
        }
        if (c.answer) {
            ASSERT_EQ(script.questionCount(), 1);
            const ui::Question q = script.lastQuestion();
            EXPECT_EQ(q.caption, "Registro Alterado por Outro Programa");
            EXPECT_EQ(q.buttons, ui::Buttons::YesNo);
            // Enter by habit writes nothing over the other program's value.
            EXPECT_EQ(q.defaultAnswer, ui::Answer::No);
            // In the screen's own words: its title and the field's label.
            EXPECT_TRUE(q.text.startsWith("Enquanto você editava este registro na tela \"Parâmetros do "
                                          "Sistema\", ele foi alterado fora dela"))
                << q.text.toStdString();
            EXPECT_TRUE(q.text.contains("Campo \"Valor da Mensalidade/Taxa (R$)\": no arquivo está "
                                        "\"R$ 99,00\"; você digitou \"R$ 25,00\"."))
                << q.text.toStdString();
            // Only the field the user typed is listed, by its label; the column, the table and the
            // day changed elsewhere stay out of the text.
            EXPECT_FALSE(q.text.contains("ValorMensalidade")) << q.text.toStdString();
            EXPECT_FALSE(q.text.contains("tb_parametros")) << q.text.toStdString();
            EXPECT_FALSE(q.text.contains("Dia de Vencimento")) << q.text.toStdString();
        } else {
            EXPECT_EQ(script.questionCount(), 0);
        }
        EXPECT_EQ(stored(), c.file);
        if (c.refusal) {
            EXPECT_TRUE(refusal.startsWith(QString::fromUtf8(c.refusal))) << refusal.toStdString();
            // Only a row that is gone is called gone.
            EXPECT_EQ(refusal.contains("não existe mais"), c.file.isEmpty()) << refusal.toStdString();
            EXPECT_EQ(DM->Parametros->state(), ds::State::Edit);
            EXPECT_EQ(screen->DBEdit1->text(), "25,00"); // the typed value, still being edited
            // Drops the typed value before the next case reopens the screen.
            DM->Parametros->cancel();
        } else {
            EXPECT_EQ(refusal, "");
            EXPECT_EQ(DM->Parametros->state(), ds::State::Browse);
            // After a save the screen shows the file again: day 20 from elsewhere (or the kept
            // 05), and the amount formatted as "R$ 25,00".
            EXPECT_EQ(screen->DBEdit2->text(), QString::fromUtf8(c.day));
            EXPECT_EQ(screen->DBEdit1->text(), "R$ 25,00");
        }
    }
}

} // namespace
