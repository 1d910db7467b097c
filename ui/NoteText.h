#pragma once

#include <QString>

#include <string>

// Note texts are stored as bytes in the user's ANSI code page (worked out once from the system
// locale) with CR LF line breaks; the user interface shows them as Unicode with plain line feeds.
QString noteText(const std::string& bytes);
std::string noteBytes(const QString& text);
