/*
 * Turns a string of the key-sequence language into KeySteps and escapes text so the language types
 * it literally. parseKeySequence converts the text to UTF-32 code points and hands them to a fresh
 * Parser, which walks them once. Modifier characters press a key and push it onto a held list; the
 * list is released in reverse order after the next key, or after the closing parenthesis of the
 * group that follows, or at the end of the input. Brace contents go to bracedStep, which splits
 * off an optional count and decides between a named key and literal text.
 */
#include "capture/KeySequence.h"

#include "capture/KeyNameTable.h"
#include "platform/KeyboardPort.h"

#include <QString>

namespace corvane {

namespace {

// Nine decimal digits are at most 999,999,999, which still fits in an int, so the count cannot
// overflow.
constexpr int MaxCountDigits = 9;

int modifierOf(char32_t c)
{
    switch (c) {
    case U'+':
        return VirtualKey::Shift;
    case U'^':
        return VirtualKey::Control;
    case U'%':
        return VirtualKey::Menu;
    default:
        return 0;
    }
}

// The inside of a brace pair: a key name or a text, with an optional count after the last blank.
KeyStep bracedStep(std::u32string_view inside)
{
    std::u32string_view name = inside;
    int count = 1;
    // The count follows the last blank, and the blank must be neither first nor last: "{LEFT 3}"
    // gives the LEFT key three times, "{a b}" has no digits after the blank and types "a b" once,
    // and "{ 5}" types " 5".
    const std::size_t blank = inside.rfind(U' ');
    if (blank != std::u32string_view::npos && blank > 0 && blank + 1 < inside.size()
        && inside.size() - blank - 1 <= MaxCountDigits) {
        int parsed = 0;
        bool digits = true;
        for (char32_t c : inside.substr(blank + 1)) {
            if (c < U'0' || c > U'9') {
                digits = false;
                break;
            }
            parsed = parsed * 10 + static_cast<int>(c - U'0');
        }
        if (digits) {
            name = inside.substr(0, blank);
            count = parsed;
        }
    }
    const QString nameText = QString::fromUcs4(name.data(), static_cast<qsizetype>(name.size()));
    // keyNameCode returns 0 for anything that is not a key name, so an unknown name falls through
    // to being typed as text.
    if (const int code = keyNameCode(nameText)) {
        return {KeyStep::Key, code, {}, count};
    }
    return {KeyStep::Text, 0, std::u32string(name), count};
}

class Parser
{
public:
    QList<KeyStep> parse(const std::u32string& keys)
    {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const char32_t c = keys[i];
            // Modifiers go down at once and stay held until endOfKey or releaseHeld lets them go.
            if (const int modifier = modifierOf(c)) {
                m_steps.append({KeyStep::ModifierDown, modifier, {}, 1});
                m_held.append(modifier);
            } else if (c == U'(') {
                // Groups may nest; modifiers are only released when the depth returns to 0.
                ++m_depth;
            } else if (c == U')') {
                // A closing parenthesis that closes nothing is ignored.
                if (m_depth > 0) {
                    --m_depth;
                    endOfKey();
                }
            } else if (c == U'~') {
                key({KeyStep::Key, VirtualKey::Return, {}, 1});
            } else if (c == U'{') {
                // The closing brace is searched from the second character on, so "{}}" names "}".
                const std::size_t close = i + 2 < keys.size() ? keys.find(U'}', i + 2) : std::u32string::npos;
                // An opening brace with no closing one after it types "{" itself; so does "{}" at
                // the very end, where the search cannot start.
                if (close == std::u32string::npos) {
                    key({KeyStep::Text, 0, std::u32string(1, c), 1});
                } else {
                    key(bracedStep(std::u32string_view(keys).substr(i + 1, close - i - 1)));
                    // The loop's increment then moves past the closing brace.
                    i = close;
                }
            } else {
                key({KeyStep::Text, 0, std::u32string(1, c), 1});
            }
        }
        // A sequence ending inside an unclosed group or after a lone modifier still releases every
        // held modifier.
        releaseHeld();
        return m_steps;
    }

private:
    void key(KeyStep step)
    {
        m_steps.append(std::move(step));
        endOfKey();
    }

    // Held modifiers apply to the next key, or to the whole of the group that follows them.
    void endOfKey()
    {
        if (m_depth == 0) {
            releaseHeld();
        }
    }

    // Released in reverse order of pressing: "+^a" gives Shift down, Ctrl down, a, Ctrl up, Shift
    // up.
    void releaseHeld()
    {
        for (auto it = m_held.crbegin(); it != m_held.crend(); ++it) {
            m_steps.append({KeyStep::ModifierUp, *it, {}, 1});
        }
        m_held.clear();
    }

    QList<KeyStep> m_steps;
    QList<int> m_held;
    int m_depth = 0;
};

} // namespace

QList<KeyStep> parseKeySequence(QStringView keys)
{
    // Converting to UCS-4 joins a surrogate pair into one code point, so a character outside the
    // BMP becomes one Text step rather than two halves.
    const QList<uint> codePoints = keys.toUcs4();
    return Parser().parse(std::u32string(codePoints.cbegin(), codePoints.cend()));
}

QString literalKeySequence(QStringView text)
{
    QString literal;
    literal.reserve(text.size());
    for (QChar c : text) {
        // Example: "a+b" becomes "a{+}b", and "}" becomes "{}}", which the parser reads back as
        // "}" because it looks for the closing brace from the second character on.
        if (QStringView(u"+^%~(){}").contains(c)) {
            literal += QLatin1Char('{') + c + QLatin1Char('}');
        } else {
            literal += c;
        }
    }
    return literal;
}

} // namespace corvane
