#pragma once
// The three member-progress screens (classes, emblems, specialties) side by side: each
// screen's rows, controls, pictures and texts in its Progresso<Tela>, and a fixture that drives
// any of them through those.
#include "ProgressoFixture.h"
#include "data/uTabelas.h"
#include "records/uClasse.h"
#include "records/uEmblemas.h"
#include "records/uEspecialidade.h"

#include <vector>

namespace progressotest {

template <typename Tela> using Pasta = ProgressoFolder<Tela>;

// A member picked and the list the screen shows for it.
struct Escolha {
    QString membro;
    QStringList lista;
};

// Each screen's rows, controls and texts. Bruno (7) has two rows on every screen; the second
// one listed is the one deleted first.
template <typename Tela> struct Progresso;

template <> struct Progresso<TfrmClasse> {
    // Bruno: Amigo (1, regular, invested) and Líder (13, leadership, in progress).
    static inline const QStringList semente = {
        "INSERT INTO tb_desbravador_classe (idDesbravadorClasse, idDesbravador, idClasse, dtInicio, "
        "dtInvestidura) VALUES (2, 7, 1, '2023-03-01', '2023-11-20')",
        "INSERT INTO tb_desbravador_classe (idDesbravadorClasse, idDesbravador, idClasse, dtInicio, "
        "dtInvestidura) VALUES (8, 7, 13, '2024-02-10', NULL)"};
    static inline const QString gravadas =
        "SELECT idDesbravadorClasse, idDesbravador, idClasse, dtInicio, "
        "dtInvestidura FROM tb_desbravador_classe ORDER BY idDesbravadorClasse";
    static ds::DataSet* linhas() { return DM->DesbravadorClasse; }
    static ui::DBLookupComboBox* membro(TfrmClasse* t) { return t->DBLookupComboBox1; }
    static ui::DBGrid* grade(TfrmClasse* t) { return t->DBGrid1; }
    static constexpr int colunaConclusao = 2; // "Investidura"
    // The picker only narrows the list: it writes into no row, not even a new one.
    static ds::DataSource* membroGravadoEmEntrada(TfrmClasse*) { return nullptr; }

    // Shown while browsing, shown while a row is entered; the toolbar's pictures.
    static inline const QStringList consulta = {"pnConsulta"};
    static inline const QStringList entrada = {"pnCadastro"};
    static inline const QStringList barra = {"btnovo", "btSalvar", "btCancelar", "btApagar"};
    // The toolbar's live pictures while browsing a list with rows, or an empty one, and the
    // greyed twins shown on an empty one.
    static inline const QStringList vivosComLinhas = {"btnovo", "btApagar"};
    static inline const QStringList vivosSemLinhas = {"btnovo"};
    static inline const QStringList cinzasSemLinhas = {"btApagarOff"};
    // The member's photo, and the close picture.
    static inline const QStringList fotos = {"foto"};
    static inline const QString fechar = "imgFechar";
    static QWidget* focoNoNovo(TfrmClasse* t) { return t->DBLookupComboBox2; }
    static QWidget* focoAposApagar(TfrmClasse* t) { return t->pnBotoes; }

    // Classes of every type are listed.
    static inline const std::vector<Escolha> escolhas = {
        {"Bruno Lima", {"Amigo|01/03/2023|20/11/2023", "Líder|10/02/2024|"}},
        {"Carla Dias", {}},
        {"Ana Souza", {}},
    };

    // A row filled whole, its class reached by Tab from its type; saved, it is in progress.
    static void preencheLinha(Pasta<TfrmClasse>& f)
    {
        escolheClasse(f, "Classes Regulares", "Companheiro");
        f.tela->DBEdit7->setFocus();
        testkit::typeText(f.tela->DBEdit7, "01022024");
    }
    static inline const QString linhaNovaDaCarla = "1|12|2|2024-02-01|null";
    static inline const QString linhaNovaNaLista = "Companheiro|01/02/2024|";
    // A row begun and not saved.
    static void comecaLinha(Pasta<TfrmClasse>& f)
    {
        f.clica("btnovo");
        escolheClasse(f, "Classes Avançadas", "Guia de Exploração");
    }
    // The type, then the class reached from it by Tab, as the user does.
    static void escolheClasse(Pasta<TfrmClasse>& f, const QString& tipo, const QString& classe)
    {
        f.escolhePorTeclado(f.tela->DBLookupComboBox2, tipo);
        f.passaComTab(f.tela->DBLookupComboBox2, f.tela->DBLookupComboBox3);
        f.escolhePorTeclado(f.tela->DBLookupComboBox3, classe);
    }

    static inline const QString perguntaApagar =
        "Deseja apagar as informações de Classe do Desbravador Bruno Lima ?";
    static inline const QString tituloApagar = "Excluir Classe";
    static inline const QStringList aposApagarUma = {"2|7|1|2023-03-01|2023-11-20"};
    static inline const QStringList aposApagarAsDuas = {};

    // Both filters go off and keep their texts.
    static inline const QString filtroAoFechar = "idDesbravador = 7";
    static inline const QString membroAoFechar = "Bruno Lima";
    static void confereCatalogoAoFechar()
    {
        EXPECT_FALSE(DM->Classe->filtered());
        EXPECT_EQ(DM->Classe->filter(), "idClasseTipo = 2");
    }
};

template <> struct Progresso<TfrmEmblema> {
    // Bruno: Lenço (1) and Medalha de Ouro (2); Ana: Insígnia de Excelência (5).
    static inline const QStringList semente = {
        "INSERT INTO tb_desbravador_emblema (idDesbravadorEmblema, idDesbravador, idEmblema, "
        "dtInvestidura) VALUES (3, 7, 1, '2023-10-01')",
        "INSERT INTO tb_desbravador_emblema (idDesbravadorEmblema, idDesbravador, idEmblema, "
        "dtInvestidura) VALUES (4, 7, 2, '2024-03-15')",
        "INSERT INTO tb_desbravador_emblema (idDesbravadorEmblema, idDesbravador, idEmblema, "
        "dtInvestidura) VALUES (5, 3, 5, '2024-04-20')"};
    static inline const QString gravadas =
        "SELECT idDesbravadorEmblema, idDesbravador, idEmblema, dtInvestidura "
        "FROM tb_desbravador_emblema ORDER BY idDesbravadorEmblema";
    static ds::DataSet* linhas() { return DM->DesbravadorEmblema; }
    static ui::DBLookupComboBox* membro(TfrmEmblema* t) { return t->DBLookupComboBox1; }
    static ui::DBGrid* grade(TfrmEmblema* t) { return t->DBGrid1; }
    static constexpr int colunaConclusao = 1; // "Data Investidura"
    // The member combo is the new row's member while a row is entered.
    static ds::DataSource* membroGravadoEmEntrada(TfrmEmblema* t) { return t->ds; }

    // No panels: the entry controls show over the list. Delete stays live on an empty list.
    static inline const QStringList consulta = {};
    static inline const QStringList entrada = {"DBLookupComboBox3", "DBEdit2"};
    static inline const QStringList barra = {"btnovo", "btSalvar", "btCancelar", "btApagar"};
    static inline const QStringList vivosComLinhas = {"btnovo", "btApagar"};
    static inline const QStringList vivosSemLinhas = {"btnovo", "btApagar"};
    static inline const QStringList cinzasSemLinhas = {};
    static inline const QStringList fotos = {"foto"};
    static inline const QString fechar = "imgSair";
    static QWidget* focoNoNovo(TfrmEmblema* t) { return t->DBLookupComboBox1; }
    static QWidget* focoAposApagar(TfrmEmblema* t) { return t->pnControle; }

    static inline const std::vector<Escolha> escolhas = {
        {"Bruno Lima", {"Lenço|01/10/2023", "Medalha de Ouro|15/03/2024"}},
        {"Carla Dias", {}},
        {"Ana Souza", {"Insígnia de Excelência|20/04/2024"}},
    };

    static void preencheLinha(Pasta<TfrmEmblema>& f)
    {
        f.escolhePorTeclado(f.tela->DBLookupComboBox3, "Lenço");
        f.tela->DBEdit2->setFocus();
        testkit::typeText(f.tela->DBEdit2, "01052024");
    }
    static inline const QString linhaNovaDaCarla = "1|12|1|2024-05-01";
    static inline const QString linhaNovaNaLista = "Lenço|01/05/2024";
    // Ana is chosen before Novo: the row begun is hers.
    static void comecaLinha(Pasta<TfrmEmblema>& f)
    {
        f.escolhePorTeclado(f.tela->DBLookupComboBox1, "Ana Souza");
        f.clica("btnovo");
        preencheLinha(f);
    }

    static inline const QString perguntaApagar =
        "Deseja apagar as informações de Emblema do Desbravador Bruno Lima ?";
    static inline const QString tituloApagar = "Excluir Emblema";
    static inline const QStringList aposApagarUma = {"3|7|1|2023-10-01", "5|3|5|2024-04-20"};
    static inline const QStringList aposApagarAsDuas = {"5|3|5|2024-04-20"};

    // The list was narrowed to no member for the row begun.
    static inline const QString filtroAoFechar = "idDesbravador = 0";
    static inline const QString membroAoFechar = "Ana Souza";
    static void confereCatalogoAoFechar() {}
};

template <> struct Progresso<TfrmEspecialidade> {
    // Bruno: Caligrafia (9, area 2, concluded) and Alfabetização (1, area 1, in progress);
    // Ana: Alívio da Fome (2, in progress).
    static inline const QStringList semente = {
        "INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
        "idEspecialidade, dtInicio, dtInvestidura) VALUES (4, 7, 9, '2024-02-01', '2024-03-10')",
        "INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
        "idEspecialidade, dtInicio, dtInvestidura) VALUES (5, 7, 1, '2024-04-02', NULL)",
        "INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
        "idEspecialidade, dtInicio, dtInvestidura) VALUES (6, 3, 2, '2024-01-05', NULL)"};
    static inline const QString gravadas =
        "SELECT idDesbravadorEspecialidade, idDesbravador, idEspecialidade, dtInicio, "
        "dtInvestidura FROM tb_desbravador_especialidade ORDER BY idDesbravadorEspecialidade";
    static ds::DataSet* linhas() { return DM->DesbravadorEspecialidade; }
    static ui::DBLookupComboBox* membro(TfrmEspecialidade* t) { return t->DBLookupComboBox4; }
    static ui::DBGrid* grade(TfrmEspecialidade* t) { return t->DBGrid2; }
    static constexpr int colunaConclusao = 2; // "Conclusão"
    static ds::DataSource* membroGravadoEmEntrada(TfrmEspecialidade*) { return nullptr; }

    // Print greys with delete on an empty list.
    static inline const QStringList consulta = {"pnConsulta"};
    static inline const QStringList entrada = {"pnCadastro"};
    static inline const QStringList barra = {"btnovo", "btSalvar", "btCancelar", "btVisualizar", "btApagar"};
    static inline const QStringList vivosComLinhas = {"btnovo", "btVisualizar", "btApagar"};
    static inline const QStringList vivosSemLinhas = {"btnovo"};
    static inline const QStringList cinzasSemLinhas = {"btVisualizarOff", "btApagarOff"};
    static inline const QStringList fotos = {"foto", "foto1"};
    static inline const QString fechar = "imgFechar";
    static QWidget* focoNoNovo(TfrmEspecialidade* t) { return t->DBLookupComboBox2; }
    // Deleting moves no focus here.
    static QWidget* focoAposApagar(TfrmEspecialidade*) { return nullptr; }

    // Names of every area, whatever area the catalogue stands on.
    static inline const std::vector<Escolha> escolhas = {
        {"Bruno Lima", {"Caligrafia|01/02/2024|10/03/2024", "Alfabetização|02/04/2024|"}},
        {"Carla Dias", {}},
        {"Ana Souza", {"Alívio da Fome|05/01/2024|"}},
    };

    static void preencheLinha(Pasta<TfrmEspecialidade>& f)
    {
        f.escolhePorTeclado(f.tela->DBLookupComboBox2, "ADRA");
        f.escolhePorTeclado(f.tela->DBLookupComboBox3, "Alívio da Fome");
        f.tela->DBEdit7->setFocus();
        testkit::typeText(f.tela->DBEdit7, "03032024");
    }
    static inline const QString linhaNovaDaCarla = "1|12|2|2024-03-03|null";
    static inline const QString linhaNovaNaLista = "Alívio da Fome|03/03/2024|";
    static void comecaLinha(Pasta<TfrmEspecialidade>& f)
    {
        f.clica("btnovo");
        f.escolhePorTeclado(f.tela->DBLookupComboBox2, "ADRA");
        f.escolhePorTeclado(f.tela->DBLookupComboBox3, "Alfabetização");
    }

    static inline const QString perguntaApagar =
        "Deseja apagar as informações da Especialidade do Desbravador Bruno Lima ?";
    static inline const QString tituloApagar = "Excluir Especialidade";
    static inline const QStringList aposApagarUma = {"4|7|9|2024-02-01|2024-03-10", "6|3|2|2024-01-05|null"};
    static inline const QStringList aposApagarAsDuas = {"6|3|2|2024-01-05|null"};

    static inline const QString filtroAoFechar = "idDesbravador = 7";
    static inline const QString membroAoFechar = "Bruno Lima";
    static void confereCatalogoAoFechar() { EXPECT_EQ(DM->EspecialidadeAreaNome->asString(), "ADRA"); }
};

template <typename Tela> class TelaDeProgresso : public Pasta<Tela> {
  public:
    using P = Progresso<Tela>;
    void semeia() { this->sql(P::semente); }
    void escolheMembro(const QString& nome) { this->escolhePorTeclado(P::membro(this->tela), nome); }
    QStringList linhas() { return this->gravado(P::gravadas); }
    // Browsing, or entering a row: which of the two groups of controls shows.
    void confereEntrada(bool emEntrada)
    {
        EXPECT_EQ(this->vivos(P::consulta), emEntrada ? QStringList() : P::consulta);
        EXPECT_EQ(this->vivos(P::entrada), emEntrada ? P::entrada : QStringList());
        EXPECT_EQ(P::membro(this->tela)->dataSource(),
                  emEntrada ? P::membroGravadoEmEntrada(this->tela) : nullptr);
    }
    // Clicks the picture, answers the one question it asks, and hands that question back.
    ui::Question respondeAoClicar(const QString& nome, ui::Answer resposta)
    {
        testkit::ScriptedDialogs dialogos;
        dialogos.answer(resposta);
        this->clica(nome);
        EXPECT_EQ(dialogos.questionCount(), 1);
        return dialogos.lastQuestion();
    }
};
} // namespace progressotest
