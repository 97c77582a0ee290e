/*
 * Reads arbitrary bytes as a list of Word attachments. When the read succeeds, the contents
 * together must fit within the input, so no entry takes bytes it was not given.
 */
#include "foundation/WordAttachments.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const auto entries = corvane::WordAttachments::read(bytes)) {
        qsizetype total = 0;
        for (const corvane::WordAttachment& entry : *entries) {
            total += entry.content.size();
        }
        if (total > bytes.size()) {
            __builtin_trap();
        }
    }
    return 0;
}
