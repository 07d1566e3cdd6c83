// Datasets reading other datasets: master-detail, lookup fields, calculated fields.
#include "Fixture.h"

using namespace dstest;

namespace {

// Builds on DatabaseTest's connection and exec; makeSpecialties adds a two-row table
// tb_especialidade_area and a five-row table tb_especialidade whose idEspecialidadeArea points at
// area 1 or 2, so each master row has a known set of detail rows.
class LinksTest : public DatabaseTest {
  protected:
    void makeSpecialties()
    {
        exec("CREATE TABLE tb_especialidade_area (idEspecialidadeArea INTEGER PRIMARY KEY, Nome TEXT(255))");
        exec("CREATE TABLE tb_especialidade (idEspecialidade INTEGER PRIMARY KEY, Nome TEXT, Codigo TEXT, "
             "idEspecialidadeArea INTEGER)");
        exec("INSERT INTO tb_especialidade_area VALUES (1, 'Natureza'), (2, 'Artes')");
        // Area 1 holds Aves, Árvores and Cactos, with codes N1 to N3; area 2 holds Pintura and
        // Música, with codes A1 and A2. The filter check at the end of the first test relies on
        // this split of codes.
        exec("INSERT INTO tb_especialidade VALUES (1, 'Aves', 'N1', 1), (2, 'Pintura', 'A1', 2), "
             "(3, 'Árvores', 'N2', 1), (4, 'Música', 'A2', 2), (5, 'Cactos', 'N3', 1)");
    }
};

TEST_F(LinksTest, ADetailFollowsItsMasterRow)
{
    makeSpecialties();
    ds::TableDataSet area(conn.get(), "tb_especialidade_area");
    // Ordered by Nome, 'Artes' sorts before 'Natureza', so the master opens on area 2 and not on
    // the first row inserted.
    area.setIndexFieldNames("Nome");
    area.open();
    ds::DataSource dsEspecialidade(&area);
    ds::TableDataSet especialidade(conn.get(), "tb_especialidade"); // no declared fields
    // The detail's idEspecialidadeArea is linked to the master's column of the same name, so the
    // detail shows only the rows that match the master's current row and follows it on each move.
    especialidade.setMasterSource(&dsEspecialidade, "idEspecialidadeArea", "idEspecialidadeArea");
    especialidade.open();
    // No fields were added, so opening takes all four columns from the table, as findField and the
    // count of 4 show.
    ASSERT_NE(especialidade.findField("Codigo"), nullptr);
    EXPECT_EQ(especialidade.fields().size(), 4u);

    EXPECT_EQ(area.fieldByName("Nome")->asString(), "Artes");
    EXPECT_EQ(names(especialidade), (QStringList{"Pintura", "Música"}));
    // Moving the master to Natureza (id 1) reloads the detail with its three rows, in insertion
    // order.
    area.next();
    EXPECT_EQ(names(especialidade), (QStringList{"Aves", "Árvores", "Cactos"}));
    EXPECT_EQ(especialidade.recordCount(), 3);

    // A new detail row belongs to the master's row.
    especialidade.insert();
    // Insert fills the link column from the master's current row, area 1, before any field is
    // typed.
    EXPECT_EQ(especialidade.fieldByName("idEspecialidadeArea")->asInteger(), 1);
    especialidade.fieldByName("Nome")->setAsString("Insetos");
    especialidade.post();
    EXPECT_EQ(especialidade.recordCount(), 4);
    // The key column was left unset, so the table draws the next key: 6, after ids 1 to 5.
    EXPECT_EQ(
        readBack("SELECT idEspecialidade, idEspecialidadeArea FROM tb_especialidade WHERE Nome = 'Insetos'"),
        QStringList{"6|1"});

    // A filter narrows within the master's rows.
    especialidade.setFilter("Codigo LIKE 'N%'");
    // Insetos has no Codigo, so the filter drops it and 3 rows remain. Back on Artes, the codes
    // are A1 and A2, so no row passes.
    especialidade.setFiltered(true);
    EXPECT_EQ(especialidade.recordCount(), 3);
    area.first();
    EXPECT_EQ(especialidade.recordCount(), 0);
}

TEST_F(LinksTest, LookupsSearchTheWholeLookupTable)
{
    makeMembers();
    exec("CREATE TABLE tb_lancamento (idLancamento INTEGER PRIMARY KEY, idDesbravador INTEGER, Valor REAL)");
    exec("INSERT INTO tb_lancamento VALUES (1, 2, 10), (2, 1, 20), (3, 99, 5), (4, NULL, 1)");
    auto member = members();
    // A filter on the lookup's source dataset; the checks below show that lookups ignore it.
    member->setFilter("ativo=true"); // amanda (2) is inactive
    member->setFiltered(true);
    member->open();
    ds::TableDataSet lancamento(conn.get(), "tb_lancamento");
    lancamento.addField("LancamentoidLancamento", "idLancamento", ds::FieldType::Integer);
    lancamento.addField("LancamentoidDesbravador", "idDesbravador", ds::FieldType::Integer);
    lancamento.addField("LancamentoValor", "Valor", ds::FieldType::Currency);
    // The lookup takes lancamento's idDesbravador, finds the member row whose idDesbravador is
    // equal, and shows that row's Nome.
    ds::Field* lk = lancamento.addLookupField("lkDesbravador", 200, "idDesbravador", member.get(),
                                              "idDesbravador", "Nome");
    lancamento.open();

    // Row 1 points at member 2, amanda. The member filter hides her, yet the lookup still finds
    // her.
    EXPECT_EQ(lk->asString(), "amanda"); // outside the member filter
    lancamento.next();
    EXPECT_EQ(lk->asString(), "Carlos");
    lancamento.next();
    // Key 99 matches no member, so the result reads as empty text.
    EXPECT_EQ(lk->asString(), ""); // no such member
    lancamento.next();
    // A NULL key gives a null lookup value.
    EXPECT_TRUE(lk->isNull());

    // Another screen narrowing the members does not blank the names.
    member->setFilter("idDesbravador = 0");
    lancamento.first();
    EXPECT_EQ(lk->displayText(), "amanda");

    // Changing the key changes the name at once; choosing a name sets the key.
    ds::DataSource source(&lancamento);
    QStringList changed;
    // A null field in dataChanged marks a change to the whole row and is logged as "row";
    // otherwise the field's name is logged.
    QObject::connect(&source, &ds::DataSource::dataChanged,
                     [&](ds::Field* f) { changed << (f ? f->name() : "row"); });
    // Writing the key while browsing starts an edit on row 1. The lookup recomputes to Álvaro, and
    // its own field is reported, so a control bound to it can repaint.
    lancamento.fieldByName("idDesbravador")->setAsInteger(3);
    EXPECT_EQ(lk->asString(), "Álvaro");
    EXPECT_TRUE(changed.contains("lkDesbravador"));
    // Writing a name goes the other way: Bruna's member row is found, and its idDesbravador, 5, is
    // written into the key field.
    lk->setValue("Bruna");
    EXPECT_EQ(lancamento.fieldByName("idDesbravador")->asInteger(), 5);
    lancamento.post();
    EXPECT_EQ(readBack("SELECT idDesbravador FROM tb_lancamento WHERE idLancamento = 1"), QStringList{"5"});

    // Rows posted into the lookup table are found too.
    member->insert();
    member->fieldByName("idDesbravador")->setAsInteger(7);
    member->fieldByName("Nome")->setAsString("Gabriel");
    member->post();
    lancamento.edit();
    lancamento.fieldByName("idDesbravador")->setAsInteger(7);
    EXPECT_EQ(lk->asString(), "Gabriel");
}

TEST_F(LinksTest, CalculatedFieldsAreComputedForEveryRowReadAndNeverStored)
{
    exec("CREATE TABLE tb_patrimonio (idPatrimonio INTEGER PRIMARY KEY, Descricao TEXT, Disponivel INTEGER)");
    exec("INSERT INTO tb_patrimonio VALUES (1, 'Barraca', 1), (2, 'Lampião', 0), (3, 'Corda', NULL)");
    ds::TableDataSet t(conn.get(), "tb_patrimonio");
    // The format pads only the text shown: id 1 appears as "0001".
    t.addField("PatrimonioidPatrimonio", "idPatrimonio", ds::FieldType::Integer)->setDisplayFormat("0000");
    t.addField("PatrimonioDescricao", "Descricao", ds::FieldType::String, 255);
    t.addField("PatrimonioDisponivel", "Disponivel", ds::FieldType::Boolean);
    // Status has no column in the table; its value comes only from onCalcFields.
    ds::Field* status = t.addCalculatedField("Status", ds::FieldType::String, 20);
    int calls = 0;
    // `calls` counts how many times the handler runs. Row 3's Disponivel is NULL and asBoolean
    // reads it as false, so that row gets Emprestado.
    t.onCalcFields = [&](ds::DataSet& d) {
        ++calls;
        d.fieldByName("Status")->setAsString(d.fieldByName("Disponivel")->asBoolean() ? "Disponível"
                                                                                      : "Emprestado");
    };
    ds::DataSource source(&t);
    QStringList changed;
    QObject::connect(&source, &ds::DataSource::dataChanged,
                     [&](ds::Field* f) { changed << (f ? f->name() : "row"); });
    t.open();
    EXPECT_GE(calls, 1);
    EXPECT_EQ(status->asString(), "Disponível");
    EXPECT_EQ(t.fieldByName("idPatrimonio")->displayText(), "0001");
    QStringList all;
    for (t.first(); !t.eof(); t.next())
        all << status->asString();
    EXPECT_EQ(all, (QStringList{"Disponível", "Emprestado", "Emprestado"}));

    // Reading another row without moving, as a grid does.
    t.first();
    {
        // RowPeek makes row 2 readable through the fields, with Status recomputed for it, without
        // moving the cursor. When the scope ends, row 1 and its calculated value come back, as the
        // checks after the block show.
        ds::RowPeek peek(t, 2);
        EXPECT_TRUE(peek.isValid());
        EXPECT_EQ(t.fieldByName("Descricao")->asString(), "Lampião");
        EXPECT_EQ(status->asString(), "Emprestado");
    }
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_EQ(status->asString(), "Disponível");

    // Editing recomputes at once; posting stores only the table's columns.
    changed.clear();
    // This write starts an edit and runs onCalcFields again at once, and Status is reported
    // through dataChanged.
    t.fieldByName("Disponivel")->setAsBoolean(false);
    EXPECT_EQ(status->asString(), "Emprestado");
    EXPECT_TRUE(changed.contains("Status"));
    t.post();
    // The stored row holds only the three table columns; Status is not written.
    EXPECT_EQ(readBack("SELECT * FROM tb_patrimonio WHERE idPatrimonio = 1"), QStringList{"1|Barraca|0"});
}

TEST_F(LinksTest, QueryDatasetReadsAResultWithParametersAndRefreshes)
{
    makeMembers();
    ds::QueryDataSet q(conn.get());
    q.setSql("SELECT idDesbravador, Nome FROM tb_desbravador WHERE Ativo = :Ativo ORDER BY Nome");
    // The named parameter is bound on the underlying query before open, giving the three active
    // members in Nome order.
    q.query().bindBool(":Ativo", true);
    q.open();
    EXPECT_EQ(names(q), (QStringList{"Alberto", "Álvaro", "Carlos"}));
    // Field types come from the result: idDesbravador reads as Integer with no declared fields.
    EXPECT_EQ(q.fieldByName("idDesbravador")->type(), ds::FieldType::Integer);
    q.setFilter("Nome LIKE 'C%'");
    q.setFiltered(true);
    EXPECT_EQ(q.recordCount(), 1);
    q.setFiltered(false);
    ASSERT_TRUE(q.locate("Nome", "Álvaro"));
    exec("UPDATE tb_desbravador SET Ativo = 1 WHERE idDesbravador = 2");
    // Refresh runs the query again with the same binding. Now that amanda is active, there are 4
    // rows, and the cursor stays on Álvaro.
    q.refresh();
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.fieldByName("Nome")->asString(), "Álvaro");
    // Rows of a query dataset can't be edited: both edit and a field write throw DataSetError, and
    // the state stays Browse.
    EXPECT_THROW(q.edit(), ds::DataSetError);
    EXPECT_THROW(q.fieldByName("Nome")->setAsString("x"), ds::DataSetError);
    EXPECT_EQ(q.state(), ds::State::Browse);
}

} // namespace
