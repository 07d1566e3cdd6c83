// The entry-history dialog over DM.LancamentoHistorico, checked on the database file.
#include "TesourariaFixture.h"
#include "treasury/uLancamentoHistorico.h"

using testkit::ScriptedDialogs;
using namespace tesourariatest;

namespace {

// Histories opens the dialog through the Tesouraria fixture and adds helpers that act on it like a
// user would: clicking its navigator and then letting the resulting events run before any check.
class Histories : public Tesouraria {
  protected:
    TfrmLancamentoHistorico* dialogo = nullptr;
    // Waits until the dialog is the active window, because the later mouse clicks and focus checks
    // only land on an active window.
    void abreDialogo()
    {
        dialogo = abre<TfrmLancamentoHistorico>();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialogo));
    }
    // Clicks one navigator button and then processes pending events, so data set state and focus
    // changes are done before the test asserts on them.
    void aperta(ui::NavButton botao)
    {
        QTest::mouseClick(dialogo->navigator()->button(botao), Qt::LeftButton);
        testkit::waitEvents();
    }
};

TEST_F(Histories, IsTheSmallDialogWithItsFieldsAndGrid)
{
    // The seeded key 1 is expected back in DBEdit1 as "001", so the key field shows three digits.
    historico(1, "MENSALIDADE", "E");
    abreDialogo();
    EXPECT_EQ(dialogo->size(), QSize(434, 384));
    EXPECT_EQ(dialogo->titlePanel()->caption().toStdString(), "Histórico de Lançamento");
    EXPECT_EQ(dialogo->lbTipo->text().toStdString(), "E - Entrada S - Saída");
    EXPECT_EQ(dialogo->DBEdit1->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(dialogo->DBEdit1->text(), "001");
    QStringList titulos;
    for (const ui::GridColumn& c : dialogo->grid()->columns())
        titulos << c.title;
    EXPECT_EQ(titulos, (QStringList{"Código", "Descrição", "Tipo"}));
    EXPECT_EQ(dialogo->grid()->cellText(0, 1), "MENSALIDADE");
}

// The only seeded key is 4, and the posted row is expected to get 5: the next key is one past the
// largest key, not the row count plus one, which would be 2.
TEST_F(Histories, PostingANewHistoryDrawsTheNextKeyAndStoresIt)
{
    historico(4, "MENSALIDADE", "E");
    abreDialogo();
    aperta(ui::NavButton::Insert);
    EXPECT_EQ(QApplication::focusWidget(), dialogo->DBEdit2);
    testkit::typeText(dialogo->DBEdit2, "Material de Especialidade");
    QTest::keyClick(dialogo->DBEdit2, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialogo->DBEdit3);
    testkit::typeText(dialogo->DBEdit3, "S");
    aperta(ui::NavButton::Post);
    EXPECT_EQ(QApplication::focusWidget(), dialogo->titlePanel());
    EXPECT_EQ(ler("SELECT idLancamentoHistorico, Descricao, Tipo FROM tb_lancamento_historico ORDER BY 1"),
              (QStringList{"4|MENSALIDADE|E", "5|Material de Especialidade|S"}));
}

// The script answers the first question No and the second Yes. The first Delete keeps both rows.
// The second removes the current row, key 1, and focus returns to the title panel.
TEST_F(Histories, TheNavigatorsDeleteAsksFirst)
{
    historico(1, "MENSALIDADE", "E");
    historico(2, "MATERIAL", "S");
    abreDialogo();
    ScriptedDialogs script;
    script.answer(ui::Answer::No).answer(ui::Answer::Yes);
    aperta(ui::NavButton::Delete);
    EXPECT_EQ(ler("SELECT idLancamentoHistorico FROM tb_lancamento_historico ORDER BY 1"),
              (QStringList{"1", "2"}));
    aperta(ui::NavButton::Delete);
    EXPECT_EQ(script.questionCount(), 2);
    EXPECT_EQ(ler("SELECT idLancamentoHistorico FROM tb_lancamento_historico"), QStringList{"2"});
    EXPECT_EQ(QApplication::focusWidget(), dialogo->titlePanel());
}

// Each AbreLancamentoHistorico call shows the dialog modally. The handler checks that the global
// frmLancamentoHistorico points at the dialog being shown. Both guarded pointers are null
// afterwards, so each dialog is destroyed after it closes and the next call builds a new one.
TEST_F(Histories, EachOpeningMakesAFreshDialog)
{
    openModule();
    ScriptedDialogs script;
    QVector<QPointer<QDialog>> abertos;
    for (int i = 0; i < 2; ++i) {
        script.onModal([&](QDialog& d) {
            abertos << &d;
            EXPECT_EQ(frmLancamentoHistorico.data(), &d);
        });
        AbreLancamentoHistorico();
        testkit::waitEvents();
    }
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_TRUE(abertos[0].isNull());
    EXPECT_TRUE(abertos[1].isNull());
}

} // namespace

// With an empty table, typing into the description alone puts the data set into Insert, and the
// posted row is stored with key 1.
TEST_F(Histories, TypingIntoTheEmptyDialogStartsARowThatSavesWithKeyOne)
{
    abreDialogo();
    ASSERT_TRUE(DM->LancamentoHistorico->isEmpty());
    ScriptedDialogs script; // no message expected
    QTest::mouseClick(dialogo->DBEdit2, Qt::LeftButton);
    testkit::typeText(dialogo->DBEdit2, "Mensalidade");
    EXPECT_EQ(DM->LancamentoHistorico->state(), ds::State::Insert);
    QTest::keyClick(dialogo->DBEdit2, Qt::Key_Tab);
    testkit::typeText(dialogo->DBEdit3, "E");
    aperta(ui::NavButton::Post);
    EXPECT_EQ(ler("SELECT idLancamentoHistorico, upper(Descricao), Tipo FROM tb_lancamento_historico"),
              QStringList{"1|MENSALIDADE|E"});
}
