/*
 * Runs the specialties screen over DM->DesbravadorEspecialidade, with two panels in the same
 * place. In pnConsulta a member picked in DBLookupComboBox4 filters the grid to that member's
 * specialties, which can be deleted or printed, or have their dates edited in the grid with Enter
 * posting them. btnovoClick inserts a row and swaps in pnCadastro. dsStateChange, driven by the
 * dataset's state, enables the entry controls and trades the New button for Save and Cancel. After
 * a save or a cancel, mostraConsulta brings the list back. The photo frames follow the picker, the
 * current member and the current specialty.
 */
#include "records/uEspecialidade.h"

#include "data/uTabelas.h"
#include "platform/report/Pictures.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/RecordActions.h"
#include "records/ProgressoComum.h"
#include "reports/RelatorioComum.h"
#include "reports/uEspecialidadeImpressao.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>

QPointer<TfrmEspecialidade> frmEspecialidade;

// The figure is img/esp/<code>.jpg under CaminhoSistema, and img/esp/especialidade.jpg when that
// file does not exist: code "X1" gives img/esp/X1.jpg if present, otherwise the common picture.
QString CaminhoFiguraEspecialidade(const QString& codigo)
{
    const QString arquivo = CaminhoSistema + QStringLiteral("img/esp/") + codigo + QStringLiteral(".jpg");
    return QFileInfo::exists(arquivo) ? arquivo
                                      : CaminhoSistema + QStringLiteral("img/esp/especialidade.jpg");
}

TfrmEspecialidade::TfrmEspecialidade(QWidget* parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmEspecialidade"));
    area = setBackground(QStringLiteral("area"), QStringLiteral("Especialidades"));
    imgFechar = setCloseSpot(QStringLiteral("imgFechar"), QStringLiteral("Fechar o formulário"));

    dsDesbravador = fonte(this, QStringLiteral("dsDesbravador"), DM->Desbravador);
    dsAreaEspecialidade = fonte(this, QStringLiteral("dsAreaEspecialidade"), DM->EspecialidadeArea);
    dsEspecialidade = fonte(this, QStringLiteral("dsEspecialidade"), DM->Especialidade);
    ds = fonte(this, QStringLiteral("ds"), DM->DesbravadorEspecialidade);
    // ds feeds the entry controls and dsQuery the list; both wrap DM->DesbravadorEspecialidade, so
    // they share its current row and its filter.
    dsQuery = fonte(this, QStringLiteral("dsQuery"), DM->DesbravadorEspecialidade);

    // Both panels take this same rectangle, and only one of them is shown at a time.
    const QRect lugar(20, 80, 844, 540);

    // ---- "CONSULTA"
    pnConsulta = painelBranco(this, QStringLiteral("pnConsulta"), lugar);
    legenda(pnConsulta, QStringLiteral("Selecione o Desbravador"), QRect(20, 12, 400, 20));
    DBLookupComboBox4 = ui::make<ui::DBLookupComboBox>(pnConsulta, QStringLiteral("DBLookupComboBox4"),
                                                       QRect(20, 34, 420, 26));
    // The picker has a list but no data source: it writes into no row, and only its key is read.
    DBLookupComboBox4->setListSource(dsDesbravador, QStringLiteral("idDesbravador"), QStringLiteral("Nome"));
    DBLookupComboBox4->setShowsOwnChoice(true);
    legenda(pnConsulta, QStringLiteral("Foto Desbravador"), QRect(680, 12, 140, 20));
    foto = moldura(pnConsulta, QStringLiteral("foto"), QRect(680, 34, 120, 120));

    legenda(pnConsulta, QStringLiteral("Lista de Especialidades"), QRect(20, 166, 400, 20));
    DBGrid2 = ui::make<ui::DBGrid>(pnConsulta, QStringLiteral("DBGrid2"), QRect(20, 188, 640, 270));
    DBGrid2->setDataSource(dsQuery);
    DBGrid2->addColumn(QStringLiteral("lkEspecialidade"), QStringLiteral("Especialidade"), 380);
    DBGrid2->addColumn(QStringLiteral("dtInicio"), QStringLiteral("Data de Início"), 110);
    DBGrid2->addColumn(QStringLiteral("dtInvestidura"), QStringLiteral("Conclusão"), 110);
    DBGrid2->setToolTip(
        QStringLiteral("Para editar a data de conclusão de uma especialidade, clique duas vezes "
                       "sobre ela na lista de especialidades."));
    DBGrid2->onDrawColumnCell = ui::PintaGradeZebrada;
    nota(pnConsulta,
         QStringLiteral("* Para cadastrar a data de Investidura, basta clicar na célula referente a "
                        "especialidade que o desbravador foi investido e digitar a data de investidura e "
                        "pressionar <ENTER>"),
         QRect(20, 464, 640, 40));

    btnovo = criaBotaoGemeo(pnConsulta, QStringLiteral("btnovo"), QStringLiteral("btnovooff"),
                            QStringLiteral("Novo"), QRect(680, 188, 105, 22));
    btVisualizar =
        criaBotaoGemeo(pnConsulta, QStringLiteral("btVisualizar"), QStringLiteral("btVisualizarOff"),
                       QStringLiteral("Imprimir"), QRect(680, 216, 105, 22));
    btApagar = criaBotaoGemeo(pnConsulta, QStringLiteral("btApagar"), QStringLiteral("btApagarOff"),
                              QStringLiteral("Excluir"), QRect(680, 244, 105, 22));

    // ---- "CADASTRO"
    pnCadastro = painelBranco(this, QStringLiteral("pnCadastro"), lugar);
    legenda(pnCadastro, QStringLiteral("Selecione a Área da Especialidade"), QRect(20, 12, 400, 20));
    DBLookupComboBox2 = ui::make<ui::DBLookupComboBox>(pnCadastro, QStringLiteral("DBLookupComboBox2"),
                                                       QRect(20, 34, 420, 26));
    DBLookupComboBox2->setListSource(dsAreaEspecialidade, QStringLiteral("idEspecialidadeArea"),
                                     QStringLiteral("Nome"));
    DBLookupComboBox2->setShowsOwnChoice(true);
    QLabel* especialidade =
        legenda(pnCadastro, QStringLiteral("Selecione a Especialidade"), QRect(20, 72, 400, 20));
    DBLookupComboBox3 = ui::make<ui::DBLookupComboBox>(pnCadastro, QStringLiteral("DBLookupComboBox3"),
                                                       QRect(20, 94, 420, 26));
    especialidade->setBuddy(DBLookupComboBox3); // names the field in the questions about it
    DBLookupComboBox3->setDataSource(ds);
    DBLookupComboBox3->setDataField(QStringLiteral("idEspecialidade"));
    DBLookupComboBox3->setListSource(dsEspecialidade, QStringLiteral("idEspecialidade"),
                                     QStringLiteral("Nome"));
    QLabel* inicio = legenda(pnCadastro, QStringLiteral("Data de Início"), QRect(20, 132, 200, 20));
    DBEdit7 = ui::make<ui::DBEdit>(pnCadastro, QStringLiteral("DBEdit7"), QRect(20, 154, 120, 26));
    inicio->setBuddy(DBEdit7);
    DBEdit7->bind(ds, QStringLiteral("dtInicio"));
    QLabel* desbravador =
        legenda(pnCadastro, QStringLiteral("Selecione o Desbravador"), QRect(20, 192, 400, 20));
    DBEdit3 = ui::make<ui::DBEdit>(pnCadastro, QStringLiteral("DBEdit3"), QRect(20, 214, 420, 26));
    desbravador->setBuddy(DBEdit3);
    // Shows, disabled, the name of the current DM->Desbravador row, whose key btSalvarClick copies
    // into a new row.
    DBEdit3->bind(dsDesbravador, QStringLiteral("Nome"));
    DBEdit3->setEnabled(false);
    btSalvar = criaBotaoGemeo(pnCadastro, QStringLiteral("btSalvar"), QStringLiteral("btSalvarOff"),
                              QStringLiteral("Salvar"), QRect(20, 262, 105, 22));
    btCancelar = criaBotaoGemeo(pnCadastro, QStringLiteral("btCancelar"), QStringLiteral("btCancelarOff"),
                                QStringLiteral("Cancelar"), QRect(131, 262, 105, 22));
    legenda(pnCadastro, QStringLiteral("Desbravador"), QRect(500, 12, 140, 20));
    foto1 = moldura(pnCadastro, QStringLiteral("foto1"), QRect(500, 34, 120, 120));
    legenda(pnCadastro, QStringLiteral("Especialidade"), QRect(660, 12, 140, 20));
    foto2 = moldura(pnCadastro, QStringLiteral("foto2"), QRect(660, 34, 120, 120));
    setTabOrder(DBLookupComboBox2, DBLookupComboBox3);
    setTabOrder(DBLookupComboBox3, DBEdit7);
    setTabOrder(DBEdit7, DBEdit3);
    // The entry panel stays hidden until btnovoClick.
    pnCadastro->hide();

    // ---- Handlers
    connect(DBLookupComboBox4, &ui::DBLookupComboBox::closeUp, this,
            &TfrmEspecialidade::SelecionaDesbravador);
    // keyUp, like closeUp, filters again, so that moving through the list with the keys also
    // changes the member.
    connect(DBLookupComboBox4, &ui::DBLookupComboBox::keyUp, this, &TfrmEspecialidade::SelecionaDesbravador);
    connect(DBLookupComboBox2, &ui::DBLookupComboBox::closeUp, this,
            [this] { DBLookupComboBox3->setFocus(); });
    connect(DBLookupComboBox3, &ui::DBLookupComboBox::closeUp, this, [this] {
        // Focus goes on to the start date only while a new row is being entered.
        if (DM->DesbravadorEspecialidade->state() == ds::State::Insert)
            DBEdit7->setFocus();
    });
    connect(dsDesbravador, &ds::DataSource::dataChanged, this, &TfrmEspecialidade::dsDesbravadorDataChange);
    connect(dsEspecialidade, &ds::DataSource::dataChanged, this,
            &TfrmEspecialidade::dsEspecialidadeDataChange);
    connect(ds, &ds::DataSource::stateChanged, this, &TfrmEspecialidade::dsStateChange);
    connect(btnovo.vivo, &ui::Picture::clicked, this, &TfrmEspecialidade::btnovoClick);
    connect(btSalvar.vivo, &ui::Picture::clicked, this, &TfrmEspecialidade::btSalvarClick);
    connect(btCancelar.vivo, &ui::Picture::clicked, this, &TfrmEspecialidade::btCancelarClick);
    connect(btApagar.vivo, &ui::Picture::clicked, this, &TfrmEspecialidade::btApagarClick);
    connect(btVisualizar.vivo, &ui::Picture::clicked, this, &TfrmEspecialidade::btVisualizarClick);
    // Enter typed in a cell's editor closes it with its value submitted; Enter on the list itself
    // is caught by the filter.
    connect(DBGrid2->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // An editor closed with its value submitted is handled like Enter: the row is
                // posted and refreshed.
                if (hint == QAbstractItemDelegate::SubmitModelCache)
                    DBGrid2KeyPress(QChar(13));
            });
    // The filter in eventFilter catches Enter pressed on the grid itself.
    DBGrid2->installEventFilter(this);

    // FormCreate: the list starts empty, until a member is picked.
    filtraPorDesbravador(DM->DesbravadorEspecialidade, 0);
    foto->clear();
    // The starting button states follow the list emptied just above.
    const bool temLinhas = listaTemLinhas();
    btApagar.mostra(temLinhas);
    btVisualizar.mostra(temLinhas);
    dsStateChange();
    dsDesbravadorDataChange();
    dsEspecialidadeDataChange();
}

bool TfrmEspecialidade::listaTemLinhas() const
{
    return !DM->DesbravadorEspecialidade->isEmpty();
}

void TfrmEspecialidade::showEvent(QShowEvent* event)
{
    ui::Screen::showEvent(event);
    // FormShow: the area and specialty combos show nothing.
    DBLookupComboBox2->setKeyValue(QVariant());
    DBLookupComboBox3->setCurrentIndex(-1);
}

bool TfrmEspecialidade::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid2 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // With a cell's editor open the key belongs to the editor, which submits on its own.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && QApplication::focusWidget() == DBGrid2)
            DBGrid2KeyPress(QChar(13));
    }
    // The event is always passed on, so the grid still gets its keys.
    return ui::Screen::eventFilter(watched, event);
}

void TfrmEspecialidade::SelecionaDesbravador()
{
    // The list and the photo are the picker's member: none while it shows none (its list
    // closed with Esc), whatever row is current.
    const bool escolhido = !DBLookupComboBox4->keyValue().isNull();
    filtraPorDesbravador(DM->DesbravadorEspecialidade, escolhido ? chaveDesbravador() : 0);
    const bool temLinhas = listaTemLinhas();
    // Delete also stays greyed while a row is in edit.
    btApagar.mostra(temLinhas && !DM->DesbravadorEspecialidade->isEditing());
    btVisualizar.mostra(temLinhas);
    mostraFotoEscolhida(*foto, *DBLookupComboBox4);
}

void TfrmEspecialidade::dsDesbravadorDataChange()
{
    // The entry panel's member photo follows the current DM->Desbravador row, while the list's
    // photo follows the picker.
    CarregaFotoDesbravador(*foto1, textoChaveDesbravador());
}

void TfrmEspecialidade::dsEspecialidadeDataChange()
{
    ds::DataSet* especialidade = DM->Especialidade;
    ds::Field* codigo =
        especialidade->isActive() ? especialidade->findField(QStringLiteral("Codigo")) : nullptr;
    // With the dataset closed, no Codigo field or no rows, the code is empty and
    // CaminhoFiguraEspecialidade looks up that name.
    const QString texto = codigo && !especialidade->isEmpty() ? codigo->asString() : QString();
    carregaFigura(*foto2, CaminhoFiguraEspecialidade(texto));
}

void TfrmEspecialidade::dsStateChange()
{
    const bool editando = DM->DesbravadorEspecialidade->isEditing();
    btSalvar.mostra(editando);
    btCancelar.mostra(editando);
    btnovo.mostra(!editando);
    // Nothing to delete in an empty list: the picture stays greyed then.
    btApagar.mostra(!editando && listaTemLinhas());
    // The area combo is usable only while a row is in edit, like the specialty combo and the start
    // date.
    DBLookupComboBox2->setEnabled(editando);
    DBLookupComboBox3->setEnabled(editando);
    DBEdit7->setEnabled(editando);
}

void TfrmEspecialidade::btnovoClick()
{
    // With no member in the picker, nothing is inserted and the list stays shown.
    if (!desbravadorEscolhido(*DBLookupComboBox4))
        return;
    // The insert comes before the panel swap, so dsStateChange has already switched the buttons
    // and enabled the controls.
    DM->DesbravadorEspecialidade->insert();
    pnConsulta->hide();
    pnCadastro->show();
    DBLookupComboBox2->setFocus();
}

void TfrmEspecialidade::btSalvarClick()
{
    ds::DataSet* linhas = DM->DesbravadorEspecialidade;
    // With no row in edit there is nothing to save.
    if (!linhas->isEditing())
        return;
    // A new row needs its specialty: refused before the question, what was typed kept.
    if (linhas->state() == ds::State::Insert &&
        !itemInformado(DM->DesbravadorEspecialidadeidEspecialidade,
                       QStringLiteral("Selecione a especialidade."),
                       QStringLiteral("Especialidade não Informada"), DBLookupComboBox3))
        return;
    // Declining the question leaves the row in edit, with the entry panel still shown.
    if (!ui::confirmSave())
        return;
    // Moves the text still in the editors into the fields before the key and the member are set
    // and the row posted.
    ui::commitEdits(this);
    if (linhas->state() == ds::State::Insert) {
        // A new row gets its key from DM->GerarCodigo for this table and column, and its member
        // from the current DM->Desbravador row.
        DM->DesbravadorEspecialidadeidDesbravadorEspecialidade->setAsInteger(DM->GerarCodigo(
            QStringLiteral("tb_desbravador_especialidade"), QStringLiteral("idDesbravadorEspecialidade")));
        DM->DesbravadorEspecialidadeidDesbravador->setValue(DM->DesbravadoridDesbravador->value());
    }
    linhas->post();
    // Back to the list, which is filtered again so that the saved row shows and the buttons follow
    // it.
    mostraConsulta();
    SelecionaDesbravador();
}

void TfrmEspecialidade::btCancelarClick()
{
    // A refused cancel keeps the entry panel shown.
    if (!ui::cancelRecord(DM->DesbravadorEspecialidade))
        return;
    mostraConsulta();
}

void TfrmEspecialidade::mostraConsulta()
{
    pnCadastro->hide();
    pnConsulta->show();
    // The focus moves to the list panel so that it does not stay on a hidden entry control.
    pnConsulta->setFocus();
}

void TfrmEspecialidade::btApagarClick()
{
    ds::DataSet* linhas = DM->DesbravadorEspecialidade;
    if (linhas->isEmpty())
        return;
    const QString titulo = QStringLiteral("Excluir Especialidade");
    // The member named and the row deleted as the file holds them now.
    if (!ui::rowStillThere(linhas, titulo))
        return;
    // With no member rows the question names no one.
    const QString nome = DM->Desbravador->isEmpty() ? QString() : DM->DesbravadorNome->asString();
    if (!ui::confirmDelete(QStringLiteral("Deseja apagar as informações da Especialidade do Desbravador "),
                           nome, titulo))
        return;
    linhas->remove();
    // The last row gone: nothing left to delete or print.
    const bool temLinhas = listaTemLinhas();
    btApagar.mostra(temLinhas);
    btVisualizar.mostra(temLinhas);
}

void TfrmEspecialidade::btVisualizarClick()
{
    // A date typed in the list but not yet posted is stored first, so that the printout shows it.
    ui::commitEdits(this);
    // Posts a row still in edit, so the printed data is the stored data.
    DM->DesbravadorEspecialidade->checkBrowseMode();
    // A report object of this call only, shown through Visualizar.
    TfrmEspecialidadeImpressao impressao;
    impressao.Visualizar();
}

void TfrmEspecialidade::DBGrid2KeyPress(QChar key)
{
    // Only Enter (character 13) does anything.
    if (key != QChar(13))
        return;
    ds::DataSet* linhas = DM->DesbravadorEspecialidade;
    // A row in edit is posted first, then the dataset is refreshed so that the list shows the
    // stored values.
    if (linhas->isEditing())
        linhas->post();
    linhas->refresh();
}

// The dataset whose current row the base Screen checks as the typed row.
ds::DataSet* TfrmEspecialidade::typedRow() const
{
    return DM->DesbravadorEspecialidade;
}

void TfrmEspecialidade::cleanUp()
{
    // When the screen closes, an unposted new row is dropped and the filter set at show time is
    // removed.
    descartaLinhaNova(DM->DesbravadorEspecialidade);
    DM->DesbravadorEspecialidade->setFiltered(false);
}

void AbreEspecialidade()
{
    // Opens the screen through AbreTelaELibera with the shared frmEspecialidade pointer.
    ui::AbreTelaELibera(frmEspecialidade);
}
