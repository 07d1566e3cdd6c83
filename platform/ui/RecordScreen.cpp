/*
 * Binds the record toolbar's live pictures to the screen's virtual handlers and runs the standard
 * record actions on the dataset of the bound data source. setRecord and createToolbar may be
 * called in either order, because whichever runs second binds the toolbar to the source. Save and
 * delete go through saveRecord and deleteRecord. The hooks afterSave, beforeDeleteRow and
 * afterDeleteRow hold each screen's own follow-ups.
 */
#include "platform/ui/RecordScreen.h"

namespace ui {

RecordScreen::RecordScreen(QWidget* parent, const QSize& size) : Screen(parent, size)
{
}

RecordToolbar* RecordScreen::createToolbar(const QRect& geometry, bool withEdit)
{
    toolbar_ = new RecordToolbar(this, geometry);
    toolbar_->addStandard(withEdit);
    // Connects through a member pointer, so a screen's override of the handler is the one that
    // runs. A pair the toolbar lacks is skipped without a word, such as btEditar when there is no
    // edit button.
    auto wire = [this](const QString& name, void (RecordScreen::*handler)()) {
        if (Picture* live = toolbar_->live(name))
            connect(live, &Picture::clicked, this, [this, handler] { (this->*handler)(); });
    };
    // Wired here rather than through wire, so keepRowAsStarted runs after btnovoClick, overrides
    // included. It runs only if the handler left the dataset inserting.
    if (Picture* novo = toolbar_->live(QStringLiteral("btnovo")))
        connect(novo, &Picture::clicked, this, [this] {
            btnovoClick();
            // What the screen wrote right after its insert is the new row's start, not typing.
            if (ds::DataSet* set = dataSet(); set && set->state() == ds::State::Insert)
                set->keepRowAsStarted();
        });
    wire("btSalvar", &RecordScreen::btSalvarClick);
    wire("btCancelar", &RecordScreen::btCancelarClick);
    wire("btEditar", &RecordScreen::btEditarClick);
    wire("btApagar", &RecordScreen::btApagarClick);
    if (source_)
        toolbar_->bind(source_);
    return toolbar_;
}

void RecordScreen::setRecord(ds::DataSource* source, const QString& table, const QString& keyColumn)
{
    source_ = source;
    table_ = table;
    keyColumn_ = keyColumn;
    if (toolbar_)
        toolbar_->bind(source);
}

void RecordScreen::setDeleteQuestion(const QString& prefix, std::function<QString()> shown,
                                     const QString& caption)
{
    deletePrefix_ = prefix;
    deleteShown_ = std::move(shown);
    deleteCaption_ = caption;
}

void RecordScreen::focusFirstField()
{
    if (firstField_)
        firstField_->setFocus();
}

void RecordScreen::focusToolbar()
{
    if (toolbar_)
        toolbar_->setFocus();
}

void RecordScreen::btnovoClick()
{
    if (ds::DataSet* set = dataSet()) {
        set->insert();
        focusFirstField();
    }
}

void RecordScreen::btEditarClick()
{
    if (ds::DataSet* set = dataSet()) {
        set->edit();
        focusFirstField();
    }
}

void RecordScreen::btSalvarClick()
{
    ds::DataSet* set = dataSet();
    // Read before saving, because a posted row is no longer in the Insert state, and afterSave
    // must still know whether the row was new.
    const bool inserting = set && set->state() == ds::State::Insert;
    if (!saveRecord(set, this, table_, keyColumn_, gerarCodigo))
        return;
    afterSave(inserting);
    focusToolbar();
}

void RecordScreen::btCancelarClick()
{
    if (cancelRecord(dataSet()))
        focusToolbar();
}

void RecordScreen::btApagarClick()
{
    // The lambdas call the virtual hooks so that overrides run. The result is not used because the
    // delete needs no follow-up here.
    deleteRecord(
        dataSet(), deletePrefix_, deleteShown_, deleteCaption_, [this] { beforeDeleteRow(); },
        [this] { afterDeleteRow(); });
}

} // namespace ui
