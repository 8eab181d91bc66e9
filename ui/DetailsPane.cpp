/*
 * Fills the side pane for one file: ShowFile starts two thread-pool jobs, one that stats the file
 * and evaluates the metadata commands into rows and one that decodes a thumbnail, and each posts
 * its result back through the Relay to the window's thread. Two counters guard against stale work:
 * the shared atomic latest_ lets a job that has not started see it was overtaken, and generation_
 * on the window's thread drops results that arrive after a newer ShowFile. The Relay's QPointer
 * drops results that arrive after the pane is gone. The name label is elided to the pane's width
 * and the thumbnail is scaled down to its label whenever either is resized.
 */
#include "ui/DetailsPane.h"

#include "meta/FileMetadata.h"
#include "naming/MetaCommands.h"

#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QResizeEvent>
#include <QThreadPool>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The commands whose values the pane shows, in this order, those the file has.
constexpr const char* kCommands[] = {
    "<taken>",       "<taken:HHmmss>", "<camera>", "<lens>",  "<width>",   "<height>", "<artist>",
    "<albumartist>", "<album>",        "<title>",  "<genre>", "<year>",    "<track>",  "<length>",
    "<author>",      "<pages>",        "<city>",   "<state>", "<country>",
};

// Opens `path` for reading when it is a regular file: a FIFO must not hold a reader.
int OpenRegular(const QByteArray& path, struct stat& st)
{
    // O_NONBLOCK keeps open from waiting for a writer on a FIFO; fstat then checks the descriptor
    // already open rather than the path again, so the file checked is the file opened. On success
    // st holds that file's status and the caller owns fd.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QList<DetailsPane::Row> ReadRows(const QByteArray& path)
{
    QList<DetailsPane::Row> rows;
    struct stat st;
    const int fd = OpenRegular(path, st);
    // Anything not a regular file yields a single Note row, and no metadata is read.
    if (fd < 0) {
        rows.append({DetailsPane::tr("Note"),
                     DetailsPane::tr("This is no regular file, or it cannot be opened."),
                     {}});
        return rows;
    }
    ::close(fd);
    const QLocale locale;
    rows.append({DetailsPane::tr("Size"), locale.formattedDataSize(qint64(st.st_size)),
                 DetailsPane::tr("%1 bytes").arg(locale.toString(qint64(st.st_size)))});
    // Seconds and nanoseconds become milliseconds: tv_sec 1 and tv_nsec 500000000 give 1000 + 500
    // = 1500.
    const QDateTime modified = QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 +
                                                              st.st_mtim.tv_nsec / 1000000);
    rows.append({DetailsPane::tr("Modified"), locale.toString(modified, QLocale::ShortFormat),
                 locale.toString(modified, QLocale::LongFormat)});

    // Every kind is requested so that any command in kCommands can find its value; the metadata is
    // read by path, the descriptor above having served only for the status.
    meta::MetadataRequest request;
    request.image = true;
    request.lens = true;
    request.audio = true;
    request.document = true;
    request.film = request.place = true;
    const meta::FileMetadata values = meta::ReadFileMetadata(path, request);
    // Commands that do not parse, or that give no text for this file, leave no row, so the pane
    // lists only the values the file has, in kCommands order.
    for (const char* command : kCommands) {
        const QString text = QLatin1String(command);
        const std::optional<ExprToken> token = ParseMetaCommand(text);
        if (!token)
            continue;
        const MetaValue value = EvaluateMetaCommand(*token, values);
        if (value.text.isEmpty())
            continue;
        QString tip = value.text;
        // Only the plain <taken> row gets the long-format date as its tip; <taken:HHmmss> keeps
        // its value as tip.
        if (token->sArgument.isEmpty() && text == QLatin1String("<taken>") && values.taken)
            tip = DetailsPane::tr("Taken %1")
                      .arg(QLocale().toString(*values.taken, QLocale::LongFormat));
        rows.append({text, value.text, tip});
    }
    // A problem the metadata reader reports comes last, as a Note row.
    if (!values.problem.isEmpty())
        rows.append({DetailsPane::tr("Note"), values.problem, values.problem});
    return rows;
}

QImage ReadThumbnail(const QByteArray& path, const QSize& box)
{
    struct stat st;
    const int fd = OpenRegular(path, st);
    if (fd < 0)
        return QImage();
    QFile file;
    // With AutoCloseHandle the QFile closes fd from here on; only when open fails is it closed by
    // hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QImage();
    }
    QImageReader reader(&file);
    // Auto-transform applies the orientation stored in the image, such as a photo's EXIF rotation.
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return QImage();
    // Decoders that can scale while they read (JPEG's) read a big photo in a fraction of the
    // time.
    const QSize size = reader.size();
    // Only a size larger than the box is reduced: 4000 by 3000 into 240 by 150 asks for 200 by
    // 150. An unknown size skips this.
    if (size.isValid() && (size.width() > box.width() || size.height() > box.height()))
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    QImage image = reader.read();
    // Scaled again when the decoder still gave more than the box, as when it cannot scale while
    // reading or the size was unknown.
    if (!image.isNull() && (image.width() > box.width() || image.height() > box.height()))
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

// Lives on the window's thread and outlives the pane while a job holds it: what a job hands
// back reaches the pane only if the pane still exists.
class DetailsPane::Relay : public QObject
{
public:
    // Cleared when the pane goes, so a queued result finds null and is dropped.
    QPointer<DetailsPane> pane;
};

QSize DetailsPane::ThumbnailBox()
{
    // 240 by 150 pixels, also the pane's minimum width and the thumbnail label's maximum height.
    return QSize(240, 150);
}

QSize DetailsPane::sizeHint() const
{
    // Room for a date and time beside its command when the window has it to give.
    return QSize(ThumbnailBox().width() + 60, QFrame::sizeHint().height());
}

// latest_ and generation_ both start at 0. The Relay is released with deleteLater because the last
// job holding it may let go of it on a pool thread; deleteLater posts the deletion to the Relay's
// own thread.
DetailsPane::DetailsPane(QWidget* parent)
    : QFrame(parent), latest_(std::make_shared<std::atomic<int>>(0)),
      relay_(new Relay, [](Relay* r) { r->deleteLater(); })
{
    relay_->pane = this;
    setFrameShape(QFrame::NoFrame);
    setAccessibleName(tr("Details of the current file"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("DetailsName"));
    name_->setAccessibleName(tr("Current file"));
    name_->setTextFormat(Qt::PlainText);
    // Ignored horizontally so a long name never widens the pane; ElideName shortens the text to
    // fit.
    name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(name_);

    thumbnail_ = new QLabel(this);
    thumbnail_->setObjectName(QStringLiteral("DetailsThumbnail"));
    thumbnail_->setAccessibleName(tr("Thumbnail"));
    thumbnail_->setAlignment(Qt::AlignCenter);
    // It gives up height to the table when the window is small.
    thumbnail_->setMinimumSize(1, 48);
    thumbnail_->setMaximumHeight(ThumbnailBox().height());
    thumbnail_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The filter refits the thumbnail whenever its label is resized.
    thumbnail_->installEventFilter(this);
    // Thumbnail and table share the height 2 to 3.
    layout->addWidget(thumbnail_, 2);

    values_ = new QTreeWidget(this);
    values_->setObjectName(QStringLiteral("DetailsValues"));
    values_->setAccessibleName(tr("Values of the metadata commands"));
    values_->setColumnCount(2);
    values_->setHeaderLabels({tr("Command"), tr("Value")});
    values_->setRootIsDecorated(false);
    values_->setUniformRowHeights(true);
    values_->setSelectionMode(QAbstractItemView::NoSelection);
    values_->setTextElideMode(Qt::ElideRight);
    // With no horizontal scroll bar the Value column stretches to the pane and long values are
    // elided at the right.
    values_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    values_->header()->setStretchLastSection(false);
    values_->header()->setMinimumSectionSize(24);
    values_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    values_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(values_, 3);

    setMinimumWidth(ThumbnailBox().width());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

// -1 matches no generation, since ShowFile counts up from 1, so jobs that have not started return
// at once.
DetailsPane::~DetailsPane()
{
    // Jobs still running find nothing to hand back to.
    latest_->store(-1);
    relay_->pane = nullptr;
}

void DetailsPane::ShowFile(const QByteArray& path, const QString& shown)
{
    // The same number goes to generation_, checked on this thread, and to latest_, read by the
    // jobs.
    const int generation = ++generation_;
    latest_->store(generation);
    path_ = path;
    shown_ = shown;
    ElideName();
    image_ = QImage();
    thumbnail_->clear();
    values_->clear();
    // An empty path leaves the pane cleared and starts no jobs, so neither signal is emitted.
    if (path.isEmpty())
        return;

    // The jobs hold their own copies of the shared pointers, so the counter and the Relay outlive
    // the pane while a job runs.
    const std::shared_ptr<std::atomic<int>> latest = latest_;
    const std::shared_ptr<Relay> relay = relay_;
    // A file passed over before its turn is not read at all.
    QThreadPool::globalInstance()->start([latest, relay, generation, path]() {
        if (latest->load() != generation)
            return;
        const QList<Row> rows = ReadRows(path);
        // Queued to the Relay's thread, so ShowValues runs on the window's thread; the rows travel
        // by value.
        QMetaObject::invokeMethod(
            relay.get(),
            [relay, generation, rows]() {
                if (relay->pane)
                    relay->pane->ShowValues(generation, rows);
            },
            Qt::QueuedConnection);
    });
    // The thumbnail job runs apart from the values job, so the values can show before a slow
    // decode ends.
    QThreadPool::globalInstance()->start([latest, relay, generation, path]() {
        if (latest->load() != generation)
            return;
        const QImage image = ReadThumbnail(path, ThumbnailBox());
        QMetaObject::invokeMethod(
            relay.get(),
            [relay, generation, image]() {
                if (relay->pane)
                    relay->pane->ShowThumbnail(generation, image);
            },
            Qt::QueuedConnection);
    });
}

void DetailsPane::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    ElideName();
}

bool DetailsPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == thumbnail_ && event->type() == QEvent::Resize)
        FitThumbnail();
    return QFrame::eventFilter(watched, event);
}

void DetailsPane::FitThumbnail()
{
    if (image_.isNull()) {
        thumbnail_->clear();
        return;
    }
    // The thumbnail is only scaled down: 240 by 150 into room of 120 by 100 shows 120 by 75, while
    // an empty room shows the image as read.
    const QSize room = thumbnail_->contentsRect().size();
    const bool fits = image_.width() <= room.width() && image_.height() <= room.height();
    thumbnail_->setPixmap(QPixmap::fromImage(
        fits || room.isEmpty()
            ? image_
            : image_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void DetailsPane::ElideName()
{
    // The name is elided in the middle to the pane's full width; the tooltip holds the whole name
    // only when it was shortened.
    const QString elided = name_->fontMetrics().elidedText(shown_, Qt::ElideMiddle, width());
    name_->setText(elided);
    name_->setToolTip(elided == shown_ ? QString() : shown_);
}

void DetailsPane::ShowValues(int generation, const QList<Row>& rows)
{
    // A result from an older ShowFile that arrives after a newer one is dropped here, even if its
    // job passed the check on latest_.
    if (generation != generation_)
        return;
    values_->clear();
    QList<QTreeWidgetItem*> items;
    for (const Row& row : rows) {
        auto* item = new QTreeWidgetItem({row.key, row.value});
        // The value doubles as the tooltip when the row has no tip of its own.
        item->setToolTip(1, row.tip.isEmpty() ? row.value : row.tip);
        item->setData(1, Qt::AccessibleTextRole, row.value);
        items.append(item);
    }
    values_->addTopLevelItems(items);
    emit valuesShown(path_);
}

void DetailsPane::ShowThumbnail(int generation, const QImage& image)
{
    if (generation != generation_)
        return;
    // A null image is stored as well, which clears the label, and thumbnailShown is emitted for it
    // too.
    image_ = image;
    FitThumbnail();
    emit thumbnailShown(path_);
}
