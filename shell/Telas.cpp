#include "shell/Telas.h"

#include "activities/uEvento.h"
#include "activities/uLivroAta.h"
#include "reports/uRelatorioGeral.h"
#include "shell/uMenu.h"

// Each line wires one item's highlighted twin to its screen, as
// `menu.ligarItem("imgUnidadesUp", [] { ui::AbreTela(frmUnidade); });` (pattern A) or
// `menu.ligarItem("imgClubeUp", [] { AbreTelaELibera(frmClube); });` (pattern B).
void LigarTelas(TfrmMenu& menu)
{
    menu.ligarItem(QStringLiteral("imgRelatorioGeralUp"), [] { AbreRelatorioGeral(); });
    // Livro Ata
    menu.ligarItem(QStringLiteral("imgAtasUp"), [] { AbreLivroAta(); });
    // Campori e Eventos
    menu.ligarItem(QStringLiteral("imgEventoUp"), [] { AbreEvento(); });
}
