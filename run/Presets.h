#pragma once
// Saved rule sets: one text file a preset, $XDG_CONFIG_HOME/Velmora/presets/NAME.preset, read
// and written by both programs. The file is a version line and then key=value lines (values
// with the escapes of NameList.h), in a fixed order, so that two presets diff line by line:
//
//   velmora-preset 1
//   prefix.action=Modify prefix
//   prefix.text-mode=add
//   prefix.add=IMG_
//   ...
//   substitution.1.pattern=\s+
//
// Presets saved before `sort` and `portable` were kept load with both off.
// A file from a newer version or a damaged one loads what it can: every line that is not
// understood is skipped and said.
#include "naming/PortableName.h"
#include "naming/RenameRules.h"
#include "naming/Substitution.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct Preset
{
    RenameRules rules;
    QList<Substitution> substitutions;
    // The order velmora-cli takes the files in (--sort; the counters follow it): one of its
    // words, read as it stands; empty for its default.
    QString sort = {};
    PortableModes portable = {};
    // Companion files follow (velmora-cli --companions).
    bool companions = false;
};

QByteArray PresetText(const Preset& preset);
// `skipped`: one text a line that was not taken, with its line number.
Preset ParsePreset(const QByteArray& text, QStringList* skipped);

// $XDG_CONFIG_HOME/Velmora/presets (read again at each call).
QString PresetsDirectory();
// Why `name` cannot name a preset, or an empty text.
QString InvalidPresetName(const QString& name);
QStringList PresetNames(const QString& directory = PresetsDirectory()); // sorted
bool PresetExists(const QString& name, const QString& directory = PresetsDirectory());
// Each returns an empty text, or why it could not.
QString SavePreset(const QString& name, const Preset& preset,
                   const QString& directory = PresetsDirectory());
QString LoadPreset(const QString& name, Preset* preset, QStringList* skipped,
                   const QString& directory = PresetsDirectory());
QString DeletePreset(const QString& name, const QString& directory = PresetsDirectory());
