#pragma once
// Small layout aids shared by the treasury and fee printouts: fonts, captions, rules and
// the texts those printouts format themselves.
#include "platform/db/Currency.h"
#include "platform/report/Report.h"
#include "reports/RelatorioComum.h"

#include <QDate>

namespace layout {

// A text filled when the band prints.
rpt::DataText* texto(rpt::Band& band, const QString& nome, const QRectF& r, std::function<QString()> fonte,
                     const QFont& font, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop);
// A horizontal rule across the given width at height y.
rpt::Shape* regra(rpt::Band& band, const QString& nome, double x, double y, double largura,
                  Qt::PenStyle estilo = Qt::SolidLine);
rpt::Shape* regraVertical(rpt::Band& band, const QString& nome, double x, double y, double altura);
// A frame without fill.
rpt::Shape* moldura(rpt::Band& band, const QString& nome, const QRectF& r);

// "dd/mm/yyyy"; empty for an invalid date.
QString data(const QDate& d);
// "R$ " followed by "#,##0.00".
QString dinheiro(db::Currency valor);

} // namespace layout
