#pragma once
// The visit screen over a program folder of its own: members and units put into the file
// before the data module opens it, the screen shown offscreen and driven by clicks and keys,
// and the file read back by another connection.
#include "activities/uVisita.h"
#include "data/Fixture.h"
#include "platform/db/Clock.h"
#include "platform/report/PreviewWindow.h"
#include "support/PreviewCapture.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <optional>

namespace visitatest {

class VisitFolder : public datatest::ProgramFolder {
  public:
    void SetUp() override
    {
        datatest::ProgramFolder::SetUp();
        db::setClock([] { return QDateTime(QDate(2024, 5, 15), QTime(14, 30, 5)); });
    }
    void TearDown() override
    {
        delete screen;
        db::setClock({});
        datatest::ProgramFolder::TearDown();
    }

    // A member with its unit and club function (0: none).
    void member(int id, const QString& name, int unit, int function = 0, bool active = true)
    {
        db::Connection c(databasePath());
        db::Query q(c);
        q.setSql("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, idUnidade, idFuncaoClube) "
                 "VALUES (:id, :nome, :ativo, :unidade, :funcao)");
        q.bindInt("id", id);
        q.bindText("nome", name);
        q.bindBool("ativo", active);
        if (unit)
            q.bindInt("unidade", unit);
        else
            q.bindValue("unidade", QVariant());
        if (function)
            q.bindInt("funcao", function);
        else
            q.bindValue("funcao", QVariant());
        q.execute();
    }
    void unit(int id, const QString& name)
    {
        db::Connection c(databasePath());
        db::Query q(c);
        q.setSql("INSERT INTO tb_unidade (idUnidade, Nome) VALUES (:id, :nome)");
        q.bindInt("id", id);
        q.bindText("nome", name);
        q.execute();
    }
    // A visit: reason and count as given (null when invalid).
    void visit(int id, int counsellor, int unitId, int visited, const QVariant& reason,
               const QVariant& count = QVariant(), const QString& report = {})
    {
        db::Connection c(databasePath());
        db::Query q(c);
        q.setSql("INSERT INTO tb_visita (idVisita, dataVisita, idConselheiro, idUnidade, idDesbravador, "
                 "motivovisita, visitasporindisciplina, relatorio) VALUES (:id, '2024-03-10', :c, :u, :d, "
                 ":m, :n, :r)");
        q.bindInt("id", id);
        q.bindInt("c", counsellor);
        q.bindInt("u", unitId);
        q.bindInt("d", visited);
        q.bindValue("m", reason);
        q.bindValue("n", count);
        q.bindText("r", report);
        q.execute();
    }

    // The usual club: two units, counsellors and members in both, one inactive, one of function 6.
    void club()
    {
        unit(1, "Águias");
        unit(2, "Falcões");
        member(1, "Carlos Conselheiro", 1, 1);
        member(2, "Diana Diretora", 2, 8);
        member(3, "Sexto Função", 1, 6);
        member(4, "Ana Águia", 1);
        member(5, "Bruno Águia", 1);
        member(6, "Fábio Falcão", 2);
        member(7, "Inês Inativa", 1, 1, false);
    }

    // Rows of a statement read by another connection, cells joined by '|', null as "null".
    QStringList stored(const QString& select) { return testkit::storedRows(databasePath(), select); }

    // Shows the screen as the menu would (offscreen, not modally), the module open.
    TfrmVisita* show()
    {
        if (!DM)
            openModule();
        screen = new TfrmVisita();
        EXPECT_TRUE(testkit::showScreen(screen));
        testkit::waitEvents();
        return screen;
    }

    void click(const QString& name)
    {
        testkit::clickPicture(screen, name);
        testkit::waitEvents();
    }

    static QStringList entries(const QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    // The focus leaves the unit box for the next control, as Tab does.
    void tabOutOfUnit()
    {
        screen->DBLookupComboBox5->setFocus();
        testkit::waitEvents();
        QTest::keyClick(screen->DBLookupComboBox5, Qt::Key_Tab);
        testkit::waitEvents();
    }

    TfrmVisita* screen = nullptr;
};

} // namespace visitatest
