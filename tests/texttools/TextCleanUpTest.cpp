/*
 * Each text clean-up step is checked by feeding it input strings and comparing the result with the
 * exact string expected back, then applyTxtOptions is checked as the chain that runs whichever
 * steps a TxtOptions record switches on. Most cases use CR LF line ends. One test runs the
 * line-based steps twice: first on LF-only text, then on the same text with every LF turned into
 * CR LF. Both runs must give the same result, each in its own line ends. Upper- and lower-case
 * conversions get an explicit English locale so their results do not vary with the machine's
 * locale.
 */
#include "texttools/TextCleanUp.h"

#include "QStringPrinter.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace corvane {
namespace {

// One input and the exact string the step under test must return for it.
struct Case
{
    QString input;
    QString expected;
};

// Uses EXPECT rather than ASSERT, so every case runs and each failure names its input, instead of
// the first failure hiding the rest.
void expectAll(const std::function<QString(const QString&)>& step, const std::vector<Case>& cases)
{
    for (const auto& c : cases) {
        EXPECT_EQ(step(c.input), c.expected) << "input: " << c.input.toStdString();
    }
}

TEST(TextCleanUp, RemoveEmailChevrons)
{
    // Runs of '>' and the spaces around them are cut from the start of each line, whether the line
    // ends in CR LF, LF or a lone CR. A '>' inside a line stays, and a line left empty keeps its
    // break.
    expectAll(removeEmailChevrons,
              {
                  {"> > quoted\r\n>> more\r\n plain", "quoted\r\nmore\r\nplain"},
                  {">\r\n> a", "\r\na"},
                  {"a > b", "a > b"},
                  {"line\r\n  > >  x", "line\r\nx"},
                  {"x\n> y\r> z", "x\ny\rz"},
                  {"", ""},
              });
}

TEST(TextCleanUp, RemoveHighAscii)
{
    // Characters above '~' go, including DEL and every non-ASCII letter or quote mark. CR, LF and
    // tab stay, and so does the space between "caf" and "ok".
    expectAll(removeHighAscii,
              {
                  {QStringLiteral("caf\u00e9 \u201cok\u201d~"), "caf ok~"},
                  {QStringLiteral("a\x7f"
                                  "b"),
                   "ab"},
                  {"\r\n\t", "\r\n\t"},
              });
}

TEST(TextCleanUp, FixSingleReturns)
{
    // A CR with no LF after it gets one, even at the very end of the text. Existing CR LF pairs
    // and lone LFs are left alone.
    expectAll(fixSingleReturns,
              {
                  {"a\rb", "a\r\nb"},
                  {"a\r\nb", "a\r\nb"},
                  {"end\r", "end\r\n"},
                  {"\r\r", "\r\n\r\n"},
                  {"a\nb", "a\nb"},
              });
}

TEST(TextCleanUp, WordWrapLongLinesOnly)
{
    const QString forty(40, u'x');
    // The 10-character line keeps its break while the 40-character one is joined, so the length
    // limit lies between the two. A trailing '-' joins with no space, and a trailing space is not
    // doubled.
    const auto step = [](const QString& t) { return wordWrapText(t, WordWrapMode::LongLines); };
    expectAll(step,
              {
                  {"ten chars.\r\nnext", "ten chars.\r\nnext"},
                  {forty + "\r\nnext", forty + " next"},
                  {forty + "-\r\nnext", forty + "next"},
                  {forty + " \r\nnext", forty + " next"},
                  {forty + "\r\n\r\nnext", forty + "\r\n\r\nnext"},
                  {forty + "\rnext", forty + " next"},
                  {"a\nb\nc", "a\nb\nc"},
              });
}

TEST(TextCleanUp, WordWrapAllLines)
{
    // Every single break becomes a space, and a break after '-' is removed outright. A blank line
    // survives as the paragraph break. Runs of lone CRs and a break at the very end of the text
    // are left as they are.
    const auto step = [](const QString& t) { return wordWrapText(t, WordWrapMode::AllLines); };
    expectAll(step,
              {
                  {"one\r\ntwo\r\nthree", "one two three"},
                  {"hyph-\r\nen", "hyphen"},
                  {"para\r\n\r\nnext\r\nline", "para\r\n\r\nnext line"},
                  {"a\r\r\rb", "a\r\r\rb"},
                  {"end\r\n", "end\r\n"},
                  {"end\r", "end\r"},
                  {"a\r\n\r", "a\r\n\r"},
              });
}

TEST(TextCleanUp, RemoveSurplusSpaces)
{
    // Space runs shrink to one, and spaces at the start of each line go whatever break precedes
    // them. Tabs are not spaces here, so the space after them stays.
    expectAll(removeSurplusSpaces,
              {
                  {"   lead  two   three", "lead two three"},
                  {"a\r\n   b\r  c\n d", "a\r\nb\rc\nd"},
                  {"tail   \r\nx", "tail \r\nx"},
                  {"tab\t\t here", "tab\t\t here"},
              });
}

TEST(TextCleanUp, RemoveSurplusBlankLines)
{
    // A run of two or more blank lines shrinks to one, and trailing spaces on each line go. Breaks
    // and spaces at either end of the text are trimmed. The same holds for lone-CR breaks, where
    // "a" then four CRs then "b" keeps two CRs.
    expectAll(removeSurplusBlankLines,
              {
                  {"one\r\n\r\n\r\n\r\ntwo", "one\r\n\r\ntwo"},
                  {"one   \r\ntwo  \r\n", "one\r\ntwo"},
                  {"\r\n\r\ntext\r\n\r\n  ", "text"},
                  {"a\r\r\r\rb", "a\r\rb"},
                  {"a\r\n\r\n\r\r\nb", "a\r\n\r\nb"},
                  {"a\rb\r\nc", "a\rb\r\nc"},
                  // Texts of nothing but breaks or spaces come back unchanged.
                  {"\r\n\r\n\r\n", "\r\n\r\n\r\n"},
                  {"    ", "    "},
                  {"", ""},
              });
}

TEST(TextCleanUp, RemoveSurplusBlankLinesTrimsAtMost49BreaksAtTheStart)
{
    // Thirty CR LF pairs make 60 break characters, more than the start trim removes.
    QString text;
    for (int n = 0; n < 30; ++n) {
        text += QStringLiteral("\r\n");
    }
    // 60 break characters: 49 go; the run left, an odd LF and five CR LF, becomes one blank line.
    EXPECT_EQ(removeSurplusBlankLines(text + "x"), QStringLiteral("\r\n\r\nx"));
}

TEST(TextCleanUp, AddParagraphBlankLines)
{
    // Each run of breaks grows by one break: a single break becomes a blank line, and one blank
    // line (two breaks) becomes three breaks.
    expectAll(addParagraphBlankLines,
              {
                  {"a\r\nb\r\n", "a\r\n\r\nb\r\n\r\n"},
                  {"a\r\n\r\nb", "a\r\n\r\n\r\nb"},
                  {"no breaks", "no breaks"},
              });
}

TEST(TextCleanUp, RemoveExtraLineFeeds)
{
    // Each run of breaks loses one, so one blank line vanishes and two shrink to one. A line of
    // only spaces counts as blank, but a line with text after its spaces is kept.
    expectAll(removeExtraLineFeeds,
              {
                  {"a\r\n\r\nb", "a\r\nb"},
                  {"a\r\n\r\n\r\nb", "a\r\n\r\nb"},
                  {"a\r\nb", "a\r\nb"},
                  {"a\r\n   \r\nb", "a\r\nb"},
                  {"a\r\n  x\r\nb", "a\r\n  x\r\nb"},
              });
}

// Every step that works on lines, on a text whose lines end in LF alone (as Linux programs write them) and on
// the same text with CR LF: the result is the same, each in its own line ends.
TEST(TextCleanUp, LineStepsTreatLfAndCrLfAlike)
{
    // step only labels failure messages. Both input and expected are written with LF line ends.
    struct LineCase
    {
        const char* step;
        std::function<QString(const QString&)> run;
        QString input; // lines end in LF
        QString expected;
    };
    const QString forty(40, u'x');
    const auto allLines = [](const QString& t) { return wordWrapText(t, WordWrapMode::AllLines); };
    const auto longLines = [](const QString& t) { return wordWrapText(t, WordWrapMode::LongLines); };
    // Uses the record a view starts with, so this case checks the whole default chain rather than
    // one step.
    const auto txtDefaults = [](const QString& t) { return applyTxtOptions(t, TxtOptions::viewDefaults()); };
    const std::vector<LineCase> cases {
        {"chevrons", removeEmailChevrons, "> a\n>> b\n  c", "a\nb\nc"},
        {"spaces", removeSurplusSpaces, "a  b\n   c", "a b\nc"},
        {"wrap all", allLines, "one\ntwo\nthree", "one two three"},
        {"wrap all", allLines, "para\n\nnext\nline\n", "para\n\nnext line\n"},
        {"wrap all", allLines, "hyph-\nen", "hyphen"},
        {"wrap long", longLines, "ten chars.\nnext", "ten chars.\nnext"},
        {"wrap long", longLines, forty + "\nnext", forty + " next"},
        {"blank lines", removeSurplusBlankLines, "one  \n\n\n\ntwo\nthree\n\n", "one\n\ntwo\nthree"},
        {"blank lines", removeSurplusBlankLines, "\n\ntext", "text"},
        {"paragraphs", addParagraphBlankLines, "a\nb\n", "a\n\nb\n\n"},
        {"paragraphs", addParagraphBlankLines, "a\n\nb", "a\n\n\nb"},
        {"extra line feeds", removeExtraLineFeeds, "a\n\nb\n\n\nc\nd", "a\nb\n\nc\nd"},
        {"extra line feeds", removeExtraLineFeeds, "a\n   \nb", "a\nb"},
        {"Txt defaults",
         txtDefaults,
         "> First  line\n> of a mail.\n>\n>\n> Second one.\n",
         "First line of a mail.\n\nSecond one."},
    };
    // Takes its text by value because QString::replace edits in place. Each case is then rerun
    // with CR LF in both input and expected.
    const auto withCrLf = [](QString text) { return text.replace(u'\n', QStringLiteral("\r\n")); };
    for (const LineCase& c : cases) {
        EXPECT_EQ(c.run(c.input), c.expected) << c.step << " on LF text";
        EXPECT_EQ(c.run(withCrLf(c.input)), withCrLf(c.expected)) << c.step << " on CR LF text";
    }
}

TEST(TextCleanUp, CaseChanges)
{
    // Upper-casing the German sharp s yields the two letters "SS", so the result is one character
    // longer than the input.
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    EXPECT_EQ(upperCaseText(QStringLiteral("stra\u00dfe \u00e9t\u00e9"), english),
              QStringLiteral("STRASSE \u00c9T\u00c9"));
    EXPECT_EQ(lowerCaseText(QStringLiteral("\u00c9COLE ABC"), english), QStringLiteral("\u00e9cole abc"));
}

TEST(TextCleanUp, ProperCase)
{
    // Only a space, line break, '(' or '"' starts a word, and every other letter is lowered. A
    // digit or a non-ASCII letter such as 'é' also ends up capitalising the next letter, giving
    // "3Rd" and "éCole". A tab does not start a word, so "split" stays lower.
    expectAll(properCaseText,
              {
                  {"hello WORLD", "Hello World"},
                  {"(bracketed) 3rd \"quoted\"", "(Bracketed) 3Rd \"Quoted\""},
                  {"line\r\nbreak\nhere", "Line\r\nBreak\nHere"},
                  {"McDONALD", "Mcdonald"},
                  {QStringLiteral("\u00e9cole"), QStringLiteral("\u00e9Cole")},
                  {"tab\tsplit", "Tab\tsplit"},
              });
}

TEST(TextCleanUp, SentenceCase)
{
    // The first letter of the text, and the first after '.', '?', '!' or a line break, is raised
    // and the rest lowered. A '"' before that letter is passed over, and "1." counts as a sentence
    // end.
    expectAll(sentenceCaseText,
              {
                  {"hello THERE. how are YOU? fine! \"quote\" ok", "Hello there. How are you? Fine! \"Quote\" Ok"},
                  {"one\ntwo", "One\nTwo"},
                  {"1. item", "1. Item"},
              });
}

TEST(TextCleanUp, PipelineRunsTheChosenStepsInOrder)
{
    struct PipelineCase
    {
        // Only the listed options are switched on in a fresh record; all others stay off.
        std::vector<TxtOptions::Option> options;
        QString input;
        QString expected;
    };
    // The last case shows the order: the "&eacute;" entity is first decoded to 'é' by the HTML
    // step and only then dropped by the high-ASCII step, leaving "caf".
    const std::vector<PipelineCase> cases {
        {{}, "  <b>x</b>  ", "  <b>x</b>  "},
        {{TxtOptions::Html}, "<b>Fish &amp; chips</b>", "Fish & chips"},
        {{TxtOptions::EmailChevrons, TxtOptions::WordWrap}, "> one\r\n> two\r\n>\r\n> three", "one two\r\n\r\nthree"},
        // Upper then proper: the last case option wins.
        {{TxtOptions::Upper, TxtOptions::Proper}, "mixed case", "Mixed Case"},
        {{TxtOptions::Upper, TxtOptions::Lower}, "Mixed", "mixed"},
        // Single returns run before word wrap, so lone CRs are joined too.
        {{TxtOptions::SingleReturns, TxtOptions::WordWrap}, "a\rb", "a b"},
        {{TxtOptions::Spaces, TxtOptions::BlankLines, TxtOptions::ParagraphLines},
         "  a  b\r\n\r\n\r\n c  ",
         "a b\r\n\r\n\r\nc"},
        {{TxtOptions::HighAscii, TxtOptions::Html}, QStringLiteral("<i>caf&eacute;</i>"), "caf"},
    };
    for (const auto& c : cases) {
        TxtOptions record;
        for (auto option : c.options) {
            record.set(option, true);
        }
        // Passes the locale explicitly so that the upper, lower and proper cases do not depend on
        // the system locale.
        EXPECT_EQ(applyTxtOptions(c.input, record, QLocale(QLocale::English)), c.expected)
            << "input: " << c.input.toStdString();
    }
}

TEST(TextCleanUp, ViewDefaultsCleanAnHtmlMail)
{
    // The expected text shows chevrons, tags and extra spaces all removed, the two paragraphs
    // split by one blank line, and the trailing quoted empty lines gone.
    const QString mail = QStringLiteral("> <p>Dear Sam,</p>\r\n> <p>The results are   in.</p>\r\n>\r\n>\r\n>");
    EXPECT_EQ(applyTxtOptions(mail, TxtOptions::viewDefaults()),
              QStringLiteral("Dear Sam,\r\n\r\nThe results are in."));
}

} // namespace
} // namespace corvane
