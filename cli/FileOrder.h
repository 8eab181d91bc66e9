#pragma once
// The order in which velmora-cli takes its files (--sort): counters follow it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The words --sort takes, in the help's order.
QStringList FileOrderWords();
// One of them, or several joined by commas ("taken,name").
bool IsFileOrder(const QString& word);
// `names` (names on disk in `directory`) in the order `word` names: "name" (file-manager order),
// "taken" (the moment a photo or video was taken), "date" (last modification), "size", "given"
// (as they are); several joined by commas: the first that differs decides. A file without the
// value comes after those with it. Equal keys keep file-manager order.
QList<QByteArray> OrderFiles(const QByteArray& directory, const QList<QByteArray>& names,
                             const QString& word);
