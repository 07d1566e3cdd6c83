#pragma once
// The standard confirmations of the record screens and what follows them.
#include "platform/dataset/DataSet.h"

#include <QString>
#include <functional>

class QWidget;

namespace ui {

// The data module's key generator (GerarCodigo), handed in by the screen so that the kit
// knows nothing of the data module: the largest key of the column plus one.
using KeyGenerator = std::function<int(const QString& table, const QString& keyColumn)>;

// "Deseja salvar os dados digitados?" under "Salvar Informações", question icon.
bool confirmSave();

// While it lives, notes whether the save question was asked and how it was answered (a close
// asks it through the screen's own save).
class SaveQuestionWatch {
  public:
    SaveQuestionWatch();
    ~SaveQuestionWatch();
    SaveQuestionWatch(const SaveQuestionWatch&) = delete;
    SaveQuestionWatch& operator=(const SaveQuestionWatch&) = delete;
    bool asked() const { return asked_; }
    bool yes() const { return yes_; }

  private:
    SaveQuestionWatch* outer_;
    bool asked_ = false;
    bool yes_ = false;
    friend bool confirmSave();
};
// "Deseja cancelar os dados digitados?" under "Cancelar Edição", exclamation icon.
bool confirmCancel();
// A delete question: prefix + what the record shows + " ?", under caption, exclamation icon.
bool confirmDelete(const QString& prefix, const QString& shown, const QString& caption);

// Draws the key of a new row into the key field when the dataset is inserting.
void drawKey(ds::DataSet* dataSet, const QString& table, const QString& keyColumn,
             const KeyGenerator& gerarCodigo);

// The standard save: asks; on Yes writes the typed values, draws the key of a new row and
// posts. Returns true when the row was posted (a failing post raises and the dataset stays
// in its editing state).
bool saveRecord(ds::DataSet* dataSet, QWidget* screen, const QString& table, const QString& keyColumn,
                const KeyGenerator& gerarCodigo);
// The standard cancel: asks; on Yes discards the changes. True when cancelled.
bool cancelRecord(ds::DataSet* dataSet);
// Before an action on the row under dataSet's cursor (a delete): reads again every table of the
// dataset's owner that changed in the file, then the dataset. False, after telling the user under
// caption, when that row is no longer there.
bool rowStillThere(ds::DataSet* dataSet, const QString& caption);
// The standard delete: reads again what changed (rowStillThere), asks naming the row by shown()
// as it reads then; on Yes the clean-up, then the delete, then what must wait for the delete to
// have succeeded (removing picture files). True when deleted.
bool deleteRecord(ds::DataSet* dataSet, const QString& prefix, const std::function<QString()>& shown,
                  const QString& caption, const std::function<void()>& cleanUp = {},
                  const std::function<void()>& afterDelete = {});

// The name screen gives the field of dataSet (field is the field's name, whichever name a control
// was bound by) in the questions about it: the label whose buddy is the control bound to it (or a
// check box's own text), else the title of a grid column showing it, a shown one first; qualified
// by its box's title where another field bears the same caption. Empty if the screen names it
// nowhere.
QString fieldCaption(QWidget* screen, const ds::DataSet& dataSet, const QString& field);

} // namespace ui
