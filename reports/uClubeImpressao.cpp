/*
 * Builds the club registration sheet as a report laid out in code: a page header with the emblem,
 * the titles and the crest, then a detail band followed by a chain of child bands, each one framed
 * box of caption and value pairs drawn by montaCaixa, and then a summary band with two signature
 * lines and the footer. Box values are fields of DM->Clube or DM->Desbravador, the print date, or
 * labels that start as "-" and are filled by the before-print handlers. The handlers read single
 * values through the one shared Query, one statement after another. The director box filters
 * DM->Desbravador, and QRAfterPreview turns that filtering off again.
 */
#include "reports/uClubeImpressao.h"

#include "data/uTabelas.h"
#include "platform/report/Fonts.h"
#include "platform/report/TextLayout.h"
#include "reports/EmblemaFixo.h"
#include "reports/RelatorioComum.h"

namespace {

// Height of one caption/value row; a box with n rows is 2 * kMargem + n * kLinha tall.
constexpr double kLinha = 17;
constexpr double kMargem = 6;
constexpr double kEspaco = 6; // between two boxes

// Where a value comes from.
struct Valor {
    // Campo binds a dataset column, Calculado starts as a "-" label that a handler overwrites by
    // name, and DataImpressao prints the date when the report runs.
    enum Tipo { Campo, Calculado, DataImpressao } tipo = Campo;
    ds::DataSet* origem = nullptr;
    const char* campo = nullptr;
};

Valor campo(ds::DataSet* origem, const char* nome)
{
    return {Valor::Campo, origem, nome};
}
Valor calculado()
{
    return {Valor::Calculado, nullptr, nullptr};
}
Valor dataImpressao()
{
    return {Valor::DataImpressao, nullptr, nullptr};
}

// One caption and its value; coluna 0 is the left half of the box, 1 the right half, -1 the
// whole width.
struct Item {
    int linha;
    int coluna;
    const char* legenda;
    const char* nome; // the value's control
    Valor valor;
};

// A framed box filling a band: its items, in rows, captions bold and values plain.
void montaCaixa(rpt::Band& band, const QString& moldura, const std::vector<Item>& itens, double topo = 0)
{
    const double largura = band.report()->page.printableRect().width();
    int linhas = 0;
    for (const Item& i : itens) {
        const double x = i.coluna == 1 ? largura / 2 + kMargem : kMargem;
        const double fim = i.coluna == 0 ? largura / 2 - kMargem : largura - kMargem;
        const double y = topo + kMargem + i.linha * kLinha;
        const QString legenda = QString::fromUtf8(i.legenda);
        const double larguraLegenda = rpt::textWidth(legenda, arial(8, true)) + 6;
        band.addLabel(QStringLiteral("lb") + QString::fromUtf8(i.nome), QRectF(x, y, larguraLegenda, kLinha),
                      legenda)
            ->font = arial(8, true);
        const QRectF lugar(x + larguraLegenda, y, fim - x - larguraLegenda, kLinha);
        const QString nome = QString::fromUtf8(i.nome);
        rpt::TextControl* texto = nullptr;
        switch (i.valor.tipo) {
        case Valor::Campo:
            texto = band.addDataText(nome, lugar, i.valor.origem, QString::fromUtf8(i.valor.campo));
            break;
        case Valor::Calculado:
            texto = band.addLabel(nome, lugar, QStringLiteral("-"));
            break;
        case Valor::DataImpressao:
            texto = band.addSystemData(nome, lugar, rpt::SystemDataKind::Date);
            break;
        }
        // Applies to all three kinds of value, so every value prints in plain 8-point type and
        // every caption in bold.
        texto->font = arial(8);
        // The box is as tall as its highest row index plus one. Rows left empty still count, so
        // the correspondence box keeps row 0 free for its title label.
        linhas = std::max(linhas, i.linha + 1);
    }
    // Example: the club box uses rows 0 to 4, so linhas is 5, the height is 12 + 85 = 97 and the
    // band height is topo + 103.
    const double altura = 2 * kMargem + linhas * kLinha;
    rpt::Shape* s = band.addShape(moldura, QRectF(0, topo, largura, altura));
    // The box is drawn as an outline only, with no fill.
    s->brushStyle = Qt::NoBrush;
    band.height = topo + altura + kEspaco;
}

} // namespace

// Query shares DM's connection, so the counts and names come from the same database as the
// datasets.
TfrmClubeImpressao::TfrmClubeImpressao() : QR(QStringLiteral("QR")), Query(*DM->Conexao)
{
    QR.title = QStringLiteral("Ficha Cadastral do Clube");
    // The detail band and its chained child boxes print for the rows of DM->Clube.
    QR.setDataSet(DM->Clube);
    MontaCabecalho();
    MontaCaixas();
    MontaFechamento();
    // On a normal close, the report calls this to drop the member filter. Visualizar calls it
    // itself when rendering throws.
    QR.afterPreview = [this](rpt::Report&) { QRAfterPreview(); };
}

void TfrmClubeImpressao::MontaCabecalho()
{
    const double largura = QR.page.printableRect().width();
    // Header band 112 high. The titles are centred in the width left after 120 on each side,
    // between the emblem at the left and the stretched crest at the right.
    rpt::Band* band = QR.addBand(rpt::BandType::PageHeader, QStringLiteral("QRBand1"), 112);
    // The crest image is not set here; it is loaded by name each time the header prints.
    band->beforePrint = [this](rpt::Band&, bool&) { QRBand1BeforePrint(); };
    band->addPicture(QStringLiteral("QRImage1"), QRectF(0, 0, 91, 100))->image = EmblemaFixo();
    const double meio = 100;
    const double larguraTitulo = largura - 2 * meio - 40;
    rpt::Label* ministerio =
        band->addLabel(QStringLiteral("QRLabel1"), QRectF(meio + 20, 22, larguraTitulo, 26),
                       QStringLiteral("MINISTÉRIO JOVEM"));
    ministerio->font = arial(16, true);
    ministerio->alignment = Qt::AlignHCenter | Qt::AlignTop;
    rpt::Label* ficha = band->addLabel(QStringLiteral("QRLabel2"), QRectF(meio + 20, 54, larguraTitulo, 24),
                                       QStringLiteral("FICHA DE CADASTRO DO CLUBE"));
    ficha->font = arial(14, true);
    ficha->alignment = Qt::AlignHCenter | Qt::AlignTop;
    rpt::Picture* brasao = band->addPicture(QStringLiteral("imgBrasao"), QRectF(largura - 130, 0, 130, 100));
    brasao->stretch = true;
}

void TfrmClubeImpressao::MontaCaixas()
{
    ds::DataSet* clube = DM->Clube;
    ds::DataSet* membro = DM->Desbravador;

    // All bands get height 0 here, and montaCaixa sets each one's height from its rows. The boxes
    // print in chain order: club, elder, board, correspondence, numbers.
    rpt::Band* band = QR.addBand(rpt::BandType::Detail, QStringLiteral("QRBand2"), 0);
    montaCaixa(*band, QStringLiteral("QRShapeClube"),
               {{0, -1, "CLUBE:", "QRClubeNome", campo(clube, "Nome")},
                {1, 0, "REGIÃO:", "QRClubeRegiao", campo(clube, "Regiao")},
                {1, 1, "REGIONAL:", "QRClubeRegional", campo(clube, "Regional")},
                {2, 0, "DISTRITO:", "QRClubeDistrito", campo(clube, "Distrito")},
                {2, 1, "IGREJA:", "QRClubeIgreja", campo(clube, "Igreja")},
                {3, -1, "PASTOR:", "QRClubePastor", campo(clube, "Pastor")},
                {4, 0, "CIDADE:", "QRClubeCidade", campo(clube, "lkCidadeClube")},
                {4, 1, "ESTADO:", "QRClubeEstado", campo(clube, "lkUFcidadeClube")}});

    rpt::Band* anciao = band->addChild(QStringLiteral("QRChildAnciao"), 0);
    montaCaixa(*anciao, QStringLiteral("QRShapeAnciao"),
               {{0, -1, "ANCIÃO RESPONSÁVEL:", "QRAnciaoNome", campo(clube, "AnciaoResponsavel")},
                {1, 0, "TEL. RESIDENCIAL:", "QRAnciaoTelResidencia", campo(clube, "AnciaoTelResidencia")},
                {1, 1, "TEL. COMERCIAL:", "QRAnciaoTelComercial", campo(clube, "AnciaoTelComercial")},
                {2, 0, "TEL. CELULAR:", "QRAnciaoTelCelular", campo(clube, "AnciaoTelCelular")},
                {2, 1, "E-MAIL:", "QRAnciaoEmail", campo(clube, "AnciaoEmail")}});

    rpt::Band* diretoria = anciao->addChild(QStringLiteral("QRChildDiretoria"), 0);
    // The board box is bound to DM->Desbravador. The fields show the director only because this
    // handler filters that dataset to the director's row before the band prints.
    diretoria->beforePrint = [this](rpt::Band&, bool&) { QRChildDiretoriaBeforePrint(); };
    montaCaixa(*diretoria, QStringLiteral("QRShapeDiretoria"),
               {{0, -1, "DIRETOR(A):", "QRDiretorNome", campo(membro, "Nome")},
                {1, 0, "TEL. RESIDENCIAL:", "QRDiretorTelResidencial", campo(membro, "telresidencial")},
                {1, 1, "TEL. COMERCIAL:", "QRDiretorTelComercial", campo(membro, "telcomercial")},
                {2, 0, "TEL. CELULAR:", "QRDiretorCelular", campo(membro, "Telefone")},
                {2, 1, "E-MAIL:", "QRDiretorEmail", campo(membro, "email")},
                {3, -1, "DATA DE NASCIMENTO:", "QRDiretorNascimento", campo(membro, "dtNascimento")},
                {4, -1, "DIRETOR ASSOCIADO:", "QRDiretorAssociado", calculado()},
                {5, -1, "DIRETORA ASSOCIADA:", "QRDiretoraAssociada", calculado()}});

    rpt::Band* correspondencia = diretoria->addChild(QStringLiteral("QRChildCorrespondencia"), 0);
    // The title label shares row 0's position (kMargem, kMargem) inside the box, which is why the
    // box's items start at row 1.
    rpt::Label* titulo =
        correspondencia->addLabel(QStringLiteral("lbCorrespondencia"), QRectF(kMargem, kMargem, 300, kLinha),
                                  QStringLiteral("CORRESPONDÊNCIA"));
    titulo->font = arial(9, true);
    montaCaixa(*correspondencia, QStringLiteral("QRShapeCorrespondencia"),
               {{1, -1, "RESPONSÁVEL:", "QRCorResponsavel", campo(clube, "CorResponsavel")},
                {2, -1, "ENDEREÇO:", "QRCorEndereco", campo(clube, "CorEndereco")},
                {3, 0, "BAIRRO:", "QRCorBairro", campo(clube, "CorBairro")},
                {3, 1, "COMPLEMENTO:", "QRCorComplemento", campo(clube, "CorComplemento")},
                {4, 0, "TEL. RESIDENCIAL:", "QRCorTelResidencial", campo(clube, "CorTelResidencial")},
                {4, 1, "TEL. CELULAR:", "QRCorCelular", campo(clube, "CorCelular")},
                {5, 0, "CEP:", "QRCorCEP", campo(clube, "CorCEP")},
                {5, 1, "CIDADE:", "QRCorCidade", campo(clube, "lkCorCidade")},
                {6, 0, "ESTADO:", "QRCorUF", campo(clube, "lkCorUF")},
                {6, 1, "E-MAIL:", "QRCorEmail", campo(clube, "CorEmail")}});

    rpt::Band* numeros = correspondencia->addChild(QStringLiteral("QRChildNumeros"), 0);
    // Every calculado() item in this box gets its caption from this handler. The founding date,
    // meeting days and seat come from the club row, and the registration date is the print date.
    numeros->beforePrint = [this](rpt::Band&, bool&) { QRChildNumerosBeforePrint(); };
    montaCaixa(*numeros, QStringLiteral("QRShapeNumeros"),
               {{0, 0, "Nº DESBRAVADORES:", "QRNumDesbravadores", calculado()},
                {0, 1, "Nº LÍDERES INVESTIDOS:", "QRNumLideres", calculado()},
                {1, -1, "Nº LÍDERES MÁSTER INVESTIDOS:", "QRNumLideresMaster", calculado()},
                {2, -1, "Nº LÍDERES MÁSTER AVANÇADO INVESTIDOS:", "QRNumLideresMasterAvancado", calculado()},
                {3, 0, "Nº UNIDADES MASCULINAS:", "QRNumUnidadesMasculinas", calculado()},
                {3, 1, "Nº UNIDADES FEMENINAS:", "QRNumUnidadesFemininas", calculado()},
                {4, 0, "DATA FUNDAÇÃO DO CLUBE:", "QRDataFundacao", campo(clube, "DataFundacaoClube")},
                {4, 1, "DATA DESTE CADASTRO:", "QRDataCadastro", dataImpressao()},
                {5, -1, "TEM SEDE PRÓPRIA?", "QRSedePropria", calculado()},
                {6, -1, "DIAS E HORÁRIOS DE REUNIÕES:", "QRDiaReunioes", campo(clube, "DiaReunioes")},
                {7, -1, "LOCAL DAS REUNIÕES:", "QRSede", campo(clube, "Sede")}});
}

void TfrmClubeImpressao::MontaFechamento()
{
    // Both signature lines are 300 wide at y 48. The left one starts at x 20, and the right one
    // ends 20 short of the printable width.
    const double largura = QR.page.printableRect().width();
    rpt::Band* band = QR.addBand(rpt::BandType::Summary, QStringLiteral("QRBand3"), 0);
    const double linha = 48;
    const struct {
        const char* nome;
        const char* legenda;
        double x;
    } assinaturas[] = {{"Diretor", "Assinatura do Diretor(a)", 20},
                       {"Regional", "Assinatura do Regional ou Pastor ou Ancião", largura - 320}};
    for (const auto& a : assinaturas) {
        band->addShape(QStringLiteral("shAssinatura") + QString::fromUtf8(a.nome), QRectF(a.x, linha, 300, 1),
                       rpt::ShapeType::HorizontalLine);
        rpt::Label* l = band->addLabel(QStringLiteral("lbAssinatura") + QString::fromUtf8(a.nome),
                                       QRectF(a.x, linha + 4, 300, 14), QString::fromUtf8(a.legenda));
        l->font = arial(8);
        l->alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    // The footer starts 28 below the lines, so the band height adds the footer's own height to
    // that offset.
    const Rodape rodape = MontaRodape(*band, VarianteRodape::A, {.topo = linha + 28});
    band->height = linha + 28 + rodape.altura;
}

// ---- Handlers ----

void TfrmClubeImpressao::QRBand1BeforePrint()
{
    CarregaBrasaoClube(*QR.find<rpt::Picture>(QStringLiteral("imgBrasao")));
}

void TfrmClubeImpressao::QRChildDiretoriaBeforePrint()
{
    // Empty text when no member has idFuncaoClube 8. With several such members, only the first row
    // returned is used.
    const QString diretor =
        ValorUnico(QStringLiteral("SELECT idDesbravador FROM main.tb_desbravador WHERE idFuncaoClube = 8"));
    if (!DM->Desbravador->isEmpty()) {
        const bool haDiretor = !diretor.isEmpty();
        if (haDiretor) {
            DM->Desbravador->setFiltered(false);
            // The id is parsed to a number and printed back, so the filter text holds only digits;
            // text that does not parse becomes 0. Filtering is switched off while the text is
            // replaced and on again afterwards.
            DM->Desbravador->setFilter(QStringLiteral("idDesbravador = ") +
                                       QString::number(diretor.toLongLong()));
            DM->Desbravador->setFiltered(true);
        }
        // Without a director these six fields are hidden and the dataset is left unfiltered. When
        // DM->Desbravador is empty, neither the filter nor the fields' enabled state is touched.
        for (const char* nome : {"QRDiretorNome", "QRDiretorTelResidencial", "QRDiretorTelComercial",
                                 "QRDiretorCelular", "QRDiretorEmail", "QRDiretorNascimento"})
            QR.control(QString::fromUtf8(nome))->enabled = haDiretor;
    }
    // Both associate captions take the first matching name, or stay empty when none matches, even
    // if the member dataset is empty.
    QR.find<rpt::Label>(QStringLiteral("QRDiretorAssociado"))->caption = ValorUnico(
        QStringLiteral("SELECT Nome FROM main.tb_desbravador WHERE idFuncaoClube = 9 AND sexo = 'M'"));
    QR.find<rpt::Label>(QStringLiteral("QRDiretoraAssociada"))->caption = ValorUnico(
        QStringLiteral("SELECT Nome FROM main.tb_desbravador WHERE idFuncaoClube = 9 AND sexo = 'F'"));
}

void TfrmClubeImpressao::QRChildNumerosBeforePrint()
{
    const struct {
        const char* nome;
        const char* sql;
    } contagens[] = {
        {"QRNumDesbravadores", "SELECT count(idDesbravador) FROM main.tb_desbravador WHERE ativo=true"},
        {"QRNumLideres",
         "SELECT count(idDesbravador) FROM main.tb_desbravador WHERE ativo=true AND idGraduacao = 3"},
        {"QRNumLideresMaster",
         "SELECT count(idDesbravador) FROM main.tb_desbravador WHERE ativo=true AND idGraduacao = 4"},
        {"QRNumLideresMasterAvancado",
         "SELECT count(idDesbravador) FROM main.tb_desbravador WHERE ativo=true AND idGraduacao = 5"},
        {"QRNumUnidadesMasculinas", "SELECT count(idUnidade) FROM main.tb_unidade WHERE Sexo = 'M'"},
        {"QRNumUnidadesFemininas", "SELECT count(idUnidade) FROM main.tb_unidade WHERE Sexo = 'F'"},
    };
    // Each count statement always returns one row, so each caption becomes a number, "0" when
    // nothing matches.
    for (const auto& c : contagens)
        QR.find<rpt::Label>(QString::fromUtf8(c.nome))->caption = ValorUnico(QString::fromUtf8(c.sql));
    // The empty check comes first, so the field is read only when there is a club row; with no row
    // the answer is the "no" text.
    const bool sede = !DM->Clube->isEmpty() && DM->ClubeTemSedePropria->asBoolean();
    QR.find<rpt::Label>(QStringLiteral("QRSedePropria"))->caption = SimNaoMaiusculo(sede);
}

void TfrmClubeImpressao::QRAfterPreview()
{
    // The director's filter text stays; only the filtering goes.
    DM->Desbravador->setFiltered(false);
}

void TfrmClubeImpressao::Visualizar()
{
    // The catch only rethrows after clearing the filter, so an error while rendering still leaves
    // DM->Desbravador unfiltered.
    try {
        AbreRelatorio(QR);
    } catch (...) {
        QRAfterPreview();
        throw;
    }
}

QString TfrmClubeImpressao::ValorUnico(const QString& sql)
{
    // The previous result is closed first because this one Query serves every handler in turn.
    Query.close();
    Query.clear();
    Query.setSql(sql);
    Query.open();
    // Only the first column of the first row counts. An empty result gives an empty QString, never
    // "-".
    return Query.isEmpty() ? QString() : db::valueToString(Query.rows().first().value(0));
}
