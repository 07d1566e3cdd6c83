// The payment slips and their member dialog.
#include "ImpressaoTesourariaFixture.h"
#include "data/uTabelas.h"
#include "platform/report/TextLayout.h"
#include "reports/uMensalidadeBoletoImpressao.h"
#include "reports/uMensalidadeSelecionaDbv.h"
#include "support/widgets.h"

#include <QTest>

using tesourariatest::TreasuryFolder;

namespace {

// Fixture for the slip printout and its dialog. It seeds members 1 and 2 and two histories:
// history 1 is the one `parameters("1", …)` names as the fee history, and history 2 gives rows
// that are not fees.
class PaymentSlips : public TreasuryFolder {
  public:
    // The base `SetUp` runs first so the folder's tables exist before members and histories are
    // written into them.
    void SetUp() override
    {
        TreasuryFolder::SetUp();
        member(1, "Bruno Lima");
        member(2, "Ana Souza");
        // History 1 is the fee history every test names through `parameters("1", "20")`. History 2
        // lets a test write a row the slips must leave out.
        history(1, "MENSALIDADE", "E");
        history(2, "UNIFORME", "E");
    }
    // A fee row as the launch writes it.
    void fee(int id, int desbravador, int ano, int mes, const QString& pagamento = {}, int historico = 1)
    {
        // Due date is year-month-10 with a zero-padded month, so ano 2024 and mes 3 give
        // "2024-03-10". The description keeps the month unpadded ("MENSALIDADE DO MÊS 3/2024"). An
        // empty `pagamento` leaves the fee unpaid.
        entry(id, "E", QStringLiteral("%1-%2-10").arg(ano).arg(mes, 2, 10, QLatin1Char('0')), "20", pagamento,
              historico, desbravador, QStringLiteral("MENSALIDADE DO MÊS %1/%2").arg(mes).arg(ano));
    }
    // The member's slips of the year, with the fee history of the parameters.
    rpt::Document print(int membro, int ano = 2024)
    {
        // Fills `DadosBoletos` as the dialog does. If the member id is not found, `nome` stays
        // empty.
        DadosBoletos dados;
        dados.idDesbravador = membro;
        if (DM->Desbravador->locate("idDesbravador", membro))
            dados.nome = DM->DesbravadorNome->asString();
        dados.ano = ano;
        // With no parameters row the history is 0, so no fee row matches it.
        dados.idHistorico = DM->Parametros->isEmpty() ? 0 : DM->ParametrosCodigoMensalidade->asInteger();
        // `preview` runs the lambda and returns the document it shows. The form is built and
        // dropped inside the lambda.
        return preview([&] {
            TfrmMensalidadeBoletoImpressao boletos(dados);
            boletos.Visualizar();
        });
    }
};

// Member 1 has fees for March to December 2024. The April fee is paid and still gets a slip, so
// being paid does not hide a fee of the chosen year.
TEST_F(PaymentSlips, OneSlipPerFeeFromTheLaunchMonthEachAfterARule)
{
    parameters("1", "20");
    for (int mes = 3; mes <= 12; ++mes)
        fee(mes, 1, 2024, mes, mes == 4 ? QStringLiteral("2024-04-09") : QString());
    // Member 2's fee and member 1's February row under history 2 are both left out, which is why
    // "02/2024" is absent below.
    fee(50, 2, 2024, 5);        // another member
    fee(51, 1, 2024, 2, {}, 2); // another history
    open();
    const rpt::Document doc = print(1);
    // Expected months are zero-padded: "03/2024" through "12/2024", ten in all.
    QStringList meses;
    for (int mes = 3; mes <= 12; ++mes)
        meses << QStringLiteral("%1/2024").arg(mes, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(doc.texts("txtCanhotoMes"), meses);
    // One `QRShapeGrupo` per slip, so ten.
    EXPECT_EQ(doc.count("QRShapeGrupo"), 10);
    EXPECT_EQ(doc.texts("txtReciboDescricao").first(), QStringLiteral("MENSALIDADE DO MÊS 3/2024"));
    // The due day 10 written by `fee` prints as dd/MM/yyyy. The stored "20" prints as "R$ 20,00"
    // on both stub and receipt.
    EXPECT_EQ(doc.texts("txtCanhotoVencimento").first(), "10/03/2024");
    EXPECT_EQ(doc.texts("txtCanhotoValor").first(), "R$ 20,00");
    EXPECT_EQ(doc.texts("txtReciboValor").first(), "R$ 20,00");
    for (const QString& nome : doc.texts("txtCanhotoNome") + doc.texts("txtReciboNome"))
        EXPECT_EQ(nome, "Bruno Lima");
    // The payment date is left blank for hand filling on both halves of the slip.
    EXPECT_EQ(doc.texts("lbCanhotoEmBranco").first(), "___ / ___ / ___");
    EXPECT_EQ(doc.texts("lbReciboEmBranco").first(), "___ / ___ / ___");
    // Each of the ten slips carries its own receipt label, treasurer line, scissors picture and
    // cut line.
    EXPECT_EQ(doc.count("lbRecibo"), 10);
    EXPECT_EQ(doc.count("lbTesoureiro"), 10);
    EXPECT_EQ(doc.count("imgTesouraSlip"), 10);
    EXPECT_EQ(doc.count("shCorteSlip"), 10);
}

// Only the year asked for gets slips: last year's fees, paid or not, never print again.
TEST_F(PaymentSlips, OnlyTheFeesOfTheYearChosenGetSlipsMonthByMonth)
{
    parameters("1", "20");
    // Written out of order, as a second launch or hand-typed fees leave them.
    fee(1, 1, 2024, 2);
    fee(2, 1, 2023, 2, QStringLiteral("2023-02-08"));
    fee(3, 1, 2024, 1, QStringLiteral("2024-01-05"));
    fee(4, 1, 2023, 12);
    fee(5, 1, 2023, 1, QStringLiteral("2023-01-09"));
    open();
    // 2023 gets three slips, paid or not. 2024 gets two. 2022 has no fees, so it gets no months
    // and zero shapes.
    const struct {
        int ano;
        QStringList meses;
    } cases[] = {
        {2023, {"01/2023", "02/2023", "12/2023"}},
        {2024, {"01/2024", "02/2024"}},
        {2022, {}},
    };
    for (const auto& c : cases) {
        // Tags any failure inside the loop with the year being printed.
        SCOPED_TRACE(c.ano);
        const rpt::Document doc = print(1, c.ano);
        EXPECT_EQ(doc.texts("txtCanhotoMes"), c.meses);
        EXPECT_EQ(doc.count("QRShapeGrupo"), c.meses.size());
    }
}

// Two ways to end with no slip: a member with no fee rows, or parameters that name no fee history.
TEST_F(PaymentSlips, NoSlipWithoutFeesOrWithoutTheFeeHistory)
{
    const struct {
        const char* what;
        QString codigo;
        int member;
    } cases[] = {
        {"a member without fee rows", "1", 2},
        {"the parameters name no fee history", "NULL", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // `LiberarDM` releases the data module and the deletes clear the previous case's rows.
        // Both are needed because each case reuses parameter and fee id 1.
        LiberarDM();
        sql({"DELETE FROM tb_parametros", "DELETE FROM tb_lancamento"});
        parameters(c.codigo, "20");
        fee(1, 1, 2024, 3);
        open();
        const rpt::Document doc = print(c.member);
        // Even without slips the printout has one page. It carries the header (title, club name,
        // title scissors) and no system footer.
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(doc.count("txtCanhotoMes"), 0);
        EXPECT_EQ(text(doc, "lbBoletos"), "BOLETOS");
        EXPECT_EQ(text(doc, "dbClubeNome"), "Águias do Vale");
        EXPECT_EQ(doc.count("imgTesouraTitulo"), 1);
        // `item` yields nullptr when the named item is not placed, so these two lines check that
        // the footer is absent.
        EXPECT_EQ(item(doc, "lbRodapeSistema"), nullptr);
        EXPECT_EQ(item(doc, "sdRodapeGeradoEm"), nullptr);
    }
}

// `Tesoura()` returns a 16×16 image. More than 10 pixels with grey below 128 shows it is drawn
// rather than left blank.
TEST_F(PaymentSlips, TheScissorsAreASixteenPixelPicture)
{
    const QImage tesoura = TfrmMensalidadeBoletoImpressao::Tesoura();
    EXPECT_EQ(tesoura.size(), QSize(16, 16));
    int escuros = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            escuros += qGray(tesoura.pixel(x, y)) < 128;
    EXPECT_GT(escuros, 10);
}

// ---- The dialog ----

TEST_F(PaymentSlips, TheDialogPrintsNothingUntilAMemberIsChosen)
{
    parameters("1", "20");
    fee(1, 1, 2024, 5);
    fee(2, 2, 2024, 6);
    open();
    // `ScriptedDialogs` intercepts message boxes and previews. `answer(Ok)` queues the reply to
    // the error box this test expects.
    testkit::ScriptedDialogs dialogs;
    dialogs.answer(ui::Answer::Ok);
    TfrmMensalidadeSelecionaDBV dialog;
    dialog.show();
    // The member list opens with nothing chosen (index -1).
    EXPECT_EQ(dialog.DBLookupComboBox1->currentIndex(), -1);
    // Clicks at (5, 5), inside the print button.
    QTest::mouseClick(dialog.btImprimir, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(dialogs.questionCount(), 1);
    EXPECT_EQ(dialogs.lastQuestion().text, "Nenhum desbravador foi selecionado.");
    EXPECT_EQ(dialogs.lastQuestion().caption, "Erro");
    EXPECT_EQ(dialogs.lastQuestion().icon, ui::Icon::Stop);
    // The error stops the print: no preview is opened and the dialog stays on screen.
    EXPECT_EQ(dialogs.previewCount(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(PaymentSlips, TheDialogPrintsTheChosenMembersFeesOfThisYearAndStaysOpen)
{
    parameters("1", "20");
    // Last year's fees, paid, and next year's, launched ahead.
    fee(1, 1, 2023, 11, QStringLiteral("2023-11-08"));
    fee(2, 1, 2023, 12, QStringLiteral("2023-12-09"));
    fee(3, 1, 2024, 5);
    fee(4, 1, 2024, 6, QStringLiteral("2024-05-02"));
    fee(5, 1, 2025, 1);
    fee(6, 2, 2024, 6);
    fee(7, 2, 2024, 7);
    open();
    testkit::ScriptedDialogs dialogs;
    TfrmMensalidadeSelecionaDBV dialog;
    dialog.show();
    // The dialog is fixed at 420×180 with an empty window title.
    EXPECT_EQ(dialog.size(), QSize(420, 180));
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    EXPECT_EQ(dialog.lbTitulo->text(), QStringLiteral("IMPRESSÃO DE BOLETOS"));
    EXPECT_EQ(dialog.lbInstrucao->text(), "Selecione o Desbravador que você deseja imprimir os boletos:");
    // The whole instruction shows, inside the dialog and above the member list.
    EXPECT_LE(dialog.lbInstrucao->heightForWidth(dialog.lbInstrucao->width()), dialog.lbInstrucao->height());
    EXPECT_LE(dialog.lbInstrucao->geometry().bottom(), dialog.DBLookupComboBox1->geometry().top());
    // Two members are listed.
    EXPECT_EQ(dialog.DBLookupComboBox1->count(), 2);

    const struct {
        int membro;
        const char* nome;
        QStringList meses;
    } cases[] = {
        {1, "Bruno Lima", {"05/2024", "06/2024"}},
        {2, "Ana Souza", {"06/2024", "07/2024"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        std::optional<rpt::Document> doc;
        // `choose` selects by member id, and the list then shows that member's name.
        dialog.DBLookupComboBox1->choose(c.membro);
        EXPECT_EQ(dialog.DBLookupComboBox1->currentText(), c.nome);
        // `capture` stores the previewed document in `doc`. It is re-armed before each click so
        // each case reads its own printout.
        dialogs.onPreview(testkit::capture(&doc));
        QTest::mouseClick(dialog.btImprimir, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        ASSERT_TRUE(doc.has_value());
        EXPECT_EQ(doc->texts("txtCanhotoMes"), c.meses);
        for (const QString& nome : doc->texts("txtCanhotoNome") + doc->texts("txtReciboNome"))
            EXPECT_EQ(nome, c.nome);
        // The dialog stays open after printing, ready for the next member.
        EXPECT_TRUE(dialog.isVisible());
    }

    // Last year's, typed into the year box.
    EXPECT_EQ(dialog.edAno->value(), 2024);
    dialog.DBLookupComboBox1->choose(1);
    // Select all first so typing replaces "2024" instead of appending to it.
    dialog.edAno->setFocus();
    dialog.edAno->selectAll();
    testkit::typeText(dialog.edAno, QStringLiteral("2023"));
    std::optional<rpt::Document> doc;
    dialogs.onPreview(testkit::capture(&doc));
    QTest::mouseClick(dialog.btImprimir, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_TRUE(doc.has_value());
    // Only member 1's 2023 fees, months 11 and 12, print.
    EXPECT_EQ(doc->texts("txtCanhotoMes"), (QStringList{"11/2023", "12/2023"}));

    // Fechar hides the dialog.
    QTest::mouseClick(dialog.btFechar, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(dialog.isVisible());
}

// Another program renames the member and changes the fee's history while the dialog is open: the
// slips print the name and the fees the file holds when the user prints.
TEST_F(PaymentSlips, TheDialogPrintsTheNameAndTheFeesAsTheFileHoldsThem)
{
    parameters("1", "20");
    fee(1, 1, 2024, 5);
    fee(2, 1, 2024, 6, {}, 2);
    open();
    testkit::ScriptedDialogs dialogs;
    TfrmMensalidadeSelecionaDBV dialog;
    dialog.show();
    // The member is chosen before the file changes, so the dialog's own list still holds the old
    // name.
    dialog.DBLookupComboBox1->choose(1);
    sql(QStringList{"UPDATE tb_desbravador SET Nome = 'Bruno Lima Filho' WHERE idDesbravador = 1",
                    "UPDATE tb_parametros SET CodigoMensalidade = 2"});
    std::optional<rpt::Document> doc;
    dialogs.onPreview(testkit::capture(&doc));
    QTest::mouseClick(dialog.btImprimir, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_TRUE(doc.has_value());
    // With the fee history now 2, only fee 2 qualifies, and the slip shows the new name. Both are
    // read when print is clicked.
    EXPECT_EQ(doc->texts("txtCanhotoMes"), QStringList{"06/2024"});
    EXPECT_EQ(doc->texts("txtCanhotoNome"), QStringList{"Bruno Lima Filho"});
}

// The chosen member deleted or made inactive by another program while the dialog is open: no slip
// under an empty name, and the user is told.
TEST_F(PaymentSlips, TheDialogPrintsNoSlipsForAMemberGoneFromTheFile)
{
    parameters("1", "20");
    fee(1, 1, 2024, 5);
    fee(2, 2, 2024, 5);
    open();
    const struct {
        int membro;
        const char* mudanca;
    } cases[] = {{1, "DELETE FROM tb_desbravador WHERE idDesbravador = 1"},
                 {2, "UPDATE tb_desbravador SET Ativo = 0 WHERE idDesbravador = 2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mudanca);
        // A fresh `ScriptedDialogs` and dialog per case so the preview and question counts start
        // at zero.
        testkit::ScriptedDialogs dialogs;
        dialogs.answer(ui::Answer::Ok);
        TfrmMensalidadeSelecionaDBV dialog;
        dialog.show();
        dialog.DBLookupComboBox1->choose(c.membro);
        sql(QString::fromLatin1(c.mudanca));
        QTest::mouseClick(dialog.btImprimir, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(dialogs.previewCount(), 0);
        ASSERT_EQ(dialogs.questionCount(), 1);
        // The user gets a message saying the member is no longer listed. No preview opens, and the
        // dialog stays open.
        EXPECT_TRUE(dialogs.lastQuestion().text.contains("não está mais na lista"));
        EXPECT_TRUE(dialog.isVisible());
    }
}

// A name or a club's name longer than its box is cut where the box ends and shows that it was:
// it ends with the mark, and the mark stays inside the box.
TEST_F(PaymentSlips, ACutNameEndsWithTheMarkInsideItsBox)
{
    // Both texts are long enough to overflow their boxes on the slip and in the header.
    const QString nome = QStringLiteral("Maria Eduarda Albuquerque Cavalcanti de Vasconcelos Bittencourt");
    const QString clube =
        QStringLiteral("Clube de Desbravadores Águias da Esperança Renovada do Vale do Paraíba");
    member(3, nome);
    // `:n` is bound rather than spliced into the statement, so the accented club name goes in as
    // written.
    sqlWith("UPDATE tb_clube SET Nome = :n", {{"n", clube}});
    parameters("1", "20");
    fee(1, 3, 2024, 3);
    open();
    const rpt::Document doc = print(3);
    const rpt::Page& page = doc.pages.value(0);
    const struct {
        const char* item;
        QString whole;
    } cases[] = {{"txtReciboNome", nome}, {"dbClubeNome", clube}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const rpt::PlacedItem* item = page.find(c.item);
        ASSERT_NE(item, nullptr);
        // One line only: the text is cut, not wrapped.
        ASSERT_EQ(item->lines().size(), 1);
        const QString printed = item->text;
        // The last character must be U+2026, the horizontal ellipsis.
        ASSERT_TRUE(printed.endsWith(QChar(0x2026))) << printed.toStdString();
        // Dropping the mark must leave a prefix of the whole text, and more than 20 characters
        // must print. So the text is cut at the box end, not emptied or rewritten.
        EXPECT_TRUE(c.whole.startsWith(printed.chopped(1))) << printed.toStdString();
        EXPECT_GT(printed.size(), 20);
        // The measured width, mark included, must fit the box, with 0.01 allowed for floating
        // rounding.
        EXPECT_LE(rpt::textWidth(printed, item->font), item->rect.width() + 0.01);
    }
    // The header ends before the title at its right.
    const rpt::PlacedItem* titulo = page.find("lbBoletos");
    ASSERT_NE(titulo, nullptr);
    // Where the title's text begins, taking it as drawn flush against its box's right edge.
    const double inicioTitulo = titulo->rect.right() - rpt::textWidth(titulo->text, titulo->font);
    // Each of the three header lines must end left of that point.
    for (const char* item : {"dbClubeNome", "dbClubeUniao", "dbClubeAssociacao"})
        EXPECT_LT(page.find(item)->rect.right(), inicioTitulo) << item;
}

} // namespace
