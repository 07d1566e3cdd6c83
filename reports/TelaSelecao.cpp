/*
 * Base of the report selection screens. The constructor sets the window title and adds a large
 * title label. MontaPeriodo adds the two date pickers, preset to the current month, at a given
 * top, and LePeriodo reads them back. MontaBotoes places Close and Preview at the bottom right
 * from the screen's current size, with Preview calling btVisualizarClick. paintEvent fills the
 * background and draws a border.
 */
#include "reports/TelaSelecao.h"

#include "platform/db/Clock.h"
#include "platform/ui/Style.h"

#include <QPainter>

std::pair<QDate, QDate> PeriodoDoMes(const QDate& dia)
{
    const QDate inicio(dia.year(), dia.month(), 1);
    // The last day of the month is found as the first day of the next month minus one day, so a
    // day in a 30-day month gives the 1st to the 30th and December wraps into the next year
    // correctly.
    return {inicio, inicio.addMonths(1).addDays(-1)};
}

QString DataSQL(const QDate& data)
{
    // The date is written month first, as MM/dd/yyyy. An invalid QDate gives "".
    return data.toString(QStringLiteral("MM/dd/yyyy"));
}

TelaSelecao::TelaSelecao(const QString& titulo, const QSize& tamanho, QWidget* parent)
    : ui::Screen(parent, tamanho)
{
    setWindowTitle(titulo);
    lbTitulo = ui::make<ui::Label>(this, QStringLiteral("lbTitulo"), QRect(14, 10, tamanho.width() - 28, 20));
    lbTitulo->setText(titulo);
    lbTitulo->setFont(ui::style::resized(lbTitulo->font(), 2, true));
}

void TelaSelecao::MontaPeriodo(int topo)
{
    auto* l1 = ui::make<ui::Label>(this, QStringLiteral("lbDataInicio"), QRect(20, topo, 150, 16));
    l1->setText(QStringLiteral("Data de Início"));
    datainicio = ui::make<ui::DatePicker>(this, QStringLiteral("datainicio"), QRect(20, topo + 18, 150, 22));
    auto* l2 = ui::make<ui::Label>(this, QStringLiteral("lbDataFim"), QRect(200, topo, 150, 16));
    l2->setText(QStringLiteral("Data de Fim"));
    datafim = ui::make<ui::DatePicker>(this, QStringLiteral("datafim"), QRect(200, topo + 18, 150, 22));

    const auto [inicio, fim] = PeriodoDoMes(db::today());
    datainicio->setDate(inicio);
    datafim->setDate(fim);
}

bool TelaSelecao::LePeriodo(QDate* inicio, QDate* fim)
{
    // The two reads short-circuit: if the start date fails to read, the end date is not read and
    // *fim is left unchanged.
    return datainicio->readDate(inicio) && datafim->readDate(fim);
}

void TelaSelecao::MontaBotoes()
{
    // Both buttons are 22 high and sit 16 pixels above the bottom edge. Visualizar is 16 pixels
    // from the right edge, and Fechar sits 10 pixels to its left.
    const int topo = height() - 22 - 16;
    btFechar = ui::createPictureButton(this, QStringLiteral("btFechar"), QStringLiteral("Fechar"),
                                       ui::ButtonLook::Normal, QRect(width() - 2 * 105 - 26, topo, 105, 22));
    btVisualizar = ui::createPictureButton(this, QStringLiteral("btVisualizar"), QStringLiteral("Visualizar"),
                                           ui::ButtonLook::Normal, QRect(width() - 105 - 16, topo, 105, 22));
    connect(btFechar, &ui::Picture::clicked, this, &ui::Screen::closeScreen);
    connect(btVisualizar, &ui::Picture::clicked, this, [this] { btVisualizarClick(); });
}

void TelaSelecao::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    QPen caneta(Qt::black);
    caneta.setWidth(2);
    p.setPen(caneta);
    // The frame is inset by 1 pixel so that the 2-pixel pen stays inside the widget.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
