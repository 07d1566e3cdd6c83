/*
 * Implements the birthdays screen and its query. Choosing a month binds the list index plus one to
 * the :Mes parameter and reopens the query. The grid edits the query's rows, and
 * ConsultaAniversariantes turns each posted change into an UPDATE of the member table, matching
 * the old name and birth date, while it refuses inserts and deletes. After each post the data
 * module's member datasets are refreshed. A pending edit is written, or cancelled with a message,
 * before the query closes for another month or the screen closes.
 */
#include "records/uAniversarios.h"

#include "data/uTabelas.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/uRelAniversarios.h"

// Becomes null once the screen is deleted.
QPointer<TfrmAniversarios> frmAniversarios;

// ---- The query ----

ConsultaAniversariantes::ConsultaAniversariantes(db::Connection* connection, QObject* parent)
    : ds::QueryDataSet(connection, parent), connection_(connection)
{
}

void ConsultaAniversariantes::writeInsert(db::Row*)
{
    throw ds::DataSetError(QStringLiteral("A lista de aniversariantes não inclui desbravadores."));
}

void ConsultaAniversariantes::writeDelete(const db::Row&)
{
    throw ds::DataSetError(QStringLiteral("A lista de aniversariantes não exclui desbravadores."));
}

void ConsultaAniversariantes::writeUpdate(const db::Row& before, const db::Row& after)
{
    // The list carries no key: the row is found by what it showed, and the change is kept only
    // when exactly one member matched, so that a namesake born the same day is never changed too.
    const int nome = query().columnIndex(QStringLiteral("nome"));
    // A negative index means the result has no such column, and without both columns the old row
    // cannot be matched.
    const int nascimento = query().columnIndex(QStringLiteral("dtnascimento"));
    if (nome < 0 || nascimento < 0)
        throw ds::DataSetError(QStringLiteral("A lista de aniversariantes não pode ser alterada."));
    // The commit is the last step, so each throw below leaves the transaction uncommitted.
    db::Transaction transacao(*connection_);
    db::Query alteracao(*connection_);
    // IS also matches NULL to NULL, so a member with no birth date still matches its old row.
    // COLLATE BINARY makes the name comparison exact, letter case included.
    alteracao.setSql(
        QStringLiteral("UPDATE main.tb_desbravador SET nome = :nome, dtnascimento = :dtnascimento "
                       "WHERE nome IS :nomeAntes COLLATE BINARY AND dtnascimento IS :dtnascimentoAntes"));
    alteracao.bindValue(QStringLiteral("nome"), after.at(nome));
    alteracao.bindValue(QStringLiteral("dtnascimento"), after.at(nascimento));
    alteracao.bindValue(QStringLiteral("nomeAntes"), before.at(nome));
    alteracao.bindValue(QStringLiteral("dtnascimentoAntes"), before.at(nascimento));
    // alterados is the number of rows changed. Two namesakes born the same day give 2, and the
    // change is refused.
    const int alterados = alteracao.execute();
    if (alterados == 0)
        throw ds::DataSetError(
            QStringLiteral("O desbravador não foi encontrado na tabela; a alteração não foi "
                           "gravada."));
    if (alterados > 1)
        throw ds::DataSetError(
            QStringLiteral("Há mais de um desbravador com este nome e esta data de nascimento; "
                           "altere-o pela ficha do desbravador."));
    transacao.commit();
}

// ---- The screen ----

namespace {

// Month names in list order: index 0 is January, so the chosen index plus one is the month number
// bound to :Mes.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

} // namespace

TfrmAniversarios::TfrmAniversarios(QWidget* parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmAniversarios"));
    imgFundo = setBackground(QStringLiteral("imgFundo"), QStringLiteral("Aniversariantes"));
    imgSair = setCloseSpot(QStringLiteral("imgSair"), QStringLiteral("Sair do Sistema"));

    // The query reads through the data module's connection, which is also the connection its
    // writes use.
    Query = new ConsultaAniversariantes(DM->Conexao.get(), this);
    // The member screens and printouts read the member table through the data module: a change
    // written here must show there at once.
    Query->afterPost = [](ds::DataSet&) {
        // Each member dataset is refreshed only when it is open and not being edited, so a row
        // being typed on another screen is not discarded.
        for (ds::DataSet* membros :
             {static_cast<ds::DataSet*>(DM->Desbravador), static_cast<ds::DataSet*>(DM->DesbravadorVisita)})
            if (membros->isActive() && !membros->isEditing())
                membros->refresh();
    };
    Query->setObjectName(QStringLiteral("Query"));
    // :Mes is bound in listamesCloseUp before each open; the query is not opened here.
    Query->setSql(QStringLiteral("SELECT nome, dtnascimento FROM main.tb_desbravador\n"
                                 "WHERE MONTH([dtnascimento]) = :Mes\n"
                                 "ORDER BY DAY([dtnascimento])"));
    // The fields' column names are the names writeUpdate looks up in the query's result.
    ds::FieldDef nome;
    nome.name = QStringLiteral("Querynome");
    nome.column = QStringLiteral("nome");
    nome.type = ds::FieldType::String;
    nome.size = 255;
    nome.displayLabel = QStringLiteral("Desbravador");
    Query->addField(nome);
    ds::FieldDef nascimento;
    nascimento.name = QStringLiteral("Querydtnascimento");
    nascimento.column = QStringLiteral("dtnascimento");
    nascimento.type = ds::FieldType::DateTime;
    nascimento.displayLabel = QStringLiteral("Data de Nascimento");
    Query->addField(nascimento);
    ds = new ds::DataSource(Query, this);
    ds->setObjectName(QStringLiteral("ds"));

    QFont negrito = font();
    negrito.setBold(true);
    Label1 = ui::make<ui::Label>(this, QStringLiteral("Label1"), QRect(40, 90, 300, 18));
    Label1->setText(QStringLiteral("Selecione o mês para consulta"));
    Label1->setFont(negrito);
    listames = ui::make<ui::DropDownList>(this, QStringLiteral("listames"), QRect(40, 110, 200, 24));
    for (const char* mes : kMeses)
        listames->addItem(QString::fromUtf8(mes));
    // No month is preselected, so the grid stays empty until the user picks one.
    listames->setCurrentIndex(-1);

    const QRect impressao(740, 110, 105, 22);
    imgImprimir = ui::createPictureButton(this, QStringLiteral("imgImprimir"), QStringLiteral("Imprimir"),
                                          ui::ButtonLook::Normal, impressao);
    imgImprimirOff = ui::createPictureButton(this, QStringLiteral("imgImprimirOff"),
                                             QStringLiteral("Imprimir"), ui::ButtonLook::Off, impressao);
    // Both print pictures share one rectangle, and only the greyed one shows until a month with
    // members is loaded.
    imgImprimir->hide();

    Label2 = ui::make<ui::Label>(this, QStringLiteral("Label2"), QRect(40, 150, 300, 18));
    Label2->setText(QStringLiteral("Lista de Aniversariantes"));
    Label2->setFont(negrito);
    DBGrid1 = ui::make<ui::DBGrid>(this, QStringLiteral("DBGrid1"), QRect(40, 170, 804, 470));
    DBGrid1->setIndicator(false);
    // Editable, so that names and dates can be corrected in place; each post ends in writeUpdate.
    DBGrid1->setReadOnly(false);
    DBGrid1->addColumn(QStringLiteral("nome"), QString(), 500);
    DBGrid1->addColumn(QStringLiteral("dtnascimento"), QString(), 180, Qt::AlignCenter);
    DBGrid1->setDataSource(ds);
    DBGrid1->onDrawColumnCell = ui::PintaGradeZebrada;

    connect(listames, &ui::DropDownList::closeUp, this, &TfrmAniversarios::listamesCloseUp);
    connect(imgImprimir, &ui::Picture::clicked, this, &TfrmAniversarios::imgImprimirClick);
}

// A change typed into the grid and not yet written would be lost when the query closes: it is
// written first, and one that cannot be written is reported before it is dropped.
void TfrmAniversarios::GravaAlteracaoPendente()
{
    if (!Query->isEditing())
        return;
    try {
        // Posting the pending change can throw writeUpdate's refusals.
        Query->checkBrowseMode();
    } catch (const std::exception& erro) {
        // Cancelling drops the refused change, so the close that follows does not meet it again.
        Query->cancel();
        ui::showError(ui::errorText(erro) + QStringLiteral("\nA alteração não foi gravada."));
    }
}

void TfrmAniversarios::cleanUp()
{
    GravaAlteracaoPendente();
}

void TfrmAniversarios::listamesCloseUp()
{
    GravaAlteracaoPendente();
    // Closed before binding so that the new month applies on open. Choosing Março, index 2, binds
    // 3.
    Query->close();
    Query->query().bindInt(QStringLiteral("Mes"), listames->currentIndex() + 1);
    Query->open();
    // A month with no members shows the greyed print picture, so an empty list cannot be printed.
    const bool vazia = Query->isEmpty();
    imgImprimirOff->setVisible(vazia);
    imgImprimir->setVisible(!vazia);
}

void TfrmAniversarios::imgImprimirClick()
{
    // The printout receives the query as it stands and the month's name as the list shows it.
    TfrmRelAniversarios impressao({Query, listames->currentText()});
    impressao.Visualizar();
}

void AbreAniversarios()
{
    ui::AbreTela(frmAniversarios);
}
