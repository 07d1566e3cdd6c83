/*
 * Builds a 300×250 about box covered by one picture, painted by menuart::sobre with the program
 * version, and a 16×14 close spot near its top-right corner whose click closes the box.
 */
#include "shell/uSobre.h"

#include "shell/MenuArtwork.h"
#include "shell/Programa.h"

QPointer<TfrmSobre> frmSobre;

TfrmSobre::TfrmSobre(QWidget* parent) : ui::Screen(parent, QSize(300, 250))
{
    setObjectName(QStringLiteral("frmSobre"));
    setWindowTitle(QStringLiteral("Sobre o Trilhamar"));
    imagem = ui::make<ui::Picture>(this, QStringLiteral("imagem"), rect());
    imagem->setPixmap(menuart::sobre(size(), QLatin1String(kVersaoPrograma)));
    imgSair = ui::make<ui::Picture>(this, QStringLiteral("imgSair"), QRect(276, 8, 16, 14));
    imgSair->makeHotSpot(QStringLiteral("Sair do Sistema"));
    connect(imgSair, &ui::Picture::clicked, this, &TfrmSobre::imgSairClick);
}

// Closing frees the box (it is made anew at each opening).
void TfrmSobre::imgSairClick()
{
    close();
}
