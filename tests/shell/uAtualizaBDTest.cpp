// The upgrade screen driven through the scripted dialog seam, checked on the files afterwards.
#include "shell/uAtualizaBD.h"

#include "UpgradeFixture.h"
#include "data/uTabelas.h"
#include "shell/AberturaBD.h"
#include "support/ScriptedDialogs.h"
#include "support/widgets.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>

using testkit::ScriptedDialogs;
using upgradetest::contents;
using upgradetest::rowsOf;

namespace {

// Expected text of the restart notice. expectQuestion compares it exactly, so any change in the
// screen's wording has to be copied here.
const char* const kRestart = "Após a atualização é necessário reiniciar o QVT.\n"
                             "O QVT será fechado agora.\n"
                             "Por favor, abra novamente o sistema.";
// Expected text of the notice shown on leaving in mode 2 without upgrading. The mode table and the
// forced-start test both use it.
const char* const kNotDone = "Você não realizou a atualização.\n"
                             "Para que ele funcione corretamente é necessário realizar a atualização.\n"
                             "O QVT será fechado agora.\n"
                             "Por favor, abra novamente o sistema.";

// Each test runs in a fresh UpgradeFolder. The program-ending hook, the system path and the
// forced-upgrade hook are replaced with test doubles and restored in TearDown, so a test that ends
// the program only raises a counter.
class UpgradeScreen : public upgradetest::UpgradeFolder {
  protected:
    void SetUp() override
    {
        // The base set-up runs first because CaminhoSistema is pointed at folder() right after it.
        UpgradeFolder::SetUp();
        previousEnd_ = EncerrarAplicacao;
        // Ending the program becomes a count. Tests then expect ends to be 1 after a completed
        // upgrade or a forced leave, and 0 after a failure or a silent leave.
        EncerrarAplicacao = [this] { ++ends; };
        previousPath_ = CaminhoSistema;
        // The creation test shows the screen fills its path boxes from this folder, so the
        // trailing slash must be there for the file names to be appended.
        CaminhoSistema = folder() + "/";
        // Mode 0 is the menu mode. Tests that need the restart or not-done behaviour set 1 or 2
        // themselves, after open().
        ModoAtualizacao = 0;
        previousForced_ = IniciarAtualizacaoForcada;
        // A test that reaches the forced upgrade without installing it fails at once instead of
        // showing a modal screen.
        IniciarAtualizacaoForcada = [] { ADD_FAILURE() << "unexpected forced upgrade"; };
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so tests that never call open() pass through here
        // too.
        delete screen;
        // Runs for every test, including those that never created the data module.
        LiberarDM();
        // The saved globals are put back so that later tests start from the program's own hooks
        // and path.
        EncerrarAplicacao = previousEnd_;
        CaminhoSistema = previousPath_;
        IniciarAtualizacaoForcada = previousForced_;
    }

    void open()
    {
        // Created without a parent; the fixture owns it through screen and deletes it in TearDown.
        screen = new TfrmAtualizaBD();
        // Delete-on-close is turned off so that leaving by imgSair or close() keeps the object
        // alive for isVisible() checks and for the delete in TearDown.
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Splits the log's plain text on newlines, so each element is one log line as the screen wrote
    // it.
    QStringList logLines() const { return screen->log->toPlainText().split('\n'); }

    // Checks all four fields of one message and requires an Ok-only button set.
    static void expectQuestion(const ui::Question& q, const char* text, const char* caption, ui::Icon icon)
    {
        EXPECT_EQ(q.text.toStdString(), text);
        EXPECT_EQ(q.caption.toStdString(), caption);
        EXPECT_EQ(q.icon, icon);
        EXPECT_EQ(q.buttons, ui::Buttons::Ok);
    }

    // Stays null until open(). The mode table deletes and recreates it for each case.
    TfrmAtualizaBD* screen = nullptr;
    // Number of times the replaced program-ending hook ran.
    int ends = 0;
    std::function<void()> previousEnd_;
    std::function<void()> previousForced_;
    QString previousPath_;
};

TEST_F(UpgradeScreen, CreationFillsThePathBoxesFromTheProgramFolderInMenuMode)
{
    // Set to 2 before creation because the test expects creating the screen to reset it to 0.
    ModoAtualizacao = 2;
    open();
    EXPECT_EQ(screen->size(), QSize(884, 663));
    EXPECT_EQ(ModoAtualizacao, 0);
    EXPECT_EQ(QDir::fromNativeSeparators(screen->Edit2->text()), oldPath());
    EXPECT_EQ(QDir::fromNativeSeparators(screen->Edit1->text()), newPath());
    // Each widget must be found as a child by its object name; the name is streamed on failure.
    for (const char* name : {"imgFundo", "imgSair", "Edit1", "Edit2", "btSelecionarVelho", "btSelecionarNovo",
                             "btAtualizar", "log", "listaBDVelho", "listaBDNovo"})
        EXPECT_NE(testkit::child(screen, name), nullptr) << name;
    EXPECT_EQ(screen->imgSair->toolTip(), "Sair do Sistema");
    // The old database's table list is not visible after creation, even though the screen is
    // shown.
    EXPECT_FALSE(screen->listaBDVelho->isVisible());
}

TEST_F(UpgradeScreen, AnUpgradeCopiesLogsAsksForARestartAndEndsTheProgram)
{
    // Captured before the upgrade so the backup can be compared byte for byte with the original
    // old file.
    const QByteArray oldBytes = contents(oldPath());
    open();
    ScriptedDialogs script;
    // One Ok is queued for the single restart message a successful upgrade shows.
    script.answer(ui::Answer::Ok);
    click(screen->btAtualizar);

    ASSERT_EQ(script.questionCount(), 1);
    expectQuestion(script.lastQuestion(), kRestart, "Reiniciar o Sistema", ui::Icon::Information);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(screen->isVisible());
    // A completed upgrade leaves mode 1, which the mode table shows makes leaving ask for a
    // restart.
    EXPECT_EQ(ModoAtualizacao, 1);

    const QStringList lines = logLines();
    // The banner bar is 54 '=' characters; the log opens with bar, title, bar and ends on the bar.
    const QString bar(54, '=');
    EXPECT_EQ(lines.mid(0, 8), (QStringList{bar, "          ATUALIZAÇÃO DO BANCO DE DADOS", bar, " ",
                                            "Iniciando processo de atualização...", "Conectando databases...",
                                            "Conectado!", "Obtendo lista de tabelas..."}));
    EXPECT_TRUE(lines.contains(QStringLiteral("Tabela tb_desbravador atualizada com sucesso!")));
    EXPECT_FALSE(lines.contains("Tabela tb_funcao atualizada com sucesso!"));
    EXPECT_TRUE(lines.contains(QStringLiteral("ATUALIZAÇÃO COMPLETADA COM SUCESSO!")));
    EXPECT_EQ(lines.last(), bar);
    // Both table lists are filled during the upgrade, with more than 30 entries each.
    EXPECT_GT(screen->listaBDVelho->count(), 30);
    EXPECT_GT(screen->listaBDNovo->count(), 30);

    // The backup holds the old file exactly as it was. The old path now has the new structure:
    // tb_desbravador keeps its 2 rows and gains colunanova.
    EXPECT_EQ(contents(backupPath()), oldBytes);
    EXPECT_EQ(rowsOf(oldPath(), "tb_desbravador").size(), 2);
    EXPECT_TRUE(rowsOf(oldPath(), "tb_desbravador")[0].contains("colunanova"));
}

// Calls a function each time a widget is painted.
class AoPintar : public QObject {
  public:
    // Installs itself as an event filter at construction and removes itself on destruction, so the
    // widget must outlive the spy.
    AoPintar(QWidget* widget, std::function<void()> f) : widget_(widget), f_(std::move(f))
    {
        widget_->installEventFilter(this);
    }
    ~AoPintar() override { widget_->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            f_();
        // Returning false passes the paint on to the widget, so spying does not change what gets
        // drawn.
        return false;
    }

  private:
    QWidget* widget_;
    std::function<void()> f_;
};

// The log is seen as the upgrade goes: each line is painted as its step starts, under the wait
// cursor, while the copy is still going on.
TEST_F(UpgradeScreen, EachLogLineIsPaintedAsItsStepStartsUnderTheWaitCursor)
{
    // One record per paint of the log viewport, taken while the paint is happening.
    struct Pintura {
        int linhas;       // lines of the log when it was painted
        QString ultima;   // the last of them
        bool espera;      // the wait cursor showed
        bool backupFeito; // the files had already been swapped
    };
    QVector<Pintura> pinturas;
    open();
    // A text edit paints through its viewport, so the filter goes there and not on the edit
    // itself.
    QWidget* area = screen->log->viewport();
    AoPintar spy(area, [&] {
        const QCursor* cursor = QApplication::overrideCursor();
        pinturas << Pintura{screen->log->document()->blockCount(),
                            screen->log->document()->lastBlock().text(),
                            cursor && cursor->shape() == Qt::WaitCursor, QFile::exists(backupPath())};
    });
    ScriptedDialogs script;
    script.answer(ui::Answer::Ok);
    // Drops paints from showing the screen, so only paints during the upgrade are checked.
    pinturas.clear();
    click(screen->btAtualizar);
    ASSERT_EQ(script.questionCount(), 1);
    // The override cursor is gone before the restart message, so no wait cursor is left once the
    // screen closes.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // gone before the restart message

    // In the middle of the copy: the member table is done, other tables are still to come.
    const QStringList lines = logLines();
    // If the member line is at index 12, the paint showing it as the last block must have counted
    // 13 blocks, which is what the check below expects.
    const int membros = int(lines.indexOf("Tabela tb_desbravador atualizada com sucesso!"));
    const int fimDaCopia = int(lines.indexOf("Dados transferidos com sucesso!"));
    ASSERT_GT(membros, 0);
    // At least one line must lie between the member line and the end of the copy, so that line
    // falls mid-copy.
    ASSERT_GT(fimDaCopia, membros + 1);
    const auto meio = std::find_if(pinturas.begin(), pinturas.end(),
                                   [&](const Pintura& p) { return p.ultima == lines.at(membros); });
    ASSERT_NE(meio, pinturas.end()) << pinturas.size() << " pinturas";
    EXPECT_EQ(meio->linhas, membros + 1);
    EXPECT_TRUE(meio->espera);
    // When that line was painted the backup did not yet exist, so the copy ran before the files
    // were swapped.
    EXPECT_FALSE(meio->backupFeito);
    // Every line up to the end of the copy was painted as the last one, in order.
    int proxima = 0;
    // Walks the paints in order and advances proxima only when a paint shows exactly proxima + 1
    // lines ending in line proxima. The first paint with one block holding the bar moves it to 1.
    // Passing needs every index from 0 through fimDaCopia matched under the wait cursor.
    for (const Pintura& p : pinturas)
        if (proxima <= fimDaCopia && p.linhas == proxima + 1 && p.ultima == lines.at(proxima)) {
            EXPECT_TRUE(p.espera) << proxima;
            ++proxima;
        }
    EXPECT_GT(proxima, fimDaCopia);
}

// A view made in the console that the new structure cannot hold is said before the restart.
TEST_F(UpgradeScreen, AViewLeftBehindIsSaidAndTheUpgradeIsNotCalledAPlainSuccess)
{
    // Two views in the old file: vw_funcoes reads tb_funcao.Nome and vw_nomes reads
    // tb_desbravador.Nome.
    sql(oldPath(), {"CREATE VIEW vw_funcoes AS SELECT Nome FROM tb_funcao",
                    "CREATE VIEW vw_nomes AS SELECT Nome FROM tb_desbravador"});
    // After the rename the new structure has no Nome in tb_funcao, so vw_funcoes cannot be rebuilt
    // while vw_nomes still can.
    sql(newPath(), {"ALTER TABLE tb_funcao RENAME COLUMN Nome TO Titulo"});
    open();
    ScriptedDialogs script;
    // Two Oks are queued: the first for the left-behind warning, the second for the restart
    // notice.
    script.answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    click(screen->btAtualizar);
    ASSERT_EQ(script.questionCount(), 2);
    // The warning comes first and names only the view that could not be carried over.
    const ui::Question aviso = script.questions().at(0);
    EXPECT_EQ(aviso.icon, ui::Icon::Exclamation);
    EXPECT_EQ(aviso.caption, "Consultas não Levadas");
    EXPECT_TRUE(aviso.text.contains("vw_funcoes")) << aviso.text.toStdString();
    EXPECT_FALSE(aviso.text.contains("vw_nomes")) << aviso.text.toStdString();
    expectQuestion(script.lastQuestion(), kRestart, "Reiniciar o Sistema", ui::Icon::Information);
    // With a view left behind, the plain success line is not written, but the program still ends.
    EXPECT_FALSE(logLines().contains(QStringLiteral("ATUALIZAÇÃO COMPLETADA COM SUCESSO!")));
    EXPECT_EQ(ends, 1);
}

TEST_F(UpgradeScreen, AFailedUpgradeShowsTheErrorKeepsTheFilesAndLeavingThenAsksForARestart)
{
    // Dropping a table the old file has makes the upgrade fail before any file changes.
    sql(newPath(), {"DROP TABLE tb_evento"});
    // Both files are captured to show afterwards that neither was touched.
    const QByteArray oldBytes = contents(oldPath()), newBytes = contents(newPath());
    open();
    ScriptedDialogs script;
    script.answer(ui::Answer::Ok);
    click(screen->btAtualizar);

    ASSERT_EQ(script.questionCount(), 1);
    const ui::Question error = script.lastQuestion();
    EXPECT_EQ(error.caption, "Trilhamar");
    EXPECT_EQ(error.icon, ui::Icon::Stop);
    EXPECT_TRUE(error.text.contains(
        QStringLiteral("A tabela tb_evento do banco de dados atual não existe no novo banco de dados.")))
        << error.text.toStdString();
    EXPECT_TRUE(error.text.contains(QStringLiteral("Nenhum arquivo foi alterado.")))
        << error.text.toStdString();
    // A failure neither ends the program nor closes the screen.
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(screen->isVisible());
    // The mode is still 1 after the failure, so leaving asks for a restart, as the second half
    // checks.
    EXPECT_EQ(ModoAtualizacao, 1);
    EXPECT_EQ(contents(oldPath()), oldBytes);
    EXPECT_EQ(contents(newPath()), newBytes);
    EXPECT_FALSE(QFile::exists(backupPath()));
    EXPECT_FALSE(screen->log->toPlainText().contains("SUCESSO"));
    EXPECT_TRUE(screen->log->toPlainText().contains("ERRO: A tabela tb_evento"));

    script.answer(ui::Answer::Ok);
    click(screen->imgSair);
    ASSERT_EQ(script.questionCount(), 2);
    expectQuestion(script.lastQuestion(), kRestart, "Reiniciar o Sistema", ui::Icon::Information);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(UpgradeScreen, LeavingByModeWithoutAnUpgrade)
{
    // One row per value of ModoAtualizacao: the message expected on leaving by imgSair, its
    // caption and icon, and how many times the program ends.
    struct Case {
        int mode;
        const char* text; // nullptr: no message
        const char* caption;
        ui::Icon icon;
        int ends;
    };
    const Case cases[] = {
        {0, nullptr, nullptr, ui::Icon::None, 0},
        {1, kRestart, "Reiniciar o Sistema", ui::Icon::Information, 1},
        {2, kNotDone, "Atualização não Efetuada", ui::Icon::Exclamation, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each case starts from a new screen; on the first pass screen is still null.
        delete screen;
        ends = 0;
        open();
        // Set after open() because creation resets the mode to 0.
        ModoAtualizacao = c.mode;
        ScriptedDialogs script;
        // Ok is queued only where a message is expected; mode 0 leaves silently and does not end
        // the program.
        if (c.text)
            script.answer(ui::Answer::Ok);
        click(screen->imgSair);
        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(ends, c.ends);
        if (c.text) {
            ASSERT_EQ(script.questionCount(), 1);
            expectQuestion(script.lastQuestion(), c.text, c.caption, c.icon);
        } else {
            EXPECT_EQ(script.questionCount(), 0);
        }
    }
}

TEST_F(UpgradeScreen, ClosingTheForcedScreenAnyOtherWayAlsoEndsTheProgram)
{
    open();
    ModoAtualizacao = 2;
    ScriptedDialogs script;
    script.answer(ui::Answer::Ok);
    // close() bypasses imgSair, yet mode 2 still shows the not-done notice and ends the program.
    screen->close();
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(script.questionCount(), 1);
    EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Atualização não Efetuada");
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(UpgradeScreen, TheOpenDialogsWriteTheChosenFilesAndTheUpgradeUsesThem)
{
    // Moving both files into a subfolder means the upgrade can only reach them through the paths
    // chosen in the dialogs.
    QDir(folder()).mkdir("pendrive");
    const QString chosenOld = folder() + "/pendrive/clube.mdb";
    const QString chosenNew = folder() + "/pendrive/versao_nova.mdb";
    ASSERT_TRUE(QFile::rename(oldPath(), chosenOld));
    ASSERT_TRUE(QFile::rename(newPath(), chosenNew));
    const QByteArray source = contents(chosenOld);
    open();
    ScriptedDialogs script;
    // Three file answers in order: the old file, an empty answer that counts as giving up, then
    // the new file.
    script.chooseFile(chosenOld).chooseFile("").chooseFile(chosenNew);
    click(screen->btSelecionarVelho);
    EXPECT_EQ(QDir::fromNativeSeparators(screen->Edit2->text()), chosenOld);
    click(screen->btSelecionarNovo); // given up: the box keeps its text
    // After giving up, the box still holds the default new file name from creation.
    EXPECT_EQ(QDir::fromNativeSeparators(screen->Edit1->text()), folder() + "/dados_vazio.mdb");
    click(screen->btSelecionarNovo);
    EXPECT_EQ(QDir::fromNativeSeparators(screen->Edit1->text()), chosenNew);
    ASSERT_EQ(script.fileDialogTitles().size(), 3);
    EXPECT_EQ(script.fileDialogTitles()[0], "Localizar Banco de Dados");
    // The filter is the pipe-separated description and patterns; the third dialog uses the same
    // one.
    EXPECT_EQ(script.fileDialogFilters()[0], "Banco de Dados|*.mdb;*.bck");
    EXPECT_EQ(script.fileDialogFilters()[2], "Banco de Dados|*.mdb;*.bck");

    script.answer(ui::Answer::Ok);
    click(screen->btAtualizar);
    EXPECT_EQ(ends, 1);
    // The chosen old file is unchanged after the upgrade, and the upgraded database, with
    // tb_unidade's 2 rows, is at oldPath() in the program folder.
    EXPECT_EQ(contents(chosenOld), source);
    EXPECT_EQ(rowsOf(oldPath(), "tb_unidade").size(), 2);
    EXPECT_TRUE(QFile::exists(chosenNew));
}

TEST_F(UpgradeScreen, ABoxNamingNoFileShowsItsDialogAndGivingUpStopsTheUpgrade)
{
    // With the old file gone, its box names no file, so pressing upgrade first opens the file
    // dialog.
    QFile::remove(oldPath());
    const QByteArray newBytes = contents(newPath());
    open();
    ScriptedDialogs script;
    // The empty choice gives up; the Ok answers the message that follows.
    script.chooseFile("").answer(ui::Answer::Ok);
    click(screen->btAtualizar);
    ASSERT_EQ(script.fileDialogTitles().size(), 1);
    EXPECT_EQ(script.fileDialogTitles()[0], "Localizar Banco de Dados");
    ASSERT_EQ(script.questionCount(), 1);
    EXPECT_TRUE(script.lastQuestion().text.startsWith(
        QStringLiteral("Nenhum arquivo de banco de dados atual foi selecionado.")));
    // Giving up leaves the new file untouched and the program running.
    EXPECT_EQ(contents(newPath()), newBytes);
    EXPECT_EQ(ends, 0);
}

TEST_F(UpgradeScreen, TheSameFileAsOldAndNewIsRefusedWithAMessage)
{
    const QByteArray oldBytes = contents(oldPath());
    open();
    // Both boxes name the same file, which is refused with a message before anything is written.
    screen->Edit1->setText(screen->Edit2->text());
    ScriptedDialogs script;
    script.answer(ui::Answer::Ok);
    click(screen->btAtualizar);
    ASSERT_EQ(script.questionCount(), 1);
    EXPECT_TRUE(script.lastQuestion().text.startsWith(
        QStringLiteral("O banco de dados atual e o novo banco de dados são o mesmo arquivo")));
    EXPECT_EQ(contents(oldPath()), oldBytes);
    EXPECT_FALSE(QFile::exists(backupPath()));
}

TEST_F(UpgradeScreen, AStartThatCannotOpenTheDatabaseRunsTheForcedUpgradeWhichEndsTheProgram)
{
    // Removing the old file stops AbrirDM from opening the database.
    QFile::remove(oldPath());
    // Saved because InstalarAtualizacaoForcada replaces the fixture's failing hook; it is restored
    // after AbrirDM returns.
    const auto previous = IniciarAtualizacaoForcada;
    InstalarAtualizacaoForcada();
    ScriptedDialogs script;
    script.answer(ui::Answer::Ok); // dados.mdb not found
    // Runs when a dialog is shown modally. Here that is the forced screen, expected to be
    // frmAtualizaBD in mode 2 with no data module.
    script.onModal([&](QDialog& shown) {
        auto* forced = qobject_cast<TfrmAtualizaBD*>(&shown);
        ASSERT_NE(forced, nullptr);
        EXPECT_EQ(forced, frmAtualizaBD.data());
        EXPECT_EQ(ModoAtualizacao, 2);
        EXPECT_EQ(DM, nullptr);
        // Ok is queued for the not-done notice that leaving in mode 2 shows.
        script.answer(ui::Answer::Ok);
        QTest::mouseClick(forced->imgSair, Qt::LeftButton);
        EXPECT_FALSE(forced->isVisible());
    });
    // AbrirDM reports failure. Afterwards frmAtualizaBD is cleared and no old file has been
    // recreated.
    EXPECT_FALSE(AbrirDM(folder()));
    IniciarAtualizacaoForcada = previous;
    ASSERT_EQ(script.questionCount(), 2);
    EXPECT_EQ(script.questions()[0].caption.toStdString(), "Banco de Dados não Encontrado");
    expectQuestion(script.questions()[1], kNotDone, "Atualização não Efetuada", ui::Icon::Exclamation);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(frmAtualizaBD.data(), nullptr);
    EXPECT_FALSE(QFile::exists(oldPath()));
}

TEST_F(UpgradeScreen, TheForcedUpgradeCanBeRunAndThenEndsTheProgram)
{
    const QByteArray oldBytes = contents(oldPath());
    ScriptedDialogs script;
    script.onModal([&](QDialog& shown) {
        auto* forced = qobject_cast<TfrmAtualizaBD*>(&shown);
        ASSERT_NE(forced, nullptr);
        script.answer(ui::Answer::Ok);
        QTest::mouseClick(forced->btAtualizar, Qt::LeftButton);
    });
    // Called directly, with the fixture's hook still in place; the modal callback runs the upgrade
    // from the button.
    AtualizacaoForcada();
    ASSERT_EQ(script.questionCount(), 1);
    EXPECT_EQ(script.lastQuestion().caption, "Reiniciar o Sistema");
    EXPECT_EQ(ends, 1);
    // The forced upgrade keeps the same backup as the menu path: the old file's bytes unchanged.
    EXPECT_EQ(contents(backupPath()), oldBytes);
}

TEST_F(UpgradeScreen, FromTheMenuTheDataModuleIsReleasedAndOpenedAgainWhenLeftWithoutUpgrading)
{
    sql(oldPath(), {"DELETE FROM tb_desbravador"}); // the filled rows need not open as a club's
    // The new file's extra columns make the old one a valid database too; open the module on it.
    ASSERT_TRUE(CriarDM(folder()));
    ScriptedDialogs script;
    // From the menu the screen is shown modally after the data module is released, with mode 0.
    script.onModal([&](QDialog& shown) {
        EXPECT_EQ(DM, nullptr);
        auto* menuScreen = qobject_cast<TfrmAtualizaBD*>(&shown);
        ASSERT_NE(menuScreen, nullptr);
        EXPECT_EQ(ModoAtualizacao, 0);
        QTest::mouseClick(menuScreen->imgSair, Qt::LeftButton);
    });
    // Leaving without upgrading returns true, reopens the data module and shows no message.
    EXPECT_TRUE(AbrirAtualizacaoBD());
    EXPECT_NE(DM, nullptr);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(script.questionCount(), 0);
    EXPECT_EQ(frmAtualizaBD.data(), nullptr);
}

TEST_F(UpgradeScreen, FromTheMenuAFinishedUpgradeEndsTheProgram)
{
    ASSERT_TRUE(CriarDM(folder()));
    ScriptedDialogs script;
    script.onModal([&](QDialog& shown) {
        script.answer(ui::Answer::Ok);
        QTest::mouseClick(static_cast<TfrmAtualizaBD&>(shown).btAtualizar, Qt::LeftButton);
    });
    // A finished upgrade returns false, leaves the data module released and ends the program.
    EXPECT_FALSE(AbrirAtualizacaoBD());
    EXPECT_EQ(DM, nullptr);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(QFile::exists(backupPath()));
}

} // namespace

// A view whose stored text carries a second statement is named before the restart as left
// behind, and the second statement never runs.
TEST_F(UpgradeScreen, AViewCarryingASecondStatementIsSaidAndEveryMemberArrives)
{
    // The view is created normally; plantViewText then overwrites its stored text with a second
    // statement.
    sql(oldPath(), {"CREATE VIEW vw_nomes AS SELECT Nome FROM tb_desbravador"});
    upgradetest::plantViewText(
        oldPath(), "vw_nomes",
        "CREATE VIEW vw_nomes AS SELECT Nome FROM tb_desbravador; DELETE FROM tb_desbravador");
    // Member rows are captured before the upgrade to compare names afterwards.
    const auto members = rowsOf(oldPath(), "tb_desbravador");
    ASSERT_EQ(members.size(), 2);
    open();
    ScriptedDialogs script;
    script.answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    click(screen->btAtualizar);
    ASSERT_EQ(script.questionCount(), 2);
    const ui::Question aviso = script.questions().at(0);
    EXPECT_EQ(aviso.caption, "Consultas não Levadas");
    EXPECT_TRUE(aviso.text.contains("vw_nomes")) << aviso.text.toStdString();
    expectQuestion(script.lastQuestion(), kRestart, "Reiniciar o Sistema", ui::Icon::Information);
    EXPECT_FALSE(logLines().contains(QStringLiteral("ATUALIZAÇÃO COMPLETADA COM SUCESSO!")));
    const auto arrived = rowsOf(oldPath(), "tb_desbravador");
    // The same count and the same names in the same order show the DELETE in the view text never
    // ran.
    ASSERT_EQ(arrived.size(), members.size());
    for (int i = 0; i < arrived.size(); ++i)
        EXPECT_EQ(arrived[i].value("nome"), members[i].value("nome"));
}
