// Typed fields: edit masks, display formats, conversions and their messages.
#include "Fixture.h"

using namespace dstest;
using ds::FieldType;

namespace {

// All the tests work on one row, id 1, of table t. Each column has one field, covering every field
// type and several masks. A field's name is "t" plus its column, and its label is the bare column,
// so messages such as the one for "nome" quote the column.
class FieldsTest : public DatabaseTest {
  protected:
    std::unique_ptr<ds::TableDataSet> t;

    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec("CREATE TABLE t (id INTEGER PRIMARY KEY, fone TEXT, fone2 TEXT, cep TEXT, dt TEXT, dt2 TEXT, "
             "hora TEXT, horaTxt TEXT, codigo INTEGER, dia INTEGER, valor REAL, nome TEXT, ativo INTEGER, "
             "obs TEXT)");
        // Only the key is given, so every other field starts null; ReadersGiveEachTypeItsForm
        // relies on nome, dia and hora being empty.
        exec("INSERT INTO t (id) VALUES (1)");
        t = std::make_unique<ds::TableDataSet>(conn.get(), "t");
        add("id", FieldType::Integer);
        // In a mask, the number after the first ';' decides whether literals are stored. fone,
        // with 0, stores "1123456789", while cep, with 1, keeps its dash as "01310-100".
        add("fone", FieldType::String, 255, "", "!\\(##\\)####-####;0; ");
        add("fone2", FieldType::String, 255, "", "!\\(99\\)0000-0000;0; ");
        add("cep", FieldType::String, 255, "", "00000\\-999;1; ");
        add("dt", FieldType::DateTime, 0, "", "!99/99/0000;1; ");
        add("dt2", FieldType::DateTime, 0, "dd/mm/yyyy", "!##/##/####;1; ");
        add("hora", FieldType::DateTime, 0, "H:mm", "!90:00;1; ");
        add("horaTxt", FieldType::String, 5, "", "!90:00;1; ");
        // The "000" display format pads only on display: 7 shows as "007" and edits as "7", while
        // 1234 shows in full.
        add("codigo", FieldType::Integer, 0, "000");
        add("dia", FieldType::Integer, 0, "00");
        add("valor", FieldType::Currency);
        add("nome", FieldType::String, 5);
        add("ativo", FieldType::Boolean);
        add("obs", FieldType::Memo);
        t->open();
    }

    // Builds a full FieldDef because the short addField form shown elsewhere takes no display
    // format or mask.
    void add(const QString& column, FieldType type, int size = 0, const QString& display = {},
             const QString& mask = {})
    {
        ds::FieldDef f;
        f.name = "t" + column;
        f.column = column;
        f.type = type;
        f.size = size;
        f.displayFormat = display;
        f.editMask = mask;
        f.displayLabel = column;
        t->addField(f);
    }
};

TEST_F(FieldsTest, TypedTextIsStoredAndShownByMaskAndFormat)
{
    const struct {
        const char* column;
        QString typed;
        // "null" is what readBack gives for a NULL column. Text that is empty, or that fills a
        // mask with blanks only, ends up as NULL.
        const char* stored; // as the file holds it
        QString display;
        QString edit;
    } cases[] = {
        {"fone", "(11)2345-6789", "1123456789", "(11)2345-6789", "(11)2345-6789"},
        {"fone", "1123456789", "1123456789", "(11)2345-6789", "(11)2345-6789"},
        {"fone", "(  )    -    ", "null", "", ""},
        {"fone2", "(21)9876-5432", "2198765432", "(21)9876-5432", "(21)9876-5432"},
        {"cep", "01310-100", "01310-100", "01310-100", "01310-100"},
        {"cep", "01310100", "01310-100", "01310-100", "01310-100"},
        {"cep", "     -   ", "null", "", ""},
        {"dt", "03/02/2011", "2011-02-03", "03/02/2011", "03/02/2011"},
        {"dt", "  /  /    ", "null", "", ""},
        {"dt", "", "null", "", ""},
        {"dt2", "31/12/1999", "1999-12-31", "31/12/1999", "31/12/1999"},
        {"hora", " 8:30", "1899-12-30 08:30:00", "8:30", "08:30"},
        {"hora", "19:05", "1899-12-30 19:05:00", "19:05", "19:05"},
        {"horaTxt", "08:30", "08:30", "08:30", "08:30"},
        {"codigo", "7", "7", "007", "7"},
        {"codigo", "1234", "1234", "1234", "1234"},
        {"codigo", "", "null", "", ""},
        {"dia", "5", "5", "05", "5"},
        {"valor", "1234,56", "1234.56", "R$ 1.234,56", "1234,56"},
        {"valor", "1.234,5", "1234.5", "R$ 1.234,50", "1234,50"},
        {"valor", "-15", "-15", "R$ -15,00", "-15,00"},
        {"valor", "R$ 0,10", "0.1", "R$ 0,10", "0,10"},
        // A dot before three digits groups thousands, as a Brazilian types a thousand.
        {"valor", "1.500", "1500", "R$ 1.500,00", "1500,00"},
        {"valor", "R$ 2.350", "2350", "R$ 2.350,00", "2350,00"},
        {"valor", "-1.200", "-1200", "R$ -1.200,00", "-1200,00"},
        {"nome", "Ana", "Ana", "Ana", "Ana"},
        {"ativo", "True", "1", "True", "True"},
        {"ativo", "false", "0", "False", "False"},
        {"obs", "texto longo", "texto longo", "texto longo", "texto longo"},
    };
    // Every case writes into the same row. setAsString starts the edit and post saves it, so each
    // case overwrites the previous one. For example, "1.500" in valor is read as 1500 because a
    // dot before three digits groups thousands, and it then shows as "R$ 1.500,00".
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " <- " + c.typed.toStdString());
        ds::Field* f = t->fieldByName(c.column);
        f->setAsString(c.typed);
        t->post();
        EXPECT_EQ(readBack(QStringLiteral("SELECT %1 FROM t WHERE id = 1").arg(c.column)),
                  QStringList{c.stored});
        EXPECT_EQ(f->displayText(), c.display);
        EXPECT_EQ(f->editText(), c.edit);
    }
}

TEST_F(FieldsTest, ValuesThatDoNotConvertAreRefusedInPortuguese)
{
    const QString kNotMoney =
        "'%1' não é um valor em reais válido: digite o valor como 1.234,56 (ponto nos milhares, vírgula nos "
        "centavos).";
    // Stored before the refusals so that the final check can show that refused input left the
    // earlier values in place.
    t->fieldByName("codigo")->setAsInteger(5);
    t->post();
    const struct {
        const char* column;
        const char* typed;
        QString message;
    } cases[] = {
        {"codigo", "abc", "'abc' não é um valor inteiro válido."},
        {"codigo", "99999999999", "'99999999999' não é um valor inteiro válido."},
        {"dt", "31/02/2011", "'31/02/2011' não é uma data válida."},
        {"dt2", "3x/01/2011", "'3x/01/2011' não é uma data válida."},
        {"hora", "25:00", "'25:00' não é uma hora válida."},
        {"valor", "12x", kNotMoney.arg("12x")},
        // Money is typed the Brazilian way only: a dot groups thousands, a comma starts the cents.
        {"valor", "10.50", kNotMoney.arg("10.50")},
        {"valor", "0.125", kNotMoney.arg("0.125")},
        {"valor", "1e9", kNotMoney.arg("1e9")},
        {"valor", "12,345",
         "'12,345' tem mais de duas casas decimais: digite o valor em reais e centavos, como "
         "1.234,56."},
        {"valor", "1.000.000.000,00",
         "'1.000.000.000,00' está além do maior valor aceito (R$ 999.999.999,99)."},
        {"ativo", "talvez", "'talvez' não é um valor lógico válido."},
        {"nome", "Abcdef", "O texto tem 6 caracteres e o campo \"nome\" aceita no máximo 5."},
        {"cep", "0131", "'0131' não está no formato do campo \"cep\"."},
        {"fone", "(11)2345-678a", "'(11)2345-678a' não está no formato do campo \"fone\"."},
    };
    // One edit covers all the cases. Each refused value throws without leaving Edit and without
    // changing the field.
    t->edit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        try {
            t->fieldByName(c.column)->setAsString(c.typed);
            ADD_FAILURE() << "accepted " << c.typed;
        } catch (const ds::DataSetError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(t->state(), ds::State::Edit);
    }
    // Nor does a number from the program beyond the bound wrap or become zero.
    EXPECT_THROW(t->fieldByName("valor")->setValue(1e20), ds::DataSetError);
    EXPECT_THROW(t->fieldByName("valor")->setValue(922337203685477.5807), ds::DataSetError);
    EXPECT_TRUE(t->fieldByName("valor")->isNull());
    // The bound itself is accepted and reads back exactly.
    t->fieldByName("valor")->setAsCurrency(db::Currency::maximum());
    EXPECT_EQ(t->fieldByName("valor")->asCurrency(), db::Currency::maximum());
    EXPECT_EQ(t->fieldByName("codigo")->asInteger(), 5);
    // None of the refused dates reached the field.
    EXPECT_TRUE(t->fieldByName("dt")->isNull());
}

TEST_F(FieldsTest, ReadersGiveEachTypeItsForm)
{
    // dt has a date and a time, while dt2 gets only a date and has a dd/mm/yyyy format. Hence
    // "03/02/2011 8:30:00", with an unpadded hour, against "30/04/2010".
    t->fieldByName("dt")->setAsDateTime(QDateTime(QDate(2011, 2, 3), QTime(8, 30)));
    t->fieldByName("dt2")->setValue(QDate(2010, 4, 30));
    t->fieldByName("valor")->setAsCurrency(db::Currency::fromCents(123456));
    // A whole double is accepted by an integer field and reads back as 42.
    t->fieldByName("codigo")->setValue(42.0);
    t->fieldByName("ativo")->setAsBoolean(true);
    t->post();
    EXPECT_EQ(t->fieldByName("dt")->asString(), "03/02/2011 8:30:00");
    EXPECT_EQ(t->fieldByName("dt")->asDateTime(), QDateTime(QDate(2011, 2, 3), QTime(8, 30)));
    EXPECT_EQ(t->fieldByName("dt2")->asString(), "30/04/2010");
    EXPECT_EQ(t->fieldByName("valor")->asCurrency(), db::Currency::fromCents(123456));
    // asString gives the edit form with no "R$" or thousands dot, unlike displayText.
    EXPECT_EQ(t->fieldByName("valor")->asString(), "1234,56");
    EXPECT_EQ(t->fieldByName("codigo")->asInteger(), 42);
    EXPECT_TRUE(t->fieldByName("ativo")->asBoolean());
    // Empty values read as empty text, zero and false.
    EXPECT_EQ(t->fieldByName("nome")->asString(), "");
    EXPECT_EQ(t->fieldByName("dia")->asInteger(), 0);
    EXPECT_FALSE(t->fieldByName("hora")->asDateTime().isValid());
    EXPECT_EQ(t->fieldByName("tnome")->displayLabel(), "nome");
    // A lookup matches either the field name or the column, ignoring case: "TNOME" and "Nome"
    // reach the same field, and an unknown name throws.
    EXPECT_EQ(t->findField("TNOME"), t->fieldByName("Nome"));
    EXPECT_THROW(t->fieldByName("nada"), ds::DataSetError);
}

} // namespace
