// What the file list and the Preview show of each new name at a glance: a mark that the
// selection does not hide, the whole reason, the room the window has, the order by date taken.
#include "support/Fixtures.h"
#include "support/MetaFixtures.h"
#include "support/PrivateHome.h"
#include "support/RecordingPrompt.h"
#include "support/WindowFixture.h"
#include "ui/FileListModel.h"
#include "ui/MainWindow.h"
#include "ui/NameMarks.h"
#include "ui/Translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>
#include <functional>
#include <memory>

using fixtures::Join;

namespace {

// Pixels of `image` within a small distance of `colour`.
int CountNear(const QImage& image, const QColor& colour)
{
    // Counts a pixel when the sum of its red, green and blue differences from `colour` is at most
    // 12; alpha is ignored. For example, (0x9c, 0x97, 0x99) against (0x99, 0x99, 0x99) gives 3 + 2
    // + 0 = 5 and counts.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <=
                12)
                ++count;
        }
    return count;
}

QImage CellImage(QTreeView* view, const QModelIndex& index)
{
    // Scrolls first so the cell lies inside the viewport; the grab takes only the viewport's
    // pixels within the cell's rectangle.
    view->scrollTo(index);
    return view->viewport()->grab(view->visualRect(index)).toImage();
}

} // namespace

class TestListMarks : public QObject
{
    Q_OBJECT

private:
    WindowFixture fx_;
    // Alias for the fixture's window, so the tests and cleanup() can use and reset it directly.
    std::unique_ptr<MainWindow>& w_ = fx_.window;

    // Builds the folder of `files`, then lets `prepare` add files in that folder's path. It writes
    // the settings file with a LastUseDate plus `moreSettings`, then starts the window on the
    // folder. The prompt recorder is replaced before the window starts, so it holds nothing from
    // an earlier test.
    void Open(const QList<QByteArray>& files, const QByteArray& moreSettings = {},
              const std::function<bool(const QByteArray&)>& prepare = {})
    {
        QVERIFY(fx_.MakeFolder(files));
        if (prepare)
            QVERIFY(prepare(fx_.folder->bytes()));
        QVERIFY(fx_.WriteSettings("[Param]\nLastUseDate=1/1/24\n" + moreSettings));
        fx_.prompt = RecordingPrompt();
        fx_.StartWindow(fx_.folder->bytes());
    }
    QTreeView* File1() { return w_->findChild<QTreeView*>(QStringLiteral("File1")); }
    FileListModel* Model() { return qobject_cast<FileListModel*>(File1()->model()); }
    // Polls for up to 20 seconds until the planner is no longer busy. New names, marks and
    // selections are read only after this.
    void WaitForPlan() { QTRY_VERIFY_WITH_TIMEOUT(!w_->Planner().Busy(), 20000); }
    // Adds each row to the selection without clearing what is already selected.
    void Select(const QList<int>& rows)
    {
        for (const int row : rows)
            File1()->selectionModel()->select(
                Model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // "Combo1=Upper Case" chooses, "Text6=a" types, "Option1(1)" or "Check3" clicks.
    void Do(const QString& step)
    {
        // With no '=', the whole step is the object name. Then `value` is step.mid(0), the whole
        // step, and a button ignores it. "Text6=a" gives eq = 5, the name "Text6" and the value
        // "a".
        const qsizetype eq = step.indexOf(QLatin1Char('='));
        QWidget* w = w_->findChild<QWidget*>(eq < 0 ? step : step.left(eq));
        QVERIFY2(w, qPrintable(step));
        const QString value = step.mid(eq + 1);
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // findText gives -1 for an unknown entry, which leaves the current text empty, so the
            // comparison below catches a misspelt choice. Widgets that are not combos, line edits
            // or buttons are left untouched.
            combo->setCurrentIndex(combo->findText(value));
            QCOMPARE(combo->currentText(), value);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setText(value);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->click();
        }
    }
    // F2 on `row` (or a double click on its new name), `text`, Enter.
    bool TypeNewName(int row, const QString& text, bool doubleClick)
    {
        return WindowFixture::TypeNewName(File1(), row, text, doubleClick);
    }
    QList<QByteArray> Column()
    {
        // One line per file, such as "a.txt  => A.txt": the raw name, two spaces, "=>", a space
        // and the new name.
        QList<QByteArray> lines;
        for (int row = 0; row < Model()->Count(); ++row)
            lines << Model()->Raw(row) + "  => " + Model()->NewName(row).toUtf8();
        return lines;
    }
    QTreeView* PreviewList()
    {
        // Returns nullptr while no widget named "preview" exists.
        auto* preview = w_->findChild<QWidget*>(QStringLiteral("preview"));
        return preview ? preview->findChild<QTreeView*>(QStringLiteral("listPreview")) : nullptr;
    }

private slots:
    void initTestCase()
    {
        // Every test runs with the fixture's own home directory, which must exist first.
        QVERIFY(fx_.home.isValid());
        UsePrivateHome(fx_.home.path());
    }
    // Destroys the window after each test so the next Open starts a new one.
    void cleanup() { w_.reset(); }

    // Each mark shows its colour on a selected row of the list, where the highlight covers
    // the text's colour, and on a plain and a selected row of the Preview; the list's tooltip,
    // the status bar (current file) and the Preview's note give the reason whole.
    void marksShowThroughTheSelection_data()
    {
        QTest::addColumn<QList<QByteArray>>("files");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("steps"); // "typed=TEXT" types over the first selected
        QTest::addColumn<int>("mark");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("previewed");
        // The column "previewed" tells whether the row also checks the Preview; the typed and
        // refused cases stop after the status bar.
        const QList<QByteArray> ab{"a.txt", "b.txt"};
        QTest::newRow("unchanged")
            << ab << QList<int>{0} << QStringList{} << int(NameMark::Unchanged)
            << QColor(0x99, 0x99, 0x99) << "Unchanged: the rules give the name it has" << true;
        QTest::newRow("taken, a free name")
            << QList<QByteArray>{"A.txt", "a.txt"} << QList<int>{1}
            << QStringList{"Combo1=Upper Case"} << int(NameMark::Taken) << QColor(0xe6, 0x9f, 0x00)
            << "A.txt is taken: the file gets the next free name" << true;
        // Option1(1) together with 260 typed characters gives a new name over 255 bytes, so the
        // file keeps its name.
        QTest::newRow("kept") << ab << QList<int>{0}
                              << QStringList{"Option1(1)", "Text14=" + QString(260, u'x')}
                              << int(NameMark::Kept) << QColor(0xd5, 0x5e, 0x00)
                              << "Keeps its name: the new name is 265 bytes long, more than 255"
                              << true;
        QTest::newRow("hidden") << ab << QList<int>{0}
                                << QStringList{"Combo1=Free form", "txtlang=.<curprefix>"}
                                << int(NameMark::Hidden) << QColor(0xcc, 0x79, 0xa7)
                                << "Hidden: the new name begins with \".\"" << true;
        // Two rows are selected so that typing over row 0 happens while another file stays
        // selected.
        QTest::newRow("typed by hand")
            << ab << QList<int>{0, 1} << QStringList{"typed=zeta.md"} << int(NameMark::Typed)
            << QColor(0x00, 0x72, 0xb2)
            << "Typed by hand: the rules do not name this file until they change. An empty "
               "name gives the rules' name back."
            << false;
        QTest::newRow("refused rules")
            << ab << QList<int>{0} << QStringList{"Combo1=Free form", "txtlang=<foo>"}
            << int(NameMark::Refused) << QColor(0xd5, 0x5e, 0x00)
            << "Error, <FOO> is not a valid command !" << false;
    }
    void marksShowThroughTheSelection()
    {
        QFETCH(QList<QByteArray>, files);
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, steps);
        QFETCH(int, mark);
        QFETCH(QColor, colour);
        QFETCH(QString, note);
        QFETCH(bool, previewed);
        Open(files);
        Select(selected);
        // Only the first selected row is typed over and checked.
        const int row = selected.first();
        for (const QString& step : steps) {
            if (step.startsWith(QLatin1String("typed="))) {
                // The plan finishes before typing, so the typed name is not applied while the
                // planner is still busy. "typed=" is six characters, so mid(6) is the text to
                // type.
                WaitForPlan();
                QVERIFY(TypeNewName(row, step.mid(6), false));
            } else {
                Do(step);
            }
        }
        WaitForPlan();
        QCOMPARE(int(Model()->NewNameMark(row)), mark);
        const QModelIndex cell = Model()->index(row, FileListModel::NewNameColumn);
        // The row must still be selected, so the pixel count below really looks through the
        // highlight.
        QVERIFY(File1()->selectionModel()->isRowSelected(row, {}));
        // At least 8 pixels near the mark's colour must appear inside the new-name cell.
        QVERIFY2(CountNear(CellImage(File1(), cell), colour) >= 8, "no mark on a selected row");
        // The tooltip may begin with other text; only its end must be the whole note.
        QVERIFY2(cell.data(Qt::ToolTipRole).toString().endsWith(note),
                 qPrintable(cell.data(Qt::ToolTipRole).toString()));
        // NoUpdate moves the current index without touching the selection. The status bar panel
        // then shows the current file's note, which may come later, hence the retry.
        File1()->selectionModel()->setCurrentIndex(Model()->index(row, 0),
                                                   QItemSelectionModel::NoUpdate);
        QTRY_COMPARE(w_->findChild<QLabel*>(QStringLiteral("Panels(1)"))->text(), note);
        if (!previewed)
            return;

        // Command6 opens the Preview, and the list is read once the window is no longer running.
        // The Preview here holds one row, with the new name in column 1 and the note in column 2.
        QTest::mouseClick(w_->findChild<QWidget*>(QStringLiteral("Command6")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 20000);
        QTreeView* list = PreviewList();
        QVERIFY(list);
        QCOMPARE(list->model()->rowCount(), 1);
        const QModelIndex newName = list->model()->index(0, 1);
        const QModelIndex noteCell = list->model()->index(0, 2);
        QCOMPARE(noteCell.data().toString(), note);
        // Whole: the column is as wide as its text.
        QVERIFY(list->columnWidth(2) > list->fontMetrics().horizontalAdvance(note));
        QVERIFY2(CountNear(CellImage(list, newName), colour) >= 8, "no mark on a plain row");
        // The same cell is checked again once selected, to show that the mark survives the
        // Preview's highlight too.
        list->selectionModel()->select(newName,
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY2(CountNear(CellImage(list, newName), colour) >= 8, "no mark on a selected row");
    }

    // Without their colours (a reader who does not tell red from green), the marks still
    // differ by their shapes.
    void marksDifferByShape()
    {
        QList<QImage> shapes;
        for (int m = 1; m < kNameMarkCount; ++m) {
            const QImage image = MarkIcon(NameMark(m)).pixmap(16, 16).toImage();
            QVERIFY(!image.isNull());
            shapes << image.convertToFormat(QImage::Format_Grayscale8);
        }
        for (int a = 0; a < shapes.size(); ++a)
            for (int b = a + 1; b < shapes.size(); ++b)
                QVERIFY2(shapes.at(a) != shapes.at(b),
                         qPrintable(QStringLiteral("%1 and %2 alike").arg(a + 1).arg(b + 1)));
        QVERIFY(MarkIcon(NameMark::None).isNull());
    }

    // At 1280 x 900 the rule
    // editor grows: the command list shows 20 commands and more, each whole, and the help its
    // whole text. The pane of details then takes its width from the rule editor, not from the
    // file list.
    void roomIsUsed()
    {
        Open({"a.txt"});
        Do(QStringLiteral("Combo1=Free form"));
        auto* list = w_->findChild<QListWidget*>(QStringLiteral("listcmd"));
        auto* help = w_->findChild<QLabel*>(QStringLiteral("langhlp"));
        QVERIFY(list && help);
        // The list's size at the form's starting size, so the growth after resizing can be
        // checked.
        const QSize formList = list->size();

        w_->resize(1280, 900);
        QTRY_COMPARE(w_->size(), QSize(1280, 900));
        QTRY_VERIFY(list->height() > formList.height());
        // Integer division gives the number of whole rows visible, e.g. a 500-pixel viewport with
        // 24-pixel rows gives 20. The message lists the heights of the list and its containers to
        // show where the room went.
        const int rows = list->viewport()->height() / list->sizeHintForRow(0);
        QVERIFY2(rows >= 20,
                 qPrintable(QStringLiteral("%1 rows, list %2, frame %3, panel %4, host %5")
                                .arg(rows)
                                .arg(list->height())
                                .arg(w_->findChild<QWidget*>(QStringLiteral("Frame1"))->height())
                                .arg(w_->findChild<QWidget*>(QStringLiteral("panelcmd"))->height())
                                .arg(w_->findChild<QWidget*>(QStringLiteral("host"))->height())));
        // No horizontal scroll bar means that even the longest command fits the list's width.
        QVERIFY2(!list->horizontalScrollBar()->isVisible(),
                 qPrintable(QStringLiteral("list %1 wide, its longest command %2")
                                .arg(list->width())
                                .arg(list->sizeHintForColumn(0))));
        // Every command's help whole, the longest among them.
        for (int i = 0; i < list->count(); ++i) {
            // Choosing each command in turn changes the help text. Its label must be at least as
            // tall as that text needs at its width, or the text would be cut.
            list->setCurrentRow(i);
            QVERIFY2(help->height() >= help->heightForWidth(help->width()),
                     qPrintable(list->item(i)->text()));
        }
        QVERIFY(!list->findItems(QStringLiteral("<taken>"), Qt::MatchExactly).isEmpty());

        // The rule editor leaves height to spare: the pane goes there, the list keeps its width.
        Do(QStringLiteral("Combo1=Upper Case"));
        const int listWidth = File1()->width();
        w_->findChild<QAction*>(QStringLiteral("mdetails"))->trigger();
        auto* details = w_->findChild<QWidget*>(QStringLiteral("DetailsPane"));
        // The pane must show with more than 200 pixels of height, and the file list must not lose
        // width for it.
        QTRY_VERIFY(details->isVisible() && details->height() > 200);
        QTRY_VERIFY2(File1()->width() >= listWidth,
                     qPrintable(QStringLiteral("%1 < %2").arg(File1()->width()).arg(listWidth)));
        auto* frame1 = w_->findChild<QWidget*>(QStringLiteral("Frame1"));
        // At this size the pane starts at or right of Frame1's left edge. At the minimum size hint
        // it moves left of Frame1.
        QVERIFY(details->mapTo(w_.get(), QPoint()).x() >= frame1->mapTo(w_.get(), QPoint()).x());
        // At the form's size it stands beside the file list, as it did.
        w_->resize(w_->minimumSizeHint());
        QTRY_VERIFY(details->mapTo(w_.get(), QPoint()).x() < frame1->mapTo(w_.get(), QPoint()).x());
        QVERIFY(details->isVisible());
    }

    // Typing a name keeps the selection: the other files keep their new names.
    void typingKeepsTheSelection_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("F2") << false;
        QTest::newRow("double click") << true;
    }
    void typingKeepsTheSelection()
    {
        QFETCH(bool, doubleClick);
        Open({"a.txt", "b.txt", "c.txt"});
        // Command1 selects the files. The count of three checked after typing relies on it.
        QTest::mouseClick(w_->findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton);
        Do(QStringLiteral("Combo1=Upper Case"));
        WaitForPlan();
        QVERIFY(TypeNewName(1, QStringLiteral("zeta.md"), doubleClick));
        WaitForPlan();
        QCOMPARE(File1()->selectionModel()->selectedRows().size(), 3);
        // Only row 1 takes the typed name; the other two keep their Upper Case names.
        QCOMPARE(Column(),
                 QList<QByteArray>({"a.txt  => A.txt", "b.txt  => zeta.md", "c.txt  => C.txt"}));
        // A single click on a selected new name still selects that file alone.
        const QPoint at =
            File1()->visualRect(Model()->index(2, FileListModel::NewNameColumn)).center();
        // A click on the new-name cell of a row that is already selected leaves only that row
        // selected.
        QTest::mouseClick(File1()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTRY_COMPARE(File1()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(File1()->selectionModel()->selectedRows().first().row(), 2);
    }

    // The "Date taken" column (View menu, off at first, kept in the settings) orders the list,
    // files without a date last either way, and the counters follow; the New name header
    // offers no order.
    void dateTakenOrdersTheCounters_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<QByteArray>>("column");
        // The files hold dates with b in 2019, d in 2020, a in 2021, and c none. Ascending gives
        // b, d, a, c and descending gives a, d, b, c, so c comes last in both orders.
        QTest::newRow("oldest first") << int(Qt::AscendingOrder)
                                      << QList<QByteArray>{"b.jpg  => 1.jpg", "d.jpg  => 2.jpg",
                                                           "a.jpg  => 3.jpg", "c.jpg  => 4.jpg"};
        QTest::newRow("newest first") << int(Qt::DescendingOrder)
                                      << QList<QByteArray>{"a.jpg  => 1.jpg", "d.jpg  => 2.jpg",
                                                           "b.jpg  => 3.jpg", "c.jpg  => 4.jpg"};
    }
    void dateTakenOrdersTheCounters()
    {
        QFETCH(int, order);
        QFETCH(QList<QByteArray>, column);
        Open({}, {}, [](const QByteArray& dir) {
            const QList<QPair<QByteArray, QByteArray>> photos = {{"a.jpg", "2021:05:01 10:00:00"},
                                                                 {"b.jpg", "2019:01:02 08:30:00"},
                                                                 {"c.jpg", ""},
                                                                 {"d.jpg", "2020:07:14 18:45:10"}};
            for (const auto& [name, taken] : photos) {
                metafixtures::ImageValues values;
                if (!taken.isEmpty())
                    values.exif << qMakePair(QByteArray("Exif.Photo.DateTimeOriginal"), taken);
                if (!metafixtures::WriteJpeg(Join(dir, name), values))
                    return false;
            }
            return true;
        });
        auto* taken = w_->findChild<QAction*>(QStringLiteral("mtaken"));
        QVERIFY(taken && taken->isCheckable() && !taken->isChecked());
        QVERIFY(File1()->isColumnHidden(FileListModel::TakenColumn));
        taken->trigger();
        QVERIFY(!File1()->isColumnHidden(FileListModel::TakenColumn));
        // Row 3 is d.jpg, in name order before any sort. Its 2020:07:14 18:45:10 shows in the
        // short US form without seconds, and c.jpg's cell is empty.
        QCOMPARE(Model()->index(3, FileListModel::TakenColumn).data().toString(),
                 QStringLiteral("7/14/20 6:45 PM"));
        QCOMPARE(Model()->index(2, FileListModel::TakenColumn).data().toString(), QString());

        // These steps make the new names a counter that starts at 1, as the expected 1.jpg to
        // 4.jpg show.
        QTest::mouseClick(w_->findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton);
        Do(QStringLiteral("Check3"));
        Do(QStringLiteral("Text5=1"));
        Do(QStringLiteral("Option3(2)"));
        // Setting the sort indicator on the Date taken column sorts the list, and the counters
        // then follow the new order.
        File1()->header()->setSortIndicator(FileListModel::TakenColumn, Qt::SortOrder(order));
        WaitForPlan();
        QCOMPARE(Column(), column);
        // The New name header leaves the order, and its arrow, as they are.
        File1()->header()->setSortIndicator(FileListModel::NewNameColumn, Qt::AscendingOrder);
        QCOMPARE(File1()->header()->sortIndicatorSection(), int(FileListModel::TakenColumn));
        QCOMPARE(File1()->header()->sortIndicatorOrder(), Qt::SortOrder(order));
        WaitForPlan();
        QCOMPARE(Column(), column);

        // Kept for the next start.
        w_->close();
        fx_.StartWindow(fx_.folder->bytes());
        QVERIFY(w_->findChild<QAction*>(QStringLiteral("mtaken"))->isChecked());
        QVERIFY(!File1()->isColumnHidden(FileListModel::TakenColumn));
    }

    // For a person's eyes: VELMORA_SCREENSHOTS=folder saves the window on a folder of photos,
    // a song and a document, at the form's size, at 1280 x 900 and as large as the screen,
    // the details pane off and on, in the desktop's language; under X the whole screen too.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        // Skipped unless the variable names a folder for the images.
        if (folder.isEmpty())
            QSKIP("VELMORA_SCREENSHOTS not set");
        // The tests pin the locale: here it is the one asked for.
        const QString language = qEnvironmentVariable("LANGUAGE", QStringLiteral("en"));
        const QLocale locale(language);
        QLocale::setDefault(locale);
        const Translations translations(locale);
        Open({}, {}, [](const QByteArray& dir) {
            const QList<QPair<QByteArray, QByteArray>> photos = {
                {"IMG_20240612_101500.jpg", "2024:06:12 10:15:00"},
                {"IMG_20240612_101500_1.jpg", "2024:06:12 10:15:00"},
                {"DSC_0042.JPG", "2023:08:01 18:02:11"},
                {"2023-08-01_180311.jpg", "2023:08:01 18:03:11"},
                {"PXL_20240101_120000000.jpg", ""},
                {"Holiday on the beach at sunset with the whole family, Brittany, summer "
                 "2024.jpg",
                 "2024:07:21 21:40:05"}};
            for (const auto& [name, taken] : photos) {
                metafixtures::ImageValues values;
                if (!taken.isEmpty())
                    values.exif << qMakePair(QByteArray("Exif.Photo.DateTimeOriginal"), taken);
                if (!metafixtures::WriteJpeg(Join(dir, name), values))
                    return false;
            }
            return fixtures::WriteFile(Join(dir, "song.mp3"), metafixtures::PlainMp3(2)) &&
                   fixtures::WriteFile(Join(dir, "report.pdf"), metafixtures::Pdf(1, {}));
        });
        QTest::mouseClick(w_->findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton);
        auto* combo1 = w_->findChild<QComboBox*>(QStringLiteral("Combo1"));
        // The Free form entry is found by its data rather than by its text, because its text
        // changes with the language.
        combo1->setCurrentIndex(combo1->findData(int(PrefixFreeForm)));
        Do(QStringLiteral("txtlang=<taken:yyyy-MM-dd_HHmmss>.<curext>"));
        WaitForPlan();
        // song.mp3 gets a typed name so that the images include a typed mark.
        const int song = Model()->FindName("song.mp3");
        QVERIFY(TypeNewName(song, QStringLiteral("cover.mp3"), false));
        WaitForPlan();
        auto* list = w_->findChild<QListWidget*>(QStringLiteral("listcmd"));
        // Choosing the <taken> command puts its help into the images.
        list->setCurrentItem(list->findItems(QStringLiteral("<taken>"), Qt::MatchExactly).first());
        // The dateless photo is made current without changing the selection, so the status bar
        // shows its reason. If the name is not found, an invalid index is used.
        File1()->selectionModel()->setCurrentIndex(
            Model()->FindName("PXL_20240101_120000000.jpg") >= 0
                ? Model()->index(Model()->FindName("PXL_20240101_120000000.jpg"), 0)
                : QModelIndex(),
            QItemSelectionModel::NoUpdate);
        // Saves the window as folder/language-name.png. Under X it also runs the external "import"
        // command to capture the whole screen as screen-language-name.png.
        const auto save = [&](const QString& name) {
            QTest::qWait(300); // for a person's eyes only: the screen settles
            QVERIFY(w_->grab().save(folder + QLatin1Char('/') + language + QLatin1Char('-') + name +
                                    QStringLiteral(".png")));
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                QProcess::execute(QStringLiteral("import"),
                                  {QStringLiteral("-window"), QStringLiteral("root"),
                                   folder + QStringLiteral("/screen-") + language +
                                       QLatin1Char('-') + name + QStringLiteral(".png")});
        };
        w_->move(0, 0);
        save(QStringLiteral("form"));
        w_->resize(1280, 900 - 30);
        save(QStringLiteral("1280x900"));
        w_->findChild<QAction*>(QStringLiteral("mdetails"))->trigger();
        save(QStringLiteral("1280x900-details"));
        const QRect screen = w_->screen()->availableGeometry();
        w_->setGeometry(screen);
        save(QStringLiteral("max-details"));
        // The details pane is turned off, the window is shrunk to its minimum size hint, and the
        // pane is turned on again, so "form-details" shows the pane at the form's size.
        w_->findChild<QAction*>(QStringLiteral("mdetails"))->trigger();
        w_->resize(w_->minimumSizeHint());
        w_->findChild<QAction*>(QStringLiteral("mdetails"))->trigger();
        save(QStringLiteral("form-details"));
        // The Preview is opened last and saved on its own once the window stops running.
        QTest::mouseClick(w_->findChild<QWidget*>(QStringLiteral("Command6")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w_->Running(), 20000);
        auto* preview = w_->findChild<QWidget*>(QStringLiteral("preview"));
        QTest::qWait(300);
        QVERIFY(preview->grab().save(folder + QLatin1Char('/') + language +
                                     QStringLiteral("-preview.png")));
    }
};

QTEST_MAIN(TestListMarks)
#include "TestListMarks.moc"
