#pragma once
// The program's start and end: the application's settings, the start-up order (main window,
// then the data module), the end of the run and the shutdown order.
#include <QString>
#include <functional>

class QApplication;
class TfrmMenu;

inline constexpr const char* kVersaoPrograma = "2.5";

// The process's own settings: a file-size limit (ulimit -f) makes a write fail with an error the
// program reports, instead of the system ending the process without a word.
void PrepararProcesso();

// Title, look and the report layer's hook: previews through the dialog seam; and the process's
// own settings (PrepararProcesso).
void PrepararAplicacao(QApplication& app);

// Start-up: the program folder is locked for this run (a second copy on the same folder is told
// so and ends here, touching nothing), leftovers of an interrupted upgrade are cleared, the main
// window frmMenu is made (its creation sets the run's formats), a missing dados.mdb is offered
// back from what the folder holds, then the data module, a warning when its file cannot be
// written, and the main window is shown. False when the start was refused, the data module
// handed the run over to the forced upgrade or the run was ended: the main window is then
// never shown nor used.
// `ligarTelas` wires the menu items to their screens; `pasta` replaces the program folder (tests).
bool IniciarPrograma(const std::function<void(TfrmMenu&)>& ligarTelas = {}, const QString& pasta = QString());

// Ends the run: the event loop stops at its next turn. Before the loop has started it is not
// started at all (Qt ignores a quit before exec(), so the start-up checks this flag).
void EncerrarPrograma();
bool ProgramaEncerrando();

// Whether this run still holds the program folder's lock (true when no run was started here, as
// for a screen opened on its own). Checked before dados.mdb is replaced by the upgrade or a restore.
bool PastaAindaTravada();
// Why dados.mdb is not replaced when the lock is no longer held.
QString MotivoPastaNaoTravada();

// Shutdown: the screens still allocated, then the data module (closing every table), then the
// main window; the folder's lock is let go. Clears the end-of-run flag.
void FinalizarPrograma();
