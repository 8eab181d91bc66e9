/*
 * Turns each NameMark into a colour, a painted badge icon and a translated word, and turns a
 * planned FileOutcome into the mark shown first and a note of everything about it. Outline and
 * DrawGlyph give a mark's shape and glyph in a 16-unit square. Badge scales both to a pixel size
 * and paints them in MarkColour, and MarkIcon builds those badges once and keeps them. Luminance
 * and Contrast choose the glyph's colour and let MarkTextColour push a mark colour to a readable
 * ratio against a row's background. Every user-facing word passes through ListText in the file
 * list's translation context.
 */
#include "ui/NameMarks.h"

#include "base/RawName.h"
#include "run/RunEngine.h"
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStringList>
#include <array>
#include <cmath>

namespace {

// The words of the file list's notes stay in its context: the catalogues translate them there.
QString ListText(const char* text)
{
    // QT_TRANSLATE_NOOP only marks a string for extraction, under the context written at each
    // call; this lookup must use that same context, or the catalogue entry is never found.
    return QCoreApplication::translate("FileListModel", text);
}

// Relative luminance from 0 (black) to 1 (white): each sRGB channel in 0..1 is made linear, and
// green weighs most.
double Luminance(const QColor& c)
{
    // Small values are scaled linearly; the rest follow the 2.4 power curve.
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The ratio runs from 1 (equal colours) to 21. Black against white gives (1 + 0.05) / (0 + 0.05) =
// 21; the order of the arguments does not matter.
double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The badge's outline in a 16 x 16 square, and the glyph drawn on it.
QPainterPath Outline(NameMark mark)
{
    QPainterPath p;
    // The default case gives Unchanged, Kept and None a plain circle. Taken and Cut share a
    // rounded square, so only their glyphs tell them apart.
    switch (mark) {
    case NameMark::Refused: // a warning triangle
        p.moveTo(8, 1.5);
        p.lineTo(15, 14.5);
        p.lineTo(1, 14.5);
        p.closeSubpath();
        break;
    case NameMark::Hidden: // a diamond
        p.moveTo(8, 1);
        p.lineTo(15, 8);
        p.lineTo(8, 15);
        p.lineTo(1, 8);
        p.closeSubpath();
        break;
    case NameMark::Taken:
    case NameMark::Cut:
        p.addRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
        break;
    case NameMark::Typed:
        p.addRect(QRectF(1.5, 2.5, 13, 11));
        break;
    case NameMark::Companion: // two links
        p.addEllipse(QRectF(1, 4, 8.5, 8.5));
        p.addEllipse(QRectF(6.5, 4, 8.5, 8.5));
        // Both circles turn the same way, so with the winding rule their overlap is filled as
        // well; an odd-even fill would leave it hollow.
        p.setFillRule(Qt::WindingFill);
        break;
    default:
        p.addEllipse(QRectF(1.5, 1.5, 13, 13));
        break;
    }
    return p;
}

void DrawGlyph(QPainter& painter, NameMark mark)
{
    // The coordinates are in the same 16-unit square as Outline, with the pen set by Badge.
    // Companion draws no glyph because its two rings are the sign.
    switch (mark) {
    case NameMark::Unchanged: // "="
        painter.drawLine(QLineF(5, 6.5, 11, 6.5));
        painter.drawLine(QLineF(5, 9.5, 11, 9.5));
        break;
    case NameMark::Taken: // an arrow on to the next name
        painter.drawLine(QLineF(4, 8, 12, 8));
        painter.drawLine(QLineF(9, 5, 12, 8));
        painter.drawLine(QLineF(9, 11, 12, 8));
        break;
    case NameMark::Kept: // no entry
        painter.drawLine(QLineF(4.5, 8, 11.5, 8));
        break;
    case NameMark::Refused: // "!"
        painter.drawLine(QLineF(8, 6, 8, 10));
        painter.drawPoint(QPointF(8, 12.5));
        break;
    case NameMark::Hidden: // a dot: the leading "."
        painter.drawPoint(QPointF(8, 8));
        break;
    case NameMark::Cut: // a cut
        painter.drawLine(QLineF(5, 11, 11, 5));
        break;
    case NameMark::Typed: // a text caret
        painter.drawLine(QLineF(8, 5, 8, 11));
        painter.drawLine(QLineF(6.5, 5, 9.5, 5));
        painter.drawLine(QLineF(6.5, 11, 9.5, 11));
        break;
    case NameMark::Companion:
    case NameMark::None:
        break;
    }
}

// The pixmap starts transparent, so only the shape and its ring cover the row. At side 24 the
// scale is 1.5, so the 16-unit drawing fills 24 pixels.
QPixmap Badge(NameMark mark, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side / 16.0, side / 16.0);
    const QColor colour = MarkColour(mark);
    const QPainterPath outline = Outline(mark);
    // A light ring outside a dark edge: the badge stands out on light rows, dark rows and the
    // selection's highlight alike.
    painter.strokePath(outline, QPen(QColor(255, 255, 255, 220), 2.5));
    // The fill covers the inner half of the 2.5-wide white stroke, leaving about 1.25 units of
    // ring outside the shape.
    painter.fillPath(outline, colour);
    painter.strokePath(outline, QPen(colour.darker(170), 1));
    // Whichever of black or white stands further from the badge colour is used, and a tie goes to
    // black. Grey 0x999999 has a luminance of about 0.32, a contrast of about 7.4 with black and
    // 2.9 with white, so its glyph is black. Blue 0x0072b2 has a luminance of about 0.15, 4.0
    // against 5.2, so its glyph is white.
    const QColor glyph =
        Contrast(colour, Qt::black) >= Contrast(colour, Qt::white) ? Qt::black : Qt::white;
    painter.setPen(QPen(glyph, 1.8, Qt::SolidLine, Qt::RoundCap));
    DrawGlyph(painter, mark);
    return pixmap;
}

} // namespace

QColor MarkColour(NameMark mark)
{
    switch (mark) {
    case NameMark::Unchanged:
        return QColor(0x99, 0x99, 0x99); // grey
    case NameMark::Taken:
        return QColor(0xe6, 0x9f, 0x00); // orange
    case NameMark::Kept:
    case NameMark::Refused:
        return QColor(0xd5, 0x5e, 0x00); // vermillion
    case NameMark::Hidden:
        return QColor(0xcc, 0x79, 0xa7); // reddish purple
    case NameMark::Cut:
        return QColor(0xf0, 0xe4, 0x42); // yellow
    case NameMark::Typed:
        return QColor(0x00, 0x72, 0xb2); // blue
    case NameMark::Companion:
        return QColor(0x00, 0x9e, 0x73); // bluish green
    case NameMark::None:
        break;
    }
    // None and any value outside the cases give an invalid QColor, which callers can test with
    // isValid.
    return QColor();
}

QColor MarkTextColour(NameMark mark, const QColor& background)
{
    QColor colour = MarkColour(mark);
    if (!colour.isValid())
        return colour;
    // Text needs a contrast of 4.5:1 (WCAG AA); the palette's colours are made for areas.
    const bool dark = Luminance(background) < 0.4;
    // Each step makes the colour 12% darker on a light background or 12% lighter on a dark one.
    // The loop stops after 20 steps even if 4.5 is not reached, and a colour that already passes
    // comes back unchanged.
    for (int i = 0; i < 20 && Contrast(colour, background) < 4.5; ++i)
        colour = dark ? colour.lighter(112) : colour.darker(112);
    return colour;
}

QIcon MarkIcon(NameMark mark)
{
    // The cache holds one slot per enum value and lives for the whole program; None returns before
    // it is indexed.
    static std::array<QIcon, kNameMarkCount> icons;
    if (mark == NameMark::None)
        return QIcon();
    QIcon& icon = icons[size_t(mark)];
    // An icon is built the first time its mark is asked for; later calls return the stored copy.
    if (icon.isNull()) {
        // The same badge when selected: the style would tint it with the highlight.
        for (const int side : {16, 24, 32}) {
            const QPixmap badge = Badge(mark, side);
            icon.addPixmap(badge, QIcon::Normal);
            icon.addPixmap(badge, QIcon::Selected);
            icon.addPixmap(badge, QIcon::Active);
        }
    }
    return icon;
}

QString MarkWord(NameMark mark)
{
    switch (mark) {
    case NameMark::Unchanged:
        return ListText(QT_TRANSLATE_NOOP("FileListModel", "Unchanged"));
    case NameMark::Taken:
        return ListText(QT_TRANSLATE_NOOP("FileListModel", "Taken"));
    case NameMark::Kept:
        return ListText(QT_TRANSLATE_NOOP("FileListModel", "Keeps its name"));
    case NameMark::Refused:
        return ListText(QT_TRANSLATE_NOOP("FileListModel", "Refused"));
    case NameMark::Hidden:
        return ListText(QT_TRANSLATE_NOOP("FileListModel", "Hidden"));
    case NameMark::Cut:
        return ListText(QT_TRANSLATE_NOOP("FileListModel", "Cut"));
    case NameMark::Typed:
        return ListText(QT_TRANSLATE_NOOP("FileListModel", "Typed by hand"));
    case NameMark::Companion:
        return ListText(QT_TRANSLATE_NOOP("FileListModel", "Follows a companion"));
    case NameMark::None:
        break;
    }
    return QString();
}

// The checks run in order of importance: a kept name hides everything else, then a taken name,
// hidden, cut, companion, unchanged. Refused and Typed never come from here.
NameMark MarkOf(const FileOutcome& o)
{
    if (!o.kept.isEmpty())
        return NameMark::Kept;
    if (o.collided)
        return NameMark::Taken;
    if (o.hidden)
        return NameMark::Hidden;
    if (o.cut)
        return NameMark::Cut;
    if (!o.follows.isEmpty())
        return NameMark::Companion;
    if (o.unchanged)
        return NameMark::Unchanged;
    return NameMark::None;
}

QString MarkNote(const FileOutcome& o)
{
    // A kept name gives only its reason; no other note is added.
    if (!o.kept.isEmpty())
        return ListText(QT_TRANSLATE_NOOP("FileListModel", "Keeps its name: %1")).arg(o.kept);
    // The notes that apply are joined one per line, in the order below; with none the result is
    // empty.
    QStringList notes;
    if (!o.follows.isEmpty())
        notes << (o.brought ? ListText(QT_TRANSLATE_NOOP("FileListModel",
                                                         "Not selected: follows %1"))
                            : ListText(QT_TRANSLATE_NOOP("FileListModel", "Follows %1")))
                     .arg(ShownName(o.follows));
    // Without a known holder the note names only the wanted name.
    if (o.collided && !o.holder.isEmpty())
        notes << ListText(QT_TRANSLATE_NOOP("FileListModel",
                                            "%1 is taken by %2: the file gets the next free name"))
                     .arg(ShownName(o.wanted), ShownName(o.holder));
    else if (o.collided)
        notes << ListText(QT_TRANSLATE_NOOP("FileListModel",
                                            "%1 is taken: the file gets the next free name"))
                     .arg(ShownName(o.wanted));
    if (o.altered)
        notes << ListText(QT_TRANSLATE_NOOP("FileListModel",
                                            "The file system named it so (asked: %1)"))
                     .arg(ShownName(o.wanted));
    if (o.hidden)
        notes << ListText(
            QT_TRANSLATE_NOOP("FileListModel", "Hidden: the new name begins with \".\""));
    if (o.cut)
        notes << ListText(QT_TRANSLATE_NOOP(
                              "FileListModel",
                              "Cut: with the whole values from the file the name would pass the %1 "
                              "bytes a name may hold"))
                     .arg(kMaxNameBytes);
    if (o.unchanged)
        notes << ListText(
            QT_TRANSLATE_NOOP("FileListModel", "Unchanged: the rules give the name it has"));
    // The source text is appended as given, without translation.
    if (!o.source.isEmpty())
        notes << o.source;
    return notes.join(QLatin1Char('\n'));
}

// The text is fixed; it does not depend on any outcome.
QString TypedNote()
{
    return ListText(QT_TRANSLATE_NOOP(
        "FileListModel", "Typed by hand: the rules do not name this file until they change. An "
                         "empty name gives the rules' name back."));
}
