#pragma once
// The fixed emblem of the club printouts (general report, club registration sheet): our own
// painting, 388 x 428, drawn stretched into its box on the page.
#include <QImage>

QImage EmblemaFixo();
