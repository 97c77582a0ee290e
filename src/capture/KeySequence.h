#pragma once

#include <QList>
#include <QStringView>

#include <string>

namespace corvane {

// One step of a parsed key sequence. Counts stay unexpanded so that a large count costs nothing to parse.
struct KeyStep
{
    enum Kind { ModifierDown, ModifierUp, Key, Text };

    Kind kind = Key;
    int virtualKey = 0; // ModifierDown, ModifierUp, Key
    std::u32string text; // Text: typed as characters
    int count = 1; // Key and Text: how many times

    bool operator==(const KeyStep&) const = default;
};

// Parses the key-sequence language: "+", "^", "%" hold Shift, Ctrl, Alt for the next key or group;
// "(" ... ")" a group; "~" Enter; "{name}" or "{name count}" a named key, or the text in braces typed
// literally; any other character types itself. Modifiers still held at the end are released, so a
// sequence never leaves a modifier down.
QList<KeyStep> parseKeySequence(QStringView keys);

// The text written so that the language types it literally: every character with a meaning is put in
// braces.
QString literalKeySequence(QStringView text);

} // namespace corvane
