/*
 * Drives the logon set window and the log-on list window with key clicks and button presses, on
 * top of the typing fixture that records the key events sent and the clipboard. Each test opens a
 * window through LogonController and reads it back through logonSetWindow() or logonListWindow().
 * It then checks what was typed, which options were saved, and how the main window was hidden and
 * shown. The controller has no encryption session, except in the log-off test, which builds a
 * second controller over a real session.
 */
#include "LogonTypingFixture.h"
#include "gui/logon/LogonController.h"
#include "safety/EncryptionSession.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Builds a logon clip as a begin marker, a URL line, Word/PIN 1 of 83512, Word/PIN 2 of "abc", the
// given items and an end marker. The lines are joined by CRLF, with none after the last line.
QString logonSet(const QStringList& items, const QString& address = QStringLiteral("https://bank.example/"))
{
    return (QStringList {QStringLiteral("-Begin Logon Clip-"),
                         QStringLiteral("URL=") + address,
                         QStringLiteral("Word/PIN 1=83512"),
                         QStringLiteral("Word/PIN 2=abc")}
            + items + QStringList {QStringLiteral("-End Logon Clip-")})
        .join(QStringLiteral("\r\n"));
}

// The logon windows as the user drives them, over the typing of the fixture.
class LogonWindowsTest : public LogonTypingTest
{
protected:
    LogonWindowsTest() { test.context.productName = QStringLiteral("Corvane"); }

    // Returns the first push button whose text matches exactly, or nullptr, so that the caller's
    // ASSERT_NE stops the test.
    QPushButton* button(QWidget* window, const QString& text) const
    {
        for (QPushButton* candidate : window->findChildren<QPushButton*>()) {
            if (candidate->text() == text) {
                return candidate;
            }
        }
        return nullptr;
    }

    // saves counts calls of the save callback. mainWindowShown records, in order, each hide
    // (false) and show (true) the controller asks of the main window.
    int saves = 0;
    QList<bool> mainWindowShown;
    LogonController logon {test.context,
                           typing,
                           nullptr,
                           {[this] { ++saves; }, [this](bool shown) { mainWindowShown.append(shown); }}};
};

} // namespace

TEST_F(LogonWindowsTest, ArrowKeysMoveOverTheItemsAndEnterPastesTheHighlightedOne)
{
    // There are thirteen items, 0 to 12, and items 2 to 11 have empty values. The expected
    // highlight goes from 1 straight to 12, and it wraps from 12 to 0 and back.
    QStringList items {QStringLiteral("User=jo"), QStringLiteral("Password=secret")};
    for (int k = 2; k < 12; ++k) {
        items.append(QStringLiteral("Hidden%1=").arg(k));
    }
    items.append(QStringLiteral("Account=42"));
    logon.openLogonSet(logonSet(items));
    LogonSetWindow* window = logon.logonSetWindow();
    ASSERT_NE(window, nullptr);
    QLineEdit* box = window->positionBox(0);

    const QList<QPair<Qt::Key, int>> moves {{Qt::Key_Down, 0},
                                            {Qt::Key_Down, 1},
                                            {Qt::Key_Down, 12},
                                            {Qt::Key_Down, 0},
                                            {Qt::Key_Up, 12},
                                            {Qt::Key_Up, 1},
                                            {Qt::Key_Right, 12}};
    for (const auto& [key, expected] : moves) {
        QTest::keyClick(box, key);
        EXPECT_EQ(window->highlighted(), expected) << "after key " << key;
    }
    // Left from the right column finds no item at or after row 2 of the left column.
    QTest::keyClick(box, Qt::Key_Left);
    EXPECT_EQ(window->highlighted(), 12);

    // Enter pastes the highlighted item, item 12. With Shift held, the recorded key events are
    // shorter and the position box is emptied afterwards.
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_EQ(sent(), QStringLiteral("D36 U36 D16 D35 U35 U16 D8 U8 D17 v U17 D9 U9"));
    keyboard.clear();
    QTest::keyClick(box, Qt::Key_Enter, Qt::ShiftModifier);
    EXPECT_EQ(sent(), QStringLiteral("D17 v U17"));
    EXPECT_EQ(box->text(), QString());

    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(logon.logonSetWindow(), nullptr);
}

TEST_F(LogonWindowsTest, PositionBoxesTakeDigitsLAndPOnly)
{
    logon.openLogonSet(logonSet({}));
    LogonSetWindow* window = logon.logonSetWindow();
    ASSERT_NE(window, nullptr);
    QLineEdit* box = window->positionBox(1);
    // Row 1's box upper-cases l and p, keeps the digits, drops x and raises one alert for it.
    QTest::keyClicks(box, QStringLiteral("1lpx9"));
    EXPECT_EQ(box->text(), QStringLiteral("1LP9"));
    EXPECT_EQ(test.shell.alertCount(), 1);

    // "See" shows the chosen characters for a while, then the positions again; nothing is typed.
    box->setText(QStringLiteral("3L"));
    // Row 1 holds Word/PIN 2, "abc", whose third character is "c". The wait allows SeeMs plus two
    // seconds for the box to return to the positions.
    window->pressCharacterButton(1, QStringLiteral("See"));
    EXPECT_EQ(box->text(), QStringLiteral("cc"));
    EXPECT_TRUE(QTest::qWaitFor([box] { return box->text() == QStringLiteral("3L"); }, LogonSetWindow::SeeMs + 2000));
    EXPECT_EQ(sent(), QString());
}

TEST_F(LogonWindowsTest, TheFormFillingAndHelpButtonsSwitchAndSave)
{
    logon.openLogonSet(logonSet({QStringLiteral("User=jo")}));
    LogonSetWindow* window = logon.logonSetWindow();
    ASSERT_NE(window, nullptr);
    QPushButton* formFill = button(window, LogonSetWindow::FormFillOnLeft);
    ASSERT_NE(formFill, nullptr);
    // Each toggle writes its option and calls the save callback once, so two toggles make saves
    // equal 2. Clicking the form-filling button sets logonOption to -1.
    formFill->click();
    EXPECT_EQ(test.context.options.logonOption, -1);
    EXPECT_EQ(formFill->text(), LogonSetWindow::FormFillOnRight);
    EXPECT_TRUE(window->helpText().contains(QStringLiteral("Form filling on the right mouse button.")));
    // With the option set, the left button only pastes.
    window->pasteItem(0, false);
    EXPECT_EQ(sent(), QStringLiteral("D17 v U17"));

    QPushButton* help = button(window, QStringLiteral("Hide Help"));
    ASSERT_NE(help, nullptr);
    help->click();
    EXPECT_EQ(test.context.options.logonHelp, 0);
    EXPECT_EQ(help->text(), QStringLiteral("Show Help"));
    EXPECT_EQ(saves, 2);
}

TEST_F(LogonWindowsTest, ACtrlClickLeavesTheSiteClosedOnceAndMoreThanTwentyItemsAreSaidToBeLeftOut)
{
    // skipLogonUrl covers one open. It keeps the address from being opened and is then cleared, so
    // the next set's address is opened.
    test.context.skipLogonUrl = true;
    logon.openLogonSet(logonSet({}));
    EXPECT_TRUE(test.shell.openedUrls().isEmpty());
    EXPECT_FALSE(test.context.skipLogonUrl);

    QStringList items;
    // 21 items, one more than twenty, make the window report ItemsLeftOutText.
    for (int k = 1; k <= 21; ++k) {
        items.append(QStringLiteral("Item %1=%1").arg(k));
    }
    logon.openLogonSet(logonSet(items));
    EXPECT_EQ(test.shell.openedUrls(), QList<QUrl> {QUrl(QStringLiteral("https://bank.example/"))});
    ASSERT_NE(logon.logonSetWindow(), nullptr);
    EXPECT_EQ(logon.logonSetWindow()->status(), LogonController::ItemsLeftOutText);
}

TEST_F(LogonWindowsTest, LoggingOffClosesTheLogonSetWindow)
{
    // A real session with the minimum key-derivation limits and a master password set. Its
    // logOff() must close the logon set window of a controller built over it.
    EncryptionSession session(test.files, folder.path(), KdfLimits::minimum());
    ASSERT_EQ(session.setMasterPassword(QStringLiteral("master")), EncryptionSession::Change::Done);
    LogonController withSession(test.context, typing, &session, {});
    withSession.openLogonSet(logonSet({}));
    ASSERT_TRUE(withSession.isLogonSetOpen());
    session.logOff();
    EXPECT_FALSE(withSession.isLogonSetOpen());
}

TEST_F(LogonWindowsTest, TheLogOnWindowStepsThroughTwelvePlacesAndGivesTheMainWindowBack)
{
    // Opening the list hides the main window. Up gives place 12, and two Downs from there give 2,
    // because the places wrap after 12. P types the second line, "secret", followed by one more
    // key.
    logon.showLogonList({QStringLiteral("user"), QStringLiteral("secret")});
    LogonListWindow* window = logon.logonListWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Log On"));
    EXPECT_EQ(mainWindowShown, QList<bool> {false});
    QTest::keyClick(window, Qt::Key_Up);
    EXPECT_EQ(window->current(), 12);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(window->current(), 2);
    QTest::keyClick(window, Qt::Key_P);
    EXPECT_TRUE(sent().endsWith(QStringLiteral("s e c r e t D9 U9")));

    // A second Net replaces the window.
    logon.showLogonList({QStringLiteral("other")});
    EXPECT_NE(logon.logonListWindow(), nullptr);
    QTest::keyClick(logon.logonListWindow(), Qt::Key_Escape);
    EXPECT_EQ(logon.logonListWindow(), nullptr);
    // Replacing the window shows the main window for the old one and hides it again for the new
    // one. Escape then shows it, which makes the four records. The target window comes to the
    // front last.
    EXPECT_EQ(mainWindowShown, QList<bool>({false, true, false, true}));
    EXPECT_EQ(test.windows.broughtToFront().last(), KeysTestContext::Target);
}

TEST_F(LogonWindowsTest, AWindowEndedWhileItsItemIsPastedIsLeftAlone)
{
    logon.openLogonSet(logonSet({QStringLiteral("Password=secret")}));
    ASSERT_NE(logon.logonSetWindow(), nullptr);
    // The target comes forward while the window closes.
    test.windows.setForeground(KeysTestContext::MainWindow);
    // The fixture runs onPause while the paste pauses. It closes the window and flushes deferred
    // deletes, so the window object is destroyed mid-paste. The paste still sends its keys and
    // leaves the secret on the clipboard until clearPendingSecret().
    onPause = [this](int) {
        logon.closeLogonSet();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    logon.logonSetWindow()->pasteItem(0, true);
    EXPECT_EQ(logon.logonSetWindow(), nullptr);
    EXPECT_EQ(sent(), QStringLiteral("D17 v U17"));
    EXPECT_EQ(clipboardText(), QStringLiteral("secret"));
    typing.clearPendingSecret();
    EXPECT_EQ(clipboardText(), QString());
}
