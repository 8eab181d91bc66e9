/*
 * Holds one directory's entries as a table model: the listed names, a planned new name per row,
 * and size, modification time and date taken, read from disk only when first needed. Sorting
 * physically reorders rows, so entries_, rank_, cells_ and facts_ are parallel vectors indexed by
 * the current row, and the lookup hashes are dropped whenever rows move. Plans arrive by
 * generation: SetNewNames and SetRefusal stamp cells with it, and ClearOlderThan then wipes what
 * earlier plans left. Names typed by hand live in edited_, keyed by raw name so they survive
 * sorting and relisting; setData adds and removes them and signals editedNamesChanged.
 */
#include "ui/FileListModel.h"

#include "base/FileSystem.h"
#include "base/RawName.h"
#include "meta/FileMetadata.h"
#include "run/RunEngine.h"
#include <QApplication>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QPalette>
#include <QSet>
#include <algorithm>
#include <limits>
#include <sys/stat.h>

void FileListModel::SetEntries(QList<DirEntry> entries, const QByteArray& directory)
{
    // Every per-row vector is dropped inside the reset. rank_ restarts as the identity because
    // entries arrive in file-manager order.
    beginResetModel();
    entries_ = std::move(entries);
    directory_ = directory;
    cells_.clear();
    facts_.clear();
    rank_.resize(size_t(entries_.size()));
    for (size_t i = 0; i < rank_.size(); ++i)
        rank_[i] = int(i);
    byRaw_.clear();
    byFolded_.clear();
    // Reapplies the current sort without layout signals, since the reset already tells the views.
    Arrange(column_, order_, false);
    endResetModel();
    // What was typed for a file that is no longer listed goes with it.
    if (!edited_.isEmpty()) {
        QSet<QByteArray> listed;
        listed.reserve(entries_.size());
        for (const DirEntry& e : std::as_const(entries_))
            listed.insert(e.raw);
        const qsizetype before = edited_.size();
        // Typed names are keyed by raw name, so any key no longer listed is dropped. The signal
        // fires only if something was removed.
        edited_.removeIf([&listed](QHash<QByteArray, QString>::iterator it) {
            return !listed.contains(it.key());
        });
        if (edited_.size() != before)
            emit editedNamesChanged();
    }
}

bool FileListModel::IsEdited(int row) const
{
    return !edited_.isEmpty() && row >= 0 && row < entries_.size() &&
           edited_.contains(entries_.at(row).raw);
}

void FileListModel::ClearEditedNames()
{
    if (edited_.isEmpty())
        return;
    // first and last track the span of rows touched, so one dataChanged covers them all.
    int first = -1;
    int last = -1;
    for (auto it = edited_.cbegin(); it != edited_.cend(); ++it) {
        const int row = FindName(it.key());
        // FindName can fall back to a case-insensitive match, so a row whose raw name differs
        // belongs to another file and is skipped.
        if (row < 0 || entries_.at(row).raw != it.key())
            continue;
        // The rules' name saved in ruled replaces the typed text. A cell with no ruled name keeps
        // its text until the next plan.
        if (size_t(row) < cells_.size() && !cells_[size_t(row)].ruled.isEmpty())
            cells_[size_t(row)].name = cells_[size_t(row)].ruled;
        first = first < 0 ? row : std::min(first, row);
        last = std::max(last, row);
    }
    edited_.clear();
    if (first >= 0)
        EmitNewNamesChanged(first, last);
    // Emitted even when no row was found, because edited_ was not empty.
    emit editedNamesChanged();
}

int FileListModel::FindName(const QByteArray& raw) const
{
    // The hashes are built on the first lookup after SetEntries or Arrange clears them; they are
    // mutable so this const method can fill them.
    if (byRaw_.isEmpty() && !entries_.isEmpty()) {
        byRaw_.reserve(entries_.size());
        byFolded_.reserve(entries_.size());
        // Walking from the last row down lets lower rows overwrite higher ones, so a folded
        // duplicate resolves to the first row. For example, "A.txt" at row 2 and "a.txt" at row 5
        // give "a.txt" → 2.
        for (int row = int(entries_.size()) - 1; row >= 0; --row) {
            byRaw_.insert(entries_.at(row).raw, row);
            byFolded_.insert(entries_.at(row).name.toCaseFolded(), row);
        }
    }
    const auto exact = byRaw_.constFind(raw);
    if (exact != byRaw_.constEnd())
        return exact.value();
    // Falls back to the decoded name with its case folded, or -1.
    return byFolded_.value(NameFromBytes(raw).toCaseFolded(), -1);
}

void FileListModel::SetNewNames(int generation, const std::vector<int>& rows,
                                const QList<FileOutcome>& outcomes)
{
    // Cells are created on demand; any size mismatch resets every cell.
    if (cells_.size() != size_t(entries_.size()))
        cells_.assign(size_t(entries_.size()), NewCell());
    int first = -1;
    int last = -1;
    // rows and outcomes pair by position. The loop stops at the shorter one and skips rows out of
    // range.
    for (qsizetype i = 0; i < outcomes.size() && size_t(i) < rows.size(); ++i) {
        const int row = rows[size_t(i)];
        if (row < 0 || size_t(row) >= cells_.size())
            continue;
        const FileOutcome& o = outcomes.at(i);
        NewCell& cell = cells_[size_t(row)];
        cell.generation = generation;
        cell.name = o.newName;
        // A name replaces any earlier refusal text in the cell.
        cell.refusal.clear();
        // While the row holds a typed name, ruled keeps its earlier value; setData and
        // ClearEditedNames restore that value as the cell's name.
        if (!IsEdited(row))
            cell.ruled = o.wanted;
        cell.mark = MarkOf(o);
        cell.note = MarkNote(o);
        first = first < 0 ? row : std::min(first, row);
        last = std::max(last, row);
    }
    if (first >= 0)
        EmitNewNamesChanged(first, last);
}

void FileListModel::ClearOlderThan(int generation)
{
    int first = -1;
    int last = -1;
    for (size_t row = 0; row < cells_.size(); ++row) {
        NewCell& cell = cells_[row];
        // Cells from this plan or a later one are kept, as are cells never filled (generation 0,
        // no name). With generation 3, a cell stamped 2 is reset and one stamped 3 stays.
        if (cell.generation >= generation || (cell.name.isEmpty() && cell.generation == 0))
            continue;
        cell = NewCell();
        // Rows ascend, so first is set once and last ends at the highest row cleared.
        first = first < 0 ? int(row) : first;
        last = int(row);
    }
    if (first >= 0)
        EmitNewNamesChanged(first, last);
}

void FileListModel::SetNewNameNote(const QString& note)
{
    // An unchanged note emits nothing.
    if (note == newNameNote_)
        return;
    newNameNote_ = note;
    emit headerDataChanged(Qt::Horizontal, NewNameColumn, NewNameColumn);
}

void FileListModel::SetRefusal(int generation, const std::vector<int>& rows, const QString& reason)
{
    if (cells_.size() != size_t(entries_.size()))
        cells_.assign(size_t(entries_.size()), NewCell());
    // One line in the cell; the tooltip holds all of it.
    const QString line = reason.section(QLatin1Char('\n'), 0, 0);
    int first = -1;
    int last = -1;
    for (const int row : rows) {
        if (row < 0 || size_t(row) >= cells_.size())
            continue;
        NewCell& cell = cells_[size_t(row)];
        // A plan that ended at a file (its contents gave no name) named those before it.
        if (cell.generation == generation && !cell.name.isEmpty())
            continue;
        // The whole cell is replaced, dropping any earlier name and ruled value.
        cell = NewCell();
        cell.generation = generation;
        cell.mark = Mark::Refused;
        cell.note = reason;
        cell.refusal = line;
        first = first < 0 ? row : std::min(first, row);
        last = std::max(last, row);
    }
    if (first >= 0)
        EmitNewNamesChanged(first, last);
}

void FileListModel::EmitNewNamesChanged(int first, int last)
{
    // Only the new-name column changes here, so the other columns are never repainted.
    emit dataChanged(index(first, NewNameColumn), index(last, NewNameColumn));
}

QString FileListModel::NewName(int row) const
{
    // Casting to size_t turns a negative row into a huge index, so negative rows also give an
    // empty string.
    return size_t(row) < cells_.size() ? cells_[size_t(row)].name : QString();
}

FileListModel::Mark FileListModel::NewNameMark(int row) const
{
    if (size_t(row) >= cells_.size())
        return Mark::None;
    const NewCell& cell = cells_[size_t(row)];
    // Typed is only reported when the plan left no mark of its own; setData clears the mark when a
    // name is typed.
    if (cell.mark == Mark::None && !cell.name.isEmpty() && IsEdited(row))
        return Mark::Typed;
    return cell.mark;
}

QString FileListModel::NewNameNote(int row) const
{
    if (size_t(row) >= cells_.size())
        return QString();
    const NewCell& cell = cells_[size_t(row)];
    QString note = cell.note;
    // For a typed, unrefused name the typed note goes on its own line after the plan's note.
    if (cell.refusal.isEmpty() && !cell.name.isEmpty() && IsEdited(row))
        note += (note.isEmpty() ? QString() : QStringLiteral("\n")) + TypedNote();
    return note;
}

QString FileListModel::NewNameText(int row) const
{
    if (size_t(row) >= cells_.size())
        return QString();
    const NewCell& cell = cells_[size_t(row)];
    // A refusal is shown in place of any name.
    return cell.refusal.isEmpty() ? ShownName(cell.name) : cell.refusal;
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : int(entries_.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= entries_.size())
        return QVariant();
    const int row = index.row();
    if (index.column() == NameColumn) {
        if (role == Qt::DisplayRole)
            return ShownName(entries_.at(row).name);
        return QVariant();
    }
    if (index.column() == TakenColumn) {
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return QVariant();
        // The first request for this column reads the file's metadata for that row.
        const Facts& facts = TakenOf(row);
        if (!facts.taken)
            return QVariant();
        return QLocale().toString(*facts.taken, role == Qt::ToolTipRole ? QLocale::LongFormat
                                                                        : QLocale::ShortFormat);
    }
    if (index.column() == SizeColumn || index.column() == DateColumn) {
        // Only sizes are right-aligned.
        if (role == Qt::TextAlignmentRole && index.column() == SizeColumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return QVariant();
        const Facts& facts = FactsOf(row);
        // Files that could not be read show empty size and date cells.
        if (facts.missing)
            return QVariant();
        if (index.column() == SizeColumn)
            return role == Qt::ToolTipRole ? tr("%1 bytes").arg(QLocale().toString(facts.size))
                                           : QLocale().formattedDataSize(facts.size);
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(facts.modified);
        return QLocale().toString(when, role == Qt::ToolTipRole ? QLocale::LongFormat
                                                                : QLocale::ShortFormat);
    }
    // Before any plan there are no cells, so only the editor gets an answer, and it starts from
    // the file's name.
    if (size_t(row) >= cells_.size())
        return role == Qt::EditRole ? QVariant(EditText(row)) : QVariant();
    const NewCell& cell = cells_[size_t(row)];
    switch (role) {
    case Qt::DisplayRole:
        return NewNameText(row);
    case Qt::EditRole:
        return EditText(row);
    case Qt::FontRole:
        // Typed names are shown in italics.
        if (!cell.name.isEmpty() && IsEdited(row)) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return QVariant();
    case Qt::DecorationRole:
        return MarkIcon(NewNameMark(row));
    case Qt::ToolTipRole: {
        const QString note = NewNameNote(row);
        // A refused cell's tooltip is the whole reason, without a name.
        if (!cell.refusal.isEmpty())
            return note;
        if (cell.name.isEmpty())
            return QVariant();
        return note.isEmpty() ? ShownName(cell.name)
                              : ShownName(cell.name) + QLatin1Char('\n') + note;
    }
    case Qt::ForegroundRole: {
        const Mark mark = NewNameMark(row);
        if (mark == Mark::None)
            return QVariant();
        // The mark's colour is picked against the palette's base colour.
        return MarkTextColour(mark, QApplication::palette().color(QPalette::Base));
    }
    default:
        return QVariant();
    }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole) {
        switch (section) {
        case NameColumn:
            return tr("Name");
        case NewNameColumn:
            return tr("New name");
        case SizeColumn:
            return tr("Size");
        case DateColumn:
            return tr("Modified");
        case TakenColumn:
            return tr("Date taken");
        }
        return QVariant();
    }
    if (role == Qt::ToolTipRole && section == NewNameColumn) {
        const QString tip = tr("The name each selected file gets with the rules as they stand; "
                               "F2 or a double click types one by hand");
        // The column note, when one is set, comes before the fixed tip.
        return newNameNote_.isEmpty() ? tip : newNameNote_ + QLatin1Char('\n') + tip;
    }
    return QVariant();
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const
{
    // The invalid index is the root, so drops are accepted on the empty area. Only new names can
    // be edited.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    if (index.column() == NewNameColumn)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QString FileListModel::EditText(int row) const
{
    // A typed name comes first, then the plan's name, then the file's own name.
    const auto typed = edited_.constFind(entries_.at(row).raw);
    if (typed != edited_.constEnd())
        return *typed;
    const QString planned = NewName(row);
    return planned.isEmpty() ? entries_.at(row).name : planned;
}

bool FileListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != NewNameColumn ||
        index.row() >= entries_.size())
        return false;
    const int row = index.row();
    const QString text = value.toString();
    // Closing the editor without a change leaves nothing edited and emits nothing.
    if (text == EditText(row))
        return false; // the editor closed as it opened
    const QByteArray& raw = entries_.at(row).raw;
    if (cells_.size() != size_t(entries_.size()))
        cells_.assign(size_t(entries_.size()), NewCell());
    NewCell& cell = cells_[size_t(row)];
    // Blank text, or the rules' own name, removes the override. If there was none, nothing changes
    // and false is returned.
    if (text.trimmed().isEmpty() || (!cell.ruled.isEmpty() && text == cell.ruled)) {
        if (!edited_.remove(raw))
            return false;
        cell.name = cell.ruled;
    } else {
        // In a tree the cell shows the path: what is typed after the file's folder is its name.
        QString typed = text;
        const QString& shown = entries_.at(row).name;
        // The search starts before the last character, so a trailing slash is ignored. For shown
        // "photos/a.jpg", slash is 6: typing "photos/b.jpg" stores "b.jpg", and typing "b.jpg"
        // stores it unchanged.
        const qsizetype slash = shown.lastIndexOf(QLatin1Char('/'), shown.size() - 2);
        if (slash >= 0 && typed.startsWith(shown.left(slash + 1)))
            typed.remove(0, slash + 1);
        // Only the stripped name is checked, but the message quotes the full text that was typed.
        const QString invalid = InvalidNameReason(typed);
        if (!invalid.isEmpty()) {
            emit nameRefused(tr("%1 cannot be named \"%2\": %3.")
                                 .arg(ShownName(entries_.at(row).name), ShownName(text), invalid));
            return false;
        }
        edited_.insert(raw, typed);
        cell.name = text; // until the plan tells what the file really gets
    }
    // With no mark and an edited row, NewNameMark now reports Typed.
    cell.note.clear();
    cell.mark = Mark::None;
    EmitNewNamesChanged(row, row);
    emit editedNamesChanged();
    return true;
}

void FileListModel::sort(int column, Qt::SortOrder order)
{
    // New names cannot be sorted on, and asking for the current order does nothing.
    if (column == NewNameColumn || column < 0 || column >= ColumnCount ||
        (column == column_ && order == order_))
        return;
    Arrange(column, order, true);
}

void FileListModel::Arrange(int column, Qt::SortOrder order, bool tell)
{
    const int n = int(entries_.size());
    std::vector<int> from(static_cast<size_t>(n)); // new row -> old row
    for (int i = 0; i < n; ++i)
        from[size_t(i)] = i;
    // Ties compare by rank (file-manager name order), always ascending, so equal keys keep name
    // order in either direction.
    const auto byRank = [this](int a, int b) { return rank_[size_t(a)] < rank_[size_t(b)]; };
    if (column == TakenColumn) {
        // Files without a date taken last, whichever way.
        constexpr qint64 kNone = std::numeric_limits<qint64>::max();
        std::vector<qint64> keys(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const Facts& f = TakenOf(i);
            // The clock time the camera wrote, compared as written.
            keys[size_t(i)] = f.taken ? f.taken->toMSecsSinceEpoch() : kNone;
        }
        std::sort(from.begin(), from.end(), [&](int a, int b) {
            const qint64 ka = keys[size_t(a)];
            const qint64 kb = keys[size_t(b)];
            if (ka != kb) {
                // A row without a date goes after one with a date in both orders: a comes first
                // exactly when b has none.
                if (ka == kNone || kb == kNone)
                    return kb == kNone;
                return order == Qt::AscendingOrder ? ka < kb : ka > kb;
            }
            return byRank(a, b);
        });
    } else if (column == SizeColumn || column == DateColumn) {
        const auto key = [this, column](int row) {
            const Facts& f = FactsOf(row);
            // Missing files get key -1, so they come first ascending and last descending.
            return f.missing ? -1 : column == SizeColumn ? f.size : f.modified;
        };
        std::vector<qint64> keys(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            keys[size_t(i)] = key(i);
        std::sort(from.begin(), from.end(), [&](int a, int b) {
            if (keys[size_t(a)] != keys[size_t(b)])
                return order == Qt::AscendingOrder ? keys[size_t(a)] < keys[size_t(b)]
                                                   : keys[size_t(a)] > keys[size_t(b)];
            return byRank(a, b);
        });
    } else {
        // The name column is the rank itself, reversed for descending.
        std::sort(from.begin(), from.end(), [&](int a, int b) {
            return order == Qt::AscendingOrder ? byRank(a, b) : byRank(b, a);
        });
    }
    column_ = column;
    order_ = order;
    // column_ and order_ are recorded even when no row moves; in that case nothing is signalled.
    bool same = true;
    for (int i = 0; i < n && same; ++i)
        same = from[size_t(i)] == i;
    if (same)
        return;
    if (tell)
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // to is the inverse of from, used to move the persistent indexes.
    std::vector<int> to(static_cast<size_t>(n)); // old row -> new row
    for (int i = 0; i < n; ++i)
        to[size_t(from[size_t(i)])] = i;
    QList<DirEntry> entries;
    entries.reserve(n);
    std::vector<int> rank(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        entries.append(std::move(entries_[from[size_t(i)]]));
        rank[size_t(i)] = rank_[size_t(from[size_t(i)])];
    }
    entries_ = std::move(entries);
    rank_ = std::move(rank);
    if (!cells_.empty()) {
        std::vector<NewCell> cells(cells_.size());
        // cells_ and facts_ follow their files. Their bounds checks only matter if a vector is
        // shorter than the entries.
        for (int i = 0; i < n && size_t(i) < cells.size(); ++i)
            if (size_t(from[size_t(i)]) < cells_.size())
                cells[size_t(i)] = std::move(cells_[size_t(from[size_t(i)])]);
        cells_ = std::move(cells);
    }
    if (!facts_.empty()) {
        std::vector<Facts> facts(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            if (size_t(from[size_t(i)]) < facts_.size())
                facts[size_t(i)] = facts_[size_t(from[size_t(i)])];
        facts_ = std::move(facts);
    }
    // The hashes store row numbers that are now stale. FindName rebuilds them.
    byRaw_.clear();
    byFolded_.clear();
    // Called from SetEntries inside a reset, which leaves no persistent indexes to move.
    if (!tell)
        return;
    // Selections and the current index move with their files.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after << index(to[size_t(i.row())], i.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

const FileListModel::Facts& FileListModel::FactsOf(int row) const
{
    // facts_ grows on demand; known caches each row, so a file is read once per listing.
    if (facts_.size() != size_t(entries_.size()))
        facts_.resize(size_t(entries_.size()));
    Facts& f = facts_[size_t(row)];
    if (!f.known) {
        f.known = true;
        struct stat st;
        const QByteArray& raw = entries_.at(row).raw;
        // A nonzero result marks the file missing. It is not read again until SetEntries clears
        // the facts.
        if (Fs().StatFollow(directory_.isEmpty() ? raw : JoinPath(directory_, raw), &st) != 0) {
            f.missing = true;
        } else {
            f.size = qint64(st.st_size);
            // Example: tv_sec 1000 and tv_nsec 500000000 give 1000500 milliseconds.
            f.modified = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        }
    }
    return f;
}

const FileListModel::Facts& FileListModel::TakenOf(int row) const
{
    if (facts_.size() != size_t(entries_.size()))
        facts_.resize(size_t(entries_.size()));
    Facts& f = facts_[size_t(row)];
    // A separate flag, so reading size and date never triggers a metadata read. A file with no
    // date keeps an empty optional and is not read again.
    if (!f.takenKnown) {
        f.takenKnown = true;
        meta::MetadataRequest request;
        request.image = true;
        const QByteArray& raw = entries_.at(row).raw;
        f.taken =
            meta::ReadFileMetadata(directory_.isEmpty() ? raw : JoinPath(directory_, raw), request)
                .taken;
    }
    return f;
}
