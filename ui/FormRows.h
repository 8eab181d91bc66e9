#pragma once
// Box layouts drawn from a form's rectangles. Each control gets the larger of its size on the
// form and what its text needs, and the gaps between controls are the form's: at the font the
// form was drawn for every control lands where the form put it, and a larger font or a longer
// language moves what follows instead of covering it.
#include <QRect>
#include <initializer_list>

class QLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The width a push button's caption needs: its text and a little air each side.
int ButtonTextWidth(const QPushButton* button);

namespace form {

enum class Width
{
    Fixed,     // the form's width, or the text's need
    Stretch,   // at least that, and whatever the row has to spare
    KeepRight, // fixed, and kept at the row's right end
};

struct Cell
{
    QWidget* widget;
    QRect rect; // on the form, in the coordinates of the row's parent
    Width width = Width::Fixed;
};

// What a control's text needs: its text and a little air; less than the style's padding asks
// for, as a form of small controls is drawn.
QSize Need(QWidget* w);
// The form's size, or what the control's text needs when that is more.
void Fit(const Cell& cell);
// Controls that line up as a column: one width, the widest need of them and at least `width`.
void SameWidth(std::initializer_list<QWidget*> widgets, int width);

struct Row
{
    QLayout* layout;
    int top;
    int bottom; // one past the last line
};
// A row of controls, left to right, between `left` and `right` on the form; each at its place
// on the form unless a wider one before it pushes it on. The controls are centred on the row's
// height.
Row MakeRow(std::initializer_list<Cell> cells, int left, int right);

// Rows from top to bottom starting at `top` on the form, each at its place on the form unless
// a taller one above pushes it down; what is left over goes below the last.
QVBoxLayout* Column(std::initializer_list<Row> rows, int top);

} // namespace form
