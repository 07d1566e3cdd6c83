/*
 * Runs the loan-and-return screen for club assets. One radio button shows the lend group and the
 * other the return group, in the same place, above a read-only list of DM->Patrimonio. Enter in a
 * code edit, routed by formKeyDown, looks the code up with QryEmprestimo or QryRecebimento, fills
 * the silver display edits and arms the matching button; the armed flags tell Escape what to
 * clear. Emprestar and Receber reread the tables and parse every typed value, throwing
 * ds::DataSetError on bad input. They then run every refusal before calling the emprestimos
 * functions that write, and finally refresh the asset list and reset the inputs with FormCreate.
 */
#include "activities/uPatrimonioEmprestimo.h"

#include "data/Emprestimos.h"
#include "data/uTabelas.h"
#include "platform/db/Clock.h"
#include "platform/db/Connection.h"
#include "platform/db/Dates.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDraw.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>

// Guarded pointer to the open screen, handed to ui::AbreTela by AbrePatrimonioEmprestimo; being a
// QPointer it is null once the form is destroyed.
QPointer<TfrmPatrimonioEmprestimo> frmPatrimonioEmprestimo;

namespace {

// The one edit mask every date field gets through campoData; dataDe parses what those fields hold.
const char* const kMascaraData = "!99/99/0000;1; ";

// What a look-up, a loan or a return says of a code that no asset has.
QString SemPatrimonio(qint64 codigo)
{
    // The code is the parsed number, not the typed text: typing "007" reports code 7.
    return QStringLiteral("Nenhum patrimônio cadastrado tem o código %1.").arg(codigo);
}

ui::Label* legenda(QWidget* pai, const QString& nome, const QRect& r, const QString& texto)
{
    ui::Label* l = ui::label(pai, nome, r, texto);
    // Gray marks hint labels: the code prompts and the Escape notes.
    l->setStyleSheet(QStringLiteral("color: gray"));
    return l;
}

// An edit that only shows what the screen puts into it: silver, disabled, read-only, capitals.
ui::Edit* mostrador(QWidget* pai, const QString& nome, const QRect& r)
{
    auto* e = ui::make<ui::Edit>(pai, nome, r);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QColor(192, 192, 192));
    // Base is set for the disabled group too, since these edits are always disabled and would
    // otherwise take the style's disabled background.
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(192, 192, 192));
    // Disabled, yet what it shows must read clearly.
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    e->setPalette(p);
    e->setReadOnly(true);
    // NoFocus keeps the edit out of the tab chain, so only the screen's own code writes to it.
    e->setEnabled(false);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// What is typed turns to capitals.
void maiusculas(QLineEdit* e)
{
    // textEdited fires only for user typing, not for setText, so the rewrite here does not run
    // again. The equality check skips edits that are already capitals, and the cursor is put back
    // because setText moves it to the end.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& texto) {
        const QString grande = texto.toUpper();
        if (grande == texto)
            return;
        const int cursor = e->cursorPosition();
        e->setText(grande);
        e->setCursorPosition(cursor);
    });
}

ui::MaskEdit* campoData(QWidget* pai, const QString& nome, const QRect& r)
{
    auto* e = ui::make<ui::MaskEdit>(pai, nome, r);
    e->setEditMask(QString::fromLatin1(kMascaraData));
    return e;
}

ui::Picture* botao(QWidget* pai, const QString& nome, const QString& texto, ui::ButtonLook aspecto,
                   const QRect& r)
{
    ui::Picture* p = ui::createPictureButton(pai, nome, texto, aspecto, r);
    // The Off look stands where the live button is hidden and has no click handler, so it keeps
    // the plain arrow cursor.
    if (aspecto == ui::ButtonLook::Off)
        p->setCursor(Qt::ArrowCursor);
    return p;
}

// An asset code as the statements take it: a whole number, or an error before anything is sent.
qint64 codigoDe(const QLineEdit* e)
{
    bool ok = false;
    // " 12 " trims to 12. "12a", an empty edit, or a number beyond int's range fails toInt, and
    // the message quotes the raw text.
    const int codigo = e->text().trimmed().toInt(&ok);
    if (!ok)
        throw ds::DataSetError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(e->text()));
    return codigo;
}

// A date typed day first ("dd/mm/yyyy"); an empty or incomplete one is an error.
QDate dataDe(const QLineEdit* e)
{
    QDate data;
    // Parsing reads text(), while the message quotes displayText(), the field as shown on screen.
    if (!db::dates::parseBrazilian(e->text(), &data))
        throw ds::DataSetError(QStringLiteral("'%1' não é uma data válida.").arg(e->displayText()));
    return data;
}

} // namespace

// QryEmprestimo serves the lend side's lookups and checks, QryRecebimento the return side's. Each
// use clears and re-prepares its query on DM->Conexao.
TfrmPatrimonioEmprestimo::TfrmPatrimonioEmprestimo(QWidget* parent)
    : ui::Screen(parent), QryEmprestimo(std::make_unique<db::Query>(*DM->Conexao)),
      QryRecebimento(std::make_unique<db::Query>(*DM->Conexao))
{
    setObjectName(QStringLiteral("frmPatrimonioEmprestimo"));
    area = setBackground(QStringLiteral("area"), QStringLiteral("Empréstimo de Patrimônio"));
    imgFechar = setCloseSpot(QStringLiteral("imgFechar"), QStringLiteral("Fechar o formulário"));
    setFocusColours(true);
    setKeyNavigation(true);

    dsCadastro = new ds::DataSource(DM->Patrimonio, this);
    dsCadastro->setObjectName(QStringLiteral("dsCadastro"));
    // dsDesbravador only lists members for the borrower box; firstShow limits it to active ones.
    dsDesbravador = new ds::DataSource(DM->Desbravador, this);
    dsDesbravador->setObjectName(QStringLiteral("dsDesbravador"));

    // The operation.
    GroupBox1 = ui::make<ui::GroupBox>(this, QStringLiteral("GroupBox1"), QRect(40, 88, 804, 52));
    GroupBox1->setTitle(QStringLiteral("    SELECIONE A OPERAÇÃO DESEJADA:   "));
    RadioButton1 =
        ui::make<ui::RadioButton>(GroupBox1, QStringLiteral("RadioButton1"), QRect(200, 22, 160, 22));
    RadioButton1->setText(QStringLiteral("EMPRÉSTIMO"));
    RadioButton2 =
        ui::make<ui::RadioButton>(GroupBox1, QStringLiteral("RadioButton2"), QRect(450, 22, 160, 22));
    RadioButton2->setText(QStringLiteral("RECEBIMENTO"));

    const QString legendaCodigo =
        QStringLiteral("Informe o Código do Patrimônio, em seguida pressione <ENTER>");
    const QString esc = QStringLiteral("* Pressione ESC para cancelar.");

    // Lend side.
    GroupBox2 = ui::make<ui::GroupBox>(this, QStringLiteral("GroupBox2"), QRect(40, 148, 804, 222));
    GroupBox2->setTitle(QStringLiteral("   EMPRÉSTIMO   "));
    ui::label(GroupBox2, QStringLiteral("Label1"), QRect(16, 24, 100, 16), QStringLiteral("Patrimônio"));
    Edit2 = ui::make<ui::Edit>(GroupBox2, QStringLiteral("Edit2"), QRect(16, 42, 100, 24));
    legenda(GroupBox2, QStringLiteral("Label2"), QRect(126, 46, 420, 16), legendaCodigo);
    ui::label(GroupBox2, QStringLiteral("Label3"), QRect(16, 76, 120, 16), QStringLiteral("Data Empréstimo"));
    MaskEdit1 = campoData(GroupBox2, QStringLiteral("MaskEdit1"), QRect(16, 94, 100, 24));
    ui::label(GroupBox2, QStringLiteral("Label4"), QRect(140, 76, 140, 16),
              QStringLiteral("Previsão de Devolução"));
    MaskEdit2 = campoData(GroupBox2, QStringLiteral("MaskEdit2"), QRect(140, 94, 100, 24));
    ui::label(GroupBox2, QStringLiteral("Label5"), QRect(292, 76, 120, 16), QStringLiteral("Desbravador"));
    lkDesbravador =
        ui::make<ui::DBLookupComboBox>(GroupBox2, QStringLiteral("lkDesbravador"), QRect(292, 94, 300, 24));
    lkDesbravador->setListSource(dsDesbravador, QStringLiteral("idDesbravador"), QStringLiteral("Nome"));
    // The borrower is the member chosen here, never a row another screen left current.
    lkDesbravador->setShowsOwnChoice(true);
    ui::label(GroupBox2, QStringLiteral("Label6"), QRect(16, 128, 120, 16), QStringLiteral("Descrição"));
    // Edit3 only shows the description found by Edit2KeyPress.
    Edit3 = mostrador(GroupBox2, QStringLiteral("Edit3"), QRect(16, 146, 576, 24));
    Label28 = legenda(GroupBox2, QStringLiteral("Label28"), QRect(16, 184, 300, 16), esc);
    // Off and live buttons share one rectangle, and ArmaEmprestimo shows just one of them.
    btEmprestarOff = botao(GroupBox2, QStringLiteral("btEmprestarOff"), QStringLiteral("Emprestar"),
                           ui::ButtonLook::Off, QRect(680, 184, 105, 22));
    btEmprestar = botao(GroupBox2, QStringLiteral("btEmprestar"), QStringLiteral("Emprestar"),
                        ui::ButtonLook::Normal, QRect(680, 184, 105, 22));
    setTabOrder(Edit2, MaskEdit1);
    setTabOrder(MaskEdit1, MaskEdit2);
    setTabOrder(MaskEdit2, lkDesbravador);

    // Return side, in the same place.
    GroupBox3 = ui::make<ui::GroupBox>(this, QStringLiteral("GroupBox3"), QRect(40, 148, 804, 222));
    GroupBox3->setTitle(QStringLiteral("   RECEBIMENTO   "));
    ui::label(GroupBox3, QStringLiteral("Label7"), QRect(16, 24, 100, 16), QStringLiteral("Patrimônio"));
    Edit1 = ui::make<ui::Edit>(GroupBox3, QStringLiteral("Edit1"), QRect(16, 42, 100, 24));
    legenda(GroupBox3, QStringLiteral("Label8"), QRect(126, 46, 420, 16), legendaCodigo);
    ui::label(GroupBox3, QStringLiteral("Label9"), QRect(16, 76, 120, 16), QStringLiteral("Descrição"));
    Edit4 = mostrador(GroupBox3, QStringLiteral("Edit4"), QRect(16, 94, 360, 24));
    ui::label(GroupBox3, QStringLiteral("Label10"), QRect(392, 76, 120, 16), QStringLiteral("Desbravador"));
    Edit5 = mostrador(GroupBox3, QStringLiteral("Edit5"), QRect(392, 94, 360, 24));
    ui::label(GroupBox3, QStringLiteral("Label11"), QRect(16, 128, 120, 16),
              QStringLiteral("Data Devolução"));
    edtdtdevolucao = campoData(GroupBox3, QStringLiteral("edtdtdevolucao"), QRect(16, 146, 100, 24));
    ui::label(GroupBox3, QStringLiteral("Label12"), QRect(140, 128, 120, 16), QStringLiteral("Situação"));
    edtsituacao = ui::make<ui::Edit>(GroupBox3, QStringLiteral("edtsituacao"), QRect(140, 146, 40, 24));
    // Only the state edit turns to capitals, matching the legend's O, B and R.
    maiusculas(edtsituacao);
    legenda(GroupBox3, QStringLiteral("Label13"), QRect(190, 150, 300, 16),
            QStringLiteral("[O] Ótimo [B] Bom [R] Regular"));
    Label19 = legenda(GroupBox3, QStringLiteral("Label19"), QRect(16, 184, 300, 16), esc);
    btReceberOff = botao(GroupBox3, QStringLiteral("btReceberOff"), QStringLiteral("Receber"),
                         ui::ButtonLook::Off, QRect(680, 184, 105, 22));
    btReceber = botao(GroupBox3, QStringLiteral("btReceber"), QStringLiteral("Receber"),
                      ui::ButtonLook::Normal, QRect(680, 184, 105, 22));
    setTabOrder(Edit1, edtdtdevolucao);
    setTabOrder(edtdtdevolucao, edtsituacao);

    // The assets.
    GroupBox4 = ui::make<ui::GroupBox>(this, QStringLiteral("GroupBox4"), QRect(40, 380, 804, 248));
    GroupBox4->setTitle(QStringLiteral("   LISTA DE PATRIMÔNIO   "));
    DBGrid1 = ui::make<ui::DBGrid>(GroupBox4, QStringLiteral("DBGrid1"), QRect(10, 22, 784, 216));
    DBGrid1->setReadOnly(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setFocusPolicy(Qt::ClickFocus);
    DBGrid1->setDataSource(dsCadastro);
    DBGrid1->addColumn(QStringLiteral("idPatrimonio"), QStringLiteral("Código"), 80);
    DBGrid1->addColumn(QStringLiteral("Descricao"), QStringLiteral("Descrição"), 380);
    DBGrid1->addColumn(QStringLiteral("lkPatrimonioTipo"), QStringLiteral("Tipo"), 180);
    DBGrid1->addColumn(QStringLiteral("Status"), QStringLiteral("Situação"), 110);
    DBGrid1->onDrawColumnCell = ui::PintaGradeZebrada;

    // Neither side shows until a radio button is checked, and both buttons start disarmed.
    GroupBox2->hide();
    GroupBox3->hide();
    ArmaEmprestimo(false);
    ArmaRecebimento(false);

    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            RadioButton2Click();
    });
    connect(btEmprestar, &ui::Picture::clicked, this, &TfrmPatrimonioEmprestimo::btEmprestarClick);
    connect(btReceber, &ui::Picture::clicked, this, &TfrmPatrimonioEmprestimo::btReceberClick);
    // All six typed edits recentre their text through Edit2Change on every change, whether typed
    // or set by code.
    for (QLineEdit* e : {static_cast<QLineEdit*>(Edit2), static_cast<QLineEdit*>(MaskEdit1),
                         static_cast<QLineEdit*>(MaskEdit2), static_cast<QLineEdit*>(Edit1),
                         static_cast<QLineEdit*>(edtdtdevolucao), static_cast<QLineEdit*>(edtsituacao)})
        connect(e, &QLineEdit::textChanged, this, [this, e] { Edit2Change(e); });
    // The same reset runs after each loan and each return.
    FormCreate();
}

void TfrmPatrimonioEmprestimo::FormCreate()
{
    // findChildren also finds line edits inside composite widgets; the cast test keeps only the
    // screen's own edits. The display edits Edit3, Edit4 and Edit5 are ui::Edit too, so they are
    // cleared as well.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        // The line edit inside the member box is the box's own.
        if (qobject_cast<ui::Edit*>(e) || qobject_cast<ui::MaskEdit*>(e))
            e->clear();
    }
    // A null key leaves no borrower chosen, which btEmprestarClick refuses.
    lkDesbravador->setKeyValue(QVariant());
}

void TfrmPatrimonioEmprestimo::firstShow()
{
    // Every active member may borrow and every asset is listed, whatever filters other
    // screens and printouts left on the shared datasets.
    ds::DataSet* membros = DM->Desbravador;
    membros->setFiltered(false);
    membros->setFilter(QStringLiteral("ativo=true"));
    membros->setFiltered(true);
    // The asset list is unfiltered here only; the member filter stays on while the screen is open.
    DM->Patrimonio->setFiltered(false);
}

void TfrmPatrimonioEmprestimo::RadioButton1Click()
{
    // Switching sides only hides the other group: its armed state and typed values stay as they
    // were.
    if (GroupBox3->isVisible())
        GroupBox3->hide();
    GroupBox2->show();
}

void TfrmPatrimonioEmprestimo::RadioButton2Click()
{
    if (GroupBox2->isVisible())
        GroupBox2->hide();
    GroupBox3->show();
}

void TfrmPatrimonioEmprestimo::ArmaEmprestimo(bool armado)
{
    // emprestimoArmado_ is what Escape in formKeyDown reads. The live button, its off twin and the
    // Escape hint switch together.
    emprestimoArmado_ = armado;
    btEmprestar->setVisible(armado);
    btEmprestarOff->setVisible(!armado);
    Label28->setVisible(armado);
}

void TfrmPatrimonioEmprestimo::ArmaRecebimento(bool armado)
{
    recebimentoArmado_ = armado;
    btReceber->setVisible(armado);
    btReceberOff->setVisible(!armado);
    Label19->setVisible(armado);
}

void TfrmPatrimonioEmprestimo::Edit2KeyPress()
{
    // A non-number throws here, before any query runs.
    const qint64 codigo = codigoDe(Edit2);
    QryEmprestimo->clear();
    QryEmprestimo->setSql(QStringLiteral(
        "SELECT idPatrimonio, descricao FROM main.tb_patrimonio WHERE idPatrimonio = :idPatrimonio"));
    QryEmprestimo->bindInt(QStringLiteral("idPatrimonio"), codigo);
    QryEmprestimo->open();
    // The description is shown in capitals, or blank when no row matched; RecusaEmprestimo then
    // queries the asset again for its own checks.
    Edit3->setText(QryEmprestimo->isEmpty() ? QString()
                                            : QryEmprestimo->asString(QStringLiteral("descricao")).toUpper());
    // A code no asset has, or an asset out on loan, is refused at once: Emprestar never acts on it.
    if (RecusaEmprestimo(codigo)) {
        ArmaEmprestimo(false);
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    }
    // Armed by this screen alone: no pending row of DM.Emprestimo that a later move could post.
    ArmaEmprestimo(true);
}

void TfrmPatrimonioEmprestimo::btEmprestarClick()
{
    // The member chosen and the assets as the file holds them now.
    DM->LeTabelasAlteradas();
    // Everything typed is read, and every refusal said, before the question and before
    // anything is written.
    const qint64 codigo = codigoDe(Edit2);
    const QDate emprestimo = dataDe(MaskEdit1);
    const QDate previsao = dataDe(MaskEdit2);
    // A null key means no borrower was picked since the last reset.
    const QVariant escolhido = lkDesbravador->keyValue();
    if (escolhido.isNull()) {
        ui::inform(QStringLiteral("Selecione o desbravador que receberá o patrimônio."),
                   QStringLiteral("Desbravador não Informado"), ui::Icon::Exclamation);
        lkDesbravador->setFocus();
        return;
    }
    // The check runs again because the asset may have been lent or removed since Enter, or the
    // code edited without a new lookup.
    if (RecusaEmprestimo(codigo))
        return;
    if (!ui::ask(QStringLiteral("Deseja confirmar o empréstimo deste livro?"),
                 QStringLiteral("Confirmar Empréstimo"), ui::Icon::Question))
        return;
    // PodeEmprestar's question comes after the confirmation; a No there stops with nothing
    // written.
    if (!PodeEmprestar(codigo))
        return;
    const qint64 desbravador = escolhido.toLongLong();

    // The loan and the asset's mark go together or not at all.
    const int inseridos = emprestimos::empresta(*DM, desbravador, codigo, emprestimo, previsao);
    // A count of 1 means the loan row was written.
    if (inseridos == 1) {
        ui::inform(QStringLiteral("Empréstimo realizado com sucesso."), QStringLiteral("Empréstimo Efetuado"),
                   ui::Icon::Information);
        ArmaEmprestimo(false);
        FormCreate();
        Edit2->setFocus();
    } else {
        // The asset went from the register after the checks: nothing was written.
        ui::inform(SemPatrimonio(codigo), QStringLiteral("Erro Empréstimo"), ui::Icon::Exclamation);
    }
    // Both outcomes refresh the list, so the grid's Status shows the asset's current mark.
    DM->Patrimonio->refresh();
    // If the focus already sits inside the lend group it stays; otherwise it returns to the code
    // edit.
    if (!GroupBox2->isAncestorOf(QApplication::focusWidget()))
        Edit2->setFocus();
}

// True means the loan must not go ahead, and the user has already been told why.
bool TfrmPatrimonioEmprestimo::RecusaEmprestimo(qint64 codigo)
{
    QryEmprestimo->clear();
    QryEmprestimo->setSql(QStringLiteral(
        "SELECT descricao, disponivel FROM main.tb_patrimonio WHERE idPatrimonio = :idPatrimonio"));
    QryEmprestimo->bindInt(QStringLiteral("idPatrimonio"), codigo);
    QryEmprestimo->open();
    // A loan of no asset could never be given back.
    if (QryEmprestimo->isEmpty()) {
        ui::inform(SemPatrimonio(codigo), QStringLiteral("Erro Empréstimo"), ui::Icon::Exclamation);
        return true;
    }
    // A second loan would leave two open loans of one asset.
    if (QryEmprestimo->asBool(QStringLiteral("disponivel")))
        return false;
    ui::inform(QStringLiteral("O patrimônio ") + QryEmprestimo->asString(QStringLiteral("descricao")) +
                   QStringLiteral(" já está emprestado."),
               QStringLiteral("Erro Empréstimo"), ui::Icon::Exclamation);
    return true;
}

bool TfrmPatrimonioEmprestimo::PodeEmprestar(qint64 codigo)
{
    QryEmprestimo->clear();
    QryEmprestimo->setSql(QStringLiteral("SELECT descricao, podeseremprestado FROM main.tb_patrimonio "
                                         "WHERE idPatrimonio = :idPatrimonio"));
    QryEmprestimo->bindInt(QStringLiteral("idPatrimonio"), codigo);
    QryEmprestimo->open();
    // A missing row passes here, since RecusaEmprestimo has already reported it; empresta then
    // writes nothing and the caller says so.
    if (QryEmprestimo->isEmpty())
        return true;
    const QString descricao = QryEmprestimo->asString(QStringLiteral("descricao"));
    // Only a mark that says no asks; an asset never marked either way is lent as before.
    if (!QryEmprestimo->value(QStringLiteral("podeseremprestado")).isNull() &&
        !QryEmprestimo->asBool(QStringLiteral("podeseremprestado")))
        return ui::ask(
            QStringLiteral("O patrimônio ") + descricao +
                QStringLiteral(" está marcado para não ser emprestado.\rDeseja emprestá-lo assim mesmo?"),
            QStringLiteral("Confirmar Empréstimo"), ui::Icon::Exclamation);
    return true;
}

TfrmPatrimonioEmprestimo::EmprestimoAberto TfrmPatrimonioEmprestimo::LeEmprestimoAberto(qint64 patrimonio)
{
    const emprestimos::Aberto aberto = emprestimos::aberto(*DM->Conexao, patrimonio);
    // Only the three fields this screen uses are copied. idEmprestimo 0 is what Edit1KeyPress
    // tests for no open loan, and RecusaDevolucao skips its lower bound when dataEmprestimo is not
    // valid.
    return {aberto.idEmprestimo, aberto.idDesbravador, aberto.dataEmprestimo};
}

void TfrmPatrimonioEmprestimo::Edit1KeyPress()
{
    const qint64 codigo = codigoDe(Edit1);
    QryRecebimento->clear();
    QryRecebimento->setSql(QStringLiteral("SELECT idPatrimonio, descricao, disponivel FROM "
                                          "main.tb_patrimonio WHERE idPatrimonio = :idPatrimonio"));
    QryRecebimento->bindInt(QStringLiteral("idPatrimonio"), codigo);
    QryRecebimento->open();
    const bool existe = !QryRecebimento->isEmpty();
    const QString descricao = existe ? QryRecebimento->asString(QStringLiteral("descricao")) : QString();
    // An asset marked available has no loan to take back, so the code is cleared.
    if (existe && QryRecebimento->asBool(QStringLiteral("disponivel"))) {
        ui::inform(QStringLiteral("O patrimônio ") + descricao + QStringLiteral(" não está emprestado."),
                   QStringLiteral("Erro Recebimento"), ui::Icon::Exclamation);
        Edit1->clear();
        Edit4->clear();
        Edit1->setFocus();
        return;
    }
    const EmprestimoAberto aberto = LeEmprestimoAberto(codigo);
    // Nothing to take back: no asset, and no loan left open by one gone from the register.
    if (!existe && aberto.idEmprestimo == 0) {
        ui::inform(SemPatrimonio(codigo), QStringLiteral("Erro Recebimento"), ui::Icon::Exclamation);
        Edit1->clear();
        Edit4->clear();
        Edit1->setFocus();
        return;
    }
    // For a loan whose asset left the register, descricao is empty and the description stays
    // blank.
    Edit4->setText(descricao.toUpper());
    QryRecebimento->clear();
    QryRecebimento->setSql(
        QStringLiteral("SELECT nome FROM main.tb_desbravador WHERE idDesbravador = :idDesbravador"));
    QryRecebimento->bindInt(QStringLiteral("idDesbravador"), aberto.idDesbravador);
    QryRecebimento->open();
    // A borrower no longer in tb_desbravador leaves the name blank rather than refusing the
    // return.
    Edit5->setText(QryRecebimento->isEmpty() ? QString()
                                             : QryRecebimento->asString(QStringLiteral("nome")).toUpper());

    ArmaRecebimento(true);
    // Today's date is filled in and selected, so typing a date replaces it whole.
    edtdtdevolucao->setText(db::dates::toBrazilian(db::today()));
    edtdtdevolucao->setFocus();
    edtdtdevolucao->selectAll();
}

void TfrmPatrimonioEmprestimo::btReceberClick()
{
    DM->LeTabelasAlteradas();
    const qint64 codigo = codigoDe(Edit1);
    const QDate devolucao = dataDe(edtdtdevolucao);
    // The return date is checked against the open loan before the state text is even looked at.
    if (RecusaDevolucao(codigo, devolucao))
        return;
    const QString estado = edtsituacao->text();
    // The state is one character in the table: a longer one is refused before anything is written.
    if (estado.size() > 1)
        throw ds::DataSetError(
            QStringLiteral("O texto tem %1 caracteres e o campo \"estado\" aceita no máximo 1.")
                .arg(estado.size()));

    // The loan's return and the asset's mark go together or not at all. A loan whose asset is
    // gone from the register is closed all the same, saying so; with neither, nothing is
    // written and the user is told why.
    const QString recebido = QStringLiteral("Recebimento executado com sucesso.");
    // recebe is tried first; encerra runs only when recebe wrote nothing.
    if (emprestimos::recebe(*DM->Conexao, codigo, devolucao, estado))
        ui::inform(recebido, QStringLiteral("Recebimento Efetuado"), ui::Icon::Information);
    else if (emprestimos::encerra(*DM->Conexao, codigo, devolucao, estado))
        ui::inform(recebido +
                       QStringLiteral("\rO patrimônio de código %1 não está mais cadastrado.").arg(codigo),
                   QStringLiteral("Recebimento Efetuado"), ui::Icon::Information);
    else
        ui::inform(SemPatrimonio(codigo), QStringLiteral("Erro Recebimento"), ui::Icon::Exclamation);
    // The reset runs on all three outcomes, including the failed one.
    ArmaRecebimento(false);
    FormCreate();
    Edit1->setFocus();
    DM->Patrimonio->refresh();
}

bool TfrmPatrimonioEmprestimo::RecusaDevolucao(qint64 codigo, const QDate& devolucao)
{
    // An asset comes back between its loan and today: any other date was not what happened.
    const QDate emprestimo = LeEmprestimoAberto(codigo).dataEmprestimo;
    const QDate hoje = db::today();
    QString motivo;
    // A loan on day 10 with a return typed for day 9 is refused. With no open loan, only the check
    // against today applies.
    if (emprestimo.isValid() && devolucao < emprestimo)
        motivo = QStringLiteral("A data de devolução (%1) não pode ser anterior à data do empréstimo (%2).")
                     .arg(db::dates::toBrazilian(devolucao), db::dates::toBrazilian(emprestimo));
    else if (devolucao > hoje)
        motivo = QStringLiteral("A data de devolução (%1) não pode ser posterior à data de hoje (%2).")
                     .arg(db::dates::toBrazilian(devolucao), db::dates::toBrazilian(hoje));
    if (motivo.isEmpty())
        return false;
    ui::inform(motivo, QStringLiteral("Erro Recebimento"), ui::Icon::Exclamation);
    // The focus goes back to the date with its text selected, ready for a new one.
    edtdtdevolucao->setFocus();
    edtdtdevolucao->selectAll();
    return true;
}

void TfrmPatrimonioEmprestimo::formKeyDown(QKeyEvent* event)
{
    // The focus is taken before the base handler moves it, so Enter is matched to the edit it was
    // pressed in.
    QWidget* antes = QApplication::focusWidget();
    ui::Screen::formKeyDown(event); // Enter and Down to the next control, Up to the previous
    const int tecla = event->key();
    // Each armed side is cleared on its own, so both are reset if both were armed. With neither
    // armed, Escape does nothing.
    if (tecla == Qt::Key_Escape) {
        if (emprestimoArmado_) {
            Label28->hide();
            Edit2->setFocus();
            ArmaEmprestimo(false);
            // FormCreate clears both sides' inputs and the borrower choice.
            FormCreate();
        }
        if (recebimentoArmado_) {
            ArmaRecebimento(false);
            Edit1->clear();
            Edit4->clear();
            Edit5->clear();
            edtdtdevolucao->clear();
            Edit1->setFocus();
        }
        return;
    }
    // Enter in a code edit moves on and also looks the code up.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // The base handler has already moved the focus on. A lookup that refuses puts it back on
        // the code edit, and a successful return lookup moves it to the return date.
        if (antes == Edit2)
            Edit2KeyPress();
        else if (antes == Edit1)
            Edit1KeyPress();
    }
}

void TfrmPatrimonioEmprestimo::Edit2Change(QLineEdit* edit)
{
    // Only the font face is taken; size and style stay a plain label's.
    QFont fonte;
    // An edit 100 pixels wide with text 40 wide gets a left margin of 30. Text 120 wide gets 0.
    fonte.setFamily(edit->font().family());
    const int largura = QFontMetrics(fonte).horizontalAdvance(edit->text());
    // A text wider than the edit starts at its left edge.
    const int margem = std::max(0, (edit->width() - largura) / 2);
    // Only the left margin changes; the other three are kept as they are.
    const QMargins atual = edit->textMargins();
    edit->setTextMargins(margem, atual.top(), atual.right(), atual.bottom());
}

void AbrePatrimonioEmprestimo()
{
    ui::AbreTela(frmPatrimonioEmprestimo);
}
