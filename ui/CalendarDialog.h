#pragma once
// The month calendar: a grid of day numbers, the arrow keys and Page Up / Page Down to move, Enter
// or a double click to choose, Escape to leave. GetDate shows it modally.
#include <QDate>
#include <QDialog>

class QLabel;
class QPainter;
class QKeyEvent;

class CalendarDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CalendarDialog(QWidget* parent = nullptr);

    // Shows the calendar on `date` (today when it is not a valid date). When the user chooses a
    // day, `date` receives it and the result is true; otherwise `date` is left as it was.
    // A title that is not empty replaces the caption.
    static bool GetDate(QDate& date, const QString& title = QString(), QWidget* parent = nullptr);

    // Moves the selection; another month is drawn anew.
    void SetCurrentDate(const QDate& date);
    QDate CurrentDate() const { return dtCurrent_; }
    bool DateChosen() const { return bDateChosen_; }
    int CellWidth() const { return nCellWidth_; }
    int CellHeight() const { return nCellHeight_; }
    // The day number shown in bold (today, while its month is shown), 0 when none is.
    int BoldDay() const;

private:
    class MonthGrid;
    class PressLabel;
    friend class MonthGrid;

    void PaintMonth(QPainter& painter);
    void GridKeyDown(QKeyEvent* event);
    void GridMouseDown(const QPoint& pos);
    void GridDoubleClick();
    void Choose();
    // The weekday of the shown month's first day, Sunday 0 to Saturday 6.
    int FirstWeekday() const;
    QRect CellRect(int cellIndex) const;

    QDate dtCurrent_;
    bool bDateChosen_ = false;
    int nCellWidth_ = 0;
    int nCellHeight_ = 0;
    QLabel* lblMonth_ = nullptr;
    MonthGrid* picMonth_ = nullptr;
};
