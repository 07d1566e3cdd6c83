// The event participant list and the parents' authorization on the page model.
#include "ReportsFixture.h"
#include "platform/report/PagePainter.h"
#include "platform/report/TextLayout.h"
#include "reports/uEventoAutorizacaoImpressao.h"
#include "reports/uEventoParticipanteImpressao.h"

using reportstest::ReportFolder;

namespace {

// The fixture seeds one club, three members with phones stored as bare digits (Carla inactive) and
// two events: CAMPORI with every date and time, and DESFILE with only its start date and place.
class EventPrintouts : public ReportFolder {
  public:
    void SetUp() override
    {
        ReportFolder::SetUp();
        sql("INSERT INTO tb_clube (idClube, Nome, Distrito) VALUES (1, 'Águias do Vale', 'Distrito Cinco')");
        sql("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, Documento, Telefone, TipoSanguineo) "
            "VALUES "
            "(1, 'Ana', 1, 'RG 1', '1133334444', 'O+'), (2, 'Bruno', 1, 'RG 2', '1155556666', 'A-'), "
            "(3, 'Carla', 0, 'RG 3', '41999990001', 'B+')");
        // Event 2 leaves its end, departure and return empty, which the tests on an event without
        // participants rely on.
        sql("INSERT INTO tb_evento (idEvento, Descricao, dtInicioEvento, dtFinalEvento, LocalEvento, "
            "dtSaida, "
            "HoraSaida, dtRetorno, HoraRetorno) VALUES (1, 'CAMPORI', '2024-07-10', '2024-07-14', 'PARQUE', "
            "'2024-07-10', '07:30', '2024-07-14', '18:00'), (2, 'DESFILE', '2024-09-07', NULL, 'CENTRO', "
            "NULL, "
            "NULL, NULL, NULL)");
    }
    // Inserts positionally as row id, event id, member id, so the values must follow the table's
    // column order.
    void participant(int id, int event, int member)
    {
        sql(QStringLiteral("INSERT INTO tb_desbravador_evento VALUES (%1, %2, %3)")
                .arg(id)
                .arg(event)
                .arg(member));
    }
    // The participant list as the events screen reads it for an event.
    rpt::Document participantList(int event)
    {
        // The query uses the module connection, so openModule must have run before this is called.
        ds::QueryDataSet query(DM->Conexao.get());
        query.setSql(LinhasQryDesbravadores().join('\n'));
        query.query().bindInt("idEvento", event);
        query.open();
        // The printout gets the open query through its initializer; both are locals here and the
        // rendered document is returned by value before the query goes away.
        TfrmEventoParticipanteImpressao printout({&query});
        return printout.QR.render();
    }
    // The authorizations with the events screen's participant filter on the event, itself current.
    static rpt::Document authorizations(int event)
    {
        // The authorization reads the event that is current, so a failed locate is reported but
        // the printout is still rendered.
        EXPECT_TRUE(DM->Evento->locate("idEvento", event));
        // The filter is switched off, replaced and switched back on, in the order the events
        // screen uses, so that only this event's participant rows reach the authorization pages.
        DM->DesbravadorEvento->setFiltered(false);
        DM->DesbravadorEvento->setFilter(QStringLiteral("idEvento = %1").arg(event));
        DM->DesbravadorEvento->setFiltered(true);
        TfrmEventoAutorizacaoImpressao printout;
        return printout.QR.render();
    }
    // Writes nothing unless the variable names a folder; files are numbered from 1, as in
    // participantes-1.png for the first page.
    static void dump(const rpt::Document& doc, const QString& name)
    {
        // TRILHAMAR_DUMP_PAGES=folder writes the pages as pictures, to look at them.
        const QString folder = qEnvironmentVariable("TRILHAMAR_DUMP_PAGES");
        for (int p = 0; !folder.isEmpty() && p < doc.pageCount(); ++p)
            rpt::exportPng(doc, p, QStringLiteral("%1/%2-%3.png").arg(folder, name).arg(p + 1));
    }
};

// Event 1 gets Bruno, inactive Carla, Ana and Bruno again, and event 2 gets Ana; the list must
// keep duplicates and the inactive member, sort by name and leave out event 2's row.
TEST_F(EventPrintouts, ParticipantListNumbersTheParticipantsByNameUnderTheEvent)
{
    participant(1, 1, 2);
    participant(2, 1, 3); // no longer active
    participant(3, 1, 1);
    participant(4, 1, 2); // twice
    participant(5, 2, 1);
    openModule();
    const rpt::Document doc = participantList(1);
    dump(doc, "participantes");
    EXPECT_EQ(doc.title, "Lista de Participantes");
    EXPECT_EQ(doc.pageCount(), 1);
    // QRSysData1 is the running line number, one per printed participant.
    EXPECT_EQ(doc.texts("QRSysData1"), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(doc.texts("QRDBText1"), (QStringList{"Ana", "Bruno", "Bruno", "Carla"}));
    EXPECT_EQ(doc.texts("QRDBText2"), (QStringList{"RG 1", "RG 2", "RG 2", "RG 3"}));
    // Telephones as the member screens show them.
    EXPECT_EQ(doc.texts("QRDBText3"),
              (QStringList{"(11)3333-4444", "(11)5555-6666", "(11)5555-6666", "(41)99999-0001"}));
    // Every formatted telephone must fit inside its own box when measured in the box's font.
    for (const rpt::PlacedItem* i : doc.pages[0].findAll("QRDBText3"))
        EXPECT_LE(rpt::textWidth(i->text, i->font), i->rect.width()) << i->text.toStdString();
    EXPECT_EQ(doc.texts("QRDBText4"), (QStringList{"O+", "A-", "A-", "B+"}));
    // Each event and caption field prints exactly once, with dates shown day/month/year.
    const struct {
        const char* name;
        const char* text;
    } block[] = {{"lbTitulo", "PARTICIPANTES"},
                 {"dbDescricao", "CAMPORI"},
                 {"dbInicio", "10/07/2024"},
                 {"dbFinal", "14/07/2024"},
                 {"dbLocal", "PARQUE"},
                 {"dbDataSaida", "10/07/2024"},
                 {"dbHoraSaida", "07:30"},
                 {"dbDataRetorno", "14/07/2024"},
                 {"dbHoraRetorno", "18:00"},
                 {"lbDesbravador", "DESBRAVADOR"},
                 {"lbTipoSanguineo", "TIPO SANGUINEO"},
                 {"lbFinal", "DATA DE FINALIZAÇÃO"},
                 {"lbSaida", "SAÍDA PARA O EVENTO"},
                 {"lbRetorno", "RETORNO DO EVENTO"}};
    for (const auto& b : block)
        EXPECT_EQ(doc.texts(QString::fromUtf8(b.name)), QStringList{QString::fromUtf8(b.text)}) << b.name;
    // The closing shape, the generation stamp and the footer shape each appear once on the single
    // page.
    EXPECT_EQ(doc.count("shFim"), 1);
    EXPECT_EQ(doc.texts("sdRodapeGeradoEm"), QStringList{"Relatório gerado em 15/05/2024 14:30:05"});
    EXPECT_EQ(doc.count("shRodape"), 1);
}

// Event 2 has no participant rows, so no lines print, and the event fields are present but empty
// even though DESFILE is stored.
TEST_F(EventPrintouts, ParticipantListOfAnEventWithoutParticipantsIsOnePageWithAnEmptyEventBlock)
{
    participant(1, 1, 1);
    openModule();
    const rpt::Document doc = participantList(2);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.count("QRDBText1"), 0);
    for (const char* field : {"dbDescricao", "dbInicio", "dbLocal", "dbHoraSaida"})
        EXPECT_EQ(doc.texts(QString::fromUtf8(field)), QStringList{QString()}) << field;
    EXPECT_EQ(doc.texts("lbTitulo"), QStringList{"PARTICIPANTES"});
    EXPECT_EQ(doc.count("sdRodapeGeradoEm"), 1);
}

// The sixty rows cycle through members 2, 3 and 1, enough to spill past one page.
TEST_F(EventPrintouts, ALongParticipantListRepeatsItsHeaderAndFooterOnEveryPage)
{
    for (int i = 1; i <= 60; ++i)
        participant(i, 1, 1 + i % 3);
    openModule();
    const rpt::Document doc = participantList(1);
    ASSERT_GE(doc.pageCount(), 2);
    // The title and the event block repeat on every page, and the line counter keeps running up to
    // 60 across pages.
    EXPECT_EQ(doc.count("lbTitulo"), doc.pageCount());
    EXPECT_EQ(doc.count("dbDescricao"), doc.pageCount());
    EXPECT_EQ(doc.texts("dbDescricao").last(), "CAMPORI");
    EXPECT_EQ(doc.count("sdRodapeGeradoEm"), doc.pageCount());
    EXPECT_EQ(doc.texts("QRSysData1").last(), "60");
    // The closing shape is printed only once, on the last page.
    EXPECT_EQ(doc.pagesWith("shFim"), QList<int>{doc.pageCount() - 1});
}

// Event 1 has Carla, Ana and Carla again; the pages follow row order, not name order, and event
// 2's Bruno is filtered out.
TEST_F(EventPrintouts, AuthorizationIsOnePagePerParticipantWithTheTitleOnTheFirstOnly)
{
    participant(1, 1, 3); // inactive: found through the lookups all the same
    participant(2, 1, 1);
    participant(3, 1, 3); // twice
    participant(4, 2, 2);
    openModule();
    const rpt::Document doc = authorizations(1);
    dump(doc, "autorizacao");
    EXPECT_EQ(doc.title, "Ficha de Autorização");
    ASSERT_EQ(doc.pageCount(), 3);
    // The title and the club name print only on the first of the three pages.
    EXPECT_EQ(doc.pagesWith("lbTitulo"), QList<int>{0});
    EXPECT_EQ(doc.texts("lbTitulo"), QStringList{"AUTORIZAÇÃO"});
    EXPECT_EQ(doc.pagesWith("dbClubeNome"), QList<int>{0});
    EXPECT_EQ(doc.texts("QRDBText1"), (QStringList{"Carla", "Ana", "Carla"}));
    EXPECT_EQ(doc.texts("QRDBText2"), (QStringList{"(41)99999-0001", "(11)3333-4444", "(41)99999-0001"}));
    EXPECT_EQ(doc.texts("QRDBText3"), (QStringList{"B+", "O+", "B+"}));
    // Every page carries the full form: event, name, care lines, declaration, the three signature
    // lines and the footer.
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        for (const char* name :
             {"dbDescricao", "QRDBText1", "lbTratamento", "lbMedicacao", "lbAplicacao", "QRMemo1",
              "lbAssinaturaResponsavel", "lbAssinaturaDiretor", "lbAssinaturaSecretario", "sdRodapeGeradoEm"})
            EXPECT_NE(doc.find(page, QString::fromUtf8(name)), nullptr) << name;
    }
    EXPECT_EQ(doc.texts("dbDescricao"), (QStringList{"CAMPORI", "CAMPORI", "CAMPORI"}));
    EXPECT_EQ(doc.texts("dbHoraRetorno").first(), "18:00");
    EXPECT_EQ(doc.texts("lbAssinaturaResponsavel").first().toStdString(), "PAI/MÃE OU RESPONSÁVEL LEGAL");
    const QString declaration = doc.texts("QRMemo1").first();
    EXPECT_TRUE(declaration.startsWith("Consciente dos grandes benefícios"));
    // The paragraph break in the declaration is accepted both with and without a trailing space
    // before it.
    EXPECT_TRUE(declaration.contains("atuação. \n\nEm caso de acidente") ||
                declaration.contains("atuação.\n\nEm caso de acidente"));
    EXPECT_TRUE(declaration.endsWith("profissionais da saúde."));
}

// With no rows under the filter, only the title and the footer print: no name, event block or
// signature lines.
TEST_F(EventPrintouts, AuthorizationOfAnEventWithoutParticipantsIsTheTitleAndTheFooter)
{
    participant(1, 1, 1);
    openModule();
    const rpt::Document doc = authorizations(2);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.texts("lbTitulo"), QStringList{"AUTORIZAÇÃO"});
    EXPECT_EQ(doc.count("QRDBText1"), 0);
    EXPECT_EQ(doc.count("dbDescricao"), 0);
    EXPECT_EQ(doc.count("lbAssinaturaDiretor"), 0);
    EXPECT_EQ(doc.texts("lbRodapeSistema"), QStringList{"QVT - Veredalta"});
}

} // namespace
