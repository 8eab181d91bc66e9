/*
 * Creates one QAction for each row of kActions and makes each a child of the registry. Each action
 * is named and stored by that name so Get can find it, and it is given its translated caption, its
 * shortcut and its enabled state. Rows with `same` forward their trigger to another action.
 * kFavouriteSlots pairs of favourite actions are also made, with the list menu's action forwarding
 * to the menu bar's. SetFavourites later fills in both captions of each pair.
 */
#include "ui/ActionRegistry.h"

#include "settings/AppSettings.h"
#include "settings/Favourites.h"
#include <QAction>
#include <QKeySequence>

namespace {

struct ActionRow
{
    const char* name;
    const char* caption;
    // Trailing members that a row leaves out keep these defaults, so a row with only a name and a
    // caption has no shortcut, carries out its own command and starts enabled.
    const char* shortcut = nullptr;
    // The menu bar entry whose command this one carries out; nullptr: its own.
    const char* same = nullptr;
    bool enabled = true;
};

// Captions are marked with QT_TRANSLATE_NOOP under the ActionRegistry context, so the tr call in
// the constructor can look them up.
const ActionRow kActions[] = {
    // The menu bar
    {"moptions", QT_TRANSLATE_NOOP("ActionRegistry", "&Options"), "Ctrl+O"},
    {"minfos", QT_TRANSLATE_NOOP("ActionRegistry", "&Information"), "Ctrl+I"},
    {"mundo", QT_TRANSLATE_NOOP("ActionRegistry", "&Undo last rename"), nullptr, nullptr, false},
    {"mdatetime", QT_TRANSLATE_NOOP("ActionRegistry", "Change file's date and time"), "Ctrl+D"},
    {"mattrib", QT_TRANSLATE_NOOP("ActionRegistry", "Change files attributes"), "Ctrl+A"},
    {"mend", QT_TRANSLATE_NOOP("ActionRegistry", "&Exit"), "Ctrl+Q"},
    {"madddirectory",
     QT_TRANSLATE_NOOP("ActionRegistry", "&Add this directory to your favourites")},
    {"morganyze", QT_TRANSLATE_NOOP("ActionRegistry", "Organize your favourites")},
    {"mindex", QT_TRANSLATE_NOOP("ActionRegistry", "&Index"), "F1"},
    {"mapropos", QT_TRANSLATE_NOOP("ActionRegistry", "&About ...")},
    {"mdetails", QT_TRANSLATE_NOOP("ActionRegistry", "&Details of the current file"), "F9"},
    {"mtaken", QT_TRANSLATE_NOOP("ActionRegistry", "Date &taken column")},
    {"msubfolders", QT_TRANSLATE_NOOP("ActionRegistry", "Include &subfolders")},
    {"mfolders", QT_TRANSLATE_NOOP("ActionRegistry", "&Folders")},
    // The file list's menu
    {"mdelete", QT_TRANSLATE_NOOP("ActionRegistry", "&Delete")},
    {"mopen", QT_TRANSLATE_NOOP("ActionRegistry", "&Open")},
    {"mpropertyes", QT_TRANSLATE_NOOP("ActionRegistry", "&Properties")},
    {"mprint", QT_TRANSLATE_NOOP("ActionRegistry", "&Print")},
    {"mexec", QT_TRANSLATE_NOOP("ActionRegistry", "E&xecute dialog")},
    {"mexplorer", QT_TRANSLATE_NOOP("ActionRegistry", "E&xplorer")},
    {"maddfavorites", QT_TRANSLATE_NOOP("ActionRegistry", "&Add to Your Favourites"), nullptr,
     "madddirectory"},
    {"msearch", QT_TRANSLATE_NOOP("ActionRegistry", "Search")},
    {"mfirst", QT_TRANSLATE_NOOP("ActionRegistry", "&First")},
    {"mlast", QT_TRANSLATE_NOOP("ActionRegistry", "&Last")},
    {"mmiddle", QT_TRANSLATE_NOOP("ActionRegistry", "Mid&dle")},
    // The buttons' commands
    {"Mselectall", QT_TRANSLATE_NOOP("ActionRegistry", "Select All")},
    {"munselect", QT_TRANSLATE_NOOP("ActionRegistry", "Unselect")},
    {"minvert", QT_TRANSLATE_NOOP("ActionRegistry", "Invert")},
    {"mstart", QT_TRANSLATE_NOOP("ActionRegistry", "Start")},
    {"mpreview", QT_TRANSLATE_NOOP("ActionRegistry", "Preview")},
    {"mmanualy", QT_TRANSLATE_NOOP("ActionRegistry", "Rename manualy")},
    // The new names typed in the list
    {"meditname", QT_TRANSLATE_NOOP("ActionRegistry", "Type the new name"), "F2"},
    {"mcleartyped", QT_TRANSLATE_NOOP("ActionRegistry", "Clear the typed names")},
};

} // namespace

ActionRegistry::ActionRegistry(QObject* parent) : QObject(parent)
{
    for (const ActionRow& row : kActions) {
        QAction* a = Make(QLatin1String(row.name), tr(row.caption));
        if (row.shortcut)
            a->setShortcut(QKeySequence(QLatin1String(row.shortcut)));
        a->setEnabled(row.enabled);
    }
    // Links are made in a second pass, once every action exists, so a row may name an entry listed
    // after it. Get asserts that the name is known.
    for (const ActionRow& row : kActions) {
        if (row.same)
            connect(Get(row.name), &QAction::triggered, Get(row.same), &QAction::trigger);
    }
    for (int i = 0; i < kFavouriteSlots; ++i) {
        // Slot i gets "menufav(i)" for the menu bar and "mnufav(i)" for the list's menu, for
        // example menufav(0) and mnufav(0).
        favourites_ << Make(QStringLiteral("menufav(%1)").arg(i), QString());
        listFavourites_ << Make(QStringLiteral("mnufav(%1)").arg(i), QString());
        // The same command as the menu bar's entry.
        connect(listFavourites_.last(), &QAction::triggered, favourites_.last(), &QAction::trigger);
    }
}

QAction* ActionRegistry::Make(const QString& name, const QString& caption)
{
    // The registry owns the action as its parent. Inserting a name that is already stored replaces
    // the earlier lookup entry.
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    actions_.insert(name, a);
    return a;
}

QAction* ActionRegistry::Get(const char* name) const
{
    // value returns nullptr for an unknown name. The assert stops debug builds at that point,
    // while release builds return the null.
    QAction* a = actions_.value(QLatin1String(name));
    Q_ASSERT(a);
    return a;
}

void ActionRegistry::SetFavourites(const QStringList& favourites)
{
    for (int i = 0; i < kFavouriteSlots; ++i) {
        // value(i) yields an empty string for slots beyond the list's end, so every slot's caption
        // is set on each call.
        const QString caption = FavouriteCaption(i, favourites.value(i));
        favourites_.at(i)->setText(caption);
        listFavourites_.at(i)->setText(caption);
    }
}
