/*
 * Implements the unit-corner screen, where a dated evaluation sheet is kept for a member and then
 * graded item by item. The toolbar drives the data module's sheet dataset. Saving a new sheet
 * walks the active evaluation items, and each grade typed into the box and confirmed with Enter is
 * stored as a sheet-item row and shown in the read-only grid through a query of the screen's own.
 * The unit picker narrows the shared member list, and cleanUp removes that filter and the item
 * filter when the screen closes.
 */
#include "records/uCantinhoUnidade.h"

#include "data/Exclusoes.h"
#include "data/uTabelas.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Style.h"
#include "records/uItemFichaAvaliacao.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

// Becomes null once the screen is deleted.
QPointer<TfrmCantinhoUnidade> frmCantinhoUnidade;

namespace {

// Hands the grade box's key presses to the screen before the box sees them.
class FiltroTeclas : public QObject {
  public:
    // As a child of the object it filters, it is deleted together with that object.
    FiltroTeclas(QObject* pai, std::function<bool(QKeyEvent*)> tecla) : QObject(pai), tecla_(std::move(tecla))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The key is consumed only when the screen's handler returns true; otherwise the box
        // handles it as usual.
        if (event->type() == QEvent::KeyPress && tecla_(static_cast<QKeyEvent*>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool(QKeyEvent*)> tecla_;
};

} // namespace

TfrmCantinhoUnidade::TfrmCantinhoUnidade(QWidget* parent) : ui::RecordScreen(parent)
{
    setObjectName(QStringLiteral("frmCantinhoUnidade"));
    imgFundo = setBackground(QStringLiteral("imgFundo"), QStringLiteral("Cantinho da Unidade"));
    imgSair = setCloseSpot(QStringLiteral("imgSair"), QStringLiteral("Sair do Sistema"));

    ds = new ds::DataSource(DM->FichaAvaliacao, this);
    ds->setObjectName(QStringLiteral("ds"));
    dsUnidade = new ds::DataSource(DM->Unidade, this);
    dsUnidade->setObjectName(QStringLiteral("dsUnidade"));
    dsDesbravador = new ds::DataSource(DM->Desbravador, this);
    dsDesbravador->setObjectName(QStringLiteral("dsDesbravador"));
    // A plain query for the current sheet's grades; CarregaNotas sets its SQL and its parameter
    // before each open.
    Query = new ds::QueryDataSet(DM->Conexao.get(), this);
    Query->setObjectName(QStringLiteral("Query"));
    dsQuery = new ds::DataSource(Query, this);
    dsQuery->setObjectName(QStringLiteral("dsQuery"));

    ui::label(this, QString(), QRect(40, 92, 200, 16), QStringLiteral("Unidade"));
    DBLookupComboBox1 =
        ui::make<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"), QRect(40, 110, 300, 24));
    // This picker has no data field. It only chooses whose members the second picker lists, and
    // MostraUnidadeDaFicha sets it from the sheet shown.
    DBLookupComboBox1->setListSource(dsUnidade, QStringLiteral("idUnidade"), QStringLiteral("Nome"));
    DBLookupComboBox1->setMaxVisibleItems(10);
    // Never the unit another screen left current.
    DBLookupComboBox1->setShowsOwnChoice(true);
    connect(DBLookupComboBox1, &ui::DBLookupComboBox::closeUp, this,
            &TfrmCantinhoUnidade::DBLookupComboBox1CloseUp);

    ui::Label* desbravador =
        ui::label(this, QString(), QRect(360, 92, 200, 16), QStringLiteral("Desbravador"));
    DBLookupComboBox2 =
        ui::make<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox2"), QRect(360, 110, 340, 24));
    desbravador->setBuddy(DBLookupComboBox2); // names the field in the questions about it
    // The sheet's member is stored in its idDesbravador field and chosen by name from the member
    // dataset.
    DBLookupComboBox2->setDataSource(ds);
    DBLookupComboBox2->setDataField(QStringLiteral("idDesbravador"));
    DBLookupComboBox2->setListSource(dsDesbravador, QStringLiteral("idDesbravador"), QStringLiteral("Nome"));
    DBLookupComboBox2->setMaxVisibleItems(10);
    connect(DBLookupComboBox2, &ui::DBLookupComboBox::closeUp, this,
            &TfrmCantinhoUnidade::DBLookupComboBox2CloseUp);

    ui::Label* avaliacao =
        ui::label(this, QString(), QRect(720, 92, 130, 16), QStringLiteral("Data de Avaliação"));
    DBEdit2 = ui::make<ui::DBEdit>(this, QStringLiteral("DBEdit2"), QRect(720, 110, 110, 24));
    avaliacao->setBuddy(DBEdit2);
    DBEdit2->bind(ds, QStringLiteral("dtAvaliacao"));

    // The key generator that btSalvarClick passes to saveRecord with the table and key names.
    gerarCodigo = GeradorDeCodigo();
    setRecord(ds, QStringLiteral("tb_ficha_avaliacao"), QStringLiteral("idFichaAvaliacao"));
    setFirstField(DBLookupComboBox1);
    // Created after setRecord. dsStateChange, called at the end of the constructor, needs it.
    pnControle = createToolbar(QRect(40, 152, 430, 22), false);

    GroupBox2 = ui::make<QGroupBox>(this, QStringLiteral("GroupBox2"), QRect(40, 190, 804, 150));
    GroupBox2->setTitle(QStringLiteral("   Avaliação do Dia   "));
    ui::label(GroupBox2, QString(), QRect(16, 24, 300, 16), QStringLiteral("Item Avaliado"));
    Label6 = ui::make<QLabel>(GroupBox2, QStringLiteral("Label6"), QRect(16, 42, 640, 20));
    QFont negrito = Label6->font();
    negrito.setBold(true);
    Label6->setFont(negrito);
    Label8 = ui::make<QLabel>(GroupBox2, QStringLiteral("Label8"), QRect(16, 66, 640, 76));
    Label8->setWordWrap(true);
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::label(GroupBox2, QString(), QRect(690, 24, 90, 16), QStringLiteral("Nota"));
    Memo1 = ui::make<ui::Edit>(GroupBox2, QStringLiteral("Memo1"), QRect(690, 42, 90, 40));
    Memo1->setAlignment(Qt::AlignCenter);
    // At most three characters, and the validator below allows digits only, so a grade runs from 0
    // to 999.
    Memo1->setMaxLength(3);
    // Eleven pixels larger than the box's default font.
    Memo1->setFont(ui::style::resized(Memo1->font(), 11));
    // Pasted text must be digits too.
    Memo1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), Memo1));
    // Every key press goes first to Memo1KeyPress, which can handle Enter or refuse the key.
    Memo1->installEventFilter(new FiltroTeclas(Memo1, [this](QKeyEvent* e) { return Memo1KeyPress(e); }));
    // Shown only while a newly saved sheet is being graded.
    GroupBox2->hide();

    DBGrid1 = ui::make<ui::DBGrid>(this, QStringLiteral("DBGrid1"), QRect(40, 354, 804, 290));
    DBGrid1->setDataSource(dsQuery);
    DBGrid1->addColumn(QStringLiteral("descricao"), QStringLiteral("Item Avaliado"), 640);
    DBGrid1->addColumn(QStringLiteral("pontuacao"), QStringLiteral("Pontos"), 120, Qt::AlignCenter);
    DBGrid1->setReadOnly(true);
    DBGrid1->onDrawColumnCell = ui::PintaGradeZebrada;
    // Hidden until there are grades to show: after a grade is stored, or after an existing sheet
    // is saved with grades.
    DBGrid1->hide();

    connect(ds, &ds::DataSource::stateChanged, this, &TfrmCantinhoUnidade::dsStateChange);
    // A notice with no field is treated as a move to another row, so the unit picker follows the
    // sheet now current.
    connect(ds, &ds::DataSource::dataChanged, this, [this](ds::Field* campo) {
        if (!campo)
            MostraUnidadeDaFicha();
    });
    // Called once directly, so the toolbar and the unit picker match the current state before any
    // signal arrives.
    dsStateChange();
    MostraUnidadeDaFicha();
}

void TfrmCantinhoUnidade::MostraUnidadeDaFicha()
{
    ds::DataSet* fichas = DM->FichaAvaliacao;
    // While an existing sheet is edited, the picker keeps the user's own choice. In Insert, the
    // test below fails and the picker is cleared.
    if (fichas->state() == ds::State::Edit)
        return;
    QVariant unidade;
    if (fichas->isActive() && !fichas->isEmpty() && fichas->state() == ds::State::Browse &&
        !DM->FichaAvaliacaoidDesbravador->isNull()) {
        // Read from the file: the member dataset may be narrowed to another unit.
        db::Query q(*DM->Conexao);
        q.setSql(
            QStringLiteral("SELECT idUnidade FROM main.tb_desbravador WHERE idDesbravador = :idDesbravador"));
        q.bindInt(QStringLiteral("idDesbravador"), DM->FichaAvaliacaoidDesbravador->asInteger());
        q.open();
        // With no member row for the key, unidade stays null and the picker shows no unit.
        if (!q.isEmpty())
            unidade = q.value(QStringLiteral("idUnidade"));
    }
    DBLookupComboBox1->setKeyValue(unidade);
}

QString TfrmCantinhoUnidade::TextoConsultaNotas()
{
    // Joins each stored grade to its item's description, for one sheet only.
    return QStringLiteral("SELECT tb_item_ficha_avaliacao.descricao, tb_ficha_avaliacao_item.pontuacao FROM "
                          "main.tb_ficha_avaliacao_item , main.tb_item_ficha_avaliacao WHERE "
                          "tb_ficha_avaliacao_item.iditemavaliacao = "
                          "tb_item_ficha_avaliacao.iditemavaliacao AND idfichaavaliacao = :idfichaavaliacao");
}

QString TfrmCantinhoUnidade::TextoRubrica()
{
    const QString separador = QStringLiteral(": ");
    // One line each for the maximum, the middle (only when its description is not empty) and the
    // minimum, as "description: points", separated by carriage returns. With no middle
    // description: "A: 10\rC: 2".
    QString texto = DM->ItemFichaAvaliacaodescPtMaximo->asString() + separador +
                    DM->ItemFichaAvaliacaoptMaximo->asString() + QLatin1Char('\r');
    const QString medio = DM->ItemFichaAvaliacaodescPtMedio->asString();
    if (!medio.isEmpty())
        texto += medio + separador + DM->ItemFichaAvaliacaoptMedio->asString() + QLatin1Char('\r');
    texto += DM->ItemFichaAvaliacaodescPtMinimo->asString() + separador +
             DM->ItemFichaAvaliacaoptMinimo->asString();
    return texto;
}

void TfrmCantinhoUnidade::firstShow()
{
    FormShow();
}

void TfrmCantinhoUnidade::FormShow()
{
    // With no sheets, Query is left as it was and no grades are loaded.
    if (!DM->FichaAvaliacao->isEmpty())
        CarregaNotasDaFicha();
}

void TfrmCantinhoUnidade::CarregaNotas(qint64 idFichaAvaliacao)
{
    Query->close();
    Query->setSql(TextoConsultaNotas());
    Query->query().bindInt(QStringLiteral("idfichaavaliacao"), idFichaAvaliacao);
    Query->open();
}

void TfrmCantinhoUnidade::CarregaNotasDaFicha()
{
    ds::DataSet* fichas = DM->FichaAvaliacao;
    // Without a current sheet the query is still reopened, with key 0, in place of the previous
    // sheet's grades.
    if (fichas->isActive() && !fichas->isEmpty() && !DM->FichaAvaliacaoidFichaAvaliacao->isNull())
        CarregaNotas(DM->FichaAvaliacaoidFichaAvaliacao->asInteger());
    else
        CarregaNotas(0);
}

void TfrmCantinhoUnidade::DBLookupComboBox1CloseUp()
{
    // The list also reports closing when the screen itself goes away; that is no choice.
    if (!isVisible() || DM->Unidade->isEmpty())
        return;
    // The member picker lists from this dataset, so it offers only the chosen unit's active
    // members.
    ds::DataSet* membros = DM->Desbravador;
    membros->setFiltered(false);
    membros->setFilter(QStringLiteral("idUnidade = ") + QString::number(DM->UnidadeidUnidade->asInteger()) +
                       QStringLiteral(" AND ativo=true"));
    membros->setFiltered(true);
}

void TfrmCantinhoUnidade::DBLookupComboBox2CloseUp()
{
    // Closing the member list moves on to the date, but not while the screen is hidden.
    if (isVisible())
        DBEdit2->setFocus();
}

void TfrmCantinhoUnidade::dsStateChange()
{
    pnControle->AlternaBotoes(ds);
    // While the sheet is edited its grades are hidden; they are shown again only after a save or a
    // new grade.
    if (ds->dataSet() && ds->dataSet()->isEditing())
        DBGrid1->hide();
}

void TfrmCantinhoUnidade::btnovoClick()
{
    // A new sheet is started only when there are items to grade; otherwise the user may open the
    // items screen.
    if (!DM->ItemFichaAvaliacao->isEmpty()) {
        ds->dataSet()->insert();
        DBLookupComboBox1->setFocus();
        return;
    }
    if (ui::ask(QStringLiteral("A tabela de itens para avaliação do Cantinho da Unidade está vazia.\r"
                               "Deseja cadastrar os itens agora?"),
                QStringLiteral("Itens para Avaliação"), ui::Icon::Stop))
        AbreItemFichaAvaliacao();
}

void TfrmCantinhoUnidade::btSalvarClick()
{
    // Read before saving, since the state changes once saveRecord posts.
    const bool nova = ds->dataSet()->state() == ds::State::Insert;
    if (!ui::saveRecord(ds->dataSet(), this, QStringLiteral("tb_ficha_avaliacao"),
                        QStringLiteral("idFichaAvaliacao"), gerarCodigo))
        return;
    if (!nova) {
        // A corrected member or date changes the sheet alone: its grades stay one set.
        CarregaNotasDaFicha();
        DBGrid1->setVisible(!Query->isEmpty());
        pnControle->setFocus();
        return;
    }
    // The items graded are the file's as they are now.
    DM->LeTabelasAlteradas();
    ds::DataSet* itens = DM->ItemFichaAvaliacao;
    // Only active items, starting from the first; Avalia then steps through them with next until
    // eof.
    itens->setFiltered(false);
    itens->setFilter(QStringLiteral("ativo = true"));
    itens->setFiltered(true);
    itens->first();
    MostraItem();
    // The toolbar is hidden while grading, so no other record action runs until EncerraAvaliacao
    // shows it again.
    pnControle->hide();
    GroupBox2->show();
    Memo1->clear();
    Memo1->setFocus();
    // The new sheet is graded now, also when it was saved on closing.
    stayOpenForNextStep();
}

void TfrmCantinhoUnidade::MostraItem()
{
    Label6->setText(DM->ItemFichaAvaliacaoDescricao->asString());
    // A label breaks lines on line feeds only.
    Label8->setText(TextoRubrica().replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void TfrmCantinhoUnidade::EncerraAvaliacao()
{
    GroupBox2->hide();
    pnControle->show();
    pnControle->setFocus();
}

bool TfrmCantinhoUnidade::Memo1KeyPress(QKeyEvent* event)
{
    const int tecla = event->key();
    // Enter stores the grade, and the key never reaches the box.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        Avalia();
        return true;
    }
    // Backspace goes on to the box.
    if (tecla == Qt::Key_Backspace)
        return false;
    // Keys that type no character (arrows, Delete, shortcuts) keep their editing role.
    const QString texto = event->text();
    if (texto.isEmpty() || !texto.at(0).isPrint())
        return false;
    // A single digit goes through; the validator still limits the box to three digits.
    if (texto.size() == 1 && texto.at(0) >= QLatin1Char('0') && texto.at(0) <= QLatin1Char('9'))
        return false;
    // Any other printable character is refused with a message and consumed.
    ui::inform(QStringLiteral("Digite apenas números.\rTente novamente."), QStringLiteral("Valor Inválido"),
               ui::Icon::Exclamation);
    return true;
}

void TfrmCantinhoUnidade::Avalia()
{
    ds::DataSet* itens = DM->ItemFichaAvaliacao;
    // Past the last item there is nothing left to grade, and the toolbar comes back.
    if (itens->eof()) {
        EncerraAvaliacao();
        return;
    }
    // An empty box is no grade: nothing is stored and the item waits for its grade.
    const QString texto = Memo1->text();
    bool numero = false;
    // toInt fails on an empty box, so the check below stops it.
    const int nota = texto.toInt(&numero);
    if (!numero) {
        ui::inform(QStringLiteral("Digite a nota do item avaliado."), QStringLiteral("Valor Inválido"),
                   ui::Icon::Exclamation);
        Memo1->setFocus();
        return;
    }

    const qint64 ficha = DM->FichaAvaliacaoidFichaAvaliacao->asInteger();
    ds::DataSet* notas = DM->FichaAvaliacaoItem;
    // The row is inserted first and then filled; GerarCodigo supplies the new row's key.
    notas->insert();
    try {
        DM->FichaAvaliacaoItemidFichaAvaliacaoItem->setAsInteger(DM->GerarCodigo(
            QStringLiteral("tb_ficha_avaliacao_item"), QStringLiteral("idFichaAvaliacaoItem")));
        DM->FichaAvaliacaoItemidFichaAvaliacao->setAsInteger(ficha);
        DM->FichaAvaliacaoItemidItemAvaliacao->setAsInteger(
            DM->ItemFichaAvaliacaoidItemAvaliacao->asInteger());
        DM->FichaAvaliacaoItempontuacao->setAsInteger(nota);
        notas->post();
    } catch (...) {
        // A grade that was not stored is not left pending either.
        if (notas->isEditing())
            notas->cancel();
        // Rethrown after the cancel, so the error still reaches the caller; the item stays current
        // and the box keeps what was typed.
        throw;
    }
    // Narrows the shared sheet-item dataset to this sheet's grades.
    notas->setFiltered(false);
    notas->setFilter(QStringLiteral("idFichaAvaliacao = ") + QString::number(ficha));
    notas->setFiltered(true);
    // Reopens the grid's query so that the grade just stored shows.
    CarregaNotas(ficha);
    // With three items, the first two grades each move on one item, and the third reaches eof.
    // MostraItem still runs first, and then grading ends.
    itens->next();
    if (DBGrid1->isHidden())
        DBGrid1->show();
    MostraItem();
    Memo1->clear();
    Memo1->setFocus();
    if (itens->eof())
        EncerraAvaliacao();
}

void TfrmCantinhoUnidade::btApagarClick()
{
    ds::DataSet* fichas = ds->dataSet();
    // Without a current sheet there is nothing to delete.
    if (!fichas || !fichas->isActive() || fichas->isEmpty() || DM->FichaAvaliacaoidFichaAvaliacao->isNull())
        return;
    // The sheet shown is the one deleted, as the file holds it now.
    if (!ui::rowStillThere(fichas, QStringLiteral("Excluir Dados"))) {
        // When the sheet is no longer in the file, only its grades are reloaded and nothing is
        // deleted.
        CarregaNotasDaFicha();
        return;
    }
    if (!ui::ask(QStringLiteral("Deseja apagar as pontuações desta reunião do cantinho da unidade?"),
                 QStringLiteral("Excluir Dados"), ui::Icon::Stop))
        return;
    const qint64 chave = DM->FichaAvaliacaoidFichaAvaliacao->asInteger();
    try {
        // The deletion goes straight to the file by key, not through the dataset.
        exclusao::apagaFichaAvaliacao(*DM->Conexao, chave);
        // Reopened so that the deleted row is gone. next then moves from the first row to the
        // second, when there is one.
        fichas->close();
        fichas->open();
        fichas->next();
        // The grades read before are gone from the file.
        DM->FichaAvaliacaoItem->refresh();
    } catch (...) {
        // Whatever failed, the grades are reloaded from the file before the error goes on.
        CarregaNotasDaFicha();
        throw;
    }
    CarregaNotasDaFicha();
    pnControle->setFocus();
}

void TfrmCantinhoUnidade::cleanUp()
{
    // Removes the two filters this screen sets on shared datasets: the active-items filter from
    // saving a new sheet and the unit filter from the unit picker.
    DM->ItemFichaAvaliacao->setFiltered(false);
    DM->Desbravador->setFiltered(false);
}

void AbreCantinhoUnidade()
{
    ui::AbreTela(frmCantinhoUnidade);
}
