/*
 * Builds, for each sheet-swap test, a fresh data folder with sheets 2, 5 and 7, their names, ten
 * view records and an options file. It also keeps in memory the names, options and current view
 * that a SheetSwap works on through state. readDisk decodes what the files say after a swap or
 * roll-back. expectConsistent checks that names, view references and the current sheet still point
 * at the right clip contents. expectNoLeftovers checks that no journal, copy or tag file remains.
 */
#pragma once

#include "TestSupport.h"
#include "foundation/DataFiles.h"
#include "foundation/DataFolder.h"
#include "foundation/OptionsRecord.h"
#include "foundation/Settings.h"
#include "foundation/SheetNames.h"
#include "foundation/SheetSwap.h"
#include "foundation/ViewRecord.h"

#include <QFileInfo>

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace corvane::test {

// What the data folder says after a swap or a roll-back.
struct SwapSnapshot
{
    SheetNames names;
    std::vector<int> sheets; // the Sheet of each of the ten views
    int currentSheet = 0;
    int currentViewTop = 0;
};

// A data folder with sheets 2, 5 and 7 (their clip says which), named Two, Five and Seven, views that show
// them, and view 4 current with a layout not yet saved.
class SheetSwapFixture : public ::testing::Test
{
protected:
    // Index 3 is the fourth view. CurrentViewTop is set only in memory, so a test can tell whether
    // the unsaved layout reached the disk.
    static constexpr int CurrentView = 3;
    static constexpr int CurrentViewTop = 4321;
    // The sheet each of the ten views shows, by index. Index 6 shows sheet 0, which has no folder,
    // and indexes 8 and 9 show 20 and 21, so all three must come through a swap of 2 and 5
    // unchanged.
    static inline const std::vector<int> ViewSheets {2, 5, 7, 2, 5, 2, 0, 5, 20, 21};

    SheetSwapFixture() { resetData(); }

    QString data() const { return m_root->path(); }

    void resetData()
    {
        // Each call starts over in a new temporary folder, so a loop can run the whole scenario
        // once per step. The warnings of the previous run are cleared too.
        m_root = std::make_unique<TempFolder>();
        files.setDataFolder(data());
        messages.warnings.clear();
        for (const auto& [sheet, content] : Contents) {
            const QString folder = data() + QStringLiteral("Group%1/").arg(sheet);
            // The sheet folders are made through setup.makeFolder, as the program makes them. The
            // Group.0 content is what tells the sheets apart after their folders move.
            setup.makeFolder(folder);
            writeFile(folder + QStringLiteral("Group.0"), content);
        }
        names = SheetNames();
        for (const auto& [sheet, content] : Contents) {
            names.setName(sheet, NameOf.at(content));
        }
        names.save(files, data());
        QByteArray views;
        for (int index = 0; index < ViewRecord::Count; ++index) {
            ViewRecord record = ViewRecord::defaults(index, QPoint(0, 0));
            record.sheet = static_cast<std::uint8_t>(ViewSheets[static_cast<std::size_t>(index)]);
            views += record.encode();
        }
        writeFile(data() + Settings::ViewsFile, views);
        options = OptionsRecord::defaults();
        options.currentView = CurrentView;
        options.currentSheet = 2;
        // The options go through Settings so the file has the real layout. The view decoded below
        // gets its winTop only in memory.
        Settings(files, data()).saveOptions(options);
        view = ViewRecord::decode(views.mid(CurrentView * ViewRecord::Size, ViewRecord::Size));
        view.winTop = CurrentViewTop;
    }

    SheetSwap makeSwap() { return SheetSwap(setup, files, fatal, messages, data()); }

    QByteArray contentOf(int sheet) const { return readFile(data() + QStringLiteral("Group%1/Group.0").arg(sheet)); }

    SwapSnapshot readDisk() const
    {
        SwapSnapshot disk;
        disk.names = SheetNames::decode(readFile(data() + SheetNames::FileName));
        const QByteArray views = readFile(data() + Settings::ViewsFile);
        for (int index = 0; index < ViewRecord::Count; ++index) {
            const ViewRecord record = ViewRecord::decode(views.mid(index * ViewRecord::Size, ViewRecord::Size));
            disk.sheets.push_back(record.sheet);
            if (index == CurrentView) {
                disk.currentViewTop = record.winTop;
            }
        }
        disk.currentSheet = OptionsRecord::decode(readFile(data() + Settings::OptionsFile)).currentSheet;
        return disk;
    }

    // Names, views and the current sheet follow the clips wherever the folders are.
    void expectConsistent() const
    {
        const SwapSnapshot disk = readDisk();
        for (const auto& [sheet, content] : Contents) {
            EXPECT_EQ(disk.names.name(sheet), NameOf.at(contentOf(sheet))) << "sheet " << sheet;
        }
        for (int index = 0; index < ViewRecord::Count; ++index) {
            const int before = ViewSheets[static_cast<std::size_t>(index)];
            // A view that showed sheet 2, 5 or 7 must now show a sheet holding the same content as
            // before. Any other view must still show the same number.
            if (Contents.count(before) != 0) {
                EXPECT_EQ(contentOf(disk.sheets[static_cast<std::size_t>(index)]), Contents.at(before))
                    << "view " << index + 1;
            } else {
                EXPECT_EQ(disk.sheets[static_cast<std::size_t>(index)], before) << "view " << index + 1;
            }
        }
        // Sheet 2 was current at the start, so the current sheet must be the one now holding
        // "two", wherever that folder went.
        EXPECT_EQ(contentOf(disk.currentSheet), QByteArray("two"));
    }

    void expectNoLeftovers() const
    {
        QStringList left;
        for (const QString& name : {QStringLiteral("Tempfrom"),
                                    QStringLiteral("TempTo"),
                                    QStringLiteral("TempFolder"),
                                    SheetSwap::GroupsCopy,
                                    SheetSwap::ViewsCopy,
                                    SheetSwap::OptionsCopy}) {
            if (QFileInfo::exists(data() + name)) {
                left.append(name);
            }
        }
        for (const auto& [sheet, content] : Contents) {
            const QString tag = QStringLiteral("Group%1/").arg(sheet) + SheetSwap::TagFile;
            if (QFileInfo::exists(data() + tag)) {
                left.append(tag);
            }
        }
        EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    }

    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files {fatal, messages};
    DataFolderSetup setup {files, fatal, messages, QStringLiteral("Corvane Portable")};
    SheetNames names;
    OptionsRecord options;
    ViewRecord view;
    SheetSwapState state {names, options, view, false};

private:
    // Contents gives what each sheet's Group.0 holds, and NameOf gives the name that goes with
    // each content, so names are checked against content, not sheet numbers.
    static inline const std::map<int, QByteArray> Contents {{2, "two"}, {5, "five"}, {7, "seven"}};
    static inline const std::map<QByteArray, QString> NameOf {{"two", QStringLiteral("Two")},
                                                              {"five", QStringLiteral("Five")},
                                                              {"seven", QStringLiteral("Seven")}};

    // Replaced by resetData. It is declared last, so it is constructed after files and setup and
    // before the constructor body calls resetData.
    std::unique_ptr<TempFolder> m_root;
};

} // namespace corvane::test
