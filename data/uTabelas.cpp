/*
 * Builds the data module TDM from the constant tables below. For each entry it creates one table
 * dataset and declares its fields, lookups, order and filter, then checks that the file holds
 * every column those fields read before opening it. CriarDM replaces the global DM only when that
 * whole build succeeds, and LiberarDM tears the module down, datasets before their connection. The
 * module also draws new keys, taking the maximum of the key column and of every listed column that
 * refers to it, plus one. It also fills the asset and visit calculated fields.
 */
#include "data/uTabelas.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/TextCollation.h"
#include "platform/ui/SharedViews.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <iterator>

// The module in force. It is set only by CriarDM after a full build, and cleared by LiberarDM and
// by the destructor of the module it points to.
TDM* DM = nullptr;
// The folder of the data file, always ending with a slash once DataModuleCreate has run.
QString CaminhoSistema;

std::function<void()> IniciarAtualizacaoForcada;

namespace {

// One declared field of a dataset: a table column, a lookup or a calculated field.
struct CampoDecl {
    // Pointer-to-member of TDM that receives the created field. DataModuleCreate fills it and
    // liberarComponentes sets it back to null.
    ds::Field* TDM::*member;
    // Data fields are the only kind that checkColumns requires in the table. Lookup and calculated
    // fields are not table columns.
    ds::FieldKind kind;
    // The object name given to the field, spelled as the member that holds it.
    const char* name;
    // For data fields this is the table column. For lookups and calculated fields it is a name of
    // their own, such as lkIgreja or Status.
    const char* column;
    ds::FieldType type;
    // The width, 0 for types that have no text width.
    int size;
    // Converted from UTF-8, like displayLabel, so labels such as Associação/Missão keep their
    // accents. The other texts are read as Latin-1.
    const char* displayFormat;
    const char* editMask;
    // Empty for most fields.
    const char* displayLabel;
    // For lookups, the column of this dataset that holds the key to search with.
    const char* keyFields;
    // Pointer-to-member naming the dataset to search. It is resolved to the real dataset only once
    // every table exists, and it is nullptr for data and calculated fields.
    ds::TableDataSet* TDM::*lookupDataSet;
    // The column matched in the lookup dataset.
    const char* lookupKey;
    // The column of the matched row whose value the lookup shows.
    const char* lookupResult;
};

// Only the first five values are required; format, mask and label default to empty texts. Every
// lookup part is left empty or null.
constexpr CampoDecl dataField(ds::Field* TDM::*member, const char* name, const char* column,
                              ds::FieldType type, int size, const char* displayFormat = "",
                              const char* editMask = "", const char* displayLabel = "")
{
    return {member,   ds::FieldKind::Data, name, column,  type, size, displayFormat,
            editMask, displayLabel,        "",   nullptr, "",   ""};
}

// The type is always String, whatever the result column holds, and no format or mask is set.
constexpr CampoDecl lookupField(ds::Field* TDM::*member, const char* name, const char* column, int size,
                                const char* keyFields, ds::TableDataSet* TDM::*lookupDataSet,
                                const char* lookupKey, const char* lookupResult,
                                const char* displayLabel = "")
{
    return {member,
            ds::FieldKind::Lookup,
            name,
            column,
            ds::FieldType::String,
            size,
            "",
            "",
            displayLabel,
            keyFields,
            lookupDataSet,
            lookupKey,
            lookupResult};
}

// No label, mask or lookup is set. The value comes from the dataset's onCalcFields handler, so
// only Patrimonio and Visita, which have one, use this.
constexpr CampoDecl calcField(ds::Field* TDM::*member, const char* name, const char* column,
                              ds::FieldType type, int size)
{
    return {member, ds::FieldKind::Calculated, name, column, type, size, "", "", "", "", nullptr, "", ""};
}

// The member register. Its data columns are all required at opening, and eight lookups turn its
// foreign keys into names. Both function lookups read tb_funcao by idFuncao, FuncaoClube for
// idFuncaoClube and FuncaoUnidade for idFuncaoUnidade. The phone columns share one edit mask, and
// the three dates share another.
const CampoDecl kDesbravadorFields[] = {
    dataField(&TDM::DesbravadoridDesbravador, "DesbravadoridDesbravador", "idDesbravador",
              ds::FieldType::Integer, 0, "000"),
    dataField(&TDM::DesbravadorNome, "DesbravadorNome", "Nome", ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorEndereco, "DesbravadorEndereco", "Endereco", ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorTelefone, "DesbravadorTelefone", "Telefone", ds::FieldType::String, 255, "",
              "!\\(99\\)99999-9999;0; "),
    dataField(&TDM::DesbravadoridEscolaridade, "DesbravadoridEscolaridade", "idEscolaridade",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadoridEscola, "DesbravadoridEscola", "idEscola", ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadoridPeriodo, "DesbravadoridPeriodo", "idPeriodo", ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadordtNascimento, "DesbravadordtNascimento", "dtNascimento",
              ds::FieldType::DateTime, 0, "", "!##/##/####;1; "),
    dataField(&TDM::DesbravadorFoiDesbravador, "DesbravadorFoiDesbravador", "FoiDesbravador",
              ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadorPossuiUniformeGala, "DesbravadorPossuiUniformeGala", "PossuiUniformeGala",
              ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadorPossuiUniformeAtividade, "DesbravadorPossuiUniformeAtividade",
              "PossuiUniformeAtividade", ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadordtMatricula, "DesbravadordtMatricula", "dtMatricula", ds::FieldType::DateTime,
              0, "", "!##/##/####;1; "),
    dataField(&TDM::DesbravadordtIngressoClube, "DesbravadordtIngressoClube", "dtIngressoClube",
              ds::FieldType::DateTime, 0, "", "!##/##/####;1; "),
    dataField(&TDM::DesbravadoridIgreja, "DesbravadoridIgreja", "idIgreja", ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorBatizado, "DesbravadorBatizado", "Batizado", ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadorSexo, "DesbravadorSexo", "Sexo", ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorDocumento, "DesbravadorDocumento", "Documento", ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorTipoSanguineo, "DesbravadorTipoSanguineo", "TipoSanguineo",
              ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorAltura, "DesbravadorAltura", "Altura", ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorPeso, "DesbravadorPeso", "Peso", ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorPai, "DesbravadorPai", "Pai", ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorMae, "DesbravadorMae", "Mae", ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorObservacao, "DesbravadorObservacao", "Observacao", ds::FieldType::Memo, 0),
    dataField(&TDM::DesbravadoridUnidade, "DesbravadoridUnidade", "idUnidade", ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadoridFuncaoUnidade, "DesbravadoridFuncaoUnidade", "idFuncaoUnidade",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadoridFuncaoClube, "DesbravadoridFuncaoClube", "idFuncaoClube",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorAtivo, "DesbravadorAtivo", "Ativo", ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadorFoto, "DesbravadorFoto", "Foto", ds::FieldType::String, 255),
    dataField(&TDM::Desbravadorvacinatetano, "Desbravadorvacinatetano", "vacinatetano",
              ds::FieldType::Boolean, 0),
    dataField(&TDM::Desbravadordiabetes, "Desbravadordiabetes", "diabetes", ds::FieldType::Boolean, 0),
    dataField(&TDM::Desbravadorepilepsia, "Desbravadorepilepsia", "epilepsia", ds::FieldType::Boolean, 0),
    dataField(&TDM::Desbravadorcoracao, "Desbravadorcoracao", "coracao", ds::FieldType::Boolean, 0),
    dataField(&TDM::Desbravadorasma, "Desbravadorasma", "asma", ds::FieldType::Boolean, 0),
    dataField(&TDM::Desbravadorhemofilia, "Desbravadorhemofilia", "hemofilia", ds::FieldType::Boolean, 0),
    dataField(&TDM::Desbravadorpicadasinsetos, "Desbravadorpicadasinsetos", "picadasinsetos",
              ds::FieldType::Boolean, 0),
    dataField(&TDM::Desbravadorpoperfumes, "Desbravadorpoperfumes", "poperfumes", ds::FieldType::Boolean, 0),
    dataField(&TDM::Desbravadormedicamentos, "Desbravadormedicamentos", "medicamentos", ds::FieldType::String,
              255),
    dataField(&TDM::Desbravadoridgraduacao, "Desbravadoridgraduacao", "idgraduacao", ds::FieldType::Integer,
              0),
    dataField(&TDM::Desbravadoracaomissionaria, "Desbravadoracaomissionaria", "acaomissionaria",
              ds::FieldType::Boolean, 0),
    dataField(&TDM::Desbravadoremail, "Desbravadoremail", "email", ds::FieldType::String, 255),
    dataField(&TDM::Desbravadortelresidencial, "Desbravadortelresidencial", "telresidencial",
              ds::FieldType::String, 255, "", "!\\(99\\)99999-9999;0; "),
    dataField(&TDM::Desbravadortelcomercial, "Desbravadortelcomercial", "telcomercial", ds::FieldType::String,
              255, "", "!\\(99\\)99999-9999;0; "),
    dataField(&TDM::Desbravadormensalidadelancada, "Desbravadormensalidadelancada", "mensalidadelancada",
              ds::FieldType::Boolean, 0),
    lookupField(&TDM::DesbravadorlkIgreja, "DesbravadorlkIgreja", "lkIgreja", 255, "idIgreja", &TDM::Igreja,
                "idIgreja", "Nome"),
    lookupField(&TDM::DesbravadorlkEscola, "DesbravadorlkEscola", "lkEscola", 255, "idEscola", &TDM::Escola,
                "idEscola", "Nome"),
    lookupField(&TDM::DesbravadorlkEscolaridade, "DesbravadorlkEscolaridade", "lkEscolaridade", 200,
                "idEscolaridade", &TDM::Escolaridade, "idEscolaridade", "Nome"),
    lookupField(&TDM::DesbravadorlkPeriodo, "DesbravadorlkPeriodo", "lkPeriodo", 200, "idPeriodo",
                &TDM::Periodo, "idPeriodo", "Nome"),
    lookupField(&TDM::DesbravadorlkUnidade, "DesbravadorlkUnidade", "lkUnidade", 200, "idUnidade",
                &TDM::Unidade, "idUnidade", "Nome"),
    lookupField(&TDM::DesbravadorlkFuncaoClube, "DesbravadorlkFuncaoClube", "lkFuncaoClube", 200,
                "idFuncaoClube", &TDM::FuncaoClube, "idFuncao", "Nome"),
    lookupField(&TDM::DesbravadorlkFuncaoUnidade, "DesbravadorlkFuncaoUnidade", "lkFuncaoUnidade", 200,
                "idFuncaoUnidade", &TDM::FuncaoUnidade, "idFuncao", "Nome"),
    lookupField(&TDM::DesbravadorlkGraduacao, "DesbravadorlkGraduacao", "lkGraduacao", 200, "idgraduacao",
                &TDM::Graduacao, "idgraduacao", "Nome"),
};

// Schools with Nome and Nivel. DesbravadorlkEscola reads Nome from here through idEscola.
const CampoDecl kEscolaFields[] = {
    dataField(&TDM::EscolaidEscola, "EscolaidEscola", "idEscola", ds::FieldType::Integer, 0),
    dataField(&TDM::EscolaNome, "EscolaNome", "Nome", ds::FieldType::String, 255),
    dataField(&TDM::EscolaNivel, "EscolaNivel", "Nivel", ds::FieldType::String, 255),
};

// Schooling levels, named by the member's lkEscolaridade. Periodo rows point back at them through
// idEscolaridade.
const CampoDecl kEscolaridadeFields[] = {
    dataField(&TDM::EscolaridadeidEscolaridade, "EscolaridadeidEscolaridade", "idEscolaridade",
              ds::FieldType::Integer, 0),
    dataField(&TDM::EscolaridadeNome, "EscolaridadeNome", "Nome", ds::FieldType::String, 255),
};

// Periods; each row carries the idEscolaridade of the level it belongs to.
const CampoDecl kPeriodoFields[] = {
    dataField(&TDM::PeriodoidPeriodo, "PeriodoidPeriodo", "idPeriodo", ds::FieldType::Integer, 0),
    dataField(&TDM::PeriodoNome, "PeriodoNome", "Nome", ds::FieldType::String, 255),
    dataField(&TDM::PeriodoidEscolaridade, "PeriodoidEscolaridade", "idEscolaridade", ds::FieldType::Integer,
              0),
};

// Units. The key and the two age columns carry labels of their own, and Sexo is one character
// wide. The member, visit and unit-printout lookups read Nome from here.
const CampoDecl kUnidadeFields[] = {
    dataField(&TDM::UnidadeidUnidade, "UnidadeidUnidade", "idUnidade", ds::FieldType::Integer, 0, "000", "",
              "Código"),
    dataField(&TDM::UnidadeNome, "UnidadeNome", "Nome", ds::FieldType::String, 255),
    dataField(&TDM::UnidadeImagem, "UnidadeImagem", "Imagem", ds::FieldType::String, 255),
    dataField(&TDM::UnidadeSexo, "UnidadeSexo", "Sexo", ds::FieldType::String, 1),
    dataField(&TDM::UnidadeIdadeInicial, "UnidadeIdadeInicial", "IdadeInicial", ds::FieldType::Integer, 0, "",
              "", "Idade Inicial"),
    dataField(&TDM::UnidadeIdadeFinal, "UnidadeIdadeFinal", "IdadeFinal", ds::FieldType::Integer, 0, "", "",
              "Idade Final"),
    dataField(&TDM::UnidadeMista, "UnidadeMista", "Mista", ds::FieldType::Boolean, 0),
    dataField(&TDM::Unidadehistorico, "Unidadehistorico", "historico", ds::FieldType::Memo, 0),
    dataField(&TDM::Unidadegritodeguerra, "Unidadegritodeguerra", "gritodeguerra", ds::FieldType::Memo, 0),
    dataField(&TDM::Unidadeestatuto, "Unidadeestatuto", "estatuto", ds::FieldType::Memo, 0),
};

// Churches; DesbravadorlkIgreja reads Nome from here through idIgreja.
const CampoDecl kIgrejaFields[] = {
    dataField(&TDM::IgrejaidIgreja, "IgrejaidIgreja", "idIgreja", ds::FieldType::Integer, 0),
    dataField(&TDM::IgrejaNome, "IgrejaNome", "Nome", ds::FieldType::String, 255),
};

// tb_funcao as the unit-function lookup reads it. The same table is declared again for
// FuncaoClube, so both function lookups of a member find their names in one table.
const CampoDecl kFuncaoUnidadeFields[] = {
    dataField(&TDM::FuncaoUnidadeidFuncao, "FuncaoUnidadeidFuncao", "idFuncao", ds::FieldType::Integer, 0),
    dataField(&TDM::FuncaoUnidadeNome, "FuncaoUnidadeNome", "Nome", ds::FieldType::String, 255),
};

// Classes, each naming its type through lkClasseTipo, which reads descricao from ClasseTipo by
// idClasseTipo.
const CampoDecl kClasseFields[] = {
    dataField(&TDM::ClasseidClasse, "ClasseidClasse", "idClasse", ds::FieldType::Integer, 0),
    dataField(&TDM::ClasseNome, "ClasseNome", "Nome", ds::FieldType::String, 255),
    dataField(&TDM::ClasseidClasseTipo, "ClasseidClasseTipo", "idClasseTipo", ds::FieldType::Integer, 0),
    lookupField(&TDM::ClasselkClasseTipo, "ClasselkClasseTipo", "lkClasseTipo", 200, "idClasseTipo",
                &TDM::ClasseTipo, "idClasseTipo", "descricao"),
};

// The columns are lower case. checkColumns compares ignoring case, so the file's own spelling of
// idgraduacao and nome is accepted either way.
const CampoDecl kGraduacaoFields[] = {
    dataField(&TDM::Graduacaoidgraduacao, "Graduacaoidgraduacao", "idgraduacao", ds::FieldType::Integer, 0),
    dataField(&TDM::Graduacaonome, "Graduacaonome", "nome", ds::FieldType::String, 255),
};

// The second dataset over tb_funcao. Its fields sit in the members IntegerField1 and
// WideStringField1 and hold idFuncao and Nome.
const CampoDecl kFuncaoClubeFields[] = {
    dataField(&TDM::IntegerField1, "IntegerField1", "idFuncao", ds::FieldType::Integer, 0),
    dataField(&TDM::WideStringField1, "WideStringField1", "Nome", ds::FieldType::String, 255),
};

// The club's own record: identity, the Anciao* and Cor* contact columns, the founding date and two
// image blobs. The club's phone masks differ from the member's. All four lookups read tb_cidade by
// idCidade: two take Nome and UF for idCidade, and two take them for CoridCidade. The UF lookups
// are three wide.
const CampoDecl kClubeFields[] = {
    dataField(&TDM::ClubeidClube, "ClubeidClube", "idClube", ds::FieldType::Integer, 0, "000"),
    dataField(&TDM::ClubeNome, "ClubeNome", "Nome", ds::FieldType::String, 255),
    dataField(&TDM::ClubeAssociacao, "ClubeAssociacao", "Associacao", ds::FieldType::String, 255, "", "",
              "Associação/Missão"),
    dataField(&TDM::ClubeUniao, "ClubeUniao", "Uniao", ds::FieldType::String, 255, "", "", "União"),
    dataField(&TDM::ClubeDistrito, "ClubeDistrito", "Distrito", ds::FieldType::String, 255),
    dataField(&TDM::ClubeIgreja, "ClubeIgreja", "Igreja", ds::FieldType::String, 255),
    dataField(&TDM::ClubeRegiao, "ClubeRegiao", "Regiao", ds::FieldType::String, 255, "", "", "Região"),
    dataField(&TDM::ClubeSede, "ClubeSede", "Sede", ds::FieldType::String, 255),
    dataField(&TDM::ClubeEndereco, "ClubeEndereco", "Endereco", ds::FieldType::String, 255, "", "",
              "Endereço"),
    dataField(&TDM::ClubeImagem, "ClubeImagem", "Imagem", ds::FieldType::String, 255),
    dataField(&TDM::ClubeDiretor, "ClubeDiretor", "Diretor", ds::FieldType::String, 255),
    dataField(&TDM::ClubeTelefone, "ClubeTelefone", "Telefone", ds::FieldType::String, 255, "",
              "!\\(99\\)90000-0000;0; "),
    dataField(&TDM::ClubeEmail, "ClubeEmail", "Email", ds::FieldType::String, 255, "", "", "E-mail"),
    dataField(&TDM::ClubeRegional, "ClubeRegional", "Regional", ds::FieldType::String, 255),
    dataField(&TDM::ClubePastor, "ClubePastor", "Pastor", ds::FieldType::String, 255),
    dataField(&TDM::ClubeidCidade, "ClubeidCidade", "idCidade", ds::FieldType::Integer, 0),
    dataField(&TDM::ClubeAnciaoResponsavel, "ClubeAnciaoResponsavel", "AnciaoResponsavel",
              ds::FieldType::String, 255),
    dataField(&TDM::ClubeAnciaoTelResidencia, "ClubeAnciaoTelResidencia", "AnciaoTelResidencia",
              ds::FieldType::String, 255, "", "!\\(99\\)90000-0000;0; "),
    dataField(&TDM::ClubeAnciaoTelCelular, "ClubeAnciaoTelCelular", "AnciaoTelCelular", ds::FieldType::String,
              255, "", "!\\(99\\)90000-0000;0; "),
    dataField(&TDM::ClubeAnciaoTelComercial, "ClubeAnciaoTelComercial", "AnciaoTelComercial",
              ds::FieldType::String, 255, "", "!\\(99\\)90000-0000;0; "),
    dataField(&TDM::ClubeAnciaoEmail, "ClubeAnciaoEmail", "AnciaoEmail", ds::FieldType::String, 255),
    dataField(&TDM::ClubeCorResponsavel, "ClubeCorResponsavel", "CorResponsavel", ds::FieldType::String, 255),
    dataField(&TDM::ClubeCorEndereco, "ClubeCorEndereco", "CorEndereco", ds::FieldType::String, 255),
    dataField(&TDM::ClubeCorBairro, "ClubeCorBairro", "CorBairro", ds::FieldType::String, 255),
    dataField(&TDM::ClubeCorComplemento, "ClubeCorComplemento", "CorComplemento", ds::FieldType::String, 255),
    dataField(&TDM::ClubeCorTelResidencial, "ClubeCorTelResidencial", "CorTelResidencial",
              ds::FieldType::String, 255, "", "!\\(99\\)90000-0000;0; "),
    dataField(&TDM::ClubeCorCEP, "ClubeCorCEP", "CorCEP", ds::FieldType::String, 255, "", "00000\\-999;1; "),
    dataField(&TDM::ClubeCoridCidade, "ClubeCoridCidade", "CoridCidade", ds::FieldType::Integer, 0),
    dataField(&TDM::ClubeCorCelular, "ClubeCorCelular", "CorCelular", ds::FieldType::String, 255, "",
              "!\\(99\\)90000-0000;0; "),
    dataField(&TDM::ClubeCorEmail, "ClubeCorEmail", "CorEmail", ds::FieldType::String, 255),
    dataField(&TDM::ClubeDataFundacaoClube, "ClubeDataFundacaoClube", "DataFundacaoClube",
              ds::FieldType::DateTime, 0, "", "!99/99/0000;1; "),
    dataField(&TDM::ClubeTemSedePropria, "ClubeTemSedePropria", "TemSedePropria", ds::FieldType::Boolean, 0),
    dataField(&TDM::ClubeDiaReunioes, "ClubeDiaReunioes", "DiaReunioes", ds::FieldType::String, 255),
    dataField(&TDM::ClubeBrasaoClube, "ClubeBrasaoClube", "BrasaoClube", ds::FieldType::Blob, 0),
    dataField(&TDM::ClubeBrasaoCampo, "ClubeBrasaoCampo", "BrasaoCampo", ds::FieldType::Blob, 0),
    lookupField(&TDM::ClubelkUFcidadeClube, "ClubelkUFcidadeClube", "lkUFcidadeClube", 3, "idCidade",
                &TDM::Cidade, "idCidade", "UF"),
    lookupField(&TDM::ClubelkCidadeClube, "ClubelkCidadeClube", "lkCidadeClube", 200, "idCidade",
                &TDM::Cidade, "idCidade", "Nome"),
    lookupField(&TDM::ClubelkCorCidade, "ClubelkCorCidade", "lkCorCidade", 200, "CoridCidade", &TDM::Cidade,
                "idCidade", "Nome"),
    lookupField(&TDM::ClubelkCorUF, "ClubelkCorUF", "lkCorUF", 3, "CoridCidade", &TDM::Cidade, "idCidade",
                "UF"),
};

// Specialty areas. As the dataset behind dsEspecialidade, its current row decides which
// Especialidade rows are shown.
const CampoDecl kEspecialidadeAreaFields[] = {
    dataField(&TDM::EspecialidadeAreaidEspecialidadeArea, "EspecialidadeAreaidEspecialidadeArea",
              "idEspecialidadeArea", ds::FieldType::Integer, 0),
    dataField(&TDM::EspecialidadeAreaNome, "EspecialidadeAreaNome", "Nome", ds::FieldType::String, 255),
    dataField(&TDM::EspecialidadeAreaCodigo, "EspecialidadeAreaCodigo", "Codigo", ds::FieldType::String, 255),
};

// A member's classes with their start and investiture dates. lkClasse reads the class name from
// Classe.
const CampoDecl kDesbravadorClasseFields[] = {
    dataField(&TDM::DesbravadorClasseidDesbravadorClasse, "DesbravadorClasseidDesbravadorClasse",
              "idDesbravadorClasse", ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorClasseidDesbravador, "DesbravadorClasseidDesbravador", "idDesbravador",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorClasseidClasse, "DesbravadorClasseidClasse", "idClasse",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorClassedtInvestidura, "DesbravadorClassedtInvestidura", "dtInvestidura",
              ds::FieldType::DateTime, 0, "", "!99/99/0000;1; "),
    dataField(&TDM::DesbravadorClassedtInicio, "DesbravadorClassedtInicio", "dtInicio",
              ds::FieldType::DateTime, 0, "", "!99/99/0000;1; "),
    lookupField(&TDM::DesbravadorClasselkClasse, "DesbravadorClasselkClasse", "lkClasse", 200, "idClasse",
                &TDM::Classe, "idClasse", "Nome"),
};

// A member's specialties with their dates. lkEspecialidade reads Nome from Especialidade, the
// dataset declared with no fields.
const CampoDecl kDesbravadorEspecialidadeFields[] = {
    dataField(&TDM::DesbravadorEspecialidadeidDesbravadorEspecialidade,
              "DesbravadorEspecialidadeidDesbravadorEspecialidade", "idDesbravadorEspecialidade",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorEspecialidadeidDesbravador, "DesbravadorEspecialidadeidDesbravador",
              "idDesbravador", ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorEspecialidadeidEspecialidade, "DesbravadorEspecialidadeidEspecialidade",
              "idEspecialidade", ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorEspecialidadedtInvestidura, "DesbravadorEspecialidadedtInvestidura",
              "dtInvestidura", ds::FieldType::DateTime, 0, "", "!99/99/0000;1; "),
    dataField(&TDM::DesbravadorEspecialidadedtInicio, "DesbravadorEspecialidadedtInicio", "dtInicio",
              ds::FieldType::DateTime, 0, "", "!99/99/0000;1; "),
    lookupField(&TDM::DesbravadorEspecialidadelkEspecialidade, "DesbravadorEspecialidadelkEspecialidade",
                "lkEspecialidade", 200, "idEspecialidade", &TDM::Especialidade, "idEspecialidade", "Nome"),
};

// Loan rows as emprestimos writes them. estado is one character wide, and a NULL dataDevolucao
// marks the loan as open, as emprestimos::aberto searches.
const CampoDecl kEmprestimoFields[] = {
    dataField(&TDM::EmprestimoidEmprestimo, "EmprestimoidEmprestimo", "idEmprestimo", ds::FieldType::Integer,
              0, "000"),
    dataField(&TDM::EmprestimoidDesbravador, "EmprestimoidDesbravador", "idDesbravador",
              ds::FieldType::Integer, 0, "000"),
    dataField(&TDM::EmprestimodataEmprestimo, "EmprestimodataEmprestimo", "dataEmprestimo",
              ds::FieldType::DateTime, 0, "", "!99/99/0000;1; "),
    dataField(&TDM::EmprestimodataDevolucao, "EmprestimodataDevolucao", "dataDevolucao",
              ds::FieldType::DateTime, 0, "", "!99/99/0000;1; "),
    dataField(&TDM::EmprestimodataPrevDevolucao, "EmprestimodataPrevDevolucao", "dataPrevDevolucao",
              ds::FieldType::DateTime, 0, "", "!99/99/0000;1; "),
    dataField(&TDM::Emprestimoestado, "Emprestimoestado", "estado", ds::FieldType::String, 1),
    dataField(&TDM::Emprestimoobservacao, "Emprestimoobservacao", "observacao", ds::FieldType::String, 255),
    dataField(&TDM::EmprestimoidPatrimonio, "EmprestimoidPatrimonio", "idPatrimonio", ds::FieldType::Integer,
              0),
};

// A second dataset over tb_emprestimo with the same eight columns. Its fields sit in the members
// IntegerField2 and 3, DateTimeField1 to 3 and WideStringField2 and 3, plus
// RecebimentoidPatrimonio.
const CampoDecl kRecebimentoFields[] = {
    dataField(&TDM::IntegerField2, "IntegerField2", "idEmprestimo", ds::FieldType::Integer, 0, "000"),
    dataField(&TDM::IntegerField3, "IntegerField3", "idDesbravador", ds::FieldType::Integer, 0, "000"),
    dataField(&TDM::DateTimeField1, "DateTimeField1", "dataEmprestimo", ds::FieldType::DateTime, 0, "",
              "!99/99/0000;1; "),
    dataField(&TDM::DateTimeField2, "DateTimeField2", "dataDevolucao", ds::FieldType::DateTime, 0, "",
              "!99/99/0000;1; "),
    dataField(&TDM::DateTimeField3, "DateTimeField3", "dataPrevDevolucao", ds::FieldType::DateTime, 0, "",
              "!99/99/0000;1; "),
    dataField(&TDM::WideStringField2, "WideStringField2", "estado", ds::FieldType::String, 1),
    dataField(&TDM::WideStringField3, "WideStringField3", "observacao", ds::FieldType::String, 255),
    dataField(&TDM::RecebimentoidPatrimonio, "RecebimentoidPatrimonio", "idPatrimonio",
              ds::FieldType::Integer, 0),
};

// Ledger entries. Tipo holds the kind that lancamento::classe reads, and dtPagamento holds the
// date lancamento::pago tests. The two lookups name the member through Desbravador and the history
// through LancamentoHistorico.
const CampoDecl kLancamentoFields[] = {
    dataField(&TDM::LancamentoidLancamento, "LancamentoidLancamento", "idLancamento", ds::FieldType::Integer,
              0, "000"),
    dataField(&TDM::LancamentodtLancamento, "LancamentodtLancamento", "dtLancamento", ds::FieldType::DateTime,
              0, "", "!99/99/9999;1; "),
    dataField(&TDM::LancamentodtVencimento, "LancamentodtVencimento", "dtVencimento", ds::FieldType::DateTime,
              0, "", "!99/99/9999;1; "),
    dataField(&TDM::LancamentodtPagamento, "LancamentodtPagamento", "dtPagamento", ds::FieldType::DateTime, 0,
              "", "!99/99/9999;1; "),
    dataField(&TDM::LancamentoValor, "LancamentoValor", "Valor", ds::FieldType::Currency, 0),
    dataField(&TDM::LancamentoidLancamentoHistorico, "LancamentoidLancamentoHistorico",
              "idLancamentoHistorico", ds::FieldType::Integer, 0),
    dataField(&TDM::LancamentoDescricao, "LancamentoDescricao", "Descricao", ds::FieldType::String, 255),
    dataField(&TDM::LancamentoTipo, "LancamentoTipo", "Tipo", ds::FieldType::String, 255),
    dataField(&TDM::LancamentoidDesbravador, "LancamentoidDesbravador", "idDesbravador",
              ds::FieldType::Integer, 0),
    lookupField(&TDM::LancamentolkDesbravador, "LancamentolkDesbravador", "lkDesbravador", 200,
                "idDesbravador", &TDM::Desbravador, "idDesbravador", "Nome"),
    lookupField(&TDM::LancamentolkLancamentoHistorico, "LancamentolkLancamentoHistorico",
                "lkLancamentoHistorico", 200, "idLancamentoHistorico", &TDM::LancamentoHistorico,
                "idLancamentoHistorico", "Descricao"),
};

// Ledger histories; the fee history chosen in Parametros is one of these keys.
const CampoDecl kLancamentoHistoricoFields[] = {
    dataField(&TDM::LancamentoHistoricoidLancamentoHistorico, "LancamentoHistoricoidLancamentoHistorico",
              "idLancamentoHistorico", ds::FieldType::Integer, 0, "000"),
    dataField(&TDM::LancamentoHistoricoDescricao, "LancamentoHistoricoDescricao", "Descricao",
              ds::FieldType::String, 255),
    dataField(&TDM::LancamentoHistoricoTipo, "LancamentoHistoricoTipo", "Tipo", ds::FieldType::String, 255),
};

// Activity types. Both the activity and the schedule lookups read descricao from here.
const CampoDecl kAtividadeTipoFields[] = {
    dataField(&TDM::AtividadeTipoidTipoAtividade, "AtividadeTipoidTipoAtividade", "idTipoAtividade",
              ds::FieldType::Integer, 0, "000"),
    dataField(&TDM::AtividadeTipodescricao, "AtividadeTipodescricao", "descricao", ds::FieldType::String,
              255),
};

// Activities, each with a type named through lkTipoAtividade. datarealizacao carries the display
// format dd/mm/yyyy, and datarealizacaofim holds the end date.
const CampoDecl kAtividadeFields[] = {
    dataField(&TDM::AtividadeidAtividade, "AtividadeidAtividade", "idAtividade", ds::FieldType::Integer, 0,
              "000"),
    dataField(&TDM::Atividadedescricao, "Atividadedescricao", "descricao", ds::FieldType::String, 255),
    dataField(&TDM::AtividadeidTipoAtividade, "AtividadeidTipoAtividade", "idTipoAtividade",
              ds::FieldType::Integer, 0),
    dataField(&TDM::Atividaderelatorio, "Atividaderelatorio", "relatorio", ds::FieldType::Memo, 0),
    dataField(&TDM::Atividadedatarealizacao, "Atividadedatarealizacao", "datarealizacao",
              ds::FieldType::DateTime, 0, "dd/mm/yyyy", "!99/99/0000;1; "),
    dataField(&TDM::Atividadequantidade, "Atividadequantidade", "quantidade", ds::FieldType::Integer, 0),
    dataField(&TDM::Atividadedatarealizacaofim, "Atividadedatarealizacaofim", "datarealizacaofim",
              ds::FieldType::DateTime, 0, "", "!99/99/0000;1; "),
    lookupField(&TDM::AtividadelkTipoAtividade, "AtividadelkTipoAtividade", "lkTipoAtividade", 255,
                "idTipoAtividade", &TDM::AtividadeTipo, "idTipoAtividade", "descricao"),
};

// The key column is idEmblemas, plural. DesbravadorEmblema's lookup matches it against its own
// idEmblema, and kReferences pairs the two the same way.
const CampoDecl kEmblemaFields[] = {
    dataField(&TDM::EmblemaidEmblemas, "EmblemaidEmblemas", "idEmblemas", ds::FieldType::Integer, 0),
    dataField(&TDM::Emblemadescricao, "Emblemadescricao", "descricao", ds::FieldType::String, 255),
};

// Emblem types, kept with a key and a description only.
const CampoDecl kEmblemaTipoFields[] = {
    dataField(&TDM::EmblemaTipoidEmblemaTipo, "EmblemaTipoidEmblemaTipo", "idEmblemaTipo",
              ds::FieldType::Integer, 0),
    dataField(&TDM::EmblemaTipodescricao, "EmblemaTipodescricao", "descricao", ds::FieldType::String, 255),
};

// A member's emblems with their investiture date. lkEmblema reads descricao from Emblema.
const CampoDecl kDesbravadorEmblemaFields[] = {
    dataField(&TDM::DesbravadorEmblemaidDesbravadorEmblema, "DesbravadorEmblemaidDesbravadorEmblema",
              "idDesbravadorEmblema", ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorEmblemaidDesbravador, "DesbravadorEmblemaidDesbravador", "idDesbravador",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorEmblemaidEmblema, "DesbravadorEmblemaidEmblema", "idEmblema",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorEmblemadtInvestidura, "DesbravadorEmblemadtInvestidura", "dtInvestidura",
              ds::FieldType::DateTime, 0, "", "!99/99/0000;1; "),
    lookupField(&TDM::DesbravadorEmblemalkEmblema, "DesbravadorEmblemalkEmblema", "lkEmblema", 200,
                "idEmblema", &TDM::Emblema, "idEmblemas", "descricao"),
};

// Class types, whose descricao names each class through lkClasseTipo.
const CampoDecl kClasseTipoFields[] = {
    dataField(&TDM::ClasseTipoidClasseTipo, "ClasseTipoidClasseTipo", "idClasseTipo", ds::FieldType::Integer,
              0),
    dataField(&TDM::ClasseTipodescricao, "ClasseTipodescricao", "descricao", ds::FieldType::String, 255),
};

// The sheet's items: three point levels, a text for each level, and ativo. The active items'
// ptMaximo are what a sheet can earn in the performance code.
const CampoDecl kItemFichaAvaliacaoFields[] = {
    dataField(&TDM::ItemFichaAvaliacaoDescricao, "ItemFichaAvaliacaoDescricao", "Descricao",
              ds::FieldType::String, 255, "", "", "Item Avaliação"),
    dataField(&TDM::ItemFichaAvaliacaoptMaximo, "ItemFichaAvaliacaoptMaximo", "ptMaximo",
              ds::FieldType::Integer, 0, "", "", "Máximo"),
    dataField(&TDM::ItemFichaAvaliacaoptMedio, "ItemFichaAvaliacaoptMedio", "ptMedio", ds::FieldType::Integer,
              0, "", "", "Médio"),
    dataField(&TDM::ItemFichaAvaliacaoptMinimo, "ItemFichaAvaliacaoptMinimo", "ptMinimo",
              ds::FieldType::Integer, 0, "", "", "Mínimo"),
    dataField(&TDM::ItemFichaAvaliacaoidItemAvaliacao, "ItemFichaAvaliacaoidItemAvaliacao", "idItemAvaliacao",
              ds::FieldType::Integer, 0, "", "", "Código"),
    dataField(&TDM::ItemFichaAvaliacaodescPtMaximo, "ItemFichaAvaliacaodescPtMaximo", "descPtMaximo",
              ds::FieldType::String, 255),
    dataField(&TDM::ItemFichaAvaliacaodescPtMedio, "ItemFichaAvaliacaodescPtMedio", "descPtMedio",
              ds::FieldType::String, 255),
    dataField(&TDM::ItemFichaAvaliacaodescPtMinimo, "ItemFichaAvaliacaodescPtMinimo", "descPtMinimo",
              ds::FieldType::String, 255),
    dataField(&TDM::ItemFichaAvaliacaoativo, "ItemFichaAvaliacaoativo", "ativo", ds::FieldType::Boolean, 0),
};

// One sheet per member and date. Its grades live in FichaAvaliacaoItem and are deleted with it by
// exclusao::apagaFichaAvaliacao.
const CampoDecl kFichaAvaliacaoFields[] = {
    dataField(&TDM::FichaAvaliacaoidFichaAvaliacao, "FichaAvaliacaoidFichaAvaliacao", "idFichaAvaliacao",
              ds::FieldType::Integer, 0),
    dataField(&TDM::FichaAvaliacaodtAvaliacao, "FichaAvaliacaodtAvaliacao", "dtAvaliacao",
              ds::FieldType::DateTime, 0, "", "!99/99/0000;1; "),
    dataField(&TDM::FichaAvaliacaoidDesbravador, "FichaAvaliacaoidDesbravador", "idDesbravador",
              ds::FieldType::Integer, 0),
};

// Each grade row reaches its item through six lookups on idItemAvaliacao: the item's description,
// and each level's text and points. The point lookups are 20 wide and typed as strings, as
// lookupField types every lookup.
const CampoDecl kFichaAvaliacaoItemFields[] = {
    dataField(&TDM::FichaAvaliacaoItemidFichaAvaliacaoItem, "FichaAvaliacaoItemidFichaAvaliacaoItem",
              "idFichaAvaliacaoItem", ds::FieldType::Integer, 0),
    dataField(&TDM::FichaAvaliacaoItemidFichaAvaliacao, "FichaAvaliacaoItemidFichaAvaliacao",
              "idFichaAvaliacao", ds::FieldType::Integer, 0),
    dataField(&TDM::FichaAvaliacaoItemidItemAvaliacao, "FichaAvaliacaoItemidItemAvaliacao", "idItemAvaliacao",
              ds::FieldType::Integer, 0),
    dataField(&TDM::FichaAvaliacaoItempontuacao, "FichaAvaliacaoItempontuacao", "pontuacao",
              ds::FieldType::Integer, 0),
    lookupField(&TDM::FichaAvaliacaoItemlkItemAvaliacao, "FichaAvaliacaoItemlkItemAvaliacao",
                "lkItemAvaliacao", 200, "idItemAvaliacao", &TDM::ItemFichaAvaliacao, "idItemAvaliacao",
                "Descricao"),
    lookupField(&TDM::FichaAvaliacaoItemlkdescptMaximo, "FichaAvaliacaoItemlkdescptMaximo", "lkdescptMaximo",
                200, "idItemAvaliacao", &TDM::ItemFichaAvaliacao, "idItemAvaliacao", "descPtMaximo"),
    lookupField(&TDM::FichaAvaliacaoItemlkptMaximo, "FichaAvaliacaoItemlkptMaximo", "lkptMaximo", 20,
                "idItemAvaliacao", &TDM::ItemFichaAvaliacao, "idItemAvaliacao", "ptMaximo"),
    lookupField(&TDM::FichaAvaliacaoItemlkdescptMedio, "FichaAvaliacaoItemlkdescptMedio", "lkdescptMedio",
                200, "idItemAvaliacao", &TDM::ItemFichaAvaliacao, "idItemAvaliacao", "descPtMedio"),
    lookupField(&TDM::FichaAvaliacaoItemlkptMedio, "FichaAvaliacaoItemlkptMedio", "lkptMedio", 20,
                "idItemAvaliacao", &TDM::ItemFichaAvaliacao, "idItemAvaliacao", "ptMedio"),
    lookupField(&TDM::FichaAvaliacaoItemlkdescMinimo, "FichaAvaliacaoItemlkdescMinimo", "lkdescMinimo", 200,
                "idItemAvaliacao", &TDM::ItemFichaAvaliacao, "idItemAvaliacao", "descPtMinimo"),
    lookupField(&TDM::FichaAvaliacaoItemlkptMinimo, "FichaAvaliacaoItemlkptMinimo", "lkptMinimo", 20,
                "idItemAvaliacao", &TDM::ItemFichaAvaliacao, "idItemAvaliacao", "ptMinimo"),
};

// Minutes. The two hours are datetime fields shown with H:mm, and the texts are memos.
const CampoDecl kLivroAtasFields[] = {
    dataField(&TDM::LivroAtasidAta, "LivroAtasidAta", "idAta", ds::FieldType::Integer, 0, "000"),
    dataField(&TDM::LivroAtaspauta, "LivroAtaspauta", "pauta", ds::FieldType::Memo, 0),
    dataField(&TDM::LivroAtastexto, "LivroAtastexto", "texto", ds::FieldType::Memo, 0),
    dataField(&TDM::LivroAtasdtata, "LivroAtasdtata", "dtata", ds::FieldType::DateTime, 0, "",
              "!99/99/0000;1; "),
    dataField(&TDM::LivroAtashorainicio, "LivroAtashorainicio", "horainicio", ds::FieldType::DateTime, 0,
              "H:mm", "!90:00;1; "),
    dataField(&TDM::LivroAtashorafim, "LivroAtashorafim", "horafim", ds::FieldType::DateTime, 0, "H:mm",
              "!90:00;1; "),
    dataField(&TDM::LivroAtaslocal, "LivroAtaslocal", "local", ds::FieldType::String, 255),
};

// Who took part in each minute. The lookup reads the member's Nome and carries the label
// Desbravador.
const CampoDecl kLivroAtasParticipanteFields[] = {
    dataField(&TDM::LivroAtasParticipanteidAtaParticipante, "LivroAtasParticipanteidAtaParticipante",
              "idAtaParticipante", ds::FieldType::Integer, 0),
    dataField(&TDM::LivroAtasParticipanteidAta, "LivroAtasParticipanteidAta", "idAta", ds::FieldType::Integer,
              0),
    dataField(&TDM::LivroAtasParticipanteidDesbravador, "LivroAtasParticipanteidDesbravador", "idDesbravador",
              ds::FieldType::Integer, 0),
    lookupField(&TDM::LivroAtasParticipantelkDesbravador, "LivroAtasParticipantelkDesbravador",
                "lkDesbravador", 200, "idDesbravador", &TDM::Desbravador, "idDesbravador", "Nome",
                "Desbravador"),
};

// Cities. UF is two characters wide here, while the club's UF lookups are declared three wide.
const CampoDecl kCidadeFields[] = {
    dataField(&TDM::CidadeidCidade, "CidadeidCidade", "idCidade", ds::FieldType::Integer, 0),
    dataField(&TDM::CidadeNome, "CidadeNome", "Nome", ds::FieldType::String, 255),
    dataField(&TDM::CidadeUF, "CidadeUF", "UF", ds::FieldType::String, 2),
};

// The fee parameters that mensalidade reads: the history, the due day and the amount.
// CodigoMensalidade is also listed in kReferences, so a history key it holds is never drawn again.
const CampoDecl kParametrosFields[] = {
    dataField(&TDM::ParametrosCodigoMensalidade, "ParametrosCodigoMensalidade", "CodigoMensalidade",
              ds::FieldType::Integer, 0),
    dataField(&TDM::ParametrosDiaVencimentoMensalidade, "ParametrosDiaVencimentoMensalidade",
              "DiaVencimentoMensalidade", ds::FieldType::Integer, 0, "00"),
    dataField(&TDM::ParametrosValorMensalidade, "ParametrosValorMensalidade", "ValorMensalidade",
              ds::FieldType::Currency, 0),
};

// Assets. Disponivel is set true on a new record and turned into the Status text by
// PatrimonioCalcFields. Status is calculated, so the opening check does not look for it in the
// table.
const CampoDecl kPatrimonioFields[] = {
    dataField(&TDM::PatrimonioidPatrimonio, "PatrimonioidPatrimonio", "idPatrimonio", ds::FieldType::Integer,
              0, "0000"),
    dataField(&TDM::PatrimonioDescricao, "PatrimonioDescricao", "Descricao", ds::FieldType::String, 255),
    dataField(&TDM::PatrimonioidPatrimonioTipo, "PatrimonioidPatrimonioTipo", "idPatrimonioTipo",
              ds::FieldType::Integer, 0),
    dataField(&TDM::PatrimonioEstadoConservacao, "PatrimonioEstadoConservacao", "EstadoConservacao",
              ds::FieldType::String, 1),
    dataField(&TDM::PatrimonioDataAquisicao, "PatrimonioDataAquisicao", "DataAquisicao",
              ds::FieldType::DateTime, 0, "", "!##/##/####;1; "),
    dataField(&TDM::PatrimonioPodeSerEmprestado, "PatrimonioPodeSerEmprestado", "PodeSerEmprestado",
              ds::FieldType::Boolean, 0),
    dataField(&TDM::PatrimonioObservacao, "PatrimonioObservacao", "Observacao", ds::FieldType::Memo, 0),
    dataField(&TDM::PatrimonioDisponivel, "PatrimonioDisponivel", "Disponivel", ds::FieldType::Boolean, 0),
    dataField(&TDM::PatrimonioDoacao, "PatrimonioDoacao", "Doacao", ds::FieldType::Boolean, 0),
    lookupField(&TDM::PatrimoniolkPatrimonioTipo, "PatrimoniolkPatrimonioTipo", "lkPatrimonioTipo", 255,
                "idPatrimonioTipo", &TDM::PatrimonioTipo, "idPatrimonioTipo", "Descricao"),
    dataField(&TDM::PatrimonioFoto, "PatrimonioFoto", "Foto", ds::FieldType::Blob, 0),
    calcField(&TDM::PatrimonioStatus, "PatrimonioStatus", "Status", ds::FieldType::String, 20),
};

// Asset types, named by PatrimoniolkPatrimonioTipo.
const CampoDecl kPatrimonioTipoFields[] = {
    dataField(&TDM::PatrimonioTipoidPatrimonioTipo, "PatrimonioTipoidPatrimonioTipo", "idPatrimonioTipo",
              ds::FieldType::Integer, 0),
    dataField(&TDM::PatrimonioTipoDescricao, "PatrimonioTipoDescricao", "Descricao", ds::FieldType::String,
              255),
};

// Visits. lkConselheiro reads the name from Desbravador, while lkDesbravador reads it from
// DesbravadorVisita, a separate dataset over the same table. Each of the seven yes/no answers has
// a calculated _simnao text, three wide, filled by VisitaCalcFields.
const CampoDecl kVisitaFields[] = {
    dataField(&TDM::VisitaidVisita, "VisitaidVisita", "idVisita", ds::FieldType::Integer, 0, "000"),
    dataField(&TDM::VisitadataVisita, "VisitadataVisita", "dataVisita", ds::FieldType::DateTime, 0, "",
              "!99/99/0000;1; "),
    dataField(&TDM::VisitaidConselheiro, "VisitaidConselheiro", "idConselheiro", ds::FieldType::Integer, 0),
    dataField(&TDM::VisitaidUnidade, "VisitaidUnidade", "idUnidade", ds::FieldType::Integer, 0),
    dataField(&TDM::VisitaidDesbravador, "VisitaidDesbravador", "idDesbravador", ds::FieldType::Integer, 0),
    dataField(&TDM::VisitalicaoES, "VisitalicaoES", "licaoES", ds::FieldType::Boolean, 0),
    dataField(&TDM::VisitatemBiblia, "VisitatemBiblia", "temBiblia", ds::FieldType::Boolean, 0),
    dataField(&TDM::VisitainteresseClassebiblica, "VisitainteresseClassebiblica", "interesseClassebiblica",
              ds::FieldType::Boolean, 0),
    dataField(&TDM::Visitapaismoramjuntos, "Visitapaismoramjuntos", "paismoramjuntos", ds::FieldType::Boolean,
              0),
    dataField(&TDM::Visitatemirmaos, "Visitatemirmaos", "temirmaos", ds::FieldType::Boolean, 0),
    dataField(&TDM::Visitairmaosnoclube, "Visitairmaosnoclube", "irmaosnoclube", ds::FieldType::Boolean, 0),
    dataField(&TDM::Visitaproblemafamiliar, "Visitaproblemafamiliar", "problemafamiliar",
              ds::FieldType::Boolean, 0),
    dataField(&TDM::Visitamotivovisita, "Visitamotivovisita", "motivovisita", ds::FieldType::Integer, 0),
    dataField(&TDM::Visitamotivovisitaespecial, "Visitamotivovisitaespecial", "motivovisitaespecial",
              ds::FieldType::Memo, 0),
    dataField(&TDM::Visitavisitasporindisciplina, "Visitavisitasporindisciplina", "visitasporindisciplina",
              ds::FieldType::Integer, 0),
    dataField(&TDM::Visitarelatorio, "Visitarelatorio", "relatorio", ds::FieldType::Memo, 0),
    lookupField(&TDM::VisitalkConselheiro, "VisitalkConselheiro", "lkConselheiro", 200, "idConselheiro",
                &TDM::Desbravador, "idDesbravador", "Nome"),
    lookupField(&TDM::VisitalkDesbravador, "VisitalkDesbravador", "lkDesbravador", 200, "idDesbravador",
                &TDM::DesbravadorVisita, "idDesbravador", "Nome"),
    lookupField(&TDM::VisitalkUnidade, "VisitalkUnidade", "lkUnidade", 100, "idUnidade", &TDM::Unidade,
                "idUnidade", "Nome"),
    calcField(&TDM::VisitalicaoES_simnao, "VisitalicaoES_simnao", "licaoES_simnao", ds::FieldType::String, 3),
    calcField(&TDM::VisitatemBiblia_simnao, "VisitatemBiblia_simnao", "temBiblia_simnao",
              ds::FieldType::String, 3),
    calcField(&TDM::VisitainteresseClassebiblica_simnao, "VisitainteresseClassebiblica_simnao",
              "interesseClassebiblica_simnao", ds::FieldType::String, 3),
    calcField(&TDM::Visitapaismoramjuntos_simnao, "Visitapaismoramjuntos_simnao", "paismoramjuntos_simnao",
              ds::FieldType::String, 3),
    calcField(&TDM::Visitatemirmaos_simnao, "Visitatemirmaos_simnao", "temirmaos_simnao",
              ds::FieldType::String, 3),
    calcField(&TDM::Visitairmaosnoclube_simnao, "Visitairmaosnoclube_simnao", "irmaosnoclube_simnao",
              ds::FieldType::String, 3),
    calcField(&TDM::Visitaproblemafamiliar_simnao, "Visitaproblemafamiliar_simnao", "problemafamiliar_simnao",
              ds::FieldType::String, 3),
};

// A second dataset over tb_desbravador with the member's data columns but no lookups or edit
// masks. Like Desbravador, it is filtered to ativo=true and ordered by Nome.
const CampoDecl kDesbravadorVisitaFields[] = {
    dataField(&TDM::DesbravadorVisitaidDesbravador, "DesbravadorVisitaidDesbravador", "idDesbravador",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorVisitaNome, "DesbravadorVisitaNome", "Nome", ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorVisitaEndereco, "DesbravadorVisitaEndereco", "Endereco", ds::FieldType::String,
              255),
    dataField(&TDM::DesbravadorVisitaTelefone, "DesbravadorVisitaTelefone", "Telefone", ds::FieldType::String,
              255),
    dataField(&TDM::DesbravadorVisitaidEscolaridade, "DesbravadorVisitaidEscolaridade", "idEscolaridade",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorVisitaidEscola, "DesbravadorVisitaidEscola", "idEscola",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorVisitaidPeriodo, "DesbravadorVisitaidPeriodo", "idPeriodo",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorVisitadtNascimento, "DesbravadorVisitadtNascimento", "dtNascimento",
              ds::FieldType::DateTime, 0),
    dataField(&TDM::DesbravadorVisitaFoiDesbravador, "DesbravadorVisitaFoiDesbravador", "FoiDesbravador",
              ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadorVisitaPossuiUniformeGala, "DesbravadorVisitaPossuiUniformeGala",
              "PossuiUniformeGala", ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadorVisitaPossuiUniformeAtividade, "DesbravadorVisitaPossuiUniformeAtividade",
              "PossuiUniformeAtividade", ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadorVisitadtMatricula, "DesbravadorVisitadtMatricula", "dtMatricula",
              ds::FieldType::DateTime, 0),
    dataField(&TDM::DesbravadorVisitadtIngressoClube, "DesbravadorVisitadtIngressoClube", "dtIngressoClube",
              ds::FieldType::DateTime, 0),
    dataField(&TDM::DesbravadorVisitaidIgreja, "DesbravadorVisitaidIgreja", "idIgreja",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorVisitaBatizado, "DesbravadorVisitaBatizado", "Batizado",
              ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadorVisitaSexo, "DesbravadorVisitaSexo", "Sexo", ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorVisitaDocumento, "DesbravadorVisitaDocumento", "Documento",
              ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorVisitaTipoSanguineo, "DesbravadorVisitaTipoSanguineo", "TipoSanguineo",
              ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorVisitaAltura, "DesbravadorVisitaAltura", "Altura", ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorVisitaPeso, "DesbravadorVisitaPeso", "Peso", ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorVisitaPai, "DesbravadorVisitaPai", "Pai", ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorVisitaMae, "DesbravadorVisitaMae", "Mae", ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorVisitaObservacao, "DesbravadorVisitaObservacao", "Observacao",
              ds::FieldType::Memo, 0),
    dataField(&TDM::DesbravadorVisitaidUnidade, "DesbravadorVisitaidUnidade", "idUnidade",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorVisitaidFuncaoUnidade, "DesbravadorVisitaidFuncaoUnidade", "idFuncaoUnidade",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorVisitaidFuncaoClube, "DesbravadorVisitaidFuncaoClube", "idFuncaoClube",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorVisitaAtivo, "DesbravadorVisitaAtivo", "Ativo", ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadorVisitaFoto, "DesbravadorVisitaFoto", "Foto", ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorVisitavacinatetano, "DesbravadorVisitavacinatetano", "vacinatetano",
              ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadorVisitadiabetes, "DesbravadorVisitadiabetes", "diabetes",
              ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadorVisitaepilepsia, "DesbravadorVisitaepilepsia", "epilepsia",
              ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadorVisitacoracao, "DesbravadorVisitacoracao", "coracao", ds::FieldType::Boolean,
              0),
    dataField(&TDM::DesbravadorVisitaasma, "DesbravadorVisitaasma", "asma", ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadorVisitahemofilia, "DesbravadorVisitahemofilia", "hemofilia",
              ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadorVisitapicadasinsetos, "DesbravadorVisitapicadasinsetos", "picadasinsetos",
              ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadorVisitapoperfumes, "DesbravadorVisitapoperfumes", "poperfumes",
              ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadorVisitamedicamentos, "DesbravadorVisitamedicamentos", "medicamentos",
              ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorVisitaidgraduacao, "DesbravadorVisitaidgraduacao", "idgraduacao",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorVisitaacaomissionaria, "DesbravadorVisitaacaomissionaria", "acaomissionaria",
              ds::FieldType::Boolean, 0),
    dataField(&TDM::DesbravadorVisitaemail, "DesbravadorVisitaemail", "email", ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorVisitatelresidencial, "DesbravadorVisitatelresidencial", "telresidencial",
              ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorVisitatelcomercial, "DesbravadorVisitatelcomercial", "telcomercial",
              ds::FieldType::String, 255),
    dataField(&TDM::DesbravadorVisitamensalidadelancada, "DesbravadorVisitamensalidadelancada",
              "mensalidadelancada", ds::FieldType::Boolean, 0),
};

// Events. HoraSaida and HoraRetorno are five-character texts, not datetimes, unlike the minutes'
// hours.
const CampoDecl kEventoFields[] = {
    dataField(&TDM::EventoidEvento, "EventoidEvento", "idEvento", ds::FieldType::Integer, 0, "000"),
    dataField(&TDM::EventoDescricao, "EventoDescricao", "Descricao", ds::FieldType::String, 255),
    dataField(&TDM::EventodtInicioEvento, "EventodtInicioEvento", "dtInicioEvento", ds::FieldType::DateTime,
              0, "", "!99/99/9999;1; "),
    dataField(&TDM::EventodtFinalEvento, "EventodtFinalEvento", "dtFinalEvento", ds::FieldType::DateTime, 0,
              "", "!99/99/9999;1; "),
    dataField(&TDM::EventoLocalEvento, "EventoLocalEvento", "LocalEvento", ds::FieldType::String, 255),
    dataField(&TDM::EventodtSaida, "EventodtSaida", "dtSaida", ds::FieldType::DateTime, 0, "",
              "!99/99/9999;1; "),
    dataField(&TDM::EventodtRetorno, "EventodtRetorno", "dtRetorno", ds::FieldType::DateTime, 0, "",
              "!99/99/9999;1; "),
    dataField(&TDM::EventoHoraSaida, "EventoHoraSaida", "HoraSaida", ds::FieldType::String, 5, "",
              "!90:00;1; "),
    dataField(&TDM::EventoHoraRetorno, "EventoHoraRetorno", "HoraRetorno", ds::FieldType::String, 5, "",
              "!90:00;1; "),
};

// Event participants. Three lookups read the member's name, phone and blood type from Desbravador
// by idDesbravador.
const CampoDecl kDesbravadorEventoFields[] = {
    dataField(&TDM::DesbravadorEventoidDesbravadorEvento, "DesbravadorEventoidDesbravadorEvento",
              "idDesbravadorEvento", ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorEventoidEvento, "DesbravadorEventoidEvento", "idEvento",
              ds::FieldType::Integer, 0),
    dataField(&TDM::DesbravadorEventoidDesbravador, "DesbravadorEventoidDesbravador", "idDesbravador",
              ds::FieldType::Integer, 0),
    lookupField(&TDM::DesbravadorEventolkDesbravador, "DesbravadorEventolkDesbravador", "lkDesbravador", 200,
                "idDesbravador", &TDM::Desbravador, "idDesbravador", "Nome"),
    lookupField(&TDM::DesbravadorEventolkTelefone, "DesbravadorEventolkTelefone", "lkTelefone", 150,
                "idDesbravador", &TDM::Desbravador, "idDesbravador", "Telefone"),
    lookupField(&TDM::DesbravadorEventolkTipoSanguineo, "DesbravadorEventolkTipoSanguineo", "lkTipoSanguineo",
                100, "idDesbravador", &TDM::Desbravador, "idDesbravador", "TipoSanguineo"),
};

// The schedule. ano is an integer column of its own beside the four planned and actual dates, and
// kTables orders this dataset by dataprevistainicio.
const CampoDecl kCronogramaFields[] = {
    dataField(&TDM::CronogramaidCronograma, "CronogramaidCronograma", "idCronograma", ds::FieldType::Integer,
              0, "000"),
    dataField(&TDM::Cronogramadataprevistainicio, "Cronogramadataprevistainicio", "dataprevistainicio",
              ds::FieldType::DateTime, 0, "", "!99/99/0000;1; "),
    dataField(&TDM::Cronogramadataprevistafim, "Cronogramadataprevistafim", "dataprevistafim",
              ds::FieldType::DateTime, 0, "", "!99/99/0000;1; "),
    dataField(&TDM::Cronogramadatarealizadainicio, "Cronogramadatarealizadainicio", "datarealizadainicio",
              ds::FieldType::DateTime, 0, "", "!99/99/0000;1; "),
    dataField(&TDM::Cronogramadatarealizadafim, "Cronogramadatarealizadafim", "datarealizadafim",
              ds::FieldType::DateTime, 0, "", "!99/99/0000;1; "),
    dataField(&TDM::Cronogramadescricao, "Cronogramadescricao", "descricao", ds::FieldType::String, 255),
    dataField(&TDM::CronogramaidTipoAtividade, "CronogramaidTipoAtividade", "idTipoAtividade",
              ds::FieldType::Integer, 0),
    dataField(&TDM::Cronogramarelatorio, "Cronogramarelatorio", "relatorio", ds::FieldType::Memo, 0),
    dataField(&TDM::Cronogramaquantidade, "Cronogramaquantidade", "quantidade", ds::FieldType::Integer, 0),
    dataField(&TDM::Cronogramaano, "Cronogramaano", "ano", ds::FieldType::Integer, 0),
    lookupField(&TDM::CronogramalkTipoAtividade, "CronogramalkTipoAtividade", "lkTipoAtividade", 200,
                "idTipoAtividade", &TDM::AtividadeTipo, "idTipoAtividade", "descricao"),
};

// A table dataset: its table, ordering, start filter and declared fields. Without fields,
// the dataset takes every column of the table as the file has it.
struct TabelaDecl {
    // Filled in DataModuleCreate and set back to null in liberarComponentes.
    ds::TableDataSet* TDM::*member;
    // The object name given to the dataset.
    const char* name;
    // A table may back two datasets: tb_funcao, tb_emprestimo and tb_desbravador each appear
    // twice.
    const char* table;
    // An empty text sets no index field names. Desbravador, for example, is ordered by Nome.
    const char* index;
    // An empty text leaves the dataset unfiltered. The two datasets over tb_desbravador are the
    // only ones that start filtered, with ativo=true.
    const char* filter;
    // This is nullptr, with fieldCount 0, for Especialidade alone. Its required columns come from
    // kEspecialidadeColumns instead.
    const CampoDecl* fields;
    size_t fieldCount;
};

// Creation and opening order.
const TabelaDecl kTables[] = {
    {&TDM::Desbravador, "Desbravador", "tb_desbravador", "Nome", "ativo=true", kDesbravadorFields,
     std::size(kDesbravadorFields)},
    {&TDM::Escola, "Escola", "tb_escola", "Nome", "", kEscolaFields, std::size(kEscolaFields)},
    {&TDM::Escolaridade, "Escolaridade", "tb_escolaridade", "", "", kEscolaridadeFields,
     std::size(kEscolaridadeFields)},
    {&TDM::Periodo, "Periodo", "tb_periodo", "", "", kPeriodoFields, std::size(kPeriodoFields)},
    {&TDM::Unidade, "Unidade", "tb_unidade", "", "", kUnidadeFields, std::size(kUnidadeFields)},
    {&TDM::Igreja, "Igreja", "tb_igreja", "Nome", "", kIgrejaFields, std::size(kIgrejaFields)},
    {&TDM::FuncaoUnidade, "FuncaoUnidade", "tb_funcao", "Nome", "", kFuncaoUnidadeFields,
     std::size(kFuncaoUnidadeFields)},
    {&TDM::Classe, "Classe", "tb_classe", "nome", "", kClasseFields, std::size(kClasseFields)},
    {&TDM::Graduacao, "Graduacao", "tb_graduacao", "", "", kGraduacaoFields, std::size(kGraduacaoFields)},
    {&TDM::FuncaoClube, "FuncaoClube", "tb_funcao", "Nome", "", kFuncaoClubeFields,
     std::size(kFuncaoClubeFields)},
    {&TDM::Clube, "Clube", "tb_clube", "", "", kClubeFields, std::size(kClubeFields)},
    {&TDM::Especialidade, "Especialidade", "tb_especialidade", "idEspecialidadeArea", "", nullptr, 0},
    {&TDM::EspecialidadeArea, "EspecialidadeArea", "tb_especialidade_area", "nome", "",
     kEspecialidadeAreaFields, std::size(kEspecialidadeAreaFields)},
    {&TDM::DesbravadorClasse, "DesbravadorClasse", "tb_desbravador_classe", "", "", kDesbravadorClasseFields,
     std::size(kDesbravadorClasseFields)},
    {&TDM::DesbravadorEspecialidade, "DesbravadorEspecialidade", "tb_desbravador_especialidade", "", "",
     kDesbravadorEspecialidadeFields, std::size(kDesbravadorEspecialidadeFields)},
    {&TDM::Emprestimo, "Emprestimo", "tb_emprestimo", "", "", kEmprestimoFields,
     std::size(kEmprestimoFields)},
    {&TDM::Recebimento, "Recebimento", "tb_emprestimo", "", "", kRecebimentoFields,
     std::size(kRecebimentoFields)},
    {&TDM::Lancamento, "Lancamento", "tb_lancamento", "", "", kLancamentoFields,
     std::size(kLancamentoFields)},
    {&TDM::LancamentoHistorico, "LancamentoHistorico", "tb_lancamento_historico", "", "",
     kLancamentoHistoricoFields, std::size(kLancamentoHistoricoFields)},
    {&TDM::AtividadeTipo, "AtividadeTipo", "tb_atividade_tipo", "descricao", "", kAtividadeTipoFields,
     std::size(kAtividadeTipoFields)},
    {&TDM::Atividade, "Atividade", "tb_atividade", "descricao", "", kAtividadeFields,
     std::size(kAtividadeFields)},
    {&TDM::Emblema, "Emblema", "tb_emblema", "", "", kEmblemaFields, std::size(kEmblemaFields)},
    {&TDM::EmblemaTipo, "EmblemaTipo", "tb_emblema_tipo", "", "", kEmblemaTipoFields,
     std::size(kEmblemaTipoFields)},
    {&TDM::DesbravadorEmblema, "DesbravadorEmblema", "tb_desbravador_emblema", "", "",
     kDesbravadorEmblemaFields, std::size(kDesbravadorEmblemaFields)},
    {&TDM::ClasseTipo, "ClasseTipo", "tb_classe_tipo", "", "", kClasseTipoFields,
     std::size(kClasseTipoFields)},
    {&TDM::ItemFichaAvaliacao, "ItemFichaAvaliacao", "tb_item_ficha_avaliacao", "", "",
     kItemFichaAvaliacaoFields, std::size(kItemFichaAvaliacaoFields)},
    {&TDM::FichaAvaliacao, "FichaAvaliacao", "tb_ficha_avaliacao", "", "", kFichaAvaliacaoFields,
     std::size(kFichaAvaliacaoFields)},
    {&TDM::FichaAvaliacaoItem, "FichaAvaliacaoItem", "tb_ficha_avaliacao_item", "", "",
     kFichaAvaliacaoItemFields, std::size(kFichaAvaliacaoItemFields)},
    {&TDM::LivroAtas, "LivroAtas", "tb_ata", "", "", kLivroAtasFields, std::size(kLivroAtasFields)},
    {&TDM::LivroAtasParticipante, "LivroAtasParticipante", "tb_ata_participante", "", "",
     kLivroAtasParticipanteFields, std::size(kLivroAtasParticipanteFields)},
    {&TDM::Cidade, "Cidade", "tb_cidade", "Nome", "", kCidadeFields, std::size(kCidadeFields)},
    {&TDM::Parametros, "Parametros", "tb_parametros", "", "", kParametrosFields,
     std::size(kParametrosFields)},
    {&TDM::Patrimonio, "Patrimonio", "tb_patrimonio", "", "", kPatrimonioFields,
     std::size(kPatrimonioFields)},
    {&TDM::PatrimonioTipo, "PatrimonioTipo", "tb_patrimonio_tipo", "", "", kPatrimonioTipoFields,
     std::size(kPatrimonioTipoFields)},
    {&TDM::Visita, "Visita", "tb_visita", "", "", kVisitaFields, std::size(kVisitaFields)},
    {&TDM::DesbravadorVisita, "DesbravadorVisita", "tb_desbravador", "Nome", "ativo=true",
     kDesbravadorVisitaFields, std::size(kDesbravadorVisitaFields)},
    {&TDM::Evento, "Evento", "tb_evento", "", "", kEventoFields, std::size(kEventoFields)},
    {&TDM::DesbravadorEvento, "DesbravadorEvento", "tb_desbravador_evento", "", "", kDesbravadorEventoFields,
     std::size(kDesbravadorEventoFields)},
    {&TDM::Cronograma, "Cronograma", "tb_cronograma", "dataprevistainicio", "", kCronogramaFields,
     std::size(kCronogramaFields)},
};

// Columns of the specialty table that the program relies on (its dataset declares none).
const char* const kEspecialidadeColumns[] = {"idEspecialidade", "Nome", "Codigo", "idEspecialidadeArea"};

// The columns of other tables that hold a table's key, by table and key column.
struct Reference {
    // The table whose new keys GerarCodigo draws.
    const char* table;
    const char* key;
    // A table that can still hold such a key after the key's own row is deleted.
    const char* referringTable;
    // Read through CAST(... AS INTEGER), so a key stored as text still counts as a number.
    const char* referringColumn;
};

// Each entry widens GerarCodigo's search. For tb_desbravador's idDesbravador, ten columns of other
// tables are also scanned, so a new member never takes a key still held by an old loan, ledger
// entry or visit. A history key is also read from tb_parametros.CodigoMensalidade.
const Reference kReferences[] = {
    {"tb_desbravador", "idDesbravador", "tb_desbravador_classe", "idDesbravador"},
    {"tb_desbravador", "idDesbravador", "tb_desbravador_especialidade", "idDesbravador"},
    {"tb_desbravador", "idDesbravador", "tb_desbravador_emblema", "idDesbravador"},
    {"tb_desbravador", "idDesbravador", "tb_ficha_avaliacao", "idDesbravador"},
    {"tb_desbravador", "idDesbravador", "tb_ata_participante", "idDesbravador"},
    {"tb_desbravador", "idDesbravador", "tb_desbravador_evento", "idDesbravador"},
    {"tb_desbravador", "idDesbravador", "tb_visita", "idConselheiro"},
    {"tb_desbravador", "idDesbravador", "tb_visita", "idDesbravador"},
    {"tb_desbravador", "idDesbravador", "tb_emprestimo", "idDesbravador"},
    {"tb_desbravador", "idDesbravador", "tb_lancamento", "idDesbravador"},
    {"tb_unidade", "idUnidade", "tb_desbravador", "idUnidade"},
    {"tb_unidade", "idUnidade", "tb_visita", "idUnidade"},
    {"tb_escola", "idEscola", "tb_desbravador", "idEscola"},
    {"tb_igreja", "idIgreja", "tb_desbravador", "idIgreja"},
    {"tb_cidade", "idCidade", "tb_clube", "idCidade"},
    {"tb_cidade", "idCidade", "tb_clube", "CoridCidade"},
    {"tb_escolaridade", "idEscolaridade", "tb_desbravador", "idEscolaridade"},
    {"tb_periodo", "idPeriodo", "tb_desbravador", "idPeriodo"},
    {"tb_funcao", "idFuncao", "tb_desbravador", "idFuncaoUnidade"},
    {"tb_funcao", "idFuncao", "tb_desbravador", "idFuncaoClube"},
    {"tb_graduacao", "idgraduacao", "tb_desbravador", "idgraduacao"},
    {"tb_classe", "idClasse", "tb_desbravador_classe", "idClasse"},
    {"tb_classe_tipo", "idClasseTipo", "tb_classe", "idClasseTipo"},
    {"tb_especialidade", "idEspecialidade", "tb_desbravador_especialidade", "idEspecialidade"},
    {"tb_especialidade_area", "idEspecialidadeArea", "tb_especialidade", "idEspecialidadeArea"},
    {"tb_emblema", "idEmblemas", "tb_desbravador_emblema", "idEmblema"},
    {"tb_item_ficha_avaliacao", "idItemAvaliacao", "tb_ficha_avaliacao_item", "idItemAvaliacao"},
    {"tb_ficha_avaliacao", "idFichaAvaliacao", "tb_ficha_avaliacao_item", "idFichaAvaliacao"},
    {"tb_atividade_tipo", "idTipoAtividade", "tb_atividade", "idTipoAtividade"},
    {"tb_atividade_tipo", "idTipoAtividade", "tb_cronograma", "idTipoAtividade"},
    {"tb_ata", "idAta", "tb_ata_participante", "idAta"},
    {"tb_evento", "idEvento", "tb_desbravador_evento", "idEvento"},
    {"tb_patrimonio_tipo", "idPatrimonioTipo", "tb_patrimonio", "idPatrimonioTipo"},
    {"tb_patrimonio", "idPatrimonio", "tb_emprestimo", "idPatrimonio"},
    {"tb_lancamento_historico", "idLancamentoHistorico", "tb_lancamento", "idLancamentoHistorico"},
    {"tb_lancamento_historico", "idLancamentoHistorico", "tb_parametros", "CodigoMensalidade"},
};

bool sameName(const QString& a, const char* b)
{
    // The comparison ignores case, so a caller passing TB_LANCAMENTO still finds the references of
    // tb_lancamento.
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Table and column names go into the statement text, so only plain identifiers are taken.
void checkIdentifier(const QString& name, const QString& path)
{
    // The pattern is static, so it is built once. tb_lancamento passes, while a name with a space,
    // a dot or a quote, such as main.tb_x, throws with the file's path.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw db::DatabaseError(QStringLiteral("Nome de tabela ou coluna inválido: '%1'").arg(name), path);
}

// A table that a dataset declares must exist with every column the program reads, or the
// file is of an older structure.
void checkColumns(db::Connection& conexao, const QString& table, const QStringList& required)
{
    // An empty list is taken to mean the table is absent.
    const QStringList columns = conexao.columnNames(table);
    if (columns.isEmpty())
        throw db::DatabaseError(QStringLiteral("A tabela '%1' não existe no banco de dados.").arg(table),
                                conexao.path());
    for (const QString& column : required) {
        // Columns compare ignoring case, so a file spelling Nome as NOME is accepted.
        if (!columns.contains(column, Qt::CaseInsensitive))
            throw db::DatabaseError(
                QStringLiteral("A coluna '%1' não existe na tabela '%2'.").arg(column, table),
                conexao.path());
    }
}

QString withTrailingSlash(const QString& folder)
{
    // On Windows, backslashes become forward slashes. One slash is added only when missing, so
    // C:\Clube and C:/Clube/ both give C:/Clube/.
    QString path = QDir::fromNativeSeparators(folder);
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

} // namespace

// Only the folder is kept. Nothing is created or opened until DataModuleCreate.
TDM::TDM(const QString& pasta, QObject* parent) : QObject(parent), pasta_(pasta)
{
    // Every screen and printout works on the tables of the module in force: what one of them
    // narrows is put back when it is left.
    ui::setSharedDataSets([] {
        // The callback reads the global DM when it is called, not this module. It yields an empty
        // list while no module is installed.
        QVector<ds::DataSet*> tabelas;
        if (DM)
            for (ds::TableDataSet* tabela : DM->tabelas())
                tabelas.append(tabela);
        return tabelas;
    });
}

TDM::~TDM()
{
    // DM is cleared only when it points to this module, so destroying a module that was never
    // installed leaves the current one in place.
    liberarComponentes();
    if (DM == this)
        DM = nullptr;
}

void TDM::liberarComponentes()
{
    // This also runs on an empty module, since closing finds no tables and deleting null pointers
    // does nothing. That is why DataModuleCreate can call it first.
    DataModuleDestroy();
    // The datasets and queries go before the connection they use.
    delete dsEspecialidade;
    dsEspecialidade = nullptr;
    delete dsDesbravador;
    dsDesbravador = nullptr;
    delete Query;
    Query = nullptr;
    for (const TabelaDecl& decl : kTables) {
        // this->*decl.member reaches the member through the stored pointer-to-member, the same way
        // DataModuleCreate fills it. Every table and field member is set to null before the
        // datasets behind them are deleted.
        this->*decl.member = nullptr;
        for (size_t i = 0; i < decl.fieldCount; ++i)
            this->*decl.fields[i].member = nullptr;
    }
    // tabelas_ holds every table dataset, and they are deleted here through that list.
    qDeleteAll(tabelas_);
    tabelas_.clear();
    QryCodigo.reset();
    // The connection goes last, after the code query that runs on it.
    Conexao.reset();
}

void TDM::DataModuleCreate()
{
    // An empty folder means the program's own folder, and the data file is dados.mdb inside it.
    CaminhoSistema = withTrailingSlash(pasta_.isEmpty() ? QCoreApplication::applicationDirPath() : pasta_);

    // Whatever a previous build left is released first, so calling this again rebuilds from
    // scratch.
    liberarComponentes();
    Conexao = std::make_unique<db::Connection>(CaminhoSistema + QStringLiteral("dados.mdb"));
    // A file of an earlier release declares the text order under SQLite's own name: it is
    // rebuilt before any table is read. One that cannot be written here is not read at all
    // (db::textCollationPending tells its error): its indexes would be read in another order
    // than they were built with, and searches would miss rows.
    db::adoptTextCollation(*Conexao);

    // The components: every table dataset first, so that lookups can name any of them.
    for (const TabelaDecl& decl : kTables) {
        // Each dataset gets this module as its parent and is also listed in tabelas_.
        // liberarComponentes deletes that list and LeTabelasAlteradas refreshes it.
        auto* tabela = new ds::TableDataSet(Conexao.get(), QString::fromLatin1(decl.table), this);
        tabela->setObjectName(QString::fromLatin1(decl.name));
        this->*decl.member = tabela;
        tabelas_.append(tabela);
    }
    QryCodigo = std::make_unique<db::Query>(*Conexao);
    // dsEspecialidade follows EspecialidadeArea and becomes the master of Especialidade below.
    // dsDesbravador is bound to Desbravador.
    dsEspecialidade = new ds::DataSource(EspecialidadeArea, this);
    dsEspecialidade->setObjectName(QStringLiteral("dsEspecialidade"));
    dsDesbravador = new ds::DataSource(Desbravador, this);
    dsDesbravador->setObjectName(QStringLiteral("dsDesbravador"));
    // A free query dataset on the same connection, which abreDesbravadoresDoRelatorio-style
    // callers can open with their own statements.
    Query = new ds::QueryDataSet(Conexao.get(), this);
    Query->setObjectName(QStringLiteral("Query"));

    for (const TabelaDecl& decl : kTables) {
        ds::TableDataSet* tabela = this->*decl.member;
        for (size_t i = 0; i < decl.fieldCount; ++i) {
            const CampoDecl& f = decl.fields[i];
            ds::FieldDef def;
            def.name = QString::fromLatin1(f.name);
            def.column = QString::fromLatin1(f.column);
            def.type = f.type;
            def.kind = f.kind;
            def.size = f.size;
            def.displayFormat = QString::fromUtf8(f.displayFormat);
            def.editMask = QString::fromLatin1(f.editMask);
            def.displayLabel = QString::fromUtf8(f.displayLabel);
            def.keyFields = QString::fromLatin1(f.keyFields);
            // The lookup target is resolved here, after every dataset exists. Desbravador, first
            // in kTables, looks up Igreja, Escola and Unidade, which are created after it.
            def.lookupDataSet = f.lookupDataSet ? this->*f.lookupDataSet : nullptr;
            def.lookupKeyFields = QString::fromLatin1(f.lookupKey);
            def.lookupResultField = QString::fromLatin1(f.lookupResult);
            // The member takes the field that addField returns, so DesbravadorNome, for example,
            // points at that dataset's Nome field.
            this->*f.member = tabela->addField(def);
        }
        // An empty index or filter text leaves that setting untouched.
        if (*decl.index)
            tabela->setIndexFieldNames(QString::fromLatin1(decl.index));
        if (*decl.filter) {
            tabela->setFilter(QString::fromLatin1(decl.filter));
            tabela->setFiltered(true);
        }
    }
    // Especialidade shows the rows whose idEspecialidadeArea equals that of EspecialidadeArea's
    // current row.
    Especialidade->setMasterSource(dsEspecialidade, QStringLiteral("idEspecialidadeArea"),
                                   QStringLiteral("idEspecialidadeArea"));
    // The handlers capture this and use the module's field members, which are set only between a
    // build and liberarComponentes.
    Patrimonio->onCalcFields = [this](ds::DataSet& dataSet) { PatrimonioCalcFields(dataSet); };
    Visita->onCalcFields = [this](ds::DataSet& dataSet) { VisitaCalcFields(dataSet); };
    // A new asset is in the club's hands.
    Patrimonio->onNewRecord = [this](ds::DataSet&) { PatrimonioDisponivel->setAsBoolean(true); };

    // Opening, in creation order.
    for (const TabelaDecl& decl : kTables) {
        QStringList required;
        // Only Especialidade has no declared fields, and its required columns are the fixed list.
        if (decl.fieldCount == 0) {
            for (const char* column : kEspecialidadeColumns)
                required << QString::fromLatin1(column);
        }
        for (size_t i = 0; i < decl.fieldCount; ++i) {
            // Lookup and calculated names such as lkIgreja or Status are not required, since they
            // are not columns.
            if (decl.fields[i].kind == ds::FieldKind::Data)
                required << QString::fromLatin1(decl.fields[i].column);
        }
        // The first missing table or column throws DatabaseError before its dataset opens. The
        // datasets already opened stay open until CriarDM destroys the whole module.
        checkColumns(*Conexao, QString::fromLatin1(decl.table), required);
        (this->*decl.member)->open();
    }
}

void TDM::DataModuleDestroy()
{
    for (ds::TableDataSet* tabela : tabelas_) {
        // Only active datasets are closed.
        if (tabela->isActive())
            tabela->close();
    }
}

int TDM::GerarCodigo(const QString& Tabela, const QString& Campo)
{
    // Both names pass checkIdentifier first, because they are written into the statement text.
    const QString path = Conexao->path();
    checkIdentifier(Tabela, path);
    checkIdentifier(Campo, path);

    // A key that rows of other tables still hold is not free, even when its own row was
    // deleted: a new row must not inherit them.
    QStringList selects{QStringLiteral("SELECT max(%1) AS codigo FROM main.%2").arg(Campo, Tabela)};
    // For tb_lancamento_historico and idLancamentoHistorico there are three selects: its own max,
    // tb_lancamento.idLancamentoHistorico and tb_parametros.CodigoMensalidade. With an own max of
    // 4 and a ledger row still holding 7, the key drawn is 8.
    for (const Reference& ref : kReferences) {
        if (sameName(Tabela, ref.table) && sameName(Campo, ref.key))
            selects << QStringLiteral("SELECT max(CAST(%1 AS INTEGER)) FROM main.%2")
                           .arg(QLatin1String(ref.referringColumn), QLatin1String(ref.referringTable));
    }
    // A single select is used as it is. Several are joined with UNION ALL inside an outer max, and
    // the column takes the name codigo from the first select.
    const QString sql =
        selects.size() == 1
            ? selects.first()
            : QStringLiteral("SELECT max(codigo) FROM (%1)").arg(selects.join(u" UNION ALL "));

    // QryCodigo is shared with ExisteMensalidadeNoAno, so it is closed and cleared before each
    // use.
    QryCodigo->close();
    QryCodigo->clear();
    QryCodigo->setSql(sql);
    QryCodigo->open();
    const QString maior = QryCodigo->isEmpty() ? QString() : db::valueToString(QryCodigo->value(0));
    // No row or an empty value gives 1, the first key.
    if (maior.isEmpty())
        return 1;
    // A maximum of 41 gives 42.
    return int(db::valueToInt(QryCodigo->value(0))) + 1;
}

bool TDM::ExisteMensalidadeNoAno(const QString& IdDesbravador, const QString& Ano)
{
    // Without a fee history set, no entry can be a fee, so false comes back without a query.
    const QString historico = ParametrosCodigoMensalidade->asString();
    if (historico.isEmpty())
        return false;

    bool anoValido = false;
    // " 2025 " reads as 2025. "20x5" fails to parse, and "0" gives an invalid date because QDate
    // has no year 0; both throw.
    const int ano = Ano.trimmed().toInt(&anoValido);
    const QDate inicio(ano, 1, 1);
    if (!anoValido || !inicio.isValid())
        throw db::DatabaseError(QStringLiteral("Ano inválido: '%1'").arg(Ano), Conexao->path());

    QryCodigo->close();
    QryCodigo->clear();
    QryCodigo->setSql(
        QStringLiteral("SELECT idLancamento FROM main.tb_lancamento WHERE idLancamentoHistorico = "
                       ":Historico AND idDesbravador = :IdDesbravador AND dtVencimento >= :Inicio"));
    QryCodigo->bindInt(QStringLiteral("Historico"), ParametrosCodigoMensalidade->asInteger());
    bool idValido = false;
    // A numeric id is bound as an integer, so it compares with the stored key as a number. Any
    // other text is bound unchanged.
    const qint64 id = IdDesbravador.trimmed().toLongLong(&idValido);
    if (idValido)
        QryCodigo->bindInt(QStringLiteral("IdDesbravador"), id);
    else
        QryCodigo->bindText(QStringLiteral("IdDesbravador"), IdDesbravador);
    // The search covers due dates from 1 January of Ano onward.
    QryCodigo->bindDate(QStringLiteral("Inicio"), inicio);
    QryCodigo->open();
    // True only when a row exists and its idLancamento is not empty.
    return !QryCodigo->isEmpty() && !QryCodigo->asString(QStringLiteral("idLancamento")).isEmpty();
}

void TDM::LeTabelasAlteradas()
{
    // Every table dataset is handed to ds::refreshChanged in one call.
    ds::refreshChanged({tabelas_.begin(), tabelas_.end()});
}

void TDM::PatrimonioCalcFields(ds::DataSet&)
{
    // A null Disponivel counts as not available, so Status reads Emprestado.
    const bool disponivel = !PatrimonioDisponivel->isNull() && PatrimonioDisponivel->asBoolean();
    PatrimonioStatus->setValue(disponivel ? QStringLiteral("Disponível") : QStringLiteral("Emprestado"));
}

void TDM::VisitaCalcFields(ds::DataSet&)
{
    // Each yes/no field is paired with its calculated text, and a null answer also gives NÃO.
    const std::pair<ds::Field*, ds::Field*> pares[] = {
        {VisitalicaoES, VisitalicaoES_simnao},
        {VisitatemBiblia, VisitatemBiblia_simnao},
        {VisitainteresseClassebiblica, VisitainteresseClassebiblica_simnao},
        {Visitapaismoramjuntos, Visitapaismoramjuntos_simnao},
        {Visitatemirmaos, Visitatemirmaos_simnao},
        {Visitairmaosnoclube, Visitairmaosnoclube_simnao},
        {Visitaproblemafamiliar, Visitaproblemafamiliar_simnao},
    };
    for (const auto& [resposta, texto] : pares) {
        const bool sim = !resposta->isNull() && resposta->asBoolean();
        texto->setValue(sim ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
    }
}

void LiberarDM()
{
    // The destructor already clears DM. Setting it here as well covers the case where DM was null
    // to begin with.
    delete DM;
    DM = nullptr;
}

ui::KeyGenerator GeradorDeCodigo()
{
    // The lambda reads DM each time a key is drawn, so it follows the module in force. A module
    // must be installed by the time it runs.
    return [](const QString& tabela, const QString& campo) { return DM->GerarCodigo(tabela, campo); };
}

bool CriarDM(const QString& pasta, std::optional<db::DatabaseError>* erro)
{
    // The old module is released before the new one is built, so after a failure DM stays null.
    LiberarDM();
    auto modulo = std::make_unique<TDM>(pasta);
    try {
        // Only DatabaseError is caught here. Any other exception leaves this function with the
        // module freed by its unique_ptr.
        modulo->DataModuleCreate();
    } catch (const db::DatabaseError& e) {
        // The half-built module is destroyed, and its destructor closes and frees whatever it had
        // opened.
        modulo.reset();
        if (erro)
            erro->emplace(e);
        return false;
    }
    // The module is installed only after the whole build has succeeded.
    DM = modulo.release();
    return true;
}
