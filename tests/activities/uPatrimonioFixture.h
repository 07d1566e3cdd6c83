#pragma once
// The asset and loan screens over a program folder of their own: types, assets, members and
// loans put into the file before the data module opens it, the clock fixed, pictures made by
// the test, and what another connection then reads from the file.
#include "platform/db/Clock.h"
#include "platform/image/Jpeg.h"
#include "platform/ui/RecordToolbar.h"
#include "uLivroAtaFixture.h"

#include <QFileInfo>

namespace patrimoniotest {

class AssetFolder : public participantestest::ScreenFolder {
  public:
    void SetUp() override
    {
        ScreenFolder::SetUp();
        db::setClock([] { return QDateTime(QDate(2024, 5, 15), QTime(14, 30, 5)); });
    }
    void TearDown() override
    {
        db::setClock({});
        ScreenFolder::TearDown();
    }

    void type(int id, const QString& description)
    {
        run("INSERT INTO tb_patrimonio_tipo (idPatrimonioTipo, Descricao) VALUES (:id, :d)",
            {{"id", id}, {"d", description}});
    }
    // An asset; available and lendable as 1, 0 or null.
    void asset(int id, const QString& description, const QVariant& type = {}, const QVariant& available = 1,
               const QVariant& lendable = 1)
    {
        run("INSERT INTO tb_patrimonio (idPatrimonio, Descricao, idPatrimonioTipo, Disponivel, "
            "PodeSerEmprestado) "
            "VALUES (:id, :d, :t, :disp, :pode)",
            {{"id", id}, {"d", description}, {"t", type}, {"disp", available}, {"pode", lendable}});
    }
    // A loan; open while returned is null.
    void loan(int id, int member, int asset, const QVariant& returned = {})
    {
        run("INSERT INTO tb_emprestimo (idEmprestimo, idDesbravador, idPatrimonio, dataEmprestimo, "
            "dataDevolucao) "
            "VALUES (:id, :m, :a, '2011-01-10', :r)",
            {{"id", id}, {"m", member}, {"a", asset}, {"r", returned}});
    }
    void run(const QString& statement, const QList<QPair<QString, QVariant>>& values)
    {
        db::Connection c(databasePath());
        db::Query q(c);
        q.setSql(statement);
        for (const auto& [name, value] : values)
            q.bindValue(name, value);
        q.execute();
    }

    QString programFile(const QString& relative) const { return QDir(folder()).filePath(relative); }
    QString photo(int key) const
    {
        return programFile(QStringLiteral("img/pat/%1.jpg").arg(key, 4, 10, QChar('0')));
    }
    // A JPEG of that size and colour outside the program folder's img.
    QString picture(const QString& name, int width, int height, const QColor& colour = Qt::red)
    {
        QImage image(width, height, QImage::Format_RGB888);
        image.fill(colour);
        const QString path = programFile(QStringLiteral("chosen/") + name);
        QDir().mkpath(QFileInfo(path).path());
        image::writeJpegFile(image, path, 90);
        return path;
    }
    // A photo file already stored for an asset.
    void storedPhoto(int key, int width, int height, const QColor& colour = Qt::blue)
    {
        QImage image(width, height, QImage::Format_RGB888);
        image.fill(colour);
        QDir().mkpath(programFile("img/pat"));
        image::writeJpegFile(image, photo(key), 90);
    }
    static QSize pictureSize(const QString& path) { return image::readJpegFile(path).size(); }
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The colour in the middle of a shown picture.
    static QColor middle(const QPixmap& pixmap)
    {
        const QImage image = pixmap.toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
    static bool near(const QColor& a, const QColor& b)
    {
        return std::abs(a.red() - b.red()) < 20 && std::abs(a.green() - b.green()) < 20 &&
               std::abs(a.blue() - b.blue()) < 20;
    }

    // The live or greyed pictures of the toolbar now shown, by name.
    QStringList visibleToolbar() const
    {
        QStringList names;
        for (auto* p : screen_->findChild<ui::RecordToolbar*>("pnControle")->findChildren<ui::Picture*>())
            if (p->isVisible())
                names << p->objectName();
        names.sort();
        return names;
    }
};

} // namespace patrimoniotest
