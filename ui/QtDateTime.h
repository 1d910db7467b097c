// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QTime>

// Stored date-times (days since 30 December 1899) as Qt dates and times, and back. Only the
// date part or only the time of day (to the second) is taken.
QDate dateOf(double value);
QTime timeOf(double value);
double encoded(QDate date);
double encoded(QTime time);
