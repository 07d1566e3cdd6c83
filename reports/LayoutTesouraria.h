#pragma once
// Small layout aids shared by the treasury and fee printouts: fonts, captions, rules and
// the texts those printouts format themselves.
#include "platform/db/Currency.h"
#include "platform/report/Report.h"
#include "reports/RelatorioComum.h"

#include <QDate>
#include <array>

namespace layout {

// A column of a treasury printout: its left edge and width.
struct Coluna {
    double x;
    double largura;
};
// The height of one printed line of the treasury printouts.
inline constexpr double kLinha = 16;
inline constexpr Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignTop;
// The gap between two columns side by side.
inline constexpr double kEntreColunas = 5;

// Columns side by side from the left margin, of these widths.
template <std::size_t N> constexpr std::array<Coluna, N> colunas(const double (&larguras)[N])
{
    std::array<Coluna, N> out{};
    double x = 0;
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = {x, larguras[i]};
        x += larguras[i] + kEntreColunas;
    }
    return out;
}

// The place of a column at the height y.
QRectF em(const Coluna& c, double y, double altura = kLinha);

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
