#pragma once
// The favourites organiser: the twenty favourites as lines; Open goes to one (and keeps the
// deletions), Delete removes a line, OK keeps the list, Cancel forgets it.
#include <QDialog>
#include <QStringList>
#include <functional>

class Prompt;
class QListWidget;
class QPushButton;

class FavouritesDialog : public QDialog
{
    Q_OBJECT
public:
    // `go` shows a directory in the main window and says whether it could (it reports why
    // not itself). `favourites` must outlive the dialog; OK and Open write into it.
    FavouritesDialog(QStringList& favourites, Prompt& prompt,
                     std::function<bool(const QString&)> go, QWidget* parent = nullptr);

    // The lines as the list holds them now (lossless names).
    QStringList Lines() const;

signals:
    // OK (or Open) wrote the favourites: the main window captions its menus again.
    void FavouritesChanged();

public slots:
    void Command1_Click(); // Open
    void Command2_Click(); // Delete
    void Command3_Click(); // OK
    void Command4_Click(); // Cancel

private:
    // The selected line, or nothing when none is selected or it holds only blanks.
    bool SelectedLine(QString& line);

    QStringList& favourites_;
    Prompt& prompt_;
    std::function<bool(const QString&)> go_;
    QListWidget* List1_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
    QPushButton* Command4_ = nullptr;
};
