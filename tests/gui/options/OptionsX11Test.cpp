/*
 * Checks the dialog's start-with-session choice against the X11 shell's autostart entry, using the
 * keyboard and the mouse. For its lifetime the fixture points XDG_CONFIG_HOME at a temporary
 * folder, so every entry is written to and read from there. withDialog builds a fresh model and
 * dialog on each call, so each opening reads the entry as it is at that moment. The checks after
 * each key press show that choice 0 is No and choice 1 is Yes. Any warnings the model raises are
 * collected in messages.
 */
#include "TestSupport.h"
#include "foundation/OptionsRecord.h"
#include "gui/options/GeneralOptionsDialog.h"
#include "platform/x11/X11Shell.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The general options dialog on a real display with the desktop's autostart folder in a private
// configuration home, used from the keyboard alone.
class StartWithSession : public ::testing::Test
{
protected:
    StartWithSession()
        : m_saved(qgetenv("XDG_CONFIG_HOME"))
    {
        // The member folder is constructed before this body runs, so its path is ready here.
        qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    }
    // Puts the saved value back so that later tests see the environment as it was.
    ~StartWithSession() override { qputenv("XDG_CONFIG_HOME", m_saved); }

    // The path where the shell is expected to put the desktop entry under the private
    // configuration home.
    QString entry() const { return folder.file(QStringLiteral("autostart/Corvane.desktop")); }

    // Opens the dialog as the hard-disk edition does and runs act in it.
    void withDialog(const std::function<void(GeneralOptionsDialog&)>& act)
    {
        GeneralOptionsModel model(options,
                                  {},
                                  {shell, true, QStringLiteral("Corvane"), QCoreApplication::applicationFilePath()},
                                  messages);
        GeneralOptionsDialog dialog(model, {}, FormStyle {});
        dialog.show();
        dialog.activateWindow();
        // Keys go to the focus widget, so the dialog must be active before act sends any. A
        // failure here returns from withDialog without running act.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        act(dialog);
    }

    static QAbstractButton* choice(GeneralOptionsDialog& dialog, int index)
    {
        // Each row is found by object name with its index appended, so index 1 finds
        // StartMenuOption1.
        return dialog.findChild<QAbstractButton*>(QStringLiteral("StartMenuOption%1").arg(index));
    }

    TempFolder folder;
    X11Shell shell;
    OptionsRecord options = OptionsRecord::defaults();
    RecordingMessages messages;

private:
    QByteArray m_saved;
};

} // namespace

TEST_F(StartWithSession, YesWritesTheEntryAndNoRemovesIt)
{
    withDialog([&](GeneralOptionsDialog& dialog) {
        EXPECT_TRUE(choice(dialog, 0)->isChecked());
        // Key W moves focus onto the first choice, which the next line checks. The arrow keys then
        // move between the choices.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W);
        ASSERT_EQ(QApplication::focusWidget(), choice(dialog, 0));
        // Right checks Yes, which writes the entry at once while the dialog is still open.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        EXPECT_TRUE(choice(dialog, 1)->isChecked());
        ASSERT_TRUE(QFile::exists(entry()));
        // The entry names the test binary's own path, in quotes, on an Exec line of its own.
        EXPECT_TRUE(readFile(entry()).contains(
            QStringLiteral("\nExec=\"%1\"\n").arg(QCoreApplication::applicationFilePath()).toUtf8()));
        // Left goes back to No, which removes the file again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        EXPECT_TRUE(choice(dialog, 0)->isChecked());
        EXPECT_FALSE(QFile::exists(entry()));
    });
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(StartWithSession, EachOpeningShowsTheEntryAsItIsNow)
{
    withDialog([&](GeneralOptionsDialog& dialog) { EXPECT_TRUE(choice(dialog, 0)->isChecked()); });
    // The entry is written outside the dialog, so the second opening can show Yes only by reading
    // the file.
    ASSERT_TRUE(shell.setAutostart(true, QStringLiteral("Corvane"), QStringLiteral("/usr/bin/corvane")));
    withDialog([&](GeneralOptionsDialog& dialog) { EXPECT_TRUE(choice(dialog, 1)->isChecked()); });
}

TEST_F(StartWithSession, AFailedWriteSaysSoAndShowsNo)
{
    // A plain file named autostart stops the folder from being created, so writing the entry must
    // fail.
    writeFile(folder.file(QStringLiteral("autostart")), "not a folder");
    withDialog([&](GeneralOptionsDialog& dialog) {
        // Clicks near the row's left edge, halfway down, to choose Yes with the mouse.
        QTest::mouseClick(choice(dialog, 1), Qt::LeftButton, {}, QPoint(8, choice(dialog, 1)->height() / 2));
        EXPECT_EQ(messages.warnings.size(), 1);
        // After the failure the dialog falls back to No.
        EXPECT_TRUE(choice(dialog, 0)->isChecked());
        // The row keeps the warning colour of No.
        EXPECT_TRUE(dialog.findChild<QWidget*>(QStringLiteral("StartMenuOptionFrame"))->autoFillBackground());
    });
    EXPECT_FALSE(QFile::exists(entry()));
}
