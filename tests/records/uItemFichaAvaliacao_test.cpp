// The evaluation-item screen driven by keys and mouse, checked on the database file.
#include "data/uTabelas.h"
#include "records/uItemFichaAvaliacao.h"
#include "uUnidadeFixture.h"

using testkit::ScriptedDialogs;

namespace unidadetest {

// These are the sorted names that visibleToolbar returns while browsing. The sort is
// case-sensitive, so "btnovo" with its lowercase n comes after every "btX" name starting with a
// capital.
const QStringList kItemBrowsing = {"btApagar", "btCancelarOff", "btSalvarOff", "btnovo"};
// While inserting or editing, each browse picture is swapped for its "Off" twin and Cancel and
// Save become the live ones.
const QStringList kItemEditing = {"btApagarOff", "btCancelar", "btSalvar", "btnovooff"};
// The columns are listed in a fixed order so that rows() gives one "a|b|…" text per item, ordered
// by key. Empty values come back as "null".
const char* const kItens =
    "SELECT idItemAvaliacao, Descricao, descPtMaximo, ptMaximo, descPtMedio, ptMedio, "
    "descPtMinimo, ptMinimo, ativo FROM tb_item_ficha_avaliacao ORDER BY idItemAvaliacao";

// The fixture seeds items 1 and 4 on purpose. The gap makes a key drawn as the maximum plus one
// (5) different from one drawn as the count plus one (3). Item 4 has no medium grade, to test
// empty cells.
class Items : public ScreenFolder {
  protected:
    void SetUp() override
    {
        ScreenFolder::SetUp();
        sql(QStringList{
            "INSERT INTO tb_item_ficha_avaliacao (idItemAvaliacao, Descricao, descPtMaximo, ptMaximo, "
            "descPtMedio, ptMedio, descPtMinimo, ptMinimo, ativo) VALUES "
            "(1, 'Pontualidade', 'Chegou cedo', 10, 'No horário', 5, 'Atrasado', 0, 1), "
            "(4, 'Uniforme', 'Completo', 10, NULL, NULL, 'Incompleto', 2, 1)"});
    }
    // This keeps a typed pointer for the tests. The base class keeps its own guarded pointer,
    // which click() and visibleToolbar() use and TearDown deletes.
    TfrmItemFichaAvaliacao* openItems()
    {
        screen_ = open<TfrmItemFichaAvaliacao>();
        return screen_;
    }
    // Save raises a Yes/No question, and this helper answers Yes around the click so the row is
    // posted.
    void save()
    {
        testkit::answerSaveQuestion(ui::Answer::Yes, [this] { click("btSalvar"); });
    }

    TfrmItemFichaAvaliacao* screen_ = nullptr;
};

TEST_F(Items, OpensWithTheListAndNoEditPicture)
{
    auto* s = openItems();
    EXPECT_EQ(visibleToolbar(), kItemBrowsing);
    // This screen has no Edit button. The test at TypingIntoTheCurrentItem shows that typing alone
    // puts the item into Edit.
    EXPECT_EQ(testkit::child(s, "btEditar"), nullptr);
    EXPECT_EQ(s->imgSair->toolTip().toStdString(), "Sair do Sistema");
    EXPECT_NE(testkit::child(s, "imgFundo"), nullptr);
    EXPECT_EQ(s->GroupBox1->title().toStdString(), "    Pontuação Máxima   ");
    EXPECT_EQ(s->GroupBox2->title().toStdString(), "    Pontuação Média");
    EXPECT_EQ(s->GroupBox3->title().toStdString(), "    Pontuação Mínima");
    QStringList titles;
    for (const ui::GridColumn& c : s->DBGrid1->columns())
        titles << c.title;
    EXPECT_EQ(titles.join(',').toStdString(), "Código,Item Avaliação,Máximo,Médio,Mínimo");
    EXPECT_TRUE(s->DBGrid1->isReadOnly());
    // The list is left out of the Tab chain, so Tab and Enter move only between the edit fields.
    EXPECT_EQ(s->DBGrid1->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_EQ(s->DBGrid1->cellText(1, 1), "Uniforme");
    // Column 3 is the medium points. Item 4 stores NULL there, so the cell is shown empty and not
    // as 0.
    EXPECT_EQ(s->DBGrid1->cellText(1, 3), "");
    EXPECT_EQ(s->DBEdit2->text(), "Pontualidade");
}

TEST_F(Items, ANewItemGetsTheNextKeyAndEveryGrade)
{
    auto* s = openItems();
    click("btnovo");
    EXPECT_EQ(DM->ItemFichaAvaliacao->state(), ds::State::Insert);
    EXPECT_EQ(visibleToolbar(), kItemEditing);
    // New puts the focus on the description edit. The yellow base colour shows which edit holds
    // the focus.
    EXPECT_EQ(QApplication::focusWidget(), s->DBEdit2);
    EXPECT_EQ(s->DBEdit2->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_TRUE(s->DBCheckBox1->isChecked()); // a new item is meant to be graded
    testkit::typeText(s->DBEdit2, "Bíblia");
    retype(s->DBEdit3, "Trouxe");
    retype(s->DBEdit4, "20");
    retype(s->DBEdit5, "Esqueceu a lição");
    retype(s->DBEdit6, "10");
    retype(s->DBEdit7, "Não trouxe");
    retype(s->DBEdit8, "0");
    save();
    EXPECT_EQ(DM->ItemFichaAvaliacao->state(), ds::State::Browse);
    EXPECT_EQ(visibleToolbar(), kItemBrowsing);
    EXPECT_EQ(QApplication::focusWidget(), s->pnControle);
    // The new key is 5, one past the highest stored key 4, and the ticked check box is stored as
    // ativo 1.
    EXPECT_EQ(rows(kItens).last().toStdString(), "5|Bíblia|Trouxe|20|Esqueceu a lição|10|Não trouxe|0|1");
    EXPECT_EQ(DM->ItemFichaAvaliacaoidItemAvaliacao->asInteger(), 5);
    EXPECT_EQ(s->DBGrid1->dataModel()->rowCount(), 3);
}

TEST_F(Items, TypingIntoTheCurrentItemEditsItAndSavingDrawsNoKey)
{
    auto* s = openItems();
    // Retyping a field while browsing is enough to switch the dataset into Edit and swap the
    // toolbar.
    retype(s->DBEdit4, "12");
    EXPECT_EQ(DM->ItemFichaAvaliacao->state(), ds::State::Edit);
    EXPECT_EQ(visibleToolbar(), kItemEditing);
    // The click lands on the box itself and unticks it, so the item is stored with ativo 0.
    QTest::mouseClick(s->DBCheckBox1, Qt::LeftButton, Qt::NoModifier,
                      QPoint(8, 12)); // unticked: out of the gradings
    save();
    EXPECT_EQ(rows(kItens).first().toStdString(), "1|Pontualidade|Chegou cedo|12|No horário|5|Atrasado|0|0");
    EXPECT_EQ(rows("SELECT count(*) FROM tb_item_ficha_avaliacao"), QStringList{"2"});
    // Only item 4 is still active after the untick, so the sum of maximum points over active items
    // is its 10. Item 1's 12 no longer counts.
    EXPECT_EQ(rows("SELECT sum(ptMaximo) FROM tb_item_ficha_avaliacao WHERE ativo=true"), QStringList{"10"});
}

TEST_F(Items, EmptyPointsAndAnEmptyDescriptionAreStoredAsTyped)
{
    auto* s = openItems();
    click("btnovo");
    retype(s->DBEdit3, "Ótimo");
    save();
    // Fields left untouched are stored as NULL, not as empty text or 0, including the description.
    // Only the graded flag keeps its default of 1.
    EXPECT_EQ(rows(kItens).last().toStdString(), "5|null|Ótimo|null|null|null|null|null|1");
}

TEST_F(Items, CancelAsksAndDiscardsTheNewItem)
{
    auto* s = openItems();
    click("btnovo");
    testkit::typeText(s->DBEdit2, "Descartado");
    // The cancel question is answered Yes, so the insert is discarded.
    ScriptedDialogs script;
    script.answer(ui::Answer::Yes);
    click("btCancelar");
    ASSERT_EQ(script.questionCount(), 1);
    EXPECT_EQ(script.lastQuestion().text.toStdString(), "Deseja cancelar os dados digitados?");
    EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Cancelar Edição");
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_EQ(DM->ItemFichaAvaliacao->state(), ds::State::Browse);
    EXPECT_EQ(QApplication::focusWidget(), s->pnControle);
    // Two rows remain, which shows the cancelled insert never reached the file.
    EXPECT_EQ(rows("SELECT count(*) FROM tb_item_ficha_avaliacao"), QStringList{"2"});
}

TEST_F(Items, ClickingARowOfTheListMakesThatItemCurrent)
{
    auto* s = openItems();
    QAbstractItemView* view = s->DBGrid1;
    // This is the second row's description cell. Its center is clicked the way a user would click
    // it.
    const QModelIndex second = view->model()->index(1, 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(second).center());
    testkit::waitEvents();
    EXPECT_EQ(s->DBEdit2->text(), "Uniforme");
    // Uniforme stores NULL as its medium description, so the bound edit shows empty text.
    EXPECT_EQ(s->DBEdit5->text(), "");
    EXPECT_EQ(DM->ItemFichaAvaliacao->state(), ds::State::Browse);
}

TEST_F(Items, DeleteRemovesOnlyTheItemRowAndKeepsItsGrades)
{
    // This adds an evaluation sheet with two grade rows: one for item 1 and one for item 4.
    sql(QStringList{"INSERT INTO tb_ficha_avaliacao VALUES (1, '2024-05-04', 7)",
                    "INSERT INTO tb_ficha_avaliacao_item VALUES (1, 1, 1, 10), (2, 1, 4, 2)"});
    struct Case {
        ui::Answer answer;
        QStringList left;
    };
    // The No case runs first and leaves Pontualidade current, so the Yes case asks about the same
    // item and deletes it.
    const Case cases[] = {{ui::Answer::No, {"1", "4"}}, {ui::Answer::Yes, {"4"}}};
    auto* s = openItems();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer == ui::Answer::Yes ? "Yes" : "No");
        ScriptedDialogs script;
        script.answer(c.answer);
        click("btApagar");
        ASSERT_EQ(script.questionCount(), 1);
        EXPECT_EQ(script.lastQuestion().text.toStdString(),
                  "Deseja apagar o item de avaliação: Pontualidade ?");
        EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Excluir Item");
        EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
        EXPECT_EQ(rows("SELECT idItemAvaliacao FROM tb_item_ficha_avaliacao ORDER BY 1"), c.left);
    }
    EXPECT_EQ(QApplication::focusWidget(), s->pnControle);
    // After the delete the remaining item, Uniforme, becomes current.
    EXPECT_EQ(s->DBEdit2->text(), "Uniforme");
    // Both grade rows survive, including the one that points to the deleted item 1. The delete
    // touches the catalogue table only.
    EXPECT_EQ(rows("SELECT idFichaAvaliacaoItem FROM tb_ficha_avaliacao_item ORDER BY 1"),
              (QStringList{"1", "2"}));
}

TEST_F(Items, DeleteOnAnEmptyCatalogueAsksNothing)
{
    // This empties the catalogue, so Delete has no current item to ask about.
    sql(QStringList{"DELETE FROM tb_item_ficha_avaliacao"});
    openItems();
    ScriptedDialogs script; // any question fails the test
    click("btApagar");
    EXPECT_EQ(script.questionCount(), 0);
}

} // namespace unidadetest
