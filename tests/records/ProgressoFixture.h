#pragma once
// A program folder with its own dados.mdb and a few members, the data module on it, one of the
// member-progress screens shown offscreen, and helpers to drive it and read the file back.
#include "data/Fixture.h"
#include "data/uTabelas.h"
#include "platform/db/Clock.h"
#include "platform/image/Jpeg.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookup.h"
#include "support/PreviewCapture.h"
#include "support/Printers.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <optional>

namespace progressotest {

inline QByteArray jpegOf(QSize size, QColor color)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    return image::writeJpeg(img, 95);
}

template <typename Tela> class ProgressoFolder : public datatest::ProgramFolder {
  public:
    void SetUp() override
    {
        datatest::ProgramFolder::SetUp();
        db::setClock([] { return QDateTime(QDate(2024, 5, 15), QTime(14, 30, 5)); });
        // Members in name order: Ana (3), Bruno (7), Carla (12); Dario is inactive.
        sql({"INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (7, 'Bruno Lima', 1)",
             "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (3, 'Ana Souza', 1)",
             "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (12, 'Carla Dias', 1)",
             "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo) VALUES (20, 'Dario Reis', 0)"});
    }
    void TearDown() override
    {
        delete tela;
        tela = nullptr;
        db::setClock({});
        datatest::ProgramFolder::TearDown();
    }

    void abre()
    {
        openModule();
        tela = new Tela();
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
        tela->show();
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela));
        testkit::waitEvents();
    }

    // What another connection reads from the file, one "a|b|c" line per row.
    QStringList gravado(const QString& select) { return testkit::storedRows(databasePath(), select); }

    template <typename T = QWidget> T* filho(const QString& nome)
    {
        T* w = tela->template findChild<T*>(nome);
        EXPECT_NE(w, nullptr) << nome.toStdString();
        return w;
    }
    bool visivel(const QString& nome) { return filho(nome) && filho(nome)->isVisible(); }
    void clica(const QString& nome)
    {
        auto* p = filho<ui::Picture>(nome);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->isVisible()) << nome.toStdString();
        QTest::mouseClick(p, Qt::LeftButton);
        testkit::waitEvents();
    }
    // The live pictures among these names (the others show their greyed twin).
    QStringList vivos(const QStringList& nomes)
    {
        QStringList out;
        for (const QString& n : nomes)
            if (visivel(n))
                out << n;
        return out;
    }

    // Moves through the combo's entries with the arrow keys, as a user would, until it shows the
    // text; every key released runs the combo's key-up handler.
    void escolhePorTeclado(QComboBox* combo, const QString& texto)
    {
        ASSERT_NE(combo, nullptr);
        combo->setFocus();
        testkit::waitEvents();
        if (combo->findText(texto) < 0) {
            FAIL() << "no entry " << texto.toStdString();
        }
        const Qt::Key tecla = combo->currentIndex() > combo->findText(texto) ? Qt::Key_Up : Qt::Key_Down;
        for (int i = 0; i < combo->count() + 1 && combo->currentText() != texto; ++i) {
            QTest::keyClick(combo, tecla);
            testkit::waitEvents();
        }
        ASSERT_EQ(combo->currentText(), texto);
    }
    QStringList entradas(QComboBox* combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    QStringList celulas(ui::DBGrid* grade)
    {
        QStringList out;
        for (int r = 0; r < grade->model()->rowCount(); ++r) {
            QStringList linha;
            for (int c = 0; c < grade->model()->columnCount(); ++c)
                linha << grade->cellText(r, c);
            out << linha.join('|');
        }
        return out;
    }
    // Clicks a cell, types into it as the keyboard would, and leaves it with the key (Enter
    // posts the row; Tab only moves on).
    void digitaNaCelula(ui::DBGrid* grade, int linha, int coluna, const QString& texto,
                        Qt::Key tecla = Qt::Key_Return)
    {
        const QRect r = grade->visualRect(grade->model()->index(linha, coluna));
        grade->setFocus();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        testkit::waitEvents();
        digitaNoFoco(texto);
        QTest::keyClick(QApplication::focusWidget(), tecla);
        testkit::waitEvents();
    }
    // Types into whatever has the focus, character after character (the first key typed on a
    // list opens the cell's editor, which takes the rest).
    void digitaNoFoco(const QString& texto)
    {
        for (const QChar c : texto) {
            testkit::typeText(QApplication::focusWidget(), QString(c));
            testkit::waitEvents();
        }
    }
    void clicaLinha(ui::DBGrid* grade, int linha)
    {
        const QRect r = grade->visualRect(grade->model()->index(linha, 0));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        testkit::waitEvents();
    }
    // Leaves one control with the Tab key, as the user does, and lands on the next.
    void passaComTab(QWidget* de, QWidget* para)
    {
        de->setFocus();
        QTest::keyClick(de, Qt::Key_Tab);
        testkit::waitEvents();
        ASSERT_EQ(QApplication::focusWidget(), para);
    }
    QSize tamanho(const QString& nome)
    {
        auto* p = filho<ui::Picture>(nome);
        return p && !p->isEmpty() ? p->pixmap().size() : QSize();
    }
    QString arquivo(const QString& relativo, const QByteArray& bytes)
    {
        const QString caminho = QDir(folder()).filePath(relativo);
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(bytes);
        return caminho;
    }

    Tela* tela = nullptr;
};

} // namespace progressotest
