/*
 * Builds and previews the birthday list over a query handed in by the caller, one detail line per
 * row with name, birth date and age. The title band prints the club header and a heading whose
 * month label is set just before printing. A group with no break expression adds a footer once
 * after the last row. The detail band's date cell and the age label both guard against a missing,
 * closed or empty query. consulta_ is a QPointer, which becomes null if that query is destroyed.
 * Each age comes from CalculaIdade against the report context's current date.
 */
#include "reports/uRelAniversarios.h"

#include "platform/dataset/DataSet.h"
#include "platform/report/Fonts.h"
#include "platform/report/TextLayout.h"
#include "reports/RelatorioComum.h"

namespace {

// Height of the column captions and of each detail line; the detail band is this plus 2.
constexpr double kLinha = 16;
constexpr double kData = 150; // width of the birth date and of the age columns

} // namespace

// Subtracts the years, then takes one off while the birthday is still ahead in Hoje's year. Born
// on 11 March, on 10 March fourteen years later, the month matches and 11 > 10, so 14 − 1 = 13; on
// 11 March it stays 14.
int CalculaIdade(const QDate& Hoje, const QDate& Nascimento)
{
    int idade = Hoje.year() - Nascimento.year();
    if (Nascimento.month() > Hoje.month() ||
        (Nascimento.month() == Hoje.month() && Nascimento.day() > Hoje.day()))
        --idade;
    return idade;
}

// The report reads the raw query pointer, while consulta_ keeps a guarded copy for the handlers.
TfrmRelAniversarios::TfrmRelAniversarios(const DadosRelAniversarios& dados)
    : QuickRep1(QStringLiteral("QuickRep1")), consulta_(dados.consulta), mes_(dados.mes)
{
    QuickRep1.title = QStringLiteral("Relatório de Aniversariantes");
    QuickRep1.setDataSet(dados.consulta);
    MontaTitulo();
    MontaGrupo();
    MontaDetalhe();
}

void TfrmRelAniversarios::MontaTitulo()
{
    const double largura = QuickRep1.page.printableRect().width();
    rpt::Band* band = QuickRep1.addBand(rpt::BandType::Title, QStringLiteral("QRBand1"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand1BeforePrint(); };
    const CabecalhoClube cabecalho = MontaCabecalhoClube(*band);

    // The heading, the month right after its text.
    double y = cabecalho.altura + 14;
    const QFont titulo = verdana(11, true);
    const QString texto = QStringLiteral("Relatório de Aniversariantes de ");
    // The text's width plus 2, so the month label starts right after the text and takes the rest
    // of the line.
    const double larguraTexto = rpt::textWidth(texto, titulo) + 2;
    band->addLabel(QStringLiteral("QRLabel6"), QRectF(0, y, larguraTexto, rpt::lineHeight(titulo)), texto)
        ->font = titulo;
    band->addLabel(QStringLiteral("QRLabel7"),
                   QRectF(larguraTexto, y, largura - larguraTexto, rpt::lineHeight(titulo)),
                   QStringLiteral("MÊS"))
        ->font = titulo;
    y += rpt::lineHeight(titulo) + 12;

    // Column titles over a dotted rule.
    auto coluna = [&](const QString& nome, const QRectF& r, const QString& legenda,
                      Qt::Alignment alinhamento) {
        rpt::Label* l = band->addLabel(nome, r, legenda);
        l->font = verdana(8, true);
        l->alignment = alinhamento | Qt::AlignTop;
    };
    // The name column takes half of what the age column leaves, and the date column follows it.
    // With a width of 550: name 0–200, date 200–350, age 400–550.
    const double meio = (largura - kData) / 2;
    coluna(QStringLiteral("lbColDesbravador"), QRectF(0, y, meio, kLinha), QStringLiteral("Desbravador"),
           Qt::AlignLeft);
    coluna(QStringLiteral("lbColNascimento"), QRectF(meio, y, kData, kLinha),
           QStringLiteral("Data de Nascimento"), Qt::AlignHCenter);
    coluna(QStringLiteral("lbColIdade"), QRectF(largura - kData, y, kData, kLinha), QStringLiteral("Idade"),
           Qt::AlignRight);
    y += kLinha + 2;
    rpt::Shape* regra =
        band->addShape(QStringLiteral("QRShape1"), QRectF(0, y, largura, 1), rpt::ShapeType::HorizontalLine);
    // A dotted rule under the captions, matched by the dotted rule in the footer.
    regra->penStyle = Qt::DotLine;
    band->height = y + 4;
}

void TfrmRelAniversarios::MontaGrupo()
{
    const double largura = QuickRep1.page.printableRect().width();
    // Without an expression the group never breaks: its footer prints once, after the last row.
    rpt::GroupHeader* grupo = QuickRep1.addGroup(QStringLiteral("QRGroup1"), 1);
    rpt::Band* rodape = grupo->addFooter(QStringLiteral("QRBand3"), 0);
    rpt::Shape* regra = rodape->addShape(QStringLiteral("QRShape2"), QRectF(0, 2, largura, 1),
                                         rpt::ShapeType::HorizontalLine);
    regra->penStyle = Qt::DotLine;
    // The footer text starts 8 down, under the rule at 2.
    const Rodape r = MontaRodape(*rodape, VarianteRodape::D, {.topo = 8});
    rodape->height = 8 + r.altura;
}

void TfrmRelAniversarios::MontaDetalhe()
{
    const double largura = QuickRep1.page.printableRect().width();
    rpt::Band* band = QuickRep1.addBand(rpt::BandType::Detail, QStringLiteral("QRBand2"), kLinha + 2);
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand2BeforePrint(); };
    const double meio = (largura - kData) / 2;
    // The name stops 4 short of the date column, leaving a gap.
    band->addDataText(QStringLiteral("QRDBText1"), QRectF(0, 1, meio - 4, kLinha), consulta_.data(),
                      QStringLiteral("nome"))
        ->font = verdana(8);
    rpt::DataText* nascimento =
        band->addDataText(QStringLiteral("QRDBText2"), QRectF(meio, 1, kData, kLinha), [this]() -> QString {
            // No text for a missing, closed or empty query or a null date; otherwise the date as
            // dd/MM/yyyy.
            if (!consulta_ || !consulta_->isActive() || consulta_->isEmpty())
                return {};
            ds::Field* f = consulta_->fieldByName(QStringLiteral("dtnascimento"));
            return f->isNull() ? QString() : f->asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        });
    nascimento->font = verdana(8);
    nascimento->alignment = Qt::AlignRight | Qt::AlignTop;
    // The age is a plain label, written per row by QRBand2BeforePrint.
    rpt::Label* idade =
        band->addLabel(QStringLiteral("QRLabel1"), QRectF(largura - kData, 1, kData, kLinha), {});
    idade->font = verdana(8);
    idade->alignment = Qt::AlignRight | Qt::AlignTop;
}

void TfrmRelAniversarios::QRBand1BeforePrint()
{
    CarregaBrasaoClube(*QuickRep1.find<rpt::Picture>(QStringLiteral("imgBrasao")));
    // The month reaches the heading only here, just before the title prints.
    QuickRep1.find<rpt::Label>(QStringLiteral("QRLabel7"))->caption = mes_;
}

void TfrmRelAniversarios::QRBand2BeforePrint()
{
    rpt::Label* idade = QuickRep1.find<rpt::Label>(QStringLiteral("QRLabel1"));
    // Cleared first, so a row without a birth date never shows the previous row's age.
    idade->caption.clear();
    if (!consulta_ || !consulta_->isActive() || consulta_->isEmpty())
        return;
    ds::Field* nascimento = consulta_->fieldByName(QStringLiteral("dtnascimento"));
    if (nascimento->isNull())
        return;
    // Every row measures against the same context date, so ages stay consistent across the whole
    // printout.
    idade->caption =
        QString::number(CalculaIdade(QuickRep1.context().now.date(), nascimento->asDateTime().date()));
}

void TfrmRelAniversarios::Visualizar()
{
    AbreRelatorio(QuickRep1);
}
