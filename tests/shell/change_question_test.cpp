// The question about a change made elsewhere speaks the screen's words: every field a screen lets
// the user type into is named by the caption the screen shows for it, never by its column.
#include "MenuFixture.h"
#include "activities/uPatrimonioTipo.h"
#include "platform/dataset/DataSet.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/RecordActions.h"
#include "records/uCidade.h"
#include "records/uEscola.h"
#include "records/uIgreja.h"
#include "shell/Telas.h"
#include "support/StoredRows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace menutest {

namespace {

class ScreenWords : public ProgramFolder {
  protected:
    void SetUp() override
    {
        ProgramFolder::SetUp();
        previousHistorico = AbrirCadastroHistorico;
        ASSERT_TRUE(IniciarPrograma(LigarTelas, folder()));
    }
    void TearDown() override
    {
        ProgramFolder::TearDown();
        AbrirCadastroHistorico = previousHistorico;
    }

    // Opens a menu item's screen (its panel shown first) and hands it to drive while it shows.
    void openItem(const QString& twin, const std::function<void(QDialog&)>& drive)
    {
        const TfrmMenu::Item* found = nullptr;
        for (const TfrmMenu::Item& item : TfrmMenu::itens())
            if (QLatin1String(item.destaque) == twin)
                found = &item;
        ASSERT_NE(found, nullptr) << twin.toStdString();
        const QString head = QLatin1String(found->painel) == QLatin1String("Panel1")   ? "imgSecretariaUp"
                             : QLatin1String(found->painel) == QLatin1String("Panel2") ? "imgTesourariaUp"
                                                                                       : "imgSistemaUp";
        dialogs.onModal(drive);
        pointAt(head);
        pointAt(QString::fromLatin1(found->imagem));
        QWidget* target = frmMenu->findChild<QWidget*>(twin);
        ASSERT_NE(target, nullptr) << twin.toStdString();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        testkit::waitEvents();
    }
    // Another program's statement on the file.
    void elsewhere(const QString& statement)
    {
        db::Connection other(databasePath());
        other.execute(statement);
    }

    std::function<void()> previousHistorico;
};

// The fields of a screen the user can type into and that the screen names nowhere (the question
// would name them by their column): "control: field" for each.
QStringList unnamedFields(QDialog& screen)
{
    QStringList unnamed;
    for (ui::FieldLink* link : screen.findChildren<ui::FieldLink*>()) {
        auto* control = qobject_cast<QWidget*>(link->parent());
        if (!control || qobject_cast<ui::DBText*>(control))
            continue;
        if (const auto* edit = qobject_cast<QLineEdit*>(control); edit && edit->isReadOnly())
            continue;
        if (const auto* memo = qobject_cast<QPlainTextEdit*>(control); memo && memo->isReadOnly())
            continue;
        if (!dynamic_cast<ds::TableDataSet*>(link->dataSet()))
            continue; // a query's rows are not written back
        const ds::Field* field = link->field();
        const QString name = field ? field->fieldName() : link->dataField();
        const QString caption = field ? ui::fieldCaption(&screen, *link->dataSet(), name) : QString();
        if (caption.isEmpty())
            unnamed << control->objectName() + QStringLiteral(": ") + name;
    }
    for (ui::DBGrid* grid : screen.findChildren<ui::DBGrid*>()) {
        if (grid->isReadOnly() || !dynamic_cast<ds::TableDataSet*>(grid->dataSet()))
            continue;
        for (const ui::GridColumn& column : grid->columns()) {
            const ds::Field* field = grid->dataSet()->findField(column.field);
            if (!field || field->kind() != ds::FieldKind::Data)
                continue;
            if (ui::fieldCaption(&screen, *grid->dataSet(), field->fieldName()).isEmpty())
                unnamed << grid->objectName() + QStringLiteral(": ") + field->fieldName();
        }
    }
    unnamed.sort();
    return unnamed;
}

} // namespace

// Every screen of the menu that edits records, and the look-up dialogs they open: each field the
// user can type into has a caption on its screen (its label, a check box's text, a column title).
TEST_F(ScreenWords, EveryFieldAUserTypesIntoIsNamedByItsScreen)
{
    // Kept out, each for its reason: the calendar's key is held by a control never shown.
    const QStringList known = {QStringLiteral("frmCronograma DBEdit1: idCronograma")};
    QStringList missing;
    int walked = 0;
    int fields = 0;
    auto look = [&](QDialog& screen) {
        ++walked;
        fields += screen.findChildren<ui::FieldLink*>().size();
        for (const QString& miss : unnamedFields(screen))
            missing << screen.objectName() + u' ' + miss;
    };
    for (const TfrmMenu::Item& item : TfrmMenu::itens()) {
        if (item.padrao == TfrmMenu::Padrao::C)
            continue; // the upgrade is no screen of records
        SCOPED_TRACE(item.destaque);
        openItem(QString::fromLatin1(item.destaque), look);
    }
    for (void (*abre)() : {&AbreCidade, &AbreEscola, &AbreIgreja, &AbrePatrimonioTipo}) {
        dialogs.onModal(look);
        abre();
        testkit::waitEvents();
    }
    EXPECT_EQ(missing, known);
    EXPECT_EQ(walked, TfrmMenu::itens().size() - 1 + 4);
    EXPECT_GT(fields, 100);
}

namespace {

struct Conflict {
    const char* twin;   // the menu item that opens the screen ("" for a look-up dialog)
    void (*abre)();     // a look-up dialog's opener
    const char* row;    // the row the file holds before the screen opens
    const char* before; // what the user does first on the screen (a panel to show)
    const char* control;
    const char* change; // another program's change to the same field
    const char* typed;
    const char* title; // the screen's painted title
    const char* caption;
    const char* column;
};

} // namespace

// Open, Editar, another program changes the field, the user types into it, Salvar: the question
// names the screen by its title and the field by its caption, and Enter keeps the other value.
TEST_F(ScreenWords, TheChangeQuestionNamesEachFieldByItsCaption)
{
    const Conflict cases[] = {
        {"imgUnidadesUp", nullptr,
         "INSERT INTO tb_unidade (idUnidade, Nome, IdadeInicial) VALUES (1, 'ÁGUIAS', 10)", "", "DBEdit7",
         "UPDATE tb_unidade SET IdadeInicial = 12", "11", "Unidades", "Idade Inicial", "IdadeInicial"},
        {"imgItemFichaAvaliacaoUp", nullptr,
         "INSERT INTO tb_item_ficha_avaliacao (idItemAvaliacao, Descricao, descPtMedio, ativo) "
         "VALUES (1, 'PONTUALIDADE', 'NO HORÁRIO', 1)",
         "", "DBEdit5", "UPDATE tb_item_ficha_avaliacao SET descPtMedio = 'ATRASADO'", "QUASE NO HORÁRIO",
         "Itens da Ficha de Avaliação", "Descrição (Pontuação Média)", "descPtMedio"},
        {"imgClubeUp", nullptr,
         "INSERT INTO tb_clube (idClube, Nome, AnciaoResponsavel) VALUES (1, 'PIONEIROS', 'JOÃO')",
         "imgAnciao", "DBEdit11", "UPDATE tb_clube SET AnciaoResponsavel = 'PEDRO'", "JOÃO PAULO",
         "Nosso Clube", "Nome (Ancião Responsável)", "AnciaoResponsavel"},
        {"imgPatrimonioUp", nullptr,
         "INSERT INTO tb_patrimonio (idPatrimonio, Descricao, EstadoConservacao) VALUES (1, 'BARRACA', 'B')",
         "", "DBEdit4", "UPDATE tb_patrimonio SET EstadoConservacao = 'R'", "O", "Patrimônio do Clube",
         "Estado de Conservação", "EstadoConservacao"},
        {"", &AbreCidade, "INSERT INTO tb_cidade (idCidade, Nome, UF) VALUES (1, 'SANTOS', 'SP')", "",
         "DBEdit3", "UPDATE tb_cidade SET UF = 'RJ'", "MG", "Cidade", "Estado", "UF"},
    };
    for (const Conflict& c : cases) {
        SCOPED_TRACE(c.title);
        DM->Conexao->execute(QString::fromUtf8(c.row));
        int asked = dialogs.questionCount();
        auto drive = [&](QDialog& screen) {
            auto* edit = screen.findChild<ui::DBEdit*>(QString::fromLatin1(c.control));
            ASSERT_NE(edit, nullptr);
            auto* navigator = screen.findChild<ui::DBNavigator*>(QStringLiteral("DBNavigator1"));
            const bool lookup = !*c.twin;
            if (*c.before) {
                QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(screen.findChild<QWidget*>(QString::fromLatin1(c.before)), &move);
                testkit::clickPicture(&screen, QString::fromLatin1(c.before) + QStringLiteral("Up"));
            }
            // Typing into a screen without Editar starts the edit.
            if (lookup)
                QTest::mouseClick(navigator->button(ui::NavButton::Edit), Qt::LeftButton);
            else if (screen.findChild<ui::Picture*>(QStringLiteral("btEditar")))
                testkit::clickPicture(&screen, QStringLiteral("btEditar"));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            testkit::typeText(edit, QString::fromUtf8(c.typed));
            elsewhere(QString::fromUtf8(c.change));
            if (!lookup)
                dialogs.answer(ui::Answer::Yes); // Deseja salvar os dados digitados?
            dialogs.answer(ui::Answer::No);
            if (lookup)
                QTest::mouseClick(navigator->button(ui::NavButton::Post), Qt::LeftButton);
            else
                testkit::clickPicture(&screen, QStringLiteral("btSalvar"));
            testkit::waitEvents();
            EXPECT_EQ(edit->text(), QString::fromUtf8(c.typed)); // still on the screen
            ASSERT_TRUE(edit->link()->isEditing());
            edit->link()->dataSet()->cancel();
        };
        if (!*c.twin) {
            dialogs.onModal(drive);
            c.abre();
            testkit::waitEvents();
        } else {
            openItem(QString::fromLatin1(c.twin), drive);
        }
        ui::Question question;
        for (int i = asked; i < dialogs.questionCount(); ++i)
            if (dialogs.questions()[i].caption == QStringLiteral("Registro Alterado por Outro Programa"))
                question = dialogs.questions()[i];
        ASSERT_FALSE(question.text.isEmpty());
        EXPECT_EQ(question.defaultAnswer, ui::Answer::No);
        EXPECT_TRUE(
            question.text.startsWith(QStringLiteral("Enquanto você editava este registro na tela \"%1\"")
                                         .arg(QString::fromUtf8(c.title))))
            << question.text.toStdString();
        EXPECT_TRUE(question.text.contains(
            QStringLiteral("Campo \"%1\": no arquivo está").arg(QString::fromUtf8(c.caption))))
            << question.text.toStdString();
        EXPECT_FALSE(question.text.contains(QString::fromUtf8(c.column), Qt::CaseInsensitive))
            << question.text.toStdString();
    }
}

} // namespace menutest

namespace menutest {

// A date typed into a list's cell is named by the column's title.
TEST_F(ScreenWords, AFieldTypedIntoAListIsNamedByItsColumnTitle)
{
    DM->Conexao->execute(QStringLiteral(
        "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (7, 'Bruno Lima', 1)"));
    DM->Conexao->execute(
        QStringLiteral("INSERT INTO tb_desbravador_classe (idDesbravadorClasse, idDesbravador, "
                       "idClasse, dtInicio) VALUES (1, 7, 1, '2024-02-01')"));
    openItem(QStringLiteral("imgClassesUp"), [&](QDialog& screen) {
        auto* picker = screen.findChild<QComboBox*>(QStringLiteral("DBLookupComboBox1"));
        auto* grid = screen.findChild<ui::DBGrid*>(QStringLiteral("DBGrid1"));
        ASSERT_TRUE(picker && grid);
        picker->setFocus();
        testkit::waitEvents();
        for (int i = 0; i < 3 && picker->currentText() != QStringLiteral("Bruno Lima"); ++i) {
            QTest::keyClick(picker, Qt::Key_Down);
            testkit::waitEvents();
        }
        ASSERT_EQ(picker->currentText(), QStringLiteral("Bruno Lima"));
        ASSERT_EQ(grid->model()->rowCount(), 1);
        const QRect cell = grid->visualRect(grid->model()->index(0, 2));
        grid->setFocus();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        testkit::waitEvents();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        testkit::waitEvents();
        testkit::typeText(QApplication::focusWidget(), QStringLiteral("15052024"));
        elsewhere(QStringLiteral("UPDATE tb_desbravador_classe SET dtInvestidura = '2024-06-01'"));
        dialogs.answer(ui::Answer::No);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        testkit::waitEvents();
        if (DM->DesbravadorClasse->isEditing())
            DM->DesbravadorClasse->cancel();
    });
    ASSERT_GE(dialogs.questionCount(), 1);
    const ui::Question question = dialogs.questions().first();
    EXPECT_EQ(question.caption, QStringLiteral("Registro Alterado por Outro Programa"));
    EXPECT_TRUE(
        question.text.startsWith(QStringLiteral("Enquanto você editava este registro na tela \"Classes\"")))
        << question.text.toStdString();
    EXPECT_TRUE(
        question.text.contains(QStringLiteral("Campo \"Investidura\": no arquivo está \"01/06/2024\"")))
        << question.text.toStdString();
    EXPECT_FALSE(question.text.contains(QStringLiteral("dtInvestidura"))) << question.text.toStdString();
    EXPECT_EQ(testkit::storedRows(databasePath(),
                                  QStringLiteral("SELECT dtInvestidura FROM tb_desbravador_classe")),
              QStringList{QStringLiteral("2024-06-01")});
}

} // namespace menutest
