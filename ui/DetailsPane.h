#pragma once
// Beside the file list: the current file's picture, small, and the values the metadata
// commands give for it, so that one sees what <taken> or <artist> makes before typing it.
// Everything is read on the thread pool; the window's thread only shows what comes back.
#include <QByteArray>
#include <QFrame>
#include <QImage>
#include <QString>
#include <atomic>
#include <memory>

class QLabel;
class QTreeWidget;

class DetailsPane : public QFrame
{
    Q_OBJECT
public:
    explicit DetailsPane(QWidget* parent = nullptr);
    ~DetailsPane() override;

    // Reads `path` (raw bytes) for the pane; `shown` is its name as the list shows it. An
    // empty path clears the pane. What an earlier call still reads is dropped.
    void ShowFile(const QByteArray& path, const QString& shown);
    QByteArray CurrentPath() const { return path_; }
    QSize sizeHint() const override;

    // The widest and tallest a thumbnail is.
    static QSize ThumbnailBox();

    struct Row
    {
        QString key;
        QString value;
        QString tip;
    };

signals:
    // The values of the current file are shown (its thumbnail may come later).
    void valuesShown(const QByteArray& path);
    // The current file's thumbnail is shown, or it has none.
    void thumbnailShown(const QByteArray& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ElideName();
    void FitThumbnail();
    void ShowValues(int generation, const QList<Row>& rows);
    void ShowThumbnail(int generation, const QImage& image);

    QLabel* name_ = nullptr;
    QLabel* thumbnail_ = nullptr;
    QTreeWidget* values_ = nullptr;
    QByteArray path_;
    QString shown_;
    QImage image_; // the thumbnail as read, shown smaller when the pane is short
    int generation_ = 0;
    // Read by the jobs: the newest request; older ones give up.
    std::shared_ptr<std::atomic<int>> latest_;
    class Relay;
    std::shared_ptr<Relay> relay_;
};
