#include "shell/Telas.h"

#include "activities/uCronograma.h"
#include "activities/uVisita.h"
#include "reports/uRelatorioGeral.h"
#include "shell/uMenu.h"

// Each line wires one item's highlighted twin to its screen, as
// `menu.ligarItem("imgUnidadesUp", [] { ui::AbreTela(frmUnidade); });` (pattern A) or
// `menu.ligarItem("imgClubeUp", [] { AbreTelaELibera(frmClube); });` (pattern B).
void LigarTelas(TfrmMenu& menu)
{
    menu.ligarItem(QStringLiteral("imgRelatorioGeralUp"), [] { AbreRelatorioGeral(); });
    // Relatório de Visitas
    menu.ligarItem(QStringLiteral("imgRelatorioVisitacaoUp"), [] { AbreVisita(); });
    // Calendário do Clube
    menu.ligarItem(QStringLiteral("imgCronogramaUp"), [] { AbreCronograma(); });
}
