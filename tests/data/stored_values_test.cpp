// What the data module stores is what the user gave: yes/no never empty, telephones with every
// digit, and engine failures told in Portuguese.
#include "Fixture.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "support/StoredRows.h"
#include "support/YesNoColumns.h"

#include <QSet>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

// Checks what the data module writes to the file, reading it back through the module's own
// connection.
class StoredValues : public datatest::ProgramFolder {
  protected:
    // Each row of the select comes back as one string, with its columns joined by '|', e.g. "1|0".
    QStringList rows(const QString& select) { return testkit::rowsAsText(*DM->Conexao, select); }
};

TEST_F(StoredValues, EveryYesNoColumnIsDeclaredNeverEmptyWithNoAsItsDefault)
{
    openModule();
    QSet<QString> listed;
    for (const testkit::YesNoTable& t : testkit::yesNoColumns()) {
        for (const QString& column : t.columns) {
            // Column names are lower-cased so that they compare with the field names collected
            // below, whatever case either list uses.
            listed << t.table + u'.' + column.toLower();
            EXPECT_EQ(rows(QStringLiteral("SELECT \"notnull\", dflt_value FROM pragma_table_info('%1') "
                                          "WHERE name = '%2'")
                               .arg(t.table, column)),
                      QStringList{"1|0"})
                << t.table.toStdString() << "." << column.toStdString();
        }
    }
    // 28 distinct table.column pairs; a duplicate in the list would shrink the set and fail here.
    EXPECT_EQ(listed.size(), 28);
    // The list is complete: every yes/no field of the data module is in it.
    QSet<QString> fields;
    // Only Boolean fields of kind Data are collected, so other field kinds stay out. The two sets
    // must be equal, so neither the list nor the module can have a yes/no column the other lacks.
    for (ds::TableDataSet* set : DM->findChildren<ds::TableDataSet*>())
        for (const auto& f : set->fields())
            if (f->kind() == ds::FieldKind::Data && f->type() == ds::FieldType::Boolean)
                fields << set->tableName() + u'.' + f->fieldName().toLower();
    EXPECT_EQ(fields, listed);
}

TEST_F(StoredValues, ARowPostedWithoutTouchingItsBoxesStoresNoInEveryYesNoColumn)
{
    openModule();
    for (const testkit::YesNoTable& t : testkit::yesNoColumns()) {
        SCOPED_TRACE(t.table.toStdString());
        ds::TableDataSet* set = nullptr;
        // Several datasets may share a table; the first one that has the case's first column is
        // used.
        for (ds::TableDataSet* candidate : DM->findChildren<ds::TableDataSet*>())
            if (!set && candidate->tableName() == t.table && candidate->findField(t.columns.first()))
                set = candidate;
        ASSERT_NE(set, nullptr);
        set->insert();
        // An empty key means the row is posted with no key drawn.
        if (!t.key.isEmpty())
            set->findField(t.key)->setAsInteger(DM->GerarCodigo(t.table, t.key));
        set->post();
        // Each box reads no, except the one the data module ticks for a new row: a new asset
        // is available.
        QStringList expected;
        for (const QString& column : t.columns)
            expected << (t.table == "tb_patrimonio" && column == "Disponivel" ? "1" : "0");
        // The columns are selected in list order, so the single row must read, for example,
        // "0|0|1" when Disponivel is the third of three.
        EXPECT_EQ(rows(QStringLiteral("SELECT %1 FROM %2").arg(t.columns.join(u','), t.table)),
                  QStringList{expected.join(u'|')});
    }
}

// tb_unidade is rebuilt with a Mista column that allows NULL and has no default, and a row is
// inserted without Mista, so that row holds NULL.
TEST_F(StoredValues, ARowWithAnEmptyBoxReadFromAnOlderFileIsSavedAsNo)
{
    // What an older file could hold: the file's rule is new, the row is not.
    sql({"CREATE TABLE velha AS SELECT * FROM tb_unidade", "DROP TABLE tb_unidade",
         "CREATE TABLE tb_unidade (idUnidade INTEGER PRIMARY KEY, Nome TEXT COLLATE PTBR, Imagem TEXT "
         "COLLATE PTBR, Sexo TEXT COLLATE PTBR, IdadeInicial INTEGER, IdadeFinal INTEGER, Mista INTEGER, "
         "historico TEXT COLLATE PTBR, gritodeguerra TEXT COLLATE PTBR, estatuto TEXT COLLATE PTBR)",
         "DROP TABLE velha", "INSERT INTO tb_unidade (idUnidade, Nome) VALUES (1, 'ÁGUIA')"});
    openModule();
    // The field reads the NULL from the file as it is.
    EXPECT_TRUE(DM->UnidadeMista->isNull());
    DM->Unidade->edit();
    DM->UnidadeNome->setAsString("ÁGUIA DOURADA");
    // Only the name is edited, yet the post writes 0 into Mista.
    DM->Unidade->post();
    EXPECT_EQ(rows("SELECT Nome, Mista FROM tb_unidade"), QStringList{"ÁGUIA DOURADA|0"});
    EXPECT_FALSE(DM->UnidadeMista->isNull());
}

// Each typed text goes into every telephone field of a member and of the club. The stored text
// must keep all the digits without the mask, or the field must refuse it. An empty entry expects
// "null" from rows().
TEST_F(StoredValues, TelephoneFieldsKeepTheTenOrElevenDigitsTyped)
{
    openModule();
    struct Case {
        const char* typed;
        const char* member; // stored by a member's telephone; nullptr: refused
        const char* club;   // stored by a club's telephone
    };
    const Case cases[] = {
        {"11987654321", "11987654321", "11987654321"},
        {"(11)98765-4321", "11987654321", "11987654321"},
        {"1187654321", "1187654321", "1187654321"},
        {"(11)8765-4321", "1187654321", "1187654321"},
        {"(11) 8765-4321", "1187654321", "1187654321"},
        {"(11)87654-321", "1187654321", "1187654321"}, // ten digits as the mask fills while typing
        {"11987", "11987", nullptr},                   // partial: the club's mask needs eight digits
        {"119876543210", nullptr, nullptr},            // twelve digits are never cut to eleven
        {"", "null", "null"},
    };
    // The member's three telephone fields; these accept a partial entry.
    ds::Field* memberPhones[] = {DM->DesbravadorTelefone, DM->Desbravadortelresidencial,
                                 DM->Desbravadortelcomercial};
    // The club's six telephone fields; these refuse the five-digit entry.
    ds::Field* clubPhones[] = {DM->ClubeAnciaoTelResidencia, DM->ClubeAnciaoTelCelular,
                               DM->ClubeAnciaoTelComercial,  DM->ClubeCorTelResidencial,
                               DM->ClubeCorCelular,          DM->ClubeTelefone};
    // One member row and one club row are posted first so that each check has a row to edit.
    DM->Desbravador->insert();
    DM->DesbravadoridDesbravador->setAsInteger(1);
    DM->DesbravadorAtivo->setAsBoolean(true);
    DM->Desbravador->post();
    DM->Clube->insert();
    DM->Clube->post();
    // Edits one field, types the case's text, posts, and reads back both the stored column and the
    // masked text shown.
    const auto check = [&](ds::Field* field, const char* typed, const char* expected) {
        SCOPED_TRACE(field->name().toStdString() + " <- " + typed);
        ds::DataSet* set = field->dataSet();
        set->edit();
        // Ten zeros go in first, so a refused entry leaves them in place and the stored value then
        // equals them.
        field->setAsString("0000000000"); // a value the case must replace or keep
        try {
            // A refusal arrives as a DataSetError thrown by setAsString, whose message must say
            // the value is not in the field's format.
            field->setAsString(QString::fromUtf8(typed));
            EXPECT_NE(expected, nullptr) << "accepted";
        } catch (const ds::DataSetError& e) {
            EXPECT_EQ(expected, nullptr) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("não está no formato do campo")) << e.message().toStdString();
        }
        // The row is posted even after a refusal, so the read-back proves the earlier value
        // survived.
        set->post();
        // Which table to read is decided by the dataset the field belongs to.
        const QString table = set == DM->Desbravador ? "tb_desbravador" : "tb_clube";
        const QStringList stored = rows(QStringLiteral("SELECT %1 FROM %2").arg(field->fieldName(), table));
        EXPECT_EQ(stored, QStringList{QString::fromUtf8(expected ? expected : "0000000000")});
        // Shown in the mask with every digit.
        if (expected && QByteArray(expected).size() == 10) {
            EXPECT_EQ(field->editText().toStdString(), "(" + std::string(expected, 2) + ") " +
                                                           std::string(expected + 2, 4) + "-" +
                                                           std::string(expected + 6, 4));
        }
        // Eleven digits show with no space after the area code. For example, "11987654321" becomes
        // "(11)98765-4321": 2 characters, 5 from offset 2, 4 from offset 7.
        if (expected && QByteArray(expected).size() == 11) {
            EXPECT_EQ(field->editText().toStdString(), "(" + std::string(expected, 2) + ")" +
                                                           std::string(expected + 2, 5) + "-" +
                                                           std::string(expected + 7, 4));
        }
    };
    // Every case runs over all nine fields, each starting again from the ten zeros.
    for (const Case& c : cases) {
        for (ds::Field* f : memberPhones)
            check(f, c.typed, c.member);
        for (ds::Field* f : clubPhones)
            check(f, c.typed, c.club);
    }
}

TEST_F(StoredValues, EngineAndFileErrorsAreToldInPortugueseWithTheTechnicalTextBelow)
{
    // The cause is told by the engine's code, whatever the words of its text.
    struct Case {
        const char* technical;
        int code;
        db::ErrorKind kind;
        const char* firstLine;
    };
    const char* const full =
        "Não foi possível gravar no banco de dados: o disco está cheio; libere espaço e tente de novo.";
    const char* const corrupt =
        "Não foi possível acessar o banco de dados: o arquivo de dados está danificado "
        "ou não é um banco de dados do programa.";
    const char* const constraint =
        "Não foi possível gravar no banco de dados: um valor obrigatório ficou vazio "
        "ou um código já existe.";
    // The kind follows the code: a Portuguese text under SQLITE_BUSY_SNAPSHOT is still Busy, and
    // SQLITE_FULL is Full in either language. SQLITE_READONLY_DBMOVED gives Replaced rather than
    // ReadOnly, so the extended code is read and not only its primary part.
    const Case cases[] = {
        {"database is locked", SQLITE_BUSY, db::ErrorKind::Busy,
         "Não foi possível acessar o banco de dados: o banco de dados está em uso por outro programa; "
         "tente de novo em instantes."},
        {"o banco de dados está bloqueado", SQLITE_BUSY_SNAPSHOT, db::ErrorKind::Busy,
         "Não foi possível acessar o banco de dados: o banco de dados está em uso por outro programa; "
         "tente de novo em instantes."},
        {"database or disk is full", SQLITE_FULL, db::ErrorKind::Full, full},
        {"Não há espaço disponível no dispositivo", SQLITE_FULL, db::ErrorKind::Full, full},
        {"attempt to write a readonly database", SQLITE_READONLY, db::ErrorKind::ReadOnly,
         "Não foi possível gravar no banco de dados: o arquivo ou a sua pasta está protegido contra "
         "gravação."},
        {"database file was moved or replaced while open (attempt to write a readonly database)",
         SQLITE_READONLY_DBMOVED, db::ErrorKind::Replaced,
         "Não foi possível gravar no banco de dados: o arquivo de dados foi substituído ou movido por outro "
         "programa enquanto o QVT estava aberto; feche o QVT e abra-o novamente para trabalhar com o arquivo "
         "que está agora na pasta."},
        {"file is not a database", SQLITE_NOTADB, db::ErrorKind::Corrupt, corrupt},
        {"database disk image is malformed", SQLITE_CORRUPT, db::ErrorKind::Corrupt, corrupt},
        {"disk I/O error", SQLITE_IOERR_WRITE, db::ErrorKind::Io,
         "Não foi possível acessar o banco de dados: houve um erro de leitura ou gravação no disco."},
        {"unable to open database file", SQLITE_CANTOPEN, db::ErrorKind::CannotOpen,
         "Não foi possível acessar o banco de dados: o arquivo de dados não foi encontrado ou não pôde ser "
         "aberto."},
        {"NOT NULL constraint failed: tb_unidade.Mista", SQLITE_CONSTRAINT_NOTNULL, db::ErrorKind::Constraint,
         constraint},
        {"UNIQUE constraint failed: tb_unidade.idUnidade", SQLITE_CONSTRAINT_PRIMARYKEY,
         db::ErrorKind::Constraint, constraint},
        {"out of memory", SQLITE_NOMEM, db::ErrorKind::NoMemory,
         "Não foi possível acessar o banco de dados: falta memória."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.technical);
        // Every error here carries the same file path, which ends the technical line in
        // parentheses.
        const db::DatabaseError error(QString::fromUtf8(c.technical), "/clube/dados.mdb", QString(), c.code);
        EXPECT_EQ(error.kind(), c.kind);
        // The message is the Portuguese first line, then "Detalhe técnico: " with the engine text
        // and the path in parentheses.
        EXPECT_EQ(db::userMessage(error).toStdString(),
                  std::string(c.firstLine) + "\nDetalhe técnico: " + c.technical + " (/clube/dados.mdb)");
    }
    // Under a limit on the size of the files the process writes, the engine's write error is that limit.
    {
        // RLIMIT_FSIZE is lowered to 65536 bytes only while the error is built. A plain
        // SQLITE_IOERR_WRITE built under that limit is SizeLimit, so the kind depends on the limit
        // in force at construction.
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit limited = before;
        limited.rlim_cur = 65536;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const db::DatabaseError error(QStringLiteral("disk I/O error"), "/clube/dados.mdb", QString(),
                                      SQLITE_IOERR_WRITE);
        // The limit is restored before the checks, so a failed expectation does not leave it
        // lowered for later tests.
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
        EXPECT_EQ(error.kind(), db::ErrorKind::SizeLimit);
        EXPECT_EQ(
            db::userMessage(error).section('\n', 0, 0),
            "Não foi possível gravar no banco de dados: o arquivo atingiu o tamanho máximo que o sistema "
            "permite a este programa gravar.");
    }
    // A message of no engine code is already the program's own, whatever its words.
    for (const char* own : {"Tabela inexistente: tb_x", "database is locked"}) {
        // Without a code the kind is Other, and the text is shown as it is with the path, even
        // when it reads like an engine message.
        const db::DatabaseError error(QString::fromUtf8(own), "/clube/dados.mdb");
        EXPECT_EQ(error.kind(), db::ErrorKind::Other);
        EXPECT_EQ(db::userMessage(error).toStdString(), std::string(own) + " (/clube/dados.mdb)");
    }
}

// Posting a key that is already stored fails with a DatabaseError whose message gives the
// constraint line first and then the engine's UNIQUE text.
TEST_F(StoredValues, AKeyDrawnTwiceIsRefusedInPortuguese)
{
    sql("INSERT INTO tb_unidade (idUnidade, Nome) VALUES (1, 'ÁGUIA')");
    openModule();
    DM->Unidade->insert();
    // The key is set by hand to the existing 1 instead of being drawn from GerarCodigo.
    DM->UnidadeidUnidade->setAsInteger(1);
    try {
        // The post must throw; reaching the next line means the duplicate was written.
        DM->Unidade->post();
        FAIL() << "a repeated key was stored";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(db::userMessage(e).startsWith("Não foi possível gravar no banco de dados: um valor "
                                                  "obrigatório ficou vazio ou um código já existe."
                                                  "\nDetalhe técnico: UNIQUE constraint failed"))
            << db::userMessage(e).toStdString();
    }
}

} // namespace
