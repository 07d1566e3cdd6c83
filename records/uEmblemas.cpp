/*
 * Runs the emblems screen over DM->DesbravadorEmblema. While browsing, the member combo
 * DBLookupComboBox1 is a picker whose choice filters the grid to that member's emblems.
 * btnovoClick binds the combo to ds, so during a new row it is that row's member field, and shows
 * the emblem and date controls with their captions. btSalvarClick and btCancelarClick leave entry
 * through encerraEntrada, then choose the row's member again and filter to that member. The photo
 * follows the combo through dsDesbravadorDataChange, and cleanUp drops an unposted new row and the
 * filter.
 */
#include "records/uEmblemas.h"

#include "data/uTabelas.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/RecordActions.h"
#include "records/ProgressoComum.h"
#include "reports/RelatorioComum.h"

QPointer<TfrmEmblema> frmEmblema;

TfrmEmblema::TfrmEmblema(QWidget* parent) : ui::RecordScreen(parent)
{
    setObjectName(QStringLiteral("frmEmblema"));
    imgFundo = setBackground(QStringLiteral("imgFundo"), QStringLiteral("Registro de Emblemas"));
    imgSair = setCloseSpot(QStringLiteral("imgSair"), QStringLiteral("Sair do Sistema"));

    dsDesbravador = fonte(this, QStringLiteral("dsDesbravador"), DM->Desbravador);
    dsEmblema = fonte(this, QStringLiteral("dsEmblema"), DM->Emblema);
    // ds feeds the entry controls and dsQryEmblema the grid; both wrap DM->DesbravadorEmblema, so
    // they share its current row and its filter.
    ds = fonte(this, QStringLiteral("ds"), DM->DesbravadorEmblema);
    dsQryEmblema = fonte(this, QStringLiteral("dsQryEmblema"), DM->DesbravadorEmblema);

    legenda(this, QStringLiteral("Desbravador"), QRect(40, 90, 400, 20));
    DBLookupComboBox1 =
        ui::make<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"), QRect(40, 112, 420, 26));
    // The combo gets its field here but no data source: it writes into no row until btnovoClick
    // binds it to ds.
    DBLookupComboBox1->setDataField(QStringLiteral("idDesbravador"));
    DBLookupComboBox1->setListSource(dsDesbravador, QStringLiteral("idDesbravador"), QStringLiteral("Nome"));
    DBLookupComboBox1->setShowsOwnChoice(true);

    // Captions in the screen's caption font in the room above the entry controls, shown with them.
    lbEmblema = legenda(this, QStringLiteral("Emblema"), QRect(40, 139, 300, 18));
    lbEmblema->setObjectName(QStringLiteral("lbEmblema"));
    lbDataInvestidura = legenda(this, QStringLiteral("Data Investidura"), QRect(350, 139, 140, 18));
    lbDataInvestidura->setObjectName(QStringLiteral("lbDataInvestidura"));
    // Hidden because the controls they name start hidden; they are shown and hidden together with
    // them.
    for (QLabel* l : {lbEmblema, lbDataInvestidura})
        l->hide();
    DBLookupComboBox3 =
        ui::make<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox3"), QRect(40, 158, 300, 26));
    lbEmblema->setBuddy(DBLookupComboBox3); // names the field in the questions about it
    DBLookupComboBox3->setDataSource(ds);
    DBLookupComboBox3->setDataField(QStringLiteral("idEmblema"));
    DBLookupComboBox3->setListSource(dsEmblema, QStringLiteral("idEmblemas"), QStringLiteral("descricao"));
    DBLookupComboBox3->hide();
    DBEdit2 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit2"), QRect(350, 158, 110, 26));
    lbDataInvestidura->setBuddy(DBEdit2);
    DBEdit2->bind(ds, QStringLiteral("dtInvestidura"));
    DBEdit2->hide();

    legenda(this, QStringLiteral("Data de Recebimento"), QRect(40, 190, 400, 20));
    DBGrid1 = ui::make<ui::DBGrid>(this, QStringLiteral("DBGrid1"), QRect(40, 212, 560, 360));
    DBGrid1->setDataSource(dsQryEmblema);
    DBGrid1->addColumn(QStringLiteral("lkEmblema"), QStringLiteral("Emblema"), 400);
    DBGrid1->addColumn(QStringLiteral("dtInvestidura"), QStringLiteral("Data Investidura"), 130);
    DBGrid1->onDrawColumnCell = ui::PintaGradeZebrada;

    legenda(this, QStringLiteral("Foto Desbravador"), QRect(660, 90, 169, 20));
    foto = moldura(this, QStringLiteral("foto"), QRect(660, 112, 169, 169));

    // Gives the base RecordScreen the row source, table and key column it works on.
    setRecord(ds, QStringLiteral("tb_desbravador_emblema"), QStringLiteral("idDesbravadorEmblema"));
    pnControle = createToolbar(QRect(40, 620, 430, 22), false);
    // The key generator that saveRecord receives in btSalvarClick for new rows.
    gerarCodigo = GeradorDeCodigo();

    setTabOrder(DBLookupComboBox1, DBLookupComboBox3);
    setTabOrder(DBLookupComboBox3, DBEdit2);
    setTabOrder(DBEdit2, DBGrid1);

    // activated fires on the user's choice only, so reading the combo's key in the handler sees
    // what was picked.
    connect(DBLookupComboBox1, &QComboBox::activated, this, &TfrmEmblema::DBLookupComboBox1Click);
    connect(dsDesbravador, &ds::DataSource::dataChanged, this, &TfrmEmblema::dsDesbravadorDataChange);
    // Called once so that the photo matches the combo before any pick; with no member chosen there
    // is no photo.
    dsDesbravadorDataChange();
}

void TfrmEmblema::showEvent(QShowEvent* event)
{
    ui::RecordScreen::showEvent(event);
    // FormShow: the list starts empty.
    filtraPorDesbravador(DM->DesbravadorEmblema, 0);
}

void TfrmEmblema::DBLookupComboBox1Click()
{
    dsDesbravadorDataChange();
    // The photo is still refreshed above. The list is not filtered again while a row is being
    // entered or edited, nor when there are no members.
    if (DM->Desbravador->isEmpty() || DM->DesbravadorEmblema->isEditing())
        return;
    filtraPorDesbravador(DM->DesbravadorEmblema, chaveDesbravador());
}

void TfrmEmblema::dsDesbravadorDataChange()
{
    // The photo is the chosen member's: none while the combo shows none.
    mostraFotoEscolhida(*foto, *DBLookupComboBox1);
}

void TfrmEmblema::btnovoClick()
{
    // A new emblem belongs to the member chosen first: a row without one no list shows again.
    if (!desbravadorEscolhido(*DBLookupComboBox1))
        return;
    // The key is read before the combo is bound to ds, because once bound it shows the field of
    // ds's current row instead of the pick.
    const QVariant membro = DBLookupComboBox1->keyValue();
    // Key 0 empties the list, as at show, before the insert.
    filtraPorDesbravador(DM->DesbravadorEmblema, 0);
    DBLookupComboBox1->setDataSource(ds);
    DBLookupComboBox3->show();
    DBEdit2->show();
    lbEmblema->show();
    lbDataInvestidura->show();
    DM->DesbravadorEmblema->insert();
    // The new row gets the picked member, so the combo, now bound to ds, shows that member again.
    DM->DesbravadorEmblemaidDesbravador->setValue(membro);
    dsDesbravadorDataChange();
    DBLookupComboBox1->setFocus();
}

void TfrmEmblema::btSalvarClick()
{
    ds::DataSet* linhas = DM->DesbravadorEmblema;
    // A new row needs its member and its emblem: refused before the question, the row kept.
    if (linhas->state() == ds::State::Insert &&
        (!itemInformado(DM->DesbravadorEmblemaidDesbravador,
                        QStringLiteral("Selecione primeiro o desbravador."),
                        QStringLiteral("Desbravador não Informado"), DBLookupComboBox1) ||
         !itemInformado(DM->DesbravadorEmblemaidEmblema, QStringLiteral("Selecione o emblema."),
                        QStringLiteral("Emblema não Informado"), DBLookupComboBox3)))
        return;
    // Read before the save, because encerraEntrada unbinds the combo and the row is no longer the
    // one being entered.
    const QVariant membro = DM->DesbravadorEmblemaidDesbravador->value();
    // On a refused or failed save the screen stays in entry, with the controls shown.
    if (!ui::saveRecord(DM->DesbravadorEmblema, this, QStringLiteral("tb_desbravador_emblema"),
                        QStringLiteral("idDesbravadorEmblema"), gerarCodigo))
        return;
    focusToolbar();
    encerraEntrada();
    // The member of the row just saved stays shown, with that member's emblems under it, so
    // that the combo and the list always speak of the same member.
    if (!membro.isNull()) {
        DBLookupComboBox1->setKeyValue(membro);
        filtraPorDesbravador(DM->DesbravadorEmblema, membro.toLongLong());
    }
    dsDesbravadorDataChange();
}

void TfrmEmblema::btCancelarClick()
{
    // Read before the cancel, which ends the row being entered and can leave another row or none
    // current.
    const QVariant membro = DM->DesbravadorEmblemaidDesbravador->value();
    if (!ui::cancelRecord(DM->DesbravadorEmblema))
        return;
    focusToolbar();
    encerraEntrada();
    // As after a save, the member stays chosen with that member's emblems listed.
    if (!membro.isNull()) {
        DBLookupComboBox1->setKeyValue(membro);
        filtraPorDesbravador(DM->DesbravadorEmblema, membro.toLongLong());
    }
    dsDesbravadorDataChange();
}

void TfrmEmblema::encerraEntrada()
{
    // Unbound, the combo stops writing into the current row and becomes a picker again.
    DBLookupComboBox1->setDataSource(nullptr);
    DBLookupComboBox3->hide();
    DBEdit2->hide();
    lbEmblema->hide();
    lbDataInvestidura->hide();
}

void TfrmEmblema::btApagarClick()
{
    // An empty list has no row to delete: no question.
    if (DM->DesbravadorEmblema->isEmpty())
        return;
    // The member's name for the question comes from the combo's shown text at the moment it is
    // asked.
    if (!ui::deleteRecord(
            DM->DesbravadorEmblema, QStringLiteral("Deseja apagar as informações de Emblema do Desbravador "),
            [this] { return DBLookupComboBox1->currentEntryText(); }, QStringLiteral("Excluir Emblema")))
        return;
    // The toolbar takes the focus only after a delete that was confirmed and done.
    focusToolbar();
}

void TfrmEmblema::cleanUp()
{
    descartaLinhaNova(DM->DesbravadorEmblema);
    DM->DesbravadorEmblema->setFiltered(false);
}

// Opens the screen through AbreTela with the shared frmEmblema pointer.
void AbreEmblema()
{
    ui::AbreTela(frmEmblema);
}
