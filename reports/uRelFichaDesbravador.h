#pragma once
// The member file: one member's personal, medical and club data with the photo, the answers of
// the yes/no questions and the member's classes. It prints the current row of DM.Desbravador,
// where the member screen left it.
#include "platform/report/Report.h"

#include <QList>
#include <vector>

class TfrmFichaDesbravador {
  public:
    TfrmFichaDesbravador();
    TfrmFichaDesbravador(const TfrmFichaDesbravador&) = delete;
    TfrmFichaDesbravador& operator=(const TfrmFichaDesbravador&) = delete;

    // Shows the preview and returns when it has closed.
    void Visualizar();

    rpt::Report QrFichaDesbravador;

  private:
    // Layout.
    void MontaTitulo();
    void MontaDetalhe();
    void MontaClasses();
    void MontaResumo();

    // Handlers, in the order a render runs them.
    void QrFichaDesbravadorBeforePrint();
    void QRBand1BeforePrint();
    void QRBand2BeforePrint();
    void TextosInteiros();

    // The detail band as laid out: each control with its rectangle, put back before each print.
    struct Desenho {
        rpt::Control* controle;
        QRectF rect;
    };
    std::vector<Desenho> desenho_;
    double alturaDetalhe_ = 0;
    QList<rpt::DataText*> inteiros_; // the texts that print whole
};
