#pragma once
// One running copy of the program per program folder. The lock is an advisory lock (flock) on
// the program folder itself, held for the whole run: the system lets go of it when the process
// ends, however it ends, so a copy that died or a power cut can never keep a later start out,
// and no file removed or put in place by another hand can let a second copy in. The file
// trilhamar.lock beside dados.mdb only names the running copy (process, computer, user) for the
// message of a start that is refused; whatever it holds, or its absence, changes nothing else.
#include <QString>

class TravaPasta {
  public:
    explicit TravaPasta(const QString& pasta);
    ~TravaPasta();
    TravaPasta(const TravaPasta&) = delete;
    TravaPasta& operator=(const TravaPasta&) = delete;

    // This run holds the folder.
    bool travada() const { return fd_ >= 0; }
    // Another running copy holds the folder.
    bool emUso() const { return emUso_; }
    // The message for a start refused because of that copy.
    QString mensagem() const;
    // Neither: the folder could not be opened or locked. Why, in Portuguese (empty when the
    // folder is held or in use).
    QString motivoSemTrava() const { return motivo_; }
    QString pasta() const { return pasta_; }
    // This run still holds the folder that now stands under its name (not one moved away and
    // replaced by another): checked before dados.mdb is put in place of another file.
    bool aindaTravada() const;

    // The lock file's name inside the program folder.
    static QString nomeArquivo();

  private:
    QString pasta_;
    int fd_ = -1;
    bool emUso_ = false;
    QString quem_;   // who holds it, as far as the system and the lock file tell
    QString motivo_; // why there is no lock
};
