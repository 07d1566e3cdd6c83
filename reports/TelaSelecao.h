#pragma once
// The frame of the small selection dialogs of the printouts: a borderless window filled with the
// info-background colour, framed by a 2-pixel line, with its title at the top, a period of two
// date pickers preset to the current month, and the pictures Fechar and Visualizar.
#include "platform/ui/Screen.h"

#include <QDate>
#include <utility>

// The month holding the day: its first and last dates.
std::pair<QDate, QDate> PeriodoDoMes(const QDate& dia);

// A date as a Jet date literal's text, month first ("MM/dd/yyyy").
QString DataSQL(const QDate& data);

class TelaSelecao : public ui::Screen {
    Q_OBJECT
  public:
    TelaSelecao(const QString& titulo, const QSize& tamanho, QWidget* parent = nullptr);

    ui::Label* lbTitulo = nullptr;
    ui::DatePicker* datainicio = nullptr;
    ui::DatePicker* datafim = nullptr;
    ui::Picture* btFechar = nullptr;
    ui::Picture* btVisualizar = nullptr;

  protected:
    // Places the two pickers with their captions at that height.
    void MontaPeriodo(int topo);
    // The period as the two pickers show it; false, after the date message and with the focus
    // on the picker, when one shows no date (a year typed short, a day its month has not).
    bool LePeriodo(QDate* inicio, QDate* fim);
    // Places the two pictures at the bottom right.
    void MontaBotoes();
    virtual void btVisualizarClick() = 0;

    void paintEvent(QPaintEvent* event) override;
};
