/*
 * Checks how ProgramLayout::find classifies a program from its executable folder and a relative
 * share path. A Help folder beside the executable means a portable copy with resources there. Help
 * only under ../share/corvane means an installation with resources there. Neither means portable
 * with resources beside the executable.
 */
#include "foundation/ProgramLayout.h"

#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {
const QString Installed = QStringLiteral("../share/corvane/");
}

TEST(ProgramLayout, HelpBesideTheExecutableIsAPortableCopy)
{
    TempFolder folder;
    QDir().mkpath(folder.file(QStringLiteral("bin/Help")));
    QDir().mkpath(folder.file(QStringLiteral("share/corvane/Help")));
    const ProgramLayout layout = ProgramLayout::find(folder.file(QStringLiteral("bin/")), Installed);
    EXPECT_FALSE(layout.installed);
    EXPECT_EQ(layout.resourcePath, folder.file(QStringLiteral("bin/")));
    EXPECT_EQ(effectiveEdition(Edition::Portable, layout), Edition::Portable);
}

TEST(ProgramLayout, HelpInTheDataFolderIsAnInstallation)
{
    TempFolder folder;
    QDir().mkpath(folder.file(QStringLiteral("bin")));
    QDir().mkpath(folder.file(QStringLiteral("share/corvane/Help")));
    const ProgramLayout layout = ProgramLayout::find(folder.file(QStringLiteral("bin/")), Installed);
    EXPECT_TRUE(layout.installed);
    // The expected path is compared as an exact string, so the result must come out without the
    // bin/.. step in it.
    EXPECT_EQ(layout.resourcePath, folder.file(QStringLiteral("share/corvane/")));
    // Installed, the data goes under the desktop's data folder, never beside the executable.
    EXPECT_EQ(effectiveEdition(Edition::Portable, layout), Edition::HardDisk);
    // Of the three editions, only Portable is changed, to HardDisk, for an installation; the
    // others pass through.
    EXPECT_EQ(effectiveEdition(Edition::HardDisk, layout), Edition::HardDisk);
    EXPECT_EQ(effectiveEdition(Edition::U3, layout), Edition::U3);
}

TEST(ProgramLayout, ALoneExecutableStaysPortable)
{
    TempFolder folder;
    const ProgramLayout layout = ProgramLayout::find(folder.path(), Installed);
    EXPECT_FALSE(layout.installed);
    EXPECT_EQ(layout.resourcePath, folder.path());
}
