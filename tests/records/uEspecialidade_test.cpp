// The specialties screen driven by keys and mouse, checked on the database file.
#include "ProgressoFixture.h"
#include "data/uTabelas.h"
#include "records/uEspecialidade.h"

using testkit::ScriptedDialogs;

namespace {

const QStringList kBotoesConsulta = {"btnovo", "btVisualizar", "btApagar"};

class Especialidades : public progressotest::ProgressoFolder<TfrmEspecialidade> {
  public:
    // Bruno (7) has two specialties of different areas: Caligrafia (9, area 2, concluded) and
    // Alfabetização (1, area 1, in progress).
    void especialidadesDoBruno()
    {
        sql({"INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
             "idEspecialidade, dtInicio, dtInvestidura) VALUES (4, 7, 9, '2024-02-01', '2024-03-10')",
             "INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
             "idEspecialidade, dtInicio, dtInvestidura) VALUES (5, 7, 1, '2024-04-02', NULL)",
             "INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
             "idEspecialidade, dtInicio, dtInvestidura) VALUES (6, 3, 2, '2024-01-05', NULL)"});
    }
    void escolheMembro(const QString& nome) { escolhePorTeclado(tela->DBLookupComboBox4, nome); }
    QStringList linhas()
    {
        return gravado("SELECT idDesbravadorEspecialidade, idDesbravador, idEspecialidade, dtInicio, "
                       "dtInvestidura FROM tb_desbravador_especialidade ORDER BY idDesbravadorEspecialidade");
    }
};

TEST_F(Especialidades, BeforeAnyMemberIsPickedTheListIsEmptyAndDeleteAndPrintAreGreyed)
{
    especialidadesDoBruno();
    abre();
    EXPECT_TRUE(visivel("pnConsulta"));
    EXPECT_FALSE(visivel("pnCadastro"));
    EXPECT_EQ(DM->DesbravadorEspecialidade->filter(), "idDesbravador = 0");
    EXPECT_TRUE(DM->DesbravadorEspecialidade->filtered());
    EXPECT_EQ(tela->DBGrid2->model()->rowCount(), 0);
    EXPECT_EQ(vivos(kBotoesConsulta), QStringList{"btnovo"});
    EXPECT_TRUE(visivel("btApagarOff"));
    EXPECT_TRUE(visivel("btVisualizarOff"));
    EXPECT_TRUE(tela->foto->isEmpty());
    EXPECT_EQ(tela->DBLookupComboBox4->currentText(), "");
    EXPECT_EQ(entradas(tela->DBLookupComboBox4), (QStringList{"Ana Souza", "Bruno Lima", "Carla Dias"}));
}

} // namespace
