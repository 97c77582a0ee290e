/*
 * Checks how TxtOptions records are kept on disk: an auto-clean file holding one record, and a
 * views file holding ten records back to back. The fixture gives each test a fresh temporary
 * folder and a TxtOptionsFiles store over it. That store is used directly, through
 * TxtOptionsEditor, whose setOption writes to disk straight away, and through Settings when a view
 * is loaded. Files of the wrong length are expected to be rewritten with defaults. The last test
 * checks the option key names and the dialog's keyboard shortcuts.
 */
#include "texttools/TxtOptionsFiles.h"

#include "TestSupport.h"
#include "foundation/DataFiles.h"
#include "foundation/Settings.h"
#include "texttools/TxtOptionsEditor.h"

#include <Qt>

#include <gtest/gtest.h>

namespace corvane {
namespace {

class TxtOptionsFilesTest : public ::testing::Test
{
protected:
    // Reads the file anew on each call, so a check sees whatever was written last.
    QByteArray views2() const { return test::readFile(folder.file(Settings::Views2File)); }
    QByteArray autoClean() const { return test::readFile(folder.file(TxtOptionsFiles::AutoCleanFile)); }
    // Writes ten encoded default records, the full file length, so that edits land in a
    // well-formed file.
    void writeDefaultViews2()
    {
        QByteArray bytes;
        for (int n = 0; n < 10; ++n) {
            bytes += TxtOptions::viewDefaults().encode();
        }
        test::writeFile(folder.file(Settings::Views2File), bytes);
    }

    // Members are built in declaration order: files needs fatal and messages, and store needs
    // files and the folder path, so this order must hold.
    test::TempFolder folder;
    test::ThrowingFatal fatal;
    test::RecordingMessages messages;
    DataFiles files {fatal, messages};
    TxtOptionsFiles store {files, folder.path()};
};

TEST_F(TxtOptionsFilesTest, AutoCleanOfWrongLengthIsRecreatedFromMemory)
{
    // Thirty bytes is not a record's length, so loading gives a record with every option off and
    // writes its encoding back to the file.
    test::writeFile(folder.file(TxtOptionsFiles::AutoCleanFile), QByteArray(30, '\1'));
    const TxtOptions loaded = store.loadAutoClean();
    EXPECT_EQ(autoClean(), TxtOptions().encode());
    for (int n = 0; n < TxtOptions::OptionCount; ++n) {
        EXPECT_FALSE(loaded.isOn(static_cast<TxtOptions::Option>(n)));
    }
}

TEST_F(TxtOptionsFilesTest, AutoStripIsOffAfterLoadingButKeptInTheFile)
{
    // Each option is one byte at the option's own index; byte 1 set to 1 reads as HTML on.
    QByteArray bytes(TxtOptions::Size, '\0');
    bytes[1] = 1;
    bytes[2] = 7; // anything but 1 reads as off
    // These extra bytes are non-zero, yet autoStrip still loads as 0, and the file stays byte for
    // byte as written.
    bytes[11] = '\xff';
    bytes[12] = '\xff';
    test::writeFile(folder.file(TxtOptionsFiles::AutoCleanFile), bytes);

    const TxtOptions loaded = store.loadAutoClean();
    EXPECT_TRUE(loaded.isOn(TxtOptions::Html));
    EXPECT_FALSE(loaded.isOn(TxtOptions::HighAscii));
    EXPECT_EQ(loaded.autoStrip, 0);
    EXPECT_EQ(autoClean(), bytes);
}

TEST_F(TxtOptionsFilesTest, AutoCleanDialogSavesTheWholeRecord)
{
    TxtOptions record;
    record.autoStrip = -1;
    // Setting an option in the auto-clean dialog writes the whole record, autoStrip of -1
    // included, and never creates the views file.
    TxtOptionsEditor editor(TxtOptionsEditor::Target::AutoClean, record, store, 3);
    editor.setOption(TxtOptions::Upper, true, true);
    const QByteArray saved = autoClean();
    ASSERT_EQ(saved.size(), TxtOptions::Size);
    EXPECT_EQ(saved[TxtOptions::Upper], 1);
    EXPECT_EQ(TxtOptions::decode(saved).autoStrip, -1);
    EXPECT_FALSE(QFile::exists(folder.file(Settings::Views2File)));
}

TEST_F(TxtOptionsFilesTest, CtrlClickSetsTheOptionInViewsOneToEightOnly)
{
    writeDefaultViews2();
    TxtOptions record = TxtOptions::viewDefaults();
    record.set(TxtOptions::Html, false);
    TxtOptionsEditor editor(TxtOptionsEditor::Target::ViewTxt, record, store, 2);

    // With the last flag false, only the current view's record (view 2) is written, as a whole.
    editor.setOption(TxtOptions::Upper, true, false);
    QByteArray bytes = views2();
    for (int view = 0; view < 10; ++view) {
        EXPECT_EQ(bytes[view * TxtOptions::Size + TxtOptions::Upper], view == 2 ? 1 : 0) << view;
    }
    // The dialog saves the current view's whole record, so its HTML byte is 0 now.
    EXPECT_EQ(bytes[2 * TxtOptions::Size + TxtOptions::Html], 0);

    // With the last flag true, just the Lower byte is copied into views 0 to 7. Views 8 and 9, and
    // every other byte of the other views, stay unchanged.
    editor.setOption(TxtOptions::Lower, true, true);
    bytes = views2();
    ASSERT_EQ(bytes.size(), TxtOptions::ViewsFileSize);
    for (int view = 0; view < 10; ++view) {
        EXPECT_EQ(bytes[view * TxtOptions::Size + TxtOptions::Lower], view < 8 ? 1 : 0) << view;
        // Only that one byte is copied.
        EXPECT_EQ(bytes[view * TxtOptions::Size + TxtOptions::Upper], view == 2 ? 1 : 0) << view;
        EXPECT_EQ(bytes[view * TxtOptions::Size + TxtOptions::Html], view == 2 ? 0 : 1) << view;
    }
}

TEST_F(TxtOptionsFilesTest, ShortViews2IsReplacedByDefaultsOnTheNextLoad)
{
    // 300 bytes is shorter than the views file must be, so loading view 4 gives the default record
    // and rewrites the file at full length.
    test::writeFile(folder.file(Settings::Views2File), QByteArray(300, '\0'));
    const LoadedView view = Settings(files, folder.path()).loadView(4, ScreenArea {});
    EXPECT_EQ(view.txt.encode(), TxtOptions::viewDefaults().encode());
    EXPECT_EQ(views2().size(), TxtOptions::ViewsFileSize);
}

TEST(TxtOptionKeys, KeysAndDialogLetters)
{
    EXPECT_EQ(txtOptionFromKey("eml"), TxtOptions::EmailChevrons);
    EXPECT_EQ(txtOptionFromKey("wr"), TxtOptions::WordWrap);
    EXPECT_EQ(txtOptionFromKey("proper"), TxtOptions::Proper);
    EXPECT_FALSE(txtOptionFromKey("bogus").has_value());
    // Every option's key must map back to that same option.
    for (int n = 0; n < TxtOptions::OptionCount; ++n) {
        const auto option = static_cast<TxtOptions::Option>(n);
        EXPECT_EQ(txtOptionFromKey(txtOptionKey(option)), option);
    }
    EXPECT_EQ(TxtOptionsEditor::optionForKey(Qt::Key_Home), TxtOptions::EmailChevrons);
    EXPECT_EQ(TxtOptionsEditor::optionForKey(Qt::Key_End), TxtOptions::Proper);
    EXPECT_EQ(TxtOptionsEditor::optionForKey(Qt::Key_D), TxtOptions::ParagraphLines);
    EXPECT_FALSE(TxtOptionsEditor::optionForKey(Qt::Key_Z).has_value());
}

} // namespace
} // namespace corvane
