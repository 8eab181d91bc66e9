#pragma once
// The window that lists the names a Preview would give. Not modal; closed by its Ok button.
#include <QAbstractListModel>
#include <QDialog>
#include <QStringList>

class QListView;
class QPushButton;

class PreviewLines : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void Clear();
    void Append(const QStringList& lines);
    QString Line(int row) const { return lines_.at(row); }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QStringList lines_;
};

class preview : public QDialog
{
    Q_OBJECT
public:
    explicit preview(QWidget* parent = nullptr);

    // A run's set-up: empty list, Ok hidden, window shown without blocking.
    void Start();
    // Lines are kept until Flush() shows them, so a long run does not redraw for each one.
    void AddLine(const QString& line) { pending_ << line; }
    void Flush();
    // The end of a completed run.
    void Done();
    QStringList Lines() const;

    void reject() override; // Escape stops a run; it does not close this window

private:
    void Command1_Click();

    PreviewLines* model_;
    QListView* listPreview_;
    QPushButton* Command1_;
    QStringList pending_;
};
