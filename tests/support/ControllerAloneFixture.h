#pragma once

#include "DataFolderFiles.h"
#include "WholeProgramFakes.h"
#include "capture/ClipCapture.h"
#include "capture/ClipboardFormats.h"
#include "capture/ClipboardWatcher.h"
#include "capture/ExcludeList.h"
#include "foundation/ClipStore.h"
#include "foundation/DataFolderGate.h"
#include "foundation/ViewRecord.h"
#include "gui/grid/CellGrid.h"
#include "gui/shell/SheetView.h"

#include <QDir>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace corvane::test {

// The sheet on show as a controller sees it: the store loads the sheet asked for, as the view controller
// has it do, and each request is noted.
class RecordingSheetView : public SheetView
{
public:
    explicit RecordingSheetView(ClipStore& store)
        : m_store(store)
    { }

    void switchSheet(int sheet) override
    {
        calls.append(QStringLiteral("switch sheet %1").arg(sheet));
        m_store.loadSheet(sheet);
    }
    void reloadCells() override { calls.append(QStringLiteral("reload cells")); }
    void refreshCaption() override { calls.append(QStringLiteral("refresh caption")); }
    void saveLayoutIntoView() override { calls.append(QStringLiteral("save layout")); }
    void loadSheet() override { calls.append(QStringLiteral("load sheet")); }

    QStringList calls;

private:
    ClipStore& m_store;
};

// What a feature's controller is built from without the main window or its composition root: a data
// folder on disk with its clip store, the watcher over the fake clipboard, and a plain window holding a
// real cell grid that shows the store's sheet.
class ControllerAloneFixture : public ::testing::Test, protected WholeProgramFakes
{
protected:
    ControllerAloneFixture()
    {
        skipWelcome(dataFolder());
        context.dataFolder = dataFolder();
        context.defaultDataFolder = dataFolder();
        context.options = readOptions(dataFolder());
        files.setDataFolder(dataFolder());
        QDir().mkpath(dataFolder() + QStringLiteral("Clips"));
        formats.registerFormats();
        window.resize(640, 480);
        grid.resize(window.size());
    }

    // Writes a text clip and shows the sheet that holds it, as the program does after a capture.
    void writeClipAndShow(int place, int number, const QString& text)
    {
        writeClip(dataFolder(), place, number, text);
        showSheet(place == ClipPlace::ClipboardArea ? 0 : place);
    }

    void showSheet(int sheet)
    {
        store.loadSheet(sheet);
        grid.setModel(&store.model());
        grid.setView(0, context.view);
    }

    ClipStore store {files, dataFolder(), dataFolder(), context.options};
    ClipboardFormats formats {clipboard, QStringLiteral("PO")};
    ExcludeList exclude;
    ClipCapture capture {clipboard,
                         formats,
                         store,
                         context.options,
                         exclude,
                         root.path(),
                         {[] { return false; }, {}, {}, {}, {}, {}, {}}};
    DataFolderGate gate;
    ClipboardWatcher watcher {context, clipboard, capture, clock, gate, {}};
    QWidget window;
    CellGrid grid {&window};
    RecordingSheetView views {store};
};

} // namespace corvane::test
