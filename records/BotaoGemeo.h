#pragma once
// A picture button and its greyed twin at the same place, for the member-progress screens
// whose buttons stand outside a record toolbar.
#include "platform/ui/Controls.h"

struct BotaoGemeo {
    ui::Picture* vivo = nullptr;
    ui::Picture* apagado = nullptr;

    // Shows the live picture or its greyed twin.
    void mostra(bool ativo) const
    {
        vivo->setVisible(ativo);
        apagado->setVisible(!ativo);
    }
    bool ativo() const { return vivo->isVisibleTo(vivo->parentWidget()); }
};

// The pair at its place: the twin has an arrow cursor and no click.
BotaoGemeo criaBotaoGemeo(QWidget* pai, const QString& nome, const QString& nomeApagado,
                          const QString& rotulo, const QRect& lugar);
