// Every screen shows what the file holds: a change made elsewhere (the SQL console, another
// connection, another dataset on the program's connection) reaches the screen opened afterwards,
// and an unchanged file is not read again.
#include "MenuFixture.h"
#include "platform/dataset/DataSet.h"
#include "platform/db/Clock.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookup.h"
#include "shell/Telas.h"
#include "shell/uParametros.h"
#include "support/StoredRows.h"
#include "treasury/Tesouraria.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <sqlite3.h>

// Lists printed as their texts in a failure.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{' << list.join(QStringLiteral(", ")).toStdString() << '}';
}

namespace menutest {

namespace {

// The three routes by which a change reaches the file: the main window's SQL console, a second
// connection to the same file, and a second dataset on the program's own connection.
enum class Changer { Console, OtherConnection, OtherDataSet };

// The text given to SCOPED_TRACE; the final return covers only values outside the enum.
const char* describe(Changer changer)
{
    switch (changer) {
    case Changer::Console:
        return "the console";
    case Changer::OtherConnection:
        return "another connection";
    case Changer::OtherDataSet:
        return "another dataset";
    }
    return "";
}

// One value of one row: what a change sets.
struct Change {
    // The table the UPDATE writes to.
    QString table;
    // The key column used in the WHERE clause.
    QString key;
    // The key value of the row to change.
    int id;
    QString column;
    QVariant value;
};

// Strings are wrapped in single quotes and other values written as they are, so "Ana 1" becomes
// 'Ana 1' and 1607.77 stays 1607.77.
QString literal(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return u'\'' + value.toString() + u'\'';
    return value.toString();
}

// What a screen shows and what the file holds for it, as texts to compare.
struct ScreenCase {
    const char* name;
    const char* panel; // the main menu's picture that opens the item's panel
    // The plain item picture; its twin has the same name followed by Up.
    const char* item;
    // Reads what the open screen displays, as a list of texts.
    std::function<QStringList(QDialog&)> shown;
    // The same values worked out straight from the file, in the same order and format as shown.
    std::function<QStringList(const QString& path)> stored;
    // The change for a round counted from 1, so each round writes a value different from the last.
    std::function<Change(int round)> change;
};

// Gives the case's name to googletest's parameter output.
void PrintTo(const ScreenCase& screen, std::ostream* os)
{
    *os << screen.name;
}

// Finds the column whose header matches the title, the last match winning. If the grid or column
// is missing, a one-entry list names it, so the comparison fails with a reason instead of
// crashing. The texts are sorted so row order does not matter.
QStringList gridColumn(QDialog& screen, const QString& grid, const QString& title)
{
    auto* g = screen.findChild<ui::DBGrid*>(grid);
    if (!g)
        return {QStringLiteral("no grid ") + grid};
    int column = -1;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (g->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == title)
            column = c;
    if (column < 0)
        return {QStringLiteral("no column ") + title};
    QStringList texts;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        texts << g->cellText(r, column);
    texts.sort();
    return texts;
}

QString labelText(QDialog& screen, const QString& name)
{
    // A missing label yields its name in the text, for the same reason as in gridColumn.
    auto* label = screen.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("no label ") + name;
}

// Turns stored amounts into the texts a grid shows. Each is parsed as a double and formatted, and
// the list is sorted to match gridColumn.
QStringList money(const QStringList& amounts, QString (*format)(db::Currency))
{
    QStringList out;
    for (const QString& a : amounts)
        out << format(db::Currency::fromDouble(a.toDouble()));
    out.sort();
    return out;
}

// COALESCE returns 0 when no row matches, so an empty set formats as zero money, not as an empty
// text.
QString sum(const QString& path, const QString& where, QString (*format)(db::Currency))
{
    const QStringList total = testkit::storedRows(
        path, QStringLiteral("SELECT COALESCE(SUM(Valor), 0) FROM tb_lancamento WHERE ") + where);
    return format(db::Currency::fromDouble(total.value(0).toDouble()));
}

// Wraps the member function so it can be passed as a plain function pointer to money().
QString formatMoney(db::Currency c)
{
    return c.formatMoney();
}

// The year of the fixed clock: 15 June 2024.
const QString kPaid = QStringLiteral("dtPagamento IS NOT NULL AND dtPagamento <= '2024-06-15'");
// Outgoings (S) and, below, entries (E) due in 2024, the year of the fixed clock.
const QString kYearS = QStringLiteral("Tipo = 'S' AND dtVencimento BETWEEN '2024-01-01' AND '2024-12-31'");
const QString kYearE = QStringLiteral("Tipo = 'E' AND dtVencimento BETWEEN '2024-01-01' AND '2024-12-31'");

// Round r sets Valor to 1500 + 107.77*r: round 1 gives 1607.77, round 2 gives 1715.54 and round 3
// gives 1823.31. Row 3 already holds 1500, so round 0 would change nothing.
Change amount(int id, int round)
{
    return {QStringLiteral("tb_lancamento"), QStringLiteral("idLancamento"), id, QStringLiteral("Valor"),
            QVariant(1500.0 + 107.77 * round)};
}

// One case per screen: where it opens, what it shows, what the file holds and how a round changes
// it.
const ScreenCase kScreens[] = {
    {"cash", "imgTesourariaUp", "imgCaixaClube",
     [](QDialog& s) {
         // Entries, outgoings and balance labels, then the sorted amounts of the grid.
         return QStringList{labelText(s, "lbEntradaA"), labelText(s, "lbSaidaA"), labelText(s, "lbSaldoA")} +
                gridColumn(s, "DBGrid2", "Valor R$");
     },
     [](const QString& path) {
         // With SetUp's rows, paid entries sum to 100 (row 1) and paid outgoings to 200 (row 4).
         // Row 2 is unpaid and row 3 unpaid, so neither counts.
         const QString entradas = sum(path, "Tipo = 'E' AND " + kPaid, tesouraria::dinheiroCaixa);
         const QString saidas = sum(path, "Tipo = 'S' AND " + kPaid, tesouraria::dinheiroCaixa);
         // Entries are added and outgoings subtracted: 100 - 200 gives a balance of -100. The
         // labels use dinheiroCaixa, while the grid uses formatMoney.
         const QStringList saldo = testkit::storedRows(
             path,
             "SELECT COALESCE(SUM(CASE Tipo WHEN 'E' THEN Valor ELSE -Valor END), 0) FROM tb_lancamento "
             "WHERE " +
                 kPaid);
         return QStringList{entradas, saidas,
                            tesouraria::dinheiroCaixa(db::Currency::fromDouble(saldo.value(0).toDouble()))} +
                money(testkit::storedRows(path, "SELECT Valor FROM tb_lancamento WHERE " + kPaid),
                      formatMoney);
     },
     [](int round) { return amount(1, round); }},
    {"payables", "imgTesourariaUp", "imgContaPagar",
     [](QDialog& s) {
         // Open and settled totals, then the grid's amounts.
         return QStringList{labelText(s, "lbSaldoAberto"), labelText(s, "lbSaldoLiquidado")} +
                gridColumn(s, "DBGrid2", "Valor R$");
     },
     [](const QString& path) {
         // Payables cover rows 3 and 4: the open total is 1500 and the settled total 200. A change
         // to row 3 moves the open total.
         return QStringList{sum(path, kYearS + " AND dtPagamento IS NULL", tesouraria::dinheiro),
                            sum(path, kYearS + " AND dtPagamento IS NOT NULL", tesouraria::dinheiro)} +
                money(testkit::storedRows(path, "SELECT Valor FROM tb_lancamento WHERE " + kYearS),
                      formatMoney);
     },
     [](int round) { return amount(3, round); }},
    {"receivables", "imgTesourariaUp", "imgContaReceber",
     [](QDialog& s) {
         return QStringList{labelText(s, "lbSaldoAberto"), labelText(s, "lbSaldoLiquidado")} +
                gridColumn(s, "DBGrid1", "Valor R$");
     },
     [](const QString& path) {
         // Receivables cover rows 1 and 2: 50 open and 100 settled. The change goes to row 2.
         return QStringList{sum(path, kYearE + " AND dtPagamento IS NULL", tesouraria::dinheiro),
                            sum(path, kYearE + " AND dtPagamento IS NOT NULL", tesouraria::dinheiro)} +
                money(testkit::storedRows(path, "SELECT Valor FROM tb_lancamento WHERE " + kYearE),
                      formatMoney);
     },
     [](int round) { return amount(2, round); }},
    {"ledger", "imgTesourariaUp", "imgLancamento",
     [](QDialog& s) {
         // Two sorted columns, amounts then member names, joined into one list.
         return gridColumn(s, "DBGrid1", "Valor R$") + gridColumn(s, "DBGrid1", "Desbravador");
     },
     [](const QString& path) {
         // The LEFT JOIN keeps row 3, which has no member, as an empty name, so the count matches
         // the grid's rows.
         QStringList names = testkit::storedRows(
             path, "SELECT COALESCE(d.Nome, '') FROM tb_lancamento l LEFT JOIN tb_desbravador d "
                   "ON d.idDesbravador = l.idDesbravador");
         names.sort();
         return money(testkit::storedRows(path, "SELECT Valor FROM tb_lancamento"), formatMoney) + names;
     },
     [](int round) {
         // Odd rounds rename the member the ledger names, even ones change an amount.
         if (round % 2)
             return Change{QStringLiteral("tb_desbravador"), QStringLiteral("idDesbravador"), 1,
                           QStringLiteral("Nome"), QStringLiteral("Ana %1").arg(round)};
         // Even rounds change row 4's amount.
         return amount(4, round);
     }},
    {"asset register", "imgSecretariaUp", "imgPatrimonio",
     [](QDialog& s) { return gridColumn(s, "DBGrid1", "   Descrição"); },
     [](const QString& path) {
         // The screen's header has three leading spaces; the file's list is sorted like the grid.
         QStringList texts = testkit::storedRows(path, "SELECT Descricao FROM tb_patrimonio");
         texts.sort();
         return texts;
     },
     [](int round) {
         return Change{QStringLiteral("tb_patrimonio"), QStringLiteral("idPatrimonio"), 2,
                       QStringLiteral("Descricao"), QStringLiteral("BARRACA %1").arg(round)};
     }},
    {"search", "imgSecretariaUp", "imgConsulta", [](QDialog& s) { return gridColumn(s, "DBGrid1", "Nome"); },
     [](const QString& path) {
         // Only active members are listed, so a change to Ativo adds a name to the list or drops
         // one.
         QStringList texts = testkit::storedRows(path, "SELECT Nome FROM tb_desbravador WHERE Ativo = 1");
         texts.sort();
         return texts;
     },
     [](int round) {
         // Odd rounds make a member inactive or active again, even ones rename one.
         if (round % 2)
             return Change{QStringLiteral("tb_desbravador"), QStringLiteral("idDesbravador"), 3,
                           QStringLiteral("Ativo"), QVariant(round % 4 == 1 ? 0 : 1)};
         // Over rounds 1 to 3 this makes Carla inactive, renames Bruno to "Bruno 2", and makes
         // Carla active again.
         return Change{QStringLiteral("tb_desbravador"), QStringLiteral("idDesbravador"), 2,
                       QStringLiteral("Nome"), QStringLiteral("Bruno %1").arg(round)};
     }},
    {"member screen", "imgSecretariaUp", "imgDesbravador",
     [](QDialog& s) {
         // The member shown is read from the data module's key field and from the name edit. The
         // file side expects member 1 and its current name.
         auto* nome = s.findChild<QLineEdit*>("DBEdit2");
         return QStringList{DM->DesbravadoridDesbravador->asString(), nome ? nome->text() : QString()};
     },
     [](const QString& path) {
         return QStringList{
             QStringLiteral("1"),
             testkit::storedRows(path, "SELECT Nome FROM tb_desbravador WHERE idDesbravador = 1").value(0)};
     },
     [](int round) {
         // Each round renames member 1, the row the member screen shows first.
         return Change{QStringLiteral("tb_desbravador"), QStringLiteral("idDesbravador"), 1,
                       QStringLiteral("Nome"), QStringLiteral("Ana %1").arg(round)};
     }},
};

// The program started on a small club: members, units, ledger entries and assets.
class FileScreens : public ProgramFolder {
  protected:
    // Fills the file before start-up through a connection that closes at the end of the block, so
    // the program opens a file already complete. The fixed clock makes kPaid and the 2024 filters
    // give stable totals.
    void SetUp() override
    {
        ProgramFolder::SetUp();
        // The global is saved here and restored in TearDown.
        previousHistorico = AbrirCadastroHistorico;
        // 15 June 2024 at 10:00; payments dated after this day would not count as paid in the cash
        // case.
        db::setClock([] { return QDateTime(QDate(2024, 6, 15), QTime(10, 0)); });
        {
            db::Connection file(databasePath());
            file.execute("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES "
                         "(1, 'Ana', 1), (2, 'Bruno', 1), (3, 'Carla', 1)");
            file.execute(
                "INSERT INTO tb_lancamento_historico VALUES (1, 'MENSALIDADE', 'E'), (2, 'MATERIAL', 'S')");
            file.execute("INSERT INTO tb_lancamento (idLancamento, Tipo, dtLancamento, dtVencimento, "
                         "dtPagamento, Valor, "
                         "idLancamentoHistorico, idDesbravador) VALUES "
                         "(1, 'E', '2024-01-05', '2024-01-10', '2024-01-10', 100, 1, 1), "
                         "(2, 'E', '2024-02-05', '2024-02-10', NULL, 50, 1, 2), "
                         "(3, 'S', '2024-03-05', '2024-03-10', NULL, 1500, 2, NULL), "
                         "(4, 'S', '2024-04-05', '2024-04-10', '2024-04-10', 200, 2, 1)");
            file.execute("INSERT INTO tb_patrimonio_tipo VALUES (1, 'CAMPING')");
            file.execute("INSERT INTO tb_patrimonio (idPatrimonio, Descricao, idPatrimonioTipo) VALUES "
                         "(1, 'LANTERNA', 1), (2, 'BARRACA', 1)");
            // The hook lets subclasses add rows on the same connection before it closes.
            prepare(file);
        }
        // LigarTelas binds the menu items to their screens, so clicking a twin opens a real
        // screen.
        ASSERT_TRUE(IniciarPrograma(LigarTelas, folder()));
    }
    void TearDown() override
    {
        // The program is shut down first, then the global and the clock are restored.
        ProgramFolder::TearDown();
        AbrirCadastroHistorico = previousHistorico;
        db::setClock({});
    }

    // Moves the pointer to (3, 3) so the hover rules run. It clicks only names ending in Up, since
    // only highlighted twins open anything: "imgCaixaClube" merely raises its twin, and
    // "imgCaixaClubeUp" then opens the screen.
    void click(const QString& name) const
    {
        QWidget* target = frmMenu->findChild<QWidget*>(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        if (!name.endsWith(QLatin1String("Up")))
            return;
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }

    // Rows a fixture adds to the file before the program starts.
    virtual void prepare(db::Connection&) {}

    // Opens the screen from the menu and hands it, once open, to drive.
    void open(const char* panel, const char* item, const std::function<void(QDialog&)>& drive)
    {
        // The handler runs while the screen is modal. drive is captured by reference, which is
        // only valid because the screen opens and closes within the clicks below.
        dialogs.onModal([&](QDialog& s) {
            testkit::waitEvents();
            drive(s);
        });
        // Panel twin, item hover, item twin: the same path a user takes through the menu.
        click(QString::fromLatin1(panel));
        click(QString::fromLatin1(item));
        click(QString::fromLatin1(item) + QStringLiteral("Up"));
        testkit::waitEvents();
    }

    // Opens the screen from the menu; what it shows once open.
    QStringList open(const ScreenCase& screen)
    {
        QStringList shown;
        open(screen.panel, screen.item, [&](QDialog& s) { shown = screen.shown(s); });
        return shown;
    }

    // Builds one UPDATE from the change. amount(1, 1) gives "UPDATE tb_lancamento SET Valor =
    // 1607.77 WHERE idLancamento = 1".
    void make(Changer changer, const Change& c)
    {
        const QString sql = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = %5")
                                .arg(c.table, c.column, literal(c.value), c.key)
                                .arg(c.id);
        switch (changer) {
        case Changer::Console: {
            // The console's memo and button live in the main window. The scripted Ok answers its
            // result message, which must report one changed row.
            frmMenu->findChild<QPlainTextEdit*>("Memo1")->setPlainText(sql);
            dialogs.answer(ui::Answer::Ok);
            QTest::mouseClick(frmMenu->findChild<QPushButton*>("Button1"), Qt::LeftButton);
            testkit::waitEvents();
            EXPECT_EQ(dialogs.lastQuestion().text, QString("Comando executado. Registros alterados: 1."));
            break;
        }
        case Changer::OtherConnection:
            // execute returns the number of rows changed, which must be 1.
            EXPECT_EQ(db::Connection(databasePath()).execute(sql), 1);
            break;
        case Changer::OtherDataSet: {
            // A separate dataset on the program's connection finds the row by key, then edits and
            // posts it, bypassing every screen's datasets.
            ds::TableDataSet other(DM->Conexao.get(), c.table);
            other.open();
            ASSERT_TRUE(other.locate(c.key, c.id));
            other.fieldByName(c.column)->setValue(c.value);
            other.post();
            break;
        }
        }
    }

    // The value of AbrirCadastroHistorico before the test, restored in TearDown.
    std::function<void()> previousHistorico;
};

// Runs each screen case of kScreens.
class ScreensShowTheFile : public FileScreens, public ::testing::WithParamInterface<ScreenCase> {};

// The same fixture under another suite name; its one test reads no parameter.
class ScreensShowTheFileAfterASave : public ScreensShowTheFile {};

// The statements the program's connection runs while a piece of code runs, but the change mark's
// own look at the file.
QStringList statementsDuring(const std::function<void()>& run)
{
    // The list is static because the trace callback is a plain function pointer that cannot
    // capture. It is cleared on each call.
    static QStringList seen;
    seen.clear();
    // With SQLITE_TRACE_STMT, SQLite passes each statement's text as the callback's last argument.
    sqlite3_trace_v2(
        DM->Conexao->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void*, void*, void* text) {
            const QString sql = QString::fromUtf8(static_cast<const char*>(text));
            if (sql != QLatin1String("PRAGMA data_version") && sql != QLatin1String("PRAGMA schema_version"))
                seen << sql;
            // SQLite ignores this return value for trace callbacks.
            return 0;
        },
        nullptr);
    run();
    // The trace is removed before returning, so statements after run() are not recorded.
    sqlite3_trace_v2(DM->Conexao->handle(), 0, nullptr, nullptr);
    return seen;
}

} // namespace

// The first opening must already match the file. Each changer then writes a new value, and the
// next opening must show it.
TEST_P(ScreensShowTheFile, AChangeMadeElsewhereShowsOnTheScreenOpenedAfterwards)
{
    const ScreenCase& screen = GetParam();
    ASSERT_EQ(open(screen), screen.stored(databasePath()));
    int round = 0;
    for (Changer changer : {Changer::Console, Changer::OtherConnection, Changer::OtherDataSet}) {
        SCOPED_TRACE(describe(changer));
        // The round rises before each change, so Console writes round 1, OtherConnection round 2
        // and OtherDataSet round 3.
        ++round;
        make(changer, screen.change(round));
        // The file is read after the change, so the expected list already holds the new value.
        const QStringList stored = screen.stored(databasePath());
        EXPECT_EQ(open(screen), stored);
    }
}

// A second opening over an unchanged file must show the same lists and run no full read of any
// table.
TEST_P(ScreensShowTheFile, AnUnchangedFileIsNotReadAgain)
{
    const ScreenCase& screen = GetParam();
    const QStringList first = open(screen);
    QStringList again;
    // Only statements run while the second opening is under way are recorded.
    const QStringList statements = statementsDuring([&] { again = open(screen); });
    EXPECT_EQ(again, first);
    // A table dataset reads its table as main.[name].
    for (const QString& sql : statements)
        EXPECT_FALSE(sql.contains(QLatin1String("FROM main.["), Qt::CaseInsensitive)) << sql.toStdString();
}

// Everything happens inside one open screen. Its display before the change must differ from the
// file, and after reactivation it must equal it.
TEST_P(ScreensShowTheFile, AnOpenScreenFollowsAChangeMadeElsewhereWhenActivatedAgain)
{
    const ScreenCase& screen = GetParam();
    // The totals of the cash, payables and receivables screens follow the rows listed. The file
    // changes before the user leaves the screen, or while she is away: what the screen shows is
    // read when it becomes active again, never when it is left.
    int round = 0;
    // The first pass changes the file before the screen loses focus, the second while another
    // window is active.
    for (const bool whileAway : {false, true}) {
        SCOPED_TRACE(whileAway ? "changed while the screen was inactive" : "changed before leaving");
        // Rounds 1 and 2 give two different values, so the second pass is not a no-op.
        const Change change = screen.change(++round);
        QStringList before, after;
        QStringList stored;
        dialogs.onModal([&](QDialog& s) {
            testkit::waitEvents();
            before = screen.shown(s);
            if (!whileAway)
                make(Changer::OtherConnection, change);
            // The user goes to another program's window and comes back.
            QWidget elsewhere;
            elsewhere.show();
            elsewhere.activateWindow();
            // Waits until the other window really is active, so the screen has been deactivated
            // before it comes back.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
            testkit::waitEvents();
            if (whileAway)
                make(Changer::OtherConnection, change);
            // The file is read after the change but before reactivation, giving what the screen
            // must show next.
            stored = screen.stored(databasePath());
            s.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
            testkit::waitEvents();
            after = screen.shown(s);
        });
        click(QString::fromLatin1(screen.panel));
        click(QString::fromLatin1(screen.item));
        click(QString::fromLatin1(screen.item) + QStringLiteral("Up"));
        testkit::waitEvents();
        // This proves the change altered what is displayed; without it, after == stored would
        // prove nothing.
        EXPECT_NE(before, stored);
        EXPECT_EQ(after, stored);
    }
}

// The member screen's own save of the row that another program renamed meanwhile: the address
// typed is stored, the name is the other program's, and the screen shows both as the file does.
TEST_F(ScreensShowTheFileAfterASave, TheMemberScreenShowsTheRowAsTheFileHoldsItAfterItsOwnSave)
{
    // Captured inside the screen and checked after it closes.
    QString name, address;
    dialogs.onModal([&](QDialog& s) {
        testkit::waitEvents();
        // Member 1 is renamed through another connection while the screen is already open on that
        // row.
        EXPECT_EQ(db::Connection(databasePath())
                      .execute("UPDATE tb_desbravador SET Nome = 'Ana Maria' WHERE idDesbravador = 1"),
                  1);
        testkit::clickPicture(&s, "btEditar");
        auto* endereco = s.findChild<QLineEdit*>("DBEdit5");
        ASSERT_NE(endereco, nullptr);
        endereco->setFocus();
        testkit::typeText(endereco, "Rua A");
        // Yes answers the confirmation that saving asks for.
        dialogs.answer(ui::Answer::Yes);
        testkit::clickPicture(&s, "btSalvar");
        testkit::waitEvents();
        name = s.findChild<QLineEdit*>("DBEdit2")->text();
        address = endereco->text();
    });
    click("imgSecretariaUp");
    click("imgDesbravador");
    click("imgDesbravadorUp");
    testkit::waitEvents();
    // storedRows joins a row's columns with '|'. The name comes from the other connection and the
    // address from the screen's save.
    EXPECT_EQ(testkit::storedRows(databasePath(), "SELECT Nome, Endereco FROM tb_desbravador WHERE "
                                                  "idDesbravador = 1"),
              QStringList{"Ana Maria|Rua A"});
    EXPECT_EQ(name, "Ana Maria");
    EXPECT_EQ(address, "Rua A");
}

// googletest allows only letters, digits and underscores in names, so the spaces become
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ScreensShowTheFile, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(u' ', u'_');
                             return name.toStdString();
                         });

// ---- Each screen lists its own rows, whatever screen came before it ----

namespace {

// Rows of a statement, sorted to compare with sorted screen lists.
QStringList sortedRows(const QString& path, const QString& sql)
{
    QStringList rows = testkit::storedRows(path, sql);
    rows.sort();
    return rows;
}

// The entries of a look-up combo's list, sorted.
QStringList comboEntries(QDialog& screen, const QString& name)
{
    // A missing combo yields its name, so the comparison fails readably.
    auto* combo = screen.findChild<ui::DBLookupComboBox*>(name);
    if (!combo)
        return {QStringLiteral("no combo ") + name};
    // The popup is opened before the list is read and closed afterwards, so the combo's state is
    // left as found.
    combo->showPopup();
    testkit::waitEvents();
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    combo->hidePopup();
    testkit::waitEvents();
    texts.sort();
    return texts;
}

// The names of the members a screen walks (its navigator's rows).
QStringList walkedMembers()
{
    QStringList names;
    // Walks the data module's member dataset, reading the name field on each row.
    DM->Desbravador->forEachRow([&] { names << DM->DesbravadorNome->asString(); });
    names.sort();
    return names;
}

void closeWith(QDialog& screen, const QString& closeSpot)
{
    // Clicks the screen's close picture and lets the close take effect.
    testkit::clickPicture(&screen, closeSpot);
    testkit::waitEvents();
}

void clickButton(QDialog& screen, const QString& name)
{
    // Fails the test if the widget is missing; otherwise clicks at (5, 5) and processes events.
    auto* target = screen.findChild<QWidget*>(name);
    ASSERT_NE(target, nullptr) << name.toStdString();
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    testkit::waitEvents();
}

// With OwnRows' rows this selects Ana, Bruno and Carla; Dora and Beatriz are inactive.
const QString kActiveNames = QStringLiteral("SELECT Nome FROM tb_desbravador WHERE Ativo = 1");

} // namespace

// Declared here so that Sequence's function types can name the class before it is defined.
class OwnRows;

namespace {

// Screens opened one after another from the menu; the last one's rows against its own SQL.
struct Sequence {
    const char* name;
    // Null for sequences that go straight to the last screen.
    std::function<void(OwnRows&)> before; // the screens opened (and closed) first
    const char* panel;
    const char* item;
    // Drives the last screen and returns what it lists.
    std::function<QStringList(OwnRows&, QDialog&)> shown;
    std::function<QStringList(const QString& path)> stored; // the last screen's rows in the file
};

// The rows of a statement over the file, sorted.
std::function<QStringList(const QString&)> rowsOf(const QString& sql)
{
    // The statement is captured by value, so the function outlives the caller's text.
    return [sql](const QString& path) { return sortedRows(path, sql); };
}

void PrintTo(const Sequence& sequence, std::ostream* os)
{
    *os << sequence.name;
}

} // namespace

// Adds units, two inactive members and a second asset type, so a screen that kept a filter or rows
// from an earlier screen would list the wrong names or assets.
class OwnRows : public FileScreens, public ::testing::WithParamInterface<Sequence> {
  public:
    // Gives the sequence lambdas access to the scripted dialogs, which are protected in the
    // fixture.
    testkit::ScriptedDialogs& script() { return dialogs; }
    void prepare(db::Connection& file) override
    {
        file.execute("INSERT INTO tb_unidade (idUnidade, Nome, Sexo, Mista) VALUES (1, 'Águia', 'M', 1), "
                     "(2, 'Leão', 'M', 1)");
        // Bruno joins unit 2 and every other member unit 1, so a unit filter left behind would
        // drop names.
        file.execute("UPDATE tb_desbravador SET idUnidade = CASE WHEN idDesbravador = 2 THEN 2 ELSE 1 END");
        file.execute("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, idUnidade) VALUES "
                     "(4, 'Dora', 0, 1), (5, 'Beatriz', 0, 2)");
        // Type 2 holds only PANELA, so printing that type lists one asset against three in the
        // register.
        file.execute("INSERT INTO tb_patrimonio_tipo VALUES (2, 'COZINHA')");
        file.execute("INSERT INTO tb_patrimonio (idPatrimonio, Descricao, idPatrimonioTipo) VALUES "
                     "(3, 'PANELA', 2)");
    }

    // Opens a screen from the menu and closes it with its close spot.
    void openAndClose(const char* panel, const char* item, const QString& closeSpot)
    {
        open(panel, item, [&](QDialog& s) { closeWith(s, closeSpot); });
    }

    // The asset screen prints the list of one type; its grid then lists every asset again.
    void printAssetsOfOneType()
    {
        // Prints one type's list, then checks the grid still lists every asset before closing.
        open("imgSecretariaUp", "imgPatrimonio", [&](QDialog& s) {
            clickButton(s, "btVisualizar");
            clickButton(s, "rbTipo");
            auto* tipo = s.findChild<ui::DBLookupComboBox*>("DBLookupComboBox2");
            ASSERT_NE(tipo, nullptr);
            // Type 2, COZINHA, has one asset, which the preview count below must match.
            tipo->choose(2);
            int printed = 0;
            // Records how many assets the dataset holds when the preview appears.
            dialogs.onPreview([&](QWidget&) { printed = DM->Patrimonio->recordCount(); });
            testkit::clickPicture(&s, "Image1");
            testkit::waitEvents();
            EXPECT_EQ(printed, 1) << "the printout lists the type chosen";
            EXPECT_EQ(gridColumn(s, "DBGrid1", "   Descrição"),
                      sortedRows(databasePath(), "SELECT Descricao FROM tb_patrimonio"));
            closeWith(s, "imgFechar");
        });
    }
};

namespace {

// The search screen's name column.
QStringList searchGrid(QDialog& s)
{
    return gridColumn(s, "DBGrid1", "Nome");
}

// Each sequence opens some screens, then compares the last screen's list with its own statement
// over the file.
const Sequence kSequences[] = {
    {"cash then ledger", [](OwnRows& t) { t.openAndClose("imgTesourariaUp", "imgCaixaClube", "imgSair"); },
     "imgTesourariaUp", "imgLancamento",
     [](OwnRows&, QDialog& s) { return gridColumn(s, "DBGrid1", "Valor R$"); },
     [](const QString& path) {
         return money(testkit::storedRows(path, "SELECT Valor FROM tb_lancamento"), formatMoney);
     }},
    {"asset printout of one type then the register opened again",
     [](OwnRows& t) { t.printAssetsOfOneType(); }, "imgSecretariaUp", "imgPatrimonio",
     [](OwnRows&, QDialog& s) { return gridColumn(s, "DBGrid1", "   Descrição"); },
     rowsOf("SELECT Descricao FROM tb_patrimonio")},
    {"unit corner then member screen",
     [](OwnRows& t) { t.openAndClose("imgSecretariaUp", "imgCantinhoUnidade", "imgSair"); },
     "imgSecretariaUp", "imgDesbravador", [](OwnRows&, QDialog&) { return walkedMembers(); },
     rowsOf(kActiveNames)},
    {"unit corner then specialties picker",
     [](OwnRows& t) { t.openAndClose("imgSecretariaUp", "imgCantinhoUnidade", "imgSair"); },
     "imgSecretariaUp", "imgEspecialidades",
     [](OwnRows&, QDialog& s) { return comboEntries(s, "DBLookupComboBox4"); }, rowsOf(kActiveNames)},
    {"unit corner then classes picker",
     [](OwnRows& t) { t.openAndClose("imgSecretariaUp", "imgCantinhoUnidade", "imgSair"); },
     "imgSecretariaUp", "imgClasses",
     [](OwnRows&, QDialog& s) { return comboEntries(s, "DBLookupComboBox1"); }, rowsOf(kActiveNames)},
    {"unit corner then emblems picker",
     [](OwnRows& t) { t.openAndClose("imgSecretariaUp", "imgCantinhoUnidade", "imgSair"); },
     "imgSecretariaUp", "imgEmblema",
     [](OwnRows&, QDialog& s) { return comboEntries(s, "DBLookupComboBox1"); }, rowsOf(kActiveNames)},
    {"search by name, a member opened and closed, back in the search", nullptr, "imgSecretariaUp",
     "imgConsulta",
     [](OwnRows& t, QDialog& s) {
         // Per the sequence's name, RadioButton2 selects search by name.
         clickButton(s, "RadioButton2");
         auto* edit = s.findChild<QLineEdit*>("Edit1");
         edit->setFocus();
         testkit::typeText(edit, QStringLiteral("b"));
         testkit::waitEvents();
         auto* grid = s.findChild<ui::DBGrid*>("DBGrid1");
         // Row 0, column 1 of the filtered grid; a double click there opens the member.
         const QRect cell = grid->visualRect(grid->model()->index(0, 1));
         // The member screen opened by the double click is closed at once, returning to the
         // search.
         t.script().onModal([](QDialog& member) { closeWith(member, "imgFechar"); });
         QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
         QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
         testkit::waitEvents();
         // The "b" typed reads back as "B", and the list must still hold only active names
         // starting with B: Bruno, not the inactive Beatriz.
         EXPECT_EQ(edit->text(), "B");
         return searchGrid(s);
     },
     rowsOf(kActiveNames + " AND Nome LIKE 'B%'")},
    {"search by unit, the unit list closed without a choice", nullptr, "imgSecretariaUp", "imgConsulta",
     [](OwnRows&, QDialog& s) {
         // Per the sequence's name, RadioButton3 selects search by unit.
         clickButton(s, "RadioButton3");
         auto* combo = s.findChild<ui::DBLookupComboBox*>("DBLookupComboBox1");
         combo->showPopup();
         testkit::waitEvents();
         // Escape closes the list without a choice, which must leave the text empty and every
         // active member listed.
         QTest::keyClick(combo->view(), Qt::Key_Escape);
         testkit::waitEvents();
         EXPECT_EQ(combo->currentText(), "");
         return searchGrid(s);
     },
     rowsOf(kActiveNames)},
};

} // namespace

TEST_P(OwnRows, TheLastScreenListsTheRowsOfItsOwnStatement)
{
    const Sequence& sequence = GetParam();
    // Sequences with a null before open the last screen straight away.
    if (sequence.before)
        sequence.before(*this);
    QStringList shown;
    open(sequence.panel, sequence.item, [&](QDialog& s) { shown = sequence.shown(*this, s); });
    EXPECT_EQ(shown, sequence.stored(databasePath()));
}

INSTANTIATE_TEST_SUITE_P(Sequences, OwnRows, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             // Commas are not allowed in test names either, so they also become
                             // underscores.
                             name.replace(u' ', u'_').replace(u',', u'_');
                             return name.toStdString();
                         });

} // namespace menutest
