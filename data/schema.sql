-- Trilhamar database: every table the data module opens, columns in the order the
-- datasets and the upgrade (which copies columns by position) expect.
-- Keys: INTEGER PRIMARY KEY. Yes/no: INTEGER NOT NULL DEFAULT 0 (0/1, never empty: an
-- untouched box is no). Date-time: TEXT 'YYYY-MM-DD[ HH:MM:SS]'. Currency: REAL.
-- Text: TEXT COLLATE PTBR, the program's own order, registered on every connection (standard
-- tools load it from the trilhamar_colacao extension). Binary: BLOB. No foreign keys: the
-- program enforces no relation and no delete cascades.

-- Members and club structure

CREATE TABLE tb_desbravador (
  idDesbravador INTEGER PRIMARY KEY,
  Nome TEXT COLLATE PTBR,
  Endereco TEXT COLLATE PTBR,
  Telefone TEXT COLLATE PTBR,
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
  Sexo TEXT COLLATE PTBR,
  Documento TEXT COLLATE PTBR,
  TipoSanguineo TEXT COLLATE PTBR,
  Altura TEXT COLLATE PTBR,
  Peso TEXT COLLATE PTBR,
  Pai TEXT COLLATE PTBR,
  Mae TEXT COLLATE PTBR,
  Observacao TEXT COLLATE PTBR,
  idUnidade INTEGER,
  idFuncaoUnidade INTEGER,
  idFuncaoClube INTEGER,
  Ativo INTEGER NOT NULL DEFAULT 0,
  Foto TEXT COLLATE PTBR,
  vacinatetano INTEGER NOT NULL DEFAULT 0,
  diabetes INTEGER NOT NULL DEFAULT 0,
  epilepsia INTEGER NOT NULL DEFAULT 0,
  coracao INTEGER NOT NULL DEFAULT 0,
  asma INTEGER NOT NULL DEFAULT 0,
  hemofilia INTEGER NOT NULL DEFAULT 0,
  picadasinsetos INTEGER NOT NULL DEFAULT 0,
  poperfumes INTEGER NOT NULL DEFAULT 0,
  medicamentos TEXT COLLATE PTBR,
  idgraduacao INTEGER,
  acaomissionaria INTEGER NOT NULL DEFAULT 0,
  email TEXT COLLATE PTBR,
  telresidencial TEXT COLLATE PTBR,
  telcomercial TEXT COLLATE PTBR,
  mensalidadelancada INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE tb_unidade (
  idUnidade INTEGER PRIMARY KEY,
  Nome TEXT COLLATE PTBR,
  Imagem TEXT COLLATE PTBR,
  Sexo TEXT COLLATE PTBR,
  IdadeInicial INTEGER,
  IdadeFinal INTEGER,
  Mista INTEGER NOT NULL DEFAULT 0,
  historico TEXT COLLATE PTBR,
  gritodeguerra TEXT COLLATE PTBR,
  estatuto TEXT COLLATE PTBR
);

CREATE TABLE tb_clube (
  idClube INTEGER PRIMARY KEY,
  Nome TEXT COLLATE PTBR,
  Associacao TEXT COLLATE PTBR,
  Uniao TEXT COLLATE PTBR,
  Distrito TEXT COLLATE PTBR,
  Igreja TEXT COLLATE PTBR,
  Regiao TEXT COLLATE PTBR,
  Sede TEXT COLLATE PTBR,
  Endereco TEXT COLLATE PTBR,
  Imagem TEXT COLLATE PTBR,
  Diretor TEXT COLLATE PTBR,
  Telefone TEXT COLLATE PTBR,
  Email TEXT COLLATE PTBR,
  Regional TEXT COLLATE PTBR,
  Pastor TEXT COLLATE PTBR,
  idCidade INTEGER,
  AnciaoResponsavel TEXT COLLATE PTBR,
  AnciaoTelResidencia TEXT COLLATE PTBR,
  AnciaoTelCelular TEXT COLLATE PTBR,
  AnciaoTelComercial TEXT COLLATE PTBR,
  AnciaoEmail TEXT COLLATE PTBR,
  CorResponsavel TEXT COLLATE PTBR,
  CorEndereco TEXT COLLATE PTBR,
  CorBairro TEXT COLLATE PTBR,
  CorComplemento TEXT COLLATE PTBR,
  CorTelResidencial TEXT COLLATE PTBR,
  CorCEP TEXT COLLATE PTBR,
  CoridCidade INTEGER,
  CorCelular TEXT COLLATE PTBR,
  CorEmail TEXT COLLATE PTBR,
  DataFundacaoClube TEXT,
  TemSedePropria INTEGER NOT NULL DEFAULT 0,
  DiaReunioes TEXT COLLATE PTBR,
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
  Descricao TEXT COLLATE PTBR,
  ptMaximo INTEGER,
  ptMedio INTEGER,
  ptMinimo INTEGER,
  idItemAvaliacao INTEGER PRIMARY KEY,
  descPtMaximo TEXT COLLATE PTBR,
  descPtMedio TEXT COLLATE PTBR,
  descPtMinimo TEXT COLLATE PTBR,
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
  descricao TEXT COLLATE PTBR,
  idTipoAtividade INTEGER,
  relatorio TEXT COLLATE PTBR,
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
  descricao TEXT COLLATE PTBR,
  idTipoAtividade INTEGER,
  relatorio TEXT COLLATE PTBR,
  quantidade INTEGER,
  ano INTEGER
);

CREATE TABLE tb_ata (
  idAta INTEGER PRIMARY KEY,
  pauta TEXT COLLATE PTBR,
  texto TEXT COLLATE PTBR,
  dtata TEXT,
  horainicio TEXT,
  horafim TEXT,
  local TEXT COLLATE PTBR
);

CREATE TABLE tb_ata_participante (
  idAtaParticipante INTEGER PRIMARY KEY,
  idAta INTEGER,
  idDesbravador INTEGER
);

CREATE TABLE tb_evento (
  idEvento INTEGER PRIMARY KEY,
  Descricao TEXT COLLATE PTBR,
  dtInicioEvento TEXT,
  dtFinalEvento TEXT,
  LocalEvento TEXT COLLATE PTBR,
  dtSaida TEXT,
  dtRetorno TEXT,
  HoraSaida TEXT COLLATE PTBR,
  HoraRetorno TEXT COLLATE PTBR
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
  motivovisitaespecial TEXT COLLATE PTBR,
  visitasporindisciplina INTEGER,
  relatorio TEXT COLLATE PTBR
);

-- Assets and loans

CREATE TABLE tb_patrimonio (
  idPatrimonio INTEGER PRIMARY KEY,
  Descricao TEXT COLLATE PTBR,
  idPatrimonioTipo INTEGER,
  EstadoConservacao TEXT COLLATE PTBR,
  DataAquisicao TEXT,
  PodeSerEmprestado INTEGER NOT NULL DEFAULT 0,
  Observacao TEXT COLLATE PTBR,
  Disponivel INTEGER NOT NULL DEFAULT 0,
  Doacao INTEGER NOT NULL DEFAULT 0,
  Foto BLOB
);

CREATE TABLE tb_patrimonio_tipo (
  idPatrimonioTipo INTEGER PRIMARY KEY,
  Descricao TEXT COLLATE PTBR
);

CREATE TABLE tb_emprestimo (
  idEmprestimo INTEGER PRIMARY KEY,
  idDesbravador INTEGER,
  dataEmprestimo TEXT,
  dataDevolucao TEXT,
  dataPrevDevolucao TEXT,
  estado TEXT COLLATE PTBR,
  observacao TEXT COLLATE PTBR,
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
  Descricao TEXT COLLATE PTBR,
  Tipo TEXT COLLATE PTBR,
  idDesbravador INTEGER
);

CREATE TABLE tb_lancamento_historico (
  idLancamentoHistorico INTEGER PRIMARY KEY,
  Descricao TEXT COLLATE PTBR,
  Tipo TEXT COLLATE PTBR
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
  Nome TEXT COLLATE PTBR,
  Nivel TEXT COLLATE PTBR
);

CREATE TABLE tb_igreja (
  idIgreja INTEGER PRIMARY KEY,
  Nome TEXT COLLATE PTBR
);

CREATE TABLE tb_cidade (
  idCidade INTEGER PRIMARY KEY,
  Nome TEXT COLLATE PTBR,
  UF TEXT COLLATE PTBR
);

-- Catalogues (rows in catalogue.sql; the upgrade keeps the new file's rows)

CREATE TABLE tb_funcao (
  idFuncao INTEGER PRIMARY KEY,
  Nome TEXT COLLATE PTBR
);

CREATE TABLE tb_graduacao (
  idgraduacao INTEGER PRIMARY KEY,
  nome TEXT COLLATE PTBR
);

CREATE TABLE tb_classe (
  idClasse INTEGER PRIMARY KEY,
  Nome TEXT COLLATE PTBR,
  idClasseTipo INTEGER
);

CREATE TABLE tb_classe_tipo (
  idClasseTipo INTEGER PRIMARY KEY,
  descricao TEXT COLLATE PTBR
);

CREATE TABLE tb_especialidade (
  idEspecialidade INTEGER PRIMARY KEY,
  Nome TEXT COLLATE PTBR,
  Codigo TEXT COLLATE PTBR,
  idEspecialidadeArea INTEGER
);

CREATE TABLE tb_especialidade_area (
  idEspecialidadeArea INTEGER PRIMARY KEY,
  Nome TEXT COLLATE PTBR,
  Codigo TEXT COLLATE PTBR
);

CREATE TABLE tb_emblema (
  idEmblemas INTEGER PRIMARY KEY,
  descricao TEXT COLLATE PTBR
);

CREATE TABLE tb_emblema_tipo (
  idEmblemaTipo INTEGER PRIMARY KEY,
  descricao TEXT COLLATE PTBR
);

CREATE TABLE tb_atividade_tipo (
  idTipoAtividade INTEGER PRIMARY KEY,
  descricao TEXT COLLATE PTBR
);

CREATE TABLE tb_escolaridade (
  idEscolaridade INTEGER PRIMARY KEY,
  Nome TEXT COLLATE PTBR
);

CREATE TABLE tb_periodo (
  idPeriodo INTEGER PRIMARY KEY,
  Nome TEXT COLLATE PTBR,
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
