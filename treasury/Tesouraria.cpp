/*
 * Helpers that the treasury screens share. They cover the paid test, which is handed to
 * lancamento::pago, stored dates read as QDateTime, the money texts and the width of a money
 * column, the date text used in filters, the selected-cell colours and the red note about other
 * kinds. A focus-in hook runs an action when a control takes the focus. ComboLista mirrors a
 * ui::LookupList into a plain QComboBox: the list's changed signal rebuilds the items, a user's
 * choice moves the dataset, and loading_ keeps the combo from acting on index changes that it
 * makes itself.
 */
#include "treasury/Tesouraria.h"

#include "data/TipoLancamento.h"
#include "platform/db/Dates.h"
#include "platform/ui/DBGrid.h"

#include <QEvent>
#include <QWheelEvent>

namespace tesouraria {

bool pagoValor(const QVariant& pagamento)
{
    return lancamento::pago(pagamento);
}

QDateTime dataValor(const QVariant& valor)
{
    // A null value gives an invalid QDateTime, and any other value is read as stored text by
    // db::dates::fromStored.
    return valor.isNull() ? QDateTime() : db::dates::fromStored(valor.toString());
}

QString dinheiro(db::Currency valor)
{
    return QStringLiteral("R$ ") + valor.format(QStringLiteral("#,##0.00"));
}

QString dinheiroCaixa(db::Currency valor)
{
    return QStringLiteral("R$ ") + valor.format(QStringLiteral("0.00"));
}

int larguraDinheiro(const QWidget* grade)
{
    const db::Currency maior = db::Currency::maximum();
    // Both signs are measured because the minus sign can widen the text, and the wider of the two
    // is used, so the largest amount in either sign fits whole.
    return qMax(ui::DBGrid::fittingWidth(grade->font(), maior.formatMoney()),
                ui::DBGrid::fittingWidth(grade->font(), (-maior).formatMoney()));
}

QString dataFiltro(const QDate& data)
{
    // Day first and with no # signs; callers such as CaixaAtual put the # signs around it in their
    // filters.
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

bool pintaSelecionada(ui::CellDraw& cell)
{
    // Only cells that are selected but neither focused nor fixed are recoloured; false leaves the
    // cell's colours to the caller.
    if (!cell.selected || cell.focused || cell.fixed)
        return false;
    cell.background = Amarelo;
    cell.foreground = Qt::black;
    return true;
}

ui::Label* avisoOutrosTipos(QWidget* pai, const QRect& lugar)
{
    auto* aviso = ui::make<ui::Label>(pai, QStringLiteral("lbOutrosTipos"), lugar);
    aviso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette p = aviso->palette();
    p.setColor(QPalette::WindowText, Vermelho);
    aviso->setPalette(p);
    // Starts hidden; a caller shows it once its count of rows of another kind is above zero, as
    // Soma does.
    aviso->hide();
    return aviso;
}

namespace {

class FiltroEntrada : public QObject {
  public:
    // The filter is parented to the control, so Qt deletes it with the control.
    FiltroEntrada(QObject* parent, std::function<void()> acao) : QObject(parent), acao_(std::move(acao)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && acao_)
            acao_();
        // Returning false lets the focus event reach the control as usual, so the action only
        // watches.
        return false;
    }

  private:
    std::function<void()> acao_;
};

} // namespace

void aoEntrar(QWidget* controle, std::function<void()> acao)
{
    // Each call installs one more filter, so two calls on the same control run both actions on
    // each focus-in.
    controle->installEventFilter(new FiltroEntrada(controle, std::move(acao)));
}

ComboLista::ComboLista(QWidget* parent) : QComboBox(parent), list_(new ui::LookupList(this))
{
    // The items are rebuilt whenever the look-up list reports a change.
    connect(list_, &ui::LookupList::changed, this, &ComboLista::fill);
    connect(this, &QComboBox::activated, this, &ComboLista::chosen);
}

void ComboLista::setListSource(ds::DataSource* source, const QString& keyField, const QString& listField)
{
    list_->setSource(source, keyField, listField);
}

void ComboLista::fill()
{
    loading_ = true;
    clear();
    for (const auto& entry : list_->entries())
        addItem(entry.text);
    loading_ = false;
    // After the rebuild, the shown entry is set again from the dataset's current row.
    showCurrent();
}

void ComboLista::showCurrent()
{
    ds::DataSet* set = list_->dataSet();
    // A key field is looked up only when the dataset exists and is active; otherwise no entry is
    // shown.
    ds::Field* key = set && set->isActive() ? set->findField(list_->keyField()) : nullptr;
    loading_ = true;
    // -1 clears the shown entry when there is no key or the dataset is empty; otherwise the entry
    // with the current row's key is shown.
    setCurrentIndex(key && !set->isEmpty() ? list_->indexOf(key->value()) : -1);
    loading_ = false;
}

void ComboLista::chosen(int index)
{
    if (loading_)
        return;
    const auto& entries = list_->entries();
    // An index out of range, such as -1 from an unknown key, moves nothing and only shows the
    // current row again.
    if (index >= 0 && index < entries.size())
        list_->moveTo(entries[index].key);
    showCurrent();
}

void ComboLista::choose(const QVariant& key)
{
    // Follows the same path as a user's choice, so an unknown key leaves the dataset where it was.
    chosen(list_->indexOf(key));
}

void ComboLista::showPopup()
{
    // The items are rebuilt before opening when their count differs from the list's, for example
    // when rows were added since the last fill.
    if (count() != list_->entries().size())
        fill();
    QComboBox::showPopup();
}

void ComboLista::wheelEvent(QWheelEvent* event)
{
    // The wheel does not change the chosen row behind the user's back.
    event->ignore();
}

} // namespace tesouraria
