// The member file printout on the page model.
#include "ColumnCheck.h"
#include "ReportsFixture.h"
#include "platform/image/Jpeg.h"
#include "reports/uRelFichaDesbravador.h"

using reportstest::ReportFolder;

namespace {

// The thirteen yes/no items in the order answers() reads them, so the expected lists below are
// compared by position; the last entry, ativo, follows the member's Ativo column.
const QStringList kSimNao = {"tetano",         "coracao",        "asma",     "diabetes",       "epilepsia",
                             "hemofilia",      "picadasinsetos", "perfumes", "unifatividades", "unifgala",
                             "foidesbravador", "batizado",       "ativo"};

// Seeds the club and the school, church and unit that member rows point to by key, so their
// look-up texts print names; each test adds its own members, writes picture files and opens the
// module itself.
class MemberFile : public ReportFolder {
  public:
    void SetUp() override
    {
        ReportFolder::SetUp();
        // Keys 3, 2 and 4 are the idEscola, idIgreja and idUnidade the first test's member uses,
        // which is how dblkEscola, dblkIgreja and dblkUnidade print these names.
        sql(QStringList{
            "INSERT INTO tb_clube (idClube, Nome, Distrito) VALUES (1, 'Águias do Vale', 'Distrito Cinco')",
            "INSERT INTO tb_escola (idEscola, Nome) VALUES (3, 'ESCOLA ESTADUAL')",
            "INSERT INTO tb_igreja (idIgreja, Nome) VALUES (2, 'CENTRAL')",
            "INSERT INTO tb_unidade (idUnidade, Nome, Sexo) VALUES (4, 'GAIVOTAS', 'F')",
        });
    }
    QByteArray jpegOf(const QColor& colour)
    {
        QImage picture(40, 40, QImage::Format_RGB888);
        picture.fill(colour);
        return image::writeJpeg(picture, 100);
    }
    // The scripted dialogs catch the document the printout hands to its preview instead of showing
    // it, so they must be in place before Visualizar runs; when no preview arrives the expectation
    // fails and an empty document comes back, so the checks that follow fail instead of crashing.
    rpt::Document preview()
    {
        std::optional<rpt::Document> doc;
        testkit::ScriptedDialogs dialogs;
        dialogs.onPreview(testkit::capture(&doc));
        TfrmFichaDesbravador ficha;
        ficha.Visualizar();
        EXPECT_TRUE(doc.has_value());
        return doc.value_or(rpt::Document());
    }
    // Only the first printed copy is returned; when the item never printed, the failure names it
    // and an empty string comes back.
    static QString text(const rpt::Document& doc, const QString& name)
    {
        const QStringList all = doc.texts(name);
        EXPECT_FALSE(all.isEmpty()) << name.toStdString();
        return all.value(0);
    }
    static QStringList answers(const rpt::Document& doc)
    {
        QStringList out;
        for (const QString& l : kSimNao)
            out << text(doc, l);
        return out;
    }
    // The colour in the middle of a printed picture; invalid when it printed none.
    static QColor middle(const rpt::Document& doc, const QString& name)
    {
        const rpt::PlacedItem* i = doc.find(0, name);
        if (!i || i->picture.isNull())
            return QColor();
        return i->picture.pixelColor(i->picture.width() / 2, i->picture.height() / 2);
    }
    // Each channel may differ by up to 11, enough for JPEG drift: a decoded (250, 4, 3) still
    // counts as red. An invalid colour never matches, so a missing picture fails the check.
    static bool near(const QColor& a, const QColor& b)
    {
        return a.isValid() && qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 &&
               qAbs(a.blue() - b.blue()) < 12;
    }
};

TEST_F(MemberFile, PrintsTheMembersDataAnswersPhotoAndClasses)
{
    // Member 12 has an invested class (idClasse 1) and one still open (idClasse 2); member 13's
    // class and specialty rows show that only the current member's classes print, while both
    // specialty rows stay visible afterwards.
    sql(QStringList{
        "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, Sexo, dtNascimento, dtMatricula, idEscola, "
        "idIgreja, idUnidade, Pai, Mae, vacinatetano, asma, Batizado, coracao, TipoSanguineo, medicamentos, "
        "Observacao) VALUES (12, 'MARIA', 1, 'F', '2010-04-07', '2022-02-01', 3, 2, 4, 'JOSÉ', 'ANA', 1, 0, "
        "1, "
        "0, 'O+', 'NENHUM', 'NÃO IMPRIME')",
        "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (13, 'PAULO', 1)",
        "INSERT INTO tb_desbravador_classe (idDesbravadorClasse, idDesbravador, idClasse, dtInicio, "
        "dtInvestidura) VALUES (1, 12, 1, '2022-03-01', '2022-11-20'), (2, 13, 2, '2022-03-01', NULL), "
        "(3, 12, 2, '2023-03-01', NULL)",
        "INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
        "idEspecialidade) VALUES (1, 12, 1), (2, 13, 1)",
    });
    // The photo file carries the member's key padded to three digits; red for the own photo and
    // blue for the placeholder tell which one printed.
    makeFile("img/dbv/012.jpg", jpegOf(Qt::red));
    makeFile("img/dbv/semfoto.jpg", jpegOf(Qt::blue));
    openModule();
    // The printout prints the row the member table sits on, so it must point at member 12 before
    // the preview.
    ASSERT_TRUE(DM->Desbravador->locate("idDesbravador", 12));
    const rpt::Document doc = preview();

    EXPECT_EQ(doc.title, "Ficha Desbravador");
    EXPECT_EQ(doc.page.paper, QPageSize::A4);
    EXPECT_EQ(text(doc, "dbClubeNome").toStdString(), "Águias do Vale");
    // Key 12 prints as 012, and the stored year-month-day dates print day first with slashes.
    EXPECT_EQ(text(doc, "dbidDesbravador"), "012");
    EXPECT_EQ(text(doc, "dbNome"), "MARIA");
    EXPECT_EQ(text(doc, "dbdtNascimento"), "07/04/2010");
    EXPECT_EQ(text(doc, "dbdtMatricula"), "01/02/2022");
    EXPECT_EQ(text(doc, "dblkEscola"), "ESCOLA ESTADUAL");
    EXPECT_EQ(text(doc, "dblkIgreja"), "CENTRAL");
    EXPECT_EQ(text(doc, "dblkUnidade"), "GAIVOTAS");
    EXPECT_EQ(text(doc, "dbPai").toStdString(), "JOSÉ");
    EXPECT_EQ(text(doc, "dbMae"), "ANA");
    EXPECT_EQ(text(doc, "dbmedicamentos"), "NENHUM");
    EXPECT_FALSE(doc.texts("lbPessoais").isEmpty());
    // Observacao holds text yet does not print, and no e-mail item appears at all.
    EXPECT_EQ(doc.count("dbObservacao"), 0);
    EXPECT_EQ(doc.count("dbemail"), 0);
    // By position, the tetanus vaccine, baptism and active flags are set; coracao and asma are
    // stored as 0, and every item left NULL prints Não as well.
    const QStringList expected = {"Sim", "Não", "Não", "Não", "Não", "Não", "Não",
                                  "Não", "Não", "Não", "Não", "Sim", "Sim"};
    EXPECT_EQ(answers(doc), expected);
    EXPECT_TRUE(near(middle(doc, "imgDesbravador"), Qt::red));
    // One row per class of member 12: the first with its investiture date, the one still in
    // progress with an empty date.
    EXPECT_EQ(doc.texts("QRDBText40"), (QStringList{"Amigo", "Companheiro"}));
    EXPECT_EQ(doc.texts("QRDBText42"), (QStringList{"20/11/2022", ""}));
    EXPECT_EQ(doc.texts("sdRodapeGeradoEm").value(0), "Gerado em 15/05/2024 14:30:05");

    // The printout's filters end with it: the screens that come after list every row.
    EXPECT_FALSE(DM->DesbravadorClasse->filtered());
    EXPECT_FALSE(DM->DesbravadorEspecialidade->filtered());
    // Both members' specialty rows count, so no filter on member 12 survives the printout.
    EXPECT_EQ(DM->DesbravadorEspecialidade->recordCount(), 2);
}

TEST_F(MemberFile, AMemberWithoutClassesAnswersOrPhotoPrintsHeadingsNaoAndThePlaceholder)
{
    sql("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (7, 'BRUNO', 1)");
    sql("UPDATE tb_desbravador SET Ativo = 1");
    // Only the placeholder exists, because no photo file carries key 007, so blue must print.
    makeFile("img/dbv/semfoto.jpg", jpegOf(Qt::blue));
    openModule();
    const rpt::Document doc = preview();
    EXPECT_EQ(text(doc, "dbidDesbravador"), "007");
    // The class section's headings print once even with no class rows under them.
    for (const char* heading : {"lbClasse", "lbDataInicio", "lbDataInvestidura", "lbClasses"})
        EXPECT_EQ(doc.count(heading), 1) << heading;
    EXPECT_EQ(doc.count("QRDBText40"), 0);
    // Ativo is the only answer set.
    QStringList expected(13, "Não");
    // The list starts as thirteen Não; only the last position, ativo, becomes Sim.
    expected.last() = "Sim";
    EXPECT_EQ(answers(doc), expected);
    EXPECT_TRUE(near(middle(doc, "imgDesbravador"), Qt::blue));
}

TEST_F(MemberFile, WithNoMemberShownTextsAreBlankAnswersNaoAndTheClassListAsLeft)
{
    // Class rows for keys 5 and 6, neither of them a member, so only the filter decides what the
    // class list holds.
    sql("INSERT INTO tb_desbravador_classe (idDesbravadorClasse, idDesbravador, idClasse) VALUES (1, 5, 1), "
        "(2, 6, 2)");
    makeFile("img/dbv/semfoto.jpg", jpegOf(Qt::blue));
    openModule();
    ASSERT_TRUE(DM->Desbravador->isEmpty());
    // A filter left by an earlier screen; with no member to filter by, the printout keeps it,
    // prints from it and leaves it in place.
    DM->DesbravadorClasse->setFilter("idDesbravador = 6");
    DM->DesbravadorClasse->setFiltered(true);
    const rpt::Document doc = preview();
    EXPECT_EQ(text(doc, "dbNome"), "");
    EXPECT_EQ(text(doc, "dbidDesbravador"), "");
    EXPECT_EQ(answers(doc), QStringList(13, "Não"));
    EXPECT_TRUE(near(middle(doc, "imgDesbravador"), Qt::blue));
    // Only idClasse 2, the row with idDesbravador 6, prints.
    EXPECT_EQ(doc.texts("QRDBText40"), QStringList{"Companheiro"});
    EXPECT_EQ(DM->DesbravadorClasse->filter(), "idDesbravador = 6");
}

} // namespace

TEST_F(MemberFile, ALongAddressAndSchoolStayWithinTheirColumns)
{
    sql(QStringList{
        "INSERT INTO tb_escola (idEscola, Nome) VALUES (5, 'ESCOLA ESTADUAL DE ENSINO FUNDAMENTAL E MÉDIO "
        "PROFESSORA MARIA DA CONCEIÇÃO')",
        "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, idEscola, Endereco, Telefone) VALUES (1, "
        "'Ana', 1, 5, 'Rua Desembargador Joaquim Nabuco de Albuquerque, 1234, apartamento 502, bloco B, "
        "Jardim das Acácias', '(11) 5555-1234')",
    });
    openModule();
    const rpt::Document doc = preview();
    // Each long text is checked against the item named second, through the helper from
    // ColumnCheck.h.
    reportstest::expectWithinColumn(doc, "dbEndereco", "lbTelefone");
    reportstest::expectWithinColumn(doc, "dblkEscola", "lblkEscolaridade");
}

// The texts a camp relies on print whole, wrapped inside their boxes, and what follows moves down
// instead of being covered.
TEST_F(MemberFile, LongHealthDocumentAndAddressTextsPrintWholeInsideTheirBoxes)
{
    const QString medicamentos = QStringLiteral(
        "Loratadina 10 mg pela manhã, Ritalina 10 mg no almoço, Salbutamol spray quando necessário\n"
        "Insulina NPH 10 UI antes do café");
    const QString documento =
        QStringLiteral("RG 12.345.678-9 SSP/SP, CPF 123.456.789-09, certidão de nascimento matrícula 104539");
    const QString endereco =
        QStringLiteral("Rua Desembargador Joaquim Nabuco de Albuquerque Cavalcanti, 1626, "
                       "apartamento 502, bloco B, Jardim das Acácias");
    // The telephone is stored as bare digits; school 3 and church 2 come from SetUp, so their
    // look-ups print below the grown texts.
    sql("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, Telefone, idEscola, idIgreja) VALUES (9, "
        "'Ana', 1, '1132654321', 3, 2)");
    // Bound parameters carry the long texts; with no WHERE, the update reaches the single member
    // row.
    sqlWith("UPDATE tb_desbravador SET medicamentos = :m, Documento = :d, Endereco = :e",
            {{"m", medicamentos}, {"d", documento}, {"e", endereco}});
    openModule();
    const rpt::Document doc = preview();
    ASSERT_GE(doc.pageCount(), 1);
    const rpt::Page& page = doc.pages[0];
    const QRectF area = doc.page.printableRect();
    const struct {
        const char* item;
        QString text;
    } cases[] = {{"dbmedicamentos", medicamentos}, {"dbDocumento", documento}, {"dbEndereco", endereco}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const rpt::PlacedItem* item = page.find(c.item);
        ASSERT_NE(item, nullptr);
        const QStringList lines = item->lines();
        EXPECT_GT(lines.size(), 1);
        // Every word, in order, and no cut mark.
        EXPECT_EQ(lines.join(' ').simplified(), QString(c.text).simplified());
        EXPECT_FALSE(item->text.contains(QChar(0x2026)));
        for (const QString& line : lines)
            EXPECT_LE(rpt::textWidth(line, item->font), item->rect.width() + 0.01) << line.toStdString();
        // The height must hold every line: four lines at a line height of 12, for example, need a
        // box at least 48 high.
        EXPECT_LE(lines.size() * rpt::lineHeight(item->font), item->rect.height() + 0.01);
        EXPECT_TRUE(area.contains(item->rect));
        // Its box covers nothing else that prints.
        for (const rpt::PlacedItem& other : page.items) {
            // The item itself and band frames are skipped, because a band's frame lies around the
            // items placed on it.
            if (other.name == item->name || other.kind == rpt::ControlKind::BandFrame)
                continue;
            const QRectF both = item->rect.intersected(other.rect);
            // Only an overlap of more than 0.01 in both directions counts, so boxes that share an
            // edge pass.
            EXPECT_FALSE(both.width() > 0.01 && both.height() > 0.01) << other.name.toStdString();
        }
    }
    // What follows still prints in its place, under the grown lines.
    EXPECT_EQ(text(doc, "dbTelefone"), "(11)3265-4321");
    EXPECT_GE(page.find("dblkEscola")->rect.top(), page.find("dbEndereco")->rect.bottom());
    EXPECT_GE(page.find("dblkIgreja")->rect.top(), page.find("dbDocumento")->rect.bottom());
    EXPECT_GE(page.find("lbClube")->rect.top(), page.find("dbmedicamentos")->rect.bottom());
}

// A medication text longer than a page goes on over the next page, whole, with the sections after it.
TEST_F(MemberFile, AMedicationTextLongerThanAPageContinuesOnTheNextPage)
{
    QStringList linhas;
    for (int i = 1; i <= 120; ++i)
        linhas << QStringLiteral("Remédio número %1, 10 mg a cada oito horas").arg(i);
    const QString medicamentos = linhas.join('\n');
    sql("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (9, 'Ana', 1)");
    sqlWith("UPDATE tb_desbravador SET medicamentos = :m", {{"m", medicamentos}});
    openModule();
    const rpt::Document doc = preview();
    ASSERT_GE(doc.pageCount(), 2);
    // Joining the printed pieces with newlines must give the stored text back, so each split falls
    // at a line break and no line is lost or repeated.
    EXPECT_EQ(doc.texts("dbmedicamentos").join('\n'), medicamentos);
    const QList<int> clube = doc.pagesWith("lbClube");
    ASSERT_EQ(clube.size(), 1);
    const rpt::Page& ultima = doc.pages[clube.first()];
    const rpt::PlacedItem* fim = ultima.find("dbmedicamentos");
    // When the medication text does not reach the club section's page, there is nothing to order
    // there and the check is skipped.
    if (fim) {
        EXPECT_GE(ultima.find("lbClube")->rect.top(), fim->rect.bottom());
    }
    // The yes/no answers print once, not again on the continuation page.
    EXPECT_EQ(doc.count("ativo"), 1);
}
