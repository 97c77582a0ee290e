/*
 * Drives the General and This View options dialogs, the font chooser, the number colour dialog and
 * the clean-up dialogs through the whole main window. After each run it reads back what reached
 * the data folder and checks what the window now shows or does. A modal dialog blocks the call
 * that opened it, so every test queues its actions on a zero timer before that call. runDialog
 * does this for menu commands and returns the captions of the dialogs it met. DialogCase tables
 * pair an action inside a dialog with a check on the records read back and a check on the live
 * state.
 */
#include "DataFolderFiles.h"
#include "TestSupport.h"
#include "WaitUntil.h"
#include "WholeProgramFakes.h"
#include "foundation/Settings.h"
#include "gui/clipmenu/ClipMenuController.h"
#include "gui/common/HelpPanel.h"
#include "gui/grid/CellGrid.h"
#include "gui/menubar/MenuBarController.h"
#include "gui/shell/MainController.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/ViewController.h"
#include "gui/texteditor/ClipEditor.h"
#include "gui/texteditor/EditorController.h"
#include "gui/texteditor/FontNameForm.h"
#include "platform/ClipboardMapping.h"
#include "platform/fake/FakeGlobalKeys.h"
#include "texttools/TxtOptionsFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The whole main window on the offscreen platform: each dialog opened from its menu, acted on as a user
// would, and the result read back from the data folder with the record readers.
class OptionsDialogsFixture : public ::testing::Test, public WholeProgramFakes
{
public:
    // Runs before each test: the data folder gets one text clip in the clipboard area, so cell 0
    // of that area exists for hovering and editing. The global-keys object is handed to the
    // controller before start, so grabs made while starting up are recorded too. ASSERT stops the
    // test if start does not reach Running.
    void SetUp() override
    {
        skipWelcome(dataFolder());
        writeClip(dataFolder(), ClipPlace::ClipboardArea, 0, QStringLiteral("a text clip"));
        controller.setGlobalKeys(&globalKeys);
        ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    }

    // Read from the file on every call, so each check sees what was written last.
    OptionsRecord optionsOnDisk() const { return readOptions(dataFolder()); }
    // The views file holds fixed-size view records back to back, and view n is the slice from n *
    // Size to (n + 1) * Size. For example, index 2 reads the third record.
    ViewRecord viewOnDisk(int viewIndex) const
    {
        return ViewRecord::decode(
            readFile(dataFolder() + Settings::ViewsFile).mid(viewIndex * ViewRecord::Size, ViewRecord::Size));
    }

    // Opens a dialog through the menu bar, runs act in it and closes it if act left it open. Gives the
    // captions of the dialogs that were open, in order.
    QStringList runDialog(MenuCommand command, const std::function<void(QDialog&)>& act)
    {
        // The captions are collected by reference inside step, which runs before run() returns.
        QStringList captions;
        std::function<void()> step;
        // Runs inside the dialog's event loop. With no modal dialog it returns at once and records
        // nothing, so a command that opens no dialog yields an empty list.
        step = [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                return;
            }
            captions << dialog->windowTitle();
            // The window is activated and awaited so that key clicks from act reach the dialog and
            // its mnemonics work.
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            act(*dialog);
            // The dialog is rejected only if act left it open and still on top. It is not rejected
            // if act closed it or left another modal widget above it.
            if (dialog->isVisible() && QApplication::activeModalWidget() == dialog) {
                dialog->reject();
            }
        };
        // A timer of this call: when no dialog opens, it must not fire after the call has returned.
        QTimer timer;
        // Fires once: a command that opens no dialog must not see a repeated step.
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, step);
        timer.start(0);
        // Blocks while the dialog is open; the timer queued above fires inside that dialog's loop.
        controller.menus()->run(command);
        return captions;
    }

    CellGrid* grid() const { return controller.mainWindow()->grid(); }

    static void click(QDialog& dialog, const char* name, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Controls are looked up by object name; ASSERT_NE fails with the name and leaves click
        // before the mouse event if none matches.
        auto* control = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        // On the button's mark: a box stretched across its column is not a button beyond its caption.
        QTest::mouseClick(control, Qt::LeftButton, modifiers, QPoint(8, control->height() / 2));
    }

    // Given to the controller in SetUp; the hot-key case reads its grabs().
    FakeGlobalKeys globalKeys;
    // Built from the context, instance, clipboard and keyboard members of WholeProgramFakes, which
    // as a base class are constructed before it.
    MainController controller {context, instance, clipboard, keyboard};
};

// One control of a dialog: act changes it, written checks the options record and the record of
// view index 0 read back from disk, and effect checks the running program.
struct DialogCase
{
    const char* name;
    std::function<void(QDialog&)> act;
    // The value as the record reader reads it back from the file.
    std::function<void(const OptionsRecord&, const ViewRecord&)> written;
    // What the main window shows or does now.
    std::function<void(OptionsDialogsFixture&)> effect;
};

class GeneralOptionsDialogTest : public OptionsDialogsFixture, public ::testing::WithParamInterface<DialogCase>
{ };

void PrintTo(const DialogCase& c, std::ostream* out)
{
    *out << c.name;
}

// The dialog's caption has a leading space, and it must be the only dialog seen.
TEST_P(GeneralOptionsDialogTest, TheControlWritesItsFieldAndTakesEffect)
{
    const DialogCase& c = GetParam();
    const QStringList captions = runDialog(MenuCommand::OptionsGeneral, c.act);
    EXPECT_EQ(captions, QStringList {QStringLiteral(" Options")});
    // View index 0 is read because the program starts in View 1.
    c.written(optionsOnDisk(), viewOnDisk(0));
    c.effect(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    GeneralOptionsDialogTest,
    ::testing::Values(
        DialogCase {"IndirectPasteShowsTheWarningColour",
                    [](QDialog& d) {
                        // The frame fills its background as soon as the choice is clicked, while
                        // the dialog is still open.
                        OptionsDialogsFixture::click(d, "PasteOption1");
                        EXPECT_TRUE(d.findChild<QWidget*>(QStringLiteral("PasteOptionFrame"))->autoFillBackground());
                    },
                    [](const OptionsRecord& o, const ViewRecord&) { EXPECT_EQ(o.pasteMode, 1); },
                    [](OptionsDialogsFixture& f) { EXPECT_EQ(f.context.options.pasteMode, 1); }},
        DialogCase {"CloseButtonJustMinimises",
                    [](QDialog& d) { OptionsDialogsFixture::click(d, "CloseToTrayOption1"); },
                    [](const OptionsRecord& o, const ViewRecord&) { EXPECT_EQ(o.closeToTray, -1); },
                    [](OptionsDialogsFixture& f) { EXPECT_TRUE(f.controller.mainWindow()->closeState().closeToTray); }},
        DialogCase {
            "HotKeyF5WithCtrlIsGrabbedAtOnce",
            [](QDialog& d) {
                // Letters pick entries by name, so the list is stepped from its end: End, then
                // seven Up steps, lands on the entry stored as hotKeyCode 5. ExtendedOption1 then
                // sets hotKeyModifier to 1. The effect check expects the key to be grabbed as soon
                // as the dialog closes, with no restart.
                auto* keys = d.findChild<QComboBox*>(QStringLiteral("ListKey"));
                keys->setFocus();
                // Letters choose in the list; F5 is reached with the arrow keys.
                QTest::keyClick(keys, Qt::Key_End);
                for (int step = 0; step < 7; ++step) {
                    QTest::keyClick(keys, Qt::Key_Up);
                }
                OptionsDialogsFixture::click(d, "ExtendedOption1");
            },
            [](const OptionsRecord& o, const ViewRecord&) {
                EXPECT_EQ(o.hotKeyCode, 5);
                EXPECT_EQ(o.hotKeyModifier, 1);
            },
            [](OptionsDialogsFixture& f) { EXPECT_TRUE(f.globalKeys.grabs().contains(QPair<int, int>(0x74, 1))); }},
        DialogCase {"BulkDelayByKeyboard",
                    [](QDialog& d) {
                        // The U mnemonic moves focus to the Bulkscrol bar. It is sent to the focus
                        // widget, or to the dialog if nothing has focus. Two Right steps from the
                        // starting delay end at 520, both on disk and in the context.
                        QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_U);
                        QWidget* bar = d.findChild<QScrollBar*>(QStringLiteral("Bulkscrol"));
                        EXPECT_EQ(d.focusWidget(), bar);
                        QTest::keyClick(bar, Qt::Key_Right);
                        QTest::keyClick(bar, Qt::Key_Right);
                    },
                    [](const OptionsRecord& o, const ViewRecord&) { EXPECT_EQ(o.bulkPasteDelay, 520); },
                    [](OptionsDialogsFixture& f) { EXPECT_EQ(f.context.options.bulkPasteDelay, 520); }},
        DialogCase {"StripAllIsWrittenToAutoCleanOnly",
                    [](QDialog& d) { OptionsDialogsFixture::click(d, "AutoStripCheck"); },
                    [](const OptionsRecord&, const ViewRecord&) {},
                    [](OptionsDialogsFixture& f) {
                        // The strip setting lives in the auto-clean service and its own file,
                        // which stores the on value as -1. The written check is empty because the
                        // options record holds no such field.
                        EXPECT_NE(f.controller.services().autoClean.autoStrip, 0);
                        const TxtOptions onDisk
                            = TxtOptions::decode(readFile(f.dataFolder() + TxtOptionsFiles::AutoCleanFile));
                        EXPECT_EQ(onDisk.autoStrip, -1);
                    }},
        DialogCase {"EdgeBoxBySpace",
                    [](QDialog& d) {
                        // The R mnemonic focuses the RightOption box and Space ticks it. The
                        // record stores this box as 1, where the toggles elsewhere use -1.
                        QTest::keyClick(&d, Qt::Key_R);
                        QWidget* right = d.findChild<QCheckBox*>(QStringLiteral("RightOption"));
                        EXPECT_EQ(d.focusWidget(), right);
                        QTest::keyClick(right, Qt::Key_Space);
                    },
                    [](const OptionsRecord& o, const ViewRecord&) { EXPECT_EQ(o.edgeRight, 1); },
                    [](OptionsDialogsFixture& f) { EXPECT_EQ(f.context.options.edgeRight, 1); }},
        DialogCase {"HalfAnInchIsRaisedToTheMinimumAtTheClose",
                    [](QDialog& d) {
                        // The field's input rule drops the x, leaving "0.5". The first Escape does
                        // not close the dialog: it raises the value to "1.00", keeps focus in the
                        // field and shows one alert, which the effect counts. Only the second
                        // Escape closes the dialog, and 1.0 is what reaches the record.
                        auto* width = d.findChild<QLineEdit*>(QStringLiteral("ReduceText"));
                        width->setFocus();
                        width->selectAll();
                        QTest::keyClicks(width, QStringLiteral("0x.5"));
                        EXPECT_EQ(width->text(), QStringLiteral("0.5"));
                        QTest::keyClick(width, Qt::Key_Escape);
                        EXPECT_TRUE(d.isVisible());
                        EXPECT_EQ(width->text(), QStringLiteral("1.00"));
                        EXPECT_EQ(d.focusWidget(), width);
                        QTest::keyClick(width, Qt::Key_Escape);
                        EXPECT_FALSE(d.isVisible());
                    },
                    [](const OptionsRecord& o, const ViewRecord&) { EXPECT_FLOAT_EQ(o.reduceWidth, 1.0f); },
                    [](OptionsDialogsFixture& f) { EXPECT_EQ(f.shell.alertCount(), 1); }}),
    [](const auto& param) { return std::string(param.param.name); });

class ViewOptionsDialogTest : public OptionsDialogsFixture, public ::testing::WithParamInterface<DialogCase>
{ };

TEST_P(ViewOptionsDialogTest, TheControlWritesItsFieldAndTakesEffect)
{
    const DialogCase& c = GetParam();
    // The caption names the current view, counted from 1.
    const QStringList captions = runDialog(MenuCommand::OptionsThisView, c.act);
    EXPECT_EQ(captions, QStringList {QStringLiteral("View 1 Options")});
    c.written(optionsOnDisk(), viewOnDisk(0));
    c.effect(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ViewOptionsDialogTest,
    ::testing::Values(DialogCase {"ClipboardAcross",
                                  [](QDialog& d) { OptionsDialogsFixture::click(d, "ClipsVertical0"); },
                                  [](const OptionsRecord&, const ViewRecord& v) { EXPECT_EQ(v.clipsVertical, 0); },
                                  [](OptionsDialogsFixture& f) { EXPECT_FALSE(f.grid()->cellMap().isVertical()); }},
                      DialogCase {"PasteLettersShownVertically",
                                  [](QDialog& d) { OptionsDialogsFixture::click(d, "KeyboardOption2"); },
                                  [](const OptionsRecord&, const ViewRecord& v) { EXPECT_EQ(v.keyboardMethod, 2); },
                                  [](OptionsDialogsFixture& f) {
                                      // Method 2 shows paste letters, so cell 0 gets a letter.
                                      EXPECT_EQ(f.grid()->keyboardMethod(), 2);
                                      EXPECT_TRUE(f.grid()->letterCell(0).has_value());
                                  }},
                      DialogCase {"ArrowKeysByKeyboardThenCellNumbers",
                                  [](QDialog& d) {
                                      // K focuses the keyboard method choices and Down moves one
                                      // choice on, which enables SlotNosCheck. H then focuses the
                                      // box and Return ticks it. The disk keeps the pair as a
                                      // single method 4, while the grid reports method 1 with cell
                                      // numbers shown.
                                      QTest::keyClick(&d, Qt::Key_K);
                                      QTest::keyClick(d.focusWidget(), Qt::Key_Down);
                                      auto* numbers = d.findChild<QCheckBox*>(QStringLiteral("SlotNosCheck"));
                                      EXPECT_TRUE(numbers->isEnabled());
                                      QTest::keyClick(d.focusWidget(), Qt::Key_H);
                                      EXPECT_EQ(d.focusWidget(), numbers);
                                      QTest::keyClick(numbers, Qt::Key_Return);
                                  },
                                  [](const OptionsRecord&, const ViewRecord& v) { EXPECT_EQ(v.keyboardMethod, 4); },
                                  [](OptionsDialogsFixture& f) {
                                      EXPECT_EQ(f.grid()->keyboardMethod(), 1);
                                      EXPECT_TRUE(f.grid()->cellNumbersShown());
                                  }},
                      DialogCase {"KeepOnTopForViewsOneToEightWithCtrl",
                                  [](QDialog& d) { OptionsDialogsFixture::click(d, "OnTop1", Qt::ControlModifier); },
                                  [](const OptionsRecord&, const ViewRecord& v) { EXPECT_EQ(v.onTop, -1); },
                                  [](OptionsDialogsFixture& f) {
                                      // A Ctrl click applies the choice to view indexes 0 to 7:
                                      // index 0 is checked by written and 1 to 7 here. The hot-key
                                      // and macro views keep 0.
                                      for (int view = 1; view < 8; ++view) {
                                          EXPECT_EQ(f.viewOnDisk(view).onTop, -1) << view;
                                      }
                                      EXPECT_EQ(f.viewOnDisk(ViewRecord::HotKeyView).onTop, 0);
                                      EXPECT_EQ(f.viewOnDisk(ViewRecord::MacroView).onTop, 0);
                                      // The window goes on top once the dialog is closed.
                                      EXPECT_TRUE(
                                          f.controller.mainWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
                                  }},
                      DialogCase {"DosButtonsOverTextClips",
                                  [](QDialog& d) { OptionsDialogsFixture::click(d, "BDos"); },
                                  [](const OptionsRecord&, const ViewRecord& v) { EXPECT_EQ(v.bDos, -1); },
                                  [](OptionsDialogsFixture& f) {
                                      // Hovering over the text clip in clipboard cell 0 must show
                                      // the Dos button. View index 1 keeps 0, so without Ctrl the
                                      // choice stays with this view.
                                      f.grid()->hover({CellArea::Clipboard, 0}, true);
                                      EXPECT_TRUE(f.grid()->isButtonShown(CellButton::Dos));
                                      EXPECT_EQ(f.viewOnDisk(1).bDos, 0);
                                  }},
                      DialogCase {"PreviewOff",
                                  [](QDialog& d) { OptionsDialogsFixture::click(d, "ViewerOption0"); },
                                  [](const OptionsRecord&, const ViewRecord& v) { EXPECT_EQ(v.viewerOption, 0); },
                                  [](OptionsDialogsFixture& f) { EXPECT_EQ(f.context.view.viewerOption, 0); }}),
    [](const auto& param) { return std::string(param.param.name); });

// F3 in the View 1 Options dialog switches to view index 2 and opens that view's dialog. step
// queues itself again before pressing F3, so that the second dialog is met by the second run of
// step, which rejects it. The switch is also saved as currentView in the options file.
TEST_F(OptionsDialogsFixture, AFunctionKeySwitchesTheViewAndOpensItsDialog)
{
    QStringList captions;
    const std::function<void()> step = [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        captions << dialog->windowTitle();
        if (captions.size() == 1) {
            QTimer::singleShot(0, step);
            QTest::keyClick(dialog, Qt::Key_F3);
        } else {
            dialog->reject();
        }
    };
    QTimer::singleShot(0, step);
    controller.menus()->run(MenuCommand::OptionsThisView);
    EXPECT_EQ(captions, QStringList({QStringLiteral("View 1 Options"), QStringLiteral("View 3 Options")}));
    EXPECT_EQ(context.currentView(), 2);
    EXPECT_EQ(optionsOnDisk().currentView, 2);
}

// The options dialogs concern no clip: copies are taken while they are open, and a change of the order
// turns round the clips the area holds then, the new one included; later copies keep the new order.
TEST_F(OptionsDialogsFixture, ACopyWhileTheViewOptionsAreOpenTakesPartInTheNewOrder)
{
    // Clipboard-area clips of the current sheet, in the order the grid shows them.
    const SheetModel& model = controller.services().store->model();
    // Offers the text in both Unicode and narrow form, then ticks the watcher so the copy is taken
    // at once and not on a timer.
    const auto copy = [this](const QString& text) {
        clipboard.setForeign({{{ClipFormatId::UnicodeText, {}}, unicodeTextRecord(text)},
                              {{ClipFormatId::Text, {}}, narrowTextRecord(text)}});
        controller.services().watcher->tick();
    };
    const auto captions = [&model] {
        QStringList shown;
        // The loop is inclusive, so clipboardCount is the index of the last clip. With the two
        // clips checked below it is 1.
        for (int k = 0; k <= model.clipboardCount; ++k) {
            shown.append(model.clipboard[static_cast<std::size_t>(k)].caption.trimmed());
        }
        return shown;
    };
    runDialog(MenuCommand::OptionsThisView, [&](QDialog& d) {
        copy(QStringLiteral("copied meanwhile"));
        // While the dialog is open the newest copy comes first. LatestFirst0 then turns the order
        // round when the dialog closes.
        EXPECT_EQ(captions(), QStringList({QStringLiteral("copied meanwhile"), QStringLiteral("a text clip")}));
        click(d, "LatestFirst0");
    });
    EXPECT_EQ(captions(), QStringList({QStringLiteral("a text clip"), QStringLiteral("copied meanwhile")}));
    // The order is written both to the options record and to View 1's record.
    EXPECT_EQ(optionsOnDisk().historyLatestFirst, 0);
    EXPECT_EQ(viewOnDisk(0).latestFirst, 0);
    // A copy made after the change is added at the end, so the oldest clip stays first.
    copy(QStringLiteral("third"));
    EXPECT_EQ(
        captions(),
        QStringList({QStringLiteral("a text clip"), QStringLiteral("copied meanwhile"), QStringLiteral("third")}));
}

// The clean-up buttons open their dialogs over the options, from the keyboard (T) or by a click.
TEST_F(OptionsDialogsFixture, TheCleanUpButtonsOpenTheirDialogs)
{
    QStringList nested;
    // Queues the handling of the nested dialog just before the control that opens it is used. The
    // handler ticks the second check box and closes the dialog. value(1) gives nullptr when there
    // are fewer than two boxes, which the ASSERT catches.
    const auto answerNested = [&nested] {
        QTimer::singleShot(0, [&nested] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            nested << dialog->windowTitle();
            // After the fixed first box, either dialog's box "Remove email indenting chevrons ( > )".
            auto* box = dialog->findChildren<QCheckBox*>().value(1);
            ASSERT_NE(box, nullptr);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            dialog->close();
        });
    };
    runDialog(MenuCommand::OptionsGeneral, [&](QDialog& d) {
        answerNested();
        click(d, "StripOptionsBtn");
    });
    runDialog(MenuCommand::OptionsThisView, [&](QDialog& d) {
        answerNested();
        // T moves focus to the Txt options button and Space presses it; the ASSERT confirms the
        // focus before the key is sent.
        QTest::keyClick(&d, Qt::Key_T);
        ASSERT_EQ(d.focusWidget(), d.findChild<QWidget*>(QStringLiteral("TxtOptiondBtn")));
        QTest::keyClick(d.focusWidget(), Qt::Key_Space);
    });
    EXPECT_EQ(nested, QStringList({QStringLiteral(" Auto Cleaning Options"), QStringLiteral(" Txt Button Options")}));
    EXPECT_TRUE(
        TxtOptions::decode(readFile(dataFolder() + TxtOptionsFiles::AutoCleanFile)).isOn(TxtOptions::EmailChevrons));
    // A view's Txt options have the chevrons on from the start: the click turned them off for View 1 only.
    const QByteArray views2 = readFile(dataFolder() + Settings::Views2File);
    EXPECT_FALSE(TxtOptions::decode(views2.left(TxtOptions::Size)).isOn(TxtOptions::EmailChevrons));
    EXPECT_TRUE(TxtOptions::decode(views2.mid(TxtOptions::Size, TxtOptions::Size)).isOn(TxtOptions::EmailChevrons));
}

TEST_F(OptionsDialogsFixture, TheSpecialViewsHaveNoViewOptions)
{
    // In the macro view the command opens nothing, so runDialog sees no dialog and returns no
    // captions.
    controller.views()->switchView(ViewRecord::MacroView);
    const QStringList captions = runDialog(MenuCommand::OptionsThisView, [](QDialog&) {});
    EXPECT_TRUE(captions.isEmpty());
}

TEST_F(OptionsDialogsFixture, TheClipMenuOpensBothDialogs)
{
    QStringList captions;
    const auto closeNext = [&captions] {
        QTimer::singleShot(0, [&captions] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            captions << dialog->windowTitle();
            dialog->reject();
        });
    };
    // Each handler is queued just before the clip menu command that opens a dialog; both commands
    // are run for Library cell 3.
    closeNext();
    controller.clipMenu()->run(QStringLiteral("options general"), {CellArea::Library, 3});
    closeNext();
    controller.clipMenu()->run(QStringLiteral("options this view"), {CellArea::Library, 3});
    EXPECT_EQ(captions, QStringList({QStringLiteral(" Options"), QStringLiteral("View 1 Options")}));
}

TEST_F(OptionsDialogsFixture, ChangeFontStoresTheListFontAndStartsTheWindowAgain)
{
    // Choosing a font replaces the main window. QPointer turns null when the old window is
    // destroyed, so waitUntil can see the replacement; it is given a limit of 5000.
    const QPointer<MainWindow> before = controller.mainWindow();
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<FontNameForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        ASSERT_GT(form->list()->count(), 0);
        // The last name in the list is chosen; ASSERT_GT makes sure the list is not empty first.
        form->choose(form->list()->item(form->list()->count() - 1)->text());
    });
    controller.menus()->run(MenuCommand::ChangeFont);
    waitUntil([&] { return before.isNull() && controller.mainWindow(); }, 5000);
    EXPECT_TRUE(before.isNull());
    ASSERT_NE(controller.mainWindow(), nullptr);
    const QString stored = optionsOnDisk().listFont();
    EXPECT_FALSE(stored.isEmpty());
    // The stored name field keeps a fixed length of 127, whatever the length of the chosen name.
    EXPECT_EQ(optionsOnDisk().listFontName.size(), 127);
    EXPECT_EQ(context.options.listFont(), stored);
    EXPECT_EQ(controller.mainWindow()->font().family(), stored);
}

TEST_F(OptionsDialogsFixture, ChangeFontWaitsForAnOpenClipEdit)
{
    // An edit opened from the clip menu stays open, so Change Font is refused with the editor's
    // refusal warning before any font dialog appears. The window, the editor and the bytes of the
    // options file all stay as they were.
    controller.clipMenu()->run(QStringLiteral("edit"), {CellArea::Clipboard, 0});
    EditorController& editors = *controller.editor();
    ASSERT_TRUE(editors.isOpen());
    const QPointer<ClipEditor> editor = editors.editor();
    const QByteArray options = readFile(dataFolder() + Settings::OptionsFile);
    const QPointer<MainWindow> window = controller.mainWindow();
    bool fontDialogShown = false;
    // Acts only if a font form appears, so a dialog that never opens leaves fontDialogShown false
    // and does not fail inside the timer.
    QTimer::singleShot(0, [&fontDialogShown] {
        if (auto* form = qobject_cast<FontNameForm*>(QApplication::activeModalWidget())) {
            fontDialogShown = true;
            form->choose(form->list()->item(form->list()->count() - 1)->text());
        }
    });
    controller.menus()->run(MenuCommand::ChangeFont);
    // Five short rounds of events give any queued dialog or window restart the chance to happen
    // before the checks.
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_FALSE(fontDialogShown);
    EXPECT_EQ(messages.warnings, QStringList {EditorController::CloseRefusedText});
    EXPECT_EQ(controller.mainWindow(), window.data());
    EXPECT_FALSE(editor.isNull());
    EXPECT_TRUE(editors.isOpen());
    EXPECT_EQ(readFile(dataFolder() + Settings::OptionsFile), options);
}

TEST_F(OptionsDialogsFixture, AFontDialogClosedWithoutAChoiceChangesNothing)
{
    const QByteArray before = readFile(dataFolder() + Settings::OptionsFile);
    const QPointer<MainWindow> window = controller.mainWindow();
    // Closing the form without choosing must leave the options file byte for byte the same and
    // keep the same window.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    controller.menus()->run(MenuCommand::ChangeFont);
    QCoreApplication::processEvents();
    EXPECT_EQ(readFile(dataFolder() + Settings::OptionsFile), before);
    EXPECT_EQ(controller.mainWindow(), window.data());
}

TEST_F(OptionsDialogsFixture, CellNumberColoursFromControlNAndFromARightClickOnANumber)
{
    // Method 1 with SlotNosCheck shows cell numbers. The first colour check starts from choice 0.
    runDialog(MenuCommand::OptionsThisView, [](QDialog& d) {
        click(d, "KeyboardOption1");
        click(d, "SlotNosCheck");
    });
    ASSERT_TRUE(grid()->cellNumbersShown());
    EXPECT_EQ(grid()->cellNumberColours(), 0);

    // Right, then Tab: two steps on from grey to black.
    QStringList captions;
    QTimer::singleShot(0, [&captions] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        captions << dialog->windowTitle();
        QTest::keyClick(dialog, Qt::Key_Right);
        QTest::keyClick(dialog, Qt::Key_Tab);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    // Ctrl+N on the grid opens the Number Font dialog; the handler queued above answers it.
    QTest::keyClick(grid(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(captions, QStringList {QStringLiteral("Number Font")});
    EXPECT_EQ(optionsOnDisk().cellNumberColors, 2);
    EXPECT_EQ(grid()->cellNumberColours(), 2);

    // On a number, a right click opens the colours instead of the clip menu; Esc keeps the choice.
    const QPoint onNumber = grid()->cellRect({CellArea::Library, 0}).topLeft() + QPoint(-4, 4);
    QTimer::singleShot(0, [&captions] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        captions << dialog->windowTitle();
        QTest::keyClick(dialog, Qt::Key_Left);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, onNumber);
    // The second caption shows the colour dialog opened, not the clip menu. Escape drops the Left
    // step and keeps choice 2 on disk.
    EXPECT_EQ(captions.size(), 2);
    EXPECT_EQ(captions.value(1), QStringLiteral("Number Font"));
    EXPECT_EQ(optionsOnDisk().cellNumberColors, 2);

    // Shift + Tab steps back; Enter chooses.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QTest::keyClick(dialog, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(dialog, Qt::Key_Enter);
    });
    // The dialog opens on the saved choice 2, and one step back gives 1.
    QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, onNumber);
    EXPECT_EQ(optionsOnDisk().cellNumberColors, 1);
    EXPECT_EQ(grid()->cellNumberColours(), 1);
}

// Every control can be reached from the keyboard and has a name a screen reader can say, and every help
// text fits its panel.
TEST_F(OptionsDialogsFixture, EveryControlIsNamedAndEveryHelpTextFits)
{
    // Both dialogs are checked in the same way; runDialog closes each one after the check.
    for (const MenuCommand command : {MenuCommand::OptionsGeneral, MenuCommand::OptionsThisView}) {
        runDialog(command, [](QDialog& d) {
            for (QWidget* control : d.findChildren<QWidget*>()) {
                // Counted as inputs: buttons (boxes included), combo boxes, line edits and scroll
                // bars. Labels and frames are not counted.
                const bool input = qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control)
                    || qobject_cast<QLineEdit*>(control) || qobject_cast<QScrollBar*>(control);
                // isVisibleTo ignores whether the dialog itself is on screen, so hidden pages are
                // skipped and shown controls are checked.
                if (input && control->isVisibleTo(&d)) {
                    EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
                    // Tab reaches one button of a row of choices; the arrow keys move within it.
                    bool tabbed = (control->focusPolicy() & Qt::TabFocus) != 0;
                    // A radio button passes if any button in its parent takes Tab focus.
                    if (qobject_cast<QRadioButton*>(control)) {
                        for (QRadioButton* sibling : control->parentWidget()->findChildren<QRadioButton*>()) {
                            tabbed = tabbed || (sibling->focusPolicy() & Qt::TabFocus) != 0;
                        }
                    }
                    EXPECT_TRUE(tabbed) << control->objectName().toStdString();
                }
            }
            auto* help = d.findChild<HelpPanel*>();
            ASSERT_NE(help, nullptr);
            const QStringList keys {QStringLiteral("filepaste"),
                                    QStringLiteral("picopt"),
                                    QStringLiteral("autostrip"),
                                    QStringLiteral("pasteoptionframe"),
                                    QStringLiteral("keyboard1"),
                                    QStringLiteral("txt"),
                                    QStringLiteral("run"),
                                    QStringLiteral("helpframe")};
            // Each key shows one help text. A label fits when the height it needs at its current
            // width is no more than the height it has.
            for (const QString& key : keys) {
                help->showKey(key);
                for (QLabel* label : help->findChildren<QLabel*>()) {
                    if (label->isVisible() && !label->text().isEmpty()) {
                        EXPECT_LE(label->heightForWidth(label->width()), label->height())
                            << key.toStdString() << ": " << label->text().left(30).toStdString();
                    }
                }
            }
        });
    }
}

} // namespace
