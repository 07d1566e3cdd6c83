#pragma once
// A program folder with its own dados.mdb, the screens' clock fixed on 15/05/2024 14:30, and
// helpers to put ledger rows into the file and read them back through another connection.
#include "data/Fixture.h"
#include "platform/db/Clock.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "support/Printers.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>

namespace tesourariatest {

inline const QDate kHoje(2024, 5, 15);

inline QDateTime agora()
{
    return QDateTime(kHoje, QTime(14, 30));
}

// A ledger row as the file holds it; empty texts are stored as null.
struct Linha {
    int id;
    QString tipo;
    QString vencimento; // "YYYY-MM-DD"
    QString pagamento;
    QString valor; // "10.5"
    int historico = 0;
    int desbravador = 0;
};

class Tesouraria : public datatest::ProgramFolder {
  public:
    void SetUp() override
    {
        datatest::ProgramFolder::SetUp();
        db::setClock(&agora);
        sql({"DELETE FROM tb_lancamento_historico", "DELETE FROM tb_lancamento"});
    }
    void TearDown() override
    {
        delete screen_;
        testkit::waitEvents();
        db::setClock({});
        datatest::ProgramFolder::TearDown();
    }

    static QString nulo(const QString& s) { return s.isEmpty() ? QStringLiteral("NULL") : "'" + s + "'"; }

    void lancamentos(const QVector<Linha>& linhas)
    {
        QStringList s;
        for (const Linha& l : linhas)
            s << QStringLiteral("INSERT INTO tb_lancamento (idLancamento, Tipo, dtLancamento, dtVencimento, "
                                "dtPagamento, Valor, idLancamentoHistorico, idDesbravador, Descricao) VALUES "
                                "(%1, %2, '2024-01-02', %3, %4, %5, %6, %7, 'L%1')")
                     .arg(l.id)
                     .arg(nulo(l.tipo), nulo(l.vencimento), nulo(l.pagamento),
                          l.valor.isEmpty() ? QStringLiteral("NULL") : l.valor,
                          l.historico ? QString::number(l.historico) : QStringLiteral("NULL"),
                          l.desbravador ? QString::number(l.desbravador) : QStringLiteral("NULL"));
        sql(s);
    }
    void historico(int id, const QString& descricao, const QString& tipo)
    {
        sql(QStringLiteral("INSERT INTO tb_lancamento_historico VALUES (%1, '%2', '%3')")
                .arg(id)
                .arg(QString(descricao).replace("'", "''"), QString(tipo).replace("'", "''")));
    }
    void desbravador(int id, const QString& nome, bool ativo = true)
    {
        sql(QStringLiteral("INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (%1, '%2', %3)")
                .arg(id)
                .arg(nome)
                .arg(ativo ? 1 : 0));
    }

    // Rows read from the file by another connection, columns joined with '|', nulls as "null".
    QStringList ler(const QString& select) { return testkit::storedRows(databasePath(), select); }

    // Shows a screen made by the test (not freed on close: the fixture frees it).
    template <typename T> T* abre()
    {
        if (!DM)
            openModule();
        auto* tela = new T();
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
        screen_ = tela;
        tela->show();
        tela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(tela));
        testkit::waitEvents();
        return tela;
    }

    void clica(const QString& nome)
    {
        auto* p = screen_->findChild<ui::Picture*>(nome);
        ASSERT_NE(p, nullptr) << nome.toStdString();
        ASSERT_TRUE(p->isVisible()) << nome.toStdString();
        QTest::mouseClick(p, Qt::LeftButton);
        testkit::waitEvents();
    }
    // A check box or radio button clicked on its indicator.
    void marca(QAbstractButton* caixa)
    {
        QTest::mouseClick(caixa, Qt::LeftButton, Qt::NoModifier, QPoint(8, caixa->height() / 2));
        testkit::waitEvents();
    }
    // The keys of the rows a grid lists, in order.
    static QStringList chaves(ui::DBGrid* grade)
    {
        QStringList out;
        for (int r = 0; r < grade->model()->rowCount(); ++r)
            out << grade->dataModel()->value(r, QStringLiteral("idLancamento")).toString();
        return out;
    }
    // Double-clicks a grid's row.
    static void duploClique(ui::DBGrid* grade, int linha)
    {
        const QRect r = grade->visualRect(grade->model()->index(linha, 0));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        testkit::waitEvents();
    }

    QPointer<QWidget> screen_;
};

} // namespace tesourariatest
