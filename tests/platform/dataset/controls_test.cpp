// Disabling a dataset's controls: a walk that the data sources do not hear row by row, nesting,
// and the one notification when the controls are enabled again.
#include "Fixture.h"

#include <stdexcept>

using namespace dstest;

namespace {

// What a data source relays, counted.
struct Heard {
    int data = 0;
    int state = 0;
    explicit Heard(ds::DataSource& source)
    {
        QObject::connect(&source, &ds::DataSource::dataChanged, [this](ds::Field*) { ++data; });
        QObject::connect(&source, &ds::DataSource::stateChanged, [this] { ++state; });
    }
};

class ControlsTest : public DatabaseTest {
  protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        makeMembers();
        table = members();
        table->open();
    }
    std::unique_ptr<ds::TableDataSet> table;
};

} // namespace

TEST_F(ControlsTest, AWalkWithControlsDisabledIsHeardOnceAtTheEnd)
{
    ds::DataSource source(table.get());
    Heard heard(source);
    QStringList walked;
    {
        const ds::ControlsDisabled quiet(table.get());
        for (table->first(); !table->eof(); table->next())
            walked << table->fieldByName("Nome")->asString();
        EXPECT_TRUE(table->controlsDisabled());
        EXPECT_EQ(heard.data, 0);
        EXPECT_EQ(heard.state, 0);
    }
    EXPECT_EQ(walked.size(), 5);
    EXPECT_FALSE(table->controlsDisabled());
    EXPECT_EQ(heard.data, 1);
    EXPECT_EQ(heard.state, 1);
    // The cursor stays where the walk left it.
    EXPECT_EQ(table->recNo(), 5);
    EXPECT_EQ(table->fieldByName("Nome")->asString(), walked.last());
}

TEST_F(ControlsTest, NestedDisablesNotifyOnlyWhenTheOutermostEnds)
{
    ds::DataSource source(table.get());
    Heard heard(source);
    {
        const ds::ControlsDisabled outer(table.get());
        {
            const ds::ControlsDisabled inner(table.get());
            table->last();
        }
        EXPECT_TRUE(table->controlsDisabled());
        EXPECT_EQ(heard.data, 0);
        table->setFilter(QStringLiteral("Ativo = true"));
        table->setFiltered(true);
        table->first();
    }
    EXPECT_EQ(heard.data, 1);
}

TEST_F(ControlsTest, AWalkThatThrowsStillEnablesTheControls)
{
    ds::DataSource source(table.get());
    Heard heard(source);
    EXPECT_THROW(
        {
            const ds::ControlsDisabled quiet(table.get());
            table->next();
            throw std::runtime_error("falhou no meio");
        },
        std::runtime_error);
    EXPECT_FALSE(table->controlsDisabled());
    EXPECT_EQ(heard.data, 1);
    // Afterwards the controls hear every move again.
    table->next();
    EXPECT_EQ(heard.data, 2);
}

TEST_F(ControlsTest, NothingChangedWhileDisabledMeansNothingToHear)
{
    ds::DataSource source(table.get());
    Heard heard(source);
    {
        const ds::ControlsDisabled quiet(table.get());
        (void)table->fieldByName("Nome")->asString();
    }
    EXPECT_EQ(heard.data, 0);
    EXPECT_EQ(heard.state, 0);
}

TEST_F(ControlsTest, ADetailFollowsItsMasterOnceTheMastersControlsAreEnabled)
{
    exec("CREATE TABLE tb_unidade (idUnidade INTEGER PRIMARY KEY, Nome TEXT COLLATE PTBR)");
    exec("INSERT INTO tb_unidade VALUES (1, 'Águias'), (2, 'Lobos')");
    ds::TableDataSet units(conn.get(), QStringLiteral("tb_unidade"));
    units.open();
    ds::DataSource unitSource(&units);
    table->setMasterSource(&unitSource, QStringLiteral("idUnidade"), QStringLiteral("idUnidade"));
    ASSERT_EQ(table->recordCount(), 2); // unit 1: amanda, Álvaro
    {
        const ds::ControlsDisabled quiet(&units);
        units.next();
        EXPECT_EQ(table->recordCount(), 2);
    }
    EXPECT_EQ(table->recordCount(), 3); // unit 2
}

TEST_F(ControlsTest, VisitingEveryRowForASumLeavesTheCursorAndTellsNobody)
{
    // Name order and a filter, so the present order is not the stored one; a calculated field
    // follows the visited row.
    table = members();
    ds::Field* initial = table->addCalculatedField("Inicial", ds::FieldType::String, 1);
    table->onCalcFields = [&](ds::DataSet& d) {
        initial->setValue(d.fieldByName("Nome")->asString().left(1));
    };
    table->open();
    table->setIndexFieldNames("Nome");
    table->setFilter(QStringLiteral("Ativo = true"));
    table->setFiltered(true);
    table->next();
    const QString here = table->fieldByName("Nome")->asString();
    ds::DataSource source(table.get());
    Heard heard(source);

    QStringList visited;
    table->forEachRow([&] { visited << table->fieldByName("Nome")->asString() + "/" + initial->asString(); });
    EXPECT_EQ(visited, QStringList({"Carlos/C", "Álvaro/Á", "Alberto/A"})); // stored order, active only
    EXPECT_EQ(table->recNo(), 2);
    EXPECT_EQ(table->fieldByName("Nome")->asString(), here);
    EXPECT_EQ(initial->asString(), here.left(1));
    EXPECT_EQ(heard.data, 0);
    EXPECT_EQ(heard.state, 0);

    // A visit that throws leaves the fields on the cursor's row.
    EXPECT_THROW(table->forEachRow([] { throw std::runtime_error("falhou no meio"); }), std::runtime_error);
    EXPECT_EQ(table->fieldByName("Nome")->asString(), here);
    EXPECT_EQ(initial->asString(), here.left(1));

    // A pending change is posted before the visit, and counted in it.
    table->fieldByName("Nome")->setAsString("Zeca");
    ASSERT_TRUE(table->isEditing());
    visited.clear();
    table->forEachRow([&] { visited << table->fieldByName("Nome")->asString(); });
    EXPECT_FALSE(table->isEditing());
    EXPECT_TRUE(visited.contains("Zeca"));
    EXPECT_EQ(visited.size(), 3);
}

// A visit that changes the rows under the walk is refused before anything changes: the walk
// visits what it found, never past the end, and the file and the rows stay as they were.
TEST_F(ControlsTest, AVisitThatChangesTheRowsIsRefused)
{
    ds::TableDataSet units(conn.get(), QStringLiteral("tb_unidade"));
    exec("CREATE TABLE tb_unidade (idUnidade INTEGER PRIMARY KEY, Nome TEXT COLLATE NOCASE)");
    exec("INSERT INTO tb_unidade VALUES (1, 'Águias'), (2, 'Lobos')");
    units.open();
    ds::DataSource unitSource(&units);
    const std::pair<const char*, std::function<void()>> misuses[] = {
        {"insert", [&] { table->insert(); }},
        {"append", [&] { table->append(); }},
        {"edit", [&] { table->edit(); }},
        {"delete", [&] { table->remove(); }},
        {"refresh", [&] { table->refresh(); }},
        {"filter", [&] { table->setFilter(QStringLiteral("Ativo = true")); }},
        {"filtered", [&] { table->setFiltered(true); }},
        {"order", [&] { table->setIndexFieldNames(QStringLiteral("Nome")); }},
        {"master", [&] { table->setMasterSource(&unitSource, "idUnidade", "idUnidade"); }},
        {"close", [&] { table->close(); }},
    };
    table->setFilter(QStringLiteral("Ativo = false")); // the text is kept, not in force
    for (const auto& [what, misuse] : misuses) {
        SCOPED_TRACE(what);
        int visits = 0;
        try {
            table->forEachRow([&] {
                ++visits;
                misuse();
            });
            ADD_FAILURE() << "not refused";
        } catch (const ds::DataSetError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains("estão sendo percorridas")) << e.what();
        }
        EXPECT_EQ(visits, 1);
        EXPECT_TRUE(table->isActive());
        EXPECT_EQ(table->state(), ds::State::Browse);
        EXPECT_EQ(table->recordCount(), 5);
        EXPECT_FALSE(table->filtered());
        EXPECT_EQ(table->indexFieldNames(), QString());
        EXPECT_EQ(readBack("SELECT COUNT(*) FROM tb_desbravador"), QStringList({"5"}));
    }

    // Writing a field inside a visit would start an edit of the cursor's row: refused; a post
    // with nothing pending changes nothing and passes.
    table->first();
    int visits = 0;
    EXPECT_THROW(table->forEachRow([&] {
        ++visits;
        table->post(); // nothing pending: nothing to refuse
        table->fieldByName("Nome")->setAsString("Zeca");
    }),
                 ds::DataSetError);
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(readBack("SELECT COUNT(*) FROM tb_desbravador WHERE Nome = 'Zeca'"), QStringList({"0"}));

    // Reading, nested walks and moving the cursor stay allowed, and after the walk all is allowed.
    int pairs = 0;
    table->forEachRow([&] { table->forEachRow([&] { ++pairs; }); });
    EXPECT_EQ(pairs, 25);
    table->setIndexFieldNames(QStringLiteral("Nome"));
    table->remove();
    EXPECT_EQ(table->recordCount(), 4);
}
