/*
 * Holds the pieces that every printout shares. AbreRelatorio rereads the changed tables, keeps the
 * shared views for as long as the report is open, and points the preview hook at
 * MostraPreviewPelaInterface before it renders, so each report is opened through it. The header,
 * crest, photo and footer functions only add controls to a band or fill pictures. The header's
 * texts read DM->Clube's current row when the band prints. The photo paths fall back to a
 * placeholder file when the member's or the activity's own file does not exist.
 */
#include "reports/RelatorioComum.h"

#include "data/uTabelas.h"
#include "platform/report/Fonts.h"
#include "platform/report/Pictures.h"
#include "platform/report/Preview.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/TextLayout.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SharedViews.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

// ---- Opening ----

void MostraPreviewPelaInterface(const rpt::PreviewRequest& request)
{
    // The preview window lives on this function's stack and showPreview gets only a pointer to it,
    // so the window is destroyed once showPreview returns. The window's parent is whatever window
    // is active at this moment. The title is set only when the report exists and has a title.
    rpt::PreviewWindow janela(request.report, ui::dialogs(), QApplication::activeWindow());
    if (request.report && !request.report->title.isEmpty())
        janela.setWindowTitle(request.report->title);
    ui::dialogs().showPreview(&janela);
}

void AbreRelatorio(rpt::Report& report)
{
    // A printout is of the file as it is now, whoever changed it since its datasets were read.
    if (DM)
        DM->LeTabelasAlteradas();
    // What the printout narrows while it renders is the calling screen's again afterwards, and
    // every cursor its walk moved stands on its row again.
    const ui::ViewsKept mantidas = ui::keepSharedViews(ui::RowsKept::Always);
    // The hook is set again on every opening, before preview(), so the report shows this preview
    // window whatever hook was set before.
    rpt::setShowPreview(&MostraPreviewPelaInterface);
    report.preview();
}

// ---- Fonts and captions ----

QFont arial(double pontos, bool negrito, bool italico)
{
    return rpt::reportFont(QStringLiteral("Arial"), pontos, negrito, italico);
}

QFont verdana(double pontos, bool negrito, bool italico)
{
    return rpt::reportFont(QStringLiteral("Verdana"), pontos, negrito, italico);
}

rpt::Label* rotulo(rpt::Band& band, const QString& nome, const QRectF& r, const QString& texto,
                   const QFont& fonte, Qt::Alignment alinhamento)
{
    rpt::Label* l = band.addLabel(nome, r, texto);
    l->font = fonte;
    l->alignment = alinhamento;
    return l;
}

// ---- Club header ----

QList<CampoCabecalho> camposCabecalhoPadrao()
{
    // The order of this list is the order in which MontaCabecalhoClube prints the lines, top to
    // bottom.
    return {CampoCabecalho::Uniao, CampoCabecalho::Associacao, CampoCabecalho::Distrito,
            CampoCabecalho::Igreja, CampoCabecalho::Regiao};
}

QList<CampoCabecalho> camposCabecalhoReduzido()
{
    return {CampoCabecalho::Distrito, CampoCabecalho::Igreja};
}

QList<CampoCabecalho> camposCabecalhoSemIgreja()
{
    return {CampoCabecalho::Uniao, CampoCabecalho::Associacao, CampoCabecalho::Distrito,
            CampoCabecalho::Regiao};
}

namespace {

QString colunaDe(CampoCabecalho campo)
{
    // Each header field maps to its tb_clube column name. That name is both the field that is read
    // and the suffix of the control's name ("dbClube" plus the column). A value outside the enum
    // falls through to "".
    switch (campo) {
    case CampoCabecalho::Uniao:
        return QStringLiteral("Uniao");
    case CampoCabecalho::Associacao:
        return QStringLiteral("Associacao");
    case CampoCabecalho::Distrito:
        return QStringLiteral("Distrito");
    case CampoCabecalho::Igreja:
        return QStringLiteral("Igreja");
    case CampoCabecalho::Regiao:
        return QStringLiteral("Regiao");
    }
    return {};
}

} // namespace

CabecalhoClube MontaCabecalhoClube(rpt::Band& band, const QList<CampoCabecalho>& campos,
                                   const QPointF& origem, const QSizeF& brasao)
{
    CabecalhoClube c;
    // The texts start 10 units to the right of the crest and have a fixed width of 520, whatever
    // the page's width is. LimitaCabecalhoClube is what cuts them back.
    const double x = origem.x() + brasao.width() + 10;
    const double largura = 520;
    double y = origem.y();

    c.imgBrasao = band.addPicture(QStringLiteral("imgBrasao"), QRectF(origem, brasao));

    const QFont fonteTitulo = rpt::reportFont(QStringLiteral("Verdana"), 10, true);
    c.titulo = band.addLabel(QStringLiteral("lbClubeDesbravadores"),
                             QRectF(x, y, largura, rpt::lineHeight(fonteTitulo)),
                             QStringLiteral("Clube de Desbravadores"));
    c.titulo->font = fonteTitulo;
    // Each text moves y down by its own font's line height: 10 points for the title, 13 for the
    // name and 8 for each field line.
    y += rpt::lineHeight(fonteTitulo);

    const QFont fonteNome = rpt::reportFont(QStringLiteral("Verdana"), 13, true);
    c.nome =
        band.addDataText(QStringLiteral("dbClubeNome"), QRectF(x, y, largura, rpt::lineHeight(fonteNome)),
                         DM->Clube, QStringLiteral("Nome"));
    c.nome->font = fonteNome;
    y += rpt::lineHeight(fonteNome);

    const QFont fonteLinha = rpt::reportFont(QStringLiteral("Verdana"), 8);
    const double alturaLinha = rpt::lineHeight(fonteLinha);
    for (CampoCabecalho campo : campos) {
        const QString coluna = colunaDe(campo);
        auto* linha = band.addDataText(QStringLiteral("dbClube") + coluna, QRectF(x, y, largura, alturaLinha),
                                       DM->Clube, coluna);
        linha->font = fonteLinha;
        c.linhas.append(linha);
        y += alturaLinha;
    }
    // The header is as tall as the taller of the texts and the crest. With the default crest, 100
    // units high at y 0, texts that total 80 units give a height of 100.
    c.altura = std::max(y, origem.y() + brasao.height()) - origem.y();
    return c;
}

void LimitaCabecalhoClube(const CabecalhoClube& cabecalho, double direita)
{
    // The title and the name enter the list as TextControl pointers together with the field lines.
    // Null entries are skipped.
    QList<rpt::TextControl*> textos = {cabecalho.titulo, cabecalho.nome};
    for (rpt::DataText* linha : cabecalho.linhas)
        textos.append(linha);
    for (rpt::TextControl* t : textos) {
        if (t && t->rect.right() > direita)
            t->rect.setRight(std::max(t->rect.left(), direita));
    }
}

void CarregaBrasaoClube(rpt::Picture& imgBrasao)
{
    // The crest is read only when DM exists, has a club dataset and that dataset has rows.
    // Otherwise the bytes are empty, and the picture is cleared.
    const QByteArray bytes =
        DM && DM->Clube && !DM->Clube->isEmpty() ? DM->ClubeBrasaoClube->asBytes() : QByteArray();
    if (bytes.isEmpty()) {
        imgBrasao.clear();
        return;
    }
    // A crest that cannot be read decodes as none: no message, the picture left as it was.
    const QImage imagem = rpt::decodeJpeg(bytes);
    // A decode that fails keeps whatever image the picture already held, which may be the crest
    // from an earlier render.
    if (!imagem.isNull())
        imgBrasao.image = imagem;
}

// ---- Photos ----

namespace {

QString escolheArquivo(const QString& arquivo, const QString& substituto)
{
    // Only the chosen file's existence is checked here. The placeholder file is returned without
    // checking that it exists.
    return QFileInfo::exists(arquivo) ? arquivo : substituto;
}

} // namespace

QString CaminhoFotoDesbravador(const QString& chave)
{
    // CaminhoSistema is joined to "img/dbv/" without a separator, so it must already end in one.
    return escolheArquivo(CaminhoSistema + QStringLiteral("img/dbv/") + chave + QStringLiteral(".jpg"),
                          CaminhoSistema + QStringLiteral("img/dbv/semfoto.jpg"));
}

QString CaminhoFotoAtividade(const QString& chave, int n)
{
    // For example, key "12" with n 2 gives img/atv/ATV12_2.jpg under CaminhoSistema.
    return escolheArquivo(CaminhoSistema + QStringLiteral("img/atv/ATV") + chave +
                              QStringLiteral("_%1.jpg").arg(n),
                          CaminhoSistema + QStringLiteral("img/atv/sem_foto_atividade.jpg"));
}

void CarregaFotoDesbravador(rpt::Picture& imagem, const QString& chave)
{
    imagem.loadFile(CaminhoFotoDesbravador(chave));
}

void CarregaFotoDesbravador(ui::Picture& imagem, const QString& chave)
{
    QFile arquivo(CaminhoFotoDesbravador(chave));
    // If the file cannot be opened or its bytes do not decode, the result is a null image, which
    // leaves the widget with an empty pixmap.
    const QImage foto = arquivo.open(QIODevice::ReadOnly) ? rpt::decodePicture(arquivo.readAll()) : QImage();
    imagem.setPixmap(foto.isNull() ? QPixmap() : QPixmap::fromImage(foto));
}

void CarregaFotosAtividade(rpt::Picture& foto1, rpt::Picture& foto2, rpt::Picture& foto3,
                           const QString& chave)
{
    rpt::Picture* fotos[] = {&foto1, &foto2, &foto3};
    // Photo n, from 1 to 3, goes into fotos[n - 1], so foto1 gets the file with suffix _1.
    for (int n = 1; n <= 3; ++n)
        fotos[n - 1]->loadFile(CaminhoFotoAtividade(chave, n));
}

// ---- Footers ----

namespace {

const QColor kCinza(128, 128, 128);

} // namespace

Rodape MontaRodape(rpt::Band& band, VarianteRodape variante, const OpcoesRodape& opcoes)
{
    Rodape r;
    // Variant E returns a Rodape with a height of 0 and all its pointers null.
    if (variante == VarianteRodape::E)
        return r;

    const double largura = band.report()->page.printableRect().width();
    // The text block is 240 units wide. A, B and D put it at the right edge, F puts it at the
    // left, and C uses the full width with centred text.
    const double larguraBloco = 240;
    double y = opcoes.topo;

    // This adds the top rule at the current y and moves y down 3 units. Only B, C and F call it,
    // and each calls it once, before its texts, so r.linha holds that footer's single rule.
    auto regra = [&](Qt::PenStyle estilo) {
        r.linha = band.addShape(QStringLiteral("shRodapeLinha"), QRectF(0, y, largura, 1),
                                rpt::ShapeType::HorizontalLine);
        r.linha->penStyle = estilo;
        y += 3;
    };

    QFont fonte;
    QColor cor = Qt::black;
    QRectF bloco;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop;
    QString primeira;
    QString prefixo;

    switch (variante) {
    case VarianteRodape::A:
        fonte = rpt::reportFont(QStringLiteral("Times New Roman"), 8, false, true);
        cor = kCinza;
        // In bloco only the left edge and the width are used; the texts' own y and height come
        // from y and the line height.
        bloco = QRectF(largura - larguraBloco, 0, larguraBloco, 0);
        if (opcoes.alinharDireita)
            alinhamento = Qt::AlignRight | Qt::AlignTop;
        primeira = QStringLiteral("QVT - Veredalta");
        prefixo = QStringLiteral("Relatório gerado em ");
        break;
    case VarianteRodape::B:
        regra(Qt::SolidLine);
        fonte = rpt::reportFont(QStringLiteral("Verdana"), 7, false, true);
        bloco = QRectF(largura - larguraBloco, 0, larguraBloco, 0);
        primeira = QStringLiteral("QVT - Trilhamar");
        prefixo = QStringLiteral("Gerado em ");
        break;
    case VarianteRodape::C:
        regra(Qt::DotLine);
        fonte = rpt::reportFont(QStringLiteral("Times New Roman"), 8, false, true);
        cor = kCinza;
        bloco = QRectF(0, 0, largura, 0);
        alinhamento = Qt::AlignHCenter | Qt::AlignTop;
        prefixo = QStringLiteral("Relatório gerado pelo Trilhamar (QVT) em ");
        break;
    case VarianteRodape::D:
        fonte = rpt::reportFont(QStringLiteral("Verdana"), 7, false, true);
        bloco = QRectF(largura - larguraBloco, 0, larguraBloco, 0);
        // A trailing space is added only if textoD lacks one, so the date that follows never
        // touches the text. The default "Relatório gerado em" gets the space.
        prefixo = opcoes.textoD.endsWith(QLatin1Char(' ')) ? opcoes.textoD : opcoes.textoD + QLatin1Char(' ');
        break;
    case VarianteRodape::F:
        regra(Qt::SolidLine);
        fonte = rpt::reportFont(QStringLiteral("Verdana"), 7, false, true);
        bloco = QRectF(0, 0, larguraBloco, 0);
        primeira = QStringLiteral("QVT - Trilhamar");
        prefixo = QStringLiteral("Relatório emitido em ");
        break;
    case VarianteRodape::E:
        break;
    }

    const double alturaLinha = rpt::lineHeight(fonte);
    auto estilo = [&](rpt::TextControl* t) {
        t->font = fonte;
        t->color = cor;
        t->alignment = alinhamento;
    };
    // Variants C and D set no first line, so they print only the line with the generation date and
    // time.
    if (!primeira.isEmpty()) {
        r.sistema = band.addLabel(QStringLiteral("lbRodapeSistema"),
                                  QRectF(bloco.left(), y, bloco.width(), alturaLinha), primeira);
        estilo(r.sistema);
        y += alturaLinha;
    }
    r.geradoEm = band.addSystemData(QStringLiteral("sdRodapeGeradoEm"),
                                    QRectF(bloco.left(), y, bloco.width(), alturaLinha),
                                    rpt::SystemDataKind::DateTime, prefixo);
    estilo(r.geradoEm);
    y += alturaLinha;
    // The height is measured from opcoes.topo. For example, B with a 7-point line height h gives 3
    // + 2h.
    r.altura = y - opcoes.topo;
    return r;
}

// ---- Yes/no words ----

QString SimNao(bool valor)
{
    return valor ? QStringLiteral("Sim") : QStringLiteral("Não");
}

QString SimNaoMaiusculo(bool valor)
{
    return valor ? QStringLiteral("SIM") : QStringLiteral("NÃO");
}
