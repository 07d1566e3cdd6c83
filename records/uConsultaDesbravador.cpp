/*
 * A search screen that narrows the DM->Desbravador dataset shown in the grid by rebuilding its
 * filter text on each change. Three radio buttons choose the mode: code and name share one
 * upper-case edit, while unit swaps in a lookup combo over DM->Unidade at the same place and
 * enables the print button. The three Filtro functions build the filter text, and every filter
 * goes through aplicaFiltro. The inactive checkbox re-runs whichever mode is on, a grid double
 * click calls AbreDesbravador, and cleanUp returns the dataset to active rows only.
 */
#include "records/uConsultaDesbravador.h"

#include "data/uTabelas.h"
#include "platform/ui/ShownData.h"
#include "records/uDesbravador.h"
#include "reports/uRelUnidadeDesbravadores.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <QValidator>

QPointer<TfrmConsultaDesbravador> frmConsultaDesbravador;

namespace {

// Used when the edit is empty and on cleanUp, so inactive rows stay out then whatever cbInativos
// says.
const QString kAtivos = QStringLiteral("Ativo=True");

// Turns what is typed into upper case as it enters the edit.
class Maiusculas : public QValidator {
  public:
    using QValidator::QValidator;
    // The text is rewritten in place and always accepted, so typed or pasted letters become upper
    // case and nothing is refused here.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// Hands the edit's key presses to the screen before the edit sees them.
class TeclasDoEdit : public QObject {
  public:
    TeclasDoEdit(QObject* parent, std::function<bool(QChar)> aceita)
        : QObject(parent), aceita_(std::move(aceita))
    {
    }
    // Returning true swallows the event, so a printable character is dropped exactly when aceita_
    // says no.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString texto = static_cast<QKeyEvent*>(event)->text();
        // Only characters count: moves, deletes and shortcuts pass as they are.
        if (texto.size() != 1 || !texto.at(0).isPrint())
            return false;
        // In code mode, typing "a" makes Edit1KeyPress return false, so this returns true and the
        // key never reaches the edit.
        return !aceita_(texto.at(0));
    }

  private:
    std::function<bool(QChar)> aceita_;
};

// Keeps only the ASCII digits in their order, for example "12-3a" gives "123", and gives an empty
// string when there are none.
QString soDigitos(const QString& texto)
{
    QString digitos;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    return digitos;
}

} // namespace

// The digits are filtered again here, so "12a" gives "idDesbravador = 12", or "ativo=true AND
// idDesbravador = 12" when inactive rows are left out.
QString FiltroPorCodigo(const QString& digitos, bool incluirInativos)
{
    const QString condicao = QStringLiteral("idDesbravador = ") + soDigitos(digitos);
    return incluirInativos ? condicao : QStringLiteral("ativo=true AND ") + condicao;
}

// Single quotes are doubled to stay inside the literal, and the trailing % makes it a prefix
// match, for example O'NEI gives "Nome LIKE 'O''NEI%'".
QString FiltroPorNome(const QString& texto, bool incluirInativos)
{
    QString literal = texto;
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QString condicao = QStringLiteral("Nome LIKE '") + literal + QStringLiteral("%'");
    return incluirInativos ? condicao : QStringLiteral("ativo=true AND ") + condicao;
}

// Always adds ativo=true, so the unit list holds active rows only, also when cbInativos is ticked.
QString FiltroPorUnidade(qint64 idUnidade)
{
    return QStringLiteral("idUnidade = ") + QString::number(idUnidade) + QStringLiteral(" AND ativo=true");
}

TfrmConsultaDesbravador::TfrmConsultaDesbravador(QWidget* parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmConsultaDesbravador"));
    imgFundo = setBackground(QStringLiteral("imgFundo"), QStringLiteral("Pesquisa de Desbravadores"));
    imgSair = setCloseSpot(QStringLiteral("imgSair"), QStringLiteral("Sair do Sistema"));

    GroupBox1 = ui::make<ui::GroupBox>(this, QStringLiteral("GroupBox1"), QRect(40, 86, 330, 56));
    GroupBox1->setTitle(QStringLiteral("   Realizar consulta por:   "));
    RadioButton1 =
        ui::make<ui::RadioButton>(GroupBox1, QStringLiteral("RadioButton1"), QRect(16, 24, 90, 22));
    RadioButton1->setText(QStringLiteral("Código"));
    RadioButton2 =
        ui::make<ui::RadioButton>(GroupBox1, QStringLiteral("RadioButton2"), QRect(120, 24, 90, 22));
    RadioButton2->setText(QStringLiteral("Nome"));
    RadioButton3 =
        ui::make<ui::RadioButton>(GroupBox1, QStringLiteral("RadioButton3"), QRect(224, 24, 90, 22));
    RadioButton3->setText(QStringLiteral("Unidade"));
    // The code mode is checked before the toggled handlers are connected below, so no handler runs
    // from the constructor.
    RadioButton1->setChecked(true);

    // The search edit and, in the same place, the unit list.
    const QRect entrada(40, 152, 420, 24);
    Edit1 = ui::make<ui::Edit>(this, QStringLiteral("Edit1"), entrada);
    Edit1->setValidator(new Maiusculas(Edit1));
    // The filter object is parented to Edit1, so it is destroyed with the edit.
    Edit1->installEventFilter(new TeclasDoEdit(Edit1, [this](QChar c) { return Edit1KeyPress(c); }));
    dsUnidade = new ds::DataSource(DM->Unidade, this);
    dsUnidade->setObjectName(QStringLiteral("dsUnidade"));
    // Shares Edit1's rectangle, and the mode handlers keep only one of the two visible.
    DBLookupComboBox1 = ui::make<ui::DBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"), entrada);
    DBLookupComboBox1->setShowsOwnChoice(true);
    DBLookupComboBox1->setListSource(dsUnidade, QStringLiteral("idUnidade"), QStringLiteral("Nome"));
    DBLookupComboBox1->hide();

    cbInativos = ui::make<ui::CheckBox>(this, QStringLiteral("cbInativos"), QRect(476, 153, 160, 22));
    cbInativos->setText(QStringLiteral("Incluir Inativos"));
    QFont destaque = cbInativos->font();
    destaque.setBold(true);
    destaque.setItalic(true);
    cbInativos->setFont(destaque);
    cbInativos->setStyleSheet(QStringLiteral("color: #800000;"));

    const QRect impressao(740, 153, 105, 22);
    imgImprimir = ui::createPictureButton(this, QStringLiteral("imgImprimir"), QStringLiteral("Imprimir"),
                                          ui::ButtonLook::Normal, impressao);
    // Same rectangle as imgImprimir: this Off look shows in the text modes, and only the live
    // button, which carries the click, shows in unit mode.
    imgImprimirOff = ui::createPictureButton(this, QStringLiteral("imgImprimirOff"),
                                             QStringLiteral("Imprimir"), ui::ButtonLook::Off, impressao);
    imgImprimir->hide();

    Label1 = ui::make<ui::Label>(this, QStringLiteral("Label1"), QRect(40, 190, 300, 18));
    Label1->setText(QStringLiteral("Resultado da Consulta"));
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);

    DBGrid1 = ui::make<ui::DBGrid>(this, QStringLiteral("DBGrid1"), QRect(40, 210, 804, 430));
    DBGrid1->setReadOnly(true);
    // A five-digit code and an eleven-digit telephone show whole; the address reads from its
    // start and its column ends at the grid's edge, beside the scroll bar.
    const QFontMetrics medidas(DBGrid1->font());
    const int codigo = medidas.horizontalAdvance(QStringLiteral("99999")) + 12;
    DBGrid1->addColumn(QStringLiteral("idDesbravador"), QStringLiteral("Código"), codigo);
    DBGrid1->addColumn(QStringLiteral("Nome"), QStringLiteral("Nome"), 300);
    DBGrid1->addColumn(QStringLiteral("lkFuncaoUnidade"), QStringLiteral("Função na Unidade"), 180,
                       Qt::AlignCenter);
    const int telefone = medidas.horizontalAdvance(QStringLiteral("(99)99999-9999")) + 14;
    DBGrid1->addColumn(QStringLiteral("Telefone"), QStringLiteral("Telefone"), telefone);
    const int ocupado = codigo + 300 + 180 + telefone;
    // Inner width of the grid: 804 minus both frame edges minus the vertical scroll bar. For
    // example, with a 1-pixel frame and a 16-pixel bar this gives 786, and the address takes
    // whatever the other four columns leave.
    const int livre = DBGrid1->width() - 2 * DBGrid1->frameWidth() -
                      DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, DBGrid1);
    DBGrid1->addColumn(QStringLiteral("Endereco"), QStringLiteral("Endereço"), livre - ocupado);
    DBGrid1->setDataSource(DM->dsDesbravador);
    DBGrid1->onDrawColumnCell = ui::PintaGradeZebrada;

    // toggled fires for the button leaving the checked state as well, so only the one turning on
    // runs its handler.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2Click();
    });
    connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton3Click();
    });
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmConsultaDesbravador::Edit1Change);
    connect(DBLookupComboBox1, &ui::DBLookupComboBox::closeUp, this,
            &TfrmConsultaDesbravador::DBLookupComboBox1CloseUp);
    connect(cbInativos, &QCheckBox::clicked, this, &TfrmConsultaDesbravador::cbInativosClick);
    connect(DBGrid1, &ui::DBGrid::dblClick, this, &TfrmConsultaDesbravador::DBGrid1DblClick);
    connect(imgImprimir, &ui::Picture::clicked, this, &TfrmConsultaDesbravador::imgImprimirClick);

    setTabOrder(RadioButton1, Edit1);
    setTabOrder(Edit1, DBLookupComboBox1);
    setTabOrder(DBLookupComboBox1, cbInativos);
    setTabOrder(cbInativos, DBGrid1);
}

// Shared by the code and name modes: it restores the edit, greys the print button and rebuilds the
// filter once for the empty text.
void TfrmConsultaDesbravador::modoTexto()
{
    imgImprimirOff->show();
    imgImprimir->hide();
    Edit1->show();
    DBLookupComboBox1->hide();
    // The filter follows the now empty edit, also when it was empty already.
    const QSignalBlocker calado(Edit1);
    Edit1->clear();
    Edit1Change();
    Edit1->setFocus();
}

void TfrmConsultaDesbravador::RadioButton1Click()
{
    modoTexto();
}

void TfrmConsultaDesbravador::RadioButton2Click()
{
    modoTexto();
}

void TfrmConsultaDesbravador::RadioButton3Click()
{
    // The list is narrowed only once a unit is chosen: until then the combo shows none.
    DBLookupComboBox1->setKeyValue(QVariant());
    DBLookupComboBox1->show();
    Edit1->hide();
    imgImprimir->show();
    imgImprimirOff->hide();
}

bool TfrmConsultaDesbravador::Edit1KeyPress(QChar key)
{
    // Returns whether the key may enter the edit; in name mode every character is accepted.
    if (!RadioButton1->isChecked() || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return true;
    ui::inform(QStringLiteral("Digite apenas números."), QStringLiteral("Caracter Inválido"),
               ui::Icon::Exclamation);
    return false;
}

void TfrmConsultaDesbravador::Edit1Change()
{
    const bool codigo = RadioButton1->isChecked();
    // In unit mode the edit is hidden and the combo drives the filter.
    if (!codigo && !RadioButton2->isChecked())
        return;
    const QString texto = Edit1->text();
    if (codigo) {
        // A pasted text may hold more than digits: only the digits stay, and the filter follows them.
        const QString digitos = soDigitos(texto);
        if (digitos != texto) {
            // setText raises textChanged again with the digits-only text, and that call builds the
            // filter, so this pass stops here.
            Edit1->setText(digitos);
            return;
        }
    }
    // An empty edit falls back to active rows even with cbInativos ticked.
    if (texto.isEmpty())
        aplicaFiltro(kAtivos);
    else if (codigo)
        aplicaFiltro(FiltroPorCodigo(texto, cbInativos->isChecked()));
    else
        aplicaFiltro(FiltroPorNome(texto, cbInativos->isChecked()));
}

void TfrmConsultaDesbravador::DBLookupComboBox1CloseUp()
{
    // The list follows the unit the combo shows: a list closed without a choice (or a table
    // without units) leaves nothing to narrow to.
    if (DBLookupComboBox1->keyValue().isNull() || DM->Unidade->isEmpty() || DM->UnidadeidUnidade->isNull())
        return;
    // The id comes from the current row of DM->Unidade, not from the combo's key value.
    aplicaFiltro(FiltroPorUnidade(DM->UnidadeidUnidade->asInteger()));
}

void TfrmConsultaDesbravador::cbInativosClick()
{
    // Re-runs the current mode's filter so the checkbox takes effect at once.
    if (RadioButton3->isChecked())
        DBLookupComboBox1CloseUp();
    else
        Edit1Change();
}

void TfrmConsultaDesbravador::DBGrid1DblClick()
{
    AbreDesbravador();
}

void TfrmConsultaDesbravador::imgImprimirClick()
{
    // The list prints under its unit's header: without a chosen unit there is none to print.
    if (DBLookupComboBox1->keyValue().isNull()) {
        ui::inform(QStringLiteral("Selecione a unidade antes de imprimir a lista."),
                   QStringLiteral("Unidade não Informada"), ui::Icon::Exclamation);
        DBLookupComboBox1->setFocus();
        return;
    }
    // The report object is local and ends when this method returns.
    TfrmRelUnidadeDesbravadores impressao;
    impressao.Visualizar();
}

void TfrmConsultaDesbravador::cleanUp()
{
    aplicaFiltro(kAtivos);
}

void TfrmConsultaDesbravador::aplicaFiltro(const QString& filtro)
{
    ui::refreshShownData(this);
    // Filtering is switched off while the text changes and on again after, so the new text is
    // applied as a whole in place of the old one.
    DM->Desbravador->setFiltered(false);
    DM->Desbravador->setFilter(filtro);
    DM->Desbravador->setFiltered(true);
}

void AbreConsultaDesbravador()
{
    // The screen is opened through the shared frmConsultaDesbravador pointer.
    ui::AbreTela(frmConsultaDesbravador);
}
