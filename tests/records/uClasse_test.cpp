// The classes screen driven by keys and mouse, checked on the database file: what only this
// screen does (what it shares with the emblems and specialties screens is in
// progress_screens_test.cpp).
#include "ProgressoTelas.h"

using testkit::ScriptedDialogs;

namespace {

class Classes : public progressotest::TelaDeProgresso<TfrmClasse> {
  public:
    // Enters the class combo as the user does, by tabbing from the class-type combo.
    void entraNaClasse() { passaComTab(tela->DBLookupComboBox2, tela->DBLookupComboBox3); }
};

TEST_F(Classes, OpensAtItsDesignedWidth)
{
    abre();
    EXPECT_EQ(tela->width(), 885);
}

TEST_F(Classes, TheClassComboListsOnlyTheClassesOfTheTypeChosenLast)
{
    abre();
    escolheMembro("Ana Souza");
    clica("btnovo");
    EXPECT_EQ(QApplication::focusWidget(), tela->DBLookupComboBox2);
    const struct {
        const char* tipo;
        QStringList classes;
    } casos[] = {
        {"Classes Regulares", {"Amigo", "Companheiro", "Excursionista", "Guia", "Pesquisador", "Pioneiro"}},
        {"Classes de Liderança", {"Líder", "Líder Master", "Líder Master Avançado"}},
        {"Treinamento", {"Treinamento Básico para Diretoria"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        escolhePorTeclado(tela->DBLookupComboBox2, QString::fromUtf8(c.tipo));
        entraNaClasse();
        testkit::waitEvents();
        EXPECT_EQ(entradas(tela->DBLookupComboBox3), c.classes);
    }
    EXPECT_TRUE(DM->Classe->filtered());
    EXPECT_EQ(DM->Classe->filter(), "idClasseTipo = 5");
}

TEST_F(Classes, AClassSavedWithoutInvestitureIsInProgressAndItsDateTypedInTheListIsStoredOnEnter)
{
    semeia();
    abre();
    escolheMembro("Bruno Lima");
    clica("btnovo");
    P::preencheLinha(*this);
    respondeAoClicar("btSalvar", ui::Answer::Yes);
    EXPECT_EQ(linhas().last(), "9|7|2|2024-02-01|null");
    EXPECT_TRUE(visivel("pnConsulta"));
    // Rows of other types keep their names while the class list is narrowed.
    EXPECT_EQ(celulas(tela->DBGrid1),
              (QStringList{"Amigo|01/03/2023|20/11/2023", "Líder|10/02/2024|", "Companheiro|01/02/2024|"}));

    digitaNaCelula(tela->DBGrid1, 2, 2, "15052024");
    EXPECT_EQ(linhas().last(), "9|7|2|2024-02-01|2024-05-15");
    EXPECT_EQ(DM->DesbravadorClasse->state(), ds::State::Browse);
    EXPECT_EQ(vivos({"btnovo", "btApagar"}), (QStringList{"btnovo", "btApagar"}));
}

} // namespace
