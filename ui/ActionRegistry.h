#pragma once
// The window's commands as actions, each made once with its name, caption, shortcut and
// state. The menu bar and the file list's menu show them; whoever carries a command out
// connects to its action. An entry of the file list's menu that does what a menu bar entry
// does triggers that entry's action.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QAction;

class ActionRegistry : public QObject
{
    Q_OBJECT
public:
    explicit ActionRegistry(QObject* parent);

    // The action named `name` (its objectName); every name of the table has one.
    QAction* Get(const char* name) const;
    // A favourite's slot in the menu bar (menufav(i)) and in the file list's menu (mnufav(i)).
    QAction* Favourite(int slot) const { return favourites_.at(slot); }
    QAction* ListFavourite(int slot) const { return listFavourites_.at(slot); }
    // The captions of both menus' favourites from the slots.
    void SetFavourites(const QStringList& favourites);

private:
    QAction* Make(const QString& name, const QString& caption);

    QHash<QString, QAction*> actions_;
    QList<QAction*> favourites_;
    QList<QAction*> listFavourites_;
};
