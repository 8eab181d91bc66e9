// The help page: every link and anchor resolves, it covers every action, command and option,
// and F1 finds it and hands it to the browser.
#include "cli/CliOptions.h"
#include "naming/Expression.h"
#include "naming/RenameRules.h"
#include "support/RecordingPrompt.h"
#include "ui/Help.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The source directory macro comes from the build, so the page is read from the source tree.
const QString kHelpDir = QStringLiteral(VELMORA_SOURCE_DIR "/docs/help");

// Returns an empty string when the file cannot be opened. initTestCase() treats that as a failure.
QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Escapes the text as HTML, then turns "&quot;" back into a plain quote. For example, 'a<"b'
// becomes 'a&lt;"b', as the page writes it.
QString HtmlEscaped(const QString& text)
{
    return text.toHtmlEscaped().replace(QStringLiteral("&quot;"), QStringLiteral("\""));
}

// Collects capture group 1 of each match, in order, keeping duplicates so repeated ids can be
// counted.
QStringList Captures(const QString& text, const QString& pattern)
{
    QStringList out;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        out << it.next().captured(1);
    return out;
}

// Makes the parent folders first. It returns true only if the file opens and a non-empty body is
// written.
bool MakeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("<html></html>") > 0;
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

    QString page_;
    // Both data variables point at this empty folder, so standard-path lookups find nothing
    // outside the test.
    QTemporaryDir data_;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("XDG_DATA_DIRS", QFile::encodeName(data_.path())); // no installed copy
        qputenv("XDG_DATA_HOME", QFile::encodeName(data_.path()));
        page_ = ReadText(kHelpDir + QStringLiteral("/index.html"));
        QVERIFY(!page_.isEmpty());
    }
    // Resets the URL opener after each test so a fake opener does not carry over.
    void cleanup() { SetUrlOpener(nullptr); }

    void everyLinkAndAnchorResolves()
    {
        const QStringList ids = Captures(page_, QStringLiteral("\\bid=\"([^\"]*)\""));
        QVERIFY(ids.size() > 20);
        // A set built from the ids is smaller than the list only when some id repeats.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()); // no id twice
        const QStringList targets = Captures(page_, QStringLiteral("\\b(?:href|src)=\"([^\"]*)\""));
        QVERIFY(targets.size() > 20);
        QSet<QString> linked;
        for (const QString& target : targets) {
            QVERIFY2(!target.contains(QLatin1String("://")) &&
                         !target.startsWith(QLatin1String("//")),
                     qPrintable(target + QStringLiteral(": the page must work offline")));
            // Fragment links must name an existing id and are recorded. Any other target must be a
            // file relative to the help folder.
            if (target.startsWith(QLatin1Char('#'))) {
                QVERIFY2(ids.contains(target.mid(1)), qPrintable(target));
                linked << target.mid(1);
            } else {
                QVERIFY2(QFileInfo::exists(kHelpDir + QLatin1Char('/') + target),
                         qPrintable(target));
            }
        }
        // Every section can be reached from the table of contents.
        for (const QString& id : Captures(page_, QStringLiteral("<h[23] id=\"([^\"]*)\"")))
            QVERIFY2(linked.contains(id), qPrintable(id));
    }

    void coversEveryActionCommandAndOption()
    {
        for (const ActionRow& row : PrefixActions())
            QVERIFY2(page_.contains(HtmlEscaped(row.listText)), qPrintable(row.listText));
        for (const ActionRow& row : ExtensionActions())
            QVERIFY2(page_.contains(HtmlEscaped(row.listText)), qPrintable(row.listText));
        int commands = 0;
        for (const CommandRow& row : LanguageCommands()) {
            // Each command must open a table row as a code cell.
            const QString entry = QStringLiteral("<tr><td><code>") +
                                  HtmlEscaped(QString::fromLatin1(row.command)) +
                                  QStringLiteral("</code></td>");
            QVERIFY2(page_.contains(entry), row.command);
            ++commands;
        }
        // The count is exact, so adding a language command means updating this number.
        QCOMPARE(commands, 56);
        // Options are taken from the command-line help as "--" followed by lowercase letters and
        // dashes.
        const QStringList options = Captures(CliHelpText(), QStringLiteral("(--[a-z][a-z-]*)"));
        QVERIFY(options.size() > 30);
        for (const QString& option : options)
            QVERIFY2(page_.contains(option), qPrintable(option));
    }

    void findsThePage_data()
    {
        QTest::addColumn<QString>("appDir");    // relative to a temporary root
        QTest::addColumn<QStringList>("pages"); // files made there
        QTest::addColumn<QString>("found");
        // Both copies exist, and the one in the shared data folder is expected to win.
        QTest::newRow("installed")
            << "usr/bin"
            << QStringList{"usr/share/velmora/help/index.html", "usr/bin/help/index.html"}
            << "usr/share/velmora/help/index.html";
        QTest::newRow("beside the program")
            << "opt/velmora" << QStringList{"opt/velmora/help/index.html"}
            << "opt/velmora/help/index.html";
        // Reached by walking up from the build folder to the source tree's help folder.
        QTest::newRow("source tree above the build folder")
            << "src/build-x/tests" << QStringList{"src/docs/help/index.html"}
            << "src/docs/help/index.html";
        QTest::newRow("none") << "usr/bin" << QStringList{} << "";
    }
    void findsThePage()
    {
        QFETCH(QString, appDir);
        QFETCH(QStringList, pages);
        QFETCH(QString, found);
        QTemporaryDir root;
        const QDir base(root.path());
        QVERIFY(base.mkpath(appDir));
        for (const QString& page : pages)
            QVERIFY(MakeFile(base.filePath(page)));
        // The canonical path is used so the comparison is with the resolved path. No page expects
        // an empty string.
        const QString expected =
            found.isEmpty() ? QString() : QFileInfo(base.filePath(found)).canonicalFilePath();
        QCOMPARE(FindHelpPage(base.filePath(appDir)), expected);
    }

    void f1OpensThePageInTheBrowser()
    {
        QList<QUrl> opened;
        // The fake opener records each URL and reports success.
        SetUrlOpener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        RecordingPrompt prompt;
        QVERIFY(OpenHelp(prompt));
        QVERIFY(prompt.messages.isEmpty());
        // Exactly one URL is opened: the local file URL of the source tree's index page.
        QCOMPARE(opened,
                 QList<QUrl>{QUrl::fromLocalFile(
                     QFileInfo(kHelpDir + QStringLiteral("/index.html")).canonicalFilePath())});

        // When the opener reports failure, OpenHelp() returns false and gives one message that
        // names an absolute path.
        SetUrlOpener([](const QUrl&) { return false; });
        QVERIFY(!OpenHelp(prompt));
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY(prompt.messages.at(0).startsWith(
            QLatin1String("No web browser could open the help page: /")));
    }
};

QTEST_MAIN(TestHelp)
#include "TestHelp.moc"
