#include "ui/FormRows.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <climits>

int ButtonTextWidth(const QPushButton* button)
{
    constexpr int kAir = 4; // pixels each side of a caption
    return button->fontMetrics().horizontalAdvance(button->text().remove(QLatin1Char('&'))) +
           2 * kAir;
}

namespace form {

namespace {

// The least room between two controls when a larger one pushes the next.
constexpr int kLeastGap = 4;

} // namespace

// What a control's text needs. A form of small controls gives a box or a button one line of
// text and a little air, less than the style's padding asks for; a container needs what its
// own layout does.
QSize Need(QWidget* w)
{
    const QSize least = w->minimumSizeHint();
    if (w->layout())
        return least;
    const bool boxed = !qobject_cast<QLabel*>(w) && !qobject_cast<QCheckBox*>(w) &&
                       !qobject_cast<QRadioButton*>(w);
    const int height = std::min(least.height(), w->fontMetrics().height() + (boxed ? 6 : 4));
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        // The style's least button width is no need of the caption.
        return QSize(ButtonTextWidth(b), height);
    }
    return QSize(least.width(), height);
}

void Fit(const Cell& cell)
{
    QWidget* w = cell.widget;
    const QSize need = Need(w);
    const int width = std::max({cell.rect.width(), need.width(), w->minimumWidth()});
    w->setFixedHeight(std::max(cell.rect.height(), need.height()));
    if (cell.width == Width::Stretch) {
        w->setMinimumWidth(width);
        QSizePolicy policy = w->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
        w->setSizePolicy(policy);
    } else {
        w->setFixedWidth(width);
    }
}

void SameWidth(std::initializer_list<QWidget*> widgets, int width)
{
    for (QWidget* w : widgets)
        width = std::max(width, Need(w).width());
    for (QWidget* w : widgets)
        w->setMinimumWidth(width);
}

Row MakeRow(std::initializer_list<Cell> cells, int left, int right)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    int formEnd = left;
    int end = left; // where the last control ends as laid out
    int top = INT_MAX;
    int bottom = INT_MIN;
    bool filled = false;
    for (const Cell& cell : cells) {
        Fit(cell);
        const int formGap = std::max(0, cell.rect.left() - formEnd);
        // The form's place, unless a wider control before it pushes it on.
        const int gap = std::max(std::min(formGap, kLeastGap), cell.rect.left() - end);
        if (cell.width == Width::KeepRight) {
            row->addSpacing(std::min(gap, kLeastGap));
            row->addStretch(1);
            filled = true;
        } else {
            row->addSpacing(gap);
        }
        const bool stretch = cell.width == Width::Stretch;
        row->addWidget(cell.widget, stretch ? 1 : 0, Qt::AlignVCenter);
        filled = filled || stretch;
        formEnd = cell.rect.left() + cell.rect.width();
        end += gap + cell.widget->minimumWidth();
        top = std::min(top, cell.rect.top());
        bottom = std::max(bottom, cell.rect.top() + cell.rect.height());
    }
    if (filled)
        row->addSpacing(std::max(0, right - std::max(end, formEnd)));
    else
        row->addStretch(1);
    return {row, top, bottom};
}

QVBoxLayout* Column(std::initializer_list<Row> rows, int top)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    int formEnd = top;
    int end = top;
    for (const Row& row : rows) {
        const int formGap = std::max(0, row.top - formEnd);
        const int gap = std::max(std::min(formGap, kLeastGap / 2), row.top - end);
        column->addSpacing(gap);
        column->addLayout(row.layout);
        formEnd = row.bottom;
        end += gap + row.layout->minimumSize().height();
    }
    column->addStretch(1);
    return column;
}

} // namespace form
