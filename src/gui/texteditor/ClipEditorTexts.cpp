/*
 * Holds the fixed captions, second tools and quick-help texts of the clip editor's tools bar, its
 * Tools menu and its other controls. Each list is built once, on its first call, as a
 * function-local static and returned by reference, so all callers share one copy. The help helper
 * turns UTF-8 literals into a HelpText of a title and paragraphs in order, and the ASCII tool's
 * help adds a generated line of sample characters.
 */
#include "gui/texteditor/ClipEditorTexts.h"

namespace corvane {

namespace {

// An empty paragraph list gives a HelpText that has only its title.
HelpText help(const char* title, std::initializer_list<const char*> paragraphs)
{
    HelpText text;
    text.title = QString::fromUtf8(title);
    for (const char* paragraph : paragraphs) {
        text.paragraphs.append(QString::fromUtf8(paragraph));
    }
    return text;
}

// The characters the ASCII tool removes, as its help shows them.
QString nonAsciiSamples()
{
    QString samples;
    // Codes 230 through 250 inclusive give 21 characters on a single line.
    for (int code = 230; code <= 250; ++code) {
        samples.append(QChar(code));
    }
    return samples;
}

HelpText asciiHelp()
{
    // The samples follow as a fourth paragraph, after these three.
    HelpText text = help("ASCII", {"Strips non ASCII characters", "..........", "Removes characters like:-"});
    text.paragraphs.append(nonAsciiSamples());
    return text;
}

} // namespace

const QList<EditorToolButton>& editorToolButtons()
{
    static const QList<EditorToolButton> buttons {
        {EditorTool::UpperCase,
         QStringLiteral("Upper Case"),
         {},
         help("Upper Case", {"Changes clip to all capitals."})},
        {EditorTool::ProperCase,
         QStringLiteral("Proper Case"),
         {},
         help("Propper Case", {"Capitalizes the first letter of each word."})},
        {EditorTool::Spaces,
         QStringLiteral("Sp&aces"),
         {},
         help("Spaces", {"Removes duplicate spaces within text.", "Removes leading spaces from the start of lines."})},
        {EditorTool::Html,
         QStringLiteral("HTML"),
         {},
         help("HTML", {"Strips HTML.", "Removes this type of formatting:-", "<b>  </b>  <br>  <p>  &nbsp;"})},
        {EditorTool::BlankLines,
         QStringLiteral("Blank lines"),
         {},
         help("Blank lines",
              {"Reduces spacing of paragraphs to a single blank line.", "Removes leading and trailing blank lines."})},
        {EditorTool::AddLineFeeds,
         QStringLiteral("Line &Feeds"),
         EditorTool::RemoveLineFeeds,
         help("Line Feeds",
              {"Left click adds a line feed to each line.",
               "Right click removes a line feed wherever there is more than one.",
               "KEYBOARD USERS - Use Enter to add and Ctrl+Enter to remove line feeds."})},
        {EditorTool::LowerCase, QStringLiteral("Lower Case"), {}, help("Lower Case", {"Removes all capital letters."})},
        {EditorTool::SentenceCase,
         QStringLiteral("Se&ntence Case"),
         {},
         help("Sentence Case", {"Capitalizes the first letter of the first word of each sentence."})},
        {EditorTool::WordWrapLongLines,
         QStringLiteral("Word Wrap"),
         EditorTool::WordWrapAll,
         help("Word Wrap",
              {"Allows paragraphs with fixed line lengths to word wrap properly.",
               "Left click leaves lines of less than 35 characters which you probably won't want to wrap. To wrap "
               "all lines, right click on this button.",
               "KEYBOARD USERS - Use Enter for left click and Ctrl+Enter for right click"})},
        {EditorTool::EmailChevrons,
         QStringLiteral("Email >"),
         {},
         help("Email >", {"Removes > marks from email messages. - Changes:-", "> > Dear Sam,   to   Dear Sam,"})},
        {EditorTool::Ascii, QStringLiteral("ASCI&I"), {}, asciiHelp()},
    };
    return buttons;
}

const QList<EditorToolMenuItem>& editorToolMenuItems()
{
    // The menu has no right click, so it lists all 13 tools, including the two second tools of the
    // bar. The Spaces and HTML items start new groups after a separator.
    static const QList<EditorToolMenuItem> items {
        {QStringLiteral("Upper Case"), EditorTool::UpperCase, false},
        {QStringLiteral("Lower Case"), EditorTool::LowerCase, false},
        {QStringLiteral("Proper Case"), EditorTool::ProperCase, false},
        {QStringLiteral("Sentence Case"), EditorTool::SentenceCase, false},
        {QStringLiteral("Remove surplus spaces"), EditorTool::Spaces, true},
        {QStringLiteral("Remove surplus &blank lines"), EditorTool::BlankLines, false},
        {QStringLiteral("Word Wrap  (Lines over 35 characters )"), EditorTool::WordWrapLongLines, false},
        {QStringLiteral("Word Wrap ( &All )"), EditorTool::WordWrapAll, false},
        {QStringLiteral("Remove &HTML Formatting"), EditorTool::Html, true},
        {QStringLiteral("Remove &email indent markers (>>)"), EditorTool::EmailChevrons, false},
        {QString::fromUtf8("Remove &non ASCII characters (\u00a7\u00b0\u00a8\u00fe Etc.)"), EditorTool::Ascii, false},
        {QStringLiteral("Add a line &feed to each line"), EditorTool::AddLineFeeds, false},
        {QStringLiteral("Remo&ve a line feed wherever there is more than one"), EditorTool::RemoveLineFeeds, false},
    };
    return items;
}

namespace ClipEditorHelp {

HelpText clipText()
{
    // Unlike the two lists above, these help functions build a new HelpText on each call.
    return help("Clip Text", {"Edit or create your clip here.", "For Cut/Copy/Paste use right click."});
}

HelpText save()
{
    return help("Save", {"Save changes and exit.", "Keyboard shortcut:  Ctrl+S"});
}

HelpText cancel()
{
    return help("Cancel", {"Exit to main window.", "Keyboard shortcut:  Esc"});
}

HelpText quickHelp()
{
    return help("Quick Help",
                {"Shows help for the item the mouse is over.",
                 "KEYBOARD USERS - Park the mouse off this dialog to see help for the item currently tabbed to.",
                 "MAGNIFIER USERS - Hold down the Ctrl key to freeze help while you move the mouse here."});
}

HelpText caption()
{
    return help(
        "Caption",
        {"Enter a name for the clip on the main window.", "Or leave blank to use the first few words of the clip."});
}

HelpText colour()
{
    return help("Color", {"Set the highlight color for the clip name on the main window."});
}

} // namespace ClipEditorHelp

} // namespace corvane
