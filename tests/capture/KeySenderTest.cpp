/*
 * Tests KeySender, which turns send-key strings into key events on a FakeKeyboard, along with the
 * key name table. In the event text, D and U with a number are a key down and a key up, and a bare
 * character is typed text. The send helper makes a fresh sender for each call that records its
 * pauses instead of sleeping, so both the events and the waits can be compared. The cases cover
 * modifier prefixes, groups, braced names and repeat counts, escapes, malformed input, and how
 * lock keys are switched off and restored.
 */
#include "capture/KeySender.h"

#include "KeyEventText.h"
#include "capture/KeyNameTable.h"
#include "capture/KeySequence.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::test::keyEventText;

namespace {

struct Sent
{
    QString events;
    QList<int> pauses;
};

// The keyboard passed in keeps its events across calls, while the pause list is new for each call.
Sent send(FakeKeyboard& keyboard, const QString& keys, int wait)
{
    QList<int> pauses;
    KeySender sender(keyboard, [&pauses](int ms) { pauses.append(ms); });
    sender.sendKeysEx(keys, wait);
    return {keyEventText(keyboard.events()), pauses};
}

} // namespace

TEST(KeySender, TokensCountsAndGroups)
{
    const struct
    {
        QString keys;
        QString events;
    } cases[] = {
        {QStringLiteral("abc"), QStringLiteral("a b c")},
        {QStringLiteral("+ab"), QStringLiteral("D16 a U16 b")},
        {QStringLiteral("+(ab)"), QStringLiteral("D16 a b U16")},
        {QStringLiteral("^(v)"), QStringLiteral("D17 v U17")},
        {QStringLiteral("+{INSERT}"), QStringLiteral("D16 D45 U45 U16")},
        {QStringLiteral("% ep"), QStringLiteral("D18   U18 e p")},
        {QStringLiteral("^%{F5}"), QStringLiteral("D17 D18 D116 U116 U18 U17")},
        {QStringLiteral("~"), QStringLiteral("D13 U13")},
        {QStringLiteral("{TAB 3}"), QStringLiteral("D9 U9 D9 U9 D9 U9")},
        {QStringLiteral("{TAB 0}"), QString()},
        {QStringLiteral("{x 2}"), QStringLiteral("x x")},
        {QStringLiteral("{ab 2}"), QStringLiteral("a b a b")},
        {QStringLiteral("{tab}{Bs}{bksp}{BACKSPACE}"), QStringLiteral("D9 U9 D8 U8 D8 U8 D8 U8")},
        {QStringLiteral("{F1}{F16}{F17}"), QStringLiteral("D112 U112 D127 U127 F 1 7")},
        {QStringLiteral("{NUMPAD0}{numpad9}{NUMPAD10}"), QStringLiteral("D96 U96 D105 U105 N U M P A D 1 0")},
        {QStringLiteral("{+}{^}{%}{~}{(}{)}"), QStringLiteral("+ ^ % ~ ( )")},
        {QStringLiteral("{}}{{}"), QStringLiteral("} {")},
        {QStringLiteral("+(a^(b)c)d"), QStringLiteral("D16 a D17 b c U17 U16 d")},
        {QStringLiteral("a)b"), QStringLiteral("a b")},
        {QStringLiteral("+(ab"), QStringLiteral("D16 a b U16")},
        {QStringLiteral("^"), QStringLiteral("D17 U17")},
        {QStringLiteral("{abc"), QStringLiteral("{ a b c")},
        {QStringLiteral("{ 3}"), QStringLiteral("  3")},
        {QStringLiteral("é中😀"), QStringLiteral("é 中 😀")},
        {QStringLiteral("{HOME}+{END}{DEL}{ESC}{ENTER}"),
         QStringLiteral("D36 U36 D16 D35 U35 U16 D46 U46 D27 U27 D13 U13")},
    };
    for (const auto& c : cases) {
        FakeKeyboard keyboard;
        EXPECT_EQ(send(keyboard, c.keys, 0).events, c.events) << c.keys.toStdString();
        // Whatever the input, Shift and Ctrl must not be left down afterwards.
        EXPECT_TRUE(keyboard.isKeyDown(16) == false && keyboard.isKeyDown(17) == false) << c.keys.toStdString();
    }
}

TEST(KeySender, LockKeysAreSwitchedOffAndRestored)
{
    const struct
    {
        QList<int> locksOn;
        QString keys;
        int wait;
        QString events;
        QList<int> locksOnAfter;
    } cases[] = {
        {{20}, QStringLiteral("a"), 0, QStringLiteral("D20 U20 a D20 U20"), {20}},
        {{20}, QStringLiteral("a"), -1, QStringLiteral("D20 U20 a D20 U20"), {20}},
        {{20}, QStringLiteral("a"), 2, QStringLiteral("D20 U20 a"), {}},
        {{20}, QStringLiteral("{CAPSLOCK}a"), 0, QStringLiteral("D20 U20 D20 U20 a"), {20}},
        {{}, QStringLiteral("{CAPSLOCK}"), 0, QStringLiteral("D20 U20 D20 U20"), {}},
        {{}, QStringLiteral("{CAPSLOCK}"), 2, QStringLiteral("D20 U20"), {20}},
        {{}, QStringLiteral("{CAPSLOCK 2}"), 0, QStringLiteral("D20 U20 D20 U20"), {}},
        {{144}, QStringLiteral("1"), 0, QStringLiteral("D144 U144 1 D144 U144"), {144}},
        {{144}, QStringLiteral("1"), 3, QStringLiteral("D144 U144 1"), {}},
        {{145}, QStringLiteral("x"), 4, QStringLiteral("D145 U145 x"), {}},
        {{20, 144, 145},
         QStringLiteral("{NUMLOCK}"),
         24,
         QStringLiteral("D20 U20 D144 U144 D145 U145 D144 U144"),
         {144}},
    };
    for (const auto& c : cases) {
        FakeKeyboard keyboard;
        for (int lock : c.locksOn) {
            keyboard.setLockOn(lock, true);
        }
        EXPECT_EQ(send(keyboard, c.keys, c.wait).events, c.events) << c.keys.toStdString() << " " << c.wait;
        for (int lock : {20, 144, 145}) {
            EXPECT_EQ(keyboard.isLockOn(lock), c.locksOnAfter.contains(lock)) << c.keys.toStdString() << " " << lock;
        }
    }
}

TEST(KeySender, PausesOnlyWhenAskedToWait)
{
    FakeKeyboard keyboard;
    EXPECT_EQ(send(keyboard, QStringLiteral("a"), 0).pauses, QList<int>());
    // Only a wait of -1 adds a pause, a single one of 20 ms.
    EXPECT_EQ(send(keyboard, QStringLiteral("a"), -1).pauses, QList<int>({20}));
}

TEST(KeySender, LiteralSequenceTypesEveryCharacterAsItself)
{
    const QString text = QStringLiteral("a+b^c%d~e(f)g{h}i[j] é");
    FakeKeyboard keyboard;
    KeySender sender(keyboard, [](int) {});
    // literalKeySequence must escape every special character, so each one arrives as a Character
    // event rather than as a modifier or group.
    sender.sendKeysEx(literalKeySequence(text), 0);
    QString typed;
    for (const auto& event : keyboard.events()) {
        ASSERT_EQ(event.kind, FakeKeyboard::Event::Character);
        typed += QString::fromUcs4(&event.character, 1);
    }
    EXPECT_EQ(typed, text);
}

TEST(KeyNameTable, NamesAndCodes)
{
    const struct
    {
        const char* name;
        int code;
    } cases[] = {
        {"BACKSPACE", 8}, {"BS", 8},     {"bksp", 8},     {"BREAK", 19},    {"CAPSLOCK", 20},    {"DELETE", 46},
        {"DEL", 46},      {"DOWN", 40},  {"END", 35},     {"ENTER", 13},    {"ESC", 27},         {"HELP", 47},
        {"HOME", 36},     {"INS", 45},   {"INSERT", 45},  {"LEFT", 37},     {"NUMLOCK", 144},    {"PGDN", 34},
        {"PGUP", 33},     {"PRTSC", 42}, {"PRTSCR", 44},  {"RIGHT", 39},    {"SCROLLLOCK", 145}, {"TAB", 9},
        {"UP", 38},       {"F1", 112},   {"f12", 123},    {"F16", 127},     {"F17", 0},          {"F0", 0},
        {"F01", 0},       {"F", 0},      {"NUMPAD0", 96}, {"NUMPAD9", 105}, {"NUMPAD", 0},       {"NUMPAD-1", 0},
        {"SHIFT", 0},     {"", 0},       {"x", 0},        {"F+1", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyNameCode(QString::fromLatin1(c.name)), c.code) << c.name;
    }
}
