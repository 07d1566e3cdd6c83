/*
 * Builds the history dialog over DM.LancamentoHistorico, keyed by idLancamentoHistorico in
 * tb_lancamento_historico. It adds a key field, name and kind edits, a gray legend of the two
 * kinds and a three-column list of code, description and kind.
 */
#include "treasury/uLancamentoHistorico.h"

#include "data/uTabelas.h"
#include "platform/ui/Screen.h"

QPointer<TfrmLancamentoHistorico> frmLancamentoHistorico;

TfrmLancamentoHistorico::TfrmLancamentoHistorico(QWidget* parent)
    : ui::LookupDialog(DM->LancamentoHistorico, QStringLiteral("tb_lancamento_historico"),
                       QStringLiteral("idLancamentoHistorico"), QStringLiteral("Histórico de Lançamento"),
                       parent, QSize(434, 384))
{
    setObjectName(QStringLiteral("frmLancamentoHistorico"));
    setWindowTitle(QString());
    // The dialog takes its own code generator, as the ledger screen does for its entries.
    gerarCodigo = GeradorDeCodigo();

    DBEdit1 = addKeyEdit(QStringLiteral("DBEdit1"), QStringLiteral("Código"),
                         QStringLiteral("idLancamentoHistorico"), QRect(8, 80, 60, 22));
    DBEdit2 = addEdit(QStringLiteral("DBEdit2"), QStringLiteral("Nome"), QStringLiteral("Descricao"),
                      QRect(76, 80, 350, 22));
    DBEdit3 = addEdit(QStringLiteral("DBEdit3"), QStringLiteral("Tipo"), QStringLiteral("Tipo"),
                      QRect(8, 124, 40, 22));
    lbTipo = ui::make<ui::Label>(this, QStringLiteral("lbTipo"), QRect(56, 126, 200, 18));
    lbTipo->setText(QStringLiteral("E - Entrada S - Saída"));
    lbTipo->setStyleSheet(QStringLiteral("color: gray;"));
    // Focus starts on the name rather than the code, and the name tabs to the kind.
    setFirstField(DBEdit2);
    setTabOrder(DBEdit2, DBEdit3);

    grid()->addColumn(QStringLiteral("idLancamentoHistorico"), QStringLiteral("Código"), 60);
    grid()->addColumn(QStringLiteral("Descricao"), QStringLiteral("Descrição"), 270);
    grid()->addColumn(QStringLiteral("Tipo"), QStringLiteral("Tipo"), 50);
}

void AbreLancamentoHistorico()
{
    ui::AbreTela(frmLancamentoHistorico);
}
