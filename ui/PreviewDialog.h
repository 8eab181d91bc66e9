#pragma once
// The window that lists the names a Preview would give: a table of old name, new name and a
// note. Not modal; closed by its Ok button; it can be resized and maximised.
#include "run/RunEngine.h"
#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;
class QTreeView;

// "This folder is on a FAT file system: names are made valid for it", in the user's language;
// empty for a folder of Linux.
QString VolumeNoticeText(Volume volume);

class PreviewTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        OldName,
        NewName,
        Note,
        ColumnCount
    };
    using QAbstractTableModel::QAbstractTableModel;
    void Clear();
    void Append(const QList<FileOutcome>& outcomes);
    const FileOutcome& Outcome(int row) const { return rows_.at(row); }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // What the user should know of a file's new name, whole, on one line: the file list's notes.
    static QString NoteOf(const FileOutcome& outcome);

private:
    QList<FileOutcome> rows_;
};

class PreviewDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PreviewDialog(QWidget* parent = nullptr);

    // A run's set-up: empty table, Ok hidden, window shown without blocking.
    void Start();
    // Outcomes are kept until Flush() shows them, so a long run does not redraw for each one.
    void AddOutcomes(const QList<FileOutcome>& outcomes) { pending_ += outcomes; }
    void Flush();
    // The end of a completed run.
    void Done();
    // What holds the folder, said once above the names (nothing for a folder of Linux).
    void SetVolume(Volume volume);
    // "old  => new" and its marks, a line a file, as the table holds them.
    QStringList Lines() const;
    // The selected rows as lines (all rows when none is selected), to the clipboard.
    void CopyLines();

    void reject() override; // Escape stops a run; it does not close this window

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Command1_Click();
    void FitNoteColumn();

    PreviewTableModel* model_;
    QTreeView* listPreview_;
    QLabel* labelVolume_;
    QPushButton* Command1_;
    QList<FileOutcome> pending_;
    int noteWidth_ = 0; // the longest note's width
};
