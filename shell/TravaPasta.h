#pragma once
// One running copy of the program per program folder: a lock file beside dados.mdb, taken at
// start and held for the whole run. A copy that died leaves a lock file whose process is gone;
// the next start recognises it as stale and takes it over.
#include <QString>
#include <memory>

class QLockFile;

class TravaPasta {
  public:
    explicit TravaPasta(const QString& pasta);
    ~TravaPasta();
    TravaPasta(const TravaPasta&) = delete;
    TravaPasta& operator=(const TravaPasta&) = delete;

    // Another running copy holds the folder.
    bool emUso() const { return emUso_; }
    // The message for a start refused because of that copy.
    QString mensagem() const;
    QString pasta() const { return pasta_; }

    // The lock file's name inside the program folder.
    static QString nomeArquivo();

  private:
    QString pasta_;
    std::unique_ptr<QLockFile> trava_;
    bool emUso_ = false;
    QString quem_; // who holds it, as far as the lock file tells
};
