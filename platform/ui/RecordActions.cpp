#include "platform/ui/RecordActions.h"

#include "platform/ui/DataLink.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QLabel>

namespace ui {

namespace {
SaveQuestionWatch* watch = nullptr;

// The window whose data-aware controls show the dataset: the one the user works in first.
QWidget* screenShowing(const ds::DataSet& dataSet)
{
    QList<QWidget*> windows{QApplication::activeModalWidget(), QApplication::activeWindow()};
    windows += QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (!w || !w->isVisible())
            continue;
        for (const FieldLink* link : w->findChildren<FieldLink*>())
            if (link->dataSet() == &dataSet)
                return w;
    }
    return nullptr;
}

// The label the screen shows beside the control bound to the field (its buddy); empty if none.
// field is the field's column, whichever name the control was bound by.
QString labelOf(QWidget* screen, const ds::DataSet& dataSet, const QString& field)
{
    if (!screen)
        return {};
    const QList<QLabel*> labels = screen->findChildren<QLabel*>();
    for (const FieldLink* link : screen->findChildren<FieldLink*>()) {
        const ds::Field* bound = link->dataSet() == &dataSet ? link->field() : nullptr;
        if (!bound || bound->fieldName().compare(field, Qt::CaseInsensitive) != 0)
            continue;
        for (const QLabel* label : labels)
            if (label->buddy() && label->buddy() == link->parent()) {
                QString text = label->text().trimmed();
                if (text.endsWith(u':'))
                    text.chop(1);
                return text;
            }
    }
    return {};
}

// Every dataset's save asks through the dialog seam when another hand changed a field the user
// changed too; installed with the kit, so that no save can miss it. It speaks of the screen and
// its labels, and Enter keeps the file as it is.
bool askOverwrite(const ds::DataSet& dataSet, const QString& source,
                  const QVector<ds::FieldConflict>& conflicts)
{
    QWidget* screen = screenShowing(dataSet);
    QString screenName;
    if (const auto* s = qobject_cast<const Screen*>(screen))
        screenName = s->title();
    if (screenName.isEmpty() && screen)
        screenName = screen->windowTitle();
    QStringList lines;
    lines << (screenName.isEmpty()
                  ? QStringLiteral("Enquanto você editava, este registro (tabela %1) foi alterado fora desta "
                                   "tela, por outro programa ou outra cópia do QVT:")
                        .arg(source)
                  : QStringLiteral("Enquanto você editava este registro na tela \"%1\", ele foi alterado "
                                   "fora dela, por outro programa ou outra cópia do QVT:")
                        .arg(screenName));
    for (const ds::FieldConflict& c : conflicts) {
        const QString label = labelOf(screen, dataSet, c.name);
        lines << QStringLiteral("Campo \"%1\": no arquivo está \"%2\"; você digitou \"%3\".")
                     .arg(label.isEmpty() ? c.field : label, c.stored, c.typed);
    }
    lines << QStringLiteral("Deseja gravar o que você digitou no lugar do que está no arquivo?")
          << QStringLiteral("(Não: nada é gravado e o que você digitou continua na tela.)");
    return ask(lines.join(u'\n'), QStringLiteral("Registro Alterado por Outro Programa"), Icon::Exclamation,
               Answer::No);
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
