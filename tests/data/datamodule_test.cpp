// The data module over a fresh database: datasets, their order, filters, master link,
// lookups, calculated fields and field declarations.
#include "Fixture.h"
#include "platform/db/Query.h"

using datatest::ProgramFolder;

namespace {

// ProgramFolder supplies every helper used here: sql() seeds rows before the module opens,
// openModule() starts the module, and folder() and upgrades_ are read afterwards.
class DataModule : public ProgramFolder {};

TEST_F(DataModule, OpensEveryTableDatasetInCreationOrderOnItsFirstRow)
{
    // No rows are seeded, so every dataset sees only what the fresh database already holds.
    openModule();
    // This is the order that DM->tabelas() must yield, and the comparison at the end of the loop
    // depends on it. Adding, removing or moving a dataset in the module means this list must
    // change with it.
    const QStringList expected = {"Desbravador",
                                  "Escola",
                                  "Escolaridade",
                                  "Periodo",
                                  "Unidade",
                                  "Igreja",
                                  "FuncaoUnidade",
                                  "Classe",
                                  "Graduacao",
                                  "FuncaoClube",
                                  "Clube",
                                  "Especialidade",
                                  "EspecialidadeArea",
                                  "DesbravadorClasse",
                                  "DesbravadorEspecialidade",
                                  "Emprestimo",
                                  "Recebimento",
                                  "Lancamento",
                                  "LancamentoHistorico",
                                  "AtividadeTipo",
                                  "Atividade",
                                  "Emblema",
                                  "EmblemaTipo",
                                  "DesbravadorEmblema",
                                  "ClasseTipo",
                                  "ItemFichaAvaliacao",
                                  "FichaAvaliacao",
                                  "FichaAvaliacaoItem",
                                  "LivroAtas",
                                  "LivroAtasParticipante",
                                  "Cidade",
                                  "Parametros",
                                  "Patrimonio",
                                  "PatrimonioTipo",
                                  "Visita",
                                  "DesbravadorVisita",
                                  "Evento",
                                  "DesbravadorEvento",
                                  "Cronograma"};
    QStringList actual;
    // Every dataset must be open and in Browse. The record number is checked only when rows exist,
    // because an empty dataset has no first row to stand on.
    for (ds::TableDataSet* t : DM->tabelas()) {
        actual << t->objectName();
        EXPECT_TRUE(t->isActive()) << t->objectName().toStdString();
        EXPECT_EQ(t->state(), ds::State::Browse) << t->objectName().toStdString();
        if (!t->isEmpty()) {
            EXPECT_EQ(t->recNo(), 1) << t->objectName().toStdString();
        }
    }
    EXPECT_EQ(actual, expected);
    // CaminhoSistema must be the fixture's folder with a trailing separator, so a folder "/tmp/p"
    // is expected as "/tmp/p/".
    EXPECT_EQ(CaminhoSistema, folder() + "/");
    // Opening a freshly laid database must leave upgrades_ at zero.
    EXPECT_EQ(upgrades_, 0);

    // Catalogues start in their ordering.
    EXPECT_EQ(DM->ClasseNome->asString(), "Agrupadas");
    EXPECT_EQ(DM->FuncaoUnidadeNome->asString(), "Almoxarife");
    // WideStringField1 must read the same text as FuncaoUnidadeNome. The declarations test shows
    // it declared on a column named Nome.
    EXPECT_EQ(DM->WideStringField1->asString(), "Almoxarife");
    EXPECT_EQ(DM->EspecialidadeAreaNome->asString(), "ADRA");
    EXPECT_EQ(DM->AtividadeTipodescricao->asString(), "Acampamento");
    // The id is read through displayText, so its display format takes part and the value is
    // expected zero-padded to three digits.
    EXPECT_EQ(DM->AtividadeTipoidTipoAtividade->displayText(), "006");
    EXPECT_EQ(DM->ClasselkClasseTipo->asString(), "Classes Agrupadas");
    // The queries stay closed until code uses them.
    EXPECT_FALSE(DM->QryCodigo->isOpen());
    EXPECT_FALSE(DM->Query->isActive());
    // The source named dsEspecialidade is bound to the area dataset, and dsDesbravador is bound to
    // Desbravador.
    EXPECT_EQ(DM->dsEspecialidade->dataSet(), DM->EspecialidadeArea);
    EXPECT_EQ(DM->dsDesbravador->dataSet(), DM->Desbravador);
}

TEST_F(DataModule, MemberDatasetsShowActiveMembersInNameOrder)
{
    // Row 3 is inactive and row 5 leaves Ativo unset; the filter must hide both. The remaining
    // names mix case and an accent. Byte order would give Amanda, alberto, Álvaro, but the
    // expected order ignores case and accent: "alb" < "alv" < "ama".
    sql({"INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (1, 'Amanda', 1)",
         "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (2, 'Álvaro', 1)",
         "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (3, 'Bruno', 0)",
         "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (4, 'alberto', 1)",
         "INSERT INTO tb_desbravador (idDesbravador, Nome) VALUES (5, 'Carla')"});
    openModule();
    // Both member datasets must carry the same filter text and the same name order.
    for (ds::TableDataSet* members : {DM->Desbravador, DM->DesbravadorVisita}) {
        SCOPED_TRACE(members->objectName().toStdString());
        EXPECT_TRUE(members->filtered());
        EXPECT_EQ(members->filter(), "ativo=true");
        QStringList names;
        for (members->first(); !members->eof(); members->next())
            names << members->fieldByName("Nome")->asString();
        EXPECT_EQ(names, (QStringList{"alberto", "Álvaro", "Amanda"}));
        // Going back to the first row leaves both cursors on 'alberto' (id 4) for the display
        // checks that follow.
        members->first();
    }
    // Id 4 shows as "004" in Desbravador but as "4" in DesbravadorVisita, so the two datasets
    // format the same column differently.
    EXPECT_EQ(DM->DesbravadoridDesbravador->displayText(), "004");
    EXPECT_EQ(DM->DesbravadorVisitaidDesbravador->displayText(), "4");
}

TEST_F(DataModule, SpecialtiesFollowTheCurrentArea)
{
    openModule();
    // The lambda walks the whole detail dataset and moves its cursor. It returns the set of area
    // ids it saw and the row count, so a single pair shows both that the rows belong to one area
    // and how many there are.
    auto shown = [] {
        QSet<qint64> areas;
        int count = 0;
        for (DM->Especialidade->first(); !DM->Especialidade->eof(); DM->Especialidade->next()) {
            areas << DM->Especialidade->fieldByName("idEspecialidadeArea")->asInteger();
            ++count;
        }
        return std::make_pair(areas, count);
    };
    // This is an ASSERT, so the counts below always start from the area the module opens on.
    ASSERT_EQ(DM->EspecialidadeAreaNome->asString(), "ADRA");
    EXPECT_EQ(shown(), std::make_pair(QSet<qint64>{1}, 6));
    // locate moves only the master cursor. The detail must re-filter by itself for the second
    // pair, with area id 8 and 23 rows, to hold.
    ASSERT_TRUE(DM->EspecialidadeArea->locate("Nome", "Estudo da Natureza"));
    EXPECT_EQ(shown(), std::make_pair(QSet<qint64>{8}, 23));
    // Without persistent fields it carries every column of the table.
    EXPECT_EQ(DM->Especialidade->fields().size(), 4u);
    // Codes begin with their area's code and a dash, so every row under this area starts with
    // "EN-".
    EXPECT_EQ(DM->Especialidade->fieldByName("Codigo")->asString().left(3), "EN-");
}

TEST_F(DataModule, LookupsResolveAgainstTheWholeTableAndEmptyWhenNothingMatches)
{
    // Ana points at a row in every member catalogue except Escola, whose id stays unset. Beto is
    // inactive and points at church 99, which does not exist. The only entry belongs to Beto. The
    // club's CoridCidade 7 matches no city.
    sql({"INSERT INTO tb_igreja (idIgreja, Nome) VALUES (1, 'Central')",
         "INSERT INTO tb_unidade (idUnidade, Nome) VALUES (2, 'Águias')",
         "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, idIgreja, idUnidade, idFuncaoClube, "
         "idFuncaoUnidade, idgraduacao, idEscolaridade, idPeriodo) VALUES (1, 'Ana', 1, 1, 2, 8, 1, 3, 4, "
         "11)",
         "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, idIgreja) VALUES (2, 'Beto', 0, 99)",
         "INSERT INTO tb_lancamento_historico (idLancamentoHistorico, Descricao, Tipo) VALUES (1, "
         "'MENSALIDADE', 'E')",
         "INSERT INTO tb_lancamento (idLancamento, idDesbravador, idLancamentoHistorico, Valor) VALUES (1, "
         "2, 1, 10)",
         "INSERT INTO tb_cidade (idCidade, Nome, UF) VALUES (1, 'Curitiba', 'PR')",
         "INSERT INTO tb_clube (idClube, Nome, idCidade, CoridCidade) VALUES (1, 'Clube', 1, 7)"});
    openModule();
    struct Case {
        ds::Field* field;
        const char* text;
    };
    // Only Ana passes the member filter, so the lk fields of Desbravador read her row. Fields
    // whose key is unset or unmatched must give "" rather than fail. Lancamento's member lookup
    // still finds Beto although the filter hides him from Desbravador.
    const Case cases[] = {
        {DM->DesbravadorlkIgreja, "Central"},
        {DM->DesbravadorlkUnidade, "Águias"},
        {DM->DesbravadorlkFuncaoClube, "Diretor(a)"},
        {DM->DesbravadorlkFuncaoUnidade, "Conselheiro(a)"},
        {DM->DesbravadorlkGraduacao, "Líder"},
        {DM->DesbravadorlkEscolaridade, "Ensino Médio"},
        {DM->DesbravadorlkPeriodo, "1ª Série do Ensino Médio"},
        {DM->DesbravadorlkEscola, ""},
        // An inactive member's entries keep showing the member.
        {DM->LancamentolkDesbravador, "Beto"},
        {DM->LancamentolkLancamentoHistorico, "MENSALIDADE"},
        {DM->ClubelkCidadeClube, "Curitiba"},
        {DM->ClubelkUFcidadeClube, "PR"},
        {DM->ClubelkCorCidade, ""},
        {DM->ClubelkCorUF, ""},
    };
    // The field name is streamed into each failure, so a broken lookup can be told apart inside
    // the single loop.
    for (const Case& c : cases)
        EXPECT_EQ(c.field->asString(), QString::fromUtf8(c.text)) << c.field->name().toStdString();
}

TEST_F(DataModule, CalculatedFieldsGiveTheTextsOfTheirYesNoColumns)
{
    // Item 1 is available, item 2 is not, and item 3 leaves Disponivel unset. Visit 1 sets none of
    // the yes/no columns, and visit 2 alternates 1 and 0 across them.
    sql({"INSERT INTO tb_patrimonio (idPatrimonio, Descricao, Disponivel) VALUES (1, 'Barraca', 1)",
         "INSERT INTO tb_patrimonio (idPatrimonio, Descricao, Disponivel) VALUES (2, 'Lona', 0)",
         "INSERT INTO tb_patrimonio (idPatrimonio, Descricao) VALUES (3, 'Corda')",
         "INSERT INTO tb_visita (idVisita) VALUES (1)",
         "INSERT INTO tb_visita (idVisita, licaoES, temBiblia, interesseClassebiblica, paismoramjuntos, "
         "temirmaos, irmaosnoclube, problemafamiliar) VALUES (2, 1, 0, 1, 0, 1, 0, 1)"});
    openModule();
    QStringList status;
    for (DM->Patrimonio->first(); !DM->Patrimonio->eof(); DM->Patrimonio->next())
        status << DM->PatrimonioStatus->asString();
    // An unset Disponivel reads as "Emprestado", the same as 0. Only 1 gives "Disponível".
    EXPECT_EQ(status, (QStringList{"Disponível", "Emprestado", "Emprestado"}));

    // The lambda reads the seven calculated texts of the current visit row in column order and
    // joins them with commas.
    auto answers = [] {
        QStringList texts;
        for (ds::Field* f :
             {DM->VisitalicaoES_simnao, DM->VisitatemBiblia_simnao, DM->VisitainteresseClassebiblica_simnao,
              DM->Visitapaismoramjuntos_simnao, DM->Visitatemirmaos_simnao, DM->Visitairmaosnoclube_simnao,
              DM->Visitaproblemafamiliar_simnao})
            texts << f->asString();
        return texts.join(',');
    };
    DM->Visita->first();
    // With every flag unset, each text is "NÃO".
    EXPECT_EQ(answers(), QString::fromUtf8("NÃO,NÃO,NÃO,NÃO,NÃO,NÃO,NÃO"));
    DM->Visita->next();
    // The second row maps 1 to "SIM" and 0 to "NÃO" position by position, giving the alternating
    // pattern.
    EXPECT_EQ(answers(), QString::fromUtf8("SIM,NÃO,SIM,NÃO,SIM,NÃO,SIM"));
    // Computing the texts must not put the dataset into an edit state.
    EXPECT_EQ(DM->Visita->state(), ds::State::Browse);
}

TEST_F(DataModule, FieldsCarryTheirNamesFormatsMasksAndLabels)
{
    openModule();
    // Each case is one declared field: its component name, its table column, and the display
    // format, edit mask and label expected for it.
    struct Case {
        ds::Field* field;
        const char* name;
        const char* column;
        const char* format;
        const char* mask;
        const char* label; // "" = the column
    };
    // The phone masks end in ";0; " and the date and post-code masks in ";1; ". The phone test
    // shows "(41)3333-4444" stored as "4133334444", while the CorCEP value keeps its dash.
    // DesbravadorVisitaTelefone has no mask, unlike DesbravadorTelefone.
    const Case cases[] = {
        {DM->DesbravadoridDesbravador, "DesbravadoridDesbravador", "idDesbravador", "000", "", ""},
        {DM->DesbravadorTelefone, "DesbravadorTelefone", "Telefone", "", "!\\(99\\)99999-9999;0; ", ""},
        {DM->DesbravadordtNascimento, "DesbravadordtNascimento", "dtNascimento", "", "!##/##/####;1; ", ""},
        {DM->Desbravadortelcomercial, "Desbravadortelcomercial", "telcomercial", "",
         "!\\(99\\)99999-9999;0; ", ""},
        {DM->DesbravadorVisitaTelefone, "DesbravadorVisitaTelefone", "Telefone", "", "", ""},
        {DM->UnidadeidUnidade, "UnidadeidUnidade", "idUnidade", "000", "", "Código"},
        {DM->UnidadeIdadeInicial, "UnidadeIdadeInicial", "IdadeInicial", "", "", "Idade Inicial"},
        {DM->UnidadeIdadeFinal, "UnidadeIdadeFinal", "IdadeFinal", "", "", "Idade Final"},
        {DM->ClubeidClube, "ClubeidClube", "idClube", "000", "", ""},
        {DM->ClubeAssociacao, "ClubeAssociacao", "Associacao", "", "", "Associação/Missão"},
        {DM->ClubeUniao, "ClubeUniao", "Uniao", "", "", "União"},
        {DM->ClubeRegiao, "ClubeRegiao", "Regiao", "", "", "Região"},
        {DM->ClubeEndereco, "ClubeEndereco", "Endereco", "", "", "Endereço"},
        {DM->ClubeEmail, "ClubeEmail", "Email", "", "", "E-mail"},
        {DM->ClubeCorCEP, "ClubeCorCEP", "CorCEP", "", "00000\\-999;1; ", ""},
        {DM->ClubeAnciaoTelCelular, "ClubeAnciaoTelCelular", "AnciaoTelCelular", "",
         "!\\(99\\)90000-0000;0; ", ""},
        {DM->ClubeDataFundacaoClube, "ClubeDataFundacaoClube", "DataFundacaoClube", "", "!99/99/0000;1; ",
         ""},
        {DM->ItemFichaAvaliacaoDescricao, "ItemFichaAvaliacaoDescricao", "Descricao", "", "",
         "Item Avaliação"},
        {DM->ItemFichaAvaliacaoptMaximo, "ItemFichaAvaliacaoptMaximo", "ptMaximo", "", "", "Máximo"},
        {DM->ItemFichaAvaliacaoptMedio, "ItemFichaAvaliacaoptMedio", "ptMedio", "", "", "Médio"},
        {DM->ItemFichaAvaliacaoptMinimo, "ItemFichaAvaliacaoptMinimo", "ptMinimo", "", "", "Mínimo"},
        {DM->ItemFichaAvaliacaoidItemAvaliacao, "ItemFichaAvaliacaoidItemAvaliacao", "idItemAvaliacao", "",
         "", "Código"},
        {DM->Atividadedatarealizacao, "Atividadedatarealizacao", "datarealizacao", "dd/mm/yyyy",
         "!99/99/0000;1; ", ""},
        {DM->LivroAtashorainicio, "LivroAtashorainicio", "horainicio", "H:mm", "!90:00;1; ", ""},
        {DM->LivroAtasParticipantelkDesbravador, "LivroAtasParticipantelkDesbravador", "lkDesbravador", "",
         "", "Desbravador"},
        {DM->EventoHoraSaida, "EventoHoraSaida", "HoraSaida", "", "!90:00;1; ", ""},
        {DM->EventodtSaida, "EventodtSaida", "dtSaida", "", "!99/99/9999;1; ", ""},
        {DM->LancamentodtVencimento, "LancamentodtVencimento", "dtVencimento", "", "!99/99/9999;1; ", ""},
        {DM->PatrimonioidPatrimonio, "PatrimonioidPatrimonio", "idPatrimonio", "0000", "", ""},
        {DM->ParametrosDiaVencimentoMensalidade, "ParametrosDiaVencimentoMensalidade",
         "DiaVencimentoMensalidade", "00", "", ""},
        {DM->EmprestimoidDesbravador, "EmprestimoidDesbravador", "idDesbravador", "000", "", ""},
        {DM->IntegerField1, "IntegerField1", "idFuncao", "", "", ""},
        {DM->WideStringField1, "WideStringField1", "Nome", "", "", ""},
        {DM->IntegerField2, "IntegerField2", "idEmprestimo", "000", "", ""},
        {DM->IntegerField3, "IntegerField3", "idDesbravador", "000", "", ""},
        {DM->DateTimeField1, "DateTimeField1", "dataEmprestimo", "", "!99/99/0000;1; ", ""},
        {DM->DateTimeField2, "DateTimeField2", "dataDevolucao", "", "!99/99/0000;1; ", ""},
        {DM->DateTimeField3, "DateTimeField3", "dataPrevDevolucao", "", "!99/99/0000;1; ", ""},
        {DM->WideStringField2, "WideStringField2", "estado", "", "", ""},
        {DM->WideStringField3, "WideStringField3", "observacao", "", "", ""},
        {DM->RecebimentoidPatrimonio, "RecebimentoidPatrimonio", "idPatrimonio", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ASSERT ends the test at the first null pointer, before the field is dereferenced.
        ASSERT_NE(c.field, nullptr);
        EXPECT_EQ(c.field->name(), QString::fromUtf8(c.name));
        EXPECT_EQ(c.field->fieldName(), QString::fromUtf8(c.column));
        EXPECT_EQ(c.field->displayFormat(), QString::fromUtf8(c.format));
        EXPECT_EQ(c.field->editMask(), QString::fromUtf8(c.mask));
        // An empty label string means the expected label is the column name itself.
        EXPECT_EQ(c.field->displayLabel(), QString::fromUtf8(*c.label ? c.label : c.column));
    }
}

TEST_F(DataModule, DatasetsDeclareTheirColumnsLookupsAndCalculatedFieldsInOrder)
{
    openModule();
    // The lambda joins the column names of every field in declaration order, with lookup and
    // calculated fields in their declared places.
    auto names = [](ds::DataSet* d) {
        QStringList out;
        for (const auto& f : d->fields())
            out << f->fieldName();
        return out.join(' ');
    };
    // 51 is eight more than the 43 columns that the schema test gives tb_desbravador, and the
    // lookup test reads eight lk fields of Desbravador. DesbravadorVisita declares exactly 43.
    EXPECT_EQ(DM->Desbravador->fields().size(), 51u);
    EXPECT_EQ(DM->DesbravadorVisita->fields().size(), 43u);
    // The field order differs from the table order. lkPatrimonioTipo sits between Doacao and Foto,
    // and the calculated Status comes last.
    EXPECT_EQ(names(DM->Patrimonio),
              "idPatrimonio Descricao idPatrimonioTipo EstadoConservacao DataAquisicao "
              "PodeSerEmprestado Observacao Disponivel Doacao lkPatrimonioTipo Foto Status");
    // The four table columns come first, followed by seven lookups over the evaluation item.
    EXPECT_EQ(names(DM->FichaAvaliacaoItem),
              "idFichaAvaliacaoItem idFichaAvaliacao idItemAvaliacao pontuacao "
              "lkItemAvaliacao lkdescptMaximo lkptMaximo lkdescptMedio lkptMedio "
              "lkdescMinimo lkptMinimo");
    EXPECT_EQ(DM->PatrimonioStatus->kind(), ds::FieldKind::Calculated);
    // Sizes are checked for a calculated field, for lookups and for short texts such as the
    // two-letter state (size 3).
    EXPECT_EQ(DM->PatrimonioStatus->size(), 20);
    EXPECT_EQ(DM->VisitalicaoES_simnao->size(), 3);
    EXPECT_EQ(DM->DesbravadorlkIgreja->kind(), ds::FieldKind::Lookup);
    EXPECT_EQ(DM->DesbravadorlkIgreja->size(), 255);
    EXPECT_EQ(DM->DesbravadorlkGraduacao->size(), 200);
    EXPECT_EQ(DM->ClubelkUFcidadeClube->size(), 3);
    EXPECT_EQ(DM->FichaAvaliacaoItemlkptMaximo->size(), 20);
    EXPECT_EQ(DM->DesbravadorEventolkTelefone->size(), 150);
}

TEST_F(DataModule, PhoneIsStoredWithoutItsLiteralsAndPostCodeKeepsItsDash)
{
    openModule();
    DM->Desbravador->insert();
    // The member key is drawn with GerarCodigo before post. The club row below gets no key from
    // this code.
    DM->DesbravadoridDesbravador->setAsInteger(DM->GerarCodigo("tb_desbravador", "idDesbravador"));
    DM->DesbravadorNome->setAsString("Ana");
    DM->DesbravadorAtivo->setAsBoolean(true);
    // The phone is typed with its literals, and the mask with ";0;" is expected to strip them on
    // save.
    DM->DesbravadorTelefone->setAsString("(41)3333-4444");
    DM->Desbravador->post();
    DM->Clube->insert();
    DM->ClubeNome->setAsString("Clube");
    DM->ClubeCorCEP->setAsString("80000-123");
    DM->Clube->post();

    // A plain query on the module's own connection reads the stored bytes without the dataset
    // fields' formatting.
    db::Query q(*DM->Conexao);
    q.setSql("SELECT Telefone FROM tb_desbravador");
    q.open();
    EXPECT_EQ(q.asString("Telefone"), "4133334444");
    q.setSql("SELECT CorCEP, idClube FROM tb_clube");
    q.open();
    EXPECT_EQ(q.asString("CorCEP"), "80000-123");
    // The club row is posted without drawing a key; the engine gives one.
    EXPECT_EQ(q.asInt("idClube"), 1);
}

TEST_F(DataModule, DestroyClosesEveryTable)
{
    openModule();
    // DataModuleDestroy is called directly while DM stays reachable, so tabelas() can still be
    // walked to check that each dataset is closed.
    DM->DataModuleDestroy();
    for (ds::TableDataSet* t : DM->tabelas())
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
}

} // namespace
