#include "texttools/TextCleanUp.h"

#include "texttools/HtmlToText.h"

namespace corvane {

namespace {

constexpr QChar cr = u'\r';
constexpr QChar lf = u'\n';
constexpr QChar space = u' ';
constexpr int longLineLength = 35;
constexpr int maxTrimmedBreaks = 49;

bool isBreak(QChar c)
{
    return c == cr || c == lf;
}

// The length of the line end at i: 2 for CR LF, 1 for LF or a lone CR, 0 when none starts there. Texts from
// Windows end their lines in CR LF, texts from Linux programs in LF alone; the steps treat both alike.
qsizetype lineEndLength(QStringView text, qsizetype i)
{
    if (i >= text.size() || !isBreak(text[i])) {
        return 0;
    }
    return text[i] == cr && i + 1 < text.size() && text[i + 1] == lf ? 2 : 1;
}

// The end of the run of CR and LF characters that starts at i.
qsizetype endOfBreaks(QStringView text, qsizetype i)
{
    while (i < text.size() && isBreak(text[i])) {
        ++i;
    }
    return i;
}

bool isSmallLetter(QChar c)
{
    return c >= u'a' && c <= u'z';
}

bool isCapitalLetter(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

// Capitalises the first letter after each start and lowers every other capital A-Z. A character that is
// neither a letter nor a start mark keeps the start pending, so "(word" and "3rd" get "(Word" and "3Rd".
template <typename IsStartMark>
QString capitaliseStarts(const QString& text, IsStartMark isStartMark)
{
    QString out = text;
    bool pending = true;
    for (QChar& c : out) {
        if (isStartMark(c)) {
            pending = true;
        } else if (pending) {
            if (isSmallLetter(c)) {
                c = c.toUpper();
                pending = false;
            } else if (isCapitalLetter(c)) {
                pending = false;
            }
        } else if (isCapitalLetter(c)) {
            c = c.toLower();
        }
    }
    return out;
}

bool holdsOnlyBreaksAndSpaces(const QString& text)
{
    for (QChar c : text) {
        if (c != space && !isBreak(c)) {
            return false;
        }
    }
    return true;
}

QString removeSpacesBeforeReturns(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype pendingSpaces = 0;
    for (QChar c : text) {
        if (c == space) {
            ++pendingSpaces;
            continue;
        }
        if (!isBreak(c)) {
            out.append(QString(pendingSpaces, space));
        }
        pendingSpaces = 0;
        out += c;
    }
    out.append(QString(pendingSpaces, space));
    return out;
}

} // namespace

QString removeEmailChevrons(const QString& text)
{
    const qsizetype size = text.size();
    const auto skipIndent = [&](qsizetype k) {
        while (k < size && (text[k] == u'>' || text[k] == space)) {
            ++k;
        }
        return k;
    };
    QString out;
    out.reserve(size);
    qsizetype i = skipIndent(0);
    while (i < size) {
        const QChar c = text[i++];
        out += c;
        if (isBreak(c)) {
            i = skipIndent(i);
        }
    }
    return out;
}

QString removeHighAscii(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() <= 126) {
            out += c;
        }
    }
    return out;
}

QString fixSingleReturns(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == cr && (i + 1 == text.size() || text[i + 1] != lf)) {
            out += lf;
        }
    }
    return out;
}

QString wordWrapText(const QString& text, WordWrapMode mode)
{
    const QStringView view(text);
    const qsizetype size = text.size();
    QString out;
    out.reserve(size);
    qsizetype i = 0;
    qsizetype lineStart = 0;
    for (;;) {
        qsizetype at = i;
        while (at < size && !isBreak(text[at])) {
            ++at;
        }
        const qsizetype after = at + lineEndLength(view, at);
        // The last line, or a line end that ends the text, is kept.
        if (at == size || after == size) {
            out += view.mid(i);
            return out;
        }
        out += view.mid(i, at - i);
        if (isBreak(text[after])) {
            // A paragraph break: the whole run of line ends stays as it is.
            const qsizetype end = endOfBreaks(view, after);
            out += view.mid(at, end - at);
            i = lineStart = end;
            continue;
        }
        const QStringView line = view.mid(lineStart, at - lineStart);
        if (mode == WordWrapMode::AllLines || line.size() >= longLineLength) {
            if (line.endsWith(u'-')) {
                out.chop(1);
            } else if (!line.endsWith(space)) {
                out += space;
            }
        } else {
            out += view.mid(at, after - at);
        }
        i = lineStart = after;
    }
}

QString removeSurplusSpaces(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == space && (out.isEmpty() || out.back() == space || isBreak(out.back()))) {
            continue;
        }
        out += c;
    }
    return out;
}

QString removeSurplusBlankLines(const QString& text)
{
    // Nothing would remain of such a text; it is left as it is.
    if (holdsOnlyBreaksAndSpaces(text)) {
        return text;
    }
    QString trimmed = removeSpacesBeforeReturns(text);
    qsizetype start = 0;
    while (start < maxTrimmedBreaks && start < trimmed.size() && isBreak(trimmed[start])) {
        ++start;
    }
    qsizetype end = trimmed.size();
    while (trimmed.size() - end < maxTrimmedBreaks && end > start
           && (isBreak(trimmed[end - 1]) || trimmed[end - 1] == space)) {
        --end;
    }
    const QString s = trimmed.mid(start, end - start);

    const QStringView view(s);
    QString out;
    out.reserve(s.size());
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype length = lineEndLength(view, i);
        const qsizetype after = i + length;
        if (length == 0) {
            out += s[i++];
        } else if (after == s.size() || !isBreak(s[after])) {
            out += view.mid(i, length);
            i = after;
        } else {
            // A run of several line ends becomes one blank line, in the line ends the run is made of.
            const qsizetype runEnd = endOfBreaks(view, i);
            const QStringView run = view.mid(i, runEnd - i);
            out += run.startsWith(u"\r\r") ? QStringLiteral("\r\r")
                : run.contains(u"\r\n")    ? QStringLiteral("\r\n\r\n")
                                           : QStringLiteral("\n\n");
            i = runEnd;
        }
    }
    return out;
}

QString addParagraphBlankLines(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text[i];
        // A line end not followed by another gets a second one of its own kind.
        if (text[i] == lf && (i + 1 == text.size() || !isBreak(text[i + 1]))) {
            out += i > 0 && text[i - 1] == cr ? QStringLiteral("\r\n") : QStringLiteral("\n");
        }
    }
    return out;
}

QString removeExtraLineFeeds(const QString& text)
{
    // Lines that hold only spaces become empty lines first.
    QString s;
    s.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        s += text[i];
        if (text[i] != lf) {
            continue;
        }
        qsizetype k = i + 1;
        while (k < text.size() && text[k] == space) {
            ++k;
        }
        if (k < text.size() && isBreak(text[k])) {
            i = k - 1;
        }
    }

    const QStringView view(s);
    QString out;
    out.reserve(s.size());
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype length = lineEndLength(view, i);
        if (length == 0) {
            out += s[i++];
            continue;
        }
        out += view.mid(i, length);
        i += length;
        const qsizetype second = lineEndLength(view, i);
        if (second == 0) {
            continue;
        }
        i += second;
        const qsizetype end = endOfBreaks(view, i);
        out += view.mid(i, end - i);
        i = end;
    }
    return out;
}

QString upperCaseText(const QString& text, const QLocale& locale)
{
    return locale.toUpper(text);
}

QString lowerCaseText(const QString& text, const QLocale& locale)
{
    return locale.toLower(text);
}

QString properCaseText(const QString& text)
{
    return capitaliseStarts(text, [](QChar c) { return c == space || isBreak(c); });
}

QString sentenceCaseText(const QString& text)
{
    return capitaliseStarts(text, [](QChar c) { return c == u'.' || c == u'!' || c == u'?' || c == u'"' || c == lf; });
}

QString applyTxtOptions(const QString& text, const TxtOptions& options, const QLocale& locale)
{
    QString result = text;
    if (options.isOn(TxtOptions::EmailChevrons)) {
        result = removeEmailChevrons(result);
    }
    if (options.isOn(TxtOptions::Html)) {
        result = htmlToText(result);
    }
    if (options.isOn(TxtOptions::HighAscii)) {
        result = removeHighAscii(result);
    }
    if (options.isOn(TxtOptions::SingleReturns)) {
        result = fixSingleReturns(result);
    }
    if (options.isOn(TxtOptions::WordWrap)) {
        result = wordWrapText(result, WordWrapMode::AllLines);
    }
    if (options.isOn(TxtOptions::Spaces)) {
        result = removeSurplusSpaces(result);
    }
    if (options.isOn(TxtOptions::BlankLines)) {
        result = removeSurplusBlankLines(result);
    }
    if (options.isOn(TxtOptions::ParagraphLines)) {
        result = addParagraphBlankLines(result);
    }
    if (options.isOn(TxtOptions::Upper)) {
        result = upperCaseText(result, locale);
    }
    if (options.isOn(TxtOptions::Lower)) {
        result = lowerCaseText(result, locale);
    }
    if (options.isOn(TxtOptions::Proper)) {
        result = properCaseText(result);
    }
    return result;
}

} // namespace corvane
