/*
 * Finds the help page in an installed location, the system's data folders, a folder beside the
 * program or a source tree above a build folder, and opens it (or any URL) through a replaceable
 * opener. When no opener is set, the desktop's handler is used. The opener is a function-local
 * static, so SetUrlOpener changes what every later OpenUrl and OpenHelp call uses.
 */
#include "ui/Help.h"

#include "shell/Prompt.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

UrlOpener& Opener()
{
    // Created on first use and empty until SetUrlOpener gives it a function.
    static UrlOpener opener;
    return opener;
}

const QString kPage = QStringLiteral("index.html");

QString Existing(const QString& path)
{
    const QFileInfo info(path);
    // Empty for a missing path or a folder, so each caller tests isEmpty; the canonical form
    // resolves the ../ steps.
    return info.isFile() ? info.canonicalFilePath() : QString();
}

} // namespace

void SetUrlOpener(UrlOpener opener)
{
    Opener() = std::move(opener);
}

bool OpenUrl(const QUrl& url)
{
    // An empty std::function tests false, so clearing the opener returns to QDesktopServices.
    if (Opener())
        return Opener()(url);
    return QDesktopServices::openUrl(url);
}

QString FindHelpPage(const QString& applicationDir)
{
    const QDir app(applicationDir);
    if (const QString p = Existing(app.filePath(QStringLiteral("../share/velmora/help/") + kPage));
        !p.isEmpty())
        return p;
    if (const QString p = Existing(QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                          QStringLiteral("velmora/help/") + kPage));
        !p.isEmpty())
        return p;
    if (const QString p = Existing(app.filePath(QStringLiteral("help/") + kPage)); !p.isEmpty())
        return p;
    // A program run from its build folder: the source tree lies a few levels up.
    QDir dir = app;
    for (int level = 0; level < 4; ++level) {
        // Stops early at the filesystem root, where cdUp fails.
        if (!dir.cdUp())
            break;
        if (const QString p = Existing(dir.filePath(QStringLiteral("docs/help/") + kPage));
            !p.isEmpty())
            return p;
    }
    return QString();
}

bool OpenHelp(Prompt& prompt)
{
    const QString page = FindHelpPage(QCoreApplication::applicationDirPath());
    if (page.isEmpty()) {
        prompt.Message(QCoreApplication::translate(
            "Help", "The help page of Velmora (velmora/help/index.html) is not installed."));
        return false;
    }
    if (!OpenUrl(QUrl::fromLocalFile(page))) {
        prompt.Message(
            QCoreApplication::translate("Help", "No web browser could open the help page: %1")
                .arg(page));
        return false;
    }
    return true;
}
