/*
 * Runs the classes screen over DM->DesbravadorClasse with two panels that share one rectangle. The
 * browse panel picks a member, lists that member's class rows and takes investiture dates typed
 * into the grid; the entry panel adds a new row. Picking a member passes its key to
 * filtraPorDesbravador and refreshes the delete button and the photo. Novo inserts and swaps the
 * panels; Salvar draws the key, copies the member and posts; save and cancel both swap back. ds
 * and dsQuery sit on the same data set, so the entered row and the listed rows share one cursor.
 */
#include "records/uClasse.h"

#include "data/uTabelas.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/RecordActions.h"
#include "records/ProgressoComum.h"
#include "reports/RelatorioComum.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QKeyEvent>

QPointer<TfrmClasse> frmClasse;

TfrmClasse::TfrmClasse(QWidget* parent) : ui::Screen(parent, QSize(885, 664))
{
    setObjectName(QStringLiteral("frmClasse"));
    area = setBackground(QStringLiteral("area"), QStringLiteral("Classes"));
    imgFechar = setCloseSpot(QStringLiteral("imgFechar"), QStringLiteral("Fechar o formulário"));

    dsDesbravador = fonte(this, QStringLiteral("dsDesbravador"), DM->Desbravador);
    dsClasseTipo = fonte(this, QStringLiteral("dsClasseTipo"), DM->ClasseTipo);
    dsClasse = fonte(this, QStringLiteral("dsClasse"), DM->Classe);
    ds = fonte(this, QStringLiteral("ds"), DM->DesbravadorClasse);
    dsQuery = fonte(this, QStringLiteral("dsQuery"), DM->DesbravadorClasse);

    // Both panels share this rectangle and only one is visible at a time; mostraConsulta and
    // btnovoClick swap them.
    const QRect lugar(20, 80, 845, 540);

    // ---- "CONSULTA"
    pnConsulta = painelBranco(this, QStringLiteral("pnConsulta"), lugar);
    legenda(pnConsulta, QStringLiteral("Selecione o Desbravador"), QRect(20, 12, 400, 20));
    DBLookupComboBox1 = ui::make<ui::DBLookupComboBox>(pnConsulta, QStringLiteral("DBLookupComboBox1"),
                                                       QRect(20, 34, 420, 26));
    DBLookupComboBox1->setListSource(dsDesbravador, QStringLiteral("idDesbravador"), QStringLiteral("Nome"));
    DBLookupComboBox1->setShowsOwnChoice(true);
    legenda(pnConsulta, QStringLiteral("Foto Desbravador"), QRect(680, 12, 140, 20));
    foto = moldura(pnConsulta, QStringLiteral("foto"), QRect(680, 34, 120, 120));

    legenda(pnConsulta, QStringLiteral("Lista de Classes Regulares e Avançadas"), QRect(20, 166, 400, 20));
    DBGrid1 = ui::make<ui::DBGrid>(pnConsulta, QStringLiteral("DBGrid1"), QRect(20, 188, 640, 250));
    DBGrid1->setDataSource(dsQuery);
    DBGrid1->addColumn(QStringLiteral("lkClasse"), QStringLiteral("Classe"), 380);
    DBGrid1->addColumn(QStringLiteral("dtInicio"), QStringLiteral("Data Início"), 110);
    DBGrid1->addColumn(QStringLiteral("dtInvestidura"), QStringLiteral("Investidura"), 110);
    DBGrid1->setToolTip(
        QStringLiteral("Para cadastrar a data de Investidura, basta clicar na célula referente "
                       "a classe que o desbravador foi investido."));
    DBGrid1->onDrawColumnCell = ui::PintaGradeZebrada;
    nota(pnConsulta,
         QStringLiteral(
             "* Para cadastrar a data de Investidura, basta clicar na célula referente a classe que o "
             "desbravador foi investido e digitar a data de investidura e pressionar <ENTER>"),
         QRect(20, 474, 640, 40));

    pnBotoes = painelBranco(pnConsulta, QStringLiteral("pnBotoes"), QRect(20, 442, 220, 24));
    btApagar = criaBotaoGemeo(pnBotoes, QStringLiteral("btApagar"), QStringLiteral("btApagarOff"),
                              QStringLiteral("Excluir"), QRect(0, 1, 105, 22));
    btnovo = criaBotaoGemeo(pnBotoes, QStringLiteral("btnovo"), QStringLiteral("btnovooff"),
                            QStringLiteral("Novo"), QRect(111, 1, 105, 22));

    // ---- "CADASTRO"
    pnCadastro = painelBranco(this, QStringLiteral("pnCadastro"), lugar);
    legenda(pnCadastro, QStringLiteral("Selecione o Tipo de Classe"), QRect(20, 12, 400, 20));
    DBLookupComboBox2 = ui::make<ui::DBLookupComboBox>(pnCadastro, QStringLiteral("DBLookupComboBox2"),
                                                       QRect(20, 34, 420, 26));
    DBLookupComboBox2->setListSource(dsClasseTipo, QStringLiteral("idClasseTipo"),
                                     QStringLiteral("descricao"));
    DBLookupComboBox2->setShowsOwnChoice(true);
    QLabel* classe =
        legenda(pnCadastro, QStringLiteral("Selecione a Classe Regular ou Avançada"), QRect(20, 72, 400, 20));
    DBLookupComboBox3 = ui::make<ui::DBLookupComboBox>(pnCadastro, QStringLiteral("DBLookupComboBox3"),
                                                       QRect(20, 94, 420, 26));
    classe->setBuddy(DBLookupComboBox3); // names the field in the questions about it
    DBLookupComboBox3->setDataSource(ds);
    DBLookupComboBox3->setDataField(QStringLiteral("idClasse"));
    DBLookupComboBox3->setListSource(dsClasse, QStringLiteral("idClasse"), QStringLiteral("Nome"));
    QLabel* inicio = legenda(pnCadastro, QStringLiteral("Data de Início"), QRect(20, 132, 200, 20));
    DBEdit7 = ui::make<ui::DBEdit>(pnCadastro, QStringLiteral("DBEdit7"), QRect(20, 154, 120, 26));
    inicio->setBuddy(DBEdit7);
    DBEdit7->bind(ds, QStringLiteral("dtInicio"));
    btSalvar = criaBotaoGemeo(pnCadastro, QStringLiteral("btSalvar"), QStringLiteral("btSalvarOff"),
                              QStringLiteral("Salvar"), QRect(20, 200, 105, 22));
    btCancelar = criaBotaoGemeo(pnCadastro, QStringLiteral("btCancelar"), QStringLiteral("btCancelarOff"),
                                QStringLiteral("Cancelar"), QRect(131, 200, 105, 22));
    QLabel* desbravador =
        legenda(pnCadastro, QStringLiteral("Selecione o Desbravador"), QRect(20, 244, 400, 20));
    DBEdit3 = ui::make<ui::DBEdit>(pnCadastro, QStringLiteral("DBEdit3"), QRect(20, 266, 420, 26));
    desbravador->setBuddy(DBEdit3);
    DBEdit3->bind(dsDesbravador, QStringLiteral("Nome"));
    // This edit only shows the name from DM->Desbravador. A new row's member comes from that data
    // set's current row in btSalvarClick.
    DBEdit3->setEnabled(false);
    legenda(pnCadastro, QStringLiteral("Desbravador"), QRect(500, 12, 140, 20));
    foto1 = moldura(pnCadastro, QStringLiteral("foto1"), QRect(500, 34, 120, 120));
    setTabOrder(DBLookupComboBox2, DBLookupComboBox3);
    setTabOrder(DBLookupComboBox3, DBEdit7);
    setTabOrder(DBEdit7, DBEdit3);
    // The entry panel starts hidden; only btnovoClick shows it.
    pnCadastro->hide();

    // ---- Handlers
    connect(DBLookupComboBox1, &ui::DBLookupComboBox::closeUp, this, &TfrmClasse::SelecionaDesbravador);
    // The picker is also handled on each key release, so keyboard choices re-filter the list as
    // well as closing the list.
    connect(DBLookupComboBox1, &ui::DBLookupComboBox::keyUp, this, &TfrmClasse::SelecionaDesbravador);
    connect(DBLookupComboBox2, &ui::DBLookupComboBox::closeUp, this,
            [this] { DBLookupComboBox3->setFocus(); });
    connect(DBLookupComboBox3, &ui::DBLookupComboBox::closeUp, this, [this] { DBEdit7->setFocus(); });
    // Focus entering the class combo is caught in eventFilter, which narrows DM->Classe to the
    // chosen class type.
    DBLookupComboBox3->installEventFilter(this);
    connect(dsDesbravador, &ds::DataSource::dataChanged, this, &TfrmClasse::dsDesbravadorDataChange);
    connect(ds, &ds::DataSource::stateChanged, this, &TfrmClasse::dsStateChange);
    connect(btnovo.vivo, &ui::Picture::clicked, this, &TfrmClasse::btnovoClick);
    connect(btSalvar.vivo, &ui::Picture::clicked, this, &TfrmClasse::btSalvarClick);
    connect(btCancelar.vivo, &ui::Picture::clicked, this, &TfrmClasse::btCancelarClick);
    connect(btApagar.vivo, &ui::Picture::clicked, this, &TfrmClasse::btApagarClick);
    // A cell editor closed with the submit hint (Enter inside the editor) posts the typed
    // investiture date through the same path as Enter on the grid.
    connect(DBGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                if (hint == QAbstractItemDelegate::SubmitModelCache)
                    DBGrid1KeyPress(QChar(13));
            });
    DBGrid1->installEventFilter(this);

    // FormCreate: the list starts empty, until a member is picked.
    filtraPorDesbravador(DM->DesbravadorClasse, 0);
    foto->clear();
    // Both handlers are called once by hand, because no signal has fired yet to set the buttons
    // and the entry panel's photo.
    dsStateChange();
    dsDesbravadorDataChange();
}

bool TfrmClasse::listaTemLinhas() const
{
    // True when the filtered rows hold at least one row; this decides whether Excluir may show.
    return !DM->DesbravadorClasse->isEmpty();
}

bool TfrmClasse::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBLookupComboBox3 && event->type() == QEvent::FocusIn)
        DBLookupComboBox3Enter();
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // With a cell's editor open the key belongs to the editor, which submits on its own.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && QApplication::focusWidget() == DBGrid1)
            DBGrid1KeyPress(QChar(13));
    }
    // The handlers here only act alongside the event. The result is the base class's, so the base
    // class decides whether the event goes on.
    return ui::Screen::eventFilter(watched, event);
}

void TfrmClasse::SelecionaDesbravador()
{
    // The list and the photo are the picker's member: none while it shows none (its list
    // closed with Esc), whatever row is current.
    const bool escolhido = !DBLookupComboBox1->keyValue().isNull();
    // Key 0 is the value the constructor uses for an empty list, so a picker that shows no member
    // leaves the list empty.
    filtraPorDesbravador(DM->DesbravadorClasse, escolhido ? chaveDesbravador() : 0);
    // Excluir shows only when there are rows to delete and no row is open for editing.
    btApagar.mostra(listaTemLinhas() && !DM->DesbravadorClasse->isEditing());
    mostraFotoEscolhida(*foto, *DBLookupComboBox1);
}

void TfrmClasse::dsDesbravadorDataChange()
{
    // Loads the entry panel's photo for the current DM->Desbravador row each time that row's data
    // changes.
    CarregaFotoDesbravador(*foto1, textoChaveDesbravador());
}

void TfrmClasse::dsStateChange()
{
    // AlternaBotoes over the four pictures; nothing to delete in an empty list.
    const bool editando = DM->DesbravadorClasse->isEditing();
    btSalvar.mostra(editando);
    btCancelar.mostra(editando);
    btnovo.mostra(!editando);
    btApagar.mostra(!editando && listaTemLinhas());
}

void TfrmClasse::btnovoClick()
{
    // With no member picked, nothing is inserted and the panels stay as they are.
    if (!desbravadorEscolhido(*DBLookupComboBox1))
        return;
    // The insert comes first, so the class combo and date edit, bound through ds, edit the new
    // row.
    DM->DesbravadorClasse->insert();
    pnConsulta->hide();
    pnCadastro->show();
    DBLookupComboBox2->setFocus();
}

void TfrmClasse::DBLookupComboBox3Enter()
{
    ds::DataSet* tipos = DM->ClasseTipo;
    // With no class types loaded the type is 0. For type 7 the filter reads idClasseTipo = 7, and
    // the combo lists only that type's classes.
    const qint64 tipo = tipos->isActive() && !tipos->isEmpty() ? DM->ClasseTipoidClasseTipo->asInteger() : 0;
    ds::DataSet* classes = DM->Classe;
    // Filtering is switched off before the text changes and on again after, so the new condition
    // is applied afresh.
    classes->setFiltered(false);
    classes->setFilter(QStringLiteral("idClasseTipo = ") + QString::number(tipo));
    classes->setFiltered(true);
}

void TfrmClasse::btSalvarClick()
{
    ds::DataSet* linhas = DM->DesbravadorClasse;
    // Nothing is saved unless a row is being inserted or edited. An edited grid date also reaches
    // this method through saveTypedRow.
    if (!linhas->isEditing())
        return;
    // A new row needs its class: refused before the question, what was typed kept.
    if (linhas->state() == ds::State::Insert &&
        !itemInformado(DM->DesbravadorClasseidClasse, QStringLiteral("Selecione a classe."),
                       QStringLiteral("Classe não Informada"), DBLookupComboBox3))
        return;
    if (!ui::confirmSave())
        return;
    // Pending text in the edits is written to the fields before the key is set and the row is
    // posted.
    ui::commitEdits(this);
    if (linhas->state() == ds::State::Insert) {
        // Only a new row gets a key, drawn by DM->GerarCodigo for tb_desbravador_classe, and its
        // member from DM->Desbravador's current row. An edited row keeps both.
        DM->DesbravadorClasseidDesbravadorClasse->setAsInteger(
            DM->GerarCodigo(QStringLiteral("tb_desbravador_classe"), QStringLiteral("idDesbravadorClasse")));
        DM->DesbravadorClasseidDesbravador->setValue(DM->DesbravadoridDesbravador->value());
    }
    linhas->post();
    mostraConsulta();
    // Re-filters for the picked member, so the posted row is listed and Excluir follows the new
    // row count.
    SelecionaDesbravador();
}

void TfrmClasse::btCancelarClick()
{
    // When cancelRecord refuses, the entry panel stays up with its typed values.
    if (!ui::cancelRecord(DM->DesbravadorClasse))
        return;
    mostraConsulta();
}

void TfrmClasse::mostraConsulta()
{
    pnCadastro->hide();
    pnConsulta->show();
    // Focus goes to the browse panel, so it leaves the hidden entry panel's controls.
    pnConsulta->setFocus();
}

void TfrmClasse::btApagarClick()
{
    ds::DataSet* linhas = DM->DesbravadorClasse;
    // An empty list has nothing to delete, even if the button is pressed.
    if (linhas->isEmpty())
        return;
    const QString titulo = QStringLiteral("Excluir Classe");
    // The member named and the row deleted as the file holds them now.
    if (!ui::rowStillThere(linhas, titulo))
        return;
    // The question names the member as the picker shows it.
    if (!ui::confirmDelete(QStringLiteral("Deseja apagar as informações de Classe do Desbravador "),
                           DBLookupComboBox1->currentEntryText(), titulo))
        return;
    linhas->remove();
    // The last row gone: nothing left to delete.
    btApagar.mostra(listaTemLinhas());
    pnBotoes->setFocus();
}

void TfrmClasse::DBGrid1KeyPress(QChar key)
{
    // Only Enter (character 13) acts here; the grid's own Enter and the cell editor's submit both
    // pass it.
    if (key != QChar(13))
        return;
    ds::DataSet* linhas = DM->DesbravadorClasse;
    // Posts a date typed in a grid cell; with no edit open, Enter does nothing.
    if (linhas->isEditing())
        linhas->post();
}

ds::DataSet* TfrmClasse::typedRow() const
{
    // The base screen is given DesbravadorClasse as this screen's typed rows; saveTypedRow answers
    // with btSalvarClick.
    return DM->DesbravadorClasse;
}

void TfrmClasse::cleanUp()
{
    // Runs when the screen goes. Any new row is passed to descartaLinhaNova, then the filters on
    // classes and member classes are lifted, so later users see every row.
    descartaLinhaNova(DM->DesbravadorClasse);
    DM->Classe->setFiltered(false);
    DM->DesbravadorClasse->setFiltered(false);
}

void AbreClasse()
{
    ui::AbreTelaELibera(frmClasse);
}
