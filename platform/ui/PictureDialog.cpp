/*
 * Picture choosing goes through the dialog seam, so a script can answer it. Reading a file turns
 * failures either into a null picture or into an error box.
 */
#include "platform/ui/PictureDialog.h"

#include "platform/image/ImageError.h"
#include "platform/image/Jpeg.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QFileInfo>

namespace ui {

bool TOpenPictureDialog::Execute()
{
    const QString chosen = dialogs().openPicture(Title, Filter, QString());
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    return true;
}

QString pictureFilter()
{
    return QStringLiteral("Todas as imagens (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|"
                          "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|"
                          "BMP Image File (*.bmp)|*.bmp");
}

QPixmap readPicture(const QString& file)
{
    // A missing file gives a null picture without calling the reader.
    if (!QFileInfo::exists(file))
        return {};
    try {
        return QPixmap::fromImage(image::readPictureFile(file));
    } catch (const image::ImageError&) {
        return {};
    }
}

bool choosePicture(TOpenPictureDialog& dialog, QPixmap* picture)
{
    // Works on a copy, so a cancelled choice or an unreadable file leaves dialog.FileName as it
    // was.
    TOpenPictureDialog choice = dialog;
    if (!choice.Execute())
        return false;
    try {
        *picture = QPixmap::fromImage(image::readPictureFile(choice.FileName));
    } catch (const image::ImageError& e) {
        showError(e.message());
        return false;
    }
    // The new name is kept only after the picture has been read successfully.
    dialog.FileName = choice.FileName;
    return true;
}

} // namespace ui
