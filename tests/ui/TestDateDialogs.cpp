// The month calendar, the time picker, the file date and time dialog and the attributes
// dialog, driven by objectName; and a run that applies what they chose.
#include "run/RunEngine.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompt.h"
#include "support/RuleBuilders.h"
#include "support/RunDriver.h"
#include "ui/AttributesDialog.h"
#include "ui/CalendarDialog.h"
#include "ui/FileTimesDialog.h"
#include "ui/TimeDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <ctime>
#include <sys/stat.h>

namespace {

// Finds a push button or a check box by object name. A wrong name stops the whole run with qFatal
// rather than crashing later on a null pointer.
QAbstractButton* Button(QWidget* dialog, const char* name)
{
    auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!button)
        qFatal("no button %s", name);
    return button;
}

// A check box answers a click on its box or caption, not anywhere in its row.
void Click(QAbstractButton* button)
{
    const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
    // For a check box the click goes 6 pixels from the left at mid height, inside the indicator.
    // Other buttons get the default point, which QTest places at the widget's centre.
    QTest::mouseClick(button, Qt::LeftButton, {},
                      check ? QPoint(6, button->height() / 2) : QPoint());
}

void Click(QWidget* dialog, const char* name)
{
    Click(Button(dialog, name));
}

QString LabelText(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// Runs `act` on the modal dialog as soon as it is shown, so that exec() never waits for a user.
void WhenModal(std::function<void(QWidget*)> act)
{
    // This must be called before the call that opens the dialog. exec() blocks, and only its event
    // loop fires this timer, every 10 ms.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        // On the first ticks exec() may not have shown the dialog yet, so the timer keeps polling
        // until a visible modal widget exists.
        if (!modal || !modal->isVisible())
            return;
        // The timer is stopped and scheduled for deletion before act runs, so the action runs once
        // even if act spins the event loop.
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

// A double click as the window system delivers it: press, release, press, double click, release.
void DoubleClickAt(QWidget* widget, QPoint pos)
{
    QWidget* window = widget->window();
    // The event goes to the window handle at the position mapped into the window. Qt's
    // window-system path then builds the full event sequence, rather than sending a lone
    // double-click to the widget.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, pos));
}

struct stat Lstat(const QByteArray& path)
{
    // The struct is zero-filled and lstat's result is ignored, so a failed call returns all zeros.
    // lstat describes a symbolic link itself, not its target.
    struct stat st = {};
    ::lstat(path.constData(), &st);
    return st;
}

} // namespace

class TestDateDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The US English locale fixes the month captions ("February 2024") and the M/d/yyyy dates
        // in the labels. TZ=UTC with tzset makes local times equal UTC, which the expected seconds
        // in runAppliesTheChoices rely on.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qputenv("TZ", "UTC");
        tzset();
    }

    void calendarKeys_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("month");
        QTest::newRow("Page Down on 31 January")
            << QDate(2023, 1, 31) << int(Qt::Key_PageDown) << QDate(2023, 2, 28) << "February 2023";
        QTest::newRow("Page Down on 31 January, leap year")
            << QDate(2024, 1, 31) << int(Qt::Key_PageDown) << QDate(2024, 2, 29) << "February 2024";
        QTest::newRow("Page Up on 31 March, leap year")
            << QDate(2024, 3, 31) << int(Qt::Key_PageUp) << QDate(2024, 2, 29) << "February 2024";
        // 1900 is divisible by 100 but not by 400, so it is not a leap year. 2000 is divisible by
        // 400, so it is.
        QTest::newRow("Page Up on 31 March 1900, not a leap year")
            << QDate(1900, 3, 31) << int(Qt::Key_PageUp) << QDate(1900, 2, 28) << "February 1900";
        QTest::newRow("Page Up on 31 March 2000, a leap year")
            << QDate(2000, 3, 31) << int(Qt::Key_PageUp) << QDate(2000, 2, 29) << "February 2000";
        // Down moves one week: 28 April plus 7 days is 5 May, across the end of a 30-day month.
        QTest::newRow("Down on the 28th of a 30-day month")
            << QDate(2024, 4, 28) << int(Qt::Key_Down) << QDate(2024, 5, 5) << "May 2024";
        // Up moves back one week: 3 March minus 7 days is 25 February 2024.
        QTest::newRow("Up into the month before")
            << QDate(2024, 3, 3) << int(Qt::Key_Up) << QDate(2024, 2, 25) << "February 2024";
        QTest::newRow("Right to 29 February")
            << QDate(2024, 2, 28) << int(Qt::Key_Right) << QDate(2024, 2, 29) << "February 2024";
        QTest::newRow("Right from 28 February 2023")
            << QDate(2023, 2, 28) << int(Qt::Key_Right) << QDate(2023, 3, 1) << "March 2023";
        // Moving past the month shown turns the page, across a year end too, and the month label
        // follows.
        QTest::newRow("Left from the first day shown")
            << QDate(2024, 1, 1) << int(Qt::Key_Left) << QDate(2023, 12, 31) << "December 2023";
        QTest::newRow("Down from the last day shown")
            << QDate(2024, 12, 31) << int(Qt::Key_Down) << QDate(2025, 1, 7) << "January 2025";
        QTest::newRow("another key does nothing")
            << QDate(2024, 6, 15) << int(Qt::Key_A) << QDate(2024, 6, 15) << "June 2024";
    }
    void calendarKeys()
    {
        QFETCH(QDate, start);
        QFETCH(int, key);
        QFETCH(QDate, expected);
        QFETCH(QString, month);
        CalendarDialog calendar;
        calendar.SetCurrentDate(start);
        calendar.show();
        QWidget* grid = calendar.findChild<QWidget*>(QStringLiteral("picMonth"));
        QTest::keyClick(grid, Qt::Key(key));
        QCOMPARE(calendar.CurrentDate(), expected);
        QCOMPARE(LabelText(&calendar, "lblMonth"), month);
        QVERIFY(calendar.isVisible());
        // Keys only move the current date. They never choose one; only Enter or a double click
        // does, as getDate shows.
        QVERIFY(!calendar.DateChosen());
    }

    // January 2024 begins on a Monday: the first cell is blank, the 31st is cell 31.
    void calendarMouse_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QDate>("expected");
        // A cell is (y / 22) * 7 + x / 34. January 2024 starts in column 1, so cell n holds day n.
        // (5,5) is cell 0, a blank, so the date stays 15 January.
        QTest::newRow("blank cell before the first day") << QPoint(5, 5) << QDate(2024, 1, 15);
        // 39 / 34 = 1 and 5 / 22 = 0, so the point falls in cell 1, which is 1 January.
        QTest::newRow("first day") << QPoint(39, 5) << QDate(2024, 1, 1);
        // Column 107 / 34 = 3, row 93 / 22 = 4, so cell 4 * 7 + 3 = 31.
        QTest::newRow("last day") << QPoint(107, 93) << QDate(2024, 1, 31);
        // Column 4, row 4 is cell 32, past the last day, so the date is left as it was.
        QTest::newRow("blank cell after the last day") << QPoint(141, 93) << QDate(2024, 1, 15);
        QTest::newRow("last row, blank") << QPoint(5, 115) << QDate(2024, 1, 15);
        // 238 / 34 = 7, one column past the last, which ends at pixel 237.
        QTest::newRow("edge pixel beyond the last column") << QPoint(238, 5) << QDate(2024, 1, 15);
        // Column 210 / 34 = 6, row 49 / 22 = 2, so cell 20, which is 20 January.
        QTest::newRow("same month, another day") << QPoint(210, 49) << QDate(2024, 1, 20);
    }
    void calendarMouse()
    {
        QFETCH(QPoint, pos);
        QFETCH(QDate, expected);
        CalendarDialog calendar;
        calendar.SetCurrentDate(QDate(2024, 1, 15));
        calendar.show();
        // The points above are computed from these cell sizes.
        QCOMPARE(calendar.CellWidth(), 34);
        QCOMPARE(calendar.CellHeight(), 22);
        QWidget* grid = calendar.findChild<QWidget*>(QStringLiteral("picMonth"));
        QTest::mouseClick(grid, Qt::RightButton, {}, pos); // any button
        QCOMPARE(calendar.CurrentDate(), expected);
        QVERIFY(!calendar.DateChosen());
    }

    void calendarMonthLabels()
    {
        CalendarDialog calendar;
        calendar.SetCurrentDate(QDate(2024, 1, 31));
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        auto* next = calendar.findChild<QLabel*>(QStringLiteral("lblNext"));
        auto* prev = calendar.findChild<QLabel*>(QStringLiteral("lblPrev"));
        QCOMPARE(next->text(), QStringLiteral(">>"));
        QCOMPARE(prev->text(), QStringLiteral("<<"));
        QTest::mouseClick(next, Qt::LeftButton);
        // >> from 31 January clamps to 29 February, as Page Down does.
        QCOMPARE(calendar.CurrentDate(), QDate(2024, 2, 29));
        // Both presses of a double click count.
        QTest::qWait(600); // past the double-click interval, so that the next press starts anew
        DoubleClickAt(next, QPoint(5, 5));
        // Two months on: 29 February, then 29 March, then 29 April. The 29th exists in each, so no
        // clamping happens.
        QCOMPARE(calendar.CurrentDate(), QDate(2024, 4, 29));
        QTest::qWait(600);
        DoubleClickAt(prev, QPoint(5, 5));
        QCOMPARE(calendar.CurrentDate(), QDate(2024, 2, 29));
        // The month labels answer the left button only, unlike the day grid.
        QTest::mouseClick(prev, Qt::RightButton);
        QCOMPARE(calendar.CurrentDate(), QDate(2024, 2, 29));
        QCOMPARE(LabelText(&calendar, "lblMonth"), QStringLiteral("February 2024"));
    }

    void calendarBoldToday()
    {
        CalendarDialog calendar;
        const QDate today = QDate::currentDate();
        calendar.SetCurrentDate(today);
        // Today gives today's day number. One month later, or the same month a year earlier, gives
        // 0, so month and year must both match.
        QCOMPARE(calendar.BoldDay(), today.day());
        calendar.SetCurrentDate(today.addMonths(1));
        QCOMPARE(calendar.BoldDay(), 0);
        calendar.SetCurrentDate(today.addYears(-1));
        QCOMPARE(calendar.BoldDay(), 0);
    }

    void getDate_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QDate>("result");
        // Right first moves 29 February to 1 March, so Enter chooses 1 March. Escape returns false
        // and leaves the date untouched.
        QTest::newRow("Enter") << "enter" << true << QDate(2024, 3, 1);
        QTest::newRow("Escape") << "escape" << false << QDate(2024, 2, 29);
        QTest::newRow("double click on a day") << "double" << true << QDate(2024, 3, 11);
    }
    void getDate()
    {
        QFETCH(QString, how);
        QFETCH(bool, chosen);
        QFETCH(QDate, result);
        QString caption;
        WhenModal([&](QWidget* modal) {
            // The caption is read inside the callback, because the dialog no longer exists once
            // GetDate returns.
            caption = modal->windowTitle();
            QWidget* grid = modal->findChild<QWidget*>(QStringLiteral("picMonth"));
            QTest::keyClick(grid, Qt::Key_Right);
            if (how == QLatin1String("enter"))
                QTest::keyClick(grid, Qt::Key_Return);
            else if (how == QLatin1String("escape"))
                QTest::keyClick(grid, Qt::Key_Escape);
            else // March 2024 begins on a Friday: the 11th is the Monday of the third row
                DoubleClickAt(grid, QPoint(39, 49));
        });
        QDate date(2024, 2, 29);
        // GetDate starts the modal calendar at the given date, writes the choice back only when a
        // date is chosen, and returns whether one was.
        QCOMPARE(CalendarDialog::GetDate(date, QStringLiteral("Last Access")), chosen);
        QCOMPARE(date, result);
        QCOMPARE(caption, QStringLiteral("Last Access"));
    }

    void timePicker_data()
    {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("first entries") << "00"
                                       << "00"
                                       << "00"
                                       << ""
                                       << "00:00:00";
        QTest::newRow("last entries") << "23"
                                      << "59"
                                      << "59"
                                      << ""
                                      << "23:59:59";
        // Spaces are trimmed and a single digit is padded: " 7" gives "07" and "9 " gives "09".
        QTest::newRow("typed one digit") << " 7"
                                         << "5"
                                         << "9 "
                                         << ""
                                         << "07:05:09";
        QTest::newRow("hours out of range") << "24"
                                            << "00"
                                            << "00"
                                            << "Invalid hours"
                                            << "??:??:??";
        QTest::newRow("minutes out of range") << "12"
                                              << "60"
                                              << "00"
                                              << "Invalid minutes"
                                              << "??:??:??";
        QTest::newRow("seconds out of range") << "12"
                                              << "30"
                                              << "75"
                                              << "Invalid secondes"
                                              << "??:??:??";
        QTest::newRow("not a number") << "ab"
                                      << "00"
                                      << "00"
                                      << "Invalid hours"
                                      << "??:??:??";
        // An empty field is refused like a non-number.
        QTest::newRow("empty minutes") << "12"
                                       << ""
                                       << "00"
                                       << "Invalid minutes"
                                       << "??:??:??";
        // The hours are checked first, so only one message appears even though all three fields
        // are out of range.
        QTest::newRow("hours checked first") << "99"
                                             << "99"
                                             << "99"
                                             << "Invalid hours"
                                             << "??:??:??";
    }
    void timePicker()
    {
        QFETCH(QString, hours);
        QFETCH(QString, minutes);
        QFETCH(QString, seconds);
        QFETCH(QString, message);
        QFETCH(QString, chosen);
        RecordingPrompt prompt;
        TimeDialog picker(prompt);
        picker.show();
        const char* names[3] = {"Combo1", "Combo2", "Combo3"};
        const QString texts[3] = {hours, minutes, seconds};
        for (int i = 0; i < 3; ++i) {
            auto* combo = picker.findChild<QComboBox*>(QString::fromLatin1(names[i]));
            QCOMPARE(combo->currentText(), QStringLiteral("00"));
            // The combos are editable. The "00" each one starts with is cleared before the row's
            // text is typed.
            combo->lineEdit()->clear();
            QTest::keyClicks(combo->lineEdit(), texts[i]);
        }
        QSignalSpy accepted(&picker, &QDialog::accepted);
        QTest::keyClick(picker.findChild<QComboBox*>(QStringLiteral("Combo3"))->lineEdit(),
                        Qt::Key_Return); // Enter presses the default button "&Ok"
        QCOMPARE(prompt.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(accepted.count(), message.isEmpty() ? 1 : 0);
        // After a refusal the picker stays open. A valid time accepts the dialog and closes it.
        QCOMPARE(picker.isVisible(), !message.isEmpty());
        QCOMPARE(picker.sChosenTime(), chosen);
    }

    void timePickerLists()
    {
        RecordingPrompt prompt;
        TimeDialog picker(prompt);
        QCOMPARE(picker.windowTitle(), QStringLiteral("Select time"));
        auto* hours = picker.findChild<QComboBox*>(QStringLiteral("Combo1"));
        auto* seconds = picker.findChild<QComboBox*>(QStringLiteral("Combo3"));
        // Two-digit entries 00 to 23 for the hours and 00 to 59 for the seconds.
        QCOMPARE(hours->count(), 24);
        QCOMPARE(hours->itemText(23), QStringLiteral("23"));
        QCOMPARE(seconds->count(), 60);
        QCOMPARE(seconds->itemText(59), QStringLiteral("59"));
        QCOMPARE(hours->toolTip(), QStringLiteral("Select hour"));
        QCOMPARE(Button(&picker, "Command1")->text(), QStringLiteral("&Ok"));
        QCOMPARE(Button(&picker, "Command2")->text(), QStringLiteral("&Cancel"));
        // Cancel after a choice: nothing chosen.
        hours->setCurrentIndex(13);
        picker.show();
        Click(&picker, "Command2");
        // Cancel discards the 13 chosen in the hours list.
        QCOMPARE(picker.sChosenTime(), QStringLiteral("??:??:??"));
        QVERIFY(prompt.messages.isEmpty());
    }

    void dateTimeDialog_data()
    {
        QTest::addColumn<bool>("master");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("times"); // what the time picker gives, one per press
        QTest::addColumn<bool>("armed");
        QTest::addColumn<bool>("setWritten");
        QTest::addColumn<QString>("dateLabel");
        QTest::addColumn<QString>("timeLabel");
        const QStringList none;
        // Check1, the master, starts checked, so the times stay armed. With nothing chosen the
        // labels show question marks and no written time is set.
        QTest::newRow("OK without choosing anything")
            << true << false << QDate() << none << true << false << "?\?/?\?/????"
            << "??:??:??";
        QTest::newRow("date without time")
            << true << false << QDate(2024, 2, 29) << none << true << false << "2/29/2024"
            << "??:??:??";
        // A date and a time together set the written time, which combines the two.
        QTest::newRow("date and time") << true << false << QDate(2024, 2, 29)
                                       << QStringList{"13:05:09"} << true << true << "2/29/2024"
                                       << "13:05:09";
        // 00:00:00 counts as a chosen time, not as "no time".
        QTest::newRow("midnight") << true << false << QDate(2021, 6, 15) << QStringList{"00:00:00"}
                                  << true << true << "6/15/2021"
                                  << "00:00:00";
        // Check4 ticked after the choice disables both buttons and keeps the labels, but the
        // written time is not set.
        QTest::newRow("kept") << true << true << QDate(2024, 2, 29) << QStringList{"13:05:09"}
                              << true << false << "2/29/2024"
                              << "13:05:09";
        QTest::newRow("time picker cancelled the second time")
            << true << false << QDate(2024, 2, 29) << QStringList{"13:05:09", "??:??:??"} << true
            << false << "2/29/2024"
            << "??:??:??";
        // Clearing the master disarms the whole choice, yet the row's written time stays set.
        QTest::newRow("master cleared") << false << false << QDate(2024, 2, 29)
                                        << QStringList{"13:05:09"} << false << true << "2/29/2024"
                                        << "13:05:09";
    }
    void dateTimeDialog()
    {
        QFETCH(bool, master);
        QFETCH(bool, keep);
        QFETCH(QDate, date);
        QFETCH(QStringList, times);
        QFETCH(bool, armed);
        QFETCH(bool, setWritten);
        QFETCH(QString, dateLabel);
        QFETCH(QString, timeLabel);

        RecordingPrompt prompt;
        FileTimesDialog dialog(FileTimeChoice{}, prompt);
        QDate offered;
        // The stub records the date it was offered and replies with the row's date. Returning true
        // means a date was chosen.
        dialog.SetDatePicker([&](QDate& d) {
            offered = d;
            d = date;
            return true;
        });
        // Each press of Command6 takes the next answer, in order.
        dialog.SetTimePicker([&] { return times.takeFirst(); });
        dialog.show();
        QVERIFY(Button(&dialog, "Check1")->isChecked());
        if (date.isValid())
            Click(&dialog, "Command3");
        for (int i = int(times.size()); i > 0; --i)
            Click(&dialog, "Command6");
        if (keep) {
            Click(&dialog, "Check4");
            QVERIFY(!Button(&dialog, "Command3")->isEnabled());
            QVERIFY(!Button(&dialog, "Command6")->isEnabled());
        }
        if (!master) {
            Click(&dialog, "Check1");
            QVERIFY(dialog.findChild<QWidget*>(QStringLiteral("Picture1"))->isHidden());
        }
        QCOMPARE(LabelText(&dialog, "Label4"), dateLabel);
        QCOMPARE(LabelText(&dialog, "Label7"), timeLabel);
        if (date.isValid())
            QCOMPARE(offered, QDate::currentDate());

        Click(&dialog, "cmdOK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(prompt.messages.isEmpty());
        const FileTimeChoice choice = dialog.Result();
        QCOMPARE(choice.bChangeTimes, armed);
        QCOMPARE(choice.bSetWritten, setWritten);
        QVERIFY(!choice.bSetAccessed);
        QVERIFY(!choice.bSetCreated);
        // The written time is the row's date joined with the time label parsed as HH:mm:ss.
        if (setWritten)
            QCOMPARE(choice.dtWritten,
                     QDateTime(date, QTime::fromString(timeLabel, QStringLiteral("HH:mm:ss"))));
    }

    void dateTimeDialogCancelAndCreation()
    {
        RecordingPrompt prompt;
        FileTimeChoice armed;
        armed.bChangeTimes = true;
        armed.bSetAccessed = true;
        armed.dtAccessed = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5));
        FileTimesDialog dialog(armed, prompt);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("File Date and Time"));
        // Opening never shows the stored choice, and disarms it until OK.
        QCOMPARE(LabelText(&dialog, "Label5"), QStringLiteral("?\?/?\?/????"));
        QVERIFY(!Button(&dialog, "Check3")->isChecked());
        // Right after construction the result is already disarmed, before any button is touched.
        QVERIFY(!dialog.Result().bChangeTimes);
        // Linux cannot set a creation time: the row says so instead of pretending.
        for (const char* name : {"Check2", "Command1", "Command4"}) {
            QVERIFY2(!Button(&dialog, name)->isEnabled(), name);
            QVERIFY(Button(&dialog, name)->toolTip().contains(QLatin1String("Linux cannot")));
        }
        dialog.show();
        Click(&dialog, "cmdCancel");
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        const FileTimeChoice after = dialog.Result();
        // Cancel returns the disarmed result, while the stored access flag and time come back
        // unchanged.
        QVERIFY(!after.bChangeTimes);
        QVERIFY(after.bSetAccessed);
        QCOMPARE(after.dtAccessed, armed.dtAccessed);
    }

    // A time the volume cannot keep is refused with a message; the dialog stays open.
    void dateTimeDialogRefusesUnstorableTime_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("message");
        // The default range, quoted in the message, runs from 1/1/1970 00:00:00 to 2/7/2106
        // 06:28:15. 1960 falls below it, 8 February 2106 above it, and 6 February 2106 fits.
        QTest::newRow("before 1970")
            << QDate(1960, 5, 1)
            << "The time chosen for \"Last Access\" (5/1/1960 12:00:00) cannot be stored in a "
               "file's times on this volume: choose a time between 1/1/1970 00:00:00 and "
               "2/7/2106 06:28:15.";
        QTest::newRow("after 2106")
            << QDate(2106, 2, 8)
            << "The time chosen for \"Last Access\" (2/8/2106 12:00:00) cannot be stored in a "
               "file's times on this volume: choose a time between 1/1/1970 00:00:00 and "
               "2/7/2106 06:28:15.";
        QTest::newRow("stored") << QDate(2106, 2, 6) << "";
    }
    void dateTimeDialogRefusesUnstorableTime()
    {
        QFETCH(QDate, date);
        QFETCH(QString, message);
        RecordingPrompt prompt;
        FileTimesDialog dialog(FileTimeChoice{}, prompt);
        dialog.SetDatePicker([&](QDate& d) {
            d = date;
            return true;
        });
        dialog.SetTimePicker([] { return QStringLiteral("12:00:00"); });
        dialog.show();
        // Command2 and Command5 set the Last Access date and time. The date comes from the row,
        // and the time is always 12:00:00.
        Click(&dialog, "Command2");
        Click(&dialog, "Command5");
        Click(&dialog, "cmdOK");
        QCOMPARE(prompt.messages, message.isEmpty() ? QStringList() : QStringList{message});
        // When refused, the message shows, the dialog stays open, and the result stays disarmed
        // with no access time. When stored, both flags are set.
        QCOMPARE(dialog.isVisible(), !message.isEmpty());
        QCOMPARE(dialog.Result().bChangeTimes, message.isEmpty());
        QCOMPARE(dialog.Result().bSetAccessed, message.isEmpty());
    }

    void timeProblems_data()
    {
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<bool>("access");
        QTest::addColumn<QString>("problem"); // a part of the message, empty for none
        const auto at = [](int y, int mo, int d, int h, int mi, int s) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
        };
        QTest::newRow("last second before 1970")
            << "default" << at(1969, 12, 31, 23, 59, 59) << false << "cannot be stored";
        QTest::newRow("1970") << "default" << at(1970, 1, 1, 0, 0, 0) << false << "";
        QTest::newRow("last second of 2106")
            << "default" << at(2106, 2, 7, 6, 28, 15) << false << "";
        // Marking the time as an access time does not lift the range check.
        QTest::newRow("one second later")
            << "default" << at(2106, 2, 7, 6, 28, 16) << true << "cannot be stored";
        QTest::newRow("2038 volume, last second")
            << "2038" << at(2038, 1, 19, 3, 14, 7) << false << "";
        // 2147483647, the largest signed 32-bit value, is the last second allowed, and the message
        // names 1/19/2038 03:14:07 as the end.
        QTest::newRow("2038 volume, one second later")
            << "2038" << at(2038, 1, 19, 3, 14, 8) << false << "and 1/19/2038 03:14:07";
        // 23:59:58 is an even second, so only the FAT range refuses it.
        QTest::newRow("FAT before 1980") << "fat" << at(1979, 12, 31, 23, 59, 58) << false
                                         << "between 1/1/1980 00:00:00 and 12/31/2107 23:59:58";
        QTest::newRow("FAT even second") << "fat" << at(1980, 1, 1, 0, 0, 2) << false << "";
        // FAT stores times in two-second steps, so an odd second is refused.
        QTest::newRow("FAT odd second")
            << "fat" << at(2020, 5, 5, 12, 0, 1) << false << "steps of two seconds";
        // For a FAT access time only the date is kept, so a time of day is refused and midnight is
        // accepted.
        QTest::newRow("FAT access time of day")
            << "fat" << at(2020, 5, 5, 12, 0, 0) << true << "only the date of the last access";
        QTest::newRow("FAT access at midnight") << "fat" << at(2020, 5, 5, 0, 0, 0) << true << "";
    }
    void timeProblems()
    {
        QFETCH(QString, volume);
        QFETCH(QDateTime, local);
        QFETCH(bool, access);
        QFETCH(QString, problem);
        VolumeTimeLimits limits;
        if (volume == QLatin1String("2038"))
            limits.maxSecs = 2147483647;
        // For FAT the whole set of limits is replaced, including fat = true, not just the maximum.
        if (volume == QLatin1String("fat"))
            limits = VolumeTimeLimits{315532800, 4354819198, true};
        // An empty string means the time can be stored. Otherwise the message is checked for the
        // row's expected part.
        const QString found = TimeProblem(QStringLiteral("Last Modified"), local, access, limits);
        if (problem.isEmpty())
            QCOMPARE(found, QString());
        else
            QVERIFY2(found.contains(problem), qPrintable(found));
    }

    void timeLimitsOfThisVolume()
    {
        QTemporaryDir dir;
        const VolumeTimeLimits limits = TimeLimitsOf(QFile::encodeName(dir.path()));
        QVERIFY(!limits.fat);
        QCOMPARE(limits.minSecs, 0);
        // Either the unsigned or the signed 32-bit maximum, depending on the file system under the
        // temporary folder.
        QVERIFY(limits.maxSecs == 4294967295 || limits.maxSecs == 2147483647);
        // Finding the limits must leave the folder empty.
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(!IsFatVolume(QFile::encodeName(dir.path())));
    }

    // The clocks skip 02:00 to 03:00 in Paris on 31 March 2024.
    void dateTimeDialogRefusesSkippedTime()
    {
        // Paris time is set for this test only. UTC is restored before any check, so a failed
        // comparison cannot leave Paris time set for later tests.
        qputenv("TZ", "Europe/Paris");
        tzset();
        RecordingPrompt prompt;
        FileTimesDialog dialog(FileTimeChoice{}, prompt);
        dialog.SetDatePicker([](QDate& d) {
            d = QDate(2024, 3, 31);
            return true;
        });
        dialog.SetTimePicker([] { return QStringLiteral("02:30:00"); });
        dialog.show();
        Click(&dialog, "Command3");
        Click(&dialog, "Command6");
        Click(&dialog, "cmdOK");
        qputenv("TZ", "UTC");
        tzset();
        // At noon that day Paris is at UTC+2. An offset of 0 together with no message means the
        // zone data is missing, so the test is skipped rather than failed.
        if (QDateTime(QDate(2024, 3, 31), QTime(12, 0)).offsetFromUtc() == 0 &&
            prompt.messages.isEmpty())
            QSKIP("no time zone data for Europe/Paris");
        QCOMPARE(prompt.messages,
                 QStringList{"The time chosen for \"Last Modified\" (3/31/2024 02:30:00) does not "
                             "exist in your time zone: the clocks skip it that day. Choose another "
                             "time."});
        QVERIFY(dialog.isVisible());
    }

    void attributeBits_data()
    {
        QTest::addColumn<bool>("fat");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<bool>("clearMaster");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<int>("bits");
        // The rows give the bit values: Read-Only 1, Hidden 2, System 4, Archive 32, and all four
        // together 1 + 2 + 4 + 32 = 39.
        QTest::newRow("OK at once") << true << QStringList{} << false << true << 0;
        QTest::newRow("Read-Only and Hidden")
            << true << QStringList{"ReadOnly", "Hidden"} << false << true << 3;
        QTest::newRow("all four") << true << QStringList{"Archive", "ReadOnly", "System", "Hidden"}
                                  << false << true << 39;
        QTest::newRow("System") << true << QStringList{"System"} << false << true << 4;
        QTest::newRow("Archive") << true << QStringList{"Archive"} << false << true << 32;
        // Off FAT, clicks on the three disabled boxes change nothing, so only Read-Only's 1
        // remains.
        QTest::newRow("not FAT: only read-only can be ticked")
            << false << QStringList{"Archive", "ReadOnly", "System", "Hidden"} << false << true
            << 1;
        // Clearing the master disarms the choice, but the ticked bits 3 are still reported.
        QTest::newRow("master cleared")
            << true << QStringList{"ReadOnly", "Hidden"} << true << false << 3;
    }
    void attributeBits()
    {
        QFETCH(bool, fat);
        QFETCH(QStringList, ticks);
        QFETCH(bool, clearMaster);
        QFETCH(bool, armed);
        QFETCH(int, bits);
        // The stored choice is armed with 39, yet every box must start clear.
        AttributesDialog dialog(AttributeChoice{true, 39}, fat);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Change file's attributes"));
        for (const char* name : {"Archive", "ReadOnly", "System", "Hidden"})
            QVERIFY2(!Button(&dialog, name)->isChecked(), name); // never the stored choice
        for (const QString& name : ticks)
            Click(Button(&dialog, name.toLatin1().constData()));
        if (clearMaster) {
            Click(&dialog, "Check1");
            QVERIFY(dialog.findChild<QWidget*>(QStringLiteral("Picture1"))->isHidden());
        }
        Click(&dialog, "cmdOK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Result().bChangeAttributes, armed);
        QCOMPARE(dialog.Result().nAttributes, bits);
    }

    void attributesCaptionsAndCancel()
    {
        AttributesDialog dialog(AttributeChoice{true, 3}, false);
        QCOMPARE(Button(&dialog, "ReadOnly")->text(), QStringLiteral("Read-Only"));
        QCOMPARE(Button(&dialog, "Hidden")->text(), QStringLiteral("Hidden"));
        QVERIFY(Button(&dialog, "ReadOnly")->isEnabled());
        // Off FAT, Archive, System and Hidden are disabled, and their tooltip names FAT volumes.
        for (const char* name : {"Archive", "System", "Hidden"}) {
            QVERIFY2(!Button(&dialog, name)->isEnabled(), name);
            QVERIFY(Button(&dialog, name)->toolTip().contains(QLatin1String("only FAT volumes")));
        }
        QVERIFY(LabelText(&dialog, "lblNotAvailable").contains(QLatin1String("not available")));
        QCOMPARE(Button(&dialog, "cmdCancel")->toolTip(), QStringLiteral("Cancel your selection"));
        QCOMPARE(Button(&dialog, "cmdOK")->toolTip(), QStringLiteral("Save settings"));
        dialog.show();
        Click(&dialog, "ReadOnly");
        Click(&dialog, "cmdCancel");
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.Result().bChangeAttributes);
        QCOMPARE(dialog.Result().nAttributes, 3); // the boxes are not read
    }

    // Times and read-only chosen in the dialogs reach the renamed files; a symbolic link among
    // them is renamed, and its target keeps its times and mode.
    void runAppliesTheChoices()
    {
        QTemporaryDir work;
        QTemporaryDir elsewhere;
        const QByteArray dir = QFile::encodeName(work.path());
        // The target sits in another temporary folder, so it is not one of the renamed names and
        // can be reached only through the link.
        const QByteArray target = QFile::encodeName(elsewhere.path()) + "/target.txt";
        QVERIFY(fixtures::WriteFile(dir + "/a.txt", "a"));
        QVERIFY(fixtures::WriteFile(dir + "/b.txt", "b"));
        QVERIFY(fixtures::WriteFile(target, "t"));
        // Mode 0644 and times of 1000000000 are set beforehand, so any change made through the
        // link would show.
        QCOMPARE(::chmod(target.constData(), 0644), 0);
        const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, target.constData(), old, 0), 0);
        QCOMPARE(::symlink(target.constData(), QByteArray(dir + "/link.txt").constData()), 0);

        RecordingPrompt prompt;
        // TimeLimitsOf(dir) gives the dialog the limits of the renamed folder's own volume.
        FileTimesDialog times(FileTimeChoice{}, prompt, nullptr, TimeLimitsOf(dir));
        times.SetDatePicker([](QDate& d) {
            d = QDate(2021, 6, 15);
            return true;
        });
        // The answers are taken in press order: Command5 (access) gets 10:20:30 and Command6
        // (modified) gets 23:59:58, both on 15 June 2021.
        QStringList picked{"10:20:30", "23:59:58"};
        times.SetTimePicker([&] { return picked.takeFirst(); });
        times.show();
        Click(&times, "Command2"); // Last Access
        Click(&times, "Command5");
        Click(&times, "Command3"); // Last Modified
        Click(&times, "Command6");
        Click(&times, "cmdOK");
        QVERIFY(prompt.messages.isEmpty());

        // IsFatVolume(dir) decides which boxes can be ticked. Read-Only is available either way.
        AttributesDialog attributes(AttributeChoice{}, IsFatVolume(dir));
        attributes.show();
        Click(&attributes, "ReadOnly");
        Click(&attributes, "cmdOK");

        RunDriver host;
        host.names = {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("link.txt")};
        host.rules = Actions(1, 4); // upper-case prefix, keep the extension
        RunChoices request;
        request.directory = dir;
        request.times = times.Result();
        request.attributes = attributes.Result();
        const RunResult result = host.Start(request);
        QCOMPARE(int(result.outcome), int(RunOutcome::Completed));
        // All three are renamed, the symbolic link included.
        QCOMPARE(result.renamed, 3);

        for (const char* name : {"/A.txt", "/B.txt"}) {
            const struct stat st = Lstat(dir + name);
            QCOMPARE(qint64(st.st_atim.tv_sec), 1623752430); // 2021-06-15 10:20:30 UTC
            QCOMPARE(qint64(st.st_mtim.tv_sec), 1623801598); // 2021-06-15 23:59:58 UTC
            // No write bit for owner, group or others, so read-only was applied to both files.
            QCOMPARE(int(st.st_mode & 0222), 0);
        }
        // LINK.txt is still a symbolic link after the rename.
        QVERIFY(S_ISLNK(Lstat(dir + "/LINK.txt").st_mode));
        const struct stat t = Lstat(target);
        // The target keeps its 1000000000 times, its 0644 mode and its content, so the times and
        // mode were not applied through the link.
        QCOMPARE(qint64(t.st_mtim.tv_sec), 1000000000);
        QCOMPARE(qint64(t.st_atim.tv_sec), 1000000000);
        QCOMPARE(int(t.st_mode & 07777), 0644);
        QCOMPARE(fixtures::ReadFile(target), QByteArray("t"));
    }
};

QTEST_MAIN(TestDateDialogs)
#include "TestDateDialogs.moc"
