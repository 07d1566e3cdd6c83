#include "shell/Telas.h"

#include "records/uDesbravador.h"
#include "reports/uRelatorioGeral.h"
#include "shell/uMenu.h"

// Each line wires one item's highlighted twin to its screen, as
// `menu.ligarItem("imgUnidadesUp", [] { ui::AbreTela(frmUnidade); });` (pattern A) or
// `menu.ligarItem("imgClubeUp", [] { AbreTelaELibera(frmClube); });` (pattern B).
void LigarTelas(TfrmMenu& menu)
{
    menu.ligarItem(QStringLiteral("imgRelatorioGeralUp"), [] { AbreRelatorioGeral(); });
    // Member file screen (Desbravadores)
    menu.ligarItem(QStringLiteral("imgDesbravadorUp"), [] { AbreDesbravador(); });
}
