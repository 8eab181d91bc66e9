// The desktop entries Velmora installs or writes pass desktop-file-validate, whatever the
// program's path, and the icons it installs have the sizes their folders promise.
#include "settings/AppSettings.h"
#include "support/PrivateHome.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kSource = QStringLiteral(VELMORA_SOURCE_DIR);

QByteArray ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// desktop-file-validate's complaints about `path`; empty when it accepts the entry.
QString Validate(const QString& validator, const QString& path)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(validator, {path});
    if (!process.waitForFinished(30000))
        return QStringLiteral("desktop-file-validate did not finish");
    const QString output = QString::fromUtf8(process.readAll());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return output.isEmpty() ? QStringLiteral("refused without a message") : output;
    return output;
}

// Width and height from a PNG file's header (its IHDR chunk comes first).
QSize PngSize(const QString& path)
{
    const QByteArray data = ReadText(path);
    if (data.size() < 24 || !data.startsWith("\x89PNG\r\n\x1a\n") || data.mid(12, 4) != "IHDR")
        return QSize();
    const auto be32 = [&data](int at) {
        return (quint32(quint8(data[at])) << 24) | (quint32(quint8(data[at + 1])) << 16) |
               (quint32(quint8(data[at + 2])) << 8) | quint32(quint8(data[at + 3]));
    };
    return QSize(int(be32(16)), int(be32(20)));
}

} // namespace

class TestDesktopIntegration : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir home_;
    QString validator_;

    void RequireValidator()
    {
        if (validator_.isEmpty())
            QSKIP("desktop-file-validate is not installed (desktop-file-utils)");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        UsePrivateHome(home_.path());
        validator_ = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    }

    // The entry the first start writes for directories, for program paths that need quoting
    // or escaping in an Exec line.
    void directoryEntryIsValid_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("installed") << "/usr/bin/velmora";
        QTest::newRow("build tree") << "/home/ann/src/velmora/build/velmora";
        QTest::newRow("space") << "/opt/my apps/velmora";
        QTest::newRow("quote, dollar, back-quote") << "/opt/a\"b$c`d/velmora";
        QTest::newRow("backslash") << "/opt/a\\b/velmora";
        QTest::newRow("percent") << "/opt/100%/velmora";
        QTest::newRow("single quote") << "/home/o'brien/bin/velmora";
        QTest::newRow("semicolon and equals") << "/opt/a;b=c/velmora";
        QTest::newRow("not ASCII") << QStringLiteral("/home/zoë/Programme/velmora");
    }
    void directoryEntryIsValid()
    {
        RequireValidator();
        QFETCH(QString, program);
        const QString path = home_.path() + QStringLiteral("/open-directory.desktop");
        QCOMPARE(WriteDirectoryEntry(program, path), QString());
        QCOMPARE(Validate(validator_, path), QString());
    }

    void homePageLinkIsValid()
    {
        RequireValidator();
        const QString path = home_.path() + QStringLiteral("/Velmora Home Page.desktop");
        QCOMPARE(WriteHomePageLink(path), QString());
        QCOMPARE(Validate(validator_, path), QString());
    }

    // The menu entry takes files and directories dropped on it, but offers no MIME type: it
    // must not become the program that opens every file or folder (the first start's own
    // entry offers Velmora on directories).
    void menuEntry()
    {
        const QString path = kSource + QStringLiteral("/packaging/velmora.desktop");
        const QList<QByteArray> lines = ReadText(path).split('\n');
        QVERIFY(lines.contains("Exec=velmora %F"));
        QVERIFY(lines.contains("Icon=velmora"));
        QVERIFY(lines.contains("Categories=Utility;FileTools;"));
        for (const QByteArray& line : lines)
            QVERIFY2(!line.startsWith("MimeType="), line.constData());
        RequireValidator();
        QCOMPARE(Validate(validator_, path), QString());
    }

    // "Rename with Velmora" on the file manager's selection: every entry hands the selected
    // paths to velmora, and the desktop entries among them pass desktop-file-validate.
    void fileManagerEntries_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArrayList>("lines"); // each must be in the file
        QTest::addColumn<bool>("desktopEntry");
        QTest::newRow("Dolphin service menu")
            << "velmora-dolphin.desktop"
            << QByteArrayList{"[Desktop Action renameWithVelmora]", "Name=Rename with Velmora",
                              "Actions=renameWithVelmora;", "Exec=velmora %F",
                              "MimeType=application/octet-stream;inode/directory;"}
            << true;
        QTest::newRow("Thunar Send To")
            << "velmora-thunar-sendto.desktop"
            << QByteArrayList{"Name=Rename with Velmora", "Exec=velmora %F"} << true;
        QTest::newRow("Nemo action")
            << "velmora.nemo_action"
            << QByteArrayList{"[Nemo Action]",     "Name=Rename with Velmora", "Exec=velmora %F",
                              "Selection=notnone", "Extensions=any;",          "Quote=double"}
            << false;
    }
    void fileManagerEntries()
    {
        QFETCH(QString, file);
        QFETCH(QByteArrayList, lines);
        QFETCH(bool, desktopEntry);
        const QString path = kSource + QStringLiteral("/packaging/filemanagers/") + file;
        const QList<QByteArray> got = ReadText(path).split('\n');
        for (const QByteArray& line : lines)
            QVERIFY2(got.contains(line), line.constData());
        // Installed where the file managers look (and into the Debian package).
        const QByteArray install = ReadText(kSource + QStringLiteral("/cmake/Install.cmake"));
        QVERIFY(install.contains(QByteArray("/filemanagers/" + file.toUtf8())));
        if (!desktopEntry)
            return;
        RequireValidator();
        QCOMPARE(Validate(validator_, path), QString());
    }

    void iconSizes_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }
    void iconSizes()
    {
        QFETCH(int, size);
        const QString path =
            kSource + QStringLiteral("/packaging/icons/hicolor/%1x%1/apps/velmora.png").arg(size);
        QCOMPARE(PngSize(path), QSize(size, size));
    }
};

QTEST_GUILESS_MAIN(TestDesktopIntegration)
#include "TestDesktopIntegration.moc"
