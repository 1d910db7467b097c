// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModificationText.h"

#include "QtDateTime.h"

#include <QLocale>

QString modificationText(double modDate)
{
    const QLocale locale;
    // The long time format may name the time zone, which a stored local time does not have.
    const QString timeFormat = locale.timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).trimmed();
    return locale.toString(dateOf(modDate), QLocale::ShortFormat) + ' ' +
           locale.toString(timeOf(modDate), timeFormat);
}
