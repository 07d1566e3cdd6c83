#pragma once
// The minutes and events screens over a program folder of their own: members put into the file
// before the data module opens it, the screen shown offscreen, clicks and keys as the user gives
// them, and what another connection then reads from the file.
#include "data/Fixture.h"
#include "platform/db/Clock.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/Controls.h"
#include "support/PreviewCapture.h"
#include "support/SaveQuestion.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <optional>

namespace participantestest {

class ScreenFolder : public datatest::ProgramFolder {
  public:
    void SetUp() override
    {
        datatest::ProgramFolder::SetUp();
        db::setClock([] { return QDateTime(QDate(2024, 5, 15), QTime(14, 30, 5)); });
    }
    void TearDown() override
    {
        delete screen_;
        db::setClock({});
        datatest::ProgramFolder::TearDown();
    }

    // A member: active or not, with telephone, blood type and document.
    void member(int id, const QString& name, bool active = true, const QString& phone = {},
                const QString& blood = {}, const QString& document = {})
    {
        db::Connection c(databasePath());
        db::Query q(c);
        q.setSql(
            "INSERT INTO tb_desbravador (idDesbravador, Nome, Ativo, Telefone, TipoSanguineo, Documento) "
            "VALUES (:id, :nome, :ativo, :tel, :tipo, :doc)");
        q.bindInt("id", id);
        q.bindText("nome", name);
        q.bindBool("ativo", active);
        q.bindText("tel", phone);
        q.bindText("tipo", blood);
        q.bindText("doc", document);
        q.execute();
    }

    // Rows of a statement read by another connection, cells joined by '|', null as "null".
    QStringList stored(const QString& select) { return testkit::storedRows(databasePath(), select); }

    // Shows the screen as the menu would (offscreen, not modally), the module open.
    template <typename T> T* show()
    {
        openModule();
        return reopen<T>();
    }

    // Shows the screen again on the data module as the last screen left it.
    template <typename T> T* reopen()
    {
        auto* s = new T();
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        screen_ = s;
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(s));
        testkit::waitEvents();
        return s;
    }

    void click(const QString& name)
    {
        auto* p = screen_->findChild<ui::Picture*>(name);
        ASSERT_NE(p, nullptr) << name.toStdString();
        ASSERT_TRUE(p->isVisible()) << name.toStdString();
        QTest::mouseClick(p, Qt::LeftButton);
        testkit::waitEvents();
    }

    bool visible(const QString& name) const
    {
        QWidget* w = screen_->findChild<QWidget*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w && w->isVisible();
    }

    // Retypes an edit's text as the user would: select all, delete, type.
    static void retype(QWidget* edit, const QString& text)
    {
        edit->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(edit)) {
            line->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            line->setCursorPosition(0);
        }
        testkit::typeText(edit, text);
    }

    // The entries a list control shows.
    static QStringList entries(const QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    static QStringList entries(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    QPointer<QWidget> screen_;
};

} // namespace participantestest
