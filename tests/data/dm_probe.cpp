// A small program that starts the data module as the program does, from the folder of its
// own executable, and prints what it opened.
#include "data/uTabelas.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <cstdio>

namespace {
class Silent : public ui::QtDialogs {
  public:
    ui::Answer message(const ui::Question&) override { return ui::Answer::Ok; }
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Silent silent;
    ui::setDialogs(&silent);
    if (!CriarDM()) {
        std::printf("atualização\n");
        return 0;
    }
    std::printf("aberto %s %s\n", qPrintable(CaminhoSistema), qPrintable(DM->DesbravadorNome->asString()));
    LiberarDM();
    return 0;
}
