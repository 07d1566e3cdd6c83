#pragma once
// The wait cursor while the console or the upgrade works; put back before anything is asked.
#include <QApplication>
#include <QCursor>

class Espera {
  public:
    Espera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Espera() { termina(); }
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;
    void termina()
    {
        if (ativa_)
            QApplication::restoreOverrideCursor();
        ativa_ = false;
    }

  private:
    bool ativa_ = true;
};

// The ordinary cursor over a wait, while a dialog asks the user something.
class SemEspera {
  public:
    SemEspera() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~SemEspera() { QApplication::restoreOverrideCursor(); }
    SemEspera(const SemEspera&) = delete;
    SemEspera& operator=(const SemEspera&) = delete;
};
