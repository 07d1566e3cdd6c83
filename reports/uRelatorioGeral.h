#pragma once
// The general report screen: the period and three notes of the club's periodic report.
#include "platform/ui/Screen.h"
#include "reports/uRelatorioGeralImpressao.h"

#include <QDate>
#include <utility>

// The calendar quarter holding the day: its first and last dates.
std::pair<QDate, QDate> PeriodoDoTrimestre(const QDate& hoje);

class TfrmRelatorioGeral : public ui::Screen {
    Q_OBJECT
  public:
    explicit TfrmRelatorioGeral(QWidget* parent = nullptr);

    // What the printout takes from this screen.
    DadosRelatorioGeral DadosDoRelatorio() const;

    void FormCreate();        // the period preset to the current quarter
    void btVisualizarClick(); // the printout's preview; the screen closes once it has closed
    void imgSairClick();

    ui::Picture* imgFundo = nullptr;
    ui::Picture* imgSair = nullptr;
    ui::DatePicker* datainicial = nullptr;
    ui::DatePicker* datafinal = nullptr;
    ui::Memo* Memo2 = nullptr; // Dúvidas
    ui::Memo* Memo3 = nullptr; // Sugestões
    ui::Memo* Memo4 = nullptr; // Observações
    ui::Picture* btVisualizar = nullptr;
};

// The main menu's "Relatório Geral": opens a fresh screen modally and returns when it closes.
void AbreRelatorioGeral();
