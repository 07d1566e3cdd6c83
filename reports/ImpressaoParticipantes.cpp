/*
 * Builds the layout pieces that the minutes and the event printouts place on a report band:
 * helpers that add a named text, frame or line, and text sources that read a dataset field. Each
 * text source returns a closure that reads the field when the band prints, not when it is laid
 * out, so it shows the row that is current at that moment. MontaBlocoEvento combines these helpers
 * with rotulo into one framed block of three rows and returns the block's height, so the caller
 * can place whatever comes below it.
 */
#include "reports/ImpressaoParticipantes.h"

#include "data/uTabelas.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/FieldFormat.h"
#include "platform/report/DataSetBinding.h"
#include "platform/report/Fonts.h"

namespace impressao {

rpt::DataText* valor(rpt::Band& band, const QString& nome, const QRectF& r, std::function<QString()> origem,
                     const QFont& fonte)
{
    rpt::DataText* t = band.addDataText(nome, r, std::move(origem));
    t->font = fonte;
    return t;
}

rpt::Shape* moldura(rpt::Band& band, const QString& nome, const QRectF& r)
{
    rpt::Shape* s = band.addShape(nome, r);
    s->brushStyle = Qt::NoBrush;
    return s;
}

rpt::Shape* linhaHorizontal(rpt::Band& band, const QString& nome, double x, double y, double largura,
                            Qt::PenStyle estilo)
{
    // The 1-unit-high rectangle starts half a unit above y, so the line is centred on y.
    // linhaVertical centres its line on x in the same way.
    rpt::Shape* s = band.addShape(nome, QRectF(x, y - 0.5, largura, 1), rpt::ShapeType::HorizontalLine);
    s->penStyle = estilo;
    return s;
}

rpt::Shape* linhaVertical(rpt::Band& band, const QString& nome, double x, double y, double altura)
{
    return band.addShape(nome, QRectF(x - 0.5, y, 1, altura), rpt::ShapeType::VerticalLine);
}

void assinatura(rpt::Band& band, const QString& nome, double x, double y, double largura,
                const QString& legenda)
{
    linhaHorizontal(band, QStringLiteral("shAssinatura") + nome, x, y, largura, Qt::DotLine);
    // The caption box starts 3 units below the line and is 14 units high.
    rotulo(band, QStringLiteral("lbAssinatura") + nome, QRectF(x, y + 3, largura, 14), legenda,
           verdana(7, true))
        ->alignment = Qt::AlignHCenter | Qt::AlignTop;
}

std::function<QString()> textoData(ds::DataSet* dataSet, const QString& campo)
{
    // The field reader is built once and captured. Each call of the closure reads the current row
    // again and converts the result with valueToDateTime. An invalid result, from no row or no
    // date, prints as "".
    const std::function<QVariant()> lido = rpt::fieldValue(dataSet, campo);
    return [lido]() {
        const QDateTime data = db::valueToDateTime(lido());
        return data.isValid() ? data.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
}

std::function<QString()> textoCampo(ds::DataSet* dataSet, const QString& campo)
{
    return rpt::fieldText(dataSet, campo);
}

std::function<QString()> textoTelefone(ds::DataSet* dataSet, const QString& campo)
{
    const std::function<QString()> lido = rpt::fieldText(dataSet, campo);
    // The member's telephone field carries the mask that the screens show it in.
    const ds::format::EditMask mascara = ds::format::EditMask::parse(DM->DesbravadorTelefone->editMask());
    return [lido, mascara]() {
        const QString telefone = lido();
        return telefone.isEmpty() ? telefone : mascara.display(telefone);
    };
}

double MontaBlocoEvento(rpt::Band& band, double topo, const OrigemEvento& origem)
{
    // The block spans the page's printable width, not the band's own width.
    const double largura = band.report()->page.printableRect().width();
    const QFont legenda = verdana(7, true);
    const QFont texto = verdana(9);
    // Each row is 34 units high. Its caption sits at +3 and is 12 high, and its value sits at +16
    // and is 15 high, so the value ends at 31, which is 3 units above the row's line.
    const double alturaLinha = 34;
    auto celula = [&](const QString& nome, double x, double y, double w, const QString& titulo,
                      const std::function<QString()>& origemValor) {
        rotulo(band, QStringLiteral("lb") + nome, QRectF(x + 4, y + 3, w - 8, 12), titulo, legenda);
        valor(band, QStringLiteral("db") + nome, QRectF(x + 4, y + 16, w - 8, 15), origemValor, texto);
    };

    // The frame is 3 × 34 = 102 units high, the same height the function returns.
    moldura(band, QStringLiteral("shEvento"), QRectF(0, topo, largura, 3 * alturaLinha));
    double y = topo;
    celula(QStringLiteral("Descricao"), 0, y, largura, QStringLiteral("EVENTO"), origem.descricao);
    linhaHorizontal(band, QStringLiteral("shEventoLinha1"), 0, y + alturaLinha, largura);

    y += alturaLinha;
    // The second row is split at 150 and 300. The start date takes 0 to 150, the end date 150 to
    // 300, and the place takes the rest; with a printable width of 520, the place cell is 220
    // wide. Each cell's texts are inset by 4 units on both sides.
    const double c1 = 150, c2 = 300;
    celula(QStringLiteral("Inicio"), 0, y, c1, QStringLiteral("DATA DE INÍCIO"), origem.inicio);
    celula(QStringLiteral("Final"), c1, y, c2 - c1, QStringLiteral("DATA DE FINALIZAÇÃO"), origem.fim);
    celula(QStringLiteral("Local"), c2, y, largura - c2, QStringLiteral("LOCAL"), origem.local);
    linhaVertical(band, QStringLiteral("shEventoColuna1"), c1, y, alturaLinha);
    linhaVertical(band, QStringLiteral("shEventoColuna2"), c2, y, alturaLinha);
    linhaHorizontal(band, QStringLiteral("shEventoLinha2"), 0, y + alturaLinha, largura);

    y += alturaLinha;
    // The third row is split in half, with a vertical line at the middle.
    const double metade = largura / 2;
    rotulo(band, QStringLiteral("lbSaida"), QRectF(4, y + 3, metade - 8, 12),
           QStringLiteral("SAÍDA PARA O EVENTO"), legenda);
    rotulo(band, QStringLiteral("lbRetorno"), QRectF(metade + 4, y + 3, metade - 8, 12),
           QStringLiteral("RETORNO DO EVENTO"), legenda);
    // The lambda captures y by reference, so it uses the third row's y. Within each half, the time
    // value starts at x + 186 and is 80 wide, so a half narrower than 266 units lets the time text
    // run past its half.
    auto dataHora = [&](const QString& nome, double x, const std::function<QString()>& data,
                        const std::function<QString()>& hora) {
        rotulo(band, QStringLiteral("lbData") + nome, QRectF(x + 4, y + 17, 34, 14), QStringLiteral("DATA"),
               legenda);
        valor(band, QStringLiteral("dbData") + nome, QRectF(x + 40, y + 16, 100, 15), data, texto);
        rotulo(band, QStringLiteral("lbHora") + nome, QRectF(x + 150, y + 17, 34, 14), QStringLiteral("HORA"),
               legenda);
        valor(band, QStringLiteral("dbHora") + nome, QRectF(x + 186, y + 16, 80, 15), hora, texto);
    };
    dataHora(QStringLiteral("Saida"), 0, origem.dataSaida, origem.horaSaida);
    dataHora(QStringLiteral("Retorno"), metade, origem.dataRetorno, origem.horaRetorno);
    linhaVertical(band, QStringLiteral("shEventoColuna3"), metade, y, alturaLinha);
    return 3 * alturaLinha;
}

} // namespace impressao
