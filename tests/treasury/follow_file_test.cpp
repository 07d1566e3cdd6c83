// The cash, payables and receivables screens after another program changed an amount: the
// figures they show are the sums over the rows they list, and what they print is the file as it
// is now, its totals the sums of its printed lines.
#include "TesourariaFixture.h"
#include "reports/uFinanceiroContasPagarImpressao.h"
#include "reports/uRelatorioFinanceiroImpressao.h"
#include "support/PreviewCapture.h"
#include "treasury/uFinanceiroCaixa.h"
#include "treasury/uFinanceiroContasPagar.h"
#include "treasury/uFinanceiroContasReceber.h"

#include <cmath>

using testkit::ScriptedDialogs;
using namespace tesourariatest;

namespace {

// An amount as shown or printed ("R$ 1.234,56", "-15,00") in cents.
qint64 centavos(QString texto)
{
    texto.remove(QStringLiteral("R$")).remove(u'.').remove(u' ').replace(u',', u'.');
    return qint64(std::llround(texto.toDouble() * 100));
}

qint64 soma(const QStringList& textos)
{
    qint64 total = 0;
    for (const QString& t : textos)
        total += centavos(t);
    return total;
}

// Sorted amounts in cents.
QList<qint64> valores(const QStringList& textos)
{
    QList<qint64> out;
    for (const QString& t : textos)
        out << centavos(t);
    std::sort(out.begin(), out.end());
    return out;
}

QString texto(const rpt::Document& doc, const QString& nome)
{
    const QStringList t = doc.texts(nome);
    return t.isEmpty() ? QStringLiteral("(nothing printed as ") + nome + u')' : t.first();
}

enum class Depois {
    Ativacao,   // the user leaves the window, the file changes meanwhile, the user comes back
    SemAtivacao // the screen stays the active window and its print picture is clicked
};

// One treasury screen: how it opens, the row another program changes, its boxes and the
// printout's lines and totals, each against the file.
struct Tela {
    const char* nome;
    std::function<QWidget*(Tesouraria&)> abre;
    const char* mudanca; // what the other program runs
    // The screen's boxes and what the file holds for them, in cents.
    std::function<QList<qint64>(QWidget*)> caixas;
    std::function<QList<qint64>(Tesouraria&)> somasDoArquivo;
    // The printed lines' amounts and the printed totals, in the order of somasDoArquivo.
    std::function<QStringList(const rpt::Document&)> linhas;
    std::function<QList<qint64>(const rpt::Document&)> totais;
    std::function<QList<qint64>(const rpt::Document&)> somasDasLinhas;
    const char* linhasDoArquivo; // the amounts the printout lists, as the file holds them
};

void PrintTo(const Tela& tela, std::ostream* os)
{
    *os << tela.nome;
}

qint64 sql(Tesouraria& t, const QString& select)
{
    return qint64(std::llround(t.ler(select).value(0).toDouble() * 100));
}

const char* const kPagoAteHoje = "dtPagamento IS NOT NULL AND dtPagamento <= '2024-05-15'";

QList<qint64> caixaAtual(Tesouraria& t)
{
    const QString pago = QString::fromLatin1(kPagoAteHoje);
    const qint64 e = sql(t, "SELECT COALESCE(SUM(Valor), 0) FROM tb_lancamento WHERE Tipo = 'E' AND " + pago);
    const qint64 s = sql(t, "SELECT COALESCE(SUM(Valor), 0) FROM tb_lancamento WHERE Tipo = 'S' AND " + pago);
    return {e, s, e - s};
}

std::function<QList<qint64>(Tesouraria&)> contas(const char* tipo)
{
    return [tipo](Tesouraria& t) {
        const QString ano =
            QStringLiteral("Tipo = '%1' AND dtVencimento BETWEEN '2024-01-01' AND '2024-12-31'")
                .arg(QLatin1String(tipo));
        return QList<qint64>{
            sql(t, "SELECT COALESCE(SUM(Valor), 0) FROM tb_lancamento WHERE dtPagamento IS NULL AND " + ano),
            sql(t, "SELECT COALESCE(SUM(Valor), 0) FROM tb_lancamento WHERE dtPagamento IS NOT NULL AND " +
                       ano)};
    };
}

template <typename T> std::function<QWidget*(Tesouraria&)> abreContas()
{
    return [](Tesouraria& t) -> QWidget* {
        T* tela = t.abre<T>();
        t.clica("btConsultar");
        return tela;
    };
}

QList<qint64> caixasContas(QWidget* w)
{
    auto* tela = static_cast<TelaContas*>(w);
    return {centavos(tela->lbSaldoAberto->text()), centavos(tela->lbSaldoLiquidado->text())};
}

QList<qint64> totaisImpressosContas(const rpt::Document& doc)
{
    return {centavos(texto(doc, "lbTotalAberto")), centavos(texto(doc, "lbTotalLiquidado"))};
}

// The open and the paid sums of the printed lines; open lines print no payment date.
QList<qint64> somaDasLinhasContas(const rpt::Document& doc)
{
    const QStringList valores = doc.texts("QRDBText5");
    const QStringList pagamentos = doc.texts("QRDBText4");
    qint64 aberto = 0, pago = 0;
    for (int i = 0; i < valores.size(); ++i)
        (pagamentos.value(i).trimmed().isEmpty() ? aberto : pago) += centavos(valores[i]);
    return {aberto, pago};
}

const Tela kTelas[] = {
    {"cash", [](Tesouraria& t) -> QWidget* { return t.abre<TfrmFinanceiroCaixa>(); },
     "UPDATE tb_lancamento SET Valor = 1212.80 WHERE idLancamento = 2",
     [](QWidget* w) {
         auto* tela = static_cast<TfrmFinanceiroCaixa*>(w);
         return QList<qint64>{centavos(tela->lbEntradaA->text()), centavos(tela->lbSaidaA->text()),
                              centavos(tela->lbSaldoA->text())};
     },
     caixaAtual, [](const rpt::Document& doc) { return doc.texts("txtEntrada") + doc.texts("txtSaida"); },
     [](const rpt::Document& doc) {
         return QList<qint64>{centavos(texto(doc, "lbTotalEntrada")), centavos(texto(doc, "lbTotalSaida")),
                              centavos(texto(doc, "lbSaldoFinal"))};
     },
     [](const rpt::Document& doc) {
         const qint64 e = soma(doc.texts("txtEntrada"));
         const qint64 s = soma(doc.texts("txtSaida"));
         return QList<qint64>{e, s, e - s};
     },
     "SELECT Valor FROM tb_lancamento WHERE dtPagamento IS NOT NULL AND dtPagamento <= '2024-05-15'"},
    {"payables", abreContas<TfrmContasPagar>(),
     "UPDATE tb_lancamento SET Valor = 2000 WHERE idLancamento = 12", caixasContas, contas("S"),
     [](const rpt::Document& doc) { return doc.texts("QRDBText5"); },
     totaisImpressosContas,
     somaDasLinhasContas,
     "SELECT Valor FROM tb_lancamento WHERE Tipo = 'S'"},
    {"receivables", abreContas<TfrmContasReceber>(),
     "UPDATE tb_lancamento SET Valor = 297.50 WHERE idLancamento = 22", caixasContas, contas("E"),
     [](const rpt::Document& doc) { return doc.texts("QRDBText5"); },
     totaisImpressosContas,
     somaDasLinhasContas,
     "SELECT Valor FROM tb_lancamento WHERE Tipo = 'E' AND dtVencimento BETWEEN '2024-01-01' AND "
     "'2024-12-31'"},
};

class FollowFile : public Tesouraria, public ::testing::WithParamInterface<std::tuple<Tela, Depois>> {
  public:
    void SetUp() override
    {
        Tesouraria::SetUp();
        lancamentos({// cash: paid up to today, and an open income that it leaves out
                     {1, "E", "2024-04-01", "2024-04-01", "100"},
                     {2, "E", "2024-04-02", "2024-04-02", "212.80"},
                     {3, "S", "2024-04-03", "2024-04-03", "50"},
                     {4, "E", "2024-06-05", "", "30"},
                     // payables of the year: an open one and a paid one
                     {12, "S", "2024-02-10", "", "1234.56"},
                     {13, "S", "2024-03-10", "2024-03-10", "200"},
                     // receivables of the year
                     {22, "E", "2024-02-10", "", "275"},
                     {23, "E", "2024-03-10", "2024-03-10", "40"}});
        antesFinanceiro = AbrirRelatorioFinanceiro;
        antesContas = AbrirListaContas;
        AbrirRelatorioFinanceiro = VisualizarRelatorioFinanceiro;
        AbrirListaContas = VisualizarListaContas;
    }
    void TearDown() override
    {
        AbrirRelatorioFinanceiro = antesFinanceiro;
        AbrirListaContas = antesContas;
        Tesouraria::TearDown();
    }

    // The user goes to another window, the file changes while the screen is inactive, the user
    // comes back.
    void saiEVolta(QWidget* tela, const std::function<void()>& enquantoFora)
    {
        QWidget outra;
        outra.show();
        outra.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
        testkit::waitEvents();
        enquantoFora();
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela));
        testkit::waitEvents();
    }

    rpt::Document imprime()
    {
        std::optional<rpt::Document> doc;
        script.onPreview(testkit::capture(&doc));
        clica("btImprimir");
        EXPECT_TRUE(doc.has_value()) << "no preview";
        return doc.value_or(rpt::Document{});
    }

    ScriptedDialogs script;
    std::function<void(const DadosRelatorioFinanceiro&)> antesFinanceiro;
    std::function<void(const DadosListaContas&)> antesContas;
};

} // namespace

TEST_P(FollowFile, FiguresAndPrintoutFollowTheRowsAsTheFileHoldsThem)
{
    const auto& [tela, depois] = GetParam();
    QWidget* w = tela.abre(*this);
    ASSERT_NE(w, nullptr);
    const QList<qint64> antes = tela.somasDoArquivo(*this);
    ASSERT_EQ(tela.caixas(w), antes);
    auto muda = [&] {
        EXPECT_EQ(db::Connection(databasePath()).execute(QString::fromLatin1(tela.mudanca)), 1);
    };

    if (depois == Depois::Ativacao) {
        saiEVolta(w, muda);
        const QList<qint64> agora = tela.somasDoArquivo(*this);
        ASSERT_NE(agora, antes);
        EXPECT_EQ(tela.caixas(w), agora) << "the boxes are the sums over the rows listed";
    } else {
        muda();
    }

    const rpt::Document doc = imprime();
    QStringList doArquivo = ler(QString::fromLatin1(tela.linhasDoArquivo));
    for (QString& v : doArquivo)
        v.replace(u'.', u',');
    EXPECT_EQ(valores(tela.linhas(doc)), valores(doArquivo)) << "the printed rows are the file's";
    EXPECT_EQ(tela.totais(doc), tela.somasDasLinhas(doc)) << "the printed totals are the lines' sums";
    EXPECT_EQ(tela.totais(doc), tela.somasDoArquivo(*this));
    EXPECT_EQ(tela.caixas(w), tela.somasDoArquivo(*this)) << "the boxes follow the rows printed";
}

INSTANTIATE_TEST_SUITE_P(Screens, FollowFile,
                         ::testing::Combine(::testing::ValuesIn(kTelas),
                                            ::testing::Values(Depois::Ativacao, Depois::SemAtivacao)),
                         [](const ::testing::TestParamInfo<std::tuple<Tela, Depois>>& info) {
                             return std::string(std::get<0>(info.param).nome) +
                                    (std::get<1>(info.param) == Depois::Ativacao ? "_activated_again"
                                                                                 : "_printed_at_once");
                         });
