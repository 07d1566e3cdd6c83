#include "shell/Telas.h"

#include "activities/uCronograma.h"
#include "activities/uEvento.h"
#include "activities/uLivroAta.h"
#include "activities/uPatrimonio.h"
#include "activities/uPatrimonioEmprestimo.h"
#include "activities/uVisita.h"
#include "records/uAniversarios.h"
#include "records/uCantinhoUnidade.h"
#include "records/uClasse.h"
#include "records/uClube.h"
#include "records/uConsultaDesbravador.h"
#include "records/uDesbravador.h"
#include "records/uEmblemas.h"
#include "records/uEspecialidade.h"
#include "records/uItemFichaAvaliacao.h"
#include "records/uUnidade.h"
#include "reports/uCartaDebitosImpressao.h"
#include "reports/uFinanceiroContasPagarImpressao.h"
#include "reports/uMensalidadeSelecionaDbv.h"
#include "reports/uMensalidadeUnidadeSelecao.h"
#include "reports/uRelatorioFinanceiroImpressao.h"
#include "reports/uRelatorioGeral.h"
#include "reports/uRelatoriosDiversos.h"
#include "shell/uMenu.h"
#include "shell/uParametros.h"
#include "treasury/uFinanceiroCaixa.h"
#include "treasury/uFinanceiroContasPagar.h"
#include "treasury/uFinanceiroContasReceber.h"
#include "treasury/uLancamento.h"
#include "treasury/uLancamentoHistorico.h"

// Each line wires one item's highlighted twin to its screen, as
// `menu.ligarItem("imgUnidadesUp", [] { ui::AbreTela(frmUnidade); });` (pattern A) or
// `menu.ligarItem("imgClubeUp", [] { ui::AbreTelaELibera(frmClube); });` (pattern B).
void LigarTelas(TfrmMenu& menu)
{
    // Member file screen (Desbravadores)
    menu.ligarItem(QStringLiteral("imgDesbravadorUp"), [] { AbreDesbravador(); });
    menu.ligarItem(QStringLiteral("imgRelatorioGeralUp"), [] { AbreRelatorioGeral(); });

    // Nosso Clube (opened and released) and Pesquisas; the miscellaneous reports' birthdays choice
    // opens the birthdays screen.
    menu.ligarItem(QStringLiteral("imgClubeUp"), [] { ui::AbreTelaELibera(frmClube); });
    menu.ligarItem(QStringLiteral("imgConsultaUp"), [] { AbreConsultaDesbravador(); });
    AbrirAniversarios = [] { AbreAniversarios(); };

    // Member progress: classes, specialties (opened and released) and emblems.
    menu.ligarItem(QStringLiteral("imgClassesUp"), [] { AbreClasse(); });
    menu.ligarItem(QStringLiteral("imgEspecialidadesUp"), [] { AbreEspecialidade(); });
    menu.ligarItem(QStringLiteral("imgEmblemaUp"), [] { AbreEmblema(); });
    // Units, unit corner and its evaluation items; the member screen's unit button opens the units.
    menu.ligarItem(QStringLiteral("imgUnidadesUp"), [] { AbreUnidade(); });
    AbrirCadastroUnidade = [] { AbreUnidade(); };
    // The member screen's fee launch opens the parameters when one it needs is missing.
    AbrirCadastroParametros = [] { AbrirParametros(); };
    menu.ligarItem(QStringLiteral("imgCantinhoUnidadeUp"), [] { AbreCantinhoUnidade(); });
    menu.ligarItem(QStringLiteral("imgItemFichaAvaliacaoUp"), [] { AbreItemFichaAvaliacao(); });

    // Treasury: ledger entries, cash, receivables, payables and entry histories; the parameters
    // screen's history button opens the entry-history dialog.
    menu.ligarItem(QStringLiteral("imgLancamentoUp"), [] { AbreLancamento(); });
    menu.ligarItem(QStringLiteral("imgCaixaClubeUp"), [] { AbreFinanceiroCaixa(); });
    menu.ligarItem(QStringLiteral("imgContaReceberUp"), [] { AbreContasReceber(); });
    menu.ligarItem(QStringLiteral("imgContaPagarUp"), [] { AbreContasPagar(); });
    menu.ligarItem(QStringLiteral("imgHistoricoUp"), [] { AbreLancamentoHistorico(); });
    AbrirCadastroHistorico = [] { AbreLancamentoHistorico(); };

    // Treasury printouts: the cash screen's financial report, the payables and receivables list,
    // the debit letter; the fee collection report and the payment slips from the menu.
    AbrirRelatorioFinanceiro = VisualizarRelatorioFinanceiro;
    AbrirListaContas = VisualizarListaContas;
    AbrirCartaDebitos = VisualizarCartaDebitos;
    menu.ligarItem(QStringLiteral("imgMensalidadesUp"), [] { AbreMensalidadeSelecionaUnidade(); });
    menu.ligarItem(QStringLiteral("imgBoletosUp"), [] { AbreMensalidadeSelecionaDBV(); });

    // Livro Ata
    menu.ligarItem(QStringLiteral("imgAtasUp"), [] { AbreLivroAta(); });
    // Campori e Eventos
    menu.ligarItem(QStringLiteral("imgEventoUp"), [] { AbreEvento(); });
    // Patrimônio do Clube
    menu.ligarItem(QStringLiteral("imgPatrimonioUp"), [] { AbrePatrimonio(); });
    // Emprestar Patrimônio
    menu.ligarItem(QStringLiteral("imgPatrimonioEmprestimoUp"), [] { AbrePatrimonioEmprestimo(); });

    // Relatórios Diversos (its birthdays choice opens the screen set in AbrirAniversarios)
    menu.ligarItem(QStringLiteral("imgRelatoriosDiversosUp"), [] { AbreRelatoriosDiversos(); });

    // Relatório de Visitas
    menu.ligarItem(QStringLiteral("imgRelatorioVisitacaoUp"), [] { AbreVisita(); });
    // Calendário do Clube
    menu.ligarItem(QStringLiteral("imgCronogramaUp"), [] { AbreCronograma(); });
}
