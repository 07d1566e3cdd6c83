/*
 * Prints the visit form for the current row of DM->Visita as one page. The page has a title band
 * with the club header and caption, a framed detail band that fills the space down to the footer,
 * and a framed footer with the statement and three signature lines. Most values come straight from
 * DM->Visita through data texts. The two visit-reason boxes and the bracket over the
 * earlier-visits number are set in QRBand2BeforePrint on each render. MontaCorpo reads the title
 * band's height, so the constructor must run MontaTitulo before it.
 */
#include "reports/uVisitaImpressao.h"

#include "data/uTabelas.h"
#include "platform/report/DataSetBinding.h"
#include "platform/report/Fonts.h"
#include "platform/report/TextLayout.h"
#include "reports/RelatorioComum.h"

#include <algorithm>

namespace {

// Footer height, also subtracted in MontaCorpo, so the body and the footer share the page.
constexpr double kAlturaRodape = 132;

// Scale of earlier visits for indiscipline: left edge of the bracket and of each number.
constexpr double kSelecao[] = {380, 430, 480, 529, 577};
// Each number sits a few points right of its bracket position in kSelecao, so the bracket label
// encloses it when moved there.
constexpr double kNumeros[] = {384, 433, 482, 531, 580};

// Binds a data text to the DM->Visita column of the same name, and the column name doubles as the
// element name.
rpt::DataText* campo(rpt::Band& band, const QString& coluna, const QRectF& r, const QFont& fonte)
{
    rpt::DataText* t = band.addDataText(coluna, r, DM->Visita, coluna);
    t->font = fonte;
    return t;
}

rpt::Shape* linha(rpt::Band& band, const QString& nome, const QRectF& r, rpt::ShapeType tipo)
{
    return band.addShape(nome, r, tipo);
}

// An integer column as the printout reads it: empty or not a number counts as 0.
int inteiro(const QString& coluna)
{
    // Gives zero for a missing column, and for an empty dataset that is not being edited, so the
    // form prints unticked when no visit is loaded.
    ds::Field* f = DM->Visita->findField(coluna);
    if (!f || (DM->Visita->isEmpty() && !DM->Visita->isEditing()))
        return 0;
    return f->isNull() ? 0 : int(f->asInteger());
}

} // namespace

double TfrmVisitaImpressao::PosicaoSelecao(int n)
{
    // Out-of-range counts are clamped: 0 gives the first position at 380, and 7 gives the fifth at
    // 577.
    return kSelecao[std::clamp(n, 1, 5) - 1];
}

TfrmVisitaImpressao::TfrmVisitaImpressao() : QrVisita(QStringLiteral("QrVisita"))
{
    MontaTitulo();
    MontaCorpo();
    MontaRodape();
}

void TfrmVisitaImpressao::MontaTitulo()
{
    const double largura = QrVisita.page.printableRect().width();
    rpt::Band* band = QrVisita.addBand(rpt::BandType::Title, QStringLiteral("QRBand1"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand1BeforePrint(); };
    const CabecalhoClube cabecalho = MontaCabecalhoClube(*band);
    // The caption starts 8 below the header and is 24 tall, and 8 more of space gives the band
    // height of header + 40.
    band->height = cabecalho.altura + 40;
    rpt::Label* titulo =
        rotulo(*band, QStringLiteral("QRLabel1"), QRectF(0, cabecalho.altura + 8, largura, 24),
               QStringLiteral("RELATÓRIO DE VISITAÇÃO"), arial(14, true));
    titulo->alignment = Qt::AlignHCenter | Qt::AlignTop;
}

void TfrmVisitaImpressao::MontaCorpo()
{
    const double largura = QrVisita.page.printableRect().width();
    // The body fills the page between the title and the signatures: the form is one page.
    const double alturaCorpo = QrVisita.page.printableRect().height() -
                               QrVisita.band(rpt::BandType::Title)->height - kAlturaRodape - 2;
    // With a printable height of 1000 and a title of 120, the body gets 1000 − 120 − 132 − 2 =
    // 746.
    rpt::Band* band = QrVisita.addBand(rpt::BandType::Detail, QStringLiteral("QRBand2"), alturaCorpo);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand2BeforePrint(); };
    band->frame = {true, true, true, true};

    const QFont normal = arial(10);
    const QFont negrito = arial(10, true);
    const double passo = 22;
    const double coluna = 170; // captions left of the vertical line, values right of it

    // Who visited whom and when.
    const struct {
        const char* legenda;
        const char* coluna;
    } quem[] = {{"Conselheiro", "lkConselheiro"},
                {"Unidade", "lkUnidade"},
                {"Desbravador Visitado", "lkDesbravador"},
                {"Data da Visita", "dataVisita"}};
    double y = 8;
    // Element names follow a running number: QRLabel2 to QRLabel5 here, and QRLabel11 to QRLabel17
    // for the questions below.
    int n = 2;
    for (const auto& q : quem) {
        rotulo(*band, QStringLiteral("QRLabel%1").arg(n++), QRectF(8, y, coluna - 16, 18),
               QString::fromUtf8(q.legenda), negrito);
        campo(*band, QString::fromUtf8(q.coluna), QRectF(coluna + 8, y, largura - coluna - 16, 18), normal);
        y += passo;
    }
    // The divider runs from 4 down to the end of the last row: four rows 22 apart from 8 bring y
    // to 96, so it spans 4 to 96.
    linha(*band, QStringLiteral("QRShape1"), QRectF(coluna - 1, 4, 2, y - 4), rpt::ShapeType::VerticalLine);
    linha(*band, QStringLiteral("QRShape2"), QRectF(0, y + 2, largura, 2), rpt::ShapeType::HorizontalLine);
    y += 12;

    // The questionnaire, answers in a right column.
    rotulo(*band, QStringLiteral("QRLabel10"), QRectF(8, y, largura - 16, 18),
           QStringLiteral("INFORMAÇÕES DIVERSAS"), negrito);
    y += passo + 4;
    const struct {
        const char* pergunta;
        const char* coluna;
    } perguntas[] = {
        {"Tem a lição da Escola Sabatina?", "licaoES_simnao"},
        {"Tem Bíblia?", "temBiblia_simnao"},
        {"Se não é batizado, tem interesse na Classe Bíblica?", "interesseClassebiblica_simnao"},
        {"Pais moram juntos?", "paismoramjuntos_simnao"},
        {"Possui irmãos?", "temirmaos_simnao"},
        {"Se tem irmãos, eles fazem parte do Clube?", "irmaosnoclube_simnao"},
        {"Está passando por algum problema familiar?", "problemafamiliar_simnao"},
    };
    n = 11;
    for (const auto& p : perguntas) {
        rotulo(*band, QStringLiteral("QRLabel%1").arg(n++), QRectF(8, y, 540, 18),
               QString::fromUtf8(p.pergunta), normal);
        rpt::DataText* resposta =
            campo(*band, QString::fromUtf8(p.coluna), QRectF(largura - 128, y, 120, 18), negrito);
        resposta->alignment = Qt::AlignRight | Qt::AlignTop;
        y += passo;
    }
    linha(*band, QStringLiteral("QRShape3"), QRectF(0, y + 2, largura, 2), rpt::ShapeType::HorizontalLine);
    y += 12;

    // The reason of the visit.
    rotulo(*band, QStringLiteral("QRLabel20"), QRectF(8, y, largura - 16, 18), QStringLiteral("VISITA"),
           negrito);
    y += passo + 4;
    rotulo(*band, QStringLiteral("QRLabel21"), QRectF(8, y, 160, 18), QStringLiteral("Motivo da visita"),
           normal);
    // Both boxes are drawn empty here, and QRBand2BeforePrint rewrites their captions with the X
    // on each render.
    rotulo(*band, QStringLiteral("lbRegular"), QRectF(180, y, 130, 18), QStringLiteral("[   ] Regular"),
           normal);
    rotulo(*band, QStringLiteral("lbEspecial"), QRectF(330, y, 130, 18), QStringLiteral("[   ] Especial"),
           normal);
    y += passo;
    rotulo(*band, QStringLiteral("QRLabel22"), QRectF(8, y, 250, 18),
           QStringLiteral("Motivo em caso de visita especial"), normal);
    rpt::DataText* especial =
        band->addDataText(QStringLiteral("motivovisitaespecial"), QRectF(260, y, largura - 268, 54),
                          rpt::fieldText(DM->Visita, QStringLiteral("motivovisitaespecial")));
    especial->font = normal;
    especial->wordWrap = true;
    // The text box is 54 tall, so moving y by 62 leaves 8 below it.
    y += 62;

    // Earlier visits for indiscipline: the bracket is placed over the number before printing.
    rpt::Label* pergunta = rotulo(
        *band, QStringLiteral("QRLabel23"), QRectF(8, y, largura - 16, 34),
        QStringLiteral("Se o motivo da visita for por indisciplina, quantas visitas já foram realizadas "
                       "anteriormente?"),
        normal);
    pergunta->wordWrap = true;
    y += 40;
    for (int i = 0; i < 5; ++i) {
        rotulo(*band, QStringLiteral("lb%1").arg(i + 1), QRectF(kNumeros[i], y, 24, 18),
               QStringLiteral(" %1 ").arg(i + 1), normal);
        if (i < 4) {
            // The dash goes 6 past the midpoint of two numbers: between 384 and 433 it sits at
            // 414.5.
            const double traco = (kNumeros[i] + kNumeros[i + 1]) / 2 + 6;
            rotulo(*band, QStringLiteral("lbTraco%1").arg(i + 1), QRectF(traco, y, 10, 18),
                   QStringLiteral("-"), normal);
        }
    }
    // Placed on the fifth position at layout, then moved and enabled per visit in
    // QRBand2BeforePrint.
    rotulo(*band, QStringLiteral("lbSelecao"), QRectF(kSelecao[4], y, 30, 18), QStringLiteral("[  ]"),
           arial(10, true));
    y += passo + 8;
    linha(*band, QStringLiteral("QRShape4"), QRectF(0, y, largura, 2), rpt::ShapeType::HorizontalLine);
    y += 8;

    // The visitor's observations, in a box of fixed size: a longer text is cut off.
    rotulo(*band, QStringLiteral("QRLabel24"), QRectF(8, y, largura - 16, 18),
           QStringLiteral("Observações sobre a visita"), negrito);
    y += passo;
    rpt::DataText* relatorio =
        band->addDataText(QStringLiteral("relatorio"), QRectF(8, y, largura - 16, alturaCorpo - y - 8),
                          rpt::fieldText(DM->Visita, QStringLiteral("relatorio")));
    relatorio->font = normal;
    relatorio->wordWrap = true;
    relatorio->autoStretch = false;
}

void TfrmVisitaImpressao::MontaRodape()
{
    const double largura = QrVisita.page.printableRect().width();
    rpt::Band* band = QrVisita.addBand(rpt::BandType::PageFooter, QStringLiteral("QRBand3"), kAlturaRodape);
    band->frame = {true, true, true, true};
    const QFont normal = arial(9);

    rpt::Label* declaracao =
        rotulo(*band, QStringLiteral("QRLabel30"), QRectF(8, 8, largura - 16, 48),
               QStringLiteral(
                   "Estou ciente dos assuntos tratados durante a visita do conselheiro e demais membros da "
                   "diretorioa que por ventura estiverem presentes, afirmando ser verdade tudo o que foi "
                   "descrito neste relatório."),
               normal);
    declaracao->wordWrap = true;

    const char* assinaturas[] = {"Pai ou responsável", "Desbravador", "Conselheiro"};
    // Three lines with two gaps of 30 share the width less 8 on each side: with a width of 700,
    // each line is (700 − 16 − 60) / 3 = 208, at x 8, 246 and 484.
    const double larguraLinha = (largura - 16 - 2 * 30) / 3;
    for (int i = 0; i < 3; ++i) {
        const double x = 8 + i * (larguraLinha + 30);
        // The signature lines sit at 92, below the statement box that ends at 56, with their
        // captions 6 below them.
        linha(*band, QStringLiteral("QRShape%1").arg(10 + i), QRectF(x, 92, larguraLinha, 2),
              rpt::ShapeType::HorizontalLine);
        rpt::Label* legenda =
            rotulo(*band, QStringLiteral("QRLabel%1").arg(31 + i), QRectF(x, 98, larguraLinha, 18),
                   QString::fromUtf8(assinaturas[i]), normal);
        legenda->alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    // Footer variant E: no product line and no print date.
}

void TfrmVisitaImpressao::QRBand1BeforePrint()
{
    CarregaBrasaoClube(*QrVisita.find<rpt::Picture>(QStringLiteral("imgBrasao")));
}

void TfrmVisitaImpressao::QRBand2BeforePrint()
{
    // The bracket encloses the number of earlier visits; above 5 it stays on the 5.
    rpt::Label* selecao = QrVisita.find<rpt::Label>(QStringLiteral("lbSelecao"));
    // Read through inteiro, so an empty value or no loaded visit gives 0.
    const int visitas = inteiro(QStringLiteral("visitasporindisciplina"));
    // With no earlier visits the bracket is hidden, though PosicaoSelecao still moves it to the
    // first position.
    selecao->enabled = visitas >= 1;
    selecao->rect.moveLeft(PosicaoSelecao(visitas));

    // Any value other than 1, including the 0 of an empty field, marks Especial, so one of the two
    // boxes is always ticked.
    const bool regular = inteiro(QStringLiteral("motivovisita")) == 1;
    QrVisita.find<rpt::Label>(QStringLiteral("lbRegular"))->caption =
        regular ? QStringLiteral("[ X ] Regular") : QStringLiteral("[   ] Regular");
    QrVisita.find<rpt::Label>(QStringLiteral("lbEspecial"))->caption =
        regular ? QStringLiteral("[   ] Especial") : QStringLiteral("[ X ] Especial");
}

void TfrmVisitaImpressao::Visualizar()
{
    AbreRelatorio(QrVisita);
}
