/*
 * Builds the asset-type dialog on the shared lookup-dialog base, over DM->PatrimonioTipo and the
 * tb_patrimonio_tipo table keyed by idPatrimonioTipo. It adds one key edit and one description
 * edit, and shows the same two columns in the grid. AbrePatrimonioTipo opens it through
 * ui::AbreTela and the frmPatrimonioTipo pointer.
 */
#include "activities/uPatrimonioTipo.h"

#include "data/uTabelas.h"
#include "platform/ui/Screen.h"

QPointer<TfrmPatrimonioTipo> frmPatrimonioTipo;

TfrmPatrimonioTipo::TfrmPatrimonioTipo(QWidget* parent)
    : ui::LookupDialog(DM->PatrimonioTipo, QStringLiteral("tb_patrimonio_tipo"),
                       QStringLiteral("idPatrimonioTipo"), QStringLiteral("Tipo de Patrimônio"), parent,
                       QSize(437, 378))
{
    setObjectName(QStringLiteral("frmPatrimonioTipo"));
    setWindowTitle(QString());
    gerarCodigo = GeradorDeCodigo();

    DBEdit1 = addKeyEdit(QStringLiteral("DBEdit1"), QStringLiteral("Código"),
                         QStringLiteral("idPatrimonioTipo"), QRect(8, 80, 60, 22));
    DBEdit2 = addEdit(QStringLiteral("DBEdit2"), QStringLiteral("Descrição"), QStringLiteral("Descricao"),
                      QRect(76, 80, 352, 22));
    // The description is the field the dialog treats as first, not the key.
    setFirstField(DBEdit2);

    grid()->addColumn(QStringLiteral("idPatrimonioTipo"), QStringLiteral("Código"), 60);
    grid()->addColumn(QStringLiteral("Descricao"), QStringLiteral("   Descrição"), 320);
}

void AbrePatrimonioTipo()
{
    ui::AbreTela(frmPatrimonioTipo);
}
