#include "capture/PasteEngine.h"

#include "KeyEventText.h"
#include "KeysTestContext.h"
#include "capture/KeySender.h"
#include "capture/TextCase.h"
#include "platform/fake/FakeClipboard.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// A window manager that accepts the activation but leaves another window in front.
class StubbornWindows : public FakeWindows
{
public:
    bool bringToFront(WindowId) override { return true; }
};

QByteArray utf16(const QString& text)
{
    QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes + QByteArray(2, '\0');
}

class PasteEngineTest : public ::testing::Test
{
protected:
    PasteEngineTest()
        : sender(keyboard, [](int) {})
        , engine(test.context, sender, clipboard, hooks())
    {
        engine.setPause([this](int ms) { pauses.append(ms); });
        test.context.view.autoMinimize = 0;
    }

    PasteEngine::Hooks hooks()
    {
        PasteEngine::Hooks h;
        h.restoreClip = [this](const QString& file, const PasteRequest& request) {
            restored.append(file);
            clipboard.setForeign({{{ClipFormatId::UnicodeText, {}}, utf16(clipText)}});
            return engine.pasteIntoTarget(request);
        };
        h.setWatcherRunning = [this](bool on) { log.append(on ? QStringLiteral("watch") : QStringLiteral("stop")); };
        h.minimizeMainWindow = [this] { log.append(QStringLiteral("minimize")); };
        h.markClipboard = [this] { log.append(QStringLiteral("mark")); };
        h.cleanUpText = [](const QString& text) { return text.trimmed(); };
        return h;
    }

    QString clipboardText()
    {
        for (const ClipFormatData& data : clipboard.content()) {
            if (data.format.id == ClipFormatId::UnicodeText) {
                return QString::fromUtf16(reinterpret_cast<const char16_t*>(data.bytes.constData()),
                                          data.bytes.size() / 2 - 1);
            }
        }
        return {};
    }

    QString sent() const { return keyEventText(keyboard.events()); }

    KeysTestContext test;
    FakeKeyboard keyboard;
    FakeClipboard clipboard;
    KeySender sender;
    PasteEngine engine;
    QList<int> pauses;
    QStringList restored;
    QStringList log;
    QString clipText = QStringLiteral(" hello WORLD\r\nnew line ");
};

} // namespace

TEST_F(PasteEngineTest, PasteBringsTheTargetForwardThenSendsThePasteKeys)
{
    test.windows.setForeground(KeysTestContext::MainWindow);
    PasteRequest direct;
    direct.directPaste = true;
    EXPECT_EQ(engine.pasteIntoTarget(direct), PasteOutcome::Pasted);
    EXPECT_EQ(test.windows.broughtToFront(), QList<WindowId> {KeysTestContext::Target});
    EXPECT_EQ(pauses.first(), PasteEngine::ActivationPauseMs);
    EXPECT_EQ(sent(), QStringLiteral("D17 v U17"));

    keyboard.clear();
    test.context.options.pasteMethod = 1;
    EXPECT_EQ(engine.pasteIntoTarget(direct), PasteOutcome::Pasted);
    EXPECT_EQ(sent(), QStringLiteral("D16 D45 U45 U16"));

    keyboard.clear();
    EXPECT_EQ(engine.pasteIntoTarget(PasteRequest {}), PasteOutcome::Loaded);
    EXPECT_EQ(sent(), QString());
}

TEST_F(PasteEngineTest, NothingIsSentWhenTheTargetIsNotInFront)
{
    PasteRequest direct;
    direct.directPaste = true;
    test.windows.setRefusesActivation(true);
    EXPECT_EQ(engine.pasteIntoTarget(direct), PasteOutcome::TargetNotInFront);
    test.context.targetWindow = 0;
    EXPECT_EQ(engine.pasteIntoTarget(direct), PasteOutcome::TargetNotInFront);
    EXPECT_TRUE(keyboard.events().isEmpty());

    KeysTestContext stubborn;
    StubbornWindows windows;
    windows.addWindow(KeysTestContext::Target, QStringLiteral("Editor"));
    windows.setForeground(KeysTestContext::MainWindow);
    AppContext context(Services {Platform {windows, stubborn.shell},
                                 stubborn.files,
                                 stubborn.fatal,
                                 stubborn.messages,
                                 stubborn.clock});
    context.targetWindow = KeysTestContext::Target;
    PasteEngine other(context, sender, clipboard, hooks());
    other.setPause([](int) {});
    EXPECT_EQ(other.pasteIntoTarget(direct), PasteOutcome::TargetNotInFront);
    EXPECT_TRUE(keyboard.events().isEmpty());
}

TEST_F(PasteEngineTest, FormFillingClearsTheFieldPastesAndMovesOn)
{
    PasteRequest request;
    request.formFill = true;
    EXPECT_EQ(engine.formFillPaste([this](const PasteRequest& r) { return engine.pasteIntoTarget(r); }),
              PasteOutcome::Pasted);
    EXPECT_EQ(sent(), QStringLiteral("D36 U36 D16 D35 U35 U16 D8 U8 D17 v U17 D9 U9"));

    keyboard.clear();
    EXPECT_EQ(engine.formFillSkip(), PasteOutcome::Pasted);
    EXPECT_EQ(sent(), QStringLiteral("D9 U9"));
}

TEST_F(PasteEngineTest, CapsLockOnBeforeAPasteIsOnAfterIt)
{
    keyboard.setLockOn(VirtualKey::CapsLock, true);
    PasteRequest direct;
    direct.directPaste = true;
    engine.pasteIntoTarget(direct);
    EXPECT_EQ(sent(), QStringLiteral("D20 U20 D17 v U17 D20 U20"));
    EXPECT_TRUE(keyboard.isLockOn(VirtualKey::CapsLock));
}

TEST_F(PasteEngineTest, TransformsPutTheChangedTextOnTheClipboard)
{
    const struct
    {
        TransformKind kind;
        QString text;
    } cases[] = {
        {TransformKind::LowerCase, QStringLiteral(" hello world\r\nnew line ")},
        {TransformKind::UpperCase, QStringLiteral(" HELLO WORLD\r\nNEW LINE ")},
        {TransformKind::TitleCase, QStringLiteral(" Hello World\r\nNew Line ")},
        {TransformKind::PlainText, QStringLiteral("hello WORLD\r\nnew line")},
    };
    for (const auto& c : cases) {
        keyboard.clear();
        log.clear();
        EXPECT_EQ(engine.transformPaste(c.kind, QStringLiteral("/clip")), PasteOutcome::Pasted);
        EXPECT_EQ(clipboardText(), c.text);
        EXPECT_EQ(sent(), QStringLiteral("D17 v U17"));
        EXPECT_EQ(log, (QStringList {QStringLiteral("stop"), QStringLiteral("mark"), QStringLiteral("watch")}));
    }
}

TEST_F(PasteEngineTest, IndirectModeLeavesTheTransformedTextWithoutKeys)
{
    test.context.options.pasteMode = 1;
    EXPECT_EQ(engine.transformPaste(TransformKind::UpperCase, QStringLiteral("/clip")), PasteOutcome::Loaded);
    EXPECT_EQ(clipboardText(), QStringLiteral(" HELLO WORLD\r\nNEW LINE "));
    EXPECT_TRUE(keyboard.events().isEmpty());
}

TEST_F(PasteEngineTest, DosPastesWithTheTerminalKeys)
{
    test.context.view.autoMinimize = -1;
    engine.setInvertMinimize(true);
    EXPECT_EQ(engine.transformPaste(TransformKind::Dos, QStringLiteral("/clip")), PasteOutcome::Pasted);
    EXPECT_EQ(sent(), QStringLiteral("D17 D16 v U16 U17"));
    EXPECT_TRUE(log.contains(QStringLiteral("minimize")));
}

TEST_F(PasteEngineTest, TitleCaseRules)
{
    const struct
    {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("hello wORLD"), QStringLiteral("Hello World")},
        {QStringLiteral("ABC"), QStringLiteral("Abc")},
        {QStringLiteral("a\tb\nc\rd  e"), QStringLiteral("A\tb\nC\rD  E")},
        {QStringLiteral("(x) 1st élan"), QStringLiteral("(x) 1st Élan")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(titleCase(c.in), c.out) << c.in.toStdString();
    }
}

TEST_F(PasteEngineTest, MinimiseRule)
{
    EXPECT_TRUE(minimizeAfterPaste(-1, false));
    EXPECT_FALSE(minimizeAfterPaste(-1, true));
    EXPECT_FALSE(minimizeAfterPaste(0, false));
    EXPECT_TRUE(minimizeAfterPaste(0, true));

    engine.setInvertMinimize(true);
    engine.applyMinimizeRule();
    engine.applyMinimizeRule();
    EXPECT_EQ(log, QStringList {QStringLiteral("minimize")});
}

TEST_F(PasteEngineTest, BulkPastePastesEachExistingClipWithSeparators)
{
    TempFolder folder;
    writeFile(folder.file(QStringLiteral("Group.1")), "a");
    writeFile(folder.file(QStringLiteral("Group.3")), "c");
    test.context.options.bulkPasteDelay = 7;
    test.context.view.autoMinimize = -1;
    engine.bulkPaste(BulkSeparator::Tab,
                     {folder.file(QStringLiteral("Group.1")),
                      folder.file(QStringLiteral("Group.2")),
                      folder.file(QStringLiteral("Group.3"))});
    EXPECT_EQ(restored, (QStringList {folder.file(QStringLiteral("Group.1")), folder.file(QStringLiteral("Group.3"))}));
    EXPECT_EQ(sent(), QStringLiteral("D17 v U17 D9 U9 D17 v U17 D9 U9"));
    EXPECT_EQ(log, (QStringList {QStringLiteral("stop"), QStringLiteral("minimize"), QStringLiteral("watch")}));
    EXPECT_EQ(pauses.count(7), 5);

    keyboard.clear();
    restored.clear();
    test.windows.setRefusesActivation(true);
    engine.bulkPaste(BulkSeparator::TwoEnters,
                     {folder.file(QStringLiteral("Group.1")), folder.file(QStringLiteral("Group.3"))});
    EXPECT_EQ(restored.size(), 1);
    EXPECT_TRUE(keyboard.events().isEmpty());
}
