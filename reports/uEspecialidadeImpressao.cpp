/*
 * Builds one member's specialty list over DM->DesbravadorEspecialidade without moving that
 * dataset's cursor. A LinhasSemMoverCursor is given to the report as its row source and walks the
 * rows by position through ds::RowPeek objects. The constructor lays out four bands: a page header
 * with the club header, the member's photo and fields bound to DM->Desbravador; a numbered detail
 * line; an empty summary; and a page footer. The page header's handler loads the photo and crest
 * each time it prints. Visualizar drops the last peek when the preview ends, whether it returns or
 * throws, so the bound fields read the current row again.
 */
#include "reports/uEspecialidadeImpressao.h"

#include "data/uTabelas.h"
#include "platform/report/Fonts.h"
#include "platform/report/TextLayout.h"
#include "reports/RelatorioComum.h"

#include <QPointer>

// The rows of a dataset read one by one without moving its cursor: the calling screen's list and
// its current row stay as they were, and no event of the dataset runs while the report renders.
class LinhasSemMoverCursor : public rpt::RowSource {
  public:
    // The QPointer becomes null if the dataset is destroyed, and le then yields no row, which ends
    // the list.
    explicit LinhasSemMoverCursor(ds::DataSet* dataSet) : dataSet_(dataSet) {}

    // Rows are counted from 1.
    void first() override
    {
        solta();
        linha_ = 1;
        le();
    }
    void next() override
    {
        solta();
        ++linha_;
        le();
    }
    // End of rows means no peek is held. That happens past the last row, on an inactive or missing
    // dataset, or after an invalid peek.
    bool eof() const override { return !peek_; }
    // The fields read the current row again.
    void solta() { peek_.reset(); }

  private:
    void le()
    {
        // With recordCount 3, rows 1 to 3 each get a peek, and the fourth next() leaves none,
        // which is eof.
        if (!dataSet_ || !dataSet_->isActive() || linha_ > dataSet_->recordCount())
            return;
        peek_ = std::make_unique<ds::RowPeek>(*dataSet_, linha_);
        // An invalid peek ends the list at that row rather than skipping to the next one.
        if (!peek_->isValid())
            peek_.reset();
    }

    QPointer<ds::DataSet> dataSet_;
    int linha_ = 0;
    std::unique_ptr<ds::RowPeek> peek_;
};

namespace {

// Every data field in this report uses Verdana 8.
rpt::DataText* campo(rpt::Band& band, const QString& nome, const QRectF& r, ds::DataSet* origem,
                     const QString& coluna)
{
    rpt::DataText* t = band.addDataText(nome, r, origem, coluna);
    t->font = verdana(8);
    return t;
}

// Columns of the list, shared by the titles and the detail lines.
constexpr double kXNumero = 0;
constexpr double kXEspecialidade = 30;
constexpr double kXInicio = 470;
constexpr double kXInvestidura = 590;
constexpr double kFoto = 120;

} // namespace

// The row source is shared because the report holds it through setRows while Visualizar still
// needs it to drop the last peek.
TfrmEspecialidadeImpressao::TfrmEspecialidadeImpressao()
    : QR(QStringLiteral("QR")), linhas_(std::make_shared<LinhasSemMoverCursor>(DM->DesbravadorEspecialidade))
{
    QR.title = QStringLiteral("Ficha Desbravador");
    QR.setRows(linhas_);
    MontaCabecalho();
    MontaDetalhe();
    MontaResumo();
    MontaRodape();
}

TfrmEspecialidadeImpressao::~TfrmEspecialidadeImpressao() = default;

void TfrmEspecialidadeImpressao::MontaCabecalho()
{
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 0);
    band->beforePrint = [this](rpt::Band&, bool&) { PageHeaderBand1BeforePrint(); };

    const CabecalhoClube clube = MontaCabecalhoClube(*band);

    // The member's photo at the right, in a square frame.
    const QRectF foto(largura - kFoto - 1, 0, kFoto, kFoto);
    // The club header is kept 11 points left of the photo: 1 point for the frame and 10 of gap.
    LimitaCabecalhoClube(clube, foto.left() - 11);
    // The frame is 1 point larger on each side and has no fill, so the photo shows through.
    rpt::Shape* moldura = band->addShape(QStringLiteral("shFotoDesbravador"), foto.adjusted(-1, -1, 1, 1));
    moldura->brushStyle = Qt::NoBrush;
    band->addPicture(QStringLiteral("imgDesbravador"), foto);

    // The member's identification, two items a line.
    const QFont fonteRotulo = verdana(8, true);
    const double alturaLinha = rpt::lineHeight(verdana(8)) + 2;
    // The identification lines start 10 points below the taller of the club header and the photo.
    double y = std::max(clube.altura, kFoto) + 10;
    struct Item {
        const char* rotulo;
        const char* legenda;
        const char* valor;
        const char* coluna;
    };
    // Each inner pair prints on one line, each item in its own half of the page width, with fields
    // bound to DM->Desbravador.
    const Item itens[][2] = {
        {{"lbCodigo", "Código:", "txtCodigo", "idDesbravador"}, {"lbNome", "Nome:", "txtNome", "Nome"}},
        {{"lbNascimento", "Data Nascimento:", "txtNascimento", "dtNascimento"},
         {"lbTelefone", "Telefone:", "txtTelefone", "Telefone"}},
        {{"lbUnidade", "Unidade:", "txtUnidade", "lkUnidade"},
         {"lbFuncaoUnidade", "Função na Unidade:", "txtFuncaoUnidade", "lkFuncaoUnidade"}},
    };
    for (const auto& linha : itens) {
        double x = 0;
        for (const Item& item : linha) {
            const QString legenda = QString::fromUtf8(item.legenda);
            // The legend is measured so its value starts right after it. For example, with a page
            // width of 760 and a legend of 60, the value is 380 - 60 - 10 = 310 wide.
            const double larguraLegenda = rpt::textWidth(legenda, fonteRotulo) + 6;
            rotulo(*band, QString::fromUtf8(item.rotulo), QRectF(x, y, larguraLegenda, alturaLinha), legenda,
                   fonteRotulo);
            campo(*band, QString::fromUtf8(item.valor),
                  QRectF(x + larguraLegenda, y, largura / 2 - larguraLegenda - 10, alturaLinha),
                  DM->Desbravador, QString::fromUtf8(item.coluna));
            x += largura / 2;
        }
        y += alturaLinha;
    }

    // The list's title and its column titles.
    y += 10;
    const QFont fonteTitulo = verdana(11, true);
    rotulo(*band, QStringLiteral("lbTitulo"), QRectF(0, y, largura, rpt::lineHeight(fonteTitulo)),
           QStringLiteral("LISTA DE ESPECIALIDADES"), fonteTitulo)
        ->alignment = Qt::AlignHCenter | Qt::AlignTop;
    y += rpt::lineHeight(fonteTitulo) + 8;
    // The column titles are two points taller than the bold Verdana 8 line.
    const double alturaTitulo = rpt::lineHeight(fonteRotulo) + 2;
    rotulo(*band, QStringLiteral("lbColEspecialidade"),
           QRectF(kXEspecialidade, y, kXInicio - kXEspecialidade - 10, alturaTitulo),
           QStringLiteral("Especialidade"), fonteRotulo);
    rotulo(*band, QStringLiteral("lbColInicio"),
           QRectF(kXInicio, y, kXInvestidura - kXInicio - 10, alturaTitulo), QStringLiteral("Data de Início"),
           fonteRotulo);
    rotulo(*band, QStringLiteral("lbColInvestidura"),
           QRectF(kXInvestidura, y, largura - kXInvestidura, alturaTitulo),
           QStringLiteral("Data Investidura"), fonteRotulo);
    y += alturaTitulo;
    band->addShape(QStringLiteral("shColunas"), QRectF(0, y, largura, 1), rpt::ShapeType::HorizontalLine);
    // The header ends 4 points below the rule under the column titles.
    band->height = y + 4;
}

void TfrmEspecialidadeImpressao::MontaDetalhe()
{
    const double largura = QR.page.printableRect().width();
    const QFont fonte = verdana(8);
    const double altura = rpt::lineHeight(fonte) + 3;
    // The detail band is one Verdana 8 line plus 3 points, and each field inside it is 2 points
    // shorter.
    rpt::Band* band = QR.addBand(rpt::BandType::Detail, QStringLiteral("DetailBand1"), altura);

    rpt::SystemData* numero =
        band->addSystemData(QStringLiteral("sdNumero"), QRectF(kXNumero, 1, kXEspecialidade - 6, altura - 2),
                            rpt::SystemDataKind::DetailNumber);
    numero->font = fonte;
    numero->alignment = Qt::AlignRight | Qt::AlignTop;
    // The fields are bound to the same dataset the row source walks, so they show the peeked row
    // while the report renders.
    ds::DataSet* linhas = DM->DesbravadorEspecialidade;
    campo(*band, QStringLiteral("txtEspecialidade"),
          QRectF(kXEspecialidade, 1, kXInicio - kXEspecialidade - 10, altura - 2), linhas,
          QStringLiteral("lkEspecialidade"));
    campo(*band, QStringLiteral("txtInicio"), QRectF(kXInicio, 1, kXInvestidura - kXInicio - 10, altura - 2),
          linhas, QStringLiteral("dtInicio"));
    campo(*band, QStringLiteral("txtInvestidura"),
          QRectF(kXInvestidura, 1, largura - kXInvestidura, altura - 2), linhas,
          QStringLiteral("dtInvestidura"));
}

void TfrmEspecialidadeImpressao::MontaResumo()
{
    // An empty summary band of height 0.
    QR.addBand(rpt::BandType::Summary, QStringLiteral("SummaryBand1"), 0);
}

void TfrmEspecialidadeImpressao::MontaRodape()
{
    rpt::Band* band = QR.addBand(rpt::BandType::PageFooter, QStringLiteral("PageFooterBand1"), 0);
    // The global MontaRodape is called explicitly, since the member function of the same name
    // would otherwise hide it.
    const Rodape rodape = ::MontaRodape(*band, VarianteRodape::B);
    band->height = rodape.altura + 2;
}

void TfrmEspecialidadeImpressao::PageHeaderBand1BeforePrint()
{
    // With no current member the key is empty; otherwise it is the id as displayed.
    const QString chave =
        DM->Desbravador->isEmpty() ? QString() : DM->DesbravadoridDesbravador->displayText();
    CarregaFotoDesbravador(*QR.find<rpt::Picture>(QStringLiteral("imgDesbravador")), chave);
    CarregaBrasaoClube(*QR.find<rpt::Picture>(QStringLiteral("imgBrasao")));
}

void TfrmEspecialidadeImpressao::Visualizar()
{
    // Drops the peek on both paths, so an exception from the preview does not leave a row held.
    try {
        AbreRelatorio(QR);
    } catch (...) {
        linhas_->solta();
        throw;
    }
    linhas_->solta();
}
