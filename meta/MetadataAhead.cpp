#include "meta/MetadataAhead.h"

#include "base/RawName.h"

#include <QThread>
#include <algorithm>

namespace meta {

MetadataAhead::MetadataAhead(const QByteArray& directory, const QList<QByteArray>& names,
                             const MetadataRequest& request, int threads, int window)
    : directory_(directory), names_(names), request_(request), window_(std::max(1, window)),
      slots_(size_t(std::max(1, window)))
{
    if (threads <= 0)
        // Reading waits on the disk as much as on the processor: a few more than the cores.
        threads = std::clamp(QThread::idealThreadCount() * 2, 2, 8);
    threads = int(std::min<qsizetype>(threads, names_.size()));
    workers_.reserve(size_t(std::max(threads, 0)));
    for (int i = 0; i < threads; ++i)
        workers_.emplace_back([this]() { Work(); });
}

MetadataAhead::~MetadataAhead()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    room_.notify_all();
    ready_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

void MetadataAhead::Work()
{
    for (;;) {
        qsizetype first = 0;
        qsizetype last = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ++idleWorkers_;
            // Woken when a quarter of the window is free, not for every file taken: a wake-up
            // for each file cost more than reading it.
            room_.wait(lock, [this]() { return quit_ || claimed_ >= names_.size() || HasRoom(); });
            --idleWorkers_;
            if (quit_ || claimed_ >= names_.size())
                return;
            // A few files at a time: a handful of small reads costs less than the hand-over.
            first = claimed_;
            last = std::min({names_.size(), consumed_ + window_, first + kChunk});
            claimed_ = last;
        }
        for (qsizetype index = first; index < last; ++index) {
            const QByteArray path = FileAt{directory_, names_.at(index)}.Path();
            FileMetadata values;
            if (path.isEmpty())
                values.problem = QStringLiteral("the file cannot be opened");
            else
                values = ReadFileMetadata(path, request_);
            bool wake = false;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (quit_)
                    return;
                // A slot whose turn has passed (the asker went on without it) is not kept.
                if (index >= consumed_)
                    slots_[size_t(index % window_)] = std::move(values);
                wake = waitingFor_ == index;
            }
            if (wake)
                ready_.notify_one(); // one asker only
        }
    }
}

FileMetadata MetadataAhead::Take(const QByteArray& name)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The name asked for among those read or being read ahead.
    qsizetype at = -1;
    const qsizetype end = std::min<qsizetype>(names_.size(), consumed_ + window_);
    for (qsizetype i = consumed_; i < end; ++i) {
        if (names_.at(i) == name) {
            at = i;
            break;
        }
    }
    if (at < 0 || workers_.empty()) {
        lock.unlock();
        const QByteArray path = FileAt{directory_, name}.Path();
        if (path.isEmpty()) {
            FileMetadata none;
            none.problem = QStringLiteral("the file cannot be opened");
            return none;
        }
        return ReadFileMetadata(path, request_);
    }
    // Those passed over are dropped, their room given back.
    for (qsizetype i = consumed_; i < at; ++i)
        slots_[size_t(i % window_)].reset();
    consumed_ = at;
    if (claimed_ <= at) {
        // Not yet started by anyone: skip ahead so no worker reads what nobody will ask for.
        claimed_ = at + 1;
        lock.unlock();
        room_.notify_all();
        const QByteArray path = FileAt{directory_, name}.Path();
        FileMetadata values = ReadFileMetadata(path, request_);
        lock.lock();
        consumed_ = at + 1;
        lock.unlock();
        room_.notify_all();
        return values;
    }
    std::optional<FileMetadata>& slot = slots_[size_t(at % window_)];
    if (!slot) {
        waitingFor_ = at;
        ready_.wait(lock, [&slot]() { return slot.has_value(); });
        waitingFor_ = -1;
    }
    FileMetadata values = std::move(*slot);
    slot.reset();
    consumed_ = at + 1;
    const bool wake = idleWorkers_ > 0 && HasRoom();
    lock.unlock();
    if (wake)
        room_.notify_all();
    return values;
}

} // namespace meta
