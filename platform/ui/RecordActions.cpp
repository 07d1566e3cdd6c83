#include "platform/ui/RecordActions.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LookupDialog.h"
#include "platform/ui/Screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>

namespace ui {

namespace {
SaveQuestionWatch* watch = nullptr;

// The window whose data-aware controls or grids show the dataset: the one the user works in first.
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
        for (const DBGrid* grid : w->findChildren<DBGrid*>())
            if (grid->dataSet() == &dataSet)
                return w;
    }
    return nullptr;
}

// The screen's name as the user reads it: the title painted on it.
QString screenTitle(const QWidget* screen)
{
    QString title;
    if (const auto* s = qobject_cast<const Screen*>(screen))
        title = s->title();
    else if (const auto* d = qobject_cast<const LookupDialog*>(screen))
        title = d->titlePanel()->caption();
    if (title.trimmed().isEmpty() && screen)
        title = screen->windowTitle();
    return title.trimmed();
}

// A caption as it reads in a sentence: without the colon or footnote mark that may end it.
QString captionText(QString text)
{
    text = text.trimmed();
    while (text.endsWith(u':') || text.endsWith(u'*'))
        text.chop(1);
    return text.trimmed();
}

// The title of the box or panel a control sits in, below the screen; empty if none.
QString sectionOf(const QWidget* control, const QWidget* screen)
{
    for (const QWidget* p = control->parentWidget(); p && p != screen; p = p->parentWidget()) {
        if (const auto* box = qobject_cast<const QGroupBox*>(p); box && !box->title().trimmed().isEmpty())
            return box->title().trimmed();
        if (!p->accessibleName().isEmpty())
            return p->accessibleName();
    }
    return {};
}

struct Caption {
    QString field; // the field's name
    QString text;
    QString section;
    bool shown = false;
};

// What the screen shows beside each control bound to the dataset: the label whose buddy the
// control is, or a check box's own text.
QVector<Caption> controlCaptions(QWidget* screen, const ds::DataSet& dataSet)
{
    QVector<Caption> captions;
    const QList<QLabel*> labels = screen->findChildren<QLabel*>();
    for (const FieldLink* link : screen->findChildren<FieldLink*>()) {
        const ds::Field* bound = link->dataSet() == &dataSet ? link->field() : nullptr;
        auto* control = qobject_cast<QWidget*>(link->parent());
        if (!bound || !control)
            continue;
        QString text;
        for (const QLabel* label : labels)
            if (label->buddy() == control) {
                text = captionText(label->text());
                break;
            }
        if (text.isEmpty())
            if (const auto* button = qobject_cast<const QAbstractButton*>(control))
                text = captionText(button->text());
        if (!text.isEmpty())
            captions.append({bound->fieldName(), text, sectionOf(control, screen), control->isVisible()});
    }
    return captions;
}

// The titles of the grid columns that show the field, as the grids show them.
QVector<Caption> gridCaptions(QWidget* screen, const ds::DataSet& dataSet, const QString& field)
{
    QVector<Caption> captions;
    for (const DBGrid* grid : screen->findChildren<DBGrid*>()) {
        if (grid->dataSet() != &dataSet)
            continue;
        const QVector<GridColumn> columns = grid->columns();
        for (int c = 0; c < columns.size(); ++c) {
            const ds::Field* shown = dataSet.findField(columns.at(c).field);
            if (!shown || shown->fieldName().compare(field, Qt::CaseInsensitive) != 0)
                continue;
            const QString title =
                captionText(grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
            if (!title.isEmpty())
                captions.append({field, title, sectionOf(grid, screen), grid->isVisible()});
        }
    }
    return captions;
}

// Every dataset's save asks through the dialog seam when another hand changed a field the user
// changed too; installed with the kit, so that no save can miss it. It speaks of the screen and
// its labels, and Enter keeps the file as it is.
bool askOverwrite(const ds::DataSet& dataSet, const QString& source,
                  const QVector<ds::FieldConflict>& conflicts)
{
    QWidget* screen = screenShowing(dataSet);
    const QString screenName = screenTitle(screen);
    QStringList lines;
    lines << (screenName.isEmpty()
                  ? QStringLiteral("Enquanto você editava, este registro (tabela %1) foi alterado fora desta "
                                   "tela, por outro programa ou outra cópia do QVT:")
                        .arg(source)
                  : QStringLiteral("Enquanto você editava este registro na tela \"%1\", ele foi alterado "
                                   "fora dela, por outro programa ou outra cópia do QVT:")
                        .arg(screenName));
    for (const ds::FieldConflict& c : conflicts) {
        const QString label = fieldCaption(screen, dataSet, c.name);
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

QString fieldCaption(QWidget* screen, const ds::DataSet& dataSet, const QString& field)
{
    if (!screen)
        return {};
    const QVector<Caption> controls = controlCaptions(screen, dataSet);
    QVector<Caption> own;
    for (const Caption& c : controls)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            own.append(c);
    own += gridCaptions(screen, dataSet, field);
    if (own.isEmpty())
        return {};
    Caption chosen = own.first();
    for (const Caption& c : own)
        if (c.shown) {
            chosen = c;
            break;
        }
    for (const Caption& other : controls)
        if (other.field.compare(field, Qt::CaseInsensitive) != 0 && other.text == chosen.text &&
            !chosen.section.isEmpty())
            return QStringLiteral("%1 (%2)").arg(chosen.text, chosen.section);
    return chosen.text;
}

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

bool rowStillThere(ds::DataSet* dataSet, const QString& caption)
{
    if (!dataSet || !dataSet->isActive() || dataSet->isEmpty())
        return false;
    // What the action reads, as the file holds it now. A row that another hand deleted meanwhile
    // is said, never swapped for the row the cursor moves to.
    const QVariant key = dataSet->currentKey();
    ds::refreshChangedTables(dataSet->parent()); // the data module's tables
    ds::refreshChanged({dataSet});
    if (dataSet->isEmpty() || dataSet->currentKey().toString() != key.toString()) {
        inform(QStringLiteral("Este registro não existe mais: foi excluído fora desta tela."), caption,
               Icon::Exclamation);
        return false;
    }
    return true;
}

bool deleteRecord(ds::DataSet* dataSet, const QString& prefix, const std::function<QString()>& shown,
                  const QString& caption, const std::function<void()>& cleanUp,
                  const std::function<void()>& afterDelete)
{
    // An empty table has nothing to delete: no question, no error.
    if (!dataSet || !dataSet->isActive() || dataSet->isEmpty())
        return false;
    if (!rowStillThere(dataSet, caption))
        return false;
    // The row is named as it reads now, also when another hand renamed it.
    if (!confirmDelete(prefix, shown ? shown() : QString(), caption))
        return false;
    if (cleanUp)
        cleanUp();
    dataSet->remove();
    if (afterDelete)
        afterDelete();
    return true;
}

} // namespace ui
