#include "platform/ui/RecordActions.h"

#include "platform/ui/DataLink.h"
#include "platform/ui/Dialogs.h"

namespace ui {

namespace {
SaveQuestionWatch* watch = nullptr;

// Every dataset's save asks through the dialog seam when another hand changed a field the user
// changed too; installed with the kit, so that no save can miss it.
bool askOverwrite(const QString& source, const QVector<ds::FieldConflict>& conflicts)
{
    QStringList lines;
    lines << QStringLiteral("Enquanto você editava, este registro (tabela %1) foi alterado fora desta tela, "
                            "por outro programa ou outra cópia do QVT:")
                 .arg(source);
    for (const ds::FieldConflict& c : conflicts)
        lines << QStringLiteral("Campo %1: no arquivo está \"%2\"; você digitou \"%3\".")
                     .arg(c.field, c.stored, c.typed);
    lines << QStringLiteral("Deseja gravar o que você digitou no lugar do que está no arquivo?")
          << QStringLiteral("(Não: nada é gravado e o que você digitou continua na tela.)");
    return ask(lines.join(u'\n'), QStringLiteral("Registro Alterado por Outro Programa"), Icon::Exclamation);
}

[[maybe_unused]] const bool overwriteQuestionInstalled = (ds::setConflictQuestion(askOverwrite), true);
} // namespace

SaveQuestionWatch::SaveQuestionWatch() : outer_(watch)
{
    watch = this;
}

SaveQuestionWatch::~SaveQuestionWatch()
{
    watch = outer_;
}

bool confirmSave()
{
    const bool yes = ask(QStringLiteral("Deseja salvar os dados digitados?"),
                         QStringLiteral("Salvar Informações"), Icon::Question);
    if (watch) {
        watch->asked_ = true;
        watch->yes_ = yes;
    }
    return yes;
}

bool confirmCancel()
{
    return ask(QStringLiteral("Deseja cancelar os dados digitados?"), QStringLiteral("Cancelar Edição"),
               Icon::Exclamation);
}

bool confirmDelete(const QString& prefix, const QString& shown, const QString& caption)
{
    return ask(prefix + shown + QStringLiteral(" ?"), caption, Icon::Exclamation);
}

void drawKey(ds::DataSet* dataSet, const QString& table, const QString& keyColumn,
             const KeyGenerator& gerarCodigo)
{
    if (!dataSet || dataSet->state() != ds::State::Insert)
        return;
    if (!gerarCodigo)
        throw ds::DataSetError(QStringLiteral("Gerador de código não definido."));
    dataSet->fieldByName(keyColumn)->setAsInteger(gerarCodigo(table, keyColumn));
}

bool saveRecord(ds::DataSet* dataSet, QWidget* screen, const QString& table, const QString& keyColumn,
                const KeyGenerator& gerarCodigo)
{
    if (!dataSet || !dataSet->isEditing())
        return false;
    if (!confirmSave())
        return false;
    commitEdits(screen);
    drawKey(dataSet, table, keyColumn, gerarCodigo);
    dataSet->post();
    return true;
}

bool cancelRecord(ds::DataSet* dataSet)
{
    if (!dataSet || !dataSet->isEditing())
        return false;
    if (!confirmCancel())
        return false;
    dataSet->cancel();
    return true;
}

bool deleteRecord(ds::DataSet* dataSet, const QString& prefix, const QString& shown, const QString& caption,
                  const std::function<void()>& cleanUp, const std::function<void()>& afterDelete)
{
    // An empty table has nothing to delete: no question, no error.
    if (!dataSet || !dataSet->isActive() || dataSet->isEmpty())
        return false;
    // What the delete and its clean-up read, as the file holds it now. A row that another hand
    // deleted meanwhile is said, never swapped for the row the cursor moves to.
    const QVariant key = dataSet->currentKey();
    ds::refreshChangedTables(dataSet->parent()); // the data module's tables
    ds::refreshChanged({dataSet});
    if (dataSet->isEmpty() || dataSet->currentKey().toString() != key.toString()) {
        inform(QStringLiteral("Este registro não existe mais: foi excluído fora desta tela."), caption,
               Icon::Exclamation);
        return false;
    }
    if (!confirmDelete(prefix, shown, caption))
        return false;
    if (cleanUp)
        cleanUp();
    dataSet->remove();
    if (afterDelete)
        afterDelete();
    return true;
}

} // namespace ui
