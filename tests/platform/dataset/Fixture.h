/*
 * Gives each dataset test a fresh database file and a way to watch a dataset. DatabaseTest::SetUp
 * creates an empty file in a temporary folder and opens one connection on it. makeMembers then
 * creates and fills the members table, and members() builds a TableDataSet over that table with
 * the fields addMemberFields declares. readBack reads the file through a separate connection, so a
 * test sees what was written rather than what the dataset holds. EventLog gathers the dataset's
 * callbacks and its data source's signals into one list, which take() empties.
 */
#pragma once
// A small database made by each test, and a recorder of a dataset's events in order.
#include "platform/dataset/DataSet.h"
#include "platform/db/Connection.h"
#include "support/StoredRows.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace dstest {

class DatabaseTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path;
    // Declared after dir, so it is destroyed first and the connection closes before the temporary
    // folder and its file are removed.
    std::unique_ptr<db::Connection> conn;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("dados.mdb"));
        // The file must exist before the connection opens it, so createEmpty comes first.
        db::Connection::createEmpty(path);
        conn = std::make_unique<db::Connection>(path);
    }

    void exec(const QString& sql) { conn->execute(sql); }

    // Members: key, name, active flag, birth date, phone.
    void makeMembers()
    {
        // Nome uses the PTBR collation. The rows mix case and accents ('amanda', 'Álvaro').
        // Members 2 and 5 are inactive, leaving three active. Unit 1 holds members 2 and 3 and
        // unit 2 holds members 1, 4 and 5; the tests' counts of 3 active rows and of 2 and 3 rows
        // per unit depend on this.
        exec("CREATE TABLE tb_desbravador (idDesbravador INTEGER PRIMARY KEY, Nome TEXT COLLATE PTBR, "
             "Ativo INTEGER, dtNascimento TEXT, Telefone TEXT, idUnidade INTEGER)");
        exec("INSERT INTO tb_desbravador VALUES (1, 'Carlos', 1, '2001-05-03', '1123456789', 2)");
        exec("INSERT INTO tb_desbravador VALUES (2, 'amanda', 0, NULL, NULL, 1)");
        exec("INSERT INTO tb_desbravador VALUES (3, 'Álvaro', 1, '1999-12-31', NULL, 1)");
        exec("INSERT INTO tb_desbravador VALUES (4, 'Alberto', 1, NULL, NULL, 2)");
        exec("INSERT INTO tb_desbravador VALUES (5, 'Bruna', 0, NULL, NULL, 2)");
    }

    std::unique_ptr<ds::TableDataSet> members()
    {
        auto t = std::make_unique<ds::TableDataSet>(conn.get(), QStringLiteral("tb_desbravador"));
        addMemberFields(t.get());
        return t;
    }
    static void addMemberFields(ds::TableDataSet* t)
    {
        // Field names carry a "Desbravador" prefix, while the tests look fields up by column. The
        // "000" format shows key 1 as "001".
        t->addField("DesbravadoridDesbravador", "idDesbravador", ds::FieldType::Integer)
            ->setDisplayFormat("000");
        t->addField("DesbravadorNome", "Nome", ds::FieldType::String, 255);
        t->addField("DesbravadorAtivo", "Ativo", ds::FieldType::Boolean);
        t->addField("DesbravadordtNascimento", "dtNascimento", ds::FieldType::DateTime);
        // Built as a FieldDef because the short addField form takes no edit mask. With this mask
        // ending in ";0; ", "(11)2345-6789" is stored as "1123456789".
        ds::FieldDef phone;
        phone.name = "DesbravadorTelefone";
        phone.column = "Telefone";
        phone.size = 255;
        phone.editMask = "!\\(##\\)####-####;0; ";
        t->addField(phone);
        t->addField("DesbravadoridUnidade", "idUnidade", ds::FieldType::Integer);
    }

    // The names a dataset shows, in its present order and filter; the cursor is left on the first row.
    static QStringList names(ds::DataSet& d, const QString& field = QStringLiteral("Nome"))
    {
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            out << d.fieldByName(field)->asString();
        // The walk moved the cursor to the end, so it is put back on the first row.
        d.first();
        return out;
    }

    // What a separate connection reads from the file.
    QStringList readBack(const QString& sql) { return testkit::storedRows(path, sql); }
};

// Records the events of a dataset and of a data source on it, in the order they come.
struct EventLog {
    QStringList events;
    ds::DataSource source;

    explicit EventLog(ds::DataSet& d) : source(&d)
    {
        // Assigning these handlers replaces any the dataset already had.
        d.onNewRecord = [this](ds::DataSet&) { events << "onNewRecord"; };
        d.beforePost = [this](ds::DataSet&) { events << "beforePost"; };
        d.afterPost = [this](ds::DataSet&) { events << "afterPost"; };
        d.beforeDelete = [this](ds::DataSet&) { events << "beforeDelete"; };
        d.afterDelete = [this](ds::DataSet&) { events << "afterDelete"; };
        d.afterScroll = [this](ds::DataSet&) { events << "afterScroll"; };
        QObject::connect(&source, &ds::DataSource::stateChanged, [this] {
            // The entries follow the order of the State values, since the state is used as the
            // index.
            static const char* names[] = {"Inactive", "Browse", "Edit", "Insert"};
            events << QStringLiteral("state:") + names[int(source.state())];
        });
        QObject::connect(&source, &ds::DataSource::dataChanged, [this](ds::Field* f) {
            // A null field stands for a change to the whole row and is logged as "data:row".
            events << (f ? QStringLiteral("data:") + f->name() : QStringLiteral("data:row"));
        });
    }
    // Returns what has been recorded and clears it, so each check sees only the events since the
    // previous take.
    QStringList take()
    {
        QStringList out = events;
        events.clear();
        return out;
    }
};

} // namespace dstest
