/*
 * Creates the live and the greyed picture button on one rectangle, gives the greyed one an arrow
 * cursor and starts with the live one shown.
 */
#include "records/BotaoGemeo.h"

BotaoGemeo criaBotaoGemeo(QWidget* pai, const QString& nome, const QString& nomeApagado,
                          const QString& rotulo, const QRect& lugar)
{
    BotaoGemeo b;
    b.vivo = ui::createPictureButton(pai, nome, rotulo, ui::ButtonLook::Normal, lugar);
    b.apagado = ui::createPictureButton(pai, nomeApagado, rotulo, ui::ButtonLook::Off, lugar);
    b.apagado->setCursor(Qt::ArrowCursor);
    b.mostra(true);
    return b;
}
