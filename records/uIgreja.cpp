/*
 * Builds the church look-up dialog on DM->Igreja and opens it through the shared screen opener.
 * The constructor gives the base dialog the table, key field and caption. It then adds a key edit
 * and a name edit, two grid columns and a code generator. Tab order runs from the name to the
 * navigator and then the grid.
 */
#include "records/uIgreja.h"

#include "data/uTabelas.h"
#include "platform/ui/RecordActions.h"
#include "platform/ui/Screen.h"

QPointer<TfrmIgreja> frmIgreja;

TfrmIgreja::TfrmIgreja(QWidget* parent)
    : ui::LookupDialog(DM->Igreja, QStringLiteral("tb_igreja"), QStringLiteral("idIgreja"),
                       QStringLiteral("Igreja"), parent)
{
    setObjectName(QStringLiteral("frmIgreja"));
    setWindowTitle(QString());
    gerarCodigo = GeradorDeCodigo();

    DBEdit1 = addKeyEdit(QStringLiteral("DBEdit1"), QStringLiteral("Código"), QStringLiteral("idIgreja"),
                         QRect(8, 78, 60, 22));
    // Members and the club point to the key: it is drawn, never typed.
    DBEdit2 = addEdit(QStringLiteral("DBEdit2"), QStringLiteral("Nome"), QStringLiteral("Nome"),
                      QRect(76, 78, 352, 22));
    setFirstField(DBEdit2);

    grid()->addColumn(QStringLiteral("idIgreja"), QStringLiteral("Código"), 60);
    grid()->addColumn(QStringLiteral("Nome"), QStringLiteral("Nome"), 330);

    setTabOrder(DBEdit2, navigator());
    setTabOrder(navigator(), grid());
    navigator()->setFocus();
}

void AbreIgreja()
{
    // The shared opener works through the global QPointer, which Qt sets back to null when the
    // dialog object is destroyed.
    ui::AbreTela(frmIgreja);
}
