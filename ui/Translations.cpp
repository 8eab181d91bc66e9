/*
 * Loads Qt's base catalogue from Qt's translations directory and the program's own from the
 * resource path, installs each only when it loaded, and removes them again on destruction.
 */
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

Translations::Translations(const QLocale& locale)
{
    qtLoaded_ = qt_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (qtLoaded_)
        QCoreApplication::installTranslator(&qt_);
    ownLoaded_ =
        own_.load(locale, QStringLiteral("velmora"), QStringLiteral("_"), QStringLiteral(":/i18n"));
    if (ownLoaded_)
        QCoreApplication::installTranslator(&own_);
}

Translations::~Translations()
{
    // Only catalogues that were installed are removed, in the reverse of their installation order.
    if (ownLoaded_)
        QCoreApplication::removeTranslator(&own_);
    if (qtLoaded_)
        QCoreApplication::removeTranslator(&qt_);
}
