/*
 * Builds a record screen and its database for UI tests. `ScreenTest::SetUp` creates a fresh
 * database file in a temporary folder, with a test table and a unit table that holds three units.
 * `seed` inserts test rows straight through the connection. `open` then opens table data sets over
 * both tables and shows a `TestScreen` bound to them. `TestScreen` ties its edits, memo, check
 * box, unit lookup and read-only grid to one data source, then hands the record, key and toolbar
 * to the `RecordScreen` base. `click`, `saveNewRow` and `visiblePictures` drive and inspect the
 * toolbar pictures, and `readBack` checks what reached the file.
 */
#pragma once
// A small record screen over a test table, made the way the program's screens are made,
// with the database it works on.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/RecordScreen.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/widgets.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace uitest {

// The largest key plus one, as the data module's generator does.
inline int largestPlusOne(db::Connection& connection, const QString& table, const QString& key)
{
    db::Query q(connection);
    // Both names go into the SQL unquoted, so they must be plain identifiers; with keys 1, 2 and 5
    // the query gives 5 and the function returns 6.
    q.setSql(QString("SELECT max(%1) FROM %2").arg(key, table));
    q.open();
    return int(db::valueToInt(q.value(0))) + 1;
}

class TestScreen : public ui::RecordScreen {
  public:
    // Data source over the test table, the one every bound control and the grid share.
    ds::DataSource* ds;
    // Data source over the unit table, used only as the lookup's list.
    ds::DataSource* dsUnidade;
    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdit2;
    ui::DBEdit* DBEdit3;
    ui::DBMemo* DBMemo1;
    ui::DBCheckBox* cbAtivo;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::DBGrid* DBGrid1;
    QPushButton* btFoto;

    // The two data sources are parented to the screen, so Qt deletes them with it, while the data
    // sets themselves belong to the fixture.
    TestScreen(ds::DataSet* teste, ds::DataSet* unidade)
    {
        setBackground("area", "Cadastro de Teste");
        setCloseSpot("imgFechar", "Fechar o formulário");
        ds = new ds::DataSource(teste, this);
        ds->setObjectName("ds");
        dsUnidade = new ds::DataSource(unidade, this);
        dsUnidade->setObjectName("dsUnidade");

        // Labels get no object name, so the tests' lookups by name never reach them.
        auto label = [this](const QString& text, int left, int top) {
            auto* l = ui::make<QLabel>(this, QString(), {left, top, 240, 16});
            l->setText(text);
        };
        label("Código", 40, 96);
        DBEdit1 = ui::make<ui::DBEdit>(this, "DBEdit1", {40, 114, 70, 24});
        DBEdit1->bind(ds, "idTeste");
        // Tab skips the code field; it takes focus only when clicked.
        DBEdit1->setFocusPolicy(Qt::ClickFocus);
        label("Nome", 130, 96);
        DBEdit2 = ui::make<ui::DBEdit>(this, "DBEdit2", {130, 114, 320, 24});
        DBEdit2->bind(ds, "Nome");
        DBEdit2->setCharCase(ui::CharCase::Upper);
        label("Data de Cadastro", 470, 96);
        DBEdit3 = ui::make<ui::DBEdit>(this, "DBEdit3", {470, 114, 110, 24});
        DBEdit3->bind(ds, "dtCadastro");
        label("Observações", 40, 150);
        DBMemo1 = ui::make<ui::DBMemo>(this, "DBMemo1", {40, 168, 410, 70});
        DBMemo1->bind(ds, "Obs");
        cbAtivo = ui::make<ui::DBCheckBox>(this, "cbAtivo", {470, 168, 120, 22});
        cbAtivo->setText("ATIVO");
        cbAtivo->bind(ds, "Ativo");
        label("Unidade", 470, 200);
        DBLookupComboBox1 = ui::make<ui::DBLookupComboBox>(this, "DBLookupComboBox1", {470, 218, 200, 24});
        // The lookup writes idUnidade into the test row and shows the matching Nome from the unit
        // list.
        DBLookupComboBox1->setDataSource(ds);
        DBLookupComboBox1->setDataField("idUnidade");
        DBLookupComboBox1->setListSource(dsUnidade, "idUnidade", "Nome");
        DBLookupComboBox1->setEscClears(true);
        btFoto = ui::make<QPushButton>(this, "btFoto", {700, 114, 120, 26});
        btFoto->setText("Foto");
        DBGrid1 = ui::make<ui::DBGrid>(this, "DBGrid1", {40, 270, 804, 330});
        DBGrid1->setReadOnly(true);
        DBGrid1->setDataSource(ds);
        DBGrid1->addColumn("idTeste", "Código", 70);
        DBGrid1->addColumn("Nome", "Nome", 300);
        DBGrid1->addColumn("dtCadastro", "Cadastro", 100);
        DBGrid1->onDrawColumnCell = ui::PintaGradeZebrada;

        // The toolbar must exist before toolbar() is used on the next line.
        createToolbar(QRect(40, 620, 640, 22));
        toolbar()->setEditingControls({btFoto});
        setRecord(ds, "tb_teste", "idTeste");
        setFirstField(DBEdit2);
        // The question is the fixed text followed by the name in DBEdit2 when it is asked.
        setDeleteQuestion(
            "Deseja apagar as informações do teste ", [this] { return DBEdit2->text(); }, "Excluir Teste");
        setKeyNavigation(true);
        setFocusColours(true);
    }
};

// The toolbar pictures that show while the record is browsed, and while it is edited.
inline const QStringList browsing = {"btApagar", "btCancelarOff", "btEditar", "btSalvarOff", "btnovo"};
// Both lists are already in the case-sensitive order that QStringList::sort gives, with the
// lower-case btnovo names last, so they compare equal to visiblePictures() as they stand.
inline const QStringList editing = {"btApagarOff", "btCancelar", "btEditarOff", "btSalvar", "btnovooff"};

// The database of the screen: a test table and a unit table, in a temporary folder.
class ScreenTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<ds::TableDataSet> teste;
    std::unique_ptr<ds::TableDataSet> unidade;
    TestScreen* screen = nullptr;

    void SetUp() override
    {
        // A fatal assertion here ends SetUp and the test body is skipped.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("dados.mdb");
        db::Connection::createEmpty(path);
        conn = std::make_unique<db::Connection>(path);
        conn->execute("CREATE TABLE tb_teste (idTeste INTEGER PRIMARY KEY, Nome TEXT COLLATE PTBR, "
                      "dtCadastro TEXT, Obs TEXT, Ativo INTEGER, idUnidade INTEGER)");
        conn->execute("CREATE TABLE tb_unidade (idUnidade INTEGER PRIMARY KEY, Nome TEXT COLLATE PTBR)");
        // Three units keyed 1 to 3, so seeded rows can point idUnidade at any of them.
        conn->execute("INSERT INTO tb_unidade VALUES (1, 'Águias'), (2, 'Falcões'), (3, 'Leões')");
    }

    // This runs before the fixture's members are destroyed, so the screen goes before the data
    // sets and connection it uses; if open was never called, screen is null and the delete does
    // nothing.
    void TearDown() override { delete screen; }

    void seed(const QStringList& rows)
    {
        // Each entry is the literal value list for idTeste, Nome, Ativo and idUnidade, such as "4,
        // 'ANA', 1, 2", pasted in as is, so text values carry their own quotes.
        for (const QString& row : rows)
            conn->execute("INSERT INTO tb_teste (idTeste, Nome, Ativo, idUnidade) VALUES (" + row + ")");
    }

    void open()
    {
        teste = std::make_unique<ds::TableDataSet>(conn.get(), "tb_teste");
        teste->addField("TesteidTeste", "idTeste", ds::FieldType::Integer)->setDisplayFormat("000");
        teste->addField("TesteNome", "Nome", ds::FieldType::String, 40);
        teste->addField("TestedtCadastro", "dtCadastro", ds::FieldType::DateTime)
            ->setDisplayFormat("dd/mm/yyyy");
        teste->addField("TesteObs", "Obs", ds::FieldType::Memo);
        teste->addField("TesteAtivo", "Ativo", ds::FieldType::Boolean);
        teste->addField("TesteidUnidade", "idUnidade", ds::FieldType::Integer);
        teste->open();
        unidade = std::make_unique<ds::TableDataSet>(conn.get(), "tb_unidade");
        unidade->open();
        screen = new TestScreen(teste.get(), unidade.get());
        // With delete-on-close off, closing the screen in a test leaves it alive, so the delete in
        // TearDown never acts on a freed screen.
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        // New-record codes come from largestPlusOne over the test connection.
        screen->gerarCodigo = [this](const QString& table, const QString& key) {
            return largestPlusOne(*conn, table, key);
        };
        screen->show();
        screen->activateWindow();
        // A failure here leaves only open(); the calling test keeps running unless it checks for
        // fatal failures.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    }

    // What a separate connection reads from the file.
    QStringList readBack(const QString& sql) { return testkit::storedRows(path, sql); }

    ui::Picture* picture(const QString& name) { return screen->findChild<ui::Picture*>(name); }
    void click(const QString& name)
    {
        ui::Picture* p = picture(name);
        // A missing or hidden picture fails the click, so clicking a button that the current state
        // has hidden is reported, not ignored.
        ASSERT_NE(p, nullptr) << name.toStdString();
        ASSERT_TRUE(p->isVisible()) << name.toStdString();
        QTest::mouseClick(p, Qt::LeftButton);
    }
    // A new row with that name, typed and saved with Yes to the save question.
    void saveNewRow(const QString& name)
    {
        // The script is set up before any click and lives until the save has finished, so the save
        // question raised by btSalvar gets the queued Yes.
        testkit::ScriptedDialogs script;
        click("btnovo");
        testkit::typeText(screen->DBEdit2, name);
        script.answer(ui::Answer::Yes);
        click("btSalvar");
        // Lets the save and the toolbar's change back to browsing finish before the caller checks.
        testkit::waitEvents();
    }
    QStringList visiblePictures()
    {
        QStringList out;
        // Only pictures inside the toolbar count; the result is sorted to match browsing and
        // editing.
        for (ui::Picture* p : screen->toolbar()->findChildren<ui::Picture*>())
            if (p->isVisible())
                out << p->objectName();
        out.sort();
        return out;
    }
};

} // namespace uitest
