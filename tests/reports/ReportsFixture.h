#pragma once
// A program folder with its own dados.mdb (a copy of the empty database), the report clock
// fixed, and the preview captured through the scripted dialog seam.
#include "data/Fixture.h"
#include "platform/db/Clock.h"
#include "platform/report/PreviewWindow.h"
#include "support/PreviewCapture.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <optional>

namespace reportstest {

inline QDateTime instanteFixo()
{
    return QDateTime(QDate(2024, 5, 15), QTime(14, 30, 5));
}

class ReportFolder : public datatest::ProgramFolder {
  public:
    void SetUp() override
    {
        datatest::ProgramFolder::SetUp();
        db::setClock(&instanteFixo);
    }
    void TearDown() override
    {
        db::setClock({});
        datatest::ProgramFolder::TearDown();
    }

    // Runs a statement with bound values while no data module holds the file.
    void sqlWith(const QString& statement, const QList<QPair<QString, QVariant>>& values)
    {
        db::Connection connection(databasePath());
        db::Query q(connection);
        q.setSql(statement);
        for (const auto& [name, value] : values)
            q.bindValue(name, value);
        q.execute();
    }

    // A file below the program folder ("img/dbv/007.jpg"), its folders made.
    QString makeFile(const QString& relative, const QByteArray& bytes)
    {
        const QString path = QDir(folder()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(bytes);
        return path;
    }
};

} // namespace reportstest
