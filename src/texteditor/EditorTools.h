#pragma once

#include <QString>

namespace corvane {

// The clean-up tools of the editor.
enum class EditorTool {
    UpperCase,
    LowerCase,
    ProperCase,
    SentenceCase,
    Spaces,
    BlankLines,
    WordWrapLongLines,
    WordWrapAll,
    Html,
    EmailChevrons,
    Ascii,
    AddLineFeeds,
    RemoveLineFeeds,
};

// The text box's content and selection as a tool sees them (0-based, length 0 for none).
struct EditorText
{
    QString text;
    int selectionStart = 0;
    int selectionLength = 0;
};

namespace EditorTools {

QString apply(EditorTool tool, const QString& text);

// Runs the tool on the selection, or on the whole text without one. The result replaces the selection and
// stays selected from the same start; the case tools keep the old length.
EditorText run(EditorTool tool, const EditorText& before);

// The caption after a tool: HTML removal clears one that begins with "<", chevron removal one that begins
// with ">".
QString captionAfter(EditorTool tool, const QString& caption);

} // namespace EditorTools

} // namespace corvane
