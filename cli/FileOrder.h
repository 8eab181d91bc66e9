#pragma once
// The order in which velmora-cli takes its files (--sort): counters follow it.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The words --sort takes.
bool IsFileOrder(const QString& word);
// `names` (listed names in `directory`) in the order `word` names: "name" (file-manager order),
// "taken" (the moment a photo or video was taken; files without one last), "date" (last
// modification), "size", "given" (as they are). Equal keys keep file-manager order.
QStringList OrderFiles(const QByteArray& directory, const QStringList& names, const QString& word);
