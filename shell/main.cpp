// Program entry: the application, the main window, the data module, the event loop.
#include "data/uTabelas.h"
#include "platform/ui/ErrorGuard.h"
#include "shell/Programa.h"
#include "shell/Telas.h"
#include "shell/uAtualizaBD.h"
#include "shell/uMenu.h"

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    PrepararAplicacao(app);
    // The upgrade screen ends the run through the program's own end, and takes over a start
    // whose database cannot be opened.
    EncerrarAplicacao = EncerrarPrograma;
    InstalarAtualizacaoForcada();
    int resultado = 0;
    // When the data module handed the run to the forced upgrade, the menu is never used.
    if (IniciarPrograma(LigarTelas) && !ProgramaEncerrando())
        resultado = app.exec();
    FinalizarPrograma();
    return resultado;
}
