/*
 * Builds the evaluation-item screen. One data source on DM->ItemFichaAvaliacao feeds the
 * description, the active box, three grade groups and a read-only list. The record base class is
 * given the table, key field, first field and toolbar. This screen adds three things of its own: a
 * default of active for new rows, a refresh of the list after each save, and a delete that asks by
 * the item's description.
 */
#include "records/uItemFichaAvaliacao.h"

#include "data/uTabelas.h"

QPointer<TfrmItemFichaAvaliacao> frmItemFichaAvaliacao;

namespace {

// One grade: its group with the text and the points.
QGroupBox* grupo(QWidget* pai, const QString& nome, const QString& titulo, int topo, ds::DataSource* fonte,
                 const QString& campoTexto, const QString& campoPontos, ui::DBEdit** texto,
                 ui::DBEdit** pontos, const QString& nomeTexto, const QString& nomePontos)
{
    // Each group is 804 wide at x 40, the same as the list below, and 62 tall. The callers place
    // them at 146, 214 and 282, 68 apart, so they stack with a 6-pixel gap.
    auto* g = ui::make<QGroupBox>(pai, nome, QRect(40, topo, 804, 62));
    g->setTitle(titulo);
    ui::Label* descricao = ui::label(g, QString(), QRect(16, 20, 600, 14), QStringLiteral("Descrição"));
    *texto = ui::make<ui::DBEdit>(g, nomeTexto, QRect(16, 34, 620, 22));
    descricao->setBuddy(*texto); // names the field in the questions about it
    (*texto)->bind(fonte, campoTexto);
    ui::Label* pontuacao = ui::label(g, QString(), QRect(656, 20, 120, 14), QStringLiteral("Pontuação"));
    *pontos = ui::make<ui::DBEdit>(g, nomePontos, QRect(656, 34, 120, 22));
    pontuacao->setBuddy(*pontos);
    (*pontos)->bind(fonte, campoPontos);
    // The two edits are handed back through the pointer-to-pointer arguments, so the caller's
    // members are set while the group is built.
    return g;
}

} // namespace

TfrmItemFichaAvaliacao::TfrmItemFichaAvaliacao(QWidget* parent) : ui::RecordScreen(parent)
{
    setObjectName(QStringLiteral("frmItemFichaAvaliacao"));
    imgFundo = setBackground(QStringLiteral("imgFundo"), QStringLiteral("Itens da Ficha de Avaliação"));
    imgSair = setCloseSpot(QStringLiteral("imgSair"), QStringLiteral("Sair do Sistema"));
    setFocusColours(true);

    // The source is parented to the screen, and every bound control and the list below read the
    // same row through it.
    ds = new ds::DataSource(DM->ItemFichaAvaliacao, this);
    ds->setObjectName(QStringLiteral("ds"));

    ui::Label* item = ui::label(this, QString(), QRect(40, 92, 300, 16), QStringLiteral("Item de Avaliação"));
    DBEdit2 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit2"), QRect(40, 110, 660, 24));
    item->setBuddy(DBEdit2);
    DBEdit2->bind(ds, QStringLiteral("Descricao"));
    DBCheckBox1 = ui::make<ui::DBCheckBox>(this, QStringLiteral("DBCheckBox1"), QRect(720, 110, 120, 24));
    DBCheckBox1->setText(QStringLiteral("Ativo"));
    DBCheckBox1->bind(ds, QStringLiteral("ativo"));

    // Each call stores its description edit and points edit into the named members. For example,
    // the maximum group puts descPtMaximo in DBEdit3 and ptMaximo in DBEdit4.
    GroupBox1 = grupo(this, QStringLiteral("GroupBox1"), QStringLiteral("    Pontuação Máxima   "), 146, ds,
                      QStringLiteral("descPtMaximo"), QStringLiteral("ptMaximo"), &DBEdit3, &DBEdit4,
                      QStringLiteral("DBEdit3"), QStringLiteral("DBEdit4"));
    GroupBox2 = grupo(this, QStringLiteral("GroupBox2"), QStringLiteral("    Pontuação Média"), 214, ds,
                      QStringLiteral("descPtMedio"), QStringLiteral("ptMedio"), &DBEdit5, &DBEdit6,
                      QStringLiteral("DBEdit5"), QStringLiteral("DBEdit6"));
    GroupBox3 = grupo(this, QStringLiteral("GroupBox3"), QStringLiteral("    Pontuação Mínima"), 282, ds,
                      QStringLiteral("descPtMinimo"), QStringLiteral("ptMinimo"), &DBEdit7, &DBEdit8,
                      QStringLiteral("DBEdit7"), QStringLiteral("DBEdit8"));

    gerarCodigo = GeradorDeCodigo();
    setRecord(ds, QStringLiteral("tb_item_ficha_avaliacao"), QStringLiteral("idItemAvaliacao"));
    setFirstField(DBEdit2);
    // The toolbar sits at y 356, just below the last group, which ends at 282 + 62 = 344.
    pnControle = createToolbar(QRect(40, 356, 430, 22), false);

    ui::label(this, QString(), QRect(40, 392, 400, 16),
              QStringLiteral("Lista de Itens da Ficha de Avaliação"));
    DBGrid1 = ui::make<ui::DBGrid>(this, QStringLiteral("DBGrid1"), QRect(40, 410, 804, 236));
    DBGrid1->setDataSource(ds);
    DBGrid1->addColumn(QStringLiteral("idItemAvaliacao"), QStringLiteral("Código"), 70);
    DBGrid1->addColumn(QStringLiteral("Descricao"), QStringLiteral("Item Avaliação"), 470);
    DBGrid1->addColumn(QStringLiteral("ptMaximo"), QStringLiteral("Máximo"), 80);
    DBGrid1->addColumn(QStringLiteral("ptMedio"), QStringLiteral("Médio"), 80);
    DBGrid1->addColumn(QStringLiteral("ptMinimo"), QStringLiteral("Mínimo"), 80);
    // The list is only for looking. With click focus only, tabbing past the last points edit does
    // not land in it.
    DBGrid1->setReadOnly(true);
    DBGrid1->setFocusPolicy(Qt::ClickFocus);

    // Tab order runs description, active flag, then each group's text before its points, from
    // maximum down to minimum.
    setTabOrder(DBEdit2, DBCheckBox1);
    setTabOrder(DBCheckBox1, DBEdit3);
    setTabOrder(DBEdit3, DBEdit4);
    setTabOrder(DBEdit4, DBEdit5);
    setTabOrder(DBEdit5, DBEdit6);
    setTabOrder(DBEdit6, DBEdit7);
    setTabOrder(DBEdit7, DBEdit8);

    // Through this hook the default below is applied as soon as the dataset enters insert state.
    connect(ds, &ds::DataSource::stateChanged, this, &TfrmItemFichaAvaliacao::dsStateChange);
}

void TfrmItemFichaAvaliacao::dsStateChange()
{
    // A new item starts active, whether the new picture or typing into an empty list started it:
    // who adds an item means it to be graded. Set as the row starts, it counts as not typed.
    ds::DataSet* itens = ds->dataSet();
    // Only a null flag is set, so a later state change during the same insert leaves alone a value
    // the user has already changed.
    if (itens && itens->state() == ds::State::Insert && DM->ItemFichaAvaliacaoativo->isNull())
        DM->ItemFichaAvaliacaoativo->setAsBoolean(true);
}

void TfrmItemFichaAvaliacao::afterSave(bool wasInsert)
{
    Q_UNUSED(wasInsert);
    // Every save, new or changed, re-reads the dataset so the list shows what was stored;
    // wasInsert makes no difference here.
    ds->dataSet()->refresh();
}

void TfrmItemFichaAvaliacao::btApagarClick()
{
    ds::DataSet* itens = ds->dataSet();
    // With no dataset or no rows there is nothing to name in the question, so no dialog appears.
    if (!itens || itens->isEmpty())
        return;
    // The lambda reads the description edit when the question is built, and the toolbar takes
    // focus only when deleteRecord returns true.
    if (ui::deleteRecord(
            itens, QStringLiteral("Deseja apagar o item de avaliação: "), [this] { return DBEdit2->text(); },
            QStringLiteral("Excluir Item")))
        focusToolbar();
}

void AbreItemFichaAvaliacao()
{
    ui::AbreTela(frmItemFichaAvaliacao);
}
