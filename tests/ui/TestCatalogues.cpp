// The window in French and German: every text the code shows is in both catalogues and
// translated, and the texts the engine and the command language make reach the window in the
// user's language.
#include "base/RawName.h"
#include "support/Fixtures.h"
#include "support/RuleBuilders.h"
#include "support/RunDriver.h"
#include "ui/PreviewDialog.h"
#include "ui/RuleEditor.h"

#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

using Catalogue = QHash<QString, QString>; // "context\nsource" -> translation ("?" unfinished)

// Walks a Qt Linguist .ts file as a stream: each name element sets the context and each source
// element the source text, and the next translation is stored under the two joined by a line feed.
// A translation with any type attribute, or with no text, is stored as "?". When the file cannot
// be opened, error is set and the result is empty; on a parse error, error is set and the entries
// read so far are kept.
Catalogue ReadCatalogue(const QString& path, QString* error)
{
    Catalogue out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": cannot be read");
        return out;
    }
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // IncludeChildElements makes a translation that has child elements read as their
            // joined text instead of stopping with an error.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            out.insert(context + QLatin1Char('\n') + source,
                       type.isEmpty() && !text.isEmpty() ? text : QStringLiteral("?"));
        }
    }
    if (xml.hasError())
        *error = path + QStringLiteral(": ") + xml.errorString();
    return out;
}

// The sources lupdate reads for the window's catalogue, as the build lists them.
QStringList TranslatedSources()
{
    QFile project(QStringLiteral(VELMORA_BINARY_DIR "/ui/.lupdate/velmora_gui_project.cmake"));
    if (!project.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(project.readAll());
    // The generated project file sets lupdate_sources to one quoted, semicolon-separated list;
    // with no file or no match the list is empty and initTestCase skips the code check.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("set\\(lupdate_sources \"([^\"]*)\"\\)")).match(text);
    return m.hasMatch() ? m.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts) : QStringList();
}

// A RunDriver that also keeps every FileOutcome the run reports, so that the note the preview
// gives a file can be checked.
class OutcomeDriver : public RunDriver
{
public:
    QList<FileOutcome> outcomes;
    void FileDone(const FileOutcome& outcome) override { outcomes << outcome; }
};

} // namespace

class TestCatalogues : public QObject
{
    Q_OBJECT

    Catalogue code_; // what lupdate finds in the sources now
    // Set when lupdate could not run; catalogueComplete then skips its second half with this
    // reason.
    QString codeSkipped_;

private slots:
    // Runs lupdate from Qt's binaries path, or the fallback path, over the build's sources into a
    // temporary .ts and reads it into code_. Requiring more than 500 entries stops a run that
    // found almost no texts from passing as complete.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QStringList sources = TranslatedSources();
        const QString lupdate =
            QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate");
        const QString fallback = QStringLiteral("/usr/lib/qt6/bin/lupdate");
        const QString program = QFile::exists(lupdate) ? lupdate : fallback;
        if (sources.isEmpty() || !QFile::exists(program)) {
            codeSkipped_ = QStringLiteral("lupdate or the build's list of sources is missing");
            return;
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ts = dir.filePath(QStringLiteral("code.ts"));
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(program, QStringList(sources)
                               << QStringLiteral("-silent") << QStringLiteral("-no-obsolete")
                               << QStringLiteral("-ts") << ts);
        // Two minutes for lupdate; a run that is still going after that fails the test.
        QVERIFY(run.waitForFinished(120000));
        QVERIFY2(run.exitCode() == 0, run.readAll().constData());
        QString error;
        code_ = ReadCatalogue(ts, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(code_.size() > 500);
    }

    void catalogueComplete_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("French") << "fr";
        QTest::newRow("German") << "de";
    }
    // Nothing left unfinished, and every text of the code in it.
    void catalogueComplete()
    {
        QFETCH(QString, language);
        QString error;
        const Catalogue catalogue = ReadCatalogue(
            QStringLiteral(VELMORA_SOURCE_DIR "/translations/velmora_%1.ts").arg(language), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // First, no entry may be left unfinished. Then, only if code_ was built, every key lupdate
        // finds now must be present; entries the catalogue has beyond those are allowed.
        QStringList untranslated;
        for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it) {
            if (it.value() == QLatin1String("?"))
                untranslated << it.key();
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1String(" | "))));
        if (!codeSkipped_.isEmpty())
            QSKIP(qPrintable(codeSkipped_));
        QStringList missing;
        for (auto it = code_.cbegin(); it != code_.cend(); ++it) {
            if (!catalogue.contains(it.key()))
                missing << it.key();
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(" | "))));
    }

    void windowTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("commandHelp"); // of <taken>
        QTest::addColumn<QString>("keptNote");    // a text file named by <taken>
        QTest::addColumn<QString>("takenNote");
        QTest::addColumn<QString>("volume");
        // Texts as each catalogue translates them, typographic quotes and accents included, so a
        // changed or untranslated text fails the compare.
        QTest::newRow("French")
            << "fr"
            << QString::fromUtf8("Prend la date de prise de vue de la photo ou de la vidéo, "
                                 "<taken:yyyy-MM-dd HH.mm> donne la date et l’heure")
            << QString::fromUtf8("Garde son nom : aucune donnée « date de prise de vue » dans ce fichier")
            << QString::fromUtf8("photo.jpg est pris par Photo.JPG : le fichier reçoit le nom libre suivant")
            << QString::fromUtf8("Ce dossier est sur un système de fichiers FAT : les noms sont "
                                 "rendus valides pour lui");
        QTest::newRow("German")
            << "de"
            << QString::fromUtf8("Nimmt das Aufnahmedatum des Fotos oder Videos, "
                                 "<taken:yyyy-MM-dd HH.mm> ergibt Datum und Uhrzeit")
            << QString::fromUtf8("Behält seinen Namen: kein Wert „Aufnahmedatum“ in dieser Datei")
            << QString::fromUtf8("photo.jpg ist durch Photo.JPG belegt: die Datei erhält den nächsten freien Namen")
            << QString::fromUtf8("Dieser Ordner liegt auf einem FAT-Dateisystem: die Namen "
                                 "werden dafür gültig gemacht");
    }
    void windowTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, commandHelp);
        QFETCH(QString, keptNote);
        QFETCH(QString, takenNote);
        QFETCH(QString, volume);
        QTranslator catalogue;
        // The compiled catalogue comes from the resources; the scope guard removes it on every
        // exit, a failed QVERIFY included, so later tests run untranslated.
        QVERIFY(catalogue.load(QStringLiteral(":/i18n/velmora_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&catalogue);
        const auto removed = qScopeGuard([&]() { QCoreApplication::removeTranslator(&catalogue); });

        // The command list's help box.
        QWidget host;
        // The editor belongs to host; making "<taken>" current in listcmd fills langhlp with that
        // command's help.
        new RuleEditor(&host);
        auto* list = host.findChild<QListWidget*>(QStringLiteral("listcmd"));
        QVERIFY(list);
        const QList<QListWidgetItem*> found =
            list->findItems(QStringLiteral("<taken>"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        list->setCurrentItem(found.first());
        QCOMPARE(host.findChild<QLabel*>(QStringLiteral("langhlp"))->text(), commandHelp);

        // A reason the engine gives, as the preview shows it.
        fixtures::TempDir dir;
        QVERIFY(fixtures::WriteFile(fixtures::Join(dir.bytes(), "hello.txt"), "hello"));
        OutcomeDriver host2;
        host2.names << QStringLiteral("hello.txt");
        // A plain text file has no capture date, so "<taken>" leaves it with its name and the
        // preview shows the kept-name note.
        host2.rules = FreeForm(QStringLiteral("<taken>.txt"));
        RunChoices choices;
        choices.directory = dir.bytes();
        choices.preview = true;
        host2.Start(choices);
        QCOMPARE(host2.outcomes.size(), 1);
        QCOMPARE(PreviewTableModel::NoteOf(host2.outcomes.first()), keptNote);

        // A made-up outcome: photo.jpg was wanted, Photo.JPG already held it, and the file got
        // "photo (2).jpg"; collided makes NoteOf give the taken note naming the wanted name and
        // its holder.
        FileOutcome taken;
        taken.oldName = QStringLiteral("a.jpg");
        taken.newName = QStringLiteral("photo (2).jpg");
        taken.wanted = QStringLiteral("photo.jpg");
        taken.holder = QStringLiteral("Photo.JPG");
        taken.collided = true;
        QCOMPARE(PreviewTableModel::NoteOf(taken), takenNote);
        // The notice shown for a folder on a FAT volume, in the catalogue's language.
        QCOMPARE(VolumeNoticeText(Volume::Fat), volume);
    }
};

QTEST_MAIN(TestCatalogues)
#include "TestCatalogues.moc"
