/*
 * Shared fixture for the unit report tests. It adds one club row and fixes the database clock. It
 * offers inserts for units, members, evaluation items, sheets and grades, and it renders one unit
 * report for a period. Rows must be inserted before the test calls openModule, because
 * previewUnitPrintout works through the data module DM. previewUnitPrintout builds the report for
 * the period, refills its query for the unit, reopens it and captures the preview; item and text
 * then search all of its pages. The clock is cleared in TearDown, so the fixed instant ends with
 * each test.
 */
#pragma once
// Units, members, evaluation items, sheets and grades put into the fixture's database before the
// data module opens it, and the pages of the previews the scripted seam receives.
#include "ReportsFixture.h"
#include "data/Desempenho.h"
#include "data/uTabelas.h"
#include "platform/db/Clock.h"
#include "support/PreviewCapture.h"
#include "support/ScriptedDialogs.h"
#include "support/widgets.h"

#include <QPointer>
#include <optional>

namespace cantinhotest {

class UnitCornerFolder : public reportstest::ReportFolder {
  public:
    void SetUp() override
    {
        ReportFolder::SetUp();
        // The fixed instant makes the generated-on time in the footers the same in every run.
        db::setClock([] { return reportstest::instanteFixo(); });
        sql("INSERT INTO tb_clube (idClube, Nome, Uniao, Associacao, Distrito, Igreja, Regiao) VALUES "
            "(1, 'Águias do Vale', 'União Sul', 'Associação Norte', 'Distrito Cinco', 'Igreja Central', "
            "'Região Três')");
    }
    void TearDown() override
    {
        db::setClock({});
        ReportFolder::TearDown();
    }

    void addUnit(int id, const QString& name)
    {
        sqlWith("INSERT INTO tb_unidade (idUnidade, Nome) VALUES (:id, :nome)", {{"id", id}, {"nome", name}});
    }
    // Ativo is stored as 1 or 0; the default empty QVariant leaves idFuncaoUnidade NULL.
    void addMember(int id, const QString& name, int unit, bool active = true, QVariant unitFunction = {})
    {
        sqlWith("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, idUnidade, idFuncaoUnidade) "
                "VALUES (:id, :nome, :ativo, :unidade, :funcao)",
                {{"id", id},
                 {"nome", name},
                 {"ativo", active ? 1 : 0},
                 {"unidade", unit},
                 {"funcao", unitFunction}});
    }
    // Only the maximum varies; the middle and minimum points are stored as 0.
    void addItem(int id, const QString& description, int maximum, bool active = true)
    {
        sqlWith(
            "INSERT INTO tb_item_ficha_avaliacao (idItemAvaliacao, Descricao, ptMaximo, ptMedio, ptMinimo, "
            "ativo) VALUES (:id, :d, :max, 0, 0, :ativo)",
            {{"id", id}, {"d", description}, {"max", maximum}, {"ativo", active ? 1 : 0}});
    }
    void addSheet(int id, int member, const QDate& date)
    {
        // The date is stored as yyyy-MM-dd text.
        sqlWith("INSERT INTO tb_ficha_avaliacao (idFichaAvaliacao, idDesbravador, dtAvaliacao) VALUES (:id, "
                ":m, :d)",
                {{"id", id}, {"m", member}, {"d", date.toString("yyyy-MM-dd")}});
    }
    void addGrade(int id, int sheet, int item, int points)
    {
        sqlWith(
            "INSERT INTO tb_ficha_avaliacao_item (idFichaAvaliacaoItem, idFichaAvaliacao, idItemAvaliacao, "
            "pontuacao) VALUES (:id, :s, :i, :p)",
            {{"id", id}, {"s", sheet}, {"i", item}, {"p", points}});
    }
    // A sheet with one grade per (item, points) pair; grade keys follow the sheet's key.
    void addGradedSheet(int id, int member, const QDate& date, const QList<QPair<int, int>>& grades)
    {
        addSheet(id, member, date);
        int n = 0;
        // Sheet 3 with two grades gets grade keys 301 and 302; keys stay distinct while each sheet
        // has fewer than 100 grades.
        for (const auto& [item, points] : grades)
            addGrade(id * 100 + ++n, id, item, points);
    }

    // A unit printout (points or performance) for that unit and period, handed its rows as the
    // unit and period dialog hands them over, and the pages its preview shows.
    template <typename Printout> static rpt::Document previewUnitPrintout(int unit, QDate from, QDate to)
    {
        EXPECT_TRUE(DM->Unidade->locate("idUnidade", unit));
        std::optional<rpt::Document> doc;
        testkit::ScriptedDialogs dialogs;
        dialogs.onPreview(testkit::capture(&doc));
        Printout report({from, to});
        // The query is closed before it is refilled and opened after, so the report reads the
        // unit's rows for the period and not whatever it held before.
        report.Query->close();
        desempenho::preparaPontosDaUnidade(report.Query->query(), from, to, unit);
        report.Query->open();
        report.Visualizar();
        EXPECT_TRUE(doc.has_value());
        return doc.value_or(rpt::Document());
    }

    static const rpt::PlacedItem* item(const rpt::Document& doc, const QString& name)
    {
        // Pages are searched in order, and the first match wins.
        for (int p = 0; p < doc.pageCount(); ++p)
            if (const rpt::PlacedItem* i = doc.find(p, name))
                return i;
        return nullptr;
    }
    static QString text(const rpt::Document& doc, const QString& name)
    {
        const rpt::PlacedItem* i = item(doc, name);
        // An absent item gives a marker naming it, so a failed comparison shows which item is
        // missing and an empty text is not mistaken for one.
        return i ? i->text : QStringLiteral("<absent %1>").arg(name);
    }
};

} // namespace cantinhotest
