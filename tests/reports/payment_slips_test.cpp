// The payment slips and their member dialog.
#include "ImpressaoTesourariaFixture.h"
#include "data/uTabelas.h"
#include "reports/uMensalidadeBoletoImpressao.h"
#include "reports/uMensalidadeSelecionaDbv.h"
#include "support/widgets.h"

#include <QTest>

using tesourariatest::TreasuryFolder;

namespace {

class PaymentSlips : public TreasuryFolder {
  public:
    void SetUp() override
    {
        TreasuryFolder::SetUp();
        member(1, "Bruno Lima");
        member(2, "Ana Souza");
        history(1, "MENSALIDADE", "E");
        history(2, "UNIFORME", "E");
    }
    // A fee row as the launch writes it.
    void fee(int id, int desbravador, int ano, int mes, const QString& pagamento = {}, int historico = 1)
    {
        entry(id, "E", QStringLiteral("%1-%2-10").arg(ano).arg(mes, 2, 10, QLatin1Char('0')), "20", pagamento,
              historico, desbravador, QStringLiteral("MENSALIDADE DO MÊS %1/%2").arg(mes).arg(ano));
    }
    // The slips of the member on which DM.Desbravador stands.
    rpt::Document print()
    {
        return preview([] {
            TfrmMensalidadeBoletoImpressao boletos;
            boletos.Visualizar();
        });
    }
    static void standOn(int id) { ASSERT_TRUE(DM->Desbravador->locate("idDesbravador", id)); }
};

TEST_F(PaymentSlips, OneSlipPerFeeFromTheLaunchMonthEachAfterARule)
{
    parameters("1", "20");
    for (int mes = 3; mes <= 12; ++mes)
        fee(mes, 1, 2024, mes, mes == 4 ? QStringLiteral("2024-04-09") : QString());
    fee(50, 2, 2024, 5);        // another member
    fee(51, 1, 2024, 2, {}, 2); // another history
    open();
    standOn(1);
    const rpt::Document doc = print();
    QStringList meses;
    for (int mes = 3; mes <= 12; ++mes)
        meses << QStringLiteral("%1/2024").arg(mes, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(doc.texts("txtCanhotoMes"), meses);
    EXPECT_EQ(doc.count("QRShapeGrupo"), 10);
    EXPECT_EQ(doc.texts("txtReciboDescricao").first(), QStringLiteral("MENSALIDADE DO MÊS 3/2024"));
    EXPECT_EQ(doc.texts("txtCanhotoVencimento").first(), "10/03/2024");
    EXPECT_EQ(doc.texts("txtCanhotoValor").first(), "R$ 20,00");
    EXPECT_EQ(doc.texts("txtReciboValor").first(), "R$ 20,00");
    for (const QString& nome : doc.texts("txtCanhotoNome") + doc.texts("txtReciboNome"))
        EXPECT_EQ(nome, "Bruno Lima");
    EXPECT_EQ(doc.texts("lbCanhotoEmBranco").first(), "___ / ___ / ___");
    EXPECT_EQ(doc.texts("lbReciboEmBranco").first(), "___ / ___ / ___");
    EXPECT_EQ(doc.count("lbRecibo"), 10);
    EXPECT_EQ(doc.count("lbTesoureiro"), 10);
    EXPECT_EQ(doc.count("imgTesouraSlip"), 10);
    EXPECT_EQ(doc.count("shCorteSlip"), 10);
}

TEST_F(PaymentSlips, FeesOfTwoYearsPrintYearByYearThenMonthByMonthEachMonthAfterARule)
{
    parameters("1", "20");
    // Written out of order, as a second launch or hand-typed fees leave them.
    fee(1, 1, 2024, 2);
    fee(2, 1, 2023, 2);
    fee(3, 1, 2024, 1);
    fee(4, 1, 2023, 12);
    fee(5, 1, 2023, 1);
    open();
    standOn(1);
    const rpt::Document doc = print();
    EXPECT_EQ(doc.texts("txtCanhotoMes"),
              (QStringList{"01/2023", "02/2023", "12/2023", "01/2024", "02/2024"}));
    EXPECT_EQ(doc.count("QRShapeGrupo"), 5);
}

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
        LiberarDM();
        sql({"DELETE FROM tb_parametros", "DELETE FROM tb_lancamento"});
        parameters(c.codigo, "20");
        fee(1, 1, 2024, 3);
        open();
        standOn(c.member);
        const rpt::Document doc = print();
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(doc.count("txtCanhotoMes"), 0);
        EXPECT_EQ(text(doc, "lbBoletos"), "BOLETOS");
        EXPECT_EQ(text(doc, "dbClubeNome"), "Águias do Vale");
        EXPECT_EQ(doc.count("imgTesouraTitulo"), 1);
        EXPECT_EQ(item(doc, "lbRodapeSistema"), nullptr);
        EXPECT_EQ(item(doc, "sdRodapeGeradoEm"), nullptr);
    }
}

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

TEST_F(PaymentSlips, TheDialogPrintsTheChosenMembersSlipsAndStaysOpen)
{
    parameters("1", "20");
    fee(1, 1, 2024, 5);
    fee(2, 2, 2024, 6);
    fee(3, 2, 2024, 7);
    open();
    testkit::ScriptedDialogs dialogs;
    TfrmMensalidadeSelecionaDBV dialog;
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(420, 180));
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    EXPECT_EQ(dialog.lbTitulo->text(), QStringLiteral("IMPRESSÃO DE BOLETOS"));
    EXPECT_EQ(dialog.lbInstrucao->text(), "Selecione o Desbravador que você deseja imprimir os boletos:");
    // The whole instruction shows, inside the dialog and above the member list.
    EXPECT_LE(dialog.lbInstrucao->heightForWidth(dialog.lbInstrucao->width()), dialog.lbInstrucao->height());
    EXPECT_LE(dialog.lbInstrucao->geometry().bottom(), dialog.DBLookupComboBox1->geometry().top());
    EXPECT_EQ(dialog.DBLookupComboBox1->currentIndex(), -1);
    EXPECT_EQ(dialog.DBLookupComboBox1->count(), 2);

    // Without a choice: the member on which the member dataset stands (the first active by name).
    std::optional<rpt::Document> doc;
    dialogs.onPreview(testkit::capture(&doc));
    QTest::mouseClick(dialog.btImprimir, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->texts("txtCanhotoMes"), (QStringList{"06/2024", "07/2024"}));
    EXPECT_EQ(doc->texts("txtReciboNome").first(), "Ana Souza");
    EXPECT_TRUE(dialog.isVisible());

    // Another member, chosen in the combo.
    doc.reset();
    dialog.DBLookupComboBox1->choose(1);
    EXPECT_EQ(dialog.DBLookupComboBox1->currentText(), "Bruno Lima");
    EXPECT_EQ(DM->DesbravadoridDesbravador->asInteger(), 1);
    dialogs.onPreview(testkit::capture(&doc));
    QTest::mouseClick(dialog.btImprimir, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->texts("txtCanhotoMes"), QStringList{"05/2024"});
    EXPECT_EQ(doc->texts("txtCanhotoNome"), QStringList{"Bruno Lima"});
    EXPECT_TRUE(dialog.isVisible());

    QTest::mouseClick(dialog.btFechar, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
