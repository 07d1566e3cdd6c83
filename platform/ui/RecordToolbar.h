#pragma once
// The record toolbar pnControle: picture buttons, each with its greyed "Off" twin at the same
// place, swapped by the data source's state (AlternaBotoes).
#include "platform/dataset/DataSet.h"
#include "platform/ui/Controls.h"

#include <QPointer>

namespace ui {

class RecordToolbar : public Panel {
    Q_OBJECT
  public:
    // When a button is live: save and cancel while editing, the others while browsing.
    enum class Live { WhileBrowsing, WhileEditing };
    struct Pair {
        Picture* live = nullptr;
        Picture* off = nullptr;
        Live when = Live::WhileBrowsing;
    };

    // The panel pnControle at its place on the screen.
    RecordToolbar(QWidget* screen, const QRect& geometry);

    // A pair: the live picture and its twin (arrow cursor, no click) at left, 105 x 22.
    Pair addPair(const QString& name, const QString& offName, const QString& label, int left, Live when);
    // The record toolbar: btnovo (0), btSalvar (106), btCancelar (212), btEditar (318) and
    // btApagar (424), or btApagar at 318 without an edit button.
    void addStandard(bool withEdit = true);
    // Controls enabled only while editing.
    void setEditingControls(const QList<QWidget*>& controls) { editingControls_ = controls; }

    Picture* live(const QString& name) const;
    Picture* off(const QString& name) const;
    const QList<Pair>& pairs() const { return pairs_; }

    // Follows the data source's state from now on (and at once).
    void bind(ds::DataSource* source);
    // Shows one picture of each pair by the state: editing means edit or insert.
    void AlternaBotoes(bool editing);
    void AlternaBotoes(ds::DataSource* source);

  private:
    QList<Pair> pairs_;
    QList<QWidget*> editingControls_;
    QPointer<ds::DataSource> source_;
};

} // namespace ui
