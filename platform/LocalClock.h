#pragma once

// The local date-time now, in the files' date-time encoding (days since 30 December 1899).
double localDateTimeNow();
