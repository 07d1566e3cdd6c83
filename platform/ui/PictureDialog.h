#pragma once
// Choosing and showing the pictures that screens store as JPEG files.
#include <QPixmap>
#include <QString>

namespace ui {

// The open-picture dialog of a screen: the file the user chose stays here until a save stores it.
struct TOpenPictureDialog {
    QString Title;
    QString Filter;
    QString FileName;
    // Asks for a picture through the dialog seam; true when the user chose one (FileName then holds it).
    bool Execute();
};

// The kinds of picture every open-picture dialog offers; each is stored as JPEG.
QString pictureFilter();

// The picture of a JPEG file; null when the file is missing or unreadable.
QPixmap readPicture(const QString& file);

// Asks for a picture and reads it. A file that cannot be read could not be stored either: it is
// refused with an error box and the dialog keeps its previous choice. True when a picture was chosen.
bool choosePicture(TOpenPictureDialog& dialog, QPixmap* picture);

} // namespace ui
