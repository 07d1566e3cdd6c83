/*
 * Builds, for each fixture object, a fresh database file named dados.mdb inside its own temporary
 * folder, holding the club's tables and a fixed set of rows. The constructor makes an empty file,
 * opens one connection on it and runs two batches in order: first the table definitions, then the
 * inserts, which need those tables to exist. The file stays on disk for as long as the fixture
 * lives, and tests open their own connections on path.
 */
#include "ClubFixture.h"

namespace {

// Every table the club uses, as multi-statement text run by a single execute call. Text columns
// carry COLLATE PTBR, so comparisons and ordering on them go through that collation. Date and time
// columns are plain TEXT. tb_emprestimo.estado refuses, through its CHECK, any value longer than
// one character.
const char* const Schema = R"SQL(
CREATE TABLE tb_unidade (idUnidade INTEGER PRIMARY KEY, Nome TEXT COLLATE PTBR, Imagem TEXT COLLATE PTBR,
  Sexo TEXT COLLATE PTBR, IdadeInicial INTEGER, IdadeFinal INTEGER, Mista INTEGER,
  historico TEXT COLLATE PTBR, gritodeguerra TEXT COLLATE PTBR, estatuto TEXT COLLATE PTBR);
CREATE TABLE tb_desbravador (idDesbravador INTEGER PRIMARY KEY, Nome TEXT COLLATE PTBR,
  Endereco TEXT COLLATE PTBR, Telefone TEXT COLLATE PTBR, idEscolaridade INTEGER, idEscola INTEGER,
  idPeriodo INTEGER, dtNascimento TEXT, FoiDesbravador INTEGER, PossuiUniformeGala INTEGER,
  PossuiUniformeAtividade INTEGER, dtMatricula TEXT, dtIngressoClube TEXT, idIgreja INTEGER, Batizado INTEGER,
  Sexo TEXT COLLATE PTBR, Documento TEXT COLLATE PTBR, TipoSanguineo TEXT COLLATE PTBR,
  Pai TEXT COLLATE PTBR, Mae TEXT COLLATE PTBR, Observacao TEXT COLLATE PTBR, idUnidade INTEGER,
  idFuncaoUnidade INTEGER, idFuncaoClube INTEGER, Ativo INTEGER, idgraduacao INTEGER, acaomissionaria INTEGER,
  email TEXT COLLATE PTBR, mensalidadelancada INTEGER);
CREATE TABLE tb_classe (idClasse INTEGER PRIMARY KEY, Nome TEXT COLLATE PTBR, idClasseTipo INTEGER);
CREATE TABLE tb_desbravador_classe (idDesbravadorClasse INTEGER PRIMARY KEY, idDesbravador INTEGER,
  idClasse INTEGER, dtInvestidura TEXT, dtInicio TEXT);
CREATE TABLE tb_especialidade (idEspecialidade INTEGER PRIMARY KEY, Nome TEXT COLLATE PTBR,
  Codigo TEXT COLLATE PTBR, idEspecialidadeArea INTEGER);
CREATE TABLE tb_desbravador_especialidade (idDesbravadorEspecialidade INTEGER PRIMARY KEY,
  idDesbravador INTEGER, idEspecialidade INTEGER, dtInvestidura TEXT, dtInicio TEXT);
CREATE TABLE tb_desbravador_emblema (idDesbravadorEmblema INTEGER PRIMARY KEY, idDesbravador INTEGER,
  idEmblema INTEGER, dtInvestidura TEXT);
CREATE TABLE tb_item_ficha_avaliacao (Descricao TEXT COLLATE PTBR, ptMaximo INTEGER, ptMedio INTEGER,
  ptMinimo INTEGER, idItemAvaliacao INTEGER PRIMARY KEY, descPtMaximo TEXT COLLATE PTBR,
  descPtMedio TEXT COLLATE PTBR, descPtMinimo TEXT COLLATE PTBR, ativo INTEGER);
CREATE TABLE tb_ficha_avaliacao (idFichaAvaliacao INTEGER PRIMARY KEY, dtAvaliacao TEXT, idDesbravador INTEGER);
CREATE TABLE tb_ficha_avaliacao_item (idFichaAvaliacaoItem INTEGER PRIMARY KEY, idFichaAvaliacao INTEGER,
  idItemAvaliacao INTEGER, pontuacao INTEGER);
CREATE TABLE tb_atividade (idAtividade INTEGER PRIMARY KEY, descricao TEXT COLLATE PTBR,
  idTipoAtividade INTEGER, relatorio TEXT COLLATE PTBR, datarealizacao TEXT, quantidade INTEGER,
  datarealizacaofim TEXT);
CREATE TABLE tb_cronograma (idCronograma INTEGER PRIMARY KEY, dataprevistainicio TEXT, dataprevistafim TEXT,
  datarealizadainicio TEXT, datarealizadafim TEXT, descricao TEXT COLLATE PTBR, idTipoAtividade INTEGER,
  relatorio TEXT COLLATE PTBR, quantidade INTEGER, ano INTEGER);
CREATE TABLE tb_ata (idAta INTEGER PRIMARY KEY, pauta TEXT COLLATE PTBR, texto TEXT COLLATE PTBR,
  dtata TEXT, horainicio TEXT, horafim TEXT, local TEXT COLLATE PTBR);
CREATE TABLE tb_ata_participante (idAtaParticipante INTEGER PRIMARY KEY, idAta INTEGER, idDesbravador INTEGER);
CREATE TABLE tb_evento (idEvento INTEGER PRIMARY KEY, Descricao TEXT COLLATE PTBR, dtInicioEvento TEXT,
  dtFinalEvento TEXT, LocalEvento TEXT COLLATE PTBR, dtSaida TEXT, dtRetorno TEXT,
  HoraSaida TEXT COLLATE PTBR, HoraRetorno TEXT COLLATE PTBR);
CREATE TABLE tb_desbravador_evento (idDesbravadorEvento INTEGER PRIMARY KEY, idEvento INTEGER,
  idDesbravador INTEGER);
CREATE TABLE tb_patrimonio (idPatrimonio INTEGER PRIMARY KEY, Descricao TEXT COLLATE PTBR,
  idPatrimonioTipo INTEGER, EstadoConservacao TEXT COLLATE PTBR, DataAquisicao TEXT, PodeSerEmprestado INTEGER,
  Observacao TEXT COLLATE PTBR, Disponivel INTEGER, Doacao INTEGER, Foto BLOB);
CREATE TABLE tb_emprestimo (idEmprestimo INTEGER PRIMARY KEY, idDesbravador INTEGER, dataEmprestimo TEXT,
  dataDevolucao TEXT, dataPrevDevolucao TEXT, estado TEXT COLLATE PTBR CHECK (length(estado) <= 1),
  observacao TEXT COLLATE PTBR, idPatrimonio INTEGER);
CREATE TABLE tb_lancamento (idLancamento INTEGER PRIMARY KEY, dtLancamento TEXT, dtVencimento TEXT,
  dtPagamento TEXT, Valor REAL, idLancamentoHistorico INTEGER, Descricao TEXT COLLATE PTBR,
  Tipo TEXT COLLATE PTBR, idDesbravador INTEGER);
CREATE TABLE tb_lancamento_historico (idLancamentoHistorico INTEGER PRIMARY KEY, Descricao TEXT COLLATE PTBR,
  Tipo TEXT COLLATE PTBR);
)SQL";

// Rows inserted after the schema, several shaped as edge cases. Desbravador 4 has NULL
// dtNascimento, idFuncaoUnidade and idFuncaoClube, and desbravador 3 has Ativo 0.
// tb_desbravador_classe row 3 points at idClasse 17, which tb_classe lacks. Item 3 has ativo 0 yet
// is scored on sheet 4. Of desbravador 2's four tb_lancamento rows, one has a real dtPagamento,
// one has '1900-01-01' with Tipo 'e' in lower case, and two have NULL. tb_ata keeps its times on
// the date 1899-12-30.
const char* const Rows = R"SQL(
INSERT INTO tb_unidade (idUnidade, Nome, Sexo, Mista) VALUES (1, 'Águias', 'M', 0), (2, 'Gaivotas', 'F', 0),
  (3, 'Pioneiros', 'M', 1);
INSERT INTO tb_desbravador (idDesbravador, Nome, Telefone, TipoSanguineo, Documento, Pai, Mae, dtNascimento,
  idUnidade, idFuncaoUnidade, idFuncaoClube, Ativo, Batizado, PossuiUniformeGala, acaomissionaria, idgraduacao,
  Sexo) VALUES
  (1, 'Ana', '1133334444', 'O+', 'RG 1', 'Carlos', 'Maria', '2000-04-15', 2, 1, 8, 1, 1, 1, 1, 3, 'F'),
  (2, 'João', '1122223333', 'A+', 'RG 2', 'Pedro', 'Rita', '2005-04-03', 1, 2, 9, 1, 0, 0, 0, 4, 'M'),
  (3, 'José', NULL, NULL, NULL, NULL, NULL, '2001-07-01', 1, 1, 5, 0, 1, 1, 0, NULL, 'M'),
  (4, 'Álvaro', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL, NULL, 1, 0, 1, 0, NULL, 'M'),
  (5, 'Alberto', NULL, NULL, NULL, NULL, NULL, '1999-12-25', 3, 1, 1, 1, 1, 1, 1, 5, 'M'),
  (6, 'Amanda', NULL, NULL, NULL, NULL, NULL, '2002-09-09', 2, 2, 9, 1, 1, 1, 0, 3, 'F');
INSERT INTO tb_classe VALUES (1, 'Amigo', 1), (7, 'Amigo da Natureza', 2), (13, 'Líder', 3);
INSERT INTO tb_desbravador_classe VALUES (1, 2, 1, NULL, '2024-02-01'), (2, 1, 13, '2024-05-05', '2023-01-01'),
  (3, 4, 17, NULL, '2024-04-10');
INSERT INTO tb_especialidade VALUES (1, 'Nós e Amarras', 'AR001', 1), (2, 'Culinária', 'HD001', 2);
INSERT INTO tb_desbravador_especialidade VALUES (1, 2, 1, NULL, '2024-04-02'), (2, 1, 2, '2024-05-01', '2024-01-01');
INSERT INTO tb_desbravador_emblema VALUES (1, 2, 1, '2024-05-01'), (2, 1, 3, '2024-06-01');
INSERT INTO tb_item_ficha_avaliacao (Descricao, ptMaximo, ptMedio, ptMinimo, idItemAvaliacao, ativo) VALUES
  ('Uniforme', 10, 5, 0, 1, 1), ('Pontualidade', 10, 5, 0, 2, 1), ('Bíblia', 5, 3, 0, 3, 0);
INSERT INTO tb_ficha_avaliacao VALUES (1, '2024-04-05', 2), (2, '2024-06-30', 2), (3, '2024-07-01', 2),
  (4, '2024-05-10', 4);
INSERT INTO tb_ficha_avaliacao_item VALUES (1, 1, 1, 8), (2, 1, 2, 7), (3, 2, 1, 10), (4, 2, 2, 5), (5, 3, 1, 1),
  (6, 3, 2, 1), (7, 4, 1, 3), (8, 4, 3, 4);
INSERT INTO tb_atividade (idAtividade, descricao, idTipoAtividade, datarealizacao, quantidade) VALUES
  (1, 'Reunião de pais', 13, '2024-04-20', 0), (2, 'Batismo', 8, '2024-05-01', 3), (3, 'Batismo', 8, '2024-07-02', 2);
INSERT INTO tb_cronograma (idCronograma, dataprevistainicio, dataprevistafim, descricao, idTipoAtividade, ano)
  VALUES (1, '2024-03-05', '2024-03-07', 'Campori', 6, 2024), (2, '2024-01-20', NULL, 'Abertura', 7, 2024);
INSERT INTO tb_ata VALUES (1, 'Pauta', 'Texto', '2024-04-10', '1899-12-30 19:30:00', '1899-12-30 21:00:00', 'Sede');
INSERT INTO tb_ata_participante VALUES (1, 1, 1);
INSERT INTO tb_evento VALUES (1, 'Acampamento', '2024-07-10', '2024-07-12', 'Serra', '2024-07-10', '2024-07-12',
  '08:00', '18:00');
INSERT INTO tb_desbravador_evento VALUES (1, 1, 2), (2, 1, 4);
INSERT INTO tb_patrimonio (idPatrimonio, Descricao, idPatrimonioTipo, PodeSerEmprestado, Disponivel) VALUES
  (1, 'Barraca', 1, 1, 1), (2, 'Lampião', 2, 1, 0);
INSERT INTO tb_emprestimo VALUES (1, 2, '2024-03-01', NULL, '2024-03-10', NULL, NULL, 2);
INSERT INTO tb_lancamento VALUES
  (1, '2024-01-05', '2024-03-10', '2024-03-12', 15.0, 1, 'Mensalidade', 'E', 2),
  (2, '2024-01-05', '2024-04-10', '1900-01-01', 15.0, 1, 'Mensalidade', 'e', 2),
  (3, '2024-01-05', '2024-05-10', NULL, 15.0, 1, 'Mensalidade', 'E', 2),
  (4, '2024-01-05', '2025-03-15', NULL, 15.0, 1, 'Mensalidade', 'E', 2),
  (5, '2024-02-01', '2024-02-01', '2024-02-01', 100.1, 2, 'Material', 'S', NULL);
INSERT INTO tb_lancamento_historico VALUES (1, 'Mensalidade', 'E'), (2, 'Material', 'S');
)SQL";

} // namespace

// dir is built before path because the struct declares dir first, and members are constructed in
// declaration order whatever the initializer list says. path is only the name joined to the
// folder, so nothing exists on disk yet.
ClubFixture::ClubFixture() : path(dir.filePath(QStringLiteral("dados.mdb")))
{
    // Connection's constructor refuses a file that is not there, as the connection tests show, so
    // the empty database has to be made first.
    db::Connection::createEmpty(path);
    // One connection serves both batches and goes out of scope when the constructor returns, so
    // tests never share it.
    db::Connection c(path);
    // Tables first: every INSERT in Rows names one of them. A failing statement throws
    // DatabaseError out of the constructor, as execute does in the connection tests.
    c.execute(QString::fromUtf8(Schema));
    // fromUtf8 keeps accented names such as 'Águias' and 'Álvaro' as the same characters the tests
    // compare with.
    c.execute(QString::fromUtf8(Rows));
}
