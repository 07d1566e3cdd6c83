#include "shell/Telas.h"

#include "records/uCantinhoUnidade.h"
#include "records/uClasse.h"
#include "records/uEmblemas.h"
#include "records/uEspecialidade.h"
#include "records/uItemFichaAvaliacao.h"
#include "records/uUnidade.h"
#include "reports/uRelatorioGeral.h"
#include "shell/uMenu.h"

// Each line wires one item's highlighted twin to its screen, as
// `menu.ligarItem("imgUnidadesUp", [] { ui::AbreTela(frmUnidade); });` (pattern A) or
// `menu.ligarItem("imgClubeUp", [] { AbreTelaELibera(frmClube); });` (pattern B).
void LigarTelas(TfrmMenu& menu)
{
    menu.ligarItem(QStringLiteral("imgRelatorioGeralUp"), [] { AbreRelatorioGeral(); });
    // Member progress: classes, specialties (opened and released) and emblems.
    menu.ligarItem(QStringLiteral("imgClassesUp"), [] { AbreClasse(); });
    menu.ligarItem(QStringLiteral("imgEspecialidadesUp"), [] { AbreEspecialidade(); });
    menu.ligarItem(QStringLiteral("imgEmblemaUp"), [] { AbreEmblema(); });
    // Units, unit corner and its evaluation items.
    menu.ligarItem(QStringLiteral("imgUnidadesUp"), [] { AbreUnidade(); });
    menu.ligarItem(QStringLiteral("imgCantinhoUnidadeUp"), [] { AbreCantinhoUnidade(); });
    menu.ligarItem(QStringLiteral("imgItemFichaAvaliacaoUp"), [] { AbreItemFichaAvaliacao(); });
}
