// States, events in the order a screen sees them, failed posts that stay in editing.
#include "Fixture.h"
#include "platform/db/DatabaseError.h"

using namespace dstest;
using ds::State;

namespace {

// No helpers of its own: it uses makeMembers, members, readBack and EventLog from DatabaseTest's
// fixture.
class StatesTest : public DatabaseTest {};

TEST_F(StatesTest, EventsOfEachOperationComeInOrder)
{
    makeMembers();
    auto t = members();
    EventLog log(*t);
    // take returns the events logged since the last take and starts a new list, so this first call
    // discards anything logged before the open.
    log.take();

    t->open();
    // Opening gives the state change first, then a whole-row dataChanged, then afterScroll.
    EXPECT_EQ(log.take(), (QStringList{"state:Browse", "data:row", "afterScroll"}));

    t->next();
    EXPECT_EQ(log.take(), (QStringList{"data:row", "afterScroll"}));

    t->insert();
    // Insert shows a blank row with recNo 0 until it is posted.
    EXPECT_EQ(log.take(), (QStringList{"state:Insert", "onNewRecord", "data:row", "afterScroll"}));
    EXPECT_EQ(t->recNo(), 0);

    t->fieldByName("Nome")->setAsString("Zeca");
    EXPECT_EQ(log.take(), (QStringList{"data:DesbravadorNome"}));

    t->post();
    // beforePost comes while the state is still Insert; afterPost comes after the row is shown
    // again in Browse.
    EXPECT_EQ(log.take(), (QStringList{"beforePost", "state:Browse", "data:row", "afterPost"}));

    t->edit();
    EXPECT_EQ(log.take(), (QStringList{"state:Edit", "data:row"}));
    t->cancel();
    // Cancelling an edit stays on the same row, so no afterScroll follows; cancelling an insert
    // below returns to a stored row and does give one.
    EXPECT_EQ(log.take(), (QStringList{"state:Browse", "data:row"}));

    t->insert();
    log.take();
    t->cancel();
    EXPECT_EQ(log.take(), (QStringList{"state:Browse", "data:row", "afterScroll"}));

    t->first();
    log.take();
    t->remove();
    // Remove changes no state, so there is no state event, and afterScroll follows afterDelete
    // because the cursor lands on another row.
    EXPECT_EQ(log.take(), (QStringList{"beforeDelete", "data:row", "afterDelete", "afterScroll"}));

    t->close();
    EXPECT_EQ(log.take(), (QStringList{"state:Inactive"}));
}

TEST_F(StatesTest, WritingAFieldWhileBrowsingStartsAnEdit)
{
    makeMembers();
    auto t = members();
    t->open();
    EventLog log(*t);
    log.take();
    t->fieldByName("Nome")->setAsString("Carlos Alberto");
    EXPECT_EQ(t->state(), State::Edit);
    // A field write while browsing first enters Edit, then reports the whole row, then the field.
    EXPECT_EQ(log.take(), (QStringList{"state:Edit", "data:row", "data:DesbravadorNome"}));
}

TEST_F(StatesTest, MovingPostsAPendingChangeAndCloseDiscardsIt)
{
    makeMembers();
    auto t = members();
    t->open();
    EventLog log(*t);
    log.take();
    t->edit();
    t->fieldByName("Nome")->setAsString("Carla");
    log.take();
    t->next();
    // next runs the full post sequence for the pending edit before the move's own row and scroll
    // events.
    EXPECT_EQ(log.take(), (QStringList{"beforePost", "state:Browse", "data:row", "afterPost", "data:row",
                                       "afterScroll"}));
    EXPECT_EQ(readBack("SELECT Nome FROM tb_desbravador WHERE idDesbravador = 1"), QStringList{"Carla"});

    t->edit();
    t->fieldByName("Nome")->setAsString("Nunca gravado");
    // Close drops the pending edit with no post, so the typed name never reaches the file.
    t->close();
    EXPECT_EQ(readBack("SELECT count(*) FROM tb_desbravador WHERE Nome = 'Nunca gravado'"), QStringList{"0"});
}

TEST_F(StatesTest, AnUntouchedNewRowIsDroppedByAMove)
{
    makeMembers();
    auto t = members();
    t->open();
    t->insert();
    // A new row with nothing typed is dropped, not posted, so the file still holds 5 rows.
    t->first();
    EXPECT_EQ(t->state(), State::Browse);
    EXPECT_EQ(readBack("SELECT count(*) FROM tb_desbravador"), QStringList{"5"});
}

TEST_F(StatesTest, EditOrDeleteOnAnEmptyDatasetRaisesAClearError)
{
    exec("CREATE TABLE tb_igreja (idIgreja INTEGER PRIMARY KEY, Nome TEXT)");
    ds::TableDataSet t(conn.get(), "tb_igreja");
    t.open();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t.bof() && t.eof());
    EXPECT_EQ(t.recNo(), 0);
    // Both edit and remove are tried through member pointers. Each must throw DataSetError whose
    // message starts with "Não há registro" and leave the state at Browse.
    for (auto op : {&ds::DataSet::edit, &ds::DataSet::remove}) {
        try {
            (t.*op)();
            ADD_FAILURE() << "no error";
        } catch (const ds::DataSetError& e) {
            EXPECT_TRUE(e.message().startsWith("Não há registro")) << e.message().toStdString();
        }
        EXPECT_EQ(t.state(), State::Browse);
    }
    // This dataset was never opened: both editing and moving throw.
    ds::TableDataSet closed(conn.get(), "tb_igreja");
    EXPECT_THROW(closed.edit(), ds::DataSetError);
    EXPECT_THROW(closed.next(), ds::DataSetError);
}

TEST_F(StatesTest, AFailedPostStaysInEditingWithTheTypedValues)
{
    exec("CREATE TABLE tb_cidade (idCidade INTEGER PRIMARY KEY, Nome TEXT NOT NULL, UF TEXT)");
    exec("INSERT INTO tb_cidade VALUES (1, 'Santos', 'SP')");
    ds::TableDataSet t(conn.get(), "tb_cidade");
    t.open();

    // Refused by the file: the key drawn twice, then a required value missing.
    t.insert();
    // Key 1 already exists, so the database refuses the insert. The state stays Insert and the
    // typed values stay, so one fix and a second post succeed.
    t.fieldByName("idCidade")->setAsInteger(1);
    t.fieldByName("Nome")->setAsString("Recife");
    t.fieldByName("UF")->setAsString("PE");
    EXPECT_THROW(t.post(), db::DatabaseError);
    EXPECT_EQ(t.state(), State::Insert);
    EXPECT_EQ(t.fieldByName("Nome")->asString(), "Recife");
    EXPECT_EQ(t.fieldByName("UF")->asString(), "PE");
    t.fieldByName("idCidade")->setAsInteger(2);
    t.post();
    EXPECT_EQ(t.state(), State::Browse);
    EXPECT_EQ(readBack("SELECT * FROM tb_cidade ORDER BY idCidade"),
              (QStringList{"1|Santos|SP", "2|Recife|PE"}));

    t.edit();
    // Clearing Nome breaks NOT NULL, so the post throws and the row stays in Edit.
    t.fieldByName("Nome")->clear();
    EXPECT_THROW(t.post(), db::DatabaseError);
    EXPECT_EQ(t.state(), State::Edit);

    // A value that does not convert: refused, the field and the state as they were.
    t.fieldByName("Nome")->setAsString("Olinda");
    // "abc" does not convert to an integer. The write throws before the field changes, so idCidade
    // still reads 2.
    EXPECT_THROW(t.fieldByName("idCidade")->setAsString("abc"), ds::DataSetError);
    EXPECT_EQ(t.state(), State::Edit);
    EXPECT_EQ(t.fieldByName("idCidade")->asInteger(), 2);
    t.post();
    EXPECT_EQ(readBack("SELECT Nome FROM tb_cidade WHERE idCidade = 2"), QStringList{"Olinda"});

    // A handler refusing the post.
    t.beforePost = [](ds::DataSet&) { throw ds::DataSetError("Informe a UF."); };
    t.fieldByName("UF")->setAsString("XX");
    EXPECT_THROW(t.post(), ds::DataSetError);
    EXPECT_EQ(t.state(), State::Edit);
    EXPECT_EQ(t.fieldByName("UF")->asString(), "XX");
}

TEST_F(StatesTest, APostOrDeleteOfARowGoneFromTheFileRaises)
{
    makeMembers();
    auto t = members();
    t->open();
    t->first(); // Carlos, key 1
    {
        db::Connection other(path);
        // Rows 1 and 2 are deleted through another connection, behind the dataset's back.
        other.execute("DELETE FROM tb_desbravador WHERE idDesbravador IN (1, 2)");
    }
    t->edit();
    t->fieldByName("Nome")->setAsString("Carlos Eduardo");
    // Row 1 is gone from the file, so posting the edit raises and the row stays in Edit until it
    // is cancelled.
    EXPECT_THROW(t->post(), ds::DataSetError);
    EXPECT_EQ(t->state(), State::Edit);
    t->cancel();
    EXPECT_THROW(t->remove(), ds::DataSetError);
    t->next(); // amanda, key 2
    EXPECT_THROW(t->remove(), ds::DataSetError);
    // The failed deletes leave the dataset's own list untouched: it still holds the 5 rows it
    // read.
    EXPECT_EQ(t->recordCount(), 5);
}

} // namespace
