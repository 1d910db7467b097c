// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemClock.h"

#include "schedule/DateTime.h"

#include <QDateTime>

double SystemClock::now() const
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    // currentDateTime is local time; milliseconds are passed on, and encodeDateTime turns the
    // fields into the day count the files use.
    return encodeDateTime({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()});
}
