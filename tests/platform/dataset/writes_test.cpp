// Posts and deletes reaching the file, read back through a separate connection; opening checks.
#include "Fixture.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/StoredText.h"

#include <QScopeGuard>

using namespace dstest;

namespace {

// Adds nothing to DatabaseTest; it only groups these cases under one name.
class WritesTest : public DatabaseTest {};

// Gives the bytes db::textToStored produces for a text as lowercase hex, so a test can check which
// exact bytes a text would be written back as.
QString textToStoredHex(const QString& text)
{
    return QString::fromLatin1(db::textToStored(text).toHex());
}

TEST_F(WritesTest, PostsAndDeletesReachTheFile)
{
    makeMembers();
    auto t = members();
    t->open();
    t->append();
    t->fieldByName("idDesbravador")->setAsInteger(6);
    // The name carries a quote and a semicolon. The read-back shows it whole and the table still
    // present, so the value reached the file as data and not as SQL.
    t->fieldByName("Nome")->setAsString("D'Ávila; DROP TABLE tb_desbravador");
    t->fieldByName("Ativo")->setAsBoolean(true);
    // The date is typed day/month/year and the phone with punctuation. The expected row has them
    // stored as 2005-09-07 and 1123456789, and the sixth column, never set, as null.
    t->fieldByName("dtNascimento")->setAsString("07/09/2005");
    t->fieldByName("Telefone")->setAsString("(11)2345-6789");
    t->post();
    EXPECT_EQ(readBack("SELECT * FROM tb_desbravador WHERE idDesbravador = 6"),
              QStringList{"6|D'Ávila; DROP TABLE tb_desbravador|1|2005-09-07|1123456789|null"});

    ASSERT_TRUE(t->locate("idDesbravador", 3));
    t->edit();
    t->fieldByName("Nome")->setAsString("Álvaro Souza");
    // Clearing the field makes it null in the file; Ativo, untouched by this edit, still reads 1.
    t->fieldByName("dtNascimento")->clear();
    t->post();
    EXPECT_EQ(readBack("SELECT Nome, dtNascimento, Ativo FROM tb_desbravador WHERE idDesbravador = 3"),
              QStringList{"Álvaro Souza|null|1"});

    // The current row is still key 3 after the post, so the keys left skip 3 and keep the new 6.
    t->remove();
    EXPECT_EQ(readBack("SELECT idDesbravador FROM tb_desbravador ORDER BY 1"),
              (QStringList{"1", "2", "4", "5", "6"}));
}

TEST_F(WritesTest, ANewRowWithoutKeyReceivesTheEnginesNextKey)
{
    makeMembers();
    auto t = members();
    t->open();
    // No key is set here. The fixture's rows hold keys 1 to 5, as the first test's read-back
    // shows, so the engine's next key is 6.
    t->insert();
    t->fieldByName("Nome")->setAsString("Sem chave");
    t->first(); // the implicit post
    ASSERT_TRUE(t->locate("Nome", "Sem chave"));
    // After the post the dataset holds the key the engine assigned, not the empty value it was
    // inserted with.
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
    // The first name given to addField differs from the column name; every lookup below goes by
    // the column name.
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
    // A comma decimal is accepted for the currency field and stored as 15.5, while
    // CodigoMensalidade, never set, is stored as null.
    t.fieldByName("ValorMensalidade")->setAsString("15,50");
    t.post();
    EXPECT_EQ(readBack("SELECT * FROM tb_parametros"), QStringList{"null|5|15.5"});
    // The table declares no primary key, so this edit and the remove below cannot reach the row by
    // a key. The read-backs show the single row changed and then gone.
    t.edit();
    t.fieldByName("CodigoMensalidade")->setAsInteger(3);
    t.post();
    EXPECT_EQ(readBack("SELECT * FROM tb_parametros"), QStringList{"3|5|15.5"});
    // Format 00 pads the day to two digits for display only; the file still holds 5.
    EXPECT_EQ(t.fieldByName("DiaVencimentoMensalidade")->displayText(), "05");
    t.remove();
    EXPECT_EQ(readBack("SELECT count(*) FROM tb_parametros"), QStringList{"0"});
}

TEST_F(WritesTest, OpeningChecksTheTableAndEveryDeclaredColumn)
{
    makeMembers();
    ds::TableDataSet missingTable(conn.get(), "tb_nada");
    // A table absent from the file makes open throw, and the dataset is left inactive rather than
    // half opened.
    EXPECT_THROW(missingTable.open(), db::DatabaseError);
    EXPECT_FALSE(missingTable.isActive());

    auto t = members();
    // A declared column the table lacks makes open fail with an error that names the column and
    // carries the file path.
    t->addField("DesbravadorEmail", "email", ds::FieldType::String, 255);
    try {
        t->open();
        ADD_FAILURE() << "opened";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("email"));
        EXPECT_EQ(e.path(), path);
    }
    EXPECT_FALSE(t->isActive());
    // Once the column exists the same dataset opens, so a failed open leaves it usable.
    exec("ALTER TABLE tb_desbravador ADD COLUMN email TEXT");
    t->open();
    EXPECT_TRUE(t->isActive());
}

// Another program changes the row while it is being edited; the save is then checked against
// what the file holds now.
TEST_F(WritesTest, ASaveNeverOverwritesWithoutAWordWhatAnotherHandChanged)
{
    // Not: the question must never be called; Yes and No: the answer it gives; NoQuestion: no
    // question is installed at all.
    enum class Asked { Not, Yes, No, NoQuestion };
    struct Case {
        const char* what;
        const char* elsewhere; // run by another connection while the row is edited
        Asked asked;
        const char* refusal;  // start of the error raised; nullptr: saved
        const char* file;     // the row in the file afterwards ("" = gone)
        // The conflict string is field|stored|typed, and the table name is put in front of it
        // before comparing.
        const char* conflict; // the question's field, stored and typed values
    };
    const Case cases[] = {
        {"same field, the typed value chosen", "UPDATE tb_desbravador SET Nome = 'Outro', idUnidade = 7",
         Asked::Yes, nullptr, "Digitado|1123456789|7", "Nome|Outro|Digitado"},
        {"same field, the save refused", "UPDATE tb_desbravador SET Nome = 'Outro', idUnidade = 7", Asked::No,
         "A gravação foi cancelada", "Outro|1123456789|7", "Nome|Outro|Digitado"},
        {"same field, nobody to ask", "UPDATE tb_desbravador SET Nome = 'Outro'", Asked::NoQuestion,
         "O registro não foi gravado: outro programa alterou Nome (no arquivo: \"Outro\"; digitado: "
         "\"Digitado\")",
         "Outro|1123456789|2", ""},
        {"same field, set to what was typed", "UPDATE tb_desbravador SET Nome = 'Digitado'", Asked::Not,
         nullptr, "Digitado|1123456789|2", ""},
        {"another field", "UPDATE tb_desbravador SET Telefone = '4133334444', idUnidade = 7", Asked::Not,
         nullptr, "Digitado|4133334444|7", ""},
        {"the row deleted", "DELETE FROM tb_desbravador", Asked::Not,
         "O registro não foi gravado: ele não existe mais na tabela tb_desbravador", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a freshly made table, so one case's edits and deletes cannot leak
        // into the next.
        exec("DROP TABLE IF EXISTS tb_desbravador");
        makeMembers();
        auto t = members();
        t->setObjectName("Desbravador");
        t->open();
        ASSERT_TRUE(t->locate("idDesbravador", 1));
        QStringList asked;
        // With no question installed, a conflicting save has nobody to ask and must refuse, as the
        // third case expects.
        if (c.asked != Asked::NoQuestion)
            ds::setConflictQuestion(
                [&](const ds::DataSet&, const QString& source, const QVector<ds::FieldConflict>& conflicts) {
                    for (const ds::FieldConflict& f : conflicts)
                        asked << source + "|" + f.field + "|" + f.stored + "|" + f.typed;
                    return c.asked == Asked::Yes;
                });
        // The question is a global hook. The guard resets it when each iteration ends, even on an
        // exception, so neither the next case nor later tests inherit it.
        const auto restore = qScopeGuard([] { ds::setConflictQuestion(nullptr); });
        t->edit();
        t->fieldByName("Nome")->setAsString("Digitado");
        {
            // A second connection to the same file plays the other program. The block ends it
            // before the save starts.
            db::Connection other(path);
            other.execute(QString::fromUtf8(c.elsewhere) + " WHERE idDesbravador = 1");
        }
        QString refusal;
        try {
            t->post();
        } catch (const ds::DataSetError& e) {
            refusal = e.message();
        }
        // Only a field the user typed into is asked about. A change elsewhere to Telefone or
        // idUnidade is taken in silently, and a change to the very value typed raises no question.
        EXPECT_EQ(asked.join(";"),
                  *c.conflict ? "tb_desbravador|" + QString::fromUtf8(c.conflict) : QString());
        const QStringList file =
            readBack("SELECT Nome, Telefone, idUnidade FROM tb_desbravador WHERE idDesbravador = 1");
        // Fields not typed keep the other program's values, such as idUnidade 7 in the first case,
        // so the save writes only what was typed.
        EXPECT_EQ(file.join(""), QString::fromUtf8(c.file));
        if (c.refusal) {
            EXPECT_TRUE(refusal.startsWith(QString::fromUtf8(c.refusal))) << refusal.toStdString();
            // Refused: the typed values stay to be saved again or cancelled.
            EXPECT_EQ(t->state(), ds::State::Edit);
            EXPECT_EQ(t->fieldByName("Nome")->asString(), "Digitado");
            t->cancel();
        } else {
            EXPECT_EQ(refusal, "");
            EXPECT_EQ(t->state(), ds::State::Browse);
            // After the save the dataset shows the row as the file holds it.
            EXPECT_EQ(t->fieldByName("Nome")->asString() + "|" + t->fieldByName("Telefone")->asString() +
                          "|" + t->fieldByName("idUnidade")->asString(),
                      QString::fromUtf8(c.file));
        }
    }
}

// The members table of a file that another hand changes right after the save has compared the
// row (once): only the write's own guard can still see the change.
class RacedMembers : public ds::TableDataSet {
  public:
    RacedMembers(db::Connection* connection, QString path, QString change)
        : ds::TableDataSet(connection, QStringLiteral("tb_desbravador")), path_(std::move(path)),
          change_(std::move(change))
    {
    }

  protected:
    // The base reads the row as the file holds it, then the change is applied once. Clearing it
    // keeps any later read in the same save from applying it again.
    bool readStoredRow(const db::Row& row, db::Row* stored) override
    {
        const bool found = ds::TableDataSet::readStoredRow(row, stored);
        if (!change_.isEmpty()) {
            db::Connection other(path_);
            other.execute(change_);
            change_.clear();
        }
        return found;
    }

  private:
    // The file the one-shot connection opens; it must be the same file the dataset's connection
    // uses.
    QString path_;
    QString change_;
};

TEST_F(WritesTest, TheWriteItselfNeverOverwritesAChangeMadeAfterTheSaveComparedTheRow)
{
    struct Case {
        const char* what;
        const char* between; // run by another connection between the comparison and the write
        const char* asked;   // the question's field, stored and typed values ("" = not asked)
        bool overwrite;      // the answer, when asked
        const char* refusal; // start of the error raised; nullptr: saved
        const char* file;    // the row in the file afterwards ("" = gone)
    };
    const Case cases[] = {
        {"same field, kept", "UPDATE tb_desbravador SET Nome = 'Outro' WHERE idDesbravador = 1",
         "Nome|Outro|Digitado", false, "A gravação foi cancelada", "Outro|1123456789|2"},
        {"same field, overwritten", "UPDATE tb_desbravador SET Nome = 'Outro' WHERE idDesbravador = 1",
         "Nome|Outro|Digitado", true, nullptr, "Digitado|1123456789|2"},
        {"another field", "UPDATE tb_desbravador SET Telefone = '4133334444' WHERE idDesbravador = 1", "",
         false, nullptr, "Digitado|4133334444|2"},
        {"the row deleted", "DELETE FROM tb_desbravador WHERE idDesbravador = 1", "", false,
         "O registro não foi gravado: ele não existe mais na tabela tb_desbravador", ""},
    };
    makeMembers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is made once before the loop, so each case resets the row to known values
        // instead of recreating it.
        exec("DELETE FROM tb_desbravador");
        exec("INSERT INTO tb_desbravador VALUES (1, 'Carlos', 1, '2001-05-03', '1123456789', 2)");
        // A new dataset per case arms the one-shot change afresh.
        RacedMembers t(conn.get(), path, QString::fromUtf8(c.between));
        addMemberFields(&t);
        t.open();
        ASSERT_TRUE(t.locate("idDesbravador", 1));
        QStringList asked;
        ds::setConflictQuestion(
            [&](const ds::DataSet& d, const QString&, const QVector<ds::FieldConflict>& conflicts) {
                // The question receives the dataset being saved itself, not some other object.
                EXPECT_EQ(&d, &t);
                for (const ds::FieldConflict& f : conflicts)
                    asked << f.field + "|" + f.stored + "|" + f.typed;
                return c.overwrite;
            });
        const auto restore = qScopeGuard([] { ds::setConflictQuestion(nullptr); });
        t.edit();
        t.fieldByName("Nome")->setAsString("Digitado");
        QString refusal;
        try {
            t.post();
        } catch (const ds::DataSetError& e) {
            refusal = e.message();
        }
        // A Telefone change made after the comparison is neither asked about nor lost. The file
        // keeps it beside the typed Nome, so the write does not overwrite fields it did not type.
        EXPECT_EQ(asked.join(";"), QString::fromUtf8(c.asked));
        EXPECT_EQ(
            readBack("SELECT Nome, Telefone, idUnidade FROM tb_desbravador WHERE idDesbravador = 1").join(""),
            QString::fromUtf8(c.file));
        if (c.refusal) {
            EXPECT_TRUE(refusal.startsWith(QString::fromUtf8(c.refusal))) << refusal.toStdString();
            EXPECT_EQ(t.state(), ds::State::Edit);
            EXPECT_EQ(t.fieldByName("Nome")->asString(), "Digitado");
            t.cancel();
        } else {
            EXPECT_EQ(refusal, "");
            EXPECT_EQ(t.state(), ds::State::Browse);
        }
    }
}

// A text stored in another encoding (Latin-1 "Anaé") is corrected by typing it again; a rule of
// the file that drops the write is told apart from a row deleted.
TEST_F(WritesTest, AStoredTextThatIsNoUtf8CanBeCorrectedAndARefusingFileIsNamed)
{
    makeMembers();
    // The bytes are put in through SQL directly, so the dataset's own text conversion never sees
    // them.
    exec("UPDATE tb_desbravador SET Nome = CAST(X'416E61E9' AS TEXT) WHERE idDesbravador = 1");
    auto t = members();
    t->open();
    ASSERT_TRUE(t->locate("idDesbravador", 1));
    // Converting the field's text back gives the same four stored bytes, so what was read still
    // maps to what the file holds.
    EXPECT_EQ(textToStoredHex(t->fieldByName("Nome")->asString()), "416e61e9");
    t->edit();
    t->fieldByName("Nome")->setAsString("Anaé");
    t->post();
    // Typed again, the name is written as UTF-8: five bytes where the old form had four.
    EXPECT_EQ(readBack("SELECT hex(Nome) FROM tb_desbravador WHERE idDesbravador = 1"),
              QStringList{"416E61C3A9"});

    // RAISE(IGNORE) makes SQLite skip the update without an error. The write then changes no row
    // even though the row still exists.
    exec("CREATE TRIGGER recusa BEFORE UPDATE ON tb_desbravador BEGIN SELECT RAISE(IGNORE); END");
    t->edit();
    t->fieldByName("Nome")->setAsString("Outra");
    QString refusal;
    try {
        t->post();
    } catch (const ds::DataSetError& e) {
        refusal = e.message();
    }
    // The message must blame the file's refusal and never call the row missing or deleted, since
    // it is still there.
    EXPECT_TRUE(refusal.contains("o arquivo recusou a alteração")) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains("não existe")) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains("excluído")) << refusal.toStdString();
    // The refused edit stays pending with the typed value, while the file keeps the earlier UTF-8
    // name.
    EXPECT_EQ(t->state(), ds::State::Edit);
    EXPECT_EQ(t->fieldByName("Nome")->asString(), "Outra");
    EXPECT_EQ(readBack("SELECT Nome FROM tb_desbravador WHERE idDesbravador = 1"), QStringList{"Anaé"});
}

} // namespace

namespace {

// A delete that writes no row says why: the row gone, or kept by a rule of the file itself; either
// way the row stays on the screen as the file has it.
TEST_F(WritesTest, ADeleteTheFileRefusesIsNotCalledARowDeletedElsewhere)
{
    const struct {
        const char* name;
        const char* outside; // what another hand does before the delete
        const char* said;
        const char* neverSaid;
        // The keys expected in the file; 3 is absent only when another hand deleted it.
        QStringList left; // the keys the file holds afterwards
    } cases[] = {
        {"a trigger ignores it",
         "CREATE TRIGGER guarda BEFORE DELETE ON tb_desbravador BEGIN SELECT RAISE(IGNORE); END",
         "o arquivo recusou a exclusão",
         "não existe",
         {"1", "2", "3", "4", "5"}},
        {"another hand deleted it",
         "DELETE FROM tb_desbravador WHERE idDesbravador = 3",
         "não existe mais",
         "recusou",
         {"1", "2", "4", "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DROP TABLE IF EXISTS tb_desbravador");
        makeMembers();
        auto t = members();
        t->open();
        ASSERT_TRUE(t->locate("idDesbravador", 3));
        // The change runs through the test's connection after the dataset is open and positioned
        // on key 3.
        exec(QString::fromUtf8(c.outside));
        QString refusal;
        try {
            t->remove();
        } catch (const ds::DataSetError& e) {
            refusal = e.message();
        }
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.said))) << refusal.toStdString();
        EXPECT_FALSE(refusal.contains(QString::fromUtf8(c.neverSaid))) << refusal.toStdString();
        // A delete that writes nothing drops no row from the dataset: five rows remain and the
        // cursor stays on key 3.
        EXPECT_EQ(t->recordCount(), 5);
        EXPECT_EQ(t->fieldByName("idDesbravador")->asInteger(), 3);
        // The file itself loses key 3 only in the case where the other hand deleted it.
        EXPECT_EQ(readBack("SELECT idDesbravador FROM tb_desbravador ORDER BY 1"), c.left);
    }
}

} // namespace
