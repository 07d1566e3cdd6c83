// The member specialty list printout, checked on the page model.
#include "ReportsFixture.h"
#include "platform/image/Jpeg.h"
#include "platform/report/TextLayout.h"
#include "reports/uEspecialidadeImpressao.h"
#include "support/Printers.h"

#include <QSignalSpy>

using reportstest::ReportFolder;

namespace {

// Tests the member's specialty list printout against the captured page model. The fixture seeds
// one club, one unit and two members: id 7 with two specialties and id 3 with one. After
// openModule(), membroEscolhido() moves to the member and filters the specialty rows to that
// member, and visualiza() prints and captures the result. jpegDe() builds solid-colour JPEGs of
// chosen sizes, so the photo and crest tests can tell by size which picture was placed.
QByteArray jpegDe(QSize tamanho, QColor cor)
{
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(cor);
    return image::writeJpeg(img, 95);
}

class ListaEspecialidades : public ReportFolder {
  public:
    void SetUp() override
    {
        ReportFolder::SetUp();
        sql({"INSERT INTO tb_clube (idClube, Nome, Uniao, Associacao, Distrito, Igreja, Regiao) VALUES "
             "(1, 'Águias do Vale', 'União Sul', 'Associação Norte', 'Distrito Cinco', 'Igreja Central', "
             "'Região Três')",
             "INSERT INTO tb_unidade (idUnidade, Nome) VALUES (2, 'Falcões')",
             "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, dtNascimento, Telefone, idUnidade, "
             "idFuncaoUnidade) VALUES (7, 'Bruno Lima', 1, '2011-08-09', '1132654321', 2, 1)",
             "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (3, 'Ana Souza', 1)",
             // Bruno: Caligrafia (area 2) concluded, Alfabetização (area 1) in progress.
             "INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
             "idEspecialidade, dtInicio, dtInvestidura) VALUES (4, 7, 9, '2024-02-01', '2024-03-10')",
             "INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
             "idEspecialidade, dtInicio, dtInvestidura) VALUES (5, 7, 1, '2024-04-02', NULL)",
             "INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
             "idEspecialidade, dtInicio, dtInvestidura) VALUES (6, 3, 2, '2024-01-05', NULL)"});
    }

    // As the specialties screen leaves the data module when its print picture is clicked.
    void membroEscolhido(int id)
    {
        ASSERT_TRUE(DM->Desbravador->locate("idDesbravador", id));
        ds::DataSet* linhas = DM->DesbravadorEspecialidade;
        // Turning the filter off, replacing its text and turning it back on leaves only rows with
        // this member's id visible to the printout.
        linhas->setFiltered(false);
        linhas->setFilter(QStringLiteral("idDesbravador = %1").arg(id));
        linhas->setFiltered(true);
    }

    // Builds the printout on the current data module state and captures its preview. A missing
    // preview fails the test and returns an empty document.
    rpt::Document visualiza()
    {
        std::optional<rpt::Document> documento;
        testkit::ScriptedDialogs dialogos;
        dialogos.onPreview(testkit::capture(&documento));
        TfrmEspecialidadeImpressao impressao;
        impressao.Visualizar();
        EXPECT_TRUE(documento.has_value());
        return documento.value_or(rpt::Document());
    }
};

TEST_F(ListaEspecialidades, OneNumberedLinePerSpecialtyWithAnEmptyConclusionWhileInProgress)
{
    openModule();
    membroEscolhido(7);
    const rpt::Document doc = visualiza();
    EXPECT_EQ(doc.title, "Ficha Desbravador");
    EXPECT_EQ(doc.pageCount(), 1);
    // Numbers count the printed rows from 1, not the row ids 4 and 5.
    EXPECT_EQ(doc.texts("sdNumero"), (QStringList{"1", "2"}));
    // The names of the list's look-up field, whatever the current area of the catalogue.
    EXPECT_EQ(doc.texts("txtEspecialidade"), (QStringList{"Caligrafia", "Alfabetização"}));
    EXPECT_EQ(doc.texts("txtInicio"), (QStringList{"01/02/2024", "02/04/2024"}));
    // A null investiture date prints as an empty cell.
    EXPECT_EQ(doc.texts("txtInvestidura"), (QStringList{"10/03/2024", ""}));
    EXPECT_EQ(doc.texts("lbTitulo"), QStringList{"LISTA DE ESPECIALIDADES"});
    EXPECT_EQ(doc.texts("lbColEspecialidade"), QStringList{"Especialidade"});
    EXPECT_EQ(doc.texts("lbColInicio"), QStringList{"Data de Início"});
    EXPECT_EQ(doc.texts("lbColInvestidura"), QStringList{"Data Investidura"});
}

TEST_F(ListaEspecialidades, TheHeaderCarriesTheClubAndTheMembersIdentification)
{
    openModule();
    membroEscolhido(7);
    const rpt::Document doc = visualiza();
    // Id 7 prints padded as 007, and the stored phone 1132654321 prints as (11)3265-4321.
    const struct {
        const char* item;
        const char* texto;
    } casos[] = {
        {"lbClubeDesbravadores", "Clube de Desbravadores"},
        {"dbClubeNome", "Águias do Vale"},
        {"dbClubeUniao", "União Sul"},
        {"dbClubeAssociacao", "Associação Norte"},
        {"dbClubeDistrito", "Distrito Cinco"},
        {"dbClubeIgreja", "Igreja Central"},
        {"dbClubeRegiao", "Região Três"},
        {"lbCodigo", "Código:"},
        {"txtCodigo", "007"},
        {"lbNome", "Nome:"},
        {"txtNome", "Bruno Lima"},
        {"lbNascimento", "Data Nascimento:"},
        {"txtNascimento", "09/08/2011"},
        {"lbTelefone", "Telefone:"},
        {"txtTelefone", "(11)3265-4321"},
        {"lbUnidade", "Unidade:"},
        {"txtUnidade", "Falcões"},
        {"lbFuncaoUnidade", "Função na Unidade:"},
        {"txtFuncaoUnidade", "Conselheiro(a)"},
        {"lbRodapeSistema", "QVT - Trilhamar"},
        {"sdRodapeGeradoEm", "Gerado em 15/05/2024 14:30:05"},
    };
    // Each name must appear exactly once with exactly this text; the item name is streamed so a
    // failure shows which field.
    for (const auto& c : casos)
        EXPECT_EQ(doc.texts(QString::fromUtf8(c.item)), QStringList{QString::fromUtf8(c.texto)}) << c.item;
}

TEST_F(ListaEspecialidades, TheMembersPhotoOrThePlaceholderBesideTheClubsCrest)
{
    // The photo file is named after the padded id 007, beside the semfoto placeholder. Every
    // picture has its own size, so size alone shows which one was placed.
    makeFile("img/dbv/007.jpg", jpegDe(QSize(30, 40), Qt::blue));
    makeFile("img/dbv/semfoto.jpg", jpegDe(QSize(50, 50), Qt::gray));
    sqlWith("UPDATE tb_clube SET BrasaoClube = :b", {{"b", jpegDe(QSize(52, 40), Qt::red)}});
    openModule();
    const struct {
        int membro;
        QSize foto;
    } casos[] = {{7, {30, 40}}, {3, {50, 50}}};
    for (const auto& c : casos) {
        membroEscolhido(c.membro);
        const rpt::Document doc = visualiza();
        const rpt::PlacedItem* foto = doc.find(0, "imgDesbravador");
        ASSERT_NE(foto, nullptr);
        EXPECT_EQ(foto->picture.size(), c.foto) << c.membro;
        // Whatever the source size, the photo sits in a 120 by 120 frame.
        EXPECT_EQ(foto->rect.size(), QSizeF(120, 120));
        const rpt::PlacedItem* brasao = doc.find(0, "imgBrasao");
        ASSERT_NE(brasao, nullptr);
        // The crest comes from the club row's stored bytes and is the same for both members.
        EXPECT_EQ(brasao->picture.size(), QSize(52, 40));
    }
}

TEST_F(ListaEspecialidades, ThePrintoutMovesNeitherTheListNorTheMember)
{
    openModule();
    membroEscolhido(7);
    // Moves the list off its first row, so the later recNo check shows the position survives; row
    // 2 is the last of member 7's two rows.
    DM->DesbravadorEspecialidade->last();
    QSignalSpy mudancas(DM->DesbravadorEspecialidade, &ds::DataSet::dataChanged);
    QSignalSpy membros(DM->Desbravador, &ds::DataSet::dataChanged);
    visualiza();
    // The preview must emit no dataChanged on either data set.
    EXPECT_EQ(mudancas.count(), 0);
    EXPECT_EQ(membros.count(), 0);
    EXPECT_EQ(DM->DesbravadorEspecialidade->recNo(), 2);
    EXPECT_EQ(DM->DesbravadorEspecialidade->filter(), "idDesbravador = 7");
    EXPECT_TRUE(DM->DesbravadorEspecialidade->filtered());
    EXPECT_EQ(DM->DesbravadorNome->asString(), "Bruno Lima");
}

TEST_F(ListaEspecialidades, ALongListRepeatsTheHeaderOnEveryPage)
{
    QStringList valores;
    // Ninety rows for member 3, with ids from 100 up so they clash with none of 4 to 6, cycling
    // specialties 1 to 20; with her existing row they give 91 numbered lines.
    for (int i = 0; i < 90; ++i)
        valores << QStringLiteral("(%1, 3, %2, '2024-01-01')").arg(100 + i).arg(1 + i % 20);
    sql("INSERT INTO tb_desbravador_especialidade (idDesbravadorEspecialidade, idDesbravador, "
        "idEspecialidade, dtInicio) VALUES " +
        valores.join(", "));
    openModule();
    membroEscolhido(3);
    const rpt::Document doc = visualiza();
    ASSERT_GE(doc.pageCount(), 2);
    // Title, member name and footer each appear once per page, so the header and footer bands
    // repeat on every page.
    EXPECT_EQ(doc.count("lbTitulo"), doc.pageCount());
    EXPECT_EQ(doc.count("txtNome"), doc.pageCount());
    EXPECT_EQ(doc.count("sdRodapeGeradoEm"), doc.pageCount());
    const QStringList numeros = doc.texts("sdNumero");
    ASSERT_EQ(numeros.size(), 91);
    EXPECT_EQ(numeros.last(), "91");
}

TEST_F(ListaEspecialidades, AnEmptyListStillPrintsItsHeaderAndFooter)
{
    openModule();
    membroEscolhido(3);
    // The rows are deleted after the module loaded them, so the list is refreshed before the
    // printout reads it.
    sql("DELETE FROM tb_desbravador_especialidade");
    DM->DesbravadorEspecialidade->refresh();
    const rpt::Document doc = visualiza();
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.count("txtEspecialidade"), 0);
    EXPECT_EQ(doc.texts("txtNome"), QStringList{"Ana Souza"});
    EXPECT_EQ(doc.count("sdRodapeGeradoEm"), 1);
}

// Long club texts end before the member's photo and its frame, and show that they were cut.
TEST_F(ListaEspecialidades, TheClubsHeaderStaysClearOfTheMembersPhoto)
{
    sql("UPDATE tb_clube SET Nome = 'Clube de Desbravadores Águias da Esperança Renovada do Vale do "
        "Paraíba', "
        "Uniao = 'União Central Brasileira da Igreja Adventista do Sétimo Dia, sede administrativa em São "
        "Paulo, Brasil', "
        "Associacao = 'Associação Paulista do Vale, departamento de jovens, desbravadores e aventureiros da "
        "região'");
    makeFile("img/dbv/007.jpg", jpegDe(QSize(30, 40), Qt::blue));
    openModule();
    membroEscolhido(7);
    const rpt::Document doc = visualiza();
    const rpt::Page& pagina = doc.pages.value(0);
    const rpt::PlacedItem* moldura = pagina.find("shFotoDesbravador");
    ASSERT_NE(moldura, nullptr);
    for (const char* nome : {"lbClubeDesbravadores", "dbClubeNome", "dbClubeUniao", "dbClubeAssociacao",
                             "dbClubeDistrito", "dbClubeIgreja", "dbClubeRegiao"}) {
        SCOPED_TRACE(nome);
        const rpt::PlacedItem* texto = pagina.find(nome);
        ASSERT_NE(texto, nullptr);
        // Each club text must end left of the photo frame, and every line it lays out must fit the
        // item width within 0.01 for rounding.
        EXPECT_LT(texto->rect.right(), moldura->rect.left());
        for (const QString& linha : texto->lines())
            EXPECT_LE(rpt::textWidth(linha, texto->font), texto->rect.width() + 0.01) << linha.toStdString();
    }
    for (const char* nome : {"dbClubeNome", "dbClubeUniao", "dbClubeAssociacao"})
        EXPECT_TRUE(pagina.find(nome)->text.endsWith(QChar(0x2026))) << nome;
}

} // namespace
