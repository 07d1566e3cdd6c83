// The ledger screen driven with keys and mouse, checked on the database file.
#include "TesourariaFixture.h"
#include "treasury/uFinanceiroCaixa.h"
#include "treasury/uLancamento.h"
#include "treasury/uLancamentoHistorico.h"

using testkit::ScriptedDialogs;
using namespace tesourariatest;

namespace {

// These are the names of the pnControle pictures expected to be visible while browsing and while
// editing. They are kept in the case-sensitive order that visiveis sorts into, so "btnovo"
// (lowercase n) comes after "btSalvar".
const QStringList kNavegando = {"btApagar", "btCancelarOff", "btEditar", "btSalvarOff", "btnovo"};
const QStringList kEditando = {"btApagarOff", "btCancelar", "btEditarOff", "btSalvar", "btnovooff"};

class Ledger : public Tesouraria {
  protected:
    TfrmLancamento* tela = nullptr;

    void abreTela() { tela = abre<TfrmLancamento>(); }
    // Collects the object names of visible pictures in the control panel and sorts them, so the
    // comparison does not depend on child order.
    QStringList visiveis()
    {
        QStringList out;
        for (ui::Picture* p : tela->pnControle->findChildren<ui::Picture*>())
            if (p->isVisible())
                out << p->objectName();
        out.sort();
        return out;
    }
    // Focuses the field. For a line edit it clears the old text with select-all and Delete, then
    // puts the cursor at the start, so the typed text replaces the old text rather than being
    // inserted into it. Other widgets, such as the memo, get the text typed at their current
    // cursor.
    void digita(QWidget* campo, const QString& texto)
    {
        campo->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(campo)) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            edit->home(false);
        }
        testkit::typeText(campo, texto);
    }
    // Reads the Descricao value of each grid row from the data model, not from the painted cells.
    static QStringList descricoes(ui::DBGrid* grade)
    {
        QStringList out;
        for (int r = 0; r < grade->model()->rowCount(); ++r)
            out << grade->dataModel()->value(r, QStringLiteral("Descricao")).toString();
        return out;
    }
    // Lists the items the history combo currently offers, which follow whatever filter
    // LancamentoHistorico has.
    QStringList historicosOferecidos()
    {
        QStringList out;
        for (int i = 0; i < tela->DBLookupComboBox1->count(); ++i)
            out << tela->DBLookupComboBox1->itemText(i);
        return out;
    }
};

// Seed tuples read as key, type, due date, payment date, value, and optionally history and member.
// This row is due on 2024-03-10, unpaid, with history 1 and member 3.
TEST_F(Ledger, OpensBrowsingWithItsControlsAndTheFocusOnTheToolbar)
{
    historico(1, "MENSALIDADE", "E");
    desbravador(3, "Ana");
    lancamentos({{7, "E", "2024-03-10", "", "30", 1, 3}});
    abreTela();
    EXPECT_EQ(visiveis(), kNavegando);
    EXPECT_EQ(QApplication::focusWidget(), tela->pnControle);
    EXPECT_EQ(tela->imgSair->toolTip().toStdString(), "Sair do Sistema");
    EXPECT_EQ(tela->SpeedButton5->toolTip().toStdString(), "Cadastrar novo Histórico");
    EXPECT_EQ(tela->SpeedButton5->text(), "+");
    EXPECT_EQ(testkit::child<QLabel>(tela, "lbTipo")->text().toStdString(),
              "E - Entrada/A Receber S - Saída/A Pagar");
    EXPECT_EQ(tela->dtvencimento->text(), "10/03/2024");
    EXPECT_EQ(tela->DBLookupComboBox1->currentText(), "MENSALIDADE");
    EXPECT_EQ(tela->DBLookupComboBox4->currentText(), "Ana");
    EXPECT_FALSE(tela->pgto->isChecked());
    EXPECT_FALSE(tela->dtpagamento->isVisible());
    QStringList titulos;
    for (const ui::GridColumn& c : tela->DBGrid1->columns())
        titulos << c.title;
    EXPECT_EQ(titulos, (QStringList{"Código", "Desbravador", "Histórico", "Tipo", "Valor R$", "Lançamento",
                                    "Vencimento", "Pagamento", "Descrição"}));
    // Key 7 shows as "007" in the grid, padded to three digits.
    EXPECT_EQ(tela->DBGrid1->cellText(0, 0), "007");
}

// The only row has key 4, so the new one is stored as 5. Its entry date is the day the screen
// reports, 15/05/2024. The value typed as "45,50" is stored as 45.5, "e" is shown as "E", and the
// unticked box leaves dtPagamento null.
TEST_F(Ledger, ANewEntrySavedWithTheBoxUntickedIsStoredOpenWithTodayAsItsEntryDate)
{
    historico(1, "MENSALIDADE", "E");
    desbravador(3, "Ana");
    lancamentos({{4, "S", "2024-01-05", "2024-01-05", "12"}});
    abreTela();
    ScriptedDialogs script;
    clica("btnovo");
    EXPECT_EQ(DM->Lancamento->state(), ds::State::Insert);
    EXPECT_EQ(visiveis(), kEditando);
    EXPECT_EQ(QApplication::focusWidget(), tela->dtlancamento);
    EXPECT_EQ(tela->dtlancamento->text(), "15/05/2024");
    EXPECT_FALSE(tela->pgto->isChecked());
    EXPECT_FALSE(tela->dtpagamento->isVisible());

    digita(tela->dtvencimento, "10062024");
    digita(tela->DBEdit3, "45,50");
    digita(tela->DBEdit5, "e");
    EXPECT_EQ(tela->DBEdit5->text(), "E");
    tela->DBLookupComboBox1->setFocus();
    tela->DBLookupComboBox1->choose(1);
    tela->DBLookupComboBox4->choose(3);
    digita(tela->DBMemo1, "Taxa");
    script.answer(ui::Answer::Yes);
    clica("btSalvar");
    ASSERT_EQ(script.questionCount(), 1);
    EXPECT_EQ(script.lastQuestion().text.toStdString(), "Deseja salvar os dados digitados?");
    EXPECT_EQ(DM->Lancamento->state(), ds::State::Browse);
    EXPECT_EQ(QApplication::focusWidget(), tela->pnControle);
    EXPECT_EQ(
        ler("SELECT idLancamento, Tipo, dtLancamento, dtVencimento, dtPagamento, Valor, "
            "idLancamentoHistorico, idDesbravador, Descricao FROM tb_lancamento WHERE idLancamento = 5"),
        QStringList{"5|E|2024-05-15|2024-06-10|null|45.5|1|3|Taxa"});
}

// Saving an edit keeps key 41. The new row then takes 42, and because no value was typed it is
// stored with Valor null.
TEST_F(Ledger, EditingAnEntryKeepsItsKeyAndANewOneTakesTheNextKey)
{
    lancamentos({{41, "S", "2024-03-10", "", "30"}});
    abreTela();
    ScriptedDialogs script;
    clica("btEditar");
    EXPECT_EQ(visiveis(), kEditando);
    EXPECT_EQ(QApplication::focusWidget(), tela->dtlancamento);
    digita(tela->DBEdit3, "31,25");
    script.answer(ui::Answer::Yes);
    clica("btSalvar");
    EXPECT_EQ(visiveis(), kNavegando);
    clica("btnovo");
    digita(tela->dtvencimento, "01072024");
    digita(tela->DBEdit5, "S");
    script.answer(ui::Answer::Yes);
    clica("btSalvar");
    EXPECT_EQ(ler("SELECT idLancamento, Valor FROM tb_lancamento ORDER BY 1"),
              (QStringList{"41|31.25", "42|null"}));
    EXPECT_EQ(DM->LancamentoidLancamento->asInteger(), 42);
}

// Answering No to the save question stores nothing and leaves the data set in Insert with the
// editing buttons shown. Only a confirmed cancel goes back to browsing and the toolbar.
TEST_F(Ledger, SaveAnsweredNoStoresNothingAndStaysEditing)
{
    abreTela();
    ScriptedDialogs script;
    clica("btnovo");
    digita(tela->DBEdit5, "S");
    script.answer(ui::Answer::No);
    clica("btSalvar");
    EXPECT_EQ(DM->Lancamento->state(), ds::State::Insert);
    EXPECT_EQ(visiveis(), kEditando);
    EXPECT_TRUE(ler("SELECT idLancamento FROM tb_lancamento").isEmpty());
    script.answer(ui::Answer::Yes);
    clica("btCancelar");
    EXPECT_EQ(script.lastQuestion().text.toStdString(), "Deseja cancelar os dados digitados?");
    EXPECT_EQ(DM->Lancamento->state(), ds::State::Browse);
    EXPECT_EQ(QApplication::focusWidget(), tela->pnControle);
}

// An empty type and "X" are both refused with the same message, and a missing due date is refused
// with its own message. "S" and "E" with a due date are stored.
TEST_F(Ledger, AnEntryWithoutAKindTheTreasuryCountsOrWithoutDueDateIsNotStored)
{
    struct Caso {
        const char* tipo;
        const char* vencimento;
        const char* mensagem; // nullptr: stored
    };
    const Caso casos[] = {
        {"", "10062024", "Informe o tipo do lançamento: E (Entrada/A Receber) ou S (Saída/A Pagar)."},
        {"X", "10062024", "Informe o tipo do lançamento: E (Entrada/A Receber) ou S (Saída/A Pagar)."},
        {"S", "", "Informe a data de vencimento do lançamento."},
        {"S", "10062024", nullptr},
        {"E", "10062024", nullptr},
    };
    abreTela();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " / " + c.vencimento);
        // Each case starts from an empty table and a refreshed data set, so a row stored by an
        // earlier case cannot change the new key or the stored-row check.
        sql("DELETE FROM tb_lancamento");
        DM->Lancamento->refresh();
        ScriptedDialogs script;
        clica("btnovo");
        digita(tela->DBEdit3, "10");
        if (*c.tipo)
            digita(tela->DBEdit5, c.tipo);
        if (*c.vencimento)
            digita(tela->dtvencimento, c.vencimento);
        // The first answer is for the save question. A refused case also needs Ok for the warning,
        // which is why two questions are counted.
        script.answer(ui::Answer::Yes);
        if (c.mensagem)
            script.answer(ui::Answer::Ok);
        clica("btSalvar");
        if (c.mensagem) {
            ASSERT_EQ(script.questionCount(), 2);
            EXPECT_EQ(script.lastQuestion().text.toStdString(), c.mensagem);
            EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
            EXPECT_EQ(DM->Lancamento->state(), ds::State::Insert);
            EXPECT_TRUE(ler("SELECT idLancamento FROM tb_lancamento").isEmpty());
            // Cancels the refused insert so the next case starts from browsing.
            script.answer(ui::Answer::Yes);
            clica("btCancelar");
        } else {
            EXPECT_EQ(DM->Lancamento->state(), ds::State::Browse);
            EXPECT_EQ(ler("SELECT Tipo, dtVencimento FROM tb_lancamento"),
                      QStringList{QString::fromUtf8(c.tipo) + "|2024-06-10"});
        }
    }
}

// Ticking the box while editing stores today's date and unticking it stores null. Ticking while
// browsing only shows the date field and saves nothing. Each case checks the box and the date
// field's visibility after every click.
TEST_F(Ledger, ThePaymentBoxSetsClearsOrOnlyShowsThePaymentDate)
{
    struct Caso {
        const char* nome;
        const char* pagamento; // of row 1 at the start
        bool editar;
        QVector<bool> cliques; // box states after each click
        const char* gravado;   // dtPagamento stored after saving ("" when browsing: not saved)
    };
    const Caso casos[] = {
        {"ticked while editing", "", true, {true}, "2024-05-15"},
        {"ticked then unticked while editing", "", true, {true, false}, "null"},
        {"a paid row unticked while editing", "2024-02-01", true, {false}, "null"},
        {"a paid row ticked again while editing", "2024-02-01", true, {false, true}, "2024-05-15"},
        {"ticked while browsing", "", false, {true}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The screen and data module are rebuilt for each case, so state left by the previous
        // case's screen cannot carry over.
        delete screen_;
        LiberarDM();
        sql("DELETE FROM tb_lancamento");
        lancamentos({{1, "E", "2024-03-10", c.pagamento, "30"}, {2, "S", "2024-03-11", "2024-03-11", "5"}});
        abreTela();
        ScriptedDialogs script;
        if (c.editar) {
            clica("btEditar");
            EXPECT_EQ(QApplication::focusWidget(), tela->dtlancamento);
        }
        for (bool marcado : c.cliques) {
            marca(tela->pgto);
            EXPECT_EQ(tela->pgto->isChecked(), marcado);
            EXPECT_EQ(tela->dtpagamento->isVisible(), marcado);
        }
        if (c.editar) {
            script.answer(ui::Answer::Yes);
            clica("btSalvar");
            EXPECT_EQ(ler("SELECT dtPagamento FROM tb_lancamento WHERE idLancamento = 1"),
                      QStringList{QString::fromUtf8(c.gravado)});
        } else {
            EXPECT_EQ(DM->Lancamento->state(), ds::State::Browse);
            EXPECT_TRUE(tela->dtpagamento->text().remove('/').trimmed().isEmpty());
            // Moving to another row sets the box from that row again.
            DM->Lancamento->next();
            testkit::waitEvents();
            EXPECT_TRUE(tela->pgto->isChecked());
            EXPECT_EQ(tela->dtpagamento->text(), "11/03/2024");
            DM->Lancamento->prior();
            testkit::waitEvents();
            EXPECT_FALSE(tela->pgto->isChecked());
            EXPECT_FALSE(tela->dtpagamento->isVisible());
            EXPECT_EQ(ler("SELECT dtPagamento FROM tb_lancamento WHERE idLancamento = 1"),
                      QStringList{"null"});
        }
    }
}

// A row paid on 1900-01-01 counts as paid: the box is ticked and that date is shown.
TEST_F(Ledger, ARowHoldingTheOldNoDateShowsTheBoxTickedWithThatDate)
{
    lancamentos({{1, "E", "2024-03-10", "1900-01-01", "30"}});
    abreTela();
    EXPECT_TRUE(tela->pgto->isChecked());
    EXPECT_TRUE(tela->dtpagamento->isVisible());
    EXPECT_EQ(tela->dtpagamento->text(), "01/01/1900");
}

// Leaving the type field for the history combo filters the histories by the typed type. An empty
// type offers none, and a type of a single quote offers only the row stored with that type.
TEST_F(Ledger, EnteringTheHistoryListOffersTheHistoriesOfTheTypedKind)
{
    historico(1, "MENSALIDADE", "E");
    historico(2, "DOAÇÃO", "E");
    historico(3, "MATERIAL", "S");
    historico(4, "O'BRIEN", "'");
    abreTela();
    struct Caso {
        const char* tipo;
        QStringList oferecidos;
    };
    const Caso casos[] = {
        {"", {}},
        {"S", {"MATERIAL"}},
        {"E", {"MENSALIDADE", "DOAÇÃO"}},
        {"'", {"O'BRIEN"}},
    };
    ScriptedDialogs script;
    clica("btnovo");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        tela->DBEdit5->setFocus();
        tela->DBEdit5->selectAll();
        QTest::keyClick(tela->DBEdit5, Qt::Key_Delete);
        if (*c.tipo)
            testkit::typeText(tela->DBEdit5, QString::fromUtf8(c.tipo));
        QTest::keyClick(tela->DBEdit5, Qt::Key_Tab);
        testkit::waitEvents();
        EXPECT_EQ(QApplication::focusWidget(), tela->DBLookupComboBox1);
        EXPECT_TRUE(DM->LancamentoHistorico->filtered());
        EXPECT_EQ(historicosOferecidos(), c.oferecidos);
    }
    script.answer(ui::Answer::Yes);
    clica("btCancelar");
}

// The delete question shows the key as plain "7", not the padded "007" of the grid. No keeps both
// rows, and Yes removes the current row and returns focus to the toolbar.
TEST_F(Ledger, TheDeleteQuestionNamesThePlainKeyAndYesDeletesTheRow)
{
    lancamentos({{7, "E", "2024-03-10", "", "30"}, {8, "S", "2024-03-11", "", "5"}});
    abreTela();
    ScriptedDialogs script;
    script.answer(ui::Answer::No);
    clica("btApagar");
    ASSERT_EQ(script.questionCount(), 1);
    EXPECT_EQ(script.lastQuestion().text.toStdString(), "Deseja apagar o lancamento nº 7?");
    EXPECT_EQ(script.lastQuestion().caption.toStdString(), "Apagar Lançamento");
    EXPECT_EQ(script.lastQuestion().icon, ui::Icon::Exclamation);
    EXPECT_EQ(script.lastQuestion().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(ler("SELECT idLancamento FROM tb_lancamento"), (QStringList{"7", "8"}));
    script.answer(ui::Answer::Yes);
    clica("btApagar");
    EXPECT_EQ(ler("SELECT idLancamento FROM tb_lancamento"), QStringList{"8"});
    EXPECT_EQ(QApplication::focusWidget(), tela->pnControle);
}

// With no rows, delete asks nothing, stays browsing and leaves the table untouched.
TEST_F(Ledger, DeleteOnAnEmptyListAsksNothingAndDeletesNothing)
{
    abreTela();
    ASSERT_TRUE(DM->Lancamento->isEmpty());
    ScriptedDialogs script;
    clica("btApagar");
    EXPECT_EQ(script.questionCount(), 0);
    EXPECT_EQ(DM->Lancamento->state(), ds::State::Browse);
    EXPECT_EQ(ler("SELECT count(*) FROM tb_lancamento"), QStringList{"0"});
}

// The cash screen is opened and closed first by a modal handler that does nothing. The ledger
// opened afterwards still lists all four rows, paid or not, and a new unpaid entry (key 5) appears
// in the list after saving.
TEST_F(Ledger, AfterTheCurrentCashTheMenuLedgerListsEveryRowAndANewOpenEntryStaysInTheList)
{
    lancamentos({{1, "E", "2024-04-20", "2024-04-01", "10"},
                 {2, "S", "2024-03-01", "2024-03-02", "5"},
                 {3, "E", "2024-02-01", "", "8"},
                 {4, "E", "2024-01-01", "2024-06-01", "8"}});
    openModule();
    {
        ScriptedDialogs script;
        script.onModal([](QDialog& caixa) { Q_UNUSED(caixa); });
        AbreFinanceiroCaixa();
        testkit::waitEvents();
    }
    abreTela();
    EXPECT_EQ(chaves(tela->DBGrid1), (QStringList{"1", "2", "3", "4"}));
    ScriptedDialogs script;
    clica("btnovo");
    digita(tela->dtvencimento, "01062024");
    digita(tela->DBEdit5, "E");
    digita(tela->DBEdit3, "7");
    script.answer(ui::Answer::Yes);
    clica("btSalvar");
    EXPECT_EQ(ler("SELECT idLancamento, dtPagamento FROM tb_lancamento WHERE idLancamento = 5"),
              QStringList{"5|null"});
    testkit::waitEvents();
    EXPECT_EQ(chaves(tela->DBGrid1), (QStringList{"1", "2", "3", "4", "5"}));
}

// The plus button opens the history dialog modally. Its grid shows only the "E" histories both
// before and after a new "S" history is posted, while the table stores that history with the next
// key, 3.
TEST_F(Ledger, ThePlusOpensTheHistoryDialogOnTheEnteredKindAndANewOtherKindLeavesItsGrid)
{
    historico(1, "MENSALIDADE", "E");
    historico(2, "MATERIAL", "S");
    abreTela();
    ScriptedDialogs script;
    clica("btnovo");
    digita(tela->DBEdit5, "E");
    tela->DBLookupComboBox1->setFocus();
    testkit::waitEvents();

    QStringList antes, depois;
    script.onModal([&](QDialog& d) {
        auto* dialogo = qobject_cast<TfrmLancamentoHistorico*>(&d);
        ASSERT_NE(dialogo, nullptr);
        dialogo->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialogo));
        EXPECT_EQ(dialogo->size(), QSize(434, 384));
        EXPECT_EQ(dialogo->titlePanel()->caption().toStdString(), "Histórico de Lançamento");
        antes = descricoes(dialogo->grid());
        QTest::mouseClick(dialogo->navigator()->button(ui::NavButton::Insert), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), dialogo->DBEdit2);
        testkit::typeText(dialogo->DBEdit2, "LANCHE");
        dialogo->DBEdit3->setFocus();
        testkit::typeText(dialogo->DBEdit3, "S");
        QTest::mouseClick(dialogo->navigator()->button(ui::NavButton::Post), Qt::LeftButton);
        testkit::waitEvents();
        EXPECT_EQ(QApplication::focusWidget(), dialogo->titlePanel());
        depois = descricoes(dialogo->grid());
    });
    QTest::mouseClick(tela->SpeedButton5, Qt::LeftButton);
    testkit::waitEvents();
    EXPECT_EQ(script.modalCount(), 1);
    EXPECT_EQ(antes, QStringList{"MENSALIDADE"});
    EXPECT_EQ(depois, QStringList{"MENSALIDADE"});
    EXPECT_EQ(ler("SELECT idLancamentoHistorico, Descricao, Tipo FROM tb_lancamento_historico ORDER BY 1"),
              (QStringList{"1|MENSALIDADE|E", "2|MATERIAL|S", "3|LANCHE|S"}));
    script.answer(ui::Answer::Yes);
    clica("btCancelar");
}

// Closing the screen turns off the history filter but keeps its text, and leaves the ledger's own
// filter on.
TEST_F(Ledger, ClosingSwitchesOffTheHistoryFilterButLeavesTheLedgerAsItWas)
{
    historico(1, "MENSALIDADE", "E");
    abreTela();
    DM->LancamentoHistorico->setFilter("tipo = 'E'");
    DM->LancamentoHistorico->setFiltered(true);
    DM->Lancamento->setFilter("tipo = 'S'");
    DM->Lancamento->setFiltered(true);
    QTest::mouseClick(tela->imgSair, Qt::LeftButton);
    testkit::waitEvents();
    EXPECT_FALSE(tela->isVisible());
    EXPECT_FALSE(DM->LancamentoHistorico->filtered());
    EXPECT_EQ(DM->LancamentoHistorico->filter(), "tipo = 'E'");
    EXPECT_TRUE(DM->Lancamento->filtered());
}

// A focused edit gets a yellow base color, pure 255,255,0, and gets its earlier color back when
// focus moves to another edit.
TEST_F(Ledger, TheEditsTurnYellowWhileFocused)
{
    abreTela();
    const QColor normal = tela->DBEdit3->palette().color(QPalette::Base);
    tela->DBEdit3->setFocus();
    testkit::waitEvents();
    EXPECT_EQ(tela->DBEdit3->palette().color(QPalette::Base), QColor(255, 255, 0));
    tela->DBMemo1->setFocus();
    testkit::waitEvents();
    EXPECT_EQ(tela->DBEdit3->palette().color(QPalette::Base), normal);
    EXPECT_EQ(tela->DBMemo1->palette().color(QPalette::Base), QColor(255, 255, 0));
}

} // namespace
