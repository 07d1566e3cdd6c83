#pragma once
// A small database shaped like the club's: the tables and columns the program's statements
// and filters use, with a few rows whose values the tests count on.
#include "platform/db/Connection.h"

#include <QString>
#include <QTemporaryDir>

struct ClubFixture {
    QTemporaryDir dir;
    QString path;

    ClubFixture();
};
