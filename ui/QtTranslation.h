// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTranslator>

#include <memory>
#include <string>

// Qt's own texts (key names such as "Strg+F10", the buttons of message boxes, the file and print
// dialogs) and the date formats in the program's language. Qt's translation of the language is
// loaded from Qt's translations folder where one is installed; the language's locale becomes the
// default, the system's own locale when it speaks that language (so a user in Austria keeps
// Austrian dates in German).
class QtTranslation
{
public:
    QtTranslation() = default;
    ~QtTranslation();
    QtTranslation(const QtTranslation&) = delete;
    QtTranslation& operator=(const QtTranslation&) = delete;

    // Follows the language with this locale name ("de", "zh_CN"); nothing happens for the one
    // already followed.
    void follow(const std::string& localeName);

private:
    QString m_localeName;
    std::unique_ptr<QTranslator> m_translator;
};
