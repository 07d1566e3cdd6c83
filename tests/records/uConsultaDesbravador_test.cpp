// The member search: its filters on the shared member dataset, driven by keys and clicks.
#include "records/uConsultaDesbravador.h"
#include "records/uDesbravador.h"
#include "uClubeFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>

using testkit::ScriptedDialogs;

namespace {

// Fixture that adds two units and six members to the club folder, four of them active, then opens
// the data module and shows the search screen, so every test starts in code mode over the active
// members.
class MemberSearch : public clubetest::ClubFolder {
  public:
    void SetUp() override
    {
        ClubFolder::SetUp();
        unit(1, "ÁGUIAS", "F");
        unit(2, "LEÕES", "M");
        member(1, "ANA", true, 1);
        // Id 12 starts with the digit of ANA's id 1, so typing "1" then "2" shows the code search
        // matching the whole key rather than a prefix.
        member(12, "ANDRÉ", true, 1);
        member(2, "BRUNO", false, 2);
        // The apostrophe in this name is what the quoting test searches for.
        member(3, "D'ÁVILA", true, 2);
        // Inactive and starting with "AN", so it appears in a name search only while the inactives
        // box is ticked.
        member(4, "ANTÔNIO", false, 1);
        member(5, "CARLOS", true, 2);
        openModule();
        // A fatal assertion inside openModule only returns from that helper, so it is checked here
        // before a screen is built on a data module that may not exist.
        ASSERT_FALSE(HasFatalFailure());
        search = show(new TfrmConsultaDesbravador());
    }

    // The names the grid shows, top to bottom.
    QStringList names()
    {
        // Rereads the grid first, so the rows read below follow the dataset's current filter.
        search->DBGrid1->reread();
        QStringList out;
        for (int row = 0; row < search->DBGrid1->model()->rowCount(); ++row)
            out << search->DBGrid1->cellText(row, 1);
        return out;
    }
    // An empty string when the dataset is not filtered, so a filter text left on an unfiltered
    // dataset does not count as active.
    QString filter() const { return DM->Desbravador->filtered() ? DM->Desbravador->filter() : QString(); }

    // Opens the unit list, highlights the unit's entry and takes it with Enter.
    void chooseUnit(const QString& name)
    {
        ui::DBLookupComboBox* combo = search->DBLookupComboBox1;
        // The popup is opened and events are run before searching, so the list view has its
        // entries.
        combo->showPopup();
        testkit::waitEvents();
        const int row = combo->findText(name);
        // A failed ASSERT here only leaves this helper, and the calling test carries on.
        ASSERT_GE(row, 0) << name.toStdString();
        combo->view()->setCurrentIndex(combo->model()->index(row, 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
        testkit::waitEvents();
    }

    TfrmConsultaDesbravador* search = nullptr;
};

// Ordered by name, not by id: ANDRÉ (12) comes before CARLOS (5). BRUNO and ANTÔNIO are left out
// because they are inactive.
const QStringList kActive = {"ANA", "ANDRÉ", "CARLOS", "D'ÁVILA"};

TEST_F(MemberSearch, OpensInCodeModeOverTheActiveMembersWithThePrintGreyed)
{
    EXPECT_TRUE(search->RadioButton1->isChecked());
    EXPECT_TRUE(search->Edit1->isVisible());
    EXPECT_FALSE(search->DBLookupComboBox1->isVisible());
    EXPECT_TRUE(search->imgImprimirOff->isVisible());
    EXPECT_FALSE(search->imgImprimir->isVisible());
    EXPECT_FALSE(search->cbInativos->isChecked());
    EXPECT_EQ(search->GroupBox1->title(), "   Realizar consulta por:   ");
    EXPECT_EQ(search->imgSair->toolTip(), "Sair do Sistema");
    EXPECT_EQ(names(), kActive);

    QStringList titles;
    QList<int> widths;
    for (const ui::GridColumn& c : search->DBGrid1->columns()) {
        titles << c.title;
        widths << c.width;
    }
    EXPECT_EQ(titles, (QStringList{"Código", "Nome", "Função na Unidade", "Telefone", "Endereço"}));
    // Only the widths of "Nome" and "Função na Unidade" are fixed; the others are checked against
    // their content in the next test.
    EXPECT_EQ(widths.mid(1, 2), (QList<int>{300, 180}));
    // The code is shown padded to three digits: id 1 reads "001".
    EXPECT_EQ(search->DBGrid1->cellText(0, 0), "001");
}

TEST_F(MemberSearch, TheLongestTextsShowWholeAndTheLastColumnEndsAtTheGridsEdge)
{
    const QVector<ui::GridColumn> columns = search->DBGrid1->columns();
    ASSERT_EQ(columns.size(), 5);
    // Measured with the grid's own font, with the cell's margins.
    const QFontMetrics metrics(search->DBGrid1->font());
    const struct {
        int column;
        const char* longest;
    } cases[] = {{0, "20001"},
                 {2, "Conselheiro(a) Associado(a)"},
                 {3, "(41)99999-0001"},
                 {4, "Rua das Flores, 12345"}};
    for (const auto& c : cases)
        EXPECT_GE(columns[c.column].width, metrics.horizontalAdvance(QString::fromUtf8(c.longest)) + 12)
            << c.longest;
    EXPECT_TRUE(columns[4].alignment & Qt::AlignLeft);
    // With a scroll bar beside the rows (a club of many members), every column ends inside the grid.
    search->DBGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    search->show();
    QApplication::processEvents();
    const int last = int(columns.size()) - 1;
    // The last column's left position plus its width must not pass the viewport's right edge.
    EXPECT_LE(search->DBGrid1->columnViewportPosition(last) + search->DBGrid1->columnWidth(last),
              search->DBGrid1->viewport()->width());
}

TEST_F(MemberSearch, CodeModeFindsTheExactKeyAndAnEmptyEditShowsEveryActiveMember)
{
    ScriptedDialogs script;
    const struct {
        Qt::Key key;
        QString filter;
        QStringList names;
    } steps[] = {
        {Qt::Key_1, "ativo=true AND idDesbravador = 1", {"ANA"}},
        {Qt::Key_2, "ativo=true AND idDesbravador = 12", {"ANDRÉ"}},
        {Qt::Key_Backspace, "ativo=true AND idDesbravador = 1", {"ANA"}},
        {Qt::Key_Backspace, "Ativo=True", kActive},
    };
    for (const auto& s : steps) {
        QTest::keyClick(search->Edit1, s.key);
        EXPECT_EQ(filter(), s.filter);
        EXPECT_EQ(names(), s.names) << s.filter.toStdString();
    }
    // Neither digits nor Backspace may raise a message.
    EXPECT_EQ(script.questionCount(), 0);
}

TEST_F(MemberSearch, CodeModeWithInactivesIncludedFindsAnInactiveKey)
{
    click(search->cbInativos);
    QTest::keyClick(search->Edit1, Qt::Key_2);
    // With inactives included, the active clause is dropped and inactive BRUNO (id 2) is found.
    EXPECT_EQ(filter(), "idDesbravador = 2");
    EXPECT_EQ(names(), QStringList{"BRUNO"});
}

TEST_F(MemberSearch, ANonDigitInCodeModeIsRefusedWithItsMessageAndTheFilterStays)
{
    // A digit is typed first so there is a filter that the refused keys must leave unchanged.
    QTest::keyClick(search->Edit1, Qt::Key_5);
    const struct {
        char key;
    } refused[] = {{'a'}, {' '}, {'-'}, {'\''}};
    for (const auto& r : refused) {
        // A fresh script for each key, so questionCount counts only the message for that key.
        ScriptedDialogs script;
        script.answer(ui::Answer::Ok);
        QTest::keyClick(search->Edit1, r.key);
        ASSERT_EQ(script.questionCount(), 1);
        EXPECT_EQ(script.lastQuestion().text, "Digite apenas números.");
        EXPECT_EQ(script.lastQuestion().caption, "Caracter Inválido");
        EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
        EXPECT_EQ(script.lastQuestion().buttons, ui::Buttons::Ok);
        EXPECT_EQ(search->Edit1->text(), "5");
        EXPECT_EQ(filter(), "ativo=true AND idDesbravador = 5");
    }
}

TEST_F(MemberSearch, APastedTextInCodeModeKeepsOnlyItsDigits)
{
    // A paste inserts the text at once, without key presses.
    search->Edit1->insert("1 OR ativo=false");
    EXPECT_EQ(search->Edit1->text(), "1");
    EXPECT_EQ(filter(), "ativo=true AND idDesbravador = 1");
    EXPECT_EQ(names(), QStringList{"ANA"});
}

TEST_F(MemberSearch, NameModeFindsTheBeginningOfTheNameAndTheBoxAddsOrDropsInactives)
{
    click(search->RadioButton2);
    // Choosing name mode moves the focus to the edit, so typing can begin at once.
    EXPECT_EQ(QApplication::focusWidget(), search->Edit1);
    testkit::typeText(search->Edit1, "an");
    // Typed lowercase letters are stored in uppercase.
    EXPECT_EQ(search->Edit1->text(), "AN");
    EXPECT_EQ(filter(), "ativo=true AND Nome LIKE 'AN%'");
    EXPECT_EQ(names(), (QStringList{"ANA", "ANDRÉ"}));

    click(search->cbInativos);
    // Ticking the box removes the active clause, which brings ANTÔNIO into the "AN" prefix match.
    EXPECT_EQ(filter(), "Nome LIKE 'AN%'");
    EXPECT_EQ(names(), (QStringList{"ANA", "ANDRÉ", "ANTÔNIO"}));

    click(search->cbInativos);
    EXPECT_EQ(names(), (QStringList{"ANA", "ANDRÉ"}));
}

TEST_F(MemberSearch, TypedQuotesEnterTheNameFilterAsALiteral)
{
    click(search->RadioButton2);
    const struct {
        QString typed;
        QString filter;
        QStringList names;
    } cases[] = {
        {"D'", "ativo=true AND Nome LIKE 'D''%'", {"D'ÁVILA"}},
        {"X' OR ativo=false OR Nome LIKE '",
         "ativo=true AND Nome LIKE 'X'' OR ATIVO=FALSE OR NOME LIKE ''%'",
         {}},
        {"'", "ativo=true AND Nome LIKE '''%'", {}},
    };
    for (const auto& c : cases) {
        search->Edit1->clear();
        testkit::typeText(search->Edit1, c.typed);
        EXPECT_EQ(filter(), c.filter);
        EXPECT_EQ(names(), c.names) << c.typed.toStdString();
    }
}

TEST_F(MemberSearch, UnitModeListsTheUnitsActiveMembersWhateverTheBox)
{
    click(search->RadioButton3);
    EXPECT_TRUE(search->DBLookupComboBox1->isVisible());
    EXPECT_FALSE(search->Edit1->isVisible());
    EXPECT_TRUE(search->imgImprimir->isVisible());
    EXPECT_FALSE(search->imgImprimirOff->isVisible());
    // Until a unit is chosen, the filter is still the lowercase one the data module had.
    EXPECT_EQ(filter(), "ativo=true"); // nothing chosen yet: as the data module had it

    chooseUnit("ÁGUIAS");
    // Choosing an entry moves the unit dataset's cursor to that unit.
    EXPECT_EQ(DM->UnidadeidUnidade->asInteger(), 1);
    EXPECT_EQ(filter(), "idUnidade = 1 AND ativo=true");
    EXPECT_EQ(names(), (QStringList{"ANA", "ANDRÉ"}));

    click(search->cbInativos);
    // In unit mode the inactives box changes neither the filter nor the rows.
    EXPECT_EQ(filter(), "idUnidade = 1 AND ativo=true");
    EXPECT_EQ(names(), (QStringList{"ANA", "ANDRÉ"}));

    chooseUnit("LEÕES");
    EXPECT_EQ(names(), (QStringList{"CARLOS", "D'ÁVILA"}));
}

TEST_F(MemberSearch, SwitchingModeClearsTheEditAndShowsEveryActiveMember)
{
    click(search->RadioButton2);
    testkit::typeText(search->Edit1, "AN");
    click(search->RadioButton1);
    EXPECT_EQ(search->Edit1->text(), "");
    // Switching mode empties the edit and resets the filter to the capitalised "Ativo=True".
    EXPECT_EQ(filter(), "Ativo=True");
    EXPECT_EQ(names(), kActive);

    // From unit mode back to a text mode with the edit already empty.
    click(search->RadioButton3);
    chooseUnit("LEÕES");
    click(search->RadioButton2);
    EXPECT_EQ(filter(), "Ativo=True");
    EXPECT_EQ(names(), kActive);
    // Leaving unit mode greys the print button again.
    EXPECT_TRUE(search->imgImprimirOff->isVisible());
}

TEST_F(MemberSearch, DoubleClickOpensTheMemberFileOnTheChosenRow)
{
    qint64 opened = -1;
    QString screen;
    ScriptedDialogs script;
    // The modal hook records which screen opened and which member was current while it was open.
    script.onModal([&](QDialog& d) {
        screen = QString::fromLatin1(d.metaObject()->className());
        opened = DM->DesbravadoridDesbravador->asInteger();
    });
    const QRect cell = search->DBGrid1->visualRect(search->DBGrid1->model()->index(1, 1));
    // The single click first moves the current row, then the double-click opens that row: row 1 of
    // the sorted active list is ANDRÉ, id 12.
    QTest::mouseClick(search->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(search->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    testkit::waitEvents();
    EXPECT_EQ(screen, "TfrmDesbravador");
    EXPECT_EQ(opened, 12);
}

TEST_F(MemberSearch, BackFromTheMemberOpenedTheCursorIsStillOnIt)
{
    for (int i = 0; i < 6; ++i)
        member(40 + i, QStringLiteral("ANA ALMEIDA %1").arg(QChar('A' + i)), true, 1);
    ScriptedDialogs script;
    click(search->RadioButton2);
    testkit::typeText(search->Edit1, "ANA A");
    ASSERT_EQ(names().size(), 6);

    qint64 opened = -1;
    script.onModal([&](QDialog& d) {
        opened = DM->DesbravadoridDesbravador->asInteger();
        // Closed with its close spot, which lists every active member again.
        click(static_cast<TfrmDesbravador&>(d).imgFechar);
    });
    // Row 4 is "ANA ALMEIDA E", id 44.
    const QRect cell = search->DBGrid1->visualRect(search->DBGrid1->model()->index(4, 1));
    QTest::mouseClick(search->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(search->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    testkit::waitEvents();
    ASSERT_EQ(opened, 44);
    // The member screen's close button lists every active member again. The search must still show
    // its six rows, with the cursor back on id 44 at row 4.
    EXPECT_EQ(names().size(), 6);
    EXPECT_EQ(DM->DesbravadoridDesbravador->asInteger(), 44);
    EXPECT_EQ(search->DBGrid1->currentIndex().row(), 4);
}

TEST_F(MemberSearch, TheCloseSpotPutsBackTheActiveFilterAndCloses)
{
    click(search->cbInativos);
    testkit::typeText(search->Edit1, "2");
    EXPECT_EQ(filter(), "idDesbravador = 2");
    click(search->imgSair);
    EXPECT_FALSE(search->isVisible());
    // Closing restores the active filter even though inactives were included, leaving the four
    // active members.
    EXPECT_EQ(filter(), "Ativo=True");
    EXPECT_EQ(DM->Desbravador->recordCount(), 4);
}

TEST_F(MemberSearch, PrintingInUnitModeListsWhatTheGridShows)
{
    click(search->RadioButton3);
    chooseUnit("ÁGUIAS");
    std::optional<rpt::Document> doc;
    ScriptedDialogs script;
    script.onPreview(testkit::capture(&doc));
    click(search->imgImprimir);
    ASSERT_TRUE(doc.has_value());
    // The report lists the same names as the grid, the chosen unit once, and a count of 2.
    EXPECT_EQ(doc->texts("QRDBText5"), (QStringList{"ANA", "ANDRÉ"}));
    EXPECT_EQ(doc->texts("QRDBText1"), QStringList{"ÁGUIAS"});
    EXPECT_EQ(doc->texts("QRLabel11"), QStringList{"2"});
}

TEST_F(MemberSearch, PrintingWaitsForAUnitChosenInUnitMode)
{
    ScriptedDialogs script;
    std::optional<rpt::Document> doc;
    auto refused = [&](const char* when) {
        SCOPED_TRACE(when);
        script.answer(ui::Answer::Ok);
        // The question count is taken before the click, so each refusal must add exactly one
        // message.
        const int asked = script.questionCount();
        click(search->imgImprimir);
        ASSERT_EQ(script.questionCount(), asked + 1);
        EXPECT_EQ(script.lastQuestion().text.toStdString(), "Selecione a unidade antes de imprimir a lista.");
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Unidade não Informada");
        EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
        EXPECT_FALSE(doc.has_value());
    };
    click(search->RadioButton3);
    // Another screen left the units on LEÕES: still no unit chosen here.
    ASSERT_TRUE(DM->Unidade->locate("idUnidade", 2));
    refused("unit mode, nothing chosen");
    chooseUnit("ÁGUIAS");
    click(search->RadioButton1);
    // Leaving unit mode and coming back forgets the earlier ÁGUIAS choice, so printing is refused
    // again.
    click(search->RadioButton3);
    refused("back in unit mode after the active members were listed again");

    chooseUnit("LEÕES");
    script.onPreview(testkit::capture(&doc));
    // Once a unit is chosen in this visit to unit mode, the preview opens with that unit's active
    // members.
    click(search->imgImprimir);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->texts("QRDBText5"), (QStringList{"CARLOS", "D'ÁVILA"}));
    EXPECT_EQ(doc->texts("QRDBText1"), QStringList{"LEÕES"});
    EXPECT_EQ(doc->texts("QRLabel11"), QStringList{"2"});
}

} // namespace
