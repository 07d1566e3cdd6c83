#pragma once
// One running copy of the program per program folder. The lock is an advisory lock (flock) on
// the file trilhamar.lock beside dados.mdb, held for the whole run: the system lets go of it
// when the process ends, however it ends, so a copy that died, a power cut or whatever the
// file holds can never keep a later start out. The file's text (process, computer, user) only
// names the running copy in the message of a start that is refused.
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
    // Neither: the lock file could not be made or opened. Why, in Portuguese, to follow
    // "Não foi possível criar o arquivo ...: " (empty when the folder is held or in use).
    QString motivoSemTrava() const { return motivo_; }
    QString pasta() const { return pasta_; }

    // The lock file's name inside the program folder.
    static QString nomeArquivo();

  private:
    QString pasta_;
    int fd_ = -1;
    bool emUso_ = false;
    QString quem_;   // who holds it, as far as the lock file tells
    QString motivo_; // why there is no lock
};
