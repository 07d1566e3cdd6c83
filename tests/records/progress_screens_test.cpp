// What the three member-progress screens (classes, emblems, specialties) do alike, run once for
// each of them; what differs from screen to screen stands in its Progresso<Tela>.
#include "ProgressoTelas.h"
#include "platform/ui/ErrorGuard.h"

using testkit::ScriptedDialogs;

namespace {

// How the menu opens each screen, the pointer it keeps to it, and how it lets it go: released
// by the opening itself, or deleting itself once closed.
template <typename Tela> struct Menu;
// The class screen is released by the opening itself, so right after abre() returns its pointer is
// expected to be null already.
template <> struct Menu<TfrmClasse> {
    static void abre() { AbreClasse(); }
    static QPointer<TfrmClasse>& aberta() { return frmClasse; }
    static constexpr bool seApagaAoFechar = false;
};
// The emblem screen carries Qt::WA_DeleteOnClose, so closing it only schedules its deletion and
// the test must let events run before its pointer goes null.
template <> struct Menu<TfrmEmblema> {
    static void abre() { AbreEmblema(); }
    static QPointer<TfrmEmblema>& aberta() { return frmEmblema; }
    static constexpr bool seApagaAoFechar = true;
};
template <> struct Menu<TfrmEspecialidade> {
    static void abre() { AbreEspecialidade(); }
    static QPointer<TfrmEspecialidade>& aberta() { return frmEspecialidade; }
    static constexpr bool seApagaAoFechar = false;
};

// While a row is entered, on every screen.
const QStringList kVivosEmEntrada = {"btSalvar", "btCancelar"};

// Empty on purpose: every helper comes from TelaDeProgresso<Tela>, and the class only gives the
// typed suite a name so each test below runs once per screen in Telas.
template <typename Tela> class TelasDeProgresso : public progressotest::TelaDeProgresso<Tela> {
};
template <typename Tela> using Progresso = progressotest::Progresso<Tela>;
using progressotest::Escolha;
using Telas = ::testing::Types<TfrmClasse, TfrmEmblema, TfrmEspecialidade>;
// Each TYPED_TEST runs three times, with TypeParam set to each of the three screens in turn.
TYPED_TEST_SUITE(TelasDeProgresso, Telas);

TYPED_TEST(TelasDeProgresso, OpenedFromTheMenuAsAFreshScreenReleasedAfterwards)
{
    this->openModule();
    ScriptedDialogs dialogos;
    QPointer<TypeParam> aberta;
    // The callback runs while the screen is up as a modal dialog, the only moment it can be
    // caught. An ASSERT failing inside the lambda returns from the lambda only, not from the test.
    dialogos.onModal([&](QDialog& d) {
        aberta = qobject_cast<TypeParam*>(&d);
        ASSERT_NE(aberta, nullptr);
        EXPECT_EQ(Menu<TypeParam>::aberta().data(), aberta.data());
        if (Menu<TypeParam>::seApagaAoFechar) {
            EXPECT_TRUE(d.testAttribute(Qt::WA_DeleteOnClose));
        }
    });
    // Once this returns, the screen must be gone or about to go. The QPointer caught in the
    // callback is what proves it.
    Menu<TypeParam>::abre();
    // WA_DeleteOnClose deletes through a deferred deletion, so the pending events have to be
    // processed before the object is really destroyed.
    if (Menu<TypeParam>::seApagaAoFechar) {
        testkit::waitEvents();
    } else {
        // Released by the opening itself, before any event runs.
        EXPECT_TRUE(Menu<TypeParam>::aberta().isNull());
    }
    // A QPointer nulls itself only when the QObject is destroyed, so this proves the screen was
    // deleted, not merely hidden.
    EXPECT_TRUE(aberta.isNull());
}

TYPED_TEST(TelasDeProgresso, OpensBrowsingAnEmptyListBeforeAnyMemberIsPicked)
{
    using P = Progresso<TypeParam>;
    // Rows are seeded, but none may show: until a member is picked, the filter matches id 0, which
    // no member has.
    this->semeia();
    this->abre();
    this->confereEntrada(false);
    EXPECT_TRUE(P::linhas()->filtered());
    EXPECT_EQ(P::linhas()->filter(), "idDesbravador = 0");
    EXPECT_EQ(P::grade(this->tela)->model()->rowCount(), 0);
    // vivos returns those of the named widgets that are live. On an empty list it must match the
    // screen's own P::vivosSemLinhas.
    EXPECT_EQ(this->vivos(P::barra), P::vivosSemLinhas);
    // Every widget in P::cinzasSemLinhas must count as live here, so the returned list equals the
    // whole input.
    EXPECT_EQ(this->vivos(P::cinzasSemLinhas), P::cinzasSemLinhas);
    EXPECT_TRUE(this->tela->foto->isEmpty());
    EXPECT_EQ(P::membro(this->tela)->currentText(), "");
    // The picker already lists the three seeded members in this order, even though its current
    // text is empty.
    EXPECT_EQ(this->entradas(P::membro(this->tela)), (QStringList{"Ana Souza", "Bruno Lima", "Carla Dias"}));
}

TYPED_TEST(TelasDeProgresso, PickingAMemberListsItsRowsAndShowsItsPhoto)
{
    using P = Progresso<TypeParam>;
    this->semeia();
    // The two photos get different sizes so the size shown tells which file was loaded: 30x40 for
    // Bruno's own photo, 50x50 for the shared fallback.
    this->arquivo("img/dbv/007.jpg", progressotest::jpegOf(QSize(30, 40), Qt::blue));
    this->arquivo("img/dbv/semfoto.jpg", progressotest::jpegOf(QSize(50, 50), Qt::gray));
    this->abre();
    // P::escolhas is each screen's own table of a member to pick and the grid rows expected for
    // that member.
    for (const Escolha& c : P::escolhas) {
        SCOPED_TRACE(c.membro.toStdString());
        this->escolheMembro(c.membro);
        EXPECT_EQ(DM->DesbravadorNome->asString(), c.membro);
        EXPECT_EQ(this->celulas(P::grade(this->tela)), c.lista);
        EXPECT_EQ(this->vivos(P::barra), c.lista.isEmpty() ? P::vivosSemLinhas : P::vivosComLinhas);
        // Only Bruno has a photo of his own.
        const QSize foto = c.membro == "Bruno Lima" ? QSize(30, 40) : QSize(50, 50);
        // Every photo widget named in P::fotos must show the same picture.
        for (const QString& nome : P::fotos)
            EXPECT_EQ(this->tamanho(nome), foto) << nome.toStdString();
    }
    // The filter keeps the id of the last member picked in P::escolhas, which here is 3.
    EXPECT_EQ(P::linhas()->filter(), "idDesbravador = 3");
}

TYPED_TEST(TelasDeProgresso, NewWaitsForAMemberChosenOnTheScreenAndSavesTheRowAsThatMembers)
{
    using P = Progresso<TypeParam>;
    // Nothing is seeded here, so every member starts with no rows.
    this->abre();
    // "Novo" while the screen's picker shows nothing, though another screen left the members on
    // Bruno: refused with its message, no row started.
    ASSERT_TRUE(DM->Desbravador->locate(QStringLiteral("idDesbravador"), 7));
    // respondeAoClicar clicks the button, answers the dialog that comes up, and returns the
    // question that was shown.
    const ui::Question recusa = this->respondeAoClicar("btnovo", ui::Answer::Ok);
    EXPECT_EQ(recusa.text, "Selecione primeiro o desbravador.");
    EXPECT_EQ(recusa.caption, "Desbravador não Informado");
    EXPECT_EQ(recusa.icon, ui::Icon::Exclamation);
    EXPECT_EQ(P::linhas()->state(), ds::State::Browse);
    this->confereEntrada(false);

    this->escolheMembro("Carla Dias");
    EXPECT_EQ(this->vivos(P::barra), P::vivosSemLinhas);
    this->clica("btnovo");
    EXPECT_EQ(P::linhas()->state(), ds::State::Insert);
    // P::focoNoNovo gives each screen's first entry widget, where "Novo" must put the focus.
    EXPECT_EQ(QApplication::focusWidget(), P::focoNoNovo(this->tela));
    this->confereEntrada(true);
    EXPECT_EQ(this->vivos(P::barra), kVivosEmEntrada);
    // P::preencheLinha fills in the new row's fields the way each screen needs.
    P::preencheLinha(*this);

    const ui::Question salvar = this->respondeAoClicar("btSalvar", ui::Answer::Yes);
    EXPECT_EQ(salvar.text, "Deseja salvar os dados digitados?");
    EXPECT_EQ(salvar.caption, "Salvar Informações");
    EXPECT_EQ(salvar.icon, ui::Icon::Question);
    EXPECT_EQ(salvar.buttons, ui::Buttons::YesNo);
    // this->linhas() reads what is stored. Since nothing was seeded, the only stored row is the
    // one just saved.
    EXPECT_EQ(this->linhas(), QStringList{P::linhaNovaDaCarla});
    EXPECT_EQ(P::linhas()->state(), ds::State::Browse);
    this->confereEntrada(false);
    // The grid shows the same row in its own format, P::linhaNovaNaLista, which differs from the
    // stored form.
    EXPECT_EQ(this->celulas(P::grade(this->tela)), QStringList{P::linhaNovaNaLista});
    EXPECT_EQ(this->vivos(P::barra), P::vivosComLinhas);
}

TYPED_TEST(TelasDeProgresso, SaveOrCancelAnsweredNoKeepsTheRowInEntryAndCancelAnsweredYesDropsIt)
{
    using P = Progresso<TypeParam>;
    this->abre();
    this->escolheMembro("Ana Souza");
    // P::comecaLinha starts an unsaved row in each screen's own way.
    P::comecaLinha(*this);
    // The steps run in order against the same row. The first two leave it in Insert, so the third
    // one still has a row to cancel.
    const struct {
        const char* botao;
        ui::Answer resposta;
        const char* texto;
        const char* titulo;
        ui::Icon icone;
    } passos[] = {
        {"btSalvar", ui::Answer::No, "Deseja salvar os dados digitados?", "Salvar Informações",
         ui::Icon::Question},
        {"btCancelar", ui::Answer::No, "Deseja cancelar os dados digitados?", "Cancelar Edição",
         ui::Icon::Exclamation},
        {"btCancelar", ui::Answer::Yes, "Deseja cancelar os dados digitados?", "Cancelar Edição",
         ui::Icon::Exclamation},
    };
    for (const auto& p : passos) {
        const bool cancelou = p.resposta == ui::Answer::Yes;
        SCOPED_TRACE(std::string(p.botao) + (cancelou ? " Yes" : " No"));
        const ui::Question q = this->respondeAoClicar(p.botao, p.resposta);
        EXPECT_EQ(q.text, QString::fromUtf8(p.texto));
        EXPECT_EQ(q.caption, QString::fromUtf8(p.titulo));
        EXPECT_EQ(q.icon, p.icone);
        EXPECT_EQ(q.buttons, ui::Buttons::YesNo);
        // Only Yes to cancelling ends the entry. No to saving and No to cancelling both keep the
        // row in Insert.
        EXPECT_EQ(P::linhas()->state(), cancelou ? ds::State::Browse : ds::State::Insert);
        this->confereEntrada(!cancelou);
        EXPECT_EQ(this->vivos(P::barra), cancelou ? P::vivosSemLinhas : kVivosEmEntrada);
        // Nothing is stored at any step: No to saving skips the post, and Yes to cancelling drops
        // the row.
        EXPECT_TRUE(this->linhas().isEmpty());
    }
}

TYPED_TEST(TelasDeProgresso, DeleteNamesTheMemberAndDeletesTheRowSelectedInTheList)
{
    using P = Progresso<TypeParam>;
    this->semeia();
    this->abre();
    this->escolheMembro("Bruno Lima");
    // Row index 1, the second row of Bruno's list, is selected so the deletion targets it.
    this->clicaLinha(P::grade(this->tela), 1);
    const struct {
        ui::Answer resposta;
        QStringList depois;
        QStringList vivos;
    } passos[] = {
        {ui::Answer::No, this->linhas(), P::vivosComLinhas},
        {ui::Answer::Yes, P::aposApagarUma, P::vivosComLinhas},
        // The member's last row gone: what shows on an empty list.
        {ui::Answer::Yes, P::aposApagarAsDuas, P::vivosSemLinhas},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.resposta == ui::Answer::No ? "No" : p.depois.join(", ").toStdString());
        const ui::Question q = this->respondeAoClicar("btApagar", p.resposta);
        EXPECT_EQ(q.text, P::perguntaApagar);
        EXPECT_EQ(q.caption, P::tituloApagar);
        EXPECT_EQ(q.icon, ui::Icon::Exclamation);
        EXPECT_EQ(q.buttons, ui::Buttons::YesNo);
        EXPECT_EQ(this->linhas(), p.depois);
        EXPECT_EQ(this->vivos(P::barra), p.vivos);
        // P::focoAposApagar may be null for a screen with no focus target, so the focus is only
        // checked where one is given.
        if (p.resposta == ui::Answer::Yes && P::focoAposApagar(this->tela)) {
            EXPECT_EQ(QApplication::focusWidget(), P::focoAposApagar(this->tela));
        }
    }
}

TYPED_TEST(TelasDeProgresso, ClosingSwitchesTheFilterOffAndDropsARowNotSaved)
{
    using P = Progresso<TypeParam>;
    this->semeia();
    const QStringList semeadas = this->linhas();
    this->abre();
    this->escolheMembro("Bruno Lima");
    P::comecaLinha(*this);
    // P::fechar names each screen's close control. Answering No to the save question refuses to
    // save the unsaved row.
    const ui::Question q = this->respondeAoClicar(P::fechar, ui::Answer::No);
    EXPECT_EQ(q.text, "Deseja salvar os dados digitados?");
    EXPECT_FALSE(this->tela->isVisible());
    // After closing, the filter is switched off, but its text and the member dataset's current
    // name are left as each screen sets them in P::filtroAoFechar and P::membroAoFechar.
    EXPECT_FALSE(P::linhas()->filtered());
    EXPECT_EQ(P::linhas()->filter(), P::filtroAoFechar);
    EXPECT_EQ(DM->DesbravadorNome->asString(), P::membroAoFechar);
    P::confereCatalogoAoFechar();
    // The row never saved is not stored by the filter switch.
    EXPECT_EQ(P::linhas()->state(), ds::State::Browse);
    EXPECT_EQ(this->linhas(), semeadas);
}

// As the program's error guard does: an error raised by what the user did is shown, and the user
// carries on.
template <typename F> void comoOGuarda(F passo)
{
    try {
        passo();
    } catch (const std::exception& erro) {
        ui::showError(ui::errorText(erro));
    }
}

// A date typed into a cell that is no date is refused; closing then, with Yes to the save
// question, cannot save it either: the screen stays open and says why, with the date as typed,
// and nothing is stored. Mended, the date is saved on closing.
TYPED_TEST(TelasDeProgresso, AnInvalidDateCellThenCloseAndYesKeepsTheScreenOpenWithTheMessage)
{
    using P = Progresso<TypeParam>;
    this->semeia();
    const QStringList semeadas = this->linhas();
    this->abre();
    this->escolheMembro("Bruno Lima");
    ui::DBGrid* grade = P::grade(this->tela);
    const char* const mensagem = "'31/02/2026' não é uma data válida.";
    {
        ScriptedDialogs dialogos;
        dialogos.answer(ui::Answer::Ok);
        // "31022026" is typed into row 1's conclusion cell. February has no 31st, so the cell
        // refuses it, and the message quotes the date with slashes as it was typed.
        comoOGuarda([&] { this->digitaNaCelula(grade, 1, P::colunaConclusao, "31022026"); });
        ASSERT_EQ(dialogos.questionCount(), 1);
        EXPECT_EQ(dialogos.lastQuestion().text.toStdString(), mensagem);
    }
    // The close is tried twice to show that a failed save leaves the screen in the same state, so
    // a second close fails the same way.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        ScriptedDialogs dialogos;
        // The answers are used in order: Yes to the save question, then Ok to the error message
        // that follows.
        dialogos.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
        comoOGuarda([&] { this->clica(P::fechar); });
        ASSERT_EQ(dialogos.questionCount(), 2);
        EXPECT_EQ(dialogos.questions()[0].text.toStdString(), "Deseja salvar os dados digitados?");
        EXPECT_EQ(dialogos.lastQuestion().text.toStdString(), mensagem);
        EXPECT_TRUE(this->tela->isVisible());
        // The cell is still being edited, and the focus is back on its line editor with the bad
        // date as typed.
        EXPECT_TRUE(P::linhas()->isEditing());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), "31/02/2026");
        EXPECT_EQ(this->linhas(), semeadas);
    }
    // Mended, it is saved on closing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    this->digitaNoFoco("28022026");
    ScriptedDialogs dialogos;
    dialogos.answer(ui::Answer::Yes);
    this->clica(P::fechar);
    EXPECT_FALSE(this->tela->isVisible());
    // The count stays the same because the mended date replaces a seeded row's date instead of
    // adding a row. Exactly one stored row ends with that date.
    EXPECT_EQ(this->linhas().size(), semeadas.size());
    EXPECT_EQ(this->linhas().filter("|2026-02-28").size(), 1);
}

} // namespace
