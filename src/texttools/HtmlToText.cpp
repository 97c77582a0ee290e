/*
 * Converts HTML source into plain text in a single pass from left to right. run hands each
 * character either to tag, which reads the whole tag up to its ">", or to plainCharacter, which
 * handles white space, entities and comment ends. All handlers share one set of state flags (in
 * body, script or comment, pending space, text seen, line and blank-line breaks, current column,
 * list and table state), and the emit helpers consult and update them. An entity above 255 fails
 * the whole conversion, and htmlToText then returns the input unchanged.
 */
#include "texttools/HtmlToText.h"

#include "foundation/AnsiText.h"

#include <array>

namespace corvane {

namespace {

const QString crLf = QStringLiteral("\r\n");
const QString blankLineBreak = QStringLiteral("\r\n\r\n");

// Codes 160..191 of Windows-1252, in order.
constexpr std::array<const char*, 32> symbolEntities {
    "nbsp",  "iexcl",  "cent",  "pound", "curren", "yen",   "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo", "not",    "shy",   "reg",   "macr",   "deg",   "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",  "middot", "cedil", "sup1",  "ordm",   "raquo", "frac14", "frac12", "frac34", "iquest",
};

// The letters of codes 192..222 (capital) and 224..254 (small); 215 and 247 are not letters.
constexpr std::array<const char*, 31> letterEntities {
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring", "aelig",  "ccedil", "egrave", "eacute", "ecirc",
    "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",   "ntilde", "ograve", "oacute", "ocirc",  "otilde",
    "ouml",   nullptr,  "oslash", "ugrave", "uacute", "ucirc", "uuml",   "yacute", "thorn",
};

// Entry n of symbolEntities has code 160 + n; for example "copy", at index 9, gives 169.
constexpr int firstSymbolCode = 160;
// Entry n of letterEntities gives 192 + n when capital and 224 + n when small; "eacute", at index
// 9, gives 201 or 233.
constexpr int firstCapitalCode = 192;
constexpr int firstSmallCode = 224;
// Longer digit strings are far above 255 and need not be parsed.
constexpr int maxNumericDigits = 9;
// Entity names are looked for within this many characters after the "&", the ";" included.
constexpr int entityWindow = 7;
// whiteSpace starts a new line once an emitted space brings the column to 75. A run of text with
// no spaces is never broken.
constexpr int wrapColumn = 75;
// A row counts as short only while its cells hold fewer than this many characters; rowIsShort
// stops counting once it reaches this number.
constexpr int shortRowLimit = 65;
constexpr unsigned char bulletCode = 149;

// The code is cast to unsigned char, so callers keep it within 0..255; decodeHtmlEntity checks
// this before calling.
QString fromCode(int code)
{
    return QString(QChar(windows1252ToUnicode(static_cast<unsigned char>(code))));
}

bool isAllDigits(const QString& text)
{
    // An empty name is not numeric, so "&#;" falls through to the name lookups and decodes to an
    // empty string.
    if (text.isEmpty()) {
        return false;
    }
    for (QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

bool isWhite(QChar c)
{
    // Every control character counts as white, along with the space.
    return c.unicode() <= 32;
}

// The tag name X, alone or followed by attributes.
bool isTag(const QString& tag, QLatin1StringView name)
{
    // "P CLASS=X" matches "P", but "PRE" does not.
    return tag.startsWith(name) && (tag.size() == name.size() || isWhite(tag[name.size()]));
}

// Upper-cased tag text for the opening-tag rules. A trailing "/" of the XHTML form ("<br/>") is part of
// the tag's syntax, not of its name, so it is dropped.
QString openingKey(const QString& tagText)
{
    QString key = tagText.toUpper();
    if (key.endsWith(u'/')) {
        key.chop(1);
        key = key.trimmed();
    }
    return key;
}

// Removing spaces lets "/ TR" match "/TR".
QString closingKey(const QString& tagText)
{
    return stripSpaceChars(tagText).toUpper();
}

// Used once per text. It holds a reference to the source, so the source must outlive it.
class HtmlConverter
{
public:
    explicit HtmlConverter(const QString& text)
        : m_text(text)
        , m_size(text.size())
        , m_inBody(!text.contains(QLatin1StringView("<BODY"), Qt::CaseInsensitive))
    {
        m_out.reserve(text.size());
    }

    // The converted text; nothing when a numeric entity names a character above 255.
    std::optional<QString> run()
    {
        qsizetype i = 0;
        // The loop stops at the end of the text, at a tag or comment with no closing ">"
        // (m_finished, which keeps the output so far), or on an entity failure.
        while (i < m_size && !m_finished && !m_failed) {
            const QChar c = m_text[i];
            if (c == u'<' && !m_inComment) {
                i = tag(i);
            } else if (c == u'<') {
                ++i; // markup inside a comment is skipped
            } else {
                i = plainCharacter(i);
            }
        }
        if (m_failed) {
            // A failure discards the partial output.
            return std::nullopt;
        }
        return m_out;
    }

private:
    // Script and comment content produce no output. m_textSeen is still updated by plainCharacter,
    // though.
    bool suppress() const { return m_inComment || m_inScript; }

    void emitText(const QString& text)
    {
        if (suppress() || text.isEmpty()) {
            return;
        }
        m_out += text;
        // Clearing m_spacePending lets the next white space emit one space again.
        m_spacePending = false;
        m_lineBroken = false;
        m_blankLine = false;
        m_column += static_cast<int>(text.size());
    }

    void emitCharacter(QChar c)
    {
        if (suppress()) {
            return;
        }
        m_out += c;
        m_spacePending = false;
        m_lineBroken = false;
        m_blankLine = false;
        ++m_column;
    }

    // m_blankLine and m_spacePending are left as they were.
    void emitLineBreak()
    {
        if (suppress()) {
            return;
        }
        m_out += crLf;
        m_lineBroken = true;
        m_column = 0;
    }

    void emitBlankLine()
    {
        if (suppress()) {
            return;
        }
        m_out += blankLineBreak;
        m_lineBroken = true;
        m_blankLine = true;
        m_column = 0;
    }

    qsizetype plainCharacter(qsizetype i)
    {
        const QChar c = m_text[i];
        // Before the body, every character, markup aside, is copied verbatim.
        if (!m_inBody) {
            if (!suppress()) {
                m_out += c;
            }
            return i + 1;
        }
        if (c == u' ' || c.unicode() <= 30) {
            whiteSpace(c);
            return i + 1;
        }
        if (c == u'&') {
            return ampersand(i);
        }
        // A comment must be able to end even before any text was seen, so the end test comes first.
        if (c == u'-' && m_inComment) {
            return commentDash(i);
        }
        // Dashes before any text are dropped.
        if (c == u'-' && !m_textSeen) {
            return i + 1;
        }
        // Code 31 marks text as seen but is not itself emitted.
        if (c.unicode() >= 31) {
            m_textSeen = true;
        }
        if (c.unicode() >= 32) {
            emitCharacter(c);
        }
        return i + 1;
    }

    void whiteSpace(QChar c)
    {
        if (c.unicode() <= 30) {
            m_textSeen = true;
        }
        // A run of white space yields at most one space. m_spacePending stays set, even while
        // output is suppressed, until text is emitted.
        if (m_spacePending) {
            return;
        }
        m_spacePending = true;
        if (suppress()) {
            return;
        }
        m_out += u' ';
        ++m_column;
        if (m_column >= wrapColumn) {
            m_out += crLf;
            m_column = 0;
        }
    }

    qsizetype ampersand(qsizetype i)
    {
        // The ";" may be at most seven characters after the "&", so names of up to six letters
        // fit. In "&amp;" it sits at i + 4, and "amp" is decoded. An "&" with no ";" in the window
        // is output literally, and what follows is read as ordinary text.
        const qsizetype last = std::min(i + entityWindow, m_size - 1);
        for (qsizetype j = i + 1; j <= last; ++j) {
            if (m_text[j] == u'&') {
                break;
            }
            if (m_text[j] == u';') {
                const auto replacement = decodeHtmlEntity(m_text.mid(i + 1, j - i - 1));
                // Only a numeric entity above 255 fails. An unknown name decodes to an empty
                // string, so the entity disappears.
                if (!replacement) {
                    m_failed = true;
                    return j + 1;
                }
                // A decoded entity is text like any other: it ends a run of white space.
                if (!replacement->isEmpty()) {
                    m_textSeen = true;
                }
                emitText(*replacement);
                return j + 1;
            }
        }
        m_textSeen = true;
        emitCharacter(u'&');
        return i + 1;
    }

    // The position of the first ">" at or after from, or -1; remembered, so that a comment full of dashes
    // is not scanned again for every dash.
    qsizetype nextTagEnd(qsizetype from)
    {
        // The value -2 means not yet searched. A cached -1 is kept, because with no ">" after an
        // earlier position there is none after a later one either.
        if (m_cachedTagEnd == unknownPosition || (m_cachedTagEnd >= 0 && m_cachedTagEnd < from)) {
            m_cachedTagEnd = m_text.indexOf(u'>', from);
        }
        return m_cachedTagEnd;
    }

    // A "-" inside a comment: the comment ends at the next ">" when, spaces ignored, "-->" precedes it.
    qsizetype commentDash(qsizetype i)
    {
        const qsizetype end = nextTagEnd(i);
        // With no ">" left, the conversion stops and drops the rest of the text.
        if (end < 0) {
            m_finished = true;
            return m_size;
        }
        int dashes = 0;
        // Walks back from the ">" over spaces. "-- >" counts two dashes and ends the comment,
        // while "x->" stops at "x" after one dash. The walk never goes back past the current dash.
        for (qsizetype k = end - 1; k >= i && dashes < 2; --k) {
            if (m_text[k] == u'-') {
                ++dashes;
            } else if (m_text[k] != u' ') {
                break;
            }
        }
        if (dashes == 2) {
            m_inComment = false;
            return end + 1;
        }
        return i + 1;
    }

    // Decides whether white space right after a tag becomes a space. White space followed by a tag
    // gives none. Otherwise one space is emitted only when the run's last character is a plain
    // space; a run ending in a line break gives none.
    void updateSpacePending(qsizetype after)
    {
        if (after >= m_size) {
            return;
        }
        const QChar next = m_text[after];
        if (next.unicode() < 32) {
            m_spacePending = true;
        }
        if (!isWhite(next)) {
            return;
        }
        qsizetype k = after;
        while (k < m_size && isWhite(m_text[k])) {
            ++k;
        }
        if (k < m_size && m_text[k] == u'<') {
            m_spacePending = true;
        } else {
            m_spacePending = m_text[k - 1] != u' ';
        }
    }

    qsizetype tag(qsizetype i)
    {
        // Comments are recognised in the body only; before it a comment is an ordinary tag, dropped whole.
        if (m_inBody && QStringView(m_text).mid(i + 1, 3) == QLatin1StringView("!--")) {
            m_inComment = true;
            return i + 5; // the character right after "<!--" is skipped
        }
        const qsizetype end = m_text.indexOf(u'>', i + 1);
        if (end < 0) {
            m_finished = true;
            return m_size;
        }
        // The tag text is trimmed, so "< /TR >" is still seen as a closing tag.
        const QString tagText = m_text.mid(i + 1, end - i - 1).trimmed();
        const qsizetype after = end + 1;
        updateSpacePending(after);
        if (tagText.startsWith(u'/')) {
            closingTag(closingKey(tagText));
            return after;
        }
        return openingTag(openingKey(tagText), after);
    }

    qsizetype openingTag(const QString& key, qsizetype after)
    {
        // TITLE and BODY are matched by prefix, the other names by isTag.
        if (key.startsWith(QLatin1StringView("TITLE"))) {
            return title(after);
        }
        if (key.startsWith(QLatin1StringView("BODY"))) {
            if (!m_inScript) {
                m_inBody = true;
            }
        } else if (isTag(key, QLatin1StringView("P"))) {
            // Repeated <P> tags do not stack blank lines, and none is emitted before the first
            // text.
            if (!m_inScript && m_textSeen && !m_inComment && !m_blankLine) {
                emitBlankLine();
            }
        } else if (isTag(key, QLatin1StringView("TR"))) {
            if (!m_inScript) {
                // rowIsShort looks ahead from just after the <TR> to choose how its cells are laid
                // out.
                m_shortRow = rowIsShort(after);
                emitLineBreak();
                m_firstCellDone = false;
            }
        } else if (isTag(key, QLatin1StringView("TD")) || isTag(key, QLatin1StringView("TH"))) {
            tableCell();
        } else if (key == QLatin1StringView("BR") || key.startsWith(QLatin1StringView("TABLE"))) {
            // A break is emitted only after some text and when not already at the start of a line.
            if (m_textSeen && !m_lineBroken) {
                emitLineBreak();
            }
        } else if (isTag(key, QLatin1StringView("OPTION"))) {
            emitText(QStringLiteral("\r\n\t"));
            // emitText added three to the column; the tab line starts counting again from zero.
            m_column = 0;
        } else if (isTag(key, QLatin1StringView("SCRIPT"))) {
            m_inScript = true;
        } else if (isTag(key, QLatin1StringView("OL"))) {
            emitBlankLine();
            // The item counter restarts only at a </OL> that comes after some text.
            m_orderedList = true;
        } else if (isTag(key, QLatin1StringView("UL"))) {
            emitBlankLine();
        } else if (isTag(key, QLatin1StringView("LI"))) {
            listItem();
        }
        return after;
    }

    qsizetype title(qsizetype after)
    {
        // The title text up to the next "<" is copied raw, with its entities left undecoded.
        // Returning at that "<" lets it be read as the next tag.
        qsizetype end = m_text.indexOf(u'<', after);
        if (end < 0) {
            end = m_size;
        }
        if (!suppress()) {
            m_out += QStringView(m_text).mid(after, end - after);
        }
        emitBlankLine();
        return end;
    }

    void tableCell()
    {
        // In a long row each cell starts a line. In a short row the cells share one line, three
        // spaces apart, with none before the first. Cells that come before any <TR> use the
        // initial long layout.
        if (!m_shortRow) {
            emitLineBreak();
            return;
        }
        if (m_firstCellDone) {
            emitText(QStringLiteral("   "));
        }
        m_firstCellDone = true;
    }

    void listItem()
    {
        if (suppress()) {
            return;
        }
        // An ordered list numbers its items "1. ", "2. " and so on. The column is set to 2
        // whatever the marker's length.
        const QString marker
            = m_orderedList ? QString::number(++m_itemCounter) + QStringLiteral(". ") : fromCode(bulletCode) + u' ';
        m_out += crLf;
        emitText(marker);
        m_column = 2;
    }

    void closingTag(const QString& key)
    {
        // </SCRIPT> ends a script even before any text is seen, so text after it is not
        // suppressed.
        if (key.startsWith(QLatin1StringView("/SCRIPT"))) {
            m_inScript = false;
        }
        if (!m_textSeen) {
            return;
        }
        if (key.startsWith(QLatin1StringView("/OL"))) {
            if (!m_blankLine) {
                emitBlankLine();
            }
            m_orderedList = false;
            m_itemCounter = 0;
        } else if (key.startsWith(QLatin1StringView("/UL"))) {
            if (!m_blankLine) {
                emitBlankLine();
            }
        }
    }

    // Whether the row starting at from holds so little text that its cells fit on one line. A row whose end
    // cannot be found is treated as a long one, so that no text after it is lost.
    bool rowIsShort(qsizetype from) const
    {
        int counted = 0;
        bool inCell = false;
        bool inScript = false;
        qsizetype k = from;
        // Only characters inside TD or TH cells and outside scripts are counted. A P or BR inside
        // a cell, or a nested TABLE, makes the row long. Reaching the limit also makes the row
        // long: 64 characters followed by </TR> make a short row, while 65 make a long one.
        while (k < m_size && counted < shortRowLimit) {
            if (m_text[k] != u'<') {
                if (inCell && !inScript) {
                    ++counted;
                }
                ++k;
                continue;
            }
            const qsizetype end = m_text.indexOf(u'>', k + 1);
            if (end < 0) {
                return false;
            }
            const QString tagText = m_text.mid(k + 1, end - k - 1).trimmed();
            const QString closing = closingKey(tagText);
            const QString opening = openingKey(tagText);
            // The next row's tag ends this row too, as its end tag may be left out; it also keeps a page of
            // rows without end tags from being scanned to its end once per row.
            if (closing.startsWith(QLatin1StringView("/TR")) || closing.startsWith(QLatin1StringView("/TABLE"))
                || isTag(opening, QLatin1StringView("TR"))) {
                return counted < shortRowLimit;
            }
            if (opening.startsWith(QLatin1StringView("TABLE"))) {
                return false;
            }
            if (isTag(opening, QLatin1StringView("TD")) || isTag(opening, QLatin1StringView("TH"))) {
                inCell = true;
            } else if (closing.startsWith(QLatin1StringView("/TD")) || closing.startsWith(QLatin1StringView("/TH"))) {
                inCell = false;
            } else if (inCell && (isTag(opening, QLatin1StringView("P")) || opening == QLatin1StringView("BR"))) {
                return false;
            } else if (isTag(opening, QLatin1StringView("SCRIPT"))) {
                inScript = true;
            } else if (closing.startsWith(QLatin1StringView("/SCRIPT"))) {
                inScript = false;
            }
            k = end + 1;
        }
        return false;
    }

    const QString& m_text;
    const qsizetype m_size;
    QString m_out;
    static constexpr qsizetype unknownPosition = -2;
    qsizetype m_cachedTagEnd = unknownPosition;
    bool m_inBody;
    bool m_inScript = false;
    bool m_inComment = false;
    bool m_spacePending = false;
    bool m_textSeen = false;
    bool m_lineBroken = false;
    bool m_blankLine = false;
    int m_column = 0;
    bool m_orderedList = false;
    int m_itemCounter = 0;
    bool m_shortRow = false;
    bool m_firstCellDone = false;
    bool m_finished = false;
    bool m_failed = false;
};

} // namespace

// Removes only U+0020; tabs and line breaks stay.
QString stripSpaceChars(const QString& text)
{
    QString result = text;
    result.remove(u' ');
    return result;
}

std::optional<QString> decodeHtmlEntity(const QString& name)
{
    // The name is lower-cased for matching, and one leading "#" is dropped, so "#169" and "169"
    // both decode as numbers. Any other non-digit after "#" makes the name be looked up as a word.
    QString key = name.toLower();
    if (key.startsWith(u'#')) {
        key.remove(0, 1);
    }
    if (isAllDigits(key)) {
        // The digit count is checked before toInt, so a long number cannot overflow. For that
        // reason "#0000000065", with ten digits, fails even though its value is 65.
        if (key.size() > maxNumericDigits || key.toInt() > 255) {
            return std::nullopt;
        }
        return fromCode(key.toInt());
    }
    if (key == QLatin1StringView("quot")) {
        return QStringLiteral("\"");
    }
    if (key == QLatin1StringView("amp")) {
        return QStringLiteral("&");
    }
    if (key == QLatin1StringView("lt")) {
        return QStringLiteral("<");
    }
    if (key == QLatin1StringView("gt")) {
        return QStringLiteral(">");
    }
    for (std::size_t n = 0; n < symbolEntities.size(); ++n) {
        if (key == QLatin1StringView(symbolEntities[n])) {
            return fromCode(firstSymbolCode + static_cast<int>(n));
        }
    }
    static const std::array<std::pair<const char*, int>, 4> singles {
        {{"times", 215}, {"szlig", 223}, {"divide", 247}, {"yuml", 255}}};
    for (const auto& [entity, code] : singles) {
        if (key == QLatin1StringView(entity)) {
            return fromCode(code);
        }
    }
    for (std::size_t n = 0; n < letterEntities.size(); ++n) {
        if (letterEntities[n] != nullptr && key == QLatin1StringView(letterEntities[n])) {
            // The case of the original name picks the letter's case: "Eacute" and "EACUTE" give
            // 201, "eacute" gives 233.
            const bool anyCapital = name != name.toLower();
            return fromCode((anyCapital ? firstCapitalCode : firstSmallCode) + static_cast<int>(n));
        }
    }
    // An unknown name decodes to an empty string, so the entity disappears.
    return QString();
}

QString htmlToText(const QString& text)
{
    // A text without "<" is returned as it is, entities included.
    if (!text.contains(u'<')) {
        return text;
    }
    return HtmlConverter(text).run().value_or(text);
}

} // namespace corvane
