/*
 * Checks parsing of logon clip text into an address, two word/PIN lines and up to twenty items,
 * along with the error each malformed clip gets and its message. It also covers choosing word/PIN
 * characters by position, the keys for drop-down lists, and the highlight and form-fill rules of
 * the logon pad. The parse cases run as a parameterized suite named after each case, and each case
 * gives either an error or the values it expects. Clip text is built by set(), which puts the
 * begin marker first and joins the lines with a chosen break.
 */
#include "logon/LogonSet.h"

#include "logon/LogonPadLogic.h"
#include "logon/WordPinCharacters.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

QString set(const QStringList& lines, const QString& lineBreak = QStringLiteral("\r\n"))
{
    // The break is a parameter so the same lines can be parsed with CR LF and with LF alone.
    return QStringLiteral("-Begin Logon Clip-") + lineBreak + lines.join(lineBreak);
}

QStringList numberedItems(int count)
{
    QStringList lines;
    for (int k = 1; k <= count; ++k) {
        // Caption and value share the number, so an item in the wrong slot shows at once.
        lines.append(QStringLiteral("Item %1=value %1").arg(k));
    }
    return lines;
}

struct ParseCase
{
    const char* name;
    QString text;
    LogonSet::Error error;
    QString address;
    QStringList wordPins; // values
    QList<LogonItem> items; // the first items; the rest are empty
    bool itemsLeftOut = false;
};

ParseCase bad(const char* name, const QString& text, LogonSet::Error error)
{
    // Error cases need no expected values: on error the address and every item must come back
    // empty.
    return {name, text, error, {}, {}, {}, false};
}

const QString End = QStringLiteral("-End Logon Clip-");
// Long fails the line limit only when appended to the address line; TenThousand fails it as an
// item and is ignored after the end line.
const QString Long(5000, u'x');
const QString TenThousand(10000, u'y');

// The first line after the marker must start with "URL=" in exactly that case, and the next two
// need an = sign with any label. Items follow until an end line, matched in any case; lines after
// it are not read. For example, SecondWordPinLineMissing fails because the end line lands where
// the second word/PIN line belongs and has no = sign. Item lines are trimmed and split at the
// first = only. A line without one is both caption and value, and a blank value leaves its slot
// empty.
const QList<ParseCase> parseCases {
    {"Template",
     set({"URL=", "Word/PIN 1=", "Word/PIN 2=", "", End, "", "NOTES", "The first and last lines must not be changed."}),
     LogonSet::Error::None,
     "",
     {"", ""},
     {}},
    {"FilledSetTrimsLinesAndValues",
     set({"  URL= https://bank.example/sign-in  ",
          "Word/PIN 1= 83512 ",
          "Word/PIN 2=",
          "User name = jo {+^%~} ",
          "Password=p{a}s+s^w%o~rd",
          End}),
     LogonSet::Error::None,
     "https://bank.example/sign-in",
     {"83512", ""},
     {{"User name", "jo {+^%~}"}, {"Password", "p{a}s+s^w%o~rd"}}},
    {"ItemWithoutEqualsIsShownAndPastedWhole",
     set({"URL=", "A=", "B=", "just the text", End}),
     LogonSet::Error::None,
     "",
     {"", ""},
     {{"just the text", "just the text"}}},
    {"ItemWithBlankValueIsNotShown",
     set({"URL=", "A=", "B=", "Hidden=   ", "Shown=1", End}),
     LogonSet::Error::None,
     "",
     {"", ""},
     {{}, {"Shown", "1"}}},
    {"OnlyTheFirstEqualsSplits",
     set({"URL=", "A=", "B=", "Key=a=b", End}),
     LogonSet::Error::None,
     "",
     {"", ""},
     {{"Key", "a=b"}}},
    {"EndLineInAnyCaseWithoutFinalBreak",
     set({"URL=http://x.example", "A=1", "B=2", "-END logon CLIP-"}),
     LogonSet::Error::None,
     "http://x.example",
     {"1", "2"},
     {}},
    {"LineFeedsAlone",
     set({"URL=", "A=1", "B=2", "C=3", End}, QStringLiteral("\n")),
     LogonSet::Error::None,
     "",
     {"1", "2"},
     {{"C", "3"}}},
    {"TwentyItems",
     set(QStringList {"URL=", "A=", "B="} + numberedItems(20) + QStringList {End}),
     LogonSet::Error::None,
     "",
     {"", ""},
     {{"Item 1", "value 1"}}},
    {"MoreThanTwentyItemsKeepsTheFirstTwenty",
     set(QStringList {"URL=", "A=", "B="} + numberedItems(21) + QStringList {End}),
     LogonSet::Error::None,
     "",
     {"", ""},
     {{"Item 1", "value 1"}},
     true},
    bad("LowerCaseAddressKey", set({"url=http://x.example", "A=", "B=", End}), LogonSet::Error::AddressLineMissing),
    bad("AddressLineMissing", set({"Word/PIN 1=", "Word/PIN 2=", End}), LogonSet::Error::AddressLineMissing),
    bad("MarkerAlone", QStringLiteral("-Begin Logon Clip-"), LogonSet::Error::AddressLineMissing),
    bad("EmptySet", set({End}), LogonSet::Error::AddressLineMissing),
    bad("WordPinLineWithoutEquals",
        set({"URL=", "Word/PIN 1", "Word/PIN 2=", End}),
        LogonSet::Error::NoEqualsOnWordPinLine),
    bad("SecondWordPinLineMissing", set({"URL=", "Word/PIN 1=", End}), LogonSet::Error::NoEqualsOnWordPinLine),
    bad("EndLineMissing", set({"URL=", "A=", "B=", "User=me", ""}), LogonSet::Error::EndLineMissing),
    bad("TextRunsOutMidLine", set({"URL=", "A=", "B=", "User=me"}), LogonSet::Error::EndLineMissing),
    bad("TenThousandCharacterItem",
        set({"URL=", "A=", "B=", "Long=" + TenThousand, End}),
        LogonSet::Error::LineTooLong),
    bad("OverlongAddressLine", set({"URL=http://x.example/" + Long, "A=", "B=", End}), LogonSet::Error::LineTooLong),
    {"LongLineAfterTheEndIsNotRead",
     set({"URL=", "A=", "B=", End, TenThousand}),
     LogonSet::Error::None,
     "",
     {"", ""},
     {}},
};

// Empty: the cases come from INSTANTIATE_TEST_SUITE_P below.
class LogonSetParse : public ::testing::TestWithParam<ParseCase>
{ };

} // namespace

TEST_P(LogonSetParse, ReadsTheSetOrNamesItsFault)
{
    const ParseCase& c = GetParam();
    const LogonSet parsed = LogonSet::parse(c.text);
    // ASSERT so the field checks below do not run after an unexpected error.
    ASSERT_EQ(parsed.error, c.error);
    // Only a failed parse has message text.
    EXPECT_EQ(logonSetErrorText(parsed).isEmpty(), c.error == LogonSet::Error::None);
    if (c.error != LogonSet::Error::None) {
        EXPECT_EQ(parsed.address, QString());
        for (const LogonItem& item : parsed.items) {
            EXPECT_EQ(item, LogonItem {});
        }
        return;
    }
    EXPECT_EQ(parsed.address, c.address);
    EXPECT_EQ(parsed.wordPinValues[0], c.wordPins.value(0));
    EXPECT_EQ(parsed.wordPinValues[1], c.wordPins.value(1));
    EXPECT_EQ(parsed.itemsLeftOut, c.itemsLeftOut);
    // Only the leading items a case lists are compared.
    for (int k = 0; k < LogonSet::ItemCount; ++k) {
        if (k < c.items.size()) {
            EXPECT_EQ(parsed.items[k].caption.toStdString(), c.items[k].caption.toStdString()) << "item " << k;
            EXPECT_EQ(parsed.items[k].value.toStdString(), c.items[k].value.toStdString()) << "item " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         LogonSetParse,
                         ::testing::ValuesIn(parseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& row) { return std::string(row.param.name); });

TEST(LogonSet, TwentyItemsFillBothColumnsAndTheTwentyFirstIsLeftOut)
{
    const LogonSet parsed
        = LogonSet::parse(set(QStringList {"URL=", "A=", "B="} + numberedItems(21) + QStringList {End}));
    ASSERT_TRUE(parsed.isValid());
    // Slot 19, the last of twenty, is filled, and the twenty-first item only sets itemsLeftOut.
    EXPECT_EQ(parsed.items[19], (LogonItem {"Item 20", "value 20"}));
    EXPECT_TRUE(parsed.itemsLeftOut);
}

TEST(LogonSet, WordPinLabelsAndMessages)
{
    // The second line's label is whatever precedes its = sign.
    const LogonSet parsed = LogonSet::parse(set({"URL=", "Word/PIN 1=abc", "Memorable word=xyz", End}));
    EXPECT_EQ(parsed.wordPinLabels[0], QStringLiteral("Word/PIN 1"));
    EXPECT_EQ(parsed.wordPinLabels[1], QStringLiteral("Memorable word"));

    EXPECT_EQ(logonSetErrorText(LogonSet::parse(set({"url=", "A=", "B=", End}))),
              QStringLiteral("Badly formatted logon clip!\r\n\r\nThe URL= Line is missing"));
    EXPECT_EQ(logonSetErrorText(LogonSet::parse(set({"URL=", "A", "B=", End}))),
              QStringLiteral("Badly formatted logon clip!\r\n\r\nThere is no = sign on a Word/PIN Line"));
    const LogonSet tooLong = LogonSet::parse(set({"URL=", "A=", "B=", "x", "y=" + TenThousand, End}));
    EXPECT_EQ(tooLong.errorLine, 5);
    // The message never shows the line: it may be a password.
    EXPECT_FALSE(logonSetErrorText(tooLong).contains(QStringLiteral("yyy")));
}

TEST(WordPinCharacters, PositionsChooseCharacters)
{
    struct Case
    {
        QString positions;
        QString value;
        std::optional<QString> chosen;
    };
    // Digit positions are 1-based, L or l picks the last character and P or p the one before it:
    // on "abcde", "13LP" gives a, c, e, d. A position past the value, 0, or any other character
    // makes the whole choice nullopt. Positions count characters, so the emoji is one. Empty
    // positions give an empty string, not nullopt.
    const QList<Case> cases {
        {"13LP", "abcde", QStringLiteral("aced")},
        {"25", "83512", QStringLiteral("32")},
        {"lp", "abcde", QStringLiteral("ed")},
        {"6", "abcde", std::nullopt},
        {"P", "a", std::nullopt},
        {"0", "abcde", std::nullopt},
        {"1x", "abcde", std::nullopt},
        {"2", QStringLiteral("a😀b"), QStringLiteral("😀")},
        {"", "abc", QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WordPinCharacters::choose(c.positions, c.value), c.chosen) << c.positions.toStdString();
    }
    EXPECT_TRUE(WordPinCharacters::isPositionCharacter(u'l'));
    EXPECT_FALSE(WordPinCharacters::isPositionCharacter(u'x'));
}

TEST(WordPinCharacters, DropDownEntries)
{
    // Up 40 times, then Down by the character's list index, then Tab. '0' is 27 because digits run
    // up to '9' at 36, after the letters at 1 to 26 in either case.
    EXPECT_EQ(WordPinCharacters::dropDownKeys(U'0'), QStringList({"{UP 40}", "{DOWN 27}", "{TAB}"}));
    EXPECT_EQ(WordPinCharacters::dropDownIndex(U'A'), 1);
    EXPECT_EQ(WordPinCharacters::dropDownIndex(U'z'), 26);
    EXPECT_EQ(WordPinCharacters::dropDownIndex(U'9'), 36);
    EXPECT_EQ(WordPinCharacters::dropDownIndex(U'@'), 64);
    // Tens of thousands of Down keys would land anywhere.
    EXPECT_TRUE(WordPinCharacters::dropDownKeys(U'😀').isEmpty());
}

TEST(LogonPadLogic, ArrowKeysMoveOverItemsWithCaptions)
{
    LogonSet pad;
    pad.items[2] = {"a", "1"};
    pad.items[5] = {"b", "2"};
    pad.items[13] = {"c", "3"};
    // step moves forward or back to the next item with a caption, wrapping at the ends: forward
    // from 13 returns to 2, and back from 2 goes to 13. From -1 it finds the first item; with no
    // captions it gives -1.
    EXPECT_EQ(LogonItemHighlight::step(pad, -1, true), 2);
    EXPECT_EQ(LogonItemHighlight::step(pad, 2, true), 5);
    EXPECT_EQ(LogonItemHighlight::step(pad, 13, true), 2);
    EXPECT_EQ(LogonItemHighlight::step(pad, 2, false), 13);
    EXPECT_EQ(LogonItemHighlight::step(LogonSet {}, 4, true), -1);
    // The results fit two columns of ten. Right from 2, the search starts at 12 and finds 13. Left
    // from 13, it starts at 3 and finds 5. From 5, nothing at 15 or below has a caption, so it
    // stays.
    EXPECT_EQ(LogonItemHighlight::across(pad, 2, true), 13);
    EXPECT_EQ(LogonItemHighlight::across(pad, 5, true), 5);
    EXPECT_EQ(LogonItemHighlight::across(pad, 13, false), 5);
    EXPECT_EQ(LogonItemHighlight::across(pad, 13, true), 13);
}

TEST(LogonPadLogic, FormFillingFollowsTheOption)
{
    // The option inverts each mode's default: mode 0 fills unless the option is set, and mode -1
    // fills only if it is.
    EXPECT_TRUE(logonFormFill(false, 0));
    EXPECT_FALSE(logonFormFill(true, 0));
    EXPECT_FALSE(logonFormFill(false, -1));
    EXPECT_TRUE(logonFormFill(true, -1));
    // Each mode's help text describes what that mode does with the item.
    EXPECT_TRUE(logonSetHelp(QStringLiteral("item"), 0)
                    .startsWith(QStringLiteral(
                        "Left click or Enter key...\r\nClears existing text, pastes and tabs to next field.")));
    EXPECT_TRUE(logonSetHelp(QStringLiteral("item"), -1)
                    .startsWith(QStringLiteral("Left click or Enter key...\r\nJust pastes.")));
}
