#pragma once
// The open-picture dialog of a screen: the file the user chose stays here until a save stores it.
#include <QString>

struct TOpenPictureDialog {
    QString Title;
    QString Filter;
    QString FileName;
    // Asks for a picture; true when the user chose one (FileName then holds it).
    bool Execute();
};
