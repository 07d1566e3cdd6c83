#pragma once
// The non-visual component that shrinks a chosen picture to a screen's width and stores it.
#include <QObject>
#include <QString>

class TDHResizeImage : public QObject {
    Q_OBJECT
  public:
    explicit TDHResizeImage(QObject* parent = nullptr);

    // Reads the JPEG Origem, shrinks it to LarguraMaxima pixels wide when it is wider, and
    // stores it at Destino as a JPEG of quality 100, creating missing folders and replacing an
    // existing file. Any failure throws image::ImageError with a message for the user; the
    // old Destino, if any, is then left as it was.
    virtual void Redimensionar(const QString& Origem, const QString& Destino, int LarguraMaxima);
};
