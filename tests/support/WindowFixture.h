#pragma once
// The main window as the window tests hold it: a private home (set by the test's
// initTestCase through UsePrivateHome), a prompt that records, the window, and a folder of
// files it opens in.
#include "support/Fixtures.h"
#include "support/RecordingPrompt.h"
#include "ui/FileListModel.h"
#include "ui/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

struct WindowFixture
{
    QTemporaryDir home;
    RecordingPrompt prompt;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<fixtures::TempDir> folder;

    QString Ini() const { return home.path() + QStringLiteral("/config/Velmora/Velmora.ini"); }

    // The settings file holds `text`, and nothing else.
    bool WriteSettings(const QByteArray& text) const
    {
        QDir().mkpath(QFileInfo(Ini()).absolutePath());
        QFile f(Ini());
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
    }

    // A fresh folder holding `files` (raw names), each "contents of " and its name.
    bool MakeFolder(const QList<QByteArray>& files)
    {
        window.reset();
        folder = std::make_unique<fixtures::TempDir>();
        for (const QByteArray& f : files) {
            if (!fixtures::WriteFile(fixtures::Join(folder->bytes(), f), "contents of " + f))
                return false;
        }
        return true;
    }

    // A window on the settings file, as /usr/bin/velmora, opened in `directory` (and `paths`).
    void StartWindow(const QByteArray& directory, const QList<QByteArray>& paths = {})
    {
        MainWindow::Options options;
        options.settingsPath = Ini();
        options.programPath = QStringLiteral("/usr/bin/velmora");
        options.startDirectory = directory;
        options.paths = paths;
        window = std::make_unique<MainWindow>(prompt, options);
        window->show();
    }

    // A user types over the new name of `row` in the file list: the row current, F2 (or a
    // double click on the cell), the text (an empty one deleted), Enter. False when no editor
    // opened or it did not close.
    static bool TypeNewName(QTreeView* list, int row, const QString& text, bool doubleClick)
    {
        const QModelIndex cell = list->model()->index(row, FileListModel::NewNameColumn);
        list->setFocus();
        if (doubleClick) {
            list->scrollTo(cell);
            const QPoint at = list->visualRect(cell).center();
            // As a double click arrives: a click, then its second press.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        } else {
            list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                                    QItemSelectionModel::NoUpdate);
            QTest::keyClick(list, Qt::Key_F2);
        }
        auto* editor = qobject_cast<QLineEdit*>(list->indexWidget(cell));
        if (!editor)
            return false;
        editor->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits once the key's event is over.
        return QTest::qWaitFor([&]() { return !list->indexWidget(cell); });
    }
};
