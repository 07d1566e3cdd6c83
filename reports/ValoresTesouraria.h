#pragma once
// What the treasury screens hand to the printouts they open: the module values of the
// payables and receivables list and of the debit letter, and the values each printout takes
// from its calling screen. The screens write them; the printouts only read them.
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

// Sums of the last consult of the payables screen: settled and still open.
extern db::Currency TotalPago;
extern db::Currency TotalAPagar;
// Sums of the last consult of the receivables screen: received and still open.
extern db::Currency TotalRecebido;
extern db::Currency TotalAReceber;

// The financial report: the view the cash screen last computed (its rows are DM.Lancamento in
// the filter and due-date order that computation set).
struct DadosRelatorioFinanceiro {
    bool previsao = false; // false: "CAIXA ATUAL"; true: "PREVISÃO DE CAIXA"
    QDate dataCaixa;       // the forecast's date (today for the current cash)
};

// The payables and receivables list: the headings of the last consult, whose rows are
// DM.Lancamento in the filter and due-date order that consult set (the list totals the lines it
// prints).
struct DadosListaContas {
    static constexpr int ContasPagar = 1;   // tipo: the payables
    static constexpr int ContasReceber = 2; // tipo: the receivables
    int tipo = ContasPagar;
    QDate inicio;
    QDate fim;
    bool comDesbravador = false; // the member box was ticked
    QString desbravador;         // the member's Nome
    bool comHistorico = false;   // receivables: the history box was ticked
    QString historico;           // the history's Descricao
};

// The debit letter: the member and period of the last consult of the receivables screen, and
// the heading read from the first row of that screen's QryDebitos (empty when it had none).
struct DadosCartaDebitos {
    qint64 idDesbravador = 0;
    QDate inicio;
    QDate fim;
    QString nome;       // tb_desbravador.Nome
    QString unidade;    // tb_unidade.Nome
    QString pai;        // tb_desbravador.Pai
    QString mae;        // tb_desbravador.Mae
    QVariant idUnidade; // null when the heading query had no row
    db::Currency totalAReceber;
};
