// The SQL console of the main window: any text run on the data module's connection, its rows
// shown in a grid. Hidden until F2.
#include "data/uTabelas.h"
#include "platform/dataset/DataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Style.h"
#include "shell/uMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <sqlite3.h>

namespace {

// What a column of a result shows: for a column read straight from a table, the field the data
// module declares for it (a date, a yes/no value, money), so the grid shows it as every other
// grid does.
struct OrigemColuna {
    QString tabela;
    QString coluna;
};

// Whether the text's statement gives rows, and where its columns come from; a statement the engine
// refuses counts as one that gives rows, so that opening it reports the engine's own message.
bool retornaRegistros(db::Connection& conexao, const QString& sql, QVector<OrigemColuna>* origens = nullptr)
{
    const QByteArray texto = db::translateSql(sql).toUtf8();
    sqlite3_stmt* comando = nullptr;
    const int rc =
        sqlite3_prepare_v2(conexao.handle(), texto.constData(), int(texto.size()), &comando, nullptr);
    const bool linhas = rc != SQLITE_OK || !comando || sqlite3_column_count(comando) > 0;
    if (origens && rc == SQLITE_OK && comando) {
        for (int i = 0; i < sqlite3_column_count(comando); ++i) {
            const char* tabela = sqlite3_column_table_name(comando, i);
            const char* coluna = sqlite3_column_origin_name(comando, i);
            *origens << OrigemColuna{tabela ? QString::fromUtf8(tabela) : QString(),
                                     coluna ? QString::fromUtf8(coluna) : QString()};
        }
    }
    sqlite3_finalize(comando);
    return linhas;
}

// The first word of a statement, past blanks and comments, in upper case.
QString primeiraPalavra(const QString& comando)
{
    int i = 0;
    const int n = int(comando.size());
    while (i < n) {
        if (comando[i].isSpace()) {
            ++i;
        } else if (comando.mid(i, 2) == QLatin1String("--")) {
            while (i < n && comando[i] != u'\n')
                ++i;
        } else if (comando.mid(i, 2) == QLatin1String("/*")) {
            const int fim = int(comando.indexOf(QLatin1String("*/"), i + 2));
            i = fim < 0 ? n : fim + 2;
        } else {
            break;
        }
    }
    int j = i;
    while (j < n && (comando[j].isLetter() || comando[j] == u'_'))
        ++j;
    return comando.mid(i, j - i).toUpper();
}

// The text cut into its statements (the engine's own rule for where a statement ends); blanks
// and comments alone are no statement.
QStringList comandos(const QString& texto)
{
    QStringList lista;
    QString atual;
    auto fecha = [&] {
        if (!primeiraPalavra(atual).isEmpty() || atual.trimmed().startsWith(u'('))
            lista << atual;
        atual.clear();
    };
    const QStringList pedacos = texto.split(u';');
    for (int i = 0; i < pedacos.size(); ++i) {
        atual += pedacos[i];
        if (i + 1 < pedacos.size()) {
            atual += u';';
            if (sqlite3_complete(atual.toUtf8().constData()))
                fecha();
        }
    }
    fecha();
    return lista;
}

// Statements that would open or close a transaction on the program's own connection.
bool controlaTransacao(const QString& comando)
{
    static const QStringList palavras = {QStringLiteral("BEGIN"),     QStringLiteral("COMMIT"),
                                         QStringLiteral("END"),       QStringLiteral("ROLLBACK"),
                                         QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE")};
    return palavras.contains(primeiraPalavra(comando));
}

// The grid's fields for the columns that come from a table of the data module.
QVector<ds::FieldDef> camposDasOrigens(const QVector<OrigemColuna>& origens)
{
    QVector<ds::FieldDef> campos(origens.size());
    for (int i = 0; i < origens.size(); ++i) {
        if (origens[i].tabela.isEmpty())
            continue;
        for (ds::TableDataSet* tabela : DM->tabelas()) {
            if (tabela->tableName().compare(origens[i].tabela, Qt::CaseInsensitive) != 0)
                continue;
            for (const auto& f : tabela->fields())
                if (f->kind() == ds::FieldKind::Data &&
                    f->fieldName().compare(origens[i].coluna, Qt::CaseInsensitive) == 0) {
                    campos[i] = f->def();
                    break;
                }
            break;
        }
    }
    return campos;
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
// Several statements run as one: all of them or, when one fails, none.
void TfrmMenu::Button1Click()
{
    soltarConsulta();
    if (!DM)
        return;
    const QString texto = Memo1->toPlainText();
    db::Connection& conexao = *DM->Conexao;
    const QString titulo = QStringLiteral("Executar SQL");
    const QStringList lista = comandos(texto);

    // The program's connection must never be left inside a transaction the user opened: every
    // later change would look saved and be lost at exit.
    for (const QString& comando : lista) {
        if (controlaTransacao(comando)) {
            ui::inform(QStringLiteral("O console não aceita comandos de transação (BEGIN, COMMIT, ROLLBACK, "
                                      "SAVEPOINT, RELEASE). Um texto com vários comandos já é executado "
                                      "inteiro ou, se algum falhar, nenhum deles. Nada foi executado."),
                       titulo, ui::Icon::Exclamation);
            return;
        }
    }

    if (lista.size() > 1) {
        int alterados = 0;
        try {
            db::Transaction transacao(conexao);
            for (const QString& comando : lista) {
                // A statement that gives rows has no place among changes; one the engine refuses
                // raises its own message when run.
                QVector<OrigemColuna> origens;
                if (retornaRegistros(conexao, comando, &origens) && !origens.isEmpty())
                    throw db::DatabaseError(QStringLiteral("Um texto com vários comandos só pode alterar "
                                                           "dados; execute a consulta sozinha:\n%1")
                                                .arg(comando.trimmed()),
                                            conexao.path());
                alterados += conexao.execute(comando);
            }
            transacao.commit();
        } catch (const std::exception& erro) {
            ui::showError(
                ui::errorText(erro) +
                QStringLiteral("\n\nNenhum comando do texto foi executado: o arquivo ficou como estava."));
            return;
        }
        ui::inform(QStringLiteral("Comandos executados: %1. Registros alterados: %2.")
                       .arg(lista.size())
                       .arg(alterados),
                   titulo);
        return;
    }

    QVector<OrigemColuna> origens;
    if (!retornaRegistros(conexao, texto, &origens)) {
        // A change: it is run, and the user is told what it did instead of being shown an
        // error for a statement that worked.
        const int alterados = conexao.execute(texto);
        ui::inform(QStringLiteral("Comando executado. Registros alterados: %1.").arg(alterados), titulo);
        return;
    }
    auto consulta = std::make_unique<ds::QueryDataSet>(&conexao);
    consulta->setObjectName(QStringLiteral("qry"));
    consulta->setSql(texto);
    const QVector<ds::FieldDef> campos = camposDasOrigens(origens);
    consulta->describeColumn = [campos](int coluna, ds::FieldDef* def) {
        if (coluna >= campos.size() || campos[coluna].column.isEmpty())
            return;
        const ds::FieldDef& origem = campos[coluna];
        def->type = origem.type;
        def->size = origem.size;
        def->displayFormat = origem.displayFormat;
        def->editMask = origem.editMask;
    };
    consulta->open(); // an error reaches the error box; the grid stays empty
    qry = std::move(consulta);
    DataSource1->setDataSet(qry.get());
    DBGrid1->setColumns({});
    DBGrid1->reread();
    ajustarColunasDoConsole();
}

// Each column as wide as its title and its texts, within reason.
void TfrmMenu::ajustarColunasDoConsole()
{
    DBGrid1->resizeColumnsToContents();
    const int maximo = DBGrid1->width() * 2 / 3;
    for (int c = 0; c < DBGrid1->model()->columnCount(); ++c)
        if (DBGrid1->columnWidth(c) > maximo)
            DBGrid1->setColumnWidth(c, maximo);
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
