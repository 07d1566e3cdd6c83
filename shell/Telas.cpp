#include "shell/Telas.h"

#include "reports/uRelatorioGeral.h"
#include "reports/uRelatoriosDiversos.h"
#include "shell/uMenu.h"

// Each line wires one item's highlighted twin to its screen, as
// `menu.ligarItem("imgUnidadesUp", [] { ui::AbreTela(frmUnidade); });` (pattern A) or
// `menu.ligarItem("imgClubeUp", [] { AbreTelaELibera(frmClube); });` (pattern B).
void LigarTelas(TfrmMenu& menu)
{
    menu.ligarItem(QStringLiteral("imgRelatorioGeralUp"), [] { AbreRelatorioGeral(); });
    // Relatórios Diversos (its birthdays choice opens the screen set in AbreAniversarios)
    menu.ligarItem(QStringLiteral("imgRelatoriosDiversosUp"), [] { AbreRelatoriosDiversos(); });
}
