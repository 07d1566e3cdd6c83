/*
 * Creates the year caption and spin box side by side at the given point, links them, and returns
 * them as a pair.
 */
#include "reports/CampoAno.h"

#include "platform/db/Clock.h"
#include "platform/ui/Controls.h"

namespace relatorios {

CampoAno criaCampoAno(QWidget* pai, const QPoint& posicao)
{
    CampoAno campo;
    campo.rotulo = ui::make<QLabel>(pai, QStringLiteral("lbAno"), QRect(posicao, QSize(34, 22)));
    campo.rotulo->setText(QStringLiteral("Ano:"));
    // The box starts 36 pixels right of the caption and one pixel higher, because it is two pixels
    // taller.
    campo.ano =
        ui::make<QSpinBox>(pai, QStringLiteral("edAno"), QRect(posicao + QPoint(36, -1), QSize(80, 24)));
    campo.ano->setRange(1900, 9999);
    campo.ano->setValue(db::today().year());
    campo.rotulo->setBuddy(campo.ano);
    return campo;
}

} // namespace relatorios
