#pragma once
// The "Ano:" field of the fee dialogs: the year whose fees are printed, this year unless the user
// picks another (the year just closed, in January).
#include <QLabel>
#include <QSpinBox>

namespace relatorios {

struct CampoAno {
    QLabel* rotulo = nullptr;
    QSpinBox* ano = nullptr;
};

// The caption and the year box, side by side from that point.
CampoAno criaCampoAno(QWidget* pai, const QPoint& posicao);

} // namespace relatorios
