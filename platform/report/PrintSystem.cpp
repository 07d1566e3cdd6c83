#include "platform/report/PrintSystem.h"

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
        for (qsizetype i = 0; i + 1 < job.options.size(); i += 2)
            count = cupsAddOption(job.options[i].toUtf8().constData(),
                                  job.options[i + 1].toUtf8().constData(), count, &options);
        if (job.copies > 1) {
            count = cupsAddOption("copies", QByteArray::number(job.copies).constData(), count, &options);
            count = cupsAddOption("collate", job.collate ? "true" : "false", count, &options);
        }
        Submission result;
        result.job = cupsPrintFile(job.printer.toUtf8().constData(), job.file.toUtf8().constData(),
                                   job.title.toUtf8().constData(), count, options);
        if (result.job <= 0) {
            result.job = 0;
            result.reason = QString::fromUtf8(cupsLastErrorString());
        }
        cupsFreeOptions(count, options);
        return result;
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
