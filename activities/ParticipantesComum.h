#pragma once
// What the minutes and the events screens share about their participants.
#include "platform/dataset/DataSet.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <functional>

// The message of a participant that could not be stored.
inline QString MensagemParticipanteNaoInserido()
{
    return QStringLiteral("Não foi possível inserir o participante.\rTente novamente.");
}

// Narrows a participant dataset to one minute or event: the filter switched off, its text set
// ("idAta = 7"), switched on again.
inline void FiltraPorChave(ds::DataSet* participantes, const QString& coluna, qint64 chave)
{
    participantes->setFiltered(false);
    participantes->setFilter(coluna + QStringLiteral(" = ") + QString::number(chave));
    participantes->setFiltered(true);
}

// Hands the keys pressed on one control to a handler before the control sees them (the
// participant list's KeyDown).
class FiltroTeclas : public QObject {
  public:
    FiltroTeclas(QObject* controle, std::function<void(QKeyEvent*)> aoPressionar)
        : QObject(controle), aoPressionar_(std::move(aoPressionar))
    {
        controle->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched == parent())
            aoPressionar_(static_cast<QKeyEvent*>(event));
        return false;
    }

  private:
    std::function<void(QKeyEvent*)> aoPressionar_;
};
