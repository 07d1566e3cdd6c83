#pragma once
// Handing a printout to the print system. Qt's own print engine does not say whether the print
// system took the job, so a print goes to a printer as a PDF file through the print system's client
// library, whose answer is the job's number or the reason it was refused. Tests install their own.
#include <QString>
#include <QStringList>

namespace rpt {

struct PrintJob {
    QString printer; // the queue's name
    QString file;    // a PDF of the chosen pages
    QString title;   // the job's name in the queue
    int copies = 1;
    bool collate = true;
    QStringList options; // the print dialog's own choices for the print system: name, value, ...
};

// What became of a job handed to the print system.
enum class JobFate {
    Queued,      // taken, and the queue is printing
    QueuePaused, // taken by a queue that is paused: it prints when the queue is resumed
    ServiceDown, // the print service does not answer: nothing was taken
    PrinterGone, // no such printer (any more): nothing was taken
    Refused,     // the queue refused it
};

struct Submission {
    JobFate fate = JobFate::Refused;
    int job = 0;    // the job's number; 0 when no job was made
    QString reason; // what the print system said, in its own words
    bool accepted() const { return job > 0; }
};

class PrintSystem {
  public:
    virtual ~PrintSystem() = default;
    virtual Submission submit(const PrintJob& job) = 0;
    // Whether the print service answers; when it does not, `reason` gets the system's words.
    virtual bool running(QString* reason) = 0;
};

// The print system in force (the machine's own, until another is installed).
PrintSystem& printSystem();
// Installs another (nullptr: back to the machine's own); returns the previous one.
PrintSystem* setPrintSystem(PrintSystem* system);

} // namespace rpt
