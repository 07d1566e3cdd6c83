/*
 * Gives reports a print system: by default one built on libcups, which submits a file as a job and
 * tells apart why a job was not accepted, or whatever object setPrintSystem installed. printSystem
 * returns the installed object when there is one, otherwise a function-local static CUPS instance.
 * setPrintSystem returns the object it replaces and never deletes either one.
 */
#include "platform/report/PrintSystem.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cups/cups.h>

namespace rpt {

namespace {

// The machine's print system, through libcups.
class CupsPrintSystem : public PrintSystem {
  public:
    Submission submit(const PrintJob& job) override
    {
        cups_option_t* options = nullptr;
        int count = 0;
        // Options come in name, value pairs; a trailing name without a value is dropped.
        for (qsizetype i = 0; i + 1 < job.options.size(); i += 2)
            count = cupsAddOption(job.options[i].toUtf8().constData(),
                                  job.options[i + 1].toUtf8().constData(), count, &options);
        // Copies and collation are sent only when more than one copy is asked for.
        if (job.copies > 1) {
            count = cupsAddOption("copies", QByteArray::number(job.copies).constData(), count, &options);
            count = cupsAddOption("collate", job.collate ? "true" : "false", count, &options);
        }
        Submission result;
        result.job = cupsPrintFile(job.printer.toUtf8().constData(), job.file.toUtf8().constData(),
                                   job.title.toUtf8().constData(), count, options);
        // The error status and text are taken right away, before later calls such as paused or
        // running can replace them.
        const ipp_status_t status = cupsLastError();
        const QString said = QString::fromUtf8(cupsLastErrorString());
        cupsFreeOptions(count, options);
        if (result.job > 0) {
            result.fate = JobFate::Queued;
            QString state;
            // A job queued on a stopped queue is reported as waiting, with the queue's state text
            // as its reason.
            if (paused(job.printer, &state)) {
                result.fate = JobFate::QueuePaused;
                result.reason = state;
            }
            return result;
        }
        result.job = 0;
        result.reason = said;
        QString down;
        // A failed submission is blamed on the service when CUPS says it is unavailable or no
        // connection can be made, on a missing printer when CUPS reports not found, and otherwise
        // on the printer's refusal.
        if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || !running(&down))
            result.fate = JobFate::ServiceDown;
        else if (status == IPP_STATUS_ERROR_NOT_FOUND)
            result.fate = JobFate::PrinterGone;
        else
            result.fate = JobFate::Refused;
        return result;
    }

    bool running(QString* reason) override
    {
        // errno is cleared so that a value left over from earlier calls is not given as the
        // reason.
        errno = 0;
        // A blocking connection to the configured server and port with a 5000 ms timeout, opened
        // only to test that it can be reached.
        http_t* http =
            httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
        if (http) {
            httpClose(http);
            return true;
        }
        if (reason)
            *reason = errno ? QString::fromLocal8Bit(std::strerror(errno))
                            : QString::fromUtf8(cupsLastErrorString());
        return false;
    }

  private:
    // Whether the queue is stopped (paused or disabled): its jobs wait until it is resumed.
    static bool paused(const QString& printer, QString* state)
    {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), nullptr);
        if (!dest)
            return false;
        const char* value = cupsGetOption("printer-state", dest->num_options, dest->options);
        const bool stopped = value && std::atoi(value) == IPP_PSTATE_STOPPED;
        if (stopped) {
            const char* message = cupsGetOption("printer-state-message", dest->num_options, dest->options);
            const char* reasons = cupsGetOption("printer-state-reasons", dest->num_options, dest->options);
            *state = QString::fromUtf8(message && *message ? message : reasons ? reasons : "stopped");
        }
        cupsFreeDests(1, dest);
        return stopped;
    }
};

PrintSystem*& installed()
{
    static PrintSystem* system = nullptr;
    return system;
}

} // namespace

PrintSystem& printSystem()
{
    static CupsPrintSystem machine;
    PrintSystem* system = installed();
    return system ? *system : machine;
}

PrintSystem* setPrintSystem(PrintSystem* system)
{
    PrintSystem* previous = installed();
    installed() = system;
    return previous;
}

} // namespace rpt
