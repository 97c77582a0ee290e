/*
 * Tests clipboard clean-up against a fake clipboard that records its content after every put and
 * add. HTML stripping and upper-casing are switched on, and the hooks log pauses and sent keys
 * instead of acting. autoCleanClipboard rewrites foreign clipboard text in place and adds a marker
 * format whose bytes are "ok". pastePlainText first has a hook put the stored clip back, then
 * cleans it, then sends the paste keys. The recorded states show that no intermediate clipboard
 * content holds the cleaned text without the marker.
 */
#include "texttools/ClipboardCleanUp.h"

#include "QStringPrinter.h"
#include "platform/fake/FakeClipboard.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace corvane {
namespace {

QByteArray utf16WithNul(const QString& text)
{
    // Builds little-endian UTF-16, low byte first, with a terminating NUL character, the layout
    // the tests expect in the UnicodeText format.
    QByteArray bytes;
    for (QChar c : text + QChar(u'\0')) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

// Keeps what the clipboard holds after every change the program makes to it.
class RecordingClipboard : public FakeClipboard
{
public:
    bool put(const QList<ClipFormatData>& formats) override
    {
        const bool done = FakeClipboard::put(formats);
        // The state is recorded after the base call, whether it succeeded or not, so the list
        // shows what the clipboard held once each change was made.
        states.append(content());
        return done;
    }
    bool add(const ClipFormatData& format) override
    {
        const bool done = FakeClipboard::add(format);
        states.append(content());
        return done;
    }

    QList<QList<ClipFormatData>> states;
};

class ClipboardCleanUpTest : public ::testing::Test
{
protected:
    ClipboardCleanUpTest()
    {
        // The id is whatever this clipboard hands out, so tests compare against the stored value.
        marker = clipboard.registerFormat("CORVANE_CLIPBOARD_PO");
        options.set(TxtOptions::Html, true);
        options.set(TxtOptions::Upper, true);
        hooks.pause = [this](int ms) { pauses.append(ms); };
        hooks.sendKeys = [this](const QString& keys) { sentKeys.append(keys); };
    }

    QList<std::uint32_t> formatIds() const
    {
        QList<std::uint32_t> ids;
        for (const auto& item : clipboard.content()) {
            ids.append(item.format.id);
        }
        return ids;
    }

    // Whether a clipboard state carries the own marker.
    bool marked(const QList<ClipFormatData>& state) const
    {
        return std::any_of(state.begin(), state.end(), [this](const ClipFormatData& item) {
            // A state counts as marked only if the marker id and its "ok" bytes are both present.
            return item.format.id == marker && item.bytes == "ok";
        });
    }

    RecordingClipboard clipboard;
    std::uint32_t marker = 0;
    TxtOptions options;
    CleanUpClipboardHooks hooks;
    QList<int> pauses;
    QStringList sentKeys;
};

TEST_F(ClipboardCleanUpTest, AutoCleanLeavesTheCleanTextAloneWithTheMarker)
{
    clipboard.setForeign({{{ClipFormatId::UnicodeText, {}}, utf16WithNul(QStringLiteral("<b>caf\u00e9</b>"))},
                          {{ClipFormatId::Text, {}}, "<b>caf\xc3\xa9</b>"},
                          {{0xC001, "text/html"}, "<b>x</b>"}});
    ASSERT_TRUE(autoCleanClipboard(clipboard, marker, options, hooks));
    // The HTML format is dropped: only the two text formats and the marker remain, in that order.
    EXPECT_EQ(formatIds(), QList<std::uint32_t>({ClipFormatId::UnicodeText, ClipFormatId::Text, marker}));
    EXPECT_EQ(clipboard.content()[0].bytes, utf16WithNul(QStringLiteral("CAF\u00c9")));
    // Narrow text is written as UTF-8 with a trailing NUL, with é upper-cased to É.
    EXPECT_EQ(clipboard.content()[1].bytes, QByteArray("CAF\xc3\x89", 5) + '\0');
    EXPECT_EQ(clipboard.content()[2].bytes, "ok");
    EXPECT_FALSE(clipboard.isOpen());
}

TEST_F(ClipboardCleanUpTest, TheCleanTextAndTheMarkerGoInOnePut)
{
    clipboard.setForeign({{{ClipFormatId::Text, {}}, "<b>copied</b>"}});
    ASSERT_TRUE(autoCleanClipboard(clipboard, marker, options, hooks));
    // One recorded state and one put show that the cleaned text and the marker arrive together.
    ASSERT_EQ(clipboard.states.size(), 1);
    EXPECT_EQ(clipboard.putCount(), 1);
    EXPECT_TRUE(marked(clipboard.states[0]));
    EXPECT_EQ(clipboard.states[0][0].bytes, utf16WithNul("COPIED"));

    // The same for the Txt button's paste: no state of the clipboard shows our text without the marker.
    clipboard.states.clear();
    hooks.putClipOnClipboard = [this] {
        return clipboard.put(
            {{{ClipFormatId::Text, {}}, "<p>clip</p>"}, {{marker, clipboard.formatName(marker)}, "ok"}});
    };
    ASSERT_TRUE(pastePlainText(clipboard, marker, options, PlainTextPaste {false, 0}, hooks));
    // There are two states: the hook's restore, which already carries the marker, and the cleaned
    // put.
    ASSERT_EQ(clipboard.states.size(), 2);
    for (const auto& state : clipboard.states) {
        EXPECT_TRUE(marked(state));
    }
}

TEST_F(ClipboardCleanUpTest, NarrowTextIsReadWhenThereIsNoUnicodeText)
{
    // Bytes after the first NUL are ignored, so only "<i>a</i>" is cleaned, giving "A".
    clipboard.setForeign({{{ClipFormatId::Text, {}}, QByteArray("<i>a</i>\0junk", 13)}});
    ASSERT_TRUE(autoCleanClipboard(clipboard, marker, options, hooks));
    EXPECT_EQ(clipboard.content()[0].bytes, utf16WithNul("A"));
}

TEST_F(ClipboardCleanUpTest, ALockedClipboardIsLeftAlone)
{
    clipboard.setForeign({{{ClipFormatId::Text, {}}, "x"}});
    clipboard.setLocked(true);
    hooks.pause = nullptr;
    // A locked clipboard makes the call fail with nothing written.
    EXPECT_FALSE(autoCleanClipboard(clipboard, marker, options, hooks));
    EXPECT_EQ(clipboard.putCount(), 0);
}

TEST_F(ClipboardCleanUpTest, PastePlainTextRestoresCleansAndSendsTheKeysOfThePasteMethod)
{
    hooks.putClipOnClipboard = [this] {
        clipboard.put({{{ClipFormatId::Text, {}}, "<p>one</p><p>two</p>"}});
        return true;
    };
    ASSERT_TRUE(pastePlainText(clipboard, marker, options, PlainTextPaste {true, 1}, hooks));
    // Two paragraphs become two lines with a blank line between them.
    EXPECT_EQ(clipboard.content()[0].bytes, utf16WithNul("ONE\r\n\r\nTWO"));
    EXPECT_EQ(clipboard.content().last().format.id, marker);
    // There is one 200 ms pause before the keys. Method 1 sends "+{INSERT}", method 0 sends
    // "^(v)", and a false first value sends nothing.
    EXPECT_EQ(pauses, QList<int>({200}));
    EXPECT_EQ(sentKeys, QStringList({"+{INSERT}"}));

    sentKeys.clear();
    ASSERT_TRUE(pastePlainText(clipboard, marker, options, PlainTextPaste {true, 0}, hooks));
    EXPECT_EQ(sentKeys, QStringList({"^(v)"}));

    sentKeys.clear();
    ASSERT_TRUE(pastePlainText(clipboard, marker, options, PlainTextPaste {false, 0}, hooks));
    EXPECT_TRUE(sentKeys.isEmpty());
}

TEST_F(ClipboardCleanUpTest, NoKeysWhenTheClipCouldNotBeRestored)
{
    hooks.putClipOnClipboard = [] { return false; };
    // When the hook cannot restore the clip, the paste fails and no keys are sent.
    EXPECT_FALSE(pastePlainText(clipboard, marker, options, PlainTextPaste {}, hooks));
    EXPECT_TRUE(sentKeys.isEmpty());
}

} // namespace
} // namespace corvane
