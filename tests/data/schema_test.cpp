// The empty database that the build lays in the program folder: every table and column
// in order with its declared type, the catalogue ids the program compares, and nothing
// of a club's own data.
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// Column types as written below: K key, I integer, T text, M long text, D date-time,
// B yes/no, C currency, X binary.
struct TableSpec {
    // Tables are named as they appear in the database.
    const char* table;
    // Names and codes are split on spaces and then on the colon. The order of the entries is the
    // column order that the column test checks.
    const char* columns; // "name:type name:type ..."
};

// Exactly 36 tables are asserted. The tables test compares this list as a set, and the column test
// walks it in this order.
const TableSpec kTables[] = {
    {"tb_desbravador",
     "idDesbravador:K Nome:T Endereco:T Telefone:T idEscolaridade:I idEscola:I idPeriodo:I dtNascimento:D "
     "FoiDesbravador:B PossuiUniformeGala:B PossuiUniformeAtividade:B dtMatricula:D dtIngressoClube:D "
     "idIgreja:I Batizado:B Sexo:T Documento:T TipoSanguineo:T Altura:T Peso:T Pai:T Mae:T Observacao:M "
     "idUnidade:I idFuncaoUnidade:I idFuncaoClube:I Ativo:B Foto:T vacinatetano:B diabetes:B epilepsia:B "
     "coracao:B asma:B hemofilia:B picadasinsetos:B poperfumes:B medicamentos:T idgraduacao:I "
     "acaomissionaria:B email:T telresidencial:T telcomercial:T mensalidadelancada:B"},
    {"tb_unidade",
     "idUnidade:K Nome:T Imagem:T Sexo:T IdadeInicial:I IdadeFinal:I Mista:B historico:M gritodeguerra:M "
     "estatuto:M"},
    {"tb_clube",
     "idClube:K Nome:T Associacao:T Uniao:T Distrito:T Igreja:T Regiao:T Sede:T Endereco:T Imagem:T "
     "Diretor:T "
     "Telefone:T Email:T Regional:T Pastor:T idCidade:I AnciaoResponsavel:T AnciaoTelResidencia:T "
     "AnciaoTelCelular:T AnciaoTelComercial:T AnciaoEmail:T CorResponsavel:T CorEndereco:T CorBairro:T "
     "CorComplemento:T CorTelResidencial:T CorCEP:T CoridCidade:I CorCelular:T CorEmail:T "
     "DataFundacaoClube:D "
     "TemSedePropria:B DiaReunioes:T BrasaoClube:X BrasaoCampo:X"},
    {"tb_desbravador_classe", "idDesbravadorClasse:K idDesbravador:I idClasse:I dtInvestidura:D dtInicio:D"},
    {"tb_desbravador_especialidade",
     "idDesbravadorEspecialidade:K idDesbravador:I idEspecialidade:I dtInvestidura:D dtInicio:D"},
    {"tb_desbravador_emblema", "idDesbravadorEmblema:K idDesbravador:I idEmblema:I dtInvestidura:D"},
    {"tb_item_ficha_avaliacao",
     "Descricao:T ptMaximo:I ptMedio:I ptMinimo:I idItemAvaliacao:K descPtMaximo:T descPtMedio:T "
     "descPtMinimo:T ativo:B"},
    {"tb_ficha_avaliacao", "idFichaAvaliacao:K dtAvaliacao:D idDesbravador:I"},
    {"tb_ficha_avaliacao_item", "idFichaAvaliacaoItem:K idFichaAvaliacao:I idItemAvaliacao:I pontuacao:I"},
    {"tb_atividade", "idAtividade:K descricao:T idTipoAtividade:I relatorio:M datarealizacao:D quantidade:I "
                     "datarealizacaofim:D"},
    {"tb_cronograma",
     "idCronograma:K dataprevistainicio:D dataprevistafim:D datarealizadainicio:D datarealizadafim:D "
     "descricao:T idTipoAtividade:I relatorio:M quantidade:I ano:I"},
    {"tb_ata", "idAta:K pauta:M texto:M dtata:D horainicio:D horafim:D local:T"},
    {"tb_ata_participante", "idAtaParticipante:K idAta:I idDesbravador:I"},
    {"tb_evento",
     "idEvento:K Descricao:T dtInicioEvento:D dtFinalEvento:D LocalEvento:T dtSaida:D dtRetorno:D "
     "HoraSaida:T HoraRetorno:T"},
    {"tb_desbravador_evento", "idDesbravadorEvento:K idEvento:I idDesbravador:I"},
    {"tb_visita", "idVisita:K dataVisita:D idConselheiro:I idUnidade:I idDesbravador:I licaoES:B temBiblia:B "
                  "interesseClassebiblica:B paismoramjuntos:B temirmaos:B irmaosnoclube:B problemafamiliar:B "
                  "motivovisita:I motivovisitaespecial:M visitasporindisciplina:I relatorio:M"},
    {"tb_patrimonio",
     "idPatrimonio:K Descricao:T idPatrimonioTipo:I EstadoConservacao:T DataAquisicao:D PodeSerEmprestado:B "
     "Observacao:M Disponivel:B Doacao:B Foto:X"},
    {"tb_patrimonio_tipo", "idPatrimonioTipo:K Descricao:T"},
    {"tb_emprestimo",
     "idEmprestimo:K idDesbravador:I dataEmprestimo:D dataDevolucao:D dataPrevDevolucao:D estado:T "
     "observacao:T idPatrimonio:I"},
    {"tb_lancamento",
     "idLancamento:K dtLancamento:D dtVencimento:D dtPagamento:D Valor:C idLancamentoHistorico:I "
     "Descricao:T Tipo:T idDesbravador:I"},
    {"tb_lancamento_historico", "idLancamentoHistorico:K Descricao:T Tipo:T"},
    {"tb_parametros", "CodigoMensalidade:I DiaVencimentoMensalidade:I ValorMensalidade:C"},
    {"tb_escola", "idEscola:K Nome:T Nivel:T"},
    {"tb_igreja", "idIgreja:K Nome:T"},
    {"tb_cidade", "idCidade:K Nome:T UF:T"},
    {"tb_funcao", "idFuncao:K Nome:T"},
    {"tb_graduacao", "idgraduacao:K nome:T"},
    {"tb_classe", "idClasse:K Nome:T idClasseTipo:I"},
    {"tb_classe_tipo", "idClasseTipo:K descricao:T"},
    {"tb_especialidade", "idEspecialidade:K Nome:T Codigo:T idEspecialidadeArea:I"},
    {"tb_especialidade_area", "idEspecialidadeArea:K Nome:T Codigo:T"},
    {"tb_emblema", "idEmblemas:K descricao:T"},
    {"tb_emblema_tipo", "idEmblemaTipo:K descricao:T"},
    {"tb_atividade_tipo", "idTipoAtividade:K descricao:T"},
    {"tb_escolaridade", "idEscolaridade:K Nome:T"},
    {"tb_periodo", "idPeriodo:K Nome:T idEscolaridade:I"},
};

// Only these tables may hold rows in the empty database, and each of them must hold at least one.
// Every other table in kTables must have zero rows.
const char* const kCatalogues[] = {"tb_funcao",       "tb_graduacao",     "tb_classe",
                                   "tb_classe_tipo",  "tb_especialidade", "tb_especialidade_area",
                                   "tb_emblema",      "tb_emblema_tipo",  "tb_atividade_tipo",
                                   "tb_escolaridade", "tb_periodo"};

// The build's program folder; the environment may point elsewhere.
QString programDir()
{
    // A non-empty environment value wins. If the variable is unset or empty, the folder compiled
    // into the test is used.
    const QByteArray env = qgetenv("TRILHAMAR_PROGRAM_DIR");
    return env.isEmpty() ? QStringLiteral(TEST_PROGRAM_DIR) : QString::fromLocal8Bit(env);
}

// The first install's dados.mdb, made by the build for the tests from the same scripts.
QString firstInstallDatabase()
{
    // TEST_FIRST_INSTALL_DB is a path given at compile time.
    return QStringLiteral(TEST_FIRST_INSTALL_DB);
}

// The handle is read-only and frees the connection on destruction. It loads the collation
// extension so that statements which compare text columns declared with a custom collation can
// find it.
class Database {
  public:
    explicit Database(const QString& path)
    {
        // The open result is not checked here. Callers call ok() before running any query.
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
        // The text columns declare the program's own order.
        sqlite3_enable_load_extension(db_, 1);
        sqlite3_load_extension(db_, TEST_COLLATION_EXTENSION, nullptr, nullptr);
    }
    ~Database() { sqlite3_close(db_); }
    // The handle must exist, and the connection's last recorded error must be SQLITE_OK.
    bool ok() const { return db_ != nullptr && sqlite3_errcode(db_) == SQLITE_OK; }

    // Every row of a statement, each column as text ("" for null).
    std::vector<std::vector<std::string>> rows(const std::string& sql) const
    {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* st = nullptr;
        // A statement that fails to prepare records a non-fatal failure with SQLite's message and
        // gives back no rows, so the caller's own expectations fail as well.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql;
            return out;
        }
        // The loop ends on SQLITE_DONE or on any error. An error part-way through just shortens
        // the result.
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char* text = sqlite3_column_text(st, i);
                // A NULL column becomes "", so an unset value and an empty string read the same
                // here.
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            out.push_back(row);
        }
        sqlite3_finalize(st);
        return out;
    }
    // Gives the first column of the first row, or "" when there is no row or no column. A count(*)
    // query always returns one row.
    std::string value(const std::string& sql) const
    {
        auto r = rows(sql);
        return r.empty() || r[0].empty() ? std::string() : r[0][0];
    }

  private:
    sqlite3* db_ = nullptr;
};

// The declared type each letter stands for, and whether the column is the key.
std::string declaredType(char code)
{
    switch (code) {
    case 'K':
    case 'I':
    case 'B':
        return "INTEGER";
    case 'T':
    case 'M':
    case 'D':
        return "TEXT";
    case 'C':
        return "REAL";
    case 'X':
        return "BLOB";
    }
    return "?";
}

class EmptyDatabase : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The empty database is expected as dados_vazio.mdb inside the program folder. Either
        // ASSERT stops the test before any query runs.
        path_ = QDir(programDir()).filePath("dados_vazio.mdb");
        ASSERT_TRUE(QFileInfo::exists(path_)) << path_.toStdString();
        db_ = std::make_unique<Database>(path_);
        ASSERT_TRUE(db_->ok());
    }
    QString path_;
    std::unique_ptr<Database> db_;
};

TEST_F(EmptyDatabase, HoldsExactlyTheProgramsTables)
{
    std::vector<std::string> expected;
    for (const auto& t : kTables)
        expected.emplace_back(t.table);
    // The query orders by name with SQLite's byte comparison, and std::sort over std::string
    // orders the same way for these ASCII names.
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> actual;
    // SQLite's own sqlite_ tables, such as a key sequence table, are left out of the comparison.
    for (const auto& r : db_->rows("SELECT name FROM sqlite_master WHERE type='table' "
                                   "AND name NOT LIKE 'sqlite_%' ORDER BY name"))
        actual.push_back(r[0]);
    EXPECT_EQ(actual, expected);
    // This checks the length of the list itself, so a table dropped from both kTables and the
    // database is still noticed.
    EXPECT_EQ(std::size(kTables), 36u);
}

TEST_F(EmptyDatabase, EveryTableHasItsColumnsInOrderWithTheirTypes)
{
    for (const auto& t : kTables) {
        SCOPED_TRACE(t.table);
        const QStringList specs = QString::fromLatin1(t.columns).split(' ', Qt::SkipEmptyParts);
        // cid gives declaration order. pk is 1 for the single key column wherever it sits, for
        // example the fifth column idItemAvaliacao, and 0 for every column of tb_parametros, which
        // has no K.
        const auto cols = db_->rows(std::string("SELECT name, type, pk FROM pragma_table_info('") + t.table +
                                    "') ORDER BY cid");
        // A count mismatch aborts the whole test and skips the remaining tables, since indexing
        // cols below would overrun.
        ASSERT_EQ(cols.size(), size_t(specs.size()));
        for (int i = 0; i < specs.size(); ++i) {
            const QStringList parts = specs[i].split(':');
            const char code = parts[1].at(0).toLatin1();
            EXPECT_EQ(cols[i][0], parts[0].toStdString()) << "column " << i;
            EXPECT_EQ(cols[i][1], declaredType(code)) << parts[0].toStdString();
            EXPECT_EQ(cols[i][2], code == 'K' ? "1" : "0") << parts[0].toStdString();
        }
    }
    // The first spec string must hold 43 column entries.
    EXPECT_EQ(QString::fromLatin1(kTables[0].columns).split(' ', Qt::SkipEmptyParts).size(), 43);
}

TEST_F(EmptyDatabase, TextColumnsCompareWithoutCaseAndNothingIsEnforcedBetweenTables)
{
    for (const auto& t : kTables) {
        SCOPED_TRACE(t.table);
        const std::string sql =
            db_->value(std::string("SELECT sql FROM sqlite_master WHERE name='") + t.table + "'");
        // The whole CREATE statement is searched, so no column or table constraint may name
        // another table.
        EXPECT_EQ(sql.find("REFERENCES"), std::string::npos);
        // Only columns declared TEXT are listed, which are the T, M and D codes.
        for (const auto& col : db_->rows(std::string("SELECT name FROM pragma_table_info('") + t.table +
                                         "') WHERE type='TEXT'")) {
            // Date-time columns hold ISO text; their order is plain byte order.
            const bool isDate =
                QString::fromLatin1(t.columns).contains(QString::fromStdString(col[0]) + ":D");
            const std::string decl = col[0] + " TEXT" + (isDate ? "" : " COLLATE PTBR");
            EXPECT_NE(sql.find(decl), std::string::npos) << col[0];
        }
    }
}

TEST_F(EmptyDatabase, OnlyCataloguesCarryRows)
{
    for (const auto& t : kTables) {
        // Membership is decided by comparing the table name with each entry of kCatalogues.
        const bool catalogue =
            std::find_if(std::begin(kCatalogues), std::end(kCatalogues),
                         [&](const char* c) { return std::string(c) == t.table; }) != std::end(kCatalogues);
        // value() returns the single count row as text, and stoi turns it into a number.
        const int count = std::stoi(db_->value(std::string("SELECT count(*) FROM ") + t.table));
        if (catalogue)
            EXPECT_GT(count, 0) << t.table;
        else
            EXPECT_EQ(count, 0) << t.table;
    }
}

TEST_F(EmptyDatabase, CatalogueIdsMeanWhatTheProgramComparesThemWith)
{
    struct Row {
        const char* sql;
        const char* text;
    };
    // Each pair is a query and the exact text that its first value must equal. The last query
    // counts rows instead, so its expected text is a number.
    const Row rows[] = {
        {"SELECT Nome FROM tb_funcao WHERE idFuncao=1", "Conselheiro(a)"},
        {"SELECT Nome FROM tb_funcao WHERE idFuncao=5", "Tesoureiro(a)"},
        {"SELECT Nome FROM tb_funcao WHERE idFuncao=6", "Desbravador(a)"},
        {"SELECT Nome FROM tb_funcao WHERE idFuncao=8", "Diretor(a)"},
        {"SELECT Nome FROM tb_funcao WHERE idFuncao=9", "Diretor(a) Associado(a)"},
        {"SELECT nome FROM tb_graduacao WHERE idgraduacao=3", "Líder"},
        {"SELECT nome FROM tb_graduacao WHERE idgraduacao=4", "Líder Master"},
        {"SELECT nome FROM tb_graduacao WHERE idgraduacao=5", "Líder Master Avançado"},
        {"SELECT descricao FROM tb_atividade_tipo WHERE idTipoAtividade=1", "Caminhada Pró-Saúde"},
        {"SELECT descricao FROM tb_atividade_tipo WHERE idTipoAtividade=2", "Serviço à Comunidade"},
        {"SELECT descricao FROM tb_atividade_tipo WHERE idTipoAtividade=3", "Voz dos Juvenis"},
        {"SELECT descricao FROM tb_atividade_tipo WHERE idTipoAtividade=4", "Desfile"},
        {"SELECT descricao FROM tb_atividade_tipo WHERE idTipoAtividade=5", "Excursão"},
        {"SELECT descricao FROM tb_atividade_tipo WHERE idTipoAtividade=6", "Acampamento"},
        {"SELECT descricao FROM tb_atividade_tipo WHERE idTipoAtividade=7", "Programação na Igreja"},
        {"SELECT descricao FROM tb_atividade_tipo WHERE idTipoAtividade=8", "Batismo"},
        {"SELECT descricao FROM tb_atividade_tipo WHERE idTipoAtividade=9", "Recolta"},
        {"SELECT descricao FROM tb_atividade_tipo WHERE idTipoAtividade=10", "Campanhas"},
        {"SELECT descricao FROM tb_atividade_tipo WHERE idTipoAtividade=11", "Outras"},
        {"SELECT descricao FROM tb_atividade_tipo WHERE idTipoAtividade=13", "Reunião com os Pais"},
        {"SELECT descricao FROM tb_atividade_tipo WHERE idTipoAtividade=14", "Visita do Regional"},
        {"SELECT descricao FROM tb_atividade_tipo WHERE idTipoAtividade=15", "Visita do Pastor Distrital"},
        {"SELECT descricao FROM tb_atividade_tipo WHERE idTipoAtividade=23", "Clube do Livro"},
        {"SELECT descricao FROM tb_atividade_tipo WHERE idTipoAtividade=24", "Classe Bíblica"},
        {"SELECT group_concat(Nome, '|') FROM (SELECT Nome FROM tb_classe WHERE idClasse BETWEEN 1 AND 12 "
         "ORDER BY idClasse)",
         "Amigo|Companheiro|Pesquisador|Pioneiro|Excursionista|Guia|Amigo da Natureza|Companheiro de "
         "Excursionismo|Pesquisador de Campos e Bosques|Pioneiro de Novas Fronteiras|Excursionista na "
         "Mata|Guia de Exploração"},
        {"SELECT Nome FROM tb_classe WHERE idClasse=13", "Líder"},
        {"SELECT Nome FROM tb_classe WHERE idClasse=14", "Líder Master"},
        {"SELECT Nome FROM tb_classe WHERE idClasse=15", "Líder Master Avançado"},
        {"SELECT Nome FROM tb_classe WHERE idClasse=16", "Agrupadas"},
        {"SELECT Nome FROM tb_classe WHERE idClasse=17", "Treinamento Básico para Diretoria"},
        {"SELECT descricao FROM tb_emblema WHERE idEmblemas=1", "Lenço"},
        {"SELECT descricao FROM tb_emblema WHERE idEmblemas=5", "Insígnia de Excelência"},
        {"SELECT count(*) FROM tb_emblema WHERE idEmblemas IN (2,3,4) AND descricao LIKE 'Medalha%'", "3"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(db_->value(r.sql), r.text) << r.sql;
}

TEST_F(EmptyDatabase, SpecialtiesCoverEveryAreaWithCodesOfTheirArea)
{
    // The area count is checked as text, because value() returns every column as text.
    EXPECT_EQ(db_->value("SELECT count(*) FROM tb_especialidade_area"), "10");
    // The areas under the names the clubs know them by.
    EXPECT_EQ(db_->value("SELECT group_concat(Nome, '|') FROM "
                         "(SELECT Nome FROM tb_especialidade_area ORDER BY idEspecialidadeArea)"),
              "ADRA|Artes e Habilidades Manuais|Atividades Agrícolas|Atividades Missionárias e "
              "Comunitárias|Atividades Profissionais|Atividades Recreativas|Ciência e Saúde|Estudo da "
              "Natureza|Habilidades Domésticas|Mestrados");
    EXPECT_GE(std::stoi(db_->value("SELECT count(*) FROM tb_especialidade")), 100);
    // No area may be left without at least one specialty.
    EXPECT_EQ(
        db_->value("SELECT count(*) FROM tb_especialidade_area a WHERE NOT EXISTS "
                   "(SELECT 1 FROM tb_especialidade e WHERE e.idEspecialidadeArea = a.idEspecialidadeArea)"),
        "0");
    // Codes name picture files: unique, "XX-999", prefixed by the area's code.
    EXPECT_EQ(db_->value("SELECT count(*) FROM tb_especialidade e JOIN tb_especialidade_area a "
                         "ON a.idEspecialidadeArea = e.idEspecialidadeArea "
                         "WHERE e.Codigo NOT GLOB (a.Codigo || '-[0-9][0-9][0-9]')"),
              "0");
    // The total minus the distinct count is the number of repeated codes, and it must be zero.
    EXPECT_EQ(db_->value("SELECT count(*) - count(DISTINCT Codigo) FROM tb_especialidade"), "0");
    // The schema enforces no references, so orphan class types and periods are counted directly.
    EXPECT_EQ(db_->value("SELECT count(*) FROM tb_classe WHERE idClasseTipo NOT IN "
                         "(SELECT idClasseTipo FROM tb_classe_tipo)"),
              "0");
    EXPECT_EQ(db_->value("SELECT count(*) FROM tb_periodo WHERE idEscolaridade NOT IN "
                         "(SELECT idEscolaridade FROM tb_escolaridade)"),
              "0");
}

TEST(FirstInstallDatabase, CarriesTheMonthlyFeeHistoryAndParameters)
{
    const QString path = firstInstallDatabase();
    ASSERT_TRUE(QFileInfo::exists(path));
    Database db(path);
    ASSERT_TRUE(db.ok());
    EXPECT_EQ(db.value("SELECT count(*) FROM tb_desbravador"), "0");
    // The join ties the parameters' CodigoMensalidade to a history row. If no row matches, value()
    // gives "" and the check fails.
    EXPECT_EQ(db.value("SELECT Descricao || '/' || Tipo FROM tb_lancamento_historico h JOIN tb_parametros p "
                       "ON p.CodigoMensalidade = h.idLancamentoHistorico"),
              "MENSALIDADE/E");
    EXPECT_EQ(db.value("SELECT DiaVencimentoMensalidade FROM tb_parametros"), "10");
}

} // namespace
