// The main window driven offscreen by its controls' names.
#include "base/RawName.h"
#include "shell/Prompt.h"
#include "support/Fixtures.h"
#include "support/PrivateHome.h"
#include "support/RecordingPrompt.h"
#include "support/TextScale.h"
#include "support/WindowFixture.h"
#include "ui/FormRows.h"
#include "ui/MainWindow.h"
#include "ui/Translations.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using fixtures::Exists;
using fixtures::Join;
using fixtures::Names;
using fixtures::TempDir;
using fixtures::WriteFile;

namespace {

// Reads a whole file as raw bytes, or returns an empty array when the file cannot be opened, so a
// missing settings file makes a later contains() check fail instead of aborting the test.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The form's font: an 8-point sans serif of Helvetica's widths.
QFont FormFont()
{
    // The size is set in points, not pixels, so the pixel height follows the screen's resolution;
    // the expected geometries assume this family and size.
    QFont font(QStringLiteral("Nimbus Sans"));
    font.setPointSizeF(8);
    return font;
}

// Formats a rectangle as "(x,y wxh)", for example "(3,417 59x25)", so a failed overlap check names
// both rectangles and the host's in readable form.
QString RectText(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// Drives one main window per test through its controls' object names and through a recording
// prompt that answers dialogs from queued answers and keeps every message, title and question it
// was shown.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // The fixture owns the temporary home, the prompt, the window and the folder shown; it is
    // declared before the reference members below, so it is built before they are bound to its
    // parts.
    WindowFixture fx_;
    // These references alias the fixture's parts, so assigning to prompt_ or dir_ replaces what
    // the fixture itself holds and StartWindow sees the new value.
    QTemporaryDir& home_ = fx_.home;
    RecordingPrompt& prompt_ = fx_.prompt;
    std::unique_ptr<MainWindow>& w_ = fx_.window;
    std::unique_ptr<TempDir>& dir_ = fx_.folder;

    QString Ini() const { return fx_.Ini(); }
    // QVERIFY returns from the function it expands in, so a failed write ends only this helper;
    // callers that must stop go on only as far as the test framework lets them.
    void WriteSettings(const QByteArray& text) { QVERIFY(fx_.WriteSettings(text)); }

    // A fresh directory holding `files` (raw names) and a window started in it.
    void Open(const QList<QByteArray>& files, const QByteArray& settings = "[Param]\n"
                                                                           "LastUseDate=1/1/24\n")
    {
        // Makes a new folder holding the given raw names, which may include bytes that are not
        // valid UTF-8.
        QVERIFY(fx_.MakeFolder(files));
        // A null array (QByteArray()) writes no settings file at all, which is how firstRun starts
        // without settings; the default writes a Param group with a last-use date.
        if (!settings.isNull())
            WriteSettings(settings);
        // Each start gets a fresh prompt, so the messages and inputs a test checks are only those
        // of this window.
        prompt_ = RecordingPrompt();
        StartWindow(dir_->bytes());
    }
    void StartWindow(const QByteArray& directory) { fx_.StartWindow(directory); }

    template <typename T> T* Get(const char* name)
    {
        // A missing control logs its name and yields null, so a later dereference crash can be
        // traced to the name that was asked for.
        T* child = w_->findChild<T*>(QLatin1String(name));
        if (!child)
            qWarning("no control %s", name);
        return child;
    }
    QAction* Action(const char* name) { return Get<QAction>(name); }
    QString Panel(int n) { return w_->Panel(n); }
    QAbstractItemView* File1() { return Get<QAbstractItemView>("File1"); }
    // A click; a Start or Preview it begins runs on its own thread and is waited for.
    void Click(const char* button)
    {
        QTest::mouseClick(Get<QPushButton>(button), Qt::LeftButton);
        // The click only begins a run; waiting up to a minute for Running() to clear lets the next
        // line see the finished state, renamed files and panels included.
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 60000);
    }
    // "Undo last rename", until it has ended.
    void Undo()
    {
        Action("mundo")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 60000);
    }
    void ClickNoWait(const char* button)
    {
        // No wait here: the tests that use this act while the run is still going (Escape, close,
        // timing).
        QTest::mouseClick(Get<QPushButton>(button), Qt::LeftButton);
    }

    QList<int> SelectedRows()
    {
        QList<int> rows;
        // Only column 0 is asked for, so each selected row appears once however many columns the
        // view has.
        for (const QModelIndex& i : File1()->selectionModel()->selectedRows(0))
            rows << i.row();
        // Sorted because the selection model returns rows in the order they were selected, and the
        // tests compare against ascending lists.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    void Select(const QList<int>& rows)
    {
        // Adds rows to whatever is already selected (Select, not ClearAndSelect), so calling it
        // after a Start adds to what that run left selected.
        for (int r : rows)
            File1()->selectionModel()->select(File1()->model()->index(r, 0),
                                              QItemSelectionModel::Select |
                                                  QItemSelectionModel::Rows);
    }
    QStringList Listed()
    {
        QStringList out;
        // Reads the display text of column 0, which is the decoded name: a byte that is not UTF-8
        // shows as U+FFFD here.
        for (int r = 0; r < File1()->model()->rowCount(); ++r)
            out << File1()->model()->index(r, 0).data().toString();
        return out;
    }
    void ChooseActions(const QString& prefix, const QString& extension)
    {
        auto* combo1 = Get<QComboBox>("Combo1");
        auto* combo2 = Get<QComboBox>("Combo2");
        QVERIFY(combo1 && combo2);
        // findText returns -1 for a text that is not offered, which clears the combo; the
        // comparison then catches a wrong prefix, though the extension is not checked the same
        // way.
        combo1->setCurrentIndex(combo1->findText(prefix));
        combo2->setCurrentIndex(combo2->findText(extension));
        QCOMPARE(combo1->currentText(), prefix);
    }
    QStringList PreviewLines()
    {
        // Returns an empty list when no preview window exists, so tests can check both "no
        // preview" and "empty preview" with the same comparison.
        auto* preview = w_->findChild<QWidget*>(QStringLiteral("preview"));
        if (!preview)
            return {};
        auto* list = preview->findChild<QAbstractItemView*>(QStringLiteral("listPreview"));
        // A row: old name, new name and note, joined by "|".
        QStringList lines;
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list->model()->columnCount(); ++c)
                cells << list->model()->index(r, c).data().toString();
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    }

private slots:
    void initTestCase()
    {
        // The temporary home must exist before anything writes settings or desktop files into it.
        QVERIFY(home_.isValid());
        UsePrivateHome(home_.path());
        // Qt's test mode would redirect standard paths to its own test locations; turning it off
        // keeps desktop and data paths under the private home that firstRun inspects.
        QStandardPaths::setTestModeEnabled(false);
    }
    void cleanup()
    {
        // The window is destroyed before the config and data folders are removed, so each test
        // starts with no settings, favourites or launcher files from the one before.
        w_.reset();
        QDir(home_.path() + QStringLiteral("/config")).removeRecursively();
        QDir(home_.path() + QStringLiteral("/data")).removeRecursively();
    }

    void controlsCaptionsAndPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry");
        // Each row gives a button's object name, its caption with "&" marking the access key, and
        // its expected rectangle in its parent's coordinates.
        QTest::newRow("Command1") << "Command1"
                                  << "Select &All" << QRect(3, 417, 59, 25);
        QTest::newRow("Command2") << "Command2"
                                  << "&Unselect" << QRect(65, 417, 65, 25);
        QTest::newRow("Command4") << "Command4"
                                  << "&Invert" << QRect(135, 417, 59, 25);
        QTest::newRow("Command9") << "Command9"
                                  << "S&tep" << QRect(198, 417, 53, 25);
        QTest::newRow("Command3") << "Command3"
                                  << "&Start" << QRect(3, 447, 77, 25);
        QTest::newRow("Command6") << "Command6"
                                  << "&Preview" << QRect(84, 447, 61, 25);
        QTest::newRow("Command5") << "Command5"
                                  << "Rename ma&nually" << QRect(150, 447, 100, 25);
    }
    // At the 8-point sans serif the form was drawn for, every control is where the form puts
    // it (Debian's DejaVu Sans 9 is a fifth wider: there the window grows, see below).
    void controlsCaptionsAndPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        // The window is built under the form's font, since the expected rectangles hold only at
        // that font.
        const FontScope font(FormFont());
        Open({"a"});
        auto* button = w_->findChild<QPushButton*>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        // geometry() is relative to the button's parent widget, not to the window.
        QCOMPARE(button->geometry(), geometry);
    }

    void formPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry"); // in the window's client area
        // Rectangles are in the coordinates of the widget named "host"; the host row checks that
        // it sits at the origin with its own full size.
        QTest::newRow("File1") << "File1" << QRect(3, 186, 249, 227);
        QTest::newRow("Dir1") << "Dir1" << QRect(3, 27, 249, 126);
        QTest::newRow("Frame1") << "Frame1" << QRect(258, 0, 447, 203);
        QTest::newRow("Frame2") << "Frame2" << QRect(258, 210, 447, 203);
        QTest::newRow("Frame3") << "Frame3" << QRect(258, 416, 233, 57);
        QTest::newRow("picScreen") << "picScreen" << QRect(623, 417, 80, 62);
        QTest::newRow("host") << "host" << QRect(0, 0, 707, 481);
    }
    void formPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        const FontScope font(FormFont());
        Open({"a"});
        auto* control = w_->findChild<QWidget*>(name);
        QVERIFY(control);
        auto* host = Get<QWidget>("host");
        // The control's top-left is mapped through every parent up to the host, so nested frames
        // do not change which rectangle is compared.
        const QRect at(control->mapTo(host, QPoint(0, 0)), control->size());
        QCOMPARE(at, geometry);
    }

    // The window grows with the screen: the file list takes the extra width and height, the
    // directory tree some height, the rule editor some width (its height stays).
    void resizedWindow()
    {
        Open({"a", "b"});
        auto* frame1 = Get<QWidget>("Frame1");
        const QSize list = File1()->size();
        const QSize tree = Get<QWidget>("Dir1")->size();
        const QSize rules = frame1->size();
        // Without a maximum width of at least 1600 the resize below could be clamped and the
        // growth checks would test nothing.
        QVERIFY(w_->maximumSize().width() >= 1600);
        w_->resize(1600, 1000);
        QTRY_COMPARE(w_->size(), QSize(1600, 1000));
        // Polled because layouts update after the resize event is handled; the list must at least
        // double in height when the window goes to 1000 pixels tall.
        QTRY_VERIFY(File1()->height() >= 2 * list.height());
        QVERIFY(File1()->width() > list.width());
        QVERIFY(Get<QWidget>("Dir1")->height() > tree.height());
        QVERIFY(frame1->width() > rules.width());
        // The rule editor's height must not change, and the second frame must stay the same size
        // as the first.
        QCOMPARE(frame1->height(), rules.height());
        QCOMPARE(Get<QWidget>("Frame2")->size(), frame1->size());
        // The buttons stay below the list, inside the window.
        auto* host = Get<QWidget>("host");
        const int listBottom = File1()->mapTo(host, QPoint(0, File1()->height())).y();
        const int startTop = Get<QWidget>("Command3")->mapTo(host, QPoint(0, 0)).y();
        QVERIFY(startTop > listBottom);
        // 25 is the buttons' height from the form, so the Start button's bottom edge must be
        // inside the host.
        QVERIFY(startTop + 25 <= host->height());
    }

    // Whatever the font or the language's length, every control of the window is as large as
    // its text needs, and none covers another.
    // In each language the window has a catalogue for, at its default size: `texts` are
    // the Files menu's title, the Start button's and the status bar's first journal label.
    void controlsFitTheirTexts_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<bool>("longer");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        // Rows with an empty language keep the default locale and check no translated texts; the
        // texts list is only compared when it is not empty.
        QTest::newRow("default font") << 1.0 << false << QString() << QStringList();
        QTest::newRow("1.5 times the font") << 1.5 << false << QString() << QStringList();
        QTest::newRow("texts 40% longer") << 1.0 << true << QString() << QStringList();
        QTest::newRow("French") << 1.0 << false << "fr_FR"
                                << QStringList{"&Fichiers", "Dé&marrer",
                                               QString::fromUtf8("Fichier d’annulation inactif")};
        QTest::newRow("German") << 1.0 << false << "de_DE"
                                << QStringList{"&Dateien", "S&tarten",
                                               QString::fromUtf8("Rückgängig-Datei nicht aktiv")};
    }
    void controlsFitTheirTexts()
    {
        QFETCH(qreal, scale);
        QFETCH(bool, longer);
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        QFont font = QApplication::font();
        // The application font is scaled before the window is built, so every control is sized for
        // the larger text from the start.
        font.setPointSizeF(font.pointSizeF() * scale);
        const FontScope scope(font);
        // Installed only for the row that asks for longer texts, and removed right after the
        // window is built, so the window keeps its longer captions and later tests get normal
        // ones.
        LongerTexts translator;
        if (longer)
            QCoreApplication::installTranslator(&translator);
        std::optional<Translations> translations;
        const QLocale before;
        if (!language.isEmpty()) {
            QLocale::setDefault(QLocale(language));
            // Loading a catalogue for the language; Loaded() failing means the window would show
            // English and the texts checks below would not test the translation.
            translations.emplace(QLocale(language));
            QVERIFY(translations->Loaded());
        }
        Open({"a"});
        // The catalogue and the locale are dropped right after Open, before anything else is
        // checked, so the window's texts were set during construction and no later test runs
        // translated.
        translations.reset();
        QLocale::setDefault(before);
        if (longer)
            QCoreApplication::removeTranslator(&translator);
        // "Rename ma&nually" is 16 characters counting the "&", so more than 16 shows the longer
        // translator was applied to this caption.
        if (longer)
            QVERIFY(Get<QPushButton>("Command5")->text().size() > 16);
        if (!texts.isEmpty()) {
            QCOMPARE(Get<QMenu>("mfile")->title(), texts.at(0));
            QCOMPARE(Get<QPushButton>("Command3")->text(), texts.at(1));
            QCOMPARE(Get<QLabel>("etat1")->text(), texts.at(2));
        }
        // Lets pending layout requests run, so sizes and positions read below are final.
        QCoreApplication::processEvents();
        const char* const names[] = {
            "Drive1",   "Dir1",     "Label1",   "Combo5",   "File1",    "Command1", "Command2",
            "Command4", "Command9", "Command3", "Command6", "Command5", "Frame1",   "Frame2",
            "Frame3",   "laidep",   "laides",   "etat1",    "etat2",    "etat3",    "picScreen"};
        auto* host = Get<QWidget>("host");
        QList<QPair<QString, QRect>> placed;
        for (const char* name : names) {
            auto* w = Get<QWidget>(name);
            QVERIFY(w);
            // A push button is measured against the width of its own text rather than its size
            // hint, which can include style padding the text does not need; its height still must
            // reach the hint's height.
            if (auto* b = qobject_cast<QPushButton*>(w)) {
                QVERIFY2(b->width() >= ButtonTextWidth(b), name);
                QVERIFY2(b->height() >= b->sizeHint().height(), name);
            } else {
                // Other controls only need their minimum size hint, the smallest size at which
                // they still show their contents.
                QVERIFY2(w->width() >= w->minimumSizeHint().width(), name);
                QVERIFY2(w->height() >= w->minimumSizeHint().height(), name);
            }
            const QRect at(w->mapTo(host, QPoint(0, 0)), w->size());
            // Every control must lie wholly inside the host, so nothing is cut off by the window's
            // edge.
            QVERIFY2(host->rect().contains(at), name);
            // Controls whose names begin with "lai" sit inside Frame3, so they would overlap
            // Frame3's rectangle; they are checked for size and place but left out of the overlap
            // test.
            if (QByteArray(name).startsWith("lai"))
                continue; // inside Frame3
            // Each control is compared with every control placed before it, so each pair of the
            // listed controls is checked once; the message gives both rectangles and the host's.
            for (const auto& [other, rect] : placed)
                QVERIFY2(!rect.intersects(at),
                         qPrintable(QStringLiteral("%1 %2 and %3 %4 in %5")
                                        .arg(other, RectText(rect), QLatin1String(name),
                                             RectText(at), RectText(host->rect()))));
            placed.append({QLatin1String(name), at});
        }
    }

    // A screen reader finds a name for every control the keyboard reaches, and the tooltip
    // as its description.
    void accessibleNames()
    {
        Open({"a"});
        int checked = 0;
        for (QWidget* w : w_->findChildren<QWidget*>()) {
            // Skipped: hidden widgets, those the keyboard never reaches, unnamed ones, and Qt's
            // own internal children whose names start with "qt_".
            if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty() ||
                w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY(a);
            QVERIFY2(!a->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
            // The tooltip is compared after trimming, so leading or trailing spaces in a tooltip
            // do not fail the comparison.
            if (!w->toolTip().isEmpty())
                QCOMPARE(a->text(QAccessible::Description), w->toolTip().trimmed());
            ++checked;
        }
        // More than 20 checked controls shows the loop really reached the window's controls and
        // did not pass by skipping them all.
        QVERIFY(checked > 20);
        QCOMPARE(Get<QWidget>("Combo5")->accessibleName(), QStringLiteral("File filter :"));
    }

    // The catalogue of the window's texts is built into the program, English its source.
    void translationCatalogue()
    {
        QTranslator catalogue;
        // Loads the English catalogue from the program's built-in resources; a file-system path
        // would not prove the catalogue is compiled in.
        QVERIFY(catalogue.load(QStringLiteral(":/i18n/velmora_en.qm")));
        QCOMPARE(catalogue.language(), QStringLiteral("en"));
    }

    void windowAtStart()
    {
        const QString started = QDir::currentPath();
        Open({"b.txt", "a.txt", "file10", "file2"});
        // The list sorts names with numbers in numeric order, so "file2" comes before "file10",
        // and sorting does not keep the order the files were created in.
        QCOMPARE(Listed(), QStringList({"a.txt", "b.txt", "file2", "file10"}));
        // Panel 3 holds the number of names listed and panel 4 the number selected; panel 1 starts
        // empty.
        QCOMPARE(Panel(3), QStringLiteral("4"));
        QCOMPARE(Panel(4), QStringLiteral("0"));
        QCOMPARE(Panel(1), QString());
        QVERIFY(!Panel(5).isEmpty());
        QVERIFY(!Panel(6).isEmpty());
        QCOMPARE(Get<QComboBox>("Combo5")->currentText(), QStringLiteral("*.*"));
        // The file filter starts at "*.*" and offers 13 patterns.
        QCOMPARE(Get<QComboBox>("Combo5")->count(), 13);
        QCOMPARE(Get<QLabel>("etat1")->text(), QStringLiteral("Undo file not active"));
        QCOMPARE(Get<QLabel>("etat2")->text(), QStringLiteral("Log file not active"));
        QCOMPARE(Get<QLabel>("etat3")->text(), QStringLiteral("Batch file not active"));
        QVERIFY(!Action("mundo")->isEnabled());
        QCOMPARE(Action("mattrib")->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
        QCOMPARE(Action("mend")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
        // Favourite slots carry letters from A for slot 0 to T for slot 19; an empty slot shows
        // just the letter and a space.
        QCOMPARE(Action("menufav(19)")->text(), QStringLiteral("&T "));
        QCOMPARE(w_->CurrentDirectory(), dir_->bytes());
        // The window keeps the directory it shows; the process stays where it started.
        QCOMPARE(QDir::currentPath(), started);
        // A maximum above the minimum size means the window can be resized at all.
        QVERIFY(w_->maximumSize().width() > w_->minimumSizeHint().width());
        QVERIFY(prompt_.messages.isEmpty());
    }

    void selectionCommands_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<QString>("panel4");
        // Five files e1 to e5 are listed as rows 0 to 4; "before" is selected first, "answer" is
        // what the step prompt returns ("cancel" returns nothing), and "panel4" is the selected
        // count the panel shows afterwards.
        QTest::newRow("select all") << QList<int>{1} << "Command1"
                                    << "" << QList<int>{0, 1, 2, 3, 4} << "5";
        QTest::newRow("unselect") << QList<int>{1, 2} << "Command2"
                                  << "" << QList<int>{} << "0";
        // Invert turns {1, 3} into {0, 2, 4} while panel 4 still reads 2, the count from before
        // the command.
        QTest::newRow("invert keeps panel") << QList<int>{1, 3} << "Command4"
                                            << "" << QList<int>{0, 2, 4} << "2";
        // Step 2 selects rows 0, 2 and 4 and keeps the earlier row 1, giving {0, 1, 2, 4}; panel 4
        // still shows the earlier count of 1.
        QTest::newRow("step 2 keeps earlier") << QList<int>{1} << "Command9"
                                              << "2" << QList<int>{0, 1, 2, 4} << "1";
        // A step of 2.5 acts as 2 and 3.5 as 4, so halves go to the even step: with 4, rows 0 and
        // 4 of five are chosen.
        QTest::newRow("step 2.5 is 2") << QList<int>{} << "Command9"
                                       << "2.5" << QList<int>{0, 2, 4} << "0";
        QTest::newRow("step 3.5 is 4") << QList<int>{} << "Command9"
                                       << "3.5" << QList<int>{0, 4} << "0";
        QTest::newRow("step 1") << QList<int>{} << "Command9"
                                << "1" << QList<int>{0, 1, 2, 3, 4} << "0";
        // A step of 0, a negative step or 99999 is refused with exactly one message and leaves the
        // selection as it was.
        QTest::newRow("step 0 refused") << QList<int>{3} << "Command9"
                                        << "0" << QList<int>{3} << "1";
        QTest::newRow("step -2 refused") << QList<int>{} << "Command9"
                                         << "-2" << QList<int>{} << "0";
        QTest::newRow("step 99999 refused") << QList<int>{} << "Command9"
                                            << "99999" << QList<int>{} << "0";
        QTest::newRow("step cancel") << QList<int>{2} << "Command9"
                                     << "cancel" << QList<int>{2} << "1";
    }
    void selectionCommands()
    {
        QFETCH(QList<int>, before);
        QFETCH(QString, command);
        QFETCH(QString, answer);
        QFETCH(QList<int>, after);
        QFETCH(QString, panel4);
        Open({"e1", "e2", "e3", "e4", "e5"});
        Select(before);
        // Checks the panel after selecting by code, so the panel follows selection changes and not
        // only button clicks.
        QCOMPARE(Panel(4), QString::number(before.size()));
        // A queued nullopt makes the prompt act as if cancelled; an empty answer queues nothing,
        // as the commands other than Step ask no question.
        if (answer == QLatin1String("cancel"))
            prompt_.inputAnswers << std::nullopt;
        else if (!answer.isEmpty())
            prompt_.inputAnswers << answer;
        Click(command.toLatin1().constData());
        QCOMPARE(SelectedRows(), after);
        QCOMPARE(Panel(4), panel4);
        // No command may leave the window marked as still selecting once its click has been waited
        // for.
        QVERIFY(!w_->Selecting());
        if (command == QLatin1String("Command9")) {
            QCOMPARE(prompt_.inputs, QStringList(QStringLiteral("Enter step for selection")));
            QCOMPARE(prompt_.titles.first(), QStringLiteral("Step"));
        }
        // Only the three refused answers show a message; a cancel shows none.
        const bool refused = answer == QLatin1String("0") || answer.startsWith(QLatin1Char('-')) ||
                             answer == QLatin1String("99999");
        QCOMPARE(prompt_.messages.size(), refused ? 1 : 0);
    }

    // Each keystroke changes the pattern: panel 3 follows, panel 4 keeps its text.
    void filterFollowsEachKeystroke()
    {
        Open({"a.txt", "b.txt", "c.jpg", "d.TXT", "e.t", "noext"});
        Select({0, 1});
        auto* combo = Get<QComboBox>("Combo5");
        // Selecting the whole edit text makes the first keystroke replace "*.*" rather than append
        // to it.
        combo->lineEdit()->selectAll();
        QStringList panel3;
        // After each character the pattern is the text so far: "*" lists 6, "*." lists 0, "*.t"
        // lists 1 (e.t), "*.tx" lists 0 and "*.txt" lists 3, matching a.txt, b.txt and d.TXT
        // regardless of case.
        for (const QChar c : QStringLiteral("*.txt")) {
            QTest::keyClick(combo->lineEdit(), c.toLatin1());
            panel3 << Panel(3);
        }
        QCOMPARE(combo->currentText(), QStringLiteral("*.txt"));
        QCOMPARE(panel3, QStringList({"6", "0", "1", "0", "3"})); // "*." is a name ending in a dot
        // Panel 4 still shows 2 although filtering leaves nothing selected in the list.
        QCOMPARE(Panel(4), QStringLiteral("2"));
        QCOMPARE(Listed(), QStringList({"a.txt", "b.txt", "d.TXT"}));
        QCOMPARE(SelectedRows(), QList<int>{});

        // The list's entries do not complete what is typed.
        w_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        combo->lineEdit()->setFocus();
        combo->lineEdit()->selectAll();
        // Typed with focus in the edit: a completer offering the list entries would have turned
        // "*.t" into a longer pattern.
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("*.t"));
        QCOMPARE(combo->currentText(), QStringLiteral("*.t"));
        QCOMPARE(Listed(), QStringList({"e.t"}));

        // Select All on an empty list.
        combo->setEditText(QStringLiteral("*.none"));
        // Select All on a list with no names must leave the selected count at 0.
        QCOMPARE(Panel(3), QStringLiteral("0"));
        Click("Command1");
        QCOMPARE(Panel(4), QStringLiteral("0"));
    }

    void dropFromAnotherDirectory_data()
    {
        QTest::addColumn<QList<QByteArray>>("dropped");
        QTest::addColumn<QList<int>>("selected");
        // The other folder holds "bad\xff", "x1" and "x3", listed as rows 0, 1 and 2 since the
        // invalid name sorts first; dropped names choose which rows end up selected.
        QTest::newRow("two of three") << QList<QByteArray>{"x1", "x3"} << QList<int>{1, 2};
        QTest::newRow("all three")
            << QList<QByteArray>{"x3", "x1", "bad\xff"} << QList<int>{0, 1, 2};
        // "X1" selects the row of "x1", so dropped names are matched without regard to case; a
        // dropped name that is not listed ("gone") is ignored.
        QTest::newRow("other case") << QList<QByteArray>{"X1"} << QList<int>{1};
        QTest::newRow("not listed") << QList<QByteArray>{"x1", "gone"} << QList<int>{1};
    }
    void dropFromAnotherDirectory()
    {
        QFETCH(QList<QByteArray>, dropped);
        QFETCH(QList<int>, selected);
        const QString started = QDir::currentPath();
        Open({"a"});
        TempDir other;
        for (const QByteArray& n : QList<QByteArray>{"x1", "bad\xff", "x3"})
            QVERIFY(WriteFile(Join(other.bytes(), n), "x"));

        QList<QUrl> urls;
        QByteArray uriList;
        for (const QByteArray& n : dropped) {
            // Percent-encodes every byte except "/", so the raw byte 0xff travels as "%FF" in the
            // URI list.
            const QByteArray uri =
                "file://" + QByteArray(Join(other.bytes(), n)).toPercentEncoding("/");
            uriList += uri + "\r\n";
        }
        // Only the text/uri-list format is filled in, so the drop is read from the raw URI bytes.
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/uri-list"), uriList);
        QWidget* viewport = File1()->viewport();
        const QPoint at(10, 10);
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        // Dropping files from another folder moves the window to that folder, then selects the
        // dropped names there; both are polled.
        QTRY_COMPARE(w_->CurrentDirectory(), other.bytes());
        QTRY_COMPARE(SelectedRows(), selected);
        QCOMPARE(Panel(4), QString::number(selected.size()));
        QCOMPARE(Panel(3), QStringLiteral("3"));
        // The window keeps the directory it shows; the process stays where it started.
        QCOMPARE(QDir::currentPath(), started);
        // The name that is not UTF-8 is listed with U+FFFD for its bad byte.
        QCOMPARE(Listed().at(0), QStringLiteral("bad\uFFFD"));
        delete data;
        w_.reset();
    }

    // Upper-case prefixes through the real rule editor: names on disk (a name that is not
    // UTF-8 keeps its other bytes), panels, statistics, undo.
    void startRenamesThenUndo()
    {
        Open({"a.txt", "b.TXT", "c\xe9.txt", "keep.txt"});
        // The prefix rule makes the name part upper case and the extension rule makes the
        // extension lower case: "b.TXT" becomes "B.txt" and "c\xe9.txt" becomes "C\xe9.txt" with
        // the 0xe9 byte kept.
        ChooseActions(QStringLiteral("Upper Case"), QStringLiteral("Lower Case"));
        Select({0, 1, 2});
        Click("Command3");
        // "keep.txt" was not selected, so it keeps its name.
        QCOMPARE(Names(dir_->bytes()),
                 QList<QByteArray>({"A.txt", "B.txt", "C\xe9.txt", "keep.txt"}));
        // After a Start, panel 1 reads "Ok", panel 2 "renamed/selected" as "3/3", and panel 4 is 0
        // because the run leaves nothing selected.
        QCOMPARE(Panel(1), QStringLiteral("Ok"));
        QCOMPARE(Panel(2), QStringLiteral("3/3"));
        QCOMPARE(Panel(3), QStringLiteral("4"));
        QCOMPARE(Panel(4), QStringLiteral("0"));
        // The statistics count the three renamed files, and the last directory and date are
        // updated in the settings held in memory.
        QCOMPARE(w_->Settings().NumberOFiles, 3);
        QCOMPARE(w_->Settings().LastDirectory, QString::fromUtf8(dir_->bytes()));
        QCOMPARE(w_->Settings().LastUseDate,
                 QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        QVERIFY(Action("mundo")->isEnabled());
        QVERIFY(Get<QPushButton>("Command3")->isEnabled());
        QVERIFY(prompt_.messages.isEmpty());

        Undo();
        QCOMPARE(Names(dir_->bytes()),
                 QList<QByteArray>({"a.txt", "b.TXT", "c\xe9.txt", "keep.txt"}));
        // Undo reports in panel 1 with "(UNDO)" in front, and disables itself since there is only
        // one level.
        QCOMPARE(Panel(1), QStringLiteral("(UNDO) Ok !"));
        QCOMPARE(Panel(2), QStringLiteral("3/3"));
        QVERIFY(!Action("mundo")->isEnabled());

        // Closing saves the statistics.
        w_->close();
        // The counter is only checked in the file after close(), which is what writes the
        // settings.
        const QByteArray ini = ReadAll(Ini());
        QVERIFY(ini.contains("NumberOFiles=3\n"));
    }

    // A Preview lists the selected names in list order, touches nothing and leaves the undo
    // of the run before it as it was.
    void previewLeavesFilesAndUndo()
    {
        Open({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt", "g.txt", "h.txt", "i.txt",
              "j.txt"});
        // Both rules are upper case here, so "a.txt" becomes "A.TXT" and the preview shows "C.TXT"
        // and so on.
        ChooseActions(QStringLiteral("Upper Case"), QStringLiteral("Upper Case"));
        Select({0});
        Click("Command3");
        QCOMPARE(Names(dir_->bytes()).first(), QByteArray("A.TXT"));
        // The Start left nothing selected, so these three rows are the whole selection, as panel
        // 4's "3" confirms.
        Select({2, 5, 9});
        QCOMPARE(Panel(4), QStringLiteral("3"));
        Click("Command6");
        // Rows 2, 5 and 9 are c, f and j; each line is old name, new name and an empty note joined
        // by "|".
        QCOMPARE(PreviewLines(), QStringList({"c.txt|C.TXT|", "f.txt|F.TXT|", "j.txt|J.TXT|"}));
        auto* preview = w_->findChild<QWidget*>(QStringLiteral("preview"));
        QVERIFY(preview->isVisible());
        QVERIFY(preview->findChild<QPushButton*>(QStringLiteral("Command1"))->isVisible());
        // Still ten names, and "c.txt" unrenamed, so the preview changed nothing on disk.
        QCOMPARE(Names(dir_->bytes()).size(), 10);
        QVERIFY(Exists(Join(dir_->bytes(), "c.txt")));
        QVERIFY(Action("mundo")->isEnabled());

        // This Undo reverses the earlier Start, proving the Preview did not replace or clear its
        // undo record.
        Undo();
        QVERIFY(Exists(Join(dir_->bytes(), "a.txt")));
        QVERIFY(!Exists(Join(dir_->bytes(), "A.TXT")));
        QVERIFY(!Action("mundo")->isEnabled());

        // Its Ok button closes it.
        QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        // Polled because the preview window is removed after its Ok button is clicked, not at
        // once.
        QTRY_VERIFY(!w_->findChild<QWidget*>(QStringLiteral("preview")));
    }

    // A Preview whose expression is refused shows its window emptied first, Ok hidden; the
    // table's columns are old name, new name and note; its lines copy as "old  => new".
    void previewRefusedExpressionEmptiesTheWindow()
    {
        Open({"a.txt", ".b", "c.txt"});
        ChooseActions(QStringLiteral("Upper Case"), QStringLiteral("Upper Case"));
        // Select All picks every name; the preview lists them in list order, where ".b" sorts
        // before "a.txt".
        Click("Command1");
        Click("Command6");
        QCOMPARE(PreviewLines(), QStringList({".b|.B|", "a.txt|A.TXT|", "c.txt|C.TXT|"}));
        auto* preview = w_->findChild<QWidget*>(QStringLiteral("preview"));
        auto* table = preview->findChild<QAbstractItemView*>(QStringLiteral("listPreview"));
        QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Old name"));
        QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("New name"));
        QCOMPARE(table->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Note"));
        // The new name's tooltip carries the full name, since the table shortens long names in the
        // middle.
        QCOMPARE(table->model()->index(1, 1).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("A.TXT"));
        QCOMPARE(table->textElideMode(), Qt::ElideMiddle);
        table->setFocus();
        table->selectionModel()->select(table->model()->index(1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        preview->findChild<QAction*>(QStringLiteral("copyLines"))->trigger();
        // Copy writes each selected line as old name, two spaces, "=> ", new name and a newline.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a.txt  => A.TXT\n"));

        auto* combo1 = Get<QComboBox>("Combo1");
        // A free-form rule with an expression that is not a known command is refused with one
        // message.
        combo1->setCurrentIndex(combo1->findText(QStringLiteral("Free form")));
        Get<QLineEdit>("txtlang")->setText(QStringLiteral("<nosuchcommand>"));
        Click("Command6");
        QCOMPARE(prompt_.messages.size(), 1);
        // The preview window from before stays open but is emptied, and its Ok button hidden,
        // rather than keeping the lines of the previous preview.
        QVERIFY(preview->isVisible());
        QCOMPARE(PreviewLines(), QStringList());
        QVERIFY(!preview->findChild<QPushButton*>(QStringLiteral("Command1"))->isVisible());
    }

    // Escape while a before-hook program runs: the window answers at once and says what the
    // run waits for; the program is not killed and no later file is touched. Escape counts
    // from whichever control of the window has the focus, one that takes keys itself too.
    void escapeStopsTheRun_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("file list") << QStringLiteral("File1");
        QTest::newRow("a box of the rule editor") << QStringLiteral("Text6");
    }
    void escapeStopsTheRun()
    {
        QFETCH(QString, focus);
        Open({"a.txt", "b.txt", "c.txt"});
        ChooseActions(QStringLiteral("Upper Case"), QStringLiteral("Lower Case"));
        // A two-second before-hook holds the run on its first file long enough to press Escape
        // during the wait.
        w_->Settings().Prog1 = QStringLiteral("sleep 2");
        Click("Command1");
        QElapsedTimer clock;
        clock.start();
        ClickNoWait("Command3");
        // The run is still going right after the click, so the disabled Start, Preview, tree and
        // drive box are checked during it.
        QVERIFY(w_->Running());
        QVERIFY(!Get<QPushButton>("Command3")->isEnabled());
        QVERIFY(!Get<QPushButton>("Command6")->isEnabled());
        QVERIFY(!Get<QWidget>("Dir1")->isEnabled());
        QVERIFY(!Get<QWidget>("Drive1")->isEnabled());
        // Panel 2 reading "1/3" means the run has reached the first file and is waiting on the
        // hook.
        QTRY_COMPARE(Panel(2), QStringLiteral("1/3"));
        // The list's menu stays shut while the run walks the list.
        QTest::mouseClick(File1()->viewport(), Qt::RightButton, {}, QPoint(10, 10));
        QVERIFY(!Get<QMenu>("mcontextuel")->isVisible());
        // A key release of Escape is sent to the chosen widget; the row with "Text6" shows it
        // counts even from a box that handles keys itself.
        QTest::keyRelease(Get<QWidget>(focus.toLatin1().constData()), Qt::Key_Escape);
        QCOMPARE(Panel(1), QStringLiteral("Stopping: the run stops when \"sleep\" ends."));
        // Under 1500 ms since the click shows the window answered before the two-second hook
        // finished, and Running() stays true until it does.
        QVERIFY(clock.elapsed() < 1500);
        QVERIFY(w_->Running());
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 10000);
        // Only the first file, whose hook was already running, is renamed; b.txt and c.txt are
        // left alone.
        QCOMPARE(Names(dir_->bytes()), QList<QByteArray>({"A.txt", "b.txt", "c.txt"}));
        QCOMPARE(Panel(1), QStringLiteral("Stopped"));
        QVERIFY(!w_->StopRequested());
        QVERIFY(Get<QPushButton>("Command3")->isEnabled());
        QCOMPARE(w_->Settings().NumberOFiles, 0); // only a completed run counts
        QVERIFY(Action("mundo")->isEnabled());
        // The stopped run still leaves an undo record, and undoing it restores the one renamed
        // file.
        Undo();
        QCOMPARE(Names(dir_->bytes()), QList<QByteArray>({"a.txt", "b.txt", "c.txt"}));
    }

    // The window repaints while a run waits for a hook program: its own timer keeps firing.
    void windowStaysResponsiveDuringAHook()
    {
        Open({"a.txt"});
        ChooseActions(QStringLiteral("Upper Case"), QStringLiteral("Lower Case"));
        w_->Settings().Prog2 = QStringLiteral("sleep 1");
        Click("Command1");
        int ticks = 0;
        QTimer beat;
        // A 20 ms timer during a one-second hook should tick about 50 times; at least 25 allows
        // for slow machines while still showing the event loop keeps turning.
        beat.setInterval(20);
        connect(&beat, &QTimer::timeout, this, [&ticks] { ++ticks; });
        beat.start();
        ClickNoWait("Command3");
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 10000);
        QVERIFY2(ticks >= 25, qPrintable(QString::number(ticks)));
        QCOMPARE(Panel(1), QStringLiteral("Ok"));
    }

    // Closing the window while a run is on stops the run first, then closes and saves.
    void closeDuringRun()
    {
        Open({"g1", "g2", "g3"});
        ChooseActions(QStringLiteral("Upper Case"), QStringLiteral("Lower Case"));
        // A one-second before-hook keeps the run busy long enough to call close() while it is on
        // the first file.
        w_->Settings().Prog1 = QStringLiteral("sleep 1");
        Click("Command1");
        ClickNoWait("Command3");
        QTRY_COMPARE(Panel(2), QStringLiteral("1/3"));
        w_->close();
        // close() does not hide the window while the run is going; it is hidden only after the run
        // has stopped, then the settings are saved.
        QVERIFY(w_->isVisible()); // not before the run has stopped
        QTRY_VERIFY_WITH_TIMEOUT(!w_->isVisible(), 10000);
        QVERIFY(!w_->Running());
        QVERIFY(ReadAll(Ini()).contains("NumberOfRuns=2\n"));
        // Only "g1", whose hook was running, is renamed; the stop is honoured before g2.
        QCOMPARE(Names(dir_->bytes()), QList<QByteArray>({"G1", "g2", "g3"}));
    }

    // Cancel skips a file and the walk goes on; Stop ends the walk.
    void manualRenameCancelAndStop_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QList<QByteArray>>("names");
        // Answers are queued as "first.txt", a cancel, then "third.txt"; the walk follows list
        // order one, three, two. With cancel, three.txt is skipped and two.txt gets the third
        // answer, giving first.txt, third.txt and three.txt.
        QTest::newRow("cancel on the second")
            << false << QStringList{"Rename one.txt", "Rename three.txt", "Rename two.txt"}
            << QList<QByteArray>{"first.txt", "third.txt", "three.txt"};
        // With stopAtInput set to 2, the walk ends at the second prompt: only one.txt is renamed
        // and the third answer is never used.
        QTest::newRow("stop on the second")
            << true << QStringList{"Rename one.txt", "Rename three.txt"}
            << QList<QByteArray>{"first.txt", "three.txt", "two.txt"};
    }
    void manualRenameCancelAndStop()
    {
        QFETCH(bool, stop);
        QFETCH(QStringList, asked);
        QFETCH(QList<QByteArray>, names);
        Open({"one.txt", "three.txt", "two.txt"});
        Select({0, 1, 2});
        prompt_.inputAnswers << QStringLiteral("first.txt") << std::nullopt
                             << QStringLiteral("third.txt");
        // The prompt's stop is set only for the stopping row; the cancelling row relies on the
        // queued nullopt.
        if (stop)
            prompt_.stopAtInput = 2;
        Click("Command5");
        QCOMPARE(prompt_.inputs, asked);
        QCOMPARE(prompt_.titles.mid(0, 2),
                 QStringList({QStringLiteral("File 1/3"), QStringLiteral("File 2/3")}));
        QCOMPARE(Names(dir_->bytes()), names);
        // The file counter is 3 in both rows, though fewer files were renamed.
        QCOMPARE(w_->Settings().NumberOFiles, 3);
        QCOMPARE(Panel(1), QStringLiteral("Ok"));
        // A manual rename never enables Undo.
        QVERIFY(!Action("mundo")->isEnabled());
    }

    void manualRenameAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QList<QByteArray>>("names");
        QTest::addColumn<int>("messages");
        // A blank answer skips the file; surrounding spaces in a non-blank answer are kept in the
        // new name.
        QTest::newRow("blank skips") << "   " << QList<QByteArray>{"a.txt", "sub"} << 0;
        QTest::newRow("spaces kept") << " b.txt " << QList<QByteArray>{" b.txt ", "sub"} << 0;
        // An answer with "/" would move the file into "sub"; it is refused with one message and
        // nothing moves.
        QTest::newRow("slash refused") << "sub/a.txt" << QList<QByteArray>{"a.txt", "sub"} << 1;
        QTest::newRow("same name") << "a.txt" << QList<QByteArray>{"a.txt", "sub"} << 0;
    }
    void manualRenameAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QList<QByteArray>, names);
        QFETCH(int, messages);
        Open({"a.txt"});
        // The subfolder gives the "slash refused" row a real target, so a rename that wrongly
        // followed the path would show in the names.
        QVERIFY(QDir().mkdir(QString::fromUtf8(Join(dir_->bytes(), "sub"))));
        Click("Command1");
        prompt_.inputAnswers << answer;
        Click("Command5");
        QCOMPARE(Names(dir_->bytes()), names);
        QCOMPARE(prompt_.messages.size(), messages);
    }

    void manualRenameWithoutSelection()
    {
        Open({"a.txt"});
        // With nothing selected, manual renaming shows one message and asks for no name.
        Click("Command5");
        QCOMPARE(prompt_.messages,
                 QStringList(QStringLiteral("You must select files before renaming them !")));
        QVERIFY(prompt_.inputs.isEmpty());
    }

    // Manual renaming leaves the undo of the last run alone.
    void manualRenameKeepsUndo()
    {
        Open({"a.txt", "b.txt"});
        ChooseActions(QStringLiteral("Upper Case"), QStringLiteral("Lower Case"));
        Select({0});
        // The Start renames only "a.txt" to "A.txt"; the manual rename then turns "b.txt" into
        // "z.txt".
        Click("Command3");
        Select({1});
        prompt_.inputAnswers << QStringLiteral("z.txt");
        Click("Command5");
        QVERIFY(Action("mundo")->isEnabled());
        Undo();
        // Undo reverses the Start's rename and leaves the manual one, so the undo record was not
        // replaced by the manual rename.
        QCOMPARE(Names(dir_->bytes()), QList<QByteArray>({"a.txt", "z.txt"}));
    }

    void directoryChangeDisablesUndo()
    {
        const QString started = QDir::currentPath();
        Open({"a.txt"});
        QVERIFY(QDir().mkdir(QString::fromUtf8(Join(dir_->bytes(), "sub"))));
        ChooseActions(QStringLiteral("Upper Case"), QStringLiteral("Lower Case"));
        Click("Command1");
        Click("Command3");
        QVERIFY(Action("mundo")->isEnabled());
        // Going to a subfolder and back is enough to disable undo, even though the window ends in
        // the folder the run worked in.
        QVERIFY(w_->SetDirectory(Join(dir_->bytes(), "sub")));
        QVERIFY(w_->SetDirectory(dir_->bytes()));
        QVERIFY(!Action("mundo")->isEnabled());
        // The window keeps the directory it shows; the process stays where it started.
        QCOMPARE(QDir::currentPath(), started);
    }

    void f5RereadsTheDirectory()
    {
        Open({"a", "b"});
        Click("Command1");
        // The third file is written after the window listed two, so only a reread shows it.
        QVERIFY(WriteFile(Join(dir_->bytes(), "c"), "c"));
        w_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        // F5 on the list rereads the folder: 3 names, and the earlier selection of two is dropped.
        QTest::keyClick(File1(), Qt::Key_F5);
        QCOMPARE(Panel(3), QStringLiteral("3"));
        QCOMPARE(Panel(4), QStringLiteral("0"));
    }

    void keyboard()
    {
        Open({"a", "b"});
        w_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        // Access keys of the captions.
        // (a mnemonic clicks its button after a short animation)
        QTest::keyClick(w_.get(), Qt::Key_A, Qt::AltModifier);
        // Polled because, as said above, the access key clicks its button only after a short
        // animation; Alt+A selects both files and Alt+U unselects them.
        QTRY_COMPARE(Panel(4), QStringLiteral("2"));
        QTest::keyClick(w_.get(), Qt::Key_U, Qt::AltModifier);
        QTRY_COMPARE(Panel(4), QStringLiteral("0"));
        // Tab order follows the layout.
        Get<QWidget>("Drive1")->setFocus();
        QStringList order;
        for (int i = 0; i < 10; ++i) {
            // Ten Tab presses from the drive box; each step records the name of the widget that
            // took focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            // The filter's editable combo gives focus to its inner line edit, which is reported by
            // its combo's name.
            if (qobject_cast<QLineEdit*>(f) && f->parentWidget()->objectName() == "Combo5")
                f = f->parentWidget();
            order << f->objectName();
        }
        QCOMPARE(order, QStringList({"Dir1", "Combo5", "File1", "Command1", "Command2", "Command4",
                                     "Command9", "Command3", "Command6", "Command5"}));
    }

    // Each menu entry opens its window without a nested event loop; a choice made in the
    // attributes dialog is what the next run applies.
    void menusOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        QTest::newRow("Information") << "minfos"
                                     << "Infos";
        QTest::newRow("date and time") << "mdatetime"
                                       << "datetime";
        QTest::newRow("attributes") << "mattrib"
                                    << "attributs";
        QTest::newRow("about") << "mapropos"
                               << "about";
        QTest::newRow("Options") << "moptions"
                                 << "doptions";
        QTest::newRow("favourites") << "morganyze"
                                    << "ffavoris";
    }
    void menusOpenTheirWindows()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);
        Open({"a"});
        // trigger() returns while the dialog is open, which it could not do if the entry ran a
        // nested event loop; the dialog is then found by name.
        w_->findChild<QAction*>(action)->trigger();
        QDialog* dialog = w_->findChild<QDialog*>(window);
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        // Application modality blocks the rest of the program while the dialog is shown.
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(prompt_.messages.isEmpty());
        dialog->reject();
        // Rejecting removes the dialog from the window's children, so it is deleted once closed
        // rather than kept hidden.
        QTRY_VERIFY(!w_->findChild<QDialog*>(window));
    }
    void attributeChoiceReachesTheRun()
    {
        Open({"a.txt"});
        Action("mattrib")->trigger();
        auto* dialog = w_->findChild<QDialog*>(QStringLiteral("attributs"));
        QVERIFY(dialog);
        // Ticking ReadOnly and pressing OK sets the attribute change flag that the next run
        // applies.
        dialog->findChild<QCheckBox*>(QStringLiteral("ReadOnly"))->setChecked(true);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QVERIFY(w_->Attributes().bChangeAttributes);
        ChooseActions(QStringLiteral("Upper Case"), QStringLiteral("Lower Case"));
        Click("Command1");
        Click("Command3");
        struct stat st;
        QCOMPARE(::stat(Join(dir_->bytes(), "A.txt").constData(), &st), 0);
        // No write bit set for owner, group or others (mode bits 0222) means the renamed file was
        // made read-only by the run.
        QCOMPARE(int(st.st_mode & 0222), 0);
    }

    void favourites()
    {
        Open({"a"});
        Action("madddirectory")->trigger();
        // The first favourite goes to slot 0, shown with its letter "A", a space and the full
        // path.
        QCOMPARE(Action("menufav(0)")->text(), QStringLiteral("&A ") + dir_->path());
        Action("madddirectory")->trigger();
        QCOMPARE(prompt_.messages,
                 QStringList(QStringLiteral("This directory is already in your favourites")));
        TempDir other;
        // Moving elsewhere first shows that triggering slot 0 really changes the directory.
        QVERIFY(w_->SetDirectory(other.bytes()));
        Action("menufav(0)")->trigger();
        QCOMPARE(w_->CurrentDirectory(), dir_->bytes());
        // An empty slot neither changes directory nor adds a message: still only the duplicate
        // message.
        Action("menufav(5)")->trigger(); // an empty slot does nothing
        QCOMPARE(prompt_.messages.size(), 1);
    }

    // ---- start-up and leaving ----

    void firstRun()
    {
        // A null settings array writes no settings file, so the window starts as on a first run.
        Open({"a"}, QByteArray());
        QCOMPARE(prompt_.messages.size(), 2);
        QVERIFY(prompt_.messages.first().startsWith(
            QStringLiteral("That's the first time you launch Velmora.")));
        QCOMPARE(prompt_.titles.first(), QStringLiteral("Welcome to Velmora ..."));
        // The welcome informs (it has the information icon); the last message does not.
        QCOMPARE(prompt_.informations, QStringList(prompt_.messages.first()));
        QCOMPARE(prompt_.questions,
                 QStringList(QStringLiteral("Would you like to add an internet shortcut in your "
                                            "Favourites to Velmora home page ?")));
        QVERIFY(prompt_.messages.last().startsWith(
            QStringLiteral("Defaults parameters have been saved.")));
        const QByteArray ini = ReadAll(Ini());
        QVERIFY(ini.contains("NumberOfRuns=1\n"));
        QVERIFY(ini.contains(QByteArray("fav1=" + home_.path().toUtf8() + "\n")));
        // The file already holds 1 from the first start, while the count in memory is 2, which is
        // the value closing saves.
        QCOMPARE(w_->Settings().NumberOfRuns, 2);
        QVERIFY(ReadAll(home_.path() +
                        QStringLiteral("/data/applications/velmora-open-directory.desktop"))
                    .contains("Exec=env -C %f /usr/bin/velmora\n"));
        QVERIFY(
            QFileInfo::exists(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) +
                              QStringLiteral("/Velmora Home Page.desktop")));
        QCOMPARE(Action("menufav(0)")->text(), QStringLiteral("&A ") + home_.path());

        // The next start is a normal one.
        w_->close();
        // Closing saved the count of 2, and the next start reads it and counts one more, so it
        // shows no welcome.
        QVERIFY(ReadAll(Ini()).contains("NumberOfRuns=2\n"));
        prompt_ = RecordingPrompt();
        StartWindow(dir_->bytes());
        QVERIFY(prompt_.messages.isEmpty());
        QCOMPARE(w_->Settings().NumberOfRuns, 3);
    }

    void firstRunHomePageDeclined()
    {
        const QString link = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) +
                             QStringLiteral("/Velmora Home Page.desktop");
        // The desktop link is removed first so its absence afterwards shows the declined question
        // created nothing.
        QFile::remove(link);
        w_.reset();
        dir_ = std::make_unique<TempDir>();
        prompt_ = RecordingPrompt();
        // The queued false answers the one home-page question with No; no settings file exists
        // after cleanup, so this start is a first run.
        prompt_.questionAnswers << false;
        StartWindow(dir_->bytes());
        QCOMPARE(prompt_.questions.size(), 1);
        QVERIFY(!QFileInfo::exists(link));
    }

    void normalStartJournalLabelsAndPlace()
    {
        // Stored positions are 15 times pixels: left=1500 and top=-3000 place the window at (100,
        // -200); a blank "batch" value counts as no batch file.
        Open({"a"}, "[Param]\nLastUseDate=1/1/24\nNumberOfRuns=5\nLogFile=/tmp/x.log\n"
                    "batch=  \nCenterOrSave=2\nleft=1500\ntop=-3000\n");
        QVERIFY(prompt_.messages.isEmpty());
        QCOMPARE(w_->Settings().NumberOfRuns, 6);
        QCOMPARE(Get<QLabel>("etat2")->text(), QStringLiteral("Log file active"));
        QCOMPARE(Get<QLabel>("etat3")->text(), QStringLiteral("Batch file not active"));
        // The stored place is used as is, even above the screen's top, since CenterOrSave=2 asks
        // for the saved place.
        QCOMPARE(w_->pos(), QPoint(100, -200));

        // Exit keeps the position loaded at start-up; closing the window records it.
        w_->move(300, 40);
        Action("mend")->trigger();
        QByteArray ini = ReadAll(Ini());
        // Exit from the menu writes the position read at start (1500) and not the window's new
        // place.
        QVERIFY(ini.contains("left=1500\n"));
        QVERIFY(ini.contains("NumberOfRuns=6\n"));
        prompt_ = RecordingPrompt();
        StartWindow(dir_->bytes());
        w_->move(300, 40);
        w_->close();
        ini = ReadAll(Ini());
        // Closing the window records where it is: (300, 40) times 15 is 4500 and 600.
        QVERIFY(ini.contains("left=4500\n"));
        QVERIFY(ini.contains("top=600\n"));
    }

    void badSettings_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("folderBlocked");
        QTest::addColumn<int>("startMessages");
        QTest::addColumn<bool>("firstRun");
        QTest::addColumn<bool>("hiddenListed");
        // Values that do not convert fall back to defaults without any message; "hidden=perhaps"
        // still lists hidden files.
        QTest::newRow("values that do not convert")
            << QByteArray("[Param]\nLastUseDate=1/1/24\nhidden=perhaps\nCenterOrSave=x\n"
                          "NumberOfRuns=many\nleft=\n")
            << false << 0 << false << true;
        // A file without the Param group counts as a first run: two messages and the home-page
        // question.
        QTest::newRow("missing group")
            << QByteArray("[General]\nfoo=1\n") << false << 2 << true << true;
        QTest::newRow("hidden off") << QByteArray("[Param]\nLastUseDate=1/1/24\nhidden=False\n")
                                    << false << 0 << false << false;
        // "dir" makes the settings path a directory, so the file cannot be read: one message, and
        // no first-run question.
        QTest::newRow("unreadable file") << QByteArray("dir") << false << 1 << false << true;
        // A file standing where the config folder should be blocks saving: three messages at
        // start, and it counts as a first run.
        QTest::newRow("config folder not writable") << QByteArray() << true << 3 << true << true;
    }
    void badSettings()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, folderBlocked);
        QFETCH(int, startMessages);
        QFETCH(bool, firstRun);
        QFETCH(bool, hiddenListed);
        w_.reset();
        dir_ = std::make_unique<TempDir>();
        // A hidden file and a plain one, so the "hidden" setting shows in whether ".hidden" is
        // listed.
        QVERIFY(WriteFile(Join(dir_->bytes(), ".hidden"), "h"));
        QVERIFY(WriteFile(Join(dir_->bytes(), "seen"), "s"));
        QDir().mkpath(home_.path() + QStringLiteral("/config"));
        // A blocked folder takes precedence over the settings text; "dir" creates a directory at
        // the settings path; an empty settings array writes nothing.
        if (folderBlocked)
            QVERIFY(WriteFile(QFile::encodeName(home_.path() + QStringLiteral("/config/Velmora")),
                              "a file where the folder should be"));
        else if (settings == "dir")
            QVERIFY(QDir().mkpath(Ini()));
        else if (!settings.isEmpty())
            WriteSettings(settings);
        prompt_ = RecordingPrompt();
        StartWindow(dir_->bytes());

        QCOMPARE(prompt_.messages.size(), startMessages);
        QCOMPARE(!prompt_.questions.isEmpty(), firstRun);
        QCOMPARE(Listed().contains(QStringLiteral(".hidden")), hiddenListed);
        // Every row ends with the default left position 510 and CenterOrSave 1, whatever was in or
        // missing from the file.
        QCOMPARE(w_->Settings().left, 510);
        QCOMPARE(w_->Settings().CenterOrSave, qint16(1));

        // Closing tells of a failed save only when nothing was said of it yet.
        const qsizetype before = prompt_.messages.size();
        w_->close();
        // Closing adds no message in any row: a save failure already reported at start is not
        // reported again.
        QCOMPARE(prompt_.messages.size(), before);
        if (folderBlocked)
            QCOMPARE(prompt_.messages.filter(QStringLiteral("could not save")).size(), 1);
        // The blocking file is removed here, since cleanup only removes directories.
        QFile::remove(home_.path() + QStringLiteral("/config/Velmora"));
    }

    void startDirectoryFallsBackToHome_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("missing") << QByteArray("/nonexistent/velmora/dir");
        QTest::newRow("a file") << QByteArray("file");
    }
    void startDirectoryFallsBackToHome()
    {
        QFETCH(QByteArray, start);
        Open({"file"});
        // One row starts in a folder that does not exist, the other in a path that is a plain
        // file.
        const QByteArray path = start == "file" ? Join(dir_->bytes(), "file") : start;
        prompt_ = RecordingPrompt();
        StartWindow(path);
        // Either way the window starts in the user's home, encoded as file-system bytes, and says
        // nothing.
        QCOMPARE(w_->CurrentDirectory(), QFile::encodeName(QDir::homePath()));
        QVERIFY(prompt_.messages.isEmpty());
    }

    // The directory shown disappears: the list moves up to what is left, with a message.
    void shownDirectoryRemoved()
    {
        Open({"a"});
        TempDir other;
        const QByteArray sub = Join(other.bytes(), "gone");
        QVERIFY(QDir().mkdir(QString::fromUtf8(sub)));
        QVERIFY(w_->SetDirectory(sub));
        // The folder is removed after the window moved into it, so the refresh finds it gone.
        QVERIFY(QDir().rmdir(QString::fromUtf8(sub)));
        // Refreshing moves up to the parent that still exists and shows one message.
        w_->RefreshAll();
        QCOMPARE(w_->CurrentDirectory(), other.bytes());
        QCOMPARE(prompt_.messages.size(), 1);
    }

    // Set VELMORA_UI_BENCH_FILES=100000 to time a large directory.
    void largeDirectory()
    {
        // The count comes from the environment; 0 or unset skips the test so normal runs stay
        // fast.
        const int n = int(fixtures::EnvNumber("VELMORA_UI_BENCH_FILES", 0));
        if (n == 0)
            QSKIP("set VELMORA_UI_BENCH_FILES to time a large directory");
        TempDir big;
        for (int i = 0; i < n; ++i)
            QVERIFY(WriteFile(Join(big.bytes(), "file" + QByteArray::number(i) + ".txt"), ""));
        Open({"a"});
        ChooseActions(QStringLiteral("Upper Case"), QStringLiteral("Lower Case"));
        QElapsedTimer t;
        t.start();
        QVERIFY(w_->SetDirectory(big.bytes()));
        QCoreApplication::processEvents();
        qInfo("listing %d files: %lld ms", n, t.restart());
        Click("Command1");
        QCoreApplication::processEvents();
        qInfo("Select All: %lld ms", t.restart());
        Click("Command4");
        // Step, as called here, runs with no answer queued in the prompt.
        Click("Command9"); // step 2
        QCoreApplication::processEvents();
        qInfo("Invert and Step 2: %lld ms", t.restart());
        Click("Command1");
        t.restart();
        Click("Command6");
        qInfo("Preview of all: %lld ms", t.restart());
        QCOMPARE(PreviewLines().size(), n);
        // The longest time without a turn of the event loop during a Start of all.
        QTimer beat;
        beat.setInterval(5);
        QElapsedTimer sinceBeat;
        qint64 longest = 0;
        // Each timer tick records the gap since the last one; the longest gap is how long the
        // event loop went unturned during the Start.
        connect(&beat, &QTimer::timeout, this,
                [&]() { longest = std::max(longest, sinceBeat.restart()); });
        Click("Command1");
        beat.start();
        sinceBeat.start();
        t.restart();
        ClickNoWait("Command3");
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 120000);
        qInfo("Start of all: %lld ms, longest without repainting: %lld ms", t.restart(), longest);
        QCOMPARE(Panel(1), QStringLiteral("Ok"));

        // Escape half a second into a Start of all: how long until the run has stopped.
        ChooseActions(QStringLiteral("Lower Case"), QStringLiteral("Upper Case"));
        Click("Command1");
        QElapsedTimer sinceEscape;
        // Escape is sent half a second into the run, and the timer for how long the stop takes
        // begins just before it.
        QTimer::singleShot(500, this, [&]() {
            sinceEscape.start();
            QTest::keyRelease(File1(), Qt::Key_Escape);
        });
        ClickNoWait("Command3");
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 60000);
        qInfo("Escape stopped the run after %lld ms (panel 2: %s)", sinceEscape.elapsed(),
              qPrintable(Panel(2)));
        // A run stopped by Escape must not report "Ok", so the stop took effect before all names
        // were done.
        QVERIFY(Panel(1) != QLatin1String("Ok"));
    }
};

// Builds the application the tests need and runs every private slot as a test, with initTestCase
// first and cleanup after each.
QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
