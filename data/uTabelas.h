#pragma once
// The data module: the one connection to dados.mdb and the table datasets shared by every
// screen and printout, with the key generator, the monthly-fee check and the calculated
// fields.
#include "platform/dataset/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/ui/RecordActions.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TDM;

// The one data module of the run; null before the start and after it was released.
extern TDM* DM;
// The executable's folder with its trailing '/'; stays valid after DM is released.
extern QString CaminhoSistema;

// Hands the run over to the forced upgrade once the program's start has said why the module
// could not be created; the upgrade ends the program however it is left. The upgrade screen
// installs itself here; until then a failed creation is only reported to the caller, whose
// start ends the run.
extern std::function<void()> IniciarAtualizacaoForcada;

// Creates DM and runs its creation. A database error while connecting or opening the tables
// (missing, unreadable, busy or foreign file, missing table or column) releases the module
// (DM stays null) and is returned in *erro, for the caller to say why and to hand over to the
// forced upgrade; nothing is shown here. Returns whether DM is ready. Any other error
// propagates. `pasta` replaces the executable's folder (tests); empty means the executable's
// folder.
bool CriarDM(const QString& pasta = QString(), std::optional<db::DatabaseError>* erro = nullptr);
// Releases DM (closing its tables) and sets it to null.
void LiberarDM();
// The key generator the record screens and lookup dialogs hand to the platform: DM's
// GerarCodigo, reached through DM when a key is drawn.
ui::KeyGenerator GeradorDeCodigo();

class TDM : public QObject {
    Q_OBJECT
  public:
    explicit TDM(const QString& pasta = QString(), QObject* parent = nullptr);
    ~TDM() override;

    // Stores the program folder, connects to its dados.mdb, builds every dataset with its
    // fields and opens the tables in creation order. Database errors propagate.
    void DataModuleCreate();
    // Closes every table dataset in creation order.
    void DataModuleDestroy();

    // The key for a new row: one more than the largest key of the table and of every column
    // of other tables that refers to it (a freed key that rows still point to is not
    // reused); 1 when there is none.
    int GerarCodigo(const QString& Tabela, const QString& Campo);
    // Whether the member already has monthly-fee rows due on or after 1 January of the year.
    bool ExisteMensalidadeNoAno(const QString& IdDesbravador, const QString& Ano);
    // Reads again every table whose table in the file changed since it was read (lookup tables
    // first; a table being typed into is left alone): what an action runs before it reads the
    // datasets, so that it uses the file as it is now. Nothing is read when nothing changed.
    void LeTabelasAlteradas();
    void PatrimonioCalcFields(ds::DataSet& DataSet);
    void VisitaCalcFields(ds::DataSet& DataSet);

    std::unique_ptr<db::Connection> Conexao;
    // Scratch query of the key generator and the fee check.
    std::unique_ptr<db::Query> QryCodigo;
    // The spare query that screens fill with their own SQL.
    ds::QueryDataSet* Query = nullptr;

    ds::DataSource* dsEspecialidade = nullptr; // on EspecialidadeArea, master of Especialidade
    ds::DataSource* dsDesbravador = nullptr;   // on Desbravador

    // Every table dataset in creation (and opening) order.
    const QVector<ds::TableDataSet*>& tabelas() const { return tabelas_; }

    // tb_desbravador, ordered by Nome, filtered "ativo=true"
    ds::TableDataSet* Desbravador = nullptr;
    ds::Field *DesbravadoridDesbravador = nullptr, *DesbravadorNome = nullptr;
    ds::Field *DesbravadorEndereco = nullptr, *DesbravadorTelefone = nullptr;
    ds::Field *DesbravadoridEscolaridade = nullptr, *DesbravadoridEscola = nullptr;
    ds::Field *DesbravadoridPeriodo = nullptr, *DesbravadordtNascimento = nullptr;
    ds::Field *DesbravadorFoiDesbravador = nullptr, *DesbravadorPossuiUniformeGala = nullptr;
    ds::Field *DesbravadorPossuiUniformeAtividade = nullptr, *DesbravadordtMatricula = nullptr;
    ds::Field *DesbravadordtIngressoClube = nullptr, *DesbravadoridIgreja = nullptr;
    ds::Field *DesbravadorBatizado = nullptr, *DesbravadorSexo = nullptr;
    ds::Field *DesbravadorDocumento = nullptr, *DesbravadorTipoSanguineo = nullptr;
    ds::Field *DesbravadorAltura = nullptr, *DesbravadorPeso = nullptr;
    ds::Field *DesbravadorPai = nullptr, *DesbravadorMae = nullptr;
    ds::Field *DesbravadorObservacao = nullptr, *DesbravadoridUnidade = nullptr;
    ds::Field *DesbravadoridFuncaoUnidade = nullptr, *DesbravadoridFuncaoClube = nullptr;
    ds::Field *DesbravadorAtivo = nullptr, *DesbravadorFoto = nullptr;
    ds::Field *Desbravadorvacinatetano = nullptr, *Desbravadordiabetes = nullptr;
    ds::Field *Desbravadorepilepsia = nullptr, *Desbravadorcoracao = nullptr;
    ds::Field *Desbravadorasma = nullptr, *Desbravadorhemofilia = nullptr;
    ds::Field *Desbravadorpicadasinsetos = nullptr, *Desbravadorpoperfumes = nullptr;
    ds::Field *Desbravadormedicamentos = nullptr, *Desbravadoridgraduacao = nullptr;
    ds::Field *Desbravadoracaomissionaria = nullptr, *Desbravadoremail = nullptr;
    ds::Field *Desbravadortelresidencial = nullptr, *Desbravadortelcomercial = nullptr;
    ds::Field *Desbravadormensalidadelancada = nullptr, *DesbravadorlkIgreja = nullptr;
    ds::Field *DesbravadorlkEscola = nullptr, *DesbravadorlkEscolaridade = nullptr;
    ds::Field *DesbravadorlkPeriodo = nullptr, *DesbravadorlkUnidade = nullptr;
    ds::Field *DesbravadorlkFuncaoClube = nullptr, *DesbravadorlkFuncaoUnidade = nullptr;
    ds::Field* DesbravadorlkGraduacao = nullptr;

    // tb_escola, ordered by Nome
    ds::TableDataSet* Escola = nullptr;
    ds::Field *EscolaidEscola = nullptr, *EscolaNome = nullptr;
    ds::Field* EscolaNivel = nullptr;

    // tb_escolaridade
    ds::TableDataSet* Escolaridade = nullptr;
    ds::Field *EscolaridadeidEscolaridade = nullptr, *EscolaridadeNome = nullptr;

    // tb_periodo
    ds::TableDataSet* Periodo = nullptr;
    ds::Field *PeriodoidPeriodo = nullptr, *PeriodoNome = nullptr;
    ds::Field* PeriodoidEscolaridade = nullptr;

    // tb_unidade
    ds::TableDataSet* Unidade = nullptr;
    ds::Field *UnidadeidUnidade = nullptr, *UnidadeNome = nullptr;
    ds::Field *UnidadeImagem = nullptr, *UnidadeSexo = nullptr;
    ds::Field *UnidadeIdadeInicial = nullptr, *UnidadeIdadeFinal = nullptr;
    ds::Field *UnidadeMista = nullptr, *Unidadehistorico = nullptr;
    ds::Field *Unidadegritodeguerra = nullptr, *Unidadeestatuto = nullptr;

    // tb_igreja, ordered by Nome
    ds::TableDataSet* Igreja = nullptr;
    ds::Field *IgrejaidIgreja = nullptr, *IgrejaNome = nullptr;

    // tb_funcao, ordered by Nome
    ds::TableDataSet* FuncaoUnidade = nullptr;
    ds::Field *FuncaoUnidadeidFuncao = nullptr, *FuncaoUnidadeNome = nullptr;

    // tb_classe, ordered by nome
    ds::TableDataSet* Classe = nullptr;
    ds::Field *ClasseidClasse = nullptr, *ClasseNome = nullptr;
    ds::Field *ClasseidClasseTipo = nullptr, *ClasselkClasseTipo = nullptr;

    // tb_graduacao
    ds::TableDataSet* Graduacao = nullptr;
    ds::Field *Graduacaoidgraduacao = nullptr, *Graduacaonome = nullptr;

    // tb_funcao, ordered by Nome
    ds::TableDataSet* FuncaoClube = nullptr;
    ds::Field *IntegerField1 = nullptr, *WideStringField1 = nullptr;

    // tb_clube
    ds::TableDataSet* Clube = nullptr;
    ds::Field *ClubeidClube = nullptr, *ClubeNome = nullptr;
    ds::Field *ClubeAssociacao = nullptr, *ClubeUniao = nullptr;
    ds::Field *ClubeDistrito = nullptr, *ClubeIgreja = nullptr;
    ds::Field *ClubeRegiao = nullptr, *ClubeSede = nullptr;
    ds::Field *ClubeEndereco = nullptr, *ClubeImagem = nullptr;
    ds::Field *ClubeDiretor = nullptr, *ClubeTelefone = nullptr;
    ds::Field *ClubeEmail = nullptr, *ClubeRegional = nullptr;
    ds::Field *ClubePastor = nullptr, *ClubeidCidade = nullptr;
    ds::Field *ClubeAnciaoResponsavel = nullptr, *ClubeAnciaoTelResidencia = nullptr;
    ds::Field *ClubeAnciaoTelCelular = nullptr, *ClubeAnciaoTelComercial = nullptr;
    ds::Field *ClubeAnciaoEmail = nullptr, *ClubeCorResponsavel = nullptr;
    ds::Field *ClubeCorEndereco = nullptr, *ClubeCorBairro = nullptr;
    ds::Field *ClubeCorComplemento = nullptr, *ClubeCorTelResidencial = nullptr;
    ds::Field *ClubeCorCEP = nullptr, *ClubeCoridCidade = nullptr;
    ds::Field *ClubeCorCelular = nullptr, *ClubeCorEmail = nullptr;
    ds::Field *ClubeDataFundacaoClube = nullptr, *ClubeTemSedePropria = nullptr;
    ds::Field *ClubeDiaReunioes = nullptr, *ClubeBrasaoClube = nullptr;
    ds::Field *ClubeBrasaoCampo = nullptr, *ClubelkUFcidadeClube = nullptr;
    ds::Field *ClubelkCidadeClube = nullptr, *ClubelkCorCidade = nullptr;
    ds::Field* ClubelkCorUF = nullptr;

    // tb_especialidade, ordered by idEspecialidadeArea
    ds::TableDataSet* Especialidade = nullptr;

    // tb_especialidade_area, ordered by nome
    ds::TableDataSet* EspecialidadeArea = nullptr;
    ds::Field *EspecialidadeAreaidEspecialidadeArea = nullptr, *EspecialidadeAreaNome = nullptr;
    ds::Field* EspecialidadeAreaCodigo = nullptr;

    // tb_desbravador_classe
    ds::TableDataSet* DesbravadorClasse = nullptr;
    ds::Field *DesbravadorClasseidDesbravadorClasse = nullptr, *DesbravadorClasseidDesbravador = nullptr;
    ds::Field *DesbravadorClasseidClasse = nullptr, *DesbravadorClassedtInvestidura = nullptr;
    ds::Field *DesbravadorClassedtInicio = nullptr, *DesbravadorClasselkClasse = nullptr;

    // tb_desbravador_especialidade
    ds::TableDataSet* DesbravadorEspecialidade = nullptr;
    ds::Field *DesbravadorEspecialidadeidDesbravadorEspecialidade = nullptr,
              *DesbravadorEspecialidadeidDesbravador = nullptr;
    ds::Field *DesbravadorEspecialidadeidEspecialidade = nullptr,
              *DesbravadorEspecialidadedtInvestidura = nullptr;
    ds::Field *DesbravadorEspecialidadedtInicio = nullptr, *DesbravadorEspecialidadelkEspecialidade = nullptr;

    // tb_emprestimo
    ds::TableDataSet* Emprestimo = nullptr;
    ds::Field *EmprestimoidEmprestimo = nullptr, *EmprestimoidDesbravador = nullptr;
    ds::Field *EmprestimodataEmprestimo = nullptr, *EmprestimodataDevolucao = nullptr;
    ds::Field *EmprestimodataPrevDevolucao = nullptr, *Emprestimoestado = nullptr;
    ds::Field *Emprestimoobservacao = nullptr, *EmprestimoidPatrimonio = nullptr;

    // tb_emprestimo
    ds::TableDataSet* Recebimento = nullptr;
    ds::Field *IntegerField2 = nullptr, *IntegerField3 = nullptr;
    ds::Field *DateTimeField1 = nullptr, *DateTimeField2 = nullptr;
    ds::Field *DateTimeField3 = nullptr, *WideStringField2 = nullptr;
    ds::Field *WideStringField3 = nullptr, *RecebimentoidPatrimonio = nullptr;

    // tb_lancamento
    ds::TableDataSet* Lancamento = nullptr;
    ds::Field *LancamentoidLancamento = nullptr, *LancamentodtLancamento = nullptr;
    ds::Field *LancamentodtVencimento = nullptr, *LancamentodtPagamento = nullptr;
    ds::Field *LancamentoValor = nullptr, *LancamentoidLancamentoHistorico = nullptr;
    ds::Field *LancamentoDescricao = nullptr, *LancamentoTipo = nullptr;
    ds::Field *LancamentoidDesbravador = nullptr, *LancamentolkDesbravador = nullptr;
    ds::Field* LancamentolkLancamentoHistorico = nullptr;

    // tb_lancamento_historico
    ds::TableDataSet* LancamentoHistorico = nullptr;
    ds::Field *LancamentoHistoricoidLancamentoHistorico = nullptr, *LancamentoHistoricoDescricao = nullptr;
    ds::Field* LancamentoHistoricoTipo = nullptr;

    // tb_atividade_tipo, ordered by descricao
    ds::TableDataSet* AtividadeTipo = nullptr;
    ds::Field *AtividadeTipoidTipoAtividade = nullptr, *AtividadeTipodescricao = nullptr;

    // tb_atividade, ordered by descricao
    ds::TableDataSet* Atividade = nullptr;
    ds::Field *AtividadeidAtividade = nullptr, *Atividadedescricao = nullptr;
    ds::Field *AtividadeidTipoAtividade = nullptr, *Atividaderelatorio = nullptr;
    ds::Field *Atividadedatarealizacao = nullptr, *Atividadequantidade = nullptr;
    ds::Field *Atividadedatarealizacaofim = nullptr, *AtividadelkTipoAtividade = nullptr;

    // tb_emblema
    ds::TableDataSet* Emblema = nullptr;
    ds::Field *EmblemaidEmblemas = nullptr, *Emblemadescricao = nullptr;

    // tb_emblema_tipo
    ds::TableDataSet* EmblemaTipo = nullptr;
    ds::Field *EmblemaTipoidEmblemaTipo = nullptr, *EmblemaTipodescricao = nullptr;

    // tb_desbravador_emblema
    ds::TableDataSet* DesbravadorEmblema = nullptr;
    ds::Field *DesbravadorEmblemaidDesbravadorEmblema = nullptr, *DesbravadorEmblemaidDesbravador = nullptr;
    ds::Field *DesbravadorEmblemaidEmblema = nullptr, *DesbravadorEmblemadtInvestidura = nullptr;
    ds::Field* DesbravadorEmblemalkEmblema = nullptr;

    // tb_classe_tipo
    ds::TableDataSet* ClasseTipo = nullptr;
    ds::Field *ClasseTipoidClasseTipo = nullptr, *ClasseTipodescricao = nullptr;

    // tb_item_ficha_avaliacao
    ds::TableDataSet* ItemFichaAvaliacao = nullptr;
    ds::Field *ItemFichaAvaliacaoDescricao = nullptr, *ItemFichaAvaliacaoptMaximo = nullptr;
    ds::Field *ItemFichaAvaliacaoptMedio = nullptr, *ItemFichaAvaliacaoptMinimo = nullptr;
    ds::Field *ItemFichaAvaliacaoidItemAvaliacao = nullptr, *ItemFichaAvaliacaodescPtMaximo = nullptr;
    ds::Field *ItemFichaAvaliacaodescPtMedio = nullptr, *ItemFichaAvaliacaodescPtMinimo = nullptr;
    ds::Field* ItemFichaAvaliacaoativo = nullptr;

    // tb_ficha_avaliacao
    ds::TableDataSet* FichaAvaliacao = nullptr;
    ds::Field *FichaAvaliacaoidFichaAvaliacao = nullptr, *FichaAvaliacaodtAvaliacao = nullptr;
    ds::Field* FichaAvaliacaoidDesbravador = nullptr;

    // tb_ficha_avaliacao_item
    ds::TableDataSet* FichaAvaliacaoItem = nullptr;
    ds::Field *FichaAvaliacaoItemidFichaAvaliacaoItem = nullptr,
              *FichaAvaliacaoItemidFichaAvaliacao = nullptr;
    ds::Field *FichaAvaliacaoItemidItemAvaliacao = nullptr, *FichaAvaliacaoItempontuacao = nullptr;
    ds::Field *FichaAvaliacaoItemlkItemAvaliacao = nullptr, *FichaAvaliacaoItemlkdescptMaximo = nullptr;
    ds::Field *FichaAvaliacaoItemlkptMaximo = nullptr, *FichaAvaliacaoItemlkdescptMedio = nullptr;
    ds::Field *FichaAvaliacaoItemlkptMedio = nullptr, *FichaAvaliacaoItemlkdescMinimo = nullptr;
    ds::Field* FichaAvaliacaoItemlkptMinimo = nullptr;

    // tb_ata
    ds::TableDataSet* LivroAtas = nullptr;
    ds::Field *LivroAtasidAta = nullptr, *LivroAtaspauta = nullptr;
    ds::Field *LivroAtastexto = nullptr, *LivroAtasdtata = nullptr;
    ds::Field *LivroAtashorainicio = nullptr, *LivroAtashorafim = nullptr;
    ds::Field* LivroAtaslocal = nullptr;

    // tb_ata_participante
    ds::TableDataSet* LivroAtasParticipante = nullptr;
    ds::Field *LivroAtasParticipanteidAtaParticipante = nullptr, *LivroAtasParticipanteidAta = nullptr;
    ds::Field *LivroAtasParticipanteidDesbravador = nullptr, *LivroAtasParticipantelkDesbravador = nullptr;

    // tb_cidade, ordered by Nome
    ds::TableDataSet* Cidade = nullptr;
    ds::Field *CidadeidCidade = nullptr, *CidadeNome = nullptr;
    ds::Field* CidadeUF = nullptr;

    // tb_parametros
    ds::TableDataSet* Parametros = nullptr;
    ds::Field *ParametrosCodigoMensalidade = nullptr, *ParametrosDiaVencimentoMensalidade = nullptr;
    ds::Field* ParametrosValorMensalidade = nullptr;

    // tb_patrimonio
    ds::TableDataSet* Patrimonio = nullptr;
    ds::Field *PatrimonioidPatrimonio = nullptr, *PatrimonioDescricao = nullptr;
    ds::Field *PatrimonioidPatrimonioTipo = nullptr, *PatrimonioEstadoConservacao = nullptr;
    ds::Field *PatrimonioDataAquisicao = nullptr, *PatrimonioPodeSerEmprestado = nullptr;
    ds::Field *PatrimonioObservacao = nullptr, *PatrimonioDisponivel = nullptr;
    ds::Field *PatrimonioDoacao = nullptr, *PatrimoniolkPatrimonioTipo = nullptr;
    ds::Field *PatrimonioFoto = nullptr, *PatrimonioStatus = nullptr;

    // tb_patrimonio_tipo
    ds::TableDataSet* PatrimonioTipo = nullptr;
    ds::Field *PatrimonioTipoidPatrimonioTipo = nullptr, *PatrimonioTipoDescricao = nullptr;

    // tb_visita
    ds::TableDataSet* Visita = nullptr;
    ds::Field *VisitaidVisita = nullptr, *VisitadataVisita = nullptr;
    ds::Field *VisitaidConselheiro = nullptr, *VisitaidUnidade = nullptr;
    ds::Field *VisitaidDesbravador = nullptr, *VisitalicaoES = nullptr;
    ds::Field *VisitatemBiblia = nullptr, *VisitainteresseClassebiblica = nullptr;
    ds::Field *Visitapaismoramjuntos = nullptr, *Visitatemirmaos = nullptr;
    ds::Field *Visitairmaosnoclube = nullptr, *Visitaproblemafamiliar = nullptr;
    ds::Field *Visitamotivovisita = nullptr, *Visitamotivovisitaespecial = nullptr;
    ds::Field *Visitavisitasporindisciplina = nullptr, *Visitarelatorio = nullptr;
    ds::Field *VisitalkConselheiro = nullptr, *VisitalkDesbravador = nullptr;
    ds::Field *VisitalkUnidade = nullptr, *VisitalicaoES_simnao = nullptr;
    ds::Field *VisitatemBiblia_simnao = nullptr, *VisitainteresseClassebiblica_simnao = nullptr;
    ds::Field *Visitapaismoramjuntos_simnao = nullptr, *Visitatemirmaos_simnao = nullptr;
    ds::Field *Visitairmaosnoclube_simnao = nullptr, *Visitaproblemafamiliar_simnao = nullptr;

    // tb_desbravador, ordered by Nome, filtered "ativo=true"
    ds::TableDataSet* DesbravadorVisita = nullptr;
    ds::Field *DesbravadorVisitaidDesbravador = nullptr, *DesbravadorVisitaNome = nullptr;
    ds::Field *DesbravadorVisitaEndereco = nullptr, *DesbravadorVisitaTelefone = nullptr;
    ds::Field *DesbravadorVisitaidEscolaridade = nullptr, *DesbravadorVisitaidEscola = nullptr;
    ds::Field *DesbravadorVisitaidPeriodo = nullptr, *DesbravadorVisitadtNascimento = nullptr;
    ds::Field *DesbravadorVisitaFoiDesbravador = nullptr, *DesbravadorVisitaPossuiUniformeGala = nullptr;
    ds::Field *DesbravadorVisitaPossuiUniformeAtividade = nullptr, *DesbravadorVisitadtMatricula = nullptr;
    ds::Field *DesbravadorVisitadtIngressoClube = nullptr, *DesbravadorVisitaidIgreja = nullptr;
    ds::Field *DesbravadorVisitaBatizado = nullptr, *DesbravadorVisitaSexo = nullptr;
    ds::Field *DesbravadorVisitaDocumento = nullptr, *DesbravadorVisitaTipoSanguineo = nullptr;
    ds::Field *DesbravadorVisitaAltura = nullptr, *DesbravadorVisitaPeso = nullptr;
    ds::Field *DesbravadorVisitaPai = nullptr, *DesbravadorVisitaMae = nullptr;
    ds::Field *DesbravadorVisitaObservacao = nullptr, *DesbravadorVisitaidUnidade = nullptr;
    ds::Field *DesbravadorVisitaidFuncaoUnidade = nullptr, *DesbravadorVisitaidFuncaoClube = nullptr;
    ds::Field *DesbravadorVisitaAtivo = nullptr, *DesbravadorVisitaFoto = nullptr;
    ds::Field *DesbravadorVisitavacinatetano = nullptr, *DesbravadorVisitadiabetes = nullptr;
    ds::Field *DesbravadorVisitaepilepsia = nullptr, *DesbravadorVisitacoracao = nullptr;
    ds::Field *DesbravadorVisitaasma = nullptr, *DesbravadorVisitahemofilia = nullptr;
    ds::Field *DesbravadorVisitapicadasinsetos = nullptr, *DesbravadorVisitapoperfumes = nullptr;
    ds::Field *DesbravadorVisitamedicamentos = nullptr, *DesbravadorVisitaidgraduacao = nullptr;
    ds::Field *DesbravadorVisitaacaomissionaria = nullptr, *DesbravadorVisitaemail = nullptr;
    ds::Field *DesbravadorVisitatelresidencial = nullptr, *DesbravadorVisitatelcomercial = nullptr;
    ds::Field* DesbravadorVisitamensalidadelancada = nullptr;

    // tb_evento
    ds::TableDataSet* Evento = nullptr;
    ds::Field *EventoidEvento = nullptr, *EventoDescricao = nullptr;
    ds::Field *EventodtInicioEvento = nullptr, *EventodtFinalEvento = nullptr;
    ds::Field *EventoLocalEvento = nullptr, *EventodtSaida = nullptr;
    ds::Field *EventodtRetorno = nullptr, *EventoHoraSaida = nullptr;
    ds::Field* EventoHoraRetorno = nullptr;

    // tb_desbravador_evento
    ds::TableDataSet* DesbravadorEvento = nullptr;
    ds::Field *DesbravadorEventoidDesbravadorEvento = nullptr, *DesbravadorEventoidEvento = nullptr;
    ds::Field *DesbravadorEventoidDesbravador = nullptr, *DesbravadorEventolkDesbravador = nullptr;
    ds::Field *DesbravadorEventolkTelefone = nullptr, *DesbravadorEventolkTipoSanguineo = nullptr;

    // tb_cronograma, ordered by dataprevistainicio
    ds::TableDataSet* Cronograma = nullptr;
    ds::Field *CronogramaidCronograma = nullptr, *Cronogramadataprevistainicio = nullptr;
    ds::Field *Cronogramadataprevistafim = nullptr, *Cronogramadatarealizadainicio = nullptr;
    ds::Field *Cronogramadatarealizadafim = nullptr, *Cronogramadescricao = nullptr;
    ds::Field *CronogramaidTipoAtividade = nullptr, *Cronogramarelatorio = nullptr;
    ds::Field *Cronogramaquantidade = nullptr, *Cronogramaano = nullptr;
    ds::Field* CronogramalkTipoAtividade = nullptr;

  private:
    void liberarComponentes();

    QString pasta_;
    QVector<ds::TableDataSet*> tabelas_;
};
