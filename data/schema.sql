-- Trilhamar database: every table the data module opens, columns in the order the
-- datasets and the upgrade (which copies columns by position) expect.
-- Keys: INTEGER PRIMARY KEY. Yes/no: INTEGER NOT NULL DEFAULT 0 (0/1, never empty: an
-- untouched box is no). Date-time: TEXT 'YYYY-MM-DD[ HH:MM:SS]'. Currency: REAL.
-- Text: TEXT COLLATE NOCASE. Binary: BLOB. No foreign keys: the program enforces no
-- relation and no delete cascades.

-- Members and club structure

CREATE TABLE tb_desbravador (
  idDesbravador INTEGER PRIMARY KEY,
  Nome TEXT COLLATE NOCASE,
  Endereco TEXT COLLATE NOCASE,
  Telefone TEXT COLLATE NOCASE,
  idEscolaridade INTEGER,
  idEscola INTEGER,
  idPeriodo INTEGER,
  dtNascimento TEXT,
  FoiDesbravador INTEGER NOT NULL DEFAULT 0,
  PossuiUniformeGala INTEGER NOT NULL DEFAULT 0,
  PossuiUniformeAtividade INTEGER NOT NULL DEFAULT 0,
  dtMatricula TEXT,
  dtIngressoClube TEXT,
  idIgreja INTEGER,
  Batizado INTEGER NOT NULL DEFAULT 0,
  Sexo TEXT COLLATE NOCASE,
  Documento TEXT COLLATE NOCASE,
  TipoSanguineo TEXT COLLATE NOCASE,
  Altura TEXT COLLATE NOCASE,
  Peso TEXT COLLATE NOCASE,
  Pai TEXT COLLATE NOCASE,
  Mae TEXT COLLATE NOCASE,
  Observacao TEXT COLLATE NOCASE,
  idUnidade INTEGER,
  idFuncaoUnidade INTEGER,
  idFuncaoClube INTEGER,
  Ativo INTEGER NOT NULL DEFAULT 0,
  Foto TEXT COLLATE NOCASE,
  vacinatetano INTEGER NOT NULL DEFAULT 0,
  diabetes INTEGER NOT NULL DEFAULT 0,
  epilepsia INTEGER NOT NULL DEFAULT 0,
  coracao INTEGER NOT NULL DEFAULT 0,
  asma INTEGER NOT NULL DEFAULT 0,
  hemofilia INTEGER NOT NULL DEFAULT 0,
  picadasinsetos INTEGER NOT NULL DEFAULT 0,
  poperfumes INTEGER NOT NULL DEFAULT 0,
  medicamentos TEXT COLLATE NOCASE,
  idgraduacao INTEGER,
  acaomissionaria INTEGER NOT NULL DEFAULT 0,
  email TEXT COLLATE NOCASE,
  telresidencial TEXT COLLATE NOCASE,
  telcomercial TEXT COLLATE NOCASE,
  mensalidadelancada INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE tb_unidade (
  idUnidade INTEGER PRIMARY KEY,
  Nome TEXT COLLATE NOCASE,
  Imagem TEXT COLLATE NOCASE,
  Sexo TEXT COLLATE NOCASE,
  IdadeInicial INTEGER,
  IdadeFinal INTEGER,
  Mista INTEGER NOT NULL DEFAULT 0,
  historico TEXT COLLATE NOCASE,
  gritodeguerra TEXT COLLATE NOCASE,
  estatuto TEXT COLLATE NOCASE
);

CREATE TABLE tb_clube (
  idClube INTEGER PRIMARY KEY,
  Nome TEXT COLLATE NOCASE,
  Associacao TEXT COLLATE NOCASE,
  Uniao TEXT COLLATE NOCASE,
  Distrito TEXT COLLATE NOCASE,
  Igreja TEXT COLLATE NOCASE,
  Regiao TEXT COLLATE NOCASE,
  Sede TEXT COLLATE NOCASE,
  Endereco TEXT COLLATE NOCASE,
  Imagem TEXT COLLATE NOCASE,
  Diretor TEXT COLLATE NOCASE,
  Telefone TEXT COLLATE NOCASE,
  Email TEXT COLLATE NOCASE,
  Regional TEXT COLLATE NOCASE,
  Pastor TEXT COLLATE NOCASE,
  idCidade INTEGER,
  AnciaoResponsavel TEXT COLLATE NOCASE,
  AnciaoTelResidencia TEXT COLLATE NOCASE,
  AnciaoTelCelular TEXT COLLATE NOCASE,
  AnciaoTelComercial TEXT COLLATE NOCASE,
  AnciaoEmail TEXT COLLATE NOCASE,
  CorResponsavel TEXT COLLATE NOCASE,
  CorEndereco TEXT COLLATE NOCASE,
  CorBairro TEXT COLLATE NOCASE,
  CorComplemento TEXT COLLATE NOCASE,
  CorTelResidencial TEXT COLLATE NOCASE,
  CorCEP TEXT COLLATE NOCASE,
  CoridCidade INTEGER,
  CorCelular TEXT COLLATE NOCASE,
  CorEmail TEXT COLLATE NOCASE,
  DataFundacaoClube TEXT,
  TemSedePropria INTEGER NOT NULL DEFAULT 0,
  DiaReunioes TEXT COLLATE NOCASE,
  BrasaoClube BLOB,
  BrasaoCampo BLOB
);

-- Member progress

CREATE TABLE tb_desbravador_classe (
  idDesbravadorClasse INTEGER PRIMARY KEY,
  idDesbravador INTEGER,
  idClasse INTEGER,
  dtInvestidura TEXT,
  dtInicio TEXT
);

CREATE TABLE tb_desbravador_especialidade (
  idDesbravadorEspecialidade INTEGER PRIMARY KEY,
  idDesbravador INTEGER,
  idEspecialidade INTEGER,
  dtInvestidura TEXT,
  dtInicio TEXT
);

CREATE TABLE tb_desbravador_emblema (
  idDesbravadorEmblema INTEGER PRIMARY KEY,
  idDesbravador INTEGER,
  idEmblema INTEGER,
  dtInvestidura TEXT
);

-- Unit-corner evaluation (the item table keeps its key in fifth place)

CREATE TABLE tb_item_ficha_avaliacao (
  Descricao TEXT COLLATE NOCASE,
  ptMaximo INTEGER,
  ptMedio INTEGER,
  ptMinimo INTEGER,
  idItemAvaliacao INTEGER PRIMARY KEY,
  descPtMaximo TEXT COLLATE NOCASE,
  descPtMedio TEXT COLLATE NOCASE,
  descPtMinimo TEXT COLLATE NOCASE,
  ativo INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE tb_ficha_avaliacao (
  idFichaAvaliacao INTEGER PRIMARY KEY,
  dtAvaliacao TEXT,
  idDesbravador INTEGER
);

CREATE TABLE tb_ficha_avaliacao_item (
  idFichaAvaliacaoItem INTEGER PRIMARY KEY,
  idFichaAvaliacao INTEGER,
  idItemAvaliacao INTEGER,
  pontuacao INTEGER
);

-- Activities, minutes, events and visits

CREATE TABLE tb_atividade (
  idAtividade INTEGER PRIMARY KEY,
  descricao TEXT COLLATE NOCASE,
  idTipoAtividade INTEGER,
  relatorio TEXT COLLATE NOCASE,
  datarealizacao TEXT,
  quantidade INTEGER,
  datarealizacaofim TEXT
);

CREATE TABLE tb_cronograma (
  idCronograma INTEGER PRIMARY KEY,
  dataprevistainicio TEXT,
  dataprevistafim TEXT,
  datarealizadainicio TEXT,
  datarealizadafim TEXT,
  descricao TEXT COLLATE NOCASE,
  idTipoAtividade INTEGER,
  relatorio TEXT COLLATE NOCASE,
  quantidade INTEGER,
  ano INTEGER
);

CREATE TABLE tb_ata (
  idAta INTEGER PRIMARY KEY,
  pauta TEXT COLLATE NOCASE,
  texto TEXT COLLATE NOCASE,
  dtata TEXT,
  horainicio TEXT,
  horafim TEXT,
  local TEXT COLLATE NOCASE
);

CREATE TABLE tb_ata_participante (
  idAtaParticipante INTEGER PRIMARY KEY,
  idAta INTEGER,
  idDesbravador INTEGER
);

CREATE TABLE tb_evento (
  idEvento INTEGER PRIMARY KEY,
  Descricao TEXT COLLATE NOCASE,
  dtInicioEvento TEXT,
  dtFinalEvento TEXT,
  LocalEvento TEXT COLLATE NOCASE,
  dtSaida TEXT,
  dtRetorno TEXT,
  HoraSaida TEXT COLLATE NOCASE,
  HoraRetorno TEXT COLLATE NOCASE
);

CREATE TABLE tb_desbravador_evento (
  idDesbravadorEvento INTEGER PRIMARY KEY,
  idEvento INTEGER,
  idDesbravador INTEGER
);

CREATE TABLE tb_visita (
  idVisita INTEGER PRIMARY KEY,
  dataVisita TEXT,
  idConselheiro INTEGER,
  idUnidade INTEGER,
  idDesbravador INTEGER,
  licaoES INTEGER NOT NULL DEFAULT 0,
  temBiblia INTEGER NOT NULL DEFAULT 0,
  interesseClassebiblica INTEGER NOT NULL DEFAULT 0,
  paismoramjuntos INTEGER NOT NULL DEFAULT 0,
  temirmaos INTEGER NOT NULL DEFAULT 0,
  irmaosnoclube INTEGER NOT NULL DEFAULT 0,
  problemafamiliar INTEGER NOT NULL DEFAULT 0,
  motivovisita INTEGER,
  motivovisitaespecial TEXT COLLATE NOCASE,
  visitasporindisciplina INTEGER,
  relatorio TEXT COLLATE NOCASE
);

-- Assets and loans

CREATE TABLE tb_patrimonio (
  idPatrimonio INTEGER PRIMARY KEY,
  Descricao TEXT COLLATE NOCASE,
  idPatrimonioTipo INTEGER,
  EstadoConservacao TEXT COLLATE NOCASE,
  DataAquisicao TEXT,
  PodeSerEmprestado INTEGER NOT NULL DEFAULT 0,
  Observacao TEXT COLLATE NOCASE,
  Disponivel INTEGER NOT NULL DEFAULT 0,
  Doacao INTEGER NOT NULL DEFAULT 0,
  Foto BLOB
);

CREATE TABLE tb_patrimonio_tipo (
  idPatrimonioTipo INTEGER PRIMARY KEY,
  Descricao TEXT COLLATE NOCASE
);

CREATE TABLE tb_emprestimo (
  idEmprestimo INTEGER PRIMARY KEY,
  idDesbravador INTEGER,
  dataEmprestimo TEXT,
  dataDevolucao TEXT,
  dataPrevDevolucao TEXT,
  estado TEXT COLLATE NOCASE,
  observacao TEXT COLLATE NOCASE,
  idPatrimonio INTEGER
);

-- Treasury

CREATE TABLE tb_lancamento (
  idLancamento INTEGER PRIMARY KEY,
  dtLancamento TEXT,
  dtVencimento TEXT,
  dtPagamento TEXT,
  Valor REAL,
  idLancamentoHistorico INTEGER,
  Descricao TEXT COLLATE NOCASE,
  Tipo TEXT COLLATE NOCASE,
  idDesbravador INTEGER
);

CREATE TABLE tb_lancamento_historico (
  idLancamentoHistorico INTEGER PRIMARY KEY,
  Descricao TEXT COLLATE NOCASE,
  Tipo TEXT COLLATE NOCASE
);

-- One row, no key: written by rowid.
CREATE TABLE tb_parametros (
  CodigoMensalidade INTEGER,
  DiaVencimentoMensalidade INTEGER,
  ValorMensalidade REAL
);

-- Look-up tables kept by the user

CREATE TABLE tb_escola (
  idEscola INTEGER PRIMARY KEY,
  Nome TEXT COLLATE NOCASE,
  Nivel TEXT COLLATE NOCASE
);

CREATE TABLE tb_igreja (
  idIgreja INTEGER PRIMARY KEY,
  Nome TEXT COLLATE NOCASE
);

CREATE TABLE tb_cidade (
  idCidade INTEGER PRIMARY KEY,
  Nome TEXT COLLATE NOCASE,
  UF TEXT COLLATE NOCASE
);

-- Catalogues (rows in catalogue.sql; the upgrade keeps the new file's rows)

CREATE TABLE tb_funcao (
  idFuncao INTEGER PRIMARY KEY,
  Nome TEXT COLLATE NOCASE
);

CREATE TABLE tb_graduacao (
  idgraduacao INTEGER PRIMARY KEY,
  nome TEXT COLLATE NOCASE
);

CREATE TABLE tb_classe (
  idClasse INTEGER PRIMARY KEY,
  Nome TEXT COLLATE NOCASE,
  idClasseTipo INTEGER
);

CREATE TABLE tb_classe_tipo (
  idClasseTipo INTEGER PRIMARY KEY,
  descricao TEXT COLLATE NOCASE
);

CREATE TABLE tb_especialidade (
  idEspecialidade INTEGER PRIMARY KEY,
  Nome TEXT COLLATE NOCASE,
  Codigo TEXT COLLATE NOCASE,
  idEspecialidadeArea INTEGER
);

CREATE TABLE tb_especialidade_area (
  idEspecialidadeArea INTEGER PRIMARY KEY,
  Nome TEXT COLLATE NOCASE,
  Codigo TEXT COLLATE NOCASE
);

CREATE TABLE tb_emblema (
  idEmblemas INTEGER PRIMARY KEY,
  descricao TEXT COLLATE NOCASE
);

CREATE TABLE tb_emblema_tipo (
  idEmblemaTipo INTEGER PRIMARY KEY,
  descricao TEXT COLLATE NOCASE
);

CREATE TABLE tb_atividade_tipo (
  idTipoAtividade INTEGER PRIMARY KEY,
  descricao TEXT COLLATE NOCASE
);

CREATE TABLE tb_escolaridade (
  idEscolaridade INTEGER PRIMARY KEY,
  Nome TEXT COLLATE NOCASE
);

CREATE TABLE tb_periodo (
  idPeriodo INTEGER PRIMARY KEY,
  Nome TEXT COLLATE NOCASE,
  idEscolaridade INTEGER
);

-- Indexes on the columns that screens, printouts and filters join or filter on.

CREATE INDEX ix_desbravador_nome ON tb_desbravador (Nome);
CREATE INDEX ix_desbravador_idunidade ON tb_desbravador (idUnidade);
CREATE INDEX ix_desbravador_classe_iddesbravador ON tb_desbravador_classe (idDesbravador);
CREATE INDEX ix_desbravador_classe_idclasse ON tb_desbravador_classe (idClasse);
CREATE INDEX ix_desbravador_especialidade_iddesbravador ON tb_desbravador_especialidade (idDesbravador);
CREATE INDEX ix_desbravador_especialidade_idespecialidade ON tb_desbravador_especialidade (idEspecialidade);
CREATE INDEX ix_desbravador_emblema_iddesbravador ON tb_desbravador_emblema (idDesbravador);
CREATE INDEX ix_ficha_avaliacao_iddesbravador ON tb_ficha_avaliacao (idDesbravador);
CREATE INDEX ix_ficha_avaliacao_dtavaliacao ON tb_ficha_avaliacao (dtAvaliacao);
CREATE INDEX ix_ficha_avaliacao_item_idfichaavaliacao ON tb_ficha_avaliacao_item (idFichaAvaliacao);
CREATE INDEX ix_ata_participante_idata ON tb_ata_participante (idAta);
CREATE INDEX ix_ata_participante_iddesbravador ON tb_ata_participante (idDesbravador);
CREATE INDEX ix_desbravador_evento_idevento ON tb_desbravador_evento (idEvento);
CREATE INDEX ix_desbravador_evento_iddesbravador ON tb_desbravador_evento (idDesbravador);
CREATE INDEX ix_visita_idunidade ON tb_visita (idUnidade);
CREATE INDEX ix_visita_iddesbravador ON tb_visita (idDesbravador);
CREATE INDEX ix_patrimonio_idpatrimoniotipo ON tb_patrimonio (idPatrimonioTipo);
CREATE INDEX ix_emprestimo_iddesbravador ON tb_emprestimo (idDesbravador);
CREATE INDEX ix_emprestimo_idpatrimonio ON tb_emprestimo (idPatrimonio);
CREATE INDEX ix_lancamento_iddesbravador ON tb_lancamento (idDesbravador);
CREATE INDEX ix_lancamento_idlancamentohistorico ON tb_lancamento (idLancamentoHistorico);
CREATE INDEX ix_lancamento_dtvencimento ON tb_lancamento (dtVencimento);
CREATE INDEX ix_lancamento_dtpagamento ON tb_lancamento (dtPagamento);
CREATE INDEX ix_classe_idclassetipo ON tb_classe (idClasseTipo);
CREATE INDEX ix_especialidade_idespecialidadearea ON tb_especialidade (idEspecialidadeArea);
