/*
 * Maps each editor tool to its text routine and applies it to the selection or to the whole text.
 * It then works out the new selection, and whether the caption survives the tool.
 */
#include "texteditor/EditorTools.h"

#include "texttools/HtmlToText.h"
#include "texttools/TextCleanUp.h"

namespace corvane::EditorTools {

namespace {

// The case tools are treated as keeping the length. The clamp in run covers a result that comes
// out shorter.
bool keepsLength(EditorTool tool)
{
    return tool == EditorTool::UpperCase || tool == EditorTool::LowerCase || tool == EditorTool::ProperCase
        || tool == EditorTool::SentenceCase;
}

} // namespace

QString apply(EditorTool tool, const QString& text)
{
    switch (tool) {
    case EditorTool::UpperCase:
        return upperCaseText(text);
    case EditorTool::LowerCase:
        return lowerCaseText(text);
    case EditorTool::ProperCase:
        return properCaseText(text);
    case EditorTool::SentenceCase:
        return sentenceCaseText(text);
    case EditorTool::Spaces:
        return removeSurplusSpaces(text);
    case EditorTool::BlankLines:
        return removeSurplusBlankLines(text);
    case EditorTool::WordWrapLongLines:
        return wordWrapText(text, WordWrapMode::LongLines);
    case EditorTool::WordWrapAll:
        return wordWrapText(text, WordWrapMode::AllLines);
    case EditorTool::Html:
        return htmlToText(text);
    case EditorTool::EmailChevrons:
        return removeEmailChevrons(text);
    case EditorTool::Ascii:
        return removeHighAscii(text);
    case EditorTool::AddLineFeeds:
        return addParagraphBlankLines(fixSingleReturns(text));
    case EditorTool::RemoveLineFeeds:
        return removeExtraLineFeeds(fixSingleReturns(text));
    }
    // Reached only for a value outside the enum, in which case the text comes back unchanged.
    return text;
}

EditorText run(EditorTool tool, const EditorText& before)
{
    // Without a selection, the whole text is replaced and the result has no selection, at position
    // 0.
    if (before.selectionLength <= 0) {
        return {apply(tool, before.text), 0, 0};
    }
    const QString selected = before.text.mid(before.selectionStart, before.selectionLength);
    const QString result = apply(tool, selected);
    EditorText after;
    after.text = before.text.left(before.selectionStart) + result
        + before.text.mid(before.selectionStart + before.selectionLength);
    after.selectionStart = before.selectionStart;
    // For example, text "a  b c" with "a  b" selected (start 0, length 4) under Spaces becomes "a
    // b c", and the selection takes the result's own length of 3.
    after.selectionLength = keepsLength(tool) ? before.selectionLength : static_cast<int>(result.size());
    // The length is clamped to what remains after the start, so a case tool whose result is
    // shorter cannot select past the end.
    after.selectionLength
        = std::min<int>(after.selectionLength, static_cast<int>(after.text.size()) - after.selectionStart);
    return after;
}

QString captionAfter(EditorTool tool, const QString& caption)
{
    // The caption is emptied only when the tool removes the very kind of text the caption begins
    // with. Every other caption passes through unchanged.
    if ((tool == EditorTool::Html && caption.startsWith(QLatin1Char('<')))
        || (tool == EditorTool::EmailChevrons && caption.startsWith(QLatin1Char('>')))) {
        return {};
    }
    return caption;
}

} // namespace corvane::EditorTools
