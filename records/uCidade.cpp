/*
 * Builds the city look-up dialog over DM->Cidade, table tb_cidade keyed by idCidade: a key edit,
 * name and state edits, a three-column grid, and a tab order that runs name, state, navigator,
 * grid. AbreCidade hands the shared frmCidade pointer to ui::AbreTela.
 */
#include "records/uCidade.h"

#include "data/uTabelas.h"
#include "platform/ui/RecordActions.h"
#include "platform/ui/Screen.h"

QPointer<TfrmCidade> frmCidade;

TfrmCidade::TfrmCidade(QWidget* parent)
    : ui::LookupDialog(DM->Cidade, QStringLiteral("tb_cidade"), QStringLiteral("idCidade"),
                       QStringLiteral("Cidade"), parent)
{
    setObjectName(QStringLiteral("frmCidade"));
    setWindowTitle(QStringLiteral("Gerenciamento de Cidades"));
    gerarCodigo = GeradorDeCodigo();

    DBEdit1 = addKeyEdit(QStringLiteral("DBEdit1"), QStringLiteral("Código"), QStringLiteral("idCidade"),
                         QRect(8, 78, 60, 22));
    // Members and the club point to the key: it is drawn, never typed.
    DBEdit2 = addEdit(QStringLiteral("DBEdit2"), QStringLiteral("Cidade"), QStringLiteral("Nome"),
                      QRect(76, 78, 300, 22));
    DBEdit3 = addEdit(QStringLiteral("DBEdit3"), QStringLiteral("Estado"), QStringLiteral("UF"),
                      QRect(384, 78, 44, 22));
    // The name edit, not the key edit, is the field that takes the cursor first.
    setFirstField(DBEdit2);

    // The grid's captions are set apart from the edits' captions; the leading spaces belong to the
    // name column's heading.
    grid()->addColumn(QStringLiteral("idCidade"), QStringLiteral("Código"), 60);
    grid()->addColumn(QStringLiteral("Nome"), QStringLiteral("  Cidade"), 280);
    grid()->addColumn(QStringLiteral("UF"), QStringLiteral("UF"), 50);

    setTabOrder(DBEdit2, DBEdit3);
    setTabOrder(DBEdit3, navigator());
    setTabOrder(navigator(), grid());
    DBEdit2->setFocus();
}

void AbreCidade()
{
    ui::AbreTela(frmCidade);
}
