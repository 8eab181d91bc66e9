#pragma once
// Recorders for the window tests of the Options, the favourites and the context menu: a
// prompt, a launcher and a file dialog that answer from a script and record what they were
// asked; a main window started in a directory of its own with its own settings file.
#include "shell/CommonDialogs.h"
#include "shell/Prompt.h"
#include "shell/ShellExecute.h"
#include "support/FakeLauncher.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompt.h"
#include "ui/MainWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class ScriptedFileDialogs : public FileDialogs
{
public:
    QList<FileDialogRequest> requests;
    QStringList answers; // taken from the front; empty: Cancel

    QString GetFileName(const FileDialogRequest& request) override
    {
        requests << request;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// A main window in a fresh directory of `files`, with a settings file that is not a first run,
// its shell services replaced by the recorders.
class WindowFixture
{
public:
    QTemporaryDir home;
    RecordingPrompt prompt;
    FakeLauncher launcher;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<fixtures::TempDir> dir;
    std::unique_ptr<MainWindow> w;

    // HOME and the XDG folders inside `home`, a pinned locale.
    void SetUpEnvironment()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_STATE_HOME", (home.path() + QStringLiteral("/state")).toUtf8());
    }
    QString Ini() const { return home.path() + QStringLiteral("/config/Velmora/Velmora.ini"); }

    void Open(const QList<QByteArray>& files,
              const QByteArray& settings = "[Param]\nLastUseDate=1/1/24\n")
    {
        w.reset();
        dir = std::make_unique<fixtures::TempDir>();
        for (const QByteArray& f : files)
            QVERIFY(fixtures::WriteFile(fixtures::Join(dir->bytes(), f), "contents of " + f));
        QDir().mkpath(QFileInfo(Ini()).absolutePath());
        QFile ini(Ini());
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(settings);
        ini.close();
        prompt = RecordingPrompt();
        launcher = FakeLauncher();
        // No D-Bus tools: the window's commands take their plain programs.
        launcher.installed = {"xdg-open", "lp"};
        launcher.waitResult = 1;
        dialogs = ScriptedFileDialogs();
        MainWindow::Options options;
        options.settingsPath = Ini();
        options.programPath = QStringLiteral("/usr/bin/velmora");
        options.startDirectory = dir->bytes();
        w = std::make_unique<MainWindow>(prompt, options);
        w->SetShellServices(launcher, dialogs);
        w->show();
    }

    template <typename T> T* Get(const QString& name) const
    {
        T* child = w->findChild<T*>(name);
        if (!child)
            qWarning("no control %s", qPrintable(name));
        return child;
    }
    QAction* Action(const QString& name) const { return Get<QAction>(name); }
    QAbstractItemView* File1() const { return Get<QAbstractItemView>(QStringLiteral("File1")); }
    QStringList Listed() const
    {
        QStringList out;
        for (int r = 0; r < File1()->model()->rowCount(); ++r)
            out << File1()->model()->index(r, 0).data().toString();
        return out;
    }
    QList<int> SelectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex& i : File1()->selectionModel()->selectedRows(0))
            rows << i.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    void Select(const QList<int>& rows) const
    {
        for (int r : rows)
            File1()->selectionModel()->select(File1()->model()->index(r, 0),
                                              QItemSelectionModel::Select |
                                                  QItemSelectionModel::Rows);
    }
};
