// The SQL console of the main window: any text run on the data module's connection, its rows
// shown in a grid. Hidden until F2.
#include "data/uTabelas.h"
#include "platform/dataset/DataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/db/OutsideSql.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Style.h"
#include "shell/ComandosConsole.h"
#include "shell/Espera.h"
#include "shell/uMenu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QtMath>
#include <sqlite3.h>
#include <type_traits>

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
    // Rows scrolled into sight are measured too.
    connect(DBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { ajustarColunasDoConsole(false); });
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

namespace {

const QString kNadaExecutado =
    QStringLiteral("Nenhum comando do texto foi executado: o arquivo ficou como estava.");

// A text the console itself turns down while running it; its message is already the user's.
class RecusaDoConsole : public std::runtime_error {
  public:
    explicit RecusaDoConsole(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// A statement that SQLite reported would change the program's own connection.
struct ComandoRecusado {
    db::OutsideSqlScope::Refusal motivo;
};

// What the user reads when a text failed: that nothing was done, then why, in the engine's words
// for whoever helps the club (without the file's path, which the user knows).
QString textoDaFalha(const std::exception& erro)
{
    if (dynamic_cast<const RecusaDoConsole*>(&erro))
        return kNadaExecutado + u'\n' + QString::fromUtf8(erro.what());
    if (const auto* e = dynamic_cast<const db::DatabaseError*>(&erro)) {
        const QString porque = db::errorReason(e->kind());
        QString texto = kNadaExecutado;
        if (!porque.isEmpty())
            texto += QStringLiteral("\nMotivo: ") + porque + u'.';
        return texto + QStringLiteral("\nDetalhe técnico: ") + e->message();
    }
    return kNadaExecutado + u'\n' + QString::fromUtf8(erro.what());
}

void informarRecusa(db::OutsideSqlScope::Refusal motivo, const QString& titulo)
{
    if (motivo == db::OutsideSqlScope::Refusal::TemporaryName)
        ui::inform(
            QStringLiteral("O console não aceita tabelas, visões ou gatilhos temporários com o nome de "
                           "uma tabela do arquivo, gatilhos temporários em uma tabela do arquivo, "
                           "nem renomear tabelas temporárias: o programa passaria a usá-los no lugar "
                           "das tabelas do arquivo. Nada foi executado."),
            titulo, ui::Icon::Exclamation);
    else if (motivo == db::OutsideSqlScope::Refusal::Transaction)
        ui::inform(QStringLiteral("O console não aceita comandos de transação (BEGIN, COMMIT, ROLLBACK, "
                                  "SAVEPOINT, RELEASE). Um texto com vários comandos já é executado "
                                  "inteiro ou, se algum falhar, nenhum deles. Nada foi executado."),
                   titulo, ui::Icon::Exclamation);
    else
        ui::inform(QStringLiteral("O console não aceita comandos que mudam o funcionamento da conexão do "
                                  "programa (PRAGMA com valor, ATTACH, DETACH). PRAGMAs que apenas leem, "
                                  "como PRAGMA table_info(tabela) ou PRAGMA integrity_check, são aceitos. "
                                  "Nada foi executado."),
                   titulo, ui::Icon::Exclamation);
}

// Prepares or runs the user's statements with the authorizer held; a statement it turned down
// becomes ComandoRecusado, whatever the engine then said.
template <typename Acao> auto comoDeFora(db::Connection& conexao, Acao acao)
{
    db::OutsideSqlScope escopo(conexao);
    auto recusado = [&] {
        if (escopo.refusal() != db::OutsideSqlScope::Refusal::None)
            throw ComandoRecusado{escopo.refusal()};
    };
    try {
        if constexpr (std::is_void_v<decltype(acao())>) {
            acao();
            recusado();
        } else {
            auto resultado = acao();
            recusado();
            return resultado;
        }
    } catch (const std::exception&) {
        recusado();
        throw;
    }
}

QString registrosAlterados(int quantos)
{
    if (quantos == 0)
        return QStringLiteral("nenhum registro alterado");
    const QString numero = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(quantos);
    return quantos == 1 ? numero + QStringLiteral(" registro alterado")
                        : numero + QStringLiteral(" registros alterados");
}

// The console's query: columns of one name (two tables' Nome in a join, SELECT * over a join)
// each become a field of their own, under a name no other column has, titled with the result's
// own name; otherwise every such field would show the first one's values.
class ConsultaDoConsole : public ds::QueryDataSet {
  public:
    using ds::QueryDataSet::QueryDataSet;
    QStringList titulos; // the result's column names, in order

  protected:
    void readRows(QStringList* columns, std::shared_ptr<const db::Result>* rows) override
    {
        ds::QueryDataSet::readRows(columns, rows);
        titulos = *columns;
        QStringList nomes;
        for (const QString& coluna : titulos) {
            QString nome = coluna;
            for (int n = 2; nomes.contains(nome, Qt::CaseInsensitive); ++n)
                nome = QStringLiteral("%1 (%2)").arg(coluna).arg(n);
            nomes << nome;
        }
        *columns = nomes;
    }
};

// The most rows of a result the console reads into its grid.
constexpr int kLinhasDoConsole = 100000;

// While a console statement runs, the program keeps answering: every few hundredths of a second
// the statement lets the window paint and take Esc or a click on the button (which then reads
// "Cancelar"); every other key, click and close is put aside, for nothing else may use the
// connection while the statement is on it.
class ParadaDoConsole : public QObject {
  public:
    ParadaDoConsole(QPushButton* botao, bool& parar) : botao_(botao), parar_(parar)
    {
        relogio_.start();
        qApp->installEventFilter(this);
    }
    ~ParadaDoConsole() override
    {
        qApp->removeEventFilter(this);
        if (mostrando_)
            botao_->setText(legenda_);
    }

    // Called by the engine now and then while the statement runs; true stops it.
    bool verificar()
    {
        if (parar_ || relogio_.elapsed() < proxima_)
            return parar_;
        if (!mostrando_) {
            // Only a statement that takes a while shows how to stop it.
            mostrando_ = true;
            legenda_ = botao_->text();
            botao_->setText(QStringLiteral("Cancelar"));
            QApplication::changeOverrideCursor(Qt::BusyCursor);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, kIntervalo);
        proxima_ = relogio_.elapsed() + kIntervalo;
        return parar_;
    }

  protected:
    bool eventFilter(QObject* alvo, QEvent* event) override
    {
        // Input reaches a window first, then the widget under it: it is judged at the widget.
        if (event->type() == QEvent::Shortcut)
            return true;
        if (!alvo->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                parar_ = true;
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return alvo != botao_;
        case QEvent::Close:
            event->ignore();
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
            return true;
        default:
            return false;
        }
    }

  private:
    static constexpr int kPrimeira = 100; // ms before the first look at the window
    static constexpr int kIntervalo = 40; // ms between two looks
    QPushButton* botao_;
    bool& parar_;
    QElapsedTimer relogio_;
    qint64 proxima_ = kPrimeira;
    bool mostrando_ = false;
    QString legenda_;
};

} // namespace

// Runs the whole text of the memo. The rows are read whole, so nothing stays open on the file.
// Several statements run as one: all of them or, when one fails, none. While it runs, a click on
// the button or Esc stops it.
void TfrmMenu::Button1Click()
{
    if (executandoConsole_) {
        pararConsole_ = true;
        return;
    }
    soltarConsulta();
    if (!DM)
        return;
    std::function<void()> aviso;
    {
        // The program's connection must never be left inside a transaction the user opened:
        // every later change would look saved and be lost at exit. Nor may its own settings
        // change: the all-or-none of every save relies on its rollback journal, a file opened for
        // reading only on its read-only mode. They are the program's again before anything is said.
        Espera espera;
        db::ConnectionSettings ajustes(*DM->Conexao);
        const QScopedValueRollback<bool> executando(executandoConsole_, true);
        pararConsole_ = false;
        ParadaDoConsole parada(Button1, pararConsole_);
        db::StatementWatch vigia(*DM->Conexao, [&parada] { return parada.verificar(); });
        aviso = executarConsole(Memo1->toPlainText());
        if (vigia.interrupted()) {
            // SQLite undid what the statement had done; a text of several ran in one transaction.
            aviso = [] {
                ui::inform(QStringLiteral("Comando interrompido. ") + kNadaExecutado,
                           QStringLiteral("Executar SQL"));
            };
        }
    }
    if (aviso)
        aviso();
}

// Runs the text and shows its rows; what the user is to be told comes back, to be said once
// the wait is over.
std::function<void()> TfrmMenu::executarConsole(const QString& texto)
{
    db::Connection& conexao = *DM->Conexao;
    const QString titulo = QStringLiteral("Executar SQL");
    const QStringList lista = console::comandos(texto);
    try {
        // What each statement would do is what SQLite reports while preparing it: a refused one
        // is found before anything runs, when it can be.
        for (const QString& comando : lista)
            comoDeFora(conexao, [&] { return retornaRegistros(conexao, comando); });

        if (lista.size() > 1) {
            QVector<int> alterados;
            db::Transaction transacao(conexao);
            for (const QString& comando : lista) {
                // A statement that gives rows has no place among changes; one the engine refuses
                // raises its own message when run.
                QVector<OrigemColuna> origens;
                const bool linhas =
                    comoDeFora(conexao, [&] { return retornaRegistros(conexao, comando, &origens); });
                if (linhas && !origens.isEmpty())
                    throw RecusaDoConsole(
                        QStringLiteral("Um texto com vários comandos só pode alterar dados; "
                                       "execute a consulta sozinha:\n%1")
                            .arg(comando.trimmed()));
                alterados << comoDeFora(conexao, [&] { return conexao.execute(comando); });
            }
            transacao.commit();
            QString relato = QStringLiteral("Comandos executados: %1.").arg(lista.size());
            for (int i = 0; i < alterados.size(); ++i)
                relato +=
                    QStringLiteral("\nComando %1: %2.").arg(i + 1).arg(registrosAlterados(alterados[i]));
            return [relato, titulo] { ui::inform(relato, titulo); };
        }

        QVector<OrigemColuna> origens;
        if (!comoDeFora(conexao, [&] { return retornaRegistros(conexao, texto, &origens); })) {
            // A change: it is run, and the user is told what it did instead of being shown an
            // error for a statement that worked.
            const int alterados = comoDeFora(conexao, [&] { return conexao.execute(texto); });
            return [alterados, titulo] {
                ui::inform(QStringLiteral("Comando executado. Registros alterados: %1.").arg(alterados),
                           titulo);
            };
        }
        auto consulta = std::make_unique<ConsultaDoConsole>(&conexao);
        consulta->setObjectName(QStringLiteral("qry"));
        consulta->setSql(texto);
        consulta->query().setRowLimit(kLinhasDoConsole);
        const QVector<ds::FieldDef> campos = camposDasOrigens(origens);
        ConsultaDoConsole* lida = consulta.get();
        consulta->describeColumn = [campos, lida](int coluna, ds::FieldDef* def) {
            def->displayLabel = lida->titulos.value(coluna);
            if (coluna >= campos.size() || campos[coluna].column.isEmpty())
                return;
            const ds::FieldDef& origem = campos[coluna];
            def->type = origem.type;
            def->size = origem.size;
            def->displayFormat = origem.displayFormat;
            def->editMask = origem.editMask;
            // Yes and no in the user's words.
            if (def->type == ds::FieldType::Boolean)
                def->displayFormat = QStringLiteral("Sim;Não");
        };
        comoDeFora(conexao, [&] { consulta->open(); }); // on an error the grid stays empty
        qry = std::move(consulta);
        DataSource1->setDataSet(qry.get());
        DBGrid1->setColumns({});
        DBGrid1->reread();
        ajustarColunasDoConsole(true);
        if (qry->query().rowsLeftOut())
            return [titulo] {
                const QString limite =
                    QLocale(QLocale::Portuguese, QLocale::Brazil).toString(kLinhasDoConsole);
                ui::inform(QStringLiteral("A consulta retornou mais de %1 registros. O console mostra apenas "
                                          "os primeiros %1; o restante não foi lido.")
                               .arg(limite),
                           titulo);
            };
        return {};
    } catch (const ComandoRecusado& recusa) {
        return [recusa, titulo] { informarRecusa(recusa.motivo, titulo); };
    } catch (const std::exception& erro) {
        return [texto = textoDaFalha(erro)] { ui::showError(texto); };
    }
}

// Each column as wide as the wider of its title and its widest text among the rows the grid
// shows (not every row of a large result), measured in the grid's own font, within a cap for long
// texts. For a new result the widths start afresh; when the grid scrolls to other rows a column
// only grows, so that it never jumps narrower under the user. The widths become the columns' own,
// so that the grid keeps them when it reads its rows again.
void TfrmMenu::ajustarColunasDoConsole(bool novoResultado)
{
    QAbstractItemModel* modelo = DBGrid1->model();
    if (ajustandoColunas_ || modelo->columnCount() == 0 || (!novoResultado && modelo->rowCount() == 0))
        return;
    const QScopedValueRollback<bool> ajustando(ajustandoColunas_, true);
    QHeaderView* cabecalho = DBGrid1->horizontalHeader();
    const int altura = qMax(1, DBGrid1->verticalHeader()->defaultSectionSize());
    const int area = DBGrid1->viewport()->height() > 0 ? DBGrid1->viewport()->height() : DBGrid1->height();
    const int primeira = qMax(0, DBGrid1->rowAt(0));
    const int ate = qMin(modelo->rowCount(), primeira + area / altura + 1);
    const int maximo = DBGrid1->width() * 2 / 3;
    const int margemTitulo =
        qMax(4, cabecalho->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho));
    QVector<ui::GridColumn> colunas = DBGrid1->columns();
    bool cresceu = false;
    for (int c = 0; c < colunas.size() && c < modelo->columnCount(); ++c) {
        const int atual = DBGrid1->columnWidth(c);
        int largura = 0;
        if (novoResultado) {
            const QString titulo = modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            largura = qCeil(QFontMetricsF(cabecalho->font()).horizontalAdvance(titulo)) + 2 * margemTitulo + 1;
        }
        for (int r = primeira; r < ate; ++r)
            largura = qMax(largura, ui::DBGrid::fittingWidth(DBGrid1->font(), DBGrid1->cellText(r, c)));
        largura = qMin(largura, maximo);
        if (!novoResultado) {
            cresceu = cresceu || largura > atual;
            largura = qMax(largura, atual);
        }
        colunas[c].width = largura;
    }
    if (novoResultado) {
        DBGrid1->setColumns(colunas);
        return;
    }
    if (!cresceu)
        return;
    // New columns reset the grid's view: the rows in sight and the current row are put back
    // as they were, without scrolling to the current row.
    QScrollBar* barra = DBGrid1->verticalScrollBar();
    const int valor = barra->value();
    const QModelIndex atual = DBGrid1->currentIndex();
    DBGrid1->setColumns(colunas);
    DBGrid1->doItemsLayout();
    barra->setValue(valor);
    if (atual.isValid()) {
        const bool rolar = DBGrid1->hasAutoScroll();
        DBGrid1->setAutoScroll(false);
        DBGrid1->selectionModel()->setCurrentIndex(modelo->index(atual.row(), atual.column()),
                                                   QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
        DBGrid1->setAutoScroll(rolar);
    }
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
