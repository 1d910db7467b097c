#pragma once

#include <QUrl>

class MVARS;

// The program's help page beside the program, opened at one of its sections ("panel",
// "sticker", ...).
QUrl helpUrl(const MVARS& MV, const char* section);
