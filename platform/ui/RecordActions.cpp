#include "platform/ui/RecordActions.h"

#include "platform/ui/DataLink.h"
#include "platform/ui/Dialogs.h"

namespace ui {

bool confirmSave()
{
    return ask(QStringLiteral("Deseja salvar os dados digitados?"), QStringLiteral("Salvar Informações"),
               Icon::Question);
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
