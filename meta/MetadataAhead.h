#pragma once
// Reads the metadata of a list of files ahead of the one who asks for it, on a few threads,
// in list order, holding at most a window of results. A run that composes names from what
// files say about themselves takes each file's values from here, once.
#include "meta/FileMetadata.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace meta {

class MetadataAhead
{
public:
    // `names` are the names on disk of files in `directory`, in the order they will be asked
    // for. threads 0: as many as suit this machine.
    MetadataAhead(const QByteArray& directory, const QList<QByteArray>& names,
                  const MetadataRequest& request, int threads = 0, int window = 256);
    ~MetadataAhead();
    MetadataAhead(const MetadataAhead&) = delete;
    MetadataAhead& operator=(const MetadataAhead&) = delete;

    const MetadataRequest& Request() const { return request_; }
    // The values of `name`. Asked in list order, they were read ahead; any other name is read
    // now. Called from one thread at a time.
    FileMetadata Take(const QByteArray& name);

private:
    void Work();
    // Whether the workers waiting for room may go on (the mutex held).
    bool HasRoom() const
    {
        return claimed_ + std::max<qsizetype>(1, window_ / 4) <= consumed_ + window_;
    }

    const QByteArray directory_;
    const QList<QByteArray> names_;
    const MetadataRequest request_;
    const qsizetype window_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::vector<std::optional<FileMetadata>> slots_; // index % window_
    qsizetype claimed_ = 0;                          // next index a worker takes
    qsizetype consumed_ = 0;                         // next index asked for
    qsizetype waitingFor_ = -1;                      // the index the asker waits for
    int idleWorkers_ = 0;
    static constexpr qsizetype kChunk = 8;
    bool quit_ = false;
    std::vector<std::thread> workers_;
};

} // namespace meta
