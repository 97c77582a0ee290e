/*
 * Tests the plain-text editor's logic without any window. The undo list is driven by a scripted
 * typing session that inserts keys at a caret, ticks the snapshot timer and calls Undo and Redo,
 * and each case then checks text, caret, snapshot count and button states. The search tests step
 * findNext through a text until it reports completion and wraps, and they check replaceAll's
 * capital-letter rule. The remaining tests check the selection tools, word wrap, print line and
 * page breaking, the logon template and the font filter, each through functions given fixed
 * inputs.
 */
#include "texteditor/EditorTools.h"
#include "texteditor/FontChoice.h"
#include "texteditor/LogonTemplate.h"
#include "texteditor/TextPrintLayout.h"
#include "texteditor/TextSearch.h"
#include "texteditor/UndoList.h"

#include <gtest/gtest.h>
#include <variant>
#include <vector>

using namespace corvane;

namespace {

// One step of a typing session in the editor: a key typed at the caret, the caret moved, the undo timer's
// tick, Undo or Redo.
struct Type
{
    // Each character is inserted separately, and keyPressed is told the caret before each insert,
    // as when typing.
    QString text;
};
struct MoveTo
{
    int caret;
};
struct Tick
{ };
struct Undo
{ };
struct Redo
{ };
using Step = std::variant<Type, MoveTo, Tick, Undo, Redo>;

// Drives an undo list the way the editor's box and timers do.
struct TypingSession
{
    QString text;
    int caret = 0;
    // The constructor's reset stores the first snapshot, so every case counts at least one.
    UndoList undo;

    explicit TypingSession(const QString& start)
        : text(start)
        , caret(static_cast<int>(start.size()))
    {
        undo.reset(text, caret);
    }

    void run(const Step& step)
    {
        if (const auto* type = std::get_if<Type>(&step)) {
            for (const QChar c : type->text) {
                // keyPressed gets the caret before the character goes in.
                // UndoGoesBackToWhereTypingStarted expects Undo to restore caret 1, where typing
                // began, not the reset snapshot's caret 2.
                undo.keyPressed(caret);
                text.insert(caret, c);
                ++caret;
            }
        } else if (const auto* move = std::get_if<MoveTo>(&step)) {
            caret = move->caret;
        } else if (std::holds_alternative<Tick>(step)) {
            // Only the tick may take a snapshot. Per the cases, three typed characters and a tick
            // take none, while four take one.
            undo.timerTick(text, caret);
        } else if (std::holds_alternative<Undo>(step)) {
            // undo gets the live text so that unsnapped typing can be stored first
            // (UndoTakesTheUnsnappedTextFirst ends with two snapshots). An empty result leaves
            // text and caret as they are.
            if (const auto restored = undo.undo(text, caret)) {
                text = restored->text;
                caret = restored->caret;
            }
        } else if (const auto restored = undo.redo()) {
            text = restored->text;
            caret = restored->caret;
        }
    }
};

struct UndoCase
{
    const char* name;
    const char* start;
    std::vector<Step> steps;
    const char* text;
    int caret;
    // Expected count(), including the snapshot taken by reset.
    int snapshots;
    // canUndo is asked with the final text, so it depends on whether that text differs from the
    // current snapshot: "abcde" after three keys and a tick gives true with only one snapshot.
    bool canUndo;
    bool canRedo;
};

} // namespace

TEST(UndoList, KeySequencesGiveTextCaretAndButtons)
{
    // Worked case: "ab" typed with "cdef" and a tick holds "ab" and "abcdef". Undo returns "ab".
    // The next Tick adds nothing because that text is already stored. Redo and then Undo land on
    // "ab" again with count 2 and Redo still possible.
    const std::vector<UndoCase> cases {
        {"ThreeCharactersAndATickTakeNoSnapshot", "ab", {Type {"cde"}, Tick {}}, "abcde", 5, 1, true, false},
        {"TheFourthCharacterTakesOne", "ab", {Type {"cdef"}, Tick {}}, "abcdef", 6, 2, true, false},
        {"UndoGoesBackToWhereTypingStarted",
         "ab",
         {MoveTo {1}, Type {"XYZW"}, Tick {}, Undo {}},
         "ab",
         1,
         2,
         false,
         true},
        {"UndoTakesTheUnsnappedTextFirst", "ab", {Type {"cd"}, Undo {}}, "ab", 2, 2, false, true},
        {"RedoReturnsToWhereTheSnapshotWasTaken",
         "ab",
         {MoveTo {0}, Type {"1234"}, Tick {}, Undo {}, Redo {}},
         "1234ab",
         4,
         2,
         true,
         false},
        {"UndoAtTheFirstSnapshotStaysThere", "ab", {Undo {}, Undo {}}, "ab", 2, 1, false, false},
        {"ACaretMoveOfFourWithAChangedTextSnaps",
         "abcdefgh",
         {MoveTo {0}, Type {"x"}, Tick {}},
         "xabcdefgh",
         1,
         2,
         true,
         false},
        {"AfterUndoAStoredTextIsNotTakenAgain",
         "ab",
         {Type {"cdef"}, Tick {}, Undo {}, Tick {}, Redo {}, Undo {}},
         "ab",
         2,
         2,
         false,
         true},
        {"SnapshotsAfterUndoAreAppended",
         "ab",
         {Type {"cdef"}, Tick {}, Undo {}, Type {"WXYZ"}, Tick {}},
         "abWXYZ",
         6,
         3,
         true,
         false},
    };
    // Each case starts a fresh session, and the trace names the case in any failure.
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        TypingSession session(QString::fromUtf8(c.start));
        for (const Step& step : c.steps) {
            session.run(step);
        }
        EXPECT_EQ(session.text, QString::fromUtf8(c.text));
        EXPECT_EQ(session.caret, c.caret);
        EXPECT_EQ(session.undo.count(), c.snapshots);
        EXPECT_EQ(session.undo.canUndo(session.text), c.canUndo);
        EXPECT_EQ(session.undo.canRedo(), c.canRedo);
    }
}

TEST(UndoList, KeepsTheLastElevenOfFifteenSnapshots)
{
    UndoList undo;
    // Reset plus fourteen takes gives fifteen snapshots, "0" to "14". With eleven kept, the oldest
    // four are dropped, which leaves "4" at index 0 and "14" at index 10.
    undo.reset(QStringLiteral("0"), 0);
    for (int n = 1; n < 15; ++n) {
        undo.take(QString::number(n), 0);
    }
    ASSERT_EQ(undo.count(), UndoList::Capacity);
    EXPECT_EQ(undo.snapshotText(0), QStringLiteral("4"));
    EXPECT_EQ(undo.snapshotText(10), QStringLiteral("14"));
    for (int n = 0; n < 20; ++n) {
        // Passing the current snapshot's own text means nothing unsnapped is stored first. Twenty
        // undos, more than the eleven held, show that current stops at 0.
        undo.undo(undo.snapshotText(undo.current()), 0);
    }
    EXPECT_EQ(undo.current(), 0);
    // Undo at index 0 still returns a result, the oldest kept snapshot, rather than nothing.
    EXPECT_EQ(undo.undo(QStringLiteral("4"), 0)->text, QStringLiteral("4"));
}

TEST(TextSearch, FindNextWalksOverlappingMatchesAndWraps)
{
    struct FindCase
    {
        const char* name;
        const char* text;
        const char* find;
        bool matchCase;
        std::vector<int> positions; // -1 for "Search complete"
    };
    // Each call resumes from the state left by the previous one. In "aaa", searching for "aa"
    // finds 0 and then 1, so overlapping matches are found. After the last match, one call reports
    // completion and the following call starts again from the top, giving 0 again in "abab".
    const std::vector<FindCase> cases {
        {"AbInAbab", "abab", "ab", false, {0, 2, -1, 0}},
        {"OverlappingAa", "aaa", "aa", false, {0, 1, -1}},
        {"IgnoresCase", "The THE the", "the", false, {0, 4, 8, -1}},
        {"MatchCase", "The THE the", "the", true, {8, -1, 8}},
        {"NoMatch", "abc", "x", false, {-1, -1}},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The state holds the search text and a second value, 1 here, and it is shared by all
        // calls of a case.
        SearchState state {QString::fromUtf8(c.find), 1};
        for (const int expected : c.positions) {
            const auto match = TextSearch::findNext(QString::fromUtf8(c.text), state, c.matchCase);
            EXPECT_EQ(match ? match->position : -1, expected);
        }
    }
    // With 0 as the second value, the search still finds "b" at position 1 of "abc".
    SearchState cancelled {QStringLiteral("b"), 0};
    EXPECT_EQ(TextSearch::findNext(QStringLiteral("abc"), cancelled, false)->position, 1);
}

TEST(TextSearch, ReplaceAllCases)
{
    struct ReplaceCase
    {
        const char* name;
        const char* text;
        const char* find;
        const char* replacement;
        bool matchCase;
        const char* expected;
    };
    // The replacement's case follows the match. A match starting with a capital gives the
    // replacement a capital first letter, unless a letter stands before the match ("aX" gives
    // "ayes"). The start of the text, a line break or a tab all allow the capital. Replacements
    // starting with a capital or a digit are left as given. A replacement equal to the match
    // ignoring case changes nothing. A replacement containing the search text is not searched
    // again, so "a a" gives "aa aa".
    const std::vector<ReplaceCase> cases {
        {"CapitalAtTheStartOnly", "The cat. the dog", "the", "a", false, "A cat. a dog"},
        {"NotAfterALetter", "aX", "x", "yes", false, "ayes"},
        {"AfterLineBreakAndTab", "x\r\nX\tX", "x", "yes", false, "yes\r\nYes\tYes"},
        {"MatchCaseLeavesOthers", "The the THE", "the", "a", true, "The a THE"},
        {"WholeText", "abc", "abc", "xyz", false, "xyz"},
        {"NoMatch", "abc", "q", "z", false, "abc"},
        {"SameWordIgnoringCaseChangesNothing", "The the", "the", "THE", false, "The the"},
        {"ReplacementContainingTheSearchEnds", "a a", "a", "aa", false, "aa aa"},
        {"EmptyReplacementRemoves", "a-b-c", "-", "", false, "abc"},
        {"ReplacementStartingWithCapitalUnchanged", "The x", "the", "Big", false, "Big x"},
        {"DigitReplacementUnchanged", "The x", "the", "1st", false, "1st x"},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextSearch::replaceAll(QString::fromUtf8(c.text),
                                         QString::fromUtf8(c.find),
                                         QString::fromUtf8(c.replacement),
                                         c.matchCase),
                  QString::fromUtf8(c.expected));
    }
}

TEST(EditorTools, WorkOnTheSelectionAndKeepItSelected)
{
    // The selection starts at 6 with length 12 and covers "THIS  part  ". Spaces turns each double
    // space inside it into one, giving "THIS part " of length 10, while the double space before
    // the selection stays.
    EditorText before {QStringLiteral("keep  THIS  part  and this"), 6, 12};
    const EditorText spaces = EditorTools::run(EditorTool::Spaces, before);
    EXPECT_EQ(spaces.text, QStringLiteral("keep  THIS part and this"));
    EXPECT_EQ(spaces.selectionStart, 6);
    EXPECT_EQ(spaces.selectionLength, 10);

    const EditorText lower = EditorTools::run(EditorTool::LowerCase, before);
    EXPECT_EQ(lower.text, QStringLiteral("keep  this  part  and this"));
    EXPECT_EQ(lower.selectionLength, 12);

    // A selection length of 0 makes the tool work on the whole text.
    const EditorText whole = EditorTools::run(EditorTool::UpperCase, {QStringLiteral("all of it"), 0, 0});
    EXPECT_EQ(whole.text, QStringLiteral("ALL OF IT"));

    // The caption becomes empty for "<b>x" after Html and for "> quoted" after EmailChevrons,
    // while Html leaves "> kept" as the caption.
    EXPECT_EQ(EditorTools::captionAfter(EditorTool::Html, QStringLiteral("<b>x")), QString());
    EXPECT_EQ(EditorTools::captionAfter(EditorTool::EmailChevrons, QStringLiteral("> quoted")), QString());
    EXPECT_EQ(EditorTools::captionAfter(EditorTool::Html, QStringLiteral("> kept")), QStringLiteral("> kept"));
}

TEST(EditorTools, WordWrapAllThenLongLinesWrapsOnlyLongLinesTheSecondTime)
{
    const QString text = QStringLiteral("short\r\nanother short one\r\n\r\n"
                                        "This is a rather long line that goes on\r\nand ends here");
    // WordWrapLongLines joins only the long line with the line after it ("goes on and ends") and
    // keeps the short lines' breaks. WordWrapAll also joins the short lines.
    const QString longOnly = EditorTools::apply(EditorTool::WordWrapLongLines, text);
    EXPECT_TRUE(longOnly.contains(QStringLiteral("short\r\nanother")));
    EXPECT_TRUE(longOnly.contains(QStringLiteral("goes on and ends")));
    const QString all = EditorTools::apply(EditorTool::WordWrapAll, text);
    EXPECT_TRUE(all.contains(QStringLiteral("short another short one")));
}

TEST(TextPrintLayout, BreaksAtBlanksWordsAndPages)
{
    // Every character is one unit wide, so widths equal character counts.
    const auto oneEach = [](QChar) { return 1.0; };
    EXPECT_EQ(TextPrintLayout::breakLine(QStringLiteral("aaa bbb ccc"), 7, oneEach),
              QStringList({QStringLiteral("aaa bbb"), QStringLiteral("ccc")}));
    // A word wider than the line is broken where it overflows, so printing ends.
    EXPECT_EQ(TextPrintLayout::breakLine(QStringLiteral("abcdefghij"), 4, oneEach),
              QStringList({QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("ij")}));
    // Width 0 still puts one character on the line, so breaking always advances.
    EXPECT_EQ(TextPrintLayout::breakLine(QStringLiteral("x"), 0, oneEach), QStringList({QStringLiteral("x")}));

    TextPrintLayout::Page page;
    page.usableWidth = 100;
    // Lines start at tops 10, 20 and 30, so each page holds three lines.
    page.firstLineTop = 10;
    page.lastLineTop = 30;
    page.lineHeight = 10;
    // The text gives the lines "1", "2", "", "4", "5" and "6". A lone \n or \r breaks a line just
    // as \r\n does, and the final \r\n adds no empty line, so six lines fill exactly two pages.
    const QList<QStringList> pages
        = TextPrintLayout::layOut(QStringLiteral("1\r\n2\r\n\r\n4\n5\r6\r\n"), page, oneEach);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.at(0), QStringList({QStringLiteral("1"), QStringLiteral("2"), QString()}));
    EXPECT_EQ(pages.at(1), QStringList({QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}));
    // Empty text gives no pages at all, not one empty page.
    EXPECT_TRUE(TextPrintLayout::layOut(QString(), page, oneEach).isEmpty());
}

TEST(LogonTemplate, HasTheBlockNotesAndExamplesWithCrLf)
{
    const QString text = LogonTemplate::text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("-Begin Logon Clip-\r\nURL=\r\nWord/PIN 1=\r\nWord/PIN 2=\r\n\r\n"
                                               "-End Logon Clip-\r\n\r\nNOTES\r\n")));
    EXPECT_EQ(text.count(QStringLiteral("FOR EXAMPLE")), 2);
    // Removing every \r\n and finding no \n left shows that each line break is CRLF.
    EXPECT_FALSE(QString(text).remove(QStringLiteral("\r\n")).contains(QLatin1Char('\n')));
}

TEST(FontNameForm, OffersLatinFontsSortedWithoutTheOnesThatDrawCellsBadly)
{
    const QStringList families {QStringLiteral("Verdana"),
                                QStringLiteral("WP Greek"),
                                QStringLiteral("Courier New"),
                                QStringLiteral("arial"),
                                QStringLiteral("Arial Black"),
                                QStringLiteral("Lucida Console"),
                                QStringLiteral("Small Fonts"),
                                QStringLiteral("Noto Sans CJK"),
                                QStringLiteral("DejaVu Sans")};
    // Only families containing "CJK" count as non-Latin here.
    const auto latin = [](const QString& family) { return !family.contains(QStringLiteral("CJK")); };
    // Three of the nine families remain, sorted without regard to case, so "arial" comes before
    // "DejaVu Sans". The predicate removes "Noto Sans CJK", and offeredFonts itself drops the
    // other five.
    EXPECT_EQ(offeredFonts(families, latin),
              QStringList({QStringLiteral("arial"), QStringLiteral("DejaVu Sans"), QStringLiteral("Verdana")}));
}
