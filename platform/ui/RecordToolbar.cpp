/*
 * Builds pnControle out of pairs of pictures placed at the same spot: a live one and its greyed
 * twin. AlternaBotoes shows one picture of each pair, chosen by whether the bound source's dataset
 * is editing. bind hooks stateChanged so every state change runs AlternaBotoes again. addPair runs
 * it too, so a pair added after binding starts in the right state. Both lookups match on the live
 * picture's object name.
 */
#include "platform/ui/RecordToolbar.h"

namespace ui {

RecordToolbar::RecordToolbar(QWidget* screen, const QRect& geometry) : Panel(screen)
{
    setObjectName(QStringLiteral("pnControle"));
    setGeometry(geometry);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    // The screens move the focus here after a save or a cancel.
    setFocusPolicy(Qt::ClickFocus);
}

RecordToolbar::Pair RecordToolbar::addPair(const QString& name, const QString& offName, const QString& label,
                                           int left, Live when)
{
    // Pictures are 105 wide and addStandard places them 106 apart, which leaves a one-pixel gap
    // between them.
    const QRect place(left, 0, 105, 22);
    Pair pair;
    pair.live = createPictureButton(this, name, label, ButtonLook::Normal, place);
    pair.off = createPictureButton(this, offName, label, ButtonLook::Off, place);
    pair.off->setCursor(Qt::ArrowCursor);
    pair.when = when;
    pairs_ << pair;
    AlternaBotoes(source_ && source_->dataSet() && source_->dataSet()->isEditing());
    return pair;
}

void RecordToolbar::addStandard(bool withEdit)
{
    addPair("btnovo", "btnovooff", "Novo", 0, Live::WhileBrowsing);
    addPair("btSalvar", "btSalvarOff", "Salvar", 106, Live::WhileEditing);
    addPair("btCancelar", "btCancelarOff", "Cancelar", 212, Live::WhileEditing);
    if (withEdit)
        addPair("btEditar", "btEditarOff", "Editar", 318, Live::WhileBrowsing);
    addPair("btApagar", "btApagarOff", "Excluir", withEdit ? 424 : 318, Live::WhileBrowsing);
}

Picture* RecordToolbar::live(const QString& name) const
{
    for (const Pair& p : pairs_)
        if (p.live->objectName() == name)
            return p.live;
    return nullptr;
}

// Matches on the live name, not on offName: off("btSalvar") returns btSalvarOff.
Picture* RecordToolbar::off(const QString& name) const
{
    for (const Pair& p : pairs_)
        if (p.live->objectName() == name)
            return p.off;
    return nullptr;
}

void RecordToolbar::bind(ds::DataSource* source)
{
    // Drops the old source's connection first, so that after a rebind only one source drives the
    // buttons.
    if (source_)
        disconnect(source_, &ds::DataSource::stateChanged, this, nullptr);
    source_ = source;
    if (source)
        connect(source, &ds::DataSource::stateChanged, this, [this] { AlternaBotoes(source_); });
    AlternaBotoes(source);
}

void RecordToolbar::AlternaBotoes(ds::DataSource* source)
{
    ds::DataSet* set = source ? source->dataSet() : nullptr;
    AlternaBotoes(set && set->isEditing());
}

void RecordToolbar::AlternaBotoes(bool editing)
{
    for (const Pair& p : pairs_) {
        // Example: while editing, btSalvar (WhileEditing) shows its live picture and btnovo
        // (WhileBrowsing) shows its twin. When browsing, the two swap. The editing controls follow
        // the same flag.
        const bool live = (p.when == Live::WhileEditing) == editing;
        p.live->setVisible(live);
        p.off->setVisible(!live);
    }
    for (QWidget* w : editingControls_)
        w->setEnabled(editing);
}

} // namespace ui
