#pragma once
// The miscellaneous-reports screen: a picture menu of the birthdays screen, the unit points
// report and the performance report.
#include "platform/ui/Screen.h"

#include <QVector>
#include <functional>

// Opens the birthdays screen modally; set by the program's wiring (the screen belongs to the
// club records). Until it is set the birthdays choice opens nothing.
extern std::function<void()> AbrirAniversarios;

class TfrmRelatoriosDiversos : public ui::Screen {
    Q_OBJECT
  public:
    explicit TfrmRelatoriosDiversos(QWidget* parent = nullptr);

    void imgAniversarioUpClick();      // the birthdays screen
    void imgPontuacaoUnidadeUpClick(); // the unit and period dialog for the unit points report
    void imgDesempenhoUpClick();       // the same dialog for the performance report

    ui::Picture* imgFundo = nullptr;
    ui::Picture* imgSairTopo = nullptr;
    ui::Picture* imgAniversario = nullptr;
    ui::Picture* imgAniversarioUp = nullptr;
    ui::Picture* imgPontuacaoUnidade = nullptr;
    ui::Picture* imgPontuacaoUnidadeUp = nullptr;
    ui::Picture* imgDesempenho = nullptr;
    ui::Picture* imgDesempenhoUp = nullptr;

  private:
    void EscondeDestaques();
    QVector<ui::Picture*> destaques_;
};

// The main menu's "Relatórios Diversos": opens a fresh screen modally and returns when it closes.
void AbreRelatoriosDiversos();
