#include "ModificationText.h"

#include "schedule/DateTime.h"

#include <QDate>
#include <QLocale>
#include <QTime>

QString modificationText(double modDate)
{
    const CivilDateTime c = decodeDateTime(modDate);
    const QLocale locale;
    // The long time format may name the time zone, which a stored local time does not have.
    const QString timeFormat = locale.timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).trimmed();
    return locale.toString(QDate(c.year, c.month, c.day), QLocale::ShortFormat) + ' ' +
           locale.toString(QTime(c.hour, c.minute, c.second), timeFormat);
}
