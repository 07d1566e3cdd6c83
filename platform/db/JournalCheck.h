#pragma once
// A rollback journal ("X-journal") is played into the file X the next time the engine opens X,
// whatever file X is by then. Read before the engine opens X, it tells whether it can belong to X.
#include <QString>

namespace db {

// While it lives it holds X's write-intent lock, as the engine's writers take it, so that no
// other connection can begin to write X, nor make or play a journal for it; the journal it read
// stays what it read until it is released. Held by nobody when another connection is writing X
// now (its journal is live, not left over) or X cannot be written.
class JournalCheck {
  public:
    explicit JournalCheck(const QString& databasePath);
    ~JournalCheck();
    JournalCheck(const JournalCheck&) = delete;
    JournalCheck& operator=(const JournalCheck&) = delete;

    // The journal would be played into X, and surely was not written for X: the image of page 1
    // that it would put back carries a change counter X never had at that point (a write
    // transaction counts once, and X shows either the count before it or the one after). A
    // journal the engine would not play (no sound header, a header never completed), one without
    // the image of page 1, and one beside a file that is not a database are left alone: nothing
    // sure can be said of them.
    bool foreign() const { return foreign_; }

  private:
    int fd_ = -1;
    bool foreign_ = false;
};

} // namespace db
