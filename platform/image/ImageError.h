#pragma once
#include <QString>
#include <stdexcept>

namespace image {

// Every failure of reading, encoding or storing a picture. The message is in Portuguese and
// meant for the user; path() names the file concerned, when there is one.
class ImageError : public std::runtime_error {
  public:
    explicit ImageError(const QString& message, const QString& path = QString())
        : std::runtime_error(message.toStdString()), message_(message), path_(path)
    {
    }
    QString message() const { return message_; }
    QString path() const { return path_; }

  private:
    QString message_;
    QString path_;
};

} // namespace image
