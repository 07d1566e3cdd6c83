#include "shell/Telas.h"

#include "records/uClube.h"
#include "records/uConsultaDesbravador.h"
#include "reports/uRelatorioGeral.h"
#include "shell/uMenu.h"

// Each line wires one item's highlighted twin to its screen, as
// `menu.ligarItem("imgUnidadesUp", [] { ui::AbreTela(frmUnidade); });` (pattern A) or
// `menu.ligarItem("imgClubeUp", [] { AbreTelaELibera(frmClube); });` (pattern B).
void LigarTelas(TfrmMenu& menu)
{
    menu.ligarItem(QStringLiteral("imgRelatorioGeralUp"), [] { AbreRelatorioGeral(); });

    // Nosso Clube (TfrmClube) and Pesquisas (TfrmConsultaDesbravador).
    menu.ligarItem(QStringLiteral("imgClubeUp"), [] { AbreTelaELibera(frmClube); });
    menu.ligarItem(QStringLiteral("imgConsultaUp"), [] { AbreConsultaDesbravador(); });
}
