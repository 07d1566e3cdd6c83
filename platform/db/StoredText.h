#pragma once
// Texts between the file and the program. Another tool may have stored bytes that are not UTF-8
// (Latin-1 "Anaé" as 41 6E 61 E9); such a text is read without losing a byte, so that writing it
// back, or guarding a save on it, hands SQLite the very bytes it holds. Each byte that is not part
// of a UTF-8 sequence becomes the lone surrogate U+DC80 + (byte - 0x80), which Qt draws as "�".
#include <QByteArray>
#include <QString>

namespace db {

QString textFromStored(const char* bytes, qsizetype size);
QByteArray textToStored(const QString& text);

} // namespace db
