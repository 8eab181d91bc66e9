/*
 * Builds the status bar's six label panels from a table of minimum widths in twips, alignments and
 * tooltips, and keeps them so SetPanel and Panel can address them by number from 1. A one-second
 * timer runs Tick, which rewrites the date and time panels in the locale's short format. The first
 * panel takes all spare width.
 */
#include "ui/StatusBar.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int Px(int twips)
{
    // Twips to pixels at 15 twips per pixel, rounded to nearest by adding 7 before the integer
    // division: 600 gives 607 / 15 = 40, 270 gives 277 / 15 = 18.
    return (twips + 7) / 15;
}

} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    struct PanelLayout
    {
        int minimum; // twips
        Qt::Alignment alignment;
        const char* tip;
    };
    const PanelLayout layouts[6] = {
        {600, Qt::AlignLeft, QT_TR_NOOP("Informations from program")},
        {600, Qt::AlignLeft, QT_TR_NOOP("Curently traited file")},
        {600, Qt::AlignHCenter, QT_TR_NOOP("Number of files in directory")},
        {600, Qt::AlignHCenter, QT_TR_NOOP("Number of files you have selected")},
        {800, Qt::AlignHCenter, QT_TR_NOOP("system's date")},
        {800, Qt::AlignHCenter, QT_TR_NOOP("system's time")},
    };
    for (int i = 0; i < 6; ++i) {
        auto* panel = new QLabel(this);
        panel->setTextFormat(Qt::PlainText);
        panel->setObjectName(QStringLiteral("Panels(%1)").arg(i + 1));
        panel->setToolTip(tr(layouts[i].tip));
        panel->setAlignment(layouts[i].alignment | Qt::AlignVCenter);
        panel->setMinimumWidth(Px(layouts[i].minimum));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(2, 0, 2, 0);
        // Only the first panel gets stretch 1, so extra width goes to it and the others stay at
        // their size.
        addWidget(panel, i == 0 ? 1 : 0);
        panels_[i] = panel;
    }
    // Panel 1 shows long names; it must not widen the window.
    panels_[0]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The form's 270 twips, or what the font needs.
    setMinimumHeight(std::max(Px(270) + 2, panels_[0]->sizeHint().height() + 2));

    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &StatusBar::Tick);
    // Run once before the timer starts so the date and time panels are not blank for the first
    // second.
    Tick();
    clock_->start();
}

void StatusBar::Tick()
{
    const QDateTime now = QDateTime::currentDateTime();
    panels_[4]->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
    panels_[5]->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
}

void StatusBar::SetPanel(int panel, const QString& text)
{
    // Numbers outside 1 to 6, such as 0 or 7, are ignored without a message.
    if (panel >= 1 && panel <= 6)
        panels_[panel - 1]->setText(text);
}

QString StatusBar::Panel(int panel) const
{
    // An out-of-range number reads as an empty string.
    return panel >= 1 && panel <= 6 ? panels_[panel - 1]->text() : QString();
}
