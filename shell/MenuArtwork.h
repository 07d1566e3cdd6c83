#pragma once
// The pictures of the main window and of the about box, painted from their labels.
#include <QFont>
#include <QPixmap>
#include <QStringList>
#include <QString>

namespace menuart {

// The main window's background: header with the help, minimise and close marks, the side
// strip behind the main buttons and the welcome area where the item panels open.
QPixmap fundoMenu(const QSize& size, const QString& versao);
// A main button (Secretaria, Tesouraria, Sistema, Sair) with its symbol; `destaque` = "Up" twin.
QPixmap botaoPrincipal(const QSize& size, const QString& rotulo, bool destaque);
// The one font of every item's label: the largest, up to 14 pixels, in which each label fits.
QFont fonteDosItens(const QSize& size, const QStringList& rotulos);
// A menu item of an item panel, its label in the font above.
QPixmap itemMenu(const QSize& size, const QString& rotulo, bool destaque, const QFont& fonte);
// The about box's picture: the program's name and version, the close mark at 276, 8.
QPixmap sobre(const QSize& size, const QString& versao);

} // namespace menuart
