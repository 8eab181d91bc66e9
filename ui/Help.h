#pragma once
// The help page and web links, opened in the desktop's browser through one seam that tests
// replace.
#include <QString>
#include <QUrl>
#include <functional>

class Prompt;

using UrlOpener = std::function<bool(const QUrl&)>;
// An empty opener restores the desktop's (QDesktopServices::openUrl).
void SetUrlOpener(UrlOpener opener);
bool OpenUrl(const QUrl& url);

// Where the help page lies, looked for in this order: an installation beside `applicationDir`
// (../share/velmora/help), the system's data folders (velmora/help), a folder "help" beside the
// program, and the source tree above a build folder (docs/help). Empty when there is none.
QString FindHelpPage(const QString& applicationDir);
// F1 and "&Index": opens the help page in the browser; says so through `prompt` when there is
// no help page or no browser to open it.
bool OpenHelp(Prompt& prompt);
