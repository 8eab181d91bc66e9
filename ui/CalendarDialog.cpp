/*
 * Runs the month calendar dialog. A fixed-size grid widget draws the days of dtCurrent_'s month
 * and hands its keys and clicks to the dialog. The dialog moves dtCurrent_ through SetCurrentDate,
 * which schedules a repaint. Cell sizes are taken once from the grid's size and shared by painting
 * (CellRect) and hit testing (GridMouseDown), so both use the same Sunday-first layout from
 * FirstWeekday. Choosing sets bDateChosen_ before accepting; every other way out leaves it false,
 * and GetDate reads it after exec returns.
 */
#include "ui/CalendarDialog.h"

#include "ui/DialogFrame.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <functional>

namespace {

constexpr int kColumns = 7;
constexpr int kRows = 6;
// Pixel size of one day cell; the grid is one pixel wider and taller than its cells.
constexpr int kCellWidth = 34;
constexpr int kCellHeight = 22;

} // namespace

// "<<" and ">>": every press counts, the second press of a double click too.
class CalendarDialog::PressLabel : public QLabel
{
public:
    PressLabel(const QString& text, std::function<void()> onPress, QWidget* parent)
        : QLabel(text, parent), onPress_(std::move(onPress))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Other buttons do nothing but are still accepted.
        if (event->button() == Qt::LeftButton)
            onPress_();
        event->accept();
    }
    // The second press of a double click arrives as the double click.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

private:
    std::function<void()> onPress_;
};

class CalendarDialog::MonthGrid : public QWidget
{
public:
    MonthGrid(CalendarDialog* calendar, QWidget* parent) : QWidget(parent), calendar_(calendar)
    {
        setFocusPolicy(Qt::StrongFocus);
        // 7×34+1 = 239 by 6×22+1 = 133; the extra pixel holds the pressed frame's right and bottom
        // lines of the last column and row.
        setFixedSize(kColumns * kCellWidth + 1, kRows * kCellHeight + 1);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        calendar_->PaintMonth(painter);
    }
    void keyPressEvent(QKeyEvent* event) override { calendar_->GridKeyDown(event); }
    void mousePressEvent(QMouseEvent* event) override
    {
        // The point is in grid coordinates, which GridMouseDown divides by the cell size.
        calendar_->GridMouseDown(event->position().toPoint());
        event->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // The first press of the double click has already selected the day under the pointer.
        event->accept();
        // The day was already set by GridMouseDown on the first press.
        calendar_->GridDoubleClick();
    }

private:
    CalendarDialog* calendar_;
};

CalendarDialog::CalendarDialog(QWidget* parent) : QDialog(parent, FixedDialogFlags())
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(tr("Select date"));

    QFont bold = font();
    bold.setBold(true);

    // addMonths keeps the day, limited to the target month's last day.
    auto* lblPrev = new PressLabel(
        QStringLiteral("<<"), [this] { SetCurrentDate(dtCurrent_.addMonths(-1)); }, this);
    lblPrev->setObjectName(QStringLiteral("lblPrev"));
    lblPrev->setToolTip(tr("Previous month (Page Up)"));
    lblMonth_ = new QLabel(this);
    lblMonth_->setObjectName(QStringLiteral("lblMonth"));
    auto* lblNext = new PressLabel(
        QStringLiteral(">>"), [this] { SetCurrentDate(dtCurrent_.addMonths(1)); }, this);
    lblNext->setObjectName(QStringLiteral("lblNext"));
    lblNext->setToolTip(tr("Next month (Page Down)"));
    for (QLabel* label :
         {static_cast<QLabel*>(lblPrev), lblMonth_, static_cast<QLabel*>(lblNext)}) {
        label->setFont(bold);
        label->setAlignment(Qt::AlignCenter);
    }
    lblPrev->setMinimumWidth(28);
    lblNext->setMinimumWidth(28);

    picMonth_ = new MonthGrid(this, this);
    picMonth_->setObjectName(QStringLiteral("picMonth"));
    picMonth_->setToolTip(
        tr("Click a day, double click or Enter to choose it; arrows, Page Up and Page Down move"));

    auto* top = new QHBoxLayout;
    top->addWidget(lblPrev);
    top->addWidget(lblMonth_, 1);
    top->addWidget(lblNext);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(picMonth_);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Form_Load
    nCellWidth_ = (picMonth_->width() - 1) / kColumns;
    nCellHeight_ = (picMonth_->height() - 1) / kRows;
    bDateChosen_ = false;
    // dtCurrent_ is still invalid here, so this call always writes the month label.
    SetCurrentDate(QDate::currentDate());
    picMonth_->setFocus();
    adjustSize();
    CenterOnScreen(this);
}

bool CalendarDialog::GetDate(QDate& date, const QString& title, QWidget* parent)
{
    CalendarDialog calendar(parent);
    // The label is rewritten only when the month differs from today's.
    calendar.SetCurrentDate(date.isValid() ? date : QDate::currentDate());
    if (!title.isEmpty())
        calendar.setWindowTitle(title);
    // The exec result is not used; bDateChosen_ alone tells whether a day was chosen.
    calendar.exec();
    if (calendar.bDateChosen_)
        date = calendar.dtCurrent_;
    return calendar.bDateChosen_;
}

void CalendarDialog::SetCurrentDate(const QDate& date)
{
    // An invalid date is ignored, so once set, dtCurrent_ stays valid.
    if (!date.isValid())
        return;
    const bool sameMonth = dtCurrent_.isValid() && date.year() == dtCurrent_.year() &&
                           date.month() == dtCurrent_.month();
    dtCurrent_ = date;
    // Within the same month only the grid repaints; the label is untouched.
    if (!sameMonth)
        lblMonth_->setText(QLocale().toString(dtCurrent_, QStringLiteral("MMMM yyyy")));
    picMonth_->update();
}

int CalendarDialog::BoldDay() const
{
    const QDate today = QDate::currentDate();
    // 0 matches no day from 1 to 31, so no day is bold.
    return today.year() == dtCurrent_.year() && today.month() == dtCurrent_.month() ? today.day()
                                                                                    : 0;
}

int CalendarDialog::FirstWeekday() const
{
    // Qt numbers Monday 1 to Sunday 7; % 7 turns Sunday into 0. A month starting on Wednesday
    // gives 3.
    return QDate(dtCurrent_.year(), dtCurrent_.month(), 1).dayOfWeek() % 7;
}

QRect CalendarDialog::CellRect(int cellIndex) const
{
    // Index 9 gives column 2, row 1: x 68, y 22.
    return QRect((cellIndex % kColumns) * nCellWidth_, (cellIndex / kColumns) * nCellHeight_,
                 nCellWidth_, nCellHeight_);
}

void CalendarDialog::PaintMonth(QPainter& painter)
{
    const int first = FirstWeekday();
    const int days = dtCurrent_.daysInMonth();
    const int bold = BoldDay();
    QFont regular = picMonth_->font();
    QFont strong = regular;
    strong.setBold(true);
    painter.setPen(picMonth_->palette().color(QPalette::ButtonText));
    for (int day = 1; day <= days; ++day) {
        painter.setFont(day == bold ? strong : regular);
        // The largest index is 6+31-1 = 36, so six rows of seven always suffice.
        painter.drawText(CellRect(first + day - 1), Qt::AlignCenter, QString::number(day));
    }

    // The selected day looks pressed in: shadow on the left and top, highlight on the right
    // and bottom.
    const QRect cell = CellRect(first + dtCurrent_.day() - 1);
    // left+width, not right() (which is left+width-1), puts the frame on the cell's outer edge.
    const QPoint bottomLeft(cell.left(), cell.top() + cell.height());
    const QPoint topLeft = cell.topLeft();
    const QPoint topRight(cell.left() + cell.width(), cell.top());
    const QPoint bottomRight(cell.left() + cell.width(), cell.top() + cell.height());
    painter.setPen(picMonth_->palette().color(QPalette::Dark));
    painter.drawLine(bottomLeft, topLeft);
    painter.drawLine(topLeft, topRight);
    painter.setPen(picMonth_->palette().color(QPalette::Light));
    painter.drawLine(topRight, bottomRight);
    painter.drawLine(bottomRight, bottomLeft);
}

void CalendarDialog::GridKeyDown(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
        // addDays crosses month ends; SetCurrentDate then relabels the month.
        SetCurrentDate(dtCurrent_.addDays(1));
        break;
    case Qt::Key_Left:
        SetCurrentDate(dtCurrent_.addDays(-1));
        break;
    case Qt::Key_Down:
        SetCurrentDate(dtCurrent_.addDays(7));
        break;
    case Qt::Key_Up:
        SetCurrentDate(dtCurrent_.addDays(-7));
        break;
    case Qt::Key_PageDown:
        // addMonths keeps the day, limited to the new month's last day.
        SetCurrentDate(dtCurrent_.addMonths(1));
        break;
    case Qt::Key_PageUp:
        SetCurrentDate(dtCurrent_.addMonths(-1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Choose();
        break;
    case Qt::Key_Escape:
        // Leaves bDateChosen_ false, so GetDate keeps the caller's date.
        reject();
        break;
    default:
        // Unhandled keys go on to the parent.
        event->ignore();
        return;
    }
    event->accept();
}

void CalendarDialog::GridMouseDown(const QPoint& pos)
{
    // Guards the divisions below against zero-sized cells and points left or above the grid.
    if (nCellWidth_ <= 0 || nCellHeight_ <= 0 || pos.x() < 0 || pos.y() < 0)
        return;
    const int column = pos.x() / nCellWidth_;
    const int row = pos.y() / nCellHeight_;
    // The grid's last pixel column and row lie beyond the cells.
    if (column >= kColumns || row >= kRows)
        return;
    // With the first weekday 3, column 1 of row 0 gives 1+0-3+1 = -1, a blank cell that is
    // ignored; column 3 gives day 1.
    const int day = column + kColumns * row - FirstWeekday() + 1;
    if (day < 1 || day > dtCurrent_.daysInMonth())
        return;
    SetCurrentDate(QDate(dtCurrent_.year(), dtCurrent_.month(), day));
}

void CalendarDialog::GridDoubleClick()
{
    Choose();
}

void CalendarDialog::Choose()
{
    // Set before accept so it can be read once exec returns.
    bDateChosen_ = true;
    accept();
}
