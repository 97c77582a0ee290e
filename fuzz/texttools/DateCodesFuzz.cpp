// Expansion of any text ends, and leaves no code behind.
#include "foundation/AnsiText.h"
#include "texttools/DateCodes.h"

#include <cstdint>
#include <cstdlib>

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = decodeAnsi(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // A fixed time and the C locale make each expansion reproducible for a given input.
    const QDateTime now(QDate(2009, 3, 2), QTime(19, 7, 9));
    const QString expanded = expandDateCodes(text, now, QLocale::c());
    const qsizetype open = expanded.indexOf(u'[');
    // Aborts when a '[' is followed later by a ']', meaning a bracketed pair survived expansion.
    if (open >= 0 && expanded.indexOf(u']', open) >= 0) {
        std::abort();
    }
    return 0;
}
