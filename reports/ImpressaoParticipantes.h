#pragma once
// Layout pieces that the minutes and the event printouts share: captioned cells, signature
// lines, framed blocks, and the event block of both event printouts.
#include "platform/report/Report.h"
#include "reports/RelatorioComum.h"

#include <QFont>
#include <functional>

namespace ds {
class DataSet;
}

namespace impressao {

rpt::DataText* valor(rpt::Band& band, const QString& nome, const QRectF& r, std::function<QString()> origem,
                     const QFont& fonte);
// A rectangle without fill.
rpt::Shape* moldura(rpt::Band& band, const QString& nome, const QRectF& r);
rpt::Shape* linhaHorizontal(rpt::Band& band, const QString& nome, double x, double y, double largura,
                            Qt::PenStyle estilo = Qt::SolidLine);
rpt::Shape* linhaVertical(rpt::Band& band, const QString& nome, double x, double y, double altura);
// A dotted line to sign on with its caption centred below it.
void assinatura(rpt::Band& band, const QString& nome, double x, double y, double largura,
                const QString& legenda);

// A date as a date field shows it ("dd/mm/yyyy"), whatever the source holds (a query gives the
// stored text); "" without a row or a date.
std::function<QString()> textoData(ds::DataSet* dataSet, const QString& campo);
// The field's text as given; "" without a row.
std::function<QString()> textoCampo(ds::DataSet* dataSet, const QString& campo);

// A member's telephone as the member screens show it ("(41)99999-0001"); "" without a row.
std::function<QString()> textoTelefone(ds::DataSet* dataSet, const QString& campo);

// Where the event block reads each of its values.
struct OrigemEvento {
    std::function<QString()> descricao, inicio, fim, local, dataSaida, horaSaida, dataRetorno, horaRetorno;
};

// The framed event block at `topo` across the band: "EVENTO"; "DATA DE INÍCIO",
// "DATA DE FINALIZAÇÃO" and "LOCAL"; "SAÍDA PARA O EVENTO" and "RETORNO DO EVENTO" with their
// "DATA" and "HORA". Returns its height.
double MontaBlocoEvento(rpt::Band& band, double topo, const OrigemEvento& origem);

} // namespace impressao
