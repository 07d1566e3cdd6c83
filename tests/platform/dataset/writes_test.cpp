// Posts and deletes reaching the file, read back through a separate connection; opening checks.
#include "Fixture.h"
#include "platform/db/DatabaseError.h"

using namespace dstest;

namespace {

class WritesTest : public DatabaseTest {};

TEST_F(WritesTest, PostsAndDeletesReachTheFile)
{
    makeMembers();
    auto t = members();
    t->open();
    t->append();
    t->fieldByName("idDesbravador")->setAsInteger(6);
    t->fieldByName("Nome")->setAsString("D'Ávila; DROP TABLE tb_desbravador");
    t->fieldByName("Ativo")->setAsBoolean(true);
    t->fieldByName("dtNascimento")->setAsString("07/09/2005");
    t->fieldByName("Telefone")->setAsString("(11)2345-6789");
    t->post();
    EXPECT_EQ(readBack("SELECT * FROM tb_desbravador WHERE idDesbravador = 6"),
              QStringList{"6|D'Ávila; DROP TABLE tb_desbravador|1|2005-09-07|1123456789|null"});

    ASSERT_TRUE(t->locate("idDesbravador", 3));
    t->edit();
    t->fieldByName("Nome")->setAsString("Álvaro Souza");
    t->fieldByName("dtNascimento")->clear();
    t->post();
    EXPECT_EQ(readBack("SELECT Nome, dtNascimento, Ativo FROM tb_desbravador WHERE idDesbravador = 3"),
              QStringList{"Álvaro Souza|null|1"});

    t->remove();
    EXPECT_EQ(readBack("SELECT idDesbravador FROM tb_desbravador ORDER BY 1"),
              (QStringList{"1", "2", "4", "5", "6"}));
}

TEST_F(WritesTest, ANewRowWithoutKeyReceivesTheEnginesNextKey)
{
    makeMembers();
    auto t = members();
    t->open();
    t->insert();
    t->fieldByName("Nome")->setAsString("Sem chave");
    t->first(); // the implicit post
    ASSERT_TRUE(t->locate("Nome", "Sem chave"));
    EXPECT_EQ(t->fieldByName("idDesbravador")->asInteger(), 6);
    EXPECT_EQ(readBack("SELECT idDesbravador FROM tb_desbravador WHERE Nome = 'Sem chave'"),
              QStringList{"6"});
    t->last();
    EXPECT_EQ(t->fieldByName("Nome")->asString(), "Sem chave"); // the newest is the last
}

TEST_F(WritesTest, ATableWithoutKeyIsWrittenByRowid)
{
    exec("CREATE TABLE tb_parametros (CodigoMensalidade INTEGER, DiaVencimentoMensalidade INTEGER, "
         "ValorMensalidade REAL)");
    ds::TableDataSet t(conn.get(), "tb_parametros");
    t.addField("ParametrosCodigoMensalidade", "CodigoMensalidade", ds::FieldType::Integer);
    t.addField("ParametrosDiaVencimentoMensalidade", "DiaVencimentoMensalidade", ds::FieldType::Integer)
        ->setDisplayFormat("00");
    t.addField("ParametrosValorMensalidade", "ValorMensalidade", ds::FieldType::Currency);
    t.open();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.fields().size(), 3u);
    t.insert();
    t.fieldByName("DiaVencimentoMensalidade")->setAsString("5");
    t.fieldByName("ValorMensalidade")->setAsString("15,50");
    t.post();
    EXPECT_EQ(readBack("SELECT * FROM tb_parametros"), QStringList{"null|5|15.5"});
    t.edit();
    t.fieldByName("CodigoMensalidade")->setAsInteger(3);
    t.post();
    EXPECT_EQ(readBack("SELECT * FROM tb_parametros"), QStringList{"3|5|15.5"});
    EXPECT_EQ(t.fieldByName("DiaVencimentoMensalidade")->displayText(), "05");
    t.remove();
    EXPECT_EQ(readBack("SELECT count(*) FROM tb_parametros"), QStringList{"0"});
}

TEST_F(WritesTest, OpeningChecksTheTableAndEveryDeclaredColumn)
{
    makeMembers();
    ds::TableDataSet missingTable(conn.get(), "tb_nada");
    EXPECT_THROW(missingTable.open(), db::DatabaseError);
    EXPECT_FALSE(missingTable.isActive());

    auto t = members();
    t->addField("DesbravadorEmail", "email", ds::FieldType::String, 255);
    try {
        t->open();
        ADD_FAILURE() << "opened";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("email"));
        EXPECT_EQ(e.path(), path);
    }
    EXPECT_FALSE(t->isActive());
    exec("ALTER TABLE tb_desbravador ADD COLUMN email TEXT");
    t->open();
    EXPECT_TRUE(t->isActive());
}

} // namespace
