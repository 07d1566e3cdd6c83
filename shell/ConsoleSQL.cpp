// The SQL console of the main window: any text run on the data module's connection, its rows
// shown in a grid. Hidden until F2.
#include "data/uTabelas.h"
#include "platform/dataset/DataSet.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Style.h"
#include "shell/uMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <sqlite3.h>

namespace {

// Whether the text's statement gives rows; a statement the engine refuses counts as one, so
// that opening it reports the engine's own message.
bool retornaRegistros(db::Connection& conexao, const QString& sql)
{
    const QByteArray texto = db::translateSql(sql).toUtf8();
    sqlite3_stmt* comando = nullptr;
    const int rc =
        sqlite3_prepare_v2(conexao.handle(), texto.constData(), int(texto.size()), &comando, nullptr);
    const bool linhas = rc != SQLITE_OK || !comando || sqlite3_column_count(comando) > 0;
    sqlite3_finalize(comando);
    return linhas;
}

// F2 is filtered on the memo, which would otherwise take it as typing.
class TeclasDoMemo : public QObject {
  public:
    explicit TeclasDoMemo(TfrmMenu* menu) : QObject(menu), menu_(menu) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(event);
        tecla->ignore();
        menu_->FormKeyDown(tecla);
        return tecla->isAccepted();
    }

  private:
    TfrmMenu* menu_;
};

} // namespace

void TfrmMenu::criarConsole()
{
    // Hidden and out of sight until F2.
    Panel4 =
        ui::make<ui::Panel>(this, QStringLiteral("Panel4"), QRect(QPoint(width() + 8, 8), QSize(793, 633)));
    Panel4->setColor(QColor(192, 220, 192));
    Panel4->hide();

    Memo1 = ui::make<ui::Memo>(Panel4, QStringLiteral("Memo1"), QRect(16, 16, 761, 265));
    Memo1->installEventFilter(new TeclasDoMemo(this));

    Button1 = ui::make<QPushButton>(Panel4, QStringLiteral("Button1"), QRect(632, 288, 145, 25));
    Button1->setText(QStringLiteral("Executar SQL"));
    QFont negrito = Button1->font();
    negrito.setBold(true);
    Button1->setFont(negrito);
    connect(Button1, &QPushButton::clicked, this, &TfrmMenu::Button1Click);

    Label1 = ui::make<QLabel>(Panel4, QStringLiteral("Label1"), QRect(48, 304, 576, 34));
    Label1->setText(QStringLiteral("Terminar relatorio de mensalidade e botao para lancar mensalidade do "
                                   "desbravador apartir da data de matricula"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setFont(ui::style::font(11));

    DataSource1 = new ds::DataSource(nullptr, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DBGrid1 = ui::make<ui::DBGrid>(Panel4, QStringLiteral("DBGrid1"), QRect(16, 344, 761, 273));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(DataSource1);
    Panel4->raise();
}

// F2 shows the console at 8, 8 or hides it; every other key is left alone.
void TfrmMenu::FormKeyDown(QKeyEvent* event)
{
    if (event->key() != Qt::Key_F2) {
        event->ignore();
        return;
    }
    event->accept();
    if (Panel4->isHidden()) {
        Panel4->move(8, 8);
        Panel4->raise();
        Panel4->show();
    } else {
        Panel4->hide();
    }
}

void TfrmMenu::keyPressEvent(QKeyEvent* event)
{
    // The main window sees F2 only when it has the focus itself, not the console's button or
    // grid (the memo's own F2 comes through its filter).
    QWidget* foco = QApplication::focusWidget();
    if (foco && foco != this && Panel4->isAncestorOf(foco)) {
        QWidget::keyPressEvent(event);
        return;
    }
    FormKeyDown(event);
    if (!event->isAccepted())
        QWidget::keyPressEvent(event);
}

// Runs the whole text of the memo. The rows are read whole, so nothing stays open on the file.
void TfrmMenu::Button1Click()
{
    soltarConsulta();
    if (!DM)
        return;
    const QString texto = Memo1->toPlainText();
    db::Connection& conexao = *DM->Conexao;
    if (!retornaRegistros(conexao, texto)) {
        // A change: it is run, and the user is told what it did instead of being shown an
        // error for a statement that worked.
        const int alterados = conexao.execute(texto);
        ui::inform(QStringLiteral("Comando executado. Registros alterados: %1.").arg(alterados),
                   QStringLiteral("Executar SQL"));
        return;
    }
    auto consulta = std::make_unique<ds::QueryDataSet>(&conexao);
    consulta->setObjectName(QStringLiteral("qry"));
    consulta->setSql(texto);
    consulta->open(); // an error reaches the error box; the grid stays empty
    qry = std::move(consulta);
    DataSource1->setDataSet(qry.get());
    DBGrid1->setColumns({});
    DBGrid1->reread();
}

void TfrmMenu::soltarConsulta()
{
    if (!DataSource1)
        return;
    DataSource1->setDataSet(nullptr);
    qry.reset();
    DBGrid1->setColumns({});
    DBGrid1->reread();
}
