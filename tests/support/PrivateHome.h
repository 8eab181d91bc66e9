#pragma once
// Every window and settings test runs in a home of its own, in one pinned locale, so that
// nothing of the user's settings is read or written and texts do not depend on LANG.
#include <QByteArray>
#include <QLocale>
#include <QString>

inline void UsePrivateHome(const QString& home)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", QByteArray(home.toUtf8() + "/config"));
    qputenv("XDG_DATA_HOME", QByteArray(home.toUtf8() + "/data"));
    qputenv("XDG_STATE_HOME", QByteArray(home.toUtf8() + "/state"));
    qputenv("XDG_CACHE_HOME", QByteArray(home.toUtf8() + "/cache"));
}
