#pragma once
// What the treasury screens share: the paid test with the old no-date value, the money texts,
// the row colours, a look-up combo that is not bound to a column, and the enter hook.
#include "platform/dataset/DataSet.h"
#include "platform/db/Currency.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBLookup.h"
#include "platform/ui/GridDraw.h"

#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <functional>

namespace tesouraria {

// The no-date value that older databases hold where a date is empty.
inline const QString DataNula = QStringLiteral("01/01/1900");

// A payment date as the dataset holds it (a ledger row's dtPagamento) counts as paid when it is
// neither empty nor the no-date value.
bool pagoValor(const QVariant& pagamento);
// A date as the dataset holds it; invalid when empty.
QDateTime dataValor(const QVariant& valor);

// "R$ " + the amount "#,##0.00" (payables and receivables).
QString dinheiro(db::Currency valor);
// "R$ " + the amount "0.00" (the cash screen).
QString dinheiroCaixa(db::Currency valor);

// The width of a grid's money column that shows the largest amount the program accepts whole,
// either sign, in the grid's own font.
int larguraDinheiro(const QWidget* grade);

// Dates as the dataset filters write them, between # signs, day first.
QString dataFiltro(const QDate& data);

inline const QColor Lima(0, 255, 0);
inline const QColor Vermelho(255, 0, 0);
inline const QColor Amarelo(255, 255, 0);

// A cell drawn selected but not focused: black text on yellow.
bool pintaSelecionada(ui::CellDraw& cell);

// The red note, hidden at first, that rows of another kind than "E" and "S" are listed but
// counted in no total.
ui::Label* avisoOutrosTipos(QWidget* pai, const QRect& lugar);

// Runs `acao` each time the control receives the focus (its OnEnter).
void aoEntrar(QWidget* controle, std::function<void()> acao);

// A look-up combo not bound to a column: it lists the rows of a dataset, shows that dataset's
// current row, and choosing an entry moves the dataset to it.
class ComboLista : public QComboBox {
    Q_OBJECT
  public:
    explicit ComboLista(QWidget* parent = nullptr);
    void setListSource(ds::DataSource* source, const QString& keyField, const QString& listField);
    // Chooses the entry with that key, as the user would.
    void choose(const QVariant& key);
    void showPopup() override;

  protected:
    void wheelEvent(QWheelEvent* event) override;

  private:
    void fill();
    void showCurrent();
    void chosen(int index);

    ui::LookupList* list_;
    bool loading_ = false;
};

} // namespace tesouraria
