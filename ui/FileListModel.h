#pragma once
// The files of one directory for the file list: raw names kept, shown the way file managers
// show names that are not UTF-8.
#include "shell/DirectoryReader.h"
#include <QAbstractListModel>
#include <QHash>

class FileListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void SetEntries(QList<DirEntry> entries);
    const QList<DirEntry>& Entries() const { return entries_; }
    int Count() const { return int(entries_.size()); }
    // The lossless name of a row (RawName.h).
    QString Name(int row) const { return entries_.at(row).name; }
    QByteArray Raw(int row) const { return entries_.at(row).raw; }
    // The row named exactly `raw`, else the first whose name equals it with letter case
    // ignored; -1 when none.
    int FindName(const QByteArray& raw) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<DirEntry> entries_;
    mutable QHash<QByteArray, int> byRaw_; // built on the first lookup
    mutable QHash<QString, int> byFolded_;
};
