#include "ui/FileListModel.h"

#include "base/RawName.h"

void FileListModel::SetEntries(QList<DirEntry> entries)
{
    beginResetModel();
    entries_ = std::move(entries);
    byRaw_.clear();
    byFolded_.clear();
    endResetModel();
}

int FileListModel::FindName(const QByteArray& raw) const
{
    if (byRaw_.isEmpty() && !entries_.isEmpty()) {
        byRaw_.reserve(entries_.size());
        byFolded_.reserve(entries_.size());
        for (int row = int(entries_.size()) - 1; row >= 0; --row) {
            byRaw_.insert(entries_.at(row).raw, row);
            byFolded_.insert(entries_.at(row).name.toCaseFolded(), row);
        }
    }
    const auto exact = byRaw_.constFind(raw);
    if (exact != byRaw_.constEnd())
        return exact.value();
    return byFolded_.value(NameFromBytes(raw).toCaseFolded(), -1);
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= entries_.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return ShownName(entries_.at(index.row()).name);
    return QVariant();
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
