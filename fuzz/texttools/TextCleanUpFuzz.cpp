// Every clean-up step on hostile text: no crash, no hang, and the guarantees each step makes.
#include "foundation/AnsiText.h"
#include "texttools/HtmlToText.h"
#include "texttools/TextCleanUp.h"

#include <cstdint>
#include <cstdlib>

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    // The first two bytes choose the pipeline's options; the rest is the text.
    const unsigned mask = data[0] | data[1] << 8;
    const QString text
        = decodeAnsi(QByteArray(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2)));

    TxtOptions options;
    for (int n = 0; n < TxtOptions::OptionCount; ++n) {
        options.set(static_cast<TxtOptions::Option>(n), (mask >> n & 1) != 0);
    }
    applyTxtOptions(text, options, QLocale::c());

    htmlToText(text);
    removeEmailChevrons(text);
    wordWrapText(text, WordWrapMode::LongLines);
    wordWrapText(text, WordWrapMode::AllLines);
    removeSurplusSpaces(text);
    removeSurplusBlankLines(text);
    addParagraphBlankLines(text);
    removeExtraLineFeeds(fixSingleReturns(text));
    sentenceCaseText(text);
    properCaseText(text);

    for (QChar c : removeHighAscii(text)) {
        if (c.unicode() > 126) {
            std::abort();
        }
    }
    const QString fixed = fixSingleReturns(text);
    for (qsizetype i = 0; i < fixed.size(); ++i) {
        if (fixed[i] == u'\r' && (i + 1 == fixed.size() || fixed[i + 1] != u'\n')) {
            std::abort();
        }
    }
    return 0;
}
