// The SQL console of the main window and the upgrade item, which releases the data module.
#include "MenuFixture.h"
#include "platform/dataset/DataSet.h"
#include "platform/db/Clock.h"
#include "platform/report/Preview.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBGrid.h"
#include "shell/uAtualizaBD.h"
#include "shell/uParametros.h"
#include "support/StoredRows.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <iterator>
#include <sqlite3.h>

using namespace menutest;

namespace {

class Console : public Menu {
  protected:
    void SetUp() override
    {
        Menu::SetUp();
        DM->Conexao->execute("INSERT INTO tb_desbravador (idDesbravador, Nome, dtNascimento, Ativo) VALUES "
                             "(1, 'Ana', '2009-12-31', 1), (2, 'Bruno', '2010-01-01', 1), "
                             "(3, 'Carla', '2011-06-15', 1), (4, 'Davi', '2012-12-31', 1), "
                             "(5, 'Eva', '2013-01-01', 1)");
        memo = widget<QPlainTextEdit>("Memo1");
        grid = widget<ui::DBGrid>("DBGrid1");
        panel = widget("Panel4");
    }

    void run(const QString& text)
    {
        memo->setPlainText(text);
        QTest::mouseClick(widget<QPushButton>("Button1"), Qt::LeftButton);
        testkit::waitEvents();
    }

    QStringList titles() const
    {
        QStringList names;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            names << grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return names;
    }

    QStringList column(int c) const
    {
        QStringList values;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            values << grid->cellText(r, c);
        return values;
    }

    QPlainTextEdit* memo = nullptr;
    ui::DBGrid* grid = nullptr;
    QWidget* panel = nullptr;
};

} // namespace

TEST_F(Console, LaysOutHiddenOutsideTheWindow)
{
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(frmMenu->rect().intersects(panel->geometry()));
    EXPECT_EQ(panel->size(), QSize(793, 633));
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_EQ(memo->geometry(), QRect(16, 16, 761, 265));
    auto* button = widget<QPushButton>("Button1");
    EXPECT_EQ(button->geometry(), QRect(632, 288, 145, 25));
    EXPECT_EQ(button->text(), QString("Executar SQL"));
    EXPECT_TRUE(button->font().bold());
    auto* label = widget<QLabel>("Label1");
    EXPECT_EQ(label->pos(), QPoint(48, 304));
    EXPECT_EQ(label->text(), QString("Terminar relatorio de mensalidade e botao para lancar mensalidade do "
                                     "desbravador apartir da data de matricula"));
    EXPECT_EQ(grid->geometry(), QRect(16, 344, 761, 273));
    EXPECT_EQ(grid->model()->columnCount(), 0);
}

TEST_F(Console, F2TwiceShowsAndHidesItKeepingTheText)
{
    frmMenu->activateWindow();
    frmMenu->setFocus();
    testkit::pressKey(frmMenu, Qt::Key_F2);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->pos(), QPoint(8, 8));
    testkit::typeText(memo, "SELECT Nome");
    testkit::pressKey(memo, Qt::Key_F2); // in the memo, too
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(memo->toPlainText(), QString("SELECT Nome"));
    testkit::pressKey(frmMenu, Qt::Key_F2);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(memo->toPlainText(), QString("SELECT Nome"));
    testkit::pressKey(frmMenu, Qt::Key_F3); // any other key does nothing
    EXPECT_FALSE(panel->isHidden());
}

TEST_F(Console, F2DoesNothingWhileTheButtonOrTheGridHasTheFocus)
{
    frmMenu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frmMenu));
    testkit::pressKey(frmMenu, Qt::Key_F2);
    ASSERT_FALSE(panel->isHidden());
    for (QWidget* focused :
         {static_cast<QWidget*>(widget<QPushButton>("Button1")), static_cast<QWidget*>(grid)}) {
        focused->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focused);
        testkit::pressKey(focused, Qt::Key_F2);
        EXPECT_FALSE(panel->isHidden()) << focused->objectName().toStdString();
    }
}

TEST_F(Console, ASelectOverTwoLinesFillsTheGridWithItsColumnTitles)
{
    run("SELECT idDesbravador, Nome AS NomeCompleto\nFROM tb_desbravador ORDER BY Nome");
    EXPECT_EQ(dialogs.questionCount(), 0);
    EXPECT_EQ(titles(), (QStringList{"idDesbravador", "NomeCompleto"}));
    EXPECT_EQ(column(1), (QStringList{"Ana", "Bruno", "Carla", "Davi", "Eva"}));

    // A new run replaces the result.
    run("SELECT Nome FROM tb_desbravador WHERE idDesbravador = 3");
    EXPECT_EQ(titles(), QStringList{"Nome"});
    EXPECT_EQ(column(0), QStringList{"Carla"});
}

TEST_F(Console, JetDateLiteralsAreTranslated)
{
    run("SELECT * FROM tb_desbravador WHERE dtNascimento BETWEEN #01/01/2010# AND #12/31/2012#");
    EXPECT_EQ(dialogs.questionCount(), 0);
    ASSERT_GE(titles().size(), 2);
    EXPECT_EQ(titles().at(1), QString("Nome"));
    EXPECT_EQ(column(1), (QStringList{"Bruno", "Carla", "Davi"}));
}

TEST_F(Console, ABadStatementShowsTheErrorAndLeavesTheGridEmpty)
{
    run("SELECT Nome FROM tb_desbravador");
    ASSERT_EQ(grid->model()->rowCount(), 5);
    int errors = 0;
    for (const char* bad : {"SELEC Nome FROM tb_desbravador", "SELECT * FROM tb_nao_existe", ""}) {
        dialogs.answer(ui::Answer::Ok);
        run(bad);
        ASSERT_EQ(dialogs.questionCount(), ++errors) << bad;
        const ui::Question q = dialogs.lastQuestion();
        EXPECT_EQ(q.caption, QString("Trilhamar")) << bad; // the error box
        EXPECT_EQ(q.icon, ui::Icon::Stop) << bad;
        EXPECT_TRUE(
            q.text.startsWith("Nenhum comando do texto foi executado: o arquivo ficou como estava.\n"))
            << q.text.toStdString();
        EXPECT_FALSE(q.text.contains(folder())) << bad;
        EXPECT_EQ(grid->model()->rowCount(), 0) << bad;
        EXPECT_EQ(grid->model()->columnCount(), 0) << bad;
        // The console stays usable.
        run("SELECT Nome FROM tb_desbravador WHERE idDesbravador = 1");
        EXPECT_EQ(column(0), QStringList{"Ana"}) << bad;
    }
    EXPECT_EQ(dialogs.questionCount(), 3);
}

TEST_F(Console, AChangeIsRunAndReported)
{
    dialogs.answer(ui::Answer::Ok);
    run("UPDATE tb_desbravador\nSET Nome = 'Eva Maria' WHERE idDesbravador = 5");
    ASSERT_EQ(dialogs.questionCount(), 1);
    EXPECT_EQ(dialogs.lastQuestion().text, QString("Comando executado. Registros alterados: 1."));
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Information);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    run("SELECT Nome FROM tb_desbravador WHERE idDesbravador = 5");
    EXPECT_EQ(column(0), QStringList{"Eva Maria"});
}

TEST_F(Console, TheResultIsReadWholeSoTheFileIsFree)
{
    run("SELECT Nome FROM tb_desbravador");
    ASSERT_EQ(grid->model()->rowCount(), 5);
    // Another connection writes at once: no statement of the console holds the file.
    db::Connection other(databasePath());
    EXPECT_EQ(other.execute("UPDATE tb_desbravador SET Nome = 'Ana Clara' WHERE idDesbravador = 1"), 1);
}

// What the console answers for a text and what the file holds afterwards, read by another
// connection (what a restart would find).
TEST_F(Console, EachTextIsRunWholeOrNotAtAllAndReportsWhatItDid)
{
    auto noArquivo = [&](const QString& select) {
        db::Connection other(databasePath());
        db::Query q(other);
        q.setSql(select);
        q.open();
        QStringList out;
        for (const db::Row& r : q.rows())
            out << db::valueToString(r.value(0));
        return out;
    };
    const QString nomes = "SELECT Nome FROM tb_desbravador WHERE idDesbravador >= 10 ORDER BY idDesbravador";
    const QString nada = "Nenhum comando do texto foi executado: o arquivo ficou como estava.";
    const QString transacao =
        "O console não aceita comandos de transação (BEGIN, COMMIT, ROLLBACK, SAVEPOINT, "
        "RELEASE). Um texto com vários comandos já é executado inteiro ou, se algum falhar, "
        "nenhum deles. Nada foi executado.";
    const struct {
        const char* caso;
        QString texto;
        QString mensagem; // the start of what the user is told
        ui::Icon icone;
        QString nomes; // then in the file, joined by ','
    } cases[] = {
        {"several statements, one failing",
         "INSERT INTO tb_desbravador (idDesbravador, Nome) VALUES (10, 'Gil');\n"
         "INSERT INTO tb_nada (x) VALUES (1)",
         "Detalhe técnico: no such table: tb_nada", ui::Icon::Stop, ""},
        {"several statements, all good",
         "INSERT INTO tb_desbravador (idDesbravador, Nome) VALUES (10, 'Gil');\n"
         "INSERT INTO tb_desbravador (idDesbravador, Nome) VALUES (11, 'Lia');\n"
         "UPDATE tb_desbravador SET Nome = 'Gil Matos' WHERE idDesbravador = 10; -- fim",
         "Comandos executados: 3.\nComando 1: 1 registro alterado.\nComando 2: 1 registro alterado.\n"
         "Comando 3: 1 registro alterado.",
         ui::Icon::Information, "Gil Matos,Lia"},
        {"BEGIN", "BEGIN", transacao, ui::Icon::Exclamation, "Gil Matos,Lia"},
        {"BEGIN before a change", "begin transaction;\nDELETE FROM tb_desbravador WHERE idDesbravador = 11",
         transacao, ui::Icon::Exclamation, "Gil Matos,Lia"},
        {"a change after BEGIN was refused is kept", "DELETE FROM tb_desbravador WHERE idDesbravador = 11",
         "Comando executado. Registros alterados: 1.", ui::Icon::Information, "Gil Matos"},
        {"COMMIT", "/* fecha */ COMMIT", transacao, ui::Icon::Exclamation, "Gil Matos"},
        {"ROLLBACK", "ROLLBACK", transacao, ui::Icon::Exclamation, "Gil Matos"},
        {"an UPDATE", "UPDATE tb_desbravador SET Nome = 'Gil' WHERE idDesbravador = 10",
         "Comando executado. Registros alterados: 1.", ui::Icon::Information, "Gil"},
        {"DDL after an UPDATE", "CREATE TABLE tb_teste (x INTEGER)",
         "Comando executado. Registros alterados: 0.", ui::Icon::Information, "Gil"},
        {"a query among changes",
         "UPDATE tb_desbravador SET Nome = 'Rui' WHERE idDesbravador = 10; SELECT Nome FROM tb_desbravador",
         "Um texto com vários comandos só pode alterar dados; execute a consulta sozinha:", ui::Icon::Stop,
         "Gil"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        dialogs.answer(ui::Answer::Ok);
        const int antes = dialogs.questionCount();
        run(c.texto);
        ASSERT_EQ(dialogs.questionCount(), antes + 1);
        const ui::Question q = dialogs.lastQuestion();
        EXPECT_EQ(q.icon, c.icone);
        if (c.icone == ui::Icon::Stop) {
            // The sentence first, the reason below it, and no file path.
            EXPECT_EQ(q.caption, QString("Trilhamar"));
            EXPECT_TRUE(q.text.startsWith(nada + "\n")) << q.text.toStdString();
            EXPECT_TRUE(q.text.contains("\n" + c.mensagem)) << q.text.toStdString();
            EXPECT_FALSE(q.text.contains(folder())) << q.text.toStdString();
        } else {
            EXPECT_EQ(q.caption, QString("Executar SQL"));
            EXPECT_TRUE(q.text.startsWith(c.mensagem)) << q.text.toStdString();
        }
        EXPECT_FALSE(DM->Conexao->inTransaction());
        EXPECT_EQ(noArquivo(nomes).join(','), c.nomes);
    }
    EXPECT_EQ(noArquivo("SELECT name FROM sqlite_master WHERE name = 'tb_teste'"), QStringList{"tb_teste"});
}

TEST_F(Console, DatesAndYesNoValuesShowAsInEveryGridAndColumnsFitTheirTexts)
{
    DM->Conexao->execute("UPDATE tb_desbravador SET Nome = 'Ana Beatriz de Albuquerque Cavalcanti' "
                         "WHERE idDesbravador = 1");
    run("SELECT Nome, dtNascimento, Ativo, dtNascimento AS Nascimento, 1 + 1 AS Soma FROM tb_desbravador "
        "WHERE idDesbravador IN (1, 2) ORDER BY idDesbravador");
    EXPECT_EQ(dialogs.questionCount(), 0);
    EXPECT_EQ(titles(), (QStringList{"Nome", "dtNascimento", "Ativo", "Nascimento", "Soma"}));
    EXPECT_EQ(column(1), (QStringList{"31/12/2009", "01/01/2010"}));
    EXPECT_EQ(column(2), (QStringList{"Sim", "Sim"}));
    EXPECT_EQ(column(3), (QStringList{"31/12/2009", "01/01/2010"}));
    EXPECT_EQ(column(4), (QStringList{"2", "2"}));
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        EXPECT_EQ(testkit::cutTexts(grid, c), QStringList()) << c;
    EXPECT_LT(grid->columnWidth(2), grid->columnWidth(0));
}

// What changes the program's own connection is refused, whatever else the text holds: the
// all-or-none of a text and of every save relies on the rollback journal, a file opened for
// reading only on the connection's read-only mode. PRAGMAs that only read still run.
TEST_F(Console, StatementsThatChangeTheConnectionAreRefusedAndItsPromisesHold)
{
    const QString recusa = "O console não aceita comandos que mudam o funcionamento da conexão do programa "
                           "(PRAGMA com valor, ATTACH, DETACH).";
    auto nomes = [&] {
        return testkit::storedRows(databasePath(), "SELECT Nome FROM tb_desbravador ORDER BY idDesbravador")
            .join(',');
    };
    auto pragma = [](const char* name) {
        return testkit::rowsAsText(*DM->Conexao, QStringLiteral("PRAGMA ") + name).join(',');
    };
    const QString antes = nomes();
    const char* refused[] = {
        "PRAGMA journal_mode=OFF",
        "pragma main.journal_mode = off;",
        "PRAGMA /* sem diário */ journal_mode(OFF)",
        "PRAGMA \"journal_mode\" = MEMORY",
        "PRAGMA query_only(0)",
        "PRAGMA query_only = false",
        "PRAGMA synchronous = OFF",
        "PRAGMA foreign_keys = ON",
        "PRAGMA locking_mode = EXCLUSIVE",
        "ATTACH DATABASE 'outro.db' AS outro",
        "DETACH outro",
        "UPDATE tb_desbravador SET Nome = 'X';\nPRAGMA journal_mode = OFF",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        dialogs.answer(ui::Answer::Ok);
        run(text);
        const ui::Question q = dialogs.lastQuestion();
        EXPECT_TRUE(q.text.startsWith(recusa)) << q.text.toStdString();
        EXPECT_TRUE(q.text.endsWith("Nada foi executado.")) << q.text.toStdString();
        EXPECT_EQ(q.icon, ui::Icon::Exclamation);
        EXPECT_EQ(pragma("journal_mode"), "delete");
        EXPECT_EQ(pragma("synchronous"), "2");
        EXPECT_EQ(pragma("query_only"), "0");
        EXPECT_EQ(pragma("locking_mode"), "normal");
        EXPECT_EQ(pragma("database_list").count('|'), 2); // main alone
        EXPECT_EQ(nomes(), antes);
    }

    // All or none still holds: the first change of a failing text is undone.
    dialogs.answer(ui::Answer::Ok);
    run("UPDATE tb_desbravador SET Nome = 'Trocado';\nINSERT INTO tb_nada (x) VALUES (1)");
    EXPECT_TRUE(dialogs.lastQuestion().text.startsWith("Nenhum comando do texto foi executado"));
    EXPECT_EQ(nomes(), antes);

    // Reading PRAGMAs run and show their rows.
    run("PRAGMA table_info(tb_desbravador)");
    EXPECT_EQ(column(1).value(1), QString("Nome"));
    run("PRAGMA integrity_check");
    EXPECT_EQ(column(0), QStringList{"ok"});
    run("PRAGMA journal_mode");
    EXPECT_EQ(column(0), QStringList{"delete"});
    run("pragma main.index_list(tb_desbravador)");
    // A PRAGMA's name is matched as SQLite matches it, whatever its case.
    run("PRAGMA TABLE_INFO(tb_funcao)");
    EXPECT_EQ(column(1), (QStringList{"idFuncao", "Nome"}));
    run("Pragma Integrity_Check(5)");
    EXPECT_EQ(column(0), QStringList{"ok"});
    EXPECT_EQ(dialogs.questionCount(), int(std::size(refused)) + 1);

    // A file opened for reading only stays so: its mode cannot be lifted, a change is refused.
    DM->Conexao->execute("PRAGMA query_only = 1");
    dialogs.answer(ui::Answer::Ok);
    run("PRAGMA query_only = 0");
    EXPECT_TRUE(dialogs.lastQuestion().text.startsWith(recusa));
    dialogs.answer(ui::Answer::Ok);
    run("UPDATE tb_desbravador SET Nome = 'Trocado'");
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Stop);
    EXPECT_TRUE(dialogs.lastQuestion().text.startsWith("Nenhum comando do texto foi executado"));
    EXPECT_EQ(pragma("query_only"), "1");
    EXPECT_EQ(nomes(), antes);
}

// What a statement does decides, as SQLite prepares it, not its first word: the EXPLAIN forms
// of a setting are turned down like the setting itself (SQLite applies most PRAGMAs while it
// prepares them), as are those of a function that reaches outside the data and of a temporary
// object under a file table's name; after every run the connection's settings and the file are as
// before.
TEST_F(Console, TheExplainFormsOfWhatChangesTheConnectionAreRefusedAndNothingChanges)
{
    const QString conexao = "O console não aceita comandos que mudam o funcionamento da conexão do programa "
                            "(PRAGMA com valor, ATTACH, DETACH).";
    const QString transacao = "O console não aceita comandos de transação (BEGIN, COMMIT, ROLLBACK, "
                              "SAVEPOINT, RELEASE).";
    const QString temporaria = "O console não aceita tabelas, visões ou gatilhos temporários com o nome de "
                               "uma tabela do arquivo";
    const QString arquivoOutro = folder() + "/outro.db";
    const struct {
        bool somenteLeitura; // the run was opened for reading only
        QString texto;
        const QString& recusa;
    } cases[] = {
        {true, "EXPLAIN PRAGMA query_only = 0", conexao},
        {true, "EXPLAIN QUERY PLAN PRAGMA query_only = 0", conexao},
        {true, "explain /* só ver */ pragma main.query_only(false)", conexao},
        {false, "EXPLAIN PRAGMA synchronous = OFF", conexao},
        {false, "EXPLAIN QUERY PLAN PRAGMA synchronous = 0", conexao},
        {false, "EXPLAIN PRAGMA locking_mode = EXCLUSIVE", conexao},
        {false, "EXPLAIN QUERY PLAN PRAGMA locking_mode = EXCLUSIVE", conexao},
        {false, "EXPLAIN PRAGMA writable_schema = ON", conexao},
        {false, "EXPLAIN QUERY PLAN PRAGMA writable_schema = 1", conexao},
        {false, "EXPLAIN PRAGMA foreign_keys = ON", conexao},
        {false, "EXPLAIN QUERY PLAN PRAGMA foreign_keys = ON", conexao},
        {false, "EXPLAIN PRAGMA journal_mode = OFF", conexao},
        {false, "EXPLAIN ATTACH DATABASE '" + arquivoOutro + "' AS outro", conexao},
        {false, "EXPLAIN QUERY PLAN ATTACH DATABASE '" + arquivoOutro + "' AS outro", conexao},
        {false, "EXPLAIN DETACH main", conexao},
        {false, "EXPLAIN BEGIN", transacao},
        {false, "EXPLAIN QUERY PLAN SAVEPOINT ponto", transacao},
        {false, "UPDATE tb_desbravador SET Nome = 'X';\nEXPLAIN PRAGMA locking_mode = EXCLUSIVE", conexao},
        {false, "UPDATE tb_desbravador SET Nome = 'X';\nEXPLAIN COMMIT", transacao},
        {false, "EXPLAIN SELECT fts3_tokenizer('simple')", conexao},
        {false, "EXPLAIN QUERY PLAN SELECT fts3_tokenizer('simple', x'4141414141414141')", conexao},
        {false, "EXPLAIN CREATE TEMP TABLE tb_emprestimo AS SELECT * FROM tb_emprestimo", temporaria},
        {false, "EXPLAIN QUERY PLAN CREATE TEMP VIEW tb_desbravador AS SELECT 1", temporaria},
    };
    auto pragma = [](const char* name) {
        return testkit::rowsAsText(*DM->Conexao, QStringLiteral("PRAGMA ") + name).join(',');
    };
    auto nomes = [&] {
        return testkit::storedRows(databasePath(), "SELECT Nome FROM tb_desbravador ORDER BY idDesbravador")
            .join(',');
    };
    const QString antes = nomes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto.toStdString());
        DM->Conexao->execute(c.somenteLeitura ? "PRAGMA query_only = 1" : "PRAGMA query_only = 0");
        dialogs.answer(ui::Answer::Ok);
        const int perguntas = dialogs.questionCount();
        run(c.texto);
        ASSERT_EQ(dialogs.questionCount(), perguntas + 1);
        const ui::Question q = dialogs.lastQuestion();
        EXPECT_TRUE(q.text.startsWith(c.recusa)) << q.text.toStdString();
        EXPECT_TRUE(q.text.endsWith("Nada foi executado.")) << q.text.toStdString();
        EXPECT_EQ(q.icon, ui::Icon::Exclamation);
        EXPECT_EQ(pragma("query_only"), c.somenteLeitura ? "1" : "0");
        EXPECT_EQ(pragma("synchronous"), "2");
        EXPECT_EQ(pragma("locking_mode"), "normal");
        EXPECT_EQ(pragma("writable_schema"), "0");
        EXPECT_EQ(pragma("foreign_keys"), "0");
        EXPECT_EQ(pragma("journal_mode"), "delete");
        EXPECT_EQ(pragma("database_list").count('|'), 2); // main alone
        EXPECT_FALSE(DM->Conexao->inTransaction());
        EXPECT_FALSE(QFile::exists(arquivoOutro));

        // What follows in the same run keeps to the program's settings: a change is refused in a
        // run that only reads; in one that writes, another program still reads the file at once.
        dialogs.answer(ui::Answer::Ok);
        run("UPDATE tb_desbravador SET Nome = 'Trocado' WHERE idDesbravador = 1");
        if (c.somenteLeitura) {
            EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Stop);
            EXPECT_EQ(nomes(), antes);
        } else {
            EXPECT_EQ(dialogs.lastQuestion().text, QString("Comando executado. Registros alterados: 1."));
            EXPECT_TRUE(nomes().startsWith("Trocado,"));
            DM->Conexao->execute("UPDATE tb_desbravador SET Nome = 'Ana' WHERE idDesbravador = 1");
            EXPECT_EQ(nomes(), antes);
        }
    }
    DM->Conexao->execute("PRAGMA query_only = 0");

    // VACUUM, which attaches its own working copy while it runs, still compacts the file.
    dialogs.answer(ui::Answer::Ok);
    run("VACUUM");
    EXPECT_EQ(dialogs.lastQuestion().text, QString("Comando executado. Registros alterados: 0."));
    EXPECT_EQ(pragma("database_list").count('|'), 2);
    EXPECT_EQ(nomes(), antes);

    // Reading ones still run, in their EXPLAIN forms too.
    run("EXPLAIN QUERY PLAN SELECT Nome FROM tb_desbravador WHERE idDesbravador = 1");
    EXPECT_GT(grid->model()->rowCount(), 0);
    run("SELECT name FROM pragma_table_info('tb_funcao') ORDER BY cid");
    EXPECT_EQ(column(0), (QStringList{"idFuncao", "Nome"}));
    run("EXPLAIN PRAGMA journal_mode");
    EXPECT_GT(grid->model()->rowCount(), 0);
    EXPECT_EQ(pragma("journal_mode"), "delete");
}

namespace {

// The engine's safety switches and the settings the console must leave as the program set them.
QString ajustesDaConexao()
{
    sqlite3* handle = DM->Conexao->handle();
    QStringList valores;
    for (int opcao : {SQLITE_DBCONFIG_DEFENSIVE, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER,
                      SQLITE_DBCONFIG_TRUSTED_SCHEMA, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION}) {
        int valor = -1;
        sqlite3_db_config(handle, opcao, -1, &valor);
        valores << QString::number(valor);
    }
    for (const char* pragma : {"trusted_schema", "journal_mode", "query_only", "writable_schema"})
        valores << testkit::rowsAsText(*DM->Conexao, QStringLiteral("PRAGMA ") + pragma).join(',');
    return valores.join(' ');
}

const QString kRecusaConexao =
    "O console não aceita comandos que mudam o funcionamento da conexão do programa "
    "(PRAGMA com valor, ATTACH, DETACH).";
const QString kRecusaTemporaria =
    "O console não aceita tabelas, visões ou gatilhos temporários com o nome de uma tabela do arquivo, "
    "gatilhos temporários em uma tabela do arquivo, nem renomear tabelas temporárias: o programa passaria a "
    "usá-los no lugar das tabelas do arquivo. Nada foi executado.";

} // namespace

// Functions that reach outside the data are refused: fts3_tokenizer hands out the address of the
// engine's code and, given one, would have the next full-text table call it. The program goes on,
// with its safety switches as they were, and full-text tables still work with the engine's own
// tokenizers.
TEST_F(Console, FunctionsThatReachOutsideTheDataAreRefusedAndTheConnectionKeepsItsSafetySwitches)
{
    EXPECT_EQ(ajustesDaConexao(), "1 0 0 0 0 delete 0 0");
    DM->Conexao->execute("CREATE VIEW v_ponteiro AS SELECT fts3_tokenizer('simple') AS p");
    const QString extensao = QDir(QString::fromLocal8Bit(qgetenv("TRILHAMAR_PROGRAM_DIR")))
                                 .filePath(QStringLiteral("trilhamar_colacao.so"));
    const QString textos[] = {
        "SELECT fts3_tokenizer('simple')",
        "SELECT fts3_tokenizer('simple', x'4141414141414141')",
        "SELECT hex(FTS3_TOKENIZER('porter')) AS p",
        "SELECT load_extension('" + extensao + "')",
        "UPDATE tb_desbravador SET Nome = 'X';\nSELECT fts3_tokenizer('simple', x'4141414141414141')",
        "UPDATE tb_desbravador SET Nome = 'X' WHERE fts3_tokenizer('simple', x'4141414141414141') IS NULL",
    };
    const QString nomes = "Ana,Bruno,Carla,Davi,Eva";
    for (const QString& texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        dialogs.answer(ui::Answer::Ok);
        const int perguntas = dialogs.questionCount();
        run(texto);
        ASSERT_EQ(dialogs.questionCount(), perguntas + 1);
        const ui::Question q = dialogs.lastQuestion();
        EXPECT_TRUE(q.text.startsWith(kRecusaConexao)) << q.text.toStdString();
        EXPECT_TRUE(q.text.endsWith("Nada foi executado.")) << q.text.toStdString();
        EXPECT_EQ(q.icon, ui::Icon::Exclamation);
        EXPECT_EQ(grid->model()->rowCount(), 0);
        EXPECT_EQ(ajustesDaConexao(), "1 0 0 0 0 delete 0 0");
        EXPECT_EQ(testkit::storedRows(databasePath(), "SELECT Nome FROM tb_desbravador ORDER BY 1").join(','),
                  nomes);
    }

    // The file's own views are not trusted with it either.
    dialogs.answer(ui::Answer::Ok);
    run("SELECT * FROM v_ponteiro");
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Stop);
    EXPECT_TRUE(dialogs.lastQuestion().text.endsWith("unsafe use of fts3_tokenizer()"))
        << dialogs.lastQuestion().text.toStdString();
    EXPECT_EQ(grid->model()->rowCount(), 0);

    dialogs.answer(ui::Answer::Ok);
    run("CREATE VIRTUAL TABLE f USING fts3(a, tokenize=simple)");
    EXPECT_EQ(dialogs.lastQuestion().text, QString("Comando executado. Registros alterados: 0."));
    dialogs.answer(ui::Answer::Ok);
    run("INSERT INTO f (a) VALUES ('Ana Clara'), ('Bruno')");
    run("SELECT a FROM f WHERE f MATCH 'clara'");
    EXPECT_EQ(column(0), QStringList{"Ana Clara"});
    EXPECT_EQ(ajustesDaConexao(), "1 0 0 0 0 delete 0 0");
}

// A temporary table, view or trigger under the name of a table of the file is refused: the
// program's own statements would read and write it in the file table's place, and it would be
// gone at exit. Temporary objects under other names are the user's.
TEST_F(Console, TemporaryObjectsUnderAFileTablesNameAreRefused)
{
    const QString recusados[] = {
        "CREATE TEMP TABLE tb_emprestimo AS SELECT * FROM tb_emprestimo",
        "create temporary table TB_LANCAMENTO (idLancamento INTEGER PRIMARY KEY)",
        "CREATE TABLE temp.tb_desbravador (x)",
        "CREATE TEMP VIEW tb_patrimonio AS SELECT 1 AS idPatrimonio",
        "CREATE VIEW temp.tb_lancamento AS SELECT * FROM main.tb_lancamento",
        "CREATE TEMP TRIGGER tb_emprestimo AFTER INSERT ON rascunho BEGIN SELECT 1; END",
        "CREATE TEMP TRIGGER gatilho AFTER INSERT ON tb_emprestimo BEGIN DELETE FROM main.tb_emprestimo; END",
        "CREATE TRIGGER temp.gatilho BEFORE DELETE ON tb_lancamento BEGIN SELECT 1; END",
        "CREATE VIRTUAL TABLE temp.tb_cidade USING fts3(Nome)",
        "ALTER TABLE temp.rascunho RENAME TO tb_emprestimo",
        "CREATE TEMP TABLE outra (x);\nCREATE TEMP TABLE tb_unidade AS SELECT * FROM main.tb_unidade",
    };
    dialogs.answer(ui::Answer::Ok);
    run("CREATE TEMP TABLE rascunho AS SELECT Nome FROM tb_desbravador");
    EXPECT_EQ(dialogs.lastQuestion().text, QString("Comando executado. Registros alterados: 0."));
    for (const QString& texto : recusados) {
        SCOPED_TRACE(texto.toStdString());
        dialogs.answer(ui::Answer::Ok);
        const int perguntas = dialogs.questionCount();
        run(texto);
        ASSERT_EQ(dialogs.questionCount(), perguntas + 1);
        EXPECT_EQ(dialogs.lastQuestion().text, kRecusaTemporaria);
        EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Exclamation);
        EXPECT_EQ(testkit::rowsAsText(*DM->Conexao, "SELECT name FROM sqlite_temp_master ORDER BY 1"),
                  QStringList{"rascunho"});
        EXPECT_FALSE(DM->Conexao->inTransaction());
        EXPECT_EQ(ajustesDaConexao(), "1 0 0 0 0 delete 0 0");
    }

    // Under other names they are made and used as before.
    for (const char* texto : {"CREATE TEMP VIEW nomes AS SELECT Nome FROM rascunho",
                              "CREATE TEMP TRIGGER conta AFTER INSERT ON rascunho BEGIN SELECT 1; END",
                              "INSERT INTO rascunho (Nome) VALUES ('Fábio')"}) {
        SCOPED_TRACE(texto);
        dialogs.answer(ui::Answer::Ok);
        run(texto);
        EXPECT_TRUE(dialogs.lastQuestion().text.startsWith("Comando executado.")) << texto;
    }
    run("SELECT count(*) FROM nomes");
    EXPECT_EQ(column(0), QStringList{"6"});
    // The file's own table is the program's.
    run("SELECT count(*) FROM tb_desbravador");
    EXPECT_EQ(column(0), QStringList{"5"});
}

namespace {

// Presses Esc on the memo or clicks the button once the statement has run a while: the program
// keeps answering while it runs, so this timer fires, and what else the user does meanwhile (F2,
// closing the window) waits.
struct Interrupcao {
    enum Como { Esc, Cancelar };
    Interrupcao(Como c, QPushButton* b, QWidget* m, QWidget* j) : como(c), botao(b), memo(m), janela(j) {}
    Como como;
    QPushButton* botao;
    QWidget* memo;
    QWidget* janela;
    bool cancelarVisto = false;
    QTimer relogio;

    void armar()
    {
        relogio.setInterval(20);
        QObject::connect(&relogio, &QTimer::timeout, [this] {
            if (botao->text() != QStringLiteral("Cancelar"))
                return;
            cancelarVisto = true;
            relogio.stop();
            testkit::pressKey(janela, Qt::Key_F2); // would hide the console
            janela->close();
            if (como == Esc)
                QTest::keyClick(memo, Qt::Key_Escape);
            else
                QTest::mouseClick(botao, Qt::LeftButton);
        });
        relogio.start();
    }
};

} // namespace

// A statement that does not end is stopped by the user, with Esc or with the button, which reads
// "Cancelar" while it runs; SQLite undoes what it had done, a text of several statements included.
TEST_F(Console, AStatementThatDoesNotEndIsStoppedByTheUser)
{
    frmMenu->activateWindow();
    testkit::pressKey(frmMenu, Qt::Key_F2);
    ASSERT_FALSE(panel->isHidden());
    const QString semFim =
        "(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c)";
    const struct {
        Interrupcao::Como como;
        QString texto;
    } cases[] = {
        {Interrupcao::Esc, "SELECT " + semFim},
        {Interrupcao::Cancelar, "SELECT * FROM tb_desbravador WHERE " + semFim + " > 0"},
        {Interrupcao::Esc, "UPDATE tb_desbravador SET Nome = 'X' WHERE " + semFim + " > 0"},
        {Interrupcao::Cancelar,
         "UPDATE tb_desbravador SET Nome = 'Y';\nDELETE FROM tb_desbravador WHERE " + semFim + " > 0"},
    };
    const QString nomes = "Ana,Bruno,Carla,Davi,Eva";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto.toStdString());
        Interrupcao interrupcao(c.como, widget<QPushButton>("Button1"), memo, frmMenu);
        interrupcao.armar();
        dialogs.answer(ui::Answer::Ok);
        const int perguntas = dialogs.questionCount();
        run(c.texto);
        EXPECT_TRUE(interrupcao.cancelarVisto);
        ASSERT_EQ(dialogs.questionCount(), perguntas + 1);
        const ui::Question q = dialogs.lastQuestion();
        EXPECT_EQ(q.text, QString("Comando interrompido. Nenhum comando do texto foi executado: o arquivo "
                                  "ficou como estava."));
        EXPECT_EQ(q.caption, QString("Executar SQL"));
        EXPECT_EQ(q.icon, ui::Icon::Information);
        EXPECT_EQ(widget<QPushButton>("Button1")->text(), QString("Executar SQL"));
        EXPECT_FALSE(panel->isHidden());
        EXPECT_TRUE(frmMenu->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(grid->model()->rowCount(), 0);
        EXPECT_FALSE(DM->Conexao->inTransaction());
        EXPECT_EQ(ajustesDaConexao(), "1 0 0 0 0 delete 0 0");
        EXPECT_EQ(testkit::storedRows(databasePath(), "SELECT Nome FROM tb_desbravador ORDER BY 1").join(','),
                  nomes);
        // The console goes on.
        run("SELECT Nome FROM tb_desbravador WHERE idDesbravador = 2");
        EXPECT_EQ(column(0), QStringList{"Bruno"});
    }
}

// A result of more rows than the console reads shows the first ones and says the rest was not read.
TEST_F(Console, AResultOfMoreRowsThanTheConsoleReadsSaysTheRestWasNotRead)
{
    const QString serie = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c";
    run(serie + " LIMIT 100000");
    EXPECT_EQ(dialogs.questionCount(), 0);
    EXPECT_EQ(grid->model()->rowCount(), 100000);

    dialogs.answer(ui::Answer::Ok);
    run(serie); // never ends by itself
    ASSERT_EQ(dialogs.questionCount(), 1);
    EXPECT_EQ(dialogs.lastQuestion().text, QString("A consulta retornou mais de 100.000 registros. O console "
                                                   "mostra apenas os primeiros 100.000; o restante não foi "
                                                   "lido."));
    EXPECT_EQ(dialogs.lastQuestion().caption, QString("Executar SQL"));
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Information);
    ASSERT_EQ(grid->model()->rowCount(), 100000);
    EXPECT_EQ(grid->cellText(99999, 0), QString("100000"));
    // The statement is done with: another connection writes the file at once.
    db::Connection other(databasePath());
    EXPECT_EQ(other.execute("UPDATE tb_desbravador SET Nome = 'Ana Clara' WHERE idDesbravador = 1"), 1);
}

// Columns of one name from two tables each show their own values, as the engine reads them.
TEST_F(Console, AJoinsColumnsOfOneNameShowEachItsOwnValues)
{
    DM->Conexao->execute("INSERT INTO tb_unidade (idUnidade, Nome) VALUES (1, 'Águias'), (2, 'Leões')");
    DM->Conexao->execute("UPDATE tb_desbravador SET idUnidade = 1 + idDesbravador % 2");
    const struct {
        const char* texto;
        QStringList titulos;
    } cases[] = {
        {"SELECT tb_classe.Nome, tb_funcao.Nome FROM tb_classe, tb_funcao "
         "WHERE tb_classe.idClasse = 1 AND tb_funcao.idFuncao IN (1, 8) ORDER BY tb_funcao.idFuncao",
         {"Nome", "Nome"}},
        {"SELECT * FROM tb_especialidade INNER JOIN tb_especialidade_area ON "
         "tb_especialidade.idEspecialidadeArea = tb_especialidade_area.idEspecialidadeArea "
         "WHERE tb_especialidade.idEspecialidade <= 12 ORDER BY tb_especialidade.idEspecialidade",
         {"idEspecialidade", "Nome", "Codigo", "idEspecialidadeArea", "idEspecialidadeArea", "Nome",
          "Codigo"}},
        {"SELECT d.Nome, u.Nome, d.Nome AS Nome FROM tb_desbravador d, tb_unidade u "
         "WHERE u.idUnidade = d.idUnidade ORDER BY d.idDesbravador",
         {"Nome", "Nome", "Nome"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        run(c.texto);
        EXPECT_EQ(dialogs.questionCount(), 0);
        EXPECT_EQ(titles(), c.titulos);
        const QStringList noArquivo = testkit::storedRows(databasePath(), c.texto);
        ASSERT_GT(noArquivo.size(), 1);
        ASSERT_EQ(grid->model()->rowCount(), noArquivo.size());
        for (int r = 0; r < noArquivo.size(); ++r) {
            QStringList linha;
            for (int col = 0; col < grid->model()->columnCount(); ++col)
                linha << grid->cellText(r, col);
            EXPECT_EQ(linha.join('|').toStdString(), noArquivo.at(r).toStdString()) << r;
        }
    }
}

// The wait cursor shows while the statement runs and is gone before the user is told anything.
TEST_F(Console, TheWaitCursorShowsWhileAStatementRuns)
{
    static QVector<int> shapes;
    shapes.clear();
    sqlite3_trace_v2(
        DM->Conexao->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void*, void*, void*) {
            const QCursor* cursor = QApplication::overrideCursor();
            shapes << (cursor ? int(cursor->shape()) : -1);
            return 0;
        },
        nullptr);
    run("SELECT Nome FROM tb_desbravador");
    dialogs.answer(ui::Answer::Ok);
    run("UPDATE tb_desbravador SET Nome = 'Ana Maria' WHERE idDesbravador = 1");
    dialogs.answer(ui::Answer::Ok);
    run("UPDATE tb_desbravador SET Nome = 'Bia' WHERE idDesbravador = 2; DELETE FROM tb_nada");
    sqlite3_trace_v2(DM->Conexao->handle(), 0, nullptr, nullptr);
    ASSERT_FALSE(shapes.isEmpty());
    for (int shape : shapes)
        EXPECT_EQ(shape, int(Qt::WaitCursor));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Money columns show their amounts whole, a one-letter column stays narrow, and only the rows
// the grid shows at once are measured.
TEST_F(Console, EachColumnFitsItsTitleAndTheTextsOfTheRowsShown)
{
    DM->Conexao->execute("INSERT INTO tb_lancamento (idLancamento, Tipo, Valor, Descricao) VALUES "
                         "(1, 'E', 30, 'a'), (2, 'S', 1234.56, 'b'), (3, 'E', 999999999.99, 'c')");
    for (int id = 4; id < 200; ++id)
        DM->Conexao->execute(
            QStringLiteral("INSERT INTO tb_lancamento (idLancamento, Tipo, Valor, Descricao) "
                           "VALUES (%1, 'E', 1, 'x')")
                .arg(id));
    const QString longa(300, u'M');
    DM->Conexao->execute(
        "INSERT INTO tb_lancamento (idLancamento, Tipo, Valor, Descricao) VALUES (200, 'S', 2, '" + longa +
        "')");
    run("SELECT Tipo, Valor, Descricao FROM tb_lancamento ORDER BY idLancamento");
    ASSERT_EQ(grid->model()->rowCount(), 200);
    EXPECT_EQ(column(1).mid(0, 3), (QStringList{"R$ 30,00", "R$ 1.234,56", "R$ 999.999.999,99"}));
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(testkit::cutTexts(grid, c, 0, 2), QStringList()) << c;
    const QFontMetrics fm(grid->font());
    EXPECT_GE(grid->columnWidth(0), grid->horizontalHeader()->fontMetrics().horizontalAdvance("Tipo") + 8);
    EXPECT_LT(grid->columnWidth(0), 60);
    EXPECT_LT(grid->columnWidth(2), fm.horizontalAdvance(longa) / 2); // the last row is not shown
}

// Rows scrolled into sight are fitted too, in the grid's own font: a column grows to the widest
// text shown (within its cap) and never cuts one.
TEST_F(Console, ColumnsFitTheRowsScrolledIntoSightInTheGridsOwnFont)
{
    for (int id = 1; id <= 300; ++id)
        DM->Conexao->execute(
            QStringLiteral("INSERT INTO tb_lancamento (idLancamento, Tipo, Valor, Descricao) "
                           "VALUES (%1, 'E', %2, 'Lançamento %3')")
                .arg(id)
                .arg(id == 290 ? QStringLiteral("999999999.99") : QStringLiteral("1"))
                .arg(id < 200 ? QString::number(id) : QStringLiteral("%1 de Gabriela Costa").arg(id)));
    QFont fonte = grid->font();
    fonte.setPixelSize(17);
    grid->setFont(fonte);
    frmMenu->activateWindow();
    testkit::pressKey(frmMenu, Qt::Key_F2);
    ASSERT_FALSE(panel->isHidden());
    run("SELECT idLancamento, Valor, Descricao FROM tb_lancamento ORDER BY idLancamento");
    ASSERT_EQ(grid->model()->rowCount(), 300);
    auto cortadas = [&] {
        QStringList cut;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            cut << testkit::cutTexts(grid, c, grid->rowAt(0), grid->rowAt(grid->viewport()->height() - 1));
        return cut;
    };
    EXPECT_EQ(cortadas().join(" / ").toStdString(), "");
    const int antes = grid->columnWidth(2);
    grid->setFocus();
    for (int i = 0; i < 20 && grid->rowAt(0) < 240; ++i)
        testkit::pressKey(grid, Qt::Key_PageDown);
    testkit::waitEvents();
    ASSERT_GE(grid->rowAt(0), 200);
    EXPECT_EQ(cortadas().join(" / ").toStdString(), "");
    const int valorAntes = grid->columnWidth(1);
    EXPECT_GT(grid->columnWidth(2), antes);
    EXPECT_LE(grid->columnWidth(2), grid->width() * 2 / 3);

    // The wheel scrolls without moving the current row; what comes into sight fits too, and the
    // grid stays where it was scrolled to.
    ASSERT_NE(grid->dataSet(), nullptr);
    const int atual = grid->dataSet()->recNo();
    const QPoint meio = grid->viewport()->rect().center();
    for (int i = 0; i < 40 && grid->rowAt(0) < 280; ++i) {
        QWheelEvent roda(meio, grid->viewport()->mapToGlobal(meio), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &roda);
        testkit::waitEvents();
    }
    ASSERT_GE(grid->rowAt(0), 280);
    EXPECT_EQ(grid->dataSet()->recNo(), atual);
    EXPECT_EQ(cortadas().join(" / ").toStdString(), "");
    EXPECT_GT(grid->columnWidth(1), valorAntes); // the large amount came into sight
}

// ---- the upgrade and parameters items

namespace {
// Leaves the upgrade screen by its close spot, as the user does without upgrading.
void leaveUpgrade(QDialog& screen)
{
    auto* upgrade = qobject_cast<TfrmAtualizaBD*>(&screen);
    ASSERT_NE(upgrade, nullptr);
    upgrade->imgSairClick();
}
} // namespace

TEST_F(Menu, UpgradeLeftWithoutUpgradingCreatesTheDataModuleAgain)
{
    dialogs.onModal([&](QDialog& screen) {
        EXPECT_EQ(frmAtualizaBD.data(), &screen);
        EXPECT_EQ(ModoAtualizacao, 0);
        EXPECT_EQ(DM, nullptr); // released before the screen shows
        // The file is free: it can be renamed while the screen shows.
        EXPECT_TRUE(QFile::rename(databasePath(), databasePath() + ".tmp"));
        EXPECT_TRUE(QFile::rename(databasePath() + ".tmp", databasePath()));
        leaveUpgrade(screen);
    });
    pointAt("imgSistemaUp");
    pointAt("imgAtualizaBD");
    click("imgAtualizaBDUp");
    EXPECT_EQ(dialogs.modalCount(), 1);
    EXPECT_TRUE(frmAtualizaBD.isNull()); // released
    // Released while the screen showed, so a data module now is a new one (it may reuse the
    // old one's address).
    ASSERT_NE(DM, nullptr);
    EXPECT_TRUE(DM->Desbravador->isActive());
    EXPECT_FALSE(ProgramaEncerrando());
    EXPECT_EQ(forcedUpgrades, 0);
    EXPECT_TRUE(frmMenu->isVisible());
}

TEST_F(Menu, UpgradeLeftWithTheDatabaseGoneLeadsToTheForcedUpgradeAndTheEnd)
{
    dialogs.onModal([&](QDialog& screen) {
        EXPECT_TRUE(QFile::remove(databasePath()));
        leaveUpgrade(screen);
    });
    dialogs.answer(ui::Answer::Ok); // dados.mdb not found
    frmMenu->imgAtualizaBDUpClick();
    EXPECT_EQ(DM, nullptr);
    EXPECT_EQ(forcedUpgrades, 1);
    EXPECT_TRUE(ProgramaEncerrando());
    EXPECT_EQ(dialogs.lastQuestion().caption, QString("Banco de Dados não Encontrado"));
}

TEST_F(Console, TheConsoleResultIsDroppedBeforeTheUpgradeReleasesTheDataModule)
{
    run("SELECT Nome FROM tb_desbravador");
    ASSERT_EQ(grid->model()->rowCount(), 5);
    dialogs.onModal([&](QDialog& screen) {
        EXPECT_EQ(grid->model()->rowCount(), 0);
        leaveUpgrade(screen);
    });
    frmMenu->imgAtualizaBDUpClick();
    ASSERT_NE(DM, nullptr);
    run("SELECT Nome FROM tb_desbravador WHERE idDesbravador = 2");
    EXPECT_EQ(column(0), QStringList{"Bruno"});
}

TEST_F(Menu, ParametersItemOpensTheParametersScreen)
{
    dialogs.onModal([](QDialog& screen) { EXPECT_NE(qobject_cast<TfrmParametros*>(&screen), nullptr); });
    pointAt("imgSistemaUp");
    pointAt("imgParametros");
    click("imgParametrosUp");
    EXPECT_EQ(dialogs.modalCount(), 1);
    EXPECT_TRUE(frmMenu->itemLigado("imgParametrosUp"));
    EXPECT_TRUE(frmMenu->itemLigado("imgAtualizaBDUp"));
}

// ---- the report layer's hooks

TEST_F(Menu, ReportPreviewsGoThroughTheDialogSeamAndReadTheProgramsClock)
{
    PrepararAplicacao(*qApp);
    QWidget* seen = nullptr;
    dialogs.onPreview([&](QWidget& preview) {
        seen = &preview;
        EXPECT_NE(qobject_cast<rpt::PreviewWindow*>(&preview), nullptr);
    });
    rpt::PreviewRequest request;
    rpt::showPreview(request);
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(QApplication::applicationName(), QString("Trilhamar"));

    const QDateTime fixed(QDate(2011, 3, 4), QTime(10, 30));
    db::setClock([&] { return fixed; });
    EXPECT_EQ(db::now(), fixed);
    EXPECT_EQ(db::today(), QDate(2011, 3, 4));
    db::setClock({});
    rpt::setShowPreview({});
}

// A cell cuts a text that overflows it by a fraction of a pixel: telephones and addresses as a
// club keeps them show whole, as the grid paints them.
TEST_F(Console, PhonesAndAddressesShowWholeAsTheGridPaintsThem)
{
    DM->Conexao->execute("UPDATE tb_desbravador SET Telefone = '419910000' || idDesbravador, "
                         "Endereco = 'Rua das Flores, ' || idDesbravador");
    run("SELECT idDesbravador, Nome, Endereco, Telefone FROM tb_desbravador");
    ASSERT_EQ(column(3).first(), "(41)9910-0001");
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(testkit::cutTexts(grid, c), QStringList()) << c;
}
