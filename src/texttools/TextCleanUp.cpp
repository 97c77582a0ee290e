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
        if (c != cr) {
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
    const qsizetype size = text.size();
    QString out;
    out.reserve(size);
    qsizetype i = 0;
    qsizetype lineStart = 0;
    for (;;) {
        const qsizetype at = text.indexOf(cr, i);
        if (at < 0 || at == size - 1) {
            out += QStringView(text).mid(i);
            return out;
        }
        out += QStringView(text).mid(i, at - i);
        const QChar next = text[at + 1];
        qsizetype breakLength = 0;
        if (!isBreak(next)) {
            breakLength = 1;
        } else if (next == lf && at + 2 < size && text[at + 2] != cr) {
            breakLength = 2;
        } else if (at + 2 == size) {
            out += QStringView(text).mid(at);
            return out;
        }
        if (breakLength == 0) {
            qsizetype end = at;
            while (end < size && isBreak(text[end])) {
                ++end;
            }
            out += QStringView(text).mid(at, end - at);
            i = lineStart = end;
            continue;
        }
        const QStringView line = QStringView(text).mid(lineStart, at - lineStart);
        if (mode == WordWrapMode::AllLines || line.size() >= longLineLength) {
            if (line.endsWith(u'-')) {
                out.chop(1);
            } else if (!line.endsWith(space)) {
                out += space;
            }
        } else {
            out += QStringView(text).mid(at, breakLength);
        }
        i = lineStart = at + breakLength;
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

    const qsizetype size = s.size();
    QString out;
    out.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        const QChar c = s[i];
        if (c != cr || i + 1 == size || !isBreak(s[i + 1])) {
            out += c;
            ++i;
        } else if (s[i + 1] == lf && (i + 2 == size || s[i + 2] != cr)) {
            out += QStringView(s).mid(i, 2);
            i += 2;
        } else {
            const bool doubleReturn = s[i + 1] == cr;
            while (i < size && isBreak(s[i])) {
                ++i;
            }
            out += doubleReturn ? QStringLiteral("\r\r") : QStringLiteral("\r\n\r\n");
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
        if (text[i] == lf && (i + 1 == text.size() || text[i + 1] != cr)) {
            out += QStringLiteral("\r\n");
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
        if (k < text.size() && text[k] == cr) {
            i = k - 1;
        }
    }

    const QLatin1StringView twoBreaks("\r\n\r\n");
    QString out;
    out.reserve(s.size());
    qsizetype i = 0;
    while (i < s.size()) {
        if (QStringView(s).mid(i, 4) != twoBreaks) {
            out += s[i++];
            continue;
        }
        out += QStringLiteral("\r\n");
        i += 4;
        while (i < s.size() && isBreak(s[i])) {
            out += s[i++];
        }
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
