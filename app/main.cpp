#include "meta/FileMetadata.h"
#include "ui/Translations.h"
#include "ui/WidgetPrompt.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] =
    "Usage: velmora [PATH]...\n"
    "Rename many files at once, in a window.\n"
    "\n"
    "With PATHs of files, the window opens their directory with exactly those files\n"
    "selected; with the PATH of a directory, it opens that directory. Paths in other\n"
    "directories than the first file's are left out, and the status bar says so; a\n"
    "path that does not exist is named in a message. Without PATH, the window opens\n"
    "the working directory.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "  --             every argument after it is a PATH\n"
    "\n"
    "To rename without a window, use velmora-cli (velmora-cli --help).\n";

// Qt's own options (-style fusion, -platform xcb...), left to QApplication; the values of
// those that take one are not paths.
int QtOptionWords(const char* arg)
{
    static const char* const withValue[] = {"platform",
                                            "platformpluginpath",
                                            "platformtheme",
                                            "plugin",
                                            "qwindowgeometry",
                                            "qwindowicon",
                                            "qwindowtitle",
                                            "style",
                                            "stylesheet",
                                            "display",
                                            "geometry",
                                            "title",
                                            "name",
                                            "session",
                                            "qmljsdebugger"};
    static const char* const flags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};
    const char* name = arg + (arg[1] == '-' ? 2 : 1);
    const char* eq = std::strchr(name, '=');
    const size_t length = eq ? size_t(eq - name) : std::strlen(name);
    for (const char* option : withValue) {
        if (std::strlen(option) == length && std::strncmp(option, name, length) == 0)
            return eq ? 1 : 2;
    }
    for (const char* option : flags) {
        if (!eq && std::strcmp(option, name) == 0)
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // The arguments are read before anything needs a display: --help and --version work
    // without one. Paths stay bytes, so that any name reaches the window.
    QList<QByteArray> paths;
    bool onlyPaths = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (onlyPaths || arg[0] != '-' || arg[1] == '\0') {
            paths << QByteArray(arg);
        } else if (std::strcmp(arg, "--") == 0) {
            onlyPaths = true;
        } else if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (std::strcmp(arg, "--version") == 0) {
            std::fputs("velmora " VELMORA_VERSION "\n", stdout);
            return 0;
        } else if (const int words = QtOptionWords(arg)) {
            i += words - 1;
        } else {
            std::fprintf(stderr, "velmora: unknown option \"%s\" (velmora --help lists them)\n",
                         arg);
            return 2;
        }
    }

    // Without a display Qt would end in a toolkit error: say what to do instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("velmora: no display found; to rename files without one, use velmora-cli "
                   "(velmora-cli --help).\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    // Task bars match the window to the installed desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("velmora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velmora/velmora.png")));

    // The windows' texts in the user's language where a catalogue has them, Qt's own
    // buttons ("Cancel", "OK") likewise.
    const Translations translations;
    // Previews read a photo's or a song's values once while the file does not change.
    meta::KeepMetadataCache(true);

    WidgetPrompt prompt;
    MainWindow::Options options;
    options.paths = paths;
    MainWindow window(prompt, options);
    prompt.SetOwner(&window);
    window.show();
    return QApplication::exec();
}
