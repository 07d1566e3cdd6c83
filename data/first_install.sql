-- Only for the dados.mdb of a first install: a monthly-fee history and the parameters
-- row pointing at it, so that a new club can launch fees at once. Never in dados_vazio.mdb.
INSERT INTO tb_lancamento_historico (idLancamentoHistorico, Descricao, Tipo) VALUES (1, 'MENSALIDADE', 'E');
INSERT INTO tb_parametros (CodigoMensalidade, DiaVencimentoMensalidade, ValorMensalidade) VALUES (1, 10, NULL);
