// An action works on the file as it is now: another program's change made while the screen stays
// the active window (so that nothing was read again on activation) reaches the delete question and
// the search, and a row deleted elsewhere is said gone instead of another row being deleted.
#include "MenuFixture.h"
#include "platform/db/Clock.h"
#include "platform/ui/DBGrid.h"
#include "shell/Telas.h"
#include "support/StoredRows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace actionstest {

using menutest::ProgramFolder;

namespace {

// The message the tests expect when the row a screen stands on is no longer in the file. The
// delete and removal tests require it to be the only question asked, so no delete question comes
// first.
const QString kGone = QStringLiteral("Este registro não existe mais: foi excluído fora desta tela.");

// Picks the member in a screen's member box with the arrow keys, as the user does.
void pickMember(QDialog& screen, const char* box, const QString& name)
{
    // If no box has that object name, the assertion returns from this helper only. The calling
    // test then fails on its own later checks.
    auto* combo = screen.findChild<QComboBox*>(QString::fromLatin1(box));
    ASSERT_NE(combo, nullptr) << box;
    // The box gets focus, and pending events are processed, so that the arrow keys reach it as a
    // user's would.
    combo->setFocus();
    testkit::waitEvents();
    ASSERT_GE(combo->findText(name), 0) << name.toStdString();
    // Each pass presses one key toward the wanted entry: Up when the current index is past it,
    // Down otherwise. For example, with the box at index 2 and the name at index 0, two Up presses
    // reach it. The count()+1 bound ends the loop even if the keys never reach the name, and the
    // assertion below then fails.
    for (int i = 0; i < combo->count() + 1 && combo->currentText() != name; ++i) {
        QTest::keyClick(combo, combo->currentIndex() > combo->findText(name) ? Qt::Key_Up : Qt::Key_Down);
        testkit::waitEvents();
    }
    ASSERT_EQ(combo->currentText(), name);
}

// One screen's delete: the row it stands on, how another program renames what the question names
// and how it deletes the row, and the rows the delete may touch.
struct DeleteCase {
    // Printed by PrintTo, and turned into the test name suffix by the generator at the
    // instantiation.
    const char* name;
    // Object names of the menu panel picture and the item picture that point() hovers or clicks to
    // open the screen.
    const char* panel;
    const char* item;
    std::function<void(QDialog&)> select; // brings the row before the user
    std::function<qint64()> current;      // the key of the row the screen stands on
    const char* rename;                   // %1: the key; none where nothing named can change
    const char* question;                 // after the rename
    const char* remove;                   // %1: the key
    const char* rows;                     // every row of the tables the delete touches
    const char* taken;                    // those of them the delete takes; %1: the key
};

// gtest uses this to print the parameter in failure messages; only the name is printed, so the
// std::function members stay out of them.
void PrintTo(const DeleteCase& c, std::ostream* os)
{
    *os << c.name;
}

// Where a delete spans two tables, the rows and taken queries prefix each key with its table, so a
// parent and a child with the same number stay distinct in the sorted lists. Cases that touch one
// table list bare keys, and their taken query is just the key itself.
const DeleteCase kDeletes[] = {
    {"minute", "imgSecretariaUp", "imgAtas", nullptr, [] { return DM->LivroAtasidAta->asInteger(); },
     "UPDATE tb_ata SET dtata = '2024-05-25' WHERE idAta = %1",
     "Deseja apagar as informações da reunião do dia 25/05/2024 ?", "DELETE FROM tb_ata WHERE idAta = %1",
     "SELECT 'ata ' || idAta FROM tb_ata UNION ALL SELECT 'participante ' || idAtaParticipante FROM "
     "tb_ata_participante",
     "SELECT 'ata ' || idAta FROM tb_ata WHERE idAta = %1 UNION ALL SELECT 'participante ' || "
     "idAtaParticipante FROM tb_ata_participante WHERE idAta = %1"},
    {"event", "imgSecretariaUp", "imgEvento", nullptr, [] { return DM->EventoidEvento->asInteger(); },
     "UPDATE tb_evento SET Descricao = 'Campori da União' WHERE idEvento = %1",
     "Deseja apagar as informações do Evento: Campori da União ?",
     "DELETE FROM tb_evento WHERE idEvento = %1",
     "SELECT 'evento ' || idEvento FROM tb_evento UNION ALL SELECT 'participante ' || idDesbravadorEvento "
     "FROM tb_desbravador_evento",
     "SELECT 'evento ' || idEvento FROM tb_evento WHERE idEvento = %1 UNION ALL SELECT 'participante ' || "
     "idDesbravadorEvento FROM tb_desbravador_evento WHERE idEvento = %1"},
    {"class row", "imgSecretariaUp", "imgClasses",
     [](QDialog& s) { pickMember(s, "DBLookupComboBox1", QStringLiteral("Ana")); },
     [] { return DM->DesbravadorClasseidDesbravadorClasse->asInteger(); },
     "UPDATE tb_desbravador SET Nome = 'Ana Paula' WHERE idDesbravador = 1",
     "Deseja apagar as informações de Classe do Desbravador Ana Paula ?",
     "DELETE FROM tb_desbravador_classe WHERE idDesbravadorClasse = %1",
     "SELECT idDesbravadorClasse FROM tb_desbravador_classe", "SELECT %1"},
    {"specialty row", "imgSecretariaUp", "imgEspecialidades",
     [](QDialog& s) { pickMember(s, "DBLookupComboBox4", QStringLiteral("Ana")); },
     [] { return DM->DesbravadorEspecialidadeidDesbravadorEspecialidade->asInteger(); },
     "UPDATE tb_desbravador SET Nome = 'Ana Paula' WHERE idDesbravador = 1",
     "Deseja apagar as informações da Especialidade do Desbravador Ana Paula ?",
     "DELETE FROM tb_desbravador_especialidade WHERE idDesbravadorEspecialidade = %1",
     "SELECT idDesbravadorEspecialidade FROM tb_desbravador_especialidade", "SELECT %1"},
    {"unit", "imgSecretariaUp", "imgUnidades", nullptr, [] { return DM->UnidadeidUnidade->asInteger(); },
     "UPDATE tb_unidade SET Nome = 'Águia Real' WHERE idUnidade = %1",
     "Deseja apagar as informações da Unidade Águia Real ?", "DELETE FROM tb_unidade WHERE idUnidade = %1",
     "SELECT idUnidade FROM tb_unidade", "SELECT %1"},
    {"unit corner sheet", "imgSecretariaUp", "imgCantinhoUnidade", nullptr,
     [] { return DM->FichaAvaliacaoidFichaAvaliacao->asInteger(); }, nullptr,
     "Deseja apagar as pontuações desta reunião do cantinho da unidade?",
     "DELETE FROM tb_ficha_avaliacao WHERE idFichaAvaliacao = %1",
     "SELECT 'ficha ' || idFichaAvaliacao FROM tb_ficha_avaliacao UNION ALL SELECT 'nota ' || "
     "idFichaAvaliacaoItem FROM tb_ficha_avaliacao_item",
     "SELECT 'ficha ' || %1 UNION ALL SELECT 'nota ' || idFichaAvaliacaoItem FROM tb_ficha_avaliacao_item "
     "WHERE idFichaAvaliacao = %1"},
    {"ledger entry", "imgTesourariaUp", "imgLancamento", nullptr,
     [] { return DM->LancamentoidLancamento->asInteger(); }, nullptr, "Deseja apagar o lancamento nº 1?",
     "DELETE FROM tb_lancamento WHERE idLancamento = %1", "SELECT idLancamento FROM tb_lancamento",
     "SELECT %1"},
};

// The program started on a small club with two of each row a delete can take.
class ActionsReadTheFile : public ProgramFolder {
  protected:
    // The rows are written before the program starts, so its screens load them. The inner block
    // ends the fixture's connection object before IniciarPrograma runs.
    void SetUp() override
    {
        ProgramFolder::SetUp();
        // A fixed clock (2024-06-15 10:00) so the program reads the same date on every run;
        // TearDown resets it with an empty function.
        db::setClock([] { return QDateTime(QDate(2024, 6, 15), QTime(10, 0)); });
        {
            db::Connection file(databasePath());
            file.execute("INSERT INTO tb_unidade (idUnidade, Nome, Sexo, Mista) VALUES (1, 'Águia', 'M', 1), "
                         "(2, 'Leão', 'M', 1)");
            file.execute("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, idUnidade) VALUES "
                         "(1, 'Ana', 1, 1), (2, 'Bruno', 1, 1), (3, 'Carla', 1, 2)");
            file.execute("INSERT INTO tb_ata (idAta, pauta, dtata) VALUES (1, 'Pauta um', '2024-05-04'), "
                         "(2, 'Pauta dois', '2024-05-11')");
            // Each parent table gets two rows, so a delete of one leaves rows of the other. The
            // final comparison can then show that only the taken rows went.
            file.execute("INSERT INTO tb_ata_participante VALUES (1, 1, 1), (2, 1, 2), (3, 2, 1)");
            file.execute("INSERT INTO tb_evento (idEvento, Descricao, dtInicioEvento) VALUES "
                         "(1, 'Campori', '2024-07-01'), (2, 'Acampamento', '2024-08-01')");
            file.execute("INSERT INTO tb_desbravador_evento VALUES (1, 1, 1), (2, 2, 2)");
            file.execute("INSERT INTO tb_desbravador_classe (idDesbravadorClasse, idDesbravador, idClasse, "
                         "dtInicio) VALUES (1, 1, 1, '2024-01-01'), (2, 1, 2, '2024-02-01'), "
                         "(3, 2, 1, '2024-01-01')");
            file.execute(
                "INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
                "idEspecialidade, dtInicio) VALUES (1, 1, 1, '2024-01-01'), "
                "(2, 1, 2, '2024-02-01'), (3, 2, 1, '2024-01-01')");
            file.execute("INSERT INTO tb_ficha_avaliacao VALUES (1, '2024-05-04', 1), (2, '2024-05-11', 2)");
            file.execute("INSERT INTO tb_ficha_avaliacao_item VALUES (1, 1, 1, 10), (2, 2, 1, 20)");
            file.execute(
                "INSERT INTO tb_lancamento_historico VALUES (1, 'MENSALIDADE', 'E'), (2, 'MATERIAL', 'S')");
            // The second ledger row has no member (NULL idDesbravador).
            file.execute("INSERT INTO tb_lancamento (idLancamento, Tipo, dtLancamento, dtVencimento, Valor, "
                         "idLancamentoHistorico, idDesbravador) VALUES "
                         "(1, 'E', '2024-01-05', '2024-01-10', 100, 1, 1), "
                         "(2, 'S', '2024-02-05', '2024-02-10', 50, 2, NULL)");
        }
        ASSERT_TRUE(IniciarPrograma(LigarTelas, folder()));
    }
    void TearDown() override
    {
        ProgramFolder::TearDown();
        db::setClock({});
    }

    // Sends a mouse move at (3,3) so the picture reacts to hovering. Pictures whose name ends in
    // "Up" are also clicked. In open() this hovers and clicks the panel, hovers the item, then
    // hovers and clicks the item's "Up" picture.
    void point(const QString& name) const
    {
        QWidget* target = frmMenu->findChild<QWidget*>(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        if (name.endsWith(QLatin1String("Up")))
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }

    // Opens the screen from the menu and hands it, once open, to drive.
    void open(const char* panel, const char* item, const std::function<void(QDialog&)>& drive)
    {
        // Counts the screens handed to drive. A menu click that opens no screen, or opens more
        // than one, fails with the item's name.
        int opened = 0;
        dialogs.onModal([&](QDialog& s) {
            ++opened;
            testkit::waitEvents();
            drive(s);
        });
        point(QString::fromLatin1(panel));
        point(QString::fromLatin1(item));
        point(QString::fromLatin1(item) + QStringLiteral("Up"));
        testkit::waitEvents();
        ASSERT_EQ(opened, 1) << item;
    }

    // Sorted, so comparisons do not depend on the order in which the query returns rows.
    QStringList stored(const QString& sql) const
    {
        QStringList rows = testkit::storedRows(databasePath(), sql);
        rows.sort();
        return rows;
    }

    // Another program's statement on the row with that key.
    void elsewhere(const char* sql, qint64 key) const
    {
        // Only statements containing %1 get the key. A statement with a fixed key, like the member
        // rename, runs as written. The check requires execute to return 1 and reports the
        // unformatted statement.
        QString statement = QString::fromUtf8(sql);
        if (statement.contains(QLatin1String("%1")))
            statement = statement.arg(key);
        EXPECT_EQ(db::Connection(databasePath()).execute(statement), 1) << sql;
    }
};

// Each entry of kDeletes runs both TEST_Ps below.
class DeletesReadTheFile : public ActionsReadTheFile, public ::testing::WithParamInterface<DeleteCase> {};

} // namespace

TEST_P(DeletesReadTheFile, TheQuestionNamesTheRowAsTheFileHoldsItAndTheDeleteTakesThatRow)
{
    const DeleteCase& c = GetParam();
    QStringList before, taken;
    open(c.panel, c.item, [&](QDialog& s) {
        if (c.select)
            c.select(s);
        // A key of 0 is taken to mean the screen stands on no row; the assertion then leaves the
        // lambda and the checks after open() fail.
        const qint64 key = c.current();
        ASSERT_NE(key, 0);
        before = stored(c.rows);
        // Both snapshots are taken before the rename, while the screen's key still names the row
        // it loaded.
        taken = stored(QString::fromUtf8(c.taken).arg(key));
        // The screen stays the active window: only the delete itself can read the change.
        if (c.rename)
            elsewhere(c.rename, key);
        // The answer is set before the click, because the delete question is asked during the
        // click.
        dialogs.answer(ui::Answer::Yes);
        testkit::clickPicture(&s, QStringLiteral("btApagar"));
        testkit::waitEvents();
    });
    ASSERT_EQ(dialogs.questionCount(), 1);
    EXPECT_EQ(dialogs.lastQuestion().text, QString::fromUtf8(c.question));
    // Expected is the sorted before list minus each taken row. For example, on minute 1, "ata 2"
    // and the participants of minute 2 remain.
    QStringList expected = before;
    for (const QString& row : taken)
        expected.removeOne(row);
    // Compared against the file, not the screen, so a delete that took a different row or extra
    // rows shows here.
    EXPECT_EQ(stored(c.rows), expected) << "the row deleted is the one the screen stood on, and only it";
}

TEST_P(DeletesReadTheFile, ARowDeletedElsewhereIsSaidGoneAndNothingIsDeleted)
{
    const DeleteCase& c = GetParam();
    QStringList after;
    open(c.panel, c.item, [&](QDialog& s) {
        if (c.select)
            c.select(s);
        const qint64 key = c.current();
        ASSERT_NE(key, 0);
        // The row goes while the screen stays active, so the screen still shows its loaded copy.
        // The after snapshot is taken once the outside delete is done, so the final comparison
        // checks that the click removed nothing more.
        elsewhere(c.remove, key);
        after = stored(c.rows);
        // Ok answers the gone message. A question count of 1 then proves no delete question
        // followed it.
        dialogs.answer(ui::Answer::Ok);
        testkit::clickPicture(&s, QStringLiteral("btApagar"));
        testkit::waitEvents();
    });
    ASSERT_EQ(dialogs.questionCount(), 1) << "no delete question is asked";
    EXPECT_EQ(dialogs.lastQuestion().text, kGone);
    EXPECT_EQ(stored(c.rows), after);
}

// The generator replaces spaces with underscores ("class row" becomes "class_row"), since gtest
// test names must not contain spaces.
INSTANTIATE_TEST_SUITE_P(Screens, DeletesReadTheFile, ::testing::ValuesIn(kDeletes),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(u' ', u'_');
                             return name.toStdString();
                         });

namespace {

// A participant removed with the Delete key after another program removed it.
struct RemovalCase {
    const char* name;
    const char* item;
    // For the minute participant this is the participant's key. For the event participant it is
    // the event's key, and the statement removes every participant row of that event.
    std::function<qint64()> current; // the key the other program's statement takes
    const char* remove;              // %1: that key
    const char* rows;
};

void PrintTo(const RemovalCase& c, std::ostream* os)
{
    *os << c.name;
}

const RemovalCase kRemovals[] = {
    {"minute participant", "imgAtas", [] { return DM->LivroAtasParticipanteidAtaParticipante->asInteger(); },
     "DELETE FROM tb_ata_participante WHERE idAtaParticipante = %1",
     "SELECT idAtaParticipante FROM tb_ata_participante"},
    {"event participant", "imgEvento", [] { return DM->EventoidEvento->asInteger(); },
     "DELETE FROM tb_desbravador_evento WHERE idEvento = %1",
     "SELECT idDesbravadorEvento FROM tb_desbravador_evento"},
};

class RemovalsReadTheFile : public ActionsReadTheFile, public ::testing::WithParamInterface<RemovalCase> {};

} // namespace

TEST_P(RemovalsReadTheFile, AParticipantRemovedElsewhereIsSaidGoneAndNothingIsRemoved)
{
    const RemovalCase& c = GetParam();
    QStringList after;
    open("imgSecretariaUp", c.item, [&](QDialog& s) {
        auto* list = s.findChild<QListWidget*>(QStringLiteral("DBLookupListBox1"));
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->count(), 0);
        // A click on the first list row's centre makes it current before the outside delete.
        const QRect first = list->visualItemRect(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
        testkit::waitEvents();
        // The key is read after the click, so it belongs to the row just chosen.
        elsewhere(c.remove, c.current());
        after = stored(c.rows);
        dialogs.answer(ui::Answer::Ok);
        // The Delete key on the list starts the removal path under test.
        QTest::keyClick(list, Qt::Key_Delete);
        testkit::waitEvents();
    });
    ASSERT_EQ(dialogs.questionCount(), 1);
    EXPECT_EQ(dialogs.lastQuestion().text, kGone);
    EXPECT_EQ(stored(c.rows), after);
}

INSTANTIATE_TEST_SUITE_P(Screens, RemovalsReadTheFile, ::testing::ValuesIn(kRemovals),
                         [](const ::testing::TestParamInfo<RemovalCase>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(u' ', u'_');
                             return name.toStdString();
                         });

namespace {

// Returns the second column (index 1) of every grid row, sorted. If there is no DBGrid1, the null
// grid stops the loop and the list is empty.
QStringList searchResult(QDialog& s)
{
    auto* grid = s.findChild<ui::DBGrid*>(QStringLiteral("DBGrid1"));
    QStringList names;
    for (int r = 0; grid && r < grid->model()->rowCount(); ++r)
        names << grid->cellText(r, 1);
    names.sort();
    return names;
}

} // namespace

// The search consults the file as it is: a member renamed, or moved to another unit, by another
// program while the search stays the active window is found under the new name or unit.
TEST_F(ActionsReadTheFile, TheMemberSearchFindsWhatAnotherProgramChangedMeanwhile)
{
    QStringList byName, byUnit;
    open("imgSecretariaUp", "imgConsulta", [&](QDialog& s) {
        // Switches the search mode before typing. The expected result shows this mode matches
        // members by name.
        testkit::clickPicture(&s, QStringLiteral("RadioButton2"));
        auto* edit = s.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        ASSERT_NE(edit, nullptr);
        // Both changes are made after the screen opened and before any search: Bruno becomes Beto,
        // and Ana moves from Águia (1) to Leão (2).
        elsewhere("UPDATE tb_desbravador SET Nome = 'Beto' WHERE idDesbravador = %1", 2);
        elsewhere("UPDATE tb_desbravador SET idUnidade = 2 WHERE idDesbravador = %1", 1);
        edit->setFocus();
        // Among Ana, Beto and Carla, only Beto matches "be". A search on a stale copy would still
        // find Bruno.
        testkit::typeText(edit, QStringLiteral("be"));
        testkit::waitEvents();
        byName = searchResult(s);

        testkit::clickPicture(&s, QStringLiteral("RadioButton3"));
        auto* unit = s.findChild<QComboBox*>(QStringLiteral("DBLookupComboBox1"));
        ASSERT_NE(unit, nullptr);
        // The popup is opened and the entry picked with Return, so the box reacts as it does to a
        // user's choice.
        unit->showPopup();
        testkit::waitEvents();
        unit->view()->setCurrentIndex(unit->model()->index(unit->findText(QStringLiteral("Leão")), 0));
        QTest::keyClick(unit->view(), Qt::Key_Return);
        testkit::waitEvents();
        // Leão held only Carla at setup. With Ana moved there, the file gives Ana and Carla, while
        // a stale copy would give only Carla.
        byUnit = searchResult(s);
    });
    EXPECT_EQ(byName, QStringList{"Beto"});
    EXPECT_EQ(byUnit, (QStringList{"Ana", "Carla"}));
}

} // namespace actionstest
