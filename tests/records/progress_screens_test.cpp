// What the three member-progress screens (classes, emblems, specialties) do alike, run once for
// each of them.
#include "ProgressoFixture.h"
#include "records/uClasse.h"
#include "records/uEmblemas.h"
#include "records/uEspecialidade.h"

using testkit::ScriptedDialogs;

namespace {

// How the menu opens each screen, the pointer it keeps to it, and how it lets it go: released
// by the opening itself, or deleting itself once closed.
template <typename Tela> struct Menu;
template <> struct Menu<TfrmClasse> {
    static void abre() { AbreClasse(); }
    static QPointer<TfrmClasse>& aberta() { return frmClasse; }
    static constexpr bool seApagaAoFechar = false;
};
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

template <typename Tela> class TelasDeProgresso : public progressotest::ProgressoFolder<Tela> {
};
using Telas = ::testing::Types<TfrmClasse, TfrmEmblema, TfrmEspecialidade>;
TYPED_TEST_SUITE(TelasDeProgresso, Telas);

TYPED_TEST(TelasDeProgresso, OpenedFromTheMenuAsAFreshScreenReleasedAfterwards)
{
    this->openModule();
    ScriptedDialogs dialogos;
    QPointer<TypeParam> aberta;
    dialogos.onModal([&](QDialog& d) {
        aberta = qobject_cast<TypeParam*>(&d);
        ASSERT_NE(aberta, nullptr);
        EXPECT_EQ(Menu<TypeParam>::aberta().data(), aberta.data());
        if (Menu<TypeParam>::seApagaAoFechar) {
            EXPECT_TRUE(d.testAttribute(Qt::WA_DeleteOnClose));
        }
    });
    Menu<TypeParam>::abre();
    if (Menu<TypeParam>::seApagaAoFechar) {
        testkit::waitEvents();
    } else {
        // Released by the opening itself, before any event runs.
        EXPECT_TRUE(Menu<TypeParam>::aberta().isNull());
    }
    EXPECT_TRUE(aberta.isNull());
}

} // namespace
