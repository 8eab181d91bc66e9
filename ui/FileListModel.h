#pragma once
// The files of one directory for the file list: raw names kept, shown the way file managers
// show names that are not UTF-8, and beside each selected file the name the current rules
// would give it. data() answers from memory.
#include "shell/DirectoryReader.h"
#include "ui/NameMarks.h"
#include <QAbstractTableModel>
#include <QDateTime>
#include <QHash>
#include <optional>
#include <vector>

struct FileOutcome;

class FileListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        NameColumn,
        NewNameColumn,
        SizeColumn,
        DateColumn,  // last modified
        TakenColumn, // the moment a photo or film was taken; hidden unless asked for
        ColumnCount
    };
    // What the user should know of a new name.
    using Mark = NameMark;

    using QAbstractTableModel::QAbstractTableModel;

    // The entries in the file-manager order of their names, as read from `directory`; they
    // are shown in the list's current order.
    void SetEntries(QList<DirEntry> entries, const QByteArray& directory = QByteArray());
    const QList<DirEntry>& Entries() const { return entries_; }
    int Count() const { return int(entries_.size()); }
    // The lossless name of a row (RawName.h).
    QString Name(int row) const { return entries_.at(row).name; }
    QByteArray Raw(int row) const { return entries_.at(row).raw; }
    // The row named exactly `raw`, else the first whose name equals it with letter case
    // ignored; -1 when none.
    int FindName(const QByteArray& raw) const;

    // New names from a plan: rows told which changed, never a reset.
    void SetNewNames(int generation, const std::vector<int>& rows,
                     const QList<FileOutcome>& outcomes);
    // Clears the new names that the plan `generation` did not give.
    void ClearOlderThan(int generation);
    // The rules are refused, or the plan `generation` ended at a file: the cells of `rows` that
    // it gave no name say why, in place of a name.
    void SetRefusal(int generation, const std::vector<int>& rows, const QString& reason);
    // Said once for the whole column (its header's tooltip): what holds the folder.
    void SetNewNameNote(const QString& note);
    QString NewName(int row) const;
    // The cell's mark: the plan's, else Typed for a name typed by hand.
    Mark NewNameMark(int row) const;
    // All the user should know of the cell, whole (the tooltip's text after the name).
    QString NewNameNote(int row) const;
    // What the cell shows: the new name, else why the rules give none.
    QString NewNameText(int row) const;

    // Names typed in the "New name" column, by the raw old name: each overrides the rules for
    // its file. Setting the cell to a blank text or to the rules' name clears its override.
    const QHash<QByteArray, QString>& EditedNames() const { return edited_; }
    bool IsEdited(int row) const;
    void ClearEditedNames();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A new name typed in the column; one that cannot be a file name is refused (nameRefused).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // By name, size, date or date taken, either way (equal keys by name, files without a date
    // taken last); the run numbers the files in the order shown.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // A name typed by hand was set or cleared: the plan is out of date.
    void editedNamesChanged();
    // A typed name was refused; `message` says why.
    void nameRefused(const QString& message);

private:
    struct NewCell
    {
        QString name;
        QString note;
        QString ruled;   // the name the rules ask for, kept while the cell is edited
        QString refusal; // the rules are refused: the first line of why, shown in the cell
        int generation = 0;
        Mark mark = Mark::None;
    };
    void EmitNewNamesChanged(int first, int last);
    // What the editor of a new name starts from: the typed name, else the planned one, else
    // the file's name.
    QString EditText(int row) const;

    // What the size and date columns show, read when a row is first shown or sorted on.
    struct Facts
    {
        bool known = false;
        bool missing = false;
        qint64 size = 0;
        qint64 modified = 0; // milliseconds since the epoch
        bool takenKnown = false;
        std::optional<QDateTime> taken; // read only when its column is shown or sorted on
    };
    const Facts& FactsOf(int row) const;
    const Facts& TakenOf(int row) const;
    // Puts the rows in the order of `column` and `order`, keeping selections, new names and
    // facts with their files.
    void Arrange(int column, Qt::SortOrder order, bool tell);

    QList<DirEntry> entries_;
    std::vector<NewCell> cells_; // one a row, or empty
    QString newNameNote_;
    std::vector<int> rank_; // each row's place in the file-manager order of names
    mutable std::vector<Facts> facts_;
    QByteArray directory_;
    int column_ = NameColumn;
    Qt::SortOrder order_ = Qt::AscendingOrder;
    mutable QHash<QByteArray, int> byRaw_; // built on the first lookup
    mutable QHash<QString, int> byFolded_;
    QHash<QByteArray, QString> edited_;
};
