/*
 * Works out which file times the target volume can hold, checks chosen times against that, and
 * runs the dialog that gathers them. TimeLimitsOf probes the volume by its filesystem type, or
 * else by writing times to an unnamed file and reading them back; TimeProblem checks one date-time
 * against those limits. The dialog keeps three rows, each with a date and a time filled through
 * swappable pickers. OK builds a copy of the choice, checks each row that will be set, and commits
 * it only when all of them pass; construction and Cancel leave the choice disarmed.
 */
#include "ui/FileTimesDialog.h"

#include "shell/Prompt.h"
#include "ui/CalendarDialog.h"
#include "ui/DialogFrame.h"
#include "ui/TimeDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimeZone>
#include <QVBoxLayout>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

QString CreationTip()
{
    return QCoreApplication::translate(
        "datetime", "Linux cannot change a file's creation time: it is always kept");
}

// The user's short date, with the year in four digits so that the text names one day only.
QString DateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Only a two-digit year is widened: "d/M/yy" becomes "d/M/yyyy", while a format already
    // holding "yyyy" is returned unchanged.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString LocalText(const QDateTime& local)
{
    // The time is always in 24-hour form with seconds, the same form PickTime parses.
    return QLocale().toString(local.date(), DateFormat()) + QLatin1Char(' ') +
           local.time().toString(QStringLiteral("HH:mm:ss"));
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text, const QString& tip = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setToolTip(tip);
    return label;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& text, const QString& tip)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}

// Sets `seconds` as both times of an unnamed file in `directory` and reads them back.
std::optional<bool> VolumeKeeps(const QByteArray& directory, qint64 seconds)
{
    // O_TMPFILE opens a file with no name in the directory that disappears at close, so the probe
    // leaves nothing behind; when the open fails the result is nullopt.
    const int fd = ::open(directory.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::nullopt;
    const struct timespec times[2] = {{time_t(seconds), 0}, {time_t(seconds), 0}};
    std::optional<bool> kept;
    struct stat st;
    // Both times must read back to the exact second; a failing futimens or fstat leaves kept
    // empty, just as a failing open does.
    if (::futimens(fd, times) == 0 && ::fstat(fd, &st) == 0)
        kept = qint64(st.st_mtim.tv_sec) == seconds && qint64(st.st_atim.tv_sec) == seconds;
    ::close(fd);
    return kept;
}

} // namespace

VolumeTimeLimits TimeLimitsOf(const QByteArray& directory)
{
    VolumeTimeLimits limits;
    if (directory.isEmpty())
        return limits;
    struct statfs fs;
    if (::statfs(directory.constData(), &fs) == 0 && fs.f_type == MSDOS_SUPER_MAGIC) {
        // FAT keeps local times from 1980 to 2107.
        limits.fat = true;
        limits.minSecs = QDateTime(QDate(1980, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
        limits.maxSecs = QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58)).toSecsSinceEpoch();
        return limits;
    }
    // Small ext4 volumes (128-byte inodes) and older XFS ones end in January 2038.
    if (VolumeKeeps(directory, limits.maxSecs) == false)
        limits.maxSecs = 2147483647;
    // Any volume other than FAT ends here. The probe tried the default ceiling itself, and maxSecs
    // was lowered only on an explicit false; nullopt compares unequal to false, so it keeps the
    // default.
    return limits;
}

QString TimeProblem(const QString& rowName, const QDateTime& local, bool accessTime,
                    const VolumeTimeLimits& limits)
{
    const QString quoted = QLatin1Char('"') + rowName + QLatin1Char('"');
    const qint64 seconds = local.toSecsSinceEpoch();
    // The checks run in order and the first failure becomes the message: the range, then the FAT
    // access time, then the FAT write second.
    if (seconds < limits.minSecs || seconds > limits.maxSecs) {
        const QDateTime first = QDateTime::fromSecsSinceEpoch(limits.minSecs);
        const QDateTime last = QDateTime::fromSecsSinceEpoch(limits.maxSecs);
        return QCoreApplication::translate(
                   "datetime", "The time chosen for %1 (%2) cannot be stored in a file's times on "
                               "this volume: choose a time between %3 and %4.")
            .arg(quoted, LocalText(local), LocalText(first), LocalText(last));
    }
    // On FAT an access time other than midnight is refused, even 00:00:01.
    if (limits.fat && accessTime && local.time() != QTime(0, 0)) {
        return QCoreApplication::translate(
                   "datetime", "This volume (FAT) keeps only the date of the last access: choose "
                               "the time 00:00:00 for %1.")
            .arg(quoted);
    }
    // For example, 14:03:07 gives 7 % 2 = 1 and is refused, while 14:03:08 passes.
    if (limits.fat && !accessTime && local.time().second() % 2 != 0) {
        return QCoreApplication::translate(
                   "datetime", "This volume (FAT) keeps write times in steps of two seconds: "
                               "choose an even second for %1.")
            .arg(quoted);
    }
    return QString();
}

FileTimesDialog::FileTimesDialog(const FileTimeChoice& current, Prompt& prompt, QWidget* parent,
                                 const VolumeTimeLimits& limits)
    : QDialog(parent, FixedDialogFlags()), prompt_(prompt), choice_(current), limits_(limits)
{
    setObjectName(QStringLiteral("datetime"));
    setWindowTitle(tr("File Date and Time"));

    // PickDate and PickTime call through these members, so SetDatePicker and SetTimePicker can
    // replace the modal dialogs.
    pickDate_ = [this](QDate& date) { return CalendarDialog::GetDate(date, QString(), this); };
    pickTime_ = [this] {
        TimeDialog picker(prompt_, this);
        picker.exec();
        return picker.sChosenTime();
    };

    Check1_ = new QCheckBox(tr("Change file's date and time"), this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    Check1_->setToolTip(tr("Clic to modify files dates and time"));
    Check1_->setChecked(true);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setFrameShape(QFrame::StyledPanel);
    Picture1_ = panel;
    auto* grid = new QGridLayout(panel);

    struct Names
    {
        const char *label, *caption, *keep, *dateButton, *dateLabel, *timeButton, *timeLabel;
    };
    static const Names names[3] = {
        {"Label1", QT_TR_NOOP("Date Created"), "Check2", "Command1", "Label6", "Command4",
         "Label9"},
        {"Label2", QT_TR_NOOP("Last Access"), "Check3", "Command2", "Label5", "Command5", "Label8"},
        {"Label3", QT_TR_NOOP("Last Modified"), "Check4", "Command3", "Label4", "Command6",
         "Label7"},
    };
    for (int i = 0; i < 3; ++i) {
        // The row is a reference into rows_, which lives as long as the dialog, so the lambdas
        // below can capture it by reference.
        Row& row = rows_[i];
        row.name = tr(names[i].caption);
        QLabel* caption = NamedLabel(panel, names[i].label, row.name);
        row.keep = new QCheckBox(tr("Keep"), panel);
        row.keep->setObjectName(QString::fromLatin1(names[i].keep));
        row.keep->setToolTip(tr("Don't modify date and time"));
        row.dateButton =
            NamedButton(panel, names[i].dateButton, tr("Select"), tr("Clic to select date"));
        row.dateLabel = NamedLabel(panel, names[i].dateLabel, kNoDate, tr("It will be the date"));
        row.timeButton =
            NamedButton(panel, names[i].timeButton, tr("Time"), tr("Clic to select time"));
        row.timeLabel =
            NamedLabel(panel, names[i].timeLabel, TimeDialog::kNoTime, tr("It will be the time"));
        // Room for the longest date ("12/31/2099") and time without the row moving.
        row.dateLabel->setMinimumWidth(
            row.dateLabel->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")));
        row.timeLabel->setMinimumWidth(
            row.timeLabel->fontMetrics().horizontalAdvance(QStringLiteral("00:00:000")));

        grid->addWidget(caption, i, 0);
        grid->addWidget(row.keep, i, 1);
        grid->addWidget(row.dateButton, i, 2);
        grid->addWidget(row.dateLabel, i, 3);
        grid->addWidget(row.timeButton, i, 4);
        grid->addWidget(row.timeLabel, i, 5);

        connect(row.keep, &QCheckBox::toggled, this, [this, &row] { SetKept(row); });
        connect(row.dateButton, &QPushButton::clicked, this, [this, &row] { PickDate(row); });
        connect(row.timeButton, &QPushButton::clicked, this, [this, &row] { PickTime(row); });

        if (i == 0) {
            // Checking Keep here already fires toggled into SetKept, which returns early for this
            // row; then every widget of the row is disabled and given the creation tip.
            row.keep->setChecked(true);
            for (QWidget* w :
                 std::initializer_list<QWidget*>{caption, row.keep, row.dateButton, row.dateLabel,
                                                 row.timeButton, row.timeLabel}) {
                w->setEnabled(false);
                w->setToolTip(CreationTip());
            }
        }
    }

    const auto [cmdOK, cmdCancel] = LayOutChoiceDialog(this, Check1_, Picture1_);
    connect(cmdOK, &QPushButton::clicked, this, &FileTimesDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FileTimesDialog::cmdCancel_Click);

    // Form_Load: the choice stays off unless OK arms it again.
    choice_.bChangeTimes = false;
    adjustSize();
    CenterOnScreen(this);
}

void FileTimesDialog::SetKept(Row& row)
{
    if (&row == &rows_[0])
        return; // the creation row stays disabled
    const bool kept = row.keep->isChecked();
    row.dateButton->setEnabled(!kept);
    row.timeButton->setEnabled(!kept);
}

void FileTimesDialog::PickDate(Row& row)
{
    // The calendar opens on today; a cancelled or invalid pick leaves the row's date and its label
    // as they were.
    QDate date = QDate::currentDate();
    if (pickDate_ && pickDate_(date) && date.isValid()) {
        row.date = date;
        row.dateLabel->setText(QLocale().toString(date, DateFormat()));
    }
}

void FileTimesDialog::PickTime(Row& row)
{
    // The picker answers "HH:mm:ss", or its no-time text when nothing was chosen.
    const QString text = pickTime_ ? pickTime_() : TimeDialog::kNoTime;
    // Unlike a date, a time is overwritten by every pick. The no-time text parses to an invalid
    // QTime, so a cancelled pick clears a time chosen earlier and the label falls back to the
    // no-time text.
    row.time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    row.timeLabel->setText(row.time.isValid() ? text : TimeDialog::kNoTime);
}

std::optional<QDateTime> FileTimesDialog::Chosen(const Row& row) const
{
    if (!row.date.isValid() || !row.time.isValid())
        return std::nullopt;
    return QDateTime(row.date, row.time);
}

void FileTimesDialog::cmdOK_Click()
{
    // The rows are applied to a copy, so when a row is refused the method returns with choice_
    // untouched and the dialog still open.
    FileTimeChoice next = choice_;
    next.bChangeTimes = Check1_->isChecked();
    bool* flags[3] = {&next.bSetCreated, &next.bSetAccessed, &next.bSetWritten};
    QDateTime* times[3] = {&next.dtCreated, &next.dtAccessed, &next.dtWritten};
    for (int i = 0; i < 3; ++i) {
        const std::optional<QDateTime> chosen = Chosen(rows_[i]);
        // A chosen date-time is copied even for a kept row or the creation row; only its flag
        // decides whether it is applied.
        if (chosen)
            *times[i] = *chosen;
        // Linux cannot set a creation time.
        *flags[i] = i > 0 && chosen && !rows_[i].keep->isChecked();
        // Only rows that will be set are checked, and only while the master checkbox is on; a kept
        // row may hold any time.
        if (!*flags[i] || !next.bChangeTimes)
            continue;
        // A time that the clocks skip (the change to summer time) does not exist on that day.
        const QTime wanted =
            QTime::fromString(rows_[i].timeLabel->text(), QStringLiteral("HH:mm:ss"));
        // The label holds the time as picked; if building the local date-time shifted that time or
        // made it invalid, the time falls in hours the clocks skip.
        if (!chosen->isValid() || chosen->time() != wanted) {
            prompt_.Message(
                tr("The time chosen for \"%1\" (%2 %3) does not exist in "
                   "your time zone: the clocks skip it that day. "
                   "Choose another time.")
                    .arg(rows_[i].name, rows_[i].dateLabel->text(), rows_[i].timeLabel->text()));
            return;
        }
        // i == 1 marks the access row, which on FAT must be at midnight; the write row needs an
        // even second instead.
        const QString problem = TimeProblem(rows_[i].name, *chosen, i == 1, limits_);
        if (!problem.isEmpty()) {
            prompt_.Message(problem);
            return;
        }
    }
    choice_ = next;
    accept();
}

void FileTimesDialog::cmdCancel_Click()
{
    // Whatever the rows hold, Cancel gives back the caller's choice with only bChangeTimes
    // cleared.
    choice_.bChangeTimes = false;
    reject();
}
