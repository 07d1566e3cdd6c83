#pragma once
// The period a printout receives from the dialog that opened it (its two date pickers).
#include <QDate>

struct PeriodoRelatorio {
    QDate inicio; // datainicio
    QDate fim;    // datafim
};
