#pragma once
// The birthday list: the members that the birthdays screen found for its month, with their birth
// date and their age on the day of printing.
#include "platform/report/Report.h"

#include <QDate>
#include <QPointer>

namespace ds {
class DataSet;
}

// The age in whole years on the day `Hoje`; a birthday falling on that day counts as reached.
int CalculaIdade(const QDate& Hoje, const QDate& Nascimento);

// What the printout takes from the birthdays screen, which stays open beneath the preview.
struct DadosRelAniversarios {
    ds::DataSet* consulta = nullptr; // the screen's query: nome, dtnascimento in day order
    QString mes;                     // the month as the screen's list shows it
};

class TfrmRelAniversarios {
  public:
    explicit TfrmRelAniversarios(const DadosRelAniversarios& dados);
    TfrmRelAniversarios(const TfrmRelAniversarios&) = delete;
    TfrmRelAniversarios& operator=(const TfrmRelAniversarios&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    rpt::Report QuickRep1;

  private:
    void MontaTitulo();
    void MontaGrupo();
    void MontaDetalhe();

    void QRBand1BeforePrint();
    void QRBand2BeforePrint();

    QPointer<ds::DataSet> consulta_;
    QString mes_;
};
