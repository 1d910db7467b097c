// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtTranslation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>

// The translator is taken out of the application before the unique_ptr frees it, so the
// application is not left holding it.
QtTranslation::~QtTranslation()
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
    }
}

void QtTranslation::follow(const std::string& localeName)
{
    const QString name = QString::fromStdString(localeName);
    // The same name again does nothing, so no translator is reloaded and no locale-change event is
    // sent.
    if (name == m_localeName) {
        return;
    }
    m_localeName = name;
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    const QLocale wanted(name);
    const QLocale system = QLocale::system();
    // Script is compared as well as language, so a system locale written in another script of the
    // same language is not taken for the wanted one.
    const QLocale locale =
        system.language() == wanted.language() && system.script() == wanted.script() ? system : wanted;
    auto translator = std::make_unique<QTranslator>();
    // Where Qt has no qtbase file for the locale, no translator stays installed, but the default
    // locale below still changes.
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        m_translator = std::move(translator);
    }
    QLocale::setDefault(locale);
    // Widgets take the default locale when they are made; the open ones are told it changed.
    QEvent changed(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &changed);
}
