#pragma once
// The about box: the program's name and version, closed by its close spot.
#include "platform/ui/Screen.h"

#include <QPointer>

class TfrmSobre : public ui::Screen {
    Q_OBJECT
  public:
    explicit TfrmSobre(QWidget* parent = nullptr);

    void imgSairClick();

  private:
    ui::Picture* imagem = nullptr;
    ui::Picture* imgSair = nullptr;
};

extern QPointer<TfrmSobre> frmSobre;
