// The minutes printout on the page model.
#include "ColumnCheck.h"
#include "ReportsFixture.h"
#include "platform/report/PagePainter.h"
#include "reports/uLivroAtaImpressao.h"

using reportstest::ReportFolder;

namespace {

// The fixture seeds a club with every field the minutes heading shows, and three members, Carla
// inactive.
class MinutesPrintout : public ReportFolder {
  public:
    void SetUp() override
    {
        ReportFolder::SetUp();
        sql("INSERT INTO tb_clube (idClube, Nome, Uniao, Associacao, Distrito, Igreja, Regiao) VALUES (1, "
            "'Águias do Vale', 'União Sul', 'Associação Norte', 'Distrito Cinco', 'Igreja Central', 'Região "
            "Três')");
        sql("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (1, 'Ana', 1), (2, 'Bruno', 1), "
            "(3, 'Carla', 0)");
    }
    // Every minute is held at the place Sede; a default QVariant binds NULL, so an omitted start
    // or end stays empty.
    void minute(int id, const QVariant& date, const QVariant& start = {}, const QVariant& end = {},
                const QString& agenda = {}, const QString& text = {})
    {
        sqlWith("INSERT INTO tb_ata (idAta, dtata, horainicio, horafim, local, pauta, texto) VALUES (:id, "
                ":data, :inicio, :fim, 'Sede', :pauta, :texto)",
                {{"id", id},
                 {"data", date},
                 {"inicio", start},
                 {"fim", end},
                 {"pauta", agenda},
                 {"texto", text}});
    }
    // Inserts positionally as row id, minute id, member id, following the table's column order.
    void participant(int id, int minute, int member)
    {
        sql(QStringLiteral("INSERT INTO tb_ata_participante VALUES (%1, %2, %3)")
                .arg(id)
                .arg(minute)
                .arg(member));
    }
    // The participant filter as the minutes screen sets it.
    static void narrowTo(int minute)
    {
        DM->LivroAtasParticipante->setFiltered(false);
        DM->LivroAtasParticipante->setFilter(QStringLiteral("idAta = %1").arg(minute));
        DM->LivroAtasParticipante->setFiltered(true);
    }
    // Renders the minute that is current, with the participant filter in whatever state the caller
    // left it.
    static rpt::Document render()
    {
        TfrmRelAta printout;
        return printout.QR.render();
    }
    // Records a failure when the item is missing and then returns an empty string, so a test can
    // go on comparing.
    static QString text(const rpt::Document& doc, const QString& name)
    {
        const QStringList all = doc.texts(name);
        EXPECT_FALSE(all.isEmpty()) << name.toStdString();
        return all.value(0);
    }
};

// Times are stored on the 1899-12-30 base day, so only their clock part matters; a single-digit
// hour prints without a leading zero, as in 7:05, and empty fields print as empty texts.
TEST_F(MinutesPrintout, PrintsTheNumberLineAndTheMeetingAsTheFieldsShowThem)
{
    const struct {
        QVariant date, start, end;
        const char *year, *shownDate, *shownStart, *shownEnd;
    } cases[] = {
        {"2011-08-20", "1899-12-30 19:30:00", "1899-12-30 21:05:00", "2011", "20/08/2011", "19:30", "21:05"},
        {"2011-08-20", "1899-12-30 07:05:00", QVariant(), "2011", "20/08/2011", "7:05", ""},
        {QVariant(), QVariant(), QVariant(), "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        // LiberarDM runs before the delete and openModule after the insert, so each case prints
        // from freshly opened data.
        LiberarDM();
        sql("DELETE FROM tb_ata");
        minute(7, c.date, c.start, c.end, "Pauta", "Texto");
        openModule();
        const rpt::Document doc = render();
        EXPECT_EQ(doc.title, "Livro Ata");
        EXPECT_EQ(text(doc, "QRLabel1"), "ATA Nº");
        // The minute number is padded to three digits, so 7 prints as 007, and the year label
        // follows the minute's date.
        EXPECT_EQ(text(doc, "QRDBText1"), "007");
        EXPECT_EQ(text(doc, "QRLabel2"), "/");
        EXPECT_EQ(doc.texts("QRLabel3"), QStringList{QString::fromUtf8(c.year)});
        EXPECT_EQ(doc.texts("dbData"), QStringList{QString::fromUtf8(c.shownDate)});
        EXPECT_EQ(doc.texts("dbHoraInicio"), QStringList{QString::fromUtf8(c.shownStart)});
        EXPECT_EQ(doc.texts("dbHoraFim"), QStringList{QString::fromUtf8(c.shownEnd)});
        EXPECT_EQ(text(doc, "dbLocal"), "Sede");
        EXPECT_EQ(text(doc, "QRRichText1"), "Pauta");
        EXPECT_EQ(text(doc, "QRRichText2"), "Texto");
        for (const char* caption : {"lbData", "lbHoraInicio", "lbHoraFim", "lbLocal", "lbPauta", "lbMemoria"})
            EXPECT_EQ(doc.count(QString::fromUtf8(caption)), 1) << caption;
        EXPECT_EQ(text(doc, "lbHoraFim"), "HORA DE TÉRMINO");
        EXPECT_EQ(text(doc, "dbClubeNome"), "Águias do Vale");
        EXPECT_EQ(text(doc, "lbRodapeSistema"), "QVT - Veredalta");
        EXPECT_EQ(text(doc, "sdRodapeGeradoEm"), "Relatório gerado em 15/05/2024 14:30:05");
    }
}

// Row order by id is Bruno and Ana on minute 1, Ana on minute 2, then Ana, Bruno and unknown
// member 9 on minute 1; the unknown member prints an empty name.
TEST_F(MinutesPrintout, PrintsExactlyTheParticipantRowsTheFilterLeaves)
{
    minute(1, "2024-03-02");
    minute(2, "2024-04-06");
    participant(1, 1, 2);
    participant(2, 2, 1);
    participant(3, 1, 1);
    participant(4, 1, 2); // twice
    participant(5, 1, 9); // a member that does not exist
    const struct {
        int minute; // 0: the filter off
        QStringList names;
    } cases[] = {
        {0, {"Bruno", "Ana", "Ana", "Bruno", ""}},
        {1, {"Bruno", "Ana", "Bruno", ""}},
        {2, {"Ana"}},
        {3, {}},
    };
    openModule();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minute);
        // The first case turns filtering off, and every later case narrows the rows to its own
        // minute.
        if (c.minute)
            narrowTo(c.minute);
        else
            DM->LivroAtasParticipante->setFiltered(false);
        const rpt::Document doc = render();
        EXPECT_EQ(doc.texts("QRDBText6"), c.names);
        // A signature line prints for each printed row, including the one with an empty name.
        EXPECT_EQ(doc.count("shAssinaturaParticipante"), c.names.size());
        // The heading and the signature block print also without participants.
        EXPECT_EQ(doc.texts("lbParticipantes"), QStringList{"PARTICIPANTES DA REUNIÃO"});
        EXPECT_EQ(doc.texts("lbAssinatura"), QStringList{"ASSINATURA"});
        EXPECT_EQ(doc.texts("lbAssinaturaDiretor"), QStringList{"DIRETOR(A)"});
        EXPECT_EQ(doc.texts("lbAssinaturaSecretario"), QStringList{"SECRETÁRIO(A)"});
    }
}

// The agenda has 30 lines and the text 90 lines, so the agenda must be cut while the text is
// allowed to run across pages.
TEST_F(MinutesPrintout, ALongAgendaIsCutAndALongTextPushesTheParticipantsOnwards)
{
    QStringList agenda, text;
    for (int i = 1; i <= 30; ++i)
        agenda << QStringLiteral("Assunto %1").arg(i);
    for (int i = 1; i <= 90; ++i)
        text << QStringLiteral("Linha %1 da memória da reunião.").arg(i);
    minute(1, "2024-03-02", {}, {}, agenda.join('\n'), text.join('\n'));
    participant(1, 1, 1);
    participant(2, 1, 2);
    openModule();
    const rpt::Document doc = render();
    // TRILHAMAR_DUMP_PAGES=folder writes the pages as pictures, to look at them.
    const QString folder = qEnvironmentVariable("TRILHAMAR_DUMP_PAGES");
    // Writes nothing unless the variable names a folder; files are numbered from 1, as in
    // ata-1.png.
    for (int p = 0; !folder.isEmpty() && p < doc.pageCount(); ++p)
        rpt::exportPng(doc, p, QStringLiteral("%1/ata-%2.png").arg(folder).arg(p + 1));
    ASSERT_GE(doc.pageCount(), 2);

    const rpt::PlacedItem* pauta = doc.find(0, "QRRichText1");
    ASSERT_NE(pauta, nullptr);
    // The agenda box is held to about 60 points high, which keeps its first line but drops Assunto
    // 30.
    EXPECT_LE(pauta->rect.height(), 60.5);
    EXPECT_TRUE(pauta->text.startsWith("Assunto 1\n"));
    EXPECT_FALSE(pauta->text.contains("Assunto 30"));

    // The whole text prints, across the pages.
    EXPECT_TRUE(doc.texts("QRRichText2").join('\n').contains("Linha 90 da memória"));
    const QList<int> participants = doc.pagesWith("QRDBText6");
    ASSERT_FALSE(participants.isEmpty());
    // The long text pushes the participant rows at least to the second page.
    EXPECT_GE(participants.first(), 1);
    // The title block once; the footer on every page.
    EXPECT_EQ(doc.pagesWith("QRLabel1"), QList<int>{0});
    EXPECT_EQ(doc.pagesWith("lbClubeDesbravadores"), QList<int>{0});
    EXPECT_EQ(doc.count("sdRodapeGeradoEm"), doc.pageCount());
}

// Visualizar hands the document to the preview through the dialog seam, where ScriptedDialogs
// captures it instead of showing it.
TEST_F(MinutesPrintout, OpensInThePreviewThroughTheSeam)
{
    minute(3, "2024-03-02");
    openModule();
    std::optional<rpt::Document> doc;
    testkit::ScriptedDialogs dialogs;
    dialogs.onPreview(testkit::capture(&doc));
    TfrmRelAta printout;
    printout.Visualizar();
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(dialogs.previewCount(), 1);
    EXPECT_EQ(doc->texts("QRDBText1"), QStringList{"003"});
    // Minutes print on A4 portrait paper with 10 mm margins all round.
    EXPECT_EQ(doc->page.paper, QPageSize::A4);
    EXPECT_EQ(doc->page.orientation, QPageLayout::Portrait);
    EXPECT_EQ(doc->page.marginsMm, QMarginsF(10, 10, 10, 10));
}

} // namespace

// A very long place and a very long member name must each stay inside their columns, with the name
// checked against lbAssinatura.
TEST_F(MinutesPrintout, ALongPlaceAndParticipantNameStayWithinTheirColumns)
{
    minute(1, "2024-03-09");
    sql("UPDATE tb_ata SET local = 'Salão de festas da Igreja Adventista Central do Distrito Cinco, sala "
        "dos desbravadores, ao lado da secretaria da associação'");
    sql("UPDATE tb_desbravador SET Nome = 'Ana Beatriz de Oliveira Albuquerque Cavalcanti Figueiredo "
        "Nascimento "
        "dos Santos Pereira da Silva Sauro' WHERE idDesbravador = 1");
    participant(1, 1, 1);
    openModule();
    narrowTo(1);
    const rpt::Document doc = render();
    reportstest::expectWithinColumn(doc, "dbLocal");
    reportstest::expectWithinColumn(doc, "QRDBText6", "lbAssinatura");
}
