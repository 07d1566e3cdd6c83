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
