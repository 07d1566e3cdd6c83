// Typing into the record screens as a person does: a click anywhere into a masked date, a cell
// edited in a list, and the first key typed on an empty table.
#include "ProgressoFixture.h"
#include "data/uTabelas.h"
#include "records/uEmblemas.h"
#include "records/uEspecialidade.h"
#include "records/uItemFichaAvaliacao.h"
#include "support/widgets.h"

using testkit::ScriptedDialogs;

namespace {

// Gives a point at the given fraction of the widget's width, vertically centred, kept 2 pixels
// inside each edge. For a width of 50, a fraction of 0.98 gives 49, which is clamped to 48.
QPoint at(QWidget* edit, double fraction)
{
    return QPoint(qBound(2, int(edit->width() * fraction), edit->width() - 2), edit->height() / 2);
}

// emblemasDoBruno stores two emblem rows, ids 3 and 4, for member 7.
class EmblemTyping : public progressotest::ProgressoFolder<TfrmEmblema> {
  public:
    void emblemasDoBruno()
    {
        sql({"INSERT INTO tb_desbravador_emblema (idDesbravadorEmblema, idDesbravador, idEmblema, "
             "dtInvestidura) VALUES (3, 7, 1, '2023-10-01')",
             "INSERT INTO tb_desbravador_emblema (idDesbravadorEmblema, idDesbravador, idEmblema, "
             "dtInvestidura) VALUES (4, 7, 2, '2024-03-15')"});
    }
};

class SpecialtyTyping : public progressotest::ProgressoFolder<TfrmEspecialidade> {};

class ItemTyping : public progressotest::ProgressoFolder<TfrmItemFichaAvaliacao> {};

} // namespace

TEST_F(EmblemTyping, AClickAnywhereIntoTheEmptyDateLetsTheTypedDigitsLand)
{
    abre();
    struct Case {
        double where; // across the edit
        const char* before;
        const char* typed;
        const char* stored;
    };
    // "where" is the fraction across the edit that is clicked, and "before" holds digits typed
    // first from its left edge. In the last case, "0702" goes in first, then a click near the end
    // adds "2021", and both must join into one date.
    const Case cases[] = {
        {0.02, "", "12122026", "2026-12-12"}, {0.30, "", "01052024", "2024-05-01"},
        {0.75, "", "15032023", "2023-03-15"}, {0.98, "", "20112022", "2022-11-20"},
        {0.90, "0702", "2021", "2021-02-07"},
    };
    // The table starts empty, so the n-th save is expected to be stored with id n, which the query
    // reads back.
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.where) + " " + c.before + c.typed);
        escolhePorTeclado(tela->DBLookupComboBox1, "Ana Souza");
        // Each case starts a fresh row for Ana.
        clica("btnovo");
        escolhePorTeclado(tela->DBLookupComboBox3, "Lenço");
        if (*c.before) {
            QTest::mouseClick(tela->DBEdit2, Qt::LeftButton, Qt::NoModifier, at(tela->DBEdit2, 0.02));
            testkit::typeText(tela->DBEdit2, c.before);
        }
        QTest::mouseClick(tela->DBEdit2, Qt::LeftButton, Qt::NoModifier, at(tela->DBEdit2, c.where));
        testkit::typeText(tela->DBEdit2, c.typed);
        ScriptedDialogs dialogos;
        dialogos.answer(ui::Answer::Yes);
        clica("btSalvar");
        ++row;
        EXPECT_EQ(gravado(QStringLiteral("SELECT dtInvestidura FROM tb_desbravador_emblema WHERE "
                                         "idDesbravadorEmblema = %1")
                              .arg(row)),
                  QStringList{c.stored});
    }
}

TEST_F(EmblemTyping, ACellEditIsEditingAndOneClickOnSaveStoresItWithoutAWarning)
{
    emblemasDoBruno();
    abre();
    testkit::WarningCatcher warnings;
    escolhePorTeclado(tela->DBLookupComboBox1, "Bruno Lima");
    // The cell at index (1, 1) is the second column of Bruno's second row, id 4, whose date is
    // typed over.
    const QRect cell = tela->DBGrid1->visualRect(tela->DBGrid1->model()->index(1, 1));
    tela->DBGrid1->setFocus();
    QTest::mouseClick(tela->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    testkit::waitEvents();
    digitaNoFoco("20052024");
    EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr); // the cell's editor
    EXPECT_EQ(DM->DesbravadorEmblema->state(), ds::State::Edit);
    // While a cell is being edited, only save and cancel are live.
    EXPECT_EQ(vivos({"btnovo", "btSalvar", "btCancelar", "btApagar"}),
              (QStringList{"btSalvar", "btCancelar"}));
    ScriptedDialogs dialogos;
    dialogos.answer(ui::Answer::Yes);
    clica("btSalvar");
    // The save confirmation must be the only dialog; no second prompt follows.
    EXPECT_EQ(dialogos.questionCount(), 1);
    EXPECT_EQ(DM->DesbravadorEmblema->state(), ds::State::Browse);
    EXPECT_EQ(gravado("SELECT idDesbravadorEmblema, dtInvestidura FROM tb_desbravador_emblema ORDER BY 1"),
              (QStringList{"3|2023-10-01", "4|2024-05-20"}));
    // WarningCatcher collects the warnings raised while it lives. An empty list means the edit and
    // save raised none.
    EXPECT_EQ(warnings.caught(), QStringList());
}

TEST_F(SpecialtyTyping, ACellEditGreysNewAndDeleteAndOneClickOnPrintStoresItWithoutAWarning)
{
    sql(QStringLiteral("INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
                       "idEspecialidade, dtInicio) VALUES (4, 7, 1, '2024-03-10'), (5, 7, 2, '2024-04-02')"));
    abre();
    testkit::WarningCatcher warnings;
    escolhePorTeclado(tela->DBLookupComboBox4, "Bruno Lima");
    const QRect cell = tela->DBGrid2->visualRect(tela->DBGrid2->model()->index(1, 2));
    tela->DBGrid2->setFocus();
    QTest::mouseClick(tela->DBGrid2->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    testkit::waitEvents();
    digitaNoFoco("20052024");
    EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr); // the cell's editor
    EXPECT_EQ(DM->DesbravadorEspecialidade->state(), ds::State::Edit);
    // While a cell is being edited, print is the only live button. New and delete are swapped for
    // their visible "off" images.
    EXPECT_EQ(vivos({"btnovo", "btVisualizar", "btApagar"}), QStringList{"btVisualizar"});
    EXPECT_TRUE(visivel("btnovooff"));
    EXPECT_TRUE(visivel("btApagarOff"));
    std::optional<rpt::Document> documento;
    ScriptedDialogs dialogos;
    // testkit::capture stores the previewed document into documento instead of showing it.
    dialogos.onPreview(testkit::capture(&documento));
    clica("btVisualizar");
    ASSERT_TRUE(documento.has_value());
    // Printing posts the pending cell edit first: the dataset is back in Browse and row 5 is
    // stored with the new date.
    EXPECT_EQ(DM->DesbravadorEspecialidade->state(), ds::State::Browse);
    EXPECT_EQ(gravado("SELECT idDesbravadorEspecialidade, dtInvestidura FROM tb_desbravador_especialidade "
                      "ORDER BY 1"),
              (QStringList{"4|null", "5|2024-05-20"}));
    EXPECT_EQ(warnings.caught(), QStringList());
}

TEST_F(ItemTyping, TypingIntoTheEmptyItemsScreenStartsARowThatSavesWithKeyOne)
{
    abre();
    ASSERT_TRUE(DM->ItemFichaAvaliacao->isEmpty());
    ScriptedDialogs dialogos;
    // The table is empty, and typing into this edit starts an inserted row without pressing
    // "Novo".
    QTest::mouseClick(tela->DBEdit2, Qt::LeftButton);
    testkit::typeText(tela->DBEdit2, "Pontualidade");
    EXPECT_EQ(DM->ItemFichaAvaliacao->state(), ds::State::Insert);
    EXPECT_EQ(vivos({"btnovo", "btSalvar", "btCancelar", "btApagar"}),
              (QStringList{"btSalvar", "btCancelar"}));
    // The points edit takes digits only.
    QTest::mouseClick(tela->DBEdit4, Qt::LeftButton);
    // The letter is dropped, so "1a0" leaves "10".
    testkit::typeText(tela->DBEdit4, "1a0");
    EXPECT_EQ(tela->DBEdit4->text(), "10");
    dialogos.answer(ui::Answer::Yes);
    clica("btSalvar");
    // The first row stored in the empty table gets key 1.
    EXPECT_EQ(gravado("SELECT idItemAvaliacao, Descricao, ptMaximo FROM tb_item_ficha_avaliacao"),
              QStringList{"1|Pontualidade|10"});
}
